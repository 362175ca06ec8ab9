#pragma once

#include <memory>

#include "base/ptr.h"
#include "base/ref.h"
#include "protocol/clan/notice.h"
#include "ui/framework/components/generals/role_surfaces.h"

namespace vt::engine {
class SceneObject;
}

namespace vt::clan {

// The figure of a king, an officer or a candidate from the officer record's appearance (rider,
// mount and, when given, banner) wearing the record's equipment buffs, loaded once under a node of
// a card and kept while the card shows other records.
class OfficerFigure {
 public:
  // Loads the figure of `officer` under `parent` unless one is loaded or on its way.
  void Show(const messages::ClanOfficerResponse& officer, const Ref<engine::SceneObject>& parent);
  // The body model alone, wearing the buffs, playing `motion` once it arrives (a king beside the
  // united one stands on foot).
  void ShowBody(const messages::ClanOfficerResponse& officer,
                const Ref<engine::SceneObject>& parent, int32_t motion);
  bool Loaded() const { return item_ && item_->Model(); }
  // Draws the figure over the card's own sprites; called every frame by its card.
  void Render();
  void Recycle();

 private:
  std::unique_ptr<ui::PlayerModellingItem> item_;
};

}  // namespace vt::clan
