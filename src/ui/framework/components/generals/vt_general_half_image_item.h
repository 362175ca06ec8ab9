#pragma once

#include <cstdint>

#include "ui/framework/components/generals/vt_general_abstract_item.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {

class VTBounds;

// The half-body general card of general lists, big cards, other players' lists and the
// entertaining screen: a large portrait texture, trait frames, clan, potential and fight power.
class VTGeneralHalfImageItem : public VTGeneralAbstractItem {
 public:
  enum HalfElement {
    PortraitTexture = 1,
    TraitFrame = 3,
    PotentialLabel = 10,
    TraitBackdrop = 14,
    ClanLabel = 15,
    TraitSprite = 16,
    Button = 21
  };
  static constexpr int kGuideOffset = 200000;
  static constexpr int kTextureRoleHalfImage = 31;
  static constexpr int kTextureUIImage = 33;

  bool IsBigCard = false;

  void SetMode(Mode mode) override;
  void OnPoolPush() override;
  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;
  void SetGeneralIdValue(int32_t id) override;
  void SetIcon(int32_t icon) override;
  void SetPotential(int32_t potential) override;
  void SetClan(int8_t clan) override;
  void SetTrait(int32_t trait) override;
  void SetFightOp(int64_t fightOp) override;
  void SetState(int32_t state) override;
  void SetScale(float scale) override;
  void SetButtonGuide(int guid);

 private:
  Ref<VTBounds> _bounds;
};

// The half-image card whose trait shows through outline and gradient colours, with a separate
// alive-or-defeated look.
class VTGeneralNewHalfImageItem : public VTGeneralHalfImageItem {
 public:
  void SetCardState(int state);
  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void SetState(int32_t state) override { (void)state; }
  void SetTrait(int32_t trait) override;
  void ApplyTraitColours(int key);
};

// The children's half-image cards, with child stars.
class VTGeneralChildImageItem : public VTGeneralHalfImageItem {
 public:
  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void SetStarLevel(int32_t level) override;
};

class VTGeneralChildNewHalfImageItem : public VTGeneralNewHalfImageItem {
 public:
  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void SetStarLevel(int32_t level) override;
};

// Child stars: every point "0", the first level mod 5 (5 when that is 0) the tier's lit sprite.
void FillChildStar(VTGeneralAbstractItem& card, core::IVTRefData& table, int starRow,
                   int32_t level);

}  // namespace vt::ui
