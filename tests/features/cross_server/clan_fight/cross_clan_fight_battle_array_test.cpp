#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "actors/actors_install.h"
#include "engine/input/collider.h"
#include "engine/scene/transform.h"
#include "features/clan_fight/controller/clan_fight_ctrl.h"
#include "features/clan_fight/controller/clan_fight_kinds.h"
#include "features/clan_fight/formation/clan_fight_battle_array.h"
#include "features/clan_fight/formation/clan_fight_embattle_menu_item.h"
#include "features/clan_fight/map/clan_fight_map_view.h"
#include "features/cross_server/clan_fight/cross_clan_fight_battle_array.h"
#include "features/cross_server/clan_fight/cross_clan_fight_ctrl.h"
#include "features/cross_server/clan_fight/cross_clan_fight_embattle_cell_item.h"
#include "features/cross_server/clan_fight/cross_clan_fight_embattle_menu_item.h"
#include "protocol/config/screen_config.h"
#include "protocol/session/hints.h"
#include "resources/dialogs/dialog_mgr.h"
#include "state/general_mgr.h"
#include "support/feature_test.h"
#include "support/log_expectations.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/generals/vt_general_icon_item.h"
#include "ui/toolkit/core/ui_panel.h"

namespace vt::cross_server {
namespace {

using clan_fight::ClanFightCtrl;
using messages::VTQ_GeneralResponse;

// The clan war's scenario gives troops 31, 32 and 33 ready to edit and troop 34 fallen, led by
// general 190004.
constexpr int32_t kFallenTroop = 34;
constexpr int32_t kFallenLeader = 190004;

class CrossClanFightBattleArrayTest : public vt::testing::FeatureTest {
 protected:
  CrossClanFightBattleArrayTest() {
    clan_fight::ClanFightMapView::Describe(Scene().Registry());
    // The clan war's editor brings its troop entries and soldiers, which this one uses.
    clan_fight::ClanFightBattleArray::Describe(Scene().Registry());
    CrossClanFightBattleArray::Describe(Scene().Registry());
    actors::ActorsInstall::InstallComponents(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    runResponseCases = true;
  }
  ~CrossClanFightBattleArrayTest() override {
    vt::testing::PackedComponents::Uninstall();
    ClanFightCtrl::Instance()->OnSingletonReset();
  }

  // Leaves `count` of the roster's generals free (the strongest), beside the fallen troop's
  // leader; the others are busy elsewhere. Returns the free ones, strongest first.
  std::vector<int32_t> Generals(int count) {
    std::vector<Ptr<VTQ_GeneralResponse>> all;
    for (const auto& general : state::GeneralMgr::Instance()->AllGenerals()) all.push_back(general);
    std::sort(all.begin(), all.end(),
              [](const auto& a, const auto& b) { return state::GeneralMgr::Sort(a, b) < 0; });
    std::vector<int32_t> free;
    for (const auto& general : all) {
      const bool keep =
          general->General_id() == kFallenLeader || static_cast<int>(free.size()) < count;
      general->SetState(keep ? 0 : 1);
      general->SetGeneralType(0);
      if (keep && general->General_id() != kFallenLeader) free.push_back(general->General_id());
    }
    return free;
  }

  // The editor over the clan war's troops, with `generals` free generals.
  Ref<CrossClanFightBattleArray> Open(int generals) {
    UseScenario("clan_fight_battle_array.json");
    ClanFightCtrl::Instance()->OnEnter();
    AnswerSent();
    StepFrames(2);
    free = Generals(generals);
    auto editor = RefCast<CrossClanFightBattleArray>(
        OpenTemplate(CrossClanFightBattleArray::kSceneId,
                     vt::testing::PackedTemplate(CrossClanFightBattleArray::kSceneId)));
    StepFrames(6);
    return editor;
  }
  Ref<CrossClanFightEmbattleCellItem> Slot(CrossClanFightBattleArray& editor, int index) {
    return editor.RefData()->GetEngineElement<CrossClanFightEmbattleCellItem>(
        CrossClanFightBattleArray::FirstSlot + index);
  }
  Ref<CrossClanFightEmbattleGeneralItem> Placed(CrossClanFightBattleArray& editor, int index) {
    return RefCast<CrossClanFightEmbattleGeneralItem>(Slot(editor, index)->GeneralItem());
  }
  // The free generals the right-hand list shows.
  static std::vector<int32_t> Listed(const CrossClanFightBattleArray& editor) {
    std::vector<int32_t> ids;
    for (const auto& icon : editor.generals) {
      if (icon && icon->Object().ActiveSelf()) ids.push_back(icon->GeneralId());
    }
    return ids;
  }

  std::vector<int32_t> free;
  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
};

// One key deals the strongest generals slot by slot over the editable troops, as many troops as
// four generals each allow; the fallen troop keeps its formation and its leader is dealt to
// nobody.
TEST_F(CrossClanFightBattleArrayTest, OneKeyDealsFourGeneralsATroopWhileTheyLast) {
  struct Case {
    int generals;
    size_t filled;
  };
  for (const Case& c : {Case{7, 1}, Case{8, 2}}) {
    SCOPED_TRACE(c.generals);
    vt::testing::ExpectLoggedError portraits("Not found cache generalIcon");
    Ref<CrossClanFightBattleArray> editor = Open(c.generals);
    ASSERT_TRUE(editor);
    ASSERT_EQ(free.size(), static_cast<size_t>(c.generals));
    Ptr<ClanFightCtrl> ctrl = ClanFightCtrl::Instance();
    const Map<int32_t, int32_t> fallen = ctrl->GetEmbattle(kFallenTroop).Copy();
    editor->_OnFunction(CrossClanFightBattleArray::OneKey);
    const std::vector<int32_t> troops = {31, 32, 33};
    for (size_t t = 0; t < troops.size(); ++t) {
      Map<int32_t, int32_t> sites = ctrl->GetEmbattle(troops[t]);
      ASSERT_TRUE(sites);
      if (t >= c.filled) {
        // Left as the server had it: a leader and an empty second slot.
        EXPECT_EQ(sites.Get(1, -1), 0) << "troop " << troops[t] << " was not to be filled";
        continue;
      }
      for (size_t s = 0; s < CrossClanFightBattleArray::MaxEmbattleSum; ++s) {
        EXPECT_EQ(sites.Get(static_cast<int32_t>(s), 0), free[s * c.filled + t])
            << "troop " << troops[t] << " slot " << s;
      }
    }
    EXPECT_EQ(ctrl->GetEmbattle(kFallenTroop).Get(0, 0), fallen.Get(0, 0));
    editor->OnBack();
    StepFrames(4);
    ctrl->OnSingletonReset();
  }
}

// The free generals show from the opening; a soldier-type filter keeps that type until "all"
// lifts it, and a placed general leaves the list.
TEST_F(CrossClanFightBattleArrayTest, TheFreeGeneralsFollowTheFilterAndThePlacedOnesLeave) {
  vt::testing::ExpectLoggedError portraits("Not found cache generalIcon");
  Ref<CrossClanFightBattleArray> editor = Open(9);
  ASSERT_TRUE(editor && editor->currentMenu);
  const std::vector<int32_t> all = Listed(*editor);
  ASSERT_FALSE(all.empty());
  editor->_OnFunction(CrossClanFightBattleArray::AllTypesKey + 1);
  StepFrames(3);
  const std::vector<int32_t> foot = Listed(*editor);
  ASSERT_FALSE(foot.empty());
  EXPECT_LT(foot.size(), all.size());
  for (int32_t id : foot) {
    EXPECT_EQ(state::GeneralMgr::Instance()->GetGeneralResponse(id)->Soldiers_type(), 1) << id;
  }
  editor->_OnFunction(CrossClanFightBattleArray::AllTypesKey);
  StepFrames(3);
  EXPECT_EQ(Listed(*editor), all);
  // A tap on a free general puts him into the selected troop's first empty slot.
  ASSERT_FALSE(editor->generals.empty());
  const int32_t chosen = all.front();
  editor->onClickRightGeneral(editor->generals.front());
  StepFrames(3);
  const std::vector<int32_t> after = Listed(*editor);
  EXPECT_EQ(std::count(after.begin(), after.end(), chosen), 0);
  const int32_t troop = editor->currentMenu->VTThriftData()->TroopsId();
  EXPECT_TRUE(CrossClanFightBattleArray::isInEmbattle(
      chosen, ClanFightCtrl::Instance()->GetEmbattle(troop)));
}

// A placed general dropped on an empty slot moves there, dropped on another general the two
// trade places, and the troop's formation follows; a fallen troop's slots change for nobody.
TEST_F(CrossClanFightBattleArrayTest, PlacedGeneralsMoveAndTradeOnlyInAnEditableTroop) {
  vt::testing::ExpectLoggedError portraits("Not found cache generalIcon");
  Ref<CrossClanFightBattleArray> editor = Open(9);
  ASSERT_TRUE(editor && editor->currentMenu);
  Ptr<ClanFightCtrl> ctrl = ClanFightCtrl::Instance();
  const int32_t troop = editor->currentMenu->VTThriftData()->TroopsId();
  const int32_t leader = Slot(*editor, 0)->GeneralId();
  ASSERT_GT(leader, 0);
  ASSERT_EQ(Slot(*editor, 1)->GeneralId(), 0);
  Placed(*editor, 0)->Swap(*Slot(*editor, 1));
  EXPECT_EQ(Slot(*editor, 0)->GeneralId(), 0);
  EXPECT_EQ(Slot(*editor, 1)->GeneralId(), leader);
  EXPECT_EQ(ctrl->GetEmbattle(troop).Get(1, 0), leader);
  editor->onClickRightGeneral(editor->generals.front());
  const int32_t second = Slot(*editor, 0)->GeneralId();
  ASSERT_GT(second, 0);
  Placed(*editor, 0)->Swap(*Placed(*editor, 1));
  EXPECT_EQ(Slot(*editor, 0)->GeneralId(), leader);
  EXPECT_EQ(Slot(*editor, 1)->GeneralId(), second);
  EXPECT_EQ(ctrl->GetEmbattle(troop).Get(0, 0), leader);
  EXPECT_EQ(ctrl->GetEmbattle(troop).Get(1, 0), second);

  Ref<clan_fight::ClanFightEmbattleMenuItem> fallen;
  for (const auto& entry : editor->menus) {
    if (entry && entry->VTThriftData()->TroopsId() == kFallenTroop) fallen = entry;
  }
  ASSERT_TRUE(fallen);
  editor->OnSelectMenu(fallen);
  ASSERT_EQ(Slot(*editor, 0)->GeneralId(), kFallenLeader);
  Placed(*editor, 0)->Swap(*Slot(*editor, 1));
  Placed(*editor, 0)->OnFunction();
  EXPECT_EQ(Slot(*editor, 0)->GeneralId(), kFallenLeader);
  EXPECT_EQ(ctrl->GetEmbattle(kFallenTroop).Get(0, 0), kFallenLeader);
}

// A placed general shows his card; dragged onto an empty slot he moves there, onto another
// placed general the two trade places, and released anywhere else he springs back to his place
// at his own size. A filled slot leaves the touches to its general.
TEST_F(CrossClanFightBattleArrayTest, ADraggedGeneralMovesTradesOrSpringsBackToHisSlot) {
  vt::testing::ExpectLoggedError portraits("Not found cache generalIcon");
  Ref<CrossClanFightBattleArray> editor = Open(9);
  ASSERT_TRUE(editor && editor->currentMenu);
  const int32_t troop = editor->currentMenu->VTThriftData()->TroopsId();
  const int32_t leader = Slot(*editor, 0)->GeneralId();
  ASSERT_GT(leader, 0);
  ASSERT_EQ(Slot(*editor, 1)->GeneralId(), 0);
  StepFrames(2);
  Ref<ui::VTGeneralIconItem> card = Placed(*editor, 0)->card.item;
  ASSERT_TRUE(card);
  EXPECT_TRUE(card->Object().ActiveSelf());
  EXPECT_TRUE(card->Object().ActiveInHierarchy());
  EXPECT_EQ(card->GeneralId(), leader);
  auto collider = [&](int slot) {
    return Slot(*editor, slot)
        ->RefData()
        ->GetEngineElement<engine::BoxCollider>(CrossClanFightEmbattleCellItem::Collider);
  };
  EXPECT_FALSE(collider(0)->Enabled());
  EXPECT_TRUE(collider(1)->Enabled());

  auto drag = [&](int slot) {
    return Placed(*editor, slot)->Object().GetComponent<CrossClanFightEmbattleDragDropItem>();
  };
  drag(0)->OnDragDropRelease(Ref<engine::SceneObject>(&collider(1)->Object()));
  EXPECT_EQ(Slot(*editor, 0)->GeneralId(), 0);
  EXPECT_EQ(Slot(*editor, 1)->GeneralId(), leader);
  EXPECT_EQ(ClanFightCtrl::Instance()->GetEmbattle(troop).Get(1, 0), leader);
  EXPECT_TRUE(collider(0)->Enabled());

  editor->onClickRightGeneral(editor->generals.front());
  const int32_t second = Slot(*editor, 0)->GeneralId();
  ASSERT_GT(second, 0);
  drag(1)->OnDragDropRelease(Ref<engine::SceneObject>(&Placed(*editor, 0)->Object()));
  EXPECT_EQ(Slot(*editor, 0)->GeneralId(), leader);
  EXPECT_EQ(Slot(*editor, 1)->GeneralId(), second);

  Ref<CrossClanFightEmbattleDragDropItem> carried = drag(1);
  carried->OnDragDropRelease(Ref<engine::SceneObject>(&editor->Object()));
  EXPECT_EQ(Slot(*editor, 1)->GeneralId(), second) << "a drop on nothing changes nothing";
  const glm::dvec3 home = carried->Tran().LocalPosition();
  EXPECT_EQ(home, glm::dvec3(0, 0, 0)) << "the general stands at his slot's origin";
  carried->Tran().SetLocalPosition({30, 20, 0});
  carried->Tran().SetLocalScale({1.2, 1.2, 1});
  carried->OnDragDropEnd(nullptr);
  StepFrames(30);
  EXPECT_EQ(carried->Tran().LocalPosition(), glm::dvec3(0, 0, 0));
  EXPECT_NEAR(carried->Tran().LocalScale().x, 1.0, 1e-3);
}

// A formation whose open slots are all taken says so when another free general is tapped; the
// slots the player's level has not opened stay shut.
TEST_F(CrossClanFightBattleArrayTest, AFullFormationOfOpenSlotsSaysSoAndTheShutSlotsTakeNobody) {
  vt::testing::ExpectLoggedError portraits("Not found cache generalIcon");
  SetText(clan_fight::ClanFightBattleArray::kNoFreeSlotText, "Every open slot is taken.");
  Ref<CrossClanFightBattleArray> editor = Open(9);
  ASSERT_TRUE(editor && editor->currentMenu);
  ASSERT_GT(Slot(*editor, 0)->GeneralId(), 0);
  ASSERT_EQ(Slot(*editor, 2)->GeneralId(), -1) << "the scenario's level keeps slot 2 shut";
  ASSERT_EQ(Slot(*editor, 3)->GeneralId(), -1);
  editor->onClickRightGeneral(editor->generals.front());
  ASSERT_GT(Slot(*editor, 1)->GeneralId(), 0);
  editor->onClickRightGeneral(editor->generals.front());
  EXPECT_EQ(Slot(*editor, 2)->GeneralId(), -1);
  EXPECT_EQ(Slot(*editor, 3)->GeneralId(), -1);
  bool said = false;
  for (const auto& item : resources::DialogMgr::Instance()->Items()) {
    auto warning = item ? PtrCast<messages::WarningResponse>(item->data) : nullptr;
    said = said || (warning && warning->WarningContent().Str() == "Every open slot is taken.");
  }
  EXPECT_TRUE(said);
}

// A siege troop entry counts its starting power and each slot's share of its general's power,
// the siege's own formation deciding who stands where.
TEST_F(CrossClanFightBattleArrayTest, ASiegeTroopEntryCountsTheGeneralsOfTheSiegesFormation) {
  auto slots = Map<int32_t, protocol::String>::Make();
  slots.Set(0, protocol::String(R"({"Index":0,"OpRate":1000})"));
  slots.Set(1, protocol::String(R"({"Index":1,"OpRate":500})"));
  SetStringDict(clan_fight::ClanFightEmbattleMenuItem::kCellTable, slots);
  auto generals = List<Ptr<VTQ_GeneralResponse>>::Make();
  for (auto [id, power] : {std::pair{190101, 4000}, std::pair{190102, 3001}}) {
    auto general = MakePtr<VTQ_GeneralResponse>();
    general->SetGeneral_id(id);
    general->SetGeneral_fighting_capacity_long(power);
    generals.Add(general);
  }
  state::GeneralMgr::Instance()->Init(generals);
  auto sites = Map<int32_t, int32_t>::Make();
  sites.Set(0, 190101);
  sites.Set(1, 190102);
  CrossClanFightCtrl::Instance()->UpdateEmbattle(77, sites);
  auto troop = MakePtr<messages::ClanFightTroopsResponse>();
  troop->SetTroopsId(77);
  troop->SetStartFighting(100);
  troop->SetState(clan_fight::kTroopWithoutPoint);
  auto entry = Scene().CreateObject("entry")->AddComponent<CrossClanFightEmbattleMenuItem>();
  entry->SetVTThriftData(troop);
  entry->UpdateTeamOp();
  EXPECT_EQ(entry->TotalOp(), 100 + 4000 + 1500);
  EXPECT_TRUE(entry->IsCanEdit());
  CrossClanFightCtrl::Instance()->OnSingletonReset();
}

// A troop asked for far down a long list is brought into the list's view.
TEST_F(CrossClanFightBattleArrayTest, TheChosenTroopOfALongListIsScrolledIntoView) {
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
    troop->SetState(clan_fight::kTroopWithoutPoint);
    troop->SetTroopsName("Troop " + std::to_string(id));
    ctrl->UpdateTroop(troop);
  }
  Generals(4);
  auto editor = RefCast<CrossClanFightBattleArray>(
      OpenTemplate(CrossClanFightBattleArray::kSceneId,
                   vt::testing::PackedTemplate(CrossClanFightBattleArray::kSceneId), nullptr,
                   [](ui::VTSceneViewerCore& screen) {
                     if (auto* array = dynamic_cast<CrossClanFightBattleArray*>(&screen)) {
                       array->SelectTroopId = 46;
                     }
                   }));
  StepFrames(60);
  ASSERT_TRUE(editor && editor->currentMenu);
  ASSERT_EQ(editor->currentMenu->VTThriftData()->TroopsId(), 46);
  EXPECT_TRUE(ui::VTRefDataExtension::IsInHotArea(*editor->RefData(),
                                                  CrossClanFightBattleArray::TroopPanel,
                                                  &editor->currentMenu->GetTransform()));
}

// A list that fits its view stays where it starts: the chosen troop is already in sight.
TEST_F(CrossClanFightBattleArrayTest, AShortTroopListStaysWhereItStarts) {
  vt::testing::ExpectLoggedError portraits("Not found cache generalIcon");
  Ref<CrossClanFightBattleArray> editor = Open(4);
  ASSERT_TRUE(editor && editor->currentMenu);
  StepFrames(30);
  auto panel =
      editor->RefData()->GetEngineElement<ui::UIPanel>(CrossClanFightBattleArray::TroopPanel);
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->clipOffset(), glm::vec2(0, 0));
}

// Saved troops come first by id, then troops added in the editor from -1 down; a selection
// asked for by a troop id that is not listed falls back to the first entry.
TEST_F(CrossClanFightBattleArrayTest,
       TroopsAreOrderedSavedFirstAndAnUnknownSelectionTakesTheFirst) {
  std::vector<int32_t> ids = {-2, 33, -1, 31, 32};
  std::sort(ids.begin(), ids.end(), CrossClanFightBattleArray::TroopOrder);
  EXPECT_EQ(ids, (std::vector<int32_t>{31, 32, 33, -1, -2}));

  vt::testing::ExpectLoggedError portraits("Not found cache generalIcon");
  Ref<CrossClanFightBattleArray> editor = Open(4);
  ASSERT_TRUE(editor && editor->currentMenu);
  editor->SelectTroopId = 99;
  editor->InitMenus();
  StepFrames(5);
  ASSERT_TRUE(editor->currentMenu);
  EXPECT_EQ(editor->currentMenu->VTThriftData()->TroopsId(), 31);
  EXPECT_EQ(editor->SelectTroopId, 0);
}

}  // namespace
}  // namespace vt::cross_server
