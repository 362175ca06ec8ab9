#pragma once

#include <cstdint>
#include <vector>

#include "base/ref.h"
#include "protocol/family/biography.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::generals {

class GeneralBiographyItem;
class GeneralBiographyOperationItem;

// The biographies of the player's generals: the stories on the left, the steps of the one chosen
// on the right with their rewards and fights. Won or expired stories slide out and the choice
// moves to a neighbour; with no story left the screen closes.
class GeneralBiographyView : public ui::VTSceneViewer<messages::VTQ_BiographiesEventResponse> {
 public:
  static constexpr int kSceneId = 60235;
  enum Element {
    StoryTable = 1,
    StepTable = 2,
    PassLabel = 3,
    RuleLabel = 4,
    StoryTemplate = 5,
    StepTemplate = 6,
    EmptyLabel = 7,
    StepScroll = 8,
    SelectionMark = 10,
    CloseButton = 900
  };
  enum Key { CloseKey = 900 };
  enum Answer : int8_t { Stories = 0, StoryChanged = 1, Steps = 2, StepStates = 3 };
  static constexpr int8_t kAskSteps = 2;
  static constexpr int8_t kOpen = 1;
  static constexpr int32_t kNoStepsText = 6059;
  static constexpr int32_t kRulesText = 6060;
  static constexpr int kSelectKey = 100;

  std::vector<Ref<GeneralBiographyItem>> biographyItems;
  std::vector<Ref<GeneralBiographyOperationItem>> biographyOperationItems;
  int32_t leftDeleteCount = 0;
  int32_t rightDeleteCount = 0;

  void LeftItemClick(Ref<GeneralBiographyItem> item);
  void DeleteLeftItem(int32_t eventId);
  void _OnFunction(int keyEvent) override;
  int32_t SelectedEventId() const { return selected_; }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;

 private:
  void ShowStories(const messages::VTQ_BiographiesEventResponse& answer);
  void StoryChange(const messages::VTQ_BiographiesEventResponse& answer);
  void ShowSteps(const messages::VTQ_BiographiesEventResponse& answer);
  void UpdateSteps(const messages::VTQ_BiographiesEventResponse& answer);
  Ref<GeneralBiographyItem> StoryOf(int32_t eventId);
  void OnStoryGone(Ref<GeneralBiographyItem> item, bool wasSelected);
  void OnStepGone(Ref<GeneralBiographyOperationItem> item);

  int32_t selected_ = 0;
};

}  // namespace vt::generals
