#pragma once

#include <cstdint>

#include "core/components/response_parser.h"
#include "core/components/vt_ref_behaviour.h"
#include "core/services/vt_services.h"

namespace vt::core {

namespace detail {

// One bound record of type `T` and response-handler registration, over `Base`. Binding a record
// runs `_OnPreprocesseData`, stores it and then `_OnInit`; in the plain form `_OnInit` runs only
// while the validity flag holds (set at construction and by the default `_OnPreprocesseData`).
template <class T, class Base, bool kPooled>
class ThriftBound : public Base, public IResponseParser {
 public:
  const Ptr<T>& VTThriftData() const { return thriftData_; }
  void SetVTThriftData(Ptr<T> value) {
    _OnPreprocesseData(value);
    thriftData_ = std::move(value);
    if (kPooled || isValidThriftData_) _OnInit();
  }
  // Binds `data` when it is a `T`; anything else, null included, changes nothing.
  void SetTBase(const Ptr<protocol::TBase>& data) { _OnProcessTBase(data); }

  void OnParseResponse(const ResponseWrapper& resp) override { SetTBase(resp.response); }

 protected:
  virtual bool _OnProcessTBase(const Ptr<protocol::TBase>& data) {
    Ptr<T> typed = PtrCast<T>(data);
    if (!typed) return false;
    SetVTThriftData(std::move(typed));
    return true;
  }
  virtual void _OnPreprocesseData(const Ptr<T>& newData) {
    (void)newData;
    if constexpr (!kPooled) isValidThriftData_ = true;
  }
  virtual void _OnInit() {}
  // The bases never call these two; screens register the ids of their configuration.
  virtual void _OnRegisterResponseHandler(int16_t responseType) {
    if (auto handlers = VTServices::Find<IResponseHandlers>())
      handlers->Register(responseType, *this);
  }
  virtual void _OnUnregisterResponseHandler(int16_t responseType) {
    if (auto handlers = VTServices::Find<IResponseHandlers>()) {
      handlers->Unregister(responseType, *this);
    }
  }

  // The plain form's validity flag: an override of `_OnPreprocesseData` clears it to reject a
  // value.
  bool isValidThriftData_ = true;

 private:
  Ptr<T> thriftData_;
};

}  // namespace detail

template <class T>
class VTBaseRefThriftBehaviour : public detail::ThriftBound<T, VTBaseRefBehaviour, false> {};
template <class T>
class VTRefThriftBehaviour : public VTBaseRefThriftBehaviour<T> {};
template <class T>
class VTBaseRefThriftPoolBehaviour : public detail::ThriftBound<T, VTBaseRefPoolBehaviour, true> {};
template <class T>
class VTRefThriftPoolBehaviour : public VTBaseRefThriftPoolBehaviour<T> {};

}  // namespace vt::core
