#pragma once

#include "engine/render/render_module.h"
#include "engine/scene/scene.h"
#include "startup/boot/ui_atlases.h"
#include "support/packed_content.h"
#include "support/screen_test.h"
#include "ui/framework/binding/vt_ref_data.h"

namespace vt::ui::testing {

// A component as the client ships it (packed, bound, on the interface layer) with the theme's
// atlases loaded, as the shipped look tests see it; null when it is not packed.
inline Ref<engine::SceneObject> ShippedComponent(engine::Scene& scene, int id) {
  engine::RenderModule* render = engine::RenderModule::For(scene);
  if (render == nullptr) return nullptr;
  startup::UiAtlases::Load(*render, VT_BUILTIN_DIR);
  Ref<engine::SceneObject> made =
      vt::testing::PackedInstance(scene, id, vt::testing::kComponentResource);
  if (!made) return nullptr;
  made->SetLayer(vt::testing::ScreenTest::kUILayer);
  return made;
}

}  // namespace vt::ui::testing
