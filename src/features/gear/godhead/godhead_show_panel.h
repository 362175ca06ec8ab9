#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec4.hpp>

#include "app/events/event_param.h"
#include "base/callback.h"
#include "base/list.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "core/components/vt_ref_thrift_behaviour.h"
#include "protocol/general/artifact_and_hexagram.h"
#include "protocol/item/artifact_forging.h"

namespace vt::engine {
class ComponentRegistry;
class Outline;
class SceneObject;
}  // namespace vt::engine

namespace vt::messages {
class VTQ_WuQiBagResponse;
}

namespace vt::gear {

// One row of the godhead screen's group list: the group's name and the artifact it wears on the
// part chosen last.
class GodheadShowMenuItem : public core::VTRefBehaviour {
 public:
  enum Element { NameLabel = 2, PartLabel = 100 };
  Ptr<messages::GeneralArtifactGroup> Resp;
  Callback<void(Ref<GodheadShowMenuItem>)> OnClickItem;
  int32_t defaultPart = 0;

  void Init(const Ptr<messages::GeneralArtifactGroup>& group);
  void SetDefaultPart(int32_t part);
  void SetButtonState(bool isSelect);
  // Runs the row's button as a tap would.
  void OnToggleClick();
  void OnFunction(int code);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }

  static void Describe(engine::ComponentRegistry& registry);

 private:
  void ShowPart();
};

// The equip tab of the godhead screen: the groups (a general each, or the group without one),
// the chosen group's general with his model and godhead effects, and per body part the artifact
// worn there as its outlined model. An artifact tapped in the bag opens the operation view with
// an equip button; the worn one opens to be looked at; a button takes it off.
class GodheadShowPanel : public core::VTRefThriftBehaviour<messages::VTQ_ArtifactMakeResponse> {
 public:
  using Item = Ptr<messages::VTQ_WuQiBagResponse>;
  static constexpr int32_t kComponentId = 6812010;
  static constexpr int16_t kArtifactResponse = 391;
  static constexpr int32_t kNoGeneralGroup = -999;
  enum Element {
    GroupList = 1,
    GroupName = 2,
    LoadedPart = 3,
    WaitingPart = 4,
    Portrait = 5,
    FightingLabel = 6,
    RowTemplate = 10,
    ItemArea = 100,
    ModelStage = 101,
    EmptyMark = 200,
    ItemName = 201,
    ItemModelMount = 202,
    TakeOffButton = 300,
    OpenButton = 301,
    FirstPartToggle = 400,
    GeneralPartAnimations = 450,
    AreaPartAnimations = 460,
    EquippedAnimation = 500,
    TakenOffAnimation = 501
  };
  enum Key { TakeOffKey = 100, OpenKey = 101, FirstPartKey = 500 };
  enum Request : int8_t {
    GroupsRequest = 0,
    GroupRequest = 1,
    EquipRequest = 14,
    UnequipRequest = 15,
    BagItemRequest = 19
  };
  enum Answer : int8_t { GroupsAnswer = 0, GroupAnswer = 1, EquipAnswer = 14, UnequipAnswer = 15 };
  static constexpr int kDefaultPartConst = 10409;
  static constexpr int kOutlineColours = 10407;
  static constexpr int kArtifactTitle = 6232;
  static constexpr int kRowSize = 10;
  static constexpr int64_t kFightingThreshold = 99999;
  static constexpr float kOutlineDelay = 0.2f;
  static constexpr float kEmptyMarkDelay = 0.3f;

  std::vector<Ref<GodheadShowMenuItem>> menuItems;
  Ref<GodheadShowMenuItem> currentSelectItem;
  Ptr<messages::GeneralArtifactGroup> currentSelectData;
  glm::vec4 weaponColor{1, 1, 1, 1};
  List<Item> currentequipDatas;
  std::optional<int32_t> currentSelectPart;
  bool _isInit = false;
  Ref<engine::Outline> _ho;

  void OnFunction(int code);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }
  void ComponentLoadFinish();
  void SetModelData(bool playAnim);
  void Clear() {}

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnStart() override;
  void _OnEable() override;
  void _OnDisable() override;
  void _OnDestroy() override;
  void _OnInit() override;

 private:
  void ShowGroups(const messages::VTQ_ArtifactMakeResponse& answer);
  void ShowGeneral(const messages::VTQ_ArtifactMakeResponse& answer);
  void SelectGroup(Ref<GodheadShowMenuItem> row);
  void SelectPart(int32_t part);
  void ShowWorn(const Item& found);
  void OnModelLoaded(Ref<engine::SceneObject> model);
  void OpenWorn();
  Ptr<app::OutEventParam> OnCellTapped(const Ptr<app::InputEventParam>& param);
  // Each model load knows the display it was asked for; a later one makes it stale.
  int modelSerial_ = 0;
};

}  // namespace vt::gear
