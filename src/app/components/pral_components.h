#pragma once

#include <vector>

#include "base/ref.h"
#include "core/components/vt_base_mono.h"

namespace vt::ui {
class UIPanel;
class UIWidget;
}  // namespace vt::ui

namespace vt::app {

// Lists a template's panels and widgets, as its author gathered them; nothing reads them.
class PralComponents final : public core::VTMono {
 public:
  std::vector<Ref<ui::UIPanel>> panels;
  std::vector<Ref<ui::UIWidget>> widgets;
};

}  // namespace vt::app
