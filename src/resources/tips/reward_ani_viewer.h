#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "base/list.h"
#include "base/ref.h"
#include "resources/dialogs/abstract_dialog_view.h"

namespace vt::messages {
class VTQ_ResourceResponse;
}

namespace vt::ui {
class ItemCellView;
class UILabel;
}  // namespace vt::ui

namespace vt::ui {
class ConsumablePrefabControl;
}

namespace vt::resources {

// The award dialog (component 78010): a title and a grid of item cells that fill in one by one,
// row by row; past the first row and a half the grid scrolls up as rows are added.
class RewardAniViewer : public AbstractDialogView {
 public:
  enum Element {
    CellGrid = 1,
    DoneMark = 3,
    ScrollPanel = 4,
    CellDelay = 5,
    OpenAnimation = 10,
    RowsAnimation = 11,
    MessageLabel = 12,
  };
  enum Key { CollectKey = 1 };
  static constexpr int kComponent = 78010;
  static constexpr int kDefaultColumns = 6;
  static constexpr int kSound = 10009;
  static constexpr int kClosedEvent = 7801001;
  static constexpr int kSpecialGoodsType = 8;
  static constexpr float kFirstDelay = 0.1f;
  static constexpr float kScrollStep = 500;
  static constexpr float kSpringStrength = 8;
  static constexpr int kSpringRepeats = 5;
  static constexpr float kSpringInterval = 0.2f;

  using Reward = Ptr<messages::VTQ_ResourceResponse>;

  void SetListResponse(List<Reward> records);
  void SetReward();
  // Adds the next record's cell.
  void AddAward();
  // With more records than columns, the special goods go first, the last of them first.
  void shuffle(int maxColumn);
  // Returns the cells to their pool, tells the award's end and closes.
  void OnBack() override;
  void _OnInit() override;
  // The collect button, shown once every cell is in, and the close button both end the award:
  // a screen waiting for it (a throw's walk) must hear of it whichever way the dialog goes.
  void _OnFunction(int keyEvent) override {
    if (keyEvent == CollectKey || keyEvent == ui::kCloseKey) OnBack();
  }

  const std::vector<Ref<ui::ItemCellView>>& Items() const { return items; }
  const List<Reward>& Pending() const { return listResponse; }
  // The columns of the grid: a table's own count, else six; never 0.
  int MaxColumn();

 protected:
  void PlaySound();
  void ShowDone();

  std::vector<Ref<ui::ItemCellView>> items;
  // The cells' names take two lines here; each goes back to the pool as it came.
  struct PooledName {
    Ref<ui::UILabel> label;
    int height = 0;
    int maxLines = 1;
    glm::dvec3 position{0};
  };
  std::vector<PooledName> names;
  List<Reward> listResponse = List<Reward>::Make();
};

}  // namespace vt::resources

namespace vt::resources {

// The supremacy contest's award (component 78011): the award dialog under a ranking header,
// with yes and no for the queued question.
class RewardAniTip : public RewardAniViewer {
 public:
  enum TipElement { RankingLabel = 100, RankingNote = 101, OtherPlayerMark = 200 };
  enum TipKey { NoKey = 100, YesKey = 101 };
  static constexpr int kComponent = 78011;
  static constexpr int32_t kRankingText = 7042;
  static constexpr int32_t kRankingNoteText = 7043;

  enum { CostListMount = 102 };
  static constexpr float kCostScale = 0.7f;

  void _OnInit() override;
  void OnFunction(int code);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }
  // Shows one record in the cost list at element 102, loading the list the first time.
  void ResourcesItem(const Ptr<messages::VTQ_ResourceResponse>& record);
  const Ref<ui::ConsumablePrefabControl>& Control() const { return control; }

 private:
  Ref<ui::ConsumablePrefabControl> control;
  bool loadingControl = false;
  Ptr<messages::VTQ_ResourceResponse> pending;
};

}  // namespace vt::resources
