#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include <glm/glm.hpp>
#include <vector>

#include "base/disposable.h"
#include "base/ptr.h"
#include "core/components/vt_ref_behaviour.h"
#include "features/main/main_services.h"
#include "features/main/vt_menu_item.h"
#include "protocol/config/player_state_tables.h"
#include "protocol/general/visit.h"
#include "resources/dialogs/notice_scene_view.h"
#include "state/player_mgr.h"
#include "state/state_services.h"

namespace vt::app {
class InputEventParam;
class OutEventParam;
}  // namespace vt::app

namespace vt::engine {
class ComponentRegistry;
class Transform;
}  // namespace vt::engine

namespace vt::ui {
class nTweenGroup;
class VTPlayerAttributeItem;
}  // namespace vt::ui

namespace vt::main {

// The map the player is on, announced by the map screens (event 1001).
enum class VTMapType : int32_t {
  Null = 0,
  Multiple = 1,
  Single = 10,
  BigSingle = 11,
  Special = 20,
  World = 999
};

// The heads-up display over the game's screens from entering the game server to the return to
// login. The server decides which function entries exist; the HUD turns each into a button of
// the table of its menu type, keeps one button per function, folds the extra buttons of the
// fold-out table away, lays out the right-top bar and the dungeon city's special buttons, and
// routes its own keys. Its player's card shows the player's portrait, name and level and opens
// the player's page; a screen the client does not have is announced by a hint rather than left
// silent.
class VTMainUI : public core::VTRefBehaviour,
                 public state::IPlayerUpdateListener,
                 public state::ISceneGuideController,
                 public resources::IMainHud {
 public:
  static constexpr int kTemplateId = 104;
  enum Element {
    MoreToggle = 2,
    MoreLabel = 3,
    MoreGap = 4,
    AlwaysShownCount = 5,
    UpperRightRowY = 6,
    LowerRightRowY = 7,
    CardGivesWay = 10,
    UpperLimitNode = 13,
    VisitCard = 20,
    TracePanel = 50,
    PlayerAvatar = 40,
    PlayerName = 41,
    PlayerLevel = 42,
    FirstCounter = 200,
    MiniChatHome = 678,
    DebugNode = 998,
    DefaultButtonTemplate = 101,
    BuildHintTemplate = 103,
    HideAnimation = 2000,
    ShowAnimation = 2001,
    // Played on event 1004 once a first recharge's reward is claimed: the top right row swells.
    RechargeClaimedAnimation = 2003,
    PanelInAnimation = 3000,
    PanelOutAnimation = 3001,
    MultipleCityHolder = 4001,
    UpperLimitTemplate = 9999,
    UpperRightRowBackground = 10001,
    LowerRightRowBackground = 10002,
  };
  // The HUD's own keys: the side panel, the goto command, the fold-out toggle and the player's
  // card. Every function of the game has a button of the function table instead.
  enum Key {
    GotoKey = 100,
    TraceKey = 102,
    MoreKey = 105,
    PlayerKey = 118,
  };
  // Menu types with a rule of their own.
  enum Menu : int8_t {
    RightTopMenu = 22,
    UpperRightRowMenu = 23,
    LowerRightRowMenu = 24,
    FoldOutMenu = 25,
    // A third column beside the two of the west, for the modes that have no room elsewhere.
    WestMenu = 26,
    // The functions without room on the HUD: the Others screen lists them, the HUD makes no
    // button for them.
    OthersMenu = 27,
    BuildHintMenu = 28,
    SpecialMenu = 29,
  };
  static constexpr int kTableOffset = 1000;
  // The menu types built from the function table when the HUD wakes, in this order.
  static constexpr int8_t kTableMenus[] = {99, 98, 20, 21, 22, 23, 24, WestMenu};
  // The special buttons of the dungeon city.
  static constexpr int32_t AIDBUILDBUTTONID = 100107;
  static constexpr int32_t DESTROYDISASTERBUTTONID = 100203;
  static constexpr int32_t EXTERMINATEBUTTON = 100108;
  static constexpr int kSpecialTagTemplate = 300600;
  static constexpr int kBuildHintTagTemplate = 300400;
  // The big map button and the entries it takes on the world map, in a single dungeon and on
  // the multi-city map.
  static constexpr int32_t kBigMapButton = 100001;
  static constexpr int32_t kWorldMapEntry = 110;
  static constexpr int32_t kSingleDungeonEntry = 111;
  static constexpr int32_t kMultipleCityEntry = 112;
  // A right-top bar holding this function places its buttons by both offsets.
  static constexpr int32_t kBothOffsetsButton = 100302;
  static constexpr int kGuideFunctionDepth = 90;
  static constexpr int kTracePanelComponent = 104001;
  // Constants.
  static constexpr int kShowDebugNode = 199999;
  static constexpr int kGuide24Marks = 355;
  static constexpr int kGuide23Marks = 356;
  static constexpr int kBackgroundWidths = 349;
  static constexpr int kTable24X = 357;
  static constexpr int kTable23X = 358;
  static constexpr int kNoticeFunctions = 10001;
  static constexpr int kNoticeTiming = 10002;
  static constexpr int kAlwaysShown = 10013;
  static constexpr int kFoldTimings = 999997;
  static constexpr int kUniqueTables = 10402;
  static constexpr int kGotoText = 9011;
  static constexpr int kOpenText = 6121;
  static constexpr int kClosedText = 6122;
  static constexpr int kNotYetText = 6001;
  // "Level {0}" under the player's name.
  static constexpr int kLevelText = 10430;
  static constexpr int kAskNotice = 1;
  static constexpr float kDefaultGap = 215;
  static constexpr float delayTime = 0.2f;
  static constexpr float kCheckSeconds = 0.35f;
  static constexpr float kPlaceSeconds = 0.2f;

  // The scene each of the HUD's own screen keys opens, 0 for none.
  static int SceneOfKey(int key);

  // The overlay's calls.
  void Active(bool isActive) override;
  Ptr<app::OutEventParam> ChangeReturnIcon(const Ptr<app::InputEventParam>& param) override;
  Ptr<app::OutEventParam> UpdateOperations(const Ptr<app::InputEventParam>& param) override;
  Ptr<app::OutEventParam> AddFunctionButton(const Ptr<app::InputEventParam>& param) override;
  Ptr<app::OutEventParam> RemoveFunctionButton(const Ptr<app::InputEventParam>& param) override;
  Ptr<app::OutEventParam> UpdateFunctionButton(const Ptr<app::InputEventParam>& param) override;

  void _OnFunction(int keyEvent) override;
  // Asks the server again for the notices of the entries the configuration lists.
  void ButtonsDataRequest();
  void OnOpenAssistant();
  void OnClickHeroCard();

  // The guide engine's calls: a step moves and widens the guided tables.
  void activeGuide(const Ptr<data::GuideItem>& item, Callback<void()> onFinish) override;
  void saveGuide(const Ptr<data::GuideItem>&) override {}
  void handleGuide(int32_t) override {}
  void CheckFunctionOpen(int32_t guideId);

  // Buttons.
  Ref<VTMenuItem> GetFunc(int32_t id) const;
  const std::map<int8_t, std::vector<Ref<VTMenuItem>>>& Buttons() const { return funcDict; }
  void CreateButtons();
  void ButtonsData(int8_t type);
  void CreateButton(int8_t type, const List<Ptr<data::FunctionItem>>& items);
  void ButtonsAdjust(int8_t type);
  void ButtonAdjust();
  void CreateCompleteVerify();
  void FinalCheck();
  void ButtonUniquenessCheck();
  void DissociateButtonCheck();
  Ref<VTMenuItem> SpecialButton(int32_t id) const;
  const Ref<VTMenuItem>& BuildHintButton() const { return multipleBuildHintButton; }

  // The fold-out table.
  void CheckMoreButton(int8_t type);
  void SetMoreButtonDirection(bool open);
  bool MoreButtonIsOpen();
  bool MoreButtonClose();
  const std::vector<Ref<engine::SceneObject>>& GetMoreButtons();
  void MoreButtonRedDot(bool show);
  void CheckMoreButtonRedDot();
  bool IsShowAllButton() const { return isShowAllButton; }
  bool IsButtonAnimationing() const { return isButtonAnimationing; }
  bool CanCheck() const { return canCheck; }

  void ConfigureCounters();
  // The counters' upper-limit animation.
  void ListenUpperLimit(int counterElement, int nodeElement);
  void ValueChange(Ref<ui::VTPlayerAttributeItem> counter);

  bool IsShowUI() const { return isShowUI; }
  bool TracePanelOut() const { return isMoreBtn; }
  bool IsBtnAnimationing() const { return isBtnAnimationing; }
  VTMapType MapType() const { return mapType; }

  // The dungeon city's general visit card.
  Ptr<app::OutEventParam> OnPlayAnimation(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnTraceState(const Ptr<app::InputEventParam>& param);

  void UpdatePlayerAttribute(const std::any& val, messages::PlayerAttribute attributeType,
                             state::AttributeValueType attributeValueType) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnStart() override;
  void _OnDestroy() override;

 private:
  using Row = Ptr<data::FunctionItem>;
  bool Create();
  void Init();
  void CreateTracePanel();
  void AddButton(const Row& entry);
  bool HelpButtonDataOverride(const Row& entry);
  void HelpButtonAdjust(const Ref<VTMenuItem>& button);
  void HelpButtonAdjustPosition();
  void RightTopButtons(int8_t type, const std::vector<Ref<VTMenuItem>>& list);
  void SetSpecial(int32_t id, const Ref<VTMenuItem>& button);
  void RefreshBuildHint();
  void SetActiveImpl(bool active);
  void ShowPlayer();
  void RepositionTables();
  void Reposition(int element, bool now);
  void FirstRow();
  void FoldAnimation(std::vector<Ref<engine::SceneObject>> list, int index, bool closing);
  void SecondFade(const std::vector<Ref<engine::SceneObject>>& list, int index, bool closing,
                  const Ref<engine::SceneObject>& button);
  void ReadFoldTimings();
  void ToggleMore();
  void ToggleTracePanel();
  void DelayInvoke();
  void OpenScene(int sceneId);
  void GuideTable(int marksKey, int background, int tableElement, int xMap, int yElement,
                  int32_t guideId);
  int AlwaysShown();
  float ToggleFacing();
  static void ShineParticles(engine::SceneObject& button, bool on);
  // The template's element `id`, or null.
  Ref<engine::SceneObject> Part(int id);

  std::map<int8_t, Callback<void(int8_t, const std::vector<Ref<VTMenuItem>>&)>> callBackDict;
  std::vector<Ref<engine::SceneObject>> firstCol;
  std::map<int, Ref<engine::SceneObject>> mapping;
  bool isShowUI = false;
  Ref<VTMenuItem> multipleBuildHintButton;
  Ref<VTMenuItem> aidBuildButton;
  Ref<VTMenuItem> destroyDisasterButton;
  Ref<VTMenuItem> _exterminateButton;
  VTMapType mapType = VTMapType::World;
  Ref<engine::SceneObject> bigButtonRedDot;
  float runTime = 0;
  bool canCheck = false;
  std::vector<Ref<engine::SceneObject>> buttons;
  std::map<int32_t, Ref<VTMenuItem>> funcs;
  std::map<int8_t, std::vector<Ref<VTMenuItem>>> funcDict;
  bool isMoreBtn = true;
  bool isBtnAnimationing = false;
  bool isShowAllButton = true;
  // The fold's two fades, read once from the constants: each one's seconds, then its alpha
  // when closing and when opening.
  std::optional<float> firstFadeSeconds, firstFadeClosedAlpha, firstFadeOpenAlpha;
  std::optional<float> secondFadeSeconds, secondFadeClosedAlpha, secondFadeOpenAlpha;
  bool isButtonAnimationing = false;
  DisposablePtr placement_;
  DisposablePtr checks_;
  DisposablePtr noticeRequests_;
  bool created_ = false;
  std::optional<glm::vec3> toggleAngles_;
};

}  // namespace vt::main
