// The formation-array tab of the character screen, played from the shipped templates against the
// arrays' scenario: selection, stars, the team slots, the timed level-up, the star chain and the
// team editor.
#include <gtest/gtest.h>

#include <set>

#include "core/components/vt_ref_data_base_extension.h"
#include "engine/fonts/font.h"
#include "features/army/character/character_install.h"
#include "features/army/character/character_view.h"
#include "features/army/character/formation_array_tab.h"
#include "features/army/formation/formation_install.h"
#include "features/army/formation/multi_embattle_item.h"
#include "features/army/formation/multi_embattle_view.h"
#include "protocol/combat/formation.h"
#include "protocol/config/player_state_tables.h"
#include "protocol/general/general.h"
#include "resources/resources_install.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/generals/vt_general_icon_item.h"
#include "ui/framework/components/widgets/countdown_ui_ctrl.h"
#include "ui/toolkit/core/pral_math.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::army {
namespace {

using messages::Formation;
using messages::RequestId;
using messages::ResponseId;
using messages::VTQ_FormationAllResponse;
using messages::VTQ_FormationRequset;
using ui::VTRefDataExtension;

// An id that the table does not hold counts as hidden, so an EXPECT_FALSE on this also passes when
// the template has no such element.
bool Shown(core::IVTRefData& table, int id) {
  return table.Exist(id) && core::VTRefDataBaseExtension::GetVisible(table, id, true);
}

// Each test follows one path: the constructor seeds texts, tables and generals, OpenTab shows the
// character screen and keeps its tab, and Answered lets the scenario reply. The text and count
// helpers read through that stored tab without a check, so OpenTab has to succeed before any of
// them is called.
class FormationArrayTest : public vt::testing::FeatureTest {
 protected:
  FormationArrayTest() {
    resources::InstallComponents(Scene().Registry());
    InstallFormation(Scene().Registry());
    InstallCharacter(Scene().Registry());
    // This static call reaches beyond the fixture object, so the destructor pairs it with
    // Uninstall to keep one test's components out of the next.
    vt::testing::PackedComponents::Install(components);
    // The progress line is built from the title and this pattern: with 120 and 300 it reads
    // "Progress 120/300".
    SetText(1005, "{0}/{1}");
    SetText(FormationArrayTab::kProgressTitle, "Progress ");
    SetText(FormationArrayTab::kStarText, "Stars {0}");
    SetText(FormationArrayItem::kLevelText, "Lv.{0}");
    // The screen takes its tabs from this table. The single entry leaves the arrays' page as the
    // one on show, which is what OpenTab relies on; the ExtraId in its command names the component
    // to load for the page.
    data::FunctionItemList functions;
    auto entry = MakePtr<data::FunctionItem>();
    entry->SetId(1015004);
    entry->SetType(CharacterView::kTabMenuType);
    entry->SetFuncName("Arrays");
    entry->SetCmd(R"({"Items":[{"ExtraId":68034}]})");
    functions.SetItems(Map<int32_t, Ptr<data::FunctionItem>>{{1015004, entry}});
    tables->Put("FunctionItemList", functions);
    // Five places per team is what makes icons and empty slots add up to five in the tests below:
    // 3 + 2, 4 + 1 and 2 + 3.
    SetAttribute(messages::PlayerAttribute::max_embattle_count, 5);
    auto generals = List<Ptr<messages::VTQ_GeneralResponse>>::Make();
    // The numbers follow from the id: 190003 becomes "General 3" with a capacity of 3000. The
    // scenario's teams and the saved teams refer to generals by these ids, so the range has to
    // cover them.
    for (int32_t id = 190001; id <= 190005; ++id) {
      auto general = MakePtr<messages::VTQ_GeneralResponse>();
      general->SetGeneral_id(id);
      general->SetName("General " + std::to_string(id - 190000));
      general->SetSoldiers_type(1);
      general->SetGeneral_fighting_capacity_long(int64_t{1000} * (id - 190000));
      generals.Add(general);
    }
    state::GeneralMgr::Instance()->Init(generals);
    // The team editor is opened by the tab itself, not by a test, so the fixture registers
    // beforehand how that scene is built from its template.
    Openable(MultiEmbattleView::kFormationArrayScene, [this] {
      OpenTemplate(MultiEmbattleView::kFormationArrayScene,
                   vt::testing::PackedTemplate(MultiEmbattleView::kFormationArrayScene));
    });
  }
  ~FormationArrayTest() override { vt::testing::PackedComponents::Uninstall(); }

  // Returns null if the screen, its page or the component is missing, which is why the callers
  // wrap it in ASSERT_TRUE. The frames stepped in between give the page time to load.
  Ref<FormationArrayTab> OpenTab() {
    OpenTemplate(CharacterView::kSceneId, vt::testing::PackedTemplate(CharacterView::kSceneId));
    StepFrames(3);
    auto screen = RefCast<CharacterView>(TopScreen());
    Ref<engine::SceneObject> page = screen ? screen->currentShowItem() : nullptr;
    tab = page ? page->GetComponent<FormationArrayTab>() : nullptr;
    return tab;
  }
  // Several rounds let a request that is sent while an earlier answer is handled get its own
  // answer. Tests that watch an animation from its start pass 1 instead.
  void Answered(int frames = 3) {
    for (int k = 0; k < frames; ++k) AnswerSent();
  }
  // A label without text reads as an empty string, so a comparison fails with a message rather
  // than dereferencing null.
  std::string Text(int id) {
    const std::string* text = VTRefDataExtension::GetText(*tab->RefData(), id);
    return text ? *text : std::string();
  }
  // The cache may hold null or switched-off icons, so its size says nothing about the team; only
  // active entries are counted.
  int ShownIcons() {
    int n = 0;
    for (const auto& icon : tab->tempCache) n += icon && icon->Object().ActiveSelf();
    return n;
  }
  int ShownSlots() {
    int n = 0;
    for (const auto& slot : tab->emptyItems) n += slot && slot->Object().ActiveSelf();
    return n;
  }
  // The kinds stay in request order, so a test can compare the whole sequence and notice a
  // repeated request as well as a wrong one.
  std::vector<int8_t> Kinds() {
    std::vector<int8_t> kinds;
    for (const auto& r : Requests<VTQ_FormationRequset>(RequestId::Formation))
      kinds.push_back(r->ReqType());
    return kinds;
  }

  Ref<FormationArrayTab> tab;
  // Member initializers run before the constructor's body, so this is ready when Install is called
  // there although it is declared last.
  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
};

TEST_F(FormationArrayTest, StarsCountInTiersOfFive) {
  struct Case {
    int32_t stars;
    int lit;
  };
  // Seven is one full tier plus two, so two are lit. Ten ends a tier exactly and lights all five,
  // where a plain remainder would give none; zero and negative counts light nothing.
  for (Case c : {Case{0, 0}, Case{1, 1}, Case{5, 5}, Case{7, 2}, Case{10, 5}, Case{-3, 0}}) {
    EXPECT_EQ(LitStars(c.stars), c.lit) << c.stars;
  }
}

// The panel shows the server's 64-bit progress whole, not cut to 32 bits.
TEST_F(FormationArrayTest, TheProgressShowsLargeValuesWhole) {
  UseScenario("formation_array_tab.json");
  ASSERT_TRUE(OpenTab());
  Answered();
  auto big = MakePtr<Formation>();
  // Both values exceed the 32-bit maximum of 2147483647. Cut to 32 bits, 5000000000 would show as
  // 705032704.
  big->SetFightExp(int64_t{5000000000});
  big->SetMaxFightExp(int64_t{8000000000});
  tab->FillRightPanelData(big);
  EXPECT_EQ(Text(FormationArrayTab::ProgressLabel), "Progress 5000000000/8000000000");
}

TEST_F(FormationArrayTest, TheFirstOpenArrayIsChosenAndItsTeamFillsTheSlots) {
  UseScenario("formation_array_tab.json");
  ASSERT_TRUE(OpenTab());
  Answered();
  // Opening the tab asks for the list once, and handling the answer does not ask again.
  EXPECT_EQ(Kinds(), (std::vector<int8_t>{0}));
  ASSERT_EQ(tab->items.size(), 6u);
  ASSERT_EQ(tab->currentItem, tab->items[0]);
  EXPECT_EQ(Text(FormationArrayTab::TitleLabel), "Crane Wing: speed +3%");
  EXPECT_EQ(Text(FormationArrayTab::ProgressLabel), "Progress 120/300");
  EXPECT_EQ(Text(FormationArrayTab::StarLabel), "Stars 7");
  // Seven stars light two; the rest (the sixth always) show no sprite.
  auto sprite = [&](int id) { return *VTRefDataExtension::GetSpriteName(*tab->RefData(), id); };
  // The stars are numbered from FirstStar + 0, so + 1 is the second and last lit one, + 2 the
  // first unlit and + 5 the sixth.
  EXPECT_EQ(sprite(FormationArrayTab::FirstStar + 1), "4070050");
  EXPECT_EQ(sprite(FormationArrayTab::FirstStar + 2), "-1");
  EXPECT_EQ(sprite(FormationArrayTab::FirstStar + 5), "-1");
  // Three generals of five places: three icons and two empty slots.
  EXPECT_EQ(ShownIcons(), 3);
  EXPECT_EQ(ShownSlots(), 2);

  // A locked array takes no tap; an open one with no team shows five empty places.
  tab->items[3]->OnFunction();
  EXPECT_EQ(tab->currentItem, tab->items[0]);
  EXPECT_FALSE(Shown(*tab->items[3]->RefData(), FormationArrayItem::LevelLabel));
  EXPECT_TRUE(Shown(*tab->items[3]->RefData(), FormationArrayItem::LockLabel));
  tab->items[1]->OnFunction();
  EXPECT_EQ(tab->currentItem, tab->items[1]);
  EXPECT_EQ(ShownIcons(), 0);
  EXPECT_EQ(ShownSlots(), 5);
  // A record without a team hides every icon and offers all five places.
  auto bare = MakePtr<Formation>();
  bare->SetId(2);
  tab->FillRightPanelData(bare);
  EXPECT_EQ(ShownSlots(), 5);
  // Keys 101 and 102 ask for the chosen array.
  tab->_OnFunction(FormationArrayTab::StarKey);
  tab->_OnFunction(FormationArrayTab::LevelKey);
  auto sent = Requests<VTQ_FormationRequset>(RequestId::Formation);
  // Counting from the end skips the list request made on opening: the star key sent kind 2, then
  // the level key kind 3.
  EXPECT_EQ(sent[sent.size() - 2]->ReqType(), 2);
  EXPECT_EQ(sent.back()->ReqType(), 3);
  EXPECT_EQ(sent.back()->Id(), 2);
}

TEST_F(FormationArrayTest, ALockedFirstArrayLeavesThePanelEmpty) {
  // No scenario is used: the answer is pushed by hand so that the list holds nothing but one
  // locked array.
  ASSERT_TRUE(OpenTab());
  auto answer = MakePtr<VTQ_FormationAllResponse>();
  answer->SetRespType(0);
  auto locked = MakePtr<Formation>();
  locked->SetId(9);
  locked->SetState(0);
  locked->SetLevelDesc("Lord level 40");
  answer->SetFormationList({locked});
  Push(ResponseId::FormationAll, answer);
  ASSERT_EQ(tab->items.size(), 1u);
  // The cell is still built, but a locked array is not selected as a fallback, so there is no
  // current item.
  EXPECT_FALSE(tab->currentItem);
}

TEST_F(FormationArrayTest, LevelUpStepsRunAtTheirDelaysAndOnlyForTheArrayTheyWereMadeFor) {
  // Zero delays for all five steps let the whole sequence finish within the 60 frames stepped
  // below.
  SetI32Dict(FormationArrayTab::kDelays,
             Map<int32_t, int32_t>{{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}});
  UseScenario("formation_array_tab.json");
  ASSERT_TRUE(OpenTab());
  Answered();
  tab->_OnFunction(FormationArrayTab::LevelKey);
  AnswerSent();
  // The cell counts its caption from 3 to 4; the panel's steps follow.
  StepFrames(60);
  EXPECT_EQ(Text(FormationArrayTab::LevelLabel), "4");
  EXPECT_EQ(Text(FormationArrayTab::TitleLabel), "Crane Wing: speed +5%");
  EXPECT_EQ(Text(FormationArrayTab::ProgressLabel), "Progress 20/400");
  EXPECT_EQ(*VTRefDataExtension::GetText(*tab->items[0]->RefData(), FormationArrayItem::LevelLabel),
            "Lv.4");
  EXPECT_EQ(tab->fvs.Count(), 3);

  // Delayed steps, then another array chosen before they run: they leave its numbers alone.
  SetI32Dict(FormationArrayTab::kDelays,
             Map<int32_t, int32_t>{{1, 500}, {2, 500}, {3, 500}, {4, 500}, {5, 500}});
  // Puts the record back to level 3, so that the second answer is again a rise from 3 to 4 and
  // starts the delayed steps.
  tab->items[0]->Response()->SetLevel(3);
  tab->_OnFunction(FormationArrayTab::LevelKey);
  AnswerSent();
  tab->items[2]->OnFunction();
  // Sets gather every distinct value seen over the 90 frames. A single element in each proves that
  // no late step overwrote the newly chosen array's numbers, not even for one frame.
  std::set<std::string> levels, titles, progress;
  for (int frame = 0; frame < 90; ++frame) {
    StepFrames(1);
    levels.insert(Text(FormationArrayTab::LevelLabel));
    titles.insert(Text(FormationArrayTab::TitleLabel));
    progress.insert(Text(FormationArrayTab::ProgressLabel));
  }
  EXPECT_EQ(levels, (std::set<std::string>{"2"}));
  EXPECT_EQ(titles, (std::set<std::string>{"Wild Goose: speed +2%"}));
  EXPECT_EQ(progress, (std::set<std::string>{"Progress 60/250"}));
}

TEST_F(FormationArrayTest, AStarLevelUpCountsEachNumberInTurnAndRaisesTheGainsOverTheIcons) {
  UseScenario("formation_array_tab.json");
  ASSERT_TRUE(OpenTab());
  Answered();
  ASSERT_TRUE(tab->source);
  tab->_OnFunction(FormationArrayTab::StarKey);
  AnswerSent();
  EXPECT_EQ(Text(FormationArrayTab::StarLabel), "Stars 8");
  // The star text counts first; the effect waits for it.
  EXPECT_EQ(Text(FormationArrayTab::EffectLabel), "Troops in the array gain 6% attack.");
  // Long enough for the chained counts to end: the effect goes from 6% to 7%, the title from 3% to
  // 4% and the progress from 120 to 150.
  StepFrames(120);
  EXPECT_EQ(Text(FormationArrayTab::StarTextLabel), "Defence +4%");
  EXPECT_EQ(Text(FormationArrayTab::EffectLabel), "Troops in the array gain 7% attack.");
  EXPECT_EQ(Text(FormationArrayTab::TitleLabel), "Crane Wing: speed +4%");
  EXPECT_EQ(Text(FormationArrayTab::ProgressLabel), "Progress 150/300");
}

TEST_F(FormationArrayTest, TheTeamEditorSavesOpenArraysAndTheProgressCountsUp) {
  UseScenario("formation_array_tab.json");
  ASSERT_TRUE(OpenTab());
  Answered();
  tab->EditFormationArrayTeam();
  StepFrames(3);
  auto dialog = RefCast<MultiEmbattleView>(TopScreen());
  ASSERT_TRUE(dialog);
  ASSERT_EQ(dialog->Embattles().size(), 6u);
  // The editor starts on the array that was chosen in the tab.
  EXPECT_EQ(dialog->Current()->id, 1);
  // Open arrays may be saved, locked ones never.
  EXPECT_TRUE(dialog->onValidSaveEmbattle(dialog->Embattles()[0]));
  EXPECT_FALSE(dialog->onValidSaveEmbattle(dialog->Embattles()[4]));
  // The map goes from array id to the generals' ids. This team has four members, one more than the
  // array had before, so both the request and the icon count must change.
  dialog->onSave(Map<int32_t, List<int32_t>>{{1, List<int32_t>{190001, 190002, 190003, 190005}}});
  auto sent = Requests<VTQ_FormationRequset>(RequestId::Formation).back();
  EXPECT_EQ(sent->ReqType(), 5);
  EXPECT_EQ(sent->Id(), 1);
  ASSERT_TRUE(sent->GenrealMap());
  EXPECT_EQ(sent->GenrealMap().Get(1).Count(), 4);
  // One round only, so that the loop below still catches the count on its way.
  Answered(1);
  std::vector<std::string> shown;
  for (int frame = 0; frame < 30; ++frame) {
    // Sampled before stepping, so the first entry is the state right after the answer. The count
    // runs from 120 to 180, and finding 132 among the samples shows that it climbs instead of
    // jumping to the end.
    shown.push_back(Text(FormationArrayTab::ProgressLabel));
    StepFrames(1);
  }
  EXPECT_EQ(shown.back(), "Progress 180/300");
  EXPECT_NE(std::find(shown.begin(), shown.end(), "Progress 132/300"), shown.end());
  EXPECT_EQ(ShownIcons(), 4);
  EXPECT_EQ(ShownSlots(), 1);
}

// The tab stands inside the page it is shown in: no array lies under the lord's backdrop and the
// fifth place of a team is whole at the page's right edge.
TEST_F(FormationArrayTest, TheArraysAndTheirTeamLieWithinThePage) {
  UseScenario("formation_array_tab.json");
  ASSERT_TRUE(OpenTab());
  Answered();
  tab->items[1]->OnFunction();  // an open array with no team: five empty places
  StepFrames(3);
  auto screen = RefCast<CharacterView>(TopScreen());
  engine::Transform* page =
      screen->RefData()->GetEngineElementTransform(CharacterView::ScrollPanel);
  Ref<ui::UIPanel> well =
      screen->RefData()->GetEngineElement<ui::UIPanel>(CharacterView::ScrollPanel);
  ASSERT_TRUE(page && well);
  // The bounds below are measured in the page's own space, centred on its origin, so each edge
  // lies half the view size away.
  const glm::vec2 view = well->GetViewSize();
  const ui::Bounds tabBounds =
      ui::PralMath::CalculateRelativeWidgetBounds(page, &tab->GetTransform());
  EXPECT_GE(tabBounds.min().x, -view.x * 0.5f);
  EXPECT_LE(tabBounds.max().x, view.x * 0.5f);
  EXPECT_GE(tabBounds.min().y, -view.y * 0.5f);
  EXPECT_LE(tabBounds.max().y, view.y * 0.5f);
  // The fifth place must be on show before its bounds are compared, since the last entry of the
  // list is the one measured.
  ASSERT_EQ(ShownSlots(), 5);
  const ui::Bounds last =
      ui::PralMath::CalculateRelativeWidgetBounds(page, &tab->emptyItems.back()->GetTransform());
  EXPECT_LE(last.max().x, view.x * 0.5f);
}

// The arrays' names are one heading: the longest ("Heavenly Gate") is written at the size of the
// others, not squeezed smaller to fit its place.
TEST_F(FormationArrayTest, EveryArraysNameIsWrittenAtOneSize) {
  UseScenario("formation_array_tab.json");
  ASSERT_TRUE(OpenTab());
  Answered();
  auto fonts = engine::FontLibrary::Create(nullptr);
  ASSERT_TRUE(fonts);
  std::set<int> sizes;
  // Guards the test itself: without the longest name among the arrays, equal sizes would prove
  // nothing.
  bool longest = false;
  for (const Ref<FormationArrayItem>& item : tab->items) {
    ASSERT_TRUE(item);
    Ref<ui::UILabel> name =
        item->RefData()->GetEngineElement<ui::UILabel>(FormationArrayItem::NameLabel);
    ASSERT_TRUE(name);
    longest = longest || name->text() == "Heavenly Gate";
    // A real font is needed to measure the text. The printedText call is made for the layout it
    // triggers, and its result is dropped; the final size is read only after it.
    name->SetTrueTypeFont(fonts->Load("Noto Serif CJK SC", nullptr));
    name->printedText();
    sizes.insert(name->finalFontSize());
  }
  EXPECT_TRUE(longest);
  EXPECT_EQ(sizes.size(), 1u) << "from " << *sizes.begin() << " to " << *sizes.rbegin();
  // Equal sizes alone would also pass if every name were squeezed alike, so a lower limit is
  // checked too.
  EXPECT_GE(*sizes.begin(), 18);
}

// The scripted server answers a saved team with the team that was saved, whichever it is.
TEST_F(FormationArrayTest, ASavedTeamComesBackAsItWasSaved) {
  UseScenario("formation_array_tab.json");
  ASSERT_TRUE(OpenTab());
  Answered();
  tab->EditFormationArrayTeam();
  StepFrames(3);
  auto dialog = RefCast<MultiEmbattleView>(TopScreen());
  ASSERT_TRUE(dialog);
  // Two generals where the array had three: the reply has to carry this very team, and the panel
  // must hide an icon and give back a slot, ending at 2 + 3.
  dialog->onSave(Map<int32_t, List<int32_t>>{{1, List<int32_t>{190001, 190004}}});
  Answered(1);
  StepFrames(30);
  EXPECT_EQ(ShownIcons(), 2);
  EXPECT_EQ(ShownSlots(), 3);
}

}  // namespace
}  // namespace vt::army
