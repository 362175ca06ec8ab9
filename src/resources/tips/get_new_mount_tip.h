#pragma once

#include <any>
#include <string>
#include <vector>

#include "resources/dialogs/abstract_dialog_view.h"
#include "resources/tips/sub_view_tip_window.h"

namespace vt::engine {
class SceneObject;
}

namespace vt::messages {
class VTQ_MountsSkinResponse;
}

namespace vt::resources {

// A mount was gained (component 79990): its name and its model turning on a stand; any button
// takes the mount into use and closes the tip.
class GetNewMountTip : public AbstractDialogView {
 public:
  enum Element { NameLabel = 1, ModelStand = 2, Picture = 3, ShowAnimation = 100 };
  static constexpr int kComponent = 79990;
  static constexpr int8_t kUseMountRequest = 6;

  void _OnInit() override;
  void OnFunction(int code);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }
};

// A concubine's relation level rose (component 80004): the new relation's name, the attribute
// text of the open concubine screen and her background picture.
class ConcubineUpLVDialog : public ClosingDialogView {
 public:
  enum Element { RelationLabel = 1, AttributeLabel = 2, Background = 3 };
  static constexpr int kComponent = 80004;

  void _OnInit() override;
};

// The concubine screen's last attribute text, while that screen is open.
class IConcubineScreen : public core::IService {
 public:
  // Empty when the screen is not open.
  virtual std::string LastAttbrite() = 0;
};

}  // namespace vt::resources

namespace vt::resources {

// The floating feedback texts of the shared components, shown at a place of a view.
class IFeedbackTexts : public core::IService {
 public:
  virtual void Show(const Ref<engine::SceneObject>& at, const std::vector<std::string>& texts) = 0;
};

// A concubine joins (component 80003): her name, her half image and what she brings, floating up
// from where the dialog lists it for as long as it is open.
class GetNewConcubineDialog : public ClosingDialogView {
 public:
  enum Element { NameLabel = 1, HalfImage = 2, Feedback = 3, BringsLabel = 4 };
  static constexpr int kComponent = 80003;

  void _OnInit() override;
};

// A mount swapped (component 80008 in the sub-view container): the mount shown is the second of
// the list, its name and model after the tip's animation.
class GeneralMountExchangeTip : public SubViewTipWindow {
 public:
  enum Element { NameLabel = 1, ModelStand = 2, ShowAnimation = 3, Picture = 4 };
  static constexpr int kComponent = 80008;
  void Init(const std::vector<std::any>& datas) override;
  bool Shown() const { return shown; }

 private:
  void Show();
  Ptr<messages::VTQ_MountsSkinResponse> mount;
  bool shown = false;
};

}  // namespace vt::resources
