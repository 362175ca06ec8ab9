#pragma once

#include "core/tables/thrift_data_manager.h"

namespace vt::app {

// A list table whose root record's `Items()` is the list, searched by the concrete manager's own
// `IsMatch`; for rows that have no `Id`.
template <class T, class K, class N, class M>
class ListTableManager : public core::ThriftListDataManager<T, K, N>,
                         public core::TableManagerSlot<M> {
 public:
  void LoadList() override {
    const Ptr<T>& data = this->_Data();
    this->_SetList(data ? data->Items() : nullptr);
  }
  void OnSingletonDispose() override { core::TableManagerSlot<M>::ForgetInstance(); }
};

}  // namespace vt::app
