#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/callback.h"
#include "base/list.h"
#include "base/map.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::messages {
class StudySkill;
class VTQ_GeneralResponse;
class VTQ_GeneralSkillResponse;
class VTQ_ResourceResponse;
}  // namespace vt::messages

namespace vt::ui {
class ItemCellView;
class VTUIBackground;
}  // namespace vt::ui

namespace vt::family {

class ChildSkillItem;

// The ability in a slot as the server has it beside the one the player put there.
using SlotChange =
    std::pair<Ptr<messages::VTQ_GeneralSkillResponse>, Ptr<messages::VTQ_GeneralSkillResponse>>;

// One changed slot of the save dialog: old and new ability with their kinds, a note when the new
// one comes from another child, and how much of its cost the player's stock still covers.
class ChildSaveAbilityItem : public core::VTRefBehaviour {
 public:
  enum Element {
    OldIcon = 2,
    OldType = 3,
    CostArea = 4,
    NewIcon = 102,
    NewType = 103,
    WarningLabel = 201,
    CostGrid = 202
  };
  static constexpr int32_t kOtherChildText = 7096;
  static constexpr float kCostScale = 0.55f;

  std::vector<Ref<ui::ItemCellView>> itemDatas;

  void Init(const SlotChange& change, const List<Ptr<messages::StudySkill>>& picked,
            Map<std::string, int64_t>& stock);

  static void Describe(engine::ComponentRegistry& registry);
};

// The save dialog (scene 6091302): the slots whose ability changed in this visit, old beside new,
// with their cost; save sends them all, abandon drops them when the study screen is left.
class ChildSaveAbilityView : public ui::VTSceneViewerNoneResponse {
 public:
  static constexpr int kSceneId = 6091302;
  enum Element { RowParent = 1, RowTemplate = 2, StayNote = 30, AbandonNote = 31 };
  enum Key { SaveKey = 100, AbandonKey = 101, CloseKey = 900 };

  std::string _costTip;
  Callback<void()> OnSave;
  Callback<void()> OnAbandon;
  std::vector<Ref<ChildSaveAbilityItem>> childSaveAbilityItems;
  List<Ptr<messages::VTQ_ResourceResponse>> TopResources;

  void Init(const std::vector<Ref<ChildSkillItem>>& slots,
            const Ptr<messages::VTQ_GeneralResponse>& child,
            const List<Ptr<messages::VTQ_ResourceResponse>>& costs,
            const List<Ptr<messages::StudySkill>>& picked);
  void OnFunction(int keyEvent);
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnDestroy() override;
  void OnLoadedBackgroundComp(ui::VTUIBackground& background) override;

 private:
  void AddTopResources();
  bool _topAdded = false;
};

}  // namespace vt::family
