#include "resources/guide/guide_function_scene.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <set>

#include "core/extensions/scene_extensions.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "resources/guide/guide_manager.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/core/pral_math.h"
#include "ui/toolkit/core/pral_tools.h"
#include "ui/toolkit/core/ui_basic_sprite.h"
#include "ui/toolkit/core/ui_camera.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/core/ui_widget.h"
#include "ui/toolkit/text/ui_label.h"
#include "ui/toolkit/tween/n_tween_group.h"

namespace vt::resources {
namespace {

using core::VTTickHelper;
using ui::VTRefDataExtension;
using EventType = ui::VTUIEventTrigger::EventType;

void ShowElement(core::IVTRefData& table, int id, bool show) {
  if (Ref<engine::SceneObject> object = table.GetEngineElementSceneObject(id)) {
    if (show) {
      core::SceneObjectExtension::Show(*object);
    } else {
      core::SceneObjectExtension::Hide(*object);
    }
  }
}

}  // namespace

const std::vector<EventType>& GuideFunctionScene::PassedEventTypes() {
  static const std::vector<EventType> kTypes = {
      EventType::OnClick,          EventType::OnPress,       EventType::OnRelease,
      EventType::OnLongPress,      EventType::OnDoubleClick, EventType::OnToggleActive,
      EventType::OnToggleUnactive, EventType::OnToggleChange};
  return kTypes;
}

GuideFunctionScene::ScreenPos GuideFunctionScene::RegionOf(glm::dvec2 point, int width,
                                                           int height) {
  const int third = width / 3;
  const int column = point.x < third ? 0 : point.x < width - third ? 1 : 2;
  const int rowThird = height / 3;
  const int row = point.y < rowThird ? 0 : point.y < height - rowThird ? 1 : 2;
  static constexpr ScreenPos kRegions[3][3] = {{ScreenPos::BL, ScreenPos::BC, ScreenPos::BR},
                                               {ScreenPos::CL, ScreenPos::CC, ScreenPos::CR},
                                               {ScreenPos::TL, ScreenPos::TC, ScreenPos::TR}};
  return kRegions[row][column];
}

float GuideFunctionScene::ArrowAngle(ScreenPos region) {
  switch (region) {
    case ScreenPos::TL: return -135;
    case ScreenPos::TC: return 180;
    case ScreenPos::TR: return 135;
    case ScreenPos::BL: return -45;
    case ScreenPos::BC: return 0;
    case ScreenPos::BR: return 45;
    case ScreenPos::CL: return -90;
    case ScreenPos::CR: return 90;
    case ScreenPos::CC: return 0;
  }
  return 0;
}

glm::ivec2 GuideFunctionScene::FrameSize(glm::vec2 buttonSize) {
  return {std::max(kMinFrameSize, static_cast<int>(std::floor(buttonSize.x))),
          std::max(kMinFrameSize, static_cast<int>(std::floor(buttonSize.y)))};
}

void GuideFunctionScene::SetLayer(int layer, int level) {
  (void)level;
  // Above every other screen, whatever level the screen manager asks for.
  AbstractGuideScene::SetLayer(layer, kLayerLevel);
}

void GuideFunctionScene::_OnAwake() {
  AbstractGuideScene::_OnAwake();
  if (Ref<core::IVTRefData> table = RefData()) ShowElement(*table, PointerGroup, false);
  VTTickHelper::Waitfor(Bind(this,
                             [this] {
                               Ref<ui::UICamera> camera = GetUICam();
                               if (camera && camera->cachedCamera()) {
                                 camera->cachedCamera()->SetDepth(kCameraDepth);
                               }
                             }),
                        kCameraDepthDelay, this);
}

Ref<ui::VTUIEventTrigger> GuideFunctionScene::Lookup() const {
  if (!data) return nullptr;
  Ref<ui::IGuide> target = GuideManager::Instance()->FindFunction(data->FunctionId());
  return RefCast<ui::VTUIEventTrigger>(target);
}

void GuideFunctionScene::Init() {
  mInited = false;
  const int32_t functionId = data->FunctionId();
  if (GuideManager::Instance()->ContainFunctionId(functionId)) return Find();
  // The button may come with a screen still loading: skip the step when it has not come in 3 s.
  notFoundSkip = VTTickHelper::Waitfor(Bind(this, [this] { OnNext(); }), kSkipSeconds, this);
  auto checks = MakePtr<int>(0);
  VTTickHelper::Repeat(Bind(this, [checks] { ++*checks; }), kPollSeconds, kPollSeconds,
                       Bind(this,
                            [checks, functionId] {
                              return GuideManager::Instance()->ContainFunctionId(functionId) ||
                                     *checks > kPolls;
                            }),
                       this, Bind(this, [this] { Find(); }));
}

void GuideFunctionScene::Find() {
  if (mCallNext) return;
  targetTrigger = Lookup();
  if (!targetTrigger) {
    VTTickHelper::Waitfor(Bind(this,
                               [this] {
                                 if (Lookup()) return Find();
                                 OnNext();
                               }),
                          kPollSeconds, this);
    return;
  }
  targetTrigger->LinkGuide(data);
  // Set up once the button's screen has it in view, or after half a second at the latest.
  targetTrigger->Focus(Bind(this, [this] { SetUp(); }));
  VTTickHelper::Waitfor(Bind(this, [this] { SetUp(); }), kPollSeconds, this);
}

void GuideFunctionScene::SetUp() {
  if (mInited || mCallNext) return;
  mInited = true;
  _waitTimeOut = 0;
  if (Ref<core::IVTRefData> table = RefData()) {
    const bool hasText = data->__isset.message && !data->Message().IsNull();
    ShowElement(*table, StepText, hasText);
    if (hasText) VTRefDataExtension::SetText(*table, StepText, Encode(data->Message()));
  }
  follow =
      VTTickHelper::LateUpdate(Bind(this, [this](float deltaTime) { Follow(deltaTime); }), this);
  VTTickHelper::Repeat(Bind(this, [this] { PlaySound(kSound); }), kSoundDelay, kSoundRepeat, this);
  VTTickHelper::Waitfor(Bind(this, [this] { OnFunction(FrameKey); }), kPressSeconds, this);
}

void GuideFunctionScene::CancelNotFound() {
  if (notFoundSkip) notFoundSkip->Dispose();
  notFoundSkip = nullptr;
}

void GuideFunctionScene::Follow(float deltaTime) {
  if (_isTimeOut || mCallNext) return;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (!targetTrigger) {
    _waitTimeOut += deltaTime;
    _isTimeOut = _waitTimeOut >= MAX_WAIT_TIME;
    if (_isTimeOut) {
      if (follow) follow->Dispose();
      OnFunction(FrameKey);
    }
    return;
  }
  CancelNotFound();
  ui::Bounds bounds = ui::PralMath::CalculateRelativeWidgetBounds(&targetTrigger->GetTransform());
  const glm::vec3 size = bounds.size();
  if (glm::length(size) == 0) {
    // Nothing of the button shows: its appear effect may bring it; skip the step in 3 s if not.
    if (!activated) {
      activated = true;
      targetTrigger->OnActive();
    }
    ShowElement(*table, PointerGroup, false);
    if (!notShownSkip) {
      notShownSkip = VTTickHelper::Waitfor(Bind(this, [this] { OnNext(); }), kSkipSeconds, this);
    }
    return;
  }
  if (notShownSkip) notShownSkip->Dispose();
  notShownSkip = nullptr;
  ShowElement(*table, PointerGroup, true);
  if (!activated) {
    activated = true;
    targetTrigger->OnActive();
  }
  // The frame takes the button's own bounds (its icon, where it has one), not those of all it
  // draws: a HUD tile's name on its plate under it stays outside the frame, readable.
  const glm::vec3 own = targetTrigger->GetWidgetBounds(true).size();
  const glm::ivec2 frame = FrameSize(glm::vec2(own.x, own.y));
  VTRefDataExtension::SetWidth(*table, Frame, frame.x);
  VTRefDataExtension::SetHeight(*table, Frame, frame.y);

  // The screen's own camera; a screen drawn by a shared camera of its layer uses that one.
  engine::Camera* camera = GetCam();
  if (!camera) camera = ui::PralTools::FindCameraForLayer(Object().Scene(), Object().Layer());
  if (!camera) return;
  screenPos = ui::VTUIEventTriggerExtension::GetScreenPoint(*targetTrigger);
  // The frame sits on the button; the arrow and its text stand beside it, outside it, and go
  // where it goes.
  for (Element part : {Frame, PointerGroup}) {
    engine::Transform* transform = table->GetEngineElementTransform(part);
    if (!transform) continue;
    transform->SetPosition(camera->ScreenToWorldPoint(screenPos));
    glm::dvec3 local = transform->LocalPosition();
    local.z = 0;
    transform->SetLocalPosition(local);
  }
  const glm::ivec4 pixels = camera->PixelRect();
  const float angle = ArrowAngle(RegionOf(glm::dvec2(screenPos), pixels.z, pixels.w));
  // Again when the button moves, and every half second: the buttons around it may still be
  // coming in (a HUD laid out or sliding in after the pointer).
  clearedFor_ += deltaTime;
  if (!clearedAt_ || *clearedAt_ != screenPos || clearedAngle_ != angle ||
      clearedFor_ >= kPollSeconds) {
    clearedAt_ = screenPos;
    clearedAngle_ = angle;
    clearedFor_ = 0;
    KeepPointerClear(*table, *camera, angle);
  }
}

namespace {

// A box of the screen in pixels.
struct PixelBox {
  glm::dvec2 min{0};
  glm::dvec2 max{0};
  bool Meets(const PixelBox& other) const {
    return min.x < other.max.x && other.min.x < max.x && min.y < other.max.y && other.min.y < max.y;
  }
};

PixelBox OnScreen(ui::UIWidget& widget, const engine::Camera& camera) {
  PixelBox box{glm::dvec2(std::numeric_limits<double>::infinity()),
               glm::dvec2(-std::numeric_limits<double>::infinity())};
  for (const glm::vec3& corner : widget.worldCorners()) {
    const glm::dvec2 point(camera.WorldToScreenPoint(glm::dvec3(corner)));
    box.min = glm::min(box.min, point);
    box.max = glm::max(box.max, point);
  }
  return box;
}

// Whether a sprite draws anything: one without a sprite name or a texture only holds its place
// (a blocker, a group's box).
bool Draws(ui::UIBasicSprite& part) {
  if (const auto* sprite = dynamic_cast<const ui::UISprite*>(&part)) {
    return !sprite->spriteName().empty();
  }
  return part.mainTexture() != nullptr;
}

bool Within(const engine::Transform& inner, const engine::Transform& outer) {
  for (const engine::Transform* t = &inner; t != nullptr; t = t->Parent()) {
    if (t == &outer) return true;
  }
  return false;
}

}  // namespace

// The arrow stands beside the frame on the side its region gives it (pointing in from the middle
// of the screen), or, when another button of the screen lies there (the HUD's tile next to the
// marked one), on the nearest side that is free, or else the side where it covers least. The step's
// text stands as near the marked button as it can, on the screen and never over a button of the
// screen the marked button lies on, nor over what else that screen draws (the HUD's bars and
// panels), nor over the arrow. It keeps off what lies under that screen too (the map's cities,
// their pictures and most of all their names) where a place a little farther allows it.
void GuideFunctionScene::KeepPointerClear(core::IVTRefData& table, engine::Camera& camera,
                                          float regionAngle) {
  engine::Transform* arrow = table.GetEngineElementTransform(Arrow);
  if (!arrow || !targetTrigger) return;
  engine::Transform* text = table.GetEngineElementTransform(StepText);
  engine::Transform* art = table.GetEngineElementTransform(ArrowArt);
  Ref<ui::UIWidget> words = text ? text->Object().GetComponent<ui::UIWidget>() : nullptr;
  Ref<ui::UIWidget> glyph = art ? art->Object().GetComponent<ui::UIWidget>() : nullptr;
  if (text && !packedTextAt_) packedTextAt_ = text->LocalPosition();
  if (art && !packedArtAt_) packedArtAt_ = art->LocalPosition();
  // Where the template put the words and the arrow's art, kept from the first placement.
  const glm::dvec3 textHome = packedTextAt_.value_or(glm::dvec3{});
  const glm::dvec3 artHome = packedArtAt_.value_or(glm::dvec3{});
  auto turn = [&](float angle) {
    arrow->SetLocalEulerAngles({0, 0, angle});
    if (text) text->SetLocalEulerAngles({0, 0, -angle});
  };
  turn(regionAngle);
  if (art) art->SetLocalPosition(artHome);
  if (text) text->SetLocalPosition(textHome);

  engine::Transform& marked = targetTrigger->GetTransform();
  engine::Transform* screen = &marked;
  while (screen->Parent() != nullptr) screen = screen->Parent();
  // The buttons drawn with the marked one or over it (the HUD's) must be kept clear of; the names
  // of what lies under it (the map's cities, drawn below the HUD) where it can be.
  Ref<ui::UIPanel> markedPanel = marked.Object().GetComponentInParent<ui::UIPanel>();
  const int floor = markedPanel ? markedPanel->depth() : 0;
  const glm::ivec4 pixels = camera.PixelRect();
  const double catcherArea = pixels.z * pixels.w / 4.0;
  auto drawnBox = [&](engine::Transform& at, const engine::Camera& view) {
    const ui::Bounds drawn = ui::PralMath::CalculateAbsoluteWidgetBounds(&at);
    if (drawn.size() == glm::vec3(0)) return std::optional<PixelBox>();
    const glm::dvec2 a(view.WorldToScreenPoint(glm::dvec3(drawn.min())));
    const glm::dvec2 b(view.WorldToScreenPoint(glm::dvec3(drawn.max())));
    const PixelBox box{glm::min(a, b), glm::max(a, b)};
    // A press-catcher over the whole screen is no button to keep clear of.
    if ((box.max.x - box.min.x) * (box.max.y - box.min.y) > catcherArea) {
      return std::optional<PixelBox>();
    }
    return std::optional<PixelBox>(box);
  };
  std::vector<PixelBox> others;
  std::vector<PixelBox> under;
  std::set<engine::Transform*> holders;
  for (const Ref<ui::VTUIEventTrigger>& other :
       screen->Object().GetComponentsInChildren<ui::VTUIEventTrigger>()) {
    // Nor the marked button's parts or holders, nor the pointer's own frame and hint.
    if (!other || Within(other->GetTransform(), marked) || Within(marked, other->GetTransform()) ||
        Within(other->GetTransform(), Object().GetTransform())) {
      continue;
    }
    Ref<ui::UICamera> theirs = ui::UICamera::FindCameraForLayer(other->Object().Layer());
    engine::Camera* view = theirs && theirs->cachedCamera() ? theirs->cachedCamera() : &camera;
    Ref<ui::UIPanel> panel = other->Object().GetComponentInParent<ui::UIPanel>();
    if (panel && panel->depth() < floor) {
      // What the button stands in, when that is no larger than a quarter of the screen: a city's
      // picture with its marks, and again its name on its plate and its caption, so that a place
      // over the picture alone is taken before one over the name.
      engine::Transform* holder = other->GetTransform().Parent();
      if (!holder || !holders.insert(holder).second) continue;
      const std::optional<PixelBox> whole = drawnBox(*holder, *view);
      if (!whole) continue;
      under.push_back(*whole);
      for (const Ref<ui::UILabel>& name : holder->Object().GetComponentsInChildren<ui::UILabel>()) {
        if (name && !name->text().empty()) under.push_back(OnScreen(*name, *view));
      }
      continue;
    }
    // What the button draws, its tile and its name under it.
    if (std::optional<PixelBox> box = drawnBox(other->GetTransform(), *view)) {
      others.push_back(*box);
    }
  }
  // What the screen draws over the map besides its buttons (the HUD's top bar, its quest panel)
  // is kept clear of as its buttons are: the words would be read over it.
  for (const Ref<ui::UIBasicSprite>& part :
       screen->Object().GetComponentsInChildren<ui::UIBasicSprite>()) {
    if (!part || !part->isVisible() || !Draws(*part) ||
        Within(part->GetTransform(), Object().GetTransform())) {
      continue;
    }
    Ref<ui::UIPanel> panel = part->Object().GetComponentInParent<ui::UIPanel>();
    if (!panel || panel->depth() < floor) continue;
    Ref<ui::UICamera> theirs = ui::UICamera::FindCameraForLayer(part->Object().Layer());
    engine::Camera* view = theirs && theirs->cachedCamera() ? theirs->cachedCamera() : &camera;
    const PixelBox box = OnScreen(*part, *view);
    if ((box.max.x - box.min.x) * (box.max.y - box.min.y) > catcherArea) continue;
    others.push_back(box);
  }
  // The marked button with all it draws (its name under its icon) stays readable too.
  const std::optional<PixelBox> own = drawnBox(marked, camera);
  if (own) others.push_back(*own);

  const PixelBox view{glm::dvec2(pixels.x, pixels.y),
                      glm::dvec2(pixels.x + pixels.z, pixels.y + pixels.w)};
  auto clearOf = [&](const PixelBox& box, const std::vector<PixelBox>& boxes) {
    if (box.min.x < view.min.x || box.min.y < view.min.y || box.max.x > view.max.x ||
        box.max.y > view.max.y) {
      return false;
    }
    return std::none_of(boxes.begin(), boxes.end(),
                        [&](const PixelBox& button) { return box.Meets(button); });
  };
  // The sides around the frame, the region's first, then the nearer ones before the farther.
  std::vector<float> sides{regionAngle};
  for (float apart : {45.0f, 90.0f, 135.0f}) {
    sides.push_back(regionAngle - apart);
    sides.push_back(regionAngle + apart);
  }
  sides.push_back(regionAngle + 180.0f);

  // How much of the boxes a box covers; a box off the screen covers too much.
  auto coverOf = [&](const PixelBox& box, const std::vector<PixelBox>& boxes) {
    if (!clearOf(box, {})) return std::numeric_limits<double>::infinity();
    double area = 0;
    for (const PixelBox& other : boxes) {
      if (!box.Meets(other)) continue;
      const glm::dvec2 size = glm::min(box.max, other.max) - glm::max(box.min, other.min);
      area += size.x * size.y;
    }
    return area;
  };
  // The first free place; where no side is free (a HUD tight around the button), the one that
  // covers the least of the buttons.
  float angle = regionAngle;
  if (glyph && art->Object().ActiveInHierarchy()) {
    const glm::dvec3 way = glm::normalize(artHome);
    double least = std::numeric_limits<double>::infinity();
    glm::dvec3 artAt = artHome;
    for (float side : sides) {
      turn(side);
      for (double out = 0; out <= kArrowReach && least > 0; out += kTextStep) {
        art->SetLocalPosition(artHome + way * out);
        const double area = coverOf(OnScreen(*glyph, camera), others);
        if (area < least) {
          least = area;
          angle = side;
          artAt = art->LocalPosition();
        }
      }
      if (least == 0) break;
    }
    art->SetLocalPosition(artAt);
  }
  turn(angle);
  if (!words || !text->Object().ActiveInHierarchy()) return;

  // The text stands where a player reads it with what it points at: the place nearest the marked
  // button that is clear of the screen's buttons and of the arrow, unless a place a little
  // farther leaves the names under them readable too. Places are tried over the whole screen
  // a step apart, each the text's box moved on the screen, not laid out anew.
  std::vector<PixelBox> keepOff = others;
  if (glyph && art->Object().ActiveInHierarchy()) keepOff.push_back(OnScreen(*glyph, camera));
  engine::Transform* holder = text->Parent();
  const glm::dvec3 packed = textHome;
  text->SetLocalPosition(packed);
  PixelBox packedBox = OnScreen(*words, camera);
  // The last line's descenders reach below the text's box, which ends at the line's size: the
  // words keep that much more clear of what lies under them.
  if (Ref<ui::UILabel> label = text->Object().GetComponent<ui::UILabel>()) {
    const double perPixel = label->height() > 0 ? (packedBox.max.y - packedBox.min.y) /
                                                      static_cast<double>(label->height())
                                                : 1.0;
    packedBox.min.y -= kDescentShare * label->fontSize() * perPixel;
  }
  if (!holder) return;
  auto screenOf = [&](const glm::dvec3& local) {
    return glm::dvec2(camera.WorldToScreenPoint(holder->TransformPoint(local)));
  };
  const glm::dvec2 origin = screenOf(packed);
  const glm::dvec2 alongX = screenOf(packed + glm::dvec3(1, 0, 0)) - origin;
  const glm::dvec2 alongY = screenOf(packed + glm::dvec3(0, 1, 0)) - origin;
  const double determinant = alongX.x * alongY.y - alongX.y * alongY.x;
  if (std::abs(determinant) < 1e-9) return;
  const PixelBox target = own ? *own : packedBox;
  auto gapTo = [&](const PixelBox& box) {
    const glm::dvec2 gap =
        glm::max(glm::dvec2(0), glm::max(target.min - box.max, box.min - target.max));
    return glm::length(gap);
  };
  struct Place {
    glm::dvec2 shift;
    double gap;
    double covered;
  };
  std::vector<Place> clear;
  const glm::dvec2 size = packedBox.max - packedBox.min;
  for (double y = view.min.y; y + size.y <= view.max.y; y += kTextStep) {
    for (double x = view.min.x; x + size.x <= view.max.x; x += kTextStep) {
      const PixelBox box{glm::dvec2(x, y), glm::dvec2(x, y) + size};
      if (!clearOf(box, keepOff)) continue;
      clear.push_back({box.min - packedBox.min, gapTo(box), coverOf(box, under)});
    }
  }
  if (clear.empty()) return;  // nowhere clear: the text stays where the template puts it
  const double nearest =
      std::min_element(clear.begin(), clear.end(), [](const Place& a, const Place& b) {
        return a.gap < b.gap;
      })->gap;
  const Place* best = nullptr;
  for (const Place& place : clear) {
    if (place.gap > nearest + kNameDetour) continue;
    if (!best || place.covered < best->covered ||
        (place.covered == best->covered && place.gap < best->gap)) {
      best = &place;
    }
  }
  // The screen's shift back into the arrow's own turn.
  const glm::dvec2 d = best->shift;
  const double localX = (d.x * alongY.y - d.y * alongY.x) / determinant;
  const double localY = (alongX.x * d.y - alongX.y * d.x) / determinant;
  text->SetLocalPosition(packed + glm::dvec3(localX, localY, 0));
}

void GuideFunctionScene::OnFunction(int keyCode) {
  // Once the step has ended (the screen may still be playing its close), clicks do nothing, so
  // that the button is never pressed twice for one step.
  if (mCallNext) return;
  if (keyCode == ElsewhereKey) {
    Ref<core::IVTRefData> table = RefData();
    if (!table || !table->Exist(Hint)) return;
    ShowElement(*table, Hint, true);
    // Without an animation the hint stays shown until the step ends.
    if (table->GetEngineElement<ui::nTweenGroup>(Hint)) {
      VTRefDataExtension::StartAnimation(*table, Hint, false, true, Bind(this, [this] {
        if (Ref<core::IVTRefData> t = RefData()) ShowElement(*t, Hint, false);
      }));
    }
    return;
  }
  if (keyCode != FrameKey) return;
  const bool hasGoto = data && data->__isset.gotoCmd && !data->GotoCmd().Empty();
  if (!targetTrigger) targetTrigger = Lookup();
  if (!hasGoto) {
    if (!targetTrigger) return OnForceNext();
    Ref<ui::VTUIEventTrigger> button = targetTrigger;
    OnNext();
    button->HandleGuide();
    button->HandleTriggers(true, false, &PassedEventTypes());
    return;
  }
  const std::string command = data->GotoCmd().Str();
  OnNext();
  if (targetTrigger) targetTrigger->HandleGuide();
  if (Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>()) {
    screens->Goto(command, nullptr);
  }
}

}  // namespace vt::resources
