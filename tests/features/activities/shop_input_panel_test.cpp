/*
 * Drives the quantity panel by its keys and typed text, and checks which numbers it accepts and
 * what buying does. The fixture hosts the panel on an ExchangeView screen, keeps it in a member
 * once the load calls back, and sets the checks before Init. Load must come first in a test, as
 * Field and Type dereference that member.
 */
#include <gtest/gtest.h>

#include "app/loader/load_under.h"
#include "engine/scene/scene_object.h"
#include "features/activities/games/exchange_view.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/shop/shop_input_panel.h"

namespace vt::ui {
namespace {

// The quantity panel loaded from its template into a screen, as the shops and the card game load
// it.
class ShopInputPanelTest : public vt::testing::FeatureTest {
 protected:
  ShopInputPanelTest() {
    activities::ExchangeView::Describe(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
  }
  ~ShopInputPanelTest() override { vt::testing::PackedComponents::Uninstall(); }

  Ref<ShopInputPanel> Load(int32_t start) {
    Ref<ui::VTSceneViewerCore> host =
        OpenTemplate(activities::ExchangeView::kSceneId,
                     vt::testing::PackedTemplate(activities::ExchangeView::kSceneId));
    app::LoadUnder<ShopInputPanel>(
        ShopInputPanel::kComponentId, host->Object().GetTransform(),
        Unbound<void(Ref<ShopInputPanel>)>([this](Ref<ShopInputPanel> loaded) { panel = loaded; }));
    // The panel arrives through the callback above, so frames must pass before it is used. If it
    // has not come, null goes back and the caller's ASSERT_TRUE ends the test.
    StepFrames(2);
    if (!panel) return panel;
    panel->AddCallBack = [](int32_t n) { return n <= 5; };
    panel->MinusCallBack = [](int32_t n) { return n >= 0; };
    panel->InputCallBack = [](int32_t n) { return n >= 0 && n <= 5; };
    // 9 lies outside the 0 to 5 that the checks allow, so a maximum that was put to a check would
    // show.
    panel->MaxCallBack = [] { return 9; };
    panel->Init(start);
    return panel;
  }
  std::string Field() {
    const std::string* text =
        VTRefDataExtension::GetInputValue(*panel->RefData(), ShopInputPanel::NumberInput);
    return text ? *text : std::string();
  }
  void Type(const std::string& text) {
    VTRefDataExtension::SetInputValue(*panel->RefData(), ShopInputPanel::NumberInput, text);
    panel->OnInput();
  }

  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
  Ref<ShopInputPanel> panel;
};

TEST_F(ShopInputPanelTest, TheChecksBoundPlusMinusAndTypingButNotTheMaximum) {
  ASSERT_TRUE(Load(5));
  EXPECT_EQ(Field(), "5");
  // Plus asks about the number it would reach: 6 fails n <= 5, so 5 stays. Of the seven minus
  // presses, five reach 0 and the last two, asking about -1, are refused.
  panel->OnFunction(ShopInputPanel::PlusKey);
  EXPECT_EQ(panel->numberValue, 5);
  for (int i = 0; i < 7; ++i) panel->OnFunction(ShopInputPanel::MinusKey);
  EXPECT_EQ(panel->numberValue, 0);
  EXPECT_EQ(Field(), "0");
  struct Case {
    const char* typed;
    int32_t kept;
  };
  for (const Case& c : {Case{"3", 3}, Case{"8", 3}, Case{"", 3}, Case{"two", 3}, Case{"4x", 3},
                        Case{"-1", 3}, Case{"2", 2}}) {
    Type(c.typed);
    EXPECT_EQ(panel->numberValue, c.kept) << c.typed;
    EXPECT_EQ(Field(), std::to_string(c.kept)) << c.typed;
  }
  panel->OnFunction(ShopInputPanel::MaxKey);
  EXPECT_EQ(Field(), "9") << "the maximum asks no check";
  // A check that is not set refuses its key.
  panel->AddCallBack = nullptr;
  panel->OnFunction(ShopInputPanel::PlusKey);
  EXPECT_EQ(panel->numberValue, 9);
}

TEST_F(ShopInputPanelTest, BuyingHandsOverTheQuantityAndCloses) {
  ASSERT_TRUE(Load(2));
  panel->OnFunction(ShopInputPanel::BuyKey);
  StepFrames(2);
  EXPECT_TRUE(panel) << "without a buy action nothing happens";
  std::vector<int32_t> bought;
  panel->BuyCallBack = [&](int32_t n) { bought.push_back(n); };
  // 2 becomes 3, and two buys with no frame between them each hand over 3. The half second of
  // steps lets the panel close, after which the Ref tests false.
  panel->OnFunction(ShopInputPanel::PlusKey);
  panel->OnFunction(ShopInputPanel::BuyKey);
  panel->OnFunction(ShopInputPanel::BuyKey);
  for (int i = 0; i < 10; ++i) Step(0.05);
  EXPECT_EQ(bought, (std::vector<int32_t>{3, 3}));
  EXPECT_FALSE(panel);
}

}  // namespace
}  // namespace vt::ui
