/*
 * Shows the current quest on a HUD strip and acts on a tap. The task manager delivers quest
 * notices to OnUpdate, which binds them; _OnInit draws the name and claim mark from the bound
 * notice, and OnFunction reads the same notice to choose between claiming and navigating.
 */
#include "features/main/vt_task_progress.h"

#include "app/config/const_dict.h"
#include "app/screens/scene_ids.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "net/request_factory.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/screens/framework_services.h"

namespace vt::main {
namespace {

constexpr int8_t kClaimMainQuest = 1;
constexpr int8_t kClaimDailyQuest = 4;
constexpr int8_t kClaimActivityQuest = 1;

}  // namespace

void VTTaskProgress::_OnStart() {
  VTRefThriftBehaviour::_OnStart();
  state::TaskManager::Instance()->Register(this, true);
}

void VTTaskProgress::_OnDestroy() {
  VTRefThriftBehaviour::_OnDestroy();
  // The check keeps teardown from calling Instance() once the manager is gone.
  if (state::TaskManager::HasInstance()) state::TaskManager::Instance()->Unregister(this);
}

void VTTaskProgress::OnUpdate(const Ptr<messages::QuestNotifyResponse>& notify) {
  // A null notice is ignored, so the last quest stays on the strip.
  if (notify) SetVTThriftData(notify);
}

void VTTaskProgress::_OnInit() {
  Ref<core::IVTRefData> table = RefData();
  const Ptr<messages::QuestNotifyResponse>& quest = VTThriftData();
  if (!table || !quest) return;
  // One flag decides both the wording and the mark, so the two cannot disagree.
  const bool claimable = quest->QuestState() == kClaimable;
  ui::VTRefDataExtension::SetText(
      *table, NameLabel,
      claimable ? Format(app::ConstDict::Instance()->Get(kClaimText), quest->QuestName().Str())
                : quest->QuestName().Str());
  core::VTRefDataBaseExtension::SetVisible(*table, ClaimMark, claimable);
}

void VTTaskProgress::OnFunction() {
  const Ptr<messages::QuestNotifyResponse>& quest = VTThriftData();
  if (!quest) return;
  if (quest->QuestState() == kClaimable) {
    // Each kind claims through its own request. A claimable quest never falls through to the
    // navigation below, and one of another kind does nothing on a tap.
    switch (quest->QuestType()) {
      case MainQuest:
        return net::RequestFactory::GetQuestRequest(kClaimMainQuest, MainQuest, quest->QuestID());
      case DailyQuest:
        return net::RequestFactory::SendActiveDegreeRequest(kClaimDailyQuest, quest->QuestID());
      case ActivityQuest:
        return net::RequestFactory::SendActivityQuestRequest(kClaimActivityQuest, quest->QuestID(),
                                                             MainQuest);
      default: break;
    }
    return;
  }
  auto screens = ui::Service<ui::IScreenManager>();
  if (!screens) return;
  if (quest->QuestTarget().Empty()) {
    screens->LoadAsync(app::SceneIds::kDailyQuests, nullptr);
  } else {
    screens->Goto(quest->QuestTarget().Str(), nullptr);
  }
}

void VTTaskProgress::Describe(engine::ComponentRegistry& registry) {
  registry.Register<VTTaskProgress>([](engine::ComponentDescriber<VTTaskProgress>& d) {
    d.Method("OnFunction", &VTTaskProgress::OnFunction);
  });
}

}  // namespace vt::main
