// The fighting-spirit page from the shipped content, under a holder as the detail hub places it,
// fed answers by hand.
#include <gtest/gtest.h>

#include "app/loader/load_under.h"
#include "features/army/general_pages/vtq_fighting_spirit_page.h"
#include "features/generals/hub/general_information_view.h"
#include "protocol/general/general.h"
#include "protocol/general/soul.h"
#include "protocol/item/resource.h"
#include "resources/screens/scene_mgr.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/generals/spirit_skill_item.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/framework/screens/vt_scene_viewer.h"
#include "ui/toolkit/tween/n_tween_group.h"

namespace vt::army {
namespace {

using messages::VTQ_GeneralSoulAllResponse;
using messages::VTQ_GeneralSoulRequest;
using messages::VTQ_GeneralSoulSkillResponse;
using messages::VTQ_ResourceResponse;
using ui::VTRefDataExtension;
// The general the fixture hands to the page, and the owner Soul fills in unless a test names
// another.
constexpr int32_t kGeneral = 190001;

Ptr<VTQ_ResourceResponse> Cost(int8_t type, int32_t num) {
  auto cost = MakePtr<VTQ_ResourceResponse>();
  cost->SetType(type);
  cost->SetNum(num);
  cost->SetIcon(type == 1 ? 2001 : 1001);
  cost->SetResource_id(type == 1 ? 0 : 1001);
  return cost;
}

// A soul of `level` whose skill k opens at level k + 1, is at `skillLevel` and costs `skillCost`
// money.
Ptr<VTQ_GeneralSoulAllResponse> Soul(int8_t respType, int32_t level, int skills,
                                     int32_t generalId = kGeneral, int32_t skillLevel = 0,
                                     int32_t skillCost = 100) {
  auto soul = MakePtr<messages::VTQ_GeneralSoulResponse>();
  soul->SetGeneral_id(generalId);
  soul->SetSoul_level(level);
  // Key 40 is none of the five attributes the page names (5, 7, 8, 14 and 19), so its 7 lands in
  // the Others row, while key 7's 120 goes to the first row.
  soul->SetAttributeMap({{7, 120}, {8, 80}, {40, 7}});
  // Raising the soul costs 1000 money against the 800 the fixture holds, so it starts out
  // unaffordable. A skill at the default 100 can be paid for.
  soul->SetItemConditionList({Cost(1, 1000)});
  auto list = List<Ptr<VTQ_GeneralSoulSkillResponse>>::Make();
  for (int k = 0; k < skills; ++k) {
    auto skill = MakePtr<VTQ_GeneralSoulSkillResponse>();
    skill->SetSkill_id(501 + k);
    skill->SetSkill_level(skillLevel);
    skill->SetImage_id(150 + k);
    // With six skills and a soul at level 3, skills 501, 502 and 503 are open and 504 to 506 still
    // shut.
    skill->SetUnlockLevel(k + 1);
    skill->SetItemConditionList({Cost(1, skillCost)});
    list.Add(skill);
  }
  soul->SetSkillList(list);
  auto answer = MakePtr<VTQ_GeneralSoulAllResponse>();
  answer->SetRespType(respType);
  answer->SetGeneralSoul(soul);
  return answer;
}

class FightingSpiritPageTest : public vt::testing::FeatureTest {
 protected:
  FightingSpiritPageTest() {
    // The page's type and the packed components have to be in place before LoadUnder asks for the
    // page by its component id.
    VTQFightingSpiritPage::Describe(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    // {0} takes the general's name and {1} the soul's level, which gives the "Zhao Yun's spirit,
    // level 3" the tests look for.
    SetText(VTQFightingSpiritPage::kTitleText, "{0}'s spirit, level {1}");
    SetText(VTQFightingSpiritPage::kUpgradedText, "The soul rises a level.");
    Ref<engine::SceneObject> holder = Scene().CreateObject("holder");
    // The page is handed over through the callback, so `page` stays null if the load has not
    // finished by the Step below; that is why the tests begin by asserting it.
    app::LoadUnder<VTQFightingSpiritPage>(VTQFightingSpiritPage::kComponentId,
                                          holder->GetTransform(),
                                          Unbound<void(Ref<VTQFightingSpiritPage>)>(
                                              [this](Ref<VTQFightingSpiritPage> p) { page = p; }));
    Step();
    // The record is filled here but not given to the page. A test calls SetGeneral itself, since
    // that call already sends a request.
    general->SetGeneral_id(kGeneral);
    general->SetName("Zhao Yun");
    general->SetSex(1);
    SetAttribute(messages::PlayerAttribute::money, 800);
  }
  ~FightingSpiritPageTest() override { vt::testing::PackedComponents::Uninstall(); }

  core::IVTRefData& Table() { return *page->RefData(); }
  // Delivers the answer as a server response and gives the page three frames to take it in before
  // a test reads anything back.
  void Show(const Ptr<VTQ_GeneralSoulAllResponse>& answer) {
    Push(messages::ResponseId::GeneralSoulAll, answer);
    StepFrames(3);
  }
  // An element without text and one with empty text both come back as "", so a comparison with ""
  // holds for either.
  std::string Text(int id) {
    const std::string* text = VTRefDataExtension::GetText(Table(), id);
    return text ? *text : std::string();
  }
  // Kinds of the soul requests recorded so far, oldest first. The list grows through a test, so
  // back() is the latest, and an unchanged size shows that nothing was sent.
  std::vector<int8_t> Sent() {
    std::vector<int8_t> kinds;
    for (const auto& r : Requests<VTQ_GeneralSoulRequest>(messages::RequestId::GeneralSoul))
      kinds.push_back(r->ReqType());
    return kinds;
  }
  bool OnceKeyUsable() {
    auto button =
        Table().GetEngineElement<ui::VTUIEventTrigger>(VTQFightingSpiritPage::OnceKeyButton);
    return button && button->State() == ui::VTUITriggerState::Normal;
  }
  int Shown() {
    int n = 0;
    for (const auto& slot : page->spiritSkills) n += slot && slot->Object().ActiveSelf();
    return n;
  }

  Ref<VTQFightingSpiritPage> page;
  Ptr<messages::VTQ_GeneralResponse> general = MakePtr<messages::VTQ_GeneralResponse>();
  // Built by its initializer, after the FeatureTest base is constructed and before the constructor
  // body passes it to Install.
  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
};

// The woman's mark is for sex 2 alone: a record that leaves the field out (0) or names another
// value shows the man's, never both marks nor neither.
TEST_F(FightingSpiritPageTest, OnlySexTwoShowsTheWomansMark) {
  ASSERT_TRUE(page);
  auto shown = [&](int id) { return Table().GetEngineElementSceneObject(id)->ActiveSelf(); };
  int32_t id = kGeneral;
  for (int8_t sex : {int8_t{0}, int8_t{1}, int8_t{2}, int8_t{3}}) {
    auto other = MakePtr<messages::VTQ_GeneralResponse>();
    // A fresh id each round, 190002 to 190005, so that no round repeats the general already on
    // show.
    other->SetGeneral_id(++id);
    other->SetName("Zhao Yun");
    if (sex != 0) other->SetSex(sex);
    page->SetGeneral(other);
    EXPECT_EQ(shown(VTQFightingSpiritPage::MaleMark), sex != 2) << int{sex};
    EXPECT_EQ(shown(VTQFightingSpiritPage::FemaleMark), sex == 2) << int{sex};
  }
}

TEST_F(FightingSpiritPageTest, EightSlotsServeASoulOfSixAndAnotherGeneralsAnswerIsDropped) {
  ASSERT_TRUE(page);
  page->SetGeneral(general);
  EXPECT_EQ(Sent(), (std::vector<int8_t>{VTQFightingSpiritPage::Load}));
  Show(Soul(VTQFightingSpiritPage::Loaded, 3, 6));
  StepFrames(10);
  EXPECT_EQ(page->spiritSkills.size(), 8u);
  EXPECT_EQ(Shown(), 6);
  EXPECT_EQ(Text(VTQFightingSpiritPage::TitleLabel), "Zhao Yun's spirit, level 3");
  EXPECT_EQ(Text(VTQFightingSpiritPage::FirstAttribute), "120");
  EXPECT_EQ(Text(VTQFightingSpiritPage::OtherAttribute), "7");
  // 800 of 1000 money: the money view, the amount in red.
  EXPECT_TRUE(
      Table().GetEngineElementSceneObject(VTQFightingSpiritPage::FirstMoneyView)->ActiveSelf());
  EXPECT_EQ(Text(VTQFightingSpiritPage::FirstCostText), "[FF1111]800[-]");
  // A single record leaves the second's views hidden and its text empty.
  EXPECT_FALSE(
      Table().GetEngineElementSceneObject(VTQFightingSpiritPage::SecondMoneyView)->ActiveSelf());
  EXPECT_EQ(Text(VTQFightingSpiritPage::SecondCostText), "");

  // The previous general's late answers change nothing.
  Show(Soul(VTQFightingSpiritPage::Loaded, 9, 2, 190002));
  // The two late answers carry their owner in different places: a full answer in its soul, a
  // raised skill in the skill record itself. Both have to be compared with the general on show.
  auto late = MakePtr<VTQ_GeneralSoulAllResponse>();
  late->SetRespType(VTQFightingSpiritPage::SkillRaised);
  auto skill = MakePtr<VTQ_GeneralSoulSkillResponse>();
  // Skill 501 is also in the soul on show, so the skill id cannot tell the records apart; the
  // general's id has to. If this were taken in, the first slot's level would go from 0 to 9.
  skill->SetSkill_id(501);
  skill->SetSkill_level(9);
  skill->SetGeneral_id(190002);
  late->SetGeneralSoulSkill(skill);
  Show(late);
  EXPECT_EQ(Text(VTQFightingSpiritPage::TitleLabel), "Zhao Yun's spirit, level 3");
  EXPECT_EQ(page->spiritSkills[0]->Data()->Skill_level(), 0);
}

// "Others" stands only beside a figure: a soul of the five named attributes alone hides the row
// rather than showing "Others 0".
TEST_F(FightingSpiritPageTest, TheOthersRowShowsOnlyForAnAttributeOfItsOwn) {
  ASSERT_TRUE(page);
  page->SetGeneral(general);
  auto row = [&] {
    return Table().GetEngineElementSceneObject(VTQFightingSpiritPage::OtherAttributeRow);
  };
  auto answer = Soul(VTQFightingSpiritPage::Loaded, 3, 2);
  Show(answer);
  ASSERT_TRUE(row());
  EXPECT_TRUE(row()->ActiveSelf());
  // The same answer is pushed again without key 40. The five keys left are the named ones, so
  // nothing is left over for the row.
  answer->GeneralSoul()->SetAttributeMap({{7, 120}, {8, 80}, {5, 300}, {14, 12}, {19, 15}});
  Show(answer);
  EXPECT_FALSE(row()->ActiveSelf());
}

// The raise button follows what the player holds: money gained after the answer makes it usable
// without a new answer, and money spent elsewhere greys it again. The cost's own text follows
// too, so that it tells what the cost cell over it tells.
TEST_F(FightingSpiritPageTest, TheRaiseButtonFollowsTheMoneyHeld) {
  ASSERT_TRUE(page);
  // Money is the cost cells' resource kind 1 (the currencies' table).
  SetI32Dict(100018, {{1, static_cast<int32_t>(messages::PlayerAttribute::money)}});
  page->SetGeneral(general);
  Show(Soul(VTQFightingSpiritPage::Loaded, 3, 6));
  StepFrames(5);
  // An absent button reads as Normal, so the ShowButDisable checks fail for it instead of passing
  // by accident.
  auto state = [this] {
    auto button =
        Table().GetEngineElement<ui::VTUIEventTrigger>(VTQFightingSpiritPage::UpgradeButton);
    return button ? button->State() : ui::VTUITriggerState::Normal;
  };
  EXPECT_EQ(state(), ui::VTUITriggerState::ShowButDisable) << "800 of 1000";

  SetAttribute(messages::PlayerAttribute::money, 1500);
  StepFrames(3);
  EXPECT_EQ(state(), ui::VTUITriggerState::Normal);
  EXPECT_EQ(Text(VTQFightingSpiritPage::FirstCostText), "1500");
  SetAttribute(messages::PlayerAttribute::money, 200);
  StepFrames(3);
  EXPECT_EQ(state(), ui::VTUITriggerState::ShowButDisable);
  EXPECT_EQ(Text(VTQFightingSpiritPage::FirstCostText), "[FF1111]200[-]");
}

// Skill k opens at level k + 1, so going from level 2 to 3 opens the third skill. The page then
// gives one hint, shows the skill's picture and starts a position tween towards the third slot.
TEST_F(FightingSpiritPageTest, ALevelThatOpensASkillFliesItsPictureToItsPlace) {
  ASSERT_TRUE(page);
  page->SetGeneral(general);
  Show(Soul(VTQFightingSpiritPage::Loaded, 2, 6));
  StepFrames(10);
  // This local hides the fixture's member of the same name, hence `this->hints` here and below.
  // Taken after the load, it leaves just the raise's own hint to count.
  const size_t hints = this->hints.size();
  Show(Soul(VTQFightingSpiritPage::SoulRaised, 3, 6));
  EXPECT_EQ(this->hints.size(), hints + 1);
  ASSERT_TRUE(page->UpgradeSkillTexture);
  EXPECT_TRUE(page->UpgradeSkillTexture->ActiveSelf());
  ASSERT_TRUE(page->TweenGroup);
  auto* flight =
      page->TweenGroup->GetTweener(VTQFightingSpiritPage::kFlightGroup, ui::nTweenStyle::Position);
  ASSERT_NE(flight, nullptr);
  // Element 12 is where the third skill stands. Its position is in doubles and the tween's target
  // in floats, so the comparison casts first.
  const glm::dvec3 third = Table().GetEngineElementTransform(12)->LocalPosition();
  EXPECT_FLOAT_EQ(flight->tweener.to.x, static_cast<float>(third.x));
  EXPECT_FLOAT_EQ(flight->tweener.to.y, static_cast<float>(third.y));

  // A level that opens nothing still says so, without a flight.
  page->HideAnimTex();
  // The six skills open at levels 1 to 6, so none has 9 as its unlock level, and those passed over
  // on the way from 3 start no flight either.
  Show(Soul(VTQFightingSpiritPage::SoulRaised, 9, 6));
  EXPECT_EQ(this->hints.size(), hints + 2);
  EXPECT_FALSE(page->UpgradeSkillTexture->ActiveSelf());
}

// Keeps every hint a screen is given, with no place to show it.
class HeldHints final : public ui::IHintService {
 public:
  Ptr<data::UIHintItem> Parse(const Ptr<messages::UIHintResponse>&) override { return nullptr; }
  Ptr<data::UIHintItem> Parse(std::string_view message, uint8_t index, int32_t, bool waitfor,
                              int8_t showType, int32_t prefabId) override {
    auto item = MakePtr<data::UIHintItem>();
    item->SetMessage(std::string(message));
    item->SetIndex(index);
    item->SetWaitfor(waitfor);
    item->SetShowType(showType);
    item->SetPrefabId(prefabId);
    return item;
  }
  Ptr<ui::IHintPosition> Get(int32_t, int32_t, engine::Transform*) override { return nullptr; }
  void Active(ui::IHintParent&, const Ptr<ui::IHintPosition>&,
              const Ptr<data::UIHintItem>&) override {}
  void Reset(int32_t) override {}
  void Unregister(int32_t) override {}
};

// A screen with nothing of its own: enough for the page to find, under the hub's scene id,
// something that can take a hint.
class HubScreen final : public ui::VTSceneViewerNoneResponse {};

TEST_F(FightingSpiritPageTest, TheHubSaysThatTheSoulRose) {
  ASSERT_TRUE(page);
  core::VTServices::Instance()->Register<ui::IHintService>(MakePtr<HeldHints>());
  Ref<HubScreen> hub = OpenScreen<HubScreen>(generals::GeneralInformationView::kSceneId, nullptr);
  ASSERT_TRUE(hub);
  // The screen manager knows the hub by its scene id, until the test ends.
  struct Forget {
    // Runs on an early return from a failed ASSERT too, and before `hub` is released, because
    // `forget` is declared after it.
    ~Forget() { resources::SceneMgr::Instance()->ClearAll(); }
  } forget;
  resources::SceneMgr::Instance()->Cache(generals::GeneralInformationView::kSceneId,
                                         Ref<ui::IVTSceneViewer>(hub.Get()));
  page->SetGeneral(general);
  Show(Soul(VTQFightingSpiritPage::Loaded, 2, 6));
  const size_t floating = hints.size();
  Show(Soul(VTQFightingSpiritPage::SoulRaised, 3, 6));
  ASSERT_EQ(hub->Hints().size(), 1u);
  const Ptr<data::UIHintItem>& hint = hub->Hints().front();
  EXPECT_EQ(hint->Message().Str(), "The soul rises a level.");
  EXPECT_EQ(hint->Index(), 1);
  EXPECT_TRUE(hint->Waitfor());
  EXPECT_EQ(hint->ShowType(), 2);
  EXPECT_EQ(hints.size(), floating) << "the hub says it, not the game's floating hints";
}

TEST_F(FightingSpiritPageTest, TheOneKeyButtonWantsAnOpenAffordableSkillBelowTheSoul) {
  ASSERT_TRUE(page);
  page->SetGeneral(general);
  struct Case {
    int32_t skillLevel;
    int32_t cost;
    bool usable;
  };
  // Money 800; the soul at level 3, so skills 1 to 3 are open.
  for (const Case& c : {Case{3, 100, false}, Case{0, 5000, false}, Case{1, 100, true}}) {
    // Skills at 3 have reached the soul's level, so nothing can rise although 100 is affordable.
    // At 0 they could rise, but 5000 exceeds the 800 held. At 1, below the soul's 3 and costing
    // 100, both conditions are met.
    Show(Soul(VTQFightingSpiritPage::Loaded, 3, 6, kGeneral, c.skillLevel, c.cost));
    StepFrames(10);
    EXPECT_EQ(OnceKeyUsable(), c.usable) << c.skillLevel << " " << c.cost;
  }
  page->OnOnceKeyUpgradeSoulSkill();
  // No answer has been pushed yet: the button greys as the request goes out, before the server
  // replies.
  EXPECT_FALSE(OnceKeyUsable());
  EXPECT_EQ(Sent().back(), VTQFightingSpiritPage::OnceKey);
  // A raise without a chosen skill sends nothing.
  const size_t sent = Sent().size();
  page->OnUpgradeSoulSkill();
  EXPECT_EQ(Sent().size(), sent);
}

// A money cost shows the held amount alone; the other kind shows held/needed. Red wraps just the
// held amount, and holding exactly the need is enough: 5 of 5 stays plain, while 3 of 5 gives
// "[FF1111]3[-]/5".
TEST(FightingSpiritRules, CostTexts) {
  struct Case {
    int8_t type;
    int32_t need;
    int64_t held;
    const char* text;
  };
  for (const Case& c : {Case{1, 1000, 800, "[FF1111]800[-]"}, Case{1, 1000, 1200, "1200"},
                        Case{0, 5, 3, "[FF1111]3[-]/5"}, Case{0, 5, 5, "5/5"}}) {
    EXPECT_EQ(VTQFightingSpiritPage::CostText(*Cost(c.type, c.need), c.held), c.text);
  }
}

}  // namespace
}  // namespace vt::army
