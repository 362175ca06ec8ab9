#include "features/clan/country/officer_figure.h"

#include "engine/scene/scene_object.h"

namespace vt::clan {

void OfficerFigure::Show(const messages::ClanOfficerResponse& officer,
                         const Ref<engine::SceneObject>& parent) {
  if (item_ || !parent) return;
  item_ = std::make_unique<ui::PlayerModellingItem>();
  item_->Init(officer.Image(), officer.Mounts_image(),
              officer.__isset.signals ? officer.Signals() : 0, parent, nullptr);
}

void OfficerFigure::Render() {
  if (Loaded()) item_->Renderder();
}

void OfficerFigure::Recycle() {
  if (item_) item_->Recycle();
  item_.reset();
}

}  // namespace vt::clan
