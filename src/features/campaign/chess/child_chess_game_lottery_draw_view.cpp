/*
 * Runs the children's board's prize draw: a strip of cards that drifts, shuffles and lets one be
 * picked. Answers enter through _OnInit; the opening state rebuilds the strip and chooses a
 * layout, and a draw's answer opens the picked card or shows a number. Update moves the cards
 * while _isMoveItem is set, and _isTap tells the timed shuffle from the idle drift. The card
 * vector follows the order on screen, since new and wrapped cards are placed beside its last
 * entry. Picks are ignored while _sendRequest is set, and both answers clear it.
 */
#include "features/campaign/chess/child_chess_game_lottery_draw_view.h"

#include <algorithm>
#include <utility>

#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/time/clock.h"
#include "net/request_factory.h"
#include "protocol/activity/treasure_chest.h"
#include "protocol/runtime/records.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/toolkit/controls/ui_grid.h"

namespace vt::campaign {
namespace {

using core::VTRefDataBaseExtension;
using messages::DrawResourceResponse;
using ui::VTRefDataExtension;
using Card = ChildChessGameLotteryDrawItem;

// Depth is dropped, so the distance to _endPos is measured in the strip's plane alone.
glm::vec3 LocalOf(const Card& card) {
  const glm::dvec3 at = card.Object().GetTransform().LocalPosition();
  return glm::vec3(static_cast<float>(at.x), static_cast<float>(at.y), 0);
}

void PlaceAt(Card& card, float x, float y) {
  card.Object().GetTransform().SetLocalPosition(glm::dvec3(x, y, 0));
}

}  // namespace

// With update false a prize card shows its face at once; with update true the face is left to the
// opening animation that DrawAnswer plays next.
void ChildChessGameLotteryDrawItem::Init(const Ptr<DrawResourceResponse>& record, bool update) {
  Resp = record;
  Ref<core::IVTRefData> table = RefData();
  if (table && record && !update && record->State() == kPrizeState) {
    VTRefDataExtension::SetAlpha(*table, FacePart, 1);
  }
  if (record && record->__isset.resource && record->Resource()) {
    ShowResource(record->Resource(), kCellScale, false);
  }
  ActiveDragScroll(false);
}

void ChildChessGameLotteryDrawView::SendDraw() {
  net::RequestFactory::SendVTQ_MilitaryFlagRequest(Draw, 0, 0, 0, 0);
}

void ChildChessGameLotteryDrawView::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case SpinKey:
      // Spinning sends nothing by itself: it only starts the shuffle, and StartDraw follows when a
      // card is picked.
      if (!_costSatisfied) return HintNoCost();
      return StartShuffle();
    case RollKey: return Roll();
    case FinishKey: return Finish();
    default: return;
  }
}

void ChildChessGameLotteryDrawView::_OnInit() {
  const Ptr<messages::VTQ_MilitaryFlagResponse>& answer = VTThriftData();
  if (!answer || !answer->DrawInfo()) return;
  switch (answer->ReqType()) {
    case OpenLottery: return StateAnswer(*answer->DrawInfo());
    case Draw: return DrawAnswer(*answer->DrawInfo());
    default: return;
  }
}

void ChildChessGameLotteryDrawView::StateAnswer(const messages::MilitaryFlagDrawInfo& draw) {
  _sendRequest = false;
  _isTap = false;
  const auto& records = draw.ItemResource();
  // An answer without records keeps the present strip, though the request and shuffle flags are
  // already reset.
  if (!draw.__isset.itemResource || !records) return;
  _localDatas.clear();
  List<Ptr<DrawResourceResponse>> ordered = List<Ptr<DrawResourceResponse>>::Make();
  for (const Ptr<DrawResourceResponse>& record : records) {
    // Clones in the server's order, taken before the swap below; null records keep their place.
    // StartShuffle builds its extra cards from these.
    _localDatas.push_back(record ? PtrCast<DrawResourceResponse>(protocol::Records::Clone(*record))
                                 : nullptr);
    ordered.Add(record);
  }
  // Moves the first prize record to the kPrizeCard slot by swapping. If that slot were 2 and the
  // prize at 5, the two records would trade places; a list too short for the slot stays as it is.
  if (ordered.Count() > kPrizeCard) {
    for (int i = 0; i < ordered.Count(); ++i) {
      if (!ordered[i] || ordered[i]->State() != kPrizeState) continue;
      std::swap(ordered[i], ordered[kPrizeCard]);
      break;
    }
  }
  // The copies an earlier shuffle added go: every shuffle starts from the cards of the records.
  Ref<core::IVTRefData> table = RefData();
  while (chessGameLotteryDrawItems.size() > static_cast<size_t>(ordered.Count())) {
    if (Ref<Card> extra = chessGameLotteryDrawItems.back())
      Scene().Destroy(Ref<engine::SceneObject>(&extra->Object()));
    chessGameLotteryDrawItems.pop_back();
  }
  const int32_t drawType = draw.Draw_type();
  // SetLayout reads the cards' positions and records, so it is handed over as a callback instead
  // of being called before the list is filled.
  VTRefDataExtension::UpdateListRef<Card, Ptr<DrawResourceResponse>>(
      *this, CardStrip, CardTemplate, chessGameLotteryDrawItems, ordered,
      [this, drawType](Card& card, const Ptr<DrawResourceResponse>& record) {
        card.SetStep(drawType);
        BindCard(card, record);
      },
      [self = Ref<ChildChessGameLotteryDrawView>(this), drawType] {
        if (self) self->SetLayout(drawType);
      },
      nullptr, true);
  BuildCost(draw.UseResource());
}

void ChildChessGameLotteryDrawView::BindCard(Card& card, const Ptr<DrawResourceResponse>& record) {
  card.OnClickItem = Bind(this, &ChildChessGameLotteryDrawView::OnClickItem);
  card.Init(record, false);
}

// Gives 0 without a grid, in which case added cards land on top of the last one.
float ChildChessGameLotteryDrawView::CellWidth() {
  Ref<core::IVTRefData> table = RefData();
  Ref<ui::UIGrid> grid = table ? table->GetEngineElement<ui::UIGrid>(CardStrip) : nullptr;
  return grid ? grid->cellWidth : 0.0f;
}

Ptr<DrawResourceResponse> ChildChessGameLotteryDrawView::FirstPrize() const {
  for (const Ref<Card>& card : chessGameLotteryDrawItems) {
    if (card && card->Resp && card->Resp->State() == kPrizeState) return card->Resp;
  }
  return nullptr;
}

void ChildChessGameLotteryDrawView::ShowPrizeOfCards() {
  if (Ptr<DrawResourceResponse> prize = FirstPrize()) ShowPrize(prize->Resource());
}

// The wrap point lies one cell left of the first card: a first card at x 0 with cells 200 wide
// gives -200. It is taken here, before the cards start to move.
void ChildChessGameLotteryDrawView::SetLayout(int32_t drawType) {
  if (!chessGameLotteryDrawItems.empty() && chessGameLotteryDrawItems.front()) {
    const glm::vec3 first = LocalOf(*chessGameLotteryDrawItems.front());
    _endPos = glm::vec3(first.x - CellWidth(), first.y, 0);
  }
  switch (drawType) {
    case SpinDraw:
      ShowParts({SpinStage, CostMount}, {PrizePart, PickStage});
      _isMoveItem = true;
      return;
    case PrizeDrawn:
      ShowParts({PrizePart, RollStage}, {CostMount, SpinStage, PickStage, FinishStage});
      ShowPrizeOfCards();
      _isMoveItem = false;
      return;
    case NumberDrawn: {
      ShowParts({PrizePart, FinishStage}, {CostMount, SpinStage, PickStage, RollStage});
      const auto& answer = VTThriftData();
      if (answer && answer->DrawInfo()) SetLotteryNum(answer->DrawInfo()->Num(), false);
      ShowPrizeOfCards();
      _isMoveItem = false;
      return;
    }
    default:
      // The picking layout is only for a strip with nothing drawn; a single card with a nonzero
      // state leaves the parts and the motion flag untouched.
      for (const Ref<Card>& card : chessGameLotteryDrawItems) {
        if (card && card->Resp && card->Resp->State() != 0) return;
      }
      for (const Ref<Card>& card : chessGameLotteryDrawItems) {
        if (card) card->ActiveCollider(true);
      }
      ShowParts({PickStage}, {PrizePart, SpinStage, CostMount});
      _isMoveItem = true;
      return;
  }
}

void ChildChessGameLotteryDrawView::StartShuffle() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // Counted before the copies are added: 8 cards with an _addCount of 3 give 24 ticks of
  // DEAY_LOWER_TIME each.
  _count = static_cast<int>(chessGameLotteryDrawItems.size()) * _addCount;
  const float width = CellWidth();
  for (int copy = 0; copy < _addCount; ++copy) {
    for (const Ptr<DrawResourceResponse>& record : _localDatas) {
      Ref<Card> card = VTRefDataBaseExtension::Instantiate<Card>(*table, CardStrip, CardTemplate);
      if (!card) return;
      card->Object().SetActive(true);
      BindCard(*card, record);
      if (!chessGameLotteryDrawItems.empty() && chessGameLotteryDrawItems.back()) {
        const glm::vec3 last = LocalOf(*chessGameLotteryDrawItems.back());
        // Placed by hand one cell past the last card, so with cells 200 wide and the last at 800,
        // copies go to 1000, 1200 and on.
        PlaceAt(*card, last.x + width, last.y);
      }
      chessGameLotteryDrawItems.push_back(card);
    }
  }
  // No card can be clicked or dragged until Update ends the shuffle and turns both back on.
  for (const Ref<Card>& card : chessGameLotteryDrawItems) {
    if (!card) continue;
    card->ActiveCollider(false);
    card->ActiveDragScroll(false);
    card->PlayAnimationCover();
  }
  ShowParts({}, {CostMount, SpinStage});
  _deayLowerTick = 0;
  // Must precede the next line, which overwrites the drift speed: a kShuffleSpeed of 1000 over a
  // _speed of 100 gives 10.
  _endDis = kShuffleSpeed / _speed;
  _speed = kShuffleSpeed;
  _isTap = true;
  _isMoveItem = true;
}

void ChildChessGameLotteryDrawView::Update() {
  if (!_isMoveItem) return;
  const float delta = static_cast<float>(Scene().GetTime().DeltaTime());
  Ref<Card> wrapping;
  for (const Ref<Card>& card : chessGameLotteryDrawItems) {
    if (!card) continue;
    const glm::vec3 at = LocalOf(*card);
    PlaceAt(*card, at.x - delta * _speed, at.y);
    // Only noted here, because moving the card within the vector would break the loop. With
    // _endPos at -200 and _endDis 5, a card at -197 qualifies.
    if (glm::distance(LocalOf(*card), _endPos) <= _endDis) wrapping = card;
  }
  // During a shuffle cards run left without wrapping; the added copies keep the strip filled. Each
  // full tick lowers _count by one, and the frame after it reaches 0 goes on to the stop below.
  if (_isTap) {
    if (_count > 0) {
      _deayLowerTick += delta;
      if (_deayLowerTick >= DEAY_LOWER_TIME) {
        _deayLowerTick = 0;
        --_count;
      }
      return;
    }
    _isMoveItem = false;
    _isTap = false;
    ShowParts({PickStage}, {});
    // The cards stop wherever the last frame left them, so the grid is laid out again before they
    // can be picked.
    if (Ref<core::IVTRefData> table = RefData()) {
      VTRefDataExtension::Reposition(*table, CardStrip, true, true);
    }
    for (const Ref<Card>& card : chessGameLotteryDrawItems) {
      if (!card) continue;
      card->ActiveCollider(true);
      card->ActiveDragScroll(true);
    }
    return;
  }
  if (!wrapping) return;
  auto at = std::find(chessGameLotteryDrawItems.begin(), chessGameLotteryDrawItems.end(), wrapping);
  // Taken out first, so that back() is the last of the other cards and not the wrapped card
  // itself.
  chessGameLotteryDrawItems.erase(at);
  if (!chessGameLotteryDrawItems.empty() && chessGameLotteryDrawItems.back()) {
    const glm::vec3 last = LocalOf(*chessGameLotteryDrawItems.back());
    PlaceAt(*wrapping, last.x + CellWidth(), last.y);
  }
  chessGameLotteryDrawItems.push_back(wrapping);
  --_count;
}

void ChildChessGameLotteryDrawView::OnClickItem(Ref<board::BoardLotteryItem> card) {
  if (_sendRequest) return;
  // Set before the draw starts: DrawAnswer uses it to tell a card pick from a number roll.
  _currentSelect = RefCast<Card>(card);
  for (const Ref<Card>& each : chessGameLotteryDrawItems) {
    if (!each) continue;
    each->ActiveCollider(false);
    each->ActiveDragScroll(false);
  }
  StartDraw();
}

void ChildChessGameLotteryDrawView::DrawAnswer(const messages::MilitaryFlagDrawInfo& draw) {
  _sendRequest = false;
  if (_currentSelect) {
    Ptr<DrawResourceResponse> prize;
    if (draw.__isset.itemResource && draw.ItemResource()) {
      for (const Ptr<DrawResourceResponse>& record : draw.ItemResource()) {
        if (record && record->State() == kPrizeState) {
          prize = record;
          break;
        }
      }
    }
    if (prize) {
      // The picked card takes on the prize record whatever it held before, so the card that opens
      // matches the server's result.
      _currentSelect->Init(prize, true);
      _currentSelect->PlayAnimationOpen();
      ShowPrize(prize->Resource());
    }
    ShowParts({PrizePart}, {FinishStage, PickStage});
    // Cleared so that a later Draw answer is read as a number.
    _currentSelect = nullptr;
    return;
  }
  if (draw.__isset.num) SetLotteryNum(draw.Num(), true);
}

void ChildChessGameLotteryDrawView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ChildChessGameLotteryDrawItem>();
  registry.Register<ChildChessGameLotteryDrawView>(
      ui::DescribeScreen<ChildChessGameLotteryDrawView>);
}

}  // namespace vt::campaign
