#pragma once

#include <cstdint>

#include "base/callback.h"
#include "base/ptr.h"
#include "protocol/dungeon/dungeon_general.h"

namespace vt::recruitment {

// The sweep-count dialog: the player chooses how many times to sweep a stage won with three
// stars. A later feature builds it; the ladder opens it by scene id and hands it what it needs.

// What the sweep dialog offers the screens that open it. The dialog's component implements it;
// while no screen of that id implements it, the ladder's sweep opens nothing.
class ISweepCountDialog {
 public:
  virtual ~ISweepCountDialog() = default;
  // The most sweeps the player may choose.
  virtual void SetMaxCount(int32_t maximum) = 0;
  // The stage swept: its name, food per sweep, rewards, and the ids the sweep is sent with.
  virtual void SetRecord(const Ptr<messages::VTQ_DungeonGeneralClearResponse>& record) = 0;
  // The stage the dialog is bound to, whoever bound it; null before.
  virtual Ptr<messages::VTQ_DungeonGeneralClearResponse> Record() const = 0;
  // Called with the chosen count once the player confirms.
  virtual void SetSendCallback(Callback<void(int32_t count)> send) = 0;
};

}  // namespace vt::recruitment
