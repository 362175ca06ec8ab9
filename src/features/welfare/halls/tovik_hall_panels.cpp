/*
 * Fills the Tovik halls' panels and rows from the server's hall records and sends the claims back.
 * A panel's ServerInit either shows the first hall itself or binds its list's halls to rows, whose
 * Init sets name, reward cells, claimed mark and button. A press comes back through _OnFunction
 * and claims the hall kept by the last fill, so a fill must come first. Claims also carry the tab
 * id in the static s_currentId, which both Tovik screens share.
 */
#include "features/welfare/halls/tovik_hall_panels.h"

#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "features/welfare/halls/tovik_player_privileges_hall_view.h"
#include "features/welfare/welfare_cells.h"
#include "net/request_factory.h"
#include "ui/framework/binding/vt_ref_data_extension.h"

namespace vt::welfare {
namespace {

using core::VTRefDataBaseExtension;
using messages::VTQ_LumoHall;
using messages::VTQ_ResourceResponse;
using ui::VTRefDataExtension;
using ui::VTUITriggerState;
enum HallState : int8_t { NotYet = 0, Claimable = 1, Claimed = 2 };
// The operation a request asks for, not a hall state, though it has the same number as Claimed.
constexpr int8_t kClaim = 2;

// Reads the tab id at the moment of the press, not when the row was filled. Nothing changes on
// screen here; the button keeps its state until the next fill.
void Claim(int32_t hallId) {
  net::RequestFactory::SendVTQ_LumoHallRequest(kClaim, hallId,
                                               TovikPlayerPrivilegesHallView::s_currentId);
}

// Returns a list even when the hall has no hover list, so the caller gets an empty one rather than
// null. Entries without a resource are skipped: three entries, the second without one, give two
// rewards.
List<Ptr<VTQ_ResourceResponse>> RewardsOf(const VTQ_LumoHall& hall) {
  auto rewards = List<Ptr<VTQ_ResourceResponse>>::Make();
  if (!hall.HoverList()) return rewards;
  for (const auto& hover : hall.HoverList()) {
    if (hover && hover->Resource()) rewards.Add(hover->Resource());
  }
  return rewards;
}

void BindCells(core::VTRefBehaviour& owner, int parent, std::vector<Ref<ui::ItemCellView>>& cells,
               const List<Ptr<VTQ_ResourceResponse>>& rewards, float scale) {
  BindRewardCells(owner, parent, cells, rewards, ui::ItemCellView::Mode::Normal,
                  [scale](ui::ItemCellView& cell, const VTQ_ResourceResponse&) {
                    // Sets the scale rather than multiplying it, so a cell that is bound again at
                    // 1.2 stays at 1.2.
                    cell.Object().GetTransform().SetLocalScale({scale, scale, scale});
                    // The rows show the slots alone; texts hanging below them would count as
                    // the row's in the list and cut the row under it.
                    cell.SetKeepToSlot(true);
                  });
}

}  // namespace

void TovikPlayerPrivilegesHall_6701507_Item::Init(const Ptr<VTQ_LumoHall>& hall, float scale,
                                                  int titleIdx) {
  // Stored before the check, so a null hall also clears Resp and a later press claims nothing.
  Resp = hall;
  Ref<core::IVTRefData> table = RefData();
  if (!hall || !table) return;
  // An index of 0 gives element 1, the row's own NameLabel; a titled list passes 32 for its third
  // row, which gives element 33.
  VTRefDataExtension::SetText(*table, titleIdx + 1, hall->HallName().Str());
  _resources = RewardsOf(*hall);
  BindCells(*this, RewardGrid, _items, _resources, scale);
  VTRefDataBaseExtension::SetVisible(*table, ClaimedMark, hall->HallState() == Claimed);
  const VTUITriggerState state = hall->HallState() == NotYet      ? VTUITriggerState::ShowButDisable
                                 : hall->HallState() == Claimable ? VTUITriggerState::Normal
                                                                  : VTUITriggerState::Hide;
  VTRefDataExtension::SetEventTrigger(*table, ClaimButton, state);
}

void TovikPlayerPrivilegesHall_6701507_Item::_OnFunction(int keyEvent) {
  if (keyEvent == ClaimKey && Resp) Claim(Resp->HallID());
}

// Shows the first hall of the list only. With an empty list or a null first entry it returns
// early, and the hall shown before stays both visible and claimable.
void TovikPlayerPrivilegesHall_6701506_Panel::ServerInit(const List<Ptr<VTQ_LumoHall>>& halls) {
  Ref<core::IVTRefData> table = RefData();
  if (!halls || halls.Empty() || !halls[0] || !table) return;
  _dataContent = halls[0];
  const int8_t state = _dataContent->HallState();
  VTRefDataBaseExtension::SetVisible(*table, ClaimedMark, state == Claimed);
  // A state outside the three known ones leaves the button pressable here, whereas a row's Init
  // hides it.
  VTRefDataExtension::SetEventTrigger(*table, ClaimButton,
                                      state == NotYet    ? VTUITriggerState::ShowButDisable
                                      : state == Claimed ? VTUITriggerState::Hide
                                                         : VTUITriggerState::Normal);
  resList = RewardsOf(*_dataContent);
  BindCells(*this, RewardGrid, itemData6s, resList, kCellScale);
}

void TovikPlayerPrivilegesHall_6701506_Panel::_OnFunction(int keyEvent) {
  // Before any hall has come there is nothing to claim.
  if (keyEvent == ClaimKey && _dataContent) Claim(_dataContent->HallID());
}

void TovikHallListPanel::ServerInit(const List<Ptr<VTQ_LumoHall>>& halls) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  int k = 0;
  const float scale = scale_;
  const bool titled = titled_;
  // The row setter counts with the local k by reference, so it may only run during this call;
  // scale and titled are copied.
  VTRefDataExtension::UpdateListRef<TovikPlayerPrivilegesHall_6701507_Item, Ptr<VTQ_LumoHall>>(
      *table, RowGrid, RowTemplate, _items, halls,
      [&k, scale, titled](TovikPlayerPrivilegesHall_6701507_Item& row,
                          const Ptr<VTQ_LumoHall>& hall) {
        row.Init(hall, scale, titled ? kFirstTitle + k : 0);
        ++k;
      },
      [this] {
        // The scroll reads each row's Resp, so the rows must have been filled by then.
        if (scroll_) ScrollToClaimable();
      },
      nullptr, true);
}

void TovikHallListPanel::ScrollToClaimable() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(Scroll)) return;
  for (const auto& row : _items) {
    // An inactive row can still hold the hall of an earlier fill, since only Init replaces Resp;
    // without this test the list could move to a hidden row.
    if (!row || !row->Object().ActiveSelf() || !row->Resp) continue;
    if (row->Resp->HallState() != Claimable) continue;
    VTRefDataExtension::MovePanelTo(*table, Scroll, &row->Object().GetTransform(), true);
    return;
  }
}

// Puts the screen's row in the template element that ServerInit clones from, so it has to run
// before the first fill.
void TovikPrivilegesListPanel::SetItemSource(Ref<TovikPlayerPrivilegesHall_6701507_Item> row) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !row) return;
  table->SetElement(RowTemplate, Ref<engine::SceneObject>(&row->Object()));
}

// Each concrete row and panel type has its own line, even where it adds nothing to its base; a new
// one must be added here too.
void DescribeTovikHallPanels(engine::ComponentRegistry& registry) {
  registry.Register<TovikPlayerPrivilegesHall_6701507_Item>();
  registry.Register<TovikPlayerSuperVipHall_6701601_Item>();
  registry.Register<TovikPlayerSuperVipHall_6701602_Item>();
  registry.Register<TovikPlayerPrivilegesHall_6701506_Panel>();
  registry.Register<TovikPlayerPrivilegesHall_6701507_Panel>();
  registry.Register<TovikPlayerPrivilegesHall_6701508_Panel>();
  registry.Register<TovikPlayerPrivilegesHall_6701509_Panel>();
  registry.Register<TovikPlayerSuperVipHall_6701601_Panel>();
  registry.Register<TovikPlayerSuperVipHall_6701602_Panel>();
}

}  // namespace vt::welfare
