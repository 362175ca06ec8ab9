#pragma once

#include <vector>

#include "base/callback.h"
#include "base/ref.h"
#include "engine/scene/transform.h"
#include "ui/toolkit/controls/spring_position.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/core/ui_widget.h"
#include "ui/toolkit/core/ui_widget_container.h"

namespace vt::ui {

// Lays its children out in equal cells, in rows or columns, optionally by springs, then keeps
// itself inside its panel and reports through `onReposition`. It works while enabled and
// switches itself off once a layout has finished; asking for a layout switches it on.
class UIGrid : public UIWidgetContainer {
 public:
  enum class Arrangement { Horizontal = 0, Vertical = 1, CellSnap = 2 };
  enum class Sorting { None = 0, Alphabetic = 1, Horizontal = 2, Vertical = 3, Custom = 4 };
  enum class ExpansionStyle { Legacy = 0, BasedOnPivot = 1 };
  using OnReposition = Callback<void()>;
  using CustomSort = Callback<int(engine::Transform& a, engine::Transform& b)>;

  static constexpr float kDefaultCellSize = 200;
  static constexpr float kDefaultSpring = 15;

  Arrangement arrangement = Arrangement::Horizontal;
  Sorting sorting = Sorting::None;
  bool inverted = false;
  Pivot pivot = Pivot::TopLeft;
  ExpansionStyle expansionStyle = ExpansionStyle::Legacy;
  int maxPerLine = 0;
  float cellWidth = kDefaultCellSize;
  float cellHeight = kDefaultCellSize;
  // The height of the box the rows lie in, about the grid's origin at its middle: the rows start
  // at its top for a top pivot (its bottom for a bottom one). 0 lays the first row (or the
  // middle one, for a pivot of the middle) at the origin itself.
  float boxHeight = 0;
  bool animateSmoothly = false;
  bool animateFadeIn = false;
  bool hideInactive = false;
  bool keepWithinPanel = false;
  OnReposition onReposition;
  CustomSort onCustomSort;
  bool sorted = false;
  float springValue = kDefaultSpring;

  void SetRepositionNow(bool value);
  // Lays out at once when the game is paused (time scale 0), and in every case at the next
  // update.
  void RepositionFrames();
  virtual void Reposition();
  std::vector<engine::Transform*> GetChildList();
  engine::Transform* GetChild(int index);
  int GetIndex(engine::Transform* trans);
  void AddChild(engine::Transform& trans);
  void AddChild(engine::Transform& trans, bool sort);
  bool RemoveChild(engine::Transform& trans);
  void SetSmoothlyValue(float v) { springValue = v; }
  void ConstrainWithinPanel();
  // Whether springs started by the last layout are still running.
  bool isAnimating() const { return !mSprings.empty(); }

 protected:
  void Start() override;
  void Update() override;
  virtual void Init();
  virtual void Sort(std::vector<engine::Transform*>& list) { (void)list; }
  virtual void ResetPosition(std::vector<engine::Transform*>& list);

  Ref<UIPanel> mPanel;
  bool mInitDone = false;
  std::vector<Ref<SpringPosition>> mSprings;
  bool mSpringsValid = false;  // false: the next update lays the grid out
};

}  // namespace vt::ui
