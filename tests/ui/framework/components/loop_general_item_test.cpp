#include <gtest/gtest.h>

#include "app/screens/scene_ids.h"
#include "component_fixture.h"
#include "ui/framework/binding/vt_ref_data.h"
#include "ui/framework/components/generals/loop_general_item.h"
#include "ui/framework/components/generals/vt_general_half_image_item.h"
#include "ui/framework/screens/feature_screens.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::ui::testing {
namespace {

using General = messages::VTQ_GeneralResponse;
using Row = LoopGeneralItem;

// The screens a tapped card opens, as the features that own them fill them.
class ChildDetailStandIn final : public VTSceneViewerNoneResponse, public IChildDetailInfoView {
 public:
  void Init(const Ptr<General>& child) override { shown.push_back(child->General_id()); }
  std::vector<int32_t> shown;
};
class NotOwnedStandIn final : public VTSceneViewer<General> {};

class LoopGeneralItemTest : public ComponentTest {
 protected:
  void SetUp() override {
    // Both kinds get the same card; the loader's load counts per id tell which kind a row asked
    // for.
    for (int32_t id : {Row::kGeneralCard, Row::kChildCard}) {
      loader->recipes[id] = [this](engine::Transform* parent) { return MakeCard(parent); };
    }
    host = OpenScreen<HostView>(kHostScene, [this](vt::testing::ScreenBuilder& b) {
      Ref<engine::SceneObject> label = b.Node(2);
      vt::testing::ScreenBuilder labelParts(Scene(), *label, kUILayer);
      labelParts.Label(Row::kPowerText);
      label->SetActive(false);
      powerLabel = label;
      Ref<engine::SceneObject> node = b.Node(1);
      node->AddComponent<VTRefData>();
      row = node->AddComponent<LoopGeneralItem>();
    });
  }
  // The kind outlives a test's scene because it is static, so without this reset a test that sets
  // Child would change the next one's cards.
  void TearDown() override { Row::SetGeneralType(Row::GeneralType::General); }

  Ref<engine::SceneObject> MakeCard(engine::Transform* parent) {
    Ref<engine::SceneObject> card = Scene().CreateObject("card", parent);
    card->SetLayer(kUILayer);
    vt::testing::ScreenBuilder parts(Scene(), *card, kUILayer);
    parts.Label(VTGeneralAbstractItem::NameLabel);
    parts.Node(Row::PowerParent);
    Ref<engine::SceneObject> place = parts.Node(Row::PowerPlace);
    // The -110 is what the first test expects as the power label's y, which shows that the label
    // took this place's position.
    place->GetTransform().SetLocalPosition({0, -110, 0});
    card->AddComponent<VTGeneralHalfImageItem>();
    return card;
  }
  static Ptr<General> MakeGeneral(int32_t id, int64_t fight) {
    auto general = MakePtr<General>();
    general->SetGeneral_id(id);
    general->SetName("General " + std::to_string(id));
    general->SetGeneral_fighting_capacity_long(fight);
    return general;
  }
  Ref<VTGeneralHalfImageItem> Card(int element) {
    return row->RefData()->GetEngineElement<VTGeneralHalfImageItem>(element);
  }
  // The power label hangs in the card's own ref data under PowerLabel, so a card without one gives
  // (none).
  std::string PowerOf(int element) {
    auto power = Card(element)->RefData()->GetEngineElement<core::IVTRefData>(Row::PowerLabel);
    return power ? LabelText(*power, Row::kPowerText) : "(none)";
  }
  // Notes the rows reported ready; bound to the host screen, which outlives the row.
  Row::Ready Ready() {
    return Bind(&*host, [this](Ref<LoopGeneralItem>, int index) { readyRows.push_back(index); });
  }
  static List<Ptr<General>> Generals(const std::vector<Ptr<General>>& generals) {
    List<Ptr<General>> list = List<Ptr<General>>::Make();
    for (auto& general : generals) list.Add(general);
    return list;
  }

  Ref<HostView> host;
  Ref<LoopGeneralItem> row;
  Ref<engine::SceneObject> powerLabel;
  std::vector<int> readyRows;
};

TEST_F(LoopGeneralItemTest, ARowPlacesThreeCardsWithTheirPowerAndHidesThoseItHasNoGeneralFor) {
  row->SetRefData(powerLabel, Ready(), 4);
  EXPECT_EQ(readyRows, std::vector<int>{4});
  ASSERT_EQ(row->Powers().size(), 3u);
  for (int element = Row::FirstCard; element <= Row::LastCard; ++element) {
    ASSERT_TRUE(Card(element)) << element;
    EXPECT_FALSE(Card(element)->Object().ActiveSelf()) << "hidden until filled";
    // Card elements count from 1 and Powers from 0, hence element - 1.
    EXPECT_EQ(row->Powers()[element - 1]->GetTransform().LocalPosition().y, -110)
        << "the power label sits at the card's place for it";
  }

  row->Init(Generals({MakeGeneral(190001, 1234567), MakeGeneral(190002, 8)}));
  EXPECT_TRUE(Card(1)->Object().ActiveSelf());
  EXPECT_TRUE(Card(2)->Object().ActiveSelf());
  EXPECT_FALSE(Card(3)->Object().ActiveSelf()) << "two generals, no third card";
  EXPECT_EQ(Card(2)->GeneralId(), 190002);
  EXPECT_EQ(PowerOf(1), "1234567");
  EXPECT_EQ(PowerOf(2), "8");
  EXPECT_FALSE(Shown(*Card(1)->RefData(), Row::PowerPlace));
}

TEST_F(LoopGeneralItemTest, ARowShortOfACardNeverReportsReady) {
  // The loads are asked for while the recipe exists and released after it is gone, so the loader
  // has nothing to build the cards from and the row stays short.
  loader->hold = true;
  row->CardLoad(Ready(), 0);
  loader->recipes.erase(Row::kGeneralCard);
  loader->Release();
  EXPECT_TRUE(readyRows.empty());
  EXPECT_EQ(row->PlacedCards(), 0);
}

TEST_F(LoopGeneralItemTest, ATapOpensTheGeneralsViewOrTheChildsDetail) {
  // Both target screens are opened up front, so the test already holds them when a tap fills one.
  Ref<NotOwnedStandIn> notOwned = OpenScreen<NotOwnedStandIn>(app::SceneIds::kGeneralNotOwned,
                                                              [](vt::testing::ScreenBuilder&) {});
  Ref<ChildDetailStandIn> child = OpenScreen<ChildDetailStandIn>(
      app::SceneIds::kChildDetailInfo, [](vt::testing::ScreenBuilder&) {});
  row->SetRefData(powerLabel, nullptr, 0);
  row->Init(Generals({MakeGeneral(190001, 1), MakeGeneral(190002, 2)}));

  Card(2)->OnFunction();
  ASSERT_TRUE(notOwned->VTThriftData());
  EXPECT_EQ(notOwned->VTThriftData()->General_id(), 190002);
  EXPECT_TRUE(child->shown.empty());

  // The kind changes after Init without a reload: the same cards now lead to the child's detail,
  // so the kind is read at the tap.
  Row::SetGeneralType(Row::GeneralType::Child);
  Card(1)->OnFunction();
  EXPECT_EQ(child->shown, std::vector<int32_t>{190001});
}

TEST_F(LoopGeneralItemTest, DestroyingARowTakesItsPowerLabelsAndResetsTheKindOfGenerals) {
  // The kind is set before SetRefData because the card id is chosen when the cards are loaded.
  Row::SetGeneralType(Row::GeneralType::Child);
  row->SetRefData(powerLabel, nullptr, 0);
  EXPECT_EQ(loader->loads[Row::kChildCard], 3) << "children's rows load children's cards";
  // The reference is taken while the row still exists. A Ref tests false once its object is
  // destroyed, which is how the label's end is seen.
  Ref<engine::SceneObject> power = row->Powers()[0];
  Scene().DestroyImmediate(Ref<engine::SceneObject>(&row->Object()));
  EXPECT_FALSE(power);
  EXPECT_EQ(Row::GetGeneralType(), Row::GeneralType::General);
}

}  // namespace
}  // namespace vt::ui::testing
