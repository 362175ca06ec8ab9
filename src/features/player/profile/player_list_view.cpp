/*
 * Shows the player's roles from a server-list answer and asks the server to enter with the chosen
 * one. OpenFor loads the screen and offers it the answer, from which _OnInit fills the rows and
 * selects the first. A row reports its selection to the view through a callback, and the confirm
 * key sends the id of the role in current.
 */
#include "features/player/profile/player_list_view.h"

#include "app/config/const_dict.h"
#include "app/config/vt_user_info.h"
#include "core/components/i_vt_ref_data.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "features/player/player_texts.h"
#include "net/request_factory.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/generals/half_portrait.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/controls/ui_grid.h"
#include "ui/toolkit/controls/ui_toggle.h"

namespace vt::player {
namespace {

using ui::VTRefDataExtension;

}  // namespace

void PlayerListItem::_OnInit() {
  const Ptr<messages::ServerRole>& role = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!role || !table) return;
  ui::components::ShowHalfPortrait(*table, SmallPortrait, LargePortrait, role->Icon());
  SetTypedText(*table, NameLabel, role->UserName().Str());
  VTRefDataExtension::SetTextFormat(*table, LevelLabel, app::ConstDict::Instance()->Get(kLevelText),
                                    role->Level());
}

void PlayerListItem::OnSelect() {
  Ref<core::IVTRefData> table = RefData();
  Ref<ui::VTUIEventTrigger> button =
      table && table->Exist(SelectButton)
          ? table->GetEngineElement<ui::VTUIEventTrigger>(SelectButton)
          : nullptr;
  // A row without the button reports its choice directly, so it can still be selected.
  if (!button) return _OnFunction(SelectButton);
  // The row's button is a keyed one: its press chooses the row, and its toggle, not reached by
  // the press, is set here without its event, so that the chosen row shows its mark.
  if (Ref<ui::UIToggle> toggle = button->Object().GetComponent<ui::UIToggle>()) {
    toggle->Set(true, false);
  }
  button->HandleTriggers(true, false);
}

void PlayerListItem::_OnFunction(int keyEvent) {
  VTRefThriftBehaviour::_OnFunction(keyEvent);
  // The callback is set by the view that builds the row; a row without one ignores the press.
  if (onSelection) onSelection(Ref<PlayerListItem>(this));
}

void PlayerListView::_OnInit() {
  const Ptr<messages::ServerListResponse>& answer = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!answer || !table) return;
  const List<Ptr<messages::ServerRole>>& roles = answer->RoleList();
  // A null role list is passed on as an empty one, so the update always gets a real list to work
  // from.
  VTRefDataExtension::UpdateListRef<PlayerListItem, Ptr<messages::ServerRole>>(
      *this, RoleGrid, RoleTemplate, items, roles ? roles : List<Ptr<messages::ServerRole>>::Make(),
      [this](PlayerListItem& row, const Ptr<messages::ServerRole>& role) {
        // The callback goes in before the data, and in any case before the first row is selected
        // at the end of _OnInit.
        row.onSelection = Bind(this, &PlayerListView::OnSelection);
        row.SetVTThriftData(role);
      });
  const int n = roles ? roles.Count() : 0;
  if (n == 0) return;
  // A short list is centred by moving the grid to the origin and changing its pivot. Both must
  // happen before RepositionAll, which lays the rows out.
  if (n < kCentredBelow) {
    if (engine::Transform* grid = table->GetEngineElementTransform(RoleGrid)) {
      grid->SetLocalPosition({0, 0, 0});
      if (Ref<ui::UIGrid> layout = grid->Object().GetComponent<ui::UIGrid>()) {
        layout->pivot = ui::Pivot::Center;
      }
    }
  }
  VTRefDataExtension::RepositionAll(*table, RoleGrid, true, true);
  // Selecting the first row last, after the layout, means the confirm key has a role to send
  // without any click.
  if (!items.empty() && items[0]) items[0]->OnSelect();
}

void PlayerListView::_OnFunction(int keyEvent) {
  VTSceneViewer::_OnFunction(keyEvent);
  if (keyEvent == CloseKey) return OnBack();
  if (keyEvent != ConfirmKey) return;
  // With no role there is nothing to enter.
  const Ptr<messages::ServerRole> role = current ? current->VTThriftData() : nullptr;
  if (!role) return;
  net::RequestFactory::SendServerRequest(kEnterRole, app::VTUserInfo::GameServerId,
                                         role->User_id());
}

void PlayerListView::OpenFor(const Ptr<messages::ServerListResponse>& roles) {
  Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
  if (!screens || !roles) return;
  // Loading finishes later, so the callback holds its own pointer to the answer and keeps it alive
  // until then. A screen of another type is left as it is.
  screens->LoadAsync(
      kSceneId, Unbound<void(Ref<ui::IVTSceneViewer>)>([roles](Ref<ui::IVTSceneViewer> screen) {
        if (auto view = RefCast<ui::VTSceneViewerCore>(screen)) view->OfferRecord(roles);
      }));
}

void PlayerListView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<PlayerListView>(ui::DescribeScreen<PlayerListView>);
  registry.Register<PlayerListItem>();
}

}  // namespace vt::player
