/*
 * Shows a record's events as a list of cards and opens one of them on its own screen, with
 * condition rows, rewards, a favour panel and a finish button. The list hands its own event and
 * record objects to the event screen, so both read the same data. There `UpdateData` has to run
 * before `UpdateLvPanelData`, which reads the marks of the rows the former filled. When the event
 * screen closes it calls back into the list, which fades the finished card and lets the cards
 * glide to their new order. `EventBefore` decides the order of the data, the grid and the cards
 * alike, so the three agree.
 */
#include "features/family/harem/concubine_event_view.h"

#include <algorithm>

#include "app/paths/vt_l_const.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "features/family/harem/concubine_up_lv_panel.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/screens/scene_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_guide_notify.h"
#include "ui/framework/components/costs/consumable_prefab_control.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/items/resource_prefab_control.h"
#include "ui/framework/components/view_utils.h"
#include "ui/framework/screens/vt_ui_background.h"
#include "ui/toolkit/controls/ui_grid.h"
#include "ui/toolkit/tween/tween_widget_kinds.h"

namespace vt::family {
namespace {

using core::VTRefDataBaseExtension;
using messages::BelleData;
using messages::BelleEvent;
using messages::EventAward;
using ui::VTRefDataExtension;

constexpr int kImagePriority = 50;
constexpr int kUIImage = static_cast<int>(app::VTLResType::TextureUIImage);
// The state of a finished event; the checks against it treat any other value as still open.
constexpr int8_t kFinished = 1;

// An id the table doesn't hold is passed over, here and in `Say`, so a layout may leave out
// elements.
void Visible(core::IVTRefData& table, int id, bool visible) {
  if (table.Exist(id)) VTRefDataBaseExtension::SetVisible(table, id, visible);
}

void Say(core::IVTRefData& table, int id, const std::string& text) {
  if (table.Exist(id)) VTRefDataExtension::SetText(table, id, text);
}

// Null entries are skipped, and an empty list counts as owned. Owning 4 where 5 are asked fails
// the whole list.
bool OwnsAll(const List<Ptr<messages::VTQ_ResourceResponse>>& resources) {
  for (const auto& resource : resources) {
    if (resource && OwnedOfResource(resource) < resource->Num()) return false;
  }
  return true;
}

// A condition is met when its count is reached, or when the player holds what it asks for.
bool ConditionMet(const EventAward& condition) {
  // A resource list, even an empty one, decides alone; the condition's own count is then not
  // looked at.
  if (condition.ResourceList()) return OwnsAll(condition.ResourceList());
  return condition.Complete() >= condition.Total();
}

// Fills the reward cells under `mount`. Cells that exist are rebuilt at once; a call during a load
// does nothing, as the load builds the event it was started with. `cells` and `loading` are
// members of the owner passed by reference, so they live only as long as `self` does.
void ShowRewards(core::IVTRefData& table, int mount, Ref<ui::ResourcePrefabControl>& cells,
                 bool& loading, float scale, const Ptr<BelleEvent>& event,
                 const Ref<engine::Component>& self, bool centred = false) {
  if (!event) return;
  if (cells) return cells->Build(event->ResourceList());
  if (loading || !table.Exist(mount)) return;
  // The cells of an owner gone meanwhile are left to the scene.
  ui::ViewUtils::LoadAwards(
      Ref<engine::Transform>(table.GetEngineElementTransform(mount)), loading,
      [self, &cells, scale, centred, event](const Ref<ui::ResourcePrefabControl>& loaded) {
        // `self` must be tested before `cells` is touched, because `cells` lies inside the owner.
        if (!self || !loaded) return;
        cells = loaded;
        loaded->StyleItemScale(scale);
        if (centred) loaded->StylePivot(ui::Pivot::Center);
        loaded->Build(event->ResourceList());
      });
}

}  // namespace

// The lower state comes first, so open events (0) stand before finished ones (1), and ids settle
// ties: state 0 with id 7 comes before state 1 with id 2.
bool EventBefore(const BelleEvent& a, const BelleEvent& b) {
  if (a.State() != b.State()) return a.State() < b.State();
  return a.Id() < b.Id();
}

void SortEvents(List<Ptr<BelleEvent>>& events) {
  if (!events) return;
  std::sort(events.Items().begin(), events.Items().end(),
            [](const Ptr<BelleEvent>& a, const Ptr<BelleEvent>& b) {
              // Null entries go to the end. Two nulls give false both ways, as a strict ordering
              // for `std::sort` demands.
              if (!a || !b) return static_cast<bool>(a);
              return EventBefore(*a, *b);
            });
}

// A condition row. -----------------------------------------------------------------------

void ConcubineEventProgressItem::Init(const Ptr<EventAward>& condition, int32_t eventState) {
  // Stored before the guard, since the cells' load finishes later and reads the state from here,
  // not from the time it began.
  _state = eventState;
  Ref<core::IVTRefData> table = RefData();
  if (!condition || !table) return;
  Say(*table, IdLabel, std::to_string(condition->Id()));
  Say(*table, NameLabel, condition->Name().Str());
  const bool finished = eventState == kFinished;
  // Finishing overrides the count. An open condition at 3 of 5 reads "[FF0000]3[-][00FF00]/5[-]";
  // once the event is finished the same condition reads "[00FF00]5[-][00FF00]/5[-]".
  const bool met = condition->Complete() >= condition->Total() || finished;
  const std::string colour = met ? "[00FF00]" : "[FF0000]";
  Say(*table, ProgressLabel,
      Format("{0}{1}[-][00FF00]/{2}[-]", colour,
             finished ? condition->Total() : condition->Complete(), condition->Total()));
  const auto& resources = condition->ResourceList();
  if (!resources) {
    // A reached condition keeps its green count beside the mark: a done event shows every
    // condition as its total over its total.
    Visible(*table, DoneMark, met);
    Visible(*table, ProgressLabel, true);
    return;
  }
  // For a resource condition the cells take the place of the count, so its text is emptied.
  Say(*table, ProgressLabel, "");
  // A condition that lists no resources names none: its own name stays.
  if (!resources.Empty() && resources[0]) Say(*table, NameLabel, resources[0]->Resource().Str());
  // A finished event counts as owned whatever the player holds now, since the resources may have
  // been spent on it.
  const bool owned = finished || OwnsAll(resources);
  Visible(*table, DoneMark, owned);
  Visible(*table, CellMount, !owned);
  // Cells already there or on their way end the method here, so two loads never run side by side
  // for one row.
  if (_ctrl || loading_ || !table->Exist(CellMount)) return;
  loading_ = true;
  ui::ViewUtils::LoadConsumable(Ref<engine::Transform>(table->GetEngineElementTransform(CellMount)),
                                [self = Ref<ConcubineEventProgressItem>(this),
                                 resources](const Ref<ui::ConsumablePrefabControl>& loaded) {
                                  if (!self) return;
                                  // The flag falls before the null check below, so after a failed
                                  // load a later `Init` can try again.
                                  self->loading_ = false;
                                  self->_ctrl = loaded;
                                  if (!loaded) return;
                                  loaded->StyleItemScale(kCellScale);
                                  // While the event is open the marks follow what the player holds,
                                  // so a resource gained meanwhile turns the row done.
                                  if (self->_state != kFinished) {
                                    // Attached before `Build`, so it is in place when the cells
                                    // are filled. A finished event gets no callback, because a
                                    // check of what the player holds could take its done mark
                                    // away.
                                    loaded->AttachCheckCallBack(vt::Bind(
                                        self.Get(), &ConcubineEventProgressItem::OnCellsChecked));
                                  }
                                  loaded->Build(resources);
                                });
}

// Keeps the rule `Init` set for resource rows: the done mark and the cells are never shown
// together.
void ConcubineEventProgressItem::OnCellsChecked(bool owned) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  Visible(*table, DoneMark, owned);
  Visible(*table, CellMount, !owned);
}

// The done mark itself holds the row's state, whether `Init` or `OnCellsChecked` set it last. A
// row whose layout has no mark can't be finished.
bool ConcubineEventProgressItem::CanFinishState() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(DoneMark)) return false;
  return VTRefDataBaseExtension::GetVisible(*table, DoneMark, true);
}

void ConcubineEventProgressItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ConcubineEventProgressItem>();
}

// The event screen. ----------------------------------------------------------------------

void ConcubineEventView::OnLoadedBackgroundComp(ui::VTUIBackground& background) {
  background.DisableBackgroundCloseEvent();
}

// Both start hidden until data decides. `UpdateLvPanelData` leaves the favour panel alone when an
// event has no favour condition, and relies on it being hidden from here to offer the finish
// button.
void ConcubineEventView::_OnAwake() {
  VTSceneViewer::_OnAwake();
  if (Ref<core::IVTRefData> table = RefData()) {
    Visible(*table, FavourPanel, false);
    Visible(*table, FinishButton, false);
  }
}

// Takes the heart template handed over by the list, unless the layout already has one;
// `UpdateLvPanelData` passes it on to the favour panel.
void ConcubineEventView::SetHeartElement(const Ref<engine::SceneObject>& heart) {
  Ref<core::IVTRefData> table = RefData();
  if (table && heart && !table->Exist(HeartTemplate)) {
    table->SetElement(HeartTemplate, engine::Value(heart));
  }
}

// Looked up on each call, so null is a normal answer when the layout has no panel. The cast is
// there because `RefData` is called on a non-const object.
Ref<ConcubineUpLVPanel> ConcubineEventView::Panel() const {
  Ref<core::IVTRefData> table = const_cast<ConcubineEventView*>(this)->RefData();
  if (!table || !table->Exist(FavourPanel)) return nullptr;
  Ref<engine::SceneObject> panel = table->GetEngineElementSceneObject(FavourPanel);
  return panel ? panel->GetComponent<ConcubineUpLVPanel>() : nullptr;
}

void ConcubineEventView::UpdateData() {
  Ref<core::IVTRefData> ref = RefData();
  if (!Resp || !ref) return;
  core::IVTRefData& table = *ref;
  Say(table, NameLabel, Resp->Name().Str());
  // A background picked through `OnChangeBackground` wins over the event's own image, so a refresh
  // of the data doesn't undo the choice.
  if (table.Exist(Background)) {
    VTRefDataExtension::SetTexture(table, Background, _backgroundId.value_or(Resp->Image()),
                                   kUIImage, nullptr, kImagePriority);
  }
  Visible(table, FinishedMark, Resp->State() == kFinished);
  Say(table, RewardLabel, Resp->RewardDesc().Str());
  Say(table, StoryLabel, Resp->Describe().Str());
  // The rows filled here are what `UpdateLvPanelData` asks about readiness. An event without a
  // list leaves the rows as they were.
  if (Resp->AwardList()) {
    const int32_t state = Resp->State();
    VTRefDataExtension::UpdateListRef<ConcubineEventProgressItem, Ptr<EventAward>>(
        *this, ConditionRows, ConditionTemplate, concubineEventProgressItems, Resp->AwardList(),
        [state](ConcubineEventProgressItem& row, const Ptr<EventAward>& condition) {
          row.Init(condition, state);
        },
        nullptr, nullptr, true);
  }
  Visible(table, RewardMount, Resp->State() == 0);
  ShowRewards(table, RewardMount, resourcePrefabControl, isLoading, kRewardScale, Resp,
              Ref<engine::Component>(static_cast<engine::Component*>(this)), true);
}

// Decides between the favour panel and the finish button. Call it after `UpdateData`, or the
// readiness comes from rows of older data. `isUpdate` tells news about an open screen from its
// first fill.
void ConcubineEventView::UpdateLvPanelData(const Ptr<BelleData>& belle, bool isUpdate) {
  Ref<core::IVTRefData> ref = RefData();
  if (!Resp || !ref) return;
  core::IVTRefData& table = *ref;
  Ptr<EventAward> favour;
  if (Resp->AwardList()) {
    for (const Ptr<EventAward>& condition : Resp->AwardList()) {
      // The first favour condition counts; later ones are ignored.
      if (condition && condition->Type() == kFavourCondition) {
        favour = condition;
        break;
      }
    }
  }
  if (favour) {
    // At 40 of 100 the panel shows and the finish button stays away; at 100 of 100 the panel goes
    // and the button may come.
    Visible(table, FavourPanel, favour->Complete() < favour->Total());
    if (Ref<ConcubineUpLVPanel> panel = Panel()) {
      // The panel gets its heart template before its data, since the template is what hearts are
      // made from.
      panel->SetHeartElement(table.GetEngineElementSceneObject(HeartTemplate));
      panel->UpdateData(belle, isUpdate);
    }
  }
  // The panel's real visibility is read back instead of the favour condition, which also covers
  // events that have none and layouts without a panel.
  const bool panelShown =
      table.Exist(FavourPanel) && VTRefDataBaseExtension::GetVisible(table, FavourPanel, true);
  const bool finishShown = !panelShown && Resp->State() != kFinished;
  Visible(table, FinishButton, finishShown);
  if (finishShown) {
    bool ready = true;
    for (const Ref<ConcubineEventProgressItem>& row : concubineEventProgressItems) {
      // Inactive rows are left over from a longer list and have no say. One active row without its
      // mark is enough to disable the button, which still shows.
      if (row && row->Object().ActiveSelf() && !row->CanFinishState()) ready = false;
    }
    VTRefDataExtension::SetButtonState(
        table, FinishButton,
        ready ? ui::VTUITriggerState::Normal : ui::VTUITriggerState::ShowButDisable);
  }
  // The first fill passes `isUpdate` as false, so merely opening an event whose breach state is
  // set doesn't bring up the dialog.
  if (isUpdate && Resp->BreachState() && belle) {
    resources::DialogMgr::Instance()->ConcubineUpLvDialog(belle);
  }
}

void ConcubineEventView::_OnInit() {
  VTSceneViewer::_OnInit();
  const Ptr<messages::VTQ_FamilyResponse>& reply = VTThriftData();
  // Other replies open the screen too; the bubble is just for those that carry attribute texts.
  if (!reply || !reply->__isset.attrUpdateList || !reply->AttrUpdateList()) return;
  std::vector<std::string> texts;
  for (const protocol::String& text : reply->AttrUpdateList()) texts.push_back(text.Str());
  if (Ref<ConcubineUpLVPanel> panel = Panel()) panel->AttributeBubble(texts);
}

// Any code but `CloseKey` asks the server to finish the event. The event's state isn't changed
// here.
void ConcubineEventView::OnFunction(int code) {
  if (code == CloseKey) return OnBack();
  if (!Resp) return;
  SendFamily(FinishEvent, Resp->Belle_id(), Resp->Id());
}

// The callback comes after the base has handled the closing, so the list starts its animation once
// this screen is on its way out.
void ConcubineEventView::OnBack() {
  VTSceneViewer::OnBack();
  if (OnCloseCallBack) OnCloseCallBack();
}

void ConcubineEventView::OnChangeBackground() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(OtherBackground)) return;
  // The id is remembered as well as shown, because `UpdateData` sets the texture anew each time it
  // runs.
  _backgroundId = table->GetElement<int32_t>(OtherBackground);
  VTRefDataExtension::SetTexture(*table, Background, *_backgroundId, kUIImage, nullptr,
                                 kImagePriority);
}

void ConcubineEventView::OnChangeBackground1() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !Resp) return;
  VTRefDataExtension::SetTexture(*table, Background, Resp->Image(), kUIImage, nullptr,
                                 kImagePriority);
}

void ConcubineEventView::Describe(engine::ComponentRegistry& registry) {
  ConcubineEventProgressItem::Describe(registry);
  registry.Register<ConcubineEventView>([](engine::ComponentDescriber<ConcubineEventView>& d) {
    ui::DescribeScreen<ConcubineEventView>(d);
    // The two methods are registered under these strings, so whatever calls them by name depends
    // on the exact spelling.
    d.Method("OnChangeBackground", &ConcubineEventView::OnChangeBackground);
    d.Method("OnChangeBackground1", &ConcubineEventView::OnChangeBackground1);
  });
}

// An event card. -------------------------------------------------------------------------

void ConcubineEventItem::Init(const Ptr<BelleEvent>& event) {
  // Set even when the event is null: the card then ignores clicks, and `KeepEachCardsEvent` passes
  // it over.
  Response = event;
  Ref<core::IVTRefData> ref = RefData();
  if (!event || !ref) return;
  core::IVTRefData& table = *ref;
  Say(table, NameLabel, event->Name().Str());
  Say(table, RewardLabel, event->RewardDesc().Str());
  if (table.Exist(Picture)) {
    VTRefDataExtension::SetTexture(table, Picture, event->Image(), kUIImage, nullptr,
                                   kImagePriority);
  }
  Visible(table, FinishedMark, event->State() == kFinished);
  // Mark and shine are cleared first because cards are reused: a card that shone for an open event
  // must not go on shining for a finished one.
  Visible(table, ReadyMark, false);
  if (table.Exist(Picture)) VTRefDataExtension::SetTextureShiny(table, Picture, false);
  if (event->State() != kFinished && event->AwardList()) {
    // Starts true and falls with the first unmet condition, so an event with an empty condition
    // list counts as ready, while one without a list does not.
    bool ready = true;
    for (const Ptr<EventAward>& condition : event->AwardList()) {
      if (condition && !ConditionMet(*condition)) ready = false;
    }
    // An event the player can finish now shines.
    if (table.Exist(Picture)) VTRefDataExtension::SetTextureShiny(table, Picture, ready);
    Visible(table, ReadyMark, ready);
  }
  // A reward text and reward cells exclude each other: the cells show just when the text is empty.
  Visible(table, RewardMount, event->RewardDesc().Str().empty());
  ShowRewards(table, RewardMount, resourcePrefabControl, isLoading, kRewardScale, event,
              Ref<engine::Component>(static_cast<engine::Component*>(this)));
}

void ConcubineEventItem::StartCardAnimation() {
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(EntryAnimation)) {
    VTRefDataExtension::StartAnimation(*table, EntryAnimation, false, true);
  }
}

// The state animation belongs to open events. For a finished one it is stopped, as the card may
// have been playing it before the finish.
void ConcubineEventItem::StartStateAnimation() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(StateAnimation) || !Response) return;
  if (Response->State() == kFinished) {
    VTRefDataExtension::StopAnimation(*table, StateAnimation, true, true);
  } else {
    VTRefDataExtension::StartAnimation(*table, StateAnimation);
  }
}

void ConcubineEventItem::SetItemAlpha(float alpha) {
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(Body)) VTRefDataExtension::SetAlpha(*table, Body, alpha);
}

// Fades the card's body to nothing and then calls `onFaded`. Without a body the callback runs at
// once, so that the steps waiting on it, such as the list's `Settle`, still follow.
void ConcubineEventItem::FadeOut(float seconds, Callback<void()> onFaded) {
  Ref<core::IVTRefData> table = RefData();
  Ref<engine::SceneObject> body = table ? table->GetEngineElementSceneObject(Body) : nullptr;
  if (!body) {
    if (onFaded) onFaded();
    return;
  }
  Ref<ui::TweenAlpha> fade = ui::TweenAlpha::Begin(*body, seconds, 0);
  if (fade) fade->SetOnFinished(std::move(onFaded));
}

void ConcubineEventItem::OnFunction(int code) {
  (void)code;
  // The code doesn't matter: any press opens the card's event, provided the card has one.
  if (Response && OnClickItem) OnClickItem(Ref<ConcubineEventItem>(this));
}

void ConcubineEventItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ConcubineEventItem>();
}

// The event list. ------------------------------------------------------------------------

void ConcubineEventListView::OnLoadedBackgroundComp(ui::VTUIBackground& background) {
  background.DisableBackgroundCloseEvent();
}

// Offers a heart template to the list, which `OpenItem` hands on to the event screen.
void ConcubineEventListView::SetHeartElement(const Ref<engine::SceneObject>& heart) {
  Ref<core::IVTRefData> table = RefData();
  if (table && heart && !table->Exist(HeartTemplate)) {
    table->SetElement(HeartTemplate, engine::Value(heart));
  }
}

void ConcubineEventListView::Init(const Ptr<BelleData>& belle) {
  Resp = belle;
  BindCards(true);
}

// Binds the record's events to the cards in one of three ways. `Init` asks for the staggered
// entry. `Settle` without a grid asks for a plain fill, laid out at once. `Settle` with a grid
// gives `onBound`, which keeps cards on their events, leaves the layout to the glide and takes
// over what follows the binding.
void ConcubineEventListView::BindCards(bool animate, std::function<void()> onBound) {
  Ref<core::IVTRefData> table = RefData();
  if (!Resp || !table) return;
  List<Ptr<BelleEvent>> events = Resp->BelleEventList();
  if (!events) return;
  SortEvents(events);
  if (onBound) events = KeepEachCardsEvent(events);
  float step = table->GetElement<float>(CardStep);
  // A missing or zero step would bring all the cards in at the same moment, so the default takes
  // its place.
  if (step <= 0) step = kDefaultCardStep;
  int position = 0;
  // On the first fill the cards come in one after another; their state animations start together
  // once the last one is in.
  dataCount = animate ? events.Count() : 0;
  // After a finish the grid places the cards itself, gliding; a layout now would make them jump.
  const bool layOut = !onBound;
  // The card callback captures this method's locals by reference, `position` among them, so it
  // counts on being called before the method returns.
  VTRefDataExtension::UpdateListRef<ConcubineEventItem, Ptr<BelleEvent>>(
      *this, Grid, CardTemplate, concubineEventItems, events,
      [&](ConcubineEventItem& card, const Ptr<BelleEvent>& event) {
        card.OnClickItem = vt::Bind(this, &ConcubineEventListView::OpenItem);
        // A card still waiting for its turn stays unseen; its entry fades it in. So does a card
        // made for an event that came with a finish, which fades in where it glides to.
        const bool fresh = !animate && !layOut && !card.Response;
        card.SetItemAlpha(animate || fresh ? 0 : 1);
        card.Init(event);
        if (fresh) card.StartCardAnimation();
        if (animate) {
          // The delayed call holds the card by reference count and the list through `Bind`. With a
          // step of 0.1 the third card, at position 2, comes in after 0.2 seconds.
          Ref<ConcubineEventItem> shown(&card);
          core::VTTickHelper::Waitfor(vt::Bind(this,
                                               [this, shown] {
                                                 if (shown) shown->StartCardAnimation();
                                                 CardAppeared();
                                               }),
                                      step * static_cast<float>(position), this);
        }
        ++position;
      },
      [this, onBound = std::move(onBound)] {
        // A given `onBound` replaces the start of the state animations; `SettleGrid` starts them
        // itself at its end. Otherwise they start here, unless cards are still to appear, in which
        // case the last `CardAppeared` does it.
        if (onBound) return onBound();
        if (dataCount <= 0) StartStateAnimations();
      },
      nullptr, layOut);
}

// Counts the staggered cards down: with three of them the count goes 3, 2, 1, 0 and the last step
// starts the state animations. The guard stops delayed calls from an earlier fill after a plain
// one has set the count to 0.
void ConcubineEventListView::CardAppeared() {
  if (dataCount <= 0) return;
  if (--dataCount == 0) StartStateAnimations();
}

void ConcubineEventListView::StartStateAnimations() {
  for (const Ref<ConcubineEventItem>& card : concubineEventItems) {
    if (card && card->Object().ActiveSelf()) card->StartStateAnimation();
  }
}

void ConcubineEventListView::OpenItem(Ref<ConcubineEventItem> card) {
  if (!card) return;
  // Remembered for `ProcessAnimation`, which has to know on return which card to fade.
  _currentItem = card;
  // Event and record are taken now, so the screen shows what was clicked even if the list changes
  // while it loads.
  Ptr<BelleEvent> event = card->Response;
  Ptr<BelleData> belle = Resp;
  Ref<engine::SceneObject> heart =
      RefData() ? RefData()->GetEngineElementSceneObject(HeartTemplate) : nullptr;
  resources::SceneMgr::Instance()->LoadAsync(
      kConcubineEventScene,
      vt::Bind(this, [this, event, belle, heart](Ref<ui::IVTSceneViewer> screen) {
        Ref<ConcubineEventView> view = RefCast<ConcubineEventView>(screen);
        if (!view) return;
        // Everything the screen needs is set before its two updates: both return early without
        // `Resp`, and the second passes on the heart.
        view->OnCloseCallBack = vt::Bind(this, &ConcubineEventListView::ProcessAnimation);
        view->SetHeartElement(heart);
        view->Resp = event;
        view->UpdateData();
        view->UpdateLvPanelData(belle, false);
      }));
}

// Merely notes that news came. The cards are behind the event screen at that time, so the
// animation waits for its closing; false leaves an earlier note standing.
void ConcubineEventListView::UpdateData(bool arrived) {
  if (arrived) _needPlayAnimation = true;
}

// Coming back from an event finished meanwhile: its card fades, then the cards glide to their
// new order.
void ConcubineEventListView::ProcessAnimation() {
  // Needs both the news and a finished event on the opened card: closing an event that is still
  // open, or one that was finished long before without news, moves nothing.
  const bool play = _currentItem && _currentItem->Response &&
                    _currentItem->Response->State() == kFinished && _needPlayAnimation;
  // Cleared in either case, so that old news can't start the animation at a later closing.
  _needPlayAnimation = false;
  if (!play) return;
  // The grid is switched to custom sorting for the glide alone, and `SettleGrid` switches it back.
  // A grid still in that mode from a glide under way is already set up.
  if (Ref<ui::UIGrid> grid = CardGrid(); grid && grid->sorting != ui::UIGrid::Sorting::Custom) {
    grid->sorting = ui::UIGrid::Sorting::Custom;
    grid->onCustomSort = vt::Bind(this, &ConcubineEventListView::CompareCards);
    const float spring = RefData() ? RefData()->GetElement<float>(GlideSpring) : 0;
    // A layout without a positive value keeps the grid's own speed.
    if (spring > 0) grid->SetSmoothlyValue(spring);
    grid->animateSmoothly = true;
  }
  _currentItem->FadeOut(kFadeSeconds, vt::Bind(this, &ConcubineEventListView::Settle));
}

// Orders the grid's children as `EventBefore` orders events. Cards without an event go last: with
// just the left one set the result is 0 - 1 = -1, with just the right one 1, and with neither 0.
int ConcubineEventListView::CompareCards(engine::Transform& a, engine::Transform& b) {
  Ref<ConcubineEventItem> first = a.Object().GetComponent<ConcubineEventItem>();
  Ref<ConcubineEventItem> second = b.Object().GetComponent<ConcubineEventItem>();
  const Ptr<BelleEvent> left = first ? first->Response : nullptr;
  const Ptr<BelleEvent> right = second ? second->Response : nullptr;
  if (!left || !right) return static_cast<int>(static_cast<bool>(right)) - static_cast<bool>(left);
  if (EventBefore(*left, *right)) return -1;
  return EventBefore(*right, *left) ? 1 : 0;
}

Ref<ui::UIGrid> ConcubineEventListView::CardGrid() {
  Ref<core::IVTRefData> table = RefData();
  return table ? table->GetEngineElement<ui::UIGrid>(Grid) : nullptr;
}

// Runs once the finished card has faded. The cards are ordered and the glide started first, then
// the faded card is made visible again to glide with the rest, and at last the events are bound,
// which adds cards for new ones. Without a grid there is nothing to glide, and a plain fill does
// the ordering.
void ConcubineEventListView::Settle() {
  Ref<ui::UIGrid> grid = CardGrid();
  if (!grid) return BindCards(false);
  OrderCards();
  grid->Reposition();
  if (_currentItem) _currentItem->SetItemAlpha(1);
  BindCards(false, [this] { StartRoutine(SettleGrid()); });
}

// Sorts the list and the scene's children together, since a plain grid layout goes by sibling
// order. Cards without an event end up last.
void ConcubineEventListView::OrderCards() {
  std::sort(concubineEventItems.begin(), concubineEventItems.end(),
            [](const Ref<ConcubineEventItem>& a, const Ref<ConcubineEventItem>& b) {
              if (!a || !b || !a->Response || !b->Response)
                return a && a->Response && !(b && b->Response);
              return EventBefore(*a->Response, *b->Response);
            });
  int sibling = 0;
  for (const Ref<ConcubineEventItem>& card : concubineEventItems) {
    // Null entries take no index, so the siblings stay numbered without gaps.
    if (card) card->GetTransform().SetSiblingIndex(sibling++);
  }
}

// The events in the cards' order, each card keeping the event it shows, and the events no card
// shows yet after them, for new cards.
List<Ptr<BelleEvent>> ConcubineEventListView::KeepEachCardsEvent(
    const List<Ptr<BelleEvent>>& sorted) const {
  // With cards showing events 4 and 2 and the sorted events 1, 2, 4, the result is 4, 2, 1: no
  // card changes its content in mid-glide, and event 1 gets a new card at the end.
  auto ordered = List<Ptr<BelleEvent>>::Make();
  for (const Ref<ConcubineEventItem>& card : concubineEventItems) {
    if (!card || !card->Response) continue;
    // Events are matched as objects, not by id, so a card keeps its event only if the record still
    // holds the same object.
    if (std::find(sorted.begin(), sorted.end(), card->Response) != sorted.end())
      ordered.Add(card->Response);
  }
  for (const Ptr<BelleEvent>& event : sorted) {
    if (std::find(ordered.begin(), ordered.end(), event) == ordered.end()) ordered.Add(event);
  }
  return ordered;
}

// Waits for the newly bound cards to settle, lets the grid sort them in, then takes the grid back
// to its plain layout.
engine::Routine ConcubineEventListView::SettleGrid() {
  for (int frame = 0; frame < kSettleFrames; ++frame) co_await engine::WaitEndOfFrame();
  Ref<ui::UIGrid> grid = CardGrid();
  if (grid) {
    // This pass still sorts by event, so cards added at the end of the list glide to their proper
    // places.
    grid->Reposition();
    // The plain layout follows the cards' order, which is the events' order once more.
    OrderCards();
    // Leaving custom mode also lets `ProcessAnimation` set the grid up afresh at the next finish.
    grid->sorting = ui::UIGrid::Sorting::None;
    grid->onCustomSort = nullptr;
    grid->animateSmoothly = false;
  }
  // Comes last and runs even without a grid, as `BindCards` left this start to its `onBound`.
  StartStateAnimations();
}

void ConcubineEventListView::_OnFunction(int keyEvent) {
  if (keyEvent == CloseKey) OnBack();
}

void ConcubineEventListView::Describe(engine::ComponentRegistry& registry) {
  // The card is registered along with its list, just as the condition row is with the event
  // screen.
  ConcubineEventItem::Describe(registry);
  registry.Register<ConcubineEventListView>(ui::DescribeScreen<ConcubineEventListView>);
}

}  // namespace vt::family
