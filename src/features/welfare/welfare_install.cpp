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

namespace vt::welfare {

void Install(engine::ComponentRegistry& registry) {
  WelfareHallView::Describe(registry);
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
  DescribeLumoPlayerPrivileges(registry);
  TovikPlayerPrivilegesHallView::Describe(registry);
  DescribeWebHalls(registry);
  TurntableView::Describe(registry);
  GeneralTaskView::Describe(registry);
}

}  // namespace vt::welfare
