/*
 * Follows a ladder general's item from its first fill, which asks the loader for a card, to the
 * later fills that reuse that card. The strength bar and the fallen mark come from the hp and
 * maximum hp in the general's attribute list. The fixture's recipes record each card id they are
 * asked to make, so the tests can check which card was loaded and how often.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "component_fixture.h"
#include "protocol/general/general.h"
#include "protocol/general/general_attribute.h"
#include "ui/framework/components/generals/legend_ladder_general_item.h"
#include "ui/framework/components/generals/vt_general_half_image_item.h"

// The general card after a ladder challenge: its one card load, its bar and its fallen mark.
namespace vt::ui::testing {
namespace {

using messages::VTQ_GeneralResponse;
using Item = LegendLadderGeneralItem;

// Builds a general whose hp and maximum exist only as entries in the attribute list, in the 64-bit
// value field, so the item has to look them up there.
Ptr<VTQ_GeneralResponse> General(int32_t id, int64_t hp, int64_t maxHp, int8_t type = 0) {
  auto general = MakePtr<VTQ_GeneralResponse>();
  general->SetGeneral_id(id);
  general->SetGeneralType(type);
  auto attributes = List<Ptr<messages::UpdateGeneralAttributeResponse>>::Make();
  for (auto [attribute, value] :
       {std::pair{Item::kHpAttribute, hp}, std::pair{Item::kMaxHpAttribute, maxHp}}) {
    auto entry = MakePtr<messages::UpdateGeneralAttributeResponse>();
    entry->SetAttribute_id(static_cast<int16_t>(attribute));
    entry->SetAttribute_value_long(value);
    attributes.Add(entry);
  }
  general->SetAttributeList(attributes);
  return general;
}

class GradingGeneralItemTest : public ComponentTest {
 protected:
  void SetUp() override {
    OpenScreen<HostView>(kHostScene, nullptr);
    for (int card : {Item::kCard, Item::kChildCard}) {
      loader->recipes[card] = [this, card](engine::Transform* parent) {
        loads.push_back(card);
        Ref<engine::SceneObject> made = Scene().CreateObject("card", parent);
        made->AddComponent<VTRefData>();
        made->AddComponent<VTGeneralNewHalfImageItem>();
        return made;
      };
    }
    Ref<engine::SceneObject> node =
        Scene().CreateObject("general", &TopScreen()->Object().GetTransform());
    vt::testing::ScreenBuilder b(Scene(), *node, kUILayer);
    b.Node(Item::CardMount);
    b.Node(Item::StrengthBar)->AddComponent<UIProgressBar>();
    // The mark starts hidden, so a test that sees it shown knows a fill turned it on.
    b.Node(Item::FallenMark)->SetActive(false);
    item = node->AddComponent<Item>();
    // One frame passes before a test fills the item, so it has started by then.
    Step();
  }
  float Bar() {
    return item->RefData()->GetEngineElement<UIProgressBar>(Item::StrengthBar)->value();
  }
  bool Fallen() { return Shown(*item->RefData(), Item::FallenMark); }

  std::vector<int> loads;
  Ref<Item> item;
};

TEST_F(GradingGeneralItemTest, TheCardLoadsOnceAndShowsTheNewestGeneralWhenItArrives) {
  // Holding the loader lets a second general arrive before the first card does. The card must then
  // show general 2, whose hp of 0 gives the empty bar and the fallen mark.
  loader->hold = true;
  item->Init(General(1, 50, 100));
  item->Init(General(2, 0, 100));
  EXPECT_FALSE(item->newHalfImageItem) << "the first fill only loads the card";
  loader->Release();
  // The frames give the first fill time to finish, while the fills further down are checked
  // without a step.
  StepFrames(30);
  EXPECT_EQ(loads, std::vector<int>{Item::kCard}) << "one card, however often it is filled";
  ASSERT_TRUE(item->newHalfImageItem);
  EXPECT_EQ(item->newHalfImageItem->Object().GetTransform().Parent(),
            item->RefData()->GetEngineElementTransform(Item::CardMount));
  EXPECT_TRUE(Fallen());
  EXPECT_FLOAT_EQ(Bar(), 0);

  // Later fills set the bar at once; the reset hides the mark.
  item->Init(General(3, 30, 120));
  // 30 of 120 hp fills a quarter of the bar.
  EXPECT_FLOAT_EQ(Bar(), 0.25f);
  EXPECT_FALSE(Fallen());
  item->Init(General(4, 0, 120));
  EXPECT_TRUE(Fallen());
  // General 4 still has no hp, so it is the reset itself that hides the mark.
  item->ResetItem();
  EXPECT_FALSE(Fallen());
}

TEST_F(GradingGeneralItemTest, AChildLoadsTheChildCardAndAGeneralWithoutMaximumShowsAnEmptyBar) {
  // Dividing 40 by a maximum of 0 gives no usable fraction, so the bar must read exactly 0.
  item->Init(General(1, 40, 0, Item::kChildGeneral));
  StepFrames(30);
  EXPECT_EQ(loads, std::vector<int>{Item::kChildCard});
  EXPECT_FALSE(std::isnan(Bar()));
  EXPECT_FLOAT_EQ(Bar(), 0);
}

}  // namespace
}  // namespace vt::ui::testing
