#pragma once

#include <any>
#include <cstdint>
#include <map>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "base/ptr.h"
#include "base/ref.h"
#include "core/singletons/vt_singleton.h"

namespace vt::ui {

// What receives values from a signal hub: the value as it was sent (a `Ptr` of a message, a
// number, a record of the sender's). Receivers are components or managers (`Trackable`), so the
// hubs hold them weakly.
class ISignalReceiver {
 public:
  virtual ~ISignalReceiver() = default;
  virtual void OnHandleSignal(const std::any& arg) = 0;
  // The value types this receiver takes from `VTSimpleSignals`, for `VTSimpleSignalsHelper`.
  virtual std::vector<std::type_index> SignalTypes() const { return {}; }
};

// A hub that delivers a value to every receiver registered under its key, the last registered
// first, without sender and receiver knowing each other. Receivers are held weakly: one that is
// destroyed without removing itself is skipped. A receiver removed during a send before its turn
// is not called; one added during a send is called from the next send on.
class SignalHub {
 public:
  void Add(ISignalReceiver& receiver, int64_t key);
  // Removes the first registration of `receiver` under `key`.
  void Remove(ISignalReceiver& receiver, int64_t key);
  void Send(int64_t key, const std::any& val);
  int Count(int64_t key) const;
  void Clear() { receivers_.clear(); }
  int TotalCount() const;

 private:
  struct Entry {
    Ref<ISignalReceiver> receiver;
    uint64_t serial = 0;
  };
  std::map<int64_t, std::vector<Entry>> receivers_;
  uint64_t nextSerial_ = 1;
};

// The hub keyed by the runtime type of the value sent: the response dispatcher sends every server
// message through it, so any object can receive all messages of one class.
class VTSimpleSignals : public core::VTSingleton<VTSimpleSignals> {
 public:
  static int64_t KeyOf(const std::type_info& type) {
    return static_cast<int64_t>(std::type_index(type).hash_code());
  }
  void Add(ISignalReceiver& receiver, const std::type_info& type) {
    hub_.Add(receiver, KeyOf(type));
  }
  void Add(ISignalReceiver& receiver, int64_t hashCode) { hub_.Add(receiver, hashCode); }
  void Remove(ISignalReceiver& receiver, const std::type_info& type) {
    hub_.Remove(receiver, KeyOf(type));
  }
  void Remove(ISignalReceiver& receiver, int64_t hashCode) { hub_.Remove(receiver, hashCode); }
  // Sends a record to the receivers of its runtime class; nothing for null.
  template <class T>
  void Send(const Ptr<T>& val) {
    if (!val) return;
    hub_.Send(KeyOf(typeid(*val)), std::any(PtrCast<T>(val)));
  }
  void Send(const std::type_info& type, const std::any& val) { hub_.Send(KeyOf(type), val); }
  void Send(int64_t hashCode, const std::any& val) { hub_.Send(hashCode, val); }
  int Count(const std::type_info& type) const { return hub_.Count(KeyOf(type)); }
  int TotalCount() const { return hub_.TotalCount(); }

  void OnSingletonRelease() override { hub_.Clear(); }

 private:
  SignalHub hub_;
};

// The memory-pressure levels the memory monitor sends through `VTSimpleSignals`.
enum class VTGCMemLevel { GC_Low = 1, GC = 2, GC_High = 3 };

struct VTSimpleEventId {
  static constexpr int Event_DeveiceMonitor = 10001;
};

// The hub keyed by an integer event id.
class VTSimpleEvent : public core::VTSingleton<VTSimpleEvent> {
 public:
  void Add(ISignalReceiver& receiver, int id) { hub_.Add(receiver, id); }
  void Remove(ISignalReceiver& receiver, int id) { hub_.Remove(receiver, id); }
  void Send(int id, const std::any& val) { hub_.Send(id, val); }
  int TotalCount() const { return hub_.TotalCount(); }
  void OnSingletonRelease() override { hub_.Clear(); }

 private:
  SignalHub hub_;
};

// Adds and removes a receiver under every value type it declares (`SignalTypes`).
class VTSimpleSignalsHelper {
 public:
  static void Add(ISignalReceiver& receiver);
  static void Remove(ISignalReceiver& receiver);
};

}  // namespace vt::ui
