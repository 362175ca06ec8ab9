/*
 * Builds screens that hold two, three or four record types, each form adding one slot to the form
 * it derives from, and variants that also take values from the signal bus. A response enters at
 * `_OnProcessTBase`, which offers it to the lower slots first and tries its own slot only when
 * they refuse it. A broadcast enters at `OnHandleSignal` and `BindSignal` tries the slots in the
 * same order. Both paths end in the same setters, so a screen's hooks cannot tell a response from
 * a broadcast.
 */
#pragma once

#include <typeindex>
#include <vector>

#include "ui/framework/binding/vt_simple_signals.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::ui {

// A screen bound to two record types: a message is bound to the first slot whose type it has.
template <class T1, class T2>
class VTSceneViewerDoubleResponse : public VTSceneViewer<T1> {
 public:
  const Ptr<T2>& VTThriftData2() const { return secondData_; }
  std::vector<const protocol::RecordDescriptor*> RecordTypes() const override {
    // The lower form's types come first, so the list keeps the order in which `_OnProcessTBase`
    // tries the slots.
    auto types = VTSceneViewer<T1>::RecordTypes();
    types.push_back(&T2::StaticDescriptor());
    return types;
  }
  // The extra slots run their hooks on every value, null included.
  void SetVTThriftData2(Ptr<T2> value) {
    // The hook gets the new value while `VTThriftData2` still returns the old one, so an override
    // can compare the two; `_OnInit2` runs after the store and reads the new one.
    _OnPreprocesseData2(value);
    secondData_ = std::move(value);
    _OnInit2();
  }

 protected:
  bool _OnProcessTBase(const Ptr<protocol::TBase>& data) override {
    // A record the first slot accepts never gets here, so the order of the template arguments
    // decides which slot wins when a record fits two of them.
    if (VTSceneViewer<T1>::_OnProcessTBase(data)) return true;
    // A failed cast gives null and leaves the slot as it was, so only a direct call of the setter
    // can put null in it.
    if (Ptr<T2> typed = PtrCast<T2>(data)) {
      SetVTThriftData2(std::move(typed));
      return true;
    }
    // False lets a form with more slots go on to its own.
    return false;
  }
  virtual void _OnPreprocesseData2(const Ptr<T2>& newData) { (void)newData; }
  virtual void _OnInit2() {}

 private:
  Ptr<T2> secondData_;
};

// Adds a third slot above the two inherited ones, with the same hook order around the store.
template <class T1, class T2, class T3>
class VTSceneViewerTripleResponse : public VTSceneViewerDoubleResponse<T1, T2> {
 public:
  const Ptr<T3>& VTThriftData3() const { return thirdData_; }
  std::vector<const protocol::RecordDescriptor*> RecordTypes() const override {
    auto types = VTSceneViewerDoubleResponse<T1, T2>::RecordTypes();
    types.push_back(&T3::StaticDescriptor());
    return types;
  }
  void SetVTThriftData3(Ptr<T3> value) {
    _OnPreprocesseData3(value);
    thirdData_ = std::move(value);
    _OnInit3();
  }

 protected:
  bool _OnProcessTBase(const Ptr<protocol::TBase>& data) override {
    // The call runs down to the first slot and comes back up: a `T3` record is refused by slots
    // one and two before it is cast here.
    if (VTSceneViewerDoubleResponse<T1, T2>::_OnProcessTBase(data)) return true;
    if (Ptr<T3> typed = PtrCast<T3>(data)) {
      SetVTThriftData3(std::move(typed));
      return true;
    }
    return false;
  }
  virtual void _OnPreprocesseData3(const Ptr<T3>& newData) { (void)newData; }
  virtual void _OnInit3() {}

 private:
  Ptr<T3> thirdData_;
};

// Adds the fourth slot; a record that fits none of the four makes `_OnProcessTBase` return false.
template <class T1, class T2, class T3, class T4>
class VTSceneViewerQuadraResponse : public VTSceneViewerTripleResponse<T1, T2, T3> {
 public:
  const Ptr<T4>& VTThriftData4() const { return fourthData_; }
  std::vector<const protocol::RecordDescriptor*> RecordTypes() const override {
    auto types = VTSceneViewerTripleResponse<T1, T2, T3>::RecordTypes();
    types.push_back(&T4::StaticDescriptor());
    return types;
  }
  void SetVTThriftData4(Ptr<T4> value) {
    _OnPreprocesseData4(value);
    fourthData_ = std::move(value);
    _OnInit4();
  }

 protected:
  bool _OnProcessTBase(const Ptr<protocol::TBase>& data) override {
    if (VTSceneViewerTripleResponse<T1, T2, T3>::_OnProcessTBase(data)) return true;
    if (Ptr<T4> typed = PtrCast<T4>(data)) {
      SetVTThriftData4(std::move(typed));
      return true;
    }
    return false;
  }
  virtual void _OnPreprocesseData4(const Ptr<T4>& newData) { (void)newData; }
  virtual void _OnInit4() {}

 private:
  Ptr<T4> fourthData_;
};

namespace detail {

// Joins the signal bus from the creation hook to the destroy hook, for the first record type; a
// screen adds its other types by overriding `SignalTypes`.
template <class Base, class T1>
class AutoBind : public Base, public ISignalReceiver {
 public:
  std::vector<std::type_index> SignalTypes() const override { return {typeid(T1)}; }
  void OnHandleSignal(const std::any& arg) override { BindSignal(arg); }
  virtual void BindSignal(const std::any& arg) = 0;

 protected:
  void _OnAwake() override {
    // The base wakes first, so the screen has run its own setup before the bus can reach it. An
    // override must call this version, or the screen does not join here.
    Base::_OnAwake();
    VTSimpleSignalsHelper::Add(*this);
  }
  void _OnDestroy() override {
    // Leaves the bus before the base tears down, so no signal arrives at a half-destroyed screen.
    VTSimpleSignalsHelper::Remove(*this);
    Base::_OnDestroy();
  }
};

// Unpacks a broadcast value as a `T`, or gives null when it holds something else.
template <class T>
Ptr<T> SignalAs(const std::any& arg) {
  // `any_cast` on a pointer returns null on a mismatch instead of throwing, and it matches the
  // stored type exactly, so a record sent as `Ptr<TBase>` needs the second test.
  if (const auto* typed = std::any_cast<Ptr<T>>(&arg)) return *typed;
  if (const auto* record = std::any_cast<Ptr<protocol::TBase>>(&arg)) return PtrCast<T>(*record);
  return nullptr;
}

}  // namespace detail

// Screens that also take a broadcast value of their record types from `VTSimpleSignals`, as if
// it had arrived as a response, for as long as they exist (cached or covered too).
template <class T>
class VTSceneViewerAutoBind : public detail::AutoBind<VTSceneViewer<T>, T> {
 public:
  void BindSignal(const std::any& arg) override {
    // A null value is dropped, so a broadcast cannot empty the slot.
    if (Ptr<T> value = detail::SignalAs<T>(arg)) this->SetVTThriftData(value);
  }
};

template <class T1, class T2>
class VTSceneViewerDoubleResponseAutoBind
    : public detail::AutoBind<VTSceneViewerDoubleResponse<T1, T2>, T1> {
 public:
  void BindSignal(const std::any& arg) override {
    // Returning ends the search at the first slot that fits; a `T2` value leaves `first` null and
    // falls through to the next line.
    if (Ptr<T1> first = detail::SignalAs<T1>(arg)) return this->SetVTThriftData(first);
    if (Ptr<T2> second = detail::SignalAs<T2>(arg)) this->SetVTThriftData2(second);
  }
};

template <class T1, class T2, class T3>
class VTSceneViewerTripleResponseAutoBind
    : public detail::AutoBind<VTSceneViewerTripleResponse<T1, T2, T3>, T1> {
 public:
  void BindSignal(const std::any& arg) override {
    if (Ptr<T1> first = detail::SignalAs<T1>(arg)) return this->SetVTThriftData(first);
    if (Ptr<T2> second = detail::SignalAs<T2>(arg)) return this->SetVTThriftData2(second);
    if (Ptr<T3> third = detail::SignalAs<T3>(arg)) this->SetVTThriftData3(third);
  }
};

template <class T1, class T2, class T3, class T4>
class VTSceneViewerQuadraResponseAutoBind
    : public detail::AutoBind<VTSceneViewerQuadraResponse<T1, T2, T3, T4>, T1> {
 public:
  // The slots are tried in the order of `_OnProcessTBase`, so a type lands in the same slot by
  // either path.
  void BindSignal(const std::any& arg) override {
    if (Ptr<T1> first = detail::SignalAs<T1>(arg)) return this->SetVTThriftData(first);
    if (Ptr<T2> second = detail::SignalAs<T2>(arg)) return this->SetVTThriftData2(second);
    if (Ptr<T3> third = detail::SignalAs<T3>(arg)) return this->SetVTThriftData3(third);
    if (Ptr<T4> fourth = detail::SignalAs<T4>(arg)) this->SetVTThriftData4(fourth);
  }
};

}  // namespace vt::ui
