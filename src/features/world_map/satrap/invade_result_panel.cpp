/*
 * Presents a finished satrap battle and handles its replay, occupy and close buttons. Init lays
 * out the seats on its first call, switches the won or lost parts, and passes the lists to
 * FillSide and FillCells. FillSide orders the generals and gives each to an item, which loads its
 * half-body card asynchronously and draws once the card arrives. The battle kind, state and fight
 * id stored by Init are read again later, when a replay is requested or the panel closes.
 */
#include "features/world_map/satrap/invade_result_panel.h"

#include <algorithm>
#include <utility>

#include "app/config/const_dict.h"
#include "app/paths/vt_l_const.h"
#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "features/world_map/satrap/occupy_troops_view.h"
#include "net/request_factory.h"
#include "protocol/item/resource.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/generals/result_seat_layout.h"
#include "ui/framework/components/generals/vt_general_half_image_item.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/view_utils.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/controls/ui_grid.h"
#include "ui/toolkit/core/ui_widget.h"

namespace vt::world_map {
namespace {

using Ext = ui::VTRefDataExtension;
using BaseExt = core::VTRefDataBaseExtension;
using General = messages::VTQ_GeneralResponse;
using Generals = List<Ptr<General>>;

constexpr float kCellScale = 0.8f;
constexpr float kBarTween = 0.25f;
// Seconds during which further replay taps are ignored.
constexpr float kReplayLock = 1.0f;
// A seat's width in the template, and the room it leaves its neighbour in a narrower cell.
constexpr int kSeatWidth = 104;
// With these two, a cell 90 wide gets a seat of min(104, 82) = 82, and a cell 120 wide keeps the
// full 104.
constexpr int kSeatGap = 8;

}  // namespace

// A general. --------------------------------------------------------------------------------

int SatrapExpulsionOrInvadeGeneralItem::CardTemplate(const General& general, int32_t seats) {
  // The child check comes first, so a child general keeps his own card even with six seats a side.
  if (general.GeneralType() == kChildGeneral) return kChildCard;
  return seats == 6 ? kWideCard : kCard;
}

// Can be called again at any stage: with a card present it redraws at once, and during a load it
// only replaces `data`. Init(A) followed by Init(B) before the card arrives therefore starts one
// load and ends up showing B. A null general clears `data`, so a card still loading is kept but
// not drawn.
void SatrapExpulsionOrInvadeGeneralItem::Init(const Ptr<General>& general) {
  data = general;
  if (!general) return;
  if (newHalfImageItem) return Show(general, false);
  if (loadingCard) return;
  loadingCard = true;
  LoadCard(CardTemplate(*general, EmbattleCount),
           Bind(this, [this](Ref<ui::VTGeneralHalfImageItem> card) {
             // Cleared before the null check, so that after a failed load the next Init can try
             // again.
             loadingCard = false;
             if (!card) return;
             newHalfImageItem = card;
             if (data) Show(data, true);
           }));
}

// Needs a loaded card and a general that is not null; both callers check this. One share feeds the
// card and the bar, so the two agree.
void SatrapExpulsionOrInvadeGeneralItem::Show(const Ptr<General>& general, bool tween) {
  const float share = StrengthShare(*general);
  ShowOnCard(*newHalfImageItem, general, share);
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (tween) {
    // The bar is emptied first so that the tween starts from zero: a share of 0.6 grows from 0 to
    // 0.6 in a quarter of a second. Redraws on an existing card skip this and jump to the value.
    Ext::SetSliderValue(*table, HealthBar, 0.0f);
    Ext::SetSliderValue(*table, HealthBar, share, true, kBarTween);
  } else {
    Ext::SetSliderValue(*table, HealthBar, share);
  }
}

// The panel. --------------------------------------------------------------------------------

void SatrapExpulsionOrInvadeResultPanel::SetLayoutPersonal(int width, int height, int cellWidth,
                                                           const glm::dvec3& attackerRow,
                                                           const glm::dvec3& defenderRow) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  Ext::SetWidth(*table, SeatFrame, width);
  Ext::SetHeight(*table, SeatFrame, height);
  // Row, seat and list grids of both sides take the same cell width, so the cards stay in line
  // with the seat frames behind them. An id without a grid is passed over.
  for (int row :
       {AttackerRow, AttackerSeats, AttackerList, DefenderRow, DefenderSeats, DefenderList}) {
    if (Ref<ui::UIGrid> grid = table->GetEngineElement<ui::UIGrid>(row))
      grid->cellWidth = static_cast<float>(cellWidth);
  }
  BaseExt::SetPosition(*table, AttackerRow, attackerRow, true);
  BaseExt::SetPosition(*table, DefenderRow, defenderRow, true);
}

// The seats of a side are centred in its well, whatever place the shared layout gives their row:
// the well frames them, and a seat beyond it would stick out beside it.
glm::dvec3 SatrapExpulsionOrInvadeResultPanel::RowOverWell(int well, glm::dvec3 row, int seats,
                                                           int cellWidth) {
  Ref<core::IVTRefData> table = RefData();
  engine::Transform* frame = table ? table->GetEngineElementTransform(well) : nullptr;
  if (frame == nullptr || seats <= 0) return row;
  // Steps back half the distance between the first and last seat. For a well at x = 0 with 5 seats
  // of width 100 this gives 0 - 4 * 100 / 2 = -200, so seats counted from there run from -200 to
  // 200. Dividing by 2.0 keeps the half for odd products. The row's other coordinates are
  // unchanged.
  row.x = frame->LocalPosition().x - (seats - 1) * cellWidth / 2.0;
  return row;
}

// Runs once per panel: setting embattleCount ends the unset state Init tests for, and a second run
// would add another set of frames to the rows. It relies on Init having checked the table.
void SatrapExpulsionOrInvadeResultPanel::LayOut() {
  Ref<core::IVTRefData> table = RefData();
  embattleCount = ui::LargestFormationSeats();
  const ui::ResultSeatLayout layout = ui::ResultSeatLayoutFor(embattleCount);
  // A seat count without a row of its own keeps the template's places: a zero cell width
  // would stack every card of a side on one spot.
  const int seats = std::clamp(embattleCount, 0, ui::kMostResultSeats);
  if (layout.cellWidth > 0) {
    SetLayoutPersonal(layout.rowWidth, layout.rowHeight, layout.cellWidth,
                      RowOverWell(AttackerWell, layout.attackerRow, seats, layout.cellWidth),
                      RowOverWell(DefenderWell, layout.defenderRow, seats, layout.cellWidth));
    // A seat stays narrower than its cell, so that neighbours never run into each other.
    if (table && table->Exist(SeatTemplate))
      Ext::SetWidth(*table, SeatTemplate, std::min(kSeatWidth, layout.cellWidth - kSeatGap));
  }
  // Frames are copied after the template got its width, so the copies start out with it. They are
  // activated explicitly because FillSide counts only active frames as seats.
  for (int seat = 0; seat < seats; ++seat) {
    for (int row : {AttackerSeats, DefenderSeats}) {
      if (engine::Transform* parent = table->GetEngineElementTransform(row))
        if (Ref<engine::SceneObject> frame = BaseExt::Instantiate(*table, parent, SeatTemplate))
          frame->SetActive(true);
    }
  }
  // The grids are laid out once all their frames exist.
  Ext::Reposition(*table, AttackerSeats);
  Ext::Reposition(*table, DefenderSeats);
}

// Builds a new list, leaving the response's own list in its order. For A with 0.4 left, B fallen,
// C with 0.9 and D fallen, the result is B, D, C, A. A null list gives an empty one.
Generals SatrapExpulsionOrInvadeResultPanel::ShownOrder(const Generals& generals) {
  Generals defeated = Generals::Make();
  std::vector<Ptr<General>> standing;
  if (generals) {
    for (const Ptr<General>& general : generals) {
      if (!general || !general->__isset.attributeList) continue;
      if (ui::ResultGeneralCard::Fallen(*general))
        defeated.Add(general);
      else
        standing.push_back(general);
    }
  }
  // The comparison must stay a strict `>`, as std::sort requires. Generals with equal shares may
  // come out in either order.
  std::sort(standing.begin(), standing.end(), [](const Ptr<General>& a, const Ptr<General>& b) {
    return ui::ResultGeneralCard::StrengthShare(*a) > ui::ResultGeneralCard::StrengthShare(*b);
  });
  for (const Ptr<General>& general : standing) defeated.Add(general);
  return defeated;
}

void SatrapExpulsionOrInvadeResultPanel::Init(const Ptr<messages::VTQ_WorldMapResponse>& response,
                                              int32_t attckType) {
  Ref<core::IVTRefData> table = RefData();
  if (!response || !table) return;
  // Comes before the sides are filled, since FillSide reads the seat count and the frames made
  // here.
  if (embattleCount == kUnsetSeats) LayOut();
  // A lost battle hides these parts, so they are shown again first in case the panel is reused for
  // another result.
  BaseExt::SetVisible(*table, OutcomePart, true);
  BaseExt::SetVisible(*table, RewardPart, true);
  AttckType = attckType;
  fightId = response->Fight_id();
  State = response->State();
  const bool expulsion = attckType == Expulsion;
  // Any state other than kWon takes the lost branch.
  if (State == kWon) {
    Ext::StartAnimation(*table, expulsion ? ExpulsionWonAnimation : InvasionWonAnimation, true);
    BaseExt::SetVisible(*table, WonPicture, true);
    BaseExt::SetVisible(*table, LostPicture, false);
    BaseExt::SetVisible(*table, WonText, true);
    BaseExt::SetVisible(*table, LostText, false);
    Ext::SetText(*table, WonText, response->FightDesc().Str());
    BaseExt::SetVisible(*table, OccupyButton, !expulsion);
    // A list absent from the response is not touched, so its cells keep what they had.
    if (response->__isset.resourceList) {
      Ext::SetText(
          *table, RewardTitle,
          app::ConstDict::Instance()
              ->GetStringDictValue(kRewardTitles, expulsion ? kExpulsionTitle : kInvasionTitle)
              .Str());
      FillCells(RewardList, response->ResourceList(), outputItems);
    }
    // The yield list is filled for a won invasion only; a won expulsion hides the reward part and,
    // above, the occupy button.
    if (expulsion)
      BaseExt::SetVisible(*table, RewardPart, false);
    else if (response->__isset.occupyOutputResourceList)
      FillCells(OccupyYieldList, response->OccupyOutputResourceList(), occupyOutputItems);
  } else {
    Ext::StartAnimation(*table, expulsion ? ExpulsionLostAnimation : InvasionLostAnimation, true);
    BaseExt::SetVisible(*table, WonPicture, false);
    BaseExt::SetVisible(*table, LostPicture, true);
    Ext::SetTextureGray(*table, LostPicture, true);
    BaseExt::SetVisible(*table, WonText, false);
    BaseExt::SetVisible(*table, LostText, true);
    Ext::SetText(*table, LostText, response->FightDesc().Str());
    // No reward list is filled after a defeat, so the parts are hidden along with the occupy
    // button.
    for (int id : {OutcomePart, RewardPart, OccupyButton}) BaseExt::SetVisible(*table, id, false);
  }
  // Both names are other players' as they typed them.
  Ext::SetText(*table, AttackerName, response->AttankName().Str());
  Ext::SetText(*table, DefenderName, response->DefendName().Str());
  if (response->__isset.attankGeneralList)
    FillSide(AttackerList, response->AttankGeneralList(), attankGeneralItems);
  if (response->__isset.defendGeneralList)
    FillSide(DefenderList, response->DefendGeneralList(), defendGeneralItems);
}

// Fills one side's cards, then matches the seat frames behind them to the number of cards shown.
void SatrapExpulsionOrInvadeResultPanel::FillSide(
    int listId, const Generals& generals,
    std::vector<Ref<SatrapExpulsionOrInvadeGeneralItem>>& items) {
  Ref<core::IVTRefData> table = RefData();
  const int seats = embattleCount;
  Ext::UpdateListRef<SatrapExpulsionOrInvadeGeneralItem, Ptr<General>>(
      *this, listId, seats == 6 ? WideCardTemplate : CardTemplate, items, ShownOrder(generals),
      [seats](SatrapExpulsionOrInvadeGeneralItem& item, const Ptr<General>& general) {
        // The seat count has to be set before Init, which uses it to choose the card template.
        item.EmbattleCount = seats;
        item.Init(general);
      });
  Ext::Reposition(*table, listId);
  // The dashed frame marks an empty seat: under a general's card it would stand out below his
  // bar as an empty box, so only the seats past the side's generals show theirs.
  int taken = 0;
  // Each active item adds 1. An inactive item still held in the vector takes no seat.
  for (const Ref<SatrapExpulsionOrInvadeGeneralItem>& item : items)
    taken += item && item->Object().ActiveSelf();
  engine::Transform* row =
      table->GetEngineElementTransform(listId == AttackerList ? AttackerSeats : DefenderSeats);
  if (!row) return;
  int seat = 0;
  // With 3 generals and 5 seats, frames 0 to 2 turn transparent and 3 and 4 stay visible. Inactive
  // children are skipped without advancing `seat`, so they do not shift the count.
  for (int i = 0; i < row->ChildCount(); ++i) {
    engine::SceneObject& frame = row->GetChild(i).Object();
    if (!frame.ActiveSelf()) continue;
    // Alpha is used instead of deactivating the frame: a deactivated one would be skipped by the
    // check above on the next fill and throw off the numbering.
    if (Ref<ui::UIWidget> widget = frame.GetComponent<ui::UIWidget>())
      widget->SetAlpha(seat < taken ? 0.0f : 1.0f);
    ++seat;
  }
}

void SatrapExpulsionOrInvadeResultPanel::FillCells(
    int listId, const List<Ptr<messages::VTQ_ResourceResponse>>& resources,
    std::vector<Ref<ui::ItemCellView>>& cells) {
  Ref<core::IVTRefData> table = RefData();
  Ext::UpdateListRef<ui::ItemCellView, Ptr<messages::VTQ_ResourceResponse>>(
      *this, listId, RewardTemplate, cells, resources,
      [](ui::ItemCellView& cell, const Ptr<messages::VTQ_ResourceResponse>& resource) {
        cell.SetMode(ui::ItemCellView::Mode::Normal);
        cell.SetScale(kCellScale);
        cell.SetData(resource);
        // The tap handler captures nothing, so it does not depend on the panel.
        cell.SetClickEvent(Unbound<void(Ref<ui::ItemCellView>)>(
            [](Ref<ui::ItemCellView> tapped) { ui::ViewUtils::ShowItemTip(tapped); }));
      });
  Ext::Reposition(*table, listId);
}

void SatrapExpulsionOrInvadeResultPanel::OnFunction(int code) {
  switch (code) {
    case OccupyCode: {
      // Copied to locals because OnClose destroys the panel's object before the next screen has
      // loaded; the callback must not read the panel's fields.
      const int32_t seconds = CountDownTime;
      const int32_t attacked = AttackedId;
      const int32_t city = DungeonId;
      OnClose();
      Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
      if (!screens) return;
      screens->LoadAsync(OccupyTroopsView::kSceneId,
                         Unbound<void(Ref<ui::IVTSceneViewer>)>(
                             [seconds, attacked, city](Ref<ui::IVTSceneViewer> screen) {
                               auto troops = RefCast<OccupyTroopsView>(screen);
                               if (!troops) return;
                               // The screen gets its mode, time and ids before the troop list is
                               // requested, so they are in place when the reply comes.
                               troops->SetOpenType(OccupyTroopsView::Occupy);
                               troops->SetCountDownTime(seconds);
                               troops->SetAttackedId(attacked);
                               troops->SetCurrentOccupyDungeonId(city);
                               net::RequestFactory::SendVTQ_WorldMapCommonRequest(kTroopListOp);
                             }));
      return;
    }
    case ReplayCode:
      // A second tap within the lock time sends nothing; the coroutine releases the lock after
      // kReplayLock, whether or not a reply has come.
      if (islock) return;
      islock = true;
      net::RequestFactory::SendVTQ_WorldMapBattleReplayRequest(kReplayOp, fightId);
      StartCoroutineWaitForSeconds(kReplayLock, [this] { islock = false; });
      return;
    case CloseCode: return OnClose();
    default: return;
  }
}

void SatrapExpulsionOrInvadeResultPanel::OnClose() {
  // Worked out before the object is destroyed, while the fields can still be read. Only a won
  // expulsion asks for the map again.
  const bool refresh = AttckType == Expulsion && State == kWon;
  // The check keeps a repeated close from destroying the object twice.
  if (!Object().IsDestroyed()) Object().Scene().Destroy(Ref<engine::SceneObject>(&Object()));
  if (refresh) net::RequestFactory::SendVTQ_WorldMapCommonRequest(kRefreshMapOp);
}

void SatrapExpulsionOrInvadeResultPanel::Describe(engine::ComponentRegistry& registry) {
  // Both types are registered without describing any fields.
  registry.Register<SatrapExpulsionOrInvadeResultPanel>(
      [](engine::ComponentDescriber<SatrapExpulsionOrInvadeResultPanel>&) {});
  registry.Register<SatrapExpulsionOrInvadeGeneralItem>(
      [](engine::ComponentDescriber<SatrapExpulsionOrInvadeGeneralItem>&) {});
}

}  // namespace vt::world_map
