#pragma once

#include <string>
#include <typeinfo>
#include <vector>

#include "base/callback.h"
#include "core/logging/x_logger.h"
#include "core/tables/thrift_data_manager.h"

namespace vt::core {

// The table managers that receive their root record through a completion instead of a returned
// value, and answer look-ups through callbacks. Every caller that asks while the table is on its
// way waits for the one request; once it arrives (or turns out to be missing) the request is
// done, the waiting callers are answered once, and a later load asks again.
template <class T>
class ThriftDataAsyncManager : public Trackable, public ISingleton {
 public:
  using OnGetCallback = Callback<void(Ptr<T>)>;

  virtual const std::string& _VersionName() {
    if (_versionName.empty()) _versionName = SimpleTypeName(typeid(T));
    return _versionName;
  }
  const Ptr<T>& _Data() const { return data_; }
  void SetData(Ptr<T> data) { data_ = std::move(data); }
  bool IsLoading() const { return isLoading_; }
  int WaitingCount() const { return static_cast<int>(OnGet_.size()); }

  void OnSingletonInit() override { Load(nullptr); }
  void OnSingletonReset() override {
    Unload();
    Load(nullptr);
  }
  void OnSingletonRelease() override { Unload(); }
  void OnSingletonDispose() override {}

  virtual void Load(OnGetCallback onGet) {
    if (data_) {
      if (onGet) onGet(data_);
      return;
    }
    if (onGet) OnGet_.push_back(std::move(onGet));
    if (isLoading_) return;
    Ptr<IThriftDataLoad> service = VTServices::Find<IThriftDataLoad>();
    if (!service) throw InvalidOperationError("no table-loading service is registered");
    isLoading_ = true;
    unsigned request = ++request_;
    service->OnLoadThrfitDataAsync(
        &MakeTableRecord<T>, _VersionName(),
        Bind(this, [this, request](Ptr<protocol::TBase> record) { Complete(request, record); }));
  }

  virtual void Unload() {
    data_ = nullptr;
    // A request still on its way no longer counts; the next load asks again.
    isLoading_ = false;
    ++request_;
  }

 protected:
  virtual void LoadExtend() {}

  std::string _versionName;

 private:
  void Complete(unsigned request, const Ptr<protocol::TBase>& record) {
    if (request != request_) return;
    isLoading_ = false;
    data_ = PtrCast<T>(record);
    LoadExtend();
    std::vector<OnGetCallback> waiting = std::move(OnGet_);
    OnGet_.clear();
    for (const OnGetCallback& callback : waiting) callback(data_);
  }

  Ptr<T> data_;
  std::vector<OnGetCallback> OnGet_;
  bool isLoading_ = false;
  unsigned request_ = 0;
};

template <class T, class K, class P>
class ThrifDictDataAsyncManager : public ThriftDataAsyncManager<T> {
 public:
  using Dict = Map<P, Ptr<K>>;
  using OnItem = Callback<void(Ptr<K>)>;
  static constexpr const char* S_DebugFormat_Dict = "[{0}]={1}";

  const Dict& _Dict() const { return dict_; }

  void Unload() override {
    if (dict_) {
      dict_.Clear();
      dict_ = nullptr;
    }
    ThriftDataAsyncManager<T>::Unload();
  }
  virtual void LoadDict() {}

  // The item, or null; never starts a load.
  virtual Ptr<K> GetItem(P key) const { return dict_ ? dict_.Get(key) : nullptr; }

  // At once when the table is in (and not at all for a missing key), else once after the load.
  // The callback is taken by value, as every shared handle is.
  virtual void GetItemAsync(P key, OnItem onGet) {  // NOLINT(performance-unnecessary-value-param)
    if (dict_) {
      if (!dict_.ContainsKey(key)) return;
      if (onGet) onGet(dict_.Get(key));
      return;
    }
    this->Load(Bind(this, [this, key, onGet](Ptr<T>) {
      if (onGet) onGet(dict_ ? dict_.Get(key) : nullptr);
    }));
  }

  virtual void DebugSelf() {
    if (!dict_) {
      XLogger::LogFormat("{0}:::Debug::_Dict is Null", {FullTypeName(typeid(*this))});
      return;
    }
    for (const auto& [key, item] : dict_) {
      XLogger::LogFormat(S_DebugFormat_Dict, {key, item ? item->ToString() : std::string()});
    }
  }

 protected:
  void LoadExtend() override {
    ThriftDataAsyncManager<T>::LoadExtend();
    LoadDict();
  }
  void _SetDict(Dict dict) { dict_ = std::move(dict); }

 private:
  Dict dict_;
};

template <class T, class K, class N>
class ThriftListDataAsyncManager : public ThriftDataAsyncManager<T> {
 public:
  using Items = List<Ptr<K>>;
  using OnItem = Callback<void(Ptr<K>)>;

  Items ___list;

  void Unload() override {
    if (___list) {
      ___list.Clear();
      ___list = nullptr;
    }
    ThriftDataAsyncManager<T>::Unload();
  }
  virtual void LoadList() {}
  virtual bool IsMatch(const Ptr<K>& item, const N& key) = 0;

  virtual Ptr<K> GetItem(N key) {
    if (!___list) return nullptr;
    for (const Ptr<K>& item : ___list) {
      if (IsMatch(item, key)) return item;
    }
    return nullptr;
  }

  // Once per matching item when the list is in; else once, with the first match, after the load.
  // The callback is taken by value, as every shared handle is.
  virtual void GetItemAsync(N key, OnItem onGet) {  // NOLINT(performance-unnecessary-value-param)
    if (___list) {
      for (const Ptr<K>& item : ___list) {
        if (IsMatch(item, key) && onGet) onGet(item);
      }
      return;
    }
    this->Load(Bind(this, [this, key, onGet](Ptr<T>) {
      if (onGet) onGet(GetItem(key));
    }));
  }

  virtual void DebugSelf() {
    if (!___list) {
      XLogger::Log("ThriftListDataManager:::Debug::_List is Null");
      return;
    }
    for (int i = 0; i < ___list.Count(); ++i) {
      const Ptr<K>& item = ___list[i];
      XLogger::Log("ThriftListDataManager:::Debug::_List[" + std::to_string(i) +
                   "]:" + (item ? item->ToString() : std::string()));
    }
  }

 protected:
  void LoadExtend() override {
    ThriftDataAsyncManager<T>::LoadExtend();
    LoadList();
  }
};

template <class T, class K, class P, class M>
class DefaultThriftDictDataAsyncManager : public ThrifDictDataAsyncManager<T, K, P>,
                                          public TableManagerSlot<M> {
 public:
  static constexpr const char* S_Items = "Items";

  void LoadDict() override {
    const Ptr<T>& data = this->_Data();
    this->_SetDict(data ? data->Items() : nullptr);
  }
  void OnSingletonDispose() override { TableManagerSlot<M>::ForgetInstance(); }
};

template <class T, class K, class N, class M>
class DefaultThriftListDataAsyncManager : public ThriftListDataAsyncManager<T, K, N>,
                                          public TableManagerSlot<M> {
 public:
  static constexpr const char* S_Items = "Items";
  static constexpr const char* S_Id = "Id";

  void LoadList() override {
    const Ptr<T>& data = this->_Data();
    Log(LogLevel::Info, Format("LoadList:::[{0}]", data ? data->ToString() : std::string()));
    Log(LogLevel::Info, Format("LoadList:::[{0}]", SimpleTypeName(typeid(T))));
    Log(LogLevel::Info, Format("LoadList:::[{0}]", "Items"));
    this->___list = data ? data->Items() : nullptr;
  }
  bool IsMatch(const Ptr<K>& item, const N& key) override { return item && item->Id() == key; }
  void OnSingletonDispose() override { TableManagerSlot<M>::ForgetInstance(); }
};

}  // namespace vt::core
