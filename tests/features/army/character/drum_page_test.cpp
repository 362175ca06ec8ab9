/*
 * Feeds hand-made war-drum answers to a drum page loaded from the packed content and checks what
 * the page then shows and sends. The fixture loads the page under a bare holder object, and each
 * test passes answers straight to SetData instead of pushing them through the network. Level 0
 * brings up the purchase offer, while higher levels show the drums, their skins, the attribute
 * rows and the gold cost. What is shown is read back through the page's reference table and its
 * row objects, and upgrade clicks are judged by the requests recorded. The page arrives through a
 * callback, so each test asserts it before using the helpers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/loader/load_under.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/scene/scene_object.h"
#include "features/army/character/drum_page.h"
#include "net/request_factory.h"
#include "protocol/item/resource.h"
#include "protocol/item/war_drum.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::army {
namespace {

using messages::VTQ_FightDrumAllResponse;
using messages::VTQ_FightDrumResponse;
constexpr int kDrumPage = 6803120;

// Twelve levels, each costing 100 gold times its level to leave.
Ptr<VTQ_FightDrumAllResponse> Drum(int8_t respType, int32_t level) {
  // Whatever type and level are asked for, the answer carries the full list of twelve records and
  // the same discounted offer; tests overwrite single fields where they need another case. The
  // record of level l sits at index l - 1.
  auto answer = MakePtr<VTQ_FightDrumAllResponse>();
  answer->SetRespType(respType);
  answer->SetLevel(level);
  answer->SetMax_level(12);
  answer->SetGoods_id(7);
  answer->SetAmount(30);
  answer->SetTime("Offer ends in 3 days");
  auto levels = List<Ptr<VTQ_FightDrumResponse>>::Make();
  for (int32_t l = 1; l <= 12; ++l) {
    auto record = MakePtr<VTQ_FightDrumResponse>();
    record->SetLevel(l);
    record->SetName("Level " + std::to_string(l));
    // Level 2 holds a backslash followed by an n, two characters and not a line break. The row
    // test expects the page to turn them into a real one.
    record->SetDesc(l == 2 ? "Attack +2%\\nDefence +1%" : "Attack +" + std::to_string(l) + "%");
    auto gold = MakePtr<messages::VTQ_ResourceResponse>();
    gold->SetType(1);
    gold->SetNum(100 * l);
    record->SetUpgradeConditionList(List<Ptr<messages::VTQ_ResourceResponse>>{gold});
    levels.Add(record);
  }
  answer->SetDrumList(levels);
  return answer;
}

// The drum page from the shipped content, as the lord's viewer holds it.
class DrumPageTest : public vt::testing::FeatureTest {
 protected:
  DrumPageTest() {
    DrumPage::Describe(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    SetText(DrumPage::kPriceText, "Price: {0} yuan");
    SetText(DrumPage::kDiscountText, "Now {0} yuan, was {1}");
    // The former price does not come with the answer; it is this constant, and it supplies the
    // "was 60" of the discount text.
    SetI32(DrumPage::kFormerPrice, 60);
    SetText(DrumPage::kNoGoldText, "Not enough gold.");
    Ref<engine::SceneObject> holder = Scene().CreateObject("holder");
    // The loaded page is handed over through the callback, and the Step after it lets the load
    // finish. `page` stays null if nothing was loaded.
    app::LoadUnder<DrumPage>(
        kDrumPage, holder->GetTransform(),
        Unbound<void(Ref<DrumPage>)>([this](Ref<DrumPage> loaded) { page = loaded; }));
    Step();
  }
  ~DrumPageTest() override { vt::testing::PackedComponents::Uninstall(); }

  core::IVTRefData& Table() { return *page->RefData(); }
  bool Shown(int id) { return core::VTRefDataBaseExtension::GetVisible(Table(), id, true); }
  std::string Text(int id) {
    const std::string* text = ui::VTRefDataExtension::GetText(Table(), id);
    return text ? *text : std::string("(none)");
  }
  std::string Skin(int drum) {
    return page->DrumMaterials[static_cast<size_t>(drum)]->spriteName();
  }
  // Collects the star sprites from the scene tree and not from AttrsObjs, so rows the page no
  // longer lists but which still hang under the parent are counted too.
  std::vector<std::string> Stars() {
    std::vector<std::string> names;
    for (const auto& star : Table()
                                .GetEngineElementSceneObject(DrumPage::StarRows)
                                ->GetComponentsInChildren<ui::UISprite>()) {
      names.push_back(star->spriteName());
    }
    return names;
  }
  // Counts upgrade requests since the test began, leaving out other request types. The total never
  // resets, so a test compares it before and after a click.
  int Upgrades() {
    int n = 0;
    for (const auto& r : Requests<messages::VTQ_FightDrumRequest>(messages::RequestId::FightDrum)) {
      n += r->ReqType() == DrumPage::kUpgradeRequest;
    }
    return n;
  }

  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
  Ref<DrumPage> page;
};

TEST_F(DrumPageTest, TheOfferShowsItsPriceFromTheAnswer) {
  ASSERT_TRUE(page);
  // Level 0 selects the offer. Goods id 7 is not the full-price one, so the amount of 30 is set
  // against the former price of 60.
  auto offer = Drum(0, 0);
  page->SetData(offer);
  EXPECT_TRUE(Shown(DrumPage::OfferGroup));
  EXPECT_FALSE(Shown(DrumPage::DrumGroup));
  EXPECT_EQ(Text(DrumPage::PriceLabel), "Now 30 yuan, was 60");
  EXPECT_TRUE(Shown(DrumPage::TimeLabel));
  EXPECT_EQ(Text(DrumPage::TimeLabel), "Offer ends in 3 days");
  // The same answer object is changed and set again with its time text still in place, so the time
  // label must hide because of the goods id, not because the text is missing.
  offer->SetGoods_id(DrumPage::kFullPriceGoods);
  offer->SetAmount(60);
  page->SetData(offer);
  EXPECT_EQ(Text(DrumPage::PriceLabel), "Price: 60 yuan");
  EXPECT_FALSE(Shown(DrumPage::TimeLabel));
}

TEST_F(DrumPageTest, DrumsAndSkinsFollowTheLevel) {
  ASSERT_TRUE(page);
  struct Case {
    int32_t level;
    std::vector<bool> drums;
    std::vector<std::string> skins;
  };
  const std::string red = "war_drum", silver = "war_drum_silver", gold = "war_drum_gold";
  // Each drum passes through three skins before the next one appears. With level - 1 divided by 3,
  // the quotient is the newest drum and the remainder its skin: level 4 gives 1 and 0, a second
  // drum in red beside a gold first one. Level 11 would give a fourth drum, so it stays at the
  // third in gold.
  for (const Case& c :
       {Case{1, {true, false, false}, {red}}, Case{2, {true, false, false}, {silver}},
        Case{3, {true, false, false}, {gold}}, Case{4, {true, true, false}, {gold, red}},
        Case{7, {true, true, true}, {gold, gold, red}},
        // Past the ninth level the last drum keeps the last skin.
        Case{11, {true, true, true}, {gold, gold, gold}}}) {
    page->SetData(Drum(0, c.level));
    std::vector<bool> shown = {Shown(DrumPage::FirstDrum), Shown(DrumPage::SecondDrum),
                               Shown(DrumPage::ThirdDrum)};
    EXPECT_EQ(shown, c.drums) << c.level;
    EXPECT_EQ(Shown(DrumPage::SecondCompanion), c.drums[1]) << c.level;
    // Only the drums on show have an expected skin, so `skins` may be shorter than three and
    // hidden drums are not compared.
    for (size_t d = 0; d < c.skins.size(); ++d)
      EXPECT_EQ(Skin(static_cast<int>(d)), c.skins[d]) << c.level;
  }
  // Two drums stand at the places of two.
  page->SetData(Drum(0, 4));
  EXPECT_EQ(Table().GetEngineElementTransform(DrumPage::SecondDrum)->LocalPosition(),
            page->Points[2]->GetTransform().LocalPosition());
}

TEST_F(DrumPageTest, RowsStarsAndCostFollowTheFullAnswerAndTheUpgrade) {
  ASSERT_TRUE(page);
  page->SetData(Drum(0, 3));
  ASSERT_EQ(page->AttrsObjs.size(), 12u);
  std::vector<std::string> stars = Stars();
  ASSERT_EQ(stars.size(), 12u);
  EXPECT_EQ(std::count(stars.begin(), stars.end(), DrumAttrsItem::kReachedStar), 3);
  // The cost is that of leaving the present level: 100 times 3 at level 3.
  EXPECT_EQ(Text(DrumPage::GoldLabel), "300");
  EXPECT_EQ(page->AttrsObjs[1]->DescLabel->text(), "Attack +2%\nDefence +1%");
  // Index 3 is the row of level 4, the first one not reached yet; the upgrade below turns its
  // star.
  EXPECT_EQ(page->AttrsObjs[3]->StarSprite->spriteName(), DrumAttrsItem::kUnreachedStar);
  // A second full answer rebuilds the rows rather than adding to them.
  page->SetData(Drum(0, 3));
  // The page's own list is right at once, but the tree is only walked after a Step, which gives
  // the replaced rows time to leave it.
  EXPECT_EQ(page->AttrsObjs.size(), 12u);
  Step();
  EXPECT_EQ(Stars().size(), 12u);

  // Type 1 is the answer to an upgrade. The stars are counted with no Step in between, so exactly
  // four reached ones also means that no second set of rows hangs beside the first.
  page->SetData(Drum(1, 4));
  EXPECT_EQ(page->Level(), 4);
  EXPECT_EQ(Text(DrumPage::GoldLabel), "400");
  EXPECT_EQ(page->AttrsObjs[3]->StarSprite->spriteName(), DrumAttrsItem::kReachedStar);
  stars = Stars();
  EXPECT_EQ(std::count(stars.begin(), stars.end(), DrumAttrsItem::kReachedStar), 4);
  EXPECT_TRUE(Shown(DrumPage::SecondDrum));
}

TEST_F(DrumPageTest, TheUpgradeAsksOnlyWithGoldForAKnownLevelBelowTheTop) {
  ASSERT_TRUE(page);
  // Leaving level 3 costs 300, so 250 is refused; below, exactly 300 is enough.
  SetAttribute(messages::PlayerAttribute::gold, 250);
  page->SetData(Drum(0, 3));
  page->OnClickUpgrade();
  EXPECT_EQ(Upgrades(), 0) << "300 gold needed";
  SetAttribute(messages::PlayerAttribute::gold, 300);
  page->OnClickUpgrade();
  EXPECT_EQ(Upgrades(), 1);
  // At the top, and at a level the list does not hold, nothing is asked.
  page->SetData(Drum(0, 12));
  page->OnClickUpgrade();
  auto unknown = Drum(0, 5);
  // The list is cut down to the record of level 1 while the answer still says level 5, so looking
  // up the cost finds no record and the click has to cope with that.
  unknown->SetDrumList(List<Ptr<VTQ_FightDrumResponse>>{unknown->DrumList()[0]});
  page->SetData(unknown);
  page->OnClickUpgrade();
  // The total still stands at the one request sent with 300 gold, so neither of the two later
  // clicks sent anything.
  EXPECT_EQ(Upgrades(), 1);
}

}  // namespace
}  // namespace vt::army
