/*
 * Opens the cross-server clan fight window twice, once on a point held by the player's own clan
 * and once on a point held by another, and checks which navigation tabs are active. The fixture
 * supplies the player's clan attribute and a function table with two tab entries. Each pass stores
 * the point in ClanFightCtrl before it opens the window, then selects that point with a text
 * message.
 */
#include <gtest/gtest.h>

#include "features/clan_fight/controller/clan_fight_ctrl.h"
#include "features/clan_fight/troops/clan_fight_garrison.h"
#include "features/cross_server/clan_fight/cross_clan_fight_multi_view.h"
#include "protocol/clan/clan_fight_point.h"
#include "protocol/config/player_state_tables.h"
#include "protocol/session/player_attribute.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::cross_server {
namespace {

using clan_fight::ClanFightCtrl;

constexpr int32_t kOwnClan = 7;
constexpr int32_t kLuoyang = 4;

class CrossClanFightMultiViewTest : public vt::testing::FeatureTest {
 protected:
  CrossClanFightMultiViewTest() {
    clan_fight::ClanFightGarrisonTroopsView::Describe(Scene().Registry());
    CrossClanFightMultiView::Describe(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    SetAttribute(messages::PlayerAttribute::clan, kOwnClan);
    data::FunctionItemList functions;
    auto tabs = Map<int32_t, Ptr<data::FunctionItem>>::Make();
    // Each pair is an entry id and the component its tab names in Cmd, so the first entry reads
    // {"Items":[{"ExtraId":6821101}]}.
    for (auto [id, component] : {std::pair{101401, 6821101}, std::pair{101402, 6821102}}) {
      auto entry = MakePtr<data::FunctionItem>();
      entry->SetId(id);
      entry->SetType(CrossClanFightMultiView::kTabMenuType);
      entry->SetFuncName("Tab");
      entry->SetCmd(R"({"Items":[{"ExtraId":)" + std::to_string(component) + "}]}");
      tabs.Set(id, entry);
    }
    functions.SetItems(tabs);
    tables->Put("FunctionItemList", functions);
  }
  // ClanFightCtrl is a singleton that outlives the fixture, so the point stored by Hold is reset
  // here and does not carry over into a later test.
  ~CrossClanFightMultiViewTest() override {
    vt::testing::PackedComponents::Uninstall();
    ClanFightCtrl::Instance()->OnSingletonReset();
  }

  void Hold(int32_t clanId) {
    auto point = MakePtr<messages::ClanFightPointResponse>();
    point->SetPoint_id(kLuoyang);
    point->SetPointName("Luoyang");
    point->SetClan_id(clanId);
    ClanFightCtrl::Instance()->UpdatePointResponse(point);
  }
  Ref<CrossClanFightMultiView> Open() {
    UseScenario("cross_clan_fight_multi_view.json");
    auto view = RefCast<CrossClanFightMultiView>(
        OpenTemplate(CrossClanFightMultiView::kSceneId,
                     vt::testing::PackedTemplate(CrossClanFightMultiView::kSceneId)));
    StepFrames(4);
    return view;
  }
  std::vector<bool> Shown(const CrossClanFightMultiView& view) {
    std::vector<bool> shown;
    for (const auto& tab : view.NavigationItems()) shown.push_back(tab->Object().ActiveSelf());
    return shown;
  }

  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
};

// Only the first tab is open to a clan that does not hold the point; the title is the point's
// name either way, and a message that is no number leaves the point as it was.
TEST_F(CrossClanFightMultiViewTest, TabsAfterTheFirstNeedThePointHeldByTheOwnClan) {
  // With kOwnClan at 7, the first pass stores holder 7 and expects both tabs, and the second
  // stores 8 and expects only the first.
  for (auto [holder, second] : {std::pair{kOwnClan, true}, std::pair{kOwnClan + 1, false}}) {
    SCOPED_TRACE(holder);
    Hold(holder);
    Ref<CrossClanFightMultiView> view = Open();
    ASSERT_TRUE(view);
    // Both passes expect two items: a tab that is closed to the clan is inactive, not absent, so
    // the flags from Shown line up with the tab positions.
    ASSERT_EQ(view->NavigationItems().size(), 2u);
    view->HandleGotoMsg("4");
    EXPECT_EQ(view->CurrentPoint(), kLuoyang);
    EXPECT_EQ(Shown(*view), (std::vector<bool>{true, second}));
    auto plate = view->RefData()->GetEngineElementSceneObject(CrossClanFightMultiView::TitleLabel);
    ASSERT_TRUE(plate);
    EXPECT_EQ(plate->GetComponentInChildren<ui::UILabel>()->text(), "Luoyang");
    // 4294967296 is 2^32, which would become 0 if it were cut to 32 bits, and the point would then
    // no longer be 4.
    for (const char* other : {"4a", "", "4294967296", "0x4"}) {
      view->HandleGotoMsg(other);
      EXPECT_EQ(view->CurrentPoint(), kLuoyang) << '"' << other << '"';
    }
    view->OnBack();
    StepFrames(4);
  }
}

}  // namespace
}  // namespace vt::cross_server
