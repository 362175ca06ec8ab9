/*
 * Registers the feature's components by calling the describe function of one view or panel group
 * after another on the registry passed in. The list knows no details of the components: each
 * describe function decides what it registers, so a new view needs its own function and one call
 * here.
 */
#include "features/activities/activities_install.h"

#include "engine/describe/component_registry.h"
#include "features/activities/dice/operational_activity_dice_tips.h"
#include "features/activities/dice/operational_activity_dice_view.h"
#include "features/activities/dice/throw_dice_view.h"
#include "features/activities/dice/today_recharge_view.h"
#include "features/activities/games/answer_view.h"
#include "features/activities/games/consume_card_view.h"
#include "features/activities/games/exchange_view.h"
#include "features/activities/games/general_one_vs_view.h"
#include "features/activities/games/speed_pairup_view.h"
#include "features/activities/games/spelling_idiom_view.h"
#include "features/activities/games/turn_card_view.h"
#include "features/activities/hub/fortune_god_panel.h"
#include "features/activities/hub/operational_activity_panels.h"
#include "features/activities/hub/operational_activity_view.h"
#include "features/activities/hub/sign_in_calendar_panel.h"
#include "features/activities/hub/zodiac_collection_panel.h"

namespace vt::activities {

void Install(engine::ComponentRegistry& registry) {
  ThrowDiceView::Describe(registry);
  TodayRechargeView::Describe(registry);
  OperationalActivityDiceView::Describe(registry);
  // One call can stand for several classes: this one registers both dice tips and their target
  // row, and `OperationalActivityDiceView::Describe` above also registers the ranking row.
  DescribeDiceTips(registry);
  OperationalActivityView::Describe(registry);
  DescribeQuestPanels(registry);
  DescribeClockPanel(registry);
  DescribeFortunePanel(registry);
  DescribeZodiacPanel(registry);
  ExchangeView::Describe(registry);
  ConsumeCardView::Describe(registry);
  SpeedPairupView::Describe(registry);
  SpellingIdiomView::Describe(registry);
  GeneralOneVsView::Describe(registry);
  TurnCardView::Describe(registry);
  AnswerView::Describe(registry);
}

}  // namespace vt::activities
