#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "base/list.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"

namespace vt::engine {
class ComponentRegistry;
class SceneObject;
}  // namespace vt::engine

namespace vt::messages {
class VTQ_GeneralSkillResponse;
}

namespace vt::generals {

// One ability of a general on the combined growth page: icon, name, kind, level and a row of up
// to five stars that follows the general's star level. A click opens the ability's upgrade
// screen.
class GeneralAbilityItem : public core::VTRefBehaviour {
 public:
  enum Element {
    NameLabel = 1,
    IconTexture = 2,
    OpenTipsLabel = 3,
    LevelLabel = 4,
    TypeLabel = 5,
    EffectMount = 20,
    // The unlit and lit star sprites, values of the template.
    EmptyStarSprite = 49,
    LitStarSprite = 50,
    FirstStar = 51,
    StarsButton = 100,
  };
  static constexpr int kStars = 5;
  static constexpr int32_t kLevelUpEffect = 400101;
  static constexpr int kMaxEffects = 20;
  static constexpr float kEffectSeconds = 0.4f;

  const Ptr<messages::VTQ_GeneralSkillResponse>& Response() const { return response_; }
  void Init(const Ptr<messages::VTQ_GeneralSkillResponse>& d);
  // Lights the first `lv` stars (0 to 5); an ability that tells how it opens shows none.
  void AbilityStar(int32_t lv);
  // Plays the scale tween of the first `starlvl` stars.
  void PlayAnimation(int32_t starlvl);
  void PlayEffect();
  void ChangerAbilityLv(int32_t lv);
  void SetGuildNum(int32_t gId);
  void StarGuidNum(int32_t guildId);
  void _OnFunction(int keyEvent) override;

  int AliveEffects() const { return static_cast<int>(particles.size()); }

  static void Describe(engine::ComponentRegistry& registry);

 private:
  Ptr<messages::VTQ_GeneralSkillResponse> response_;
  std::vector<Ref<engine::SceneObject>> particles;
};

// The abilities of a general in one row of the combined growth page, narrower while the player
// has not reached the level that unlocks the row's extra part.
class GeneralAbilityComponent : public core::VTRefBehaviour {
 public:
  enum Element {
    CellGrid = 1,
    CellTemplate = 2,
    UnlockedPart = 3,
    // Template values: the player level that unlocks part 3, and the cell width below it.
    UnlockLevel = 100,
    LockedCellWidth = 101,
  };
  enum Key { ReloadKey = 100 };
  static constexpr int32_t kCellGuideBase = 1600021130;
  static constexpr int32_t kStarsGuideBase = 1600029901;

  std::vector<Ref<GeneralAbilityItem>> generalAbilityItems;

  void Init(const List<Ptr<messages::VTQ_GeneralSkillResponse>>& listResponse, int32_t starLv);
  void PlayAnimation(int32_t starlvl);
  void PlayEffect();
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 private:
  std::optional<float> _cellWidth;
};

}  // namespace vt::generals
