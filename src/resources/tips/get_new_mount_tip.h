#pragma once

#include "resources/dialogs/abstract_dialog_view.h"

namespace vt::resources {

// A mount was gained (component 79990): its name and its model turning on a stand; any button
// takes the mount into use and closes the tip.
class GetNewMountTip : public AbstractDialogView {
 public:
  enum Element { NameLabel = 1, ModelStand = 2, ShowAnimation = 100 };
  static constexpr int kComponent = 79990;
  static constexpr int8_t kUseMountRequest = 6;

  void _OnInit() override;
  void OnFunction(int code);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }
};

// A concubine's relation level rose (component 80004): the new relation's name, the attribute
// text of the open concubine screen and her background picture.
class ConcubineUpLVDialog : public AbstractDialogView {
 public:
  enum Element { RelationLabel = 1, AttributeLabel = 2, Background = 3 };
  static constexpr int kComponent = 80004;

  void _OnInit() override;
  void _OnFunction(int keyEvent) override {
    (void)keyEvent;
    OnClose();
  }
};

// The concubine screen's last attribute text, while that screen is open.
class IConcubineScreen : public core::IService {
 public:
  // Empty when the screen is not open.
  virtual std::string LastAttbrite() = 0;
};

}  // namespace vt::resources
