#pragma once

#include <string>
#include <vector>

#include "base/list.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "protocol/item/resource.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {

class ItemCellView;

// What an opener of the reward preview asks for, in one value.
struct AwardReviewSettings {
  // The rewards shown, in order; read when the window has loaded, not when it is asked for.
  List<Ptr<messages::VTQ_ResourceResponse>> awards;
  // The window's title; empty keeps the template's own.
  std::string title;
};

// The reward preview (scene 69030): what can be won, as a row or a few rows of item cells on a
// background as wide as the rewards need, under an optional title. Any screen opens it with
// `Review` and goes on; the window fills itself once loaded and closes by the back action. A tap
// on a cell opens that reward's item tip.
class AwardReview : public VTSceneViewerNoneResponse {
 public:
  static constexpr int kSceneId = 69030;
  enum Element {
    CellGrid = 1,
    TitleLabel = 3,
    Background = 4,
    // Values of the binding table that size the background.
    WidthPerReward = 10,
    LeastWidth = 11,
    MostWidth = 12,
    OneLineHeight = 20,
    MoreLinesHeight = 21,
    // Kept on the background's top edge and top right corner as it changes size.
    TitlePlate = 30,
    CloseButton = 900,
  };
  enum Key { CloseKey = 900 };
  static constexpr int kItemCell = 100010000;
  // Items per line when the template has no grid at element 1.
  static constexpr int kDefaultPerLine = 6;

  // Opens the window; it shows `settings` once loaded. Returns at once.
  static void Review(AwardReviewSettings settings);
  static void Review(const List<Ptr<messages::VTQ_ResourceResponse>>& awards,
                     const std::string& title);

  // Fills the open window: the background's size, the cells and the title.
  void SetData(const List<Ptr<messages::VTQ_ResourceResponse>>& awards, const std::string& title);
  const std::vector<Ref<ItemCellView>>& Cells() const { return cells_; }
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 private:
  void OnCellClick(Ref<ItemCellView> cell);
  void FollowBackground(int width, int height);

  std::vector<Ref<ItemCellView>> cells_;
};

}  // namespace vt::ui
