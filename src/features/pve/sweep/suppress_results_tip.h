#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "app/screens/scene_ids.h"
#include "base/disposable.h"
#include "base/list.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_base_mono.h"
#include "protocol/dungeon/dungeon_city.h"
#include "protocol/dungeon/dungeon_general.h"
#include "protocol/item/resource.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
class SceneObject;
}  // namespace vt::engine

namespace vt::ui {
class ItemCellView;
class UILabel;
class UISprite;
class UITable;
}  // namespace vt::ui

namespace vt::pve {

// One drop cell of a sweep's row.
class SuppressResultInventoryItem : public core::VTBaseMono {
 public:
  // Set in the template.
  Ref<engine::SceneObject> UpMark;
  Ref<ui::ItemCellView> item;

  void SetData(const Ptr<messages::VTQ_ResourceResponse>& drop);

  static void Describe(engine::ComponentRegistry& registry);
};

// One sweep's row of the results: its number and a cell per drop; the background grows by a row
// of cells for every row past the first.
class SuppressResultItem : public core::VTBaseMono {
 public:
  static constexpr int32_t kTitleFormat = 7041;

  // Set in the template.
  Ref<ui::UITable> ItemTable;
  Ref<ui::UILabel> Title;
  Ref<engine::SceneObject> ItemObj;
  Ref<ui::UISprite> _background;
  int32_t itemHeight = 0;

  void SetData(const Ptr<messages::VTQ_DungeonGeneralClearResultResponse>& result, int32_t number);

  static void Describe(engine::ComponentRegistry& registry);
};

// The sweep results (68015): a row per sweep, added one after the other with the list scrolling
// along, then a closing row with the totals by item name. A tap shows the rest at once; a tap once
// all is shown closes it. Results handed in later are numbered on and counted into the totals.
class SuppressResultsTip : public ui::VTSceneViewer<messages::VTQ_DungeonAllResponse> {
 public:
  static constexpr int kSceneId = app::SceneIds::kSweepResults;
  enum Element {
    RowGrid = 1,
    RowScroll = 2,
    TargetReached = 3,
    ClickArea = 4,
    RowTemplate = 100,
    TotalTemplate = 101
  };
  // The closing row's own grid of total cells.
  static constexpr int kTotalGrid = 1;
  static constexpr int32_t kTotalCell = 100010000;
  using Result = Ptr<messages::VTQ_DungeonGeneralClearResultResponse>;

  std::deque<Result> datas;
  std::vector<Result> shownResults;
  bool isForceStop = false;
  int32_t index = 0;
  float interval = 0.1f;
  float repeatDuration = 0.05f;

  void SetData(const List<Result>& results);
  void OnClickScreen();
  void ForceStopAnim();

  // One total per item name over every result shown, in order of first appearance.
  static std::vector<Ptr<messages::VTQ_ResourceResponse>> Totals(
      const std::vector<Result>& results);

  const std::vector<Ref<SuppressResultItem>>& Rows() const { return rows; }
  Ref<engine::SceneObject> ClosingRow() const { return closingRow; }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnInit() override;

 private:
  void NextRow();
  Ref<SuppressResultItem> AddRow(const Result& result);
  void AddClosingRow(bool scrolling);
  void FillTotals();
  void TargetTest();
  bool WhollyShown(const Ref<engine::SceneObject>& row) const;
  void ScrollUntilShown(Ref<engine::SceneObject> row, bool toEnd, Callback<void()> then);

  std::vector<Ref<SuppressResultItem>> rows;
  Ref<engine::SceneObject> closingRow;
  DisposablePtr step;
};

}  // namespace vt::pve
