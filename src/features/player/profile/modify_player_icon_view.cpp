#include "features/player/profile/modify_player_icon_view.h"

#include "app/config/const_dict.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "net/request_factory.h"
#include "protocol/general/general.h"
#include "state/general_mgr.h"
#include "state/player_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/generals/vt_general_icon_item.h"

namespace vt::player {
namespace {

using core::VTRefDataBaseExtension;
using messages::VTQ_GeneralResponse;
using ui::VTRefDataExtension;

// A portrait's name under its card: the grid's column less a gap.
constexpr int kCardNameWidth = 114;

}  // namespace

void ModifyPlayerIconView::_OnStart() {
  VTSceneViewerNoneResponse::_OnStart();
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (table->Exist(DefaultIconValue)) defaultIcon = table->GetElement<int32_t>(DefaultIconValue);
  currentIconId = state::PlayerMgr::Instance()->GetAttributeI32(messages::PlayerAttribute::icon);

  // Each portrait shows on a general's card: the general who wears it, or the default one's name.
  // A card takes a record whose id differs from the one it shows, so the default has its own.
  auto records = List<Ptr<VTQ_GeneralResponse>>::Make();
  auto portrait = MakePtr<VTQ_GeneralResponse>();
  portrait->SetGeneral_id(defaultIcon);
  portrait->SetIcon(defaultIcon);
  portrait->SetName(app::ConstDict::Instance()->Get(kDefaultName));
  // No advance: the default portrait is named plainly, with no "+1" after it.
  portrait->SetTrait(0);
  portrait->SetLevel(static_cast<int16_t>(
      state::PlayerMgr::Instance()->GetAttributeI32(messages::PlayerAttribute::playerLevel)));
  records.Add(portrait);
  for (const Ptr<VTQ_GeneralResponse>& general : state::GeneralMgr::Instance()->GetGenerals()) {
    if (general && general->State() == 0) records.Add(general);
  }
  // The cards come from the pool of general cards, which draw the portrait atlases' faces.
  VTRefDataExtension::UpdateListPoolUnitRef<ui::VTGeneralIconItem, Ptr<VTQ_GeneralResponse>>(
      *this, PortraitList, kIconCard, VTRefDataExtension::kUIComponentResType, cells, records,
      [this](ui::VTGeneralIconItem& cell, const Ptr<VTQ_GeneralResponse>& record) {
        // The grid's rows leave room under each card for a second line of its name, which keeps
        // to the card's own column, clear of its neighbours'.
        cell.SetNameBox(kCardNameWidth, 1);
        cell.SetAdvanceOnOwnLine(true);
        cell.SetGeneral(record, false);
        cell.SetClickEvent(Bind(this, &ModifyPlayerIconView::OnClickItem));
      },
      Bind(this, &ModifyPlayerIconView::MarkCurrent));
}

void ModifyPlayerIconView::MarkCurrent() {
  Ref<ui::VTGeneralIconItem> current;
  for (const Ref<ui::VTGeneralIconItem>& cell : cells) {
    if (cell && cell->Object().ActiveSelf() && cell->Icon() == currentIconId) current = cell;
  }
  if (current) {
    Ref<core::IVTRefData> parts = current->RefData();
    if (parts && parts->Exist(kClickArea)) {
      // Marks the current portrait as a click would; a click on the current one sends nothing.
      if (Ref<ui::VTUIEventTrigger> click =
              parts->GetEngineElement<ui::VTUIEventTrigger>(kClickArea)) {
        click->HandleTriggers(true, false);
      }
    }
    MarkCell(current);
  }
  if (Ref<core::IVTRefData> table = RefData()) VTRefDataExtension::Reposition(*table, PortraitList);
}

void ModifyPlayerIconView::OnClickItem(Ref<ui::VTGeneralAbstractItem> item) {
  if (!item || item->Icon() == currentIconId) return;
  net::RequestFactory::SendVTQ_PlayerUpdateRequest(kChangePortrait, protocol::String(),
                                                   item->Icon());
  MarkCell(RefCast<ui::VTGeneralIconItem>(item));
}

void ModifyPlayerIconView::MarkCell(const Ref<ui::VTGeneralIconItem>& cell) {
  Ref<core::IVTRefData> table = RefData();
  if (!cell || !table || !table->Exist(CurrentMark)) return;
  Ref<engine::SceneObject> mark = table->GetEngineElementSceneObject(CurrentMark);
  mark->GetTransform().SetParent(&cell->GetTransform(), false);
  mark->GetTransform().SetLocalPosition(glm::dvec3(0));
  mark->SetActive(true);
}

void ModifyPlayerIconView::_OnFunction(int keyEvent) {
  if (keyEvent == CloseKey) OnBack();
}

void ModifyPlayerIconView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ModifyPlayerIconView>(ui::DescribeScreen<ModifyPlayerIconView>);
}

}  // namespace vt::player
