// The generals of a city played from the shipped templates against the visit store: the city a
// goto names, the visit and ward tabs that the store fills, a visit and what its answer shows.
#include <gtest/gtest.h>

#include <array>

#include <algorithm>
#include <memory>
#include <string>

#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/value.h"
#include "engine/scene/scene_object.h"
#include "features/recruitment/interaction/alehouse_view.h"
#include "features/recruitment/interaction/entertain_view.h"
#include "features/recruitment/interaction/general_interactive_view.h"
#include "features/recruitment/interaction/visit_tabs.h"
#include "features/recruitment/recruitment_install.h"
#include "features/recruitment/visit_manager.h"
#include "protocol/activity/entertain.h"
#include "protocol/config/player_state_tables.h"
#include "protocol/general/general.h"
#include "protocol/general/lottery.h"
#include "protocol/general/visit.h"
#include "protocol/item/bag.h"
#include "protocol/item/item_detail.h"
#include "protocol/item/resource.h"
#include "protocol/session/player_attribute.h"
#include "resources/dialogs/dialog_mgr.h"
#include "state/general_mgr.h"
#include "state/player_bag_mgr.h"
#include "support/feature_test.h"
#include "support/log_expectations.h"
#include "support/packed_content.h"
#include "support/whole_rows.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/toolkit/controls/ui_progress_bar.h"
#include "ui/toolkit/controls/ui_scroll_view.h"
#include "ui/toolkit/core/pral_math.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/tween/n_tween_group.h"

namespace vt::recruitment {
namespace {

using messages::VTQ_GeneralVisitAllResponse;
using messages::VTQ_GeneralVisitRequest;
using messages::VTQ_GeneralVisitResponse;
using Entry = Ptr<VTQ_GeneralVisitResponse>;
using Base = core::VTRefDataBaseExtension;
using Ext = ui::VTRefDataExtension;

// "3" is also the goto message that Open gets in these tests, and Board and Change stamp the same
// id on their answers. The two have to agree for a pushed list to belong to the city that the view
// has open.
constexpr int32_t kCity = 3;
// The fixture stores Zhao Yun and Guan Yu with state 0 and Gan Ning with state 1. The tests count
// state 0 as owned, so those two get rows in the visit tab, while Gan Ning is met but not owned
// and goes to the ward tab.
constexpr int32_t kZhaoYun = 190001, kGuanYu = 190002, kGanNing = 190015;
constexpr int32_t kZhaoYunsFace = 190013;
constexpr int32_t kVisitTab = 1017001, kWardTab = 1017002, kEntertainTab = 1017003,
                  kTavernTab = 1017004;

// Builds an entry as a full list carries it. The icon repeats the id because rows are matched to
// generals by it, and the maximum of 5 is the second number in "Visits left: 5/5". With awaken
// left at 0 the row shows no awakening marks.
Entry Target(int32_t id, int32_t num, int32_t awaken = 0) {
  auto e = MakePtr<VTQ_GeneralVisitResponse>();
  e->SetGeneral_id(id);
  e->SetIcon(id);
  e->SetName(protocol::String("General"));
  e->SetNum(num);
  e->SetMax_num(5);
  e->SetState(2);
  e->SetMaxDegree(0);  // a whole of 0 shows an empty bar
  e->SetAwaken_lvl(awaken);
  return e;
}

class VisitTabsTest : public vt::testing::FeatureTest {
 protected:
  // The features are installed and the visit manager started before any view opens. The generals,
  // the tab table and the texts must be in place here too, because Open fills the view from them
  // straight away. A test that needs other generals calls Init again before its own Open.
  VisitTabsTest() {
    Install(Scene().Registry());
    VisitManager::Instance()->Start();
    auto generals = List<Ptr<messages::VTQ_GeneralResponse>>::Make();
    for (auto [id, state] :
         {std::pair{kZhaoYun, 0}, std::pair{kGuanYu, 0}, std::pair{kGanNing, 1}}) {
      auto g = MakePtr<messages::VTQ_GeneralResponse>();
      g->SetGeneral_id(id);
      g->SetState(static_cast<int8_t>(state));
      // Zhao Yun's face is his own, not the one his id would name.
      if (id == kZhaoYun) g->SetIcon(kZhaoYunsFace);
      generals.Add(g);
    }
    state::GeneralMgr::Instance()->Init(generals);
    Tabs();
    // Each text is a bare pattern, so that a test can compare whole labels: 5 visits of 5 read
    // "Visits left: 5/5". Texts 7138 and 7137 share one pattern, so the button reads the same
    // whichever of the two a row uses.
    SetText(20601, "Visits left: {0}/{1}");
    SetText(7138, "Visit x{0}");
    SetText(7137, "Visit x{0}");
    SetText(1005, "{0}/{1}");
  }
  // The visit manager and the ten-times switch are shared by the whole process and outlive the
  // fixture. Without this reset, a test that turned the switch on would make the next test's
  // visits go out in tens.
  ~VisitTabsTest() override {
    VisitManager::Instance()->Destroy();
    VisitTabView::WardToggleState = false;
  }
  // The components are made along with the fixture but only installed here, after the constructor
  // has run. TearDown takes them out again before the fixture's members are destroyed.
  void SetUp() override { vt::testing::PackedComponents::Install(packed); }
  void TearDown() override { vt::testing::PackedComponents::Uninstall(); }

  // Puts one menu row per tab into the function table. A row names its tab's component in the JSON
  // of its command: the visit row's command is {"Items":[{"ExtraId":N}]} with N the value of
  // VisitTabView::kComponentId.
  void Tabs() {
    auto rows = Map<int32_t, Ptr<data::FunctionItem>>::Make();
    // Each tuple holds the row's id, its guide and its component. ClickButton opens a tab by its
    // guide. The visit, ward and tavern rows use their own id for that, but the entertaining row
    // takes WardTabView::kNextTabGuide, so tests must click that value and not kEntertainTab.
    for (auto [id, guide, extra] :
         {std::tuple{kVisitTab, kVisitTab, VisitTabView::kComponentId},
          std::tuple{kWardTab, kWardTab, WardTabView::kComponentId},
          std::tuple{kEntertainTab, WardTabView::kNextTabGuide, EntertainTabView::kComponentId},
          std::tuple{kTavernTab, kTavernTab, AlehouseTabView::kComponentId}}) {
      auto row = MakePtr<data::FunctionItem>();
      row->SetId(id);
      row->SetType(GeneralInteractiveView::kTabMenuType);
      row->SetFuncName(protocol::String("Tab"));
      row->SetGuid(guide);
      row->SetCmd(protocol::String(R"({"Items":[{"ExtraId":)" + std::to_string(extra) + "}]}"));
      rows.Set(id, row);
    }
    data::FunctionItemList table;
    table.SetItems(rows);
    tables->Put("FunctionItemList", table);
  }
  // The goto is handed over once the template is open, and the five frames after it give the first
  // tab time to open and ask the store for its city. The result is null when the template does not
  // hold the expected view.
  Ref<GeneralInteractiveView> Open(const std::string& msg) {
    const int id = GeneralInteractiveView::kSceneId;
    auto view =
        RefCast<GeneralInteractiveView>(OpenTemplate(id, vt::testing::PackedTemplate(id), Row(id)));
    if (view) view->HandleGotoMsg(msg);
    StepFrames(5);
    return view;
  }
  // Pushes a full list, answer type 0, in place of whatever the tab showed before. The three
  // frames let the rows be laid out, so a test can look for them as soon as this returns.
  void Board(std::initializer_list<Entry> entries) {
    // The expectation is made with the first list and then held until the fixture goes. A second
    // Board in the same test must not make another, and a test that never pushes a list expects no
    // such error.
    if (!portraits)
      portraits = std::make_unique<vt::testing::ExpectLoggedError>("Not found cache generalIcon");
    auto m = MakePtr<VTQ_GeneralVisitAllResponse>();
    m->SetRespType(0);
    m->SetDungeon_id(kCity);
    m->SetTips(protocol::String("Visit {0}"));
    m->SetVisitList(List<Entry>(entries));
    Push(messages::ResponseId::GeneralVisitAll, m);
    StepFrames(3);
  }
  // Pushes a change to a single general, answer type 1, with one entry in place of the list. It
  // carries no maximum, so the 5 in "2/5" has to come from the earlier full list. No frames are
  // stepped here, which lets the caller time the gains that follow.
  void Change(int32_t id, int32_t num) {
    auto m = MakePtr<VTQ_GeneralVisitAllResponse>();
    m->SetRespType(1);
    m->SetDungeon_id(kCity);
    auto e = MakePtr<VTQ_GeneralVisitResponse>();
    e->SetGeneral_id(id);
    e->SetIcon(id);
    e->SetNum(num);
    m->SetVisitResponse(e);
    Push(messages::ResponseId::GeneralVisitAll, m);
  }
  // A null view gives a null tab, so a single assertion on the tab also catches a template that
  // did not open.
  template <class T>
  Ref<T> Tab(const Ref<GeneralInteractiveView>& view) {
    return view ? view->Object().GetComponentInChildren<T>(false) : nullptr;
  }
  // The entertaining tab of city 3 as its guide opens it, its table answered with `generals`.
  Ref<EntertainTabView> EntertainTab(std::initializer_list<int32_t> generals) {
    Ref<GeneralInteractiveView> view = Open("3");
    view->ClickButton(WardTabView::kNextTabGuide);
    StepFrames(5);
    Ref<EntertainTabView> tab = Tab<EntertainTabView>(view);
    if (!tab) return nullptr;
    // An answer carries the constant of the request it answers as its type: LoadReq here,
    // EntertainReq for a feast. No lock list is set, so the tab starts with nobody locked.
    auto m = MakePtr<messages::EntertainResponse>();
    m->SetRespType(EntertainTabView::LoadReq);
    m->SetGeneral_id_list(List<int32_t>(generals));
    Push(messages::ResponseId::Entertain, m);
    StepFrames(3);
    return tab;
  }
  // Gathers every visit request sent so far, including the one made when the view opened. Tests
  // therefore read the last one, or compare sizes before and after a step.
  std::vector<Ptr<VTQ_GeneralVisitRequest>> Sent() {
    return Requests<VTQ_GeneralVisitRequest>(messages::RequestId::GeneralVisit);
  }
  // Finds the row showing a general by the entry the row holds at the moment. Hidden rows are
  // passed over, so a row kept for reuse is not mistaken for a shown one, and a row without an
  // entry is skipped before its id is read. Null means the general has no visible row.
  Ref<VisitItem> RowOf(VisitTabBase& tab, int32_t id) {
    for (const Ref<VisitItem>& row : tab._items) {
      if (row && row->Object().ActiveInHierarchy() && row->VTQ_GeneralVisitResponse() &&
          row->VTQ_GeneralVisitResponse()->General_id() == id)
        return row;
    }
    return nullptr;
  }
  // A label that has no text comes back as an empty string, so the comparison fails with a
  // readable message instead of reading through a null pointer.
  static std::string Text(VisitItem& row, int id) {
    const std::string* text = Ext::GetText(*row.RefData(), id);
    return text ? *text : "";
  }
  // Counts the gain pictures under the row's mount by their tween groups, and gives 0 when the row
  // has no mount. It counts pictures and not gains in flight: the test finds the same number after
  // another half second.
  static int Gains(VisitItem& row) {
    Ref<engine::Transform> mount = row.AnimationMount();
    return mount ? static_cast<int>(
                       mount->Object().GetComponentsInChildren<ui::nTweenGroup>(true).size())
                 : 0;
  }

  // Default initialisers run after the base class is built and before the constructor's body, so
  // Scene() is ready to use here.
  Ptr<vt::testing::PackedComponents> packed = MakePtr<vt::testing::PackedComponents>(Scene());
  // The rows' portraits come from an atlas the tests do not load.
  std::unique_ptr<vt::testing::ExpectLoggedError> portraits;
};

TEST_F(VisitTabsTest, TheGotosCityIsAskedForAndOnlyANumberChangesIt) {
  Ref<GeneralInteractiveView> view = Open("3");
  ASSERT_TRUE(view);
  EXPECT_EQ(view->CurrentDungeonId(), kCity);
  ASSERT_FALSE(Sent().empty()) << "the first tab asks the store for its city";
  EXPECT_EQ(Sent().back()->ReqType(), 0);
  EXPECT_EQ(Sent().back()->Dungeon_id(), kCity);
  // Text that is not a number must leave the city as it was, so the view still reports 3.
  view->HandleGotoMsg("twelve");
  EXPECT_EQ(view->CurrentDungeonId(), kCity);
  // No multi-player city reached: "0" keeps the city rather than asking for none.
  view->HandleGotoMsg("0");
  EXPECT_EQ(view->CurrentDungeonId(), kCity);
  // Opening the view has already sent a request, so the test compares the number of requests and
  // does not expect none.
  const size_t before = Sent().size();
  view->_OnFunction(GeneralInteractiveView::PrevDungeonKey);
  EXPECT_EQ(Sent().size(), before) << "no city before the first sends nothing";
}

TEST_F(VisitTabsTest, AVisitSendsTheRowsGeneralAndItsAnswerPlaysOneGainPerVisitMade) {
  Ref<GeneralInteractiveView> view = Open("3");
  Board({Target(kZhaoYun, 5, 6), Target(kGuanYu, 2, 11), Target(kGanNing, 4)});
  Ref<VisitTabView> visits = Tab<VisitTabView>(view);
  ASSERT_TRUE(visits);
  Ref<VisitItem> zhao = RowOf(*visits, kZhaoYun);
  ASSERT_TRUE(zhao);
  EXPECT_FALSE(RowOf(*visits, kGanNing)) << "a general not owned belongs to the ward tab";
  EXPECT_EQ(Text(*zhao, VisitItem::VisitsLabel), "Visits left: 5/5");
  EXPECT_EQ(Text(*zhao, VisitItem::ButtonLabel), "Visit x1");
  // A closeness of some whole 0 is an empty bar, never a division by nothing.
  zhao->VTQ_GeneralVisitResponse()->SetCurrentDegree(3);
  // The entry is changed in place and the row filled again by hand, without a message from the
  // store. A degree of 3 against a whole of 0 must leave the slider at 0.
  zhao->Fill(false);
  EXPECT_EQ(ui::VTRefDataExtension::GetSliderValue(*zhao->RefData(), VisitItem::DegreeSlider),
            0.0f);
  // Awakening 6 shows the second mark only, 11 both.
  auto shown = [](VisitItem& row, int id) {
    return row.RefData()->GetEngineElementSceneObject(id)->ActiveSelf();
  };
  EXPECT_TRUE(shown(*zhao, VisitItem::AwakenMarkTwo));
  EXPECT_FALSE(shown(*zhao, VisitItem::AwakenMarkThree));
  EXPECT_TRUE(shown(*RowOf(*visits, kGuanYu), VisitItem::AwakenMarkThree));
  // A mark is an awakening star: the red dot says there is something to claim.
  for (int mark : {VisitItem::AwakenMarkTwo, VisitItem::AwakenMarkThree}) {
    Ref<ui::UISprite> sprite = zhao->RefData()->GetEngineElement<ui::UISprite>(mark);
    ASSERT_TRUE(sprite) << mark;
    EXPECT_NE(sprite->spriteName(), "badge") << mark;
  }

  // The tap goes to the button's own object, so this covers the whole way from the press to the
  // request and not only the row's method.
  TapObject(*zhao->RefData()->GetEngineElementSceneObject(VisitItem::VisitButton));
  ASSERT_FALSE(Sent().empty());
  EXPECT_EQ(Sent().back()->ReqType(), VisitTabBase::kVisitRequest);
  EXPECT_EQ(Sent().back()->General_id(), kZhaoYun);
  EXPECT_EQ(Sent().back()->Dungeon_id(), kCity);
  EXPECT_EQ(Sent().back()->Visit_num(), 1);
  // The flag is set even though this is a single visit, so it does not tell a ten-times visit from
  // a plain one; Visit_num does.
  EXPECT_TRUE(Sent().back()->Yijian_visit());

  // Five visits left became two: three gains, 0.18 s apart, from one routine.
  Change(kZhaoYun, 2);
  // The label follows the answer at once, before any frame is stepped. Only the gains are spread
  // over time.
  EXPECT_EQ(Text(*zhao, VisitItem::VisitsLabel), "Visits left: 2/5");
  // Three frames of 0.01 s make 0.03 s, well short of the 0.18 s between gains, so only the first
  // has started.
  StepFrames(3, 0.01);
  EXPECT_EQ(Gains(*zhao), 1);
  // Twenty frames of 0.05 s add a full second. The third gain starts about 0.36 s after the first,
  // so all 5 - 2 = 3 have started by now.
  StepFrames(20, 0.05);
  EXPECT_EQ(Gains(*zhao), 3) << "each gain still flying when the next starts takes a new picture";
  // The gains still owed to a general are counted by his id, and the count must be back at 0 once
  // all of them have started.
  EXPECT_EQ(visits->playCountDict[kZhaoYun], 0);
  // An answer that shows no visit made changes nothing.
  const int gains = Gains(*zhao);
  Change(kZhaoYun, 2);
  // Half a second is longer than the gap between two gains, so a gain started by mistake would
  // have added its picture by now.
  StepFrames(10, 0.05);
  EXPECT_EQ(Gains(*zhao), gains);

  // The next full list reuses Guan Yu's row for an entry without awakening: no marks stay.
  Board({Target(kZhaoYun, 5, 0), Target(kGuanYu, 2, 0)});
  // The row is looked up again because a full list may hand the rows out anew. Guan Yu's earlier
  // entry had awakening 11 and showed both marks, so finding them hidden proves that filling a row
  // also clears them.
  Ref<VisitItem> guan = RowOf(*visits, kGuanYu);
  ASSERT_TRUE(guan);
  EXPECT_FALSE(shown(*guan, VisitItem::AwakenMarkTwo));
  EXPECT_FALSE(shown(*guan, VisitItem::AwakenMarkThree));
}

// The entry's icon names the general in the store; the picture is his record's own, so a general
// whose id another face also carries (the lord's portrait) still shows his.
TEST_F(VisitTabsTest, ARowShowsTheGeneralsOwnPortraitNotTheOneOfHisId) {
  Ref<GeneralInteractiveView> view = Open("3");
  Board({Target(kZhaoYun, 5), Target(kGuanYu, 2)});
  Ref<VisitTabView> visits = Tab<VisitTabView>(view);
  ASSERT_TRUE(visits);
  Ref<VisitItem> zhao = RowOf(*visits, kZhaoYun);
  Ref<VisitItem> guan = RowOf(*visits, kGuanYu);
  ASSERT_TRUE(zhao && guan) << "rows are still found by the entry's icon";
  EXPECT_EQ(zhao->PortraitIcon(), kZhaoYunsFace);
  EXPECT_EQ(guan->PortraitIcon(), kGuanYu) << "a record without a picture keeps the id's";
}

// The visit and ward rows scroll under a bar of their own, at the right of the rows and no taller
// than their view, and show whole rows: each lies wholly inside the view, clear of its soft
// edges, or wholly past its foot, where the bar tells that more follow.
TEST_F(VisitTabsTest, TheVisitAndWardRowsScrollUnderABarOfTheirOwnAndShowWholeRows) {
  // Five generals serve the player and one more is to be won over: five rows to visit, eight
  // places in the wards.
  auto generals = List<Ptr<messages::VTQ_GeneralResponse>>::Make();
  // Neither state nor icon is set. The visit tab is expected to list these five as generals who
  // serve, and five is one more than the four rows that fit in the view.
  for (int32_t id = 190001; id <= 190005; ++id) {
    auto g = MakePtr<messages::VTQ_GeneralResponse>();
    g->SetGeneral_id(id);
    generals.Add(g);
  }
  state::GeneralMgr::Instance()->Init(generals);
  Ref<GeneralInteractiveView> view = Open("3");
  Board({Target(190001, 5), Target(190002, 2), Target(190003, 4), Target(190004, 1),
         Target(190005, 3), Target(kGanNing, 4)});
  // A failed ASSERT in here leaves only the lambda, so the test still goes on to the ward tab when
  // the visit tab fails. The tab's name in each message tells which of the two it was.
  auto check = [](VisitTabBase& tab) {
    Ref<ui::UIScrollView> rows = tab.Object().GetComponentInChildren<ui::UIScrollView>();
    ASSERT_TRUE(rows) << tab.Object().Name();
    ASSERT_TRUE(rows->verticalScrollBar) << tab.Object().Name();
    Ref<ui::UIPanel> panel = rows->Object().GetComponent<ui::UIPanel>();
    ASSERT_TRUE(panel);
    // Corner 0 is used as the lower left, 1 as the upper left and 2 as the upper right. The mean x
    // of 0 and 2 is thus the middle of the view, which the bar must lie right of, and the small
    // margin on y allows for rounding.
    const std::array<glm::vec3, 4>& clip = panel->worldCorners();
    const ui::Bounds bar =
        ui::PralMath::CalculateAbsoluteWidgetBounds(&rows->verticalScrollBar->GetTransform());
    EXPECT_GT(bar.min().x, (clip[0].x + clip[2].x) / 2) << tab.Object().Name();
    EXPECT_GE(bar.min().y, clip[0].y - 1e-3f) << tab.Object().Name();
    EXPECT_LE(bar.max().y, clip[1].y + 1e-3f) << tab.Object().Name();

    // Only active children of the grid are gathered, so rows kept for reuse do not count. In the
    // ward tab the empty places are children too and count as rows.
    engine::Transform* grid = tab.RefData()->GetEngineElementTransform(VisitTabBase::RowTable);
    ASSERT_NE(grid, nullptr);
    std::vector<engine::Transform*> shown;
    for (int k = 0; k < grid->ChildCount(); ++k) {
      if (grid->GetChild(k).Object().ActiveSelf()) shown.push_back(&grid->GetChild(k));
    }
    EXPECT_EQ(vt::testing::WholeRows(*panel, shown), 4)
        << tab.Object().Name() << ": two rows of two";
    // More than four must be active, otherwise nothing would lie past the foot of the view and the
    // check for whole rows would prove little.
    EXPECT_GT(shown.size(), 4u) << tab.Object().Name();
  };
  Ref<VisitTabView> visits = Tab<VisitTabView>(view);
  ASSERT_TRUE(visits);
  check(*visits);
  view->ClickButton(kWardTab);
  StepFrames(5);
  Ref<WardTabView> wards = Tab<WardTabView>(view);
  ASSERT_TRUE(wards);
  Board({Target(kGanNing, 4)});
  check(*wards);
}

TEST_F(VisitTabsTest, TheTenTimesSwitchMakesEveryVisitTen) {
  Ref<GeneralInteractiveView> view = Open("3");
  Board({Target(kZhaoYun, 5)});
  Ref<VisitTabView> visits = Tab<VisitTabView>(view);
  ASSERT_TRUE(visits);
  // The switch is turned before the row is read, and the label of the row already on show must
  // follow it without a new list from the store.
  visits->OnTogglePress();
  Ref<VisitItem> zhao = RowOf(*visits, kZhaoYun);
  ASSERT_TRUE(zhao);
  EXPECT_EQ(Text(*zhao, VisitItem::ButtonLabel), "Visit x10");
  // The number passed in is 3, so the 10 in the request can only come from the switch.
  zhao->UpdateVisitNumber(engine::Value(int64_t{3}));
  ASSERT_FALSE(Sent().empty());
  EXPECT_EQ(Sent().back()->Visit_num(), 10);
}

TEST_F(VisitTabsTest, TheWardTabFillsEightPlacesAndItsFirstEmptyListMovesOnOnce) {
  Ref<GeneralInteractiveView> view = Open("3");
  Board({Target(kGanNing, 4)});
  view->ClickButton(kWardTab);
  StepFrames(5);
  Ref<WardTabView> wards = Tab<WardTabView>(view);
  ASSERT_TRUE(wards);
  Board({Target(kGanNing, 4)});
  ASSERT_TRUE(RowOf(*wards, kGanNing));
  // Counts the empty places: active children of the table that carry no VisitItem. A general's row
  // has one and is left out.
  auto places = [&] {
    engine::Transform* rows = wards->RefData()->GetEngineElementTransform(VisitTabBase::RowTable);
    int count = 0;
    for (int k = 0; k < rows->ChildCount(); ++k) {
      engine::SceneObject& child = rows->GetChild(k).Object();
      count += child.ActiveSelf() && !child.GetComponent<VisitItem>();
    }
    return count;
  };
  // Gan Ning's row takes one of the MAX_IRON_NUM places, so with eight places seven stay empty.
  EXPECT_EQ(places(), WardTabView::MAX_IRON_NUM - 1);

  Board({});
  // Ten frames of 0.05 s give the move to the next tab time to finish. The tab is then checked
  // through the reference taken earlier, since by now it should be hidden.
  StepFrames(10, 0.05);
  EXPECT_FALSE(wards->IsInit);
  EXPECT_FALSE(wards->Object().ActiveInHierarchy()) << "the empty list chose the next tab";
}

// Builds a lottery pool with its countdown in seconds, where 0 means that a free draw is ready. It
// sets a price for ten draws but no discounted one, so the panel treats it as full price; a test
// that needs a price for one draw adds it itself.
Ptr<messages::VTQ_GeneralLotteryResponse> Pool(int32_t type, int32_t seconds) {
  auto pool = MakePtr<messages::VTQ_GeneralLotteryResponse>();
  pool->SetLottery_type(type);
  pool->SetCd_time(seconds);
  auto ten = MakePtr<messages::VTQ_ResourceResponse>();
  ten->SetType(1);
  ten->SetNum(10);
  pool->SetTenResource(ten);
  return pool;
}

TEST_F(VisitTabsTest, TheTavernCountsDownDrawsTenAndQueuesEveryGeneralDrawn) {
  // The countdown is put together from two of these texts: "{0} until" and " a free draw" give
  // "00:03 until a free draw", and "Time for" takes the same ending. The leading space in the
  // second text keeps the words apart.
  SetText(6117, "Time for");
  SetText(6061, " a free draw");
  SetText(7022, "{0} until");
  SetText(7092, "Full price");
  SetText(6066, "{0} draws");
  Ref<GeneralInteractiveView> view = Open("3");
  view->ClickButton(kTavernTab);
  StepFrames(5);
  Ref<AlehouseTabView> tavern = Tab<AlehouseTabView>(view);
  ASSERT_TRUE(tavern);
  auto loads = Requests<messages::VTQ_GeneralLotteryRequest>(messages::RequestId::GeneralLottery);
  ASSERT_FALSE(loads.empty());
  EXPECT_EQ(loads.back()->ReqType(), AlehouseTabView::LoadReq);
  EXPECT_EQ(loads.back()->Dungeon_id(), kCity);

  auto state = MakePtr<messages::VTQ_GeneralLotteryAllResponse>();
  state->SetRespType(AlehouseTabView::PoolsAnswer);
  // The message is cut at the "#": the part before it goes to the label and the part after it is
  // kept in the tab's message field.
  state->SetMsg(protocol::String("Drink with the city's generals#How the tavern works"));
  // Type 1 fills the left side and type 7 the right. The left pool has three seconds to wait and
  // the right none, so one answer shows both forms of the countdown.
  state->SetListResponse({Pool(1, 3), Pool(7, 0)});
  Push(messages::ResponseId::GeneralLotteryAll, state);
  StepFrames(2);
  auto text = [&](int id) {
    const std::string* t = Ext::GetText(*tavern->RefData(), id);
    return t ? *t : std::string();
  };
  EXPECT_EQ(text(AlehouseTabView::MessageLabel), "Drink with the city's generals");
  EXPECT_EQ(tavern->message, "How the tavern works");
  EXPECT_EQ(text(AlehouseTabView::LeftCountdown), "00:03 until a free draw");
  EXPECT_EQ(text(AlehouseTabView::RightCountdown), "Time for a free draw");
  // Each Tick stands for one second and is called by hand, so the test need not wait. Three of
  // them take the left pool from 3 to 0, where its text changes to the free draw.
  for (int second = 0; second < 3; ++second) tavern->Tick();
  EXPECT_EQ(text(AlehouseTabView::LeftCountdown), "Time for a free draw");

  // The right pool's panel draws ten for the city.
  tavern->_OnFunction(AlehouseTabView::RightKey);
  Ref<LotteryPanel> panel =
      tavern->RefData()->GetEngineElement<LotteryPanel>(AlehouseTabView::RightPanel);
  ASSERT_TRUE(panel);
  EXPECT_TRUE(panel->Object().ActiveSelf());
  panel->_OnFunction(LotteryPanel::DrawTenKey);
  auto draws = Requests<messages::VTQ_GeneralLotteryRequest>(messages::RequestId::GeneralLottery);
  EXPECT_EQ(draws.back()->ReqType(), AlehouseTabView::DrawReq);
  EXPECT_EQ(draws.back()->Lottery_type(), 7);
  EXPECT_EQ(draws.back()->Lottery_num(), 10);
  EXPECT_EQ(draws.back()->Dungeon_id(), kCity);
  EXPECT_FALSE(Base::GetVisible(*panel->RefData(), LotteryRightPanel::TenCountPart, true))
      << "ten draws at the full price show no count";

  // A discounted ten draws shows how many draws the price buys, in words.
  Ptr<messages::VTQ_GeneralLotteryResponse> discounted = Pool(7, 0);
  // The discount is a second price set beside the pool's own. At 1500 it is higher than the 10
  // that Pool sets, so showing the count cannot depend on the price being lower.
  auto vip = MakePtr<messages::VTQ_ResourceResponse>();
  vip->SetType(1);
  vip->SetNum(1500);
  discounted->SetVipTenResource(vip);
  panel->Fill(discounted);
  EXPECT_TRUE(Base::GetVisible(*panel->RefData(), LotteryRightPanel::TenCountPart, true));
  const std::string* count = Ext::GetText(*panel->RefData(), LotteryRightPanel::TenCountPart);
  ASSERT_TRUE(count);
  EXPECT_EQ(*count, "10 draws");

  auto drawn = MakePtr<messages::VTQ_GeneralLotteryAllResponse>();
  drawn->SetRespType(AlehouseTabView::DrawnAnswer);
  auto generals = List<Ptr<messages::VTQ_GeneralResponse>>::Make();
  // The ids are deliberately out of numeric order, so the comparison below also proves that the
  // dialogs queue in the order drawn. All three generals are already in the store, and each still
  // gets his dialog.
  for (int32_t id : {kGanNing, kZhaoYun, kGuanYu}) {
    auto g = MakePtr<messages::VTQ_GeneralResponse>();
    g->SetGeneral_id(id);
    generals.Add(g);
  }
  drawn->SetGeneralResponseList(generals);
  Push(messages::ResponseId::GeneralLotteryAll, drawn);
  std::vector<int32_t> queued;
  for (const auto& item : resources::DialogMgr::Instance()->Items()) {
    // The cast gives null for a dialog that carries other data, and the check below then passes
    // over it.
    auto general = PtrCast<messages::VTQ_GeneralResponse>(item->data);
    if (item->componentId == AlehouseTabView::kNewGeneralDialog && general)
      queued.push_back(general->General_id());
  }
  EXPECT_EQ(queued, (std::vector<int32_t>{kGanNing, kZhaoYun, kGuanYu}));
}

// The left pool's price in tokens shows the tokens held against it, with the token's name,
// count and bar hidden; a price in coins shows what it asks, which reads in the slot where the
// purse against it would not.
TEST_F(VisitTabsTest, TheLeftPoolsPriceInTokensShowsItsHaveAndNeed) {
  Ref<GeneralInteractiveView> view = Open("3");
  view->ClickButton(kTavernTab);
  StepFrames(5);
  Ref<AlehouseTabView> tavern = Tab<AlehouseTabView>(view);
  ASSERT_TRUE(tavern);
  auto state = MakePtr<messages::VTQ_GeneralLotteryAllResponse>();
  state->SetRespType(AlehouseTabView::PoolsAnswer);
  state->SetListResponse({Pool(1, 30), Pool(7, 30)});
  for (const auto& pool : state->ListResponse()) {
    auto price = MakePtr<messages::VTQ_ResourceResponse>();
    price->SetType(1);
    price->SetResource("Gold");
    price->SetNum(200);
    price->SetIcon(9);
    pool->SetOneResource(price);
  }
  auto token = MakePtr<messages::VTQ_ItemDetailResponse>();
  token->SetItemId(2101);
  token->SetGoodsName("Tavern token");
  // Both pools have the same price of 200, and the item detail on the first is the only
  // difference. It alone makes the left price one in tokens.
  state->ListResponse()[0]->OneResource()->SetItemDetail(token);
  Push(messages::ResponseId::GeneralLotteryAll, state);
  StepFrames(5);
  // Takes the first item cell under a mount and gives null when the mount is missing or empty,
  // which the assertion below catches.
  auto cell = [&](int mount) -> Ref<ui::ItemCellView> {
    engine::Transform* at = tavern->RefData()->GetEngineElementTransform(mount);
    auto cells = at ? at->Object().GetComponentsInChildren<ui::ItemCellView>(true)
                    : std::vector<Ref<ui::ItemCellView>>();
    return cells.empty() ? nullptr : cells.front();
  };
  Ref<ui::ItemCellView> tokens = cell(AlehouseTabView::LeftCosts);
  Ref<ui::ItemCellView> coins = cell(AlehouseTabView::RightCosts);
  ASSERT_TRUE(tokens && coins);
  auto shown = [](ui::ItemCellView& c, int part) {
    return Base::GetVisible(*c.RefData(), part, true);
  };
  for (int part : ui::ItemCellView::BackslashNodeIds) EXPECT_FALSE(shown(*tokens, part)) << part;
  EXPECT_TRUE(shown(*tokens, ui::ItemCellView::HaveNeedLabel));
  EXPECT_TRUE(shown(*coins, ui::ItemCellView::RequiredLabel));
  EXPECT_FALSE(shown(*coins, ui::ItemCellView::HaveNeedLabel));
}

TEST_F(VisitTabsTest, AThirdLockIsRefusedAndAReloadKeepsTheLockedGenerals) {
  SetText(6067, "Two are locked");
  Ref<GeneralInteractiveView> view = Open("3");
  view->ClickButton(WardTabView::kNextTabGuide);
  StepFrames(5);
  Ref<EntertainTabView> tab = Tab<EntertainTabView>(view);
  ASSERT_TRUE(tab);
  auto sent = [&] { return Requests<messages::EntertainRequest>(messages::RequestId::Entertain); };
  ASSERT_FALSE(sent().empty());
  EXPECT_EQ(sent().back()->ReqType(), EntertainTabView::LoadReq);
  // Answers as a full load does, always with the same three generals in the same order, so that
  // row 0 stays Zhao Yun, row 1 Guan Yu and row 2 Gan Ning through the whole test.
  auto table = [&](int32_t seconds, std::initializer_list<int32_t> locks) {
    auto m = MakePtr<messages::EntertainResponse>();
    m->SetRespType(EntertainTabView::LoadReq);
    m->SetGeneral_id_list({kZhaoYun, kGuanYu, kGanNing});
    m->SetLock_general_id_list(List<int32_t>(locks));
    m->SetFree_time(seconds);
    Push(messages::ResponseId::Entertain, m);
    StepFrames(3);
  };
  table(2, {});
  ASSERT_EQ(tab->heroListItems.size(), 3u);
  // A request without a lock list reads as an empty one, so the comparisons need not tell the two
  // apart.
  auto lockList = [](const Ptr<messages::EntertainRequest>& r) {
    std::vector<int32_t> ids;
    if (r->Lock_general_id_list())
      for (int32_t id : r->Lock_general_id_list()) ids.push_back(id);
    return ids;
  };
  tab->heroListItems[0]->ToggleLock();
  tab->heroListItems[1]->ToggleLock();
  // Each toggle sends the whole list of locks and not just the change, so the last request holds
  // both generals in the order they were locked.
  EXPECT_EQ(lockList(sent().back()), (std::vector<int32_t>{kZhaoYun, kGuanYu}));
  // A third lock: refused with its message, and the unchanged list still goes. The message's
  // queue has no dialog host here.
  vt::testing::ExpectLoggedError host("unknown component DialogManageView");
  vt::testing::ExpectLoggedError noHost("Scene Load Error [50002]");
  const size_t before = sent().size();
  tab->heroListItems[2]->ToggleLock();
  EXPECT_FALSE(tab->heroListItems[2]->isClick);
  ASSERT_EQ(sent().size(), before + 1);
  EXPECT_EQ(sent().back()->ReqType(), EntertainTabView::LockReq);
  EXPECT_EQ(lockList(sent().back()), (std::vector<int32_t>{kZhaoYun, kGuanYu}));
  bool refused = false;
  for (const auto& item : resources::DialogMgr::Instance()->Items())
    refused |= item->componentId == 50002002;
  EXPECT_TRUE(refused) << "no refusal message";

  // The countdown runs out and the reload brings the same locks: both rows stay locked.
  tab->Tick();
  tab->Tick();
  tab->Tick();
  // The table came with 2 seconds of free time, so three ticks run past its end and the last
  // request must be a load.
  EXPECT_EQ(sent().back()->ReqType(), EntertainTabView::LoadReq);
  table(60, {kZhaoYun, kGuanYu});
  EXPECT_TRUE(tab->heroListItems[0]->isClick);
  EXPECT_TRUE(tab->heroListItems[1]->isClick);
  EXPECT_FALSE(tab->heroListItems[2]->isClick);
  // The reload names two generals who were locked already. A count of 2 shows that they were not
  // added a second time, which would give 4.
  EXPECT_EQ(tab->lockGenerals.Count(), 2);
}

// A full reload that locks nobody, its list empty or left out, unlocks every row and hides its
// marks; the next refresh then sends no lock at all.
TEST_F(VisitTabsTest, AFullReloadWithoutLocksUnlocksEveryRow) {
  Ref<EntertainTabView> tab = EntertainTab({kZhaoYun, kGuanYu, kGanNing});
  ASSERT_TRUE(tab && tab->heroListItems.size() == 3u);
  // The second pass starts from the order that the first one's reload left, so rows 0 and 2 are
  // then Guan Yu and Zhao Yun instead of Zhao Yun and Gan Ning. The count of 2 after locking also
  // shows that the first pass left no lock behind.
  for (const bool listSent : {true, false}) {
    SCOPED_TRACE(listSent ? "an empty lock list" : "no lock list");
    tab->heroListItems[0]->ToggleLock();
    tab->heroListItems[2]->ToggleLock();
    ASSERT_EQ(tab->lockGenerals.Count(), 2);
    // The same generals in another order, so that rows reused by place hold other generals.
    auto reload = MakePtr<messages::EntertainResponse>();
    reload->SetRespType(EntertainTabView::LoadReq);
    reload->SetGeneral_id_list({kGuanYu, kGanNing, kZhaoYun});
    if (listSent) reload->SetLock_general_id_list(List<int32_t>::Make());
    Push(messages::ResponseId::Entertain, reload);
    StepFrames(3);
    for (const Ref<EntertainItem>& row : tab->heroListItems) {
      ASSERT_TRUE(row);
      EXPECT_FALSE(row->isClick);
      for (int mark : {EntertainItem::LockMark, EntertainItem::LockMarkTwo})
        EXPECT_FALSE(core::VTRefDataBaseExtension::GetVisible(*row->RefData(), mark, true));
    }
    tab->_OnFunction(EntertainTabView::RefreshKey);
    auto sent = Requests<messages::EntertainRequest>(messages::RequestId::Entertain);
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back()->ReqType(), EntertainTabView::RefreshReq);
    const List<int32_t>& locks = sent.back()->Lock_general_id_list();
    // Leaving the list out and sending it empty both mean no locks, so either form passes.
    EXPECT_TRUE(!locks || locks.Empty());
  }
}

// An entertainment's rewards rise over their generals' cards, drawn after the cards, and fade
// away so that the cards read again; a reward beyond the rows is not shown.
TEST_F(VisitTabsTest, EntertainmentRewardsFloatOverTheCardsAndFade) {
  Ref<EntertainTabView> tab = EntertainTab({kZhaoYun, kGuanYu});
  ASSERT_TRUE(tab);
  ASSERT_EQ(tab->heroListItems.size(), 2u);
  auto coins = [](int32_t num) {
    auto reward = MakePtr<messages::VTQ_ResourceResponse>();
    reward->SetType(1);
    reward->SetResource("Coins");
    reward->SetNum(num);
    return reward;
  };
  auto feast = MakePtr<messages::EntertainResponse>();
  feast->SetRespType(EntertainTabView::EntertainReq);
  // Three rewards come for two cards. The third has no row to rise over, hence the two cells
  // expected below.
  feast->SetAwardResourceList({coins(800), coins(600), coins(400)});
  Push(messages::ResponseId::Entertain, feast);
  StepFrames(3);
  ASSERT_EQ(tab->rewardCells.size(), 2u);
  auto panelOf = [](const Ref<ui::ItemCellView>& cell) {
    return cell ? cell->Object().GetComponent<ui::UIPanel>() : Ref<ui::UIPanel>();
  };
  for (size_t i = 0; i < tab->rewardCells.size(); ++i) {
    Ref<ui::UIPanel> own = panelOf(tab->rewardCells[i]);
    ASSERT_TRUE(own) << "reward " << i << " draws in the tab's panel, beneath the cards";
    // Each reward's panel is compared with the other panels of the tab, leaving out the rewards'
    // own, as their order among themselves does not matter. A result of 0 or less means that the
    // other panel does not sort after the reward.
    for (const Ref<ui::UIPanel>& other : tab->Object().GetComponentsInChildren<ui::UIPanel>()) {
      if (other == own || other == panelOf(tab->rewardCells[0]) ||
          other == panelOf(tab->rewardCells[1]))
        continue;
      EXPECT_LE(ui::UIPanel::CompareFunc(other, own), 0) << "reward " << i << " under a panel";
    }
  }
  StepFrames(240);
  for (const Ref<ui::ItemCellView>& cell : tab->rewardCells) {
    // The cells are still there after fading, so the test reads the alpha of their own panels and
    // does not expect them to be gone.
    EXPECT_FLOAT_EQ(panelOf(cell)->alpha(), 0.0f) << "a reward still covers its card";
  }
}

// A general met but not owned shows the tokens the bag holds of his item against those needed:
// the bag counts the item's stacks by their item id.
TEST_F(VisitTabsTest, AnEntertainedGeneralMetShowsTheTokensHeldOfHisItem) {
  constexpr int32_t kToken = 1015;
  auto detail = MakePtr<messages::VTQ_ItemDetailResponse>();
  detail->SetItemId(kToken);
  auto token = MakePtr<messages::VTQ_ResourceResponse>();
  token->SetItemDetail(detail);
  token->SetNum(40);
  // Gan Ning, met and not owned, is in the store from the start.
  state::GeneralMgr::Instance()->GetGeneralResponse(kGanNing)->SetItemResource(token);
  auto stack = MakePtr<messages::VTQ_BagResponse>();
  // The stack's instance id differs from its item id, so counting the stacks by instance would
  // find none of this token.
  stack->SetInstanceID(7000);
  stack->SetItemId(kToken);
  stack->SetNums(12);
  auto bag = MakePtr<messages::VTQ_PlayerBagResponse>();
  bag->SetPlayerBag(List<Ptr<messages::VTQ_BagResponse>>{stack});
  state::PlayerBagMgr::Instance()->Update(bag);

  // The price and the bag are both set before the tab is filled, so the row's first fill must
  // already read 12 held against 40 needed.
  Ref<EntertainTabView> tab = EntertainTab({kGanNing});
  ASSERT_TRUE(tab);
  ASSERT_EQ(tab->heroListItems.size(), 1u);
  const std::string* shown =
      Ext::GetText(*tab->heroListItems[0]->RefData(), EntertainItem::TokenLabel);
  ASSERT_TRUE(shown);
  EXPECT_EQ(*shown, "12/40");
}

}  // namespace
}  // namespace vt::recruitment
