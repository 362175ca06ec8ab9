/*
 * Shows a board of reward cards, one for each degree of spending, and sends the player's claims
 * and the purchase of the special offer. A whole reply goes through ShowWhole, which groups the
 * entries by degree and has InstanceAwards make the cards a few per frame; InstanceComplete then
 * decides which of them blink. A changed reply is offered to the cards, which update their own
 * entries in place. boardGeneration ties each run of frames to its board, so a run left over from
 * a replaced board stops. Reward cells load later than their card, and the marks are lifted over
 * them once both exist.
 */
#include "features/activities/games/consume_card_view.h"

#include <algorithm>
#include <climits>
#include <string>
#include <utility>
#include <vector>

#include "app/config/const_dict.h"
#include "app/utils/utils.h"
#include "base/numbers.h"
#include "base/text.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/services/vt_services.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "net/request_factory.h"
#include "protocol/item/resource.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/items/resource_prefab_control.h"
#include "ui/framework/components/ref_data_setters.h"
#include "ui/framework/components/view_utils.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/framework/screens/resources_services.h"
#include "ui/toolkit/controls/ui_grid.h"
#include "ui/toolkit/core/ui_widget.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::activities {
namespace {

using core::VTRefDataBaseExtension;
using messages::ActiveInfo;
using messages::VTQ_ActivityActiveResponse;
using ui::VTRefDataExtension;

constexpr char kAmountSeparator = '#';

std::string Text(int id) {
  return app::ConstDict::Instance()->Get(id);
}

using ui::components::Visible;

// The sprite name and the amount spent, from "name#amount"; nothing without both parts.
std::optional<std::pair<std::string, int32_t>> SplitAmount(const std::string& text) {
  const auto parts = FirstTwoParts(text, kAmountSeparator);
  // "coin#1500" gives "coin" and 1500, while "coin" alone or "coin#x" gives nothing, so the caller
  // never shows an icon without its amount.
  const std::optional<int32_t> amount = parts ? TryParseInt32(parts->second) : std::nullopt;
  if (!amount) return std::nullopt;
  return std::pair{parts->first, *amount};
}

// The shared list spaces its cells for their full size: drawn smaller, they close up to the
// card's padding.
void FitCells(ui::ResourcePrefabControl& list, float scale) {
  Ref<core::IVTRefData> parts = list.RefData();
  Ref<ui::UIGrid> grid =
      parts ? parts->GetEngineElement<ui::UIGrid>(ui::ResourcePrefabControl::CellTable) : nullptr;
  if (!grid) return;
  // The padding counts on both sides of a cell: a side of 100 at scale 0.5 with a padding of 4
  // would give 50 + 8 = 58.
  grid->cellWidth = ConsumeCardItem::kCellSide * scale + 2 * ConsumeCardItem::kCellPaddingX;
  grid->cellHeight = ConsumeCardItem::kCellSide * scale + 2 * ConsumeCardItem::kCellPaddingY;
}

}  // namespace

void ConsumeCardView::_OnInit() {
  const Ptr<VTQ_ActivityActiveResponse>& reply = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!reply || !table) return;
  const auto& set = reply->__isset;
  // The three purchase values are kept from reply to reply, since the purchase key needs all of
  // them and a changed reply may leave some out.
  if (set.goodsId) goodsId = reply->GoodsId();
  if (set.amount) price = reply->Amount();
  if (set.shop_id) shopId = reply->Shop_id();
  if (reply->RespType() == Whole) {
    ShowWhole(*reply);
  } else if (reply->RespType() == Changed && set.activeInfos) {
    for (const Ptr<ActiveInfo>& entry : reply->ActiveInfos()) {
      if (!entry) continue;
      for (const Ref<ConsumeCardItem>& card : consumeCardItems) {
        // Every card is offered the entry and looks for its id; a card that does not hold it keeps
        // its entries as they are.
        if (card) card->UpdateData(*entry);
      }
    }
  }
  // Comes after the whole reply has been shown, and also runs for a reply that brings nothing but
  // a new state.
  if (set.special_state) ShowSpecial(reply->Special_state());
  if (set.priceDesc) VTRefDataExtension::SetText(*table, PriceLabel, reply->PriceDesc().Str());
}

void ConsumeCardView::ShowWhole(const VTQ_ActivityActiveResponse& reply) {
  // Not tested here: _OnInit calls this only once it has found the table.
  Ref<core::IVTRefData> table = RefData();
  if (reply.__isset.activeList) {
    std::map<int8_t, std::string> titles;
    std::vector<AwardItemInfo> cards;
    for (const Ptr<messages::ActiveList>& group : reply.ActiveList()) {
      if (!group) continue;
      // The first title of a type wins, as emplace leaves an existing key alone.
      titles.emplace(group->Type(), group->Title().Str());
      if (!group->ActiveInfoList()) continue;
      for (const Ptr<ActiveInfo>& entry : group->ActiveInfoList()) {
        if (!entry) continue;
        // Entries of the same degree share a card even when they come from different groups. Two
        // groups that both have a degree of 100 give one card with two entries, in the order of
        // the groups. That order matters, as an entry's position later selects its mount, its
        // marks and its key.
        auto card = std::find_if(cards.begin(), cards.end(), [&](const AwardItemInfo& c) {
          return c.Degree == entry->ActiveDegree();
        });
        if (card == cards.end()) {
          cards.push_back({entry->ActiveDegree(), {}});
          // Taken anew because push_back may move the vector's storage and leave the old iterator
          // invalid.
          card = cards.end() - 1;
        }
        card->ActiveInfos.push_back(entry);
      }
    }
    for (const auto& [type, title] : titles) {
      VTRefDataExtension::SetText(*table, TitleBase + type, title);
    }
    // Stays so when the text has no usable amount; the icon and the label are then left untouched.
    int32_t amount = kNoAmount;
    if (auto spent = SplitAmount(reply.ConsumeMap().Str())) {
      VTRefDataExtension::SetSpriteName(*table, AmountIcon, spent->first);
      amount = spent->second;
      VTRefDataExtension::SetText(*table, AmountLabel, std::to_string(amount));
    }
    // A later whole activity replaces the board rather than add its cards to the old ones.
    ClearBoard();
    // The generation is read after ClearBoard has raised it, so this run belongs to the new board.
    InstanceAwards(std::move(cards), amount, boardGeneration);
  }
  if (reply.__isset.concent) {
    VTRefDataExtension::UpdateListRef<ui::UILabel, protocol::String>(
        *this, DescList, DescTemplate, uILabels, reply.Concent(),
        [](ui::UILabel& label, const protocol::String& line) { label.SetText(line.Str()); },
        nullptr, nullptr, true);
  }
  // Both labels get the same name, because ShowSpecial shows one or the other depending on the
  // purchase.
  VTRefDataExtension::SetText(*table, SpecialNameBought, reply.Special_name().Str());
  VTRefDataExtension::SetText(*table, SpecialName, reply.Special_name().Str());
  if (reply.__isset.special_image) {
    VTRefDataExtension::SetSpriteName(*table, SpecialPicture, reply.Special_image());
  }
}

void ConsumeCardView::ClearBoard() {
  // A run still waiting for its next frame carries the old number, finds it outdated and stops, so
  // no card of the replaced board is added to the new one.
  ++boardGeneration;
  for (const Ref<ConsumeCardItem>& card : consumeCardItems) {
    if (card) Scene().Destroy(Ref<engine::SceneObject>(&card->Object()));
  }
  // The references go together with the destroyed cards, so later updates and the blinking cannot
  // reach them.
  consumeCardItems.clear();
}

void ConsumeCardView::ShowSpecial(int8_t state) {
  Ref<core::IVTRefData> table = RefData();
  const bool bought = state == Bought;
  Visible(*table, SpecialNameBought, bought);
  Visible(*table, SpecialName, !bought);
  if (table->Exist(SpecialPicture)) {
    // The picture stays gray until the special offer is bought, just when the button turns into a
    // disabled one.
    VTRefDataExtension::SetSpriteGray(*table, SpecialPicture, !bought);
  }
  if (!table->Exist(PurchaseButton)) return;
  VTRefDataExtension::SetButtonText(*table, PurchaseButton, Text(bought ? kBoughtText : kBuyText));
  VTRefDataExtension::SetButtonState(
      *table, PurchaseButton,
      bought ? ui::VTUITriggerState::ShowButDisable : ui::VTUITriggerState::Normal);
}

void ConsumeCardView::InstanceAwards(std::vector<AwardItemInfo> cards, int32_t amount,
                                     int generation) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || generation != boardGeneration) return;
  // The work is spread out so that a long board does not stall one frame. At two cards per frame,
  // five cards would take three frames, and InstanceComplete would run on the fourth.
  const size_t now = std::min<size_t>(cards.size(), kCardsPerFrame);
  for (size_t k = 0; k < now; ++k) {
    Ref<ConsumeCardItem> card =
        VTRefDataBaseExtension::Instantiate<ConsumeCardItem>(*table, CardGrid, CardTemplate);
    if (!card) break;
    card->Object().SetActive(true);
    card->Init(std::move(cards[k]));
    // Must follow Init, which sets the degree that the amount is compared with.
    card->DegreeLabelColorSet(amount);
    consumeCardItems.push_back(card);
  }
  VTRefDataExtension::Reposition(*table, CardGrid);
  // The whole batch is dropped even if a card could not be made, so the list shrinks each time and
  // the run comes to an end.
  cards.erase(cards.begin(), cards.begin() + static_cast<std::ptrdiff_t>(now));
  auto next = [this, rest = std::move(cards), amount, generation]() mutable {
    // InstanceAwards makes the same test, but the way to InstanceComplete does not pass through
    // it, so the test is needed here too.
    if (generation != boardGeneration) return;
    if (rest.empty()) return InstanceComplete(amount);
    InstanceAwards(std::move(rest), amount, generation);
  };
  core::VTTickHelper::Waitfor(Bind(this, std::function<void()>(std::move(next))), 1,
                              core::FrameCountType::Update, this);
}

void ConsumeCardView::InstanceComplete(int32_t amount) {
  const Ptr<VTQ_ActivityActiveResponse>& reply = VTThriftData();
  // The state comes from the reply held when the last card is done, and without a reply it counts
  // as Blink.
  const int8_t state = reply ? reply->Special_state() : static_cast<int8_t>(Blink);
  if (state != Blink && state != Bought) return;
  bool firstUnreachedSeen = false;
  for (const Ref<ConsumeCardItem>& card : consumeCardItems) {
    if (!card) continue;
    // With degrees 100, 200 and 300 and an amount of 150, the Blink state makes 100 and 200 blink,
    // and the Bought state only 200. The next goal is the first unreached card in board order, so
    // this relies on the degrees arriving in rising order.
    const bool reached = card->AwardItemInfo.Degree <= amount;
    bool blink = false;
    if (!reached && !firstUnreachedSeen) {
      blink = true;
      firstUnreachedSeen = true;
    } else if (reached) {
      blink = state == Blink;
    }
    card->NeedPlayCardTween(blink);
  }
}

void ConsumeCardView::HandleGotoMsg(const std::string& text) {
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataExtension::SetText(*table, GotoLabel, text);
  }
}

void ConsumeCardView::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case PurchaseKey:
      // Until all three values have arrived, the key does nothing.
      if (!goodsId || !price || !shopId) return;
      if (auto pay = core::VTServices::Find<ui::IPayService>()) {
        pay->Recharge(*price, *goodsId, *shopId);
      }
      return;
    case CloseKey: return OnBack();
    default: return;
  }
}

// A card. ------------------------------------------------------------------------------------

void ConsumeCardItem::Init(ConsumeCardView::AwardItemInfo card) {
  // Stored first, because the button, the label and the rewards below all read it.
  AwardItemInfo = std::move(card);
  ShowButton();
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataExtension::SetText(*table, DegreeLabel, std::to_string(AwardItemInfo.Degree));
  }
  RefreshData();
}

void ConsumeCardItem::ShowButton() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // Offered while the card holds an entry not yet claimed; the server judges what is reached.
  const bool open =
      std::any_of(AwardItemInfo.ActiveInfos.begin(), AwardItemInfo.ActiveInfos.end(),
                  [](const Ptr<ActiveInfo>& e) { return e && e->State() != Claimed; });
  Visible(*table, ClaimAllButton, open);
}

void ConsumeCardItem::DegreeLabelColorSet(int32_t amount) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (table->Exist(DegreeLabel)) {
    VTRefDataExtension::SetColor(*table, DegreeLabel,
                                 amount >= AwardItemInfo.Degree
                                     ? ConsumeCardItem::kReachedColour
                                     : VTRefDataExtension::GetDefaultColor(*table, DegreeLabel));
  }
  // Every card starts without a blink, and InstanceComplete turns it on where it belongs once the
  // board is full.
  NeedPlayCardTween(false);
}

void ConsumeCardItem::NeedPlayCardTween(bool play) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(BlinkTween)) return;
  if (play) {
    VTRefDataExtension::StartTween(*table, BlinkTween, true, true);
  } else {
    VTRefDataExtension::StopTween(*table, BlinkTween);
    // A stopped blink leaves no half-lit glow behind.
    VTRefDataExtension::SetAlpha(*table, BlinkTween, 0);
  }
}

void ConsumeCardItem::RefreshData() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  for (size_t i = 0; i < AwardItemInfo.ActiveInfos.size(); ++i) {
    const Ptr<ActiveInfo>& entry = AwardItemInfo.ActiveInfos[i];
    // A null entry is skipped but keeps its index, so the entries after it still find their own
    // mounts.
    if (!entry) continue;
    const int index = static_cast<int>(i);
    // Rewards are shown in every state, whereas marks are bound only for an entry that has been
    // reached.
    BuildRewards(RewardMountBase + index, entry);
    if (table->Exist(ClaimedGroupBase + index)) {
      VTRefDataBaseExtension::SetVisible(*table, ClaimedGroupBase + index,
                                         entry->State() != NotReached);
    }
    if (entry->State() != NotReached) BindMarks(index, *entry);
  }
}

void ConsumeCardItem::BuildRewards(int mount, const Ptr<ActiveInfo>& entry) {
  // A key in rpcDict has three stages: absent before the load, null while it runs, and the list
  // once it is there. A call during the load just returns, as the load's callback reads the newest
  // entry itself.
  if (auto kept = rpcDict.find(mount); kept != rpcDict.end()) {
    if (kept->second) kept->second->Build(entry->RefresResource());
    return;
  }
  Ref<core::IVTRefData> table = RefData();
  engine::Transform* place = table->GetEngineElementTransform(mount);
  if (!place) return;
  // Entered before the load begins, so that another refresh in the meantime does not load a second
  // list into the same mount.
  rpcDict.emplace(mount, nullptr);
  const float scale = table->Exist(CellScale) ? table->GetElement<float>(CellScale) : 1.0f;
  Ref<ConsumeCardItem> self(this);
  ui::ViewUtils::LoadAwards(
      Ref<engine::Transform>(place),
      [self, mount, scale](const Ref<ui::ResourcePrefabControl>& list) {
        // ClearBoard may destroy the card while its list is loading, so the callback tests the
        // card before it touches any member.
        if (!self || !list) return;
        list->StylePivot(ui::Pivot::Center);
        list->StyleItemScale(scale);
        list->StyleItemPadding({kCellPaddingX, kCellPaddingY});
        FitCells(*list, scale);
        // The cells come above what the card drew: the marks go back over them.
        list->AttachCallBack(Bind(&*self, [self, mount](const std::vector<Ref<ui::ItemCellView>>&) {
          if (self) self->RaiseMarks(mount - RewardMountBase);
        }));
        // From here on, refreshes build into this list directly instead of loading one.
        self->rpcDict[mount] = list;
        // The entry as it stands now: a change may have come meanwhile.
        const int index = mount - RewardMountBase;
        const auto& entries = self->AwardItemInfo.ActiveInfos;
        if (index < static_cast<int>(entries.size()) && entries[index]) {
          list->Build(entries[index]->RefresResource());
        }
      });
}

void ConsumeCardItem::BindMarks(int entryIndex, const ActiveInfo& entry) {
  Ref<core::IVTRefData> table = RefData();
  // The id of the marks' table is derived from the reward mount: with a base of 10 and a factor of
  // 100, entry 2 would have mount 12 and marks table 1200. A card without that table simply shows
  // no marks.
  const int markTable = (RewardMountBase + entryIndex) * kMarkTableFactor;
  if (!table->Exist(markTable)) return;
  // Kept per table, so a later refresh works with the marks made before.
  std::vector<Ref<ConsumeCardMark>>& marks = warpDict[markTable];
  const float scale = table->Exist(CellScale) ? table->GetElement<float>(CellScale) : 1.0f;
  const int8_t state = entry.State();
  VTRefDataExtension::UpdateListRef<ConsumeCardMark, Ptr<messages::VTQ_ResourceResponse>>(
      *table, markTable, MarkTemplate, marks, entry.RefresResource(),
      [scale, state](ConsumeCardMark& mark, const Ptr<messages::VTQ_ResourceResponse>&) {
        Ref<core::IVTRefData> parts = mark.RefData();
        if (!parts) return;
        if (parts->Exist(MarkCell)) {
          // The mark follows the scale of the reward cells so that it covers its cell.
          VTRefDataBaseExtension::SetScale(*parts, MarkCell, {scale, scale, scale});
        }
        Visible(*parts, ClaimableMark, state == Claimable);
        Visible(*parts, ClaimedMark, state == Claimed);
      },
      nullptr, nullptr, true);
  // Marks and cells may be finished in either order, so both this method and the list's callback
  // ask for the lift.
  RaiseMarks(entryIndex);
}

// The marks of an entry draw over its reward cells, in the screen's panel, where a tip that
// opens later comes above them both. The cells join the panel by the next frame.
void ConsumeCardItem::RaiseMarks(int entryIndex) {
  core::VTTickHelper::Waitfor(Bind(this, [this, entryIndex] { LiftMarks(entryIndex); }), 0.0f,
                              this);
}

void ConsumeCardItem::LiftMarks(int entryIndex) {
  Ref<core::IVTRefData> table = RefData();
  const int cellMount = RewardMountBase + entryIndex;
  const int markTable = cellMount * kMarkTableFactor;
  if (!table || !table->Exist(markTable) || !table->Exist(cellMount)) return;
  Ref<engine::SceneObject> marks = table->GetEngineElementSceneObject(markTable);
  Ref<engine::SceneObject> cells = table->GetEngineElementSceneObject(cellMount);
  if (!marks || !cells) return;
  // Just above the entry's own cells: a tip already open over the screen stays above them.
  int highestCell = INT_MIN;
  for (const Ref<ui::UIWidget>& widget : cells->GetComponentsInChildren<ui::UIWidget>(true)) {
    if (widget) highestCell = std::max(highestCell, widget->depth());
  }
  const std::vector<Ref<ui::UIWidget>> parts = marks->GetComponentsInChildren<ui::UIWidget>(true);
  int lowestMark = INT_MAX;
  for (const Ref<ui::UIWidget>& widget : parts) {
    if (widget) lowestMark = std::min(lowestMark, widget->depth());
  }
  // No lift while one side has no widgets; this also keeps the INT_MIN and INT_MAX starting values
  // out of the sum below. Marks already above the cells stay put, so repeated calls do not push
  // them ever higher.
  if (highestCell == INT_MIN || lowestMark == INT_MAX || lowestMark > highestCell) return;
  // With cells at depths 10 to 14 and marks at 3 to 5, the lift is 14 + 1 - 3 = 12 and the marks
  // end at 15 to 17. One shift for all of them keeps their order among themselves.
  const int lift = highestCell + 1 - lowestMark;
  for (const Ref<ui::UIWidget>& widget : parts) {
    if (widget) widget->SetDepth(widget->depth() + lift);
  }
}

void ConsumeCardItem::UpdateData(const ActiveInfo& entry) {
  for (const Ptr<ActiveInfo>& kept : AwardItemInfo.ActiveInfos) {
    if (!kept || kept->Active_id() != entry.Active_id()) continue;
    // A change without rewards keeps the old ones, while the state is always taken over.
    if (entry.__isset.refresResource) kept->SetRefresResource(entry.RefresResource());
    kept->SetState(entry.State());
    RefreshData();
  }
  // The last open entry may just have been claimed, which hides the claim-all button.
  ShowButton();
}

void ConsumeCardItem::OnFunction(int key) {
  const auto& entries = AwardItemInfo.ActiveInfos;
  if (entries.empty()) return;
  auto ids = List<int32_t>::Make();
  // Claim-all asks for every entry not yet claimed, an entry's own key for that entry; the
  // server answers for what the player has reached.
  if (key == ClaimAllKey) {
    for (const Ptr<ActiveInfo>& entry : entries) {
      // With states Claimed, Claimable and NotReached, the ids of the second and third entries are
      // sent.
      if (entry && entry->State() != Claimed) ids.Add(entry->Active_id());
    }
  } else {
    // The remainder is the entry's index on the card: with a base of 100, key 102 would mean entry
    // 2. Keys that point past the entries or at a null one are ignored.
    const int index = key % kEntryKeyBase;
    if (index < 0 || index >= static_cast<int>(entries.size()) || !entries[index]) return;
    ids.Add(entries[index]->Active_id());
  }
  // With every entry claimed there is nothing to ask for, and no request goes out.
  if (ids.Empty()) return;
  net::RequestFactory::SendVTQ_ActivityActiveRequest(ConsumeCardView::ClaimOperation, 0, ids, 0);
}

void ConsumeCardView::Describe(engine::ComponentRegistry& registry) {
  // The card and the mark are registered with the screen, since the board makes both from
  // templates as components.
  registry.Register<ConsumeCardView>(ui::DescribeScreen<ConsumeCardView>);
  registry.Register<ConsumeCardItem>();
  registry.Register<ConsumeCardMark>();
}

}  // namespace vt::activities
