#include <gtest/gtest.h>

#include "component_fixture.h"
#include "engine/fonts/font.h"
#include "engine/render/render_module.h"
#include "engine/scene/transform.h"
#include "startup/boot/ui_atlases.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data.h"
#include "ui/framework/components/component_text.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/text/ui_label.h"
#include "ui/toolkit/ui_asset_library.h"

// The cost cells as the client ships them: the amounts a cost list writes must stay inside the
// slot's frame and be read at the sizes the screens show their cost lists.
namespace vt::ui::testing {
namespace {

using Cell = ItemCellView;

class ShippedCostCellTest : public ComponentTest {
 protected:
  ~ShippedCostCellTest() override { UIAssetLibrary::Reset(); }

  Ref<ItemCellView> Load(int32_t prefab) {
    engine::RenderModule* render = engine::RenderModule::For(Scene());
    if (!render) return nullptr;
    startup::UiAtlases::Load(*render, VT_BUILTIN_DIR);
    Ref<engine::SceneObject> made =
        vt::testing::PackedInstance(Scene(), prefab, vt::testing::kComponentResource);
    if (!made) return nullptr;
    made->SetLayer(kUILayer);
    Ref<ItemCellView> cell = made->GetComponent<ItemCellView>();
    // The theme's face, which the tests' scene does not load by itself.
    if (cell && fonts) {
      for (int id : {Cell::CountLabel, Cell::RequiredLabel, Cell::HaveNeedLabel}) {
        if (Ref<UILabel> label = cell->RefData()->GetEngineElement<UILabel>(id)) {
          label->SetTrueTypeFont(fonts->Load("Noto Serif CJK SC", nullptr));
        }
      }
    }
    return cell;
  }

  decltype(engine::FontLibrary::Create(nullptr)) fonts = engine::FontLibrary::Create(nullptr);
};

// The cell's counts as a cost list sets them: the amount asked, what the lord holds against it, or
// the bare count of a list that hides both.
TEST_F(ShippedCostCellTest, FiveFigureAmountsStayInsideTheFrameAtReadingSize) {
  struct Case {
    int32_t prefab;
    float scale;
  };
  struct Shown {
    int label;
    int64_t have;
    int32_t need;
  };
  // The scales the screens give their cost lists, from the most common (0.75) up.
  for (const Case& c : {Case{100010003, 0.75f}, Case{100010003, 0.8f}, Case{100010003, 1},
                        Case{100010004, 0.8f}, Case{100010004, 1}}) {
    Ref<ItemCellView> cell = Load(c.prefab);
    ASSERT_TRUE(cell) << "cost cell " << c.prefab << " is not packed";
    Ref<core::IVTRefData> table = cell->RefData();
    engine::Transform* back = cell->GetTransform().Find("Content/Back");
    ASSERT_TRUE(back);
    Ref<UISprite> slot = back->Object().GetComponent<UISprite>();
    ASSERT_TRUE(slot);
    for (const Shown& s : {Shown{Cell::RequiredLabel, 0, 40000},
                           Shown{Cell::RequiredLabel, 0, 25000}, Shown{Cell::CountLabel, 12000, 0},
                           Shown{Cell::CountLabel, 99999, 0}, Shown{Cell::HaveNeedLabel, 14, 30}}) {
      SCOPED_TRACE(::testing::Message() << "cell " << c.prefab << " at " << c.scale << ", label "
                                        << s.label << " with " << s.have << "/" << s.need);
      cell->AddInvisible(s.label == Cell::RequiredLabel ? Cell::NoBackslashNodeIds
                         : s.label == Cell::CountLabel  ? Cell::UseSixNodeIds
                                                        : Cell::BackslashNodeIds);
      cell->SetScale(c.scale);
      cell->ResetNum();
      Ptr<Resource> cost = Currency(1, s.need, "Coins", 2001);
      cost->SetExtra_num(s.need);
      cell->SetResponse(cost);
      cell->SetItemNum(s.have);
      StepFrames(2);

      Ref<UILabel> label = table->GetEngineElement<UILabel>(s.label);
      ASSERT_TRUE(label);
      ASSERT_TRUE(label->Object().ActiveInHierarchy());
      ASSERT_FALSE(label->text().empty());
      label->printedText();
      const float drawnScale = label->GetTransform().LossyScale().x;
      const float printed = label->printedSize().x * drawnScale;
      const auto box = label->worldCorners();
      const auto frame = slot->worldCorners();
      const float centre = (box[0].x + box[2].x) / 2;
      // The ink ring round the figures is drawn outside the printed glyphs.
      const float ring = label->effectDistance().x * drawnScale;
      const float left =
          (label->alignment() == UILabel::Alignment::Left ? box[0].x : centre - printed / 2) - ring;
      const float right = left + printed + 2 * ring;
      // The frame's corner studs take the slot's last sixteenth on each side, its rim some six
      // pixels: a figure reaching past the rim reads as running off the cell.
      const float slotWidth = frame[2].x - frame[0].x;
      const float rim = slotWidth * 6.0f / 96.0f;
      EXPECT_GE(left, frame[0].x + rim - 0.5f)
          << "figure from " << left << " to " << right << " in a slot from " << frame[0].x << " to "
          << frame[2].x;
      EXPECT_LE(right, frame[2].x - rim + 0.5f)
          << "figure from " << left << " to " << right << " in a slot from " << frame[0].x << " to "
          << frame[2].x;
      EXPECT_GE(static_cast<float>(label->finalFontSize()) * label->GetTransform().LossyScale().y,
                components::kLeastReadingSize - 0.01f);
    }
  }
}

}  // namespace
}  // namespace vt::ui::testing
