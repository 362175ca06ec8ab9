/*
 * Tests how loaded parts are put into a scene: LoadUnder, which loads by id and answers through a
 * callback, and the helper that instantiates a parsed template. The load tests write small
 * templates to disk, start a load and step frames until the callback has answered; they then check
 * parent, layer, draw order and what is left when the asker or the parent is gone. The instantiate
 * tests use a component that writes its labels on waking, so the texts and a counter show when and
 * how often it woke.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "app/loader/load_under.h"
#include "core/components/vt_ref_behaviour.h"
#include "engine/assets/scene_template.h"
#include "engine/input/input_install.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "resources/dialogs/abstract_dialog_view.h"
#include "resources/loader/object_instantiate_helper.h"
#include "resources/loading/ui_load_level.h"
#include "resources/support/screens_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/text/ui_label.h"
#include "ui/toolkit/toolkit_install.h"

namespace vt::resources {
namespace {

constexpr int32_t kDialog = 84002;

class LoadUnderTest : public testing::ScreensTest {
 protected:
  LoadUnderTest() {
    // The template has a root with one dialog component and no children. It is found as
    // AbstractDialogView, so a load may ask for a base type of the component named here.
    WriteTemplate(app::VTLOp::GetResId(kDialog, app::VTLResType::PrefabUIComponent),
                  TemplateJson(kDialog, "[]", R"([{"type": "MessageViewScript"}])"));
    parent = Scene().CreateObject("parent");
    // A layer of its own lets the test see that a loaded part takes over the layer of its parent.
    parent->SetLayer(9);
  }
  template <class T>
  Callback<void(Ref<T>)> Into(Ref<T>& made, bool& answered) {
    return Unbound<void(Ref<T>)>([&made, &answered](Ref<T> part) {
      made = part;
      answered = true;
    });
  }
  Ref<engine::SceneObject> parent;
};

TEST_F(LoadUnderTest, AComponentArrivesUnderItsParentOrNotAtAll) {
  Ref<AbstractDialogView> view;
  bool answered = false;
  app::LoadUnder<AbstractDialogView>(kDialog, parent->GetTransform(), Into(view, answered));
  StepUntil([&] { return answered; });
  ASSERT_TRUE(view);
  EXPECT_EQ(view->GetTransform().Parent(), &parent->GetTransform());
  EXPECT_EQ(view->Object().Layer(), 9);

  // A template without the part asked for leaves nothing behind.
  Ref<UILoadLevel> none;
  answered = false;
  app::LoadUnder<UILoadLevel>(kDialog, parent->GetTransform(), Into(none, answered));
  StepUntil([&] { return answered; });
  EXPECT_FALSE(none);
  // One frame lets the removal of the unwanted object take effect. The one child that remains is
  // the dialog of the first load.
  StepFrames(1);
  EXPECT_EQ(parent->GetTransform().ChildCount(), 1);

  // A parent gone before the load arrives gets nothing, and nothing stays in the scene.
  Ref<engine::SceneObject> other = Scene().CreateObject("other");
  Ref<engine::SceneObject> object;
  answered = false;
  app::LoadUnder<engine::SceneObject>(kDialog, other->GetTransform(), Into(object, answered));
  // Destroyed between the request and its arrival, which is the moment under test. The callback is
  // bound to nothing, so it still runs and reports null.
  Scene().DestroyImmediate(other);
  StepUntil([&] { return answered; });
  EXPECT_FALSE(object);
}

// A part that arrives once the screen that asked for it is gone is destroyed unseen, whichever
// form the load took: the parent (a HUD mount) outlives the screen, and nobody would hide it.
TEST_F(LoadUnderTest, APartArrivingAfterTheScreenThatAskedIsGoneLeavesNothingBehind) {
  Ref<engine::SceneObject> screen = Scene().CreateObject("screen");
  int answers = 0;
  // The callbacks are bound to the screen while the parts go under the parent, so the asker can
  // disappear while the place for the part remains. One load asks for the whole object and the
  // other for a component.
  app::LoadUnder<engine::SceneObject>(
      kDialog, parent->GetTransform(),
      Bind(screen.Get(), [&answers](Ref<engine::SceneObject>) { ++answers; }));
  app::LoadUnder<AbstractDialogView>(
      kDialog, parent->GetTransform(),
      Bind(screen.Get(), [&answers](Ref<AbstractDialogView>) { ++answers; }));
  Scene().DestroyImmediate(screen);
  // A load of the same part asked for after them: once that has come, they have too.
  Ref<engine::SceneObject> marker = Scene().CreateObject("marker");
  Ref<engine::SceneObject> after;
  bool arrived = false;
  app::LoadUnder<engine::SceneObject>(kDialog, marker->GetTransform(), Into(after, arrived));
  StepUntil([&] { return arrived; });
  Settle();
  ASSERT_TRUE(after);
  // A callback bound to a destroyed object is not run, so neither load counts, and the parent has
  // no children although it is still alive.
  EXPECT_EQ(answers, 0);
  EXPECT_EQ(parent->GetTransform().ChildCount(), 0);
}

// Tests serve the same loads from the shipped content.
TEST_F(LoadUnderTest, ThePackedContentServesTheLoadsOfTests) {
  auto& registry = GetEngine().Registry();
  // Registering is skipped when a known type of the group is there already.
  if (registry.Find("UILabel") == nullptr) ui::InstallToolkitComponents(registry);
  if (registry.Find("BoxCollider") == nullptr) engine::InstallInput(registry);
  auto packed = MakePtr<vt::testing::PackedComponents>(Scene());
  vt::testing::PackedComponents::Install(packed);
  constexpr int32_t kShippedDialog = 7120;  // the level-up tip
  Ref<AbstractDialogView> view;
  bool answered = false;
  app::LoadUnder<AbstractDialogView>(kShippedDialog, parent->GetTransform(), Into(view, answered));
  // No frame is stepped before this check: the packed loader answers within the call.
  EXPECT_TRUE(answered) << "served at once";
  EXPECT_TRUE(view);
  Ref<engine::SceneObject> missing;
  answered = false;
  // An id without content is answered at once as well, with null, and is still entered in the list
  // of loads.
  app::LoadUnder<engine::SceneObject>(424242, parent->GetTransform(), Into(missing, answered));
  EXPECT_TRUE(answered);
  EXPECT_FALSE(missing);
  EXPECT_EQ(packed->loads, (std::vector<int>{kShippedDialog, 424242}));
  vt::testing::PackedComponents::Uninstall();
}

// A part loaded into a screen draws over the screen's lists, not beneath them in its root panel;
// one loaded into a list stays in the list.
TEST_F(LoadUnderTest, APartLoadedIntoAScreenDrawsInFrontOfItsListsButAListsCellStaysInTheList) {
  auto& registry = GetEngine().Registry();
  if (registry.Find("UILabel") == nullptr) ui::InstallToolkitComponents(registry);
  constexpr int32_t kPart = 84003;
  WriteTemplate(app::VTLOp::GetResId(kPart, app::VTLResType::PrefabUIComponent),
                TemplateJson(kPart, R"([{"name": "name", "components": [{"type": "UILabel"}]}])"));
  // The layout is a screen panel with two children: a list with a clipped panel at depth 3, and a
  // plain mount without a panel. A part under the mount would by default draw in the screen's
  // panel, beneath the list.
  Ref<ui::UIPanel> screen = parent->AddComponent<ui::UIPanel>();
  Ref<engine::SceneObject> list = Scene().CreateObject("list");
  list->GetTransform().SetParent(&parent->GetTransform(), false);
  Ref<ui::UIPanel> listPanel = list->AddComponent<ui::UIPanel>();
  listPanel->SetClipping(ui::UIPanel::Clipping::SoftClip);
  listPanel->SetDepth(3);
  Ref<engine::SceneObject> mount = Scene().CreateObject("mount");
  mount->GetTransform().SetParent(&parent->GetTransform(), false);
  auto load = [&](engine::Transform& under) {
    Ref<engine::SceneObject> part;
    bool answered = false;
    app::LoadUnder<engine::SceneObject>(kPart, under, Into(part, answered));
    StepUntil([&] { return answered; });
    // One more frame after the arrival, so that the label has been given its panel before it is
    // read.
    StepFrames(1);
    return part;
  };
  // The place in the static panel list serves as the draw order. It is needed because panels of
  // equal depth cannot be told apart by depth alone.
  auto rank = [](const Ref<ui::UIPanel>& panel) {
    std::vector<Ref<ui::UIPanel>>& panels = ui::UIPanel::list();
    return std::find(panels.begin(), panels.end(), panel) - panels.begin();
  };
  auto panelOf = [](engine::SceneObject& part) {
    return part.GetComponentInChildren<ui::UILabel>()->panel;
  };

  Ref<engine::SceneObject> part = load(mount->GetTransform());
  ASSERT_TRUE(part);
  Ref<ui::UIPanel> own = panelOf(*part);
  ASSERT_TRUE(own);
  // The part has been given a panel of its own. With depth 3 it ties with the list, and its later
  // place in the panel list puts it in front.
  EXPECT_NE(own, screen);
  EXPECT_EQ(&own->Object(), part.Get()) << "on the part itself";
  EXPECT_EQ(own->depth(), 3) << "as deep as the deepest panel of the screen";
  EXPECT_GT(rank(own), rank(listPanel));
  // A dialog opened later still comes above.
  Ref<engine::SceneObject> dialog = Scene().CreateObject("dialog");
  Ref<ui::UIPanel> dialogPanel = dialog->AddComponent<ui::UIPanel>();
  // The same depth again: the tie goes to the panel that came last, so a part raised to depth 3
  // does not cover a dialog opened after it.
  dialogPanel->SetDepth(3);
  EXPECT_GT(rank(dialogPanel), rank(own));

  // A cell loaded into the list is clipped with it.
  Ref<engine::SceneObject> cell = load(list->GetTransform());
  ASSERT_TRUE(cell);
  // The label draws in the list's panel and the cell has none of its own. With its own panel it
  // would no longer be clipped at the edge of the list.
  EXPECT_EQ(panelOf(*cell), listPanel);
  EXPECT_FALSE(cell->GetComponent<ui::UIPanel>());
}

// Writes its parts on waking and on being enabled, as many panels write their fixed texts.
class WakingTitle : public core::VTRefBehaviour {
 public:
  static constexpr int TitleLabel = 200;
  static constexpr int StateLabel = 201;
  // Counts the wakings, which tells a panel that has not woken yet from one that woke twice.
  int wakes = 0;

 protected:
  void _OnAwake() override {
    ++wakes;
    // The texts go through the element table, so they arrive only if the table is ready by the
    // time the component wakes.
    if (Ref<core::IVTRefData> table = RefData())
      ui::VTRefDataExtension::SetText(*table, TitleLabel, "Fief List");
  }
  void _OnEable() override {
    if (Ref<core::IVTRefData> table = RefData())
      ui::VTRefDataExtension::SetText(*table, StateLabel, "Open");
  }
};

class InstantiateUnderTest : public testing::ScreensTest {
 protected:
  InstantiateUnderTest() {
    auto& registry = GetEngine().Registry();
    if (registry.Find("UILabel") == nullptr) ui::InstallToolkitComponents(registry);
    // The template names the component as text, so the type must be in the registry before the
    // template is instantiated.
    if (registry.Find("WakingTitle") == nullptr) registry.Register<WakingTitle>();
  }
  static Ptr<engine::SceneTemplate> Template(bool rootActive) {
    std::string json =
        TemplateJson(69501,
                     R"([{"id": 200, "name": "title", "components": [{"type": "UILabel"}]},
            {"id": 201, "name": "state", "components": [{"type": "UILabel"}]}])",
                     R"([{"type": "WakingTitle"}])");
    if (!rootActive)
      json.replace(json.find(R"("name": "root")"), 14, R"("name": "root", "active": false)");
    return engine::SceneTemplate::Parse(json, "panel");
  }
  Ref<engine::SceneObject> Make(const engine::SceneTemplate& made, engine::Transform& parent) {
    Ref<engine::SceneObject> root;
    // The callback writes to a local variable, which works because the helper calls it before it
    // returns. The quaternion has its real part first, so 1, 0, 0, 0 means no rotation.
    ObjectInstantiateHelper::Instantiate(made,
                                         Unbound<void(Ref<engine::SceneObject>, bool)>(
                                             [&root](auto object, bool) { root = object; }),
                                         {0, 0, 0}, glm::quat(1, 0, 0, 0), &parent);
    return root;
  }
  static std::string Label(engine::SceneObject& root, int id) {
    Ref<ui::UILabel> label =
        root.GetComponent<WakingTitle>()->RefData()->GetEngineElement<ui::UILabel>(id);
    // A label missing from the table gives a text no panel writes, so a broken lookup differs from
    // a label left empty. The root itself must carry a WakingTitle.
    return label ? label->text() : "<no part>";
  }
};

TEST_F(InstantiateUnderTest, WhatAPanelWritesOnWakingUnderAShownParentStays) {
  Ref<engine::SceneObject> shown = Scene().CreateObject("shown");
  Ref<engine::SceneObject> root = Make(*Template(true), shown->GetTransform());
  ASSERT_TRUE(root);
  EXPECT_TRUE(root->ActiveInHierarchy());
  // Exactly one waking: the panel must not wake once while it is being built and again when it is
  // put under its parent.
  EXPECT_EQ(root->GetComponent<WakingTitle>()->wakes, 1);
  EXPECT_EQ(Label(*root, WakingTitle::TitleLabel), "Fief List");
  EXPECT_EQ(Label(*root, WakingTitle::StateLabel), "Open");
}

TEST_F(InstantiateUnderTest, ARootAuthoredInactiveOrAHiddenParentWakesNothingUntilShown) {
  Ref<engine::SceneObject> shown = Scene().CreateObject("shown");
  Ref<engine::SceneObject> asleep = Make(*Template(false), shown->GetTransform());
  ASSERT_TRUE(asleep);
  EXPECT_FALSE(asleep->ActiveSelf()) << "the template's own flag is kept";
  EXPECT_EQ(asleep->GetComponent<WakingTitle>()->wakes, 0);
  // Activating wakes the component within the call, so the title can be read without stepping a
  // frame.
  asleep->SetActive(true);
  EXPECT_EQ(Label(*asleep, WakingTitle::TitleLabel), "Fief List");

  Ref<engine::SceneObject> hidden = Scene().CreateObject("hidden");
  hidden->SetActive(false);
  Ref<engine::SceneObject> later = Make(*Template(true), hidden->GetTransform());
  ASSERT_TRUE(later);
  // The object's own flag is on, but its parent is hidden, so it is not active in the hierarchy
  // and does not wake.
  EXPECT_TRUE(later->ActiveSelf());
  EXPECT_EQ(later->GetComponent<WakingTitle>()->wakes, 0);
  // Showing the parent wakes the child, once, and also runs its enable step, which writes the
  // state label.
  hidden->SetActive(true);
  EXPECT_EQ(later->GetComponent<WakingTitle>()->wakes, 1);
  EXPECT_EQ(Label(*later, WakingTitle::StateLabel), "Open");
}

}  // namespace
}  // namespace vt::resources
