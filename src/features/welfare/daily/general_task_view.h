#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/list.h"
#include "base/map.h"

#include "core/components/vt_ref_behaviour.h"
#include "protocol/general/target.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class ResourcePrefabControl;
class VTGeneralIconItem;
class VTGeneralAbstractItem;
}  // namespace vt::ui

namespace vt::welfare {

// One target line of a general target set: its description, progress and done mark.
class GeneralTaskItem : public core::VTRefBehaviour {
 public:
  static constexpr int kComponentId = 700010201;
  enum Element { DescLabel = 1, ProgressLabel = 2, DoneMark = 3 };
  enum State : int32_t { Finished = 1, Done = 2 };
  static constexpr int kPlainFormat = 8001;
  static constexpr int kFinishedDescFormat = 8002;
  static constexpr int kFinishedProgressFormat = 8003;

  Ptr<messages::VTQ_GeneralTarget> Response;

  void Init(const Ptr<messages::VTQ_GeneralTarget>& target);
};

// One set of general targets the server hands out: its target lines with their progress, the
// player's strongest generals, the set's reward and its claim button.
class GeneralTaskView : public ui::VTSceneViewer<messages::VTQ_GeneralTargetResponse> {
 public:
  static constexpr int kSceneId = 60738;
  enum Element {
    RewardMount = 1,
    GeneralTable = 2,
    LineParent = 3,
    ClaimButton = 100,
    CloseButton = 900
  };
  enum Key { ClaimKey = 100 };
  enum RespType : int8_t { Fill = 0, Closing = 1 };
  enum Operation : int8_t { AskSet = 0, ClaimSet = 1 };
  static constexpr int kClaimTexts[] = {6008, 6009, 6010};
  static constexpr int32_t kClaimable = 1;
  static constexpr float kIconScale = 0.85f;
  static constexpr int kIconCard = 100020000;

  // `command` with every "{0}" replaced by the general's id.
  static std::string GeneralCommand(std::string command, int32_t generalId);

  void HandleGotoExtraEvent(int extraId) override;
  // `count` empty general icons under the generals' table, laid out once the last has come.
  void LoadEmptySite(int count);
  void OnFunction();
  void _OnFunction(int keyEvent) override;
  const std::vector<Ref<ui::VTGeneralIconItem>>& Icons() const { return icons_; }
  const std::vector<Ref<GeneralTaskItem>>& Lines() const { return items; }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;

 private:
  void ShowRewards(const messages::VTQ_GeneralTargetResponse& reply);
  void ShowClaim(const messages::VTQ_GeneralTargetResponse& reply);
  void ShowGenerals();
  void OnGeneralTapped(Ref<ui::VTGeneralAbstractItem> icon);

  Ref<ui::ResourcePrefabControl> control;
  bool loadingAwards_ = false;
  std::vector<Ref<GeneralTaskItem>> items;
  std::vector<Ref<ui::VTGeneralIconItem>> icons_;
  std::vector<Ref<ui::VTGeneralIconItem>> emptySites_;
  // Which showing of the generals the icons on their way belong to.
  int generalsShown_ = 0;
};

}  // namespace vt::welfare
