#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "app/events/game_event_manager.h"
#include "base/callback.h"
#include "base/map.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "features/cross_server/arena/battle_king_panels.h"
#include "protocol/cross_server/kings_fight.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
class SceneObject;
}  // namespace vt::engine

namespace vt::cross_server {

class BattleKingVsDetailView;

// The operations of the arena's one request (80).
enum class KingsFightOp : int8_t {
  Open = 0,
  Stage = 1,
  Match = 2,
  Back = 3,
  Watch = 4,
  Awards = 5,
  SaveFormations = 6,
  FormationState = 7,
};

// One stage tab of the arena; a stage not reached yet cannot be touched and reads grey.
class BattleKingButtonItem : public core::VTRefBehaviour {
 public:
  enum Element { NameLabel = 2 };
  static constexpr int kGuideBase = 69078009;

  Callback<void(Ref<BattleKingButtonItem>)> OnClickButton;
  Ptr<messages::AdvanceGroup> Response;
  bool isClose = false;

  void Init(const Ptr<messages::AdvanceGroup>& stage);
  void OnSelection();
  void OnFunction();
  void _OnFunction(int) override { OnFunction(); }
  void SetClickState(int32_t stage);
  void IsClose();
  int32_t Stage() const { return Response ? Response->GroupId() : 0; }

  static void Describe(engine::ComponentRegistry& registry);

 private:
  bool selecting_ = false;
  bool reported_ = false;
};

// The kings-fight arena (scene 69078): a tab per stage, the viewed stage's panel, its countdown
// or notice, and the formation buttons; it opens a match, the stage awards and the formations.
class BattleKingView : public ui::VTSceneViewer<messages::KingsFightResponse> {
 public:
  static constexpr int kSceneId = 69078;
  enum Element {
    TabTable = 1,
    TabTemplate = 2,
    TitlePlate = 3,
    FormationButton = 24,
    FormationStateButton = 25,
    FormationPart = 26,
    NoticeWithCountdown = 50,
    CountdownLabel = 51,
    Notice = 52,
    PreviousArrow = 100,
    NextArrow = 101,
    PanelMount = 999,
    CloseButton = 900,
  };
  enum Key {
    AwardsKey = 100,
    FormationKey = 101,
    FormationStateKey = 102,
    HelpKey = 103,
    PreviousKey = 200,
    NextKey = 201,
    CloseKey = 900,
  };
  enum ReplyKind {
    OpenReply = 0,
    StageReply = 1,
    MatchReply = 2,
    EntryReply = 3,
    AwardsReply = 5,
    FormationsReply = 6,
    FormationStateReply = 7
  };
  static constexpr int kPanelIds = 24104;
  static constexpr int kStageTitles = 24106;
  static constexpr int kCountdownEndedText = 6136;
  static constexpr int kCountdownText = 6137;
  static constexpr int kPastFormationText = 6138;
  static constexpr int kHelpText = 6140;
  static constexpr int kFormationHintText = 6139;
  static constexpr int kGeneralCountText = 7055;
  static constexpr int kLastStage = 7;
  static constexpr const char* kTickMethod = "TickTime";

  Map<int32_t, Ref<IBattleKingPanel>> panels = Map<int32_t, Ref<IBattleKingPanel>>::Make();
  std::vector<Ref<BattleKingButtonItem>> buttons;
  Ref<IBattleKingPanel> currentShow;
  int32_t residueTime = 0;
  Map<int32_t, Map<int32_t, int32_t>> generalFormation;
  int32_t schedulePropress = -1;
  bool isInit = false;
  Ref<BattleKingButtonItem> _current;

  BattleKingView();

  void SelectionPanel(Ref<BattleKingButtonItem> tab);
  void OnFunction(int key);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }
  void TickTime();

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnStart() override;
  void _OnInit() override;
  void _OnDestroy() override;
  void OnUnload() override;

 private:
  void PreLoad();
  // The formations of the knockout stages, one troop each, in the multi-troop dialog.
  void OpenFormations();
  void ShowFormationSummary(const Ref<ui::IVTSceneViewer>& dialog,
                            const Map<int32_t, int32_t>& slots);
  void LoadPanel();
  void ShowOpening(const messages::KingsFightResponse& reply);
  void ShowStage(const Ptr<messages::KingsFightResponse>& reply);
  void ShowEntry(const messages::KingsFightResponse& reply);
  void ShowFormationState(int8_t state);
  void SelectStage(int32_t stage);
  int32_t SelectedStage() const;
  // Whether the event came from a part of this screen; another screen's panels are its own.
  bool RaisedHere(const Ptr<app::InputEventParam>& param, int objectIndex) const;
  Ptr<app::OutEventParam> OnMatchTouched(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnBackPlayer(const Ptr<app::InputEventParam>& param);

  std::deque<int32_t> loadQueue_;
  // The match window this screen opened, while it stays.
  Ref<BattleKingVsDetailView> matchWindow_;
  app::GameEventManager::Handler matchHandler_;
  app::GameEventManager::Handler backHandler_;
};

void SendKingsFight(KingsFightOp op, int32_t groupId = 0, int32_t againstId = 0,
                    int32_t betUserId = 0,
                    const Map<int32_t, Map<int32_t, int32_t>>& formations = nullptr);

}  // namespace vt::cross_server
