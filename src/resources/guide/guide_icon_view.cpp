/*
 * Shows the icon of an opened function and, on a click, flies it to that function's button. Init
 * fills the texts, loads the icon and links the step to the button if one is registered. OnNext
 * looks the button up again, aims the flight animation at its position on screen and plays it;
 * Land then either ends the step or first grows a formerly hidden button to full size. The
 * mActivated flag lets the flight start only once.
 */
#include "resources/guide/guide_icon_view.h"

#include <memory>

#include "app/config/const_dict.h"
#include "core/extensions/scene_extensions.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "resources/guide/guide_manager.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/toolkit/controls/ui_grid.h"
#include "ui/toolkit/controls/ui_table.h"
#include "ui/toolkit/core/pral_tools.h"
#include "ui/toolkit/tween/n_tween_group.h"

namespace vt::resources {
namespace {

using ui::VTRefDataExtension;
constexpr int kImagePriority = 50;

// Lets the grid or table that holds `button` lay its children out again.
void Relayout(engine::SceneObject& button) {
  // Siblings have to move when a child appears or changes its scale, and the component that places
  // them sits on the parent.
  engine::Transform* parent = button.GetTransform().Parent();
  if (!parent) return;
  if (Ref<ui::UIGrid> grid = parent->Object().GetComponent<ui::UIGrid>()) grid->Reposition();
  if (Ref<ui::UITable> table = parent->Object().GetComponent<ui::UITable>()) table->Reposition();
}

}  // namespace

void GuideIconView::Init() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (!data->Message().Empty() && table->Exist(MessageText)) {
    VTRefDataExtension::SetText(*table, MessageText, data->Message().Str());
  }
  if (!data->ExtraMsg().Empty() && table->Exist(ExtraText)) {
    VTRefDataExtension::SetText(*table, ExtraText, data->ExtraMsg().Str());
  }
  if (table->Exist(Icon)) {
    const int32_t icon = data->Icon();
    VTRefDataExtension::SetTexture(
        *table, Icon, icon, VTRefDataExtension::kTextureUIImage,
        Bind(this,
             [this, icon] {
               Ref<core::IVTRefData> t = RefData();
               // The texture may arrive after Init has returned, so the table is fetched again and
               // not captured.
               if (!t) return;
               auto constants = app::ConstDict::Instance();
               List<int32_t> sized = constants->GetI32List(kSizedIcons);
               // Icons named in the kSizedIcons list share the size under kSizedIconSize; the rest
               // take kIconSize. A list is read as width, then height, and one with fewer than two
               // entries leaves the element's size as it is.
               const bool ownSize = sized && sized.Contains(icon);
               List<int32_t> size = constants->GetI32List(ownSize ? kSizedIconSize : kIconSize);
               if (size && size.Count() >= 2) {
                 VTRefDataExtension::SetWidth(*t, Icon, size[0]);
                 VTRefDataExtension::SetHeight(*t, Icon, size[1]);
               }
               // Played from the texture callback so that the icon does not open empty or at the
               // wrong size.
               PlayStepAnimation(OpenAnimation, nullptr);
             }),
        kImagePriority);
  }
  Ref<ui::IGuide> target = GuideManager::Instance()->FindFunction(data->FunctionId());
  if (auto button = RefCast<ui::VTUIEventTrigger>(target)) button->LinkGuide(data);
}

void GuideIconView::OnNext() {
  if (!data || mCallNext) return;
  Ref<ui::IGuide> target = GuideManager::Instance()->FindFunction(data->FunctionId());
  auto anchor = RefCast<ui::VTGuideNotify>(target);
  // Without its button the icon has nowhere to fly: the screen stays until one registers.
  if (!anchor || mActivated) return;
  mActivated = true;
  Ref<engine::SceneObject> button(&anchor->Object());
  // Read before Show changes it; Land needs to know later whether the button has to grow in.
  const bool wasHidden = !button->ActiveSelf();
  if (wasHidden) {
    core::SceneObjectExtension::Show(*button);
    button->GetTransform().SetLocalScale(newScale);
    // The layout has to make room for the button first, because its screen point is taken below as
    // the end of the flight.
    Relayout(*button);
  }
  Ref<core::IVTRefData> table = RefData();
  engine::Transform* icon =
      table && table->Exist(Icon) ? table->GetEngineElementTransform(Icon) : nullptr;
  engine::Camera* camera = GetCam();
  // Falls back to a camera that draws this object's layer when the screen has none of its own.
  if (!camera) camera = ui::PralTools::FindCameraForLayer(Object().Scene(), Object().Layer());
  auto trigger = RefCast<ui::VTUIEventTrigger>(target);
  if (icon && camera && trigger && icon->Parent()) {
    // The flight ends where the button is, in the icon's parent's space.
    glm::dvec3 world =
        camera->ScreenToWorldPoint(ui::VTUIEventTriggerExtension::GetScreenPoint(*trigger));
    // The tween moves the icon in its parent's coordinates, so the world point is converted and
    // its depth dropped.
    glm::dvec3 local = glm::dvec3(icon->Parent()->WorldToLocal() * glm::dvec4(world, 1));
    local.z = 0;
    if (Ref<ui::nTweenGroup> flight =
            table->Exist(FlightAnimation)
                ? table->GetEngineElement<ui::nTweenGroup>(FlightAnimation)
                : nullptr) {
      // The end value must be in place before PlayStepAnimation starts the flight below.
      if (ui::nTweener* move = flight->GetTweener(kFlightMove)) {
        move->tweener.to =
            glm::vec4(static_cast<float>(local.x), static_cast<float>(local.y), 0, 0);
      }
    }
  }
  PlayStepAnimation(FlightAnimation,
                    Bind(this, [this, button, wasHidden] { Land(button, wasHidden); }));
}

void GuideIconView::Land(Ref<engine::SceneObject> button, bool wasHidden) {
  if (!wasHidden || !button) return AbstractGuideScene::OnNext();
  // The hidden button grows in, a step each frame, and the step ends half a second after.
  auto scale = std::make_shared<float>(newScale.x);
  core::VTTickHelper::Repeat(
      Bind(this,
           [button, scale] {
             // The button may be destroyed while it grows; the stop test then ends the repetition
             // as well.
             if (!button) return;
             *scale = std::min(1.0f, *scale + scaleAddition);
             // From 0.01 in steps of 0.05 the scale is 0.96 after 19 frames, and the 20th would
             // give 1.01, which is capped at 1.
             button->GetTransform().SetLocalScale({*scale, *scale, 1});
             Relayout(*button);
           }),
      1, core::FrameCountType::EndOfFrame,
      Bind(this, [button, scale] { return !button || *scale >= 1.0f; }), this, Bind(this, [this] {
        core::VTTickHelper::Waitfor(Bind(this, [this] { AbstractGuideScene::OnNext(); }), kEndDelay,
                                    this);
      }));
}

}  // namespace vt::resources
