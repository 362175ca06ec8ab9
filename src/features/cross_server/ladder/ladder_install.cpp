#include "features/cross_server/ladder/ladder_install.h"

#include "features/cross_server/ladder/deruve_du_zedede_grading_view.h"

namespace vt::cross_server {

void InstallLadder(engine::ComponentRegistry& registry) {
  DeruveDuZededeGradingView::Describe(registry);
}

}  // namespace vt::cross_server
