#include <gtest/gtest.h>

#include "app/config/vt_user_info.h"
#include "app/events/game_event_const.h"
#include "app/screens/scene_ids.h"
#include "features/main/daily_trace_view.h"
#include "features/main/general_visit_card.h"
#include "features/main/main_install.h"
#include "features/main/packed_hud.h"
#include "features/main/vt_menu_item.h"
#include "protocol/config/screen_config.h"
#include "protocol/dungeon/dungeon_city.h"
#include "protocol/dungeon/dungeon_general.h"
#include "protocol/dungeon/dungeon_map.h"
#include "protocol/session/function_notice.h"
#include "resources/guide/guide_install.h"
#include "resources/guide/guide_manager.h"
#include "resources/screens/scene_prefab_manager.h"
#include "state/function_manager.h"
#include "ui/framework/binding/vt_ref_data.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/widgets/vt_player_attribute_item.h"
#include "ui/toolkit/controls/ui_scroll_view.h"
#include "ui/toolkit/core/pral_math.h"
#include "ui/toolkit/core/ui_camera.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/core/ui_widget.h"
#include "ui/toolkit/text/ui_label.h"

// The HUD of the packed content played: its own buttons, the server's function entries in their
// tables, the fold-out row, the right-top bar, the special buttons, countdowns, show and hide.
namespace vt::main {
namespace {

using FunctionRow = Ptr<data::FunctionItem>;
using testing::PackedHudTest;

constexpr int kWorldMapScene = 68020;
constexpr int kChatScene = 60055;
constexpr int kRightTop = VTMainUI::RightTopMenu + VTMainUI::kTableOffset;
constexpr int kSpecials = VTMainUI::SpecialMenu + VTMainUI::kTableOffset;

constexpr int kPlayerScene = 50022;
constexpr int kBottomBar = 99 + VTMainUI::kTableOffset;
constexpr int kLeftColumn = 20 + VTMainUI::kTableOffset;
constexpr int8_t kLocked = -100;
constexpr int8_t kOpen = 0;
constexpr float kCellWidth = 96;  // the bottom bar's cells

FunctionRow Entry(int32_t id, int8_t type, std::string name = "Function", int32_t priority = 0) {
  auto row = MakePtr<data::FunctionItem>();
  row->SetId(id);
  row->SetType(type);
  row->SetFuncName(std::move(name));
  row->SetPriority(priority);
  return row;
}

class HudPlayTest : public PackedHudTest {
 protected:
  HudPlayTest() {
    // The client has the chat screen and the world map; the rest come later.
    auto rows = Map<int32_t, Ptr<data::ScenePrefabItem>>::Make();
    for (int id : {kChatScene, kWorldMapScene, kPlayerScene}) rows.Set(id, Row(id));
    tables->Put("ScenePrefabItemList", data::ScenePrefabItemList(rows));
    SetAttribute(messages::PlayerAttribute::money, 350);
  }

  static void Send(int event, const Ptr<app::InputEventParam>& input, bool keep = false) {
    app::GameEventManager::Instance()->Dispatch(event, input, nullptr, keep);
  }
  void Menu(int8_t type, std::initializer_list<FunctionRow> entries) {
    auto menu = Map<int8_t, List<FunctionRow>>::Make();
    menu.Set(type, List<FunctionRow>(entries));
    Send(state::FunctionManager::kMenuEvent, app::MakeInput(menu), true);
  }
  engine::SceneObject& Element(Ref<VTMainUI>& hud, int id) {
    return *hud->RefData()->GetEngineElementSceneObject(id);
  }
  static float AlphaOf(const Ref<VTMenuItem>& button) {
    return button->Object().GetComponent<ui::UIWidget>()->alpha();
  }
  // Waits for the check that starts the fold-out rules (0.2 s of frame time, one frame a check).
  void UntilChecksRun() { StepFrames(60 * 4); }

 public:
  void Frames(int count) { StepFrames(count); }
  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
};

TEST_F(HudPlayTest, TheFunctionTablePlacesEachButtonOnceInItsTableWhileItsFunctionIsOpen) {
  auto generals = Entry(201, 99, "Generals", 1);
  generals->SetCmd(R"({"Items":[{"Sid":60055}]})");
  generals->SetGuid(201);
  auto army = Entry(202, 99, "Army", 2);
  army->SetGuid(202);
  auto quests = Entry(203, 20, "Quests");
  data::FunctionItemList table;
  table.SetItems(Map<int32_t, FunctionRow>{{201, generals}, {202, army}, {203, quests}});
  tables->Put("FunctionItemList", table);
  // The army is not open yet when the HUD is made.
  resources::GuideInstall::Install();
  resources::GuideManager::Instance()->updateFunctionState(202, kLocked);
  app::VTUserInfo::GameRoleName = "Liu Xuan";
  Ref<VTMainUI> hud = OpenHud();
  ASSERT_TRUE(hud);
  EXPECT_TRUE(hud->IsShowUI());

  struct Placed {
    int32_t function;
    int table;
    bool shown;
  };
  for (Placed c :
       {Placed{201, kBottomBar, true}, {202, kBottomBar, false}, {203, kLeftColumn, true}}) {
    SCOPED_TRACE(c.function);
    Ref<VTMenuItem> button = hud->GetFunc(c.function);
    ASSERT_TRUE(button);
    EXPECT_EQ(&button->GetTransform().Parent()->Object(), &Element(hud, c.table));
    EXPECT_EQ(button->Object().ActiveInHierarchy(), c.shown);
  }
  EXPECT_EQ(hud->Buttons().at(99).size(), 2u);
  // Opening the function shows its button; a tap runs its entry.
  resources::GuideManager::Instance()->updateFunctionState(202, kOpen);
  StepFrames(2);
  EXPECT_TRUE(hud->GetFunc(202)->Object().ActiveInHierarchy());
  // It takes the next cell of the bar, beside the one on show.
  const glm::vec3 step = hud->GetFunc(202)->GetTransform().LocalPosition() -
                         hud->GetFunc(201)->GetTransform().LocalPosition();
  EXPECT_EQ(std::abs(step.x) + std::abs(step.y), kCellWidth);
  TapObject(hud->GetFunc(201)->Object());
  StepFrames(4);
  EXPECT_EQ(Screens().GotoTexts(), std::vector<std::string>{generals->Cmd().Str()});

  // The player's card: name, level, and a tap opens the player's page.
  SetAttribute(messages::PlayerAttribute::playerLevel, 32);
  StepFrames(2);
  EXPECT_EQ(Element(hud, VTMainUI::PlayerName).GetComponent<ui::UILabel>()->text(), "Liu Xuan");
  EXPECT_EQ(Element(hud, VTMainUI::PlayerLevel).GetComponent<ui::UILabel>()->text(), "Level 32");
  // A renaming comes back as a push of the new name, which the plate shows at once.
  auto renamed = MakePtr<messages::UpdatePlayerAttributeResponse>();
  renamed->SetAttribute_id(static_cast<int16_t>(messages::PlayerAttribute::userName));
  renamed->SetAttribute_str("Pang Ran");
  state::PlayerMgr::Instance()->Update(static_cast<int32_t>(messages::PlayerAttribute::userName),
                                       renamed);
  StepFrames(2);
  EXPECT_EQ(Element(hud, VTMainUI::PlayerName).GetComponent<ui::UILabel>()->text(), "Pang Ran");
  hubScreens->loads.clear();
  TapObject(Element(hud, VTMainUI::PlayerAvatar));
  StepFrames(16);
  EXPECT_EQ(hubScreens->loads, std::vector<int>{kPlayerScene});
  EXPECT_TRUE(hints.empty());
  app::VTUserInfo::GameRoleName.clear();
}

// A claimed first recharge asks the HUD to play its animation 2003: the top right row swells once
// and settles back, whatever the game's time scale.
TEST_F(HudPlayTest, AClaimedFirstRechargeSwellsTheTopRightRowOnce) {
  Ref<VTMainUI> hud = OpenHud();
  ASSERT_TRUE(hud);
  ASSERT_TRUE(hud->RefData()->Exist(VTMainUI::RechargeClaimedAnimation));
  engine::Transform& row =
      Element(hud, VTMainUI::RightTopMenu + VTMainUI::kTableOffset).GetTransform();
  Send(app::GameEventConst::MAINUI_CUSTOM_ANIMATION,
       app::MakeInput(static_cast<int32_t>(VTMainUI::RechargeClaimedAnimation)));
  StepFrames(12);  // 0.2 s: at the top of the swell
  EXPECT_GT(row.LocalScale().x, 1.1);
  StepFrames(30);
  EXPECT_NEAR(row.LocalScale().x, 1.0, 1e-3);
}

// The plate's coin, jade and food counters follow the player's pushes, and a tap on one leads
// to more of it: jade to the recharge, coin and food to where each is found.
TEST_F(HudPlayTest, ThePlatesCountersFollowThePushesAndATapLeadsToMoreOfTheirResource) {
  struct Finder final : state::ICurrencyFinder {
    void OpenFindVirtualMoney(int32_t source) override { sources.push_back(source); }
    std::vector<int32_t> sources;
  };
  auto finder = MakePtr<Finder>();
  core::VTServices::Instance()->Register<state::ICurrencyFinder>(finder);
  constexpr const char* kRecharge = R"({"Items":[{"Sid":67021}]})";
  SetText(21903, kRecharge);
  Ref<VTMainUI> hud = OpenHud();
  ASSERT_TRUE(hud);
  auto counter = [&](int i) {
    return Element(hud, VTMainUI::FirstCounter + i).GetComponent<ui::VTPlayerAttributeItem>();
  };
  auto shown = [&](int i) {
    return counter(i)->RefData()->GetEngineElement<ui::UILabel>(1)->text();
  };
  // Where the player's finger lands on a counter.
  auto tap = [&](int i) {
    engine::Transform* area = counter(i)->GetTransform().Find("tap_area");
    ASSERT_TRUE(area);
    TapObject(area->Object());
    StepFrames(4);
  };
  EXPECT_EQ(shown(0), "350");
  SetAttribute(messages::PlayerAttribute::gold, 88);
  SetAttribute(messages::PlayerAttribute::food, 1200);
  EXPECT_EQ(shown(1), "88");
  EXPECT_EQ(shown(2), "1200");
  EXPECT_EQ(counter(0)->CurVal(), 350);
  // Money past what 32 bits hold, as a server sends it; the counter keeps it whole.
  SetAttribute(messages::PlayerAttribute::money, 5'000'000'000);
  EXPECT_EQ(counter(0)->CurVal(), 5'000'000'000);
  EXPECT_NE(shown(0), "350");
  EXPECT_EQ(shown(1), "88") << "another attribute's push leaves jade as it was";

  tap(1);
  EXPECT_EQ(Screens().GotoTexts(), std::vector<std::string>{kRecharge});
  tap(0);
  tap(2);
  EXPECT_EQ(finder->sources, (std::vector<int32_t>{1, 7}));
  core::VTServices::Instance()->Register<state::ICurrencyFinder>(nullptr);
}

// The mini chat's arrow, shown while the strip is open, is part of the strip: a tap on it opens
// the chat as a tap on the lines does.
TEST_F(HudPlayTest, TheMiniChatsArrowOpensTheChatAsTheStripDoes) {
  Ref<VTMainUI> hud = OpenHud();
  ASSERT_TRUE(hud);
  engine::Transform* home = Element(hud, VTMainUI::MiniChatHome).GetTransform().Find("mini_chat");
  ASSERT_TRUE(home);
  Ref<core::IVTRefData> strip = home->Object().GetComponent<ui::VTRefData>();
  ASSERT_TRUE(strip && strip->Exist(21));
  Ref<engine::SceneObject> arrow = strip->GetEngineElementSceneObject(21);
  arrow->SetActive(true);
  StepFrames(2);
  hubScreens->loads.clear();
  TapObject(*arrow);
  StepFrames(4);
  EXPECT_EQ(hubScreens->loads, std::vector<int>{kChatScene});
}

// A key for a screen the client does not have yet says so, where the press was lost before.
TEST_F(HudPlayTest, AKeyForAScreenNotBuiltSaysNotOpenYetAndOpensNothing) {
  Ref<VTMainUI> hud = OpenHud();
  ASSERT_TRUE(hud);
  ASSERT_FALSE(resources::ScenePrefabManager::Instance()->Contains(app::SceneIds::kAssistant));
  hubScreens->loads.clear();
  const size_t before = hints.size();
  hud->OnOpenAssistant();
  StepFrames(2);
  EXPECT_TRUE(hubScreens->loads.empty());
  ASSERT_EQ(hints.size(), before + 1);
  EXPECT_EQ(hints.back(), "Not open yet.");
}

TEST_F(HudPlayTest, TheServersEntriesBecomeButtonsOncePerFunctionAndATapRunsThem) {
  Ref<VTMainUI> hud = OpenHud();
  auto recruit = Entry(5, VTMainUI::RightTopMenu, "Recruit");
  recruit->SetCmd(R"({"Items":[{"Sid":60055}]})");
  Menu(VTMainUI::RightTopMenu, {recruit, Entry(9, VTMainUI::RightTopMenu, "Arena")});
  Send(state::FunctionManager::kAddedEvent,
       app::MakeInput(Entry(9, VTMainUI::RightTopMenu, "Arena")));
  StepFrames(2);
  ASSERT_EQ(hud->Buttons().at(VTMainUI::RightTopMenu).size(), 3u);
  // The check finds the second Arena and keeps only the last registered.
  SetI32List(VTMainUI::kUniqueTables, {kRightTop});
  UntilChecksRun();
  int arenas = 0;
  for (const Ref<VTMenuItem>& b : hud->Buttons().at(VTMainUI::RightTopMenu))
    arenas += b->FunctionId() == 9 && b->Object().ActiveSelf();
  EXPECT_EQ(arenas, 1);
  // The button's tap runs the entry's command.
  Ref<VTMenuItem> button = hud->GetFunc(5);
  ASSERT_TRUE(button && button->Object().ActiveInHierarchy());
  EXPECT_EQ(button->RefData()->GetEngineElement<ui::UILabel>(2)->text(), "Recruit");
  TapObject(button->Object());
  StepFrames(4);
  EXPECT_EQ(Screens().GotoTexts(), std::vector<std::string>{recruit->Cmd().Str()});

  Send(state::FunctionManager::kRemovedEvent, app::MakeInput(Entry(5, VTMainUI::RightTopMenu)));
  StepFrames(2);
  EXPECT_FALSE(hud->GetFunc(5));
}

TEST_F(HudPlayTest, AListOfTheServerHidesTheButtonsItLeavesOutOnlyWhenTheCountsDiffer) {
  Ref<VTMainUI> hud = OpenHud();
  constexpr int8_t kMenu = 20;
  Menu(kMenu, {Entry(21, kMenu), Entry(22, kMenu)});
  // An entry whose button template is missing makes no button: two buttons, two entries.
  auto unbuilt = Entry(23, kMenu);
  unbuilt->SetPrefabId(4242);
  Menu(kMenu, {Entry(21, kMenu), unbuilt});
  EXPECT_TRUE(hud->GetFunc(22)->Object().ActiveSelf());
  Menu(kMenu, {Entry(21, kMenu)});
  EXPECT_FALSE(hud->GetFunc(22)->Object().ActiveSelf());
  EXPECT_TRUE(hud->GetFunc(21)->Object().ActiveSelf());
}

TEST_F(HudPlayTest, TheRightTopBarTakesOnlyTheHeightOfAnOffsetUnlessItHoldsTheBothOffsetsButton) {
  Ref<VTMainUI> hud = OpenHud();
  auto offset = Entry(7, VTMainUI::RightTopMenu);
  offset->SetItemOffset("-40&12");
  Send(state::FunctionManager::kAddedEvent, app::MakeInput(offset));
  StepFrames(3);
  const glm::dvec3 heightOnly = hud->GetFunc(7)->GetTransform().LocalPosition();
  EXPECT_EQ(heightOnly.y, 12);
  EXPECT_NE(heightOnly.x, -40);
  Send(state::FunctionManager::kAddedEvent,
       app::MakeInput(Entry(VTMainUI::kBothOffsetsButton, VTMainUI::RightTopMenu)));
  StepFrames(3);
  const glm::dvec3 both = hud->GetFunc(7)->GetTransform().LocalPosition();
  EXPECT_EQ(both.x, -40);
  EXPECT_EQ(both.y, 12);
}

TEST_F(HudPlayTest, AButtonTakesTheCoordinatesOfItsOffsetThatItsModeAsksAndNoBadOne) {
  Ref<VTMainUI> hud = OpenHud();
  Send(state::FunctionManager::kAddedEvent, app::MakeInput(Entry(61, 20)));
  Ref<VTMenuItem> button = hud->GetFunc(61);
  ASSERT_TRUE(button);
  struct Case {
    std::string offset;
    int mode;
    glm::dvec2 expected;  // from (7, 9)
  };
  for (const Case& c : {Case{"30&-20", -1, {30, -20}}, Case{"30&-20", 1, {7, -20}},
                        Case{"30&-20", 2, {30, 9}}, Case{"", -1, {7, 9}}, Case{"12", -1, {7, 9}},
                        Case{"a&b", -1, {7, 9}}, Case{"&5", -1, {7, 9}}}) {
    SCOPED_TRACE(c.offset + " " + std::to_string(c.mode));
    button->GetTransform().SetLocalPosition({7, 9, 0});
    button->VTThriftData()->SetItemOffset(c.offset);
    button->IgonreItemOffsetPoint(c.mode);
    EXPECT_EQ(glm::dvec2(button->GetTransform().LocalPosition()), c.expected);
  }
}

TEST_F(HudPlayTest, TheFoldOutRowFoldsItsExtraButtonsOneAfterAnother) {
  SetText(VTMainUI::kOpenText, "Fold");
  SetText(VTMainUI::kClosedText, "More");
  SetStringDict(VTMainUI::kFoldTimings,
                {{0, "0.1"}, {1, "0"}, {2, "1"}, {3, "0.1"}, {4, "0"}, {5, "1"}});
  Ref<VTMainUI> hud = OpenHud();
  Menu(VTMainUI::FoldOutMenu,
       {Entry(41, VTMainUI::FoldOutMenu, "Fourth", 4), Entry(42, VTMainUI::FoldOutMenu, "First", 1),
        Entry(43, VTMainUI::FoldOutMenu, "Second", 2), Entry(44, VTMainUI::FoldOutMenu, "Third", 3),
        Entry(45, VTMainUI::FoldOutMenu, "Fifth", 5)});
  // Before 0.2 s of frame time has gone by, the toggle is not looked at.
  StepFrames(3);
  EXPECT_FALSE(hud->CanCheck());
  EXPECT_FALSE(Element(hud, VTMainUI::MoreToggle).ActiveInHierarchy());
  UntilChecksRun();
  ASSERT_TRUE(hud->CanCheck());
  ASSERT_TRUE(Element(hud, VTMainUI::MoreToggle).ActiveInHierarchy())
      << "five buttons, three a row";
  EXPECT_TRUE(hud->MoreButtonIsOpen());
  EXPECT_EQ(Element(hud, VTMainUI::MoreLabel).GetComponent<ui::UILabel>()->text(), "Fold");
  // Ordered by priority; the first row stays, the other two fold.
  std::vector<Ref<engine::SceneObject>> extra = hud->GetMoreButtons();
  ASSERT_EQ(extra.size(), 2u);
  EXPECT_EQ(extra[0]->GetComponent<VTMenuItem>()->FunctionId(), 41);

  TapObject(Element(hud, VTMainUI::MoreToggle));
  EXPECT_TRUE(hud->IsButtonAnimationing());
  hud->_OnFunction(VTMainUI::MoreKey);  // ignored while the fold runs
  StepFrames(30);
  EXPECT_FALSE(hud->IsButtonAnimationing());
  EXPECT_TRUE(hud->MoreButtonClose());
  EXPECT_FALSE(hud->IsShowAllButton());
  EXPECT_EQ(AlphaOf(hud->GetFunc(41)), 0);
  EXPECT_EQ(AlphaOf(hud->GetFunc(45)), 0);
  EXPECT_EQ(AlphaOf(hud->GetFunc(42)), 1);
  EXPECT_EQ(Element(hud, VTMainUI::MoreLabel).GetComponent<ui::UILabel>()->text(), "More");

  // An entry added while the row is folded waits unseen; one that lands in the first row shows.
  Send(state::FunctionManager::kAddedEvent,
       app::MakeInput(Entry(46, VTMainUI::FoldOutMenu, "Sixth", 6)));
  EXPECT_EQ(AlphaOf(hud->GetFunc(46)), 0);

  hud->_OnFunction(VTMainUI::MoreKey);
  StepFrames(40);
  EXPECT_TRUE(hud->MoreButtonIsOpen());
  EXPECT_EQ(AlphaOf(hud->GetFunc(41)), 1);
  EXPECT_EQ(AlphaOf(hud->GetFunc(45)), 1);
}

TEST_F(HudPlayTest, TwoCopiesOfASpecialButtonLeaveTheSecondInItsField) {
  Ref<VTMainUI> hud = OpenHud();
  Ref<core::IVTRefData> table = hud->RefData();
  std::vector<Ref<VTMenuItem>> copies;
  for (int i = 0; i < 2; ++i) {
    Ref<VTMenuItem> copy = core::VTRefDataBaseExtension::Instantiate<VTMenuItem>(
        *table, kSpecials, VTMainUI::DefaultButtonTemplate);
    copy->Object().SetActive(true);
    copy->SetVTThriftData(Entry(VTMainUI::DESTROYDISASTERBUTTONID, VTMainUI::SpecialMenu));
    copies.push_back(copy);
  }
  StepFrames(30);
  EXPECT_FALSE(copies[0]) << "the first in child order goes";
  ASSERT_TRUE(copies[1]);
  EXPECT_EQ(hud->SpecialButton(VTMainUI::DESTROYDISASTERBUTTONID), copies[1]);

  // A special entry the server adds again binds to the button there.
  auto again = Entry(VTMainUI::DESTROYDISASTERBUTTONID, VTMainUI::SpecialMenu, "Quell");
  Send(state::FunctionManager::kAddedEvent, app::MakeInput(again));
  EXPECT_EQ(copies[1]->VTThriftData(), again);
  EXPECT_EQ(hud->Buttons().at(VTMainUI::SpecialMenu).size(), 0u);
}

TEST_F(HudPlayTest, ACountdownShowsItsClockOrItsDaysAndAsksForTheNoticeWhenItEnds) {
  SetText(VTMenuItem::kDaysText, "{0} d");
  Ref<VTMainUI> hud = OpenHud();
  struct Case {
    int32_t downTime;
    std::string shown;
  };
  for (const Case& c : {Case{1, "00:01"}, Case{90000, "1 d"}}) {
    SCOPED_TRACE(c.downTime);
    auto entry = Entry(c.downTime == 1 ? 71 : 72, VTMainUI::RightTopMenu, "Feast");
    entry->SetDownTime(c.downTime);
    TakeRequests();
    Send(state::FunctionManager::kAddedEvent, app::MakeInput(entry));
    Step();
    Ref<VTMenuItem> button = hud->GetFunc(entry->Id());
    ASSERT_TRUE(button);
    EXPECT_EQ(button->RefData()->GetEngineElement<ui::UILabel>(VTMenuItem::CountdownLabel)->text(),
              c.shown);
    int asked = 0;
    for (const auto& rw : TakeRequests()) {
      if (auto notice = PtrCast<messages::OprationNotifyRequest>(rw->request))
        asked += notice->Id() == entry->Id();
    }
    EXPECT_EQ(asked, c.downTime == 1 ? 1 : 0) << "a one-second countdown asks at its first firing";
    if (c.downTime == 90000) {
      // Bound again while it runs: the new time, the same countdown.
      auto again = Entry(entry->Id(), VTMainUI::RightTopMenu, "Feast");
      again->SetDownTime(5);
      Send(state::FunctionManager::kChangedEvent, app::MakeInput(again));
      EXPECT_EQ(button->ShowTime(), 5);
      TakeRequests();
      StepFrames(60 * 6);
      int notices = 0;
      for (const auto& rw : TakeRequests())
        notices += PtrCast<messages::OprationNotifyRequest>(rw->request) != nullptr;
      EXPECT_EQ(notices, 1);
    }
  }
}

TEST_F(HudPlayTest, AnEntryAddedBeforeTheHudListenedComesInWithTheNextCheck) {
  auto single = MakePtr<messages::OprationNotifyResponse>();
  single->SetId(88);
  single->SetType(VTMainUI::RightTopMenu);
  single->SetFuncName("Market");
  auto push = MakePtr<messages::OprationNotifyListResponse>();
  push->SetRespType(1);
  push->SetOprationNotifyResponse(single);
  state::FunctionManager::Instance()->Update(push);  // nobody hears it yet
  Ref<VTMainUI> hud = OpenHud();
  StepFrames(30);
  ASSERT_TRUE(hud->GetFunc(88));
  EXPECT_EQ(hud->GetFunc(88)->RefData()->GetEngineElement<ui::UILabel>(2)->text(), "Market");
  StepFrames(30);
  EXPECT_EQ(hud->Buttons().at(VTMainUI::RightTopMenu).size(), 1u) << "it comes in once";
}

TEST_F(HudPlayTest, TheBigMapButtonLeadsBackFromTheMapThePlayerIsOn) {
  data::FunctionItemList table;
  table.SetItems(
      Map<int32_t, FunctionRow>{{110, Entry(110, 22, "World")}, {111, Entry(111, 22, "Dungeon")}});
  tables->Put("FunctionItemList", table);
  Ref<VTMainUI> hud = OpenHud();
  Send(state::FunctionManager::kAddedEvent,
       app::MakeInput(Entry(VTMainUI::kBigMapButton, 22, "Map")));
  Send(app::GameEventConst::CHANGE_RETURN_ICON, app::MakeInput(int32_t{10}));
  EXPECT_EQ(hud->MapType(), VTMapType::Single);
  EXPECT_EQ(hud->GetFunc(VTMainUI::kBigMapButton)->VTThriftData()->FuncName().Str(), "Dungeon");
  Send(app::GameEventConst::CHANGE_RETURN_ICON, app::MakeInput(int32_t{999}));
  EXPECT_EQ(hud->GetFunc(VTMainUI::kBigMapButton)->VTThriftData()->FuncName().Str(), "World");
}

TEST_F(HudPlayTest, AfterStartTheListedEntriesAskForTheirNoticesOneAfterAnother) {
  SetI32List(VTMainUI::kNoticeFunctions, {500, 600});
  SetI32Dict(VTMainUI::kNoticeTiming, {{1, 1}, {2, 2}});
  OpenHud();
  TakeRequests();
  std::vector<int32_t> asked;
  auto collect = [&] {
    for (const auto& rw : TakeRequests()) {
      if (auto notice = PtrCast<messages::OprationNotifyRequest>(rw->request))
        asked.push_back(notice->Id());
    }
  };
  StepFrames(30);
  collect();
  EXPECT_TRUE(asked.empty()) << "the first waits a second";
  StepFrames(40);
  collect();
  EXPECT_EQ(asked, std::vector<int32_t>{500});
  StepFrames(200);
  collect();
  EXPECT_EQ(asked, (std::vector<int32_t>{500, 600}));
}

TEST_F(HudPlayTest, TheActivitiesPanelSlidesAwayWhenAllIsDoneAndBackWhenANewListHasWork) {
  Ref<VTMainUI> hud = OpenHud();
  Send(DailyTraceView::StateEvent, app::MakeInput(true, false));
  EXPECT_FALSE(hud->TracePanelOut());
  EXPECT_TRUE(hud->IsBtnAnimationing());
  hud->_OnFunction(VTMainUI::TraceKey);  // ignored while the panel moves
  EXPECT_FALSE(hud->TracePanelOut());
  StepFrames(30);
  EXPECT_FALSE(hud->IsBtnAnimationing());
  Send(DailyTraceView::StateEvent, app::MakeInput(false, false));
  EXPECT_FALSE(hud->TracePanelOut()) << "only a refreshed list brings it back";
  Send(DailyTraceView::StateEvent, app::MakeInput(false, true));
  EXPECT_TRUE(hud->TracePanelOut());
}

// The day's activities as the scripted server sends them: the sign-in line and three activities,
// four rows, as many as the panel shows at once.
void PushFourRows() {
  auto day = MakePtr<messages::ActiveDegreeResponse>();
  day->SetRespType(99);
  day->SetTodayWelfare("[FFD700]Sign in for a gift[-]");
  auto activities = List<Ptr<messages::ActiveMsgResponse>>::Make();
  for (int id = 1; id <= 3; ++id) {
    auto activity = MakePtr<messages::ActiveMsgResponse>();
    activity->SetActive_id(id);
    activity->SetActive_name("Say hello");
    activity->SetComplete_ques_desc("Say hello in clan chat");
    activity->SetProgressDesc("1/1");
    activities.Add(activity);
  }
  day->SetActiveMsgResponseList(activities);
  app::GameEventManager::Instance()->Dispatch(app::GameEventConst::DAILY_TRACE_DATA,
                                              app::MakeInput(day));
}

// Every text of the shown rows lies inside the panel's clip, clear of its soft edges, where
// nothing is cut or faded.
void ExpectRowsWhole(DailyTraceView& panel) {
  Ref<ui::UIScrollView> view = panel.Object().GetComponentInChildren<ui::UIScrollView>();
  ASSERT_TRUE(view);
  Ref<ui::UIPanel> clip = view->Object().GetComponent<ui::UIPanel>();
  const glm::vec4 region = clip->finalClipRegion();
  const glm::vec2 soft = clip->clipSoftness();
  int texts = 0;
  for (const Ref<ui::UILabel>& label : view->Object().GetComponentsInChildren<ui::UILabel>()) {
    if (label->text().empty()) continue;
    ++texts;
    const ui::Bounds box =
        ui::PralMath::CalculateRelativeWidgetBounds(&view->GetTransform(), &label->GetTransform());
    EXPECT_GE(box.min().y, region.y - region.w / 2 + soft.y - 0.01f) << label->text();
    EXPECT_LE(box.max().y, region.y + region.w / 2 - soft.y + 0.01f) << label->text();
  }
  EXPECT_GE(texts, 4);
}

// The HUD's panel of the day, from the packed content, given its four rows while it shows or
// while it is away (the HUD hidden under a screen, say) and shown again.
void ShowFourRows(HudPlayTest& test, Ref<VTMainUI> hud, bool showing) {
  ASSERT_TRUE(hud);
  Ref<DailyTraceView> panel = hud->RefData()
                                  ->GetEngineElementSceneObject(VTMainUI::TracePanel)
                                  ->GetComponentInChildren<DailyTraceView>();
  ASSERT_TRUE(panel);
  if (!showing) panel->Object().SetActive(false);
  PushFourRows();
  panel->Object().SetActive(true);
  test.Frames(3);
  ExpectRowsWhole(*panel);
}

// The list goes back to its top whether the day came while the panel showed or while it was
// away; either way its four rows read whole.
TEST_F(HudPlayTest, TheDaysFourRowsReadWholeWhenTheyCameWhileThePanelShowed) {
  vt::testing::PackedComponents::Install(components);
  ShowFourRows(*this, OpenHud(), true);
  vt::testing::PackedComponents::Uninstall();
}

TEST_F(HudPlayTest, TheDaysFourRowsReadWholeWhenTheyCameWhileThePanelWasAway) {
  vt::testing::PackedComponents::Install(components);
  ShowFourRows(*this, OpenHud(), false);
  vt::testing::PackedComponents::Uninstall();
}

TEST_F(HudPlayTest, TheHudFadesOutUnderAFullScreenAndBackWhateverTheOrderOfTheCalls) {
  Ref<VTMainUI> hud = OpenHud();
  auto visible = [](bool show) { Send(app::GameEventConst::MAINUI_VISIBLE, app::MakeInput(show)); };
  visible(false);
  EXPECT_TRUE(hud->Object().ActiveSelf()) << "it fades first";
  StepFrames(20);
  EXPECT_FALSE(hud->Object().ActiveSelf());
  visible(false);  // hiding what is hidden does nothing
  visible(true);
  visible(false);
  visible(true);
  StepFrames(20);
  EXPECT_TRUE(hud->Object().ActiveSelf());
  EXPECT_EQ(hud->Object().GetComponent<ui::UIRect>()->alpha(), 1);
}

TEST_F(HudPlayTest, AGuideStepOnAHudButtonLocksTheOverlaysInputUntilItIsCarriedOut) {
  Ref<VTMainUI> hud = OpenHud();
  Send(state::FunctionManager::kAddedEvent,
       app::MakeInput(Entry(31, VTMainUI::RightTopMenu, "Arena")));
  Ref<VTMenuEventTrigger> trigger = hud->GetFunc(31)->Object().GetComponent<VTMenuEventTrigger>();
  ASSERT_TRUE(trigger);
  trigger->LinkGuide(nullptr);
  EXPECT_TRUE(Overlay()->IsInputLocked());
  trigger->HandleGuide();
  Ref<ui::UICamera> camera = Overlay()->uiCam;
  ASSERT_TRUE(camera);
  EXPECT_NE(camera->eventReceiverMask, 0u);
}

TEST_F(HudPlayTest, AGuideStepMovesAndWidensTheGuidedTables) {
  SetI32List(VTMainUI::kGuide24Marks, {100, 200, 300});
  SetI32Dict(VTMainUI::kTable24X, {{0, 10}, {2, 240}});
  Ref<VTMainUI> hud = OpenHud();
  hud->CheckFunctionOpen(250);
  EXPECT_EQ(Element(hud, VTMainUI::LowerRightRowMenu + VTMainUI::kTableOffset)
                .GetTransform()
                .LocalPosition()
                .x,
            240);
  hud->CheckFunctionOpen(50);
  EXPECT_EQ(Element(hud, VTMainUI::LowerRightRowMenu + VTMainUI::kTableOffset)
                .GetTransform()
                .LocalPosition()
                .x,
            10);
}

Ptr<messages::VTQ_DungeonGeneralResponse> General(std::string name) {
  auto visit = MakePtr<messages::VTQ_GeneralVisitResponse>();
  visit->SetName(std::move(name));
  visit->SetState(1);
  visit->SetCurrentDegree(2);
  visit->SetMaxDegree(9);
  auto general = MakePtr<messages::VTQ_DungeonGeneralResponse>();
  general->SetVisitResponse(visit);
  return general;
}

// The open city raises the city's record once it holds it; the HUD shows the first general's card.
TEST_F(HudPlayTest, TheDungeonCitysAnswersReachTheVisitCardWhileTheCityIsOpen) {
  InstallResponseCases();
  Ref<VTMainUI> hud = OpenHud();
  Ref<GeneralVisitCard> card =
      hud->RefData()->GetEngineElement<GeneralVisitCard>(VTMainUI::VisitCard);
  ASSERT_TRUE(card);
  auto map = MakePtr<messages::VTQ_DungeonMapResponse>();
  map->SetListGeneral(List<Ptr<messages::VTQ_DungeonGeneralResponse>>{General("Zhang Liao")});
  auto city = MakePtr<messages::VTQ_DungeonAllResponse>();
  city->SetRespType(1);
  city->SetDungeonMapList(List<Ptr<messages::VTQ_DungeonMapResponse>>{map});
  Push(messages::ResponseId::DungeonAll, city);
  EXPECT_FALSE(card->Record()) << "the HUD does not take the city's answer itself";
  gotoScreens->open = {app::SceneIds::kDungeonCity};
  Send(app::GameEventConst::INIT_SINGLE_GENERAL_DATA, app::MakeInput(city));
  ASSERT_TRUE(card->Record());
  EXPECT_TRUE(card->Object().ActiveInHierarchy());
  EXPECT_FALSE(hud->RefData()->GetEngineElementSceneObject(VTMainUI::CardGivesWay)->ActiveSelf());
  // The columns of the day's modes and the contests' row give way with the day's activities,
  // clear of the dungeon's map; the main features, the chat and the city's bars stay.
  for (int menu : {20, 21, int{VTMainUI::WestMenu}, 98}) {
    EXPECT_FALSE(Element(hud, menu + VTMainUI::kTableOffset).ActiveInHierarchy()) << menu;
  }
  for (int menu : {99, int{VTMainUI::RightTopMenu}, int{VTMainUI::FoldOutMenu}}) {
    EXPECT_TRUE(Element(hud, menu + VTMainUI::kTableOffset).ActiveInHierarchy()) << menu;
  }
  EXPECT_TRUE(Element(hud, VTMainUI::MultipleCityHolder).ActiveInHierarchy());

  auto refresh = MakePtr<messages::VTQ_DungeonAllResponse>();
  refresh->SetRespType(28);
  refresh->SetDungeonGeneral(General("Xu Huang"));
  Push(messages::ResponseId::DungeonAll, refresh);
  EXPECT_EQ(card->Record()->Name().Str(), "Zhang Liao") << "two and a half seconds later";
  StepFrames(60 * 3);
  EXPECT_EQ(card->Record()->Name().Str(), "Xu Huang");

  // The world map or the allied cities show them again.
  Send(app::GameEventConst::RRESH_HIDE_GENERAL_DATA, nullptr);
  EXPECT_FALSE(card->Object().ActiveSelf());
  EXPECT_TRUE(Element(hud, 20 + VTMainUI::kTableOffset).ActiveInHierarchy());
  UninstallResponseCases();
}

}  // namespace
}  // namespace vt::main
