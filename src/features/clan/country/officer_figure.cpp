#include "features/clan/country/officer_figure.h"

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

void OfficerFigure::Render() {
  if (Loaded()) item_->Renderder();
}

void OfficerFigure::Recycle() {
  if (item_) item_->Recycle();
  item_.reset();
}

}  // namespace vt::clan
