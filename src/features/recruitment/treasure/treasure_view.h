#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/events/game_event_manager.h"
#include "base/disposable.h"
#include "base/list.h"
#include "base/ptr.h"
#include "core/components/vt_ref_behaviour.h"
#include "engine/routines/routine.h"
#include "protocol/activity/treasure_hunt.h"
#include "protocol/general/general.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class ItemCellView;
class IPralAtlas;
}  // namespace vt::ui

namespace vt::recruitment {

class EntertainPreviewPanel;
class TreasureLogPanel;
class TreasurePointItem;
class ThemeTreasureItem;

// The timed treasure draw (opened by a goto that asks for its state): sixteen prizes in a ring,
// two kinds of paid draw whose highlight runs round the ring and stops on each prize won, the
// main prize filled piece by piece, target awards by draw progress, the winners' log and the
// generals the main prize can be.
class TreasureView : public ui::VTSceneViewer<messages::VTQ_TreasureResponse> {
 public:
  static constexpr int kSceneId = 60701;
  enum Element {
    SkipToggle = 100,
    FirstCost = 101,
    SecondCost = 102,
    FirstDrawButton = 103,
    SecondDrawButton = 104,
    // The free-draw word over the first draw's button.
    FreeLabel = 106,
    MainPrize = 200,
    SmokeLabel = 201,
    TargetPanel = 202,
    TipsLabel = 204,
    CountdownLabel = 205,
    PanelMount = 999,
    CloseButton = 900
  };
  enum Key {
    ShopKey = 100,
    FirstDrawKey = 101,
    SecondDrawKey = 102,
    HelpKey = 104,
    PreviewKey = 105,
    LogKey = 106,
    CloseKey = 900
  };
  enum Answer : int8_t {
    FullAnswer = 0,
    FirstDrawAnswer = 1,
    SecondDrawAnswer = 2,
    TargetAnswer = 3,
    WinnersAnswer = 4,
    PreviewAnswer = 5,
    QuestsAnswer = 6,
    QuestClaimedAnswer = 7
  };
  enum Request : int8_t { FirstDraw = 1, SecondDraw = 2, PreviewRequest = 5, LogRequest = 6 };
  enum FreeState : int8_t { FreeDraw = 1, CostDraw = 2 };
  static constexpr int kFirstCostTrait = 1;
  static constexpr int kSecondCostTrait = 10;
  static constexpr int kDrawingText = 6099;
  static constexpr int kFreeText = 6061;
  static constexpr int kCostText = 6063;
  static constexpr int kCells = 16;
  // The generals the main prize can be: the entertaining tab's panel in a layout of its own.
  static constexpr int32_t kPreviewComponent = 6009601;
  static constexpr int MIN_ROTATION_COUNT = 1;
  static constexpr float kPrizeGapSeconds = 0.8f;
  static constexpr float kStepSeconds = 0.01f;

  void OnSkip();
  void _OnFunction(int keyEvent) override;

  bool IsLotterying() const { return isLotterying; }
  bool IsSkip() const { return isSkip; }
  int32_t StartIdx() const { return startIdx; }
  int32_t Step() const { return step; }
  int32_t ResidueTime() const { return residueTime; }
  const List<Ptr<messages::LuckyHeroResponse>>& AllLogs() const { return allLogs; }
  Ref<TreasurePointItem> CurrentItem() const { return currentItem; }
  Ref<TreasurePointItem> Cell(int gridId);
  Ref<ThemeTreasureItem> Theme();
  Ref<TreasureLogPanel> LogPanel() const { return _logPanel; }
  Ref<EntertainPreviewPanel> PreviewPanel() const { return _previewPanel; }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnInit() override;
  void _OnDestroy() override;

 private:
  void ShowFull(const messages::VTQ_TreasureResponse& answer);
  void ShowDraw(const messages::VTQ_TreasureResponse& answer);
  void AppendLogs(const List<Ptr<messages::LuckyHeroResponse>>& lines);
  void ShowCosts(const List<Ptr<messages::VTQ_ResourceResponse>>& costs);
  void FreeCount(int8_t firstFree);
  void StartCountdown(int32_t endTime);
  void TimeTick();
  void Draw(int8_t reqType);
  void EnableButton(ui::VTUITriggerState state);
  void EndDraw();
  void OpenPreview();
  void OpenLog();
  void ShowLog();
  void Float(engine::SceneObject& panel);
  Ptr<app::OutEventParam> OnConfirmClosed(const Ptr<app::InputEventParam>& param);
  engine::Routine BoardRun(float delay);

  int32_t residueTime = 0;
  std::string helpText;
  std::string shopGotoCmd;
  List<Ptr<messages::LuckyHeroResponse>> allLogs = List<Ptr<messages::LuckyHeroResponse>>::Make();
  bool isSkip = false;
  Ref<TreasurePointItem> currentItem;
  int32_t startIdx = 2;
  int32_t endIdx = kCells + 1;
  int32_t step = -1;
  std::deque<int32_t> awards;
  bool isLotterying = false;
  Ref<TreasureLogPanel> _logPanel;
  bool _loadingLog = false;
  Ref<EntertainPreviewPanel> _previewPanel;
  bool _loadingPreview = false;
  DisposablePtr timeTick;
  engine::RoutineHandle boardRun;
  app::GameEventManager::Handler confirmClosed;
};

// One prize of the ring: the prize's item cell, its count and the highlight.
class TreasurePointItem : public core::VTRefBehaviour {
 public:
  enum Element { HighlightTexture = 1, ItemMount = 2, CountLabel = 3 };
  static constexpr int kPrizeText = 7045;
  static constexpr int kPopUpDepth = 999;
  static constexpr int32_t kGeneralGoods = 8;
  static constexpr int32_t kGeneralSoulGoods = 10;

  const Ptr<messages::LatticeItemResponse>& Response() const { return response; }
  void Init(const Ptr<messages::LatticeItemResponse>& record);
  void TheHighlighted(bool on);
  void ShowPrizesAnimation();
  Ref<ui::ItemCellView> Cell() const { return cell; }
  Ref<engine::SceneObject> TinyIconCopy() const { return tinyIcon; }
  // The size of a prize by its place: the corners' largest, the sides' middles' plain.
  static float ScaleOf(int32_t gridId);

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnStart() override;

 private:
  void OnCellReady(ui::ItemCellView& itemCell);
  void CopyTinyIcon(ui::ItemCellView& itemCell);

  Ptr<messages::LatticeItemResponse> response;
  Ref<ui::ItemCellView> cell;
  // The copy of the cell's small mark, made again with each prize.
  Ref<engine::SceneObject> tinyIcon;
  bool loading = false;
  // The atlas the pop-up's picture had before a general's portrait replaced it.
  Ref<ui::IPralAtlas> cacheAtlas;
  bool hasCacheAtlas = false;
};

// The main prize: its count, the progress of its pieces, its name and description, and for a
// general the generals it can be.
class ThemeTreasureItem : public core::VTRefBehaviour {
 public:
  enum Element {
    CountLabel = 1,
    ProgressSlider = 2,
    ProgressLabel = 3,
    DescLabel = 4,
    NameLabel = 5,
    GeneralDesc = 6,
    GeneralPortrait = 7,
    ModelMount = 8,
    GeneralPart = 9,
    GeneralList = 10,
    GeneralTemplate = 11,
    ItemDesc = 12,
    ItemMount = 13
  };
  static constexpr int kProgressText = 1005;
  static constexpr int kGeneralSeparatorText = 6243;
  static constexpr int kWonCompleted = 1;
  static constexpr float kSliderSeconds = 0.25f;
  static constexpr int kGeneralCaption = 2011;
  static constexpr int kPieceCaption = 2020;
  static constexpr int kFlyUpText = 1011;
  static constexpr float kFlyUpGap = 0.3f;
  static constexpr float kFlyUpRise = 30.f;
  static constexpr float kFlyUpRiseSeconds = 0.5f;
  static constexpr float kFlyUpFadeSeconds = 0.3f;
  static constexpr float kFullSeconds = 0.1f;
  static constexpr int kFlyUpDepth = 1000;
  static constexpr int32_t kGeneralGoods = 8;
  static constexpr int kPortraitPriority = 50;
  // The pieces' general stands as his model; its renderers are put back over the window's
  // widgets every few seconds, for effects that load late.
  static constexpr int kModelSortingOrder = 3;
  static constexpr float kModelSortSeconds = 3.f;
  static inline const glm::vec4 kFlyUpColour{1.f, 0.92156863f, 0.015686275f, 1.f};

  const Ptr<messages::MainItemResponse>& Response() const { return response; }
  void Init(const Ptr<messages::MainItemResponse>& record,
            const List<Ptr<messages::VTQ_GeneralResponse>>& generals);
  void UpdateData(const Ptr<messages::MainItemResponse>& record);
  bool IsGeneral() const { return _generalId.has_value(); }
  Ref<engine::SceneObject> AnimationIcon() const { return animationIcon; }
  // The model of the pieces' general under part 8, once it has arrived.
  Ref<engine::SceneObject> Model() const { return model; }
  std::string GetTreasureName();
  void OnFunction(int keyEvent);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }
  // The share of the pieces collected; 0 for a prize of no pieces.
  static float Progress(const messages::MainItemResponse& record);

  static void Describe(engine::ComponentRegistry& registry);

 private:
  void OnCellReady(ui::ItemCellView& itemCell);
  void ShowProgress(float seconds);
  void MakeFlyUpTemplate(ui::ItemCellView& itemCell, const std::string& caption);
  void PlayFlyUps(int32_t count);
  void ShowModel(int32_t modelId);
  void OnModelLoaded(const Ref<engine::SceneObject>& role, uint64_t generation);
  void SortModel();

  Ptr<messages::MainItemResponse> response;
  std::optional<int32_t> _generalId;
  std::vector<Ref<core::VTRefBehaviour>> generalIcons;
  Ref<ui::ItemCellView> cell;
  bool loading = false;
  // The hidden picture the fly-up copies are made from.
  Ref<engine::SceneObject> animationIcon;
  Ref<engine::SceneObject> model;
  // Counts the models asked for: one that arrives after a newer prize came is dropped.
  uint64_t modelGeneration = 0;
  DisposablePtr modelSort;
};

// One general the main prize can be: his portrait, grey while not owned.
class TreasureGeneralIcon : public core::VTRefBehaviour {
 public:
  enum Element { Portrait = 2 };
  void Init(const Ptr<messages::VTQ_GeneralResponse>& general);
};

}  // namespace vt::recruitment
