/*
 * Sends the contest's requests and hands the server's answers to the stage screens. An Enter
 * answer loads a scene and, once it is there, makes it the current view and gives it its record;
 * other answers go straight to the current view. Loading is asynchronous, so until the new screen
 * arrives the earlier one still receives the answers.
 */
#include "features/cross_server/contest/legend_contest_manager.h"

#include "engine/scene/scene_object.h"
#include "net/request_factory.h"
#include "protocol/cross_server/contest.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/framework/screens/i_vt_scene_viewer.h"
#include "ui/framework/screens/vt_scene_viewer.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::cross_server {

using messages::VTQ_CrossServiceFightResponse;

void ShowWindowTitle(ui::VTSceneViewerCore& screen, const std::string& title) {
  Ref<core::IVTRefData> table = screen.RefData();
  if (!table || !table->Exist(kWindowTitle)) return;
  // The title is a plate that holds its label.
  Ref<engine::SceneObject> plate = table->GetEngineElementSceneObject(kWindowTitle);
  Ref<ui::UILabel> label = plate ? plate->GetComponentInChildren<ui::UILabel>() : nullptr;
  if (label) label->SetTextProperty(title);
}

void ContestRequest::Send() const {
  net::RequestFactory::SendVTQ_CrossServiceFightRequest(static_cast<int8_t>(operation), formations,
                                                        swapIndex, rankingType, fightId, userId,
                                                        groupId, againstId, warZone);
}

void LegendContestManager::Process(const Ptr<VTQ_CrossServiceFightResponse>& resp) {
  if (!resp) return;
  if (resp->RespType() == static_cast<int8_t>(ContestOperation::Enter)) {
    // Picked before the load and captured by the callback, so the record is still there when the
    // screen arrives. With showType 3 this is the FinalsInfo, and scene 68098 receives it.
    Ptr<protocol::TBase> record = GetTypeData(*resp);
    return ShowView(resp->ShowType(), Bind(this, [this, record](Ref<ui::IVTSceneViewer> screen) {
                      _view = screen;
                      if (IView* view = View()) view->InitData(record);
                    }));
  }
  // A closed screen, or none yet: the answer is dropped.
  if (IView* view = View()) view->UpdateData(resp->RespType(), resp);
}

void LegendContestManager::ShowView(int showType, Callback<void(Ref<ui::IVTSceneViewer>)> onShown) {
  int32_t scene = 0;
  switch (static_cast<ContestStage>(showType)) {
    case ContestStage::Registration: scene = kRegistrationScene; break;
    case ContestStage::Preliminaries: scene = kPreliminariesScene; break;
    case ContestStage::Finals: scene = kFinalsScene; break;
    // For an unknown stage `onShown` is not called either, so _view keeps the screen it had.
    default: return;
  }
  Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
  if (!screens) return;
  screens->LoadAsync(scene, std::move(onShown));
}

// The cases have to match those of ShowView: a stage added there alone would open its screen with
// a null record.
Ptr<protocol::TBase> LegendContestManager::GetTypeData(const VTQ_CrossServiceFightResponse& resp) {
  switch (static_cast<ContestStage>(resp.ShowType())) {
    case ContestStage::Registration: return resp.PlayerRegister();
    case ContestStage::Preliminaries: return resp.PreliminaryRound();
    case ContestStage::Finals: return resp.FinalsInfo();
    default: return nullptr;
  }
}

IView* LegendContestManager::View() const {
  // IVTSceneViewer and IView are separate interfaces, so the cast goes through the screen's real
  // class and gives null for a screen that does not implement IView.
  return _view ? dynamic_cast<IView*>(_view.Get()) : nullptr;
}

}  // namespace vt::cross_server
