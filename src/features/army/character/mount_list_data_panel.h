#pragma once

#include <cstdint>
#include <vector>

#include "app/events/event_param.h"
#include "base/map.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "protocol/item/lord_mount.h"
#include "protocol/item/mount_skin.h"
#include "protocol/item/player_mount.h"
#include "ui/framework/screens/vt_ref_component_view.h"
#include "ui/framework/screens/vt_scene_viewer_forms.h"

namespace vt::ui {
class ConsumablePrefabControl;
class MountAttributeItem;
}  // namespace vt::ui

namespace vt::army {

// One mount skin in the skin list: its icon (grey until activated), its taming level, its name
// and who rides it. A press chooses it.
class MountSkinItem : public core::VTRefBehaviour {
 public:
  enum Element { RiderLabel = 1, IconSprite = 2, LockedMark = 3, TameLabel = 4, NameLabel = 5 };
  enum Key { PressKey = 100 };

  Ptr<messages::VTQ_MountsSkinResponse> MountsSkinResponse;
  Callback<void(Ref<MountSkinItem>)> OnSelectItem;

  void Init(const Ptr<messages::VTQ_MountsSkinResponse>& skin, int openType);
  void UpdateData(const Ptr<messages::VTQ_MountsSkinResponse>& skin);
  void SetRider(const std::string& text);
  void OnFunction();
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);
};

// The mount skin list (scene 1600021501): every skin with its state and rider, the chosen skin's
// model, taming level, experience and team attributes. It serves the player (from the mounts
// tab) or one general (from the general's mount page): activate, ride or take off, and go on to
// training and swapping.
class MountListDataPanel
    : public ui::VTSceneViewerDoubleResponse<messages::VTQ_PlayerMountsResponse,
                                             messages::VTQ_MountsAllResponse> {
 public:
  static constexpr int kSceneId = 1600021501;
  static constexpr int kRiddenEvent = 6820116;
  static constexpr int kTakenOffEvent = 6820117;
  static constexpr int kPlayerNameText = 22816;
  static constexpr int kRiderText = 22817;
  static constexpr int kTameText = 7017;
  static constexpr int32_t kPlayerRider = -1;
  static constexpr int32_t kNoRider = 0;
  static constexpr int kRendererOrder = 3;
  static constexpr float kScrollStrength = 6.0f;
  enum OpenTypes { FromMountsTab = 1, FromGeneralPage = 2 };
  enum State : int8_t { NotActivated = 0, Activated = 1, InUse = 2 };
  enum Element {
    Grid = 1,
    SkinName = 2,
    TameLabel = 3,
    ExpLabel = 4,
    ExpBar = 5,
    ActivatedPart = 6,
    AttributeList = 7,
    AttributeTemplate = 8,
    AddedLabel = 9,
    CellTemplate = 10,
    RideButton = 11,
    RiddenButton = 12,
    TrainButton = 13,
    SwapButton = 14,
    ActivateButton = 15,
    CostMount = 16,
    SkinPicture = 17,
    ActivateGroup = 20,
    ScrollPanel = 30,
    SelectionMark = 100,
    ModelParent = 999,
  };
  enum Key { TrainKey = 100, RideKey = 101, SwapKey = 102, ActivateKey = 103 };
  enum RespType : int8_t { ListAnswer = 1, RideAnswer = 2 };
  static constexpr int8_t kRideRequest = 2;
  static constexpr int8_t kActivateRequest = 3;

  int32_t GeneralId() const { return generalId_; }
  void SetGeneralId(int32_t id) { generalId_ = id; }
  int32_t OpenType() const { return openType_; }
  void SetOpenType(int32_t type) { openType_ = type; }
  int32_t CurrentMountId = 0;

  std::vector<Ref<MountSkinItem>> mountSkins;
  List<Ptr<messages::VTQ_MountsSkinResponse>> _skinList;
  Ptr<messages::VTQ_MountsSkinResponse> _mountSkin;
  Ref<MountSkinItem> current;
  Map<int32_t, Ref<engine::SceneObject>> mountDict = Map<int32_t, Ref<engine::SceneObject>>::Make();
  Ref<engine::SceneObject> model;
  std::vector<Ref<ui::MountAttributeItem>> items;
  Ref<ui::ConsumablePrefabControl> control;
  int rendererCount = -1;
  bool isEffectReadyFinish = false;

  void SelectItem(Ref<MountSkinItem> child);
  void LoadMountData(const Ptr<messages::VTQ_MountsSkinResponse>& skin);
  void UpdateData(const Ptr<messages::VTQ_MountsSkinResponse>& skin);
  void OnFunction(int code);
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnInit() override;
  void _OnInit2() override;
  void Update() override;
  void _OnDestroy() override;

 private:
  void BindList();
  void RideResult(const List<Ptr<messages::VTQ_MountsSkinResponse>>& skins);
  void ShowRideButtons(bool ridden);
  void ShowCosts(const List<Ptr<messages::VTQ_ResourceResponse>>& costs);
  std::string RiderText(int32_t generalId, bool playerWhenUnknown) const;
  Ptr<app::OutEventParam> OnTrained(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnTrainingCleared(const Ptr<app::InputEventParam>& param);

  int32_t generalId_ = kPlayerRider;
  int32_t openType_ = FromMountsTab;
  bool loadingCosts_ = false;
};

// The skin list as a panel inside another screen: the skins, the chosen one's model, bonus text
// and cost, and one button for its state (activate, ride, take off).
class MountListPanel : public ui::VTRefComponentView {
 public:
  static constexpr int kComponentId = 6802203;
  enum Element {
    Grid = 1,
    CostMount = 2,
    AddedLabel = 3,
    UpdateGroup = 4,
    CellTemplate = 10,
    SelectionMark = 100,
    ActivateButton = 200,
    RideButton = 201,
    TakeOffButton = 202,
    ModelParent = 999,
    ShowGroup = 1000,
    HideGroup = 1001,
  };
  enum Key { ActivateKey = 100, RideKey = 101, TakeOffKey = 102 };
  static constexpr int8_t kActivateRequest = 3;
  static constexpr int8_t kUseRequest = 6;

  std::vector<Ref<MountSkinItem>> mountSkins;
  Ref<MountSkinItem> current;
  Map<int32_t, Ref<engine::SceneObject>> mountDict = Map<int32_t, Ref<engine::SceneObject>>::Make();
  Ref<engine::SceneObject> model;
  Ref<ui::ConsumablePrefabControl> control;
  int rendererCount = -1;
  bool isEffectReadyFinish = false;

  void Init(const List<Ptr<messages::VTQ_MountsSkinResponse>>& mountsSkinResponses);
  void SelectItem(Ref<MountSkinItem> child);
  void UpdateData(const Ptr<messages::VTQ_MountsSkinResponse>& skin);
  void UpdateMountState(const List<Ptr<messages::VTQ_MountsSkinResponse>>& mountsSkinResponses);
  void Hide();
  void OnFunction(int code);
  // The cell's rider line, from its skin's state.
  void ShowRider(MountSkinItem& cell);
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  void ShowButtons();
  void ShowCosts();
  bool loadingCosts_ = false;
};

}  // namespace vt::army
