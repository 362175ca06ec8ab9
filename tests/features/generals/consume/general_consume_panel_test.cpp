/*
 * Drives the soul panel through the life a player gives it: loaded under a bare host view, filled,
 * picked from, closed and opened again. The generals come from the shared general store, while the
 * overview handed to Init brings the help text, the description lines and the costs. So a test
 * fills the store first, then calls Init, then steps frames, since the first filling builds its
 * cards over many of them.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/events/game_event_manager.h"
#include "app/loader/load_under.h"
#include "features/generals/consume/general_consume_panel.h"
#include "features/generals/consume/general_soul_mini_item.h"
#include "features/generals/generals_install.h"
#include "protocol/general/awakening_extras.h"
#include "protocol/general/general.h"
#include "protocol/general/soul.h"
#include "protocol/item/resource.h"
#include "state/general_mgr.h"
#include "support/feature_test.h"
#include "support/log_expectations.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/generals/spirit_skill_item.h"
#include "ui/framework/components/generals/vt_general_icon_item.h"

namespace vt::generals {
namespace {

using messages::VTQ_GeneralResponse;
using Panel = GeneralConsumePanel;

class HostView : public ui::VTSceneViewerNoneResponse {};

// A general whose soul has `skills` fighting-spirit skills.
Ptr<VTQ_GeneralResponse> General(int32_t id, int64_t fighting, int skills) {
  auto general = MakePtr<VTQ_GeneralResponse>();
  general->SetGeneral_id(id);
  general->SetName("General " + std::to_string(id));
  general->SetIcon(190001);
  general->SetGeneral_fighting_capacity_long(fighting);
  auto soul = MakePtr<messages::VTQ_GeneralSoulResponse>(int32_t{3});
  auto list = List<Ptr<messages::VTQ_GeneralSoulSkillResponse>>::Make();
  // Image ids run on from 151, so three skills give 151, 152 and 153. A count of 0 leaves an empty
  // list, which is not the same as a soul that was not sent.
  for (int i = 0; i < skills; ++i) {
    auto skill = MakePtr<messages::VTQ_GeneralSoulSkillResponse>(int32_t{1});
    skill->SetImage_id(151 + i);
    list.Add(skill);
  }
  soul->SetSkillList(list);
  general->SetGeneralSoulResponse(soul);
  return general;
}

Ptr<messages::SoulFullView> Overview(bool withHelp) {
  auto view = MakePtr<messages::SoulFullView>();
  // Left unset, the reply brings no help text, and the panel must keep the one it had.
  if (withHelp) view->SetHaveDesc("Shards feed a soul.");
  view->SetGeneralsSoulDesc({protocol::String("First line"), protocol::String("Second line")});
  auto item = MakePtr<messages::VTQ_ResourceResponse>();
  item->SetResource("Soul Jade");
  item->SetNum(3);
  view->SetItemList({item});
  return view;
}

class ConsumePanelTest : public vt::testing::FeatureTest {
 protected:
  ConsumePanelTest() { Install(Scene().Registry()); }
  void SetUp() override {
    // The packed content must be in place before the panel is loaded by its component id. Install
    // is static, so TearDown takes the content out again for the next test.
    vt::testing::PackedComponents::Install(packed);
    host = OpenScreen<HostView>(160002, [](vt::testing::ScreenBuilder& b) { b.Node(1); });
    app::LoadUnder<Panel>(Panel::kComponentId, *host->RefData()->GetEngineElementTransform(1),
                          Bind(&*host, [this](Ref<Panel> loaded) { panel = loaded; }));
    Step();
    ASSERT_TRUE(panel);
  }
  void TearDown() override { vt::testing::PackedComponents::Uninstall(); }
  void Roster(int count, int32_t firstId = 190001) {
    auto list = List<Ptr<VTQ_GeneralResponse>>::Make();
    // Fighting capacities out of order, so that the panel must sort them.
    for (int i = 0; i < count; ++i) {
      // With 60 generals the capacities are 1000, 1037, 1014, 1051 and so on: 37 and 60 share no
      // factor, so each value from 1000 to 1059 comes once. The skill counts go 1, 2, 3, 1.
      list.Add(General(firstId + i, 1000 + (i * 37) % count, 1 + i % 3));
    }
    state::GeneralMgr::Instance()->Init(list);
  }
  std::vector<int64_t> ShownCapacities() {
    std::vector<int64_t> out;
    for (const auto& item : panel->miniItems) {
      // Empty slots, hidden cards and cards without a general are passed over, so the size tells
      // how many cards are really filled. The order is that of the cards.
      if (item && item->Object().ActiveSelf() && item->General()) {
        out.push_back(item->General()->General_fighting_capacity_long());
      }
    }
    return out;
  }

  // The portrait atlases are not made in these tests.
  vt::testing::ExpectLoggedError portraits{"Not found cache generalIcon"};
  Ptr<vt::testing::PackedComponents> packed = MakePtr<vt::testing::PackedComponents>(Scene());
  Ref<HostView> host;
  Ref<Panel> panel;
};

TEST_F(ConsumePanelTest,
       TheFirstFillingMakesOneGeneralAFrameStrongestFirstAndTheNextRebindsAtOnce) {
  Roster(60);
  panel->Init(Overview(true));
  EXPECT_EQ(panel->items.size(), 2u);
  EXPECT_EQ(panel->costs.size(), 1u);
  EXPECT_EQ(*ui::VTRefDataExtension::GetText(*panel->items[1]->RefData(), 3), "Second line");
  EXPECT_LE(panel->miniItems.size(), 1u);
  for (int i = 0; i < 30; ++i) Step();
  EXPECT_GE(panel->miniItems.size(), 29u);
  EXPECT_LE(panel->miniItems.size(), 31u) << "one card a frame, not all at once";
  // That makes 70 frames for 60 cards, which leaves ten to spare.
  for (int i = 0; i < 40; ++i) Step();
  ASSERT_EQ(panel->miniItems.size(), 60u);
  std::vector<int64_t> shown = ShownCapacities();
  ASSERT_EQ(shown.size(), 60u);
  EXPECT_TRUE(std::is_sorted(shown.rbegin(), shown.rend())) << "strongest first";
  // The strongest is i = 47: 47 * 37 = 1739, and 1739 % 60 = 59, so he has 1059 and 1 + 47 % 3 = 3
  // skills.
  EXPECT_EQ(panel->miniItems[0]->spiritSkillItems.size(),
            static_cast<size_t>(panel->sortList[0]->GeneralSoulResponse()->SkillList().Count()));

  // Two generals more later: all bound at once, the help text kept when the answer has none.
  Roster(2, 191001);
  // The store adds the two new ids to the 60 it has, hence 62. No frame is stepped before the
  // count, which shows that this filling is not spread out.
  panel->Init(Overview(false));
  EXPECT_EQ(panel->miniItems.size(), 62u);
  Step();
  EXPECT_EQ(ShownCapacities().size(), 62u);
  EXPECT_EQ(panel->helpText, "Shards feed a soul.");
}

TEST_F(ConsumePanelTest, PickingAGeneralClosesThePanelAndAsksTheDetailScreenToShowHim) {
  Roster(3);
  panel->Init(Overview(true));
  for (int i = 0; i < 6; ++i) Step();
  ASSERT_EQ(panel->miniItems.size(), 3u);
  Ptr<VTQ_GeneralResponse> picked;
  app::GameEventManager::Instance()->Register(
      Panel::kPickGeneralEvent,
      Bind(&*host, [&picked](const Ptr<app::InputEventParam>& p) -> Ptr<app::OutEventParam> {
        picked = p->GetParam<Ptr<VTQ_GeneralResponse>>(0);
        return nullptr;
      }));
  // The three capacities are 1000, 1001 and 1002. The middle card tells a right pick from one that
  // just takes the first or the last.
  Ref<GeneralSoulMiniItem> second = panel->miniItems[1];
  const Ptr<VTQ_GeneralResponse> expected = second->General();
  second->OnFunction(GeneralSoulMiniItem::PickKey);
  ASSERT_TRUE(picked);
  EXPECT_EQ(picked.Get(), expected.Get());
  // Closing may take some frames. The cards stay in miniItems afterwards, without their icons.
  for (int i = 0; i < 30; ++i) Step();
  EXPECT_FALSE(panel->Object().ActiveSelf());
  for (const auto& item : panel->miniItems) EXPECT_FALSE(item->Poto()) << "icons went back";

  // Opened again, the same items take new icons.
  panel->Object().SetActive(true);
  panel->Init(Overview(true));
  Step();
  for (const auto& item : panel->miniItems) EXPECT_TRUE(item->Poto());
}

// A general whose soul has not been sent shows his face with no skills, and can be picked: his
// row once stood empty.
TEST_F(ConsumePanelTest, AGeneralWithoutASoulYetStillShowsHisFace) {
  // No soul is set here, so the card has no skill list to read.
  auto bare = MakePtr<VTQ_GeneralResponse>();
  bare->SetGeneral_id(190001);
  bare->SetName("Lu Bu");
  bare->SetIcon(190001);
  state::GeneralMgr::Instance()->Init(List<Ptr<VTQ_GeneralResponse>>{bare});
  panel->Init(Overview(true));
  for (int i = 0; i < 4; ++i) Step();
  ASSERT_EQ(panel->miniItems.size(), 1u);
  Ref<GeneralSoulMiniItem> row = panel->miniItems[0];
  EXPECT_EQ(row->General(), bare);
  // Passes as well when the row has made no skill items at all.
  for (const auto& skill : row->spiritSkillItems) EXPECT_FALSE(skill->Object().ActiveSelf());
}

}  // namespace
}  // namespace vt::generals
