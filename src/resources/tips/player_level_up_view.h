#pragma once

#include <vector>

#include "base/ref.h"
#include "resources/dialogs/abstract_dialog_view.h"

namespace vt::ui {
class ItemCellView;
}

namespace vt::resources {

// The player's level up (component 7120): the new level, the level's awards and, after a clan
// fight, up to three lines of what the clan fight brought.
class PlayerLevelUpView : public ClosingDialogView {
 public:
  enum Element { LevelLabel = 1, AwardList = 2, FirstInfoLine = 10, InfoLineStep = 10 };
  enum Animation {
    OpenWithInfo = 100,
    CloseWithInfo = 101,
    OpenPlain = 102,
    ClosePlain = 103,
  };
  static constexpr int kComponent = 7120;
  static constexpr int kInfoLines = 3;
  static constexpr const char* kInfoSeparator = "#";

  void _OnInit() override;
  void OnClose() override;
  bool IsShowInfo() const { return isShowInfo; }
  const std::vector<Ref<ui::ItemCellView>>& Cells() const { return cells; }

 protected:
  void _OnAwake() override;

 private:
  void Play(int animation, Callback<void()> onEnd);

  bool isShowInfo = false;
  std::vector<Ref<ui::ItemCellView>> cells;
};

}  // namespace vt::resources
