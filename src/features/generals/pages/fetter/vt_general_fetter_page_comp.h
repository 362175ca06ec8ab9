#pragma once

#include <cstdint>
#include <vector>

#include "base/callback.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_thrift_behaviour.h"
#include "protocol/general/fetter.h"
#include "protocol/general/general.h"
#include "resources/dialogs/abstract_dialog_view.h"
#include "ui/framework/components/generals/general_pages.h"

namespace vt::engine {
class ComponentRegistry;
class Transform;
}  // namespace vt::engine

namespace vt::ui {
class ConsumablePrefabControl;
class VTGeneralIconItem;
}  // namespace vt::ui

namespace vt::generals {

// The portraits of a fetter's generals: the page's own general under one mount, made once and
// rebound, and the others, as the general store knows them, in a pooled list.
struct FetterPortraits {
  static constexpr int32_t kIconCard = 100020000;
  static constexpr float kCellScale = 1.0f;

  Ref<ui::VTGeneralIconItem> host;
  std::vector<Ref<ui::VTGeneralIconItem>> others;
  Ptr<messages::VTQ_GeneralResponse> hostGeneral;
  bool hostLoading = false;
};

// Whether a fetter's generals allow its next step, as the client reads the store: activation
// while every general is owned, raising while each has more stars than the fetter's level. A
// general the store does not know counts as owned and as having no stars.
bool FetterHasUnowned(const messages::VTQ_GeneralFetterResponse& fetter);
bool FetterHasStarsAtOrBelow(const messages::VTQ_GeneralFetterResponse& fetter, int32_t level);

// One fetter of the fetters tab (cell 160002002): its name and description, its level points
// once activated or whether it can be activated, and the portraits of its generals.
class VTQFetterItem : public core::VTRefThriftPoolBehaviour<messages::VTQ_GeneralFetterResponse> {
 public:
  static constexpr int32_t kComponentId = 160002002;
  enum Element {
    NameLabel = 1,
    DescLabel = 2,
    LevelPoints = 3,
    StateLabel = 4,
    PortraitAnimation = 5,
    HostMount = 10,
    OtherList = 11,
    ActionButton = 20,
  };
  enum Key { OpenKey = 20 };
  enum State : int32_t { Unowned = 0, Activatable = 2 };
  static constexpr int kStateTexts = 22005;
  static constexpr int32_t kGuideBase = 160002120;

  Ptr<messages::VTQ_GeneralResponse> General;
  int32_t Index = 1;
  Callback<void(Ref<VTQFetterItem>)> OnClickCallBack;
  int32_t state = Unowned;
  FetterPortraits portraits;

  void OnFunction();
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;
};

// The dialog of one fetter (component 50002102, under the page's element 999): its name, whole
// effect, level and the cost of its next step, the portraits of its generals, and a button that
// asks the server to activate or raise it. Closing only hides it; the page keeps it.
class VTGeneralFetterView : public resources::AbstractDialogView {
 public:
  static constexpr int32_t kComponentId = 50002102;
  enum Element {
    NameLabel = 1,
    TotalDescLabel = 2,
    LevelLabel = 6,
    CostMount = 7,
    HostMount = 10,
    OtherList = 11,
    ActionButton = 20,
    TopLevelValue = 100,
  };
  enum Key { ActionKey = 20 };
  enum State : int32_t {
    Unowned = 0,
    Activatable = 2,
    Raisable = 3,
    StarsShort = 4,
    TopLevel = 5,
  };
  static constexpr int kButtonTexts = 22006;
  static constexpr int kNotActivatedButton = 1;
  static constexpr int kActivatedButton = 3;
  static constexpr int kNextLevelText = 22007;
  static constexpr int kTopLevelText = 22008;
  static constexpr int32_t kDefaultTopLevel = 5;

  Ptr<messages::VTQ_GeneralResponse> General;
  Ptr<messages::VTQ_GeneralFetterResponse> fetter;
  Ref<ui::ConsumablePrefabControl> control;
  int32_t state = Unowned;
  FetterPortraits portraits;
  bool IsUpdateData() const { return isUpdateData_; }
  void SetIsUpdateData(bool value) { isUpdateData_ = value; }

  void _OnInit() override;
  void _OnFunction(int keyEvent) override;
  void OnCloseWith(Callback<void()> onFinish) override;

  static void Describe(engine::ComponentRegistry& registry);

 private:
  void FillCosts();
  void Hide();

  bool isUpdateData_ = false;
  bool loadingCosts_ = false;
};

// The fetters tab of a general (component 16000202, the detail hub's key 12; the view of a
// general not owned holds it too): asks the server for the general's fetters, lists them and
// opens the dialog of the one clicked.
class VTGeneralFetterPageComp
    : public core::VTRefThriftBehaviour<messages::VTQ_GeneralFetterAllResponse>,
      public ui::IGeneralPage {
 public:
  static constexpr int32_t kComponentId = 16000202;
  static constexpr int16_t kFetterResponse = 314;
  enum Element { CellList = 1, CellTemplateValue = 10, OpenAnimation = 500, DialogParent = 999 };
  enum Request : int8_t { List = 0, ActivateOrRaise = 1 };

  std::vector<Ref<VTQFetterItem>> items;
  Ptr<messages::VTQ_GeneralResponse> General;
  bool startAnimation = true;
  Ref<VTGeneralFetterView> generalFetterView;

  int32_t GeneralId() const { return generalId_; }
  void SetGeneralId(int32_t value);
  void SetGeneral(const Ptr<messages::VTQ_GeneralResponse>& general) override;
  void OpenFetterUpgradeView(Ref<VTQFetterItem> item);

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnInit() override;
  void _OnDestroy() override;

 private:
  void GiveDialog(VTGeneralFetterView& view, const VTQFetterItem& item);
  void OnDialogLoaded(Ref<VTGeneralFetterView> view);

  int32_t generalId_ = 0;
  bool loadingDialog_ = false;
  Ref<VTQFetterItem> pendingItem_;
};

}  // namespace vt::generals
