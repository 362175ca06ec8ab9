/*
 * Follows a general's card through its life: binding to a record in the store, hearing attribute
 * pushes, holding them back while frozen, and forgetting everything on its return to the pool. The
 * fixture builds one card from the few parts the tests read, with the component added after them.
 * PushGeneralAttribute sends changes in as server responses, and Text and Stars read back what the
 * card shows. Tests that bind a stored general call EnterGameAsTheLord before SetGeneralId, while
 * the star and half-image tests hand over records of their own.
 */
#include <gtest/gtest.h>

#include "component_fixture.h"
#include "protocol/general/general_attribute.h"
#include "state/general_mgr.h"
#include "support/log_expectations.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/costs/consumable_listen_item.h"
#include "ui/framework/components/generals/vt_general_half_image_item.h"
#include "ui/framework/components/generals/vt_general_icon_item.h"
#include "ui/framework/components/generals/vt_general_points.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::ui::testing {
namespace {

using Card = VTGeneralIconItem;
using messages::GeneralAttribute;
constexpr int kZhaoYun = 190001;
constexpr int kGuanYu = 190002;

class GeneralCardTest : public ComponentTest {
 protected:
  void SetUp() override {
    // The first dictionary gives trait 5 its "+2". The second gives each star tier its base
    // sprite; a lit star shows the base plus 50, so tier 1 is 9300 unlit and 9350 lit.
    SetI32Dict(100013, {{5, 2}});
    SetI32Dict(100046, {{1, 9300}, {2, 9400}});
    OpenScreen<HostView>(kHostScene, [this](vt::testing::ScreenBuilder& b) {
      Ref<engine::SceneObject> node = b.Node(1);
      vt::testing::ScreenBuilder parts(Scene(), *node, kUILayer);
      parts.Sprite(Card::Portrait);
      parts.Label(Card::NameLabel);
      parts.Label(Card::LevelLabel);
      Ref<engine::SceneObject> stars = parts.Node(Card::StarRow);
      vt::testing::ScreenBuilder points(Scene(), *stars, kUILayer);
      // The row has five points, so a tier is full at five stars and a simple level above five is
      // past its end.
      for (int i = 0; i < 5; ++i) points.Sprite(10 + i);
      stars->AddComponent<VTGeneralPoints>();
      parts.Node(Card::NotOwnedGroup);
      parts.Node(Card::WeaponGroup);
      card = node->AddComponent<VTGeneralIconItem>();
    });
  }
  // Sends one attribute change the way the server does, so the store and the cards listening to it
  // both take part, whichever general the id names.
  void PushGeneralAttribute(int32_t generalId, GeneralAttribute attribute, int32_t value) {
    auto update = MakePtr<messages::UpdateGeneralAttributeResponse>();
    update->SetGeneral_id(generalId);
    update->SetAttribute_id(static_cast<int16_t>(attribute));
    update->SetAttribute_value(value);
    Push(ResponseId::UpdateGeneralAttribute, update);
  }
  std::string Text(int id) { return LabelText(*card->RefData(), id); }
  // Gives one entry for each point in row order, with "-" for a hidden one, so a hidden star can't
  // be mistaken for an unlit one, which still has a sprite.
  std::vector<std::string> Stars() {
    std::vector<std::string> names;
    auto stars = card->RefData()->GetEngineElement<VTGeneralPoints>(Card::StarRow);
    for (const auto& point : stars->Points()) {
      names.push_back(point->Object().ActiveSelf() ? point->spriteName() : "-");
    }
    return names;
  }

  Ref<VTGeneralIconItem> card;
};

TEST_F(GeneralCardTest, ACardFollowsItsGeneralsChangesAndAFrozenCardCatchesUpInOrder) {
  // Binding a general here logs that its icon is not in the cache. The expectation is declared
  // first so that it covers every bind in the test.
  vt::testing::ExpectLoggedError portraits("Not found cache generalIcon");
  EnterGameAsTheLord();
  card->SetGeneralId(kZhaoYun, true);
  EXPECT_EQ(Text(Card::NameLabel), "Zhao Yun+2") << "trait 5 adds two";
  EXPECT_EQ(Text(Card::LevelLabel), "20");
  EXPECT_TRUE(Shown(*card->RefData(), Card::WeaponGroup));

  PushGeneralAttribute(kGuanYu, GeneralAttribute::level, 99);
  EXPECT_EQ(Text(Card::LevelLabel), "20") << "another general's change";
  PushGeneralAttribute(kZhaoYun, GeneralAttribute::level, 21);
  EXPECT_EQ(Text(Card::LevelLabel), "21");

  // While frozen the card keeps showing 21, though the store goes on to 22 and then 23.
  card->SetFrozen(true);
  PushGeneralAttribute(kZhaoYun, GeneralAttribute::level, 22);
  PushGeneralAttribute(kZhaoYun, GeneralAttribute::level, 23);
  EXPECT_EQ(Text(Card::LevelLabel), "21");
  std::vector<int> heard;
  // The listener is set after both pushes and still hears them, because the held changes are
  // delivered when the card thaws. It must hear 22 and 23, not just the last value.
  card->OnAttributeChange =
      Unbound<void(GeneralAttribute, state::AttributeValueType, const std::any&)>(
          [&](GeneralAttribute attribute, state::AttributeValueType, const std::any& v) {
            // The cast's generals carry other attributes that change along; the levels are what
            // must arrive, in order.
            if (attribute != GeneralAttribute::level) return;
            int64_t value = 0;
            // The value travels as std::any, so it is turned into a 64-bit integer before it is
            // compared.
            ConsumableListenItem::AnyToInt64(v, value);
            heard.push_back(static_cast<int>(value));
          });
  card->SetFrozen(false);
  EXPECT_EQ(heard, (std::vector<int>{22, 23}));
  EXPECT_EQ(Text(Card::LevelLabel), "23");
}

// A light card's name would vanish in the dictionary's white: a trait without a colour, and a
// general not owned, keep the colour the card's template gives the name.
TEST_F(GeneralCardTest, ANameTakesItsTraitsColourElseTheCardsOwn) {
  vt::testing::ExpectLoggedError portraits("Not found cache generalIcon");
  const glm::vec4 ink(0.12f, 0.1f, 0.09f, 1);
  Ref<UILabel> name = card->RefData()->GetEngineElement<UILabel>(Card::NameLabel);
  name->SetColor(ink);
  // Only trait 4 has a colour. Zhao Yun starts with trait 5, so his name must keep the ink colour
  // set on the label above.
  SetStringDict(100014, {{4, "2E6B2E"}});
  EnterGameAsTheLord();
  card->SetGeneralId(kZhaoYun, true);
  EXPECT_EQ(name->color(), ink) << "trait 5 has no colour";
  PushGeneralAttribute(kZhaoYun, GeneralAttribute::trait, 4);
  EXPECT_EQ(name->color(), glm::vec4(0x2E / 255.0f, 0x6B / 255.0f, 0x2E / 255.0f, 1));
  // The trait is still 4 and still has a colour, so this shows that the state is considered before
  // the trait.
  PushGeneralAttribute(kZhaoYun, GeneralAttribute::state, 1);
  EXPECT_EQ(name->color(), ink) << "not owned";
}

// A long name steps down in size as far as reading size on screen, whatever the scale the card is
// drawn at, and takes a second line there rather than ending cut.
TEST_F(GeneralCardTest, ALongNameNeverShrinksBelowReadingSizeAtAnyScale) {
  vt::testing::ExpectLoggedError portraits("Not found cache generalIcon");
  Ref<UILabel> name = card->RefData()->GetEngineElement<UILabel>(Card::NameLabel);
  EnterGameAsTheLord();
  struct Case {
    float scale;
    int floor;
  };
  bool second = false;
  // The floor is 16 divided by the scale, rounded up: 16 / 0.75 is 21.3, giving 22, and 16 / 1.25
  // is 12.8, giving 13. Rounding down would draw 21 * 0.75 = 15.75 on screen, below reading size.
  for (Case c : {Case{1.0f, 16}, Case{0.75f, 22}, Case{0.8f, 20}, Case{1.25f, 13}}) {
    // The scale is set before the general, so the name is laid out with the scale the case is
    // about.
    card->GetTransform().SetLocalScale(glm::vec3(c.scale));
    // Another general each time: the card binds a new one only.
    card->SetGeneralId(second ? kGuanYu : kZhaoYun, true);
    second = !second;
    EXPECT_EQ(name->overflowMethod(), UILabel::Overflow::ShrinkContent) << c.scale;
    EXPECT_EQ(name->shrinkFloor(), c.floor) << c.scale;
    EXPECT_GE(name->finalFontSize() * c.scale, 16.0f - 0.01f) << c.scale;
  }
}

TEST_F(GeneralCardTest, APooledCardForgetsItsGeneralAndWhatItHeldBack) {
  vt::testing::ExpectLoggedError portraits("Not found cache generalIcon");
  EnterGameAsTheLord();
  card->SetGeneralId(kZhaoYun, true);
  card->SetFrozen(true);
  // This level is held, not shown. If it outlived the return to the pool, the thaw further down
  // would write 40 on Guan Yu's card.
  PushGeneralAttribute(kZhaoYun, GeneralAttribute::level, 40);
  card->OnPoolPush();
  EXPECT_FALSE(card->Registered());
  EXPECT_EQ(card->GeneralId(), 0);
  card->SetGeneralId(kGuanYu, true);
  card->SetFrozen(false);
  EXPECT_EQ(Text(Card::LevelLabel), "21") << "Guan Yu's own level, not Zhao Yun's held change";

  // A new record of the general already shown does not rebind; a refresh does.
  auto copy = MakePtr<messages::VTQ_GeneralResponse>();
  // The copy has the id already shown but another level. The card goes by the id, so its 50 never
  // reaches the label.
  copy->SetGeneral_id(kGuanYu);
  copy->SetLevel(50);
  card->SetGeneral(copy, true);
  EXPECT_EQ(Text(Card::LevelLabel), "21");
  card->SetFrozen(true);
  PushGeneralAttribute(kGuanYu, GeneralAttribute::level, 30);
  // The refresh takes effect although the card is frozen, and the 30 comes from the store: neither
  // the held state nor the copy's 50 stands in the way.
  card->RefreshAttribute();
  EXPECT_EQ(Text(Card::LevelLabel), "30") << "a refresh reads the store's record again";
}

TEST_F(GeneralCardTest, StarRowsLightByTier) {
  struct Case {
    int level;
    std::vector<std::string> stars;
  };
  const std::string a = "9350", b = "9300", c = "9450", d = "9400";
  // Five levels make a tier. Level 5 fills tier 1, level 6 lights one star of tier 2, and level 7
  // lights two at 9450 with three left at 9400. Level 0 hides the whole row instead of showing
  // unlit stars.
  for (const Case& c5 : {Case{5, {a, a, a, a, a}}, Case{6, {c, d, d, d, d}},
                         Case{7, {c, c, d, d, d}}, Case{0, {"-", "-", "-", "-", "-"}}}) {
    card->SetMode(VTGeneralAbstractItem::Mode::Embattle);
    auto general = MakePtr<messages::VTQ_GeneralResponse>();
    // Each case gets its own id (105, 106, 107, 100), because a card does not rebind to the
    // general it already shows.
    general->SetGeneral_id(100 + c5.level);
    general->SetStar_lvl(c5.level);
    card->SetVTThriftData(general);
    EXPECT_EQ(Stars(), c5.stars) << "star level " << c5.level;
  }
  (void)b;
  auto points = card->RefData()->GetEngineElement<VTGeneralPoints>(Card::StarRow);
  // The level goes back to 1, not to the 2 that wrapping 7 around five stars would give.
  points->SetSimpleLevel(7);
  EXPECT_EQ(points->SimpleLevel(), 1) << "past the row's end the level starts over";
}

}  // namespace
}  // namespace vt::ui::testing

namespace vt::ui::testing {
namespace {

TEST_F(GeneralCardTest, AHalfImageCardsButtonCarriesTheGuideAnchorUnlessItIsABigCard) {
  // Builds a half-image card with just a name and a button. IsBigCard is set before the card gets
  // its general, since the button's guid is checked as soon as the data is in.
  auto make = [this](bool big) {
    Ref<engine::SceneObject> node = Scene().CreateObject("half", &card->GetTransform());
    vt::testing::ScreenBuilder parts(Scene(), *node, kUILayer);
    parts.Label(VTGeneralAbstractItem::NameLabel);
    parts.Button(VTGeneralHalfImageItem::Button, 1, {0, 0});
    Ref<VTGeneralHalfImageItem> half = node->AddComponent<VTGeneralHalfImageItem>();
    half->IsBigCard = big;
    return half;
  };
  auto general = MakePtr<messages::VTQ_GeneralResponse>();
  general->SetGeneral_id(5);
  Ref<VTGeneralHalfImageItem> listed = make(false);
  listed->SetVTThriftData(general);
  auto button = [](VTGeneralHalfImageItem& half) {
    return half.RefData()->GetEngineElement<VTUIEventTrigger>(VTGeneralHalfImageItem::Button);
  };
  // General 5 gives 200005, so the guid differs from general to general. Returning the card to the
  // pool must set it back to 0, or the pooled button would still answer to that general's anchor.
  EXPECT_EQ(button(*listed)->Guid(), 200005);
  listed->OnPoolPush();
  EXPECT_EQ(button(*listed)->Guid(), 0);

  Ref<VTGeneralHalfImageItem> big = make(true);
  big->SetVTThriftData(general);
  EXPECT_EQ(button(*big)->Guid(), 0);
}

}  // namespace
}  // namespace vt::ui::testing
