/*
 * Fills the ranking screen from the server's answer. The player's own entry is looked up in the
 * list and shown in a row of its own, then the whole list goes to the list rows; a click on one of
 * those opens that player's info.
 */
#include "features/campaign/capture/capture_meng_huo_rank_view.h"

#include "app/config/vt_user_info.h"
#include "app/utils/utils.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "protocol/session/ranking.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/ranking/ranking_item.h"
#include "ui/framework/components/view_utils.h"

namespace vt::campaign {
namespace {

using messages::TopPlayerResponse;
using ui::RankingItem;
using ui::VTRefDataExtension;

}  // namespace

void CaptureMengHuoRankView::_OnInit() {
  const Ptr<messages::VTQ_CaptureMengHuoResponse>& answer = VTThriftData();
  // Answers to other operations share this reply type and are left alone.
  if (!answer || answer->ReqType() != kRankingOperation) return;
  const List<Ptr<TopPlayerResponse>>& tops = answer->Tops();
  if (!tops || tops.Empty()) return;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  for (const Ptr<TopPlayerResponse>& row : tops) {
    // Only the first entry with the player's id is used; when the player is not in the list, the
    // own row is left as it was.
    if (!row || row->User_id() != app::VTUserInfo::GameUserId) continue;
    if (Ref<engine::SceneObject> own = table->GetEngineElementSceneObject(OwnRow)) {
      if (Ref<RankingItem> item = own->GetComponent<RankingItem>()) item->CaptureMengHuoInit(row);
    }
    break;
  }
  VTRefDataExtension::UpdateWrapListRef<RankingItem, Ptr<TopPlayerResponse>>(
      *this, RowList, RowTemplate, kRowsInView, _rankingItems, tops,
      [this](RankingItem& item, const Ptr<TopPlayerResponse>& row) {
        item.OnItemClick = Bind(this, &CaptureMengHuoRankView::OnItemClick);
        item.CaptureMengHuoInit(row);
      });
}

void CaptureMengHuoRankView::OnItemClick(Ref<RankingItem> row) {
  // A row without a record has no user id to open.
  if (!row || !row->Response) return;
  ui::ViewUtils::OpenPlayerInfoView(row->Response->User_id(), true);
}

void CaptureMengHuoRankView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<CaptureMengHuoRankView>(ui::DescribeScreen<CaptureMengHuoRankView>);
}

}  // namespace vt::campaign
