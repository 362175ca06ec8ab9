#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/callback.h"
#include "base/list.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "features/gear/gear.h"
#include "protocol/item/artifact_forging.h"
#include "ui/framework/buttons/vt_guide_notify.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::mail {
class ContactsItem;
class EmailContactsPanel;
}  // namespace vt::mail

namespace vt::messages {
class VTQ_WuQiDetailResponse;
}

namespace vt::ui {
class ConsumablePrefabControl;
class ItemCellView;
}  // namespace vt::ui

namespace vt::gear {

// The godhead operation view (scene 6812001): one artifact or plan with its attributes, a second
// one beside it in a sliding node (a recast result or the worn artifact), its costs and up to
// sixteen buttons. Its openers decide what it shows (GodheadOperationSettings); the view carries
// out the button pressed: a godhead request, an event for the panel that opened it, one of the
// opener's callbacks or a further dialog. Godhead answers that reach it while open update its
// costs and success ratio, and a recast answer switches it to the recast layout.
class GodheadOperationView : public ui::VTSceneViewer<messages::VTQ_ArtifactMakeResponse> {
 public:
  static constexpr int kSceneId = kGodheadOperationScene;
  enum Element {
    FirstButton = 1,
    LastButton = 16,
    ConsumeParent = 20,
    SecondConsumeParent = 22,
    ConsumeRow = 24,
    SecondConsumeRow = 25,
    SecondNode = 51,
    AttributeLabel = 100,
    ConsumeMount = 101,
    PlanLabel = 102,
    ItemMount = 150,
    NameLabel = 151,
    ArmsLabel = 152,
    IdentifyStateLabel = 153,
    BodyPartLabel = 154,
    BuildNameGroup = 160,
    BuildNameLabel = 161,
    IdentifyNameGroup = 162,
    IdentifyNameLabel = 163,
    MainNode = 300,
    RecastNode = 301,
    SpecialAttributeLabel = 302,
    RecastNameLabel = 303,
    RecastArmsLabel = 304,
    RecastStateLabel = 305,
    RecastItemMount = 306,
    RecastAttributeLabel = 307,
    RecastBodyPartLabel = 308,
    FirstTitle = 500,
    SecondTitle = 501,
    ContactsMount = 999,
    OpenNodeAnimation = 1002,
    CloseNodeAnimation = 1003,
    CloseButton = 900
  };
  enum Key {
    IdentifyGotoKey = 1,
    EquipKey = 2,
    OperateKey = 3,
    FurnaceKey = 4,
    DetailsKey = 5,
    GiveKey = 6,
    FittingKey = 7,
    RecastKey = 8,
    ViewWithOwnerKey = 9,
    CloseButtonKey = 10,
    BackButtonKey = 11,
    FirstChoiceKey = 12,
    SecondChoiceKey = 13,
    ChangeKey = 14,
    RecastHintKey = 15,
    DetailsTitleKey = 16,
    CloseKey = 900
  };
  enum Request : int8_t {
    GiveRequest = 7,
    ViewWithOwnerRequest = 8,
    RecastRequest = 11,
    FirstChoiceRequest = 12,
    SecondChoiceRequest = 13,
    OperateRequest = 16
  };
  enum Answer : int8_t { ConsumablesAnswer = 3, ForIdentifyAnswer = 10, RecastAnswer = 11 };
  static constexpr int kNotIdentifiedText = 6235;
  static constexpr int kIdentifiedText = 6239;
  static constexpr int kLevelText = 6236;
  static constexpr int kNeedText = 6237;
  static constexpr int kObtainText = 6238;
  static constexpr int kSpecialText = 6240;
  static constexpr int kNoneText = 21407;
  static constexpr int kRecastTitle = 6233;
  static constexpr int kRecastNewVersionTitle = 6234;
  static constexpr int kDetailsTitle = 6231;
  static constexpr int kCannotRecastText = 6256;
  static constexpr int kSecondChoiceQuestion = 6000;
  static constexpr int kIdentifyGotoText = 9016;
  static constexpr int kContactsPanel = 6801903;
  static constexpr int kCostCellPrefab = 100010004;
  static constexpr float kCostCellScale = 0.8f;
  static constexpr int kCostColumns = 3;

  using Item = GodheadOperationSettings::Item;
  using Costs = GodheadOperationSettings::Costs;
  using ItemAction = GodheadOperationSettings::ItemAction;

  Item _itemData;
  Costs _consumeList;
  Ref<ui::ConsumablePrefabControl> _control;
  std::string _successRatio;
  std::optional<int32_t> _userId;
  ItemAction OnCloseInvoke;
  ItemAction OnChange;
  ItemAction OnEquip;
  std::string Tip;
  Ref<ui::ItemCellView> _item;
  Ref<ui::ItemCellView> _recastItem;
  bool isOpen = false;
  bool isOpening = false;

  // Applies an opener's settings, in the order the openers' steps would.
  void Apply(const GodheadOperationSettings& settings);

  void SetFirstTitle(const std::string& text);
  void SetSecondTitle(const std::string& text);
  void ShowPlanLabel(bool show);
  void ShowButton(int id, bool show);
  void ShowSecondNode(bool show);
  void ShowMainNode(bool show);
  void ShowRecastNode(bool show);
  void SetItem(const Item& record);
  void SetItem(const Ptr<messages::VTQ_WuQiDetailResponse>& details);
  void SetRecastItem(const Item& record);
  void SetBottomConsume(const Costs& list, int parentId);
  void SetButtonState(int id, ui::VTUITriggerState state);
  ui::VTUITriggerState GetButtonState(int id);
  void SetTargetUsereId(int32_t userId) { _userId = userId; }
  void OnFunction(int code);
  void _OnFunction(int keyEvent) override;
  void OnBack() override;

  // The texts of an item as the view lists them (elements 100, 302 and 307).
  static std::string AttributeText(const messages::VTQ_WuQiDetailResponse& detail);
  static std::string SpecialAttributeText(const messages::VTQ_WuQiDetailResponse& detail);
  // "[not identified]", "[identified]" or nothing, by the identification state.
  static std::string IdentifyStateText(int8_t identifyState);

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnStart() override;
  void _OnInit() override;
  void _OnDestroy() override;

 private:
  void InitialLayout();
  void ToggleNode();
  void OnNodeToggled(bool opened);
  void RaiseToPanel(int eventId);
  void Send(int8_t reqType, int32_t generalId, int32_t userId);
  int32_t OwnerId() const;
  bool CanRecast() const;
  void Hint(int textId, bool ownList = false);
  void AskSecondChoice();
  void OnSecondChoice(bool confirmed);
  void OpenContacts();
  void GiveTo(Ref<mail::ContactsItem> contact);
  void FillCell(Ref<ui::ItemCellView>& cell, int mountId, const Item& record, bool& loading);
  void BuildCosts(const Ref<ui::ConsumablePrefabControl>& list, const Costs& costs);
  void BuildTypeThreeCosts();

  bool itemLoading_ = false;
  bool recastLoading_ = false;
  bool controlLoading_ = false;
  Costs pendingCosts_;
  Ref<ui::ConsumablePrefabControl> typeThreeCosts_;
  bool typeThreeLoading_ = false;
  bool closing_ = false;
  bool laidOut_ = false;
  Item shownRecast_;
  Ref<mail::EmailContactsPanel> contacts_;
};

}  // namespace vt::gear
