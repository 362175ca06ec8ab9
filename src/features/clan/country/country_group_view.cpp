/*
 * Shows a window of group members and sends a request for the member whose row is pressed. OnOpen
 * asks for the members once the opening animation is through, SetData fills one row per member,
 * and pressing a row sends the pick and closes the window. The window's reqType is copied into
 * each row and decides which request a pick becomes. Closing only deactivates the object, so the
 * rows remain for the next opening.
 */
#include "features/clan/country/country_group_view.h"

#include <string>

#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "features/clan/country/country_ids.h"
#include "features/clan/country/typed_text.h"
#include "net/request_factory.h"
#include "state/player_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/toolkit/controls/ui_scroll_view.h"

namespace vt::clan {
namespace {

using core::VTRefDataBaseExtension;
using ui::VTRefDataExtension;
using Member = Ptr<messages::DungeonAllyResponse>;

}  // namespace

void CountryGroupView::OnOpen() {
  Object().SetActive(true);
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // Hidden until an answer is there, so the window does not claim to be empty while the list is
  // still on its way.
  VTRefDataBaseExtension::SetVisible(*table, EmptyNote, false);
  auto ask = [] {
    net::RequestFactory::SendClanRequest(GroupMembersReq, 0, nullptr, nullptr, 0, 0, 0, nullptr);
  };
  VTRefDataExtension::StartAnimation(*table, OpenAnimation, false, true, Unbound<void()>(ask));
  // When no animation is running after the start, there is no end to wait for, so the members are
  // asked for directly.
  if (!VTRefDataExtension::IsPlayingAnimation(*table, OpenAnimation)) ask();
}

void CountryGroupView::SetData(const List<Member>& list) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // A null list counts as empty: the note replaces the grid, and the old rows stay hidden in it,
  // untouched.
  const bool any = list && list.Count() > 0;
  VTRefDataBaseExtension::SetVisible(*table, RowGrid, any);
  VTRefDataBaseExtension::SetVisible(*table, EmptyNote, !any);
  if (!any) return;
  VTRefDataExtension::UpdateListRef<CountryGroupPlayerItem, Member>(
      *this, RowGrid, RowTemplate, items, list,
      [this](CountryGroupPlayerItem& row, const Member& member) {
        // The parent and the request type are set along with the data, since OnFunction needs both
        // when the row is pressed.
        row.ParentView = Ref<CountryGroupView>(this);
        row.reqType = reqType;
        row.SetVTThriftData(member);
      });
  // The rows are laid out before the scroll goes back to its start, so that it is reset against
  // the new layout.
  VTRefDataExtension::Reposition(*table, RowGrid);
  if (Ref<ui::UIScrollView> scroll = table->GetEngineElement<ui::UIScrollView>(ScrollPanel))
    scroll->ResetPosition();
}

void CountryGroupView::OnClose() {
  Ref<core::IVTRefData> table = RefData();
  auto hide = Bind(this, [this] { Object().SetActive(false); });
  if (table) VTRefDataExtension::StartAnimation(*table, CloseAnimation, false, true, hide);
  // Without a table or a running animation the window is hidden at once; otherwise it would stay
  // open with nothing left to close it.
  if (!table || !VTRefDataExtension::IsPlayingAnimation(*table, CloseAnimation)) hide();
}

void CountryGroupView::_OnFunction(int keyEvent) {
  if (keyEvent == CloseKey) OnClose();
}

void CountryGroupView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<CountryGroupView>();
  CountryGroupPlayerItem::Describe(registry);
}

void CountryGroupPlayerItem::_OnInit() {
  const Member& member = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!member || !table) return;
  VTRefDataExtension::SetGeneralSpriteIcon(*table, Portrait, member->Icon());
  SetTypedText(*table, NameLabel, member->UserName().Str());
  SetTypedText(*table, GroupLabel, member->DungeonAlly().Str());
  VTRefDataExtension::SetText(*table, LevelLabel, std::to_string(member->PlayerLevel()));
}

// The member's id goes in the donation field of the request, as the server reads it.
void CountryGroupPlayerItem::OnFunction() {
  const Member& member = VTThriftData();
  if (!member) return;
  net::RequestFactory::SendClanRequest(
      static_cast<int8_t>(reqType + kGroupPickReqOffset),
      state::PlayerMgr::Instance()->GetAttributeI32(messages::PlayerAttribute::clan),
      member->UserName(), nullptr, member->User_id(), 0, 0, nullptr);
  // The window closes right after sending, without waiting for the server's answer.
  if (ParentView) ParentView->OnClose();
}

void CountryGroupPlayerItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<CountryGroupPlayerItem>();
}

}  // namespace vt::clan
