/*
 * Plays the formation editor from its packed template, from opening with a set of settings to
 * leaving by Back or Fight, and checks the general conditions on their own in a table. The fixture
 * prepares the level, the limits and the player's generals; Open then goes through
 * OpenFormationEditor as a caller would. Roster taps, the one-key button and drops change the
 * cells, and the formation kept in EmbattleMgr follows them. Results are read from the cells, from
 * the onSend and onBack callbacks and from the NewPlayerEmbattle requests. Seeds such as a saved
 * formation or another level have to be in place before Open.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/prefs/vt_prefs.h"
#include "core/services/vt_services.h"
#include "core/singletons/engine_host.h"
#include "engine/input/collider.h"
#include "engine/platform/preferences.h"
#include "engine/scene/transform.h"
#include "features/army/formation/biography_fight_opener.h"
#include "features/army/formation/formation_editor_settings.h"
#include "features/army/formation/formation_rules.h"
#include "features/army/formation/vtq_battle_array_panel.h"
#include "net/request_factory.h"
#include "protocol/combat/formation.h"
#include "state/embattle_mgr.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/components/formation/embattle_cells.h"
#include "ui/framework/components/generals/vt_general_icon_item.h"
#include "ui/toolkit/core/ui_widget.h"

namespace vt::army {
namespace {

using messages::EmbattleType;
using messages::RequestId;

constexpr int32_t kZhaoYun = 190001;
constexpr int32_t kGuanYu = 190002;
constexpr int32_t kZhangFei = 190003;
constexpr int32_t kHuangZhong = 190005;
constexpr int32_t kZhouYu = 190009;
constexpr int32_t kLuBu = 190012;
// The strongest general of all, but in state 1, so he may neither appear in the roster nor be
// chosen by one-key.
constexpr int32_t kBusy = 190020;
// The id under which a general's food is stored in his attribute list; the editor's food sum is
// built from these entries.
constexpr int32_t kFoodAttribute = 32;

// A general of the player: soldier type, fighting power and the food he eats.
Ptr<messages::VTQ_GeneralResponse> General(int32_t id, const char* name, int8_t soldiers,
                                           int64_t power, int32_t food, int32_t state = 0) {
  auto general = MakePtr<messages::VTQ_GeneralResponse>();
  general->SetGeneral_id(id);
  general->SetName(name);
  general->SetLevel(30);
  general->SetSoldiers_type(soldiers);
  general->SetGeneral_fighting_capacity_long(power);
  general->SetState(state);
  general->SetGeneralType(0);
  // Food has no setter of its own here: it travels as an entry of the attribute list, tagged with
  // the general's id and the attribute's.
  auto eats = MakePtr<messages::UpdateGeneralAttributeResponse>();
  eats->SetGeneral_id(id);
  eats->SetAttribute_id(kFoodAttribute);
  eats->SetAttribute_value(food);
  general->SetAttributeList(List<Ptr<messages::UpdateGeneralAttributeResponse>>{eats});
  return general;
}
constexpr int32_t kPve = static_cast<int32_t>(EmbattleType::PVE);
constexpr int32_t kDefence = static_cast<int32_t>(EmbattleType::SupremacyDefense);

// Each test opens its own editor with its own settings; the fixture supplies the player behind it.
class VTQBattleArrayPanelTest : public vt::testing::FeatureTest {
 protected:
  VTQBattleArrayPanelTest() {
    VTQBattleArrayPanel::Describe(Scene().Registry());
    // Maps a cell to the player level that opens it. The fixture's level 32 opens cells 0 to 4,
    // level 12 opens 0 to 3, and level 1 just the front row.
    SetI32Dict(VTQBattleArrayPanel::kCellLevels,
               {{0, 1}, {1, 1}, {2, 1}, {3, 10}, {4, 25}, {5, 40}});
    SetText(VTQBattleArrayPanel::kCountText, "{0}/{1}");
    SetText(VTQBattleArrayPanel::kNoFoodText, "None");
    // The card needs the tag sprite besides the name, because a refused general is marked through
    // it.
    loader->recipes[ui::EmbattleGeneralItem::kIconCard] = [this](engine::Transform* parent) {
      Ref<engine::SceneObject> card = Scene().CreateObject("card", parent);
      vt::testing::ScreenBuilder parts(Scene(), *card, kUILayer);
      parts.Label(ui::VTGeneralAbstractItem::NameLabel);
      parts.Sprite(ui::VTGeneralAbstractItem::TagSprite);
      card->AddComponent<ui::VTGeneralIconItem>();
      return card;
    };
    // The editor reads and writes its auto choice through these preferences, so they are attached
    // before an editor can open.
    core::EngineHost::AttachPreferences(&preferences);
    SetAttribute(messages::PlayerAttribute::playerLevel, 32);
    // Agrees with the five cells open at level 32; tests that change the level make the two limits
    // differ, and the smaller one counts.
    SetAttribute(messages::PlayerAttribute::max_embattle_count, 5);
    // The powers are all different, so the order of the roster and the one-key choice have a
    // single right answer: Lu Bu, Zhou Yu, Huang Zhong, Zhang Fei, Guan Yu, Zhao Yun.
    state::GeneralMgr::Instance()->Init(List<Ptr<messages::VTQ_GeneralResponse>>{
        General(kZhaoYun, "Zhao Yun", 1, 4000, 100), General(kGuanYu, "Guan Yu", 1, 4750, 120),
        General(kZhangFei, "Zhang Fei", 2, 5500, 110),
        General(kHuangZhong, "Huang Zhong", 4, 7000, 90), General(kZhouYu, "Zhou Yu", 5, 10000, 80),
        General(kLuBu, "Lu Bu", 2, 12250, 150), General(kBusy, "Ma Chao", 2, 20000, 100, 1)});
    // Ties the scene id to the template, so that the editor's own opening call brings up the
    // packed screen.
    Openable(VTQBattleArrayPanel::kSceneId, [this] {
      OpenTemplate(VTQBattleArrayPanel::kSceneId,
                   vt::testing::PackedTemplate(VTQBattleArrayPanel::kSceneId));
    });
  }
  // The host holds a plain pointer to a member of this fixture, so it is cleared before that
  // member is destroyed.
  ~VTQBattleArrayPanelTest() override { core::EngineHost::AttachPreferences(nullptr); }
  engine::FilePreferences preferences{DataFolder() / "prefs.json"};
  // The step lets the opened screen come up before it is taken from the top. The result is null
  // when another kind of screen is there, hence the assertion after each call.
  Ref<VTQBattleArrayPanel> Open(FormationEditorSettings settings) {
    OpenFormationEditor(std::move(settings));
    Step();
    return RefCast<VTQBattleArrayPanel>(TopScreen());
  }
  // Puts a formation straight into the client's store without going through an editor. Call it
  // before Open, which fills the cells from there.
  void SaveFormation(int32_t kind, Map<int32_t, int32_t> site) {
    state::EmbattleMgr::Instance()->UpdateEmbattleTemp(static_cast<EmbattleType>(kind), site,
                                                       nullptr, nullptr, nullptr);
  }
  // Gives one number for each cell in cell order, with 0 for an empty one. Contains is asked first
  // because an empty cell has no general to read.
  static std::vector<int32_t> Placed(VTQBattleArrayPanel& editor) {
    std::vector<int32_t> ids;
    for (const auto& cell : editor.Cells()) {
      ids.push_back(cell->Contains() ? cell->Slot()->Item()->GeneralId() : 0);
    }
    return ids;
  }
  // Keeps the order in which the roster shows the generals, as several tests check the sorting.
  // Placed generals are not in it.
  static std::vector<int32_t> Roster(VTQBattleArrayPanel& editor) {
    std::vector<int32_t> ids;
    for (const auto& icon : editor.PrepGenerals()) ids.push_back(icon->GeneralId());
    return ids;
  }
  // Returns null for a general who is not in the roster, for instance because he is placed
  // already.
  Ref<ui::VTGeneralIconItem> RosterIcon(VTQBattleArrayPanel& editor, int32_t generalId) {
    for (const auto& icon : editor.PrepGenerals()) {
      if (icon->GeneralId() == generalId) return icon;
    }
    return nullptr;
  }
  // Counts the formations sent to the server, as opposed to those merely kept on the client.
  int Commits() {
    return static_cast<int>(
        Requests<messages::NewPlayerEmbattleRequest>(RequestId::NewPlayerEmbattle).size());
  }
};

TEST(FormationConditionTest, EachComparisonAcceptsWhatItShould) {
  struct Case {
    int16_t op;
    std::vector<int32_t> values;
    int32_t value;
    bool met;
  };
  // The equal case tells neighbours apart: against 5, the operations -2 and 2 accept a 5 while -1
  // and 1 refuse it. Operation 0 wants the value in the list and 3 wants it absent; 4 takes 5 to
  // 10 with both ends, while 5 accepts the ends and refuses the 7 between them.
  const std::vector<Case> cases = {
      {-2, {5}, 5, true},    {-2, {5}, 6, false},    {-1, {5}, 5, false},
      {0, {3, 7}, 7, true},  {0, {3, 7}, 4, false},  {1, {5}, 5, false},
      {2, {5}, 5, true},     {3, {3, 7}, 7, false},  {3, {3, 7}, 4, true},
      {4, {5, 10}, 5, true}, {4, {5, 10}, 10, true}, {4, {5, 10}, 11, false},
      {5, {5, 10}, 5, true}, {5, {5, 10}, 10, true}, {5, {5, 10}, 7, false},
      {9, {}, 1, true},    // an unknown comparison is ignored
      {4, {5}, 99, true},  // too few values: skipped, never read past the end
      {1, {}, -7, true},
  };
  for (const Case& c : cases) {
    data::EmbattleConditionItem condition;
    condition.SetOpType(c.op);
    condition.SetValues(List<int32_t>(c.values));
    EXPECT_EQ(IsConditionMet(condition, c.value), c.met) << "op " << c.op << " value " << c.value;
  }
}

TEST_F(VTQBattleArrayPanelTest, ASavedFormationOpensWithoutTheRefusedGeneralAndBackCommitsIt) {
  SaveFormation(kPve, Map<int32_t, int32_t>{{0, kZhaoYun}, {1, kLuBu}});
  std::vector<std::pair<bool, bool>> reports;
  FormationEditorSettings settings;
  settings.embattleType = kPve;
  // Lu Bu is both in the saved formation and on the forbidden list, so opening has to take him out
  // of his cell and out of the kept formation.
  settings.forbidGeneralIds = List<int32_t>{kLuBu};
  settings.forbidWarning = "Lu Bu sits this one out.";
  settings.onBack = Unbound<void(bool, bool)>(
      [&reports](bool sent, bool changed) { reports.emplace_back(sent, changed); });
  Ref<VTQBattleArrayPanel> editor = Open(std::move(settings));
  ASSERT_TRUE(editor);
  ASSERT_TRUE(editor->IsFillDone());
  EXPECT_EQ(Placed(*editor), (std::vector<int32_t>{kZhaoYun, 0, 0, 0, 0, 0}));
  // By power alone Lu Bu with 12250 would come first; being refused puts him behind Guan Yu with
  // 4750. Zhao Yun is missing because he is placed.
  EXPECT_EQ(Roster(*editor),
            (std::vector<int32_t>{kZhouYu, kHuangZhong, kZhangFei, kGuanYu, kLuBu}))
      << "by power, the refused general last and the busy one not at all";
  EXPECT_EQ(RosterIcon(*editor, kLuBu)->TagSpriteId(), ui::VTGeneralAbstractItem::kRejectedTag);
  EXPECT_FALSE(state::EmbattleMgr::Instance()->IsInEmbatle(EmbattleType::PVE, kLuBu));

  // A tap on him lists his reasons instead of placing him.
  RosterIcon(*editor, kLuBu)->OnFunction();
  EXPECT_EQ(openableScreens->loads.back(), ui::EmbattleConditionView::kSceneId);
  EXPECT_EQ(Placed(*editor)[1], 0);

  editor->OnBack();
  Step();
  // The first flag says whether the fight was sent, the second whether the formation changed.
  // Nothing was placed by hand here, so the change is the removal of Lu Bu on opening.
  EXPECT_EQ(reports, (std::vector<std::pair<bool, bool>>{{false, true}}));
  auto commits = Requests<messages::NewPlayerEmbattleRequest>(RequestId::NewPlayerEmbattle);
  ASSERT_EQ(commits.size(), 1u);
  EXPECT_EQ(commits[0]->General_site().Count(), 1);
}

TEST_F(VTQBattleArrayPanelTest, ASavedPositionWithoutACellStillLetsTheFillEnd) {
  // The cells are numbered 0 to 5, so position 7 has nowhere to go. The fill must still count it
  // as dealt with, or it would wait for that general and never finish.
  SaveFormation(kPve, Map<int32_t, int32_t>{{0, kZhaoYun}, {7, kGuanYu}});
  FormationEditorSettings settings;
  settings.embattleType = kPve;
  Ref<VTQBattleArrayPanel> editor = Open(std::move(settings));
  ASSERT_TRUE(editor);
  EXPECT_TRUE(editor->IsFillDone());
  EXPECT_EQ(Placed(*editor), (std::vector<int32_t>{kZhaoYun, 0, 0, 0, 0, 0}));
  EXPECT_EQ(editor->embattleSum, 1);
  // He is last by the usual order: with Zhao Yun placed, 4750 is the lowest power left.
  EXPECT_EQ(Roster(*editor).back(), kGuanYu) << "he waits in the roster";
}

TEST_F(VTQBattleArrayPanelTest, ADefenceFormationLeftByBackStaysOnTheClient) {
  std::vector<std::pair<bool, bool>> reports;
  FormationEditorSettings settings;
  settings.embattleType = kDefence;
  settings.onBack = Unbound<void(bool, bool)>(
      [&reports](bool sent, bool changed) { reports.emplace_back(sent, changed); });
  Ref<VTQBattleArrayPanel> editor = Open(std::move(settings));
  ASSERT_TRUE(editor);
  // The tap changes the client's formation at once, before the editor is left.
  RosterIcon(*editor, kZhaoYun)->OnFunction();
  EXPECT_TRUE(
      state::EmbattleMgr::Instance()->IsInEmbatle(EmbattleType::SupremacyDefense, kZhaoYun));
  editor->OnBack();
  Step();
  EXPECT_EQ(reports, (std::vector<std::pair<bool, bool>>{{false, true}}));
  // The change is reported to the opener, yet no request goes out; for the PVE kind the same way
  // out sends one.
  EXPECT_EQ(Commits(), 0);
}

TEST_F(VTQBattleArrayPanelTest, OneKeyFillsTheOpenCellsByPowerAndTheFightCommitsThenSends) {
  SetAttribute(messages::PlayerAttribute::playerLevel, 12);  // cells 4 and 5 stay locked
  int sends = 0;
  std::vector<std::pair<bool, bool>> reports;
  FormationEditorSettings settings;
  settings.embattleType = kPve;
  settings.onSend = Unbound<void()>([&sends] { ++sends; });
  settings.onBack = Unbound<void(bool, bool)>(
      [&reports](bool sent, bool changed) { reports.emplace_back(sent, changed); });
  Ref<VTQBattleArrayPanel> editor = Open(std::move(settings));
  ASSERT_TRUE(editor);
  EXPECT_EQ(editor->MaxEmbattleSum, 4) << "four cells open, below the five of attribute 25";
  EXPECT_TRUE(editor->Cells()[4]->IsLock());
  // Taken as a base before anyone is placed, so the later sum holds whatever the empty editor
  // counts.
  int64_t emptyPower = editor->embattleFightOp;
  EXPECT_EQ(TextOf(VTQBattleArrayPanel::FoodLabel), "None");

  // The four strongest are taken in the order 12250, 10000, 7000, 5500. Lu Bu gets cell 0, and
  // Zhou Yu of type 5 takes cell 3, the one open back cell. That leaves Huang Zhong cell 1 and
  // Zhang Fei cell 2.
  editor->OnFunction(VTQBattleArrayPanel::OneKeyKey);
  // The strongest four, each in his row while it has room: Huang Zhong's back row is locked
  // past cell 3, so he takes the first free front cell.
  EXPECT_EQ(Placed(*editor), (std::vector<int32_t>{kLuBu, kHuangZhong, kZhangFei, kZhouYu, 0, 0}));
  EXPECT_EQ(editor->embattleSum, 4);
  EXPECT_EQ(TextOf(VTQBattleArrayPanel::CountLabel), "4/4");
  EXPECT_EQ(editor->embattleFightOp, emptyPower + 12250 + 7000 + 5500 + 10000);
  EXPECT_EQ(editor->embattleNeedFood, 150 + 90 + 110 + 80);
  EXPECT_EQ(TextOf(VTQBattleArrayPanel::FoodLabel), "430");

  // Full: a roster tap places nobody.
  RosterIcon(*editor, kGuanYu)->OnFunction();
  EXPECT_EQ(editor->embattleSum, 4);

  // Fight first commits the formation, then calls onSend, reports to onBack with sent set, and
  // closes the editor, so the Ref is false at the end.
  editor->OnFunction(VTQBattleArrayPanel::FightKey);
  Step();
  EXPECT_EQ(sends, 1);
  EXPECT_EQ(reports, (std::vector<std::pair<bool, bool>>{{true, false}}));
  auto commits = Requests<messages::NewPlayerEmbattleRequest>(RequestId::NewPlayerEmbattle);
  ASSERT_EQ(commits.size(), 1u);
  EXPECT_EQ(commits[0]->General_site().Count(), 4);
  EXPECT_FALSE(editor);
}

// A placed general's name keeps a margin inside his cell's frame, so that a long one ("Zhuge
// Liang+5") does not run up to the frame's edge.
TEST_F(VTQBattleArrayPanelTest, APlacedGeneralsNameStaysClearOfHisCellsFrame) {
  FormationEditorSettings settings;
  settings.embattleType = kPve;
  Ref<VTQBattleArrayPanel> editor = Open(std::move(settings));
  ASSERT_TRUE(editor);
  editor->OnFunction(VTQBattleArrayPanel::OneKeyKey);
  // The corners compared below are in world units. The scale of the topmost transform gives the
  // world size of one pixel, which turns the margin of 6 pixels into the same units.
  const engine::Transform* top = &editor->Object().GetTransform();
  while (top->Parent() != nullptr) top = top->Parent();
  const float pixel = top->LossyScale().x;
  int placed = 0;
  for (const auto& cell : editor->Cells()) {
    if (!cell->Contains()) continue;
    ++placed;
    Ref<ui::UIWidget> frame =
        cell->RefData()->GetEngineElement<ui::UIWidget>(ui::EmbattleCellItem::BackSprite);
    Ref<ui::UIWidget> name = cell->Slot()->Item()->RefData()->GetEngineElement<ui::UIWidget>(
        ui::VTGeneralAbstractItem::NameLabel);
    ASSERT_TRUE(frame && name);
    // Corners run bottom left, top left, top right, bottom right.
    EXPECT_GE(name->worldCorners()[0].x - frame->worldCorners()[0].x, 6 * pixel);
    EXPECT_GE(frame->worldCorners()[2].x - name->worldCorners()[2].x, 6 * pixel);
  }
  // Empty cells are skipped above, so without this check an editor that placed nobody would pass
  // unmeasured.
  EXPECT_GT(placed, 0);
}

// A placed general carried onto an empty open cell moves there, onto another placed general the
// two trade places, and onto a locked cell or nothing he stays; the formation kept follows.
TEST_F(VTQBattleArrayPanelTest, APlacedGeneralDraggedMovesOrTradesPlacesAndTheFormationFollows) {
  SetAttribute(messages::PlayerAttribute::playerLevel, 12);  // cells 4 and 5 stay locked
  FormationEditorSettings settings;
  settings.embattleType = kPve;
  Ref<VTQBattleArrayPanel> editor = Open(std::move(settings));
  ASSERT_TRUE(editor);
  // Both are front-row soldiers, so they land in cells 0 and 1 in the order of the taps.
  RosterIcon(*editor, kLuBu)->OnFunction();
  RosterIcon(*editor, kZhangFei)->OnFunction();
  ASSERT_EQ(Placed(*editor), (std::vector<int32_t>{kLuBu, kZhangFei, 0, 0, 0, 0}));
  // Looks the slot up by cell each time. The generals change cells during the test, so drag(1)
  // means whoever stands in cell 1 at that moment.
  auto slot = [&](int cell) { return editor->Cells()[cell]->Slot(); };
  auto drag = [&](int cell) {
    return slot(cell)->Object().GetComponent<ui::EmbattleDragDropItem>();
  };
  // Gives the object that carries the cell's collider, which is what a release over an empty cell
  // passes on.
  auto hitBox = [&](int cell) {
    return Ref<engine::SceneObject>(
        &editor->Cells()[cell]
             ->RefData()
             ->GetEngineElement<engine::Collider>(ui::EmbattleCellItem::Collider)
             ->Object());
  };
  ASSERT_TRUE(drag(0)) << "a placed general can be carried";
  EXPECT_FALSE(slot(2)->Object().GetComponent<engine::Collider>()->Enabled())
      << "an empty cell leaves the touch to its own hit box";

  drag(0)->OnDragDropRelease(hitBox(2));
  EXPECT_EQ(Placed(*editor), (std::vector<int32_t>{0, kZhangFei, kLuBu, 0, 0, 0}));
  EXPECT_TRUE(slot(2)->Object().GetComponent<engine::Collider>()->Enabled());
  EXPECT_FALSE(slot(0)->Object().GetComponent<engine::Collider>()->Enabled());

  // Released over the slot of a placed general and not over a cell's hit box: Zhang Fei from cell
  // 1 and Lu Bu in cell 2 trade places.
  drag(1)->OnDragDropRelease(Ref<engine::SceneObject>(&slot(2)->Object()));
  EXPECT_EQ(Placed(*editor), (std::vector<int32_t>{0, kLuBu, kZhangFei, 0, 0, 0}));

  // Cell 4 needs level 25 and is locked at 12, and the editor's own object is no cell at all. Both
  // drops have to leave Lu Bu in cell 1.
  drag(1)->OnDragDropRelease(hitBox(4));
  drag(1)->OnDragDropRelease(Ref<engine::SceneObject>(&editor->Object()));
  EXPECT_EQ(Placed(*editor), (std::vector<int32_t>{0, kLuBu, kZhangFei, 0, 0, 0}));
  // The kept formation has to match the cells after the moves, with two entries and none left
  // behind for cell 0.
  auto kept = state::EmbattleMgr::Instance()->GetSite(EmbattleType::PVE, 0);
  EXPECT_EQ(kept.Count(), 2);
  EXPECT_EQ(kept.Get(1, 0), kLuBu);
  EXPECT_EQ(kept.Get(2, 0), kZhangFei);
  EXPECT_EQ(editor->embattleSum, 2);
}

TEST_F(VTQBattleArrayPanelTest, APresetMaximumUnlocksEveryCellAndRequiredGeneralsStopTheFight) {
  // Level 1 alone would leave the back row locked, so open cells there can only come from the
  // preset maximum.
  SetAttribute(messages::PlayerAttribute::playerLevel, 1);
  SetText(VTQBattleArrayPanel::kMissingGeneralsText, "{0} must fight");
  int sends = 0;
  FormationEditorSettings settings;
  settings.embattleType = kPve;
  // Max replaces the limit that level and attribute would give, and Generals names those who must
  // take part.
  settings.conditionJson = R"({"Items": [], "Max": 2, "Generals": [190003, 190002]})";
  settings.onSend = Unbound<void()>([&sends] { ++sends; });
  Ref<VTQBattleArrayPanel> editor = Open(std::move(settings));
  ASSERT_TRUE(editor);
  EXPECT_EQ(editor->MaxEmbattleSum, 2);
  for (const auto& cell : editor->Cells()) EXPECT_FALSE(cell->IsLock());
  std::vector<int32_t> roster = Roster(*editor);
  ASSERT_GE(roster.size(), 2u);
  // Both stand before Zhou Yu with 10000, and between themselves power decides: 5500 before 4750.
  EXPECT_EQ((std::vector<int32_t>{roster[0], roster[1]}),
            (std::vector<int32_t>{kZhangFei, kGuanYu}))
      << "required generals first, then by power";

  // These two fill the maximum of 2, so one required general is in and the other has no place
  // left. Fight is then refused and the editor stays open.
  RosterIcon(*editor, kZhaoYun)->OnFunction();
  RosterIcon(*editor, kGuanYu)->OnFunction();
  editor->OnFunction(VTQBattleArrayPanel::FightKey);
  Step();
  EXPECT_EQ(sends, 0) << "Zhang Fei is missing";
  EXPECT_TRUE(editor);
}

TEST_F(VTQBattleArrayPanelTest, APresetMaximumAboveTheCellsAsksNothingOnceEveryCellIsFull) {
  // Makes seven available generals for six cells, so that one is left over when the formation is
  // full. With 3000 he is the weakest, and one-key leaves him out.
  state::GeneralMgr::Instance()->Update(General(190030, "Ma Dai", 1, 3000, 90));
  int sends = 0;
  FormationEditorSettings settings;
  settings.embattleType = kPve;
  settings.conditionJson = R"({"Items": [], "Max": 8})";
  settings.onSend = Unbound<void()>([&sends] { ++sends; });
  Ref<VTQBattleArrayPanel> editor = Open(std::move(settings));
  ASSERT_TRUE(editor);
  editor->OnFunction(VTQBattleArrayPanel::OneKeyKey);
  // Six exceeds the attribute's limit of 5 because the preset maximum takes its place, but the
  // number of cells still bounds it below 8.
  ASSERT_EQ(editor->embattleSum, 6);
  ASSERT_EQ(Roster(*editor), (std::vector<int32_t>{190030})) << "Ma Dai waits";
  editor->OnFunction(VTQBattleArrayPanel::FightKey);
  Step();
  // Two places under the maximum of 8 are unused and Ma Dai is free, so comparing those numbers
  // alone would hold the fight up; what counts is a free cell.
  EXPECT_EQ(sends, 1) << "no cell is free, so nobody more can join and nothing is asked";
}

TEST_F(VTQBattleArrayPanelTest, TheAutoChoiceIsKeptPerPlayerAndKind) {
  FormationEditorSettings settings;
  settings.embattleType = static_cast<int32_t>(EmbattleType::GrottoChallenge);
  Ref<VTQBattleArrayPanel> editor = Open(settings);
  ASSERT_TRUE(editor);
  EXPECT_FALSE(editor->IsAutoEmbatlle());
  // The default of -1 tells a stored 0 from no entry at all: opening the editor already writes the
  // choice, here off.
  EXPECT_EQ(core::VTUtility::Prefs::GetInt("NativeEmbattleType-1001-6", -1), 0);
  engine::Transform& parts = editor->RefData()
                                 ->GetEngineElementSceneObject(VTQBattleArrayPanel::AutoSwitch)
                                 ->GetTransform();
  TapObject(parts.GetChild(parts.ChildCount() - 1).Object());  // the switch's pressed area
  EXPECT_TRUE(editor->IsAutoEmbatlle());
  // Level 32 opens five cells and six generals are available, so the cells set the number.
  EXPECT_EQ(editor->embattleSum, 5) << "turning it on fills the formation";
  EXPECT_EQ(core::VTUtility::Prefs::GetInt("NativeEmbattleType-1001-6", -1), 1);
  // The key of another kind still has no entry, so the switch wrote to its own kind alone.
  EXPECT_EQ(core::VTUtility::Prefs::GetInt("NativeEmbattleType-1001-102", -1), -1);
}

// The biography's fight reaches the editor through the slot generals declares: its kind, its
// rules as conditions, and its fight once the formation is committed.
TEST_F(VTQBattleArrayPanelTest, ABiographyFightOpensTheEditorWithItsKindAndRules) {
  // Install puts the opener among the services, so it has to run before Find can return it.
  BiographyFightOpener::Install();
  auto opener = core::VTServices::Find<generals::IBiographyFightOpener>();
  ASSERT_TRUE(opener);
  int fights = 0;
  generals::BiographyFight fight;
  // Operation 3 refuses a value that is in the list, so this rule shuts out Lu Bu, whose id is
  // 190012.
  fight.conditions = R"({"Items": [{"Key": 522, "OpType": 3, "Values": [190012]}]})";
  fight.onFight = Unbound<void()>([&fights] { ++fights; });
  opener->OpenFight(fight);
  Step();
  Ref<VTQBattleArrayPanel> editor = RefCast<VTQBattleArrayPanel>(TopScreen());
  ASSERT_TRUE(editor);
  EXPECT_EQ(editor->EmbattleType(), generals::BiographyFight::kHardGrottoChallenge);
  // IsValidGeneral returns the reasons against a general, so an empty result would mean that he
  // may fight.
  EXPECT_FALSE(
      editor->IsValidGeneral(state::GeneralMgr::Instance()->GetGeneralResponse(kLuBu)).Empty());
  editor->OnFunction(VTQBattleArrayPanel::OneKeyKey);
  editor->OnFunction(VTQBattleArrayPanel::FightKey);
  Step();
  // The biography's callback runs through the editor's normal way out, after one-key has filled
  // the cells without Lu Bu.
  EXPECT_EQ(fights, 1);
}

TEST_F(VTQBattleArrayPanelTest, AChildrenEditorListsThePlayersChildrenOnly) {
  Ptr<messages::VTQ_GeneralResponse> child = General(560001, "Liu Shan", 1, 3000, 50);
  // General gives everybody type 0, so the child's type is set afterwards and before he joins the
  // player's generals.
  child->SetGeneralType(static_cast<int8_t>(state::GeneralType::Child));
  state::GeneralMgr::Instance()->Update(child);
  FormationEditorSettings settings;
  settings.embattleType = kPve;
  settings.generalType = state::GeneralType::Child;
  Ref<VTQBattleArrayPanel> editor = Open(std::move(settings));
  ASSERT_TRUE(editor);
  // Looks at the map of generals the editor accepts, keyed by id, and so does not depend on what
  // the roster has drawn.
  const auto& valid = editor->ValidGenerals();
  EXPECT_TRUE(valid.ContainsKey(560001));
  EXPECT_FALSE(valid.ContainsKey(kZhaoYun)) << "an adult general in a children's editor";
}

}  // namespace
}  // namespace vt::army
