#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "component_fixture.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data.h"
#include "ui/framework/components/generals/vt_general_icon_item.h"
#include "ui/framework/components/items/item_description.h"
#include "ui/toolkit/core/pral_math.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/text/ui_label.h"

// The item tip with the generals that need the item (60010) as the client ships it, with the
// shipped general cards in its row.
namespace vt::ui::testing {
namespace {

constexpr int kTip = ItemDescription::kGeneralPanel;
// The have and need a card of the row writes, in the holder the card leaves for it.
constexpr int kCountHolder = 12;

bool Overlap(const Bounds& a, const Bounds& b) {
  return a.min().x < b.max().x && b.min().x < a.max().x && a.min().y < b.max().y &&
         b.min().y < a.max().y;
}

class ItemGeneralTipLookTest : public ComponentTest {
 protected:
  void SetUp() override {
    SetText(1005, "{0}/{1}");
    vt::testing::PackedComponents::Install(components);
    host = OpenScreen<HostView>(kHostScene, [](vt::testing::ScreenBuilder&) {});
    Ptr<engine::SceneTemplate> parsed = engine::SceneTemplate::Parse(
        vt::testing::PackedTemplate(kTip, vt::testing::kComponentResource), "tip");
    ASSERT_TRUE(parsed) << "the tip is not packed";
    engine::TemplateInstance instance =
        parsed->Instantiate(Scene(), &host->Object().GetTransform());
    VTRefData::Bind(instance);
    instance.root->SetLayer(kUILayer);
    tip = instance.root->GetComponent<ItemGeneralDescription>();
    ASSERT_TRUE(tip);
    Step();
  }
  void TearDown() override { vt::testing::PackedComponents::Uninstall(); }

  std::vector<Ref<VTGeneralIconItem>> ShownIcons() {
    std::vector<Ref<VTGeneralIconItem>> shown;
    for (int i = 0; i < ItemGeneralDescription::kIcons; ++i) {
      Ref<VTGeneralIconItem> icon = tip->RefData()->GetEngineElement<VTGeneralIconItem>(
          ItemGeneralDescription::kFirstIcon + i);
      if (icon && icon->Object().ActiveSelf()) shown.push_back(icon);
    }
    return shown;
  }

  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
  Ref<HostView> host;
  Ref<ItemGeneralDescription> tip;
};

// A row of fewer generals than the tip holds stands centred under the item and its description,
// as a full row does; the have and need of each stand under its card, clear of the face and the
// level over it.
TEST_F(ItemGeneralTipLookTest, TheGeneralsRowStandsCentredWithItsCountsClearOfTheFaces) {
  for (int count : {3, 1, ItemGeneralDescription::kIcons}) {
    std::vector<ItemViewer::WeaponCostItem> needs;
    needs.reserve(count);
    for (int i = 0; i < count; ++i) needs.push_back({nullptr, i + 1, 6});
    tip->ShowGenerals(needs);
    Step();
    std::vector<Ref<VTGeneralIconItem>> icons = ShownIcons();
    ASSERT_EQ(static_cast<int>(icons.size()), count);
    engine::Transform* row =
        tip->RefData()->GetEngineElementTransform(ItemGeneralDescription::kIconRow);
    ASSERT_TRUE(row && row->Parent());
    engine::Transform* view = row->Parent();
    Ref<UIPanel> panel = view->Object().GetComponent<UIPanel>();
    ASSERT_TRUE(panel);
    const glm::vec2 viewSize = panel->GetViewSize();
    float left = 1e9f;
    float right = -1e9f;
    for (const Ref<VTGeneralIconItem>& icon : icons) {
      core::IVTRefData& parts = *icon->RefData();
      engine::Transform* square = parts.GetEngineElementTransform(VTGeneralAbstractItem::ScaleRoot);
      engine::Transform* face = parts.GetEngineElementTransform(VTGeneralAbstractItem::Portrait);
      engine::Transform* level = parts.GetEngineElementTransform(VTGeneralAbstractItem::LevelLabel);
      engine::Transform* holder = parts.GetEngineElementTransform(kCountHolder);
      ASSERT_TRUE(square && face && level && holder && holder->ChildCount() == 1);
      Ref<UILabel> written = holder->GetChild(0).Object().GetComponent<UILabel>();
      ASSERT_TRUE(written);
      EXPECT_NE(written->text().find('/'), std::string::npos) << written->text();
      const Bounds counts = PralMath::CalculateRelativeWidgetBounds(view, &written->GetTransform());
      EXPECT_FALSE(Overlap(counts, PralMath::CalculateRelativeWidgetBounds(view, face)))
          << written->text() << " lies over the face";
      EXPECT_FALSE(Overlap(counts, PralMath::CalculateRelativeWidgetBounds(view, level)))
          << written->text() << " lies over the level";
      // Inside the row's clipped view, which would cut a line hung below it.
      EXPECT_GE(counts.min().y, -viewSize.y / 2.0f - 0.5f) << written->text() << " is cut";
      const Bounds card = PralMath::CalculateRelativeWidgetBounds(view, square);
      left = std::min(left, card.min().x);
      right = std::max(right, card.max().x);
    }
    EXPECT_NEAR((left + right) / 2.0f, 0.0f, 1.0f) << count << " generals stand off centre";
  }
}

}  // namespace
}  // namespace vt::ui::testing
