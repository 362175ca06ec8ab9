/*
 * Drives the dungeon panel the way a session would: a test builds a server answer with General,
 * DungeonMap and State, pushes it through Answer, clicks entries, and then reads the widgets, the
 * recorded requests and the queued messages. The fixture opens a fresh panel per test, with the
 * player's progress fixed at dungeon 1, map 2. Folding and unfolding run over frames, so several
 * checks depend on stepping the scene first.
 */
#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "features/army/formation/formation_editor_settings.h"
#include "features/dungeon_city/dungeon_city_install.h"
#include "features/dungeon_city/panels/dungeon_panel_items.h"
#include "features/dungeon_city/panels/vtq_dungeon_panel.h"
#include "protocol/dungeon/dungeon_city.h"
#include "protocol/item/resource.h"
#include "protocol/message_ids.h"
#include "protocol/session/hints.h"
#include "resources/dialogs/dialog_mgr.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::dungeon_city {
namespace {

using messages::PlayerAttribute;
using messages::VTQ_DungeonAllResponse;
using messages::VTQ_DungeonGeneralResponse;
using messages::VTQ_DungeonMapResponse;
using messages::VTQ_DungeonRequest;
using Panel = VTQDungeonPanel;

struct Stage {
  // As the tests use it, 2 is a beaten stage (AttackedSprite shown), 1 is the one open to attack,
  // and 0 is not reached yet.
  int32_t state;
  bool boss = false;
};

Ptr<VTQ_DungeonGeneralResponse> General(int32_t id, Stage stage) {
  auto general = MakePtr<VTQ_DungeonGeneralResponse>();
  general->SetDungeon_general_id(id);
  general->SetDungeon_general_name(protocol::String("General " + std::to_string(id)));
  general->SetState(stage.state);
  general->SetIsBoss(stage.boss);
  return general;
}

// Map `mapId` of dungeon 1; unfolded when it has stages, with an award when `award` is set.
Ptr<VTQ_DungeonMapResponse> DungeonMap(int32_t mapId, const std::vector<Stage>& stages = {},
                                       bool award = false, bool unfolded = false) {
  auto map = MakePtr<VTQ_DungeonMapResponse>();
  map->SetDungeon_id(1);
  map->SetDungeon_map_id(mapId);
  map->SetDungeon_map_name(protocol::String("Map " + std::to_string(mapId)));
  // Ten levels per map id, so map 3 requires level 30, the number the locked line must show.
  map->SetRequiredLevel(mapId * 10);
  // An unset general list and an empty one mean different things to the panel: without a list the
  // map stays a plain line, while an empty list still unfolds it. `unfolded` forces the empty list
  // for a map that has only an award.
  if (unfolded || !stages.empty()) {
    auto generals = List<Ptr<VTQ_DungeonGeneralResponse>>::Make();
    int32_t id = mapId * 100;
    // Ids count up from mapId * 100 + 1, so the three stages of map 2 are 201, 202 and 203. The
    // sweep tests rely on this to address a stage by id.
    for (Stage stage : stages) generals.Add(General(++id, stage));
    map->SetListGeneral(generals);
  }
  if (award) {
    auto silver = MakePtr<messages::VTQ_ResourceResponse>();
    silver->SetType(1);
    silver->SetNum(2000);
    map->SetAward(List<Ptr<messages::VTQ_ResourceResponse>>{silver});
  }
  return map;
}

Ptr<VTQ_DungeonAllResponse> State(List<Ptr<VTQ_DungeonMapResponse>> maps) {
  auto answer = MakePtr<VTQ_DungeonAllResponse>();
  answer->SetRespType(Panel::DungeonState);
  answer->SetDungeonMapList(std::move(maps));
  return answer;
}

class DungeonPanelTest : public vt::testing::FeatureTest {
 protected:
  // The feature's components are registered here because the constructor runs before SetUp, which
  // opens the template that needs them.
  DungeonPanelTest() { Install(Scene().Registry()); }
  void SetUp() override {
    // Texts and progress are in place before the panel opens. Known strings let the tests spell
    // out the full expected message.
    SetText(Panel::kSweepRewardText, "Swept: ");
    SetText(Panel::kBossNotPassedText, "Boss first");
    SetText(DungeonListItem::kRequiredLevelText, "Needs level {0}");
    SetAttribute(PlayerAttribute::dungeon_id, 1);
    SetAttribute(PlayerAttribute::dungeon_map_id, 2);
    resources::DialogMgr::Instance()->SetPriority(resources::DialogMgr::kPoppingPriority);
    panel =
        RefCast<Panel>(OpenTemplate(Panel::kSceneId, vt::testing::PackedTemplate(Panel::kSceneId)));
    // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use `panel`
    // without checking it.
    ASSERT_TRUE(panel);
  }
  // Steps once after the push, so callers can check the result straight away.
  void Answer(const Ptr<VTQ_DungeonAllResponse>& answer) {
    Push(messages::ResponseId::DungeonAll, answer);
    Step();
  }
  // Reading does not use the requests up: the tests call this repeatedly and index into the same
  // growing list.
  std::vector<Ptr<VTQ_DungeonRequest>> Sent() {
    return Requests<VTQ_DungeonRequest>(messages::RequestId::Dungeon);
  }
  // The plain line of map `mapId`.
  Ref<DungeonListItem> Line(int32_t mapId) {
    // Matches by map id alone and returns the first hit, so two dungeons sharing a map id are not
    // told apart. Null when no line matches.
    for (const Ref<engine::SceneObject>& entry : panel->Entries()) {
      Ref<DungeonListItem> line = entry ? entry->GetComponent<DungeonListItem>() : nullptr;
      if (line && line->Data() && line->Data()->Dungeon_map_id() == mapId) return line;
    }
    return nullptr;
  }
  std::vector<Ref<DungeonItem>> Stages() {
    std::vector<Ref<DungeonItem>> stages;
    for (const Ref<engine::SceneObject>& entry : panel->ExtendItem->Entries()) {
      // The award sits among the strip's entries too but is no DungeonItem, so it is skipped and
      // the indexes follow the order of the generals.
      if (Ref<DungeonItem> stage = entry ? entry->GetComponent<DungeonItem>() : nullptr)
        stages.push_back(stage);
    }
    return stages;
  }
  // The messages queued (no dialog host shows them here).
  std::vector<std::string> Messages() {
    std::vector<std::string> texts;
    for (const auto& item : resources::DialogMgr::Instance()->Items()) {
      // Dialogs carrying other data are passed over. Messages stay queued, so a later call still
      // returns the earlier ones.
      if (auto warning = PtrCast<messages::WarningResponse>(item->data))
        texts.push_back(warning->WarningContent().Str());
    }
    return texts;
  }

  Ref<Panel> panel;
};

TEST_F(DungeonPanelTest, TheCurrentMapUnfoldsInPlaceOfItsLineAndTheOthersShowTheirProgress) {
  Answer(State({DungeonMap(1), DungeonMap(2, {{2}, {1}, {0, true}}, true), DungeonMap(3)}));
  ASSERT_TRUE(panel->ExtendItem);
  ASSERT_TRUE(panel->FakeDungeonItem);
  EXPECT_EQ(panel->CurrentMapdata->Dungeon_map_id(), 2);
  // Two plain lines for maps 1 and 3, plus both the strip and the fake line for map 2.
  EXPECT_EQ(panel->Entries().size(), 4u);
  EXPECT_FALSE(panel->ExtendItem->Object().ActiveSelf());
  EXPECT_TRUE(panel->FakeDungeonItem->Object().ActiveSelf());
  EXPECT_EQ(panel->FakeDungeonItem->NameLabel->text(), "Map 2");
  // Until the unfolding ends the fake line stands in for the strip; 40 frames are enough for the
  // two to swap.
  StepFrames(40);
  EXPECT_TRUE(panel->ExtendItem->Object().ActiveSelf());
  EXPECT_FALSE(panel->FakeDungeonItem->Object().ActiveSelf());

  // Three generals and the award: 3 x 98 + 28 + 98 wide, the title over its middle.
  EXPECT_EQ(panel->ExtendItem->BgSprite->width(), 420);
  EXPECT_EQ(panel->ExtendItem->TitleLabel->GetTransform().LocalPosition().x, 210);
  ASSERT_EQ(Stages().size(), 3u);
  EXPECT_EQ(Stages()[2]->BgSprite->spriteName(), DungeonItem::kBossFrame);
  EXPECT_EQ(Stages()[0]->BgSprite->spriteName(), DungeonItem::kNormalFrame);
  EXPECT_TRUE(Stages()[0]->AttackedSprite->Object().ActiveSelf());
  EXPECT_FALSE(Stages()[1]->AttackedSprite->Object().ActiveSelf());

  // Map 1 is reached; map 3 lies beyond the map progress and is greyed with its level.
  Ref<DungeonListItem> reached = Line(1);
  Ref<DungeonListItem> locked = Line(3);
  ASSERT_TRUE(reached && locked);
  EXPECT_TRUE(reached->States->Object().ActiveSelf());
  EXPECT_FALSE(reached->RequrieLevel->Object().ActiveSelf());
  EXPECT_EQ(reached->NameLabel->color(), reached->OriginColor);
  EXPECT_FALSE(locked->States->Object().ActiveSelf());
  EXPECT_EQ(locked->RequrieLevel->text(), "Needs level 30");
  EXPECT_EQ(locked->NameLabel->color(), DungeonListItem::kLockedColor);
}

TEST_F(DungeonPanelTest, TheStripIsAsWideAsItsEntries) {
  struct Case {
    std::vector<Stage> stages;
    bool award;
    int width;
  };
  // By the same sum, 98 per general or award plus 28: 2 x 98 + 28 = 224, and a single entry of
  // either kind gives 98 + 28 = 126. All three answers go to one panel, so the strip must also
  // resize when its map is replaced.
  for (const Case& c :
       {Case{{{1}, {0}}, false, 224}, Case{{{1}}, false, 126}, Case{{}, true, 126}}) {
    Answer(State({DungeonMap(2, c.stages, c.award, true)}));
    ASSERT_TRUE(panel->ExtendItem);
    EXPECT_EQ(panel->ExtendItem->BgSprite->width(), c.width);
    EXPECT_EQ(panel->ExtendItem->TitleLabel->GetTransform().LocalPosition().x, c.width / 2);
  }
}

TEST_F(DungeonPanelTest, OnlyAMapWithinBothProgressesIsChosen) {
  // Map 2 of dungeon 1 is reached; a map of a later dungeon, or a later map, is not.
  auto laterDungeon = DungeonMap(1);
  // Its map id 1 is within the map progress, so the dungeon id alone must rule it out.
  laterDungeon->SetDungeon_id(2);
  Answer(State({DungeonMap(2), laterDungeon, DungeonMap(3)}));
  Line(2)->OnClick();
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Sent()[0]->ReqType(), Panel::ChooseMapReq);
  EXPECT_EQ(Sent()[0]->Dungeon_map_id(), 2);
  for (const Ref<engine::SceneObject>& entry : panel->Entries()) {
    Ref<DungeonListItem> line = entry->GetComponent<DungeonListItem>();
    // No map here has a general list, so every entry is a plain line and the component can be used
    // unchecked. The other two clicks must leave both the request count and SuppressData as they
    // were.
    if (line != Line(2)) line->OnClick();
  }
  EXPECT_EQ(Sent().size(), 1u);
  EXPECT_EQ(panel->SuppressData->Dungeon_map_id(), 2);
  EXPECT_FALSE(Line(3)->States->Object().ActiveSelf());
}

TEST_F(DungeonPanelTest, OnlyTheCurrentStageOpensTheEditor) {
  int editors = 0;
  Openable(army::kFormationEditorScene, [&] { ++editors; });
  Answer(State({DungeonMap(2, {{2}, {1}, {0, true}}, true)}));
  StepFrames(40);
  // Stage 0 is already beaten and stage 2 is not reached; neither may open the editor.
  for (int i : {0, 2}) Stages()[i]->OnClick();
  EXPECT_EQ(editors, 0);
  Stages()[1]->OnClick();
  EXPECT_EQ(editors, 1);
}

TEST_F(DungeonPanelTest, TheAwardWaitsForThePassedBossThenFoldsAndAsksAgain) {
  Answer(State({DungeonMap(2, {{2}, {2}, {1, true}}, true)}));
  StepFrames(40);
  Ref<DungeonRewardItem> award;
  for (const Ref<engine::SceneObject>& entry : panel->ExtendItem->Entries()) {
    if (auto found = entry->GetComponent<DungeonRewardItem>()) award = found;
  }
  ASSERT_TRUE(award);
  award->OnClick();
  // The boss is still at state 1, so the click queues the refusal and sends nothing.
  EXPECT_EQ(Messages(), std::vector<std::string>{"Boss first"});
  EXPECT_TRUE(Sent().empty());

  // A sweep result refills the boss's entry, whose pass lets the award go.
  auto swept = MakePtr<VTQ_DungeonAllResponse>();
  swept->SetRespType(Panel::SweepResult);
  // Id 203 is the third general of map 2, the boss, now at state 2.
  swept->SetDungeonGeneral(General(203, {2, true}));
  Answer(swept);
  // The one message is still the earlier refusal.
  EXPECT_EQ(Messages().size(), 1u) << "a sweep without a reward shows no number";
  EXPECT_TRUE(panel->ExtendItem->GetCurrentBossState());
  award->OnClick();
  // The click starts the fold, and these frames let it finish. The award request must come before
  // the request for the dungeon's new state.
  StepFrames(20);
  ASSERT_EQ(Sent().size(), 2u);
  EXPECT_EQ(Sent()[0]->ReqType(), Panel::TakeAwardReq);
  EXPECT_EQ(Sent()[0]->Dungeon_map_id(), 2);
  EXPECT_EQ(Sent()[1]->ReqType(), Panel::DungeonReq);
  EXPECT_TRUE(panel->FakeDungeonItem->Object().ActiveSelf());
  EXPECT_FALSE(panel->ExtendItem->Object().ActiveSelf());
}

TEST_F(DungeonPanelTest, ASweepShowsItsFirstRewardAndRefillsItsStage) {
  Answer(State({DungeonMap(2, {{1}, {0, true}}, false)}));
  StepFrames(40);
  auto swept = MakePtr<VTQ_DungeonAllResponse>();
  swept->SetRespType(Panel::SweepResult);
  // Id 201 is the first stage, moving from 1 to 2. Its neighbour 202 must keep its look.
  Ptr<VTQ_DungeonGeneralResponse> stage = General(201, {2});
  auto silver = MakePtr<messages::VTQ_ResourceResponse>();
  silver->SetType(1);
  silver->SetNum(1200);
  stage->SetResourceResponseList(List<Ptr<messages::VTQ_ResourceResponse>>{silver});
  swept->SetDungeonGeneral(stage);
  Answer(swept);
  EXPECT_EQ(Messages(), std::vector<std::string>{"Swept: 1200"});
  EXPECT_TRUE(Stages()[0]->AttackedSprite->Object().ActiveSelf());
  EXPECT_FALSE(Stages()[1]->AttackedSprite->Object().ActiveSelf());
}

TEST_F(DungeonPanelTest, ADungeonWithoutACurrentMapHasNoAwardToTake) {
  // Progress points at map 2, but neither map carries a general list, so no strip is built and
  // going back has no award to request.
  Answer(State({DungeonMap(1), DungeonMap(2)}));
  EXPECT_FALSE(panel->ExtendItem);
  EXPECT_EQ(panel->Entries().size(), 2u);
  panel->OnBack();
  EXPECT_TRUE(Sent().empty());
}

}  // namespace
}  // namespace vt::dungeon_city
