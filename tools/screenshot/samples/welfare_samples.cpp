/*
 * Answers the welfare and daily-gift scenes with made-up server replies, so that each opens
 * filled. ScreenRecord is the main path: it compares the scene id with the constants, builds the
 * matching message itself or through GiftRecord, GrandelRecord or WebHallRecord, and returns null
 * for an unknown scene. Opening covers two super-VIP scenes that take their data from a goto
 * command, and Part fills a panel or a target line shown on its own. Building one of the hall
 * records also changes shared state, since it pushes a level into the player manager.
 */
#include "feature_samples.h"

#include <tuple>
#include <utility>
#include <vector>

#include "features/welfare/daily/general_task_view.h"
#include "features/welfare/halls/lumo_hall_panels.h"
#include "features/welfare/halls/tovik_hall_panels.h"
#include "protocol/activity/activity_quest.h"
#include "protocol/activity/quest.h"
#include "protocol/activity/sign_in.h"
#include "protocol/activity/turntable.h"
#include "protocol/general/target.h"
#include "protocol/item/resource.h"
#include "protocol/session/channel_hall.h"
#include "protocol/session/channel_privilege.h"
#include "protocol/session/download_and_link.h"
#include "protocol/session/player_attribute.h"
#include "resources/screens/scene_mgr.h"
#include "state/player_mgr.h"

// The welfare halls and daily gifts, as a player finds them on first opening.
namespace vt::screenshot {
namespace {

// Scene ids, compared with the sceneId the functions below receive. They are all different, so the
// order of the tests in ScreenRecord doesn't affect which reply a scene gets.
constexpr int kGiftHall = 50020;
// A tab's button id and not a scene id; it is only ever sent inside the gift hall's reply.
constexpr int32_t kGiftHallFirstTab = 6702101;
constexpr int kLumoraGift = 60725;
constexpr int kLumoHall = 60721;
constexpr int kAttendance = 60722;
constexpr int kPellionGift = 60723;
constexpr int kMicroTerminalGift = 60724;
constexpr int kCloudGameGift = 60726;
constexpr int kRealNameReward = 60728;
constexpr int kGrandelPrivileges = 60731;
constexpr int kTovikPrivileges = 60732;
constexpr int kTovikSuperVip = 60733;
// Bronze and silver ranks reached.
constexpr int32_t kSampleSuperGameLevel = 2;
constexpr int kLuckyWheel = 60737;
constexpr int kGeneralTargets = 60738;
constexpr int kWebHall = 60734;
constexpr int kPublisherWebHall = 60735;
constexpr int kZarekHall = 60736;

// The web halls' and the Zarek hall's tabs, the first one chosen.
Ptr<protocol::TBase> WebHallRecord(int sceneId) {
  // The scene decides only the tabs; the reply around them is built once for the three halls
  // below.
  std::vector<std::pair<int32_t, const char*>> tabs;
  if (sceneId == kWebHall) {
    tabs = {{5102401, "Web sign-in"}, {5102402, "Game box"}, {5102403, "Installer"}};
  } else if (sceneId == kPublisherWebHall) {
    tabs = {{5102501, "Welcome"}, {5102503, "Game box"}};
  } else if (sceneId == kZarekHall) {
    tabs = {{5002001, "Welcome"}, {5002002, "Levels"}};
  } else {
    // Null lets ScreenRecord go on to its remaining test.
    return nullptr;
  }
  auto hall = MakePtr<messages::VTQ_LumoHallResponse>();
  hall->SetRespType(0);
  auto buttons = List<Ptr<messages::VTQ_LumoHallbutton>>::Make();
  // Buttons are added in the order of the vector, which is also the order they have in the reply.
  for (auto [id, name] : tabs) {
    auto button = MakePtr<messages::VTQ_LumoHallbutton>();
    button->SetButtonID(id);
    button->SetButtonName(name);
    buttons.Add(button);
  }
  hall->SetHallButtonList(buttons);
  // Reading the first element needs a filled vector. Each branch above adds at least two tabs or
  // returns, and a new branch must do the same. For the first web hall this chooses 5102401.
  hall->SetButtonID(tabs[0].first);
  return hall;
}
// These two scenes have no reply in ScreenRecord, which returns null for them; their data comes
// through Opening.
constexpr int kLumoSuperVip = 60729;
constexpr int kCorvoSuperVip = 60730;

// Wraps a sample item in the message that adds a description to it. Each reward made here has
// hover type 2, and the text is passed on as it stands, with any # left in.
Ptr<messages::HoverResource> Hover(int32_t item, const char* name, int32_t num, const char* desc) {
  auto reward = MakePtr<messages::HoverResource>();
  reward->SetHoverType(2);
  reward->SetResource(SampleEntry(item, name, num, 0));
  reward->SetDesc(desc);
  return reward;
}

// The silver tier's panel, active, with entries to claim, to follow and already claimed.
Ptr<protocol::TBase> GrandelRecord() {
  auto reply = MakePtr<messages::VTQ_PlayerGrandelResponse>();
  reply->SetReqType(0);
  reply->SetGrandelType(1);
  reply->SetGrandelValue(3200);
  reply->SetOpenGrandelType(1);
  reply->SetCmd("");
  // The left column holds a single reward for each entry, the right column a list. Ids 11 to 13
  // and 21 to 23 keep the six entries apart.
  auto left = MakePtr<messages::GrandelLeftResource>();
  left->SetShareId(11);
  left->SetShareResource(Hover(1060, "Jade Seal", 1, "Share the game#with a friend"));
  // The get values cover three cases over both columns: tickets have 0; share, invest and the
  // weekly gift have 1; the last two entries on the right have 2.
  left->SetShareGet(1);
  left->SetShareName("Share");
  left->SetInvestId(12);
  left->SetInvestResource(Hover(1003, "Jade", 200, "Invest once#for daily jade"));
  left->SetInvestGet(1);
  left->SetInvestName("Invest");
  left->SetTicketId(13);
  left->SetTicketResource(Hover(10, "Rice", 500, "Recruit tickets"));
  left->SetTicketGet(0);
  left->SetTicketName("Tickets");
  reply->SetLeftResource(left);
  auto right = MakePtr<messages::GrandelRightResource>();
  right->SetWeekId(21);
  right->SetWeekResources({Hover(1005, "Silk", 20, ""), Hover(1043, "Feather Fan", 1, "")});
  right->SetWeekGet(1);
  right->SetWeekName("Weekly gift");
  right->SetOutOfPrintId(22);
  right->SetOutOfPrintResources({Hover(1004, "Bronze Mirror", 1, "Never sold again")});
  right->SetOutOfPrintGet(2);
  right->SetOutOfPrintName("Out of print");
  right->SetCustomerServiceId(23);
  right->SetCustomerServiceResources({Hover(1003, "Jade", 50, "")});
  right->SetCustomerServiceGet(2);
  right->SetCustomerName("Service gift");
  reply->SetRightResource(right);
  return reply;
}

// The super-VIP screens open by a goto command that hands over the contact data: contact, masked
// contact, the amount needed and the channel's picture.
std::function<void()> Opening(int sceneId) {
  // Any other scene has no special opening here and is left to its record.
  if (sceneId != kLumoSuperVip && sceneId != kCorvoSuperVip) return nullptr;
  // The id is captured by value because the function runs after Opening has returned, when the
  // parameter is gone.
  return [sceneId] {
    // For kLumoSuperVip this gives an item with sid 60729. The message is one string whose four
    // fields are parted by #, so their order and number matter. The text is joined by hand without
    // escaping, and a quote inside a field would break the JSON.
    resources::SceneMgr::Instance()->Goto("{\"items\":[{\"sid\":" + std::to_string(sceneId) +
                                          ",\"msg\":\"QQ 5550101#QQ 555****#1000#607290\"}]}");
  };
}

// Builds the replies of four simpler gift scenes. Null means the scene is none of them, and
// ScreenRecord then carries on with its own tests.
Ptr<protocol::TBase> GiftRecord(int sceneId) {
  // Both scenes use the same message type and differ in content: one has a single item and no
  // command, the other three items and a command.
  if (sceneId == kPellionGift || sceneId == kMicroTerminalGift) {
    auto gift = MakePtr<messages::DownloadResponse>();
    gift->SetResp_type(0);
    if (sceneId == kPellionGift) {
      gift->SetListResponse({SampleEntry(1060, "Jade Seal", 2, 0)});
    } else {
      gift->SetListResponse({SampleEntry(1005, "Silk", 20, 0),
                             SampleEntry(1009, "Feather Fan", 1, 0),
                             SampleEntry(1003, "Jade", 50, 0)});
      // A goto command in the same form that Opening uses, here with a scene id and no message.
      gift->SetVtq_cmd("{\"items\":[{\"sid\":3}]}");
    }
    return gift;
  }
  if (sceneId == kCloudGameGift) {
    auto answer = MakePtr<messages::ActivityQuestResponse>();
    answer->SetRespType(0);
    auto quest = MakePtr<messages::ActivityQuestMsgResponse>();
    quest->SetQuestID(4102);
    quest->SetResourceList(
        {SampleEntry(1004, "Bronze Mirror", 1, 0), SampleEntry(1003, "Jade", 30, 0)});
    // The setter takes a list, so the single quest is wrapped in one.
    answer->SetActivityQuestMsgList({quest});
    return answer;
  }
  if (sceneId == kRealNameReward) {
    auto answer = MakePtr<messages::VTQ_PlayerRealResponse>();
    answer->SetReqType(0);
    // Zero stands for a lord who has not yet verified his name, which fits the text asking him to
    // do so.
    answer->SetIsReal(0);
    answer->SetDesc("Verify your real name to claim this gift.");
    answer->SetContent(
        "The check opens on the publisher's page and takes a minute. Come back here once it is "
        "done.");
    answer->SetItemResource({SampleEntry(1003, "Jade", 100, 0), SampleEntry(10, "Rice", 500, 0)});
    return answer;
  }
  return nullptr;
}

// Goes from test to test and returns at the first that matches. The helpers take part by returning
// null for scenes that aren't theirs, so a new scene needs a constant and either a branch here or
// one in a helper.
Ptr<protocol::TBase> ScreenRecord(int sceneId) {
  if (sceneId == kTovikPrivileges || sceneId == kTovikSuperVip) {
    // The two scenes share the code below; this flag picks the tabs, the chosen tab and whether
    // the level is pushed.
    const bool vip = sceneId == kTovikSuperVip;
    // The lord's super-game level is the one his claimed and claimable ranks stand for, as the
    // server pushes it, read when the hall starts.
    if (vip) {
      // The push has to be made before the reply is returned, because the hall reads the level
      // when it starts. It isn't undone afterwards, so the player manager keeps level 2 for
      // whatever reads it next.
      auto push = MakePtr<messages::UpdatePlayerAttributeResponse>();
      push->SetAttribute_id(static_cast<int16_t>(messages::PlayerAttribute::superGameLevle));
      push->SetAttribute_value(kSampleSuperGameLevel);
      // The attribute is named twice, as the key here and inside the message, and the two must
      // agree.
      state::PlayerMgr::Instance()->Update(
          static_cast<int32_t>(messages::PlayerAttribute::superGameLevle), push);
    }
    auto hall = MakePtr<messages::VTQ_LumoHallResponse>();
    hall->SetRespType(0);
    auto buttons = List<Ptr<messages::VTQ_LumoHallbutton>>::Make();
    // Both arms spell out the vector type because a bare braced list can't stand in a conditional
    // expression.
    const std::vector<std::pair<int32_t, const char*>> tabs =
        vip ? std::vector<std::pair<int32_t, const char*>>{{6701601, "Super VIP gifts"},
                                                           {6701602, "VIP ranks"}}
            : std::vector<std::pair<int32_t, const char*>>{
                  {6701507, "Privileges"}, {6701506, "Loyal lords"}, {6701508, "Monthly"}};
    for (auto [id, name] : tabs) {
      auto button = MakePtr<messages::VTQ_LumoHallbutton>();
      button->SetButtonID(id);
      button->SetButtonName(name);
      buttons.Add(button);
    }
    hall->SetHallButtonList(buttons);
    // The chosen id must be one of the tabs above. The super-VIP hall opens on its second tab, the
    // privileges hall on its first, which is not the lowest id: its list runs 6701507, 6701506,
    // 6701508.
    hall->SetButtonID(vip ? 6701602 : 6701507);
    return hall;
  }
  if (sceneId == kLumoHall) {
    auto hall = MakePtr<messages::VTQ_LumoHallResponse>();
    hall->SetRespType(0);
    auto buttons = List<Ptr<messages::VTQ_LumoHallbutton>>::Make();
    // The first pair fixes the element type of the list, and the second, a bare braced list, is
    // converted to it. Leaving out that first std::pair would stop the loop from compiling.
    for (auto [id, name] : {std::pair{6701402, "Weekly privileges"}, {6701403, "First recharge"}}) {
      auto button = MakePtr<messages::VTQ_LumoHallbutton>();
      button->SetButtonID(id);
      button->SetButtonName(name);
      button->SetDesc("Recharge once for the channel's own gift.");
      buttons.Add(button);
    }
    hall->SetHallButtonList(buttons);
    hall->SetButtonID(6701402);
    return hall;
  }
  if (sceneId == kAttendance) {
    auto month = MakePtr<messages::MonthQianDaoResponse>();
    month->SetRespType(2);
    auto days = List<Ptr<messages::MonthQianDao>>::Make();
    // Fills a month of full length, so the calendar shows its largest number of days.
    for (int32_t d = 1; d <= 31; ++d) {
      auto day = MakePtr<messages::MonthQianDao>();
      day->SetDay(d);
      // Days 1 and 2 get state 2, day 3 gets 1 and days 4 to 31 get 0. The choice yields an int,
      // hence the cast to the narrower type.
      day->SetState(static_cast<int8_t>(d < 3 ? 2 : d == 3 ? 1 : 0));
      // The reward grows with the day: 10 on day 1, 30 on day 3 and 310 on day 31, which gives the
      // cells numbers of two and three digits.
      day->SetAwardList(SampleEntry(1003, "Jade", 10 * d, 0));
      days.Add(day);
    }
    month->SetMonthQianDaoList(days);
    return month;
  }
  if (sceneId == kLumoraGift) {
    auto gift = MakePtr<messages::VTQ_PlayerTovikLumoraResponse>();
    gift->SetItemResource({SampleEntry(1060, "Jade Seal", 2, 0), SampleEntry(1005, "Silk", 10, 0),
                           SampleEntry(1009, "Feather Fan", 1, 0)});
    return gift;
  }
  // The result is tested where it is declared, so a null from the helper falls through to the
  // tests below.
  if (Ptr<protocol::TBase> gift = GiftRecord(sceneId)) return gift;
  if (sceneId == kGrandelPrivileges) return GrandelRecord();
  if (sceneId == kGeneralTargets) {
    auto set = MakePtr<messages::VTQ_GeneralTargetResponse>();
    set->SetRespType(0);
    set->SetOpration_notify_id(31);
    set->SetAward_state(1);
    set->SetAwardList({SampleEntry(1060, "Jade Seal", 1, 0), SampleEntry(1003, "Jade", 200, 0)});
    auto targets = List<Ptr<messages::VTQ_GeneralTarget>>::Make();
    const std::pair<const char*, const char*> lines[] = {
        {"Raise a general to level 30", "30/30"},
        {"Give a general a second star", "2/2"},
        {"Win three battles with one general", "1/3"}};
    // The state counts down while the id counts up: target 1 gets state 2, target 2 gets 1, and
    // target 3, at 1/3, gets 0. This works for exactly three lines, as a fourth would get state
    // -1.
    int32_t state = 2;
    int32_t id = 0;
    for (auto [desc, progress] : lines) {
      auto target = MakePtr<messages::VTQ_GeneralTarget>();
      target->SetQuest_id(++id);
      target->SetState(state--);
      target->SetQuestDesc(desc);
      target->SetProgressDesc(progress);
      targets.Add(target);
    }
    set->SetGeneralTargetList(targets);
    return set;
  }
  if (sceneId == kLuckyWheel) {
    // The wheel after a spin that won rate 2 on slot 2, with spins left.
    auto wheel = MakePtr<messages::TurntableResponse>();
    wheel->SetRespType(0);
    auto rates = Map<int32_t, int32_t>::Make();
    // Slots 4 and 8 get rate 0 and the others slot % 3 + 1, so slots 1 to 8 hold 2, 3, 1, 0, 3, 1,
    // 2, 0.
    for (int32_t slot = 1; slot <= 8; ++slot) rates.Set(slot, slot % 4 == 0 ? 0 : slot % 3 + 1);
    wheel->SetAwardList(rates);
    wheel->SetResualt(2);
    // Three of five spins, so the count is neither empty nor full.
    wheel->SetTimes(3);
    wheel->SetMaxTimes(5);
    wheel->SetDesc("Spin the wheel: the rate it stops on adds to your next recharge.");
    return wheel;
  }
  if (Ptr<protocol::TBase> hall = WebHallRecord(sceneId)) return hall;
  if (sceneId == kGiftHall) {
    // The overview the hall opens with, naming its first tab.
    auto overview = MakePtr<messages::VTQ_LumoHallResponse>();
    overview->SetRespType(0);
    // Only the chosen tab is named; unlike the other hall replies, this one carries no button
    // list.
    overview->SetButtonID(kGiftHallFirstTab);
    return overview;
  }
  return nullptr;
}

}  // namespace

// A hall row of a sample: the hall, its name and state, and its two rewards.
struct HallRow {
  int32_t id;
  const char* name;
  // Each list of rows uses 0, 1 and 2 once, though not always in the same order.
  int8_t state;
  // The two rewards reach the panel as a list in this order, and Part expects both to be set.
  Ptr<messages::HoverResource> first;
  Ptr<messages::HoverResource> second;
};

// The halls a Tovik list panel lists for its tab, as the server lists them when the tab opens:
// the privileges tab its daily and weekly privileges, the monthly tab the weeks of the month
// card, the level tab the lord's level steps. Each has one to claim, one still to earn and one
// claimed.
std::vector<HallRow> HallRowsOf(const Ref<engine::SceneObject>& part) {
  // The tab is known by which panel component the part carries. The part is used without a null
  // check, so callers must test it first, as Part does.
  if (part->GetComponent<welfare::TovikPlayerPrivilegesHall_6701508_Panel>()) {
    return {{21, "Month card, first week", 2, Hover(9, "Gold", 100, "Buys packs in the store."),
             Hover(1005, "Silk", 20, "Trades well at the market.")},
            {22, "Month card, second week", 1, Hover(9, "Gold", 150, "Buys packs in the store."),
             Hover(1009, "Feather Fan", 1, "A strategist's keepsake.")},
            {23, "Month card, third week", 0, Hover(9, "Gold", 200, "Buys packs in the store."),
             Hover(1002, "Bamboo Scroll", 5, "Teaches a general his skills.")}};
  }
  if (part->GetComponent<welfare::TovikPlayerPrivilegesHall_6701509_Panel>()) {
    // The rows are filled by position. The first becomes hall 31 in state 2, with 5000 coins as
    // its first reward and 3 scrolls as its second.
    return {{31, "Lord level 30", 2, Hover(2001, "Coins", 5000, "Pays for buildings."),
             Hover(1002, "Bamboo Scroll", 3, "Teaches a general his skills.")},
            {32, "Lord level 40", 1, Hover(2001, "Coins", 10000, "Pays for buildings."),
             Hover(1016, "Zhao Yun Shards", 10, "Gathered, they recruit Zhao Yun.")},
            {33, "Lord level 50", 0, Hover(2001, "Coins", 20000, "Pays for buildings."),
             Hover(1004, "Red Gem", 2, "Set in equipment for strength.")}};
  }
  // Reached by any part that has neither of the two panels above, so a panel type without rows of
  // its own shows the privileges list.
  std::vector<HallRow> rows;
  // The states are made as int8_t from the start, because the braces in push_back refuse to narrow
  // an int variable.
  for (auto [id, name, state] : {std::tuple{11, "Daily silver privilege", int8_t{1}},
                                 std::tuple{12, "Weekly gold privilege", int8_t{0}},
                                 std::tuple{13, "First login privilege", int8_t{2}}}) {
    // The amount follows from the id, so the rows differ: 11 gives 550, 12 gives 600 and 13 gives
    // 650.
    rows.push_back({id, name, state, Hover(1003, "Jade", 50 * id, "Spent on gifts in the store."),
                    Hover(10, "Rice", 300, "Feeds the army on the march.")});
  }
  return rows;
}

// A hall panel shown on its own has the halls of its tab, each with its rewards.
void Part(const Ref<engine::SceneObject>& part) {
  if (!part) return;
  // A general target line alone is one target still under way.
  if (Ref<welfare::GeneralTaskItem> line = part->GetComponent<welfare::GeneralTaskItem>()) {
    auto target = MakePtr<messages::VTQ_GeneralTarget>();
    // The same target as the third line of the full list in ScreenRecord, so the line looks alike
    // alone and among the others.
    target->SetQuest_id(3);
    target->SetState(0);
    target->SetQuestDesc("Win three battles with one general");
    target->SetProgressDesc("1/3");
    line->Init(target);
    // Gets the very record the line was filled from, so the two can't differ.
    TellOfPart(*target);
    return;
  }
  // Found through the shared interface, so one path fills the different panels; only HallRowsOf
  // needs to know their exact types.
  Ref<welfare::ILumoHallPanel> panel = part->GetComponent<welfare::ILumoHallPanel>();
  if (!panel) return;
  auto halls = List<Ptr<messages::VTQ_LumoHall>>::Make();
  for (const HallRow& row : HallRowsOf(part)) {
    auto hall = MakePtr<messages::VTQ_LumoHall>();
    hall->SetHallID(row.id);
    hall->SetHallName(row.name);
    hall->SetHallState(row.state);
    hall->SetHoverList({row.first, row.second});
    halls.Add(hall);
  }
  // Called once, with the complete list, after all the halls have been added.
  panel->ServerInit(halls);
}

// Sets three of the functions and leaves the dialog item at its default, as there are no dialogs
// among these samples.
FeatureSamples WelfareSamples() {
  FeatureSamples samples;
  samples.screenRecord = ScreenRecord;
  samples.opening = Opening;
  samples.part = Part;
  return samples;
}

}  // namespace vt::screenshot
