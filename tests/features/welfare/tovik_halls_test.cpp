/*
 * Tests two hall screens whose tabs each load a panel, with the server's part played by pushed
 * answers. A button list comes first and creates the tabs; after a few frames the chosen tab's
 * panel is active and the screen has asked for that tab's halls. A hall list then fills the panel,
 * and a claim sends a second kind of request naming the hall and the tab. The chosen tab is held
 * in a static field that outlives a screen, so one test relies on it and the fixture resets it.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "core/components/vt_ref_data_base_extension.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "features/welfare/halls/tovik_hall_panels.h"
#include "features/welfare/halls/tovik_player_privileges_hall_view.h"
#include "features/welfare/welfare_install.h"
#include "protocol/item/resource.h"
#include "protocol/message_ids.h"
#include "protocol/session/channel_hall.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "support/whole_rows.h"
#include "ui/framework/buttons/vt_guide_notify.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::welfare {
namespace {

using messages::RequestId;
using messages::ResponseId;
using messages::VTQ_LumoHall;
using messages::VTQ_LumoHallbutton;
using messages::VTQ_LumoHallRequest;
using messages::VTQ_LumoHallResponse;
using View = TovikPlayerPrivilegesHallView;
// Each id serves both as the button id sent by the server and as the key under which the screen
// keeps that tab's panel, so lookups and expected requests share it.
constexpr int kOneHall = 6701506;
constexpr int kList = 6701507;
constexpr int kMonthly = 6701508;
constexpr int kRanks = 6701602;

// With chosen empty the answer names no tab, which leaves the choice to what the screen remembers.
Ptr<VTQ_LumoHallResponse> Buttons(const std::vector<int>& ids, std::optional<int> chosen) {
  auto answer = MakePtr<VTQ_LumoHallResponse>();
  answer->SetRespType(View::ButtonList);
  auto list = List<Ptr<VTQ_LumoHallbutton>>::Make();
  for (int id : ids) {
    auto button = MakePtr<VTQ_LumoHallbutton>();
    button->SetButtonID(id);
    button->SetButtonName("Privileges");
    list.Add(button);
  }
  answer->SetHallButtonList(list);
  if (chosen) answer->SetButtonID(*chosen);
  return answer;
}

// Makes one hall per state, in the given order, each with a single reward. The id is raised before
// use, so the halls count from 11: states {2, 0, 1} give halls 11, 12 and 13, named "Hall 11" to
// "Hall 13".
Ptr<VTQ_LumoHallResponse> Halls(const std::vector<int8_t>& states) {
  auto answer = MakePtr<VTQ_LumoHallResponse>();
  answer->SetRespType(View::HallList);
  auto list = List<Ptr<VTQ_LumoHall>>::Make();
  int32_t id = 10;
  for (int8_t state : states) {
    auto hall = MakePtr<VTQ_LumoHall>();
    hall->SetHallID(++id);
    hall->SetHallName("Hall " + std::to_string(id));
    hall->SetHallState(state);
    auto hover = MakePtr<messages::HoverResource>();
    auto reward = MakePtr<messages::VTQ_ResourceResponse>();
    reward->SetResource("Jade");
    reward->SetIcon(2002);
    reward->SetNum(3);
    hover->SetResource(reward);
    hall->SetHoverList({hover});
    list.Add(hall);
  }
  answer->SetHallList(list);
  return answer;
}

class TovikHallsTest : public vt::testing::FeatureTest {
 protected:
  TovikHallsTest() {
    Install(Scene().Registry());
    SetRow(Row(View::kSceneId, {ResponseId::LumoHall}));
    SetRow(Row(TovikPlayerSuperVipHallView::kSceneId, {ResponseId::LumoHall}));
    vt::testing::PackedComponents::Install(components);
    // Static, so a tab chosen in one test would otherwise still be chosen when the next one opens
    // its screen.
    View::s_currentId = 0;
  }
  ~TovikHallsTest() override { vt::testing::PackedComponents::Uninstall(); }
  template <class T = View>
  Ref<T> Open() {
    return RefCast<T>(OpenTemplate(T::kSceneId, vt::testing::PackedTemplate(T::kSceneId)));
  }
  // Returns the requests gathered so far, not just the new ones: after a claim the tab's own
  // request is still at index 0 and the claim is at index 1.
  std::vector<Ptr<VTQ_LumoHallRequest>> Asked() {
    return Requests<VTQ_LumoHallRequest>(RequestId::LumoHall);
  }
  // The panel must exist already, so call this only after a button list has been pushed and frames
  // have been stepped to load it.
  template <class T>
  Ref<T> PanelOf(View& hall, int id) {
    return hall.Panels().at(id)->PanleGo()->GetComponent<T>();
  }
  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
};

TEST_F(TovikHallsTest, TheNamedTabIsChosenOnceAllPanelsHaveLoaded) {
  Ref<View> hall = Open();
  Push(ResponseId::LumoHall, Buttons({kOneHall, kList, kMonthly}, kList));
  StepFrames(3);
  ASSERT_EQ(hall->Panels().size(), 3u);
  EXPECT_FALSE(hall->Panels().at(kOneHall)->PanleGo()->ActiveSelf());
  EXPECT_TRUE(hall->Panels().at(kList)->PanleGo()->ActiveSelf());
  EXPECT_FALSE(hall->Panels().at(kMonthly)->PanleGo()->ActiveSelf());
  // One request for three tabs: only the chosen tab asks for its halls. Type 1 with hall id 0 is
  // this query; a claim uses type 2 and a real hall id.
  ASSERT_EQ(Asked().size(), 1u);
  EXPECT_EQ(Asked()[0]->ReqType(), 1);
  EXPECT_EQ(Asked()[0]->HallID(), 0);
  EXPECT_EQ(Asked()[0]->ButtonID(), kList);
  // Guide ids run on from the first anchor without gaps, in the order of the buttons.
  int anchor = View::kFirstGuideAnchor;
  for (const auto& button : hall->Buttons()) {
    auto trigger =
        button->RefData()->GetEngineElement<ui::VTUIEventTrigger>(ChannelHallButtonItem::Trigger);
    EXPECT_EQ(trigger->Guid(), anchor++);
  }
}

TEST_F(TovikHallsTest, ListRowsCloneTheScreensRowAndShowTheirStates) {
  Ref<View> hall = Open();
  Push(ResponseId::LumoHall, Buttons({kList}, kList));
  StepFrames(3);
  Push(ResponseId::LumoHall, Halls({2, 0, 1}));
  StepFrames(2);
  auto panel = PanelOf<TovikPlayerPrivilegesHall_6701507_Panel>(*hall, kList);
  ASSERT_EQ(panel->Rows().size(), 3u);
  // Expected in row order for the states 2, 0 and 1 pushed above: the button is hidden, shown but
  // disabled, and usable. Part 6 is visible only on the row with state 2.
  const ui::VTUITriggerState states[] = {ui::VTUITriggerState::Hide,
                                         ui::VTUITriggerState::ShowButDisable,
                                         ui::VTUITriggerState::Normal};
  for (size_t k = 0; k < 3; ++k) {
    auto row = panel->Rows()[k];
    auto parts = row->RefData();
    EXPECT_EQ(parts->GetEngineElement<ui::VTUIEventTrigger>(5)->State(), states[k]) << k;
    EXPECT_EQ(core::VTRefDataBaseExtension::GetVisible(*parts, 6, true), k == 0) << k;
    ASSERT_EQ(row->Cells().size(), 1u);
    // Reward cells are enlarged in this list; the super VIP list keeps them at 1.0.
    EXPECT_FLOAT_EQ(row->Cells()[0]->Object().GetTransform().LocalScale().x, 1.2f);
  }
  panel->Rows()[2]->_OnFunction(TovikPlayerPrivilegesHall_6701507_Item::ClaimKey);
  ASSERT_EQ(Asked().size(), 2u);
  EXPECT_EQ(Asked()[1]->ReqType(), 2);
  // Row 2 is the third hall, so its id is 10 + 3 = 13.
  EXPECT_EQ(Asked()[1]->HallID(), 13);
  EXPECT_EQ(Asked()[1]->ButtonID(), kList);
}

// The list shows whole rows: each lies wholly inside the view, clear of its soft edges, or wholly
// past its foot, where the scroll bar tells that more follow.
TEST_F(TovikHallsTest, TheListShowsItsRowsWhole) {
  Ref<View> hall = Open();
  Push(ResponseId::LumoHall, Buttons({kList}, kList));
  StepFrames(3);
  Push(ResponseId::LumoHall, Halls({1, 0, 0, 0, 0}));  // the first to claim is the first row
  StepFrames(5);
  auto panel = PanelOf<TovikPlayerPrivilegesHall_6701507_Panel>(*hall, kList);
  ASSERT_EQ(panel->Rows().size(), 5u);
  Ref<ui::UIPanel> view = panel->RefData()->GetEngineElement<ui::UIPanel>(2);
  ASSERT_TRUE(view);
  // A lower bound, so a view with room for more whole rows passes too.
  EXPECT_GE(vt::testing::WholeRowsOf(*view, panel->Rows()), 2);
}

TEST_F(TovikHallsTest, TheOneHallPanelClaimsItsHall) {
  Ref<View> hall = Open();
  Push(ResponseId::LumoHall, Buttons({kOneHall}, kOneHall));
  StepFrames(3);
  auto panel = PanelOf<TovikPlayerPrivilegesHall_6701506_Panel>(*hall, kOneHall);
  // Nothing to claim before the hall has come.
  panel->_OnFunction(TovikPlayerPrivilegesHall_6701506_Panel::ClaimKey);
  // The single request is the tab's query; the early claim must add nothing.
  EXPECT_EQ(Asked().size(), 1u);
  Push(ResponseId::LumoHall, Halls({1}));
  EXPECT_EQ(panel->RefData()->GetEngineElement<ui::VTUIEventTrigger>(5)->State(),
            ui::VTUITriggerState::Normal);
  panel->_OnFunction(TovikPlayerPrivilegesHall_6701506_Panel::ClaimKey);
  ASSERT_EQ(Asked().size(), 2u);
  EXPECT_EQ(Asked()[1]->HallID(), 11);
  EXPECT_EQ(Asked()[1]->ButtonID(), kOneHall);
}

TEST_F(TovikHallsTest, TheSuperVipHallKeepsTheTabAndNamesRowsByPosition) {
  SetAttribute(messages::PlayerAttribute::superGameLevle, 7);
  {
    // This hall is opened only to choose a tab and is closed again before the other screen opens,
    // so the choice can pass on through the static id alone.
    Ref<View> hall = Open();
    Push(ResponseId::LumoHall, Buttons({kOneHall, kRanks}, kRanks));
    StepFrames(3);
    hall->OnBack();
    StepFrames(2);
  }
  Ref<TovikPlayerSuperVipHallView> vip = Open<TovikPlayerSuperVipHallView>();
  StepFrames(1);
  EXPECT_EQ(TextOf(TovikPlayerSuperVipHallView::LevelLabel), "7");
  // No tab is named here, so the request for kRanks has to come from the remembered choice and not
  // from the first button, kOneHall.
  Push(ResponseId::LumoHall, Buttons({kOneHall, kRanks}, std::nullopt));
  StepFrames(3);
  ASSERT_FALSE(Asked().empty());
  EXPECT_EQ(Asked().back()->ButtonID(), kRanks);
  Push(ResponseId::LumoHall, Halls({0, 1, 2}));
  StepFrames(2);
  auto panel = PanelOf<TovikPlayerSuperVipHall_6701602_Panel>(*vip, kRanks);
  ASSERT_EQ(panel->Rows().size(), 3u);
  for (int k = 0; k < 3; ++k) {
    // The title label's id depends on the row's position: row 0 uses kFirstTitle + 1, row 2 uses
    // kFirstTitle + 3. A row that filled a fixed label would fail from the second row on.
    auto label = panel->Rows()[static_cast<size_t>(k)]->RefData()->GetEngineElement<ui::UILabel>(
        TovikHallListPanel::kFirstTitle + 1 + k);
    EXPECT_EQ(label->text(), "Hall " + std::to_string(11 + k)) << k;
    auto row = panel->Rows()[static_cast<size_t>(k)];
    ASSERT_EQ(row->Cells().size(), 1u) << k;
    // Checks the parents as well: a cell that is active itself but sits under an inactive object
    // would not be seen.
    EXPECT_TRUE(row->Cells()[0]->Object().ActiveInHierarchy()) << k;
    EXPECT_FLOAT_EQ(row->Cells()[0]->Object().GetTransform().LocalScale().x, 1.0f);
  }
}

}  // namespace
}  // namespace vt::welfare
