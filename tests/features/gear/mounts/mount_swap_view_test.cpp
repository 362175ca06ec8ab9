/*
 * Opens the mount swap screen with four mounts, the first of them the current one, and checks
 * which others it offers and what choosing one does. The tests act through OnChoose on the list's
 * cells, then read the chosen mount, the state of the swap button and the last hint. Since the
 * current mount is left out, cell i of the list stands for mounts[i + 1].
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "features/army/character/mount_list_data_panel.h"
#include "features/gear/gear_install.h"
#include "features/gear/mounts/mount_swap_view.h"
#include "protocol/item/mount_skin.h"
#include "protocol/item/player_mount.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_guide_notify.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/toolkit/core/ui_sprite.h"

namespace vt::gear {
namespace {

using messages::VTQ_MountsSkinResponse;
using View = MountSwapView;

// The state decides whether a mount can be chosen: 1 is owned, while 0 is refused with a hint. The
// rider is stored as the mount's general id.
Ptr<VTQ_MountsSkinResponse> Mount(int32_t id, const std::string& name, int8_t state,
                                  int32_t rider) {
  auto skin = MakePtr<VTQ_MountsSkinResponse>();
  skin->SetMounts_skin_id(id);
  skin->SetName(name);
  skin->SetState(state);
  skin->SetGeneral_id(rider);
  return skin;
}

class MountSwapViewTest : public vt::testing::FeatureTest {
 protected:
  MountSwapViewTest() {
    Install(Scene().Registry());
    army::MountListDataPanel::Describe(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    SetText(View::kRiderText, "Ridden by {0}");
    SetText(View::kLordText, "you");
    SetText(View::kNotOwnedText, "Not yours yet");
    mounts.Add(Mount(1, "Red Hare", 1, 0));
    mounts.Add(Mount(2, "Shadow Runner", 1, -1));
    mounts.Add(Mount(3, "White Dragon", 0, 0));
    mounts.Add(Mount(4, "Storm Colt", 1, 0));
  }
  ~MountSwapViewTest() override { vt::testing::PackedComponents::Uninstall(); }
  // Returns the view with its list already open, or null when the top screen is of another type,
  // so callers assert the result first. The mounts are handed over before the list key is pressed,
  // and the frames after it let the list fill.
  Ref<View> Open() {
    OpenTemplate(View::kSceneId, vt::testing::PackedTemplate(View::kSceneId));
    StepFrames(2);
    auto view = RefCast<View>(TopScreen());
    if (!view) return nullptr;
    view->SetSkins(mounts, mounts[0]);
    view->OnFunction(View::ListKey);
    StepFrames(40);
    return view;
  }
  ui::VTUITriggerState Button(View& view) {
    Ref<engine::SceneObject> button = view.RefData()->GetEngineElementSceneObject(View::SwapButton);
    return button->GetComponent<ui::VTUIEventTrigger>()->State();
  }

  List<Ptr<VTQ_MountsSkinResponse>> mounts = List<Ptr<VTQ_MountsSkinResponse>>::Make();
  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
};

TEST_F(MountSwapViewTest, ListsTheOtherMountsWithTheirRidersAndTakesOnlyAnOwnedOne) {
  Ref<View> view = Open();
  ASSERT_TRUE(view);
  std::vector<std::string> names;
  // Inactive cells are skipped, so the names compared are those a player would see, in list order.
  for (const auto& cell : view->mountSkinItems)
    if (cell->Object().ActiveSelf()) names.push_back(cell->MountsSkinResponse->Name().Str());
  EXPECT_EQ(names, (std::vector<std::string>{"Shadow Runner", "White Dragon", "Storm Colt"}));
  EXPECT_EQ(Button(*view), ui::VTUITriggerState::ShowButDisable);
  // Cell 1 is White Dragon with state 0. The refusal must leave no chosen mount behind, and the
  // button stays disabled.
  view->OnChoose(view->mountSkinItems[1]);  // not owned
  EXPECT_EQ(hints.back(), "Not yours yet");
  EXPECT_FALSE(view->swapMount);
  EXPECT_EQ(Button(*view), ui::VTUITriggerState::ShowButDisable);
  // Cell 2 is Storm Colt, mount id 4, which is owned, so the choice holds and the button becomes
  // usable.
  view->OnChoose(view->mountSkinItems[2]);
  ASSERT_TRUE(view->swapMount);
  EXPECT_EQ(view->swapMount->MountsSkinResponse->Mounts_skin_id(), 4);
  EXPECT_EQ(Button(*view), ui::VTUITriggerState::Normal);
}

TEST_F(MountSwapViewTest, TheChosenCardShowsTheMountsPictureByItsIcon) {
  // The icons must be set before Open hands the mounts to the view. Each mount gets its own icon
  // and all share one image, so a picture chosen by the image could not pass: Shadow Runner at
  // index 1 expects 6802210 + 1.
  for (int i = 0; i < mounts.Count(); ++i) {
    mounts[i]->SetIcon(6802210 + i);
    mounts[i]->SetImage(9003);  // the model every horse shares
  }
  Ref<View> view = Open();
  ASSERT_TRUE(view);
  view->OnChoose(view->mountSkinItems[0]);  // Shadow Runner
  ASSERT_TRUE(view->swapMount);
  Ref<ui::UISprite> picture =
      view->swapMount->RefData()->GetEngineElement<ui::UISprite>(SwapMountItem::Picture);
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->spriteName(), "6802211") << "the picture goes by the icon, not the model";
}

}  // namespace
}  // namespace vt::gear
