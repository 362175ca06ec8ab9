/*
 * Runs the bonfire screen: server replies become grill cells, a fire countdown, a wait before the
 * next feeding and a log of text lines. Each reply enters through _OnInit, which either rebuilds
 * the screen, patches the grills and counts in place, or hands the data to the own grill's panel.
 * The fire's tick drives the rest: each second it lets the grills count on, and when the fire ends
 * it stops them. Grill cells keep their record and report taps back through OnOperation, which
 * opens one of two panels loaded on first use. Replies can arrive before a panel has loaded, so
 * the panel pointers are checked before use.
 */
#include "features/allies/camps/barbecue_view.h"

#include <algorithm>

#include "app/config/const_dict.h"
#include "app/config/vt_user_info.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/loader/load_under.h"
#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/extensions/scene_extensions.h"
#include "core/services/vt_services.h"
#include "engine/describe/component_registry.h"
#include "engine/render/particle_system.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "features/allies/camps/barbecue_ingredient_panel.h"
#include "features/dungeon_city/dungeon_city.h"
#include "features/dungeon_city/trade/ally_titles.h"
#include "net/request_factory.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/components_services.h"
#include "ui/framework/components/generals/role_surfaces.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/toolkit/core/pral_math.h"

namespace vt::allies {
namespace {

using core::VTRefDataBaseExtension;
using messages::AllyBonfireInfo;
using messages::VTQ_BonfireBarbecueResponse;
using ui::VTRefDataExtension;

// The name tints, for the player's own grill and for everyone else's.
constexpr uint32_t kOwnNameRgb = 0x5EF586;
constexpr uint32_t kOtherNameRgb = 0x3BCEFF;
constexpr int kPanelPriority = 50;
// These are keys into the kColourBands constants, not the thresholds themselves; ShowFireBand
// looks the seconds up with them.
constexpr int32_t kBandLow = 1;
constexpr int32_t kBandHigh = 2;

// Elements are optional in this and the next two helpers: an id the table lacks is skipped, so a
// layout may leave parts out.
void Visible(core::IVTRefData& table, int id, bool visible) {
  if (table.Exist(id)) VTRefDataBaseExtension::SetVisible(table, id, visible);
}

void Say(core::IVTRefData& table, int id, const std::string& text) {
  if (table.Exist(id)) VTRefDataExtension::SetText(table, id, text);
}

// Fills a bar with the share of time left: 30 of 120 seconds gives 0.25, and 150 of 120 is held at
// 1. A full time of 0 or less gives an empty bar instead of a division by zero.
void Bar(core::IVTRefData& table, int id, int32_t left, float full) {
  if (!table.Exist(id)) return;
  const float share = full > 0 ? std::clamp(static_cast<float>(left) / full, 0.0f, 1.0f) : 0.0f;
  VTRefDataExtension::SetSliderValue(table, id, share, true);
}

std::string Time(int32_t seconds) {
  return app::Utils::GetTimeHHMMSS(seconds, true);
}

// The user id matters only for operations on a particular grill; the others leave it at 0.
void Send(int8_t op, int32_t allyUserId = 0) {
  net::RequestFactory::SendVTQ_BonfireBarbecueRequest(op, allyUserId, 0, 0);
}

}  // namespace

// The screen. ------------------------------------------------------------------------------

void BarbecueView::_OnAwake() {
  VTSceneViewer::_OnAwake();
  // Both events lead to the same handler, and _OnDestroy has to remove the same two pairs.
  auto events = app::GameEventManager::Instance();
  events->Register(app::GameEventConst::JOIN_ALLY_RESPONSE,
                   Bind(this, &BarbecueView::OnAlliesChanged));
  events->Register(app::GameEventConst::LEAVE_ALLY_RESPONSE,
                   Bind(this, &BarbecueView::OnAlliesChanged));
}

// Only this screen's handlers go: the ally board's own stay registered.
void BarbecueView::_OnDestroy() {
  // At shutdown the event manager may already be gone, so it is asked for only while it exists.
  if (app::GameEventManager::HasInstance()) {
    auto events = app::GameEventManager::Instance();
    events->UnRegister(app::GameEventConst::JOIN_ALLY_RESPONSE,
                       Bind(this, &BarbecueView::OnAlliesChanged));
    events->UnRegister(app::GameEventConst::LEAVE_ALLY_RESPONSE,
                       Bind(this, &BarbecueView::OnAlliesChanged));
  }
  VTSceneViewer::_OnDestroy();
}

Ptr<app::OutEventParam> BarbecueView::OnAlliesChanged(const Ptr<app::InputEventParam>&) {
  // A hidden screen sends nothing when the allies change.
  if (Object().ActiveInHierarchy()) Send(AskState);
  return nullptr;
}

// Routes a reply by its type; without a reply or an element table nothing happens, and the methods
// called from here rely on that check when they dereference RefData().
void BarbecueView::_OnInit() {
  const Ptr<VTQ_BonfireBarbecueResponse>& reply = VTThriftData();
  if (!reply || !RefData()) return;
  switch (reply->RespType()) {
    case FullState: return Rebuild(*reply);
    // The false keeps a tick that is already running in step; only the seconds it counts from
    // change.
    case Kindled: TakeCountdowns(*reply, false); return QueueLogs(*reply);
    case GrillsChanged: UpdateGrills(*reply, false); return QueueLogs(*reply);
    case GrillStarted:
      // The cell is updated first, with the animation, and then the own grill's panel if it has
      // been loaded.
      UpdateGrills(*reply, true);
      if (myPanel_) myPanel_->UpdatePanelData(reply->BarbecueRefreshInfo());
      return QueueLogs(*reply);
    // The own grill's panel, once loaded, takes its roll, its relishes and its dishes.
    case Rolled:
      if (myPanel_) myPanel_->Refresh(reply->BarbecueRefreshInfo());
      return;
    case Relishes:
      if (myPanel_) myPanel_->Init(reply->BarbecueTypeInfoList());
      return;
    case Dishes:
      if (myPanel_) myPanel_->FillDishesList(reply->BarbecueRefreshInfo());
      return;
    default: return;
  }
}

// Builds the screen afresh from a full state: old cells and log lines are destroyed, new ones made
// from the templates, and the countdowns started last.
void BarbecueView::Rebuild(const VTQ_BonfireBarbecueResponse& reply) {
  core::IVTRefData& table = *RefData();
  // The scene objects are destroyed explicitly before the list is cleared, as the list holds only
  // references to their components.
  for (const Ref<BarbecueAllyItem>& item : items)
    if (item)
      core::SceneObjectExtension::DestroySceneObject(Ref<engine::SceneObject>(&item->Object()),
                                                     true);
  items.clear();
  Ref<engine::SceneObject> grill =
      table.Exist(GrillTemplate) ? table.GetEngineElementSceneObject(GrillTemplate) : nullptr;
  Ref<engine::SceneObject> cell =
      table.Exist(DishCellTemplate) ? table.GetEngineElementSceneObject(DishCellTemplate) : nullptr;
  const List<Ptr<AllyBonfireInfo>>& grills = reply.AllyBonfireInfoList();
  // Read from the reply because countDwon still holds the earlier value until TakeCountdowns runs
  // at the end.
  const bool paused = reply.Countdown() < 1;
  // Record k belongs in element k + 1, so the third record (k = 2) goes to element 3. A missing
  // slot drops its record without shifting the ones after it.
  for (int k = 0; grill && grills && k < grills.Count(); ++k) {
    Ref<engine::SceneObject> slot =
        table.Exist(k + 1) ? table.GetEngineElementSceneObject(k + 1) : nullptr;
    if (!slot) continue;
    Ref<BarbecueAllyItem> item =
        core::SceneObjectExtension::InstantiateChild<BarbecueAllyItem>(*slot, *grill);
    if (!item) continue;
    item->OnOperation = Bind(this, &BarbecueView::OpenSubPanel);
    // The dish cell has to be in place before Init, which fills itemData and binds its click only
    // if it is there.
    if (cell) {
      Ref<core::IVTRefData> parts = item->RefData();
      Ref<engine::SceneObject> holder =
          parts && parts->Exist(BarbecueAllyItem::DishHolder)
              ? parts->GetEngineElementSceneObject(BarbecueAllyItem::DishHolder)
              : nullptr;
      if (holder)
        item->itemData =
            core::SceneObjectExtension::InstantiateChild<ui::ItemCellView>(*holder, *cell);
    }
    item->Init(grills[k], paused);
    items.push_back(item);
  }
  for (const Ref<engine::SceneObject>& label : uILabels)
    if (label) core::SceneObjectExtension::DestroySceneObject(label, true);
  uILabels.clear();
  Ref<engine::SceneObject> line =
      table.Exist(LogTemplate) ? table.GetEngineElementSceneObject(LogTemplate) : nullptr;
  Ref<engine::SceneObject> log =
      table.Exist(LogTable) ? table.GetEngineElementSceneObject(LogTable) : nullptr;
  if (line && log && reply.LogMsgList()) {
    for (const auto& text : reply.LogMsgList()) {
      Ref<engine::SceneObject> label = core::SceneObjectExtension::InstantiateChild(*log, *line);
      if (!label) continue;
      if (Ref<core::IVTRefData> parts = label->GetComponent<core::IVTRefData>())
        dungeon_city::SetTypedText(*parts, 1, text.Str());
      uILabels.push_back(label);
    }
    VTRefDataExtension::Reposition(table, LogTable, false);
  }
  // Comes after the cells are built, so that the fire's first tick finds the new grills in items
  // and starts their counts.
  TakeCountdowns(reply, true);
}

// `restart` restarts the ticks; otherwise a running tick keeps its pace and only its value moves.
void BarbecueView::TakeCountdowns(const VTQ_BonfireBarbecueResponse& reply, bool restart) {
  core::IVTRefData& table = *RefData();
  countDwon = reply.Countdown();
  maxCountDwon = static_cast<float>(reply.MaxCountdown());
  Visible(table, FireEffect, countDwon > 0);
  // A count of 0 starts no tick. Cancelling first keeps two repeats of the same tick from running
  // together, which would count two seconds at a time.
  if (countDwon > 0 && (restart || !IsInvoking(kFireTick))) {
    CancelInvoke(kFireTick);
    InvokeRepeating(kFireTick, 0, 1);
  }
  addCountDwon = reply.KindleCountdown();
  // The wait between feedings follows the same rule. If it drops to 0 while its tick runs, the
  // tick is left to finish and enables the button itself.
  if (addCountDwon >= 1 && (restart || !IsInvoking(kFeedTick))) {
    CancelInvoke(kFeedTick);
    InvokeRepeating(kFeedTick, 0, 1);
  }
}

// Updates existing cells only: a record whose user has no cell is passed over. Init does not start
// a cell's count; the next fire tick does that through SwitchGrills.
void BarbecueView::UpdateGrills(const VTQ_BonfireBarbecueResponse& reply, bool animate) {
  const List<Ptr<AllyBonfireInfo>>& grills = reply.AllyBonfireInfoList();
  if (!grills) return;
  for (const Ptr<AllyBonfireInfo>& record : grills) {
    if (!record) continue;
    // Matched by user id rather than position, since the reply need not list the grills in slot
    // order.
    auto item = std::find_if(items.begin(), items.end(), [&](const Ref<BarbecueAllyItem>& kept) {
      return kept && kept->Resp && kept->Resp->Userid() == record->Userid();
    });
    if (item == items.end()) continue;
    (*item)->Init(record, countDwon < 1);
    if (animate) (*item)->PayAnimation();
  }
}

// Lines join the queue even while AddLogs is running, and a second routine is started only when
// none is.
void BarbecueView::QueueLogs(const VTQ_BonfireBarbecueResponse& reply) {
  if (!reply.LogMsgList()) return;
  for (const auto& text : reply.LogMsgList()) updateLogs.push_back(text.Str());
  if (!logRoutine_.IsRunning()) logRoutine_ = StartRoutine(AddLogs());
}

// One line a frame, each new one on top.
engine::Routine BarbecueView::AddLogs() {
  // The size is read again on each pass, so lines queued during a wait are still shown: with 3
  // lines queued and 2 more arriving, the loop runs on to index 4. An index also stays valid when
  // push_back moves the vector's storage, which an iterator would not.
  for (size_t next = 0; next < updateLogs.size(); ++next) {
    // Looked up again on each pass, because a frame goes by between passes.
    Ref<core::IVTRefData> table = RefData();
    Ref<engine::SceneObject> line = table && table->Exist(LogTemplate)
                                        ? table->GetEngineElementSceneObject(LogTemplate)
                                        : nullptr;
    Ref<engine::SceneObject> log =
        table && table->Exist(LogTable) ? table->GetEngineElementSceneObject(LogTable) : nullptr;
    if (line && log) {
      if (Ref<engine::SceneObject> label =
              core::SceneObjectExtension::InstantiateChild(*log, *line)) {
        if (Ref<core::IVTRefData> parts = label->GetComponent<core::IVTRefData>())
          dungeon_city::SetTypedText(*parts, 1, updateLogs[next]);
        label->GetTransform().SetSiblingIndex(0);
        uILabels.push_back(label);
        VTRefDataExtension::Reposition(*table, LogTable, false);
      }
    }
    co_await engine::NextFrame();
  }
  // There is no wait between the loop's last size check and this clear, so no line can slip in and
  // be lost.
  updateLogs.clear();
}

// Picks the fire's colour and particle size from the seconds left. With thresholds of 60 and 300,
// say, 301 is green, 300 is yellow and 60 is red. If both constants are absent they default to 0,
// so any time above 0 is green.
void BarbecueView::ShowFireBand() {
  core::IVTRefData& table = *RefData();
  auto constants = app::ConstDict::Instance();
  const int32_t low = constants->GetI32DictValue(kColourBands, kBandLow, 0);
  const int32_t high = constants->GetI32DictValue(kColourBands, kBandHigh, 0);
  glm::vec4 colour{1, 0, 0, 1};
  const float* size = kLowFire;
  if (countDwon > low && countDwon > high) {
    colour = {0, 1, 0, 1};
    size = kHighFire;
  } else if (countDwon > low) {
    // The f suffix matters: as integers 235 / 255 would be 0, while here it is about 0.92.
    colour = {1, 235 / 255.f, 4 / 255.f, 1};
    size = kMiddleFire;
  }
  if (table.Exist(FireColour)) VTRefDataExtension::SetColor(table, FireColour, colour);
  if (Ref<engine::SceneObject> fire =
          table.Exist(FireEffect) ? table.GetEngineElementSceneObject(FireEffect) : nullptr) {
    for (const Ref<engine::ParticleSystem>& effect :
         fire->GetComponentsInChildren<engine::ParticleSystem>())
      if (effect) effect->Main().startSize = size[0] + size[1];
  }
}

// The fire shows 0 for a second before it goes out.
void BarbecueView::TickTime() {
  core::IVTRefData& table = *RefData();
  // The count is shown first and lowered at the end. From 2 the ticks show 2, 1 and 0, and the
  // fourth, at -1, puts the fire out.
  if (countDwon >= 0) {
    Say(table, FireTimeLabel, Time(countDwon));
    Bar(table, FireBar, countDwon, maxCountDwon);
    ShowFireBand();
    // Repeated every second on purpose: a grill already counting is left alone, while one that has
    // just received a dish starts here.
    SwitchGrills(true);
  } else {
    CancelInvoke(kFireTick);
    Say(table, FireTimeLabel, "");
    Visible(table, FireEffect, false);
    SwitchGrills(false);
    // Sent once per burn, as the tick has just been cancelled.
    Send(FireOut);
  }
  --countDwon;
}

// Keeps the feed button visible but disabled during the wait. A wait of 1 shows 1, then 0, and the
// next tick clears the time and enables the button.
void BarbecueView::FeedTick() {
  core::IVTRefData& table = *RefData();
  if (addCountDwon >= 0) {
    Say(table, FeedTimeLabel, Time(addCountDwon));
    if (table.Exist(FeedButton)) {
      Visible(table, FeedButton, true);
      VTRefDataExtension::SetButtonState(table, FeedButton, ui::VTUITriggerState::ShowButDisable);
    }
  } else {
    CancelInvoke(kFeedTick);
    Say(table, FeedTimeLabel, "");
    if (table.Exist(FeedButton))
      VTRefDataExtension::SetButtonState(table, FeedButton, ui::VTUITriggerState::Normal);
  }
  --addCountDwon;
}

// Starts or holds the counts of all grill cells and, once loaded, of the ally's panel.
void BarbecueView::SwitchGrills(bool on) {
  for (const Ref<BarbecueAllyItem>& item : items)
    if (item) item->OnOffCountDwon(on);
  if (otherPanel_) otherPanel_->OnOffCountDwon(on);
}

void BarbecueView::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case FeedKey:
      // Feeding is ignored until a reply has arrived.
      if (VTThriftData()) Send(FeedFire);
      return;
    default: return;
  }
}

// The grill panels are loaded once and kept under the screen's panel mount.
void BarbecueView::OpenSubPanel(SubPanelType type, Ref<BarbecueAllyItem> item) {
  // Create and Refresh share the own grill's panel; only Other uses the second one.
  const bool own = type != SubPanelType::Other;
  Ptr<messages::AllyBonfireInfo> record = item ? item->Resp : nullptr;
  Ref<engine::SceneObject>& panel = own ? myBarbecueIngredientPanel : barbecueIngredientPanel;
  if (panel) {
    // Activated before the ActiveInHierarchy check below, which can still fail if a parent is
    // hidden.
    panel->SetActive(true);
    if (own && myPanel_) myPanel_->InitCurrent();
    if (!own && otherPanel_ && panel->ActiveInHierarchy())
      otherPanel_->Init(static_cast<int>(type), record);
    return;
  }
  Ref<core::IVTRefData> table = RefData();
  engine::Transform* mount =
      table && table->Exist(PanelMount) ? table->GetEngineElementTransform(PanelMount) : nullptr;
  if (!mount) return;
  // The callback runs once the prefab is there, so it captures the type and record of this tap.
  // Until then the panel references stay empty.
  app::LoadUnder<engine::SceneObject>(
      own ? kOwnGrillPanel : kOtherGrillPanel, *mount,
      Bind(this,
           [this, own, mount, type, record](Ref<engine::SceneObject> loaded) {
             if (!loaded) return;
             core::TransformExtension::Default(loaded->GetTransform(), mount, true);
             (own ? myBarbecueIngredientPanel : barbecueIngredientPanel) = loaded;
             if (own) {
               myPanel_ = loaded->GetComponent<MyBarbecueIngredientPanel>();
               Ref<core::IVTRefData> own_table = RefData();
               Ref<engine::SceneObject> cell =
                   own_table && own_table->Exist(DishCellTemplate)
                       ? own_table->GetEngineElementSceneObject(DishCellTemplate)
                       : nullptr;
               // The cell template is handed over before the relishes are requested, so the panel
               // has it when the reply reaches it through _OnInit. Later openings skip the request
               // and call InitCurrent.
               if (myPanel_ && cell)
                 myPanel_->SetDependItem(cell->GetComponent<ui::ItemCellView>());
               return Send(PanelRelishes);
             }
             otherPanel_ = loaded->GetComponent<BarbecueIngredientPanel>();
             if (otherPanel_) otherPanel_->Init(static_cast<int>(type), record);
           }),
      app::VTLResType::PrefabUIComponent, kPanelPriority);
}

void BarbecueView::Describe(engine::ComponentRegistry& registry) {
  // The ticks are started and cancelled by name, so each name has to be tied to its method here.
  registry.Register<BarbecueView>([](engine::ComponentDescriber<BarbecueView>& d) {
    ui::DescribeScreen<BarbecueView>(d);
    d.Method(kFireTick, &BarbecueView::TickTime);
    d.Method(kFeedTick, &BarbecueView::FeedTick);
  });
}

// One grill. -------------------------------------------------------------------------------

bool BarbecueAllyItem::IsOwn() const {
  return Resp && Resp->Userid() == app::VTUserInfo::GameUserId;
}

// Shows a record in the cell and takes over its time. It neither starts nor stops the tick; one
// already running carries on from the new value.
void BarbecueAllyItem::Init(const Ptr<AllyBonfireInfo>& record, bool paused) {
  // Stored before IsOwn is called, which reads it. A null record is stored too, and the cell's
  // look is then left as it was.
  Resp = record;
  Ref<core::IVTRefData> table = RefData();
  if (!record || !table) return;
  const bool own = IsOwn();
  if (table->Exist(Portrait)) {
    if (Ref<ui::PlayerPotoItem> portrait = table->GetEngineElement<ui::PlayerPotoItem>(Portrait)) {
      portrait->BindClick(Bind(this, &BarbecueAllyItem::OnPortrait));
      portrait->Init(record->Icon(), "", true, "", "", false);
      // Names are shown as typed; whose grill it is shows in the label's tint.
      if (Ref<core::IVTRefData> cell = portrait->RefData();
          cell && cell->Exist(ui::PlayerPotoItem::NameLabel)) {
        dungeon_city::SetTypedText(*cell, ui::PlayerPotoItem::NameLabel, record->UserName().Str());
        VTRefDataExtension::SetColor(*cell, ui::PlayerPotoItem::NameLabel,
                                     ui::PralMath::HexToColor(own ? kOwnNameRgb : kOtherNameRgb));
      }
    }
  }
  // A dish counts only if the field was set in the message and also holds an object.
  const bool dish = record->__isset.itemResource && record->ItemResource();
  Visible(*table, EmptyLook, !dish);
  Visible(*table, DishHolder, dish);
  if (dish && itemData) {
    itemData->SetMode(ui::ItemCellView::Mode::Simple);
    itemData->SetData(record->ItemResource());
    itemData->SetClickEvent(Bind(this, &BarbecueAllyItem::OnDish));
  }
  // The bar needs a dish in state 0; the done mark depends on the state alone.
  Visible(*table, RoastBar, dish && record->State() == 0);
  Visible(*table, DoneMark, record->State() == kDone);
  remainingTime = record->Countdown();
  maxCountDown = static_cast<float>(record->MaxCountdown());
  // An empty grill or a finished dish has no time to show.
  Say(*table, TimeLabel, dish && record->State() != kDone ? Time(remainingTime) : "");
  Bar(*table, RoastBar, remainingTime, maxCountDown);
  Visible(*table, OwnLook, own);
  Visible(*table, AllyLook, !own);
  // The mark appears only when the fire is out and a dish still has time left.
  Visible(*table, PausedMark, paused && dish && remainingTime > 0);
}

// Holding a grill cancels its tick but keeps remainingTime, so it resumes where it stopped: with 5
// left, the next tick after the fire returns shows 5.
void BarbecueAllyItem::OnOffCountDwon(bool on) {
  Ref<core::IVTRefData> table = RefData();
  if (on) {
    // A grill that has run out has a negative time, so the repeated calls from the fire's tick do
    // not start it again.
    if (!IsInvoking(kTick) && remainingTime > 0) InvokeRepeating(kTick, 0, 1);
    if (table) Visible(*table, PausedMark, false);
    return;
  }
  CancelInvoke(kTick);
  const bool dish = Resp && Resp->__isset.itemResource && Resp->ItemResource();
  if (table) Visible(*table, PausedMark, dish && remainingTime > 0);
}

// Counts like the fire: 0 is shown for a second, and the tick after it finishes the dish.
void BarbecueAllyItem::TickTime() {
  Ref<core::IVTRefData> table = RefData();
  if (remainingTime >= 0) {
    if (table) {
      Say(*table, TimeLabel, Time(remainingTime));
      Bar(*table, RoastBar, remainingTime, maxCountDown);
    }
    // Written back to the record because OpenSubPanel passes that same record to the ally's panel,
    // which then gets the current time rather than the one first received.
    if (Resp) Resp->SetCountdown(remainingTime);
  } else {
    CancelInvoke(kTick);
    if (table) {
      Say(*table, TimeLabel, "");
      Visible(*table, RoastBar, false);
      Visible(*table, PausedMark, false);
      Visible(*table, DoneMark, true);
    }
    // Marking the record done lets the next tap on the dish take it, without waiting for a reply.
    if (Resp) Resp->SetState(kDone);
    Send(RoastOver);
    // Only the player's own grill raises the event; the request above is sent for any grill.
    if (IsOwn()) app::GameEventManager::Instance()->Dispatch(kOwnRoastOverEvent);
  }
  --remainingTime;
}

void BarbecueAllyItem::PayAnimation() {
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(DishHolder))
    VTRefDataExtension::StartAnimation(*table, DishHolder, true, true);
}

// A finished dish is taken, whoever's grill it is on; an unfinished one opens its panel.
void BarbecueAllyItem::OnDish(Ref<ui::ItemCellView>) {
  if (!Resp) return;
  // Checked before whose grill it is, so a finished dish on the own grill is taken too instead of
  // opening the panel.
  if (Resp->State() == kDone) return Send(TakeDish, Resp->Userid());
  if (OnOperation)
    OnOperation(IsOwn() ? BarbecueView::SubPanelType::Refresh : BarbecueView::SubPanelType::Other,
                Ref<BarbecueAllyItem>(this));
}

// Opens the player's info for others only, and does nothing if no service offers the cards.
void BarbecueAllyItem::OnPortrait(Ref<ui::PlayerPotoItem>) {
  if (!Resp || IsOwn()) return;
  if (Ptr<ui::IPlayerCards> cards = core::VTServices::Find<ui::IPlayerCards>())
    cards->OpenPlayerInfoView(Resp->Userid());
}

// The grill's button asks the server about an ally's grill, but opens the panel directly for the
// player's own.
void BarbecueAllyItem::_OnFunction(int keyEvent) {
  if (keyEvent != GrillKey || !Resp) return;
  if (!IsOwn()) return Send(LookAtGrill, Resp->Userid());
  if (OnOperation) OnOperation(BarbecueView::SubPanelType::Create, Ref<BarbecueAllyItem>(this));
}

void BarbecueAllyItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<BarbecueAllyItem>([](engine::ComponentDescriber<BarbecueAllyItem>& d) {
    d.Method(kTick, &BarbecueAllyItem::TickTime);
  });
}

}  // namespace vt::allies
