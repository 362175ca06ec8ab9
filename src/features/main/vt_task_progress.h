#pragma once

#include "core/components/vt_ref_thrift_behaviour.h"
#include "protocol/activity/quest.h"
#include "state/task_manager.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::main {

// The HUD's strip of the current quest: its name, marked when it can be claimed. A tap claims a
// claimable quest by its kind, or goes where the quest leads (the quests screen without a target).
class VTTaskProgress : public core::VTRefThriftBehaviour<messages::QuestNotifyResponse>,
                       public state::ITaskNotify {
 public:
  enum Element { NameLabel = 1, ClaimMark = 2 };
  enum QuestKind : int8_t { MainQuest = 0, DailyQuest = 2, ActivityQuest = 8 };
  static constexpr int8_t kClaimable = 2;
  static constexpr int kClaimText = 20501;

  void OnUpdate(const Ptr<messages::QuestNotifyResponse>& notify) override;
  void OnFunction();
  void _OnFunction(int) override { OnFunction(); }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnStart() override;
  void _OnDestroy() override;
  void _OnInit() override;
};

}  // namespace vt::main
