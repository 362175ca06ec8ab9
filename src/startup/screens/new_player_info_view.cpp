/*
 * Fills a page with the player's attributes once, on start, and turns its buttons into screen
 * changes. The black list key loads its screen directly, while other keys are resolved to a
 * command text from the constant dictionary and passed to Goto.
 */
#include "startup/screens/new_player_info_view.h"

#include "app/config/const_dict.h"
#include "app/screens/scene_ids.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "net/request_factory.h"
#include "startup/screens/startup_screen_services.h"
#include "state/player_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"

namespace vt::startup {
namespace {

using Ext = ui::VTRefDataExtension;
using Base = core::VTRefDataBaseExtension;

}  // namespace

void NewPlayerInfoView::_OnStart() {
  ui::VTSceneViewerNoneResponse::_OnStart();
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  auto players = state::PlayerMgr::Instance();
  // Whose page it is: the lord's name, as typed, and level.
  Ext::SetText(*table, NameLabel,
               players->GetAttributeString(messages::PlayerAttribute::userName).Str());
  Ext::SetText(*table, LevelLabel,
               std::to_string(players->GetAttributeI32(messages::PlayerAttribute::playerLevel)));
  Base::SetVisible(
      *table, PrivilegeMark,
      players->GetAttributeI32(messages::PlayerAttribute::playerPrivilege) == kPrivileged);
  std::string buff = players->GetAttributeString(messages::PlayerAttribute::playerBuffText).Str();
  // Without a buff text the whole area is hidden and its label is left untouched.
  Base::SetVisible(*table, BuffArea, !buff.empty());
  if (!buff.empty()) Ext::SetText(*table, BuffLabel, buff);
}

std::optional<std::string> NewPlayerInfoView::CustomerServiceSet(int32_t publisher) {
  Map<int32_t, protocol::String> dict =
      app::ConstDict::Instance()->GetStringDict(kCustomerServiceDict);
  if (!dict) return std::nullopt;
  // Looks from the exact publisher to its thousand, then to the common entry 0. Integer division
  // drops the rest, so 2015 tries 2015, 2000 and 0, and 15 tries 15 and then 0.
  for (int32_t key : {publisher, publisher / 1000 * 1000, 0}) {
    if (dict.ContainsKey(key)) return dict.At(key).Str();
  }
  return std::nullopt;
}

void NewPlayerInfoView::OnFunction(int keyCode) {
  Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
  if (!screens) return;
  if (keyCode == BlackListKey) {
    screens->LoadAsync(app::SceneIds::kBlackList,
                       Unbound<void(Ref<ui::IVTSceneViewer>)>([](Ref<ui::IVTSceneViewer>) {
                         // Sent from the load callback, so the request follows the screen's
                         // loading. The callback captures nothing and so does not depend on this
                         // page still existing.
                         net::RequestFactory::SendFriendsRequest(0, 0, std::string(), std::string(),
                                                                 kBlackListFriends, nullptr);
                       }));
    return;
  }
  std::string command;
  if (keyCode == CustomerServiceKey) {
    // No entry for the publisher becomes an empty command, which falls through to the shortcut
    // dictionary below under the same key code, as an empty entry does.
    command = CustomerServiceSet(StartupHost()->Publisher()).value_or("");
  }
  if (command.empty()) {
    command = app::ConstDict::Instance()->GetStringDictValue(kShortcutDict, keyCode).Str();
  }
  // A key without a command in either dictionary does nothing.
  if (!command.empty()) screens->Goto(command, nullptr);
}

void NewPlayerInfoView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<NewPlayerInfoView>(
      [](engine::ComponentDescriber<NewPlayerInfoView>& d) { ui::DescribeScreen(d); });
}

}  // namespace vt::startup
