#pragma once

#include <algorithm>
#include <cstdint>
#include <vector>

#include "base/map.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/singletons/vt_singleton.h"
#include "core/stores/double_key_update_manager.h"

namespace vt::state {

// Hears the counts of a package store. `itemNum` is always the total of the item id.
template <class T>
class IPackageUpdateListener : public core::IDoubleKeyUpdateListener<T, int32_t, int32_t> {
 public:
  // A count notice for one instance (general listeners).
  virtual void UpdatePackageNum(int32_t itemNum, int32_t instanceId, int32_t itemId,
                                const Ptr<T>& item) = 0;
  // A count notice for one item id (listeners of that id).
  virtual void UpdatePackageNum(int32_t itemNum, int32_t itemId, const Ptr<T>& item) = 0;

  void UpdateItem(const Ptr<T>&, int32_t, int32_t, core::EUpdateType) override {}
  void UpdateK1ItemList(const Map<int32_t, Ptr<T>>&) override {}
  void UpdateK2ItemList(const Map<int32_t, Ptr<T>>&) override {}
};

// A store of counted items found by instance id and by item id, with the total count of every
// item id, and listeners of single item ids beside the store's own listeners. `M` is the
// concrete store, a singleton of its own.
template <class T, class M>
class PackageMgr : public core::DoubleKeyUpdateManager<T, int32_t, int32_t>,
                   public core::VTSingleton<M> {
 public:
  using Item = Ptr<T>;
  using Base = core::DoubleKeyUpdateManager<T, int32_t, int32_t>;
  using PackageListener = IPackageUpdateListener<T>;
  using Base::Register;
  using Base::Unregister;
  using Base::Update;

  // Listeners must be trackable; one that is gone is skipped.
  void Register(PackageListener* listener, int32_t k2, bool getValueNow) {
    if (listener == nullptr) return;
    if (!designatedListeners.ContainsKey(k2)) designatedListeners.Set(k2, {});
    auto& list = designatedListeners.At(k2);
    Ref<PackageListener> ref(listener);
    if (std::find(list.begin(), list.end(), ref) == list.end()) list.push_back(ref);
    if (getValueNow) CallUpdateDesignatedAll(listener, k2);
  }
  void Unregister(PackageListener* listener, int32_t k2) {
    auto* list = designatedListeners.Find(k2);
    if (list == nullptr) return;
    auto found = std::find(list->begin(), list->end(), Ref<PackageListener>(listener));
    if (found != list->end()) list->erase(found);
  }

  void CallUpdateDesignatedAll(PackageListener* listener, int32_t k2) {
    if (listener == nullptr) return;
    listener->UpdatePackageNum(this->GetItemNumByK2(k2), k2, this->GetByK2(k2));
  }

  // The count of a stored instance; 0 for an instance not stored. Not the kind key's total.
  int32_t GetItemNumByK1(int32_t k1) {  // NOLINT(bugprone-virtual-near-miss)
    Item item = this->GetByK1(k1);
    return item ? this->GetItemNum(item) : 0;
  }

  void CallUpdate(const Item& item, int32_t k1, int32_t k2, core::EUpdateType type) override {
    if (type == core::EUpdateType::Remove) RepointKind(k1, k2);
    const auto walk = this->listeners;
    for (const auto& listener : walk) {
      if (listener) listener->UpdateItem(item, k1, k2, type);
    }
    const int32_t total = this->GetItemNumByK2(k2);
    for (const auto& listener : walk) {
      if (auto* counted = dynamic_cast<PackageListener*>(listener.Get())) {
        counted->UpdatePackageNum(total, k1, k2, item);
      }
    }
    if (const auto* designated = designatedListeners.Find(k2)) {
      const auto copy = *designated;
      for (const auto& listener : copy) {
        if (listener) listener->UpdatePackageNum(total, k2, item);
      }
    }
  }

  void CallUpdateAll() override {
    if (silentClear_) return;
    const auto walk = this->listeners;
    for (const auto& listener : walk) {
      if (listener) CallUpdateAll(listener.Get());
    }
    for (const auto& [k2, list] : designatedListeners) {
      Item item = this->GetByK2(k2);
      if (!item) continue;
      const int32_t total = this->GetItemNumByK2(k2);
      const auto copy = list;
      for (const auto& listener : copy) {
        if (listener) listener->UpdatePackageNum(total, k2, item);
      }
    }
  }
  void CallUpdateAll(typename Base::Listener* listener) override {
    if (listener == nullptr) return;
    listener->UpdateK1ItemList(this->k1Map);
    listener->UpdateK2ItemList(this->k2Map);
    auto* counted = dynamic_cast<PackageListener*>(listener);
    if (counted == nullptr) return;
    for (const Item& item : this->k1Map.Values()) {
      counted->UpdatePackageNum(this->GetItemNumByK2(this->onGetSecondKey(item)),
                                this->onGetFirstKey(item), this->onGetSecondKey(item), item);
    }
  }

  // Drops the listeners of item ids, then every item and total; the store's listeners stay and,
  // with `callback`, hear of the empty store.
  void Clear(bool callback) override {
    designatedListeners.Clear();
    silentClear_ = !callback;
    try {
      Base::Clear(callback);
    } catch (...) {
      silentClear_ = false;
      throw;
    }
    silentClear_ = false;
  }

  void OnSingletonReset() override { Clear(false); }

  int DesignatedCount(int32_t k2) const {
    const auto* list = designatedListeners.Find(k2);
    return list ? static_cast<int>(list->size()) : 0;
  }

 protected:
  // After a removal the item id's entry names another stored instance of that id, not the one
  // that went.
  void RepointKind(int32_t k1, int32_t k2) {
    Item kind = this->k2Map.Get(k2);
    if (!kind || this->onGetFirstKey(kind) != k1) return;
    for (const Item& other : this->k1Map.Values()) {
      if (this->onGetSecondKey(other) == k2) {
        this->k2Map.Set(k2, other);
        return;
      }
    }
    this->k2Map.Remove(k2);
  }

  // Replaces the stored instance under the item's first key by `item`, keeping the counts.
  void ReplaceStored(const Item& item) {
    const int32_t k1 = this->onGetFirstKey(item);
    const int32_t k2 = this->onGetSecondKey(item);
    Item old = this->k1Map.Get(k1);
    this->k1Map.Set(k1, item);
    if (this->k2Map.Get(k2) == old) this->k2Map.Set(k2, item);
  }

  Map<int32_t, std::vector<Ref<PackageListener>>> designatedListeners =
      Map<int32_t, std::vector<Ref<PackageListener>>>::Make();

 private:
  bool silentClear_ = false;
};

}  // namespace vt::state
