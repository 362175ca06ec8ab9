#include <gtest/gtest.h>

#include "app/icons/vt_general_icon_loader.h"
#include "component_fixture.h"
#include "engine/fonts/font.h"
#include "engine/render/render_module.h"
#include "engine/scene/transform.h"
#include "protocol/item/equipment.h"
#include "protocol/item/item_detail.h"
#include "resources/loader/icon_services.h"
#include "startup/boot/ui_atlases.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data.h"
#include "ui/framework/components/component_text.h"
#include "ui/toolkit/core/pral_math.h"
#include "ui/toolkit/core/ui_atlas.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/text/ui_label.h"
#include "ui/toolkit/ui_asset_library.h"

// The shared item cell as the client ships it: the packed template drawn with the packed atlases.
namespace vt::ui::testing {
namespace {

using Cell = ItemCellView;

class ShippedItemCellTest : public ComponentTest {
 protected:
  void SetUp() override {
    engine::RenderModule* render = engine::RenderModule::For(Scene());
    ASSERT_TRUE(render);
    startup::UiAtlases::Load(*render, VT_BUILTIN_DIR);
    Ptr<engine::SceneTemplate> parsed = engine::SceneTemplate::Parse(
        vt::testing::PackedTemplate(Cell::kCellPrefab, vt::testing::kComponentResource), "cell");
    ASSERT_TRUE(parsed) << "the item cell is not packed";
    engine::TemplateInstance instance = parsed->Instantiate(Scene(), nullptr);
    ASSERT_TRUE(instance.root);
    VTRefData::Bind(instance);
    instance.root->SetLayer(kUILayer);
    cell = instance.root->GetComponent<ItemCellView>();
    ASSERT_TRUE(cell);
    table = cell->RefData();
  }
  ~ShippedItemCellTest() override { UIAssetLibrary::Reset(); }

  Ref<ItemCellView> cell;
  Ref<core::IVTRefData> table;
};

bool Inside(const std::array<glm::vec3, 4>& inner, const std::array<glm::vec3, 4>& outer) {
  // Corners run bottom left, top left, top right, bottom right.
  return inner[0].x >= outer[0].x - 0.5f && inner[0].y >= outer[0].y - 0.5f &&
         inner[2].x <= outer[2].x + 0.5f && inner[2].y <= outer[2].y + 0.5f;
}

TEST_F(ShippedItemCellTest, TheCountStaysInTheSlotAndTheIconIsDrawnFromItsAtlas) {
  struct Case {
    float scale;
    int32_t num;
    int32_t icon;
  };
  // The slot's back, which scales with what the cell shows.
  engine::Transform* back = cell->GetTransform().Find("Content/Back");
  ASSERT_TRUE(back);
  Ref<UISprite> slot = back->Object().GetComponent<UISprite>();
  ASSERT_TRUE(slot);
  for (const Case& c :
       {Case{1, 500, 2001}, Case{0.8f, 500, 2002}, Case{1, 150000, 8}, Case{0.8f, 99999, 1030}}) {
    SCOPED_TRACE(::testing::Message() << c.num << " of icon " << c.icon << " at " << c.scale);
    cell->SetMode(Cell::Mode::Normal);
    cell->SetScale(c.scale);
    cell->SetResponse(Currency(1, c.num, "Coins", c.icon));
    StepFrames(2);

    Ref<UILabel> count = table->GetEngineElement<UILabel>(Cell::CountLabel);
    ASSERT_TRUE(count);
    EXPECT_TRUE(count->Object().ActiveInHierarchy());
    EXPECT_FALSE(count->text().empty());
    EXPECT_TRUE(Inside(count->worldCorners(), slot->worldCorners()))
        << "count from " << count->worldCorners()[0].x << "," << count->worldCorners()[0].y
        << " to " << count->worldCorners()[2].x << "," << count->worldCorners()[2].y
        << " in a slot from " << slot->worldCorners()[0].x << "," << slot->worldCorners()[0].y
        << " to " << slot->worldCorners()[2].x << "," << slot->worldCorners()[2].y;

    // The frame's corner studs take the slot's last sixteenth on each side: a figure drawn into
    // one loses its last digit.
    const float slotWidth = slot->worldCorners()[2].x - slot->worldCorners()[0].x;
    const float stud = slotWidth * 16.0f / 96.0f;
    EXPECT_LE(count->worldCorners()[2].x, slot->worldCorners()[2].x - stud + 0.01f * slotWidth);

    Ref<UISprite> icon = table->GetEngineElement<UISprite>(Cell::IconSprite);
    ASSERT_TRUE(icon);
    EXPECT_TRUE(icon->Object().ActiveInHierarchy());
    EXPECT_EQ(icon->spriteName(), std::to_string(c.icon));
    EXPECT_TRUE(icon->isValid()) << "no atlas sprite " << icon->spriteName();
    EXPECT_GT(icon->color().a, 0.0f);
    EXPECT_TRUE(Inside(icon->worldCorners(), slot->worldCorners()));
  }
}

// A soul's portrait comes from an atlas of its own and so in a batch of its own: only a depth
// above the slot's ground keeps it from being drawn under it, and under the counts over it. A cast
// icon bound after it goes back to the ground's depth, where it is drawn in order.
TEST_F(ShippedItemCellTest, ASoulsPortraitLiesAboveTheSlotByDepthAndACastIconGoesBack) {
  constexpr int32_t kMaChao = 190004;
  constexpr int8_t kSoulGoods = 8;
  resources::InstallIconServices();
  Ref<UIAtlas> portrait = Scene().CreateObject("portrait")->AddComponent<UIAtlas>();
  for (int32_t atlas : app::VTGeneralIconLoader::AtlasIds) {
    app::VTGeneralIconLoader::SaveUIAtlas(atlas, kMaChao, Ref<engine::Component>(portrait.Get()));
  }
  engine::Transform* back = cell->GetTransform().Find("Content/Back");
  ASSERT_TRUE(back);
  Ref<UIWidget> ground = back->Object().GetComponent<UIWidget>();
  Ref<UISprite> icon = table->GetEngineElement<UISprite>(Cell::IconSprite);
  Ref<UILabel> count = table->GetEngineElement<UILabel>(Cell::CountLabel);
  ASSERT_TRUE(ground && icon && count);
  auto soul = MakePtr<messages::VTQ_ItemDetailResponse>();
  soul->SetItemId(100004);
  soul->SetGoodsName("Ma Chao");
  soul->SetIconID(kMaChao);
  soul->SetSingleGoodsType(kSoulGoods);
  for (int pass = 0; pass < 2; ++pass) {
    cell->SetResponse(soul);
    EXPECT_EQ(icon->atlas(), static_cast<IPralAtlas*>(portrait.Get()));
    EXPECT_GT(icon->depth(), ground->depth());
    EXPECT_LT(icon->depth(), count->depth());
    cell->SetResponse(Currency(1, 500, "Coins", 2001));
    EXPECT_EQ(icon->depth(), ground->depth()) << "a cast icon is drawn in its batch's order";
  }
  app::VTGeneralIconLoader::Release();
}

// A count reads at 19 px at least (figures 14 px high), whatever scale a screen draws the cell at,
// its own or that of the mount it sits in (a ranking row's reward place): as given, and as far as
// it may shrink to fit its box (the figures of the count, of the needed count and of the pair
// alike), and with an outline as wide as drawn as at full size.
TEST_F(ShippedItemCellTest, ACountsFiguresReadAtFourteenPixelsAtAnyScale) {
  struct Case {
    float scale;
    float mount;
  };
  Ref<engine::SceneObject> mount = Scene().CreateObject("mount");
  cell->GetTransform().SetParent(&mount->GetTransform(), false);
  for (const Case& c : {Case{0.5f, 1}, Case{0.65f, 1}, Case{0.7f, 1}, Case{1, 1}, Case{1.3f, 1},
                        Case{1, 0.85f}, Case{0.7f, 0.85f}, Case{1, 0.6f}}) {
    mount->GetTransform().SetLocalScale({c.mount, c.mount, 1});
    cell->SetMode(Cell::Mode::Normal);
    cell->SetScale(c.scale);
    cell->SetResponse(Currency(1, 99999, "Coins", 2001));
    StepFrames(2);
    for (int id : {Cell::CountLabel, Cell::RequiredLabel, Cell::HaveNeedLabel}) {
      SCOPED_TRACE(::testing::Message()
                   << "label " << id << " at " << c.scale << " in a mount at " << c.mount);
      Ref<UILabel> count = table->GetEngineElement<UILabel>(id);
      ASSERT_TRUE(count);
      const float drawn = count->GetTransform().LossyScale().y;
      EXPECT_GE(count->fontSize() * drawn, 19.0f - 0.01f);
      EXPECT_GT(count->shrinkFloor(), 0) << "a long figure would shrink past reading";
      EXPECT_GE(count->shrinkFloor() * drawn, 19.0f - 0.01f);
      // The ink ring stays two pixels wide all round, or a gold figure is lost on gold coins.
      EXPECT_GE(count->effectDistance().x * drawn, 2.0f - 0.01f);
      EXPECT_EQ(count->effectStyle(), UILabel::Effect::Outline8);
    }
  }
}

// A cell that keeps to its slot stays within it: no text hangs below, and the press area is the
// slot as drawn. Back in the pool it is a whole cell again for the next screen.
TEST_F(ShippedItemCellTest, ACellKeptToItsSlotStaysWithinItUntilItGoesBackToThePool) {
  auto height = [&] {
    return PralMath::CalculateRelativeWidgetBounds(&cell->GetTransform(), &cell->GetTransform())
        .size()
        .y;
  };
  auto clickHeight = [&] {
    return PralMath::CalculateRelativeWidgetBounds(
               &cell->GetTransform(), table->GetEngineElementTransform(Cell::ClickArea))
        .size()
        .y;
  };
  cell->SetMode(Cell::Mode::Normal);
  cell->SetClickEvent(Unbound<void(Ref<ItemCellView>)>([](Ref<ItemCellView>) {}));
  cell->SetScale(0.64f);
  cell->SetResponse(Currency(1, 20, "Coins", 2001));
  StepFrames(1);
  EXPECT_GT(height(), 96.0f) << "the texts under the slot count as the cell's";
  cell->SetKeepToSlot(true);
  cell->SetResponse(Currency(1, 30, "Coins", 2001));
  cell->SetMode(Cell::Mode::Normal);  // a later mode does not bring the texts back
  StepFrames(1);
  EXPECT_NEAR(height(), 96 * 0.64f, 0.5f);
  EXPECT_NEAR(clickHeight(), 96 * 0.64f, 0.5f);
  cell->SetScale(1.2f);
  EXPECT_NEAR(clickHeight(), 96 * 1.2f, 0.5f) << "the press area follows the slot";
  cell->OnPoolPush();
  EXPECT_FALSE(cell->KeepsToSlot());
  EXPECT_FLOAT_EQ(table->GetEngineElementTransform(Cell::ClickArea)->LocalScale().y, 1);
}

// An item's level reads as a level ("Lv.40") on the plate of the slot's top left corner, at
// reading size as drawn however small a screen draws the cell, the plate under the whole text and
// within the slot's frame; a record with no level shows no plate.
TEST_F(ShippedItemCellTest, AnItemsLevelReadsAsALevelOnItsPlateAtAnyScale) {
  SetText(components::kLevelText, "Lv.{0}");
  auto fonts = engine::FontLibrary::Create(nullptr);
  Ref<UILabel> level = table->GetEngineElement<UILabel>(Cell::LevelLabel);
  Ref<UIWidget> plate = table->GetEngineElement<UIWidget>(Cell::LevelPlate);
  Ref<UIWidget> frame = table->GetEngineElement<UIWidget>(Cell::QualityFrame);
  ASSERT_TRUE(level && plate && frame);
  level->SetTrueTypeFont(fonts->Load("Noto Serif CJK SC", nullptr));
  for (float scale : {1.0f, 0.7f, 0.5f}) {
    SCOPED_TRACE(::testing::Message() << "at " << scale);
    auto entry = MakePtr<messages::VTQ_WuQiBagResponse>();
    auto detail = MakePtr<messages::VTQ_WuQiDetailResponse>();
    detail->SetId(77);
    detail->SetName("Iron Helm");
    detail->SetRequiredLevel(40);
    entry->SetDetail(detail);
    cell->SetMode(Cell::Mode::Normal);
    cell->SetScale(scale);
    cell->SetResponse(entry);
    EXPECT_EQ(level->text(), "Lv.40");
    EXPECT_GE(static_cast<float>(level->fontSize()) * level->GetTransform().LossyScale().y,
              static_cast<float>(components::LevelPlate::kLeastSize) - 0.01f);
    EXPECT_TRUE(plate->Object().ActiveInHierarchy());
    EXPECT_TRUE(Inside(level->worldCorners(), plate->worldCorners()))
        << "the text leaves its plate";
    EXPECT_TRUE(Inside(plate->worldCorners(), frame->worldCorners()))
        << "the plate leaves the slot";
  }
  cell->SetResponse(Currency(1, 500, "Coins", 2001));
  EXPECT_FALSE(plate->Object().ActiveInHierarchy());
}

}  // namespace
}  // namespace vt::ui::testing
