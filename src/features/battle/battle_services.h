#pragma once

#include <cstdint>

#include "base/callback.h"
#include "base/ptr.h"
#include "core/services/i_service.h"

namespace vt::messages {
class RpgFightResponse;
}

namespace vt::battle {

// What the battle asks of the tutorial guide: whether a step waits at a point of the battle
// (starting it unless only asked), starting a guide by id, the last finished step. With none
// installed nothing waits and the battle runs through.
class IBattleGuide : public core::IService {
 public:
  virtual bool UpdateGuideCondition(int8_t conditionType, int32_t conditionValue,
                                    int8_t advanceValue, uint8_t guideOpType,
                                    int32_t otherAdvanceValue, bool isOnce,
                                    bool isOnlyCheckNext) = 0;
  // `onFinished` runs when the guide ends; an unknown id does nothing at all.
  virtual void ActiveGuide(int32_t guideId, Callback<void()> onFinished) = 0;
  virtual int32_t LatestGuidId() = 0;
};

// Preloads what a battle report needs (its roles' models, sounds, actions and buffs) before the
// battle starts. With none installed the battle starts at once.
class IBattleCache : public core::IService {
 public:
  virtual void Cache(const Ptr<messages::RpgFightResponse>& response,
                     Callback<void()> onFinish) = 0;
};

}  // namespace vt::battle
