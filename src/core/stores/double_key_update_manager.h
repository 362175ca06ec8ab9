#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/error.h"
#include "base/format.h"
#include "base/list.h"
#include "base/map.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/singletons/type_names.h"
#include "core/singletons/vt_singleton.h"
#include "core/stores/e_update_type.h"

namespace vt::core {

// Hears every change of a two-key record store.
template <class TVal, class K1, class K2>
class IDoubleKeyUpdateListener {
 public:
  virtual ~IDoubleKeyUpdateListener() = default;
  virtual void UpdateItem(const Ptr<TVal>& item, K1 key, K2 secondKey, EUpdateType type) = 0;
  // The store's own maps, not copies.
  virtual void UpdateK1ItemList(const Map<K1, Ptr<TVal>>& items) = 0;
  virtual void UpdateK2ItemList(const Map<K2, Ptr<TVal>>& items) = 0;
};

template <class TVal, class K1, class K2>
class IDoubleKeyUpdateManager {
 public:
  virtual ~IDoubleKeyUpdateManager() = default;
  virtual void CallUpdate(const Ptr<TVal>& item, K1 key, K2 secondKey, EUpdateType type) = 0;
  virtual void CallUpdateAll() = 0;
};

// Base of the stores of records that carry a count and are reached by two keys: an instance
// key, unique per record, and a kind key shared by many (the bags). For every kind it keeps the
// total count of its records, so the number held of one kind is one look-up. Listeners hear each
// change at once, the first registered first; a listener may not change the listener list while
// it is being told (the walk fails with `InvalidOperationError` once it returns).
template <class TVal, class K1, class K2>
class DoubleKeyUpdateManager : public IDoubleKeyUpdateManager<TVal, K1, K2> {
 public:
  using Item = Ptr<TVal>;
  using Listener = IDoubleKeyUpdateListener<TVal, K1, K2>;

  static constexpr const char* BaseUpdateManagerTag = "{0}_DoubleKeyUpdateManager";

  DoubleKeyUpdateManager()
      : k1Map(Map<K1, Item>::Make()),
        k2Map(Map<K2, Item>::Make()),
        k2NumDict_(Map<K2, int>::Make()) {}

  // The records by first key, in the map's order.
  std::vector<Item> Values() const { return k1Map.Values(); }
  const Map<K1, Item>& ValueCollection() const { return k1Map; }
  typename Map<K1, Item>::const_iterator ValueEnumerator() const {
    return std::as_const(k1Map).begin();
  }
  Item GetByK1(K1 key) const { return k1Map.Get(key); }
  Item GetByK2(K2 key) const { return k2Map.Get(key); }
  bool Contains(K2 k2) const { return k2Map.ContainsKey(k2); }

  virtual int Size() const { return k1Map.Count(); }

  // Listeners must be trackable; one that is gone is skipped.
  virtual void Register(Listener* listener, bool getValueNow) {
    if (listener == nullptr) return;
    Ref<Listener> ref(listener);
    if (std::find(listeners.begin(), listeners.end(), ref) != listeners.end()) return;
    listeners.push_back(ref);
    ++listenerVersion_;
    if (getValueNow) CallUpdateAll(listener);
  }
  virtual void Unregister(Listener* listener) {
    if (listener == nullptr) return;
    auto found = std::find(listeners.begin(), listeners.end(), Ref<Listener>(listener));
    if (found == listeners.end()) return;
    listeners.erase(found);
    ++listenerVersion_;
  }

  virtual int GetItemNum(const Item& t) = 0;
  virtual void SetItemNum(const Item& t, int num) = 0;
  virtual int GetItemNumByK2(K2 k2) const { return k2NumDict_.Get(k2, 0); }

  virtual void Init(const List<Item>& mList, bool clear) {
    if (clear) Clear(false);
    if (mList && !mList.Empty()) {
      for (const Item& record : mList) {
        K1 k1 = FirstKey(record);
        K2 k2 = SecondKey(record);
        // A record stored again gives up its old count first, so a kind is never counted twice.
        if (Item old = k1Map.Get(k1)) TakeCount(SecondKey(old), GetItemNum(old));
        k1Map.Set(k1, record);
        k2Map.Set(k2, record);
        k2NumDict_.Set(k2, k2NumDict_.Get(k2, 0) + GetItemNum(record));
      }
    }
    CallUpdateAll();
  }

  // Stores a new record and adds its count; always tells `Add`, stored or not.
  virtual bool Add(const Item& data, bool callback) {
    (void)callback;  // every add is heard
    K1 k1 = FirstKey(data);
    K2 k2 = SecondKey(data);
    if (!k1Map.ContainsKey(k1)) {
      k1Map.Set(k1, data);
      k2NumDict_.Set(k2, k2NumDict_.Get(k2, 0) + GetItemNum(data));
    }
    // The first record of a kind stays the kind's record.
    if (!k2Map.ContainsKey(k2)) k2Map.Set(k2, data);
    CallUpdate(data, k1, k2, EUpdateType::Add);
    return true;
  }

  // Removes the record and takes its count off its kind (dropping the kind at 0), then tells
  // `Remove`. A record that is not stored changes nothing and is not told.
  virtual bool Remove(const Item& data) {
    K1 k1 = FirstKey(data);
    K2 k2 = SecondKey(data);
    if (!k1Map.ContainsKey(k1)) return true;
    Item stored = k1Map.Get(k1);
    int count = GetItemNum(stored);
    k1Map.Remove(k1);
    int total = k2NumDict_.At(k2);
    if (total - count == 0) {
      k2NumDict_.Remove(k2);
      k2Map.Remove(k2);
    } else {
      k2NumDict_.Set(k2, total - count);
    }
    CallUpdate(data, k1, k2, EUpdateType::Remove);
    return true;
  }

  // Sets a stored record's count to `newNum` and moves its kind's total with it; tells `Update`.
  virtual void Update(const Item& data, int newNum) {
    K1 k1 = FirstKey(data);
    K2 k2 = SecondKey(data);
    if (k1Map.ContainsKey(k1)) {
      int old = GetItemNum(k1Map.Get(k1));
      SetItemNum(data, newNum);
      int& total = k2NumDict_.At(k2);
      total = newNum + total - old;
    }
    if (!k2Map.ContainsKey(k2)) k2Map.Set(k2, data);
    CallUpdate(data, k1, k2, EUpdateType::Update);
  }

  // Empties the maps and hands every listener the empty maps; listeners stay registered.
  virtual void Clear(bool callback) {
    (void)callback;  // every listener hears of a clear
    k1Map.Clear();
    k2Map.Clear();
    k2NumDict_.Clear();
    CallUpdateAll();
  }

  void CallUpdate(const Item& item, K1 k1, K2 k2, EUpdateType type) override {
    Walk([&](Listener& listener) { listener.UpdateItem(item, k1, k2, type); });
  }
  void CallUpdateAll() override {
    Walk([&](Listener& listener) {
      listener.UpdateK1ItemList(k1Map);
      listener.UpdateK2ItemList(k2Map);
    });
  }
  virtual void CallUpdateAll(Listener* listener) {
    if (listener == nullptr) return;
    listener->UpdateK1ItemList(k1Map);
    listener->UpdateK2ItemList(k2Map);
  }

  virtual const std::string& GetGUID() {
    if (GUID.empty()) GUID = Format(BaseUpdateManagerTag, SimpleTypeName(typeid(TVal)));
    return GUID;
  }

 protected:
  std::function<K1(const Item&)> onGetFirstKey;
  std::function<K2(const Item&)> onGetSecondKey;
  std::vector<Ref<Listener>> listeners;
  Map<K1, Item> k1Map;
  Map<K2, Item> k2Map;
  std::string GUID;

 private:
  K1 FirstKey(const Item& record) const {
    if (!onGetFirstKey) throw NullReferenceError("the store's first-key function is not set");
    return onGetFirstKey(record);
  }
  K2 SecondKey(const Item& record) const {
    if (!onGetSecondKey) throw NullReferenceError("the store's second-key function is not set");
    return onGetSecondKey(record);
  }
  void TakeCount(K2 k2, int count) {
    int total = k2NumDict_.Get(k2, 0) - count;
    if (total == 0) {
      k2NumDict_.Remove(k2);
      k2Map.Remove(k2);
    } else {
      k2NumDict_.Set(k2, total);
    }
  }

  template <class Call>
  void Walk(Call call) {
    unsigned version = listenerVersion_;
    for (std::size_t i = 0; i < listeners.size(); ++i) {
      Ref<Listener> listener = listeners[i];
      if (listener) call(*listener);
      if (listenerVersion_ != version) {
        throw InvalidOperationError("the listener list changed while listeners were told");
      }
    }
  }

  Map<K2, int> k2NumDict_;
  unsigned listenerVersion_ = 0;
};

// A two-key store that is a process-wide instance of its own class, with neutral counts.
template <class TVal, class K1, class K2, class M>
class DefaultDoubleKeyUpdateManager : public DoubleKeyUpdateManager<TVal, K1, K2>,
                                      public VTSingleton<M> {
 public:
  int GetItemNum(const Ptr<TVal>& t) override {
    (void)t;
    return 0;
  }
  void SetItemNum(const Ptr<TVal>& t, int num) override {
    (void)t;
    (void)num;
  }
  void OnSingletonReset() override { this->Clear(false); }
};

}  // namespace vt::core
