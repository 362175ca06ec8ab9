#pragma once

#include "app/startup/ui_atlases.h"
#include "engine/render/render_module.h"
#include "engine/scene/scene.h"
#include "support/packed_content.h"
#include "support/screen_test.h"
#include "ui/framework/binding/vt_ref_data.h"

namespace vt::ui::testing {

// A component as the client ships it (packed, bound, on the interface layer) with the theme's
// atlases loaded, as the shipped look tests see it; null when it is not packed.
inline Ref<engine::SceneObject> ShippedComponent(engine::Scene& scene, int id) {
  engine::RenderModule* render = engine::RenderModule::For(scene);
  if (render == nullptr) return nullptr;
  app::UiAtlases::Load(*render, VT_BUILTIN_DIR);
  Ptr<engine::SceneTemplate> parsed = engine::SceneTemplate::Parse(
      vt::testing::PackedTemplate(id, vt::testing::kComponentResource), std::to_string(id));
  if (!parsed) return nullptr;
  engine::TemplateInstance instance = parsed->Instantiate(scene, nullptr);
  if (!instance.root) return nullptr;
  VTRefData::Bind(instance);
  instance.root->SetLayer(vt::testing::ScreenTest::kUILayer);
  return instance.root;
}

}  // namespace vt::ui::testing
