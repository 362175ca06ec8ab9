#pragma once

#include <cstdint>
#include <vector>

#include "app/events/event_param.h"
#include "app/screens/scene_ids.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_thrift_behaviour.h"
#include "protocol/combat/hunting.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class ResourcePrefabControl;
}

namespace vt::pve {

// One monster of a building's drop list: its name, level and the rewards its fights bring.
class IdleAwardItem : public core::VTRefThriftBehaviour<messages::HuntingMonster> {
 public:
  enum Element { NameLabel = 1, LevelLabel = 2, AwardMount = 3 };
  // The item-cell parts no reward cell of the list shows.
  static const std::vector<int> awardItemShow;
  static constexpr int32_t kLevelText = 21410;

  const Ref<ui::ResourcePrefabControl>& RewardCells() const { return rControl; }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;

 private:
  void ShowRewards();

  Ref<ui::ResourcePrefabControl> rControl;
  bool loading = false;
};

// The drop list of a hunting building (scene 69093): every monster hunted there with what a fight
// against it earns. It fills from the controller's drop-list event, not from its bound reply.
class IdleAwardView : public ui::VTSceneViewer<messages::VTQ_HuntingResponse> {
 public:
  static constexpr int kSceneId = app::SceneIds::kIdleAward;
  enum Element { AwardList = 1, ItemCount = 10, ItemTemplate = 100, CloseButton = 900 };
  enum Key { CloseKey = 900 };
  // The recycled rows made when the template does not say how many.
  static constexpr int32_t kDefaultItemCount = 5;

  std::vector<Ref<IdleAwardItem>> items;

  // Argument 0: the monsters; argument 1, when given, the x at which each row places its rewards.
  Ptr<app::OutEventParam> OnInitDropList(const Ptr<app::InputEventParam>& arg);

  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnDestroy() override;
};

}  // namespace vt::pve
