#pragma once

#include <vector>

#include "base/ref.h"
#include "engine/scene/component.h"

namespace vt::ui {

class UIPanel;

// Groups the panels of one template so that the whole screen enters and leaves the cached
// state together: hidden without its widgets or geometry being torn down.
class UIPanelContainer final : public engine::Component {
 public:
  const std::vector<Ref<UIPanel>>& Panels() const { return panels; }
  bool IsCache() const { return mCache; }
  void SetIsCache(bool cache);
  void AddPanel(UIPanel& panel);
  void RemovePanel(UIPanel& panel);
  void RemoveAllWidgets();

 private:
  std::vector<Ref<UIPanel>> panels;
  bool mCache = false;
};

}  // namespace vt::ui
