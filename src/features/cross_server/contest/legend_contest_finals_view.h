/*
 * Declares the screen that the contest's manager fills for the finals. LegendContestManager loads
 * the scene, passes the stage's record to InitData and later answers to UpdateData, both through
 * IView. Key presses come in by _OnFunction and go on to OnFunction. The stage panels are kept by
 * number in one map, and two event handlers are held as members for as long as the screen lives.
 */
#pragma once

#include <cstdint>
#include <deque>
#include <string>

#include "app/events/game_event_manager.h"
#include "base/map.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "features/cross_server/arena/battle_king_panels.h"
#include "features/cross_server/contest/legend_contest_manager.h"
#include "features/cross_server/contest/legend_contest_preliminaries_view.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::messages {
class FinalsInfo;
}

namespace vt::cross_server {

class BattleKingVsDetailView;

// The finals of the legend-of-empire contest (scene 68098): the bracket of one stage of one war
// zone in the arena's stage panels, arrows to the stages and war zones around it, the finals
// text with the countdown while the player looks at his own stage and zone, and the buttons of
// the rankings, the finals details and the finals formations.
class LegendContestFinalsView : public ui::VTSceneViewerNoneResponse, public IView {
 public:
  // Taken from the manager, which loads this scene for showType 3, so the id is kept in one place.
  static constexpr int kSceneId = LegendContestManager::kFinalsScene;
  enum Element {
    LayoutButton = 24,
    TextWithCountdown = 50,
    CountdownLabel = 51,
    TextAlone = 52,
    PreviousStageArrow = 100,
    NextStageArrow = 101,
    PreviousZoneArrow = 102,
    NextZoneArrow = 103,
    PanelMount = 999,
    CloseButton = 900,
  };
  // The four arrows and the close button carry the same numbers here as in Element, 100 to 103 and
  // 900; a number changed in one enum no longer matches the other.
  enum Key {
    RankingsKey = 1,
    DetailsKey = 2,
    FormationsKey = 3,
    PreviousStageKey = 100,
    NextStageKey = 101,
    PreviousZoneKey = 102,
    NextZoneKey = 103,
    CloseKey = 900,
  };
  static constexpr int kPanelIds = 24105;
  static constexpr int kTitleText = 7072;
  static constexpr int kCountdownEndedText = 6136;
  static constexpr int kCountdownText = 6137;
  static constexpr int kRankingsTitleText = 6162;
  static constexpr int8_t kFinalsRankings = 2;
  static constexpr int8_t kLayoutOpen = 1;
  static constexpr float kFadeInSeconds = 0.35f;
  // The same text as the name of TickTime() below, so a rename of the method has to carry over to
  // this string.
  static constexpr const char* kTickMethod = "TickTime";

  bool isInit = false;
  // A Map can be null, so this one is made at once, empty, and can take panels before a record has
  // come.
  Map<int32_t, Ref<IBattleKingPanel>> panels = Map<int32_t, Ref<IBattleKingPanel>>::Make();
  Ref<IBattleKingPanel> currentShow;
  Ptr<messages::FinalsInfo> _response;
  std::string title;
  int32_t _scheduleProgress = 0;
  int32_t _myWarZone = 0;
  int32_t _maxScheduleProgress = 0;
  int32_t _minScheduleProgress = 0;
  int32_t _maxWarZone = 0;
  int32_t _mineWarZone = 1;
  int32_t residueTime = 0;
  int32_t _operationProgress = 0;
  int32_t _operationWarZone = 0;
  FormationMap _generalFormation;
  bool isServerCallBack = true;

  LegendContestFinalsView();

  // Receives what GetTypeData picks for stage 3, a FinalsInfo; the pointer is null when the answer
  // carries none.
  void InitData(const Ptr<protocol::TBase>& data) override;
  void UpdateData(int code, const Ptr<protocol::TBase>& data) override;
  void OnFunction(int key);
  // Only forwards, so code that calls OnFunction directly takes the same path as a key press.
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }
  void SetTitle(const std::string& text);
  void WarZoneButtonChange(int32_t warZone);
  void ProgressButtonChange(int32_t progress);
  void TickTime();
  void ClickDirButton(int key);
  // The finals formations in the multi-troop dialog, one troop per stage.
  void OpenFormations();

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnStart() override;
  void _OnDestroy() override;
  void OnLoadedBackgroundComp(ui::VTUIBackground& background) override;

 private:
  void PreLoad();
  void LoadPanel();
  void ShowPanel(int32_t stage, const Ptr<messages::FinalsInfo>& finals);
  void ShowStage(const messages::FinalsInfo& finals);
  void OpenMatch(const Ptr<messages::FinalsInfo>& finals);
  void ShowSupport(const Ptr<messages::FinalsInfo>& finals);
  void OpenDetails(const Ptr<messages::FinalsInfo>& finals);
  void OpenRankings(const Ptr<messages::VTQ_CrossServiceFightResponse>& answer);
  bool RaisedHere(const Ptr<app::InputEventParam>& param, int objectIndex) const;
  Ptr<app::OutEventParam> OnMatchTouched(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnBackPlayer(const Ptr<app::InputEventParam>& param);

  std::deque<int32_t> loadQueue_;
  Ref<BattleKingVsDetailView> matchWindow_;
  app::GameEventManager::Handler matchHandler_;
  app::GameEventManager::Handler backHandler_;
};

}  // namespace vt::cross_server
