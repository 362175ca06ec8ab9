#pragma once

#include <cstdint>
#include <functional>

#include <glm/vec4.hpp>

#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "protocol/activity/quest.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {

class ResourcePrefabControl;
class nTweenGroup;
struct nTweener;

// One activity quest as a row: its description, rewards and progress, its state's mark or
// button, and the ways to go where it is done, to claim it or to recharge for it. The activity
// hub's quest panel lists them and flies claimed ones out on the row's own timeline (group 1's
// position step); the recharge shops clone it and find rows by `Response->QuestID()`.
class OperationConcreteActivityItem : public core::VTRefBehaviour {
 public:
  enum Element {
    DescLabel = 1,
    AwardMount = 2,
    ProgressLabel = 3,
    InProgressMark = 4,
    ClaimableMark = 5,
    ActionButton = 6
  };
  enum Key { GoKey = 1, ClaimKey = 2, RechargeKey = 3 };
  enum QuestState : int8_t { InProgress = 1, Claimable = 2, NeedsAction = 3 };
  static constexpr int kFlyOutGroup = 1;
  static constexpr float kAwardScale = 0.8f;
  // Claims go out as the activity quest request's claim, quest type 0.
  static constexpr int8_t kClaimOperation = 1;
  static constexpr char kTickMethod[] = "TimeTick";

  Ptr<messages::ActivityQuestMsgResponse> Response;
  Ref<ResourcePrefabControl> ctrl;
  glm::vec4 from{0};
  glm::vec4 to{0};
  int64_t showTime = 0;

  void Init(const Ptr<messages::ActivityQuestMsgResponse>& entry);
  void OnFunction(int keyEvent);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }
  // Puts the saved start and end back into the fly-out step.
  void ResetAnimation();
  // Drops the timeline's finish hand-off; `after` hears how long the fly-out takes.
  void StopAnimation(std::function<void(float)> after);
  void TimeTick();
  // The fly-out step of the row's timeline, or null.
  nTweener* FlyOutStep();
  Ref<nTweenGroup> Timeline() const;

  // Shared by the panels that show one quest: description, progress and marks.
  static void ShowQuest(core::IVTRefData& table, const messages::ActivityQuestMsgResponse& quest,
                        int descElement);
  // Runs a quest's action of the three keys; nothing without a quest.
  static void RunAction(const messages::ActivityQuestMsgResponse& quest, int keyEvent);

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;

 private:
  bool awardsLoading = false;
};

}  // namespace vt::ui
