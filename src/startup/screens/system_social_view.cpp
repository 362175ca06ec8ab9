/*
 * Lists the platforms held by `SocialPlatformMgr` and asks for a link once the player returns from
 * a platform's page. A click opens the page and marks the item; the application's resume then
 * triggers the request. The screen listens for the manager's change event from start to destroy,
 * and an event rebinds the one item it concerns instead of rebuilding the list.
 */
#include "startup/screens/system_social_view.h"

#include "app/config/const_dict.h"
#include "app/events/game_event_manager.h"
#include "base/format.h"
#include "engine/describe/component_registry.h"
#include "startup/sdk/social_platform_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/screens/resources_services.h"

namespace vt::startup {
namespace {

using Ext = ui::VTRefDataExtension;

}  // namespace

// The state picks one of two format texts: index 0 for state 0 and index 1 for any other value, so
// state 2 reads the same as state 1.
void SocialPlatformItem::_OnInit() {
  Ptr<messages::OpenPlatform> platform = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!platform || !table) return;
  protocol::String format =
      app::ConstDict::Instance()->GetStringListValue(kStateTexts, platform->State() != 0 ? 1 : 0);
  Ext::SetText(*table, NameLabel, Format(format.Str(), platform->PlatformName().Str()));
  Ext::SetSpriteName(*table, IconSprite, std::to_string(platform->Icon()));
}

void SocialPlatformItem::_OnFunction(int keyEvent) {
  Ptr<messages::OpenPlatform> platform = VTThriftData();
  if (keyEvent != OpenKey || !platform) return;
  if (auto pages = ui::Find<ui::IPlatformPages>()) {
    pages->OpenWeb(platform->PlatformUrl().Str());
  }
  isClicked = true;
}

// Acts on a resume only, and only after a click on this item. The mark is cleared before the state
// is looked at, so one click leads to at most one link request, and a platform whose state is not
// 0 gets none.
void SocialPlatformItem::OnApplicationPause(bool paused) {
  Ptr<messages::OpenPlatform> platform = VTThriftData();
  if (paused || !isClicked || !platform) return;
  isClicked = false;
  if (platform->State() == 0) SocialPlatformMgr::Instance()->Link(platform->PlatformId());
}

void SystemSocialView::_OnStart() {
  ui::VTSceneViewerNoneResponse::_OnStart();
  app::GameEventManager::Instance()->Register(SocialPlatformMgr::kPlatformChangedEvent,
                                              Bind(this, &SystemSocialView::UpdatePlatform));
  Init();
}

void SystemSocialView::_OnDestroy() {
  // The event manager may already be gone at shutdown, so its existence is checked first. The
  // binding names the same method as the one registered in `_OnStart`.
  if (app::GameEventManager::HasInstance()) {
    app::GameEventManager::Instance()->UnRegister(SocialPlatformMgr::kPlatformChangedEvent,
                                                  Bind(this, &SystemSocialView::UpdatePlatform));
  }
  ui::VTSceneViewerNoneResponse::_OnDestroy();
}

void SystemSocialView::Init() {
  Ref<core::IVTRefData> table = RefData();
  const auto& dict = SocialPlatformMgr::Instance()->Dict();
  if (!table || !dict || dict.Count() == 0) return;
  auto platforms = List<Ptr<messages::OpenPlatform>>::Make();
  for (const auto& platform : dict.Values()) platforms.Add(platform);
  Ext::UpdateListRef<SocialPlatformItem, Ptr<messages::OpenPlatform>>(
      *table, PlatformList, ItemTemplate, items, platforms,
      [](SocialPlatformItem& item, const Ptr<messages::OpenPlatform>& platform) {
        item.SetVTThriftData(platform);
      });
}

// The platform is expected as the second parameter. The pointer form of `any_cast` gives null for
// another type instead of throwing, so such an event is ignored, as is a platform id that no item
// shows.
Ptr<app::OutEventParam> SystemSocialView::UpdatePlatform(const Ptr<app::InputEventParam>& event) {
  if (!event || event->param().size() < 2) return nullptr;
  const auto* entry = std::any_cast<Ptr<messages::OpenPlatform>>(&event->param()[1]);
  if (entry == nullptr || !*entry) return nullptr;
  for (const Ref<SocialPlatformItem>& item : items) {
    if (item && item->VTThriftData() &&
        item->VTThriftData()->PlatformId() == (*entry)->PlatformId()) {
      item->SetVTThriftData(*entry);
      break;
    }
  }
  return nullptr;
}

void SystemSocialView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<SocialPlatformItem>();
  registry.Register<SystemSocialView>(
      [](engine::ComponentDescriber<SystemSocialView>& d) { ui::DescribeScreen(d); });
}

}  // namespace vt::startup
