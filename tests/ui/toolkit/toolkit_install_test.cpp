#include "ui/toolkit/toolkit_install.h"

#include <gtest/gtest.h>
#include <yaml-cpp/yaml.h>

#include <nlohmann/json.hpp>

#include "core/services/awaited_answers.h"
#include "core/services/vt_services.h"
#include "engine/assets/scene_template.h"
#include "support/engine_fixture.h"
#include "support/log_expectations.h"
#include "ui/toolkit/controls/ui_close_button.h"
#include "ui/toolkit/controls/ui_slider.h"
#include "ui/toolkit/controls/ui_toggle.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/text/ui_input.h"
#include "ui/toolkit/text/ui_label.h"
#include "ui/toolkit/tween/n_tween_group.h"
#include "ui/toolkit/tween/n_tween_sequence.h"
#include "ui/toolkit/tween/tween_kinds.h"
#include "ui/toolkit/ui_asset_library.h"

#include "component_catalog.h"
#include "content_errors.h"
#include "template_compiler.h"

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
  // While an answer is awaited an empty list is not yet known to be empty.
  struct Answers : core::IAwaitedAnswers {
    bool awaiting = true;
    bool Awaiting() override { return awaiting; }
  };
  auto answers = MakePtr<Answers>();
  core::VTServices::Instance()->Register<core::IAwaitedAnswers>(answers);
  Step();
  EXPECT_FALSE(empty.ActiveSelf());
  answers->awaiting = false;
  Step();
  EXPECT_TRUE(empty.ActiveSelf());
  core::VTServices::Instance()->Register<core::IAwaitedAnswers>(nullptr);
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

// A screen of the test: it counts what its controls told it.
class Switchboard : public engine::Component {
 public:
  void OnSwitch() { ++switched; }
  void OnSubmit() { ++submitted; }
  void OnEdit() { ++edited; }
  int switched = 0;
  int submitted = 0;
  int edited = 0;
};

// A screen whose controls call it through `on:`, and a row that answers its own toggle.
constexpr const char* kBoundPanel = R"(
name: panel
components: [Switchboard]
children:
  - {name: sound, components: [UIToggle], on: {onChange: Switchboard.OnSwitch}}
  - {name: volume, components: [UISlider], on: {onChange: Switchboard.OnSwitch}}
  - name: amount
    components: [UIInput]
    on: {onSubmit: Switchboard.OnSubmit, onChange: Switchboard.OnEdit}
  - name: row
    components: [Switchboard]
    children: [{name: check, components: [UIToggle], on: {onChange: Switchboard.OnSwitch}}]
)";

class TemplateEventsTest : public ToolkitInstallTest {
 protected:
  TemplateEventsTest() {
    GetEngine().Registry().Register<Switchboard>([](engine::ComponentDescriber<Switchboard>& d) {
      d.Method("OnSwitch", &Switchboard::OnSwitch)
          .Method("OnSubmit", &Switchboard::OnSubmit)
          .Method("OnEdit", &Switchboard::OnEdit);
    });
  }

  // The template as the packer compiles it against the registered components.
  Ptr<engine::SceneTemplate> Pack(const std::string& text) {
    const auto catalog = packer::ComponentCatalog::FromRegistry(GetEngine().Registry());
    const std::map<std::string, packer::TemplateBase> none;
    const std::map<std::string, std::string> noNames;
    packer::ContentErrors errors;
    packer::TemplateCompiler compiler({&catalog, &none, &none, &noNames, &noNames, &noNames},
                                      errors);
    nlohmann::json root = compiler.CompileRoot("panel.template.yaml", YAML::Load(text));
    EXPECT_TRUE(errors.Empty()) << (errors.Empty() ? "" : errors.Faults().front());
    nlohmann::json packed = {{"kind", "screen"}, {"id", 1}, {"root", root}};
    return engine::SceneTemplate::Parse(packed.dump(), "panel");
  }
};

TEST_F(TemplateEventsTest, OnBindingsCallTheNearestNamedComponent) {
  auto made = Pack(kBoundPanel);
  ASSERT_TRUE(made);
  auto instance = made->Instantiate(Scene());
  engine::Transform& root = instance.root->GetTransform();
  Step();
  auto screen = instance.root->GetComponent<Switchboard>();
  auto row = root.Find("row")->Object().GetComponent<Switchboard>();
  ASSERT_TRUE(screen && row);

  root.Find("sound")->Object().GetComponent<UIToggle>()->Set(true, true);
  root.Find("volume")->Object().GetComponent<UISlider>()->SetValue(0.5f);
  EXPECT_EQ(screen->switched, 2);
  auto amount = root.Find("amount")->Object().GetComponent<UIInput>();
  amount->Submit();
  amount->SetValue("12");
  EXPECT_EQ(screen->submitted, 1);
  EXPECT_EQ(screen->edited, 1);
  // The row's toggle calls the row, the nearest Switchboard above it, and not the screen.
  auto check = root.Find("row/check")->Object().GetComponent<UIToggle>();
  check->Set(true, true);
  EXPECT_EQ(row->switched, 1);
  EXPECT_EQ(screen->switched, 2);
  // A screen that sets its list in code replaces the bound call: it runs once, not twice.
  EventDelegate::Set(check->onChange, Bind(row, &Switchboard::OnSwitch));
  check->Set(false, true);
  EXPECT_EQ(row->switched, 2);
}

TEST_F(TemplateEventsTest, AClonedRowCallsItsOwnComponent) {
  auto made = Pack(kBoundPanel);
  ASSERT_TRUE(made);
  auto instance = made->Instantiate(Scene());
  engine::Transform& root = instance.root->GetTransform();
  Ref<engine::SceneObject> copy = Scene().Clone(root.Find("row")->Object(), &root);
  Step();
  copy->GetTransform().Find("check")->Object().GetComponent<UIToggle>()->Set(true, true);
  EXPECT_EQ(copy->GetComponent<Switchboard>()->switched, 1);
  EXPECT_EQ(root.Find("row")->Object().GetComponent<Switchboard>()->switched, 0);
  EXPECT_EQ(instance.root->GetComponent<Switchboard>()->switched, 0);
}

TEST_F(TemplateEventsTest, ABindingToNothingIsLoggedAndTheRestIsBuilt) {
  // As a template packed before its screen lost the method, or a control lost the event.
  constexpr const char* kStale = R"({"kind": "screen", "id": 1, "root": {
    "name": "panel", "components": [{"type": "Switchboard", "fields": {}}],
    "children": [
      {"name": "a", "components": [{"type": "UIToggle", "fields": {}}],
       "on": [{"event": "onChange", "component": "Switchboard", "method": "OnGone"}]},
      {"name": "b", "components": [{"type": "UISprite", "fields": {}}],
       "on": [{"event": "onChange", "component": "Switchboard", "method": "OnSwitch"}]},
      {"name": "c", "components": [{"type": "UIToggle", "fields": {}}],
       "on": [{"event": "onChange", "component": "Switchboard", "method": "OnSwitch"}]}]}})";
  auto made = engine::SceneTemplate::Parse(kStale, "stale");
  ASSERT_TRUE(made);
  engine::TemplateInstance instance;
  {
    testing::ExpectLoggedError gone("Switchboard.OnGone");
    testing::ExpectLoggedError noEvent("has the event onChange");
    instance = made->Instantiate(Scene());
  }
  Step();
  engine::Transform& root = instance.root->GetTransform();
  root.Find("a")->Object().GetComponent<UIToggle>()->Set(true, true);
  root.Find("c")->Object().GetComponent<UIToggle>()->Set(true, true);
  EXPECT_EQ(instance.root->GetComponent<Switchboard>()->switched, 1);
}

}  // namespace
}  // namespace vt::ui
