#pragma once

#include <any>
#include <cstdint>
#include <vector>

#include "app/events/event_param.h"
#include "base/list.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_thrift_behaviour.h"
#include "protocol/general/growth_line.h"
#include "resources/dialogs/abstract_dialog_view.h"
#include "state/general_mgr.h"
#include "ui/framework/components/generals/general_pages.h"
#include "ui/framework/screens/vt_ref_component_view.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class VTQGeneralSkillReviewSkillItem;
}

namespace vt::generals {

// One growth line of a general: its name, its skills, and its button, which runs the line's goto
// once the general's level opens the line. It follows its general's level in the store.
class VTQGeneralSkillReviewSkillGroup
    : public core::VTRefThriftBehaviour<messages::GrowthLineResponse>,
      public state::IGeneralUpdateListener {
 public:
  enum Element {
    SizedWidget = 1,
    NameLabel = 2,
    LockLabel = 3,
    GotoButton = 4,
    SkillGrid = 5,
    OneRowHeight = 6,
    FourthKindCellWidth = 8,
    SkillTemplate = 10,
  };
  enum Key { GotoKey = 4 };
  static constexpr int kLockText = 23002;
  static constexpr int32_t kButtonGuideBase = 1600021900;
  static constexpr int kDefaultPerLine = 5;
  static constexpr float kDefaultRowHeight = 110;

  int32_t GeneralId = 0;
  bool IsOpen = false;
  std::vector<Ref<ui::VTQGeneralSkillReviewSkillItem>> items;
  bool IsActived() const;

  void UpdateGeneralLevel(int32_t generalLevel);
  void UpdateRect();
  void _OnFunction(int keyEvent) override;

  void UpdateGeneralAttribute(const std::any& val, const std::any& oldVal, int32_t key,
                              int32_t attributeType,
                              state::AttributeValueType attributeValueType) override;
  void UpdateItem(const Ptr<state::VTGeneralItem>&, int32_t, core::EUpdateType) override {}
  void UpdateItemList(const Map<int32_t, Ptr<state::VTGeneralItem>>&) override {}

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnDestroy() override;
  void _OnInit() override;
};

// The skill review of a general (component 16000211, the detail hub's key 19): every skill the
// general has or can gain, by growth line; a line above the general's level is locked. The lines
// come from the general store, which asks the server for them once.
class VTQGeneralSkillReviewPage : public ui::VTRefComponentView, public ui::IGeneralPage {
 public:
  static constexpr int32_t kComponentId = 16000211;
  enum Element {
    TotalLabel = 1,
    ScrollPanel = 10,
    GroupList = 11,
    GroupTemplate = 100,
    OpenAnimation = 500
  };
  static constexpr int kTotalText = 23001;
  static constexpr int8_t kLoadLines = 1;
  static constexpr float kScrollDelay = 0.1f;

  std::vector<Ref<VTQGeneralSkillReviewSkillGroup>> items;

  void SetGeneral(const Ptr<messages::VTQ_GeneralResponse>& general) override;
  void OnForceground() override;
  const Ptr<messages::VTQ_GeneralResponse>& General() const { return general_; }
  bool IsUpdate() const { return isUpdate; }
  void Init();
  void UpdateSkillList(const List<Ptr<messages::GrowthLineResponse>>& list);

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnDestroy() override;

 private:
  Ptr<app::OutEventParam> OnGrowthLines(const Ptr<app::InputEventParam>& param);
  void Reposition();

  Ptr<messages::VTQ_GeneralResponse> general_;
  bool isUpdate = false;
};

// The dialog of one skill of a growth line (component 78012): its icon, name, kind, level and
// description, and the button that runs the line's goto while the line is open.
class VTQGeneralSkillReviewSkillDialog : public resources::AbstractDialogView {
 public:
  static constexpr int32_t kComponentId = 78012;
  enum Element {
    NameLabel = 1,
    IconTexture = 2,
    LevelLabel = 3,
    LevelMark = 4,
    TypeLabel = 5,
    HiddenPart = 6,
    DescLabel = 10,
    GotoButton = 11,
  };
  enum Key { GotoKey = 11 };

  void _OnInit() override;
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);
};

}  // namespace vt::generals
