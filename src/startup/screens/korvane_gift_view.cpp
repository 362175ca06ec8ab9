/*
 * Shows a gift hall of tabbed reward nodes. A tab key makes the view ask the server for that node,
 * and the answer reaches _OnInit, which shows the node of the tab last pressed and hands its first
 * hall to the node's panel. An overview answer instead names a tab, which is triggered after a
 * short delay. The panel loads its reward cells once and reuses them. View and panel share
 * s_selectNode, so a claim names the button of the tab that is open.
 */
#include "startup/screens/korvane_gift_view.h"

#include "app/utils/utils.h"
#include "core/components/neighbour_services.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/extensions/scene_extensions.h"
#include "core/services/vt_services.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "net/request_factory.h"
#include "protocol/session/channel_privilege.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/items/resource_prefab_control.h"
#include "ui/framework/components/view_utils.h"
#include "ui/framework/screens/resources_services.h"

namespace vt::startup {
namespace {

constexpr int kUIComponent = 16;
constexpr int kLoadPriority = 50;

using Ext = ui::VTRefDataExtension;
using Base = core::VTRefDataBaseExtension;

}  // namespace

void KorvaneGiftNodePanel::_OnStart() {
  core::VTRefBehaviour::_OnStart();
  // The marks wait for a node's content; one that came first has set them already.
  if (currentData) return;
  if (Ref<core::IVTRefData> table = RefData()) {
    Base::SetVisible(*table, ClaimedMark, false);
    Base::SetVisible(*table, ClaimableMark, false);
  }
}

void KorvaneGiftNodePanel::Init(const Ptr<messages::VTQ_LumoHall>& hall) {
  // Stored before the early return, because the load callback, ShowRewards and the claim key read
  // it later.
  currentData = hall;
  Ref<core::IVTRefData> table = RefData();
  if (!table || !hall) return;
  const int8_t state = hall->HallState();
  // State 0 shows just the unclaimed area, state 1 adds the claimable mark to it, and state 2
  // hides the area and shows the claimed mark.
  Base::SetVisible(*table, ClaimableMark, state == Claimable);
  Base::SetVisible(*table, ClaimedMark, state == Claimed);
  Base::SetVisible(*table, UnclaimedArea, state != Claimed);
  if (items) return ShowRewards();
  if (loadingCells_) return;  // the cells show the node that is current when they come
  engine::Transform* place = table->GetEngineElementTransform(RewardList);
  Ptr<core::IResourceLoader> loader = core::VTServices::Find<core::IResourceLoader>();
  // Leaves before loadingCells_ is set, so a later Init can try the load again.
  if (!place || !loader) return;
  loadingCells_ = true;
  core::IResourceLoader::Request request;
  request.id = ui::ViewUtils::kAwardListTemplate;
  request.resType = kUIComponent;
  request.parent = Ref<engine::Transform>(place);
  request.priority = kLoadPriority;
  loader->Load(request, Bind(this, [this](core::PoolUnitResult made) {
                 // Cleared before the result is looked at: after a failed load items stays null
                 // and the next Init starts a new load.
                 loadingCells_ = false;
                 Ref<engine::SceneObject> object = made.error ? nullptr : made.object;
                 items = object ? object->GetComponent<ui::ResourcePrefabControl>() : nullptr;
                 if (!items) return;
                 // Looked up afresh, since the table seen by Init may no longer be there when the
                 // load finishes. Without a reward list the cells go under the panel's own
                 // transform.
                 Ref<core::IVTRefData> table = RefData();
                 engine::Transform* place =
                     table ? table->GetEngineElementTransform(RewardList) : nullptr;
                 core::TransformExtension::Default(object->GetTransform(),
                                                   place ? place : &cachedTransform(), true);
                 // Draws currentData as it is now, so if Init ran again during the load, the newer
                 // hall's rewards appear.
                 ShowRewards();
               }));
}

void KorvaneGiftNodePanel::ShowRewards() {
  if (!items || !currentData) return;
  // Starts as an empty list and is built even when nothing is added, so a hall without rewards
  // does not keep the cells of the one before.
  auto rewards = List<Ptr<messages::VTQ_ResourceResponse>>::Make();
  if (currentData->__isset.hoverList && currentData->HoverList()) {
    for (const auto& hover : currentData->HoverList()) {
      if (hover && hover->__isset.resource && hover->Resource()) rewards.Add(hover->Resource());
    }
  }
  // Normal item cells, each opening its item's tip when tapped.
  items->Build(rewards);
}

void KorvaneGiftNodePanel::_OnFunction(int code) {
  // A claim depends on the state: 1 sends the request, 0 continues as if the task key had been
  // pressed, and a claimed node does nothing.
  if (code == ClaimKey) {
    if (!currentData) return;
    switch (currentData->HallState()) {
      case Claimable:
        return net::RequestFactory::SendVTQ_LumoHallRequest(kClaim, currentData->HallID(),
                                                            KorvaneGiftView::s_selectNode);
      case NotEarned: return _OnFunction(TaskKey);
      default: return;
    }
  }
  if (code != TaskKey) return;
  Ref<core::IVTRefData> table = RefData();
  // The page address is not in the code but in the text of the panel's TaskAddress element;
  // without it the key has no effect.
  const std::string* address = table ? Ext::GetText(*table, TaskAddress) : nullptr;
  if (!address || address->empty()) return;
  if (auto pages = ui::Find<ui::IPlatformPages>()) pages->OpenWeb(*address);
}

void KorvaneGiftView::_OnStart() {
  ui::VTSceneViewer<messages::VTQ_LumoHallResponse>::_OnStart();
  HideNode();
}

void KorvaneGiftView::HideNode() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // Node elements carry the same ids as the tab keys, 10 to 12, which is why _OnInit can use the
  // pressed key to show its node.
  for (int id = FirstNode; id <= LastNode; ++id) Base::SetVisible(*table, id, false);
}

void KorvaneGiftView::_OnFunction(int keyEvent) {
  if (keyEvent < FirstNode) return;
  // Pressing the open tab again keeps its node on screen while fresh content is requested; another
  // tab hides the nodes until its answer arrives.
  if (keyEvent != current) HideNode();
  current = keyEvent;
  // The last digit of the key is added to the first button id: key 10 gives 6702101 and key 12
  // gives 6702103.
  s_selectNode = ButtonOf(keyEvent);
  net::RequestFactory::SendVTQ_LumoHallRequest(kAskNode, 0, s_selectNode);
}

void KorvaneGiftView::_OnInit() {
  Ptr<messages::VTQ_LumoHallResponse> answer = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!answer || !table) return;
  if (answer->RespType() == Overview) {
    if (!answer->__isset.buttonID) return;
    const int button = answer->ButtonID();
    // The button id is copied into the callback and the table is fetched again there, as the
    // answer and the screen may have changed after the delay.
    StartCoroutineWaitForSeconds(kOpenTabSeconds, [this, button] {
      Ref<core::IVTRefData> table = RefData();
      if (!table) return;
      if (Ref<ui::VTUIEventTrigger> tab = table->GetEngineElement<ui::VTUIEventTrigger>(button)) {
        tab->HandleTriggers();
      }
    });
    return;
  }
  if (answer->RespType() != NodeContent) return;
  Base::SetVisible(*table, current, true);
  Ref<engine::SceneObject> node =
      table->Exist(current) ? table->GetEngineElementSceneObject(current) : nullptr;
  if (!node) return;
  // Looked up by interface, so the view treats both panel kinds alike; the how-to-earn panel
  // simply ignores the hall it is given.
  Ref<NodeSubPanel> panel = node->GetComponent<NodeSubPanel>();
  if (panel && answer->__isset.hallList && answer->HallList() && answer->HallList().Count() > 0) {
    panel->Init(answer->HallList()[0]);
  }
}

void KorvaneGiftView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<KorvaneGiftNodePanel>();
  registry.Register<KorvaneGiftHowToEarnPanel>();
  registry.Register<KorvaneGiftView>([](engine::ComponentDescriber<KorvaneGiftView>& d) {
    ui::DescribeScreen(d);
    d.Method("HideNode", &KorvaneGiftView::HideNode);
  });
}

}  // namespace vt::startup
