/*
 * Checks the awakening page from the server's answer to what stands on the screen, along with the
 * function that turns a level into stars and stages. The fixture loads the page under a bare host
 * screen and gives it a general, which already sends the first query. Tests then push answers with
 * Deliver, press buttons through OnFunction and read back labels, sprites and requests. The holy
 * and attribute panels open under a mount of the page, where SubPanel finds them. Dialogs listens
 * at the dialog manager, so a queued tip can be counted without being shown.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/loader/load_under.h"
#include "engine/scene/scene_object.h"
#include "features/generals/pages/abilities/special_attribute_item.h"
#include "features/generals/pages/awaken/general_awaken_panel.h"
#include "features/generals/pages/pages_install.h"
#include "protocol/general/awakening.h"
#include "protocol/general/awakening_extras.h"
#include "protocol/general/general.h"
#include "protocol/general/general_attribute.h"
#include "protocol/item/resource.h"
#include "resources/dialogs/dialog_mgr.h"
#include "state/general_mgr.h"
#include "support/feature_test.h"
#include "support/log_expectations.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"

namespace vt::generals {
namespace {

using messages::VTQ_GeneralAwakenRequest;
using messages::VTQ_GeneralAwakenResponse;
using messages::VTQ_GeneralResponse;
using Page = GeneralAwakenPanel;
using Texts = Page::Texts;

constexpr int32_t kZhao = 190001;
constexpr int kAwakenTip = 63006;

// A screen without data of its own, there to give the page a node to be loaded under.
class HostView : public ui::VTSceneViewerNoneResponse {};

// Remembers the dialogs queued.
class Dialogs final : public resources::IDialogMonitor, public Trackable {
 public:
  // Null items are passed over, so the list holds just the component ids of real dialogs, in the
  // order they were queued.
  void OnAppendDialog(const Ptr<resources::VTDialogItem>& item) override {
    if (item) ids.push_back(item->componentId);
  }
  std::vector<int32_t> ids;
};

// The talent goes in before the attack, so a page that shows it last must have moved it there.
Texts Level(int32_t level, const std::string& attack) {
  Texts map = Texts::Make();
  map.Set(protocol::String("level"), protocol::String(std::to_string(level)));
  map.Set(protocol::String("talent"), protocol::String("Charges first"));
  map.Set(protocol::String("attack"), protocol::String(attack));
  return map;
}

// Builds an answer whose next map is one level above the current one. Level 6 gives "Attack +60"
// now and "Attack +70" next, so the text alone tells which map was shown. The specials need levels
// 3, 6, 9 and so on.
Ptr<VTQ_GeneralAwakenResponse> Answer(int8_t respType, int8_t operation, int32_t level,
                                      int specials) {
  auto r = MakePtr<VTQ_GeneralAwakenResponse>();
  r->SetRespType(respType);
  r->SetOperationType(operation);
  r->SetAwakenAttributeMap(Level(level, "Attack +" + std::to_string(level * 10)));
  r->SetNextAwakenAttributeMap(Level(level + 1, "Attack +" + std::to_string(level * 10 + 10)));
  auto list = List<Ptr<messages::SpecialAttribute>>::Make();
  for (int i = 0; i < specials; ++i) {
    auto special = MakePtr<messages::SpecialAttribute>();
    special->SetNeedLvl(3 * (i + 1));
    special->SetDesc("Special " + std::to_string(i));
    list.Add(special);
  }
  // The list is set even when it has no entries. A test that wants the field absent has to clear
  // its __isset flag.
  r->SetSpecialList(list);
  auto money = MakePtr<messages::VTQ_ResourceResponse>();
  money->SetType(1);
  money->SetResource("Money");
  money->SetNum(1000);
  r->SetResourceList({money});
  return r;
}

// In these cases the star row is the level divided by five and rounded up, so 5 is still row 1 and
// 6 begins row 2 with one star lit. The stage is the whole fives plus one: 15 gives 4. The
// description key is the whole fives alone, and the name key is the same but not below 2. Level 0
// stands apart, with five stars lit in row 0.
TEST(AwakenStageTest, ALevelGivesItsStarRowStageAndNameKey) {
  struct Case {
    int32_t level, key, lit, stage, nameKey, descKey;
  };
  for (const Case& c :
       {Case{0, 0, 5, 1, 2, 0}, Case{5, 1, 5, 2, 2, 1}, Case{6, 2, 1, 2, 2, 1},
        Case{11, 3, 1, 3, 2, 2}, Case{15, 3, 5, 4, 3, 3}, Case{25, 5, 5, 6, 5, 5}}) {
    SCOPED_TRACE(c.level);
    const AwakenStage s = AwakenStageOf(c.level);
    EXPECT_EQ(s.starKey, c.key);
    EXPECT_EQ(s.litStars, c.lit);
    EXPECT_EQ(s.stage, c.stage);
    EXPECT_EQ(s.nameKey, c.nameKey);
    EXPECT_EQ(s.descKey, c.descKey);
  }
}

class AwakenTest : public vt::testing::FeatureTest {
 protected:
  AwakenTest() { InstallPages(Scene().Registry()); }
  void SetUp() override {
    vt::testing::PackedComponents::Install(packed);
    auto stars = Map<int32_t, int32_t>::Make();
    // Keys 0 to 2 serve levels 0 to 10, and the tests give the page no level above that. A test
    // with a higher level needs more entries here.
    for (auto [key, sprite] : {std::pair{0, 9300}, std::pair{1, 9300}, std::pair{2, 9310}}) {
      stars.Set(key, sprite);
    }
    SetI32Dict(Page::kStarImages, stars);
    auto zhao = MakePtr<VTQ_GeneralResponse>();
    zhao->SetGeneral_id(kZhao);
    zhao->SetName("Zhao Yun");
    zhao->SetIcon(190001);
    zhao->SetStar_lvl(4);
    state::GeneralMgr::Instance()->Init(List<Ptr<VTQ_GeneralResponse>>{zhao});
    // Taken back from the store, because later checks compare the page's copy with the general the
    // store holds.
    general = state::GeneralMgr::Instance()->GetGeneralResponse(kZhao);
    resources::DialogMgr::Instance()->Register(dialogs);
    host = OpenScreen<HostView>(160002, [](vt::testing::ScreenBuilder& b) { b.Node(16); });
    app::LoadUnder<Page>(Page::kComponentId, *host->RefData()->GetEngineElementTransform(16),
                         Bind(&*host, [this](Ref<Page> loaded) { page = loaded; }));
    // The load hands the page over through the callback, so a frame has to pass first. If no page
    // came, the fatal failure keeps the test body from running, and the tests can use the page
    // without checking it.
    Step();
    ASSERT_TRUE(page);
    // This sends a query, so a test begins with one request already in Sent.
    page->SetGeneral(general);
  }
  void TearDown() override {
    // The manager is shared and outlives this fixture, so the listener has to be taken out before
    // the fixture is destroyed.
    resources::DialogMgr::Instance()->Unregister(dialogs);
    vt::testing::PackedComponents::Uninstall();
  }
  // The answer goes in by its response id, as a server message would, and a few frames let the
  // page rebuild itself.
  void Deliver(const Ptr<VTQ_GeneralAwakenResponse>& r) {
    Push(messages::ResponseId::GeneralAwaken, r);
    for (int i = 0; i < 3; ++i) Step();
  }
  std::vector<Ptr<VTQ_GeneralAwakenRequest>> Sent() {
    return Requests<VTQ_GeneralAwakenRequest>(messages::RequestId::GeneralAwaken);
  }
  // The text is dereferenced unchecked, so the id must be that of a label which has one.
  std::string Text(core::IVTRefData& table, int id) {
    return *ui::VTRefDataExtension::GetText(table, id);
  }
  // The five stars of a row have consecutive ids, beginning at the one given.
  std::vector<std::string> Stars(int first) {
    std::vector<std::string> names;
    names.reserve(5);
    for (int k = 0; k < 5; ++k) {
      names.push_back(*ui::VTRefDataExtension::GetSpriteName(*page->RefData(), first + k));
    }
    return names;
  }
  // The value sent is the new star level itself, not a step: the general goes from 4 to 5 in the
  // store, and the page learns of it from there.
  void RaiseStar() {
    auto a = MakePtr<messages::UpdateGeneralAttributeResponse>();
    a->SetGeneral_id(kZhao);
    a->SetAttribute_id(static_cast<int16_t>(messages::GeneralAttribute::star_lvl));
    a->SetAttribute_value(5);
    state::GeneralMgr::Instance()->UpdateAttribute(a);
    Step();
  }
  template <class T>
  Ref<T> SubPanel() {
    return page->RefData()
        ->GetEngineElementSceneObject(Page::SubPanelMount)
        ->GetComponentInChildren<T>();
  }

  Ptr<vt::testing::PackedComponents> packed = MakePtr<vt::testing::PackedComponents>(Scene());
  Dialogs dialogs;
  Ref<HostView> host;
  Ref<Page> page;
  Ptr<VTQ_GeneralResponse> general;
};

// The level entry of the map drives the stars and stays out of the text. With the table in SetUp,
// an unlit star of level 6 has sprite 9310 and a lit one 9360. Setting the same general again
// sends a second query but leaves the cells standing until an answer comes.
TEST_F(AwakenTest, TheAnswerFillsTextsTalentLastStarsAndSpecialsAndTheSameGeneralOnlyAsksAgain) {
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Sent()[0]->ReqType(), Page::Query);
  Deliver(Answer(Page::FullData, Page::Ordinary, 6, 4));
  Ref<core::IVTRefData> table = page->RefData();
  EXPECT_EQ(Text(*table, Page::CurrentText), "Attack +60\nCharges first")
      << "the talent comes last";
  // Level 6: the second row's stars, the first lit.
  EXPECT_EQ(Stars(Page::CurrentStars),
            (std::vector<std::string>{"9360", "9310", "9310", "9310", "9310"}));
  EXPECT_EQ(Stars(Page::NextStars),
            (std::vector<std::string>{"9360", "9360", "9310", "9310", "9310"}));
  EXPECT_EQ(page->items.size(), 4u);
  EXPECT_TRUE(table->GetEngineElementSceneObject(Page::OrdinaryGroup)->ActiveSelf());
  EXPECT_FALSE(table->GetEngineElementSceneObject(Page::HolyGroup)->ActiveSelf());

  page->SetGeneral(general);
  EXPECT_EQ(Sent().size(), 2u);
  EXPECT_EQ(page->items.size(), 4u) << "nothing is reset for the same general";
}

TEST_F(AwakenTest, AnAwakeningAnswerShowsTheLevelReachedAndKeepsTheServersOwnMap) {
  Deliver(Answer(Page::FullData, Page::Ordinary, 2, 2));
  page->OnFunction(Page::AwakenKey);
  ASSERT_EQ(Sent().back()->ReqType(), Page::Awaken);
  // The server's answer names level 4 although the kept next map said 3: the server is right.
  auto answer = Answer(Page::AwakenAnswer, Page::Ordinary, 4, 0);
  // With the flag cleared, the answer says nothing about specials, which is not the same as
  // sending an empty list.
  answer->__isset.specialList = false;
  Deliver(answer);
  EXPECT_EQ(Text(*page->RefData(), Page::CurrentText), "Attack +40\nCharges first");
  EXPECT_EQ(Page::GetCurrentLv(page->VTThriftData()->AwakenAttributeMap()), 4);
  EXPECT_FALSE(page->nextDict);

  // Without a map of its own the answer takes the kept one.
  page->OnFunction(Page::AwakenKey);
  // "+50" can come only from the next map of the answer before, which was for level 5. This
  // answer's own map is emptied below, and its next map would read "+10".
  auto bare = Answer(Page::AwakenAnswer, Page::Ordinary, 0, 0);
  bare->SetAwakenAttributeMap(Texts());
  Deliver(bare);
  EXPECT_EQ(Text(*page->RefData(), Page::CurrentText), "Attack +50\nCharges first");
}

TEST_F(AwakenTest, AHolyAwakeningOpensTheTipOnItsStarUnlessAnOrdinaryStepCameBetween) {
  // The dialog host is not part of these tests; the queue is what is looked at.
  vt::testing::ExpectLoggedError host{"DialogManageView"};
  vt::testing::ExpectLoggedError load{"Scene Load Error [50002]"};
  Deliver(Answer(Page::FullData, Page::Holy, 9, 0));
  EXPECT_TRUE(page->RefData()->GetEngineElementSceneObject(Page::HolyGroup)->ActiveSelf());
  page->OnFunction(Page::HolyKey);
  Step();
  Ref<GeneralHolyPanel> holy = SubPanel<GeneralHolyPanel>();
  ASSERT_TRUE(holy);
  holy->_OnFunction(GeneralHolyPanel::ConfirmKey);
  EXPECT_EQ(Sent().back()->ReqType(), Page::Awaken);
  EXPECT_TRUE(page->isHoly);
  ASSERT_TRUE(page->beforeHolyGeneral);
  EXPECT_NE(page->beforeHolyGeneral.Get(), general.Get()) << "a copy of the general as he was";
  // The rise in stars uses up the holy mark, and that is the moment the tip is queued.
  RaiseStar();
  EXPECT_FALSE(page->isHoly);
  EXPECT_EQ(std::count(dialogs.ids.begin(), dialogs.ids.end(), kAwakenTip), 1);

  // Confirmed again, then an ordinary step: the star that follows opens nothing.
  page->OnFunction(Page::HolyKey);
  for (int i = 0; i < 20; ++i) Step();
  ASSERT_TRUE(SubPanel<GeneralHolyPanel>());
  SubPanel<GeneralHolyPanel>()->_OnFunction(GeneralHolyPanel::ConfirmKey);
  // The ordinary step comes between the confirmation and the star. The count covers the whole
  // test, so a total still at 1 means no second tip.
  page->OnFunction(Page::AwakenKey);
  RaiseStar();
  EXPECT_EQ(std::count(dialogs.ids.begin(), dialogs.ids.end(), kAwakenTip), 1);
}

TEST_F(AwakenTest, TheHolyPanelShowsTheSubstituteOnlyForAShortage) {
  struct Case {
    int64_t cost;
    bool substitute;
  };
  // The player holds no money and no substitute item here.
  SetText(1005, "{0}/{1}");
  for (const Case& c : {Case{0, false}, Case{3, true}}) {
    auto r = Answer(Page::FullData, Page::Holy, 9, 0);
    // Replaces the 1000 that Answer puts in, so a cost of 0 leaves no shortage even for an empty
    // purse.
    r->ResourceList()[0]->SetNum(static_cast<int32_t>(c.cost));
    Deliver(r);
    page->OnFunction(Page::HolyKey);
    Step();
    Ref<GeneralHolyPanel> holy = SubPanel<GeneralHolyPanel>();
    ASSERT_TRUE(holy);
    Ref<core::IVTRefData> h = holy->RefData();
    EXPECT_EQ(h->GetEngineElementSceneObject(GeneralHolyPanel::SubstituteSprite)->ActiveSelf(),
              c.substitute);
    if (c.substitute) {
      EXPECT_EQ(Text(*h, GeneralHolyPanel::SubstituteLabel), "[FF0000]0[-]/[1F1A17]3");
    }
    // The panel is destroyed at once, or the next case's search could find this one again.
    holy->Object().Scene().DestroyImmediate(Ref<engine::SceneObject>(&holy->Object()));
  }
}

// The number of rules is the count divided by five and rounded down. Ten cells have two, so a rule
// also follows the last group when nothing comes after it, while the two cells left over from
// seven get none.
TEST_F(AwakenTest, TheAttributeListPutsARuleAfterEachWholeGroupOfFive) {
  for (auto [count, rules] : {std::pair{10, 2}, std::pair{4, 0}, std::pair{7, 1}}) {
    SCOPED_TRACE(count);
    Deliver(Answer(Page::FullData, Page::Ordinary, 3, count));
    page->OnFunction(Page::AttributesKey);
    Step();
    Ref<GeneralAwakenAttributePanel> list = SubPanel<GeneralAwakenAttributePanel>();
    ASSERT_TRUE(list);
    engine::Transform* table =
        list->RefData()->GetEngineElementTransform(GeneralAwakenAttributePanel::ItemTable);
    int cells = 0;
    int separators = 0;
    for (int i = 0; i < table->ChildCount(); ++i) {
      engine::SceneObject& child = table->GetChild(i).Object();
      // Inactive children are not on the screen, so they count neither as cells nor as rules.
      if (!child.ActiveSelf()) continue;
      if (child.GetComponent<SpecialAttributeItem>()) {
        ++cells;
      } else {
        ++separators;
      }
    }
    EXPECT_EQ(cells, count);
    EXPECT_EQ(separators, rules);
    list->Object().Scene().DestroyImmediate(Ref<engine::SceneObject>(&list->Object()));
  }
}

}  // namespace
}  // namespace vt::generals
