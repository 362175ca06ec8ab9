/*
 * Shows the war flags as a strip beside an enlarged current flag, with its level texts, experience
 * bar and upgrade costs. Each answer is merged by flag id into the list the tab keeps, then the
 * texts, costs and marks are redrawn from the merged record. Last, the upgrade driver is told of
 * the answer, which lets automatic upgrading send its next request. A change of the current flag's
 * id plays the level-up effect, runs the bar to full before its new value and stops automatic
 * upgrading. Flag items report taps, positions and finished models back through callbacks that the
 * tab sets.
 */
#include "features/army/character/war_flag_view.h"

#include "app/config/const_dict.h"
#include "app/loader/load_under.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "base/numbers.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/extensions/scene_extensions.h"
#include "engine/describe/component_registry.h"
#include "engine/input/collider.h"
#include "engine/scene/scene.h"
#include "features/army/cost_row.h"
#include "net/request_factory.h"
#include "state/state_services.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/costs/consumable_prefab_control.h"
#include "ui/framework/components/ref_data_setters.h"
#include "ui/toolkit/controls/ui_center_on_child.h"
#include "ui/toolkit/controls/ui_scroll_view.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/render/custom_ui_clipper.h"

namespace vt::army {
namespace {

using core::VTRefDataBaseExtension;
using messages::VTQ_BannerResponse;
using ui::VTRefDataExtension;

// The names of flags passed in green, the current one in gold.
constexpr glm::vec4 kPassedTop{0.6f, 1.0f, 0.768f, 1.0f};
constexpr glm::vec4 kPassedBottom{0.0f, 1.0f, 0.0f, 1.0f};
constexpr glm::vec4 kCurrentTop{1.0f, 1.0f, 0.69f, 1.0f};
constexpr glm::vec4 kCurrentBottom{1.0f, 0.847f, 0.0f, 1.0f};
constexpr float kArrowStrength = 6.0f;
// Large enough that the count under a cost stays readable.
constexpr float kCostScale = 1.0f;

using ui::components::Text;
using ui::components::Visible;

// Formatting throws when the configured text does not fit its argument; the bare number, such as
// "7" for level 7, is shown then.
std::string LevelText(int32_t level) {
  try {
    return vt::Format(app::ConstDict::Instance()->Get(WarFlagTabView::kLevelText), level);
  } catch (const std::exception&) {
    return std::to_string(level);
  }
}

// The level record `k` of a flag (0 its own, 1 the next one's), or null when the flag has fewer.
Ptr<messages::VTQ_BannerLevelResponse> LevelOf(const VTQ_BannerResponse& flag, int k) {
  // The null check comes first because a flag may carry no level list; `k` is expected to be 0 or
  // more.
  const auto& levels = flag.BannerList();
  return levels && k < levels.Count() ? levels[k] : nullptr;
}

}  // namespace

// A flag. ---------------------------------------------------------------------------------------

void WarFlagItem::SetBannerResponse(const Ptr<VTQ_BannerResponse>& banner) {
  // Sets up a strip item. The current mark starts hidden, and `MarkStrip` shows it on the item
  // whose flag is current.
  banner_ = banner;
  Ref<core::IVTRefData> table = RefData();
  if (!banner || !table) return;
  Text(*table, NameLabel, banner->Banner_name().Str());
  Visible(*table, SkillMark, !banner->Skill_desc().Str().empty());
  Visible(*table, NextMark, banner->Next_banner_id() != 0);
  if (table->Exist(NameLabel)) VTRefDataExtension::SetLabelGray(*table, NameLabel, true);
  Visible(*table, CurrentMark, false);
  // An item that already has a model keeps it, even when it is given another record.
  if (!model) LoadModel(true);
}

// Used for the enlarged flag, which is given a record again on each refresh. Its model is replaced
// only when `isUpgrade` is set, so ordinary experience gains do not reload it.
void WarFlagItem::InitCurrentWarFlag(const Ptr<VTQ_BannerResponse>& record, bool isUpgrade) {
  if (!record) return;
  if (isUpgrade && model) {
    // Clearing the pointer is what lets the `!model` test below start the load of the new flag's
    // model.
    model->Scene().Destroy(model);
    model = nullptr;
  }
  banner_ = record;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  Text(*table, NameLabel, record->Banner_name().Str());
  Visible(*table, SkillMark, !record->Skill_desc().Str().empty());
  Visible(*table, NextMark, false);
  if (!model) LoadModel(false);
}

// Loads the banner's model under the item's model parent. `notify` says whether
// `ModelLoadComplete` hears of it: strip items pass true, the enlarged flag false.
void WarFlagItem::LoadModel(bool notify) {
  Ref<core::IVTRefData> table = RefData();
  auto loader = state::FindService<state::IRoleLoader>();
  // One load runs at a time; a call made during a load is dropped, not queued.
  if (loading_ || !banner_ || !table || !table->Exist(ModelParent) || !loader) return;
  loading_ = true;
  loader->Load(banner_->Banner_icon(), table->GetEngineElementSceneObject(ModelParent),
               Bind(this, [this, notify](const Ref<engine::SceneObject>& loaded) {
                 // Cleared before the result is tested, so that a failed load does not block later
                 // attempts.
                 loading_ = false;
                 if (!loaded) return;
                 core::SceneObjectExtension::SetLayer(*loaded, Object().Layer(), true);
                 model = loaded;
                 if (notify && ModelLoadComplete) ModelLoadComplete(Ref<WarFlagItem>(this));
               }));
}

// Brings the item to the middle of its strip where the strip allows it, then reports its place.
// The panel is moved directly only when no centring component is found above the item; one that is
// found but disabled leaves the strip where it is.
void WarFlagItem::ClickDir() {
  Ref<ui::UICenterOnChild> centre = Object().GetComponentInParent<ui::UICenterOnChild>();
  if (centre) {
    if (centre->Enabled()) centre->CenterOn(&GetTransform());
  } else if (Ref<ui::UIPanel> panel = Object().GetComponentInParent<ui::UIPanel>()) {
    VTRefDataExtension::MovePanelTo(panel, &GetTransform(), true, nullptr, true, kArrowStrength);
  }
  // Reported whether or not the strip moved, so the tab's idea of the chosen place follows each
  // call.
  if (IndexNotify) IndexNotify(Index);
}

void WarFlagItem::OnFunction() {
  Ref<core::IVTRefData> table = RefData();
  if (!banner_ || !table || !table->Exist(SkillMark)) return;
  // The mark is visible only for a flag with a skill text, so a tap on a flag without one opens no
  // detail.
  if (!VTRefDataBaseExtension::GetVisible(*table, SkillMark, true)) return;
  if (ClickDetail) ClickDetail(Ref<WarFlagItem>(this));
}

void WarFlagItem::_OnFunction(int keyEvent) {
  if (keyEvent == PressKey) OnFunction();
}

void WarFlagItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<WarFlagItem>();
}

// The detail panel. -----------------------------------------------------------------------------

void WarFlagItemDetailPanel::Init(const Ref<WarFlagItem>& item) {
  Ref<core::IVTRefData> table = RefData();
  if (!item || !item->BannerResponse() || !table) return;
  Text(*table, NameLabel, item->BannerResponse()->Banner_name().Str());
  Text(*table, SkillLabel, item->BannerResponse()->Skill_desc().Str());
}

void WarFlagItemDetailPanel::_OnEable() {
  VTRefComponentView::_OnEable();
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(ShowAnimation)) {
    VTRefDataExtension::StartAnimation(*table, ShowAnimation, true, false);
  }
}

void WarFlagItemDetailPanel::Hide() {
  Ref<core::IVTRefData> table = RefData();
  // Without a closing animation the panel closes at once; otherwise `Hidden` runs as the
  // animation's callback.
  if (!table || !table->Exist(HideAnimation)) return Hidden();
  VTRefDataExtension::StartAnimation(*table, HideAnimation, true, true,
                                     Bind(this, &WarFlagItemDetailPanel::Hidden));
}

void WarFlagItemDetailPanel::Hidden() {
  // `onClose` comes last because the tab's handler destroys this panel's object.
  Object().SetActive(false);
  if (onClose) onClose();
}

void WarFlagItemDetailPanel::_OnFunction(int keyEvent) {
  if (keyEvent == CloseKey) Hide();
}

void WarFlagItemDetailPanel::Describe(engine::ComponentRegistry& registry) {
  registry.Register<WarFlagItemDetailPanel>(
      [](engine::ComponentDescriber<WarFlagItemDetailPanel>& d) {
        // Registered by name in addition to the close key, so `Hide` can also be reached through
        // the component's description.
        d.Method("Hide", &WarFlagItemDetailPanel::Hide);
      });
}

// The tab. --------------------------------------------------------------------------------------

void WarFlagTabView::_OnAwake() {
  CharacterTab::_OnAwake();
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  Visible(*table, LevelUpEffect, false);
  // The strip centres a flag only when the tab asks; a drag leaves it where it is.
  if (table->Exist(Strip)) {
    if (auto centre = table->GetEngineElement<ui::UICenterOnChild>(Strip))
      centre->SetEnabled(false);
  }
}

void WarFlagTabView::_OnDisable() {
  CharacterTab::_OnDisable();
  // Without this an answer arriving while the tab is hidden would send the next automatic upgrade
  // and go on spending resources.
  driver.Stop();
}

void WarFlagTabView::Load() {
  net::RequestFactory::Send_Banner_Request(kLoadRequest, 0);
}

void WarFlagTabView::_OnInit() {
  CharacterTab::_OnInit();
  if (VTThriftData()) FillData();
}

// Redraws the tab from the latest answer. The order matters: the flag change is detected first, as
// it decides how the bar and the enlarged model behave, then the list is merged, `current` is
// looked up in it, and only then is the driver told.
void WarFlagTabView::FillData() {
  Ref<core::IVTRefData> table = RefData();
  const Ptr<messages::VTQ_BannerAllResponse>& answer = VTThriftData();
  if (!table || !answer) return;
  // Set ahead of `FlagChanged`, which reads the new id from it.
  bannerAllResponse = answer;
  // The first answer only records the id; comparing it with the initial value could play the
  // level-up effect on opening the tab.
  if (!isInit) {
    oldBannerId = answer->Banner_id();
    isInit = true;
  } else if (answer->Banner_id() != oldBannerId) {
    FlagChanged();
  }

  if (answer->__isset.bannerResponseList && answer->BannerResponseList()) {
    // Replacing a known flag removes one entry and adds one, so the count grows only with ids not
    // held before. With 5 flags held, an answer with one known flag leaves 5 and creates no item;
    // one new flag makes 6 and creates one.
    const int before = allBanner.Count();
    for (const Ptr<VTQ_BannerResponse>& flag : answer->BannerResponseList()) {
      if (!flag) continue;
      for (int k = 0; k < allBanner.Count(); ++k) {
        if (allBanner[k] && allBanner[k]->Banner_id() == flag->Banner_id()) {
          allBanner.RemoveAt(k);
          break;
        }
      }
      allBanner.Add(flag);
    }
    // Earlier items keep the records they were made with; only new places get items.
    for (int k = before; k < allBanner.Count(); ++k) {
      if (!table->Exist(Strip) || !table->Exist(ItemTemplate)) break;
      auto item = VTRefDataBaseExtension::Instantiate<WarFlagItem>(*table, Strip, ItemTemplate);
      if (!item) break;
      item->Object().SetActive(true);
      // Places count from 1, while list positions count from 0.
      item->Index = k + 1;
      // The callbacks are set before `SetBannerResponse`, because that call starts the model load
      // which reports through them.
      item->IndexNotify = Bind(this, &WarFlagTabView::OnIndex);
      item->ClickDetail = Bind(this, &WarFlagTabView::OpenDetail);
      item->ModelLoadComplete = Bind(this, &WarFlagTabView::OnModelLoaded);
      item->SetBannerResponse(allBanner[k]);
      warFlagItems.push_back(item);
    }
    if (table->Exist(Strip)) VTRefDataExtension::Reposition(*table, Strip, true, true);
  }

  // Looked up again on each answer so that it points at the merged record and not at one just
  // replaced. If the id is not in the list it stays null: the texts, bar and costs keep their last
  // state, and `NextStep` offers nothing to send.
  current = nullptr;
  for (const Ptr<VTQ_BannerResponse>& flag : allBanner) {
    if (flag && flag->Banner_id() == answer->Banner_id()) current = flag;
  }
  if (current) {
    const auto now = LevelOf(*current, 0);
    const auto next = LevelOf(*current, 1);
    Text(*table, LevelDesc, now ? now->Add_desc().Str() : std::string());
    Text(*table, LevelLabel, now ? LevelText(now->Level()) : std::string());
    // A flag with one level record has no next level to show.
    Text(*table, NextLevelDesc, next ? next->Add_desc().Str() : std::string());
    Text(*table, NextLevelLabel, next ? LevelText(next->Level()) : std::string());
    Text(*table, ExpLabel,
         std::to_string(answer->Exp()) + "/" + std::to_string(current->Max_exp()));
    Text(*table, ChanceLabel, current->Probability_desc().Str());
    // While the level-up run is under way the bar belongs to `FlagChanged`, whose callback sets
    // the new value. Otherwise it moves straight to the share: 50 of 200 gives 0.25, and a flag
    // with a maximum of 0 gives an empty bar.
    if (!isUpLv) {
      TweenBar(static_cast<float>(
                   RoundHalfEven(BarShare(answer->Exp(), current->Max_exp()), kBarDecimals)),
               nullptr);
    }
    ShowCosts(now ? now->ResourceList() : nullptr);
    MarkStrip();
  }
  // Last, since the next step is built from `current` and `bannerAllResponse`, both set above.
  // After a flag change the driver is already stopped, so no automatic request follows.
  driver.AfterAnswer(NextStep());
}

// Plays the change to another flag: the effect is shown until its animation ends, and the bar
// first fills, then moves to the new flag's share.
void WarFlagTabView::FlagChanged() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (table->Exist(LevelUpEffect)) {
    Visible(*table, LevelUpEffect, true);
    VTRefDataExtension::StartAnimation(*table, LevelUpEffect, true, false, Bind(this, [this] {
      if (Ref<core::IVTRefData> t = RefData()) {
        Visible(*t, LevelUpEffect, false);
      }
    }));
  }
  TweenBar(1.0f, Bind(this, [this] {
             // Hands the bar back to `FillData`. The share is computed when the bar is full, not
             // when the run starts, so it uses the `current` that `FillData` has looked up by then
             // and any newer answer.
             isUpLv = false;
             const auto& answer = bannerAllResponse;
             TweenBar(answer && current ? BarShare(answer->Exp(), current->Max_exp()) : 0.0f,
                      nullptr);
           }));
  // Besides holding back the bar in `FillData`, this makes `MarkStrip` replace the enlarged flag's
  // model.
  isUpLv = true;
  driver.Stop();
  // Without this each later answer with the same id would count as another change.
  oldBannerId = bannerAllResponse->Banner_id();
}

void WarFlagTabView::TweenBar(float value, Callback<void()> then) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(ExpBar)) return;
  VTRefDataExtension::SetSliderValue(*table, ExpBar, value, true, kBarSeconds, std::move(then));
}

void WarFlagTabView::ShowCosts(const List<Ptr<messages::VTQ_ResourceResponse>>& costs) {
  // A flag without costs gets an empty list, so that the row is rebuilt with nothing in it.
  auto records = costs ? costs : List<Ptr<messages::VTQ_ResourceResponse>>::Make();
  ShowCostRow(*this, &WarFlagTabView::control, &WarFlagTabView::loadingCosts_, CostMount, records,
              [records](WarFlagTabView&, ui::ConsumablePrefabControl& loaded) {
                loaded.StyleItemScale(kCostScale);
                loaded.Build(records);
              });
}

// Colours the names, marks and centres the current flag, and hands its record to the enlarged
// flag, creating that on the first call.
void WarFlagTabView::MarkStrip() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !current) return;
  const int32_t id = current->Banner_id();
  for (const Ref<WarFlagItem>& item : warFlagItems) {
    if (!item || !item->BannerResponse()) continue;
    Ref<core::IVTRefData> parts = item->RefData();
    const bool isCurrent = item->BannerResponse()->Banner_id() == id;
    if (parts) Visible(*parts, WarFlagItem::CurrentMark, isCurrent);
    if (!isCurrent) {
      // Flags passed are those with a lower id than the current one; with 3 as the current id, 1
      // and 2 turn green and 4 keeps its colour.
      if (parts && parts->Exist(WarFlagItem::NameLabel) &&
          item->BannerResponse()->Banner_id() < id) {
        VTRefDataExtension::SetGradientColor(*parts, WarFlagItem::NameLabel, kPassedTop,
                                             kPassedBottom);
      }
      continue;
    }
    if (parts && parts->Exist(WarFlagItem::NameLabel)) {
      VTRefDataExtension::SetGradientColor(*parts, WarFlagItem::NameLabel, kCurrentTop,
                                           kCurrentBottom);
    }
    // Centred by the strip's own centring, which stays off so that a drag is free.
    Ref<ui::UICenterOnChild> centre =
        table->Exist(Strip) ? table->GetEngineElement<ui::UICenterOnChild>(Strip) : nullptr;
    // `ClickDir` centres only through an enabled component, so it is switched on just for this
    // call.
    if (centre) centre->SetEnabled(true);
    item->ClickDir();
    if (centre) centre->SetEnabled(false);
    if (item->Index == 1 && table->Exist(StripPanel)) {
      VTRefDataExtension::RepositionUIPanel(*table, StripPanel, true);
    }
    // The walk ends at the current flag, so items after it in the list are not touched.
    break;
  }
  // `isUpLv` is true only while the level-up run lasts, which is when the model has to be replaced
  // by that of the new flag.
  if (currentWarFlag) return currentWarFlag->InitCurrentWarFlag(current, isUpLv);
  if (!table->Exist(CurrentParent) || !table->Exist(ItemTemplate)) return;
  auto large =
      VTRefDataBaseExtension::Instantiate<WarFlagItem>(*table, CurrentParent, ItemTemplate);
  if (!large) return;
  large->Object().SetActive(true);
  // Only the detail callback is set: the enlarged flag has no place in the strip, so it reports
  // neither an index nor a finished model.
  large->ClickDetail = Bind(this, &WarFlagTabView::OpenDetail);
  large->InitCurrentWarFlag(current, false);
  currentWarFlag = large;
}

// Describes the upgrade available now. Without a current flag the step stays at its defaults,
// whose null `send` tells the driver there is nothing to upgrade.
UpgradeDriver::Step WarFlagTabView::NextStep() const {
  UpgradeDriver::Step step;
  if (!current || !bannerAllResponse) return step;
  const auto now = LevelOf(*current, 0);
  step.costs = now ? now->ResourceList() : nullptr;
  // A flag without a successor is the top one; the driver ends automatic upgrading after the
  // request made for it.
  step.topLevel = current->Next_banner_id() == 0;
  // The id is copied so that the request names the flag this step was built for, even if a newer
  // answer arrives before it is sent.
  const int32_t id = bannerAllResponse->Banner_id();
  step.send = [id] { net::RequestFactory::Send_Banner_Request(kUpgradeRequest, id); };
  return step;
}

void WarFlagTabView::OnFunction(int code) {
  switch (code) {
    case AutoKey: return driver.StartAuto(NextStep());
    // The result is dropped because a missing cost is already reported by the driver's own dialog.
    case OnceKey: driver.Once(NextStep()); return;
    case PreviousKey: return Centre(-1);
    case NextKey: return Centre(1);
    default: break;
  }
}

// Steps the chosen place by one for the arrow buttons, within 2 to count - 1. With 6 flags that is
// 2 to 5: from 3 the next arrow picks 4, while from 5 it stays at 5.
void WarFlagTabView::Centre(int direction) {
  const int count = static_cast<int>(warFlagItems.size());
  const int index = currentItemIdx + direction;
  // The first and last flags are never the arrows' target: the strip shows them beside it.
  if (index < 2) {
    // At either end the place is only clamped and no item is called, so the strip does not move.
    currentItemIdx = 2;
    return;
  }
  if (index > count - 1) {
    currentItemIdx = count - 1;
    return;
  }
  // The index itself is not stored here; `ClickDir` reports it through `IndexNotify`.
  for (const Ref<WarFlagItem>& item : warFlagItems) {
    if (item && item->Index == index) return item->ClickDir();
  }
}

void WarFlagTabView::OnModelLoaded(Ref<WarFlagItem> item) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !item) return;
  if (table->Exist(StripPanel)) {
    // Repeated for each model, because a model that arrives later was not there at the earlier
    // call.
    if (auto clipper = table->GetEngineElement<ui::CustomUIClipper>(StripPanel)) clipper->Clip();
  }
  // Only the item in the last place starts the wait; this is no check that the other models have
  // loaded.
  if (item->Index == static_cast<int>(warFlagItems.size())) {
    StartCoroutineWaitForSeconds(kSettleSeconds, [self = Ref<WarFlagTabView>(this)] {
      // The tab is tested again because it may be gone once the wait is over.
      if (self) self->SettleStrip();
    });
  }
}

void WarFlagTabView::SettleStrip() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(StripPanel)) return;
  if (auto scroll = table->GetEngineElement<ui::UIScrollView>(StripPanel)) {
    scroll->RestrictWithinBounds(false, true, false);
  }
}

void WarFlagTabView::OpenDetail(Ref<WarFlagItem> item) {
  Ref<core::IVTRefData> table = RefData();
  if (!item || !table || !table->Exist(DetailParent)) return;
  app::LoadUnder<WarFlagItemDetailPanel>(WarFlagItemDetailPanel::kComponentId,
                                         *table->GetEngineElementTransform(DetailParent),
                                         Bind(this, [item](Ref<WarFlagItemDetailPanel> panel) {
                                           if (!panel) return;
                                           // Filled only after loading, with the item captured at
                                           // the tap, so the panel shows the flag that was tapped
                                           // even if the current one has changed meanwhile.
                                           panel->Init(item);
                                           Ref<engine::SceneObject> object(&panel->Object());
                                           // The handler holds the panel's object itself and does
                                           // not depend on the tab, so closing the panel still
                                           // destroys it.
                                           panel->onClose = Unbound<void()>([object]() mutable {
                                             if (object) object->Scene().Destroy(object);
                                           });
                                         }));
}

// Runs after the frame's updates, when the strip's movement for the frame can already be read from
// the positions. Without both limits nothing is hidden.
void WarFlagTabView::LateUpdate() {
  CharacterTab::LateUpdate();
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(LeftLimit) || !table->Exist(RightLimit)) return;
  const double left = table->GetEngineElementTransform(LeftLimit)->Position().x;
  const double right = table->GetEngineElementTransform(RightLimit)->Position().x;
  // Flags dragged out of the strip's view are not drawn over the rest of the tab, and take no
  // tap meant for the arrows beside the strip.
  for (const Ref<WarFlagItem>& item : warFlagItems) {
    if (!item) continue;
    // Model and tap area are judged apart, each by its own position, since the model may be
    // missing or still loading. The limits are inclusive: between -2 and 2, an x of 2 is shown and
    // 2.1 is not.
    if (item->model) {
      const double x = item->model->GetTransform().Position().x;
      const bool inside = x >= left && x <= right;
      // Switched only on a change, so that objects are not activated again each frame.
      if (item->model->ActiveSelf() != inside) item->model->SetActive(inside);
    }
    const double x = item->GetTransform().Position().x;
    if (Ref<engine::BoxCollider> box = item->Object().GetComponent<engine::BoxCollider>()) {
      const bool inside = x >= left && x <= right;
      if (box->Enabled() != inside) box->SetEnabled(inside);
    }
  }
}

void WarFlagTabView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<WarFlagTabView>(
      [](engine::ComponentDescriber<WarFlagTabView>& d) { DescribeTab<WarFlagTabView>(d); });
  // Registered along with the tab, which creates these components itself, so registering the tab
  // is enough for all three.
  WarFlagItem::Describe(registry);
  WarFlagItemDetailPanel::Describe(registry);
}

}  // namespace vt::army
