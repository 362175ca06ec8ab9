/*
 * Exercises the reward icon alone, with no screen around it. The fixture builds an object that has
 * the component and a name label but no count label, so that sparse layout is the starting state
 * until a test adds the count. Tests feed reward messages through SetResponse and read the labels
 * back, or press the icon and watch its callback.
 */
#include <gtest/gtest.h>

#include "app/helpers/color_dict.h"
#include "engine/scene/scene_object.h"
#include "features/welfare/halls/wonderful_iconrep.h"
#include "features/welfare/welfare_install.h"
#include "protocol/item/item_detail.h"
#include "protocol/item/resource.h"
#include "support/feature_test.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::welfare {
namespace {

class WonderfulIconrepTest : public vt::testing::FeatureTest {
 protected:
  WonderfulIconrepTest() {
    // The component is described only if the registry does not hold it yet.
    if (!Scene().Registry().Find("WonderfulIconrep"))
      WonderfulIconrep::Describe(Scene().Registry());
    Ref<engine::SceneObject> root = Scene().CreateObject("icon", nullptr);
    icon = root->AddComponent<WonderfulIconrep>();
    icon->name = Scene().CreateObject("name", &root->GetTransform())->AddComponent<ui::UILabel>();
  }
  Ref<WonderfulIconrep> icon;
  Ref<WonderfulIconrep> pressedBy;
};

TEST_F(WonderfulIconrepTest, ShowsTheRewardsNameAndCountOnlyWhereItHasLabels) {
  auto reward = MakePtr<messages::VTQ_ResourceResponse>();
  reward->SetResource("Jade Seal");
  reward->SetNum(3);
  auto detail = MakePtr<messages::VTQ_ItemDetailResponse>();
  detail->SetTrait(4);
  reward->SetItemDetail(detail);
  icon->SetResponse(reward);
  EXPECT_EQ(icon->name->text(), "Jade Seal");
  EXPECT_EQ(icon->Response(), reward);
  // With a count label the count shows as well.
  icon->num =
      Scene().CreateObject("num", &icon->Object().GetTransform())->AddComponent<ui::UILabel>();
  icon->SetResponse(reward);
  EXPECT_EQ(icon->num->text(), "3");
}

TEST_F(WonderfulIconrepTest, TheNameTakesTheColourOfTheWeaponsTraitOverTheItems) {
  constexpr int kItemTrait = 1;
  constexpr int kWeaponTrait = 4;
  // Both expected colours are looked up in the component's own table, so the test fixes which
  // trait decides and not which colour a trait has.
  const glm::vec4 itemColour =
      app::ColorDict::GetColor(WonderfulIconrep::kTraitColours, kItemTrait, 1);
  const glm::vec4 weaponColour =
      app::ColorDict::GetColor(WonderfulIconrep::kTraitColours, kWeaponTrait, 1);
  ASSERT_NE(itemColour, weaponColour) << "the colour table tells the two traits apart";
  auto reward = MakePtr<messages::VTQ_ResourceResponse>();
  reward->SetResource("Blue Dragon Blade");
  auto detail = MakePtr<messages::VTQ_ItemDetailResponse>();
  detail->SetTrait(kItemTrait);
  reward->SetItemDetail(detail);
  icon->SetResponse(reward);
  EXPECT_EQ(icon->name->color(), itemColour);
  auto weapon = MakePtr<messages::WeaponDetailResponse>();
  weapon->SetTrait(kWeaponTrait);
  reward->SetWeaponDetail(weapon);
  // The reward now carries both details, trait 1 on the item and trait 4 on the weapon, and the
  // weapon's must win.
  icon->SetResponse(reward);
  EXPECT_EQ(icon->name->color(), weaponColour);
}

TEST_F(WonderfulIconrepTest, APressReachesItsCallbackWhileItsOwnerLives) {
  // No callback is set yet, and the press must pass without one.
  icon->OnPress();
  Ref<engine::SceneObject> owner = Scene().CreateObject("owner", nullptr);
  int presses = 0;
  // Bind ties the callback to the owner object, so it lapses when that object is destroyed.
  icon->callBack = Bind(owner.Get(), [&](Ref<WonderfulIconrep> by) {
    pressedBy = by;
    ++presses;
  });
  icon->OnPress();
  EXPECT_EQ(pressedBy, icon);
  Scene().DestroyImmediate(owner);
  icon->OnPress();
  EXPECT_EQ(presses, 1) << "the owner is gone";
}

}  // namespace
}  // namespace vt::welfare
