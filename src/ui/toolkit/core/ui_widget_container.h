#pragma once

#include "engine/scene/component.h"

namespace vt::ui {

// A marker base of components that hold widgets (grids, tables, toggles, the popup list), so
// that code can find such a container above a widget.
class UIWidgetContainer : public engine::Component {};

}  // namespace vt::ui
