#pragma once

#include <cstdint>
#include <vector>

#include "app/events/event_param.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "protocol/item/player_mount.h"
#include "ui/framework/components/generals/general_pages.h"
#include "ui/framework/screens/vt_ref_component_view.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::messages {
class VTQ_GeneralResponse;
class VTQ_MountsSkinResponse;
}  // namespace vt::messages

namespace vt::ui {
class ConsumablePrefabControl;
class MountAttributeItem;
}  // namespace vt::ui

namespace vt::gear {

// The mount page of the general detail hub (component 16000215, key 22): the general's locked
// mount slot with its unlock cost, the mount he rides with its taming level, experience, team
// attributes and the general on it, or the general alone. It opens the mount list to choose a
// mount and the ridden mount's attribute library.
class GeneralMountPanel : public ui::VTRefThriftComponentView<messages::VTQ_PlayerMountsResponse>,
                          public ui::IGeneralPage {
 public:
  static constexpr int32_t kComponentId = 16000215;
  static constexpr int kHubKey = 22;
  static constexpr int kHubMount = 220;
  static constexpr int16_t kMountsResponse = 420;
  enum Element {
    NameLabel = 1,
    LevelLabel = 2,
    ExpLabel = 3,
    MountPart = 4,
    AttributeList = 5,
    AttributeTemplate = 6,
    ExpBar = 7,
    TameLabel = 8,
    AttributePart = 9,
    ModelStage = 10,
    LibraryButton = 11,
    EmptyStage = 20,
    Body = 100,
    RiddenPart = 101,
    LockedPart = 200,
    CostMount = 202,
    NoMountPart = 300,
    GeneralSurface = 301,
    NoMountLevel = 302
  };
  enum Key { ListKey = 100, UnlockKey = 101, LibraryKey = 102 };
  enum Request : int8_t { LoadRequest = 0, ListRequest = 1, LibraryRequest = 6, UnlockRequest = 8 };
  enum Answer : int8_t { LoadAnswer = 0, UnlockAnswer = 8 };
  static constexpr int kTameText = 7017;
  static constexpr int kTameText2 = 22819;
  static constexpr int kListOpenType = 2;
  static constexpr int kTrainingType = 1;

  std::vector<Ref<ui::MountAttributeItem>> items;
  int32_t mountId = 0;
  int32_t currentLevel = 0;
  Ptr<messages::VTQ_GeneralResponse> _generalResponse;
  int32_t MountsSkinId = 0;
  Ref<ui::ConsumablePrefabControl> costs;

  void SetGeneral(const Ptr<messages::VTQ_GeneralResponse>& general) override;
  void OnFunction(int keyEvent);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnDestroy() override;
  void _OnInit() override;

 private:
  void ShowMountData(const Ptr<messages::VTQ_MountsSkinResponse>& record);
  void LoadModel(const Ptr<messages::VTQ_MountsSkinResponse>& record);
  void ShowNoMount();
  void ShowLocked(const messages::VTQ_PlayerMountsResponse& answer);
  int32_t GeneralId() const;
  Ptr<app::OutEventParam> OnChanged(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnRidden(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnTakenOff(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnSwapped(const Ptr<app::InputEventParam>& param);
  bool costsLoading_ = false;
};

}  // namespace vt::gear
