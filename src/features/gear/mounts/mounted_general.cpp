#include "features/gear/mounts/mounted_general.h"

#include "actors/vt_role_loader.h"
#include "core/services/vt_services.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "protocol/config/player_state_tables.h"
#include "state/general_mgr.h"
#include "ui/toolkit/render/model_over_panel.h"

namespace vt::gear {
namespace {

// The figure a general stands as when his roster image names none of his own.
constexpr int32_t kCommonGeneralFigure = 9001;

// The mount and its rider stand in the page's window: they draw over its widgets, not under
// its background, whether or not the rider could be put on.
void KeepOverWindow(engine::Transform& stage) {
  for (int i = 0; i < stage.ChildCount(); ++i) {
    engine::SceneObject& child = stage.GetChild(i).Object();
    if (!child.GetComponent<ui::ModelOverPanel>()) child.AddComponent<ui::ModelOverPanel>();
  }
}

}  // namespace

int32_t GeneralFigureOf(int32_t image) {
  Ptr<actors::IRoleTable> roles = core::VTServices::Find<actors::IRoleTable>();
  if (image > 0 && roles && roles->GetItem(image)) return image;
  return kCommonGeneralFigure;
}

void LoadMountedGeneral(int32_t generalId, int32_t mountImage, engine::Transform& stage) {
  auto roleTemplate = state::GeneralMgr::Instance()->CreateNewGenerateData();
  auto parts = roleTemplate ? roleTemplate->Items() : nullptr;
  if (parts && parts.Count() > 0 && parts[0]) parts[0]->SetId(mountImage);
  if (parts && parts.Count() > 1 && parts[1]) {
    parts[1]->SetId(GeneralFigureOf(
        state::GeneralMgr::Instance()->GetAttributeI32(generalId, kGeneralImageAttribute)));
  }
  Ref<engine::Transform> at(&stage);
  auto lift = [at] {
    if (at) KeepOverWindow(*at);
  };
  actors::VTRoleLoader::LoadGeneralRole(roleTemplate,
                                        Unbound<void(const Ref<actors::VTFAIRole>&)>(
                                            [lift](const Ref<actors::VTFAIRole>&) { lift(); }),
                                        nullptr, at, false, Unbound<void()>(lift));
}

}  // namespace vt::gear
