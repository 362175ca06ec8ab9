/*
 * Drives the trials screen with hand-made server answers and reads back what it sends and shows.
 * The fixture opens the packed screen at player level 30; Reply pushes one answer and steps frames
 * so that the view takes it in. Most cases go through OpenTrial, which keeps the order the screen
 * depends on: the list of trials, a tap on the open one, then that trial's generals. Sent turns
 * the requests into plain numbers and Selected gives the chosen general's id, so a test compares
 * values instead of message objects. The last test follows one enemy's data into the card drawn
 * for it.
 */
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>

#include <string>
#include <vector>

#include "core/components/vt_ref_data_base_extension.h"
#include "engine/scene/transform.h"
#include "features/pve/trials/jungle_dungeon_detail_panel.h"
#include "features/pve/trials/jungle_dungeon_view.h"
#include "protocol/combat/trials.h"
#include "protocol/message_ids.h"
#include "protocol/session/hints.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/resources_install.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"

namespace vt::pve {
namespace {

using messages::PlayerAttribute;
using messages::RequestId;
using messages::ResponseId;
using messages::VTQ_DungeonTrialsGeneralResponse;
using messages::VTQ_DungeonTrialsListResponse;
using messages::VTQ_DungeonTrialsRequest;
using messages::VTQ_DungeonTrialsResponse;

// In these tests state 1 is an open trial and state 0 a closed one; the fight counts are the same
// for both, so state is what sets two rows apart.
Ptr<VTQ_DungeonTrialsResponse> Trial(int32_t id, int8_t state) {
  auto trial = MakePtr<VTQ_DungeonTrialsResponse>();
  trial->SetTrials_id(id);
  trial->SetName("Trial " + std::to_string(id));
  trial->SetState(state);
  trial->SetFight_num(1);
  trial->SetMax_num(5);
  return trial;
}

// The contrast of two colours by their relative luminance, as the packer judges a text on its
// ground.
double Contrast(const glm::vec4& a, const glm::vec4& b) {
  // Each channel is made linear first and then weighted. The weights add up to 1, so white gives 1
  // and black 0; alpha plays no part.
  auto luminance = [](const glm::vec4& c) {
    auto channel = [](float v) {
      return v <= 0.03928f ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
  };
  const double la = luminance(a);
  const double lb = luminance(b);
  // Taking the lighter over the darker makes the order of the arguments irrelevant. Equal colours
  // give 1, and black on white gives 1.05 / 0.05 = 21.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The trial id is fixed at 1, the trial that OpenTrial opens. State 1 means beaten and 0 not
// beaten; the level is what the panel holds against the player's level.
Ptr<VTQ_DungeonTrialsGeneralResponse> General(int32_t id, int8_t state, int32_t level) {
  auto general = MakePtr<VTQ_DungeonTrialsGeneralResponse>();
  general->SetTrials_id(1);
  general->SetGeneral_id(id);
  general->SetName("General " + std::to_string(id));
  general->SetState(state);
  general->SetLevel(level);
  return general;
}

class JungleDungeonViewTest : public vt::testing::FeatureTest {
 protected:
  // Everything the screen draws on goes in before OpenTemplate: component types, packed pieces,
  // the closed row's text and the player's level. Level 30 decides the later cases: generals of
  // level 10 and 20 are within reach, one of level 40 is not.
  JungleDungeonViewTest() {
    resources::InstallComponents(Scene().Registry());
    JungleDungeonView::Describe(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    SetText(JungleItem::kClosedText, "Not open yet.");
    SetAttribute(PlayerAttribute::playerLevel, 30);
    SetRow(Row(JungleDungeonView::kSceneId, {ResponseId::DungeonTrialsList}));
    view = RefCast<JungleDungeonView>(OpenTemplate(
        JungleDungeonView::kSceneId, vt::testing::PackedTemplate(JungleDungeonView::kSceneId)));
    // After these frames the screen has already asked for its list by itself; the first test
    // counts on that request.
    StepFrames(2);
  }
  // Install is not tied to the fixture's lifetime, so the components are taken out here before the
  // next test installs its own.
  ~JungleDungeonViewTest() override { vt::testing::PackedComponents::Uninstall(); }

  // A null list leaves its field unset, so one helper can build an answer with trials only, with
  // generals only, or with both.
  void Reply(int32_t respType, List<Ptr<VTQ_DungeonTrialsResponse>> trials,
             List<Ptr<VTQ_DungeonTrialsGeneralResponse>> generals) {
    auto answer = MakePtr<VTQ_DungeonTrialsListResponse>();
    answer->SetRespType(respType);
    if (trials) answer->SetTrailsList(trials);
    if (generals) answer->SetTrailsGeneralList(generals);
    Push(ResponseId::DungeonTrialsList, answer);
    StepFrames(2);
  }
  // Each request becomes {ReqType, Trials_id, General_id}, with 0 for an id the request does not
  // use. Requests pile up over a test, so callers look at back() or at the count.
  std::vector<std::vector<int>> Sent() {
    std::vector<std::vector<int>> sent;
    for (const auto& r : Requests<VTQ_DungeonTrialsRequest>(RequestId::DungeonTrials))
      sent.push_back({r->ReqType(), r->Trials_id(), r->General_id()});
    return sent;
  }
  // Opens trial 1 with the given generals and answers its list.
  Ref<JungleDungeonDetailPanel> OpenTrial(List<Ptr<VTQ_DungeonTrialsGeneralResponse>> generals) {
    // The list has to come first, since it fills jungleItems, and the tap has to come before the
    // generals, since it brings up the panel that shows them.
    Reply(TrialsListAnswer, {Trial(1, 1), Trial(2, 0)}, nullptr);
    view->jungleItems[0]->OnFunction();
    StepFrames(2);
    Reply(TrialsGeneralsAnswer, nullptr, generals);
    return view->detailPanel;
  }
  // Gives 0 for no panel, no choice or a row without data. The generals here are numbered from 1,
  // so 0 cannot be mistaken for one of them.
  int32_t Selected() {
    Ref<JunglePassItem> current = view->detailPanel ? view->detailPanel->current : nullptr;
    return current && current->Response ? current->Response->General_id() : 0;
  }

  // Initialised after the base class and before the constructor's body, so Scene() is ready for it
  // and it is ready for Install.
  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
  Ref<JungleDungeonView> view;
};

// The closed trial is tried first, while the opening request is still the only one sent: a count
// that stays at 1 proves the tap sent nothing.
TEST_F(JungleDungeonViewTest, AsksForTheTrialsAndOpensOnlyAnOpenOne) {
  ASSERT_TRUE(view);
  EXPECT_EQ(Sent(), (std::vector<std::vector<int>>{{TrialsListRequest, 0, 0}}));
  Reply(TrialsListAnswer, {Trial(1, 1), Trial(2, 0)}, nullptr);
  ASSERT_GE(view->jungleItems.size(), 2u);
  view->jungleItems[1]->OnFunction();
  StepFrames(2);
  EXPECT_EQ(Sent().size(), 1u) << "a closed trial sends nothing";
  view->jungleItems[0]->OnFunction();
  StepFrames(2);
  ASSERT_TRUE(view->detailPanel);
  EXPECT_EQ(Sent().back(), (std::vector<int>{TrialsOpenRequest, 1, 0}));
}

// A closed trial's texts stay readable on the row's pale parchment, and a row that showed a
// closed trial gives its texts their own colours back when it shows an open one.
TEST_F(JungleDungeonViewTest, AClosedTrialReadsOnItsRowAndAnOpenedOneTakesItsColoursBack) {
  const glm::vec4 rowGround{0xf8 / 255.0f, 0xf1 / 255.0f, 0xdc / 255.0f, 1};
  const int texts[] = {JungleItem::NameLabel, JungleItem::FightLabel, JungleItem::DescLabel,
                       JungleItem::TimesLabel};
  Reply(TrialsListAnswer, {Trial(1, 1), Trial(2, 0)}, nullptr);
  ASSERT_GE(view->jungleItems.size(), 2u);
  Ref<core::IVTRefData> closed = view->jungleItems[1]->RefData();
  ASSERT_TRUE(closed);
  for (int id : texts) {
    // 4.5 is the usual accessibility minimum for the contrast of normal-sized text.
    EXPECT_GE(Contrast(ui::VTRefDataExtension::GetColor(*closed, id), rowGround), 4.5)
        << "text " << id;
  }
  // The second answer differs only in trial 2's state. The row's table is fetched again after it,
  // so the check holds whether the view refills its rows or builds new ones.
  Reply(TrialsListAnswer, {Trial(1, 1), Trial(2, 1)}, nullptr);
  ASSERT_GE(view->jungleItems.size(), 2u);
  Ref<core::IVTRefData> opened = view->jungleItems[1]->RefData();
  ASSERT_TRUE(opened);
  for (int id : texts) {
    EXPECT_EQ(ui::VTRefDataExtension::GetColor(*opened, id),
              ui::VTRefDataExtension::GetDefaultColor(*opened, id))
        << "text " << id;
  }
}

// The first general not beaten is chosen when the player may fight it; one above the player's
// level leaves the last beaten chosen, and with none beaten nothing is.
TEST_F(JungleDungeonViewTest, ChoosesTheGeneralToFight) {
  struct Case {
    std::vector<std::pair<int8_t, int32_t>> generals;  // state, level
    int32_t chosen;
  };
  // With the player at level 30: in the first case general 2 (level 20) is the first not beaten
  // and within reach. In the second, general 3 (level 40) is out of reach, so the last beaten, 2,
  // stays. In the third nobody is beaten and level 40 is too high, so the result is 0.
  const std::vector<Case> cases = {
      {{{1, 10}, {0, 20}, {0, 40}}, 2},
      {{{1, 10}, {1, 20}, {0, 40}}, 2},
      {{{0, 40}, {0, 50}}, 0},
  };
  for (const Case& c : cases) {
    auto generals = List<Ptr<VTQ_DungeonTrialsGeneralResponse>>::Make();
    int32_t id = 1;
    // Ids count up from 1 in list order, so the expected id is also the general's place in the
    // row.
    for (auto [state, level] : c.generals) generals.Add(General(id++, state, level));
    // Drops the previous case's choice; left in place, it could pass for this case's result, above
    // all where 0 is expected.
    if (view->detailPanel) view->detailPanel->current = nullptr;
    OpenTrial(generals);
    ASSERT_TRUE(view->detailPanel);
    EXPECT_EQ(Selected(), c.chosen);
  }
}

// The selection frame takes its row's place whole: no scale or turn it had elsewhere stays.
TEST_F(JungleDungeonViewTest, TheSelectionFrameMovesToItsRowWithItsTransformReset) {
  auto generals = List<Ptr<VTQ_DungeonTrialsGeneralResponse>>::Make();
  generals.Add(General(1, 0, 10));
  generals.Add(General(2, 0, 20));
  ASSERT_TRUE(OpenTrial(generals));
  engine::Transform* frame = view->detailPanel->RefData()->GetEngineElementTransform(
      JungleDungeonDetailPanel::SelectFrame);
  ASSERT_TRUE(frame);
  // The frame is spoiled on purpose, doubled in size and turned one radian about z, so that the
  // reset can be seen.
  frame->SetLocalScale(glm::vec3(2));
  frame->SetLocalRotation(glm::quat(glm::vec3(0, 0, 1)));
  Ref<JunglePassItem> row = view->detailPanel->current;
  ASSERT_TRUE(row);
  // The row clicked is the one already chosen, so the frame must be put in place even when the
  // choice does not change.
  view->detailPanel->ItemClick(row);
  EXPECT_EQ(frame->Parent(), &row->GetTransform());
  EXPECT_EQ(frame->LocalScale(), glm::vec3(1));
  // glm's quaternion takes w first, so this is the identity: no turn.
  EXPECT_EQ(frame->LocalRotation(), glm::quat(1, 0, 0, 0));
}

// An update carries only the general that changed, so the panel has to find it by id among its
// rows and keep the others as they were.
TEST_F(JungleDungeonViewTest, AnUpdateMovesTheChoiceOnWhenTheNextIsWithinReach) {
  OpenTrial({General(1, 0, 10), General(2, 0, 20), General(3, 0, 40)});
  ASSERT_EQ(Selected(), 1);
  view->detailPanel->OnFunction(JungleDungeonDetailPanel::FirstActionKey);
  EXPECT_EQ(Sent().back(), (std::vector<int>{TrialsFirstActionRequest, 1, 1}));
  // General 1 is now beaten and general 2, level 20, is within reach of level 30, so the choice
  // moves on. This answer carries the trial too; the later ones come without it.
  Reply(TrialsUpdateAnswer, {Trial(1, 1)}, {General(1, 1, 10)});
  EXPECT_EQ(Selected(), 2);
  // The next is above the player's level: the updated one stays chosen.
  Reply(TrialsUpdateAnswer, nullptr, {General(2, 1, 20)});
  EXPECT_EQ(Selected(), 2);
  // The last of the row is chosen again.
  Reply(TrialsUpdateAnswer, nullptr, {General(3, 0, 40)});
  EXPECT_EQ(Selected(), 3);
  Reply(TrialsUpdateAnswer, nullptr, {General(9, 1, 10)});
  EXPECT_EQ(Selected(), 3) << "an unknown general changes nothing";
}

}  // namespace
}  // namespace vt::pve

#include "ui/framework/components/component_text.h"
#include "ui/framework/components/generals/vt_general_half_image_item.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::pve {
namespace {

// An enemy's card says what the figure under its name is, a level, and shows its troop class: the
// card has no clan, potential or power for an enemy and keeps no empty lines for them.
TEST_F(JungleDungeonViewTest, AnEnemysCardWritesItsLevelAsALevelBesideItsTroopClass) {
  SetText(ui::components::kLevelText, "Lv.{0}");
  auto monster = MakePtr<messages::VTQ_DungeonTrialsMonsterResponse>();
  monster->SetGeneral_monster_id(5001);
  monster->SetName("Rebel rider");
  monster->SetLevel(28);
  monster->SetProfession(1002);
  // The general's level, 20, differs from the monster's 28, so the card's text shows which of the
  // two it was filled from.
  auto general = General(1, 0, 20);
  general->SetMonsterList({monster});
  Ref<JungleDungeonDetailPanel> panel = OpenTrial({general});
  ASSERT_TRUE(panel);
  // The card arrives some frames after the panel has its data.
  StepFrames(3);
  ASSERT_EQ(panel->monsterItems.size(), 1u);
  Ref<ui::VTGeneralHalfImageItem> card = panel->monsterItems[0]->generalHalfImageItem;
  ASSERT_TRUE(card) << "the card arrived";
  Ref<core::IVTRefData> table = card->RefData();
  ASSERT_TRUE(table);
  Ref<ui::UILabel> level =
      table->GetEngineElement<ui::UILabel>(ui::VTGeneralHalfImageItem::LevelLabel);
  ASSERT_TRUE(level) << "the card has a place for the level";
  EXPECT_EQ(level->text(), "Lv.28");
  Ref<engine::SceneObject> troopClass =
      table->GetEngineElementSceneObject(ui::VTGeneralHalfImageItem::CategorySprite);
  ASSERT_TRUE(troopClass);
  EXPECT_TRUE(troopClass->ActiveInHierarchy());
  for (int empty : std::initializer_list<int>{ui::VTGeneralHalfImageItem::PotentialLabel,
                                              ui::VTGeneralHalfImageItem::ClanLabel,
                                              ui::VTGeneralHalfImageItem::FightLabel}) {
    Ref<engine::SceneObject> part = table->GetEngineElementSceneObject(empty);
    // A part the card does not have counts as hidden, just like one that is there but inactive,
    // itself or through a parent.
    EXPECT_TRUE(!part || !part->ActiveInHierarchy()) << "part " << empty;
  }
}

}  // namespace
}  // namespace vt::pve
