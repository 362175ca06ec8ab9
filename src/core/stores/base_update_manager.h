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

// Hears every change of a keyed record store.
template <class TVal, class K>
class IUpdateListener {
 public:
  virtual ~IUpdateListener() = default;
  virtual void UpdateItem(const Ptr<TVal>& item, K key, EUpdateType type) = 0;
  // The whole content: the store's own map, not a copy.
  virtual void UpdateItemList(const Map<K, Ptr<TVal>>& items) = 0;
};

template <class TVal, class K>
class IUpdateManager {
 public:
  virtual ~IUpdateManager() = default;
  virtual void CallUpdate(const Ptr<TVal>& item, K key, EUpdateType type) = 0;
  virtual void CallUpdateAll() = 0;
};

// Base of the stores of server records keyed by one key: the latest record per key, filled and
// changed by the handlers of server messages, telling its listeners of every change at once, the
// last registered first. Each concrete store `M` is a singleton of its own; the concrete store
// sets the key function in its `OnSingletonInit`. A reset (back to the login screen) silently
// drops every record and listener. Disposing clears the store's slot, so that after a full
// restart the next access builds a fresh store that the registry resets and releases again.
//
// The operations call one another only through their virtual entries, so a store that replaces
// one changes every path that leads to it.
template <class TVal, class K, class M>
class BaseUpdateManager : public VTSingleton<M>, public IUpdateManager<TVal, K> {
 public:
  using Item = Ptr<TVal>;
  using Items = Map<K, Item>;
  using Listener = IUpdateListener<TVal, K>;

  static constexpr const char* BaseUpdateManagerTag = "{0}_BaseUpdateManager";

  BaseUpdateManager() : items(Items::Make()) {}

  // Views of the records, in the map's order.
  const Items& Dict() const { return items; }
  // Live views: the store's own map, walked in its order.
  const Items& ValueCollection() const { return items; }
  const Items& KeyCollection() const { return items; }
  typename Items::const_iterator ValueEnumerator() const { return std::as_const(items).begin(); }
  typename Items::const_iterator KeyEnumerator() const { return std::as_const(items).begin(); }
  std::vector<Item> Values() const { return items.Values(); }
  std::vector<K> Keys() const { return items.Keys(); }
  typename Items::const_iterator begin() const { return std::as_const(items).begin(); }
  typename Items::const_iterator end() const { return std::as_const(items).end(); }

  virtual int Size() const { return items.Count(); }

  // Listeners must be trackable (screens, items, managers); one that is gone is skipped.
  virtual void Register(Listener* listener, bool getValueNow) {
    if (listener == nullptr) return;
    Ref<Listener> ref(listener);
    if (std::find(listeners.begin(), listeners.end(), ref) != listeners.end()) return;
    listeners.push_back(ref);
    if (getValueNow) CallUpdateAll(listener);
  }
  virtual void Unregister(Listener* listener) {
    if (listener == nullptr) return;
    auto found = std::find(listeners.begin(), listeners.end(), Ref<Listener>(listener));
    if (found != listeners.end()) listeners.erase(found);
  }

  // The record under `key`, or null.
  virtual Item Get(K key) const { return items.Get(key); }

  // Fills from records; a key met twice (or already stored without `clear`) throws, leaving the
  // records before it stored and nobody told.
  virtual void Init(const List<Item>& mList, bool clear) {
    if (clear) Clear(false);
    if (mList && !mList.Empty()) {
      for (const Item& record : mList) {
        K key = KeyOf(record);
        if (!items.TryAdd(key, record)) throw ArgumentError("a record key was met twice");
      }
    }
    CallUpdateAll();
  }
  // Adopts `mDict` as the store's map: shared with the caller from now on.
  virtual void Init(const Items& mDict, bool clear) {
    if (clear) Clear(false);
    items = mDict ? mDict : Items::Make();
    CallUpdateAll();
  }

  virtual bool Add(const Item& data, bool callback) { return Add(KeyOf(data), data, callback); }
  // Never replaces: false, and nobody told, when the key is stored already.
  virtual bool Add(K key, const Item& item, bool callback) {
    if (items.ContainsKey(key)) return false;
    items.Set(key, item);
    if (callback) CallUpdate(item, key, EUpdateType::Add);
    return true;
  }

  // Tells the listeners while the record is still stored, then removes it.
  virtual bool Remove(const Item& data) {
    K key = KeyOf(data);
    if (!items.ContainsKey(key)) return false;
    CallUpdate(data, key, EUpdateType::Remove);
    items.Remove(key);
    return true;
  }
  virtual bool Remove(K key) {
    if (!items.ContainsKey(key)) return false;
    Item record = items.Get(key);
    CallUpdate(record, key, EUpdateType::Remove);
    items.Remove(key);
    return true;
  }

  virtual void Update(const Item& data) { Update(data, true); }
  virtual void Update(const Item& data, bool callback) { Update(KeyOf(data), data, callback); }
  virtual void Update(K key, const Item& item) { Update(key, item, true); }
  // Replaces a stored record whole, or adds a new one (heard as `Add`).
  virtual void Update(K key, const Item& item, bool callback) {
    if (items.ContainsKey(key)) {
      items.Set(key, item);
      if (callback) CallUpdate(item, key, EUpdateType::Update);
      return;
    }
    Add(key, item, callback);
  }

  // Drops every record and every listener.
  virtual void Clear(bool callback) {
    items.Clear();
    listeners.clear();
    if (callback) CallUpdateAll();
  }

  void CallUpdate(const Item& item, K key, EUpdateType type) override {
    // Count read once: a listener that unregisters itself leaves the ones below it in place, and
    // one registered during the walk is not called in it.
    int count = static_cast<int>(listeners.size());
    for (int i = count - 1; i >= 0; --i) {
      if (i >= static_cast<int>(listeners.size())) continue;
      Ref<Listener> listener = listeners[static_cast<std::size_t>(i)];
      if (listener) listener->UpdateItem(item, key, type);
    }
  }
  void CallUpdateAll() override {
    int count = static_cast<int>(listeners.size());
    for (int i = count - 1; i >= 0; --i) {
      if (i >= static_cast<int>(listeners.size())) continue;
      Ref<Listener> listener = listeners[static_cast<std::size_t>(i)];
      if (listener) listener->UpdateItemList(items);
    }
  }
  virtual void CallUpdateAll(Listener* listener) {
    if (listener != nullptr) listener->UpdateItemList(items);
  }

  void OnSingletonReset() override { Clear(false); }

  virtual const std::string& GetGUID() {
    if (GUID.empty()) GUID = Format(BaseUpdateManagerTag, SimpleTypeName(typeid(TVal)));
    return GUID;
  }

  int ListenerCount() const { return static_cast<int>(listeners.size()); }

 protected:
  K KeyOf(const Item& record) const {
    if (!onGetKey) throw NullReferenceError("the store's key function is not set");
    return onGetKey(record);
  }

  std::function<K(const Item&)> onGetKey;
  std::vector<Ref<Listener>> listeners;
  Items items;
  std::string GUID;
};

}  // namespace vt::core
