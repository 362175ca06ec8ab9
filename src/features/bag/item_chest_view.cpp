/*
 * Runs the treasure chest screen and the show of what an opening yields. An answer from the server
 * goes through `_OnInit`, which refreshes rewards, costs and progress; the answer to an opening
 * also hands the won rewards to `ItemChestEvents`. That component queues them, plays the chest's
 * animation and, on the animation's event, sends one `ChestDropItem` after another along a curve.
 * A landed item fades out and returns to the idle queue through its callback, so later rewards
 * reuse it. A nonzero `Extra_num` on the record marks the grand prize along this whole path.
 */
#include "features/bag/item_chest_view.h"

#include <algorithm>
#include <string>

#include "app/config/const_dict.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/helpers/color_dict.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "base/numbers.h"
#include "base/text.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/animation/animator.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "features/bag/bag_texts.h"
#include "net/request_factory.h"
#include "resources/tips/reward_ani_viewer.h"
#include "state/player_bag_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/components_services.h"
#include "ui/framework/components/costs/consumable_prefab_control.h"
#include "ui/framework/components/costs/cost_row_loader.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/view_utils.h"
#include "ui/toolkit/controls/ui_progress_bar.h"
#include "ui/toolkit/core/ui_widget.h"
#include "ui/toolkit/render/mesh_curve_renderer.h"
#include "ui/toolkit/tween/tween_kinds.h"
#include "ui/toolkit/tween/tween_more_kinds.h"
#include "ui/toolkit/tween/tween_widget_kinds.h"

namespace vt::bag {
namespace {

using core::VTRefDataBaseExtension;
using messages::VTQ_ResourceResponse;
using messages::VTQ_TreasureChestResponse;
using ui::VTRefDataExtension;

constexpr int kCellHiddenPart = 1;
constexpr int kQualityFrames = 100016;
constexpr int kQualityColours = 100014;

std::string ConstText(int id) {
  return app::ConstDict::Instance()->Get(id);
}

// A pooled item cell under `mount`, in the simple look, opening the item tip when tapped.
void MakeCell(core::IVTRefData& table, int mount, float scale,
              Callback<void(Ref<ui::ItemCellView>)> done) {
  VTRefDataBaseExtension::InstantiatePoolUnit<ui::ItemCellView>(
      table, mount, ui::ItemCellView::kCellPrefab, VTRefDataExtension::kUIComponentResType,
      Unbound<void(Ref<ui::ItemCellView>)>([scale, done](Ref<ui::ItemCellView> made) {
        // A null cell still reaches `done`, because the callers clear their loading flag there;
        // without that call no later record could start a new load.
        if (made) {
          made->SetMode(ui::ItemCellView::Mode::Simple);
          made->SetVisible(kCellHiddenPart, false, true);
          made->SetScale(scale);
          made->SetClickEvent(Unbound<void(Ref<ui::ItemCellView>)>(
              [](Ref<ui::ItemCellView> tapped) { ui::ViewUtils::ShowItemTip(tapped); }));
        }
        done(made);
      }));
}

// The cell's own note tag stays hidden: the card shows the note beside it.
void ShowRecord(ui::ItemCellView& cell, const Ptr<VTQ_ResourceResponse>& record) {
  cell.SetData(record);
  cell.ShowExpandStrTag(false);
}

}  // namespace

// Wake --------------------------------------------------------------------------------------------

void ItemChestView::_OnAwake() {
  VTSceneViewer::_OnAwake();
  // The registration is bound to this view's method, so `_OnDestroy` has to take out the same
  // event and method again.
  app::GameEventManager::Instance().Get()->Register(resources::RewardAniViewer::kClosedEvent,
                                                    Bind(this, &ItemChestView::CloseRewardAniView));
  if (Ref<core::IVTRefData> table = RefData()) {
    const std::string format = ConstText(kOpenText);
    // Both buttons share one text. Each is filled with its own count from the table, the same
    // value that its key later sends to the server.
    for (auto [button, count] :
         {std::pair{OpenButton, OpenCount}, {OpenMoreButton, OpenMoreCount}}) {
      if (!table->Exist(button)) continue;
      // A text from data that does not format shows as it stands.
      std::string text = format;
      try {
        text = Format(format, table->GetElement<int32_t>(count));
      } catch (const FormatError&) {
      }
      VTRefDataExtension::SetButtonText(*table, button, text);
    }
  }
}

void ItemChestView::_OnDestroy() {
  app::GameEventManager::Instance().Get()->UnRegister(
      resources::RewardAniViewer::kClosedEvent, Bind(this, &ItemChestView::CloseRewardAniView));
  VTSceneViewer::_OnDestroy();
}

// Reads the number of held chests again once the rewards have been looked at; the null result
// means there is nothing to hand back to the event's sender.
Ptr<app::OutEventParam> ItemChestView::CloseRewardAniView(const Ptr<app::InputEventParam>&) {
  SetChestCount();
  return nullptr;
}

// Answers -----------------------------------------------------------------------------------------

void ItemChestView::_OnInit() {
  // Handles both kinds of answer. Lists and ids that an answer does not set keep their earlier
  // values, so the answer to an opening need not repeat the costs or the chest's id.
  const Ptr<VTQ_TreasureChestResponse>& answer = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!answer || !table) return;
  _prepareNum = 1;
  if (answer->__isset.chestList && answer->ChestList()) {
    VTRefDataExtension::UpdateListRef<ChestItem, Ptr<VTQ_ResourceResponse>>(
        *this, RewardGrid, RewardTemplate, _chestItems, answer->ChestList(),
        [](ChestItem& item, const Ptr<VTQ_ResourceResponse>& reward) { item.Init(reward); },
        [this] {
          if (Ref<core::IVTRefData> t = RefData()) VTRefDataExtension::Reposition(*t, RewardGrid);
        });
  }
  if (answer->__isset.richItem && answer->RichItem()) ShowPrize(answer->RichItem());
  if (answer->__isset.consume_responseList && answer->Consume_responseList()) {
    // These are the costs of a single chest. `GetUseNum` divides by them and `BuilderConsumes`
    // multiplies copies of them, so the records here must stay unchanged.
    _consumeResourceResponses = answer->Consume_responseList();
  }
  if (answer->RespType() == ChestAnswer) {
    if (answer->__isset.chest_image) {
      // A part that is no number is left out rather than stopping the screen.
      _imgs = TryParseInt32List(answer->Chest_image().Str(), '#');
      // Only the first number is shown as a texture; the whole list stays available through
      // `Images()`.
      if (!_imgs.empty() && table->Exist(ChestImage)) {
        VTRefDataExtension::SetTexture(*table, ChestImage, _imgs.front());
      }
    }
    // Until an id has come, the open keys do nothing and `_chestMaxNum` stays at 0.
    if (answer->__isset.good_id) _itemId = answer->Good_id();
    SetProgress(answer);
  } else if (answer->RespType() == OpenedAnswer) {
    SetProgress(answer);
    // The bar jumps to 0 here, and `SetChestCount` below then tweens it up to the new share
    // instead of moving it on from the old one.
    if (answer->__isset.richState && table->Exist(PrizeSlider)) {
      if (Ref<ui::UIProgressBar> bar = table->GetEngineElement<ui::UIProgressBar>(PrizeSlider)) {
        bar->SetValue(0);
      }
    }
    if (Ref<ItemChestEvents> drops = DropEvents()) {
      // Both times go in before the rewards, because `AddDropItem` may start the show whose timers
      // read them.
      drops->SetWaitCloseTime(table->GetElement<float>(DropWaitCloseTime));
      drops->SetIntervalItemTime(table->GetElement<float>(DropIntervalTime));
      if (answer->__isset.openChestResponseList && answer->OpenChestResponseList()) {
        // `RichState` is passed on as the resource id of the grand prize that was won; 0 means
        // that no reward gets marked.
        drops->AddDropItem(answer->OpenChestResponseList(), answer->RichState());
      }
    }
  }
  // Comes after `SetProgress` and the id, since it reads both: the id for the held count, the
  // progress for the prize line and the slider.
  SetChestCount();
  // Every handled answer puts the chosen number back to 1 and builds the cost row again from the
  // costs stored above.
  SetUseNum(1);
}

// Null when the template has no drop host; the rewards of an opening are then simply not animated.
// The cast is needed only to reach `RefData` from a const method.
Ref<ItemChestEvents> ItemChestView::DropEvents() const {
  Ref<core::IVTRefData> table = const_cast<ItemChestView*>(this)->RefData();
  if (!table || !table->Exist(DropHost)) return nullptr;
  return table->GetEngineElement<ItemChestEvents>(DropHost);
}

void ItemChestView::SetProgress(const Ptr<VTQ_TreasureChestResponse>& answer) {
  // With a total of 10 and a current number of 3, the prize line names the remaining 7 and the
  // slider goes to 3 / 10 = 0.3.
  totalNum = answer->RichAllNum();
  currentNum = answer->RichNum();
  needNum = totalNum - currentNum;
}

void ItemChestView::ShowPrize(const Ptr<VTQ_ResourceResponse>& prize) {
  // Stored before the cell is looked at, so that a load under way shows the latest prize: if a
  // second record comes while the cell for the first is loading, the callback below shows the
  // second.
  prizeRecord = prize;
  if (_prizeItem) return ShowRecord(*_prizeItem, prize);
  Ref<core::IVTRefData> table = RefData();
  if (_loadingItem || !table || !table->Exist(PrizeMount)) return;
  _loadingItem = true;
  MakeCell(*table, PrizeMount, kPrizeCellScale, Bind(this, [this](Ref<ui::ItemCellView> made) {
    _loadingItem = false;
    _prizeItem = made;
    if (made) ShowRecord(*made, prizeRecord);
  }));
}

std::string ItemChestView::PrizeName() const {
  // Empty before the first prize record, so that the prize line can be written without one.
  return prizeRecord ? prizeRecord->Resource().Str() : std::string();
}

void ItemChestView::SetChestCount() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (_itemId) {
    // Besides the label, this number is the upper limit for the plus and maximum keys.
    _chestMaxNum = state::PlayerBagMgr::Instance()->GetItemNumByK2(*_itemId);
    VTRefDataExtension::SetText(*table, ChestCountLabel, std::to_string(_chestMaxNum));
  }
  VTRefDataExtension::SetTextFormat(*table, PrizeLine, ConstText(kPrizeText), needNum, PrizeName());
  // A chest without a grand prize (no openings needed) shows an empty bar rather than dividing
  // by nothing.
  const float share =
      totalNum > 0 ? static_cast<float>(currentNum) / static_cast<float>(totalNum) : 0.0f;
  if (table->Exist(PrizeSlider)) {
    if (Ref<ui::UIProgressBar> bar = table->GetEngineElement<ui::UIProgressBar>(PrizeSlider)) {
      ui::TweenSlider::Begin(*bar, kSliderSeconds, share);
    }
  }
}

// Costs -------------------------------------------------------------------------------------------

int64_t ItemChestView::GetUseNum(Ptr<VTQ_ResourceResponse>& limiting) const {
  limiting = nullptr;
  if (!_consumeResourceResponses || _consumeResourceResponses.Empty()) return -1;
  int64_t result = -1;
  // Worked example: 10 held at 3 a chest gives 10 / 3 = 3, and 4 held at 2 a chest gives 2, so the
  // result is 2 and `limiting` is the second entry.
  for (const Ptr<VTQ_ResourceResponse>& cost : _consumeResourceResponses) {
    if (!cost) continue;
    const int64_t held = ui::ItemCellView::GetVTQ_ResourceNum(cost);
    // Holding nothing gives a share of 0, and so does a cost number of 0, which keeps the division
    // from running on a zero.
    const int64_t share = held >= 1 && cost->Num() != 0 ? held / cost->Num() : 0;
    // The entry named is the one that sets the count, not merely the last one looked at.
    if (result < 0 || share < result) {
      result = share;
      limiting = cost;
    }
    // No later entry can bring the share lower, and `limiting` already names this one.
    if (result == 0) return 0;
  }
  return result;
}

void ItemChestView::SetUseNum(int32_t n) {
  // Takes the number as it comes; the range is kept by the keys in `OnFunction` before they call
  // this.
  _prepareNum = n;
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataExtension::SetText(*table, UseNumLabel, std::to_string(n));
  }
  BuilderConsumes(n);
}

void ItemChestView::BuilderConsumes(int32_t count) {
  shownCosts = List<Ptr<VTQ_ResourceResponse>>::Make();
  if (_consumeResourceResponses) {
    for (const Ptr<VTQ_ResourceResponse>& cost : _consumeResourceResponses) {
      if (!cost) continue;
      // The copy protects the cost of a single chest: at 20 a chest, a count of 3 shows 60, and
      // going back to 2 shows 40. Multiplying the stored record itself would make that 120.
      auto copy = MakePtr<VTQ_ResourceResponse>(*cost);
      copy->SetNum(cost->Num() * count);
      shownCosts.Add(copy);
    }
  }
  if (_consumableTemplate)
    return _consumableTemplate->Build(shownCosts, &ui::ItemCellView::UseSixNodeIds);
  ui::LoadCostRow(*this, &ItemChestView::_consumableTemplate, &ItemChestView::_isLoading, CostMount,
                  [](ItemChestView& view, ui::ConsumablePrefabControl& list) {
                    // The costs of the latest count, whichever came while the list was on its way.
                    list.Build(view.shownCosts, &ui::ItemCellView::UseSixNodeIds);
                  });
}

// Keys --------------------------------------------------------------------------------------------

void ItemChestView::_OnFunction(int keyEvent) {
  // Closing is taken out here; `OnFunction` ignores this key when it is called directly.
  if (keyEvent == CloseKey) return OnBack();
  OnFunction(keyEvent);
}

void ItemChestView::OnFunction(int code) {
  switch (code) {
    case MinusKey:
      // Minus stops at 1 and plus at the number of chests held. Of the three number keys only the
      // maximum key looks at the costs.
      if (_prepareNum > 1) SetUseNum(_prepareNum - 1);
      return;
    case PlusKey:
      if (_prepareNum < _chestMaxNum) SetUseNum(_prepareNum + 1);
      return;
    case MaxKey: {
      Ptr<VTQ_ResourceResponse> limiting;
      const int64_t affordable = GetUseNum(limiting);
      // -1 stands for a chest without costs, where the held chests alone set the limit. Otherwise
      // the smaller number wins: 5 affordable and 3 held give 3, while 2 affordable and 3 held
      // give 2.
      const int64_t most =
          affordable < 0 ? _chestMaxNum : std::min<int64_t>(affordable, _chestMaxNum);
      // The narrowing loses nothing, because `most` is never above the 32-bit `_chestMaxNum`.
      return SetUseNum(static_cast<int32_t>(most));
    }
    case OpenKey:
    case OpenMoreKey: {
      if (!_itemId) return;
      Ref<core::IVTRefData> table = RefData();
      const int32_t count =
          table ? table->GetElement<int32_t>(code == OpenKey ? OpenCount : OpenMoreCount) : 0;
      net::RequestFactory::SendVTQ_TreasureChestRequest(kOpenRequest, *_itemId, count);
      // The server decides what is opened; too few of a cost shows where to get more of it.
      Ptr<VTQ_ResourceResponse> limiting;
      const int64_t affordable = GetUseNum(limiting);
      // With a count of 10 and costs that allow 4, the finder opens for the entry that set the 4.
      // The first test keeps out -1, which is below every count but means that there are no costs.
      if (affordable >= 0 && affordable < count && limiting) {
        if (auto finder = ui::FindComponentService<ui::IItemSourceFinder>()) {
          finder->OpenFindView(limiting, 0);
        }
      }
      return;
    }
    default: return;
  }
}

// One reward --------------------------------------------------------------------------------------

void ChestItem::Init(const Ptr<VTQ_ResourceResponse>& value) {
  // Stored first, because the cell's callback reads it. The card can be given a new record at any
  // time: a finished cell takes it at once, a loading one when it arrives.
  reward = value;
  Ref<core::IVTRefData> table = RefData();
  if (!table || !value) return;
  VTRefDataExtension::SetText(*table, NameLabel, value->Resource().Str());
  VTRefDataExtension::SetText(*table, NumLabel, app::Utils::GetValString(value->Num()));
  VTRefDataExtension::SetText(*table, NoteLabel, value->ExpandStr().Str());
  if (_prizeItem) return ShowRecord(*_prizeItem, value);
  if (_loadingItem || !table->Exist(CellMount)) return;
  _loadingItem = true;
  MakeCell(*table, CellMount, kCellScale, Bind(this, [this](Ref<ui::ItemCellView> made) {
    _loadingItem = false;
    _prizeItem = made;
    if (!made) return;
    // The card writes the number beside the cell, larger than the small cell's corner could.
    made->AddInvisible(false, {ui::ItemCellView::CountLabel});
    ShowRecord(*made, reward);
  }));
}

// The drop animation ------------------------------------------------------------------------------

namespace {

// The chest's own animation, for a template whose animator brings none: "Play" flashes a light
// over the chest that lets the rewards out at its brightest; "Idle" holds the light out.
engine::AnimatorControllerPtr ChestController() {
  constexpr float kFlashSeconds = 0.5f;
  constexpr float kReleaseAt = 0.3f;
  auto play = MakePtr<engine::AnimationClip>(ItemChestEvents::kPlayState, kFlashSeconds, false);
  engine::ClipCurve turn;
  turn.property = engine::AnimatedProperty::RotationZ;
  turn.curve = engine::Curve({{0, 0}, {kFlashSeconds, 72}});
  play->AddCurve(turn);
  // Both axes get the same curve, which keeps the light's proportions: 0.2 at the start, 1.4 at
  // 0.3 s and 0 at 0.5 s, so nothing of it is left when the clip ends.
  for (auto axis : {engine::AnimatedProperty::ScaleX, engine::AnimatedProperty::ScaleY}) {
    engine::ClipCurve flash;
    flash.property = axis;
    flash.curve = engine::Curve({{0, 0.2f}, {kReleaseAt, 1.4f}, {kFlashSeconds, 0}});
    play->AddCurve(flash);
  }
  // Set at the moment of the largest scale. `Chest()` listens for this name, and the rewards
  // queued by `AddDropItem` wait for it before they fly.
  play->AddEvent({kReleaseAt, ItemChestEvents::kShowAwardsEvent, {}});
  auto controller = MakePtr<engine::AnimatorController>("Chest");
  controller->AddState(ItemChestEvents::kIdleState,
                       MakePtr<engine::AnimationClip>(ItemChestEvents::kIdleState, 0, false));
  controller->AddState(ItemChestEvents::kPlayState, play);
  return controller;
}

std::string FrameSprite(int8_t trait) {
  return std::to_string(app::ConstDict::Instance()->GetI32DictValue(kQualityFrames, trait, 0));
}

// Parts 2 to 5 of a reward's look: quality frame, icon, number and name in the quality colour.
void ShowRewardLook(core::IVTRefData& table, const VTQ_ResourceResponse& reward, int frame,
                    int icon, int num, int name) {
  // The jackpot panel and the flying item both come through here with their own element numbers.
  // Frame and icon are tested first, so a template may leave them out.
  if (table.Exist(frame))
    VTRefDataExtension::SetSpriteName(table, frame, FrameSprite(reward.Trait()));
  if (table.Exist(icon)) VTRefDataExtension::SetSpriteName(table, icon, reward.Icon());
  VTRefDataExtension::SetText(table, num,
                              app::Utils::GetValString(reward.Num(), ChestDropItem::kNumThreshold));
  VTRefDataExtension::SetText(table, name, reward.Resource().Str());
  VTRefDataExtension::SetColor(table, name,
                               app::ColorDict::GetColor(kQualityColours, reward.Trait(), 1.0f));
}

}  // namespace

void ItemChestEvents::_OnAwake() {
  VTRefBehaviour::_OnAwake();
  Ref<core::IVTRefData> table = RefData();
  // The depth counter is shared by all drop items, so it is set to this template's base before the
  // first of them takes its depths.
  if (table) ChestDropItem::SetDepth(table->GetElement<int32_t>(BaseDepth));
}

// The chest's animator, given its states and heard for `ShowAwards` the first time it is needed:
// the table names its elements only once the screen is built.
Ref<engine::Animator> ItemChestEvents::Chest() {
  // This return also keeps the listener below from being added twice; a second one would run
  // `ShowAwards` twice for each play.
  if (_chest) return _chest;
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(ChestAnimator)) return nullptr;
  Ref<engine::SceneObject> chest = table->GetEngineElementSceneObject(ChestAnimator);
  if (!chest) return nullptr;
  Ref<engine::Animator> animator = chest->GetComponent<engine::Animator>();
  if (!animator) animator = chest->AddComponent<engine::Animator>();
  // An animator that brings its own controller keeps it. Its clip must then fire
  // `kShowAwardsEvent` itself, or the queued rewards are not sent out.
  if (!animator->Controller()) animator->SetController(ChestController());
  animator->AddEventListener(kShowAwardsEvent,
                             Bind(this, [this](const engine::ClipEvent&) { ShowAwards(); }));
  // Remembered only after every lookup has worked, so a call that came too early is simply tried
  // again by the next one.
  _chest = animator;
  return animator;
}

void ItemChestEvents::_OnDestroy() {
  if (Ref<core::IVTRefData> table = RefData()) {
    // The counter is static and outlives this component, so it goes back to the base instead of
    // staying where the last item left it.
    ChestDropItem::SetDepth(table->GetElement<int32_t>(BaseDepth));
  }
  VTRefBehaviour::_OnDestroy();
}

void ItemChestEvents::_OnFunction(int keyEvent) {
  if (keyEvent == CloseJackpotKey) OnCloseJackpotPanel();
}

void ItemChestEvents::PlayChest(const char* state) {
  if (Ref<engine::Animator> chest = Chest()) chest->Play(state);
}

// Adds to the queue and starts the chest only when no show is running. Rewards that come during a
// show are picked up by the steps of `PlayAnimation` that are already under way.
void ItemChestEvents::AddDropItem(const List<Ptr<VTQ_ResourceResponse>>& rewards,
                                  int32_t grandPrizeId) {
  bool marked = false;
  for (const Ptr<VTQ_ResourceResponse>& reward : rewards) {
    if (!reward) continue;
    // Only the first match is marked: for id 7 and the rewards 7, 3, 7 the first becomes the grand
    // prize and the last stays as it came. The mark is written into the record itself, where
    // `Fly`, `IsGrandPrize` and `ShowJackpot` look for it.
    if (!marked && grandPrizeId != 0 && reward->Resource_id() == grandPrizeId) {
      reward->SetExtra_num(grandPrizeId);
      marked = true;
    }
    _openChestResponseList.push_back(reward);
  }
  if (_playDropIteming || _openChestResponseList.empty()) return;
  // Stays set until the closing wait has passed with an empty queue, so a second opening cannot
  // start the chest's animation in the middle of the flights.
  _playDropIteming = true;
  PlayChest(kPlayState);
}

// Called by the animation's event, and again by `PlayAnimation` when more rewards came in during
// the closing wait.
void ItemChestEvents::ShowAwards() {
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataBaseExtension::SetVisible(*table, FlyingLayer, true);
  }
  PlayAnimation();
}

void ItemChestEvents::PlayAnimation() {
  // Each step sends one reward and calls this method again after the interval. Three rewards at
  // 0.2 s start at about 0, 0.2 and 0.4 s; the step at 0.6 s finds the queue empty and begins the
  // closing wait.
  if (!_openChestResponseList.empty()) {
    Ptr<VTQ_ResourceResponse> reward = _openChestResponseList.front();
    _openChestResponseList.pop_front();
    Fly(reward);
    StartCoroutineWaitForSeconds(_intervalItemTime, [this] { PlayAnimation(); });
    return;
  }
  StartCoroutineWaitForSeconds(_waitCloseTime, [this] {
    // Rewards added during the wait did not start the chest, because the show still counted as
    // running. Without this second look they would stay in the queue.
    if (!_openChestResponseList.empty()) return ShowAwards();
    PlayChest(kIdleState);
    if (Ref<core::IVTRefData> table = RefData()) {
      VTRefDataBaseExtension::SetVisible(*table, FlyingLayer, false);
    }
    // The next show begins again with curve 1, and clearing the flag lets `AddDropItem` start it.
    startLine = 1;
    _playDropIteming = false;
  });
}

std::vector<glm::vec3> ItemChestEvents::CurvePoints(int line) const {
  Ref<core::IVTRefData> table = const_cast<ItemChestEvents*>(this)->RefData();
  // An empty result means that there is no path; `ChestDropItem::Init` then lands the reward at
  // once.
  if (!table || !table->Exist(line)) return {};
  Ref<engine::SceneObject> curve = table->GetEngineElementSceneObject(line);
  if (!curve) return {};
  Ref<ui::BezierCurvePointRenderer> points = curve->GetComponent<ui::BezierCurvePointRenderer>();
  if (!points) {
    // A curve given by its three control points, in child order.
    engine::Transform& at = curve->GetTransform();
    if (at.ChildCount() < 3) return {};
    // The component stays on the curve's object, so later calls find it above and this set-up runs
    // once for each curve.
    points = curve->AddComponent<ui::BezierCurvePointRenderer>();
    points->point1 = Ref<engine::Transform>(&at.GetChild(0));
    points->point2 = Ref<engine::Transform>(&at.GetChild(1));
    points->point3 = Ref<engine::Transform>(&at.GetChild(2));
    points->vertexCount = kCurveSamples;
  }
  return points->GetPointsData();
}

Ref<ChestDropItem> ItemChestEvents::TakeDropItem() {
  // Entries whose item no longer exists are dropped on the way. The template is cloned only when
  // no idle item is left, so the number of clones follows how many rewards are in flight together.
  while (!chestDropItems.empty()) {
    Ref<ChestDropItem> idle = chestDropItems.front();
    chestDropItems.pop_front();
    if (idle) return idle;
  }
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(DropTemplate) || !table->Exist(DropParent)) return nullptr;
  Ref<engine::SceneObject> model = table->GetEngineElementSceneObject(DropTemplate);
  engine::Transform* parent = table->GetEngineElementTransform(DropParent);
  if (!model || !parent) return nullptr;
  Ref<engine::SceneObject> made = model->Scene().Clone(*model, parent);
  Ref<ChestDropItem> item = made ? made->GetComponent<ChestDropItem>() : nullptr;
  if (!item) return nullptr;
  // This list only records what was made. The item enters the idle queue later, through
  // `OnRecovery`.
  madeItems.push_back(item);
  return item;
}

void ItemChestEvents::Fly(const Ptr<VTQ_ResourceResponse>& reward) {
  int line = GrandPrizeCurve;
  if (reward->Extra_num() == 0) {
    Ref<core::IVTRefData> table = RefData();
    const int32_t curves = table ? table->GetElement<int32_t>(CurveCount) : 0;
    // With a `CurveCount` of 4 the curves run 1, 2, 3, 1, and so on; a count of 0 or 1 gives curve
    // 1 each time. The grand prize skips this block and so uses up no turn.
    if (startLine >= curves) startLine = 1;
    line = startLine++;
  }
  Ref<ChestDropItem> item = TakeDropItem();
  if (!item) return;
  // Both callbacks must be in place before `Init`, which lands a reward without points inside the
  // call itself. They test `self` when they run, since landing and recovery normally come later
  // than this method.
  item->OnAnimationEnd = [self = Ref<ItemChestEvents>(this)](Ptr<VTQ_ResourceResponse> landed) {
    if (self) self->ShowJackpot(landed);
  };
  item->OnRecovery = [self = Ref<ItemChestEvents>(this)](Ref<ChestDropItem> done) {
    if (self && done) self->chestDropItems.push_back(done);
  };
  item->Init(reward, CurvePoints(line));
}

void ItemChestEvents::ShowJackpot(const Ptr<VTQ_ResourceResponse>& reward) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !reward || !table->Exist(JackpotPanel)) return;
  VTRefDataBaseExtension::SetVisible(*table, JackpotPanel, true);
  if (table->Exist(JackpotTable)) {
    // The panel has a reference table of its own, so the `JackpotPart` numbers count in that table
    // and not in this component's.
    if (Ref<core::IVTRefData> panel = table->GetEngineElement<core::IVTRefData>(JackpotTable)) {
      VTRefDataBaseExtension::SetVisible(*panel, JackpotMark, reward->Extra_num() != 0);
      ShowRewardLook(*panel, *reward, JackpotFrame, JackpotIcon, JackpotNum, JackpotName);
    }
  }
  // Started last, when the panel is visible and already shows the new reward.
  VTRefDataExtension::StartAnimation(*table, JackpotPanel, false, true);
}

void ItemChestEvents::OnCloseJackpotPanel() {
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataBaseExtension::SetVisible(*table, JackpotPanel, false);
  }
}

// One flying reward -------------------------------------------------------------------------------

void ChestDropItem::Init(const Ptr<VTQ_ResourceResponse>& value, std::vector<glm::vec3> points) {
  reward = value;
  bPoints = std::move(points);
  // The item may come from the idle queue, so the record, the points and the index of its last
  // flight are replaced, and the object that `Land` switched off is switched on again.
  _idx = 0;
  Object().SetActive(true);
  Ref<core::IVTRefData> table = RefData();
  if (!table || !value) return;
  const bool grand = IsGrandPrize();
  VTRefDataBaseExtension::SetVisible(*table, GrandPrizeMark, grand);
  ShowRewardLook(*table, *value, QualityFrame, IconSprite, NumLabel, NameLabel);
  // Each of the four parts takes the next depth, present or not, so that every reward stands
  // four depths above the one before it.
  for (int part : {QualityFrame, IconSprite, NumLabel, NameLabel}) {
    if (table->Exist(part)) {
      if (Ref<ui::UIWidget> widget = table->GetEngineElement<ui::UIWidget>(part)) {
        widget->SetDepth(depth_);
      }
    }
    // From a depth of 100, the first reward's parts get 100 to 103 and the next reward's 104 to
    // 107.
    ++depth_;
  }
  if (bPoints.empty()) {
    // Landing on the spot still runs the fade and the recovery, so an item without a path returns
    // to the idle queue like the others.
    moving = false;
    return Land();
  }
  GetTransform().SetPosition(glm::dvec3(bPoints.front()));
  const float start = table->GetElement<float>(StartScale);
  GetTransform().SetLocalScale(glm::vec3(start, start, 1));
  // Start scale and start alpha are set directly, and the tweens then lead away from them: an
  // ordinary reward grows to 1, the grand prize to the scale its template gives.
  const float end = grand ? table->GetElement<float>(GrandPrizeScale) : 1.0f;
  ui::TweenScale::Begin(Object(), table->GetElement<float>(ScaleSeconds), glm::vec3(end, end, 1));
  if (table->Exist(FadeWidget)) {
    if (Ref<engine::SceneObject> fade = table->GetEngineElementSceneObject(FadeWidget)) {
      VTRefDataExtension::SetAlpha(
          *table, FadeWidget, table->GetElement<float>(grand ? GrandPrizeStartAlpha : StartAlpha));
      ui::TweenAlpha::Begin(*fade, table->GetElement<float>(FadeInSeconds),
                            table->GetElement<float>(FadeInAlpha));
    }
  }
  moving = true;
}

void ChestDropItem::Update() {
  if (!moving) return;
  // Moves on by one point per call. `Init` has already placed the item on point 0, so a curve of
  // 40 points takes 39 calls.
  if (_idx + 1 < static_cast<int32_t>(bPoints.size())) {
    ++_idx;
    GetTransform().SetPosition(glm::dvec3(bPoints[static_cast<size_t>(_idx)]));
  }
  // Tested after the step, so the item lands in the same call that reaches the last point. A curve
  // of a single point lands on the first call.
  if (_idx + 1 >= static_cast<int32_t>(bPoints.size())) {
    // Cleared before landing, so that `Land` runs once for each flight.
    moving = false;
    Land();
  }
}

void ChestDropItem::Land() {
  Ref<core::IVTRefData> table = RefData();
  // The jackpot panel opens at the moment of landing, before the waits below begin.
  if (IsGrandPrize() && OnAnimationEnd) OnAnimationEnd(reward);
  const bool grand = IsGrandPrize();
  const float delay = table ? table->GetElement<float>(FadeOutDelay) : 0.0f;
  const float fadeOut =
      table ? table->GetElement<float>(grand ? GrandPrizeFadeOutSeconds : FadeOutSeconds) : 0.0f;
  // Two waits follow each other, the delay and then the length of the fade: with 1 s and 0.5 s the
  // item is given back after about 1.5 s. The table is fetched again because time has passed since
  // the landing.
  StartCoroutineWaitForSeconds(delay, [this, fadeOut] {
    Ref<core::IVTRefData> t = RefData();
    Ref<engine::SceneObject> fade =
        t && t->Exist(FadeWidget) ? t->GetEngineElementSceneObject(FadeWidget) : nullptr;
    if (fade) ui::TweenAlpha::Begin(*fade, fadeOut, 0.0f);
    StartCoroutineWaitForSeconds(fadeOut, [this] {
      _idx = 0;
      Object().SetActive(false);
      // Has to be the last step: once the item is in the idle queue, the next `Fly` may take it
      // and start it again, and switching it off after that would hide a reward in flight.
      if (OnRecovery) OnRecovery(Ref<ChestDropItem>(this));
    });
  });
}

void ItemChestView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ItemChestView>(ui::DescribeScreen<ItemChestView>);
  registry.Register<ChestItem>([](engine::ComponentDescriber<ChestItem>&) {});
  registry.Register<ItemChestEvents>([](engine::ComponentDescriber<ItemChestEvents>& d) {
    // The quoted names are what described data refers to, so renaming a C++ member leaves them as
    // they are; changing a name here has to be matched in that data.
    d.Property("WaitCloseTime", &ItemChestEvents::WaitCloseTime, &ItemChestEvents::SetWaitCloseTime)
        .Property("IntervalItemTime", &ItemChestEvents::IntervalItemTime,
                  &ItemChestEvents::SetIntervalItemTime)
        .Method("ShowAwards", &ItemChestEvents::ShowAwards)
        .Method("OnCloseJackpotPanel", &ItemChestEvents::OnCloseJackpotPanel);
  });
  registry.Register<ChestDropItem>([](engine::ComponentDescriber<ChestDropItem>&) {});
}

}  // namespace vt::bag
