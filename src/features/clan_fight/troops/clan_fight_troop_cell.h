#pragma once

#include <cstdint>

#include "base/ref.h"
#include "core/components/i_vt_ref_data.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/components/vt_ref_thrift_behaviour.h"

namespace vt::clan_fight {

// The sprites of the troops' categories, by category id.
inline constexpr int32_t kTroopCategorySprites = 100021;

// Shows a troop's category mark, element `element` of a cell of either fight, in the sprite of
// the troop's category, or hides it for a troop the server gives no category.
void ShowTroopCategory(core::IVTRefData& table, int element, bool hasCategory, int32_t category);

// A troop's cell in a list of either fight, over that fight's troop record: whether the player
// has selected it, which its mark (element 13) shows. Each list's cell says what else a
// selection does.
template <class Troop>
class ClanFightTroopCell : public core::VTRefThriftBehaviour<Troop> {
 public:
  static constexpr int kSelectedMark = 13;

  bool IsSelected() const { return isSelected; }
  virtual void SetIsSelected(bool selected) { MarkSelected(selected); }

 protected:
  // Keeps the selection and shows or hides its mark.
  void MarkSelected(bool selected) {
    isSelected = selected;
    if (Ref<core::IVTRefData> table = this->RefData()) {
      core::VTRefDataBaseExtension::SetVisible(*table, kSelectedMark, selected);
    }
  }

  bool isSelected = false;
};

}  // namespace vt::clan_fight
