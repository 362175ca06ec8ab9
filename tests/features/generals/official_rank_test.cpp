/*
 * Covers the official rank page, its rank-up tip and the cache that loads the page by key. Tests
 * push a whole tier or one changed rank and read the cells, the button and the tier text. The last
 * rank of a tier is handled apart from the others: earlier ranks fill the attribute cells, while
 * the last one decides the button and goes to the skill item. Requests are counted as a difference
 * from an earlier count, because the page may already have asked during set-up.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "app/loader/load_under.h"
#include "engine/scene/transform.h"
#include "features/generals/pages/official/general_official_rand_page.h"
#include "features/generals/pages/official/official_rank_tips.h"
#include "features/generals/pages/pages_install.h"
#include "protocol/general/general.h"
#include "protocol/general/official_rank.h"
#include "protocol/general/skill.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/binding/vt_simple_signals.h"
#include "ui/framework/components/generals/general_pages.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::generals {
namespace {

using messages::VTQ_GeneralOfficialAllResponse;
using messages::VTQ_GeneralOfficialRequest;
using messages::VTQ_GeneralOfficialResponse;
using Page = GeneralOfficialRandPage;

constexpr int kHostScene = 160002;
constexpr int32_t kZhaoYun = 190001;

class HostView : public ui::VTSceneViewerNoneResponse {};

// Gives the rank a single attribute, so a cell has just one name and one value to show. State 1
// marks a rank that is held or, for the last of the tier, one that can be taken.
Ptr<VTQ_GeneralOfficialResponse> Rank(int32_t level, int8_t state, int8_t attribute,
                                      int32_t value) {
  auto rank = MakePtr<VTQ_GeneralOfficialResponse>();
  rank->SetGeneral_id(kZhaoYun);
  rank->SetOfficial_level(level);
  rank->SetName("Rank " + std::to_string(level));
  rank->SetState(state);
  auto map = Map<int8_t, int32_t>::Make();
  map.Set(attribute, value);
  rank->SetAttributeMap(map);
  return rank;
}

// The texts and attribute names are set before the page loads, so they are there whenever it first
// reads them. SetGeneral comes last because it needs the loaded page.
class OfficialRankTest : public vt::testing::FeatureTest {
 protected:
  OfficialRankTest() { InstallPages(Scene().Registry()); }
  void SetUp() override {
    vt::testing::PackedComponents::Install(packed);
    SetText(Page::kUpgradeText, "Promote");
    SetText(Page::kNormalText, "Not yet");
    SetText(Page::kNoTierText, "No tier yet");
    SetText(Page::kTierText, "Tier {0}");
    // Keys 7 and 8 are the attribute ids the tests pass to Rank, so an attribute 8 must appear as
    // "Defence".
    SetStringDict(OfficialRankAttrItem::kAttributeNames, {{7, "Attack"}, {8, "Defence"}});
    host = OpenScreen<HostView>(kHostScene, [](vt::testing::ScreenBuilder& b) { b.Node(13); });
    app::LoadUnder<Page>(Page::kComponentId, *host->RefData()->GetEngineElementTransform(13),
                         Bind(&*host, [this](Ref<Page> loaded) { page = loaded; }));
    Step();
    ASSERT_TRUE(page);
    auto zhao = MakePtr<messages::VTQ_GeneralResponse>();
    zhao->SetGeneral_id(kZhaoYun);
    page->SetGeneral(zhao);
  }
  void TearDown() override { vt::testing::PackedComponents::Uninstall(); }

  // Both lists are taken by value and moved into the answer. An empty strList makes a tier without
  // header or skill lines.
  Ptr<VTQ_GeneralOfficialAllResponse> Tier(List<Ptr<VTQ_GeneralOfficialResponse>> ranks,
                                           List<protocol::String> strList) {
    auto tier = MakePtr<VTQ_GeneralOfficialAllResponse>(int8_t{Page::WholeTier});
    tier->SetGeneralOfficialList(std::move(ranks));
    tier->SetStrList(std::move(strList));
    return tier;
  }
  // GetText returns a pointer that can be null; an empty string takes its place, so a comparison
  // fails cleanly instead of reading through null.
  std::string Text(core::IVTRefData& table, int id) {
    const std::string* text = ui::VTRefDataExtension::GetText(table, id);
    return text ? *text : std::string();
  }
  std::string ButtonText() {
    Ref<engine::SceneObject> button =
        page->RefData()->GetEngineElementSceneObject(Page::UpgradeButton);
    return button->GetComponentInChildren<ui::UILabel>()->text();
  }
  // The button's sprite and whether its words are light (for lacquer) or dark (for gold).
  std::pair<std::string, bool> ButtonLook() {
    Ref<engine::SceneObject> button =
        page->RefData()->GetEngineElementSceneObject(Page::UpgradeButton);
    const glm::vec4 colour = button->GetComponentInChildren<ui::UILabel>()->color();
    return {button->GetComponent<ui::UISprite>()->spriteName(),
            colour.r + colour.g + colour.b > 1.5f};
  }
  // Gives the request types in the order they were sent, so size() tells how many went out and
  // back() which came last.
  std::vector<int8_t> ReqTypes() {
    std::vector<int8_t> types;
    for (const auto& r :
         Requests<VTQ_GeneralOfficialRequest>(messages::RequestId::GeneralOfficial)) {
      types.push_back(r->ReqType());
    }
    return types;
  }

  Ptr<vt::testing::PackedComponents> packed = MakePtr<vt::testing::PackedComponents>(Scene());
  Ref<HostView> host;
  Ref<Page> page;
};

TEST_F(OfficialRankTest, ATierShowsItsRanksHeaderAndSkillsWithoutChangingTheServersList) {
  // The first string is the tier's header, with the tier number after the '#'; the ones after it
  // describe skills. A number of 0 shows the text for no tier, while the 3 pushed later gives
  // "Tier 3".
  auto strList = List<protocol::String>{protocol::String("9311#0"),
                                        protocol::String("151#1#Dragon Charge#Charges."),
                                        protocol::String("152#1#Lone Rider")};
  // Ranks 11 and 12 fill cells 0 and 1, and rank 15 is left for the button, so cell 2 must be
  // hidden. Only rank 15 has state 1, which proves that the button looks at the last rank alone.
  Push(messages::ResponseId::GeneralOfficialAll,
       Tier({Rank(11, 0, 7, 320), Rank(12, 0, 8, 240), Rank(15, 1, 7, 500)}, strList));
  ASSERT_EQ(page->AttrItems().size(), 4u);
  EXPECT_EQ(Text(*page->AttrItems()[0]->RefData(), OfficialRankAttrItem::AttributeValue), "+320");
  EXPECT_EQ(Text(*page->AttrItems()[1]->RefData(), OfficialRankAttrItem::AttributeName), "Defence");
  EXPECT_FALSE(page->AttrItems()[2]->Object().ActiveSelf()) << "only two ranks before the last";
  EXPECT_EQ(ButtonText(), "Promote") << "the last rank can be taken, though earlier ones are grey";
  EXPECT_EQ(ButtonLook(), std::make_pair(std::string("button"), true));
  EXPECT_EQ(Text(*page->RefData(), Page::TierText), "No tier yet");
  EXPECT_EQ(page->VTThriftData()->StrList().Count(), 3) << "the header stays in the server's list";

  // The states are now the other way round: the earlier rank is held and the last one is not
  // ready, so the button must turn to "Not yet".
  Push(messages::ResponseId::GeneralOfficialAll,
       Tier({Rank(11, 1, 7, 320), Rank(15, 0, 7, 500)}, {protocol::String("9311#3")}));
  EXPECT_EQ(Text(*page->RefData(), Page::TierText), "Tier 3");
  EXPECT_EQ(ButtonText(), "Not yet");
  EXPECT_EQ(ButtonLook(), std::make_pair(std::string("button_gold"), false))
      << "a button that cannot promote takes the secondary look, with words that read on it";
}

TEST_F(OfficialRankTest, TiersOfNoRankOrMoreRanksThanCellsShowWhatFits) {
  // An empty tier has no last rank to read, and the page must get through it and still take the
  // full tier pushed next.
  Push(messages::ResponseId::GeneralOfficialAll,
       Tier(List<Ptr<VTQ_GeneralOfficialResponse>>::Make(), {}));
  List<Ptr<VTQ_GeneralOfficialResponse>> many = List<Ptr<VTQ_GeneralOfficialResponse>>::Make();
  // Nine ranks with values 10 to 90 meet four cells: the cells stop at level 4, hence "+40" in the
  // last one, while the skill item still gets level 9.
  for (int32_t level = 1; level <= 9; ++level) many.Add(Rank(level, 1, 7, level * 10));
  Push(messages::ResponseId::GeneralOfficialAll, Tier(many, {}));
  const std::vector<Ref<OfficialRankAttrItem>> cells = page->AttrItems();
  ASSERT_EQ(cells.size(), 4u);
  EXPECT_EQ(Text(*cells[3]->RefData(), OfficialRankAttrItem::AttributeValue), "+40");
  EXPECT_EQ(page->SkillItem()->Data()->Official_level(), 9) << "the last rank is the tier's";
}

TEST_F(OfficialRankTest, OneRankChangedUpdatesItsCellOrPlaysTheRankUpAndReloads) {
  Push(messages::ResponseId::GeneralOfficialAll,
       Tier({Rank(11, 1, 7, 320), Rank(12, 0, 8, 240), Rank(15, 0, 7, 500)}, {}));
  // Builds the answer that carries one rank instead of a list; the page tells the two apart by the
  // answer's type.
  auto changed = [](Ptr<VTQ_GeneralOfficialResponse> rank) {
    auto answer = MakePtr<VTQ_GeneralOfficialAllResponse>(int8_t{Page::OneRank});
    answer->SetGeneralOfficial(std::move(rank));
    return answer;
  };
  // Level 12 is the second rank of the tier, so the new value must land in cell 1, changing it
  // from 240 to 260 without a new tier.
  Push(messages::ResponseId::GeneralOfficialAll, changed(Rank(12, 1, 8, 260)));
  EXPECT_EQ(Text(*page->AttrItems()[1]->RefData(), OfficialRankAttrItem::AttributeValue), "+260");
  EXPECT_EQ(ButtonText(), "Not yet") << "a held attribute rank leaves the button as it was";

  Push(messages::ResponseId::GeneralOfficialAll, changed(Rank(15, 1, 7, 500)));
  EXPECT_EQ(ButtonText(), "Promote") << "the tier's last rank can be taken";

  const size_t asked = ReqTypes().size();
  // Level 16 is not among the tier's ranks 11, 12 and 15, so no cell can take it. The page plays
  // the rank-up and then asks for ranks once more.
  Push(messages::ResponseId::GeneralOfficialAll, changed(Rank(16, 1, 7, 600)));
  for (int i = 0; i < 120; ++i) Step();  // the rank-up tip plays out
  ASSERT_EQ(ReqTypes().size(), asked + 1);
  EXPECT_EQ(ReqTypes().back(), Page::LoadRanks) << "the next tier is asked for";
}

TEST_F(OfficialRankTest, TheRankUpTipSettlesTheRankWhereItIsSent) {
  Ref<OfficialUpgradeTip> tip;
  app::LoadUnder<OfficialUpgradeTip>(
      OfficialUpgradeTip::kComponentId, *host->RefData()->GetEngineElementTransform(13),
      Bind(&*host, [&tip](Ref<OfficialUpgradeTip> loaded) { tip = loaded; }));
  Step();
  ASSERT_TRUE(tip);
  // The height of 40 is where the rank must come to rest, so the check after the animation looks
  // for 40 and not for zero.
  tip->SetPos(0, 40, 0);
  Ref<engine::Transform> rank =
      tip->RefData()->GetEngineElementTransform(OfficialUpgradeTip::SkillItemElement);
  // Played with a finish of the test's own, so that the tip stays to be looked at.
  bool finished = false;
  ui::VTRefDataExtension::StartAnimation(*tip->RefData(), OfficialUpgradeTip::AnimGroup, true, true,
                                         Bind(&*host, [&finished] { finished = true; }));
  // Stops at the finish callback or after 120 steps, so an animation that never ends fails the
  // assertion below instead of hanging the test.
  for (int i = 0; i < 120 && !finished; ++i) Step();
  ASSERT_TRUE(finished);
  // Half a unit of slack allows for the small remainder an animated move may leave.
  EXPECT_NEAR(rank->LocalPosition().y, 40, 0.5);
  EXPECT_NEAR(rank->LocalPosition().x, 0, 0.5);
}

TEST_F(OfficialRankTest, TheHubLoadsThePageByItsKeyAndHandsItTheGeneral) {
  ui::GeneralPageCache cache;
  auto guan = MakePtr<messages::VTQ_GeneralResponse>();
  // The id differs from the one the fixture gave its own page, so finding 190002 proves that the
  // cache handed over this general.
  guan->SetGeneral_id(190002);
  Ref<ui::IGeneralPage> shown;
  const size_t asked = ReqTypes().size();
  // Key 13 is also the id of the node the host was built with, and the host's own table is passed
  // in, so the page has a place to load into.
  ASSERT_TRUE(cache.Show(13, *host->RefData(), guan,
                         Bind(&*host, [&shown](Ref<ui::IGeneralPage> p) { shown = p; })));
  Step();
  ASSERT_TRUE(RefCast<Page>(shown));
  EXPECT_EQ(RefCast<Page>(shown)->GeneralId(), 190002);
  // Exactly one request more: the page asks for its ranks when it gets the general, and loading it
  // does not ask a second time.
  EXPECT_EQ(ReqTypes().size(), asked + 1);
  EXPECT_EQ(cache.OnMemoryLevel(ui::VTGCMemLevel::GC_Low, true), 1)
      << "the page is dropped when memory runs low while the hub is cached";
}

}  // namespace
}  // namespace vt::generals
