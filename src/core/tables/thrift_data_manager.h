#pragma once

#include <string>
#include <typeinfo>

#include "base/error.h"
#include "base/format.h"
#include "base/list.h"
#include "base/log.h"
#include "base/map.h"
#include "base/ptr.h"
#include "core/logging/x_logger.h"
#include "core/services/vt_services.h"
#include "core/singletons/i_singleton.h"
#include "core/singletons/type_names.h"
#include "core/singletons/vt_singleton_helper.h"
#include "protocol/runtime/t_base.h"

namespace vt::core {

// Loads the table of root record `T` through the table-loading service.
template <class T>
Ptr<T> LoadTable(std::string_view versionName) {
  Ptr<IThriftDataLoad> service = VTServices::Find<IThriftDataLoad>();
  if (!service) throw InvalidOperationError("no table-loading service is registered");
  Ptr<protocol::TBase> record = service->OnLoadThrfitData(&MakeTableRecord<T>, versionName);
  if (!record) return nullptr;
  Ptr<T> typed = PtrCast<T>(record);
  if (!typed)
    throw InvalidOperationError("the table-loading service gave a record of another type");
  return typed;
}

// Owns one configuration table for the whole run: its root record `T`, named by its version name
// (by default the simple name of `T`). Loaded when the registry initialises it, reloaded on every
// reset so that tables downloaded since are picked up, unloaded on release.
template <class T>
class ThriftDataManager : public Trackable, public ISingleton {
 public:
  virtual const std::string& _VersionName() {
    if (_versionName.empty()) _versionName = SimpleTypeName(typeid(T));
    return _versionName;
  }
  const Ptr<T>& _Data() const { return data_; }
  void SetData(Ptr<T> data) { data_ = std::move(data); }
  // A load was attempted since the last unload; says nothing of whether a record was found.
  bool IsLoaded() const { return isLoaded_; }

  void OnSingletonInit() override { Load(); }
  void OnSingletonReset() override {
    Unload();
    Load();
  }
  void OnSingletonRelease() override { Unload(); }
  void OnSingletonDispose() override {}

  // A corrupt built-in copy throws, leaving what was held before.
  virtual void Load() {
    Ptr<T> record = LoadTable<T>(_VersionName());
    data_ = std::move(record);
    isLoaded_ = true;
  }
  virtual void Unload() {
    data_ = nullptr;
    isLoaded_ = false;
  }

 protected:
  std::string _versionName;

 private:
  Ptr<T> data_;
  bool isLoaded_ = false;
};

// A table whose items are reached by key in one map look-up. The map is the root record's own,
// and items are handed out shared, never copied.
template <class T, class K, class P>
class ThrifDictDataManager : public ThriftDataManager<T> {
 public:
  using Dict = Map<P, Ptr<K>>;
  static constexpr const char* S_DebugFormat_Dict = "[{0}]={1}";

  // Loads the table first when no dictionary is held; may still be absent.
  const Dict& _Dict() {
    if (!dict_) Load();
    return dict_;
  }
  void _SetDict(Dict dict) { dict_ = std::move(dict); }

  void Load() override {
    ThriftDataManager<T>::Load();
    LoadDict();
  }
  // Empties the dictionary, and with it the record's own map, before dropping it.
  void Unload() override {
    if (dict_) {
      dict_.Clear();
      dict_ = nullptr;
    }
    ThriftDataManager<T>::Unload();
  }
  virtual void LoadDict() {}

  // The item under `key`, or null; loads the table first when needed.
  virtual Ptr<K> GetItem(P key) {
    const Dict& dict = _Dict();
    return dict ? dict.Get(key) : nullptr;
  }

  virtual void DebugSelf() {
    if (!_Dict()) XLogger::LogFormat("{0}:::Debug::_Dict is Null", {FullTypeName(typeid(*this))});
    const Dict& dict = _Dict();
    if (!dict) return;
    for (const auto& [key, item] : dict) {
      XLogger::LogFormat(S_DebugFormat_Dict, {key, item ? item->ToString() : std::string()});
    }
  }

 private:
  Dict dict_;
};

// A table searched linearly by key, in file order; the list is the root record's own.
template <class T, class K, class N>
class ThriftListDataManager : public ThriftDataManager<T> {
 public:
  using Items = List<Ptr<K>>;

  const Items& _List() {
    if (!list_) Load();
    return list_;
  }
  void _SetList(Items list) { list_ = std::move(list); }

  void Load() override {
    ThriftDataManager<T>::Load();
    LoadList();
  }
  void Unload() override {
    if (list_) {
      list_.Clear();
      list_ = nullptr;
    }
    ThriftDataManager<T>::Unload();
  }
  virtual void LoadList() {}
  virtual bool IsMatch(const Ptr<K>& item, const N& key) = 0;

  // The first item that matches `key`, or null.
  // Keys are passed by value: the managers that override this take their integer keys so.
  virtual Ptr<K> GetItem(N key) {  // NOLINT(performance-unnecessary-value-param)
    const Items& list = _List();
    if (!list) return nullptr;
    for (const Ptr<K>& item : list) {
      if (IsMatch(item, key)) return item;
    }
    return nullptr;
  }

  virtual void DebugSelf() {
    const Items& list = _List();
    if (!list) {
      XLogger::Log("ThriftListDataManager:::Debug::_List is Null");
      return;
    }
    for (int i = 0; i < list.Count(); ++i) {
      const Ptr<K>& item = list[i];
      XLogger::Log("ThriftListDataManager:::Debug::_List[" + std::to_string(i) +
                   "]:" + (item ? item->ToString() : std::string()));
    }
  }

 private:
  Items list_;
};

// The process-wide instance of concrete manager `M`, registered with the singleton registry on
// first access (which loads the table). Disposing clears the slot, so that after a full restart
// the next access builds a fresh manager that resets reach again.
template <class M>
class TableManagerSlot {
 public:
  static Ptr<M> Instance() {
    if (instance_) return instance_;
    instance_ = MakePtr<M>();
    Ptr<M> made = instance_;
    VTSingletonHelper::Register(made);
    return made;
  }
  static void Create() { Instance(); }
  static bool HasInstance() { return static_cast<bool>(instance_); }

 protected:
  static void ForgetInstance() { instance_.Reset(); }

 private:
  static inline Ptr<M> instance_;
};

// A dictionary table whose root record's `Items()` is the map by key.
template <class T, class K, class P, class M>
class DefaultThriftDictDataManager : public ThrifDictDataManager<T, K, P>,
                                     public TableManagerSlot<M> {
 public:
  static constexpr const char* S_Items = "Items";

  void LoadDict() override {
    const Ptr<T>& data = this->_Data();
    this->_SetDict(data ? data->Items() : nullptr);
  }
  void OnSingletonDispose() override { TableManagerSlot<M>::ForgetInstance(); }
};

// A list table whose root record's `Items()` is the list and whose items' `Id()` is the key.
template <class T, class K, class N, class M>
class DefaultThriftListDataManager : public ThriftListDataManager<T, K, N>,
                                     public TableManagerSlot<M> {
 public:
  static constexpr const char* S_Items = "Items";
  static constexpr const char* S_Id = "Id";

  void LoadList() override {
    const Ptr<T>& data = this->_Data();
    this->_SetList(data ? data->Items() : nullptr);
  }
  bool IsMatch(const Ptr<K>& item, const N& key) override { return item && item->Id() == key; }
  void OnSingletonDispose() override { TableManagerSlot<M>::ForgetInstance(); }
};

}  // namespace vt::core
