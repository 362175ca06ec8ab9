#pragma once

#include "base/list.h"
#include "base/ptr.h"

namespace vt::core {
class IVTRefData;
}

namespace vt::messages {
class VTQ_GeneralResponse;
class VTQ_ResourceResponse;
}  // namespace vt::messages

namespace vt::campaign::board {

// The boards' lists of pooled cells: the cells already under a list go back to their pool, then
// one new cell per record joins it and the list is laid out again as each arrives. A drop cell
// shows one reward and its tap the item's tip; a general icon shows one general.
void ShowDropCells(core::IVTRefData& table, int listId,
                   const List<Ptr<messages::VTQ_ResourceResponse>>& drops);
void ShowGeneralIcons(core::IVTRefData& table, int listId,
                      const List<Ptr<messages::VTQ_GeneralResponse>>& generals);

}  // namespace vt::campaign::board
