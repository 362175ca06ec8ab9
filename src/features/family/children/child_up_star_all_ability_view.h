#pragma once

#include <vector>

#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::messages {
class ChildrenAdvanceInfo;
class StudySkill;
}  // namespace vt::messages

namespace vt::family {

// One row of the star abilities overview: the stars that bring the ability, its icon (grey while
// locked) and its name with its text, white once unlocked and red while locked.
class ChildUpStarAllAbilityItem : public core::VTRefBehaviour {
 public:
  enum Element { FirstStar = 1, StarCount = 5, Icon = 11, TextLabel = 12 };
  static constexpr int kIconPriority = 50;

  void Init(const Ptr<messages::StudySkill>& skill);

  static void Describe(engine::ComponentRegistry& registry);
};

// Every star ability of a child (scene 6091303), opened from the star-up page: which star level
// brings each one and whether it is unlocked yet.
class ChildUpStarAllAbilityView : public ui::VTSceneViewerNoneResponse {
 public:
  static constexpr int kSceneId = 6091303;
  enum Element { RowParent = 1, RowTemplate = 2, EmptyLabel = 3 };
  enum Key { CloseKey = 900 };

  std::vector<Ref<ChildUpStarAllAbilityItem>> childUpStarAllAbilityItems;

  void Init(const Ptr<messages::ChildrenAdvanceInfo>& advance);
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);
};

}  // namespace vt::family
