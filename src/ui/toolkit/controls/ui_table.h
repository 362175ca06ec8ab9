#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "base/callback.h"
#include "base/ref.h"
#include "engine/scene/transform.h"
#include "ui/toolkit/core/pral_math.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/core/ui_widget_container.h"

namespace vt::ui {

// Lays its children out in rows and columns sized by their content. Row heights and column
// widths are kept between layouts (they only grow) until the shape changes or `ForceUpdate` is
// set. Waits while its panel's camera is off.
class UITable : public UIWidgetContainer {
 public:
  enum class Direction { Down = 0, Up = 1 };
  enum class Sorting { None = 0, Alphabetic = 1, Horizontal = 2, Vertical = 3, Custom = 4 };
  using OnReposition = Callback<void()>;
  using CustomSort = Callback<int(engine::Transform& a, engine::Transform& b)>;

  int columns = 0;
  Direction direction = Direction::Down;
  Sorting sorting = Sorting::None;
  bool inverted = false;
  Pivot pivot = Pivot::TopLeft;
  Pivot cellAlignment = Pivot::TopLeft;
  bool hideInactive = true;
  bool keepWithinPanel = false;
  glm::vec2 padding{0};
  // Leaves the children's vertical places alone and lays out across only.
  bool lockPosY = false;
  OnReposition onReposition;
  CustomSort onCustomSort;

  void SetRepositionNow(bool value);
  void RepositionFrames();
  void SetForceUpdate(bool value) {
    if (value) _forceUpdate = true;
  }
  std::vector<engine::Transform*> GetChildList();
  virtual void Reposition();

 protected:
  void OnEnable() override { mReposition = true; }
  void Start() override;
  void LateUpdate() override;
  virtual void Init();
  virtual void Sort(std::vector<engine::Transform*>& list);
  void RepositionVariableSize(std::vector<engine::Transform*>& children);

  Ref<UIPanel> mPanel;
  bool mInitDone = false;
  bool mReposition = false;

 private:
  bool CameraOff();

  std::vector<std::vector<Bounds>> bounds;
  std::vector<Bounds> boundsRows;  // one per column
  std::vector<Bounds> boundsCols;  // one per row
  int _cols = -1;                  // the row count the arrays were made for
  int _rows = -1;                  // and their column count
  bool _forceUpdate = false;
  // Which column and row bounds hold something yet.
  std::vector<bool> rowSet_;
  std::vector<bool> colSet_;
};

}  // namespace vt::ui
