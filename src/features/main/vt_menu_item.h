#pragma once

#include <cstdint>

#include "base/disposable.h"
#include "base/ptr.h"
#include "core/components/vt_ref_behaviour.h"
#include "protocol/config/player_state_tables.h"

namespace vt::main {

// One function button of the HUD, bound to one function entry: its name, red dot and countdown,
// and running the entry when tapped. When the countdown ends it asks the server for the entry's
// fresh notice.
class VTMenuItem : public core::VTRefBehaviour {
 public:
  enum Element { NameLabel = 2, CountdownLabel = 5, NewMarkLabel = 6 };
  static constexpr int kDaysText = 7003;
  static constexpr int kOneDay = 86400;

  void Bind(Ptr<data::FunctionItem> entry);
  const Ptr<data::FunctionItem>& Entry() const { return entry_; }
  int32_t FunctionId() const { return entry_ ? entry_->Id() : 0; }
  // The button's tap.
  void OnFunction();
  void _OnFunction(int) override { OnFunction(); }
  int32_t ShowTime() const { return showTime; }

 private:
  void Init();
  void TickTime();
  void OnSecond();

  Ptr<data::FunctionItem> entry_;
  int32_t showTime = 0;
  DisposablePtr disposable;
};

}  // namespace vt::main
