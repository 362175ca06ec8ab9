#include "features/main/main_install.h"

#include "features/main/vt_main_ui.h"

namespace vt::main {

void Install(engine::ComponentRegistry& registry) {
  VTMainUI::Describe(registry);
}

}  // namespace vt::main
