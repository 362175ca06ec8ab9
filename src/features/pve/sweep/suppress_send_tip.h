#pragma once

#include <cstdint>

#include "app/screens/scene_ids.h"
#include "base/callback.h"
#include "base/ptr.h"
#include "features/recruitment/recruitment.h"
#include "protocol/dungeon/dungeon_general.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class ItemCellView;
}

namespace vt::pve {

// The sweep-count dialog (68014): how many times to sweep a stage, its food cost against the
// player's food, and, while the item finder hunts an item, how many of it the sweeps would bring.
// Openers that limit the count set `MaxCount` before they bind the offer; one that settles the
// sweep itself sets `OnSend` (the famous generals' ladder, the cooperative campaign's listener of
// the dialog's event).
class SuppressSendTip : public ui::VTSceneViewer<messages::VTQ_DungeonGeneralClearResponse>,
                        public recruitment::ISweepCountDialog {
 public:
  static constexpr int kSceneId = app::SceneIds::kSweepCount;
  enum Element {
    CostLabel = 1,
    FoodLabel = 2,
    CountLabel = 3,
    TargetCell = 4,
    NoTarget = 5,
    AddTenButton = 6,
    AddButton = 7,
    MinusButton = 8,
    SendButton = 9,
    MaxCountValue = 10
  };
  // The count label of the target item's cell.
  static constexpr int kCellCountLabel = 6;
  static constexpr int32_t kDefaultMaxCount = 99;
  static constexpr int32_t kAddTenStep = 10;
  static constexpr int32_t kFoodShortText = 50027;
  static constexpr int32_t kDoubleMarkKey = 6142;
  // A food cost the player cannot pay, marked as a value that falls short.
  static constexpr int32_t kUnaffordableFormat = 1020;
  static constexpr int64_t kUnitThreshold = 99999;

  int32_t count = 1;
  int32_t oldNum = 0;
  int32_t addNum = 0;
  int32_t selfFood = 0;
  // What sending does in place of the campaign request, given the count.
  using OnSendRequest = Callback<void(int32_t count)>;
  OnSendRequest OnSend;

  int32_t MaxCount();
  void SetMaxCount(int32_t value) override { maxCount = value; }

  void OnClickMinutes();
  void OnClickAdd();
  void OnClickAddTen();
  void OnClickSend();
  void updateState();

  // What the famous generals' ladder hands the dialog.
  void SetRecord(const Ptr<messages::VTQ_DungeonGeneralClearResponse>& record) override {
    SetVTThriftData(record);
  }
  Ptr<messages::VTQ_DungeonGeneralClearResponse> Record() const override {
    return const_cast<SuppressSendTip*>(this)->VTThriftData();
  }
  void SetSendCallback(OnSendRequest send) override { OnSend = std::move(send); }

  // The dialog while it is open (a new offer refills it), or null.
  static Ref<SuppressSendTip> Open();

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnDestroy() override;
  void _OnInit() override;

 private:
  Ref<ui::ItemCellView> TargetItemCell() const;
  int32_t StartCount(const messages::VTQ_DungeonGeneralClearResponse& offer);

  int32_t maxCount = 0;
};

}  // namespace vt::pve
