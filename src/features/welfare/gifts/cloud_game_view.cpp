/*
 * Fills the reward cells from the first quest of the server's answer and keeps that quest's id and
 * type, which a button press sends back as the claim. The claim itself closes nothing: the screen
 * closes when an answer's type reads as claimed.
 */
#include "features/welfare/gifts/cloud_game_view.h"

#include "engine/describe/component_registry.h"
#include "features/welfare/welfare_cells.h"
#include "net/request_factory.h"
#include "protocol/activity/quest.h"

namespace vt::welfare {

void CloudGameView::_OnInit() {
  VTSceneViewer::_OnInit();
  const Ptr<messages::ActivityQuestResponse>& answer = VTThriftData();
  if (!answer) return;
  const auto& quests = answer->ActivityQuestMsgList();
  if (quests && !quests.Empty() && quests[0]) {
    const Ptr<messages::ActivityQuestMsgResponse>& quest = quests[0];
    _questId = quest->QuestID();
    _questType = quest->QuestType();
    BindRewardCells(*this, CellGrid, _cells, quest->ResourceList(), ui::ItemCellView::Mode::Package,
                    [](ui::ItemCellView& cell, const auto&) { ShowCountOnly(cell); });
  }
  // Tested outside the quest branch and after the cells are bound, so a claimed answer closes the
  // screen even when its quest list is empty.
  if (answer->RespType() == kClaimed) OnClose();
}

void CloudGameView::_OnFunction(int keyEvent) {
  // Every button of the screen claims, save the window's own close button.
  if (keyEvent == ui::kCloseKey) return;
  net::RequestFactory::SendActivityQuestRequest(kClaim, _questId, _questType);
}

void CloudGameView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<CloudGameView>(ui::DescribeScreen<CloudGameView>);
}

}  // namespace vt::welfare
