#pragma once

#include <cstdint>
#include <deque>
#include <vector>

#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "protocol/general/general.h"
#include "protocol/item/bag.h"
#include "state/package_mgr.h"
#include "ui/framework/components/generals/general_pages.h"

namespace vt::engine {
class ComponentRegistry;
class SceneObject;
}  // namespace vt::engine

namespace vt::ui {
class VTGeneralIconItem;
}

namespace vt::generals {

class VTQExpBookItem;

// The level-up page of the general detail screen: the general's icon, its experience bar and one
// cell per kind of experience book. Holding a book uses books one step after another: the page
// adds their experience locally, rises level by level up to the player's level, plays the bar
// level by level and sends one request for the books used when the press ends.
class VTQGeneralUpgradePage : public core::VTRefBehaviour,
                              public ui::IGeneralPage,
                              public state::IPackageUpdateListener<messages::VTQ_BagResponse> {
 public:
  enum Element { IconMount = 1, ExpBar = 2, EffectMount = 31, OpenAnimation = 500 };
  enum Key { LevelUpKey = 100 };
  static constexpr int32_t kExpNeeds = 100042;
  static constexpr int32_t kBookItems = 10401;
  static constexpr int32_t kPlayerLevelReachedText = 50032;
  static constexpr int kFakeLevelEvent = 6000204;
  static constexpr int8_t kUseBooks = 7;
  static constexpr int8_t kLevelUp = 8;
  static constexpr int32_t kIconCard = 100020000;
  static constexpr int32_t kLevelUpEffect = 400100;
  static constexpr int kMostEffects = 20;
  static constexpr float kEffectSeconds = 0.4f;
  static constexpr float kBarStepSeconds = 0.15f;

  // One target of the experience bar.
  struct SimulateData {
    int64_t exp = 0;
    int64_t expMax = 0;
  };

  // The experience that takes a general from `level` to the next (0 past the table).
  static int64_t ExpNeed(int32_t level);

  Ref<ui::VTGeneralIconItem> generalIcon;
  std::vector<Ref<VTQExpBookItem>> BookItems;
  Ptr<messages::VTQ_GeneralResponse> General;
  int32_t playerLevel = 0;
  int32_t generalLevel = 0;
  int64_t generalExp = 0;
  int64_t generalExpNeed = 0;
  std::vector<Ref<engine::SceneObject>> particles;
  std::deque<SimulateData> sims;
  bool isSimulating = false;

  void SetGeneral(const Ptr<messages::VTQ_GeneralResponse>& general) override;
  void OnForceground() override { RefreshBookNum(); }
  void OnBackground() override {}
  void TryUseExpBook(VTQExpBookItem& item, int num);
  void StopUseExpBook(VTQExpBookItem& item, int totalNum);
  void OnFunction(int keyCode);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }
  void RefreshBookNum();
  int32_t GeneralLevel() const { return generalLevel; }

  void UpdatePackageNum(int32_t itemNum, int32_t instanceId, int32_t itemId,
                        const Ptr<messages::VTQ_BagResponse>& item) override;
  void UpdatePackageNum(int32_t itemNum, int32_t itemId,
                        const Ptr<messages::VTQ_BagResponse>& item) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnDestroy() override;

 private:
  void Init();
  void OnIconLoaded(Ref<ui::VTGeneralIconItem> icon);
  void tryAddExp(VTQExpBookItem& item, int64_t exp);
  void Queue(int64_t exp, int64_t expMax);
  void NextStep();
  void PlayEffect();
  void OnEffectLoaded(Ref<engine::SceneObject> effect);
  void DropEffect(Ref<engine::SceneObject> effect);

  bool registered_ = false;
  bool iconLoading_ = false;
  std::vector<std::pair<Ref<VTQExpBookItem>, int>> used_;
};

}  // namespace vt::generals
