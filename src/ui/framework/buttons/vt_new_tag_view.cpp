/*
 * Shows, counts and places the red dot of a button. The button first calls SetOffset with itself
 * and a layout, then OnTagNew with the count; the shine in OnTagNew may need that button's
 * picture. Size changes of watched widgets lead to a delayed new placement, and placement runs at
 * most once per frame while an engine exists.
 */
#include "ui/framework/buttons/vt_new_tag_view.h"

#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/particle_move_shiny.h"

#include "core/extensions/scene_extensions.h"
#include "core/singletons/engine_host.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/runtime/engine.h"
#include "ui/framework/binding/vt_ref_data.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/core/ui_texture.h"
#include "ui/toolkit/core/ui_widget.h"
#include "ui/toolkit/core/vt_pral_utils.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::ui {
namespace {

constexpr float kPlacementDelaySeconds = 0.05f;

}  // namespace

// The pop animation and the label change only when the count differs from the last one, while the
// shine effect restarts on each positive call. A count of 99 shows "99" and 100 shows "99+". The
// listener hears every call, with 0 for a hidden dot.
void VTNewTagView::OnTagNew(int num) {
  Ref<core::IVTRefData> table = RefData();
  if (num < 1) {
    tagNum = 0;
    core::SceneObjectExtension::Hide(Object());
  } else {
    core::SceneObjectExtension::Show(Object());
    if (num != tagNum) {
      tagNum = num;
      if (table && table->Exist(BadgeHolder) && table->Exist(CountLabel)) {
        if (Ref<UILabel> label = table->GetEngineElement<UILabel>(CountLabel)) {
          label->SetTextProperty(num <= kMaxShownCount ? std::to_string(num) : "99+");
        }
      }
      if (table && table->Exist(PopAnimation)) {
        VTRefDataExtension::StartAnimation(*table, PopAnimation, true, true);
      }
    }
    if (Ref<ui::ParticleMoveShiny> shine = Shine()) shine->OnStart();
  }
  VTRefData* data = VTRefDataExtension::As(table.Get());
  if (data != nullptr && data->Exist(ShineSwitch) && data->Get<bool>(ShineSwitch)) {
    bool shine = tagNum > 0;
    // The dot's own picture shines if it has one; otherwise element 1 of the button does. With
    // neither, the shine is skipped.
    Ref<core::IVTRefData> host = data->Exist(ShinePicture) ? table
                                 : trigger                 ? trigger->RefData()
                                                           : nullptr;
    int element = data->Exist(ShinePicture) ? static_cast<int>(ShinePicture) : 1;
    if (host && host->Exist(element)) {
      if (Ref<UISprite> sprite = host->GetEngineElement<UISprite>(element)) {
        VTPralUtils::SetSpriteShiny(sprite, shine);
      } else if (Ref<UITexture> texture = host->GetEngineElement<UITexture>(element)) {
        VTPralUtils::SetTextureShiny(texture, shine);
      }
    }
  }
  if (onUpdate) onUpdate(tagNum);
}

void VTNewTagView::SetOffset(Ref<VTUIEventTrigger> owner, const NewTagInfo& layout) {
  trigger = std::move(owner);
  info = layout;
  hasInfo = true;
  SetOffset();
}

Ref<ui::ParticleMoveShiny> VTNewTagView::Shine() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(ShineEffect)) return nullptr;
  return table->GetEngineElement<ui::ParticleMoveShiny>(ShineEffect);
}

void VTNewTagView::SetOffset() {
  engine::Engine* host = core::EngineHost::Get();
  // Without an engine the frame number is made to differ, so the once-per-frame test lets each
  // call through.
  int frame = host != nullptr ? static_cast<int>(host->GetTime().FrameCount()) : mFrameCount + 1;
  if (frame == mFrameCount) return;
  mFrameCount = frame;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  Ref<engine::SceneObject> holder =
      table->Exist(BadgeHolder) ? table->GetEngineElementSceneObject(BadgeHolder) : nullptr;
  // The holder returns to the origin before measuring, so that its earlier offset cannot stretch
  // the bounds when the dot's widgets are measured with the button.
  if (holder) holder->GetTransform().SetLocalPosition({0, 0, 0});
  Bounds bounds;
  if (trigger) bounds = trigger->GetWidgetBounds(forceUpdateWidgetBounds);
  forceUpdateWidgetBounds = false;
  if (holder && trigger) {
    int w = 0;
    int h = 0;
    if (table->Exist(Badge)) {
      if (Ref<UIWidget> badge = table->GetEngineElement<UIWidget>(Badge)) {
        w = badge->width();
        h = badge->height();
      }
    }
    // The badge's half size is a whole number of pixels: a width of 25 moves it by 12.
    glm::vec2 offset = hasInfo ? info.tagOffset : glm::vec2(0);
    glm::vec3 size = bounds.size();
    const int halfW = w / 2;
    const int halfH = h / 2;
    // A positive tag offset moves the dot left and down from the corner. With bounds 100 wide
    // centred on 0, a badge 20 wide and an offset of 5, x is 50 - 10 - 5 = 35.
    double x = size.x * 0.5 - halfW - offset.x + bounds.center.x;
    double y = size.y * 0.5 - halfH - offset.y + bounds.center.y;
    holder->GetTransform().SetLocalPosition({x, y, bounds.center.z});
  }
  if (Ref<ui::ParticleMoveShiny> shine = Shine()) {
    shine->SetBounds(bounds, hasInfo ? &info : nullptr);
  }
}

void VTNewTagView::SetWidgets(const std::vector<Ref<UIWidget>>& widgets) {
  for (const Ref<UIWidget>& widget : widgets) {
    if (!widget) continue;
    // The kit keeps one size listener per widget; the dot takes it over.
    widget->onChange = Bind(this, &VTNewTagView::OnWidgetDimensionsChanged);
  }
}

// Each change cancels the waiting placement and starts the delay again, so a burst of changes ends
// in one placement with freshly measured bounds.
void VTNewTagView::OnWidgetDimensionsChanged() {
  forceUpdateWidgetBounds = true;
  if (pendingPlacement_) pendingPlacement_->Dispose();
  pendingPlacement_ = core::VTTickHelper::Waitfor(Bind(this, [this] { SetOffset(); }),
                                                  kPlacementDelaySeconds, this);
}

void VTNewTagView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<VTNewTagView>();
}

}  // namespace vt::ui
