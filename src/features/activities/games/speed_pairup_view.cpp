/*
 * Drives the card pairing screen from server answers: _OnInit chooses by RespType which parts to
 * redraw, and the player's choices go back through RequestFactory. A tap runs from the card's
 * OnFunction to the view's OnClickCard, which opens the card, gathers its index in indexList and
 * sends the pair after a delay. The Judged answer leads to PairResult or TurnBack, and indexList
 * stays full until one of them empties it, which is what refuses further cards meanwhile.
 * _activityState must be set before the cards are filled. Reward cells, markers and the cost
 * control arrive through load callbacks, guarded by loading flags.
 */
#include "features/activities/games/speed_pairup_view.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

#include "app/config/const_dict.h"
#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "features/activities/games/play_timeline.h"
#include "net/request_factory.h"
#include "protocol/item/resource.h"
#include "resources/dialogs/dialog_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/costs/consumable_prefab_control.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/ref_data_setters.h"
#include "ui/framework/components/rewards/milestone_reward.h"
#include "ui/framework/components/view_utils.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/core/ui_widget.h"

namespace vt::activities {
namespace {

using core::VTRefDataBaseExtension;
using messages::SpeedPairup;
using messages::SpeedPairupRewardInfo;
using messages::VTQ_ResourceResponse;
using messages::VTQ_SpeedPairupResponse;
using ui::MilestoneReward;
using ui::VTRefDataExtension;

constexpr uint8_t kHintIndex = 0;
constexpr int8_t kHintShowType = 2;
constexpr int32_t kDefaultHintTemplate = 0;
constexpr size_t kCardsPerTry = 2;
constexpr float kMilestoneCellScale = 0.75f;
constexpr float kCostCellScale = 0.8f;

std::string Text(int id) {
  return app::ConstDict::Instance()->Get(id);
}

using ui::components::Visible;

// A reward cell on a card or a milestone shows the item and its count alone: no name, no
// description, no stock.
void HideCellExtras(ui::ItemCellView& cell) {
  // Callers run this after SetData, on first load and on reuse alike, so a refilled cell ends with
  // the same three labels hidden. A cell without ref data gets the mode alone.
  cell.SetMode(ui::ItemCellView::Mode::Simple);
  if (Ref<core::IVTRefData> parts = cell.RefData()) {
    Visible(*parts, ui::ItemCellView::NameLabel, false);
    Visible(*parts, ui::ItemCellView::DescLabel, false);
    Visible(*parts, ui::ItemCellView::HaveNeedLabel, false);
  }
}

// A marker laid under `mount` draws over the reward cells already there: pooled cells keep the
// depths of the screen they last showed in, so its parts start just above the highest of them.
void LiftOverCells(engine::SceneObject& marker, engine::SceneObject& mount) {
  // The smallest int stands for "no other widget found". It is tested before the subtraction
  // below, which could overflow with it.
  int top = std::numeric_limits<int>::min();
  for (const Ref<ui::UIWidget>& part : mount.GetComponentsInChildren<ui::UIWidget>(true)) {
    // The marker is itself a child of mount, so its own widgets are left out. Counted in, they
    // could raise top and lift the marker further than the cells require.
    if (part && !part->GetTransform().IsChildOf(marker.GetTransform())) {
      top = std::max(top, part->depth());
    }
  }
  std::vector<Ref<ui::UIWidget>> parts = marker.GetComponentsInChildren<ui::UIWidget>(true);
  if (parts.empty() || top == std::numeric_limits<int>::min()) return;
  int lowest = std::numeric_limits<int>::max();
  for (const Ref<ui::UIWidget>& part : parts) lowest = std::min(lowest, part->depth());
  // One shift for the whole marker keeps the order among its parts. With cells up to depth 12 and
  // marker parts at 3 and 5, lift is 12 + 1 - 3 = 10 and the parts move to 13 and 15. A lift of 0
  // or less means the lowest part is above the cells already.
  const int lift = top + 1 - lowest;
  if (lift <= 0) return;
  for (const Ref<ui::UIWidget>& part : parts) part->SetDepth(part->depth() + lift);
}

}  // namespace

// The Refresh methods called from here use the reply, and in several cases the ref data, without
// testing them. They rely on the check below having passed.
void SpeedPairupView::_OnInit() {
  const Ptr<VTQ_SpeedPairupResponse>& reply = VTThriftData();
  if (!reply || !RefData()) return;
  switch (reply->RespType()) {
    case Opening:
      if (reply->__isset.desc) _helpContent = reply->Desc().Str();
      // The state goes first because the card fill reads _activityState to decide whether found
      // cards get their marker. Filled with the earlier value, a board resumed in mid-game would
      // miss them.
      RefreshActivityState();
      RefreshCards(true);
      RefreshMilestones();
      RefreshCost();
      RefreshShow();
      RefreshCount();
      RefreshMilestoneLabel();
      return;
    case Started:
      RefreshActivityState();
      RefreshCards(false);
      RefreshShow();
      RefreshCount();
      return;
    case Judged:
      // Stored before PairResult, which takes the cards to mark from upLists.
      if (reply->__isset.upLists) upLists = reply->UpLists();
      if (reply->__isset.upState) {
        PairResult();
      } else if (!indexList.empty()) {
        // A judgement without a result would hold the turned cards and refuse every later tap:
        // they turn back as after a mismatch.
        TurnBack();
      }
      RefreshMilestones();
      RefreshCount();
      RefreshMilestoneLabel();
      return;
    case Claimed: return RefreshMilestones();
    // Handled like Started, with the cost redrawn as well.
    case PaidStarted:
      RefreshActivityState();
      RefreshCards(false);
      RefreshCost();
      RefreshShow();
      RefreshCount();
      return;
    default: return;
  }
}

void SpeedPairupView::RefreshActivityState() {
  const Ptr<VTQ_SpeedPairupResponse>& reply = VTThriftData();
  // The server leaves out a state of 0: an answer without one is a game not started.
  _activityState = reply->State();
}

// An answer without a card list leaves the board as it is. isInit is true for Opening, where
// face-down cards are just hidden, and false after a start, where they also play their turn-down
// timeline.
void SpeedPairupView::RefreshCards(bool isInit) {
  const Ptr<VTQ_SpeedPairupResponse>& reply = VTThriftData();
  if (!reply->__isset.speedPairups) return;
  const int32_t state = reply->State();
  VTRefDataExtension::UpdateListRef<SpeedPairupItem, Ptr<SpeedPairup>>(
      *this, CardGrid, CardTemplate, SpeedPairupItems, reply->SpeedPairups(),
      [this, isInit](SpeedPairupItem& card, const Ptr<SpeedPairup>& record) {
        // Init must run before the test below, since it copies the record's state into card.State.
        card.Init(record, isInit);
        if ((_activityState == Playing || _activityState == Over) &&
            card.State == SpeedPairupItem::FoundState) {
          card.ShowFoundMarker();
        }
        card.OnClickCard = [keeper = Ref<SpeedPairupView>(this)](SpeedPairupItem& tapped) {
          if (keeper) keeper->OnClickCard(tapped);
        };
      },
      [this, state] {
        // Colliders are set in one pass after the fill. The found test has to stay last: while the
        // state is Playing, a found card is first enabled by the line before and then disabled
        // again. In the Over state the other cards keep the collider setting they had.
        for (const Ref<SpeedPairupItem>& card : SpeedPairupItems) {
          if (!card) continue;
          if (state == NotStarted) card->EnableCardCollider(false);
          if (state == Playing) card->EnableCardCollider(true);
          if (card->State == SpeedPairupItem::FoundState) card->EnableCardCollider(false);
        }
      },
      nullptr, true);
}

// An answer without milestone infos leaves the rows and the stored list untouched.
void SpeedPairupView::RefreshMilestones() {
  const Ptr<VTQ_SpeedPairupResponse>& reply = VTThriftData();
  if (!reply->__isset.speedPairupRewardInfos) return;
  SpeedPairupRewardInfos = reply->SpeedPairupRewardInfos();
  VTRefDataExtension::UpdateListRef<SpeedPairupRewardItem, Ptr<SpeedPairupRewardInfo>>(
      *this, MilestoneList, MilestoneTemplate, SpeedPairupRewardItems, SpeedPairupRewardInfos,
      [this](SpeedPairupRewardItem& milestone, const Ptr<SpeedPairupRewardInfo>& info) {
        // The row reports a tap on a claimable reward here, and the view sends the request,
        // because the type id comes from the view's reply.
        milestone.OnClickCard = [keeper = Ref<SpeedPairupView>(this)](SpeedPairupRewardItem& m) {
          if (keeper) keeper->ClaimMilestone(m);
        };
        milestone.Init(info);
      },
      nullptr, nullptr, true);
}

// Sends the milestone's id with no card indexes. Nothing is marked locally: the row changes when
// an answer brings new infos through RefreshMilestones.
void SpeedPairupView::ClaimMilestone(SpeedPairupRewardItem& milestone) {
  const Ptr<VTQ_SpeedPairupResponse>& reply = VTThriftData();
  if (!milestone.Resp || !reply) return;
  net::RequestFactory::SendVTQ_SpeedPairupRequest(MilestoneReward::kClaimOperation,
                                                  reply->Type_id(), nullptr, milestone.Resp->Id());
}

// The cost control is loaded at the first answer that carries a cost and kept in control, so later
// answers just rebuild it.
void SpeedPairupView::RefreshCost() {
  const Ptr<VTQ_SpeedPairupResponse>& reply = VTThriftData();
  if (!reply->__isset.changeResource) return;
  if (control) return control->Build(reply->ChangeResource());
  Ref<core::IVTRefData> table = RefData();
  engine::Transform* mount = table->GetEngineElementTransform(CostMount);
  // loadingCost stops a second answer from starting another load while the first is pending. The
  // callback reads the newest reply, so the second answer's cost is not lost.
  if (!mount || loadingCost) return;
  loadingCost = true;
  Ref<SpeedPairupView> self(this);
  ui::ViewUtils::LoadConsumable(
      Ref<engine::Transform>(mount), [self](const Ref<ui::ConsumablePrefabControl>& cost) {
        if (!self || !cost) return;
        self->loadingCost = false;
        // The check callback is attached before Build, so EnableCost is in place for whatever the
        // first build reports.
        cost->AttachCheckCallBack(Bind(self.Get(), &SpeedPairupView::EnableCost));
        self->control = cost;
        cost->StyleItemScale(kCostCellScale);
        // The cost as the latest answer names it.
        const Ptr<VTQ_SpeedPairupResponse>& now = self->VTThriftData();
        if (now && now->ChangeResource()) cost->Build(now->ChangeResource());
      });
}

// Turns the paid start button normal or disabled according to whether the cost is owned. While
// CostMount is hidden, as RefreshShow leaves it outside NotStarted, the report is ignored and the
// button keeps its state.
void SpeedPairupView::EnableCost(bool owned) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(CostMount) || !table->Exist(PayStartButton)) return;
  if (!VTRefDataBaseExtension::GetVisible(*table, CostMount, true)) return;
  VTRefDataExtension::SetButtonState(
      *table, PayStartButton,
      owned ? ui::VTUITriggerState::Normal : ui::VTUITriggerState::ShowButDisable);
}

// Start buttons and cost belong to the time before a game, the attempts label to the time during
// and after it. RefreshCount supplies that label's text.
void SpeedPairupView::RefreshShow() {
  const Ptr<VTQ_SpeedPairupResponse>& reply = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  const int32_t state = reply->State();
  Visible(*table, PayStartButton, state == NotStarted);
  Visible(*table, StartButton, state == NotStarted);
  Visible(*table, CostMount, state == NotStarted);
  Visible(*table, AttemptsLabel, state == Playing || state == Over);
}

// Without a count in the answer, both the label and _lossPairUpNumber keep their last values.
void SpeedPairupView::RefreshCount() {
  const Ptr<VTQ_SpeedPairupResponse>& reply = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (reply->__isset.lossPairUpNumber) {
    VTRefDataExtension::SetTextFormat(*table, AttemptsLabel, Text(kAttemptsText),
                                      reply->LossPairUpNumber());
    _lossPairUpNumber = reply->LossPairUpNumber();
  }
  // Comes after the count because both write AttemptsLabel: once the game is over, this text
  // replaces the number.
  if (reply->State() == Over) VTRefDataExtension::SetText(*table, AttemptsLabel, Text(kOverText));
}

void SpeedPairupView::RefreshMilestoneLabel() {
  const Ptr<VTQ_SpeedPairupResponse>& reply = VTThriftData();
  if (!reply->__isset.canGetNumber) return;
  VTRefDataExtension::SetTextFormat(*RefData(), MilestoneLabel, Text(kMilestoneText),
                                    reply->CanGetNumber());
}

// Example: the first tap makes indexList one long and opens the card. The second makes it two
// long, opens the card and schedules the request. A third makes it three long, is taken off again
// and leaves its card closed.
void SpeedPairupView::OnClickCard(SpeedPairupItem& card) {
  // The count comes from the server's answers and is not lowered by a tap. It starts at 0, so taps
  // are met with the hint until an answer has set it.
  if (_lossPairUpNumber < 1) {
    return resources::DialogMgr::Instance()->AddHint(Text(kNoAttemptsText), kHintIndex, 0, true,
                                                     kHintShowType, kDefaultHintTemplate);
  }
  indexList.push_back(card.Index);
  // A third card waits until the pending pair has been judged.
  if (indexList.size() > kCardsPerTry) {
    indexList.pop_back();
    return;
  }
  currentClick = Ref<SpeedPairupItem>(&card);
  // With its collider off, the opened card cannot be tapped again and pair with itself. TurnBack
  // switches it on again after a mismatch.
  card.EnableCardCollider(false);
  card.CardOpen();
  if (indexList.size() != kCardsPerTry) return;
  const int32_t typeId = card.Resp ? card.Resp->Type_id() : 0;
  // The indexes are copied now and captured by value, so the delayed request carries this pair
  // whatever becomes of indexList in the meantime.
  auto indexes = List<int32_t>::Make();
  for (int32_t index : indexList) indexes.Add(index);
  core::VTTickHelper::Waitfor(Bind(this,
                                   [typeId, indexes] {
                                     net::RequestFactory::SendVTQ_SpeedPairupRequest(
                                         PairOperation, typeId, indexes, 0);
                                   }),
                              kPairRequestDelay, this);
}

// Turns the tapped cards down in two waits: after kTurnBackDelay (1.0) they close, and after a
// further kNextTryDelay (0.3) indexList is cleared. Until then OnClickCard still counts them and
// refuses new cards, so a new try can begin 1.3 after this call.
void SpeedPairupView::TurnBack() {
  core::VTTickHelper::Waitfor(
      Bind(this,
           [this] {
             for (const Ref<SpeedPairupItem>& card : SpeedPairupItems) {
               if (!card || !card->Resp) continue;
               // The cards to close are found through indexList, so it must still hold the pair
               // when this runs. That is why it is cleared in the inner wait and not on entry.
               if (std::find(indexList.begin(), indexList.end(), card->Resp->Index()) ==
                   indexList.end()) {
                 continue;
               }
               card->CardClose();
               card->EnableCardCollider(true);
             }
             core::VTTickHelper::Waitfor(Bind(this, [this] { indexList.clear(); }), kNextTryDelay,
                                         this);
           }),
      kTurnBackDelay, this);
}

// An UpState other than kPair is a mismatch. For a pair, the matching cards play their found
// timeline and get the marker; their State stays as filled until a later board answer brings the
// new records.
void SpeedPairupView::PairResult() {
  const Ptr<VTQ_SpeedPairupResponse>& reply = VTThriftData();
  if (reply->UpState() != kPair) return TurnBack();
  if (upLists) {
    for (const Ptr<SpeedPairup>& pair : upLists) {
      if (!pair) continue;
      for (const Ref<SpeedPairupItem>& card : SpeedPairupItems) {
        if (!card || !card->Resp || card->Resp->Index() != pair->Index()) continue;
        card->LuckyOpen();
        card->ShowFoundMarker();
      }
    }
  }
  // No wait is needed after a pair, so the next try may start at once. The paired cards keep the
  // disabled collider they got when tapped.
  currentClick = nullptr;
  indexList.clear();
}

void SpeedPairupView::HandleGotoMsg(const std::string& text) {
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataExtension::SetText(*table, GotoLabel, text);
  }
}

// Keys become requests or local actions. The screen does not change its own state on a start; it
// waits for the Started or PaidStarted answer. Without a reply the type id sent is 0.
void SpeedPairupView::_OnFunction(int keyEvent) {
  const Ptr<VTQ_SpeedPairupResponse>& reply = VTThriftData();
  const int32_t typeId = reply ? reply->Type_id() : 0;
  switch (keyEvent) {
    case PayStartKey:
      return net::RequestFactory::SendVTQ_SpeedPairupRequest(PaidStartOperation, typeId, nullptr,
                                                             0);
    case StartKey:
      return net::RequestFactory::SendVTQ_SpeedPairupRequest(StartOperation, typeId, nullptr, 0);
    case HelpKey:
      if (auto help = ui::Service<ui::IHelpService>()) help->OpenView(_helpContent, false, "");
      return;
    case CloseKey: return OnBack();
    default: return;
  }
}

// A card. ------------------------------------------------------------------------------------

void SpeedPairupItem::Init(const Ptr<SpeedPairup>& speedPairup, bool isInit) {
  // Called again when the board is refilled, so the record, index and state are replaced while the
  // cell already made is kept. A null record leaves the card as it was.
  if (!speedPairup) return;
  Resp = speedPairup;
  Index = speedPairup->Index();
  State = speedPairup->State();
  const bool faceDown = State == FaceDown;
  if (faceDown && !isInit) CardClose();
  if (const Ptr<VTQ_ResourceResponse>& reward = speedPairup->Res()) {
    // One reward cell serves the card for good: it is refilled if present, and requested from the
    // pool if no request is pending. A refill during loading needs nothing more, because the
    // callback reads Resp when the cell arrives.
    if (_cacheItem) {
      _cacheItem->SetData(reward);
      HideCellExtras(*_cacheItem);
    } else if (!loadingCell) {
      loadingCell = true;
      VTRefDataBaseExtension::InstantiatePoolUnitRef<ui::ItemCellView, Ptr<VTQ_ResourceResponse>>(
          *this, Face, ui::ItemCellView::kCellPrefab, VTRefDataExtension::kUIComponentResType,
          reward, [this](ui::ItemCellView& cell, const Ptr<VTQ_ResourceResponse>&) {
            loadingCell = false;
            _cacheItem = Ref<ui::ItemCellView>(&cell);
            // The card's reward as it stands once the cell arrives.
            cell.SetData(Resp ? Resp->Res() : nullptr);
            cell.SetClickEvent(Unbound<void(Ref<ui::ItemCellView>)>(
                [](Ref<ui::ItemCellView> tapped) { ui::ViewUtils::ShowItemTip(tapped); }));
            HideCellExtras(cell);
          });
    }
  }
  // Hides the face at once, whether or not a turn-down timeline was started above.
  if (faceDown) ShowFace(false);
}

void SpeedPairupItem::ShowFace(bool shown) {
  if (Ref<core::IVTRefData> table = RefData()) Visible(*table, Face, shown);
}

// The face is shown when the turn ends. If the template lacks the timeline, PlayTimeline calls
// back immediately and the card still opens.
void SpeedPairupItem::CardOpen() {
  if (Ref<core::IVTRefData> table = RefData()) {
    PlayTimeline(
        *table, TurnUp,
        [self = Ref<SpeedPairupItem>(this)] {
          if (self) self->ShowFace(true);
        },
        *this);
  }
}

// The reverse of CardOpen: the face stays until the turn-down timeline has ended.
void SpeedPairupItem::CardClose() {
  if (Ref<core::IVTRefData> table = RefData()) {
    PlayTimeline(
        *table, TurnDown,
        [self = Ref<SpeedPairupItem>(this)] {
          if (self) self->ShowFace(false);
        },
        *this);
  }
}

// No callback is needed, since the face is already up when a pair is confirmed.
void SpeedPairupItem::LuckyOpen() {
  if (Ref<core::IVTRefData> table = RefData()) PlayTimeline(*table, Found, nullptr, *this);
}

void SpeedPairupItem::BadOpen(std::function<void()> waitCallback) {
  if (Ref<core::IVTRefData> table = RefData())
    PlayTimeline(*table, TurnUp, std::move(waitCallback), *this);
}

// Templates without a collider element are left alone.
void SpeedPairupItem::EnableCardCollider(bool isEnable) {
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(Collider)) {
    VTRefDataExtension::SetBoxColliderEnable(*table, Collider, isEnable);
  }
}

// Every later board fill names the found cards again: the marker is laid once.
void SpeedPairupItem::ShowFoundMarker() {
  // A marker already laid is just switched on. loadingMarker covers the time before that, when
  // PairResult and a board fill may both ask for one.
  if (marker) return marker->SetActive(true);
  Ref<core::IVTRefData> table = RefData();
  engine::Transform* mount = table ? table->GetEngineElementTransform(Face) : nullptr;
  if (!mount || loadingMarker) return;
  loadingMarker = true;
  Ref<SpeedPairupItem> self(this);
  ui::ViewUtils::LoadComponent(SpeedPairupView::kFoundMarker, Ref<engine::Transform>(mount),
                               [self](const Ref<engine::SceneObject>& loaded) {
                                 if (!self) return;
                                 self->loadingMarker = false;
                                 self->marker = loaded;
                                 Ref<core::IVTRefData> parts = self->RefData();
                                 Ref<engine::SceneObject> face =
                                     parts ? parts->GetEngineElementSceneObject(Face) : nullptr;
                                 // The lift waits for the load because it compares the depths of
                                 // the marker's own widgets with those already on the face.
                                 if (loaded && face) LiftOverCells(*loaded, *face);
                               });
}

// A card that has not been given a record ignores taps.
void SpeedPairupItem::OnFunction() {
  if (Resp && OnClickCard) OnClickCard(*this);
}

// A milestone. -------------------------------------------------------------------------------

void SpeedPairupRewardItem::Init(const Ptr<SpeedPairupRewardInfo>& info) {
  // Rows are reused for new infos, so both outcomes of each state are set here: marks that no
  // longer apply are hidden, not just new ones shown.
  Ref<core::IVTRefData> table = RefData();
  if (!info || !table) return;
  Resp = info;
  VTRefDataExtension::SetText(*table, NumberLabel, std::to_string(info->Number()));
  const bool claimable = MilestoneReward::IsClaimable(info->State());
  Visible(*table, ClaimableGlow, claimable);
  Visible(*table, ClaimableMark, claimable);
  if (MilestoneReward::IsClaimed(info->State())) {
    if (table->Exist(ClaimableGlow)) VTRefDataExtension::StopAnimation(*table, ClaimableGlow);
    // The claimed marker is loaded the first time it is needed and then switched on and off
    // through _object.
    if (_object) {
      _object->SetActive(true);
    } else if (!loadingMarker && table->Exist(Rewards)) {
      loadingMarker = true;
      Ref<SpeedPairupRewardItem> self(this);
      ui::ViewUtils::LoadComponent(
          SpeedPairupView::kFoundMarker,
          Ref<engine::Transform>(table->GetEngineElementTransform(Rewards)),
          [self](const Ref<engine::SceneObject>& loaded) {
            if (!self) return;
            self->loadingMarker = false;
            self->_object = loaded;
          });
    }
  } else if (_object) {
    _object->SetActive(false);
  }
  // Without rewards in the info, the cells stay as they are.
  if (!info->ReserveResource()) return;
  VTRefDataExtension::UpdateListPoolUnitRef<ui::ItemCellView, Ptr<VTQ_ResourceResponse>>(
      *this, Rewards, ui::ItemCellView::kCellPrefab, VTRefDataExtension::kUIComponentResType,
      itemData6s, info->ReserveResource(),
      [this](ui::ItemCellView& cell, const Ptr<VTQ_ResourceResponse>& reward) {
        cell.SetData(reward);
        HideCellExtras(cell);
        cell.Object().GetTransform().SetLocalScale(
            {kMilestoneCellScale, kMilestoneCellScale, kMilestoneCellScale});
        // The state is read from Resp at the time of the tap, not from the info the cell was
        // filled with. A tap on a claimable milestone claims it; once an answer marks it claimed,
        // the same tap shows the item's tip.
        cell.SetClickEvent(Bind(this, [this](Ref<ui::ItemCellView> tapped) {
          if (Resp && MilestoneReward::IsClaimable(Resp->State()) && OnClickCard) {
            return OnClickCard(*this);
          }
          ui::ViewUtils::ShowItemTip(tapped);
        }));
      });
}

// The card and milestone components are registered along with the screen.
void SpeedPairupView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<SpeedPairupView>(ui::DescribeScreen<SpeedPairupView>);
  registry.Register<SpeedPairupItem>();
  registry.Register<SpeedPairupRewardItem>();
}

}  // namespace vt::activities
