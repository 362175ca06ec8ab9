/*
 * Opens the real general list screen from its packed template and checks it against a general
 * store that each test fills itself. Plain records go into the store first, then the screen opens
 * and builds cards for them in two tables, owned and not owned, split by a header. From there a
 * test acts through taps, direct clicks, store updates, pushed responses or dispatched events, and
 * reads the tables, the header or the requests sent. Frames must be stepped after most of these
 * actions before the result can be read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "app/events/game_event_manager.h"
#include "features/generals/general_screens.h"
#include "features/generals/generals_install.h"
#include "features/generals/hub/general_information_view.h"
#include "features/generals/roster/vt_general_list_view.h"
#include "protocol/general/general_attribute.h"
#include "protocol/general/growth_line.h"
#include "protocol/message_ids.h"
#include "state/general_mgr.h"
#include "state/player_prestige_manager.h"
#include "support/feature_test.h"
#include "support/log_expectations.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/generals/vt_general_half_image_item.h"
#include "ui/framework/components/widgets/attribute_ctrl.h"
#include "ui/toolkit/controls/ui_scroll_bar.h"
#include "ui/toolkit/controls/ui_scroll_view.h"
#include "ui/toolkit/core/pral_math.h"
#include "ui/toolkit/core/ui_panel.h"

namespace vt::generals {
namespace {

using messages::GeneralAttribute;
using messages::VTQ_GeneralResponse;
using Record = Ptr<VTQ_GeneralResponse>;

// The tests fill this by position, so the order of the fields matters: {1, "Zhao Yun", 3, 0, 1, 0,
// 5000} is soldier type 3, state 0, visible 1, soul 0, fight 5000. The defaults describe an owned
// general whom the server shows; state 1 means not owned, and type 1 marks a child.
struct Person {
  int32_t id;
  const char* name;
  int8_t soldiers;
  int32_t state = 0;
  int32_t visible = 1;
  int32_t soul = 0;
  int64_t fight = 1000;
  int8_t type = 0;
};

// State is written twice, as a field of the record and as an entry of its attribute list, and both
// take the same value so the two never disagree. Visibility travels in the attribute list alone.
Record MakeGeneral(const Person& p) {
  auto g = MakePtr<VTQ_GeneralResponse>();
  g->SetGeneral_id(p.id);
  g->SetName(p.name);
  g->SetLevel(20);
  g->SetTrait(4);
  g->SetPotential(10);
  g->SetIcon(p.id);
  g->SetSoldiers_type(p.soldiers);
  g->SetState(p.state);
  g->SetGeneralType(p.type);
  g->SetGeneral_fighting_capacity_long(p.fight);
  auto attributes = List<Ptr<messages::UpdateGeneralAttributeResponse>>::Make();
  for (auto [id, value] : {std::pair{GeneralAttribute::visible, p.visible},
                           std::pair{GeneralAttribute::state, p.state}}) {
    auto a = MakePtr<messages::UpdateGeneralAttributeResponse>();
    a->SetGeneral_id(p.id);
    a->SetAttribute_id(static_cast<int16_t>(id));
    a->SetAttribute_value(value);
    attributes.Add(a);
  }
  g->SetAttributeList(attributes);
  return g;
}

class VTGeneralListViewTest : public vt::testing::FeatureTest {
 protected:
  // The screens are registered before a test can open one. The components member has its
  // initializer below, which runs before this body, so it is already built when it is installed
  // here.
  VTGeneralListViewTest() {
    Install(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
  }
  // Takes back both process-wide installs, so the next fixture starts without this one's screen
  // services and packed components.
  ~VTGeneralListViewTest() override {
    UninstallScreenServices();
    vt::testing::PackedComponents::Uninstall();
  }

  // The store is filled before the template opens, because the screen takes its generals from
  // there. The result may be null when the screen does not open as the expected type, so each
  // caller asserts it before use.
  Ref<VTGeneralListView> Open(std::initializer_list<Person> people) {
    auto list = List<Record>::Make();
    for (const Person& p : people) list.Add(MakeGeneral(p));
    state::GeneralMgr::Instance()->Init(list);
    UseScenario("vt_general_list_view.json");
    auto screen = RefCast<VTGeneralListView>(OpenTemplate(
        VTGeneralListView::kSceneId, vt::testing::PackedTemplate(VTGeneralListView::kSceneId)));
    StepFrames(4);
    return screen;
  }
  // Changes one attribute through the store, as opposed to SetSoul, which speaks to a card
  // directly. The three frames let the open screen catch up before the caller looks.
  void SetAttribute(int32_t id, GeneralAttribute attribute, int32_t value) {
    auto a = MakePtr<messages::UpdateGeneralAttributeResponse>();
    a->SetGeneral_id(id);
    a->SetAttribute_id(static_cast<int16_t>(attribute));
    a->SetAttribute_value(value);
    state::GeneralMgr::Instance()->UpdateAttribute(a);
    StepFrames(3);
  }
  // Goes past the store and hands the shard progress to one card. Progress counts in thousandths,
  // so 1000 is a full set and 999 is one step short.
  static void SetSoul(VTGeneralListView::Card& card, int32_t thousandths) {
    card.UpdateGeneralAttribute(std::any(thousandths), std::any(int32_t{0}), card.GeneralId(),
                                static_cast<int32_t>(GeneralAttribute::generalSoulProgress),
                                state::AttributeValueType::I32);
  }
  // Keeps the order of the list, since one test checks how the generals are sorted.
  static std::vector<int32_t> Ids(const List<Record>& list) {
    std::vector<int32_t> ids;
    for (const Record& r : list) ids.push_back(r->General_id());
    return ids;
  }
  // A card counts when its own object is active, so one that is kept in the table but hidden by a
  // tab is left out. The ids are sorted to make the expectation independent of the map's order.
  static std::vector<int32_t> Shown(const Map<int32_t, Ref<VTGeneralListView::Card>>& cards) {
    std::vector<int32_t> ids;
    for (const auto& [id, card] : cards) {
      if (card && card->Object().ActiveSelf()) ids.push_back(id);
    }
    std::sort(ids.begin(), ids.end());
    return ids;
  }
  bool HeaderShown(VTGeneralListView& view) {
    return view.RefData()
        ->GetEngineElementSceneObject(VTGeneralListView::NotOwnHeader)
        ->ActiveSelf();
  }

  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
};

// Covers the split into tables, the tabs and the return from the cache. General 5 has visible 0
// and general 6 has type 1, so neither may turn up in a table.
TEST_F(VTGeneralListViewTest, CardsGoToTheirTablesAndTabsFilterBySoldierType) {
  Ref<VTGeneralListView> view = Open({{1, "Zhao Yun", 3, 0, 1, 0, 5000},
                                      {2, "Guan Yu", 3, 0, 1, 0, 7000},
                                      {3, "Zhang Fei", 1},
                                      {4, "Lu Bu", 1, 1, 1, 400},
                                      {5, "Diao Chan", 2, 1, 0},  // not shown by the server
                                      {6, "Liu Shan", 3, 0, 1, 0, 10, 1}});  // a child
  ASSERT_TRUE(view);
  EXPECT_EQ(Shown(view->ownGeneralList), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(Shown(view->notOwnGeneralList), (std::vector<int32_t>{4}));
  EXPECT_TRUE(HeaderShown(*view));

  // Archers: two owned match, no general to recruit does, so no header.
  Tap(13);
  StepFrames(2);
  EXPECT_EQ(Shown(view->ownGeneralList), (std::vector<int32_t>{1, 2}));
  EXPECT_TRUE(Shown(view->notOwnGeneralList).empty());
  EXPECT_FALSE(HeaderShown(*view));
  // The list behind the cards is narrowed too, not just the cards hidden: two generals of soldier
  // type 3 remain.
  EXPECT_EQ(Ids(view->cacheList).size(), 2u);

  // Element 10 is the All tab, which brings back the hidden cards and, with general 4 among them,
  // the header.
  Tap(10);
  StepFrames(2);
  EXPECT_EQ(Shown(view->ownGeneralList), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(Shown(view->notOwnGeneralList), (std::vector<int32_t>{4}));
  EXPECT_TRUE(HeaderShown(*view));

  // Back from the cache the screen shows every general again, and its All tab is the lit one.
  Tap(13);
  StepFrames(2);
  // Both cache hooks are called by hand, push before pop, while tab 13 is still the chosen one.
  // That makes the reset to All visible in the checks below.
  ui::VTSceneViewerCore& core = *view;
  core._OnCachePush();
  core._OnCachePop();
  StepFrames(2);
  EXPECT_EQ(Shown(view->ownGeneralList), (std::vector<int32_t>{1, 2, 3}));
  EXPECT_TRUE(ui::VTRefDataExtension::GetToggleValue(*view->RefData(), 10));
  EXPECT_FALSE(ui::VTRefDataExtension::GetToggleValue(*view->RefData(), 13));
}

TEST_F(VTGeneralListViewTest, ANotOwnedCardCombinesOnlyWithAllItsShards) {
  Ref<VTGeneralListView> view = Open({{1, "Zhao Yun", 1}, {4, "Lu Bu", 1, 1}});
  ASSERT_TRUE(view);
  Ref<VTGeneralListView::Card> card = view->notOwnGeneralList.Get(4);
  ASSERT_TRUE(card);
  // Registers an opener that does nothing, so the load of this screen can be counted without
  // building it.
  Openable(160003, [] {});

  // One thousandth short: the click must open the other screen once and send no combine request.
  SetSoul(*card, 999);
  view->OnClickGeneralItem(card);
  EXPECT_TRUE(Requests<messages::NewGeneralRequest>(messages::RequestId::NewGeneral).empty());
  EXPECT_EQ(std::count(openableScreens->loads.begin(), openableScreens->loads.end(), 160003), 1);

  // With the full 1000 the same click sends the request. The count of one also proves that the
  // earlier click sent none.
  SetSoul(*card, 1000);
  view->OnClickGeneralItem(card);
  auto sent = Requests<messages::NewGeneralRequest>(messages::RequestId::NewGeneral);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]->ReqType(), VTGeneralListView::kCombineRequest);
  EXPECT_EQ(sent[0]->General_id(), 4);
  // The server makes him owned: the same card joins the owned table.
  auto owned = MakePtr<messages::UpdateGeneralAttributeResponse>();
  owned->SetGeneral_id(4);
  owned->SetAttribute_id(static_cast<int16_t>(GeneralAttribute::state));
  owned->SetAttribute_value(0);
  Push(messages::ResponseId::UpdateGeneralAttribute, owned);
  // Compares the references, so a newly built card for general 4 would fail here even if it looked
  // the same.
  EXPECT_EQ(view->ownGeneralList.Get(4), card);
  EXPECT_FALSE(view->notOwnGeneralList.ContainsKey(4));
}

// General 3 is the strongest at 9000 but has soldier type 1, so tab 13 drops him. The rest sort by
// fight, 7000 before 5000, which gives 2, 1 and puts the clicked general 1 at index 1.
TEST_F(VTGeneralListViewTest, AnOwnedCardOpensTheHubOnTheFilteredGeneralsStrongestFirst) {
  Ref<VTGeneralListView> view = Open({{1, "Zhao Yun", 3, 0, 1, 0, 5000},
                                      {2, "Guan Yu", 3, 0, 1, 0, 7000},
                                      {3, "Zhang Fei", 1, 0, 1, 0, 9000}});
  ASSERT_TRUE(view);
  Ref<GeneralInformationView> hub;
  // The opener has to be registered before the click that needs it. It stores the hub in the local
  // above, which the checks then read.
  Openable(GeneralInformationView::kSceneId, [&] {
    hub = RefCast<GeneralInformationView>(
        OpenTemplate(GeneralInformationView::kSceneId,
                     vt::testing::PackedTemplate(GeneralInformationView::kSceneId)));
  });
  Tap(13);
  StepFrames(2);
  // The level-up page's icon card shows the portrait, which no test loads.
  vt::testing::ExpectLoggedError portrait("Not found cache generalIcon");
  view->OnClickGeneralItem(view->ownGeneralList.Get(1));
  StepFrames(2);
  ASSERT_TRUE(hub);
  EXPECT_EQ(Ids(hub->_GeneralResponses), (std::vector<int32_t>{2, 1}));
  EXPECT_EQ(hub->currentGeneral->General_id(), 1);
  EXPECT_EQ(hub->currentIndex, 1);
}

TEST_F(VTGeneralListViewTest, APrestigeRiseFirstFetchesTheLabelThenFloatsALineAtATime) {
  Ref<VTGeneralListView> view = Open({{1, "Zhao Yun", 1}, {2, "Guan Yu", 1}});
  ASSERT_TRUE(view);
  StepFrames(6);
  // The map holds two changed attributes, so each rise is worth two floating lines per card.
  auto rise = [] {
    app::GameEventManager::Instance()->Dispatch(
        state::PlayerPrestigeManager::kStateEvent,
        app::MakeInput(0, 0, ui::AttributeCtrl::AttributeMap{{9, 30}, {10, 20}}));
  };
  // This first rise finds no label to copy yet. It ends with the source loaded and no line
  // floated.
  rise();
  StepFrames(2);
  ASSERT_TRUE(view->source);
  EXPECT_TRUE(view->aCacheList.empty());

  rise();
  StepFrames(1);
  // Both cards are in view; each shows its first line now and its second 0.23 s later.
  EXPECT_EQ(view->aCacheList.size(), 2u);
  // Twenty frames of 0.02 s make 0.4 s, well past the 0.23 s gap, so the second line of each card
  // has come: two cards times two lines is four.
  StepFrames(20, 0.02);
  EXPECT_EQ(view->aCacheList.size(), 4u);
}

TEST_F(VTGeneralListViewTest, TheStoreMovesAndAddsCardsLive) {
  Ref<VTGeneralListView> view =
      Open({{1, "Zhao Yun", 1}, {4, "Lu Bu", 1, 1}, {5, "Diao Chan", 2, 1, 0}});
  ASSERT_TRUE(view);
  // A general whom the server does not show has no card at all, not a hidden one.
  EXPECT_FALSE(view->notOwnGeneralList.ContainsKey(5));

  // Shown by the server now: a card of its own below the header.
  SetAttribute(5, GeneralAttribute::visible, 1);
  EXPECT_TRUE(view->notOwnGeneralList.ContainsKey(5));

  // Recruited: the same card moves up; the header goes with the last one.
  Ref<VTGeneralListView::Card> luBu = view->notOwnGeneralList.Get(4);
  // General 5 still stands below the header after this move, so the header must stay until he is
  // recruited as well.
  SetAttribute(4, GeneralAttribute::state, 0);
  EXPECT_EQ(view->ownGeneralList.Get(4), luBu);
  EXPECT_TRUE(HeaderShown(*view));
  SetAttribute(5, GeneralAttribute::state, 0);
  EXPECT_TRUE(view->notOwnGeneralList.Empty());
  EXPECT_FALSE(HeaderShown(*view));
  EXPECT_EQ(Shown(view->ownGeneralList), (std::vector<int32_t>{1, 4, 5}));
}

TEST_F(VTGeneralListViewTest, TheRosterShowsWholeRowsOfCardsAndItsBarTellsOfMore) {
  std::vector<Person> people;
  people.reserve(10);
  const char* names[] = {"Zhao Yun", "Guan Yu",  "Zhang Fei", "Lu Bu",   "Diao Chan",
                         "Cao Cao",  "Sun Quan", "Lu Meng",   "Zhou Yu", "Huang Zhong"};
  // Ten owned generals of one soldier type fill rows of four as 4, 4 and 2.
  for (int32_t i = 0; i < 10; ++i) people.push_back({i + 1, names[i], 1});
  auto list = List<Record>::Make();
  for (const Person& p : people) list.Add(MakeGeneral(p));
  // Repeats the steps of Open, which takes a brace list and so cannot be given a vector built in a
  // loop.
  state::GeneralMgr::Instance()->Init(list);
  UseScenario("vt_general_list_view.json");
  auto view = RefCast<VTGeneralListView>(OpenTemplate(
      VTGeneralListView::kSceneId, vt::testing::PackedTemplate(VTGeneralListView::kSceneId)));
  ASSERT_TRUE(view);
  StepFrames(8);
  Ref<ui::UIPanel> panel = view->RefData()->GetEngineElement<ui::UIPanel>(4);
  ASSERT_TRUE(panel);
  // The region is read as a centre in x and y and a size in z and w, hence the halves below.
  const glm::vec4 clip = panel->finalClipRegion();
  const glm::vec2 soft = panel->clipSoftness();
  // The soft border is taken off each edge and half a unit is allowed for rounding. With centre 0,
  // height 400 and softness 10, top is 190.5 and foot is -190.5.
  const float top = clip.y + clip.w / 2 - soft.y + 0.5f;
  const float foot = clip.y - clip.w / 2 + soft.y - 0.5f;
  // A card lies wholly inside the view, clear of its soft edges, or wholly past its foot.
  std::map<int, int> rows;  // a row's top, and how many of its cards show whole
  for (const auto& [id, card] : view->ownGeneralList) {
    ASSERT_TRUE(card);
    // Measured relative to the panel, so the box and the clip region share one coordinate space.
    const ui::Bounds box = ui::PralMath::CalculateRelativeWidgetBounds(
        &panel->GetTransform(), &card->Object().GetTransform());
    const bool inside = box.max().y <= top && box.min().y >= foot;
    // Taking the softness off again leads back to the outer edge, with half a unit of leeway:
    // -190.5 - 10 + 1 is -199.5 for an edge at -200. A card between the two limits would be cut
    // and fails both tests.
    const bool past = box.max().y <= foot - soft.y + 1.0f;
    EXPECT_TRUE(inside || past) << "card " << id << " from " << box.min().y << " to " << box.max().y
                                << " cut by the view's edges at " << foot << " and " << top;
    // Cards of one row share the same top, which serves as the row's key once cut to a whole
    // number.
    if (inside) ++rows[static_cast<int>(box.max().y)];
  }
  // Two whole rows of four; the third lies below, and the bar is there to say so.
  EXPECT_EQ(rows.size(), 2u);
  for (const auto& [row, cards] : rows) EXPECT_EQ(cards, 4) << "row at " << row;
  Ref<ui::UIScrollView> scroll = view->RefData()->GetEngineElement<ui::UIScrollView>(4);
  ASSERT_TRUE(scroll);
  EXPECT_TRUE(scroll->shouldMoveVertically());
  Ref<ui::UIScrollBar> bar = RefCast<ui::UIScrollBar>(scroll->verticalScrollBar);
  ASSERT_TRUE(bar);
  EXPECT_TRUE(bar->Object().ActiveInHierarchy());
  // A bar near full size would mean that almost everything fits, so a size below 0.9 confirms that
  // there is a row left to scroll to.
  EXPECT_LT(bar->barSize(), 0.9f);
}

}  // namespace
}  // namespace vt::generals
