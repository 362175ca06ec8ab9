#include "features/activities/activities_install.h"

#include "engine/describe/component_registry.h"
#include "features/activities/dice/operational_activity_dice_tips.h"
#include "features/activities/dice/operational_activity_dice_view.h"
#include "features/activities/dice/throw_dice_view.h"
#include "features/activities/dice/today_recharge_view.h"
#include "features/activities/games/answer_view.h"
#include "features/activities/games/consume_card_view.h"
#include "features/activities/games/duihuan_view.h"
#include "features/activities/games/general_one_vs_view.h"
#include "features/activities/games/speed_pairup_view.h"
#include "features/activities/games/spelling_idiom_view.h"
#include "features/activities/games/turn_card_view.h"
#include "features/activities/hub/operational_activity_panel_five.h"
#include "features/activities/hub/operational_activity_panel_four.h"
#include "features/activities/hub/operational_activity_panel_six.h"
#include "features/activities/hub/operational_activity_panels.h"
#include "features/activities/hub/operational_activity_view.h"

namespace vt::activities {

void Install(engine::ComponentRegistry& registry) {
  ThrowDiceView::Describe(registry);
  TodayRechargeView::Describe(registry);
  OperationalActivityDiceView::Describe(registry);
  DescribeDiceTips(registry);
  OperationalActivityView::Describe(registry);
  DescribeQuestPanels(registry);
  DescribeClockPanel(registry);
  DescribeFortunePanel(registry);
  DescribeZodiacPanel(registry);
  DuihuanView::Describe(registry);
  ConsumeCardView::Describe(registry);
  SpeedPairupView::Describe(registry);
  SpellingIdiomView::Describe(registry);
  GeneralOneVsView::Describe(registry);
  TurnCardView::Describe(registry);
  AnswerView::Describe(registry);
}

}  // namespace vt::activities
