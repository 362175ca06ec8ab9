/*
 * Draws one badge cell and sends the requests to make or wear its badge. Init keeps the record,
 * fills the texts and has ChangeState pick the visible part before it fills the cost. A press
 * sends the badge's id but does not touch the record; the cell changes when Init is called with a
 * new one.
 */
#include "features/army/character/signet_item.h"

#include "core/components/vt_ref_data_base_extension.h"
#include "core/extensions/scene_extensions.h"
#include "engine/describe/component_registry.h"
#include "net/request_factory.h"
#include "protocol/item/resource.h"
#include "ui/framework/binding/vt_ref_data.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/items/item_cell_view.h"

namespace vt::army {
namespace {

using core::VTRefDataBaseExtension;
using ui::VTRefDataExtension;

// The nobility request's kinds a badge sends.
constexpr int8_t kMakeBadge = 4;
constexpr int8_t kWearBadge = 5;

}  // namespace

void SignetItem::Init(const Ptr<messages::VTQ_NobilityBadgeResponse>& data) {
  // Stored before the check, so a null record also disables the presses, although the old texts
  // remain on the cell.
  NobilityBadgeResponse = data;
  Ref<core::IVTRefData> table = RefData();
  if (!data || !table) return;
  VTRefDataExtension::SetSpriteName(*table, IconSprite, std::to_string(data->Icon()));
  VTRefDataExtension::SetText(*table, NameLabel, data->Name().Str());
  VTRefDataExtension::SetText(*table, DescLabel, data->Desc().Str());
  // Must come before the cost, which is filled only if the make part is active.
  ChangeState();
  if (!table->Exist(MakePart)) return;
  Ref<engine::SceneObject> make = table->GetEngineElementSceneObject(MakePart);
  if (make && make->ActiveSelf() && data->ResourceList()) {
    Ref<ui::VTRefData> costTable = make->GetComponent<ui::VTRefData>();
    Ref<ui::ItemCellView> cell = costTable && costTable->Exist(kCostCell)
                                     ? costTable->GetEngineElement<ui::ItemCellView>(kCostCell)
                                     : nullptr;
    // A cost of several records shows its last one, as the cell takes each in turn.
    if (cell) {
      for (const auto& cost : data->ResourceList()) cell->SetResponse(cost);
    }
  }
  // The make button is the guide's anchor for this badge.
  if (Ref<ui::VTGuideNotify> anchor =
          make ? core::SceneObjectExtension::GetComponentInChildrenSafe<ui::VTGuideNotify>(*make,
                                                                                           true)
               : nullptr) {
    // The badge id is added to the base: badge 12 gets guide id 68030012.
    anchor->SetGuid(data->Badge_id() + kGuideAnchorBase);
  }
}

void SignetItem::ChangeState() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !NobilityBadgeResponse) return;
  // One part at most is shown: state 2 shows part 100 and hides 101 and 102. An unknown state
  // hides all three.
  const int32_t state = NobilityBadgeResponse->State();
  for (auto [id, shownIn] : {std::pair{WornPart, Worn}, {OwnedPart, Owned}, {MakePart, NotMade}}) {
    if (table->Exist(id)) VTRefDataBaseExtension::SetVisible(*table, id, state == shownIn);
  }
}

void SignetItem::OnFunction(int code) {
  if (!NobilityBadgeResponse) return;
  switch (code) {
    case MakeKey:
      // Making a badge does not call CallBack, so the list stays open and can show the result.
      return net::RequestFactory::Send_VTQ_NobilityRequest(kMakeBadge,
                                                           NobilityBadgeResponse->Badge_id());
    case WearKey:
      net::RequestFactory::Send_VTQ_NobilityRequest(kWearBadge, NobilityBadgeResponse->Badge_id());
      // Called after the request, since the list starts to close in it.
      if (CallBack) CallBack(Ref<SignetItem>(this));
      return;
    default: break;
  }
}

void SignetItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<SignetItem>();
}

}  // namespace vt::army
