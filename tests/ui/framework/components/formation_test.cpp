/*
 * Runs the formation widgets in a scene built in code: the summary that lists a formation's cards,
 * the cells a general is placed in, and the condition row with its shortcut. Slots get their cards
 * through the loader, where the fixture puts a recipe that calls MakeCard. The tests that use
 * generals call EnterGameAsTheLord first, since the names and records they expect come from the
 * state it sets up. Changes then arrive as a server push or as direct calls on a slot, and the
 * results are read back from labels, alphas and recorded callbacks.
 */
#include <gtest/gtest.h>

#include "component_fixture.h"
#include "protocol/combat/formation.h"
#include "support/log_expectations.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/formation/embattle_cells.h"
#include "ui/framework/components/formation/embattle_views.h"
#include "ui/framework/components/generals/vt_general_icon_item.h"
#include "ui/toolkit/controls/ui_grid.h"

namespace vt::ui::testing {
namespace {

constexpr int kVanguard = 1;

class FormationTest : public ComponentTest {
 protected:
  void SetUp() override {
    // Trait 5 maps to 2 here, which puts the "+2" behind a name; a general whose trait has no
    // entry shows the bare name, as Zhang Fei does below.
    SetI32Dict(100013, {{5, 2}});
    // The recipe has to be in place before a slot takes a general, because the slot's card is made
    // by the loader under the parent passed in.
    loader->recipes[EmbattleGeneralItem::kIconCard] = [this](engine::Transform* parent) {
      return MakeCard(parent);
    };
    OpenScreen<HostView>(kHostScene, [](vt::testing::ScreenBuilder& b) { b.Node(1); });
  }
  Ref<engine::SceneObject> MakeCard(engine::Transform* parent) {
    Ref<engine::SceneObject> card = Scene().CreateObject("card", parent);
    vt::testing::ScreenBuilder parts(Scene(), *card, kUILayer);
    parts.Label(VTGeneralAbstractItem::NameLabel);
    card->AddComponent<VTGeneralIconItem>();
    return card;
  }
  engine::Transform* Holder() { return TopScreen()->RefData()->GetEngineElementTransform(1); }
  // Builds a cell from the inside out: the label and slot exist before the cell component is
  // added, and the card parent before the slot component, so whatever a component looks up on
  // being added is already there.
  Ref<EmbattleCellItem> MakeCell(int index) {
    Ref<engine::SceneObject> cell = Scene().CreateObject("cell", Holder());
    vt::testing::ScreenBuilder parts(Scene(), *cell, kUILayer);
    parts.Label(EmbattleCellItem::TextLabel);
    Ref<engine::SceneObject> slot = parts.Node(EmbattleCellItem::SlotElement);
    vt::testing::ScreenBuilder slotParts(Scene(), *slot, kUILayer);
    slotParts.Node(EmbattleGeneralItem::CardParent);
    slot->AddComponent<EmbattleGeneralItem>();
    Ref<EmbattleCellItem> made = cell->AddComponent<EmbattleCellItem>();
    made->Index = index;
    return made;
  }
  // Lists the names in the order of the view's items, so a comparison checks the order of the
  // cards as well as their number.
  std::vector<std::string> Names(const EmbattleSimpleView& view) {
    std::vector<std::string> names;
    for (const auto& card : view.Items()) names.push_back(LabelText(*card->RefData(), 2));
    return names;
  }
};

TEST_F(FormationTest, TheSummaryRedrawsTheFormationOnEveryPush) {
  EnterGameAsTheLord();
  Ref<engine::SceneObject> node = Scene().CreateObject("summary", Holder());
  // The node stays inactive until embattleType is set, so the view comes alive already knowing
  // which formation to draw.
  node->SetActive(false);
  vt::testing::ScreenBuilder b(Scene(), *node, kUILayer);
  b.Node(EmbattleSimpleView::CardGrid)->AddComponent<UIGrid>();
  Ref<engine::SceneObject> template_ = b.Node(EmbattleSimpleView::CardTemplate);
  vt::testing::ScreenBuilder parts(Scene(), *template_, kUILayer);
  parts.Label(VTGeneralAbstractItem::NameLabel);
  template_->AddComponent<VTGeneralIconItem>();
  // The template is itself a complete card, so it is hidden to keep it from showing beside the
  // cards of the formation.
  template_->SetActive(false);
  Ref<EmbattleSimpleView> summary = node->AddComponent<EmbattleSimpleView>();
  summary->embattleType = kVanguard;
  node->SetActive(true);
  EXPECT_EQ(Names(*summary), (std::vector<std::string>{"Zhao Yun+2", "Guan Yu+2", "Zhang Fei",
                                                       "Zhuge Liang+2", "Zhou Yu"}));

  auto push = MakePtr<messages::NewPlayerEmbattleResponse>();
  push->SetType(0);  // the player's own formations
  auto formation = MakePtr<messages::NewPlayerEmbattleSequenceResponse>();
  formation->SetEmbattle_type(kVanguard);
  // The map goes from site to general id. This push holds one site where the summary showed five
  // cards, so the old cards must go and not merely be refilled.
  auto sites = Map<int32_t, int32_t>::Make();
  sites.Set(3, 190012);
  formation->SetGeneral_site(sites);
  push->SetEmbattle(formation);
  Push(ResponseId::NewPlayerEmbattle, push);
  Step();
  EXPECT_EQ(Names(*summary), (std::vector<std::string>{"Lu Bu+2"}));
}

TEST_F(FormationTest, CardsMoveToFreeCellsAndATappedGeneralLeavesWithOneChange) {
  EnterGameAsTheLord();
  Ref<EmbattleCellItem> first = MakeCell(0);
  Ref<EmbattleCellItem> second = MakeCell(1);
  std::vector<int> changes;
  std::vector<int> taps;
  // Each callback keeps its cell's index by value, so an entry in changes tells which cell
  // reported.
  for (const auto& cell : {first, second}) {
    cell->DoAction([&changes, &taps, index = cell->Index](EmbattleGeneralItem& slot) {
      slot.onChange = Unbound<void(Ref<EmbattleGeneralItem>)>(
          [&changes, index](Ref<EmbattleGeneralItem>) { changes.push_back(index); });
      slot.onClick = Unbound<void(Ref<VTGeneralIconItem>)>(
          [&taps](Ref<VTGeneralIconItem> card) { taps.push_back(card->GeneralId()); });
    });
  }
  first->AddGeneral(state::GeneralMgr::Instance()->GetGeneralResponse(190001), nullptr);
  ASSERT_TRUE(first->Contains());
  first->AddGeneral(state::GeneralMgr::Instance()->GetGeneralResponse(190002), nullptr);
  EXPECT_EQ(first->Slot()->Item()->GeneralId(), 190001) << "a held slot takes no second card";

  // Both cells change, but only the one that gives the card up reports: changes is {0} with no 1.
  // The AddGeneral calls before it added no entry either.
  first->Slot()->Swap(*second);  // a drop on the free cell
  EXPECT_FALSE(first->Contains());
  EXPECT_TRUE(second->Contains());
  EXPECT_EQ(changes, (std::vector<int>{0}));

  // One tap yields one entry in each list: the card's general id in taps and cell 1 in changes, so
  // the tap removes the general without a second report.
  second->Slot()->OnFunction();  // a tap takes the general out
  EXPECT_EQ(taps, (std::vector<int>{190001}));
  EXPECT_FALSE(second->Contains());
  EXPECT_EQ(changes, (std::vector<int>{0, 1}));

  SetText(21702, "Level {0}");
  // The 30 fills the {0} of text 21702, giving "Level 30".
  first->SetLockState(true, 30);
  EXPECT_EQ(LabelText(*first->RefData(), EmbattleCellItem::TextLabel), "Level 30");
  // A general kept in the locked cell covers its lock text, which comes back once he leaves.
  first->AddGeneral(state::GeneralMgr::Instance()->GetGeneralResponse(190001), nullptr);
  // The lock text is covered by setting its alpha to 0, so the label keeps its words and needs
  // only its alpha back once the general is removed.
  EXPECT_EQ(VTRefDataExtension::GetAlpha(*first->RefData(), EmbattleCellItem::TextLabel), 0.0f);
  first->RemoveGeneral(false);
  EXPECT_EQ(VTRefDataExtension::GetAlpha(*first->RefData(), EmbattleCellItem::TextLabel), 1.0f);
}

TEST_F(FormationTest, AConditionsShortcutNamesTheGeneral) {
  auto row = MakePtr<data::EmbattleConditionItem>();
  row->SetDesc("Only cavalry");
  // Each # stands for the general's id. The command has two of them, so replacing only the first
  // would fail the check below.
  row->SetGotoCmd(R"({"cmd": "general", "id": #, "again": #})");
  Ref<engine::SceneObject> node = Scene().CreateObject("row", Holder());
  vt::testing::ScreenBuilder b(Scene(), *node, kUILayer);
  b.Label(EmbattleConditionItemView::TextLabel);
  b.Node(EmbattleConditionItemView::ShortcutButton);
  Ref<EmbattleConditionItemView> view = node->AddComponent<EmbattleConditionItemView>();
  view->GeneralId = 7;
  view->SetVTThriftData(row);
  EXPECT_EQ(view->GetGotoCmd(), R"({"cmd": "general", "id": 7, "again": 7})");
  EXPECT_TRUE(Shown(*view->RefData(), EmbattleConditionItemView::ShortcutButton));
  view->_OnFunction(1);
  EXPECT_EQ(Screens().GotoTexts().size(), 1u);

  auto plain = MakePtr<data::EmbattleConditionItem>();
  plain->SetDesc("Level 30");
  // The same view is filled again, so the button and command of the row before must not linger:
  // the button hides and the count of goto texts stays at 1.
  view->SetVTThriftData(plain);
  EXPECT_FALSE(Shown(*view->RefData(), EmbattleConditionItemView::ShortcutButton));
  view->_OnFunction(1);
  EXPECT_EQ(Screens().GotoTexts().size(), 1u) << "a row without a command ignores taps";
}

}  // namespace
}  // namespace vt::ui::testing
