/*
 * Declares a tab that shows one VIP level at a time and the page component it reuses for every
 * level. The panel owns the level map, the turning and the key lock; a page draws one level's
 * record and sends the buy and claim requests for it. The two share the record objects, so a state
 * the panel writes is what the page next draws.
 */
#pragma once

#include <cstdint>
#include <vector>

#include "core/components/vt_ref_behaviour.h"
#include "features/bag/recharge/reward_list.h"
#include "protocol/item/vip_recharge.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class UILabel;
}

namespace vt::bag {

class PrivilegeLevelItem;

// The recharge frame's privilege tab: one page per VIP level, turned by two arrows, three pages
// reused as a carousel (previous, current, next).
class PrivilegePanel : public core::VTRefBehaviour {
 public:
  enum Element {
    PreviousPage = 1,
    CurrentPage = 2,
    NextPage = 3,
    PreviousArrow = 50,
    NextArrow = 51,
    DragArea = 100
  };
  enum Key { PreviousKey = 1, NextKey = 2 };
  static constexpr float kTurnSeconds = 0.25f;

  using InfoMap = Map<int32_t, Ptr<messages::SpecialInfo>>;

  // Seconds the keys stay locked after an accepted key. Keep it above kTurnSeconds, so that a turn
  // starts from pages at rest.
  float waitCd = 0.5f;

  void Init(const InfoMap& specialInfoMap, int32_t currentLv);
  void CheckEdgeLv();
  void UnLockButton();
  void UpdateData(const InfoMap& updateInfoMap);
  void OnFunction(int keyEvent);
  void _OnFunction(int keyEvent) override;

  const InfoMap& SpecialInfoMap() const { return specialInfoMap; }
  int32_t CLv() const { return cLv; }
  bool CanClick() const { return canClick; }
  const Ref<PrivilegeLevelItem>& Current() const { return c; }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;

 private:
  void Turn(int step);
  void ShowCurrent();

  InfoMap specialInfoMap;
  // Roles, not fixed objects: after _OnAwake finds the three pages, each turn passes them round
  // among these references.
  Ref<PrivilegeLevelItem> p;
  Ref<PrivilegeLevelItem> c;
  Ref<PrivilegeLevelItem> n;
  // The level on show, which the arrows change; currentLv is the player's own level and is set by
  // Init alone.
  int32_t cLv = 0;
  int32_t currentLv = 0;
  // False from a handled arrow key until the timer calls UnLockButton.
  bool canClick = true;
};

// One VIP level's page: the gift to buy, the free gift and the level's privilege lines.
class PrivilegeLevelItem : public core::VTRefBehaviour {
 public:
  enum Element {
    LevelLabel = 1,
    SpecialLevelLabel = 2,
    FreeLevelLabel = 3,
    SpecialOriginalPrice = 4,
    SpecialPrice = 5,
    SpecialBoughtMark = 6,
    FreeOriginalPrice = 7,
    FreePrice = 8,
    FreeClaimedMark = 9,
    SpecialRewardMount = 10,
    FreeRewardMount = 11,
    SpecialButton = 20,
    FreeButton = 21,
    DescList = 30,
    DescTemplate = 100,
    PageScroll = 200
  };
  enum Key { BuyKey = 1, ClaimKey = 2 };
  enum Operation : int8_t { BuySpecialGift = 2, ClaimFreeGift = 3 };
  static constexpr int32_t kNoLevel = -1;

  // The same record the panel keeps in its map, not a private copy; null until Init is given one.
  Ptr<messages::SpecialInfo> Response;

  void Init(const Ptr<messages::SpecialInfo>& info, int32_t cLv);
  // Pass true when states changed on a page already shown, to refresh the dot too.
  void UpdateData(bool isUpdate);
  void AddRedDot(int32_t currentLv);
  void OnFunction(int keyEvent);
  void _OnFunction(int keyEvent) override;

  int32_t CurrentShowLv() const { return currentShowLv; }

  static void Describe(engine::ComponentRegistry& registry);

 private:
  void SetFreeDot(bool shown);

  std::vector<Ref<ui::UILabel>> descList;
  // Stays kNoLevel until Init, which keeps the keys from sending a request.
  int32_t currentShowLv = kNoLevel;
  RewardList specialRewards;
  RewardList freeRewards;
};

}  // namespace vt::bag
