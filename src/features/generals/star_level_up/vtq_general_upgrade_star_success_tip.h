#pragma once

#include <vector>

#include "base/callback.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "protocol/general/general.h"

namespace vt::engine {
class ComponentRegistry;
class SceneObject;
}  // namespace vt::engine

namespace vt::ui {
class TweenScale;
class UILabel;
class UITable;
class UITexture;
}  // namespace vt::ui

namespace vt::generals {

// One side of the star-up result: a general's level, name, portrait, fighting capacity and the
// four attributes his record holds.
class VTQUpgradeStarGeneralInfo : public core::VTRefBehaviour {
 public:
  static constexpr int kPortraitType = 31;
  static constexpr int kPortraitPriority = 50;
  static constexpr int32_t kFoodText = 7028;
  static constexpr int32_t kAttackText = 7029;
  static constexpr int32_t kDefenseText = 7030;
  static constexpr int32_t kSoldiersText = 7031;

  Ref<ui::UILabel> LevelLabel;
  Ref<ui::UILabel> GeneralName;
  Ref<ui::UILabel> FightPowerLabel;
  Ref<ui::UILabel> AttackLabel;
  Ref<ui::UILabel> DefenseLabel;
  Ref<ui::UILabel> FeedLabel;
  Ref<ui::UILabel> SoldierLabel;
  Ref<ui::UITexture> GeneralTexture;
  Ptr<messages::VTQ_GeneralResponse> currentGeneral;

  void SetGeneralInfo(const Ptr<messages::VTQ_GeneralResponse>& generalResponse);
  void Init();

  static void Describe(engine::ComponentRegistry& registry);
};

// The result of a star-up, shown by whoever raised the star: the general before and after side
// by side, the attack, defence and soldiers of the old and the new star, both fighting
// capacities and the star rows of both levels. The caller fills it with `OnSetInfo`.
class VTQGeneralUpgradeStarSuccessTip : public core::VTRefBehaviour {
 public:
  enum Key { CloseKey = 1 };
  // The star clones draw above the tip's frame: the first row from here on, the second after it.
  static constexpr int kStarDepth = 106;

  using Record = Ptr<messages::VTQ_GeneralResponse>;

  Record OldGeneral;
  Record UpgradeGeneral;
  Ptr<messages::VTQ_GeneralAdvanceInfoResponse> infoResponse;
  Ref<VTQUpgradeStarGeneralInfo> GeneralInfoBefore;
  Ref<VTQUpgradeStarGeneralInfo> GeneralInfoAfter;
  Ref<ui::UILabel> AttackLabel;
  Ref<ui::UILabel> AttackUpgradeLabel;
  Ref<ui::UILabel> DefenseLabel;
  Ref<ui::UILabel> DefenseUpgradeLabel;
  Ref<ui::UILabel> SoldierLabel;
  Ref<ui::UILabel> SoldierUpgradeLabel;
  Ref<ui::UILabel> FightingPowerLabel;
  Ref<ui::UILabel> FightingPowerUpgradeLabel;
  Ref<ui::UITable> StarTable;
  Ref<ui::UITable> UpgradedStarTable;
  Ref<engine::SceneObject> StarObj;
  Ref<ui::TweenScale> tweenScale;
  Callback<void()> CallBack;
  std::vector<Ref<engine::SceneObject>> tmpStarList;

  void OnSetInfo(const Record& cache, const Record& current,
                 const Ptr<messages::VTQ_GeneralAdvanceInfoResponse>& info);
  void DelayShowStars();
  void RemoveStars();
  void OnBack() override;
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnDisable() override;

 private:
  void CloneStars(ui::UITable* table, int count, int firstDepth);
};

}  // namespace vt::generals
