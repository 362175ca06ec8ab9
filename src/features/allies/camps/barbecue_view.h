/*
 * Declares the bonfire screen and the grill it shows per ally. The screen is typed on the bonfire
 * reply, holds the grills in one list, and keeps two separate countdowns, one for the fire and one
 * for the next feeding, each with a tick method of its own. A grill holds its ally's record and
 * its own roasting countdown, and reports upwards through a callback instead of holding a
 * reference to the screen. Requests are split between the two: the fire's belong to the screen, a
 * single grill's to the grill.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/callback.h"
#include "core/components/vt_ref_behaviour.h"
#include "engine/routines/routine.h"
#include "protocol/activity/bonfire.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
class SceneObject;
}  // namespace vt::engine

namespace vt::app {
class InputEventParam;
class OutEventParam;
}  // namespace vt::app

namespace vt::ui {
class ItemCellView;
class PlayerPotoItem;
}  // namespace vt::ui

namespace vt::allies {

// The view names the grill in its members, while the grill's callback uses the view's nested
// SubPanelType. So the grill is declared ahead and defined after the view; the two definitions
// can't change places.
class BarbecueAllyItem;
class BarbecueIngredientPanel;
class MyBarbecueIngredientPanel;

// The allies' bonfire: one grill per ally of the dungeon, the fire's time and its feeding
// cool-down, and the log of what happened. Dishes roast only while the fire burns.
class BarbecueView : public ui::VTSceneViewer<messages::VTQ_BonfireBarbecueResponse> {
 public:
  static constexpr int kSceneId = 6804700;
  enum Element {
    FireBar = 4,
    FireColour = 5,
    FireTimeLabel = 7,
    FeedTimeLabel = 8,
    FireEffect = 9,
    FeedButton = 10,
    GrillTemplate = 50,
    DishCellTemplate = 51,
    LogTable = 100,
    LogTemplate = 101,
    PanelMount = 999
  };
  enum Key { FeedKey = 100 };
  enum class SubPanelType { Create = 1, Refresh = 2, Other = 3 };
  // The values skip 2 and 5, so they can't serve as an index into a dense table.
  enum Reply : int8_t {
    FullState = 0,
    Rolled = 1,
    Kindled = 3,
    GrillsChanged = 4,
    GrillStarted = 6,
    Relishes = 7,
    Dishes = 8
  };
  // Numbered apart from Reply: 5 exists here and not there.
  enum Request : int8_t { AskState = 0, FeedFire = 3, FireOut = 5, PanelRelishes = 7 };
  static constexpr int kOwnGrillPanel = 6804704;
  static constexpr int kOtherGrillPanel = 6804701;
  static constexpr int kColourBands = 10400;
  // Spelled as the methods TickTime and FeedTick. Two names keep the two countdowns apart, so that
  // one can be started or cancelled by name without the other.
  static constexpr const char* kFireTick = "TickTime";
  static constexpr const char* kFeedTick = "FeedTick";
  // The fire's start size for a low, a middle and a high fire.
  static constexpr float kLowFire[2] = {0.1f, 0.15f};
  // Only the first number differs between the three fires, 0.1, 0.25 and 0.4; the second is 0.15
  // in each.
  static constexpr float kMiddleFire[2] = {0.25f, 0.15f};
  static constexpr float kHighFire[2] = {0.4f, 0.15f};

  std::vector<Ref<BarbecueAllyItem>> items;
  std::vector<Ref<engine::SceneObject>> uILabels;
  Ref<engine::SceneObject> barbecueIngredientPanel;
  Ref<engine::SceneObject> myBarbecueIngredientPanel;
  int32_t countDwon = 0;
  int32_t addCountDwon = 0;
  // A float beside a whole-number countdown: dividing 30 by a maximum of 120 gives 0.25, where two
  // integers would give 0.
  float maxCountDwon = 0;
  std::vector<std::string> updateLogs;

  void OpenSubPanel(SubPanelType type, Ref<BarbecueAllyItem> item);
  void TickTime();
  void FeedTick();

  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnInit() override;
  void _OnDestroy() override;

 private:
  void Rebuild(const messages::VTQ_BonfireBarbecueResponse& reply);
  void TakeCountdowns(const messages::VTQ_BonfireBarbecueResponse& reply, bool restart);
  void UpdateGrills(const messages::VTQ_BonfireBarbecueResponse& reply, bool animate);
  void QueueLogs(const messages::VTQ_BonfireBarbecueResponse& reply);
  void SwitchGrills(bool on);
  void ShowFireBand();
  engine::Routine AddLogs();
  Ptr<app::OutEventParam> OnAlliesChanged(const Ptr<app::InputEventParam>& param);

  engine::RoutineHandle logRoutine_;
  Ref<MyBarbecueIngredientPanel> myPanel_;
  Ref<BarbecueIngredientPanel> otherPanel_;
};

// One ally's grill on the bonfire: the ally, the dish and how long it still roasts.
class BarbecueAllyItem : public core::VTRefBehaviour {
 public:
  enum Element {
    Portrait = 1,
    EmptyLook = 2,
    DishHolder = 3,
    RoastBar = 4,
    DoneMark = 6,
    TimeLabel = 7,
    PausedMark = 8,
    OwnLook = 20,
    AllyLook = 21
  };
  enum Key { GrillKey = 100 };
  // RoastOver shares the number 5 with the view's FireOut; the enum's class tells which is meant.
  enum Request : int8_t { LookAtGrill = 2, TakeDish = 4, RoastOver = 5 };
  static constexpr int8_t kDone = 1;
  static constexpr int32_t kOwnRoastOverEvent = 68047002;
  static constexpr const char* kOwnNameColour = "[5EF586]";
  static constexpr const char* kOtherNameColour = "[3BCEFF]";
  static constexpr const char* kTick = "TickTime";

  Ptr<messages::AllyBonfireInfo> Resp;
  Ref<ui::ItemCellView> itemData;
  int32_t remainingTime = 0;
  float maxCountDown = 0;
  // Takes the same parameters as BarbecueView::OpenSubPanel, so that method can be bound to it as
  // it stands.
  Callback<void(BarbecueView::SubPanelType, Ref<BarbecueAllyItem>)> OnOperation;

  void Init(const Ptr<messages::AllyBonfireInfo>& record, bool paused);
  void OnOffCountDwon(bool on);
  void PayAnimation();
  void UpdateData() {}
  void TickTime();
  bool IsOwn() const;

  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 private:
  void OnDish(Ref<ui::ItemCellView> cell);
  void OnPortrait(Ref<ui::PlayerPotoItem> portrait);
};

}  // namespace vt::allies
