/*
 * Declares a scene screen whose server answers share one message type, MagicCaveResponse, with the
 * Answer codes to tell them apart. Keys come in through _OnFunction, requests go out under the
 * Request codes, and the Fill methods take texts and lists to put on screen. Layers, rankings and
 * awards are also kept in member lists, and the sweep has its own group of fields and methods
 * beside those for fights.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "features/pve/fight/pve_fight.h"
#include "features/pve/grotto/grotto_challenge_items.h"
#include "protocol/combat/grotto.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::app {
// Just Ptr and Ref handles to the forward-declared classes appear in this header, so their full
// definitions are needed only where the members are put to use.
class InputEventParam;
class OutEventParam;
}  // namespace vt::app

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class ResourcePrefabControl;
}

namespace vt::pve {

class GrottoChallengeController;

// The grotto (scene 69061): a ladder of layers fought one by one. A page of five layers, the
// ladder's ranking, the counters and tips, the current layer's drops, and the side-scrolling
// scene where the player's troop walks from layer to layer; fights go through the formation
// editor, and a grotto reset sweeps the beaten layers before the fights go on.
class GrottoChallengeView : public ui::VTSceneViewer<messages::MagicCaveResponse> {
 public:
  static constexpr int kSceneId = 69061;
  enum Element {
    StartHidden = 1,
    AwardPanel = 2,
    RankTemplate = 10,
    RankGrid = 11,
    MineRankParent = 12,
    PassTemplate = 20,
    PassGrid = 21,
    DropMount = 23,
    FightButton = 24,
    SweepButton = 25,
    ResetEntry = 26,
    ResetButton = 27,
    QuestsButton = 30,
    SceneFade = 99,
    ChestTipLabel = 100,
    SweepTipLabel = 101,
    RankingTipLabel = 102,
    ResetTimesLabel = 103,
    FightTimesLabel = 104,
    LayerPowerLabel = 105,
    OwnPowerLabel = 106,
    TopFade = 498,
    WalkFade = 499,
    BeatenImage = 200,
    BeatenAnimation = 201,
    BattleScene = 500,
    CloseButton = 900
  };
  // Key and Element are separate number spaces that overlap: 100 is GotoKey here and ChestTipLabel
  // there, and 900 stands in both. Both are plain enums that turn into int unasked, so the
  // compiler won't notice when one is passed for the other.
  enum Key {
    GotoKey = 100,
    QuestsKey = 101,
    ResetKey = 103,
    FightKey = 104,
    SweepKey = 105,
    SpareKey = 106,
    ChestKey = 107,
    CloseKey = 900
  };
  // Codes must fit a signed byte, -128 to 127. Where a request has an answer of its own kind the
  // two share a number, as 1 does for FightRequest and FightAnswer. SpareKeyRequest has no such
  // partner, and neither do answers 6 and 66.
  enum Request : int8_t {
    LoadRequest = 0,
    FightRequest = 1,
    ResetRequest = 2,
    SweepRequest = 4,
    QuestsRequest = 5,
    SpareKeyRequest = 9
  };
  enum Answer : int8_t {
    FullAnswer = 0,
    FightAnswer = 1,
    ResetAnswer = 2,
    SweepAnswer = 4,
    QuestsAnswer = 5,
    QuestClaimedAnswer = 6,
    FightAtOnceAnswer = 66
  };
  static constexpr int kSpeedsDict = 999998;
  static constexpr int kGotoText = 100029;
  static constexpr int kPageSize = 5;
  static constexpr int kImagePriority = 50;
  static constexpr float kFadeTime = 0.2f;
  static constexpr float kQuickWalk = 0.1f;
  // Large enough that the counts stay readable under the scene.
  static constexpr float kDropScale = 0.75f;
  static constexpr double kMeetX = -95;

  GrottoState currentGrottoState = GrottoState::Nomal;
  bool isInit = true;
  bool isClickSweep = false;
  bool cacheFightState = false;
  // A List can be null as well as empty, and the hard grotto panel tests for both before it takes
  // an element. Keep the two cases apart when reading these.
  List<Ptr<messages::VTQ_ResourceResponse>> cacheAwards;
  List<Ptr<messages::MagicCaveLayer>> updateData;
  List<Ptr<messages::MagicCaveRanking>> pendingRanking;
  bool isReset = false;
  std::string cacheText;
  List<Ptr<messages::MagicCaveLayer>> sweepMagicCaveLayerList;
  // Both start at -1, so 0 is a real value here and not the initial state, unlike
  // currentSweepLayer below, which starts at 0.
  int sweepSegment = -1;
  int sweepLayer = -1;
  std::vector<Ref<GrottoChallengePassItem>> challengePassItems;
  Ref<GrottoChallengePassItem> currentPass;
  Ref<GrottoChallengePassItem> currentSweepPass;
  int currentSweepLayer = 0;
  Ref<ui::ResourcePrefabControl> control;
  std::vector<Ref<GrottoChallengeItem>> rankItems;
  Ref<GrottoChallengeItem> mineRank;

  void ButtonState(bool isFight);
  void FillPassData(const List<Ptr<messages::MagicCaveLayer>>& layers);
  void CurrentPass(Ref<GrottoChallengePassItem> item);
  void CurrentSweepPass(Ref<GrottoChallengePassItem> item);
  void AnimationCallBack();
  Ptr<app::OutEventParam> GrottoScrollFinish(const Ptr<app::InputEventParam>& param);
  void SweepButtonState(const List<Ptr<messages::MagicCaveLayer>>& layers);
  void UpdateData();
  void ProcessSweepLayer(const List<Ptr<messages::MagicCaveLayer>>& layers);
  void StartSweep();
  bool CheckSweepLayer();
  void SweepStepDone();
  bool SweepRunEnds() const;
  void FillRankData(const List<Ptr<messages::MagicCaveRanking>>& rankings);
  void FillTipsData(const messages::MagicCaveResponse& answer);
  void FillResetTime(const std::string& text);
  void FillFightTime(const std::string& text);
  void FillTip1(const std::string& text);
  void FillTip2(const std::string& text);
  void FillTip3(const std::string& text);
  void FillFightPowerData(const std::string& text);
  // Whether a layer id opens the sweep: its id without the leading digit is above 10.
  static bool UnlocksSweep(int32_t generalId);

  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnStart() override;
  void _OnInit() override;
  void _OnCachePop() override;
  void _OnDestroy() override;
  void OnUnload() override;

 private:
  Ref<GrottoChallengeController> Controller();
  void HandleFight(const messages::MagicCaveResponse& answer, bool atOnce);
  void OpenFight();
  void Fade(int element, float alpha, float time);
  void SetButton(int element, bool enabled);
  bool Shown(int element);
  int IndexOf(const Ref<GrottoChallengePassItem>& item) const;
  Ref<GrottoChallengePassItem> FindShown(const messages::MagicCaveLayer& layer) const;

  // Keeps a fight answer until it may be shown. The hard grotto panel uses the same type in two
  // steps: Arrive when the answer comes in, then TakeOnReturn when the screen comes back from the
  // cache.
  HeldFightAnswer<messages::MagicCaveResponse> heldFight;
  bool dropLoading = false;
  List<Ptr<messages::VTQ_ResourceResponse>> pendingDrops;
};

}  // namespace vt::pve
