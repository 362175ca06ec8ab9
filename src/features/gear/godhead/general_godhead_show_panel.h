#pragma once

#include <cstdint>

#include <glm/vec4.hpp>

#include "base/callback.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "core/components/vt_ref_thrift_behaviour.h"
#include "features/gear/gear.h"
#include "protocol/item/artifact_forging.h"
#include "ui/framework/components/generals/general_pages.h"

namespace vt::engine {
class ComponentRegistry;
class Outline;
class SceneObject;
}  // namespace vt::engine

namespace vt::messages {
class VTQ_GeneralResponse;
class VTQ_WuQiBagResponse;
}  // namespace vt::messages

namespace vt::gear {

// The two godhead slots of a general.
enum class GodHeadWeaponPart : int8_t { Right = 1, Left = 2 };

// One body part of the general's godhead page: the artifact worn there as its model, outlined
// in its quality's colour, with its name, the replace and take-off buttons; or the empty mark
// that opens the bag for the part.
class GeneralGodheadItem : public core::VTRefBehaviour {
 public:
  enum Element {
    ModelMount = 1,
    NameLabel = 2,
    CellButton = 4,
    ReplaceButton = 5,
    TakeOffButton = 6,
    EmptyMark = 7,
    EquipEffect = 8
  };
  enum Key { OperateKey = 100, ChooseKey = 101, TakeOffKey = 102, ReplaceKey = 103 };
  enum Request : int8_t { OperationDataRequest = 21 };
  static constexpr int kEmptyText = 6248;
  static constexpr int kNameColours = 100014;
  static constexpr int kModelScales = 100058;
  static constexpr int kDefaultModelScale = 60;
  static constexpr int kOutlineColours = 10407;
  static constexpr float kOutlineDelay = 0.2f;

  using Item = Ptr<messages::VTQ_WuQiBagResponse>;

  // The part this cell stands for, set on the cell in its template.
  int part = static_cast<int>(GodHeadWeaponPart::Right);
  Callback<void(Item, GodHeadWeaponPart, bool)> OnClcikItem;
  Callback<void(Item)> OnUnEequip;
  Ref<engine::Outline> _ho;
  glm::vec4 weaponColor{1, 1, 1, 1};

  const Item& Resp() const { return resp_; }
  void Init(const Item& data);
  void PlayerEffect();
  void OnHighlightable();
  void OffHighlightable();
  void OnFunction(int code);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }

  static void Describe(engine::ComponentRegistry& registry);

 private:
  void OnModelLoaded(Ref<engine::SceneObject> model);
  Item resp_;
  // Each load knows the artifact it was asked for; a later Init makes it stale.
  int loadSerial_ = 0;
};

// The godhead page of the general detail hub (component 16000212, key 20): the general's model
// with his artifacts' effects and one cell per body part. A worn artifact opens the operation
// view (with a pending recast result when the server has one); an empty part or the replace
// button opens the general's godhead bag for that part; the take-off button unequips.
class GeneralGodheadShowPanel
    : public core::VTRefThriftBehaviour<messages::VTQ_ArtifactMakeResponse>,
      public ui::IGeneralPage {
 public:
  static constexpr int32_t kComponentId = 16000212;
  static constexpr int kHubKey = 20;
  static constexpr int kHubMount = 200;
  static constexpr int16_t kArtifactResponse = 391;
  enum Element {
    RightCell = 1,
    LeftCell = 2,
    MountedModelMount = 10,
    ModelStage = 101,
    TurnLeftAnimation = 460,
    TurnRightAnimation = 461
  };
  enum Key { TurnKey = 100, SmithyKey = 200, BagKey = 201 };
  enum Answer : int8_t {
    LoadAnswer = 1,
    ChangedAnswer = 13,
    EquipAnswer = 14,
    UnequipAnswer = 15,
    OperationDataAnswer = 21
  };
  enum Request : int8_t { LoadRequest = 1, UnequipRequest = 15 };
  static constexpr int16_t kShopRequestType = 0;
  static constexpr int32_t kSmithyShopType = 36;
  static constexpr int kBagGotoText = 9020;
  static constexpr int kOperationTitle = 6232;

  using Item = GeneralGodheadItem::Item;
  using Costs = GodheadOperationSettings::Costs;

  Ptr<messages::VTQ_GeneralResponse> _general;
  Item _current;
  GodHeadWeaponPart _part = GodHeadWeaponPart::Right;
  Item _ident;
  GodHeadWeaponPart defaultRotation = GodHeadWeaponPart::Left;
  // The stage's turn when the page was made: a rebuilt model faces as the first one did.
  glm::quat _firstDir{1, 0, 0, 0};

  void SetGeneral(const Ptr<messages::VTQ_GeneralResponse>& general) override;
  void OperationData(Item data, GodHeadWeaponPart part, bool isNoRequest);
  void OpenGeneralGodheadBagView(Item data);
  void UnEquip(Item data);
  void OnFunction(int code);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }

  // What the operation view shows for the artifact chosen on the page, with or without a
  // pending recast result.
  GodheadOperationSettings OperationSettings();

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnDestroy() override;
  void _OnEable() override;
  void _OnDisable() override;
  void _OnInit() override;

 private:
  Ref<GeneralGodheadItem> Cell(int part);
  void ShowCells(const messages::VTQ_ArtifactMakeResponse& answer);
  void RebuildModel(const messages::VTQ_ArtifactMakeResponse& answer);
  // Answers to the page's own loads, unequips and its bag's equips still to come.
  int awaitedAnswers_ = 0;
};

}  // namespace vt::gear
