#pragma once

#include <cstdint>
#include <vector>

#include "core/components/vt_ref_behaviour.h"
#include "features/activities/hub/i_activity_data.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class OperationConcreteActivityItem;
class ResourcePrefabControl;
}  // namespace vt::ui

namespace vt::activities {

// The hub's panels implement the hub's interface on a component of their own object.
class ActivityPanelBase : public core::VTRefBehaviour, public IActivityData {
 public:
  void OnUpdateData(const ActivityEntry&) override {}
  Ref<engine::SceneObject> GetSceneObject() override { return Ref<engine::SceneObject>(&Object()); }
};

// The hub's list of quests (component 6701002): a row per quest of the group; a claimed quest's
// row flies out, and the list closes up once the last fly-out has ended.
class OperationalActivityPanelOne : public ActivityPanelBase {
 public:
  static constexpr int kComponentId = 6701002;
  static constexpr int kRowComponent = 670100201;
  enum Element { RowTable = 1, RowScroll = 2 };

  std::vector<Ref<ui::OperationConcreteActivityItem>> items;
  int playCount = 0;

  void OnData(const ActivityGroup& group) override;
  ActivityEntry GetLocalData(int32_t questId) override;

 private:
  void CloseUp();
  ActivityGroup shown;
};

// The hub's panel of one quest with its rewards (component 6701003); Three (6701004) shows one
// without rewards. A confirmed claim of the quest hides the panel.
class OperationalActivityPanelTwo : public ActivityPanelBase {
 public:
  static constexpr int kComponentId = 6701003;
  enum Element { DescLabel = 1, AwardMount = 2 };
  static constexpr float kAwardScale = 0.8f;

  Ref<ui::ResourcePrefabControl> ctrl;
  ActivityEntry cur;

  void OnData(const ActivityGroup& group) override;
  ActivityEntry GetLocalData(int32_t questId) override;
  void OnFunction(int keyEvent);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }

 protected:
  virtual int DescElement() const { return DescLabel; }
  virtual bool ShowsAwards() const { return true; }

 private:
  bool awardsLoading = false;
};

class OperationalActivityPanelThree : public OperationalActivityPanelTwo {
 public:
  static constexpr int kComponentId = 6701004;
  enum Element { ThreeDescLabel = 6 };

 protected:
  void _OnAwake() override;
  int DescElement() const override { return ThreeDescLabel; }
  bool ShowsAwards() const override { return false; }
};

void DescribeQuestPanels(engine::ComponentRegistry& registry);

}  // namespace vt::activities
