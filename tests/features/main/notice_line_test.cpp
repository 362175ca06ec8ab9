#include <algorithm>

#include <gtest/gtest.h>

#include "features/main/packed_hud.h"
#include "protocol/session/hints.h"
#include "resources/dialogs/dialog_mgr.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/core/ui_rect.h"
#include "ui/toolkit/core/ui_widget.h"
#include "ui/toolkit/text/ui_label.h"

// The notice line of the packed overlay over the HUD: nothing of it shows while no notice plays.
namespace vt::main {
namespace {

using testing::PackedHudTest;

class NoticeLineTest : public PackedHudTest {
 protected:
  // The widgets of the overlay that would draw (the HUD under it aside).
  std::vector<std::string> Drawn(resources::NoticeSceneView& overlay) {
    std::vector<std::string> drawn;
    for (const Ref<ui::UIWidget>& widget :
         overlay.Object().GetComponentsInChildren<ui::UIWidget>(false)) {
      if (!widget || widget->Object().GetComponentInParent<VTMainUI>()) continue;
      // The alpha the widget draws with: its own times that of every rectangle above it.
      float alpha = 1;
      for (engine::Transform* t = &widget->GetTransform(); t; t = t->Parent()) {
        if (Ref<ui::UIRect> rect = t->Object().GetComponent<ui::UIRect>()) alpha *= rect->alpha();
      }
      if (alpha > 0.01f) drawn.push_back(widget->Object().Name());
    }
    return drawn;
  }
  void Notice(std::string text) {
    auto item = MakePtr<resources::VTDialogItem>();
    auto warning = MakePtr<messages::WarningResponse>();
    warning->SetWarningContent(std::move(text));
    item->data = warning;
    resources::DialogMgr::Instance()->AppendNotice(item);
  }
};

TEST_F(NoticeLineTest, TheLineDrawsNothingUntilANoticeComesAndHidesAgainAfterIt) {
  Ref<resources::NoticeSceneView> overlay = OpenOverlay();
  ASSERT_TRUE(overlay);
  StepFrames(10);
  EXPECT_EQ(Drawn(*overlay), std::vector<std::string>{}) << "an empty strip over the screen";

  Notice("The caravan has reached Luoyang.");
  StepFrames(30);
  EXPECT_TRUE(overlay->IsPlay());
  EXPECT_NE(Drawn(*overlay), std::vector<std::string>{});
  StepFrames(60 * 4);
  EXPECT_FALSE(overlay->IsPlay());
  EXPECT_EQ(Drawn(*overlay), std::vector<std::string>{});
}

TEST_F(NoticeLineTest, ANoticeWiderThanTheLineScrollsByItsOverhangAndComesBack) {
  Ref<resources::NoticeSceneView> overlay = OpenOverlay();
  engine::Transform* container = overlay->labelMsg->GetTransform().Parent();
  const glm::dvec3 home = container->LocalPosition();
  // A text wider than the screen the line clips to.
  overlay->labelMsg->SetOverflowMethod(ui::UILabel::Overflow::ClampContent);
  overlay->labelMsg->SetWidth(3000);
  Notice("A long column of riders passes the gate");
  StepFrames(60);
  EXPECT_LT(container->LocalPosition().x, home.x) << "the text moves left";
  for (int i = 0; i < 60 * 20 && overlay->IsPlay(); ++i) Step();
  EXPECT_EQ(container->LocalPosition(), home);
}

// The HUD is loaded into the overlay after the line, and its panels would draw over the line's.
TEST_F(NoticeLineTest, ANoticeDrawsOverTheHudsTopBar) {
  Ref<VTMainUI> hud = OpenHud();
  ASSERT_TRUE(hud);
  Notice("The Yellow Turbans march on Luoyang.");
  StepFrames(30);
  ASSERT_TRUE(Overlay()->IsPlay());
  Ref<ui::UIWidget> plate;
  for (const Ref<ui::UIWidget>& widget : hud->Object().GetComponentsInChildren<ui::UIWidget>()) {
    if (widget->Object().Name() == "player_plate") plate = widget;
  }
  ASSERT_TRUE(plate);
  // Panels draw in the order of their list.
  auto drawnAt = [](ui::UIWidget& widget) {
    const std::vector<Ref<ui::UIPanel>>& panels = ui::UIPanel::list();
    return std::find(panels.begin(), panels.end(), widget.panel) - panels.begin();
  };
  EXPECT_GT(drawnAt(*Overlay()->labelMsg), drawnAt(*plate));
}

}  // namespace
}  // namespace vt::main
