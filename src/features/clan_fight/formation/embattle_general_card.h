#pragma once

#include <cstdint>

#include "base/ref.h"

namespace vt::core {
class VTRefBehaviour;
}

namespace vt::engine {
class Transform;
}

namespace vt::ui {
class VTGeneralIconItem;
}

namespace vt::clan_fight {

// The card of the general placed in a formation slot: the shared general card (100020000), made
// from its pool on first need under the item's element 1, drawn in the formation mode with only
// its face and frame, and rebound afterwards. Both formation editors' placed generals show one.
class EmbattleGeneralCard {
 public:
  enum Element { IconParent = 1 };
  static constexpr int32_t kIconCard = 100020000;
  // The parts of the card a placed general does without: his level, stars, type marks and the
  // like, which the slot's own name and the troop's figures stand for.
  static constexpr int kHiddenParts[] = {11, 2, 4, 8, 7, 5, 12, 9};

  Ref<ui::VTGeneralIconItem> item;

  // Shows general `generalId` on `owner`'s card, or hides the card for 0 and -1 (an empty slot,
  // one not open yet). The card made while the slot changed shows what the slot holds then.
  void Show(core::VTRefBehaviour& owner, int32_t generalId);

 private:
  void Bind();
  static engine::Transform& Place(core::VTRefBehaviour& owner);

  int32_t shown_ = 0;
  bool loading_ = false;
};

}  // namespace vt::clan_fight
