/*
 * Hooks the welfare feature into two registries at start. Install ties the daily activity reply to
 * a handler and lets the feature's components describe themselves to the component registry. When
 * such a reply comes in, the handler looks up the cached daily screen and offers it the record;
 * without that screen it does nothing.
 */
#include "features/welfare/welfare_install.h"

#include "engine/describe/component_registry.h"
#include "features/welfare/daily/general_task_view.h"
#include "features/welfare/daily/new_daily_viewer.h"
#include "features/welfare/gifts/cloud_game_view.h"
#include "features/welfare/gifts/exit_game_tip_view.h"
#include "features/welfare/gifts/internal_real_name_check_view.h"
#include "features/welfare/gifts/lumora_gift_view.h"
#include "features/welfare/gifts/micro_terminal_attended_view.h"
#include "features/welfare/gifts/micro_terminal_down_load_view.h"
#include "features/welfare/gifts/pellion_gift_view.h"
#include "features/welfare/gifts/real_name_check_view.h"
#include "features/welfare/gifts/turntable_view.h"
#include "features/welfare/halls/corvo_super_vip_view.h"
#include "features/welfare/halls/lumo_player_privileges_hall_view.h"
#include "features/welfare/halls/lumo_player_privileges_view.h"
#include "features/welfare/halls/lumo_super_vip_view.h"
#include "features/welfare/halls/tovik_player_privileges_hall_view.h"
#include "features/welfare/halls/web_player_hall_view.h"
#include "features/welfare/halls/welfare_hall_view.h"
#include "features/welfare/halls/wonderful_iconrep.h"
#include "net/request_wrapper.h"
#include "net/response_case_registry.h"
#include "protocol/activity/daily_activity.h"
#include "protocol/message_ids.h"
#include "resources/screens/scene_mgr.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::welfare {
namespace {

// Narrowed to int16_t here once, so that the registration below uses the constant without a cast.
constexpr auto kDailyActivity = static_cast<int16_t>(messages::ResponseId::ActiveDegree);
// The owner under which the welfare share of the day's activities is installed.
constexpr std::string_view kWelfareShare = "welfare";

// The day's activities reach the daily screen while it waits in the cache too: its row hands
// them only to an open screen. The HUD's share of the same answer stays beside this one.
void OnDailyActivity(const net::ResponseWrapperPtr& rw) {
  // Both the wrapper and the cache are checked before Get, so a reply that comes while the daily
  // screen is not cached is simply passed over by this handler.
  auto screens = resources::SceneMgr::Instance();
  if (!rw || !screens->IsCached(NewDailyViewer::kSceneId)) return;
  // The cast leaves a null reference for a screen of another kind, and the record is then not
  // offered.
  if (auto screen = RefCast<ui::VTSceneViewerCore>(screens->Get(NewDailyViewer::kSceneId))) {
    screen->OfferRecord(rw->response);
  }
}

}  // namespace

void Install(engine::ComponentRegistry& registry) {
  // The one registration here that concerns a reply and not a component. It is entered under the
  // welfare owner's name, which sets it apart from another owner's handler for the same reply id.
  net::ResponseCaseRegistry::Instance()->Install(kDailyActivity, kWelfareShare,
                                                 {0, 1, 2, 3, 4, 98, 99}, OnDailyActivity);
  // Each component is described by an explicit call. A new one needs its own line here, since
  // nothing in this function finds components by itself.
  WelfareHallView::Describe(registry);
  WonderfulIconrep::Describe(registry);
  LumoPlayerPrivilegesHallView::Describe(registry);
  NewDailyViewer::Describe(registry);
  ExitGameTipView::Describe(registry);
  LumoraGiftView::Describe(registry);
  MicroTerminalAttendedView::Describe(registry);
  PellionGiftView::Describe(registry);
  MicroTerminalDownLoadView::Describe(registry);
  CloudGameView::Describe(registry);
  InternalRealNameCheckView::Describe(registry);
  RealNameCheckView::Describe(registry);
  LumoSuperVipView::Describe(registry);
  CorvoSuperVipView::Describe(registry);
  // A free function of this namespace, unlike the static Describe members around it;
  // DescribeWebHalls below is another.
  DescribeLumoPlayerPrivileges(registry);
  TovikPlayerPrivilegesHallView::Describe(registry);
  DescribeWebHalls(registry);
  TurntableView::Describe(registry);
  GeneralTaskView::Describe(registry);
}

}  // namespace vt::welfare
