/*
 * Turns input on a button into calls of its configured entries and, for a click, of the key it
 * carries. Input callbacks go through HandleEvent, which filters by kind, to Run, which plays the
 * sound, calls the entries, presses the key on the owner and finally locks the button and reports
 * its function id. SetState decides whether Run does anything and how the button looks. The rest
 * draws the button from table values, takes a red dot from the pool when a count arrives, and
 * measures the button for placing that dot. A separate list component finds anchors by function
 * id.
 */
#include "ui/framework/buttons/vt_ui_event_trigger.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "app/icons/vt_general_icon_loader.h"
#include "base/utf16.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/extensions/scene_extensions.h"
#include "core/logging/x_logger.h"
#include "core/timing/vt_tick_helper.h"
#include "core/utility/text_validators.h"
#include "engine/describe/component_registry.h"
#include "engine/render/camera.h"
#include "ui/framework/binding/vt_ref_data.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/i_key_owner.h"
#include "ui/framework/buttons/vt_new_tag_view.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/framework/screens/i_vt_scene_viewer.h"
#include "ui/toolkit/controls/ui_toggle.h"
#include "ui/toolkit/core/pral_tools.h"
#include "ui/toolkit/core/ui_camera.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/core/ui_texture.h"
#include "ui/toolkit/core/ui_widget.h"
#include "ui/toolkit/core/vt_pral_utils.h"
#include "ui/toolkit/text/pral_text.h"

namespace vt::ui {
namespace {

constexpr int kPressedStoryCondition = 6;
constexpr int kUIComponentResType = 16;
// The outline colour for light words on a greyed button, used when no `effectGrayColor` was set.
const glm::vec4 kGrayEffectColor{0.1176f, 0.1176f, 0.1176f, 1};

bool IsToggleKind(VTUIEventTrigger::EventType type) {
  using E = VTUIEventTrigger::EventType;
  return type == E::OnToggleActive || type == E::OnToggleUnactive || type == E::OnToggleChange;
}

}  // namespace

void VTUIEventTrigger::_OnAwake() {
  VTGuideNotify::_OnAwake();
  Preprocess();
  WireToggle();
}

// A waiting unlock is cancelled first, so it cannot fire on a button that is being torn down.
void VTUIEventTrigger::_OnDestroy() {
  if (unlock_) unlock_->Dispose();
  VTGuideNotify::_OnDestroy();
}

// Each entry gets a reference back to this button.
void VTUIEventTrigger::Preprocess() {
  for (EventTrigger& entry : triggers) entry.parent = Ref<VTUIEventTrigger>(this);
}

// The flag is set only once a toggle is found: a call before the toggle exists can be repeated
// later, while a call after it does not add the listener twice.
void VTUIEventTrigger::WireToggle() {
  if (toggleWired_) return;
  Ref<UIToggle> toggle = Object().GetComponent<UIToggle>();
  if (!toggle) return;
  toggleWired_ = true;
  EventDelegate::Add(toggle->onChange, Bind(this, &VTUIEventTrigger::_onToggleChange));
}

Ref<UIToggle> VTUIEventTrigger::Toggle() const {
  return Object().GetComponent<UIToggle>();
}

// Finds who receives the key: the nearest component from the button's object upward that is
// neither a guide anchor nor a red dot. Both of those are behaviours of the same base, and buttons
// are anchors too, so without the two tests the button would find itself.
Ref<core::VTBaseMono> VTUIEventTrigger::Owner() const {
  for (engine::Transform* at = &GetTransform(); at != nullptr; at = at->Parent()) {
    for (const Ref<core::VTBaseRefBehaviour>& candidate :
         at->Object().GetComponents<core::VTBaseRefBehaviour>()) {
      if (!candidate || dynamic_cast<VTGuideNotify*>(candidate.Get()) != nullptr) continue;
      if (dynamic_cast<VTNewTagView*>(candidate.Get()) != nullptr) continue;
      return Ref<core::VTBaseMono>(candidate.Get());
    }
  }
  return nullptr;
}

Ref<IVTSceneViewer> VTUIEventTrigger::GetParentScene() const {
  return Object().GetComponentInParent<IVTSceneViewer>();
}

// With no screen above the button there is nothing to focus, and the callback runs at once so that
// the caller still goes on.
void VTUIEventTrigger::Focus(Callback<void()> callback) {
  Ref<IVTSceneViewer> scene = GetParentScene();
  if (!scene) {
    if (callback) callback();
    return;
  }
  scene->OnFocus(Ref<engine::SceneObject>(&Object()), std::move(callback), 0);
}

void VTUIEventTrigger::OnPress(bool isPressed) {
  HandleEvent(isPressed ? EventType::OnPress : EventType::OnRelease);
}
void VTUIEventTrigger::OnClick() {
  HandleEvent(EventType::OnClick);
}
void VTUIEventTrigger::OnDoubleClick() {
  HandleEvent(EventType::OnDoubleClick);
}
void VTUIEventTrigger::OnDragStart() {
  HandleEvent(EventType::OnDragStart);
}
void VTUIEventTrigger::OnDragEnd() {
  HandleEvent(EventType::OnDragEnd);
}
void VTUIEventTrigger::OnDrag(glm::vec2 delta) {
  (void)delta;
  HandleEvent(EventType::OnDrag);
}
void VTUIEventTrigger::OnHover(bool isOver) {
  HandleEvent(isOver ? EventType::HoverOver : EventType::HoverOut);
}

void VTUIEventTrigger::_onToggleChange() {
  HandleEvent(EventType::OnToggleChange);
}

// Reads the toggle that is notifying right now, so outside a toggle notification this does
// nothing.
void VTUIEventTrigger::_onToggleActive() {
  if (UIToggle::current && UIToggle::current->value()) HandleEvent(EventType::OnToggleActive);
}

void VTUIEventTrigger::_onToggleUnactive() {
  if (UIToggle::current && !UIToggle::current->value()) HandleEvent(EventType::OnToggleUnactive);
}

void VTUIEventTrigger::HandleEvent(EventType type) {
  // The kit reports every event of the object; a button hears only the kinds it has entries for
  // (and a click when it has a key), as a template wires only those, so that a press does not
  // lock out the click that follows it.
  bool wired = (type == EventType::OnClick && key != 0) ||
               std::any_of(triggers.begin(), triggers.end(),
                           [&](const EventTrigger& e) { return e.type == type; });
  // The test has to come before the call: Run plays the sound and applies the lock even if none of
  // the entries has this kind.
  if (wired) Run(nullptr, false, true, type);
  if (type == EventType::OnToggleChange && mEnable) {
    Ref<UIToggle> toggle = Toggle();
    if (toggle) {
      // Entries of the checked and unchecked kinds hear the same notification.
      EventType kind = toggle->value() ? EventType::OnToggleActive : EventType::OnToggleUnactive;
      bool any = std::any_of(triggers.begin(), triggers.end(),
                             [&](const EventTrigger& e) { return e.type == kind; });
      if (any) Run(nullptr, false, true, kind);
    }
  }
}

// Runs the entries from code rather than from input. A null `eventTypes` takes all kinds and the
// key; a list takes the kinds in it, and the key only if OnClick is among them.
void VTUIEventTrigger::HandleTriggers(bool changeToggleValue, bool sendToggleEvent,
                                      const std::vector<EventType>* eventTypes) {
  Run(eventTypes, changeToggleValue, sendToggleEvent, std::nullopt);
}

// `filter` and `only` both narrow the entries, and an entry must pass each one that is given. The
// key counts as a click, so a button with a key and no entries still runs. A disabled button stops
// before the sound.
void VTUIEventTrigger::Run(const std::vector<EventType>* filter, bool changeToggleValue,
                           bool sendToggleEvent, std::optional<EventType> only) {
  bool keyed = key != 0 && (!only || *only == EventType::OnClick) &&
               (filter == nullptr ||
                std::find(filter->begin(), filter->end(), EventType::OnClick) != filter->end());
  if (!mEnable || (triggers.empty() && !keyed)) return;
  PlayAudio();
  // The walk is over a copy: a handler may change the entries or destroy the button.
  Ref<VTUIEventTrigger> self(this);
  std::vector<EventTrigger> entries = triggers;
  for (EventTrigger& entry : entries) {
    // The reference turns empty when a handler destroys the button; the remaining entries, the key
    // and the lock are then dropped.
    if (!self) return;
    if (only && entry.type != *only) continue;
    if (filter != nullptr && std::find(filter->begin(), filter->end(), entry.type) == filter->end())
      continue;
    // An entry with nothing valid to call is passed over, though the sound has played and the lock
    // still follows.
    if (!EventDelegate::IsValid(entry.delegates)) continue;
    HandleTrigger(entry, changeToggleValue, sendToggleEvent);
  }
  if (keyed && self) {
    // The owner is looked up after the entries ran, so it is the one in place at that moment. An
    // owner that handles keys itself gets PressKey, others get _OnFunction.
    if (Ref<core::VTBaseMono> owner = Owner()) {
      if (auto* keys = dynamic_cast<IKeyOwner*>(owner.Get())) {
        keys->PressKey(key);
      } else {
        owner->_OnFunction(key);
      }
    }
  }
  if (self) AfterHandleTrigger();
}

void VTUIEventTrigger::HandleTrigger(EventTrigger& entry, bool changeToggleValue,
                                     bool sendToggleEvent) {
  if (changeToggleValue &&
      (entry.type == EventType::OnToggleActive || entry.type == EventType::OnToggleChange)) {
    if (Ref<UIToggle> toggle = Toggle()) {
      // Setting the value with its event leaves the entries to the toggle's own change
      // notification, which comes back through _onToggleChange; calling the delegates here as well
      // would run them twice. The other path sets the toggle quietly and goes on to the call
      // below.
      if (sendToggleEvent) {
        toggle->SetValue(true);
        return;
      }
      toggle->Set(true, false);
    }
  }
  // The entry decides the arguments: no method name and argument 0 calls without arguments, a
  // nonzero argument is passed alone, and a method name is passed together with the argument, even
  // when that is 0.
  if (entry.methodName.empty()) {
    if (entry.arg == 0) {
      EventDelegate::Execute(entry.delegates);
    } else {
      EventDelegate::Execute(entry.delegates, engine::Value(entry.arg), true);
    }
  } else {
    EventDelegate::ExecuteNoCache(entry.delegates,
                                  {engine::Value(entry.methodName), engine::Value(entry.arg)});
  }
}

// Runs after the handlers, so the lock guards against the next press and not against the entries
// of this one.
void VTUIEventTrigger::AfterHandleTrigger() {
  if (lockSelf) {
    mEnable = false;
    // Replacing the waiting unlock makes the lock run its full length from the latest press.
    if (unlock_) unlock_->Dispose();
    unlock_ = core::VTTickHelper::Waitfor(Bind(this,
                                               [this] {
                                                 // A handler may have set ShowButDisable during the
                                                 // lock; the unlock must not enable such a button
                                                 // again.
                                                 if (mState != VTUITriggerState::ShowButDisable)
                                                   mEnable = true;
                                               }),
                                          kLockFrames, core::FrameCountType::EndOfFrame, this);
  }
  // A button without an id is unknown to the red-dot and story services, so neither is told of the
  // press.
  if (guid_ != 0) {
    if (Ptr<INewTagService> tags = Service<INewTagService>()) tags->OnHandle(guid_);
    if (Ptr<IStoryService> stories = Service<IStoryService>()) {
      stories->UpdateCondition(kPressedStoryCondition, guid_, 0);
    }
  }
}

void VTUIEventTrigger::PlayAudio() {
  if (audioId < 1) return;
  if (Ptr<IAudioCtrl> audio = Service<IAudioCtrl>()) {
    audio->Play(audioId, IAudioCtrl::kSound, false, false);
  }
}

// Sets visibility, `mEnable` and grey together, so that the look and the response agree.
// GrayButEnable looks like ShowButDisable but still responds. Null is only recorded and changes
// nothing else.
void VTUIEventTrigger::SetState(VTUITriggerState state) {
  mState = state;
  switch (state) {
    case VTUITriggerState::Normal:
    case VTUITriggerState::EnableAndHightLight:
      core::SceneObjectExtension::Show(Object());
      mEnable = true;
      SetGray(false);
      break;
    case VTUITriggerState::GrayButEnable:
      core::SceneObjectExtension::Show(Object());
      mEnable = true;
      SetGray(true);
      break;
    case VTUITriggerState::ShowButDisable:
      core::SceneObjectExtension::Show(Object());
      mEnable = false;
      SetGray(true);
      break;
    case VTUITriggerState::Hide:
      // Hiding also disables, so HandleTriggers called from code has no effect on a hidden button.
      mEnable = false;
      core::SceneObjectExtension::Hide(Object());
      break;
    default: break;
  }
}

Ref<UILabel> VTUIEventTrigger::MainLabel() const {
  Ref<core::IVTRefData> table = const_cast<VTUIEventTrigger*>(this)->RefData();
  // If the table names a text element, its answer is final, even when that element has no label;
  // the children are searched only when the table has no such entry.
  if (table && table->Exist(TextElement)) return table->GetEngineElement<UILabel>(TextElement);
  // A themed button without a table of its own: its label part.
  return Object().GetComponentInChildren<UILabel>(true);
}

void VTUIEventTrigger::SetGray(bool gray) {
  Ref<core::IVTRefData> table = RefData();
  // Without an icon element, the sprite on the button's own object is greyed instead.
  Ref<UISprite> icon = table && table->Exist(IconElement)
                           ? table->GetEngineElement<UISprite>(IconElement)
                           : Object().GetComponent<UISprite>();
  if (icon) VTPralUtils::SetSpriteGray(icon, gray, false);
  Ref<UILabel> label = MainLabel();
  if (!label) return;
  // The label's look is saved once, on the first call of either kind. Saving it again on a second
  // grey call would take the grey for the original, and the button could not get its colours back.
  if (!cachedColor) {
    cachedColor = true;
    cacheColor = label->color();
    cacheEffectStyle = label->effectStyle();
    cacheEffectColor = label->effectColor();
  }
  if (gray) {
    // The words take the grey of their own colour, which keeps them as light or as dark against
    // the button as it greys: light words on a lacquer button stay light and keep a dark outline,
    // dark words on a gold one stay dark on its pale grey and keep their own effect (a dark
    // outline would smear them).
    glm::vec4 colour = grayColor ? *grayColor : VTPralUtils::GrayOf(cacheColor);
    if (VTPralUtils::IsLight(colour)) {
      if (!effectGrayColor) effectGrayColor = kGrayEffectColor;
      label->SetEffectStyle(UILabel::Effect::Outline);
      label->SetEffectColor(*effectGrayColor);
    } else {
      label->SetEffectStyle(cacheEffectStyle);
      label->SetEffectColor(VTPralUtils::GrayOf(cacheEffectColor));
    }
    label->SetColor(colour);
  } else {
    label->SetColor(cacheColor);
    label->SetEffectStyle(cacheEffectStyle);
    label->SetEffectColor(cacheEffectColor);
  }
}

// An index outside the list is ignored. Setting 0 on an entry without a method name makes its
// delegates run without arguments.
void VTUIEventTrigger::SetEventArg(int arg, int index) {
  if (index < 0 || index >= static_cast<int>(triggers.size())) return;
  triggers[static_cast<size_t>(index)].arg = arg;
}

// An index outside the list gives 0, the same as an entry whose argument is 0.
int VTUIEventTrigger::GetEventArg(int index) const {
  if (index < 0 || index >= static_cast<int>(triggers.size())) return 0;
  return triggers[static_cast<size_t>(index)].arg;
}

// The button counts as a toggle only if one of its entries has a toggle kind; without one the
// answer is false, even when a UIToggle sits on the object.
bool VTUIEventTrigger::ToggleValue() const {
  for (const EventTrigger& entry : triggers) {
    if (!IsToggleKind(entry.type)) continue;
    Ref<UIToggle> toggle = Toggle();
    return toggle && toggle->value();
  }
  return false;
}

// Like ToggleValue, this needs an entry of a toggle kind; otherwise the call has no effect.
void VTUIEventTrigger::SetToggleValue(bool value) {
  for (const EventTrigger& entry : triggers) {
    if (!IsToggleKind(entry.type)) continue;
    if (Ref<UIToggle> toggle = Toggle()) toggle->SetValue(value);
    return;
  }
}

void VTUIEventTrigger::SetButtonText(const std::string& text) {
  if (Ref<UILabel> label = MainLabel()) label->SetTextProperty(text);
}

void VTUIEventTrigger::SetButtonSprite(const std::string& spriteName) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(IconElement)) return;
  if (Ref<UISprite> sprite = table->GetEngineElement<UISprite>(IconElement)) {
    sprite->SetSpriteName(spriteName);
  }
}

// Reads "x&y" and moves the button in its parent's space. With "12&-30", -1 sets both x and y, 2
// sets x to 12 and keeps y, and 1 sets y to -30 and keeps x; any other value moves nothing. A move
// also puts z at 0.
void VTUIEventTrigger::SetItemOffset(const std::string& itemOffset, int igonrePoint) {
  if (itemOffset.empty()) return;
  auto amp = itemOffset.find('&');
  if (amp == std::string::npos) return;
  double x = 0;
  double y = 0;
  // Both numbers are read before the position changes, so a bad second number does not leave the
  // button half moved.
  try {
    x = std::stod(itemOffset.substr(0, amp));
    y = std::stod(itemOffset.substr(amp + 1));
  } catch (const std::exception&) {
    return;  // offsets come from tables; a bad one leaves the button where it is
  }
  glm::dvec3 position = GetTransform().LocalPosition();
  switch (igonrePoint) {
    case 2: position = {x, position.y, 0}; break;
    case 1: position = {position.x, y, 0}; break;
    case -1: position = {x, y, 0}; break;
    default: return;
  }
  GetTransform().SetLocalPosition(position);
}

void VTUIEventTrigger::OnTagNew(int num) {
  OnTagNew(num, {0, 0}, {0, 0}, {0, 0});
}

void VTUIEventTrigger::OnTagNew(int num, glm::vec2 tagOffset, glm::vec2 boundsOffset,
                                glm::vec2 boundsSize, int prefabId) {
  // The cast picks the overload that takes a plain layout pointer; a bare null would fit more than
  // one.
  if (num < 1) return OnTagNew(num, static_cast<const NewTagInfo*>(nullptr));
  NewTagInfo info{prefabId, tagOffset, boundsOffset, boundsSize};
  // The address of a local is enough here, because the called overload copies the layout before it
  // waits for the dot.
  OnTagNew(num, &info);
}

// Shows a count on the button's dot, taking one from the pool if there is none yet. A count of 0
// hides the dot and does not create one. An existing dot gets just the new count: the layout is
// used only when a dot is created.
void VTUIEventTrigger::OnTagNew(int num, const NewTagInfo* info) {
  if (num == 0) {
    if (newTagUI) newTagUI->OnTagNew(0);
    return;
  }
  if (newTagUI) {
    newTagUI->OnTagNew(num);
    return;
  }
  int prefab = info != nullptr && info->prefabId != 0 ? info->prefabId : kDefaultNewTagPrefab;
  // A copy is kept because the dot may arrive after the caller's layout is gone.
  NewTagInfo placement = info != nullptr ? *info : NewTagInfo{};
  Ref<core::IVTRefData> table = RefData();
  // The pool unit is requested through a reference table, so a button without one gets an empty
  // table first.
  if (!table) table = Object().AddComponent<VTRefData>();
  core::VTRefDataBaseExtension::InstantiatePoolUnit<VTNewTagView>(
      *table, &GetTransform(), prefab, kUIComponentResType,
      Bind(this, [this, num, placement](Ref<VTNewTagView> dot) {
        if (!dot) return;
        if (newTagUI) {
          // A mark arrived meanwhile; this one goes back.
          dot->PoolPush();
          newTagUI->OnTagNew(num);
          return;
        }
        newTagUI = dot;
        // Placement comes before the count: it gives the dot its button, which OnTagNew may need
        // for the shining picture, and the dot is in place before it shows.
        dot->SetOffset(Ref<VTUIEventTrigger>(this), placement);
        dot->OnTagNew(num);
      }));
}

// Converts the state layer's layout to the button's own type; a null layout means the default
// prefab and zero offsets.
void VTUIEventTrigger::OnTagNew(int32_t count, const Ptr<state::NewTagInfo>& layout) {
  if (!layout) return OnTagNew(count, static_cast<const NewTagInfo*>(nullptr));
  NewTagInfo info{layout->prefabId,
                  {layout->tagOffsetX, layout->tagOffsetY},
                  {layout->boundsOffsetX, layout->boundsOffsetY},
                  {layout->boundsSizeX, layout->boundsSizeY}};
  OnTagNew(count, &info);
}

namespace {

// Empty parts are kept, so "5&&7" gives "5", "" and "7", and an empty text gives one empty part.
// The result therefore has at least one element, which lets callers read the first without a test.
std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  size_t start = 0;
  while (true) {
    size_t at = text.find(separator, start);
    // For the last part `at` is npos, and the huge length that results is cut by substr to the end
    // of the text.
    parts.push_back(text.substr(start, at - start));
    if (at == std::string::npos) return parts;
    start = at + 1;
  }
}

// A number of a table text; texts are checked first, so only a value out of range is refused.
std::optional<double> Number(const std::string& text) {
  // On its own, stod stops at the first character it cannot read and would take "12px" as 12,
  // hence the check before it.
  if (!core::VTUtility::Regex::IsNumber(text)) return std::nullopt;
  try {
    return std::stod(text);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace

// Reads "width&height" and sets each side by itself: "80&60" sets both, while "80" or "80&" sets
// the width and leaves the height. A side that is no whole number is skipped.
void VTUIEventTrigger::SetSpriteSize(UIWidget* widget, const std::string& text) {
  if (widget == nullptr || text.empty()) return;
  std::vector<std::string> parts = Split(text, '&');
  auto whole = [](const std::string& part) -> std::optional<int> {
    std::optional<double> n = Number(part);
    // The limit of 1e9 keeps the cast to int in range, and a part with a decimal point is refused
    // rather than cut.
    if (!n || part.find('.') != std::string::npos || std::abs(*n) > 1e9) return std::nullopt;
    return static_cast<int>(*n);
  };
  if (!parts.empty()) {
    if (auto w = whole(parts[0])) widget->SetWidth(*w);
  }
  if (parts.size() > 1) {
    if (auto h = whole(parts[1])) widget->SetHeight(*h);
  }
}

// Applies one set of table values to the button: background, text image, offsets, name colour,
// name, then icon. An image id of 0 or an empty offset, size or colour leaves that part as it is,
// so a reused button keeps its earlier value there. Elements that the table lacks are skipped.
void VTUIEventTrigger::SetButtonBackground(
    int spriteId, bool makePixelPerfect, int iconType, const std::string& iconSize, int bgImg,
    const std::string& bgImgSize, int textImg, const std::string& itemOffset,
    const std::string& item_childOffset, const std::string& funcNameColor,
    const std::string& funcName, const std::string& webIconUrl) {
  constexpr int kBackground = 100;
  constexpr int kTextImage = 101;
  Ref<core::IVTRefData> table = RefData();
  auto sprite = [&](int id) -> Ref<UISprite> {
    return table && table->Exist(id) ? table->GetEngineElement<UISprite>(id) : nullptr;
  };
  if (bgImg != 0) {
    if (Ref<UISprite> background = sprite(kBackground)) {
      SetSpriteSize(background.Get(), bgImgSize);
      background->SetSpriteName(std::to_string(bgImg));
    }
  }
  if (textImg != 0) {
    if (Ref<UISprite> image = sprite(kTextImage)) image->SetSpriteName(std::to_string(textImg));
  }
  SetItemOffset(itemOffset, -1);
  if (!item_childOffset.empty() && table) {
    // Items look like "3:10&-5#7:0&20": element 3 goes to (10, -5, 0) and element 7 to (0, 20, 0).
    // A malformed item or an unknown element is skipped and the others still apply.
    for (const std::string& item : Split(item_childOffset, '#')) {
      std::vector<std::string> idAndPoint = Split(item, ':');
      std::optional<double> id = idAndPoint.size() >= 2 ? Number(idAndPoint[0]) : std::nullopt;
      // The bound keeps the id within int for the casts below.
      if (!id || std::abs(*id) > 1e9) continue;
      std::vector<std::string> point = Split(idAndPoint[1], '&');
      if (!table->Exist(static_cast<int>(*id)) || point.size() < 2) continue;
      std::optional<double> x = Number(point[0]);
      std::optional<double> y = Number(point[1]);
      if (!x || !y) continue;
      core::VTRefDataBaseExtension::SetPosition(*table, static_cast<int>(*id), {*x, *y, 0}, true);
    }
  }
  Ref<UILabel> label = MainLabel();
  if (!funcNameColor.empty() && label) {
    std::vector<std::string> colours = Split(funcNameColor, '&');
    // "top&bottom" gives a vertical gradient, a single colour a flat one. The flat case switches
    // the gradient off, since one set by an earlier call would otherwise stay over the colour.
    if (colours.size() >= 2) {
      label->SetApplyGradient(true);
      label->SetGradientTop(PralText::ParseColor(ToUtf16(colours[0]), 0));
      label->SetGradientBottom(PralText::ParseColor(ToUtf16(colours[1]), 0));
    } else {
      label->SetApplyGradient(false);
      label->SetColor(PralText::ParseColor(ToUtf16(colours[0]), 0));
    }
  }
  // Changes only the label's direct children, through their alpha, so their objects stay active.
  auto childAlpha = [&](float alpha) {
    if (!label) return;
    engine::Transform& t = label->GetTransform();
    for (int i = 0; i < t.ChildCount(); ++i) {
      if (Ref<UIRect> rect = t.GetChild(i).Object().GetComponent<UIRect>()) rect->SetAlpha(alpha);
    }
  };
  if (funcName.empty()) {
    childAlpha(0);
  } else {
    auto bar = funcName.find('|');
    // "Shop|New" puts "Shop" on the main label and "New" on the second. Without a bar the main
    // label takes the whole name and the second is emptied, so no old text stays there.
    SetButtonText(funcName.substr(0, bar));
    if (table && table->Exist(SecondTextElement)) {
      if (Ref<UILabel> second = table->GetEngineElement<UILabel>(SecondTextElement)) {
        second->SetTextProperty(bar == std::string::npos ? std::string()
                                                         : funcName.substr(bar + 1));
      }
    }
    childAlpha(1);
  }
  if (table && table->Exist(IconElement)) {
    // Types 1 and 2 draw the icon on a texture; any other type takes a sprite named by the id.
    // Type 1 goes through the icon loader and gets its size from `iconSize` alone.
    if (iconType == 2 || iconType == 1) {
      if (Ref<UITexture> texture = table->GetEngineElement<UITexture>(IconElement)) {
        if (iconType == 1) {
          SetSpriteSize(texture.Get(), iconSize);
          if (spriteId != 0)
            app::VTGeneralIconLoader::LoadTexture(Ref<engine::Component>(texture), spriteId);
        } else {
          if (spriteId != 0) VTRefDataExtension::SetTexture(*table, IconElement, spriteId);
          texture->MakePixelPerfect();
          // The texture becomes a square with half its height as the side: 128 high gives 64 by
          // 64. An `iconSize` applied afterwards overrides this.
          texture->SetDimensions(texture->height() / 2, texture->height() / 2);
          SetSpriteSize(texture.Get(), iconSize);
        }
      }
    } else if (spriteId != 0) {
      if (Ref<UISprite> icon = sprite(IconElement)) {
        icon->SetSpriteName(std::to_string(spriteId));
        if (makePixelPerfect) icon->MakePixelPerfect();
      }
    }
  }
  // The web image is requested last and goes into the same icon element as the icon above.
  if (!webIconUrl.empty() && table) {
    VTRefDataExtension::SetTextureFromWebImage(*table, IconElement, webIconUrl);
  }
}

// Gives the dot back to the pool and forgets it, so the next nonzero count takes a new dot with
// its own prefab and layout.
void VTUIEventTrigger::ClearVTNewTagView() {
  if (newTagUI) newTagUI->PoolPush();
  newTagUI = nullptr;
}

namespace {

// The camera of the button's screen comes first; a button outside a screen, or in one without a
// camera, uses the camera that draws its layer.
engine::Camera* FindCamera(VTUIEventTrigger& trigger) {
  if (Ref<IVTSceneViewer> scene = trigger.GetParentScene()) {
    if (engine::Camera* camera = scene->GetCam()) return camera;
  }
  return PralTools::FindCameraForLayer(trigger.Object().Scene(), trigger.Object().Layer());
}

glm::dvec3 ScreenPointOf(VTUIEventTrigger& trigger, engine::Camera* camera) {
  if (camera == nullptr) return glm::dvec3(0);
  glm::dvec3 world = trigger.GetTransform().Position();
  if (Ref<UIWidget> widget = trigger.Object().GetComponent<UIWidget>()) {
    const std::array<glm::vec3, 4>& corners = widget->worldCorners();
    // Corners 0 and 2 lie on a diagonal, so their midpoint is the widget's centre wherever its
    // pivot is. Without a widget the object's own position is used.
    world = glm::dvec3((corners[0] + corners[2]) * 0.5f);
  }
  return camera->WorldToScreenPoint(world);
}

}  // namespace

// The reference beside the raw pointer shows whether the camera still exists; once it is gone, the
// pointer must not be used and the search runs again. A failed search is not remembered, so the
// next call tries anew.
engine::Camera* VTUIEventTrigger::GetCamera() {
  if (mCamera_ == nullptr || !mCameraRef_) {
    mCamera_ = FindCamera(*this);
    mCameraRef_ = mCamera_ != nullptr ? Ref<engine::Component>(mCamera_) : nullptr;
  }
  return mCamera_;
}

// Uses the kept camera, and gives the zero point without a log entry when there is none.
glm::dvec3 VTUIEventTrigger::GetScreenPoint() {
  return ScreenPointOf(*this, GetCamera());
}

// Measures the button once and returns the kept result until `updateBounds` is set or the caller
// forces a new measurement. The bounds element is preferred, then the icon element, then the whole
// button. `widgets` is rebuilt along with the bounds and holds the widgets that were considered.
const Bounds& VTUIEventTrigger::GetWidgetBounds(bool force) {
  if (!force && !updateBounds) return widgetBounds;
  updateBounds = false;
  widgets.clear();
  Ref<core::IVTRefData> table = RefData();
  const int own = table && table->Exist(BoundsElement) ? BoundsElement
                  : table && table->Exist(IconElement) ? IconElement
                                                       : 0;
  if (own != 0) {
    Ref<engine::SceneObject> part = table->GetEngineElementSceneObject(own);
    Ref<UIWidget> widget = part ? part->GetComponent<UIWidget>() : nullptr;
    if (widget) {
      widgets.push_back(widget);
      // Only the named part is measured here, so other children of the button cannot widen the
      // bounds.
      widgetBounds = PralMath::CalculateRelativeWidgetBounds(&part->GetTransform(),
                                                             &part->GetTransform(), true, false);
    } else {
      // A named part without a widget gives empty bounds; the whole button is not measured in its
      // place.
      widgetBounds = Bounds();
    }
    return widgetBounds;
  }
  for (const Ref<UIWidget>& widget : Object().GetComponentsInChildren<UIWidget>(false)) {
    if (widget) widgets.push_back(widget);
  }
  widgetBounds = PralMath::CalculateRelativeWidgetBounds(&GetTransform(), &GetTransform());
  return widgetBounds;
}

// Measures the whole button on each call, without reading or changing the kept bounds, so the
// result can differ from GetWidgetBounds when the table names a part.
glm::vec2 VTUIEventTrigger::GetSize() {
  Bounds bounds = PralMath::CalculateRelativeWidgetBounds(&GetTransform(), &GetTransform());
  return {bounds.size().x, bounds.size().y};
}

// Searches for the camera on each call instead of using the kept one, and logs an error when none
// is found, before returning the zero point.
glm::dvec3 VTUIEventTriggerExtension::GetScreenPoint(VTUIEventTrigger& trigger) {
  engine::Camera* camera = FindCamera(trigger);
  if (camera == nullptr) {
    core::XLogger::LogError("Find Camera Error");
    return glm::dvec3(0);
  }
  return ScreenPointOf(trigger, camera);
}

// Entries that are empty are skipped, and if two anchors share an id the first in the list wins.
Ref<VTGuideNotify> VTUIEventTriggerRef::GetNotiyByFunctionId(int functionId) const {
  for (const Ref<VTGuideNotify>& anchor : GuideNotifylist) {
    if (anchor && anchor->Guid() == functionId) return anchor;
  }
  return nullptr;
}

// The list holds anchors of any kind, so the one found still has to be cast to a button.
Ref<VTUIEventTrigger> VTUIEventTriggerRef::GetUIEventTriggerByFunctionId(int functionId) const {
  return RefCast<VTUIEventTrigger>(GetNotiyByFunctionId(functionId));
}

// Changes only the object's visibility; the anchor's state and whether it responds stay as they
// were. An unknown id does nothing, and Hide works the same way.
void VTUIEventTriggerRef::Show(int functionId) {
  if (Ref<VTGuideNotify> anchor = GetNotiyByFunctionId(functionId)) {
    core::SceneObjectExtension::Show(anchor->Object());
  }
}

void VTUIEventTriggerRef::Hide(int functionId) {
  if (Ref<VTGuideNotify> anchor = GetNotiyByFunctionId(functionId)) {
    core::SceneObjectExtension::Hide(anchor->Object());
  }
}

// Publishes the members under the names that templates use. The id goes in through
// SetAuthoredGuid, which only stores it: SetGuid would register the anchor before it wakes, and
// _OnAwake would then register it once more.
void VTUIEventTrigger::Describe(engine::ComponentRegistry& registry) {
  registry.Register<VTUIEventTrigger>([](engine::ComponentDescriber<VTUIEventTrigger>& d) {
    d.Field("key", &VTUIEventTrigger::key)
        .Field("audioId", &VTUIEventTrigger::audioId)
        .Field("lockSelf", &VTUIEventTrigger::lockSelf)
        .Property("guid", &VTUIEventTrigger::Guid, &VTUIEventTrigger::SetAuthoredGuid)
        .Method("_onToggleChange", &VTUIEventTrigger::_onToggleChange)
        .Method("_onToggleActive", &VTUIEventTrigger::_onToggleActive)
        .Method("_onToggleUnactive", &VTUIEventTrigger::_onToggleUnactive)
        .Method("_onLongPress", &VTUIEventTrigger::_onLongPress)
        .Method("OnAnimPress", &VTUIEventTrigger::OnAnimPress)
        .Method("OnAnimRelease", &VTUIEventTrigger::OnAnimRelease);
  });
  registry.Register<VTUIEventTriggerRef>([](engine::ComponentDescriber<VTUIEventTriggerRef>& d) {
    d.Field("GuideNotifylist", &VTUIEventTriggerRef::GuideNotifylist);
  });
}

}  // namespace vt::ui
