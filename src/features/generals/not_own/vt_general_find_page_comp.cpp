/*
 * Asks the server where a general's item is found and lists the places once the answer arrives.
 * SetGeneral works out the item id, SetGeneralId sends the request, and _OnInit fills the rows
 * from the matching answer.
 */
#include "features/generals/not_own/vt_general_find_page_comp.h"

#include "engine/describe/component_registry.h"
#include "features/generals/finder/find_item_list_view.h"
#include "net/request_factory.h"
#include "protocol/item/resource.h"
#include "ui/framework/binding/vt_ref_data_extension.h"

namespace vt::generals {

void VTGeneralFindPageComp::SetGeneral(const Ptr<messages::VTQ_GeneralResponse>& general) {
  if (!general) return;
  General = general;
  // Without an item record the id is derived from the general's: 90123 becomes 123.
  SetGeneralId(general->ItemResource() ? general->ItemResource()->Resource_id()
                                       : general->General_id() - kGeneralItemOffset);
}

void VTGeneralFindPageComp::SetGeneralId(int32_t value) {
  // The same id is not requested twice in a row; 0, the starting value, sends nothing.
  if (value == _generalId) return;
  _generalId = value;
  net::RequestFactory::SendVTQ_FindRequest(kItemLookup, value);
}

void VTGeneralFindPageComp::_OnInit() {
  const Ptr<messages::VTQ_FindAllResponse>& answer = VTThriftData();
  // An answer to an earlier request, for another item, is left aside.
  if (!answer || answer->Id() != _generalId) return;
  // A later answer for the same item replaces the places shown, never adds a second set.
  ui::VTRefDataExtension::UpdateListRef<FindItemListView, Sources>(
      *this, KindTable, KindTemplate, rows, GroupSources(answer->Finds()),
      [](FindItemListView& row, const Sources& sources) { row.SetList(sources); }, nullptr, nullptr,
      true);
}

void VTGeneralFindPageComp::_OnAwake() {
  core::VTRefThriftBehaviour<messages::VTQ_FindAllResponse>::_OnAwake();
  _OnRegisterResponseHandler(kFindAnswer);
}

void VTGeneralFindPageComp::_OnDestroy() {
  // Unregistered before the base is torn down, the reverse of _OnAwake.
  _OnUnregisterResponseHandler(kFindAnswer);
  core::VTRefThriftBehaviour<messages::VTQ_FindAllResponse>::_OnDestroy();
}

void VTGeneralFindPageComp::Describe(engine::ComponentRegistry& registry) {
  registry.Register<VTGeneralFindPageComp>();
}

}  // namespace vt::generals
