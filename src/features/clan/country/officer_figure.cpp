/*
 * Loads a player's figure from an officer record under a scene node and owns it through one
 * modelling item. The item is created before its load starts, so its mere presence marks a figure
 * that is loaded or still on its way, and both loaders return at once while it exists. To show
 * another player, a caller has to recycle first. Buffs, and the motion of a body, wait for the
 * callback that brings the model.
 */
#include "features/clan/country/officer_figure.h"

#include "actors/vtf_ai_role.h"
#include "engine/scene/scene_object.h"

namespace vt::clan {

void OfficerFigure::Show(const messages::ClanOfficerResponse& officer,
                         const Ref<engine::SceneObject>& parent) {
  if (item_ || !parent) return;
  item_ = std::make_unique<ui::PlayerModellingItem>();
  ui::PlayerModellingItem* item = item_.get();
  const List<int32_t> buffs = officer.Equipment_buff();
  // The item runs this only while it lives, so the figure it hands over is still its own.
  item_->Init(officer.Image(), officer.Mounts_image(),
              officer.__isset.signals ? officer.Signals() : 0, parent,
              Unbound<void(Ref<engine::SceneObject>)>([item, buffs](Ref<engine::SceneObject>) {
                if (buffs) item->MountBuff(buffs);
              }));
}

void OfficerFigure::ShowBody(const messages::ClanOfficerResponse& officer,
                             const Ref<engine::SceneObject>& parent, int32_t motion) {
  if (item_ || !parent) return;
  item_ = std::make_unique<ui::PlayerModellingItem>();
  ui::PlayerModellingItem* item = item_.get();
  const List<int32_t> buffs = officer.Equipment_buff();
  item_->InitBody(
      officer.Image(), parent,
      Unbound<void(Ref<engine::SceneObject>)>([item, buffs, motion](Ref<engine::SceneObject> made) {
        if (buffs) item->MountBuff(buffs);
        // The load may hand over no object, or one without a role; then no motion is played.
        if (Ref<actors::VTFAIRole> role =
                made ? made->GetComponent<actors::VTFAIRole>() : nullptr) {
          role->PlayMotion(motion, nullptr, false, 1);
        }
      }));
}

void OfficerFigure::Render() {
  if (Loaded()) item_->Renderder();
}

void OfficerFigure::Recycle() {
  if (item_) item_->Recycle();
  item_.reset();
}

}  // namespace vt::clan
