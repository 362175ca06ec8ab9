#pragma once

#include "core/components/vt_ref_thrift_behaviour.h"
#include "protocol/config/story.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::resources {

// The base of the story screens: a screen bound to the row of the story it plays. The story
// screens themselves (dialogues, choices, mini-games) derive from it.
class StoryBaseView : public ui::VTSceneViewer<data::StoryItem> {
 public:
  // The player has handled the story: a save point is reported to the server.
  void HandleStory();
};

// The base of the story components, which a story places on the button of a game function.
class StoryBaseComponent : public core::VTRefThriftBehaviour<data::StoryItem> {
 public:
  void HandleStory();
};

// Where the story triggers open their stories: screens through the screen manager, components
// on the guide anchors of the functions' buttons.
void InstallStoryHost();

}  // namespace vt::resources
