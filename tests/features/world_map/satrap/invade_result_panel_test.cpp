#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "features/world_map/satrap/invade_result_panel.h"
#include "features/world_map/satrap/occupy_troops_view.h"
#include "features/world_map/satrap/satrap_ctrl.h"
#include "features/world_map/world_map_install.h"
#include "protocol/dungeon/world_map.h"
#include "protocol/general/general.h"
#include "protocol/general/general_attribute.h"
#include "protocol/item/resource.h"
#include "support/feature_test.h"
#include "support/log_expectations.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/view_utils.h"
#include "ui/framework/components/view_utils_load.h"
#include "ui/toolkit/core/ui_widget.h"

namespace vt::world_map {
namespace {

using core::VTRefDataBaseExtension;
using messages::PlayerAttribute;
using messages::RequestId;
using messages::ResponseId;
using messages::VTQ_GeneralResponse;
using messages::VTQ_WorldMapRequest;
using messages::VTQ_WorldMapResponse;
using Panel = SatrapExpulsionOrInvadeResultPanel;
using Item = SatrapExpulsionOrInvadeGeneralItem;

constexpr int kHp = 47;
constexpr int kMaxHp = 4;

// A general with `hp` of `most` hit points; without attributes when `most` is negative.
Ptr<VTQ_GeneralResponse> General(int32_t id, int64_t hp, int64_t most) {
  auto general = MakePtr<VTQ_GeneralResponse>();
  general->SetGeneral_id(id);
  if (most < 0) return general;
  auto attributes = List<Ptr<messages::UpdateGeneralAttributeResponse>>::Make();
  for (auto [attribute, value] : {std::pair<int, int64_t>{kHp, hp}, {kMaxHp, most}}) {
    auto entry = MakePtr<messages::UpdateGeneralAttributeResponse>();
    entry->SetAttribute_id(static_cast<int16_t>(attribute));
    entry->SetAttribute_value_long(value);
    attributes.Add(entry);
  }
  general->SetAttributeList(attributes);
  return general;
}

List<Ptr<messages::VTQ_ResourceResponse>> Cells(int count) {
  auto cells = List<Ptr<messages::VTQ_ResourceResponse>>::Make();
  for (int k = 0; k < count; ++k) {
    auto cell = MakePtr<messages::VTQ_ResourceResponse>();
    cell->SetType(2);
    cell->SetNum(100 * (k + 1));
    cells.Add(cell);
  }
  return cells;
}

Ptr<VTQ_WorldMapResponse> Battle(int8_t state) {
  auto reply = MakePtr<VTQ_WorldMapResponse>();
  reply->SetRespType(5);
  reply->SetState(state);
  reply->SetFight_id(77000000001LL);
  reply->SetFightDesc(protocol::String("Wancheng fell after three charges"));
  reply->SetAttankName(protocol::String("{0} Cao [Wei]"));
  reply->SetDefendName(protocol::String("Liu Bei"));
  reply->SetAttankGeneralList(List<Ptr<VTQ_GeneralResponse>>({General(1, 60, 100)}));
  reply->SetDefendGeneralList(List<Ptr<VTQ_GeneralResponse>>(
      {General(11, 50, 100), General(12, 0, 100), General(13, 80, 100), General(14, 0, -1),
       General(15, 30, 0)}));
  reply->SetResourceList(Cells(2));
  reply->SetOccupyOutputResourceList(Cells(3));
  return reply;
}

// The panel from its packed template under a mount of its own, as a host screen loads it.
class InvadeResultPanelTest : public vt::testing::FeatureTest {
 protected:
  InvadeResultPanelTest() {
    InstallResponseCases();
    Panel::Describe(Scene().Registry());
    OccupyTroopsView::Describe(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    SetAttribute(PlayerAttribute::max_embattle_count, 5);
    Openable(OccupyTroopsView::kSceneId, [this] {
      troops = RefCast<OccupyTroopsView>(OpenTemplate(
          OccupyTroopsView::kSceneId, vt::testing::PackedTemplate(OccupyTroopsView::kSceneId),
          Row(OccupyTroopsView::kSceneId, {ResponseId::WorldMap})));
    });
  }
  ~InvadeResultPanelTest() override {
    vt::testing::PackedComponents::Uninstall();
    UninstallResponseCases();
    SatrapCtrl::Instance()->OnSingletonReset();
  }

  Ref<Panel> Load() {
    Ref<engine::SceneObject> mount = Scene().CreateObject("mount");
    Ref<Panel> loaded;
    ui::ViewUtils::LoadComponent<Panel>(Panel::kComponentId,
                                        Ref<engine::Transform>(&mount->GetTransform()),
                                        [&loaded](const Ref<Panel>& panel) { loaded = panel; });
    StepFrames(2);
    return loaded;
  }
  bool Shown(Panel& panel, int id) {
    return VTRefDataBaseExtension::GetVisible(*panel.RefData(), id, true);
  }
  std::string Text(Panel& panel, int id) {
    const std::string* text = ui::VTRefDataExtension::GetText(*panel.RefData(), id);
    return text ? *text : std::string();
  }
  static int Active(const auto& items) {
    int count = 0;
    for (const auto& item : items) count += item && item->Object().ActiveSelf();
    return count;
  }
  std::vector<Ptr<VTQ_WorldMapRequest>> Sent(int8_t op) {
    std::vector<Ptr<VTQ_WorldMapRequest>> found;
    for (const auto& r : Requests<VTQ_WorldMapRequest>(RequestId::WorldMap))
      if (r->ReqType() == op) found.push_back(r);
    return found;
  }

  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
  Ref<OccupyTroopsView> troops;
  // The general cards' portraits are not cached in these tests.
  vt::testing::AllowLoggedErrors portraits;
};

// Without attributes a general is left out; the defeated come first as received, then the
// strongest; a general without most hit points counts as having none left, not as a quotient.
TEST(InvadeResultOrder, DefeatedFirstThenByStrengthLeft) {
  auto shown = Panel::ShownOrder(Battle(1)->DefendGeneralList());
  std::vector<int32_t> ids;
  for (const auto& general : shown) ids.push_back(general->General_id());
  EXPECT_EQ(ids, (std::vector<int32_t>{12, 13, 11, 15}));
  EXPECT_EQ(Panel::ShownOrder(nullptr).Count(), 0);
}

TEST(InvadeResultCards, TheCardFollowsTheSeatsAndTheGeneralsKind) {
  VTQ_GeneralResponse plain;
  VTQ_GeneralResponse child;
  child.SetGeneralType(1);
  EXPECT_EQ(Item::CardTemplate(plain, 5), Item::kCard);
  EXPECT_EQ(Item::CardTemplate(plain, 6), Item::kWideCard);
  EXPECT_EQ(Item::CardTemplate(child, 6), Item::kChildCard);
}

// A won invasion: the battle text, both sides, the rewards and the yield, then Occupy hands the
// city, the attacked player and the time left to the troop panel, which asks for the troops.
TEST_F(InvadeResultPanelTest, AWonInvasionOccupiesThroughTheTroopPanel) {
  Ref<Panel> panel = Load();
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->EmbattleCount(), Panel::kUnsetSeats);
  panel->Init(Battle(1), Panel::Invasion);
  panel->CountDownTime = 300;
  panel->DungeonId = 7;
  panel->AttackedId = 2002;
  StepFrames(2);
  EXPECT_EQ(panel->EmbattleCount(), 5);
  EXPECT_TRUE(Shown(*panel, Panel::WonPicture));
  EXPECT_FALSE(Shown(*panel, Panel::LostPicture));
  EXPECT_TRUE(Shown(*panel, Panel::OccupyButton));
  EXPECT_TRUE(Shown(*panel, Panel::RewardPart));
  EXPECT_EQ(Text(*panel, Panel::WonText), "Wancheng fell after three charges");
  EXPECT_EQ(Text(*panel, Panel::AttackerName), "{0} Cao [Wei]");
  EXPECT_EQ(Active(panel->attankGeneralItems), 1);
  EXPECT_EQ(Active(panel->defendGeneralItems), 4);
  EXPECT_EQ(Active(panel->outputItems), 2);
  EXPECT_EQ(Active(panel->occupyOutputItems), 3);
  // The layout is made once: a second fill clones no further seat frames.
  // The row holds the hidden frame it copies besides the shown ones.
  auto seats = [&] {
    engine::Transform* row = panel->RefData()->GetEngineElementTransform(Panel::AttackerSeats);
    int shown = 0;
    for (int i = 0; i < row->ChildCount(); ++i) shown += row->GetChild(i).Object().ActiveSelf();
    return shown;
  };
  const int frames = seats();
  EXPECT_EQ(frames, 5);  // one frame per seat
  panel->Init(Battle(1), Panel::Invasion);
  EXPECT_EQ(seats(), frames);

  panel->OnFunction(Panel::OccupyCode);
  StepFrames(2);
  EXPECT_FALSE(panel);
  ASSERT_TRUE(troops);
  EXPECT_EQ(troops->OpenType(), OccupyTroopsView::Occupy);
  EXPECT_EQ(troops->CountDownTime(), 300);
  EXPECT_EQ(troops->CurrentOccupyDungeonId(), 7);
  EXPECT_EQ(troops->AttackedId(), 2002);
  EXPECT_EQ(Sent(Panel::kTroopListOp).size(), 1u);
  EXPECT_TRUE(Sent(Panel::kRefreshMapOp).empty());
}

// A won battle's reward title names its spoils whenever the answer brings a reward list, an empty
// one too; without a list the template's title stands.
TEST_F(InvadeResultPanelTest, AWonBattlesRewardTitleFollowsItsRewardList) {
  struct Case {
    int32_t type;
    int rewards;  // -1: the answer has no reward list
    const char* title;
  };
  for (const Case& c :
       {Case{Panel::Invasion, 2, "Spoils of the invasion"},
        Case{Panel::Expulsion, 2, "Spoils of the expulsion"}, Case{Panel::Expulsion, -1, "Rewards"},
        Case{Panel::Invasion, 0, "Spoils of the invasion"}}) {
    SCOPED_TRACE(::testing::Message() << c.type << ", " << c.rewards << " rewards");
    SetStringDict(Panel::kRewardTitles, {{0, protocol::String("Spoils of the invasion")},
                                         {1, protocol::String("Spoils of the expulsion")}});
    Ref<Panel> panel = Load();
    ASSERT_TRUE(panel);
    Ptr<VTQ_WorldMapResponse> battle = Battle(1);
    if (c.rewards < 0) {
      battle->__isset.resourceList = false;
    } else {
      battle->SetResourceList(Cells(c.rewards));
    }
    panel->Init(battle, c.type);
    StepFrames(2);
    EXPECT_TRUE(Shown(*panel, Panel::OutcomePart));
    EXPECT_EQ(Text(*panel, Panel::RewardTitle), c.title);
    EXPECT_EQ(Active(panel->outputItems), std::max(c.rewards, 0));
  }
}

// A seat's dashed frame shows only where no general's card stands, so that no empty box sticks
// out under a card's bar; a later battle with fewer generals shows the frames it leaves empty.
TEST_F(InvadeResultPanelTest, OnlyTheSeatsWithoutACardShowTheirFrames) {
  SetAttribute(PlayerAttribute::max_embattle_count, 5);
  Ref<Panel> panel = Load();
  ASSERT_TRUE(panel);
  auto frames = [&](int seats) {
    std::vector<bool> shown;
    engine::Transform* row = panel->RefData()->GetEngineElementTransform(seats);
    for (int i = 0; i < row->ChildCount(); ++i) {
      engine::SceneObject& frame = row->GetChild(i).Object();
      if (!frame.ActiveSelf()) continue;
      Ref<ui::UIWidget> widget = frame.GetComponent<ui::UIWidget>();
      shown.push_back(widget && widget->alpha() > 0.5f);
    }
    return shown;
  };
  panel->Init(Battle(1), Panel::Invasion);
  StepFrames(2);
  // One attacker; four of the five defenders have attributes and so a card.
  EXPECT_EQ(frames(Panel::AttackerSeats), (std::vector<bool>{false, true, true, true, true}));
  EXPECT_EQ(frames(Panel::DefenderSeats), (std::vector<bool>{false, false, false, false, true}));
  Ptr<VTQ_WorldMapResponse> fewer = Battle(1);
  fewer->SetDefendGeneralList(List<Ptr<VTQ_GeneralResponse>>({General(11, 50, 100)}));
  panel->Init(fewer, Panel::Invasion);
  StepFrames(2);
  EXPECT_EQ(frames(Panel::DefenderSeats), (std::vector<bool>{false, true, true, true, true}));
}

// Five or six seats a side: every general has its card, and every empty seat lies inside its
// side's well, clear of its neighbours, and is drawn above the well, where it lay hidden under it
// with its edge sticking out.
TEST_F(InvadeResultPanelTest, EverySeatLiesInsideItsSidesWellAndAboveIt) {
  for (int count : {5, 6}) {
    SCOPED_TRACE(count);
    SetAttribute(PlayerAttribute::max_embattle_count, count);
    Ref<Panel> panel = Load();
    ASSERT_TRUE(panel);
    panel->Init(Battle(1), Panel::Invasion);
    StepFrames(2);
    // Each general shown has its card, the narrower one with six seats.
    for (const auto& item : panel->attankGeneralItems) {
      if (item && item->Object().ActiveSelf()) EXPECT_TRUE(item->newHalfImageItem);
    }
    Ref<core::IVTRefData> table = panel->RefData();
    for (auto [wellId, seatsId] :
         {std::pair{int(Panel::AttackerWell), int(Panel::AttackerSeats)},
          std::pair{int(Panel::DefenderWell), int(Panel::DefenderSeats)}}) {
      Ref<ui::UIWidget> well =
          table->GetEngineElementSceneObject(wellId)->GetComponentInChildren<ui::UIWidget>();
      ASSERT_TRUE(well);
      const double wellX = well->Object().GetTransform().Position().x;
      engine::Transform* seats = table->GetEngineElementTransform(seatsId);
      ASSERT_EQ(seats->ChildCount(), count);
      double lastRight = -1e9;
      for (int i = 0; i < seats->ChildCount(); ++i) {
        Ref<ui::UIWidget> seat = seats->GetChild(i).Object().GetComponent<ui::UIWidget>();
        ASSERT_TRUE(seat);
        const double x = seat->Object().GetTransform().Position().x;
        EXPECT_GE(x - seat->width() / 2.0, wellX - well->width() / 2.0);
        EXPECT_LE(x + seat->width() / 2.0, wellX + well->width() / 2.0);
        EXPECT_GT(x - seat->width() / 2.0, lastRight);
        lastRight = x + seat->width() / 2.0;
        EXPECT_GT(seat->depth(), well->depth());
      }
    }
  }
}

// Losing hides the outcome and the occupy key; replay sends once a second at most; only a won
// expulsion refreshes the world map when it closes.
TEST_F(InvadeResultPanelTest, LostBattlesReplayOnceASecondAndOnlyAWonExpulsionRefreshesTheMap) {
  struct Case {
    int8_t state;
    int32_t kind;
    bool refresh;
  };
  for (const Case& c : {Case{0, Panel::Invasion, false}, Case{0, Panel::Expulsion, false},
                        Case{1, Panel::Invasion, false}, Case{1, Panel::Expulsion, true}}) {
    SCOPED_TRACE(::testing::Message() << "state " << int(c.state) << " kind " << c.kind);
    Ref<Panel> panel = Load();
    ASSERT_TRUE(panel);
    panel->Init(Battle(c.state), c.kind);
    const bool won = c.state == 1;
    EXPECT_EQ(Shown(*panel, Panel::OccupyButton), won && c.kind == Panel::Invasion);
    EXPECT_EQ(Shown(*panel, Panel::OutcomePart), won);
    EXPECT_EQ(Shown(*panel, Panel::RewardPart), won && c.kind == Panel::Invasion);
    EXPECT_EQ(Shown(*panel, Panel::LostPicture), !won);
    const size_t before = Sent(Panel::kReplayOp).size();
    panel->OnFunction(Panel::ReplayCode);
    panel->OnFunction(Panel::ReplayCode);
    EXPECT_EQ(Sent(Panel::kReplayOp).size(), before + 1);
    StepFrames(70);
    panel->OnFunction(Panel::ReplayCode);
    EXPECT_EQ(Sent(Panel::kReplayOp).size(), before + 2);
    EXPECT_EQ(Sent(Panel::kReplayOp).back()->Fight_id(), 77000000001LL);
    const size_t refreshes = Sent(Panel::kRefreshMapOp).size();
    panel->OnFunction(Panel::CloseCode);
    StepFrames(1);
    EXPECT_FALSE(panel);
    EXPECT_EQ(Sent(Panel::kRefreshMapOp).size(), refreshes + (c.refresh ? 1 : 0));
  }
}

}  // namespace
}  // namespace vt::world_map
