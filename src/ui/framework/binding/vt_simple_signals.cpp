/*
 * Delivers values to the receivers registered under a numeric key and keeps the registrations
 * behind that. Each registration carries a serial number of its own, which a send uses to check
 * that it still stands while handlers change the lists. The helper at the end registers a receiver
 * under the hash of each value type it declares, the same key that sends by type compute.
 */
#include "ui/framework/binding/vt_simple_signals.h"

#include <algorithm>
#include <set>

namespace vt::ui {

void SignalHub::Add(ISignalReceiver& receiver, int64_t key) {
  // Duplicates are kept: a receiver added twice under a key is called twice per send and needs two
  // removals.
  receivers_[key].push_back(Entry{Ref<ISignalReceiver>(&receiver), nextSerial_++});
}

void SignalHub::Remove(ISignalReceiver& receiver, int64_t key) {
  auto found = receivers_.find(key);
  if (found == receivers_.end()) return;
  auto& list = found->second;
  auto at = std::find_if(list.begin(), list.end(),
                         [&](const Entry& e) { return e.receiver.Get() == &receiver; });
  if (at != list.end()) list.erase(at);
}

void SignalHub::Send(int64_t key, const std::any& val) {
  auto found = receivers_.find(key);
  if (found == receivers_.end()) return;
  // The walk goes over the registrations as they were when the send began, and calls each one
  // that is still registered when its turn comes.
  std::vector<Entry> snapshot = found->second;
  for (auto it = snapshot.rbegin(); it != snapshot.rend(); ++it) {
    auto live = receivers_.find(key);
    if (live == receivers_.end()) return;
    // The match is by serial, not by receiver: one that was removed and added again during the
    // send has a new serial and waits for the next send.
    bool registered = std::any_of(live->second.begin(), live->second.end(),
                                  [&](const Entry& e) { return e.serial == it->serial; });
    if (!registered || !it->receiver) continue;
    it->receiver->OnHandleSignal(val);
  }
  // Receivers destroyed without removing themselves leave nothing behind.
  auto live = receivers_.find(key);
  if (live != receivers_.end()) {
    // Erasing waits until the walk is over; the list is looked up again because a handler may have
    // cleared the hub.
    std::erase_if(live->second, [](const Entry& e) { return !e.receiver; });
  }
}

int SignalHub::Count(int64_t key) const {
  auto found = receivers_.find(key);
  if (found == receivers_.end()) return 0;
  return static_cast<int>(
      std::count_if(found->second.begin(), found->second.end(),
                    [](const Entry& e) { return static_cast<bool>(e.receiver); }));
}

int SignalHub::TotalCount() const {
  int total = 0;
  for (const auto& [key, list] : receivers_) total += Count(key);
  return total;
}

void VTSimpleSignalsHelper::Add(ISignalReceiver& receiver) {
  for (const std::type_index& type : receiver.SignalTypes()) {
    VTSimpleSignals::Instance()->Add(receiver, static_cast<int64_t>(type.hash_code()));
  }
}

void VTSimpleSignalsHelper::Remove(ISignalReceiver& receiver) {
  // Receivers may be torn down after the hub, and then there is nothing left to remove from.
  if (!VTSimpleSignals::HasInstance()) return;
  for (const std::type_index& type : receiver.SignalTypes()) {
    VTSimpleSignals::Instance()->Remove(receiver, static_cast<int64_t>(type.hash_code()));
  }
}

}  // namespace vt::ui
