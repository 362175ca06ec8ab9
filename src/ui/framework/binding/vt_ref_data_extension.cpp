#include "ui/framework/binding/vt_ref_data_extension.h"

#include <map>

#include "app/config/const_dict.h"
#include "app/icons/vt_general_icon_loader.h"
#include "app/loader/vt_loader.h"
#include "app/tweens/tween_visible.h"
#include "core/extensions/scene_extensions.h"
#include "core/logging/x_logger.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/assets/asset.h"
#include "engine/assets/picture_cache.h"
#include "engine/input/collider.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "ui/framework/binding/vt_ref_data.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/toolkit/controls/ui_grid.h"
#include "ui/toolkit/controls/ui_progress_bar.h"
#include "ui/toolkit/controls/ui_table.h"
#include "ui/toolkit/controls/ui_toggle.h"
#include "ui/toolkit/core/ui_basic_sprite.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/core/ui_texture.h"
#include "ui/toolkit/core/vt_pral_utils.h"
#include "ui/toolkit/text/ui_input.h"
#include "ui/toolkit/text/ui_label.h"
#include "ui/toolkit/tween/n_tween_group.h"
#include "ui/toolkit/tween/tween_kinds.h"
#include "ui/toolkit/tween/tween_more_kinds.h"
#include "ui/toolkit/tween/tween_widget_kinds.h"

namespace vt::ui {
namespace detail {
namespace {
// The address serves only as a key and is never followed. Entries are not erased, so a cache made
// later at the same address goes on counting, and numbers given out earlier do not become current
// again.
std::map<const void*, uint64_t>& Generations() {
  static std::map<const void*, uint64_t> generations;  // per item cache; a few words each
  return generations;
}
}  // namespace

// A new key starts at 0, so the first number given is 1. If a second bind of the same cache then
// takes 2, work still holding 1 fails IsCurrentPoolBind and can tell that it has been overtaken.
uint64_t NextPoolBindGeneration(const void* cache) {
  return ++Generations()[cache];
}

bool IsCurrentPoolBind(const void* cache, uint64_t generation) {
  // Uses find instead of the index operator, so that asking about an unknown cache adds no entry;
  // the answer is then false.
  auto found = Generations().find(cache);
  return found != Generations().end() && found->second == generation;
}
}  // namespace detail

namespace {

// The element as a kit component of type T, or null; asks `Exist` first, so a missing element is
// an expected answer here and not a look-up the content lacks.
template <class T>
Ref<T> Part(core::IVTRefData& data, int id) {
  return data.GetEngineElement<T>(id);
}

// Compared with a squared distance in SetColor, so it stands for a difference of about 0.00001 in
// one channel. One step of an 8-bit channel, 1/255, squares to about 0.000015 and is far above it.
constexpr float kColorEpsilon = 9.9999994e-11f;

}  // namespace

using Table = VTRefDataExtension::Table;

void VTRefDataExtension::FinishAfterFrames(std::function<void()> onFinish, int frames) {
  if (!onFinish) return;
  // With no frames to wait for, the callback runs inside this call, before the caller goes on.
  // Otherwise it runs later, and whatever it captured must still be valid then.
  if (frames < 1) return onFinish();
  core::VTTickHelper::WaitforNoBind(Unbound<void()>(std::move(onFinish)), frames,
                                    core::FrameCountType::EndOfFrame);
}

VTRefData* VTRefDataExtension::As(Table* data) {
  // Gives null for a null pointer and for a table of another implementation, so callers have to
  // test the result.
  return dynamic_cast<VTRefData*>(data);
}

Table& VTRefDataExtension::SetText(Table& data, int id, const std::string& text, bool onlySetVal) {
  if (Ref<UILabel> label = Part<UILabel>(data, id)) {
    if (onlySetVal) {
      label->SetText(text);
    } else {
      label->SetTextProperty(text);
    }
  }
  return data;
}

Table& VTRefDataExtension::SetTextFormat(Table& data, int id, const std::string& text,
                                         std::span<const FormatArg> args) {
  Ref<UILabel> label = Part<UILabel>(data, id);
  // Leaving before the formatting means that a bad pattern is logged only if there is a label to
  // show it.
  if (!label) return data;
  std::string shown;
  // A pattern that does not fit its arguments is logged and shown raw, so a mistake in a text does
  // not throw into the screen's code. Only FormatError is caught.
  try {
    shown = FormatArgs(text, args);
  } catch (const FormatError& fault) {
    core::XLogger::LogWarningFormat("SetTextFormat: bad pattern [{0}]", {text});
    shown = text;
  }
  label->SetTextProperty(shown);
  return data;
}

const std::string* VTRefDataExtension::GetText(Table& data, int id) {
  Ref<UILabel> label = Part<UILabel>(data, id);
  // The pointer leads to the label's text and is not a copy, so take a copy if the text is needed
  // after the label changes or goes away. GetInputValue and GetSpriteName answer in the same way.
  return label ? &label->text() : nullptr;
}

Table& VTRefDataExtension::SetLabelGray(Table& data, int id, bool isGray) {
  if (Ref<UILabel> label = Part<UILabel>(data, id)) {
    if (isGray) {
      // The grey of its own colour: a fixed mid grey reads on neither parchment nor ink.
      label->SetApplyGradient(false);
      label->SetColor(VTPralUtils::GrayOf(label->color()));
    } else {
      // The colour from before the grey is not kept here, so a tinted label needs a SetColor after
      // this call.
      label->SetColor({1, 1, 1, 1});
    }
  }
  return data;
}

Table& VTRefDataExtension::SetInputValue(Table& data, int id, const std::string& text) {
  if (Ref<UIInput> input = Part<UIInput>(data, id)) input->SetValue(text);
  return data;
}

const std::string* VTRefDataExtension::GetInputValue(Table& data, int id) {
  Ref<UIInput> input = Part<UIInput>(data, id);
  return input ? &input->value() : nullptr;
}

Table& VTRefDataExtension::SetConstText(Table& data, int id, int key) {
  return SetText(data, id, app::ConstDict::Instance()->Get(key));
}

Table& VTRefDataExtension::SetConstTextFormat(Table& data, int id, int key,
                                              std::span<const FormatArg> args) {
  return SetTextFormat(data, id, app::ConstDict::Instance()->Get(key), args);
}

Table& VTRefDataExtension::SetSpriteName(Table& data, int id, const std::string& spriteName,
                                         bool makePixelPerfect) {
  if (Ref<UISprite> sprite = Part<UISprite>(data, id)) {
    sprite->SetSpriteName(spriteName);
    // Comes after the new name, so that the size is fitted to the new sprite and not to the one
    // before.
    if (makePixelPerfect) sprite->MakePixelPerfect();
  }
  return data;
}

const std::string* VTRefDataExtension::GetSpriteName(Table& data, int id) {
  Ref<UISprite> sprite = Part<UISprite>(data, id);
  return sprite ? &sprite->spriteName() : nullptr;
}

Table& VTRefDataExtension::SetSpriteGray(Table& data, int id, bool gray, bool recursion) {
  if (Ref<UISprite> sprite = Part<UISprite>(data, id)) {
    VTPralUtils::SetSpriteGray(sprite, gray, recursion);
  }
  return data;
}

Table& VTRefDataExtension::SetSpriteShiny(Table& data, int id, bool shiny) {
  if (Ref<UISprite> sprite = Part<UISprite>(data, id)) VTPralUtils::SetSpriteShiny(sprite, shiny);
  return data;
}

Table& VTRefDataExtension::SetSpriteMaterial(Table& data, int id, int materialId) {
  // Materials are held by the parts that draw with them.
  Ref<UIWidget> holder = Part<UIWidget>(data, materialId);
  // materialId is an element id of the same table, not the id of an asset. A missing holder, or
  // one without a material, leaves the sprite as it is, whereas the overload below also passes on
  // a null material.
  if (!holder || !holder->material()) return data;
  return SetSpriteMaterial(data, id, holder->material());
}

Table& VTRefDataExtension::SetSpriteMaterial(Table& data, int id, Ptr<engine::Material> material) {
  if (Ref<UIBasicSprite> sprite = Part<UIBasicSprite>(data, id)) {
    sprite->SetMaterial(std::move(material));
  }
  return data;
}

Table& VTRefDataExtension::SetTexture(Table& data, int id, const Ptr<engine::Texture>& texture) {
  if (Ref<UITexture> widget = Part<UITexture>(data, id)) widget->SetMainTexture(texture);
  return data;
}

Table& VTRefDataExtension::SetTexture(Table& data, int id, int imageId, int resourceType,
                                      Callback<void()> onFinish, int priority) {
  // A missing id becomes a null widget here, which the next overload turns away.
  SetTexture(Part<UITexture>(data, id), imageId, resourceType, std::move(onFinish), priority);
  return data;
}

void VTRefDataExtension::SetTexture(const Ref<UITexture>& widget, int imageId, int resourceType,
                                    Callback<void()> onFinish, int priority) {
  // Picture 0 is none (a record or a dictionary that names no picture): no load is asked for.
  if (!widget || imageId == 0) return;
  // onFinish runs only after the picture has been put on the widget. It is not called for picture
  // 0, a missing widget, a failed load or an asset that is no texture, so a caller must not wait
  // for it as a sign that the request is over.
  app::VTLoader::LoadAsset(
      imageId, static_cast<app::VTLResType>(resourceType), app::VTLAssetKind::Texture,
      app::VTLLoaded::FromFunction(
          CallbackOwner::Of(widget.Get()),
          [widget, onFinish](const app::VTLAsset& asset, bool error) {
            if (error || !asset.asset || asset.asset->Type() != engine::AssetType::Texture) return;
            Ptr<engine::Texture> picture = engine::PictureCache::Shared().Get(*asset.asset);
            // The widget is tested a second time because it may have gone while the picture was
            // loading.
            if (!picture || !widget) return;
            widget->SetMainTexture(picture);
            if (onFinish) onFinish();
          }),
      Ref<Trackable>(widget.Get()), priority);
}

Table& VTRefDataExtension::SetGeneralSpriteIcon(Table& data, int id, int icon, bool isCircle,
                                                bool isGray) {
  if (Ref<UISprite> sprite = Part<UISprite>(data, id)) {
    app::VTGeneralIconLoader::Load(Ref<engine::Component>(sprite), icon, isCircle, isGray);
  }
  return data;
}

Table& VTRefDataExtension::TweenChildren(Table& data, int id, TweenStyle style, float duration,
                                         float delayAddition, glm::vec3 offset) {
  engine::Transform* parent = data.GetEngineElementTransform(id);
  if (parent == nullptr) return data;
  // The step follows the child's place under its parent, hidden children included. With a
  // delayAddition of 0.05 the first child starts at 0 and the third at 0.1 seconds.
  for (int i = 0; i < parent->ChildCount(); ++i) {
    engine::SceneObject& child = parent->GetChild(i).Object();
    float delay = static_cast<float>(i) * delayAddition;
    if (style == TweenStyle::Alpha) {
      Ref<TweenAlpha> tween = core::SceneObjectExtension::GetComponentSafe<TweenAlpha>(child, true);
      // Set to transparent before the tween starts, so that a child does not stand there fully
      // visible while it waits for its turn.
      tween->SetValue(0);
      tween->from = 0;
      tween->to = 1;
      tween->delay = delay;
      tween->duration = duration;
      tween->ResetToBeginning();
      tween->PlayForward();
    } else if (style == TweenStyle::Position) {
      // The present position is taken as the end of the movement, so the children must already be
      // laid out when this is called. A child at y 100 with an offset of -50 is moved to 50 at
      // once and travels back to 100.
      glm::vec3 at = glm::vec3(child.GetTransform().LocalPosition());
      child.GetTransform().SetLocalPosition(glm::dvec3(at + offset));
      Ref<TweenPosition> tween =
          core::SceneObjectExtension::GetComponentSafe<TweenPosition>(child, true);
      tween->from = at + offset;
      tween->to = at;
      tween->delay = delay;
      tween->duration = duration;
      tween->ResetToBeginning();
      tween->PlayForward();
    } else if (style == TweenStyle::Visible) {
      // Hidden at once, each child shows after the duration and its own step, and its table
      // lays out again; the tween ticks while its object is hidden.
      child.SetActive(false);
      Ref<app::TweenVisible> tween =
          core::SceneObjectExtension::GetComponentSafe<app::TweenVisible>(child, true);
      // With a duration of 0.3 and a step of 0.05 the third child appears after 0.4 seconds.
      tween->delay = duration + delay;
      tween->duration = duration;
      tween->updateTable = true;
      tween->ResetToBeginning();
      tween->SetValue(true);
      tween->PlayForward();
    }
  }
  return data;
}

Table& VTRefDataExtension::SetAtlas(Table& data, int id, IPralAtlas* atlas) {
  // The atlas is handed on as a raw pointer and nothing here takes ownership of it, so its owner
  // has to keep it alive while the sprite uses it.
  if (Ref<UISprite> sprite = Part<UISprite>(data, id)) sprite->SetAtlas(atlas);
  return data;
}

Table& VTRefDataExtension::SetTextureShiny(Table& data, int id, bool shiny) {
  if (Ref<UITexture> widget = Part<UITexture>(data, id)) {
    VTPralUtils::SetTextureShiny(widget, shiny);
  }
  return data;
}

Table& VTRefDataExtension::StartTween(Table& data, int id, bool forward, bool resetToBeginning,
                                      Callback<void()> onFinish) {
  Ref<UITweener> tween = data.GetEngineElement<UITweener>(id);
  if (!tween) return data;
  // The rewind comes before the play call; without it the tween goes on from where it stands,
  // which lets a caller turn a half-finished one around.
  if (resetToBeginning) tween->ResetToBeginning();
  // Set before playing, so that the callback is in place when the tween ends. It is handed over
  // even when empty, unlike in StartAnimation.
  tween->SetOnFinished(std::move(onFinish));
  if (forward) {
    tween->PlayForward();
  } else {
    tween->PlayReverse();
  }
  return data;
}

Table& VTRefDataExtension::SetTextureGray(Table& data, int id, bool gray) {
  if (Ref<UITexture> widget = Part<UITexture>(data, id)) VTPralUtils::SetTextureGray(widget, gray);
  return data;
}

Table& VTRefDataExtension::SetAlpha(Table& data, int id, float alpha) {
  if (Ref<UIRect> rect = Part<UIRect>(data, id)) rect->SetAlpha(alpha);
  return data;
}

float VTRefDataExtension::GetAlpha(Table& data, int id) {
  Ref<UIRect> rect = Part<UIRect>(data, id);
  // NaN keeps a missing part apart from a fully transparent one, whose alpha is 0. It is unequal
  // even to itself, so test the result with std::isnan.
  return rect ? rect->alpha() : std::numeric_limits<float>::quiet_NaN();
}

Table& VTRefDataExtension::SetPivot(Table& data, int id, Pivot pivot) {
  if (Ref<UIWidget> widget = Part<UIWidget>(data, id)) widget->SetPivot(pivot);
  return data;
}

Pivot VTRefDataExtension::GetPivot(Table& data, int id) {
  Ref<UIWidget> widget = Part<UIWidget>(data, id);
  // Center is also a real pivot, just as 0 is a possible depth in GetDepth; a caller that must
  // tell a missing widget apart has to ask the table first.
  return widget ? widget->pivot() : Pivot::Center;
}

Table& VTRefDataExtension::SetWidth(Table& data, int id, int width) {
  if (Ref<UIWidget> widget = Part<UIWidget>(data, id)) widget->SetWidth(width);
  return data;
}

int VTRefDataExtension::GetWidth(Table& data, int id) {
  Ref<UIWidget> widget = Part<UIWidget>(data, id);
  return widget ? widget->width() : 0;
}

Table& VTRefDataExtension::SetHeight(Table& data, int id, int height) {
  if (Ref<UIWidget> widget = Part<UIWidget>(data, id)) widget->SetHeight(height);
  return data;
}

int VTRefDataExtension::GetHeight(Table& data, int id) {
  Ref<UIWidget> widget = Part<UIWidget>(data, id);
  return widget ? widget->height() : 0;
}

Table& VTRefDataExtension::SetDepth(Table& data, int id, int depth) {
  Ref<UIWidget> widget = Part<UIWidget>(data, id);
  // An unchanged depth is not written, so screens can call this on each refresh without setting
  // off the widget's own handling of a new depth.
  if (widget && widget->depth() != depth) widget->SetDepth(depth);
  return data;
}

int VTRefDataExtension::GetDepth(Table& data, int id) {
  Ref<UIWidget> widget = Part<UIWidget>(data, id);
  return widget ? widget->depth() : 0;
}

Table& VTRefDataExtension::SetColor(Table& data, int id, const glm::vec4& c) {
  Ref<UIWidget> widget = Part<UIWidget>(data, id);
  if (!widget) return data;
  glm::vec4 d = widget->color() - c;
  // Compares the squared length of the difference over all four channels, so a change in alpha
  // alone counts too. A colour that is practically the same is not written.
  if (glm::dot(d, d) >= kColorEpsilon) widget->SetColor(c);
  return data;
}

glm::vec4 VTRefDataExtension::GetColor(Table& data, int id) {
  Ref<UIWidget> widget = Part<UIWidget>(data, id);
  return widget ? widget->color() : glm::vec4(1, 1, 1, 1);
}

glm::vec4 VTRefDataExtension::GetDefaultColor(Table& data, int id) {
  Ref<UIWidget> widget = Part<UIWidget>(data, id);
  // Reads ConfigColor, a field apart from the current colour that GetColor answers.
  return widget ? widget->ConfigColor : glm::vec4(1, 1, 1, 1);
}

Table& VTRefDataExtension::ApplyGradientColor(Table& data, int id, bool isApply,
                                              const glm::vec4& color) {
  if (Ref<UILabel> label = Part<UILabel>(data, id)) {
    label->SetApplyGradient(isApply);
    // While the gradient is on, the label's own colour is white and the color argument is ignored;
    // the argument counts only when the gradient is turned off.
    label->SetColor(isApply ? glm::vec4(1, 1, 1, 1) : color);
  }
  return data;
}

Table& VTRefDataExtension::SetGradientColor(Table& data, int id, const glm::vec4& top,
                                            const glm::vec4& bottom, bool label) {
  // The flag alone picks the component type and there is no fallback: with label set, an id that
  // holds a sprite is left unchanged. A sprite gets just the two end colours, while a label also
  // has its gradient turned on and its own colour set to white.
  if (label) {
    if (Ref<UILabel> text = Part<UILabel>(data, id)) {
      text->SetApplyGradient(true);
      text->SetColor({1, 1, 1, 1});
      text->SetGradientTop(top);
      text->SetGradientBottom(bottom);
    }
  } else if (Ref<UISprite> sprite = Part<UISprite>(data, id)) {
    sprite->SetGradientTop(top);
    sprite->SetGradientBottom(bottom);
  }
  return data;
}

Table& VTRefDataExtension::SetBoxColliderEnable(Table& data, int id, bool isEnable) {
  // The look-up asks for the general collider type, so it is not limited to boxes.
  if (Ref<engine::Collider> collider = Part<engine::Collider>(data, id)) {
    collider->SetEnabled(isEnable);
  }
  return data;
}

Table& VTRefDataExtension::SetSliderValue(Table& data, int id, float val,
                                          Callback<void()> callback) {
  Ref<UIProgressBar> bar = Part<UIProgressBar>(data, id);
  if (!bar) return data;
  bar->SetValue(val);
  // This form has no animation, so the callback runs before the call returns; with no bar it does
  // not run.
  if (callback) callback();
  return data;
}

Table& VTRefDataExtension::SetSliderValue(Table& data, int id, float val, bool isSpring,
                                          float duration, Callback<void()> callback) {
  // Without the spring the duration is ignored and the value jumps. With it, the tween receives
  // the callback.
  if (!isSpring) return SetSliderValue(data, id, val, std::move(callback));
  if (Ref<UIProgressBar> bar = Part<UIProgressBar>(data, id)) {
    TweenSlider::Begin(*bar, duration, val, std::move(callback));
  }
  return data;
}

float VTRefDataExtension::GetSliderValue(Table& data, int id) {
  Ref<UIProgressBar> bar = Part<UIProgressBar>(data, id);
  return bar ? bar->value() : 0;
}

Table& VTRefDataExtension::Reposition(Table& data, int id, bool isGrid, bool isNow,
                                      bool forceUpdate) {
  Ref<UIGrid> grid = Part<UIGrid>(data, id);
  Ref<UITable> table = Part<UITable>(data, id);
  // One element can carry both layouts, and isGrid matters only then. With just a grid or just a
  // table, that one is used whatever the flag says.
  if (grid && (isGrid || !table)) {
    if (isNow) {
      grid->Reposition();
    } else {
      grid->SetRepositionNow(true);
    }
  } else if (table) {
    // Set ahead of the layout call, so that a layout done at once already sees it. Grids ignore
    // forceUpdate.
    if (forceUpdate) table->SetForceUpdate(true);
    if (isNow) {
      table->Reposition();
    } else {
      table->SetRepositionNow(true);
    }
  }
  return data;
}

Table& VTRefDataExtension::RepositionAll(Table& data, int id, bool isNow, bool forceUpdate) {
  // There is no flag to choose by here: an element that carries both layouts always uses its grid.
  if (Ref<UIGrid> grid = Part<UIGrid>(data, id)) {
    if (isNow) {
      grid->RepositionFrames();
    } else {
      grid->SetRepositionNow(true);
    }
  } else if (Ref<UITable> table = Part<UITable>(data, id)) {
    if (forceUpdate) table->SetForceUpdate(true);
    if (isNow) {
      table->RepositionFrames();
    } else {
      table->SetRepositionNow(true);
    }
  }
  return data;
}

Table& VTRefDataExtension::SetCustomSort(Table& data, int id, CustomSort sort, bool isGrid) {
  Ref<UIGrid> grid = Part<UIGrid>(data, id);
  Ref<UITable> table = Part<UITable>(data, id);
  if (grid && (isGrid || !table)) {
    // The comparison takes effect only together with the Custom mode set next to it. Nothing is
    // laid out here, so a Reposition has to follow for the new order to show.
    grid->onCustomSort = std::move(sort);
    grid->sorting = UIGrid::Sorting::Custom;
  } else if (table) {
    table->onCustomSort = std::move(sort);
    table->sorting = UITable::Sorting::Custom;
  }
  return data;
}

Table& VTRefDataExtension::StartAnimation(Table& data, int id, bool ignoreTimeScale, bool reset,
                                          Callback<void()> callback, float speed, bool isRevet) {
  Ref<nTweenGroup> group = Part<nTweenGroup>(data, id);
  if (!group) return data;
  // An empty callback leaves the finish handler of the group as it was. The handler and the rewind
  // both come before the start, so that the run begins with them in place.
  if (callback) group->SetFinish(std::move(callback));
  if (reset) group->ResetToBegin();
  if (isRevet) {
    // A reverted run takes neither ignoreTimeScale nor speed.
    group->OnRevert();
  } else {
    group->OnStart(ignoreTimeScale, speed);
  }
  return data;
}

bool VTRefDataExtension::IsPlayingAnimation(Table& data, int id) {
  Ref<nTweenGroup> group = Part<nTweenGroup>(data, id);
  return group && group->isPlaying();
}

Table& VTRefDataExtension::StopAnimation(Table& data, int id, bool reset, bool clear) {
  if (Ref<nTweenGroup> group = Part<nTweenGroup>(data, id)) {
    // Stopping comes first, so that a running tween does not move the parts again after the
    // rewind. Clear comes last, so that the rewind still finds the group as it was.
    group->StopImmediate();
    if (reset) group->ResetToBegin();
    if (clear) group->Clear();
  }
  return data;
}

Table& VTRefDataExtension::SetEventTrigger(Table& data, int id, VTUITriggerState state,
                                           const std::string& text, int spriteId, int functionId) {
  Ref<VTUIEventTrigger> button = Part<VTUIEventTrigger>(data, id);
  if (!button) return data;
  button->SetState(state);
  // An empty text, a sprite id of 0 and a function id of 0 each mean "leave as it is". To pass on
  // an empty text or a 0, use SetButtonText or SetButtonFunction, which do not filter.
  if (!text.empty()) button->SetButtonText(text);
  // The background configuration with its defaults: the icon, and no name, so the label's own
  // parts fade out.
  if (spriteId != 0) button->SetButtonBackground(spriteId);
  if (functionId != 0) button->SetGuid(functionId);
  return data;
}

Table& VTRefDataExtension::SetButtonState(Table& data, int id, VTUITriggerState state) {
  if (Ref<VTUIEventTrigger> button = Part<VTUIEventTrigger>(data, id)) button->SetState(state);
  return data;
}

Table& VTRefDataExtension::SetButtonText(Table& data, int id, const std::string& text) {
  if (Ref<VTUIEventTrigger> button = Part<VTUIEventTrigger>(data, id)) button->SetButtonText(text);
  return data;
}

Table& VTRefDataExtension::SetButtonSprite(Table& data, int id, const std::string& spriteName) {
  if (Ref<VTUIEventTrigger> button = Part<VTUIEventTrigger>(data, id)) {
    button->SetButtonSprite(spriteName);
  }
  return data;
}

Table& VTRefDataExtension::SetButtonFunction(Table& data, int id, int functionId) {
  if (Ref<VTUIEventTrigger> button = Part<VTUIEventTrigger>(data, id)) button->SetGuid(functionId);
  return data;
}

int VTRefDataExtension::GetFunctionId(Table& data, int id) {
  Ref<VTUIEventTrigger> button = Part<VTUIEventTrigger>(data, id);
  // A missing button answers 0, the same number that SetEventTrigger treats as no function.
  return button ? button->Guid() : 0;
}

Table& VTRefDataExtension::SetEventTriggerArg(Table& data, int id, int arg, int index) {
  if (Ref<VTUIEventTrigger> button = Part<VTUIEventTrigger>(data, id)) {
    button->SetEventArg(arg, index);
  }
  return data;
}

Table& VTRefDataExtension::SetToggleValue(Table& data, int id, bool val, bool notify) {
  // A real toggle goes before a button that keeps a toggle value, and GetToggleValue asks in the
  // same order, so both reach the same component. notify has an effect only on the toggle.
  if (Ref<UIToggle> toggle = Part<UIToggle>(data, id)) {
    toggle->Set(val, notify);
  } else if (Ref<VTUIEventTrigger> button = Part<VTUIEventTrigger>(data, id)) {
    button->SetToggleValue(val);
  }
  return data;
}

bool VTRefDataExtension::GetToggleValue(Table& data, int id) {
  if (Ref<UIToggle> toggle = Part<UIToggle>(data, id)) return toggle->value();
  if (Ref<VTUIEventTrigger> button = Part<VTUIEventTrigger>(data, id)) return button->ToggleValue();
  return false;
}

}  // namespace vt::ui
