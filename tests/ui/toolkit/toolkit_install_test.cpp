#include "ui/toolkit/toolkit_install.h"

#include <gtest/gtest.h>

#include "engine/assets/scene_template.h"
#include "support/engine_fixture.h"
#include "support/log_expectations.h"
#include "ui/toolkit/controls/ui_close_button.h"
#include "ui/toolkit/controls/ui_toggle.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/text/ui_label.h"
#include "ui/toolkit/tween/n_tween_group.h"
#include "ui/toolkit/tween/n_tween_sequence.h"
#include "ui/toolkit/tween/tween_kinds.h"
#include "ui/toolkit/ui_asset_library.h"

namespace vt::ui {
namespace {

// A check box as the packer writes it from the theme: a toggle whose mark is a part found by
// name, a sprite of an atlas named by the template, a label in a named font.
constexpr const char* kCheckBox = R"({"kind": "screen", "id": 1, "root": {
  "name": "check", "position": [10, 20],
  "components": [{"type": "UIToggle", "fields": {"group": 2, "activeSprite": {"ref": "mark~1"}}}],
  "children": [
    {"name": "box", "components": [{"type": "UISprite", "fields": {
       "atlas": "art:theme", "spriteName": "check_off", "type": 1, "width": 36, "height": 36,
       "depth": 12, "color": [1, 0.5, 0.25, 1]}}],
     "children": [{"name": "mark~1", "components": [{"type": "UISprite", "fields": {
       "atlas": "art:theme", "spriteName": "check_on"}}]}]},
    {"name": "label", "components": [{"type": "UILabel", "fields": {
       "font": "Serif", "text": "Music", "fontSize": 22, "overflowMethod": 2}}]}
  ]}})";

class ToolkitInstallTest : public vt::testing::EngineTest {
 protected:
  ToolkitInstallTest() { InstallToolkitComponents(GetEngine().Registry()); }
  ~ToolkitInstallTest() override { UIAssetLibrary::Reset(); }
};

TEST_F(ToolkitInstallTest, TemplatesSetWidgetsAtlasesFontsAndPartsByName) {
  auto atlas = MakePtr<PralAtlas>();
  UIAssetLibrary::SetAtlas("theme", atlas);
  auto made = engine::SceneTemplate::Parse(kCheckBox, "check");
  ASSERT_TRUE(made);
  auto instance = made->Instantiate(Scene());
  auto toggle = instance.root->GetComponent<UIToggle>();
  ASSERT_TRUE(toggle);
  EXPECT_EQ(toggle->group, 2);
  auto& box = instance.root->GetTransform().GetChild(0).Object();
  auto sprite = box.GetComponent<UISprite>();
  EXPECT_EQ(sprite->atlas(), static_cast<IPralAtlas*>(atlas.Get()));
  EXPECT_EQ(sprite->spriteName(), "check_off");
  EXPECT_EQ(sprite->type(), UIBasicSprite::Type::Sliced);
  EXPECT_EQ(sprite->width(), 36);
  EXPECT_EQ(sprite->depth(), 12);
  EXPECT_FLOAT_EQ(sprite->color().g, 0.5f);
  // The toggle's mark is the mark's widget, whatever kind of widget it is.
  auto mark = box.GetTransform().GetChild(0).Object().GetComponent<UISprite>();
  EXPECT_EQ(toggle->activeSprite, Ref<UIWidget>(mark));
  // A font nobody put in the library is the default one; the field reads back the atlas' name.
  auto label = instance.root->GetTransform().GetChild(1).Object().GetComponent<UILabel>();
  EXPECT_EQ(label->text(), "Music");
  EXPECT_EQ(label->fontSize(), 22);
  EXPECT_EQ(label->overflowMethod(), UILabel::Overflow::ResizeFreely);
  EXPECT_EQ(sprite->Description()->FindField("atlas")->get(*sprite), engine::Value("art:theme"));
  EXPECT_EQ(instance.root->GetTransform().LocalPosition(), glm::dvec3(10, 20, 0));
}

// A screen of the test: it counts the times it was asked to leave.
class Leaver : public engine::Component {
 public:
  void OnBack() { ++left; }
  int left = 0;
};

// A window as the packer writes it from the theme: a close button in the corner of a panel that
// can leave on its own, a second one handing its click to a key, a list whose rows come and go
// with the words it shows while it has none, and a row that closes up.
constexpr const char* kWindow = R"({"kind": "screen", "id": 2, "root": {
  "name": "screen", "components": [{"type": "Leaver", "fields": {}}],
  "children": [
    {"name": "panel", "components": [{"type": "Leaver", "fields": {}}],
     "children": [{"name": "close", "components": [{"type": "UICloseButton", "fields": {}}]},
                  {"name": "keyed", "components": [
                     {"type": "UICloseButton", "fields": {"messages": []}}]}]},
    {"name": "list", "components": [{"type": "UIEmptyState", "fields": {
       "rows": {"ref": "rows"}, "label": {"ref": "empty~1"}}}],
     "children": [{"name": "rows", "children": [{"name": "template", "active": false}]},
                  {"name": "empty~1", "active": false}]},
    {"name": "row", "components": [{"type": "UIFlowLayout", "fields": {
       "size": [300, 40], "spacing": 20, "extents": [-1, 100, 100]}}],
     "children": [{"name": "back"}, {"name": "a", "position": [-60, 0], "active": false},
                  {"name": "b", "position": [60, 0], "components": [{"type": "UISprite",
                     "fields": {"spriteName": "button", "width": 100, "height": 40}}]}]}
  ]}})";

TEST_F(ToolkitInstallTest, CloseButtonsEmptyStatesAndFlowsComeFromTemplates) {
  GetEngine().Registry().Register<Leaver>(
      [](engine::ComponentDescriber<Leaver>& d) { d.Method("OnBack", &Leaver::OnBack); });
  auto made = engine::SceneTemplate::Parse(kWindow, "window");
  ASSERT_TRUE(made);
  auto instance = made->Instantiate(Scene());
  engine::Transform& root = instance.root->GetTransform();
  Step();
  // Only the nearest one that answers leaves; a button handing its click to a key does nothing.
  auto screen = instance.root->GetComponent<Leaver>();
  auto panel = root.Find("panel")->Object().GetComponent<Leaver>();
  root.Find("panel/keyed")->Object().GetComponent<UICloseButton>()->OnClick();
  EXPECT_EQ(panel->left, 0);
  root.Find("panel/close")->Object().GetComponent<UICloseButton>()->OnClick();
  EXPECT_EQ(panel->left, 1);
  EXPECT_EQ(screen->left, 0);
  // The hidden row template does not count as a row.
  engine::SceneObject& empty = root.Find("list/empty~1")->Object();
  EXPECT_TRUE(empty.ActiveSelf());
  Ref<engine::SceneObject> copy = Scene().Clone(root.Find("list/rows/template")->Object());
  copy->GetTransform().SetParent(root.Find("list/rows"), false);
  copy->SetActive(true);
  Step();
  EXPECT_FALSE(empty.ActiveSelf());
  copy->SetActive(false);
  Step();
  EXPECT_TRUE(empty.ActiveSelf());
  // A hidden child gives its place up: the other one moves to the middle.
  EXPECT_EQ(root.Find("row/b")->LocalPosition().x, 0);
}

TEST_F(ToolkitInstallTest, AClonedToggleShowsItsOwnMark) {
  UIAssetLibrary::SetAtlas("theme", MakePtr<PralAtlas>());
  auto made = engine::SceneTemplate::Parse(kCheckBox, "check");
  ASSERT_TRUE(made);
  auto instance = made->Instantiate(Scene());
  auto toggle = instance.root->GetComponent<UIToggle>();
  ASSERT_TRUE(toggle && toggle->activeSprite);
  Ref<engine::SceneObject> copy = Scene().Clone(*instance.root);
  auto copied = copy->GetComponent<UIToggle>();
  ASSERT_TRUE(copied);
  engine::Transform* mark = copy->GetTransform().Find("box/mark~1");
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(copied->activeSprite, Ref<UIWidget>(mark->Object().GetComponent<UISprite>()));
  EXPECT_NE(copied->activeSprite, toggle->activeSprite);
}

TEST_F(ToolkitInstallTest, AnUnknownAtlasLeavesTheSpriteWithout) {
  auto made = engine::SceneTemplate::Parse(kCheckBox, "check");
  auto instance = made->Instantiate(Scene());
  auto sprite = instance.root->GetTransform().GetChild(0).Object().GetComponent<UISprite>();
  EXPECT_EQ(sprite->atlas(), nullptr);
  EXPECT_EQ(sprite->spriteName(), "check_off");
}

// A tween that slides a panel in, as a template authors it: its ends and its timing.
constexpr const char* kSlideIn = R"({"kind": "screen", "id": 2, "root": {
  "name": "panel",
  "components": [{"type": "TweenPosition", "fields": {
    "from": [-300, 0, 0], "to": [0, 0, 0], "duration": 0.5, "delay": 0.25, "style": 2,
    "callWhenFinished": "OnShown"}}]}})";

TEST_F(ToolkitInstallTest, TweensTakeTheirEndsAndTimingFromTemplates) {
  auto made = engine::SceneTemplate::Parse(kSlideIn, "slide");
  ASSERT_TRUE(made);
  auto instance = made->Instantiate(Scene());
  auto tween = instance.root->GetComponent<TweenPosition>();
  ASSERT_TRUE(tween);
  EXPECT_EQ(tween->from, glm::vec3(-300, 0, 0));
  EXPECT_FLOAT_EQ(tween->duration, 0.5f);
  EXPECT_FLOAT_EQ(tween->delay, 0.25f);
  EXPECT_EQ(tween->style, UITweener::Style::PingPong);
  EXPECT_EQ(tween->callWhenFinished, "OnShown");
  // Its named methods are there for buttons and timelines to call.
  EXPECT_NE(tween->Description()->FindMethod("PlayForward"), nullptr);
  // The controls beyond buttons are described too.
  for (const char* name : {"UITable", "UIScrollBar", "UICenterOnChild", "UIDragDropItem",
                           "UISpriteAnimation", "UIPanelContainer", "TweenAlpha", "TweenDelay"}) {
    EXPECT_NE(GetEngine().Registry().Find(name), nullptr) << name;
  }
}

}  // namespace
}  // namespace vt::ui

namespace vt::ui {
namespace {

// A panel with an icon and its timeline, as a template writes it: the step names its target.
constexpr const char* kFadingIcon = R"({"kind": "screen", "id": 3, "root": {
  "name": "panel",
  "components": [{"type": "nTweenGroup", "fields": {"sequenceId": 0, "mMode": 1, "tweens": [
    {"group": 1, "target": "icon", "style": "Alpha", "callback": true,
     "duration": 0.25, "from": [0, 0, 0, 0], "to": [1, 0, 0, 0], "text": "in"}]}}],
  "children": [{"name": "icon"}]}})";

TEST_F(ToolkitInstallTest, ATemplatesTimelineFindsItsTargetInItsOwnCopy) {
  auto made = engine::SceneTemplate::Parse(kFadingIcon, "fade");
  ASSERT_TRUE(made);
  auto first = made->Instantiate(Scene());
  auto second = made->Instantiate(Scene());
  for (const auto* instance : {&first, &second}) {
    auto timeline = instance->root->GetComponent<nTweenGroup>();
    ASSERT_TRUE(timeline);
    EXPECT_EQ(timeline->mMode, nTweenGroup::PlayMode::Loop);
    ASSERT_EQ(timeline->tweens.size(), 1u);
    const nTweener& step = timeline->tweens[0];
    EXPECT_EQ(step.nStyle, nTweenStyle::Alpha);
    EXPECT_FLOAT_EQ(step.tweener.duration, 0.25f);
    EXPECT_EQ(step.tweener.to, glm::vec4(1, 0, 0, 0));
    EXPECT_EQ(step.tweener.text, "in");
    // Each copy's step drives its own icon.
    EXPECT_EQ(step.target.Get(), &instance->root->GetTransform().GetChild(0).Object());
  }
  // A clone of a copy reads the steps back by their targets' names and finds its own icon.
  Ref<engine::SceneObject> clone = Scene().Clone(*first.root, nullptr);
  ASSERT_TRUE(clone);
  auto cloned = clone->GetComponent<nTweenGroup>();
  ASSERT_EQ(cloned->tweens.size(), 1u);
  EXPECT_EQ(cloned->tweens[0].target.Get(), &clone->GetTransform().GetChild(0).Object());

  // A sequence of timelines copied with them points at the copies.
  auto sequence = first.root->AddComponent<nTweenSequence>();
  sequence->groups = {first.root->GetComponent<nTweenGroup>()};
  sequence->id = 4;
  Ref<engine::SceneObject> again = Scene().Clone(*first.root, nullptr);
  auto copied = again->GetComponent<nTweenSequence>();
  ASSERT_TRUE(copied);
  EXPECT_EQ(copied->id, 4);
  ASSERT_EQ(copied->groups.size(), 1u);
  EXPECT_EQ(copied->groups[0], again->GetComponent<nTweenGroup>());
}

}  // namespace
}  // namespace vt::ui
