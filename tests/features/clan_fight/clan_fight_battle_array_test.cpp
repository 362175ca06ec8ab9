#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "actors/actors_install.h"
#include "features/clan_fight/controller/clan_fight_ctrl.h"
#include "features/clan_fight/formation/clan_fight_battle_array.h"
#include "features/clan_fight/formation/clan_fight_embattle_general_item.h"
#include "features/clan_fight/formation/clan_fight_embattle_menu_item.h"
#include "features/clan_fight/map/clan_fight_map_view.h"
#include "protocol/clan/clan_fight_map.h"
#include "protocol/config/conditions.h"
#include "protocol/session/hints.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/dialogs/vt_dialog_item.h"
#include "state/general_mgr.h"
#include "support/feature_test.h"
#include "support/input_injection.h"
#include "support/log_expectations.h"
#include "support/packed_content.h"
#include "support/screen_test.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/generals/vt_general_icon_item.h"
#include "ui/toolkit/controls/ui_grid.h"
#include "ui/toolkit/controls/ui_toggle.h"
#include "ui/toolkit/core/ui_camera.h"
#include "ui/toolkit/core/ui_widget.h"

namespace vt::clan_fight {
namespace {

using messages::RequestId;
using messages::VTQ_ClanFightRequest;

class ClanFightBattleArrayTest : public vt::testing::FeatureTest {
 protected:
  ClanFightBattleArrayTest() {
    ClanFightMapView::Describe(Scene().Registry());
    ClanFightBattleArray::Describe(Scene().Registry());
    actors::ActorsInstall::InstallComponents(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    runResponseCases = true;
    auto slots = Map<int32_t, protocol::String>::Make();
    for (int32_t slot : {0, 1, 2, 3}) {
      slots.Set(slot, protocol::String(R"({"OpRate":1000})"));
    }
    SetStringDict(ClanFightEmbattleMenuItem::kCellTable, slots);
    Openable(ClanFightBattleArray::kSceneId, [this] {
      OpenTemplate(ClanFightBattleArray::kSceneId,
                   vt::testing::PackedTemplate(ClanFightBattleArray::kSceneId));
    });
  }
  ~ClanFightBattleArrayTest() override {
    vt::testing::PackedComponents::Uninstall();
    ClanFightCtrl::Instance()->OnSingletonReset();
  }

  Ref<ClanFightBattleArray> Editor() { return RefCast<ClanFightBattleArray>(TopScreen()); }
  // The editor opened on the scenario's troop 31, as its formation key opens it.
  Ref<ClanFightBattleArray> OpenOnTroop31() {
    UseScenario("clan_fight_battle_array.json");
    ClanFightCtrl::Instance()->OnEnter();
    AnswerSent();
    StepFrames(2);
    ClanFightCtrl::Instance()->OnEditSelfTeamList(31);
    StepFrames(6);
    return Editor();
  }
  Ref<ClanFightEmbattleCellItem> Slot(int32_t index) {
    return Editor()->RefData()->GetEngineElement<ClanFightEmbattleCellItem>(
        ClanFightBattleArray::FirstSlot + index);
  }

  Ref<ClanFightEmbattleGeneralItem> Placed(int32_t index) {
    return Slot(index)->RefData()->GetEngineElement<ClanFightEmbattleGeneralItem>(
        ClanFightEmbattleCellItem::Portrait);
  }
  // The card the general of slot `index` shows, once it has come from its pool.
  engine::SceneObject& Card(int32_t index) {
    Ref<ui::VTGeneralIconItem> card = Placed(index)->card.item;
    if (!card) throw std::runtime_error("slot " + std::to_string(index) + " shows no card");
    return card->Object();
  }
  // A tap on the card of slot `index`'s general, which the general's own collider takes.
  void TapGeneral(int32_t index) {
    auto widget = Card(index).GetComponentInChildren<ui::UIWidget>();
    ASSERT_TRUE(widget);
    const glm::vec2 at = vt::testing::ScreenMiddle(Camera(), *widget);
    Ref<engine::SceneObject> hit = ui::UICamera::RaycastAll(at);
    ASSERT_TRUE(hit && hit == Ref<engine::SceneObject>(&Placed(index)->Object()))
        << "the card's middle hits " << (hit ? hit->Name() : std::string("nothing"));
    Player().Tap(at.x, at.y);
    Step();
  }

  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
};

// A troop's formation key opens the editor on that troop; its leader is taken out, the best free
// general put in his place, and the troop takes that general's name and power; saved, the
// server's troop list keeps him.
TEST_F(ClanFightBattleArrayTest, ANewLeaderNamesTheTroopAndStaysOnceSaved) {
  vt::testing::ExpectLoggedError portraits("Not found cache generalIcon");
  Ref<ClanFightBattleArray> editor = OpenOnTroop31();
  ASSERT_TRUE(editor);
  ASSERT_TRUE(editor->currentMenu);
  EXPECT_EQ(editor->currentMenu->VTThriftData()->TroopsId(), 31);
  EXPECT_EQ(Slot(0)->GeneralId(), 190001);
  const int64_t before = editor->currentMenu->TotalOp();
  // Slot 3 opens at level 60.
  EXPECT_EQ(Slot(3)->GeneralId(), -1);
  // A tap on the placed general takes him out.
  StepFrames(2);
  TapGeneral(0);
  EXPECT_EQ(Slot(0)->GeneralId(), 0);
  StepFrames(3);
  ASSERT_FALSE(editor->generals.empty());
  Ref<ui::VTGeneralIconItem> best = editor->generals[0];
  EXPECT_EQ(best->GeneralId(), 190012);
  editor->onClickRightGeneral(best);
  EXPECT_EQ(Slot(0)->GeneralId(), 190012);
  EXPECT_EQ(ClanFightCtrl::Instance()->GetEmbattle(31).Get(0), 190012);
  const std::string* name = ui::VTRefDataExtension::GetText(*editor->currentMenu->RefData(),
                                                            ClanFightEmbattleMenuItem::NameLabel);
  ASSERT_TRUE(name);
  EXPECT_EQ(*name, state::GeneralMgr::Instance()->GetGeneralResponse(190012)->Name().Str());
  EXPECT_GT(editor->currentMenu->TotalOp(), before);
  editor->_OnFunction(ClanFightBattleArray::SaveKey);
  std::vector<Ptr<VTQ_ClanFightRequest>> saves;
  for (const auto& r : Requests<VTQ_ClanFightRequest>(RequestId::ClanFight)) {
    if (r->ReqType() == SaveFormationReq) saves.push_back(r);
  }
  ASSERT_EQ(saves.size(), 1u);
  ASSERT_TRUE(saves[0]->General_site().ContainsKey(31));
  EXPECT_EQ(saves[0]->General_site().Get(31).Get(0), 190012);
  EXPECT_EQ(saves[0]->General_site().Count(), 1);
  AnswerSent();
  StepFrames(6);
  // The answer rebuilt the formations from the server's troops: the new leader stayed.
  EXPECT_EQ(ClanFightCtrl::Instance()->GetEmbattle(31).Get(0), 190012);
  EXPECT_EQ(Slot(0)->GeneralId(), 190012);
}

// The scenario's level keeps slots 2 and 3 locked: once slot 1 takes a general, the formation is
// full up to them, and a further tap places nobody and says nothing, a locked slot counting as
// taken.
TEST_F(ClanFightBattleArrayTest, ATapOnAFormationFullUpToItsLockedSlotsIsSilent) {
  vt::testing::ExpectLoggedError portraits("Not found cache generalIcon");
  SetText(ClanFightBattleArray::kNoFreeSlotText, "Every open slot is taken.");
  Ref<ClanFightBattleArray> editor = OpenOnTroop31();
  ASSERT_TRUE(editor && editor->currentMenu);
  ASSERT_GT(Slot(0)->GeneralId(), 0);
  ASSERT_EQ(Slot(2)->GeneralId(), -1);
  ASSERT_EQ(Slot(3)->GeneralId(), -1);
  StepFrames(3);
  ASSERT_FALSE(editor->generals.empty());
  editor->onClickRightGeneral(editor->generals.front());
  const int32_t second = Slot(1)->GeneralId();
  ASSERT_GT(second, 0);
  StepFrames(2);
  editor->onClickRightGeneral(editor->generals.back());
  EXPECT_EQ(Slot(1)->GeneralId(), second);
  EXPECT_EQ(Slot(2)->GeneralId(), -1);
  EXPECT_EQ(Slot(3)->GeneralId(), -1);
  for (const auto& item : resources::DialogMgr::Instance()->Items()) {
    auto warning = item ? PtrCast<messages::WarningResponse>(item->data) : nullptr;
    EXPECT_FALSE(warning && warning->WarningContent().Str() == "Every open slot is taken.");
  }
}

// Withdrawing asks the server to call every troop home; its answer, the troops as it holds
// them, rebuilds the formations, so that an unsaved change is gone.
TEST_F(ClanFightBattleArrayTest, AWithdrawalIsAnsweredWithTheTroopsTheServerHolds) {
  vt::testing::ExpectLoggedError portraits("Not found cache generalIcon");
  Ref<ClanFightBattleArray> editor = OpenOnTroop31();
  ASSERT_TRUE(editor);
  StepFrames(2);
  TapGeneral(0);
  ASSERT_EQ(ClanFightCtrl::Instance()->GetEmbattle(31).Get(0), 0);
  editor->_OnFunction(ClanFightBattleArray::WithdrawKey);
  ASSERT_EQ(Requests<VTQ_ClanFightRequest>(RequestId::ClanFight).back()->ReqType(), 37);
  AnswerSent();
  StepFrames(6);
  EXPECT_EQ(ClanFightCtrl::Instance()->GetEmbattle(31).Get(0), 190001);
}

// The server keeps what a Save sends for any troop, not only the first: the answer and the next
// visit's troop list both carry the new leader, his portrait standing for the troop.
TEST_F(ClanFightBattleArrayTest, ASavedLeaderOfAnyTroopStaysOnTheNextVisit) {
  vt::testing::ExpectLoggedError portraits("Not found cache generalIcon");
  UseScenario("clan_fight_battle_array.json");
  ClanFightCtrl::Instance()->OnEnter();
  AnswerSent();
  StepFrames(2);
  constexpr int32_t kThirdTroop = 33;
  const int32_t oldLeader = ClanFightCtrl::Instance()->GetTroop(kThirdTroop)->General_site().Get(0);
  ClanFightCtrl::Instance()->OnEditSelfTeamList(kThirdTroop);
  StepFrames(6);
  Ref<ClanFightBattleArray> editor = Editor();
  ASSERT_TRUE(editor && editor->currentMenu);
  ASSERT_EQ(editor->currentMenu->VTThriftData()->TroopsId(), kThirdTroop);
  ASSERT_EQ(Slot(0)->GeneralId(), oldLeader);
  StepFrames(2);
  TapGeneral(0);
  StepFrames(3);
  ASSERT_FALSE(editor->generals.empty());
  const int32_t newLeader = editor->generals[0]->GeneralId();
  ASSERT_NE(newLeader, oldLeader);
  editor->onClickRightGeneral(editor->generals[0]);
  ASSERT_EQ(Slot(0)->GeneralId(), newLeader);
  editor->_OnFunction(ClanFightBattleArray::SaveKey);
  AnswerSent();
  StepFrames(6);
  auto leaderOf = [](int32_t troopId) {
    Ptr<messages::ClanFightTroopsResponse> troop = ClanFightCtrl::Instance()->GetTroop(troopId);
    return troop && troop->General_site() ? troop->General_site().Get(0, 0) : 0;
  };
  EXPECT_EQ(leaderOf(kThirdTroop), newLeader);
  EXPECT_EQ(ClanFightCtrl::Instance()->GetTroop(kThirdTroop)->Icon(), newLeader);
  EXPECT_EQ(Slot(0)->GeneralId(), newLeader);
  // The first troop, not edited, keeps its own leader.
  EXPECT_EQ(leaderOf(31), 190001);
  // Left and entered again, the map's troop list still has him.
  ClanFightCtrl::Instance()->OnExit();
  ClanFightCtrl::Instance()->OnEnter();
  AnswerSent();
  StepFrames(2);
  EXPECT_EQ(leaderOf(kThirdTroop), newLeader);
}

// Opened on a troop far down a long list, the list scrolls to bring it into view.
TEST_F(ClanFightBattleArrayTest, TheChosenTroopOfALongListIsScrolledIntoView) {
  vt::testing::ExpectLoggedError portraits("Not found cache generalIcon");
  UseScenario("clan_fight_battle_array.json");
  Ptr<ClanFightCtrl> ctrl = ClanFightCtrl::Instance();
  ctrl->OnEnter();
  AnswerSent();
  StepFrames(2);
  constexpr int32_t kLastTroop = 48;
  for (int32_t id = 41; id <= kLastTroop; ++id) {
    auto troop = MakePtr<messages::ClanFightTroopsResponse>();
    troop->SetTroopsId(id);
    troop->SetState(5);
    troop->SetTroopsName("Troop " + std::to_string(id));
    ctrl->UpdateTroop(troop);
  }
  constexpr int32_t kChosen = 45;
  ctrl->OnEditSelfTeamList(kChosen);
  StepFrames(60);
  Ref<ClanFightBattleArray> editor = Editor();
  ASSERT_TRUE(editor && editor->currentMenu);
  ASSERT_EQ(editor->currentMenu->VTThriftData()->TroopsId(), kChosen);
  EXPECT_TRUE(ui::VTRefDataExtension::IsInHotArea(
      *editor->RefData(), ClanFightBattleArray::TroopPanel, &editor->currentMenu->GetTransform()));
  // The chosen troop alone carries the selection mark; a tap on another moves it there.
  auto marked = [&] {
    std::vector<int32_t> ids;
    for (const auto& menu : editor->menus) {
      auto toggle =
          menu->RefData()->GetEngineElement<ui::UIToggle>(ClanFightEmbattleMenuItem::SelectButton);
      if (menu->Object().ActiveSelf() && toggle && toggle->value()) {
        ids.push_back(menu->VTThriftData()->TroopsId());
      }
    }
    return ids;
  };
  EXPECT_EQ(marked(), std::vector<int32_t>{kChosen});
  // The troop before the chosen one stands in view beside it.
  Ref<ClanFightEmbattleMenuItem> other;
  for (size_t k = 1; k < editor->menus.size(); ++k) {
    if (editor->menus[k] == editor->currentMenu) other = editor->menus[k - 1];
  }
  ASSERT_TRUE(other);
  TapObject(
      *other->RefData()->GetEngineElementSceneObject(ClanFightEmbattleMenuItem::SelectButton));
  StepFrames(2);
  EXPECT_EQ(editor->currentMenu, other);
  EXPECT_EQ(marked(), std::vector<int32_t>{other->VTThriftData()->TroopsId()});
}

// A picked general grows to 1.2 over 0.15 s and a dropped one settles back to 1 over 0.1 s.
TEST_F(ClanFightBattleArrayTest, APickedGeneralGrowsAndADroppedOneSettlesBack) {
  vt::testing::ExpectLoggedError portraits("Not found cache generalIcon");
  Ref<ClanFightBattleArray> editor = OpenOnTroop31();
  ASSERT_TRUE(editor && editor->currentMenu);
  Ref<ClanFightEmbattleGeneralItem> general = Placed(0);
  ASSERT_TRUE(general);
  auto scale = [&] { return general->GetTransform().LocalScale().x; };
  general->DoDragTween(true);
  EXPECT_NEAR(scale(), 1.0, 1e-3);
  StepFrames(2, 0.05);
  EXPECT_GT(scale(), 1.0);
  EXPECT_LT(scale(), ClanFightEmbattleGeneralItem::DragScale);
  StepFrames(4, 0.05);
  EXPECT_NEAR(scale(), ClanFightEmbattleGeneralItem::DragScale, 1e-3);
  general->DoDragTween(false);
  EXPECT_NEAR(scale(), ClanFightEmbattleGeneralItem::DragScale, 1e-3);
  StepFrames(4, 0.05);
  EXPECT_NEAR(scale(), 1.0, 1e-3);
}

// A placed general dragged onto another general trades places with him, so the troop's leader
// and name follow; dragged onto an empty slot he moves there and leaves his own slot empty.
TEST_F(ClanFightBattleArrayTest, DraggingAPlacedGeneralTradesOrMovesHim) {
  vt::testing::ExpectLoggedError portraits("Not found cache generalIcon");
  Ref<ClanFightBattleArray> editor = OpenOnTroop31();
  ASSERT_TRUE(editor && editor->currentMenu);
  ASSERT_EQ(Slot(0)->GeneralId(), 190001);
  StepFrames(3);
  ASSERT_FALSE(editor->generals.empty());
  // The best free general goes into the first empty slot.
  editor->onClickRightGeneral(editor->generals[0]);
  int32_t second = -1;
  for (int32_t k : {1, 2}) {
    if (Slot(k)->GeneralId() > 0) second = k;
  }
  ASSERT_NE(second, -1);
  const int32_t other = Slot(second)->GeneralId();
  auto drag = [&](int32_t from, engine::SceneObject& onto) {
    StepFrames(2);
    engine::SceneObject& general = Card(from);
    glm::vec2 a =
        vt::testing::ScreenMiddle(Camera(), *general.GetComponentInChildren<ui::UIWidget>());
    glm::vec2 b = vt::testing::ScreenMiddle(Camera(), *onto.GetComponentInChildren<ui::UIWidget>());
    Player().Drag(a, b, 8);
    StepFrames(3);
  };
  StepFrames(2);
  drag(second, Card(0));
  EXPECT_EQ(Slot(0)->GeneralId(), other);
  EXPECT_EQ(Slot(second)->GeneralId(), 190001);
  EXPECT_EQ(ClanFightCtrl::Instance()->GetEmbattle(31).Get(0), other);
  const std::string* name = ui::VTRefDataExtension::GetText(*editor->currentMenu->RefData(),
                                                            ClanFightEmbattleMenuItem::NameLabel);
  ASSERT_TRUE(name);
  EXPECT_EQ(*name, state::GeneralMgr::Instance()->GetGeneralResponse(other)->Name().Str());
  // A tap on a placed general takes him out; a general dragged onto the empty slot moves there.
  TapGeneral(second);
  ASSERT_EQ(Slot(second)->GeneralId(), 0);
  drag(0,
       *Slot(second)->RefData()->GetEngineElementSceneObject(ClanFightEmbattleCellItem::Collider));
  EXPECT_EQ(Slot(second)->GeneralId(), other);
  EXPECT_EQ(Slot(0)->GeneralId(), 0);
  EXPECT_EQ(ClanFightCtrl::Instance()->GetEmbattle(31).Get(second), other);
  // The locked slot takes nobody.
  drag(second,
       *Slot(3)->RefData()->GetEngineElementSceneObject(ClanFightEmbattleCellItem::Collider));
  EXPECT_EQ(Slot(3)->GeneralId(), -1);
  EXPECT_EQ(Slot(second)->GeneralId(), other);
}

// The add-troop entry follows the troops as the last cell of their table, a little further down
// (the editor's value 200), however often the table is laid out; the free generals keep the
// roster's order whenever their grid lays them out again, whatever order their cells stand in.
TEST_F(ClanFightBattleArrayTest, TheListsKeepTheirOrderOverEveryLayout) {
  vt::testing::ExpectLoggedError portraits("Not found cache generalIcon");
  Ref<ClanFightBattleArray> editor = OpenOnTroop31();
  ASSERT_TRUE(editor && editor->currentMenu);
  // Two troops leave room for the add-troop entry.
  ClanFightCtrl::TroopList own = ClanFightCtrl::Instance()->SelfTeam();
  while (own.Count() > 2) own.RemoveAt(own.Count() - 1);
  editor->InitMenus(true);
  StepFrames(6);
  Ref<core::IVTRefData> table = editor->RefData();
  auto troops = table->GetEngineElement<ui::UIGrid>(ClanFightBattleArray::TroopTable);
  engine::Transform* add = table->GetEngineElementTransform(ClanFightBattleArray::FewTroopsPart);
  ASSERT_TRUE(troops && add);
  ASSERT_TRUE(add->Object().ActiveSelf());
  engine::Transform& grid = troops->GetTransform();
  EXPECT_EQ(&grid.GetChild(grid.ChildCount() - 1), add);
  Ref<ClanFightEmbattleMenuItem> last;
  for (const auto& menu : editor->menus) {
    if (menu->Object().ActiveSelf()) last = menu;
  }
  ASSERT_TRUE(last);
  const float shift = table->GetElement<float>(ClanFightBattleArray::FewTroopsShift);
  ASSERT_LT(shift, 0);
  for (int pass = 0; pass < 3; ++pass) {
    troops->Reposition();
    EXPECT_DOUBLE_EQ(add->LocalPosition().y,
                     last->GetTransform().LocalPosition().y - troops->cellHeight + shift);
    EXPECT_EQ(add->LocalPosition().z, 0);
  }
  // The generals' cells stand in reverse; the next layout puts them back in the roster's order.
  StepFrames(3);
  auto cells = table->GetEngineElement<ui::UIGrid>(ClanFightBattleArray::GeneralGrid);
  ASSERT_TRUE(cells);
  ASSERT_GE(editor->generals.size(), 2u);
  for (const auto& general : editor->generals) general->GetTransform().SetAsFirstSibling();
  cells->Reposition();
  std::vector<int32_t> laidOut;
  for (engine::Transform* cell : cells->GetChildList()) {
    auto icon = cell->Object().GetComponent<ui::VTGeneralIconItem>();
    if (icon && cell->Object().ActiveSelf()) laidOut.push_back(icon->GeneralId());
  }
  std::vector<int32_t> roster;
  for (const auto& general : editor->generals) roster.push_back(general->GeneralId());
  EXPECT_EQ(laidOut, roster);
  EXPECT_EQ(cells->GetChild(0), &editor->generals[0]->GetTransform());
}

// The slot table is read once from its dictionary and again only when a new dictionary takes
// its place, whose rates then count.
TEST_F(ClanFightBattleArrayTest, TheSlotTableIsReadOnceAndAgainForANewDictionary) {
  auto first = ClanFightEmbattleCellItem::Dict();
  ASSERT_TRUE(first && first.ContainsKey(0));
  EXPECT_EQ(first.Get(0)->OpRate(), 1000);
  EXPECT_TRUE(ClanFightEmbattleCellItem::Dict() == first);
  auto halves = Map<int32_t, protocol::String>::Make();
  for (int32_t slot : {0, 1, 2, 3}) halves.Set(slot, protocol::String(R"({"OpRate":500})"));
  SetStringDict(ClanFightEmbattleMenuItem::kCellTable, halves);
  auto second = ClanFightEmbattleCellItem::Dict();
  EXPECT_FALSE(second == first);
  ASSERT_TRUE(second.ContainsKey(3));
  EXPECT_EQ(second.Get(3)->OpRate(), 500);
}

}  // namespace
}  // namespace vt::clan_fight
