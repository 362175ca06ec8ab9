#pragma once

#include <cstdint>

#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "core/services/vt_services.h"
#include "features/army/army_screens.h"
#include "protocol/general/soldier_training.h"

namespace vt::engine {
class ComponentRegistry;
class SceneObject;
}  // namespace vt::engine

namespace vt::pve {

class SoldierTrainDialog;
class SoldierTrainPage;

// A soldier type's button on the training page: its name, training level and a mark while it
// can be raised; a tap opens its training.
class SoldierTrainButton : public core::VTRefBehaviour {
 public:
  enum Element { NameLabel = 1, LevelLabel = 2, UpgradeMark = 3 };
  enum Key { ChooseKey = 1 };

  Ptr<messages::VTQ_PlayerSoldiersTrainTypeResponse> Data;

  void SetData(const Ptr<messages::VTQ_PlayerSoldiersTrainTypeResponse>& type);
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);
};

// The attributes the training has given one soldier type in all, with a toggle per type.
class SoldierTrainAttrDialog : public core::VTRefBehaviour {
 public:
  enum Element { TotalAttrLabel = 1, SoldierAttrLabels = 11, FirstToggle = 21 };
  enum Key { FirstToggleKey = 21, BackKey = 900 };
  static constexpr int kAttrLabels = 8;
  static constexpr int kTypes = 5;
  static constexpr int32_t kNoTotalText = 6039;
  // An all-attributes text this short says nothing.
  static constexpr int kShortestTotal = 2;

  Ref<SoldierTrainPage> ParentViewer;
  Ptr<messages::VTQ_PlayerSoldiersTrainAttResponse> Data;

  void SetData(const Ptr<messages::VTQ_PlayerSoldiersTrainAttResponse>& attributes);
  void OnClickToggle(int32_t type);
  void OnBack() override;
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 private:
  void ClearLabels();
};

// The troop-training page of the lord's hall: one button per soldier type, the training dialog
// of the type chosen and, over it, the type's attribute totals. Every soldiers' answer reaches it.
class SoldierTrainPage : public core::VTRefBehaviour {
 public:
  static constexpr int32_t kComponentId = 6803160;
  enum Element { FirstButton = 1, DialogMount = 10, TrainDialogObject = 20, AttrDialogObject = 21 };
  enum Request : int8_t {
    TypesRequest = 0,
    NodesRequest = 1,
    TrainRequest = 2,
    AttributesRequest = 3,
    QuickTrainRequest = 4
  };
  enum Answer : int8_t {
    TypesAnswer = 0,
    NodesAnswer = 1,
    TrainedAnswer = 2,
    AttributesAnswer = 3,
    QuickAnswer = 4
  };
  static constexpr int kTypes = 5;

  Ref<SoldierTrainDialog> trainDialog;
  Ref<SoldierTrainAttrDialog> attrDialog;
  Ptr<messages::VTQ_PlayerSoldiersTrainTypeResponse> LatestSoldierType;

  void SetData(const Ptr<messages::VTQ_PlayerSoldiersTrainAllResponse>& answer);
  void OnClickSoldierTrainItem(const Ptr<messages::VTQ_PlayerSoldiersTrainTypeResponse>& type);
  void OnShowAttrDialog();

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnStart() override;

 private:
  Ref<SoldierTrainDialog> TrainDialog();
  void ShowTypes();

  Ptr<messages::VTQ_PlayerSoldiersTrainAllResponse> typesAnswer_;
};

// Puts the training page under the lord's hall's page 6.
class SoldierTrainPageSlot : public core::IService, public army::ISoldierTrainPageSlot {
 public:
  int32_t ComponentId() const override { return SoldierTrainPage::kComponentId; }
  void SetData(engine::SceneObject& page,
               const Ptr<messages::VTQ_PlayerSoldiersTrainAllResponse>& answer) override;
};

}  // namespace vt::pve
