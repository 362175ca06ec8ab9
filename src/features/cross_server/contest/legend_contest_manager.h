#pragma once

#include <cstdint>
#include <string>

#include "base/callback.h"
#include "base/map.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/singletons/vt_singleton.h"
#include "protocol/runtime/t_base.h"

namespace vt::messages {
class VTQ_CrossServiceFightResponse;
}

namespace vt::ui {
class IVTSceneViewer;
class VTSceneViewerCore;
}  // namespace vt::ui

namespace vt::cross_server {

// A stage screen of the contest: registration, preliminaries or finals.
class IView {
 public:
  virtual ~IView() = default;
  // Shows the stage's record (null or of another kind: nothing happens).
  virtual void InitData(const Ptr<protocol::TBase>& data) = 0;
  // Applies an answer; `code` is its `respType`, `data` the whole answer.
  virtual void UpdateData(int code, const Ptr<protocol::TBase>& data) = 0;
};

// The contest's operations (request 210's `reqType`); the server's answer repeats the kind.
enum class ContestOperation : int8_t {
  Enter = 0,
  Register = 1,
  SavePreliminaryFormations = 2,
  SwapFormations = 3,
  PlayMatch = 4,
  FightRecords = 5,
  Rankings = 6,
  Worship = 7,
  WatchFight = 8,
  Like = 9,
  OpenPairing = 10,
  SupportPairing = 11,
  FinalsDetails = 12,
  ShowStage = 14,
  SaveFinalsFormations = 15,
};

// The contest's stages, as an opening answer's `showType` names them.
enum class ContestStage : int8_t { Registration = 1, Preliminaries = 2, Finals = 3 };

// The contest's windows name their title label 60: a title given in code shows there when the
// screen has no background of its own.
inline constexpr int kWindowTitle = 60;
void ShowWindowTitle(ui::VTSceneViewerCore& screen, const std::string& title);

// Sends request 210 with every field the operation does not use at 0.
struct ContestRequest {
  ContestOperation operation = ContestOperation::Enter;
  Map<int32_t, Map<int32_t, int32_t>> formations;
  int8_t swapIndex = 0;
  int8_t rankingType = 0;
  int64_t fightId = 0;
  int32_t userId = 0;
  int32_t groupId = 0;
  int32_t againstId = 0;
  int32_t warZone = 0;
  void Send() const;
};

// Routes every answer 374 of the contest: an opening answer opens the screen of the stage it
// names and hands it the stage's record; any other answer goes to the stage screen opened last,
// while it is open.
class LegendContestManager final : public core::VTSingleton<LegendContestManager> {
 public:
  static constexpr int32_t kRegistrationScene = 68094;
  static constexpr int32_t kPreliminariesScene = 68095;
  static constexpr int32_t kFinalsScene = 68098;

  void Process(const Ptr<messages::VTQ_CrossServiceFightResponse>& resp);
  // Opens the screen of `showType`; `onShown` gets it once it is there. Another value opens
  // nothing.
  void ShowView(int showType, Callback<void(Ref<ui::IVTSceneViewer>)> onShown);
  static Ptr<protocol::TBase> GetTypeData(const messages::VTQ_CrossServiceFightResponse& resp);
  // The stage screen opened last, while it is open.
  IView* View() const;

  // A return to the login screen leaves no stage screen to answer.
  void OnSingletonReset() override { _view = nullptr; }

 private:
  Ref<ui::IVTSceneViewer> _view;
};

}  // namespace vt::cross_server
