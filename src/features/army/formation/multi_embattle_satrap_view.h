#pragma once

#include <cstdint>

#include "features/army/formation/multi_embattle_view.h"

namespace vt::army {

// The satrap troops' multi-team dialog (scene 6802703): the multi-team dialog whose rows hold
// the player's attribute 25 of generals each, whose troops are limited by the player level (with
// the level that allows one more), whose row list scrolls with the add-troop button at its end,
// and whose rows are rebuilt after the screen cache.
class MultiEmbattleSatrapView : public MultiEmbattleView {
 public:
  static constexpr int kSceneId = 6802703;
  enum SatrapElement { RowScroll = 6, ButtonParking = 9998 };
  static constexpr int kDefaultMaxSum = 5;
  static constexpr int MAX_BUTTON_LIMIT = 6;
  static constexpr int32_t kTroopLevels = 22784;
  static constexpr int32_t kNextTroopText = 22708;
  static constexpr int32_t kNoMoreTroopsText = 22709;
  static constexpr double kRowSettleSeconds = 0.1;
  static constexpr float kRowScrollStrength = 6.0f;

  MultiEmbattleSatrapView() { MaxEmbattleSum = kDefaultMaxSum; }

  void Init(Troops dict, int id);
  void Init(ListTroops dict, int id);
  int MaxTroops();

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  int RowMaxSum() override { return MaxEmbattleSum; }
  void PlaceAddTroopButton() override;
  bool MayAddTroop() override;
  void RowsRebuilt(int id) override;
  void SelectAddedTroop(int id) override { RowsRebuilt(id); }
  void RowSelected(const Ref<MultiEmbattleItem>& row) override;
  void _OnCachePush() override;

 private:
  void AdjustAddMoreButtonPosition();
  // The rows' settling step, a moment after they were built: the row list scrolls to its last
  // row when that lies beyond the first six, and the troop asked for is selected.
  void SettleRows();
  int VisibleRows() const;
  int32_t maxTroops = 0;
  int pendingSelect_ = 0;
};

}  // namespace vt::army
