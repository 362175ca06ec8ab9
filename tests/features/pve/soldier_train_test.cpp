/*
 * Tests soldier training inside the hall screen, from the page of troop types to the dialog that
 * trains one type level by level. The fixture opens the packed hall and switches to the training
 * page; OpenType then pushes the types, chooses the first and pushes its level's trainings, in
 * that order. From there a test calls the dialog's click handlers or pushes further answers, and
 * checks both sides: the requests sent, through Sent, and what is drawn, through Marks, TabStates,
 * Text and Shown. Answers share one message class, and the response type tells the page which part
 * of it to read.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "core/components/vt_ref_data_base_extension.h"
#include "core/services/vt_services.h"
#include "features/army/army_screens.h"
#include "features/army/character/character_install.h"
#include "features/army/character/vtq_lord_viewer.h"
#include "features/pve/training/soldier_train_dialog.h"
#include "features/pve/training/soldier_train_page.h"
#include "protocol/general/soldier_training.h"
#include "protocol/message_ids.h"
#include "protocol/session/hints.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/resources_install.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::pve {
namespace {

using core::VTRefDataBaseExtension;
using messages::PlayerAttribute;
using messages::RequestId;
using messages::ResponseId;
using messages::VTQ_PlayerSoldiersTrainAllResponse;
using messages::VTQ_PlayerSoldiersTrainRequest;
using messages::VTQ_PlayerSoldiersTrainResponse;
using messages::VTQ_PlayerSoldiersTrainTypeResponse;
using messages::VTQ_ResourceResponse;

// The two cost types used here. Coins are held against the player's money; items are shown as a
// cost of their own and are not part of that sum.
constexpr int8_t kCoins = 1;
constexpr int8_t kItem = 0;

// Only type 1 is marked as upgradable. The top level sets how many level tabs the dialog builds:
// the default 6 gives the six digits seen in TabStates.
Ptr<VTQ_PlayerSoldiersTrainTypeResponse> Type(int32_t id, int32_t level, int32_t maxLevel = 6) {
  auto type = MakePtr<VTQ_PlayerSoldiersTrainTypeResponse>();
  type->SetSoldiers_id(id);
  type->SetLevel(level);
  type->SetMax_level(maxLevel);
  type->SetName("Type " + std::to_string(id));
  type->SetIsCanUpgrade(id == 1);
  return type;
}

Ptr<VTQ_ResourceResponse> Cost(int8_t type, int32_t num) {
  auto cost = MakePtr<VTQ_ResourceResponse>();
  cost->SetType(type);
  cost->SetNum(num);
  return cost;
}

// Ten trainings of which the first `trained` are done; training i costs 100 * i coins and, from
// the fifth on, 7 * i items.
List<Ptr<VTQ_PlayerSoldiersTrainResponse>> Trainings(int trained) {
  auto list = List<Ptr<VTQ_PlayerSoldiersTrainResponse>>::Make();
  for (int i = 1; i <= 10; ++i) {
    auto item = MakePtr<VTQ_PlayerSoldiersTrainResponse>();
    item->SetTrain_id(300 + i);
    // The doubled backslash puts a backslash and an n into the name, not a line break; turning
    // them into one is left to the dialog.
    item->SetName(i == 1 ? "Shield\\nwall" : "Drill " + std::to_string(i));
    item->SetDesc("Attack +" + std::to_string(i));
    item->SetState(i <= trained ? 1 : 0);
    auto costs = List<Ptr<VTQ_ResourceResponse>>::Make();
    costs.Add(Cost(kCoins, 100 * i));
    // Up to the fourth training there is one cost, from the fifth on two. With trained = 4 the
    // next is training 5, at 500 coins and 35 items, so both cost places are filled.
    if (i >= 5) costs.Add(Cost(kItem, 7 * i));
    item->SetUpgradeConditionList(costs);
    list.Add(item);
  }
  return list;
}

// Only the response type is set. The caller adds the part that goes with it: the type list, the
// trainings, the one training done or the totals.
Ptr<VTQ_PlayerSoldiersTrainAllResponse> Answer(int8_t respType) {
  auto answer = MakePtr<VTQ_PlayerSoldiersTrainAllResponse>();
  answer->SetRespType(respType);
  return answer;
}

class SoldierTrainTest : public vt::testing::FeatureTest {
 protected:
  // Types, packed components, the page's slot and the texts are in place before the hall opens.
  // The page itself is looked up last, after the switch to its tab and a few frames, because it is
  // found among the hall's children.
  SoldierTrainTest() {
    resources::InstallComponents(Scene().Registry());
    army::InstallCharacter(Scene().Registry());
    SoldierTrainPage::Describe(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    core::VTServices::Instance()->RegisterSlot<army::ISoldierTrainPageSlot>(
        MakePtr<SoldierTrainPageSlot>());
    SetText(SoldierTrainLevelItem::kLevelText, "Level {0}");
    SetText(SoldierTrainDialog::kTitleSuffixText, " training");
    SetText(SoldierTrainDialog::kNoMoneyText, "Not enough coins.");
    SetText(SoldierTrainAttrDialog::kNoTotalText, "Nothing trained yet.");
    SetRow(Row(army::VTQLordViewer::kSceneId,
               {ResponseId::FightDrumAll, ResponseId::PlayerSoldiersTrainAll}));
    OpenTemplate(army::VTQLordViewer::kSceneId,
                 vt::testing::PackedTemplate(army::VTQLordViewer::kSceneId));
    StepFrames(3);
    hall = RefCast<army::VTQLordViewer>(TopScreen());
    hall->OnSwitchPage(army::VTQLordViewer::kTrainPageIndex);
    StepFrames(3);
    page = hall->Object().GetComponentInChildren<SoldierTrainPage>(true);
  }
  ~SoldierTrainTest() override {
    // VTServices is shared by the whole process, so the slot is emptied for the next test. The
    // second template argument is spelled out because nullptr gives no type to deduce it from.
    core::VTServices::Instance()->RegisterSlot<army::ISoldierTrainPageSlot, SoldierTrainPageSlot>(
        nullptr);
    vt::testing::PackedComponents::Uninstall();
  }

  // Steps two frames after the push, which suits answers that take effect at once. The
  // quick-training test pushes by itself, since it has to control the time that passes.
  void Reply(const Ptr<VTQ_PlayerSoldiersTrainAllResponse>& answer) {
    Push(ResponseId::PlayerSoldiersTrainAll, answer);
    StepFrames(2);
  }
  // The page's types, the first chosen, and the dialog with its level's trainings.
  Ref<SoldierTrainDialog> OpenType(int32_t level, int trained, int32_t maxLevel = 6) {
    // The types must arrive before one can be chosen, and choosing one asks for its level's
    // trainings, which the second answer then brings. The chosen object is the very one in the
    // answer's list. The dialog may be null, so callers check it first.
    auto types = Answer(SoldierTrainPage::TypesAnswer);
    types->SetTypeListResponse({Type(1, level, maxLevel), Type(2, 1)});
    Reply(types);
    page->OnClickSoldierTrainItem(types->TypeListResponse()[0]);
    auto nodes = Answer(SoldierTrainPage::NodesAnswer);
    nodes->SetListResponse(Trainings(trained));
    Reply(nodes);
    return page->trainDialog;
  }
  // Each request becomes {ReqType, Soldiers_id, Level}, with 0 where a request names no type or
  // level. The list grows over the whole test.
  std::vector<std::vector<int>> Sent() {
    std::vector<std::vector<int>> sent;
    for (const auto& r : Requests<VTQ_PlayerSoldiersTrainRequest>(RequestId::PlayerSoldiersTrain)) {
      sent.push_back({r->ReqType(), r->Soldiers_id(), r->Level()});
    }
    return sent;
  }
  static bool Shown(SoldierTrainDialog& dialog, int id) {
    return VTRefDataBaseExtension::GetVisible(*dialog.RefData(), id, true);
  }
  // A missing label gives a marker text rather than an empty string, so a check for an empty label
  // cannot pass because the label is not there.
  static std::string Text(core::VTBaseRefBehaviour& part, int id) {
    Ref<ui::UILabel> label = part.RefData()->GetEngineElement<ui::UILabel>(id);
    return label ? label->text() : "<none>";
  }
  // Which of the ten items carry the mark, as a string of 0 and 1.
  static std::string Marks(SoldierTrainDialog& dialog) {
    std::string marks;
    for (const auto& item : dialog.Items()) {
      marks +=
          VTRefDataBaseExtension::GetVisible(*item->RefData(), SoldierTrainItem::ActiveMark, true)
              ? '1'
              : '0';
    }
    return marks;
  }
  // One digit per tab, starting at level 1: 1 for a level passed, 0 for the current one, 2 for one
  // still ahead. Level 3 of 6 reads 110222.
  static std::string TabStates(SoldierTrainDialog& dialog) {
    std::string states;
    for (const auto& tab : dialog.tmpObjs) states += static_cast<char>('0' + tab->States);
    return states;
  }
  std::vector<std::string> Messages() {
    std::vector<std::string> texts;
    // The dialog manager may hold other kinds of items; those whose data is not a warning fail the
    // cast and are left out.
    for (const auto& item : resources::DialogMgr::Instance()->Items()) {
      if (auto warning = PtrCast<messages::WarningResponse>(item->data))
        texts.push_back(warning->WarningContent().Str());
    }
    return texts;
  }

  // Built before the constructor's body runs, because Install needs it there.
  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
  Ref<army::VTQLordViewer> hall;
  Ref<SoldierTrainPage> page;
};

TEST_F(SoldierTrainTest, TheHallsPageShowsTheTypesAndOpensTheTrainingOfTheOneChosen) {
  ASSERT_TRUE(page);
  Ref<SoldierTrainDialog> dialog = OpenType(3, 4);
  ASSERT_TRUE(dialog);
  // Element 1 of the page's table is the button of type 1, the type OpenType puts at the level
  // under test.
  auto button = page->RefData()->GetEngineElement<SoldierTrainButton>(1);
  EXPECT_EQ(Text(*button, SoldierTrainButton::LevelLabel), "3");
  EXPECT_TRUE(VTRefDataBaseExtension::GetVisible(*button->RefData(),
                                                 SoldierTrainButton::UpgradeMark, true));
  EXPECT_EQ(Sent().back(), (std::vector<int>{SoldierTrainPage::NodesRequest, 1, 3}));
  EXPECT_EQ(Text(*dialog, SoldierTrainDialog::TitleLabel), "Type 1 training");
  EXPECT_EQ(TabStates(*dialog), "110222");
  // Items 1 to 4 trained: the fourth carries the mark, the costs are the fifth's.
  EXPECT_EQ(Marks(*dialog), "0001000000");
  // The ids of the cost places follow one another, so adding 1 reaches the second cost. Training 5
  // costs 100 * 5 coins and 7 * 5 items.
  EXPECT_EQ(Text(*dialog, SoldierTrainDialog::CostLabels), "500");
  EXPECT_TRUE(Shown(*dialog, SoldierTrainDialog::CostObjects + 1));
  EXPECT_EQ(Text(*dialog, SoldierTrainDialog::CostLabels + 1), "35");
  EXPECT_FALSE(Shown(*dialog, SoldierTrainDialog::TipObj));
  // The two characters backslash and n break a name's line.
  EXPECT_EQ(Text(*dialog->Items()[0], SoldierTrainItem::SoldierNameLabel), "Shield\nwall");
}

// With all ten done there is no next training to price or to press for, so the note takes the
// place of both costs and both buttons, while the mark rests on the tenth item.
TEST_F(SoldierTrainTest, ALevelAllTrainedShowsItsNoteWithoutCostsOrButtons) {
  Ref<SoldierTrainDialog> dialog = OpenType(3, 10);
  ASSERT_TRUE(dialog);
  EXPECT_TRUE(Shown(*dialog, SoldierTrainDialog::TipObj));
  for (int id : std::initializer_list<int>{
           SoldierTrainDialog::CostObjects, SoldierTrainDialog::CostObjects + 1,
           SoldierTrainDialog::BtnObjs, SoldierTrainDialog::BtnObjs + 1}) {
    EXPECT_FALSE(Shown(*dialog, id)) << id;
  }
  EXPECT_EQ(Marks(*dialog), "0000000001");
}

TEST_F(SoldierTrainTest, TrainingTheTenthMovesTheTypeToItsNextLevelTab) {
  Ref<SoldierTrainDialog> dialog = OpenType(3, 9);
  ASSERT_TRUE(dialog);
  // Index 9 is the tenth training, already in its trained state. The server answers with this one
  // training, not with the whole list.
  auto trained = Trainings(10)[9];
  auto answer = Answer(SoldierTrainPage::TrainedAnswer);
  answer->SetTrainResponse(trained);
  Reply(answer);
  // The dialog moves the type from level 3 to 4 by itself and then asks for that level's
  // trainings. Until they come it still shows level 3's items, all trained, so the buttons stay
  // hidden and the mark stays on the tenth.
  EXPECT_EQ(dialog->Data->Level(), 4);
  EXPECT_EQ(Sent().back(), (std::vector<int>{SoldierTrainPage::NodesRequest, 1, 4}));
  EXPECT_EQ(TabStates(*dialog), "111022");
  EXPECT_FALSE(Shown(*dialog, SoldierTrainDialog::BtnObjs));
  EXPECT_EQ(Marks(*dialog), "0000000001");

  // The new level's list opens it; past the top level nothing more is offered.
  Ref<SoldierTrainDialog> top = dialog;
  auto nodes = Answer(SoldierTrainPage::NodesAnswer);
  nodes->SetListResponse(Trainings(9));
  Reply(nodes);
  EXPECT_EQ(page->trainDialog, top) << "one dialog, filled again";
}

TEST_F(SoldierTrainTest, PastTheTopLevelCostsAndButtonsStayHidden) {
  Ref<SoldierTrainDialog> dialog = OpenType(6, 9);
  ASSERT_TRUE(dialog);
  auto answer = Answer(SoldierTrainPage::TrainedAnswer);
  answer->SetTrainResponse(Trainings(10)[9]);
  Reply(answer);
  // The level is not held at the maximum: 7 with a top level of 6 means that everything is
  // trained.
  EXPECT_EQ(dialog->Data->Level(), 7);
  EXPECT_FALSE(Shown(*dialog, SoldierTrainDialog::CostObjects));
  EXPECT_FALSE(Shown(*dialog, SoldierTrainDialog::BtnObjs + 1));
  const size_t before = Sent().size();
  dialog->OnClickQuickUpgrade();
  EXPECT_EQ(Sent().size(), before) << "nothing is left to train quickly";
}

// The price held against the coins is the coins of the cost only, never coins and items added.
TEST_F(SoldierTrainTest, TrainingAsksOnlyWhenTheCoinsCoverTheCoinCost) {
  Ref<SoldierTrainDialog> dialog = OpenType(3, 4);
  ASSERT_TRUE(dialog);
  // Training 5 costs 500 coins and 35 items. 499 is one coin short, and 500 is just enough; were
  // the items added in, the price would be 535 and the second click would be refused too.
  SetAttribute(PlayerAttribute::money, 499);
  const size_t before = Sent().size();
  dialog->OnClickUpgrade();
  EXPECT_EQ(Sent().size(), before);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Not enough coins."}));
  SetAttribute(PlayerAttribute::money, 500);
  dialog->OnClickUpgrade();
  EXPECT_EQ(Sent().back(), (std::vector<int>{SoldierTrainPage::TrainRequest, 1, 3}));
}

TEST_F(SoldierTrainTest, OneTrainingMovesTheMarkAndShowsTheNextUntrainedCost) {
  Ref<SoldierTrainDialog> dialog = OpenType(3, 4);
  ASSERT_TRUE(dialog);
  auto answer = Answer(SoldierTrainPage::TrainedAnswer);
  // The fifth training comes back as done, so the mark moves from item 4 to 5 and the costs become
  // those of training 6: 600 coins and 42 items.
  answer->SetTrainResponse(Trainings(5)[4]);
  Reply(answer);
  EXPECT_EQ(Marks(*dialog), "0000100000");
  EXPECT_EQ(Text(*dialog, SoldierTrainDialog::CostLabels), "600");
  EXPECT_EQ(Text(*dialog, SoldierTrainDialog::CostLabels + 1), "42");
}

TEST_F(SoldierTrainTest, QuickTrainingRevealsAnItemEveryQuarterSecondAndBlocksTraining) {
  // More than the ten trainings cost together, 100 * (1 + ... + 10) = 5500 coins, so money does
  // not stand in the way of the request.
  SetAttribute(PlayerAttribute::money, 100000);
  Ref<SoldierTrainDialog> dialog = OpenType(3, 0);
  ASSERT_TRUE(dialog);
  dialog->OnClickQuickUpgrade();
  EXPECT_EQ(Sent().back(), (std::vector<int>{SoldierTrainPage::QuickTrainRequest, 1, 0}));
  auto quick = Answer(SoldierTrainPage::QuickAnswer);
  quick->SetListResponse(Trainings(10));
  Push(ResponseId::PlayerSoldiersTrainAll, quick);
  // A step far shorter than a quarter second catches the reveal just begun, before its first item
  // is due.
  Step(0.01);
  EXPECT_TRUE(dialog->IsQuickUpdating);
  EXPECT_FALSE(Shown(*dialog, SoldierTrainDialog::BtnObjs));
  const size_t before = Sent().size();
  dialog->OnClickUpgrade();
  EXPECT_EQ(Sent().size(), before) << "no training while the reveal runs";
  // Each step is slightly longer than the quarter second between items, so two of them reveal two
  // items and the mark stands on the second.
  Step(0.26);
  Step(0.26);
  EXPECT_EQ(Marks(*dialog).substr(0, 3), "010");
  // Ten more steps make 2.6 seconds, more than the 2 seconds the eight remaining items need. With
  // the reveal over, the type stands at level 4, as it does after a single tenth training.
  for (int i = 0; i < 10; ++i) Step(0.26);
  EXPECT_FALSE(dialog->IsQuickUpdating);
  EXPECT_EQ(Marks(*dialog), "0000000001");
  EXPECT_EQ(dialog->Data->Level(), 4);
  EXPECT_EQ(TabStates(*dialog), "111022");
  EXPECT_FALSE(Shown(*dialog, SoldierTrainDialog::BtnObjs));
}

TEST_F(SoldierTrainTest, QuickTrainingIsNotAskedAtLevelEleven) {
  // The top level is 12 here, so level 11 is not a case of being past the top.
  Ref<SoldierTrainDialog> dialog = OpenType(11, 0, 12);
  ASSERT_TRUE(dialog);
  const size_t before = Sent().size();
  dialog->OnClickQuickUpgrade();
  EXPECT_EQ(Sent().size(), before);
}

// The level tabs scroll on to the last level passed (the fifth at most), but never past the
// list's end: a short list stays with its first level in view.
TEST_F(SoldierTrainTest, TheLevelTabsScrollOnlyAsFarAsTheListGoes) {
  struct Case {
    int32_t level, maxLevel;
    bool moves;
  };
  // Level 3 of 6 is a short list that should stay put; level 9 of 12 is long enough to scroll.
  for (const Case& c : {Case{3, 6, false}, Case{9, 12, true}}) {
    SCOPED_TRACE(c.level);
    Ref<SoldierTrainDialog> dialog = OpenType(c.level, 0, c.maxLevel);
    ASSERT_TRUE(dialog);
    Ref<engine::SceneObject> list =
        dialog->RefData()->GetEngineElementSceneObject(SoldierTrainDialog::mSpringPanel);
    ASSERT_TRUE(list);
    const double before = list->GetTransform().LocalPosition().y;
    // Four seconds in small steps give the scroll time to come to rest before the distance is
    // measured.
    for (int i = 0; i < 40; ++i) Step(0.1);
    const double moved = list->GetTransform().LocalPosition().y - before;
    ASSERT_GE(dialog->tmpObjs.size(), 2u);
    // The tabs run downwards, so the first one's y less the second's is a positive height.
    // Measuring in tab heights keeps the limits free of fixed layout numbers.
    const double tabStep = dialog->tmpObjs[0]->GetTransform().LocalPosition().y -
                           dialog->tmpObjs[1]->GetTransform().LocalPosition().y;
    if (c.moves) {
      EXPECT_GT(moved, tabStep) << "a long list brings the levels passed up";
    } else {
      // At most the margin above the first tab: it stays whole in the window.
      EXPECT_LT(std::abs(moved), tabStep / 4) << "level 1 cut off at the top";
    }
    // Closes this case's dialog so that the next one starts with its own tabs and scroll position.
    dialog->OnBack();
    Step(0.1);
  }
}

TEST_F(SoldierTrainTest, TheTotalsOpenOverTheTrainingAndAShortSummaryGivesWay) {
  Ref<SoldierTrainDialog> dialog = OpenType(3, 4);
  ASSERT_TRUE(dialog);
  dialog->OnClickShowAttr();
  EXPECT_EQ(Sent().back(), (std::vector<int>{SoldierTrainPage::AttributesRequest, 1, 0}));
  auto totals = Answer(SoldierTrainPage::AttributesAnswer);
  auto att = MakePtr<messages::VTQ_PlayerSoldiersTrainAttResponse>();
  att->SetSoldiers_id(2);
  att->SetTotal_property({{1, 30}});
  // Two characters are short enough for the summary to give way to the text for nothing trained,
  // although an attribute line is present.
  att->SetAll_desc("ok");
  totals->SetAttResponse(att);
  Reply(totals);
  ASSERT_TRUE(page->attrDialog);
  EXPECT_EQ(Text(*page->attrDialog, SoldierTrainAttrDialog::TotalAttrLabel),
            "Nothing trained yet.");
  // The attribute's name, then its value after a space: "Defence: 200".
  const std::string line = Text(*page->attrDialog, SoldierTrainAttrDialog::SoldierAttrLabels);
  // Only the end of the line is checked, because the attribute's name in front of it is not set by
  // this test.
  EXPECT_NE(line.find(": 30"), std::string::npos) << line;
  page->attrDialog->OnClickToggle(3);
  // Changing the type asks for its totals and clears the lines of the type shown before, so old
  // figures do not stand under the new one while the answer is on its way.
  EXPECT_EQ(Sent().back(), (std::vector<int>{SoldierTrainPage::AttributesRequest, 3, 0}));
  EXPECT_EQ(Text(*page->attrDialog, SoldierTrainAttrDialog::SoldierAttrLabels), "");
  page->attrDialog->OnClickToggle(0);
  // The last request still names type 3; had the toggle to 0 sent one, a 0 would stand here.
  EXPECT_EQ(Sent().back()[1], 3) << "no type 0";
  // The training's back asks for the types again and closes it.
  dialog->OnBack();
  // The dialog goes away over the next frames, so its absence is checked only after them.
  StepFrames(2);
  EXPECT_EQ(Sent().back(), (std::vector<int>{SoldierTrainPage::TypesRequest, 0, 0}));
  EXPECT_FALSE(page->trainDialog);
}

}  // namespace
}  // namespace vt::pve
