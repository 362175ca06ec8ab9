/*
 * Ties the kit's static state to one engine and clears it again. `Attach` passes on the input by
 * address, so the input must outlive its use by the cameras, up to `Detach`.
 */
#include "ui/toolkit/core/pral_runtime.h"

#include "core/services/vt_services.h"
#include "engine/input/input.h"
#include "engine/render/render_module.h"
#include "ui/toolkit/core/pral_tools.h"
#include "ui/toolkit/core/shader_handler.h"
#include "ui/toolkit/core/ui_atlas.h"
#include "ui/toolkit/core/ui_camera.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/core/vt_pral_utils.h"
#include "ui/toolkit/render/render_queue_setting.h"
#include "ui/toolkit/render/ui_shaders.h"

namespace vt::ui {

void PralRuntime::Attach(engine::RenderModule& module, engine::Input& input) {
  InstallUIShaders(module.Shaders());
  UICamera::SetInput(&input);
  core::VTServices::Instance()->Register<core::IRenderQueues>(MakePtr<UIRenderQueues>());
}

void PralRuntime::Detach() {
  UICamera::ResetStatics();
  UIPanel::ResetStatics();
  PralTools::ResetCameraCache();
  VTPralUtils::Reset();
  // `UIAtlas` and `PralAtlas` each have their own link indices, so both need a reset.
  UIAtlas::ResetLinkIndices();
  PralAtlas::ResetLinkIndices();
  ShaderHandler::Clear();
}

}  // namespace vt::ui
