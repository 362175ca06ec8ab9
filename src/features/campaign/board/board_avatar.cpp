/*
 * Moves and dresses the player's figure through its own scene object and the parts of its
 * reference table, which is fetched anew on each use and may be absent. Part 1 is read in two
 * ways: as a slider for health and as a role surface for the walk. A walk is the one action with a
 * later step, run when the position tween ends.
 */
#include "features/campaign/board/board_avatar.h"

#include "actors/role_records.h"
#include "base/format.h"
#include "engine/scene/scene_object.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/generals/role_surfaces.h"
#include "ui/toolkit/tween/tween_kinds.h"

namespace vt::campaign::board {
namespace {

using ui::VTRefDataExtension;

}  // namespace

void BoardAvatar::VisibleThis() {
  Object().SetActive(true);
}

void BoardAvatar::InvisibleThis() {
  Object().SetActive(false);
}

void BoardAvatar::SetPosition(const glm::dvec3& localPosition) {
  Object().GetTransform().SetLocalPosition(localPosition);
}

void BoardAvatar::SetHp(int32_t hp, int32_t maxHp) {
  Ref<core::IVTRefData> table = RefData();
  // A maximum of 0 is turned away here, before the division below.
  if (!table || maxHp == 0 || !table->Exist(HpSlider)) return;
  // Both values become floats before the division: 30 of 120 gives 0.25, where whole numbers would
  // give 0.
  VTRefDataExtension::SetSliderValue(*table, HpSlider,
                                     static_cast<float>(hp) / static_cast<float>(maxHp));
}

void BoardAvatar::MoveTo(const glm::dvec3& localTarget, float seconds,
                         std::function<void()> onArrive, std::optional<char> direction) {
  Ref<core::IVTRefData> table = RefData();
  Ref<ui::PlayerSurface> figure = table && table->Exist(HpSlider)
                                      ? table->GetEngineElement<ui::PlayerSurface>(HpSlider)
                                      : nullptr;
  if (figure) {
    figure->ChangeDir(direction);
    figure->PlayMotionState(actors::VTFMotionState::Run);
  }
  // Holds the figure and the callback by value, since it can run long after MoveTo has returned.
  auto arrive = [figure, onArrive] {
    if (figure) {
      figure->PlayMotionState(actors::VTFMotionState::Idle);
      figure->RestRotation();
    }
    if (onArrive) onArrive();
  };
  Ref<ui::TweenPosition> walk = ui::TweenPosition::Begin(
      Object(), seconds,
      glm::vec3(static_cast<float>(localTarget.x), static_cast<float>(localTarget.y),
                static_cast<float>(localTarget.z)));
  // Without a tween nothing would ever report the end of the walk, so the figure jumps to the
  // target and the arrival runs before MoveTo returns.
  if (!walk) {
    SetPosition(localTarget);
    return arrive();
  }
  walk->SetOnFinished(Bind(this, arrive));
}

void BoardAvatar::TransferPos() {
  if (Ref<core::IVTRefData> table = RefData(); table && table->Exist(TransferEffect)) {
    VTRefDataExtension::StartAnimation(*table, TransferEffect, true, true);
  }
}

void BoardAvatar::AddHp(int32_t hp) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  VTRefDataExtension::SetText(*table, HpGainLabel, Format("+{0}", hp));
  if (table->Exist(HpGainEffect)) {
    VTRefDataExtension::StartAnimation(*table, HpGainEffect, true, true);
  }
}

}  // namespace vt::campaign::board
