#pragma once

#include <cstdint>
#include <vector>

#include "base/callback.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::messages {
class StudySkill;
class VTQ_GeneralSkillResponse;
}  // namespace vt::messages

namespace vt::family {

class ChildSkillItem;

// One slot of the slot overview: the ability with its master, or the slot's number while it is
// open and empty, or the level that opens it.
class ChildSkillPreviewItem : public core::VTRefBehaviour {
 public:
  enum Element {
    AbilityGroup = 1,
    NameLabel = 2,
    Icon = 4,
    DescLabel = 5,
    TypeLabel = 6,
    EmptyLabel = 100,
    LockedLabel = 200
  };
  static constexpr int32_t kEmptyText = 7095;
  static constexpr int32_t kLockedText = 22013;

  int32_t Index = 0;

  void Init(const Ptr<messages::VTQ_GeneralSkillResponse>& slot);

  static void Describe(engine::ComponentRegistry& registry);
};

// The slot overview (scene 6091301): every ability slot of a child; button 100 closes it and
// leads on to the study screen when the opener gave it that way.
class ChildAllAbilityView : public ui::VTSceneViewerNoneResponse {
 public:
  static constexpr int kSceneId = 6091301;
  enum Element { RowParent = 1, RowTemplate = 2 };
  enum Key { ModifyKey = 100, CloseKey = 900 };

  std::vector<Ref<ChildSkillPreviewItem>> childSkillPreviewItems;
  Callback<void()> OnModify;

  void Init(const std::vector<Ref<ChildSkillItem>>& slots);
  void OnFunction(int keyEvent);
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);
};

// One star ability in detail (scene 6091304): name, description, icon and, while it is not yet
// obtained, the stars that bring it.
class ChildAbilityDetailView : public ui::VTSceneViewerNoneResponse {
 public:
  static constexpr int kSceneId = 6091304;
  enum Element {
    FirstStar = 1,
    StarCount = 5,
    NameLabel = 10,
    DescLabel = 11,
    NotObtainedMark = 12,
    Icon = 13
  };
  enum Key { CloseKey = 900 };

  void Init(const Ptr<messages::StudySkill>& ability);
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);
};

}  // namespace vt::family
