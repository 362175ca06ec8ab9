/*
 * Plays the lines of a GuideDialogScene step and checks names, texts, portraits and the finish.
 * Set_Data shows the first line, and each OnFunction call acts as a click that shows the next line
 * or, after the last one, ends the step. Portraits come from a fake loader installed for the whole
 * program, which answers inside Load, so the results can be checked without stepping frames.
 */
#include <gtest/gtest.h>

#include <set>

#include "app/config/vt_user_info.h"
#include "app/loader/vt_loader.h"
#include "app/support/app_test.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "resources/guide/guide_dialog_scene.h"
#include "resources/guide/guide_install.h"
#include "support/screen_test.h"

namespace vt::resources::testing {
namespace {

using D = GuideDialogScene;

// Portraits as the loader makes them: an object per load, at once, under the asked parent.
class PortraitLoader final : public app::IVTL {
 public:
  explicit PortraitLoader(engine::Scene& scene) : scene_(scene) {}
  void Load(const app::VTLRequest& request, app::VTLLoaded onLoaded) override {
    // Noted before the check for missing ids, so a failed load is listed too.
    loads.push_back(request.id);
    // A bundle that is not there answers only the request's failure.
    if (missing.contains(request.id)) {
      // onLoaded is not called on this path, so the dialog has to carry on from the failure
      // callback.
      if (request.onFailed) request.onFailed();
      return;
    }
    Ref<engine::SceneObject> portrait =
        scene_.CreateObject("portrait " + std::to_string(request.id), request.parent.Get());
    app::VTLAsset asset;
    asset.object = portrait;
    if (onLoaded) onLoaded(asset, false);
  }
  std::vector<int32_t> loads;
  std::set<int32_t> missing;

 private:
  engine::Scene& scene_;
};

// Icon 0 makes a line without portrait or speaker name. The position names the side, and its
// negative asks for a mirrored portrait there.
Ptr<data::GuideDialogItem> Line(int32_t icon, int8_t position, std::string text) {
  auto line = MakePtr<data::GuideDialogItem>();
  line->SetIcon(icon);
  line->SetPosition(position);
  line->SetRoleName(icon == 0 ? "" : "Speaker " + std::to_string(icon));
  line->SetDialogContent(std::move(text));
  return line;
}

class GuideDialogTest : public vt::testing::ScreenTest {
 protected:
  GuideDialogTest() {
    tables = MakePtr<vt::testing::MemoryTables>();
    core::VTServices::Instance()->Register<core::IThriftDataLoad>(tables);
    GuideInstall::Install();
    loader = MakePtr<PortraitLoader>(Scene());
    app::VTLoader::SetLoader(loader);
    app::VTUserInfo::GameRoleName = "Liu Bei";
  }
  // The loader refers to this fixture's scene and the role name is shared by the whole program, so
  // both are cleared before the scene goes.
  ~GuideDialogTest() override {
    app::VTLoader::SetLoader(nullptr);
    app::VTUserInfo::GameRoleName.clear();
  }
  Ref<D> Open(List<Ptr<data::GuideDialogItem>> lines) {
    auto step = MakePtr<data::GuideItem>(2001, 65001);
    step->SetDialogContents(std::move(lines));
    Ref<D> dialog = OpenScreen<D>(65001, [](vt::testing::ScreenBuilder& b) {
      for (int id : {D::LeftName, D::LeftText, D::RightName, D::RightText}) b.Label(id);
      b.Node(D::LeftAnchor);
      b.Node(D::RightAnchor);
    });
    // Finishing with a callback keeps the engine out of this dialog's play.
    dialog->SetOnFinish(Unbound<void()>([this] { ++finished; }));
    // Comes last because it shows the first line at once: labels, anchors and the finish callback
    // must be in place by now.
    dialog->Set_Data(step);
    return dialog;
  }

  Ptr<vt::testing::MemoryTables> tables;
  Ptr<PortraitLoader> loader;
  int finished = 0;
};

TEST_F(GuideDialogTest, SpeakersTakeTurnsAndAPortraitLoadsOnlyWhenItChanges) {
  Ref<D> dialog = Open({Line(501, D::kLeft, "Welcome, %&^."), Line(501, D::kLeft, "Again."),
                        Line(502, D::kRight, "I am here."), Line(501, D::kLeft, "Good.")});
  EXPECT_EQ(TextOf(D::LeftName), "Speaker 501");
  // The placeholder %&^ in the text becomes the role name set by the fixture.
  EXPECT_EQ(TextOf(D::LeftText), "Welcome, Liu Bei.");
  // The index is -1 while the left side speaks and 1 while the right side does.
  EXPECT_EQ(dialog->RoleIndex(), -1);

  dialog->OnFunction();
  EXPECT_EQ(TextOf(D::LeftText), "Again.");
  dialog->OnFunction();
  EXPECT_EQ(TextOf(D::RightText), "I am here.");
  EXPECT_EQ(dialog->RoleIndex(), 1);
  EXPECT_EQ(TextOf(D::LeftText), "Again.") << "the other side keeps its line";
  dialog->OnFunction();
  EXPECT_EQ(TextOf(D::LeftText), "Good.");
  // Four lines cause two loads: the second line has the portrait already shown, and the fourth
  // finds 501 still standing on the left after 502 spoke on the right.
  EXPECT_EQ(loader->loads, (std::vector<int32_t>{501, 502})) << "the left portrait stayed";
  EXPECT_EQ(finished, 0);
  dialog->OnFunction();
  EXPECT_EQ(finished, 1) << "the last click ends the step";
}

TEST_F(GuideDialogTest, AMirroredSideAndALineThatOnlySounds) {
  Ref<D> dialog = Open({Line(503, -D::kRight, "From the right."), Line(0, D::kLeft, "")});
  Ref<engine::SceneObject> anchor = dialog->RefData()->GetEngineElementSceneObject(D::RightAnchor);
  ASSERT_EQ(anchor->GetTransform().ChildCount(), 1);
  EXPECT_LT(anchor->GetTransform().GetChild(0).LocalScale().x, 0) << "mirrored";
  // The sign belongs to the position alone; the icon id stays as given.
  EXPECT_EQ(dialog->RightIcon(), 503);
  dialog->OnFunction();
  EXPECT_EQ(TextOf(D::RightText), "From the right.") << "a line without portrait keeps the texts";
}

TEST_F(GuideDialogTest, AMissingPortraitStillSaysTheLine) {
  // Must be set before Open, which already loads the first portrait.
  loader->missing = {504};
  Ref<D> dialog = Open({Line(504, D::kLeft, "Heard, not seen.")});
  EXPECT_EQ(TextOf(D::LeftText), "Heard, not seen.");
  EXPECT_EQ(dialog->RefData()->GetEngineElementTransform(D::LeftAnchor)->ChildCount(), 0);
}

}  // namespace
}  // namespace vt::resources::testing
