/*
 * Sends the start request for the children's data, with its other fields zero or empty.
 */
#include "features/family/children/children_manager.h"

#include "net/request_factory.h"

namespace vt::family {

void ChildrenManager::Start() {
  net::RequestFactory::SendVTQ_ChildrenRequest(kStartReq, 0, 0, 0, protocol::String(),
                                               Map<int32_t, List<int32_t>>());
}

}  // namespace vt::family
