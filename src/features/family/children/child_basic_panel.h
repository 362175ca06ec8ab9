#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/events/event_param.h"
#include "base/callback.h"
#include "base/list.h"
#include "base/map.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "core/components/vt_ref_thrift_behaviour.h"
#include "features/family/children/child_right_panel.h"
#include "protocol/family/children.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::messages {
class VTQ_GeneralResponse;
class VTQ_GeneralSkillResponse;
class VTQ_ResourceResponse;
}  // namespace vt::messages

namespace vt::ui {
class AttributeLabelItem;
class ConsumablePrefabControl;
}  // namespace vt::ui

namespace vt::family {

class ChildSkillItem;
class ChildUpStarPanel;

// The child's training: its level with the bonuses it gives, its ability slots, and the train or
// advance button with its cost.
class ChildCultivatePanel : public core::VTRefBehaviour {
 public:
  // The training's cost cells, large enough that what they ask reads.
  static constexpr float kCostScale = 0.75f;
  enum Element {
    TrainButton = 5,
    AdvanceButton = 6,
    StudyButton = 7,
    CostMount = 10,
    TitleLabel = 11,
    AttributeParent = 50,
    AttributeTemplate = 51,
    SlotParent = 80,
    SlotTemplate = 81,
    LevelLabel = 100,
    ClanLabel = 101,
    CategoryLabel = 102,
    CategorySprite = 103
  };
  enum Key { TrainKey = 100, AllAbilitiesKey = 101 };
  enum Request : int8_t { TrainReq = 1, AdvanceReq = 2 };
  static constexpr int32_t kClanNames = 100056;
  static constexpr int32_t kCategoryNames = 100054;
  static constexpr int32_t kCategorySprites = 100021;

  List<Ptr<messages::VTQ_GeneralSkillResponse>> _skills;
  std::vector<Ref<ChildSkillItem>> _childSkills;
  Ptr<messages::VTQ_GeneralResponse> _current;
  Callback<void(Ref<ChildSkillItem>)> OnClickSkillItem;
  std::vector<Ref<ui::AttributeLabelItem>> attributeLabelItems;
  Ptr<messages::ChildrenCultureInfo> Resp;
  Ref<ui::ConsumablePrefabControl> control;
  bool _isLoading = false;
  // Slot positions (in the full skill list) that the last update of this child changed.
  std::vector<int32_t> changeIndexes;

  void Init(const Ptr<messages::VTQ_GeneralResponse>& child,
            const Ptr<messages::ChildrenCultureInfo>& culture);
  void UpdateData();
  void OnFunction(int keyEvent);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnDestroy() override;

 private:
  Ptr<app::OutEventParam> OnSkillsChanged(const Ptr<app::InputEventParam>& arg);
  void OnCostChecked(bool covered);
  void OpenAllAbilities();
  void BuildCosts();
};

// The child's first page: the training and the star-up sub-pages, fed by the children's answers.
class ChildBasicPanel : public core::VTRefThriftBehaviour<messages::VTQ_ChildrenResponse>,
                        public IChildRightPanel {
 public:
  enum Element { CultivateMount = 1, StarLevelUpMount = 2, TabButton = 3, EntryAnimation = 100 };
  enum Key { CultivateKey = 100, StarLevelUpKey = 101 };
  enum Request : int8_t { LoadReq = 0 };
  enum Answer : int8_t { LoadAnswer = 0 };
  static constexpr int16_t kChildrenAnswer = 397;
  static constexpr int32_t kSlotCode = 1000000;

  Ptr<messages::VTQ_GeneralResponse> _current;
  List<Ptr<messages::VTQ_ResourceResponse>> topResourceList;
  Map<int32_t, List<int32_t>> skillDict;
  std::string limitJson;

  void Init(const Ptr<messages::VTQ_GeneralResponse>& child) override;
  void PlayAnimation() override;
  void OnFunction(int keyEvent);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }

  Ref<ChildCultivatePanel> Cultivate();
  Ref<ChildUpStarPanel> StarLevelUpPanel();

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnDestroy() override;
  void _OnInit() override;

 private:
  Ptr<app::OutEventParam> OnLeftPanelAnimated(const Ptr<app::InputEventParam>& arg);
  void OpenStudy(Ref<ChildSkillItem> slot);
  void ShowSub(bool cultivate);
  void PressFirstTab();
};

// The child's summed bonuses, with its level, clan and category.
class ChildTotalShowPanel : public core::VTRefThriftBehaviour<messages::VTQ_ChildrenResponse>,
                            public IChildRightPanel {
 public:
  enum Element {
    LevelLabel = 1,
    ClanLabel = 2,
    CategoryLabel = 3,
    CategorySprite = 4,
    AttributeTemplate = 5,
    AttributeParent = 6
  };
  enum Request : int8_t { TotalReq = 7 };

  Ptr<messages::VTQ_GeneralResponse> _current;
  std::vector<Ref<ui::AttributeLabelItem>> attributeLabelItems;

  void Init(const Ptr<messages::VTQ_GeneralResponse>& child) override;
  void PlayAnimation() override {}

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnDestroy() override;
  void _OnInit() override;
};

// Whether an answer of the children may be shown for `child`: an answer that names another child
// came for a child the player has stepped away from.
bool AnswerIsFor(const messages::VTQ_ChildrenResponse& answer,
                 const Ptr<messages::VTQ_GeneralResponse>& child);

// The clan, category name and category sprite of a child, the same on each child page.
void ShowChildKind(core::IVTRefData& table, const messages::VTQ_GeneralResponse& child,
                   int clanLabel, int categoryLabel, int categorySprite);

}  // namespace vt::family
