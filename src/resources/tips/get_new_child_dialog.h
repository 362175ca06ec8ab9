#pragma once

#include <any>
#include <string>

#include "resources/dialogs/abstract_dialog_view.h"
#include "state/general_mgr.h"

namespace vt::resources {

// A child is born (component 60910): the player names it, by hand or by a random name, with the
// naming item the cell shows. The dialog closes once the server confirms the new name.
class GetNewChildDialog : public AbstractDialogView, public state::IGeneralUpdateListener {
 public:
  enum Element { NameInput = 1, NamingItem = 3, DiceAnimation = 4 };
  // Values of the template's binding table.
  enum Value {
    NamingItemId = 10,
    NamingItemCount = 11,
    NamingItemIcon = 12,
    // The item's name under its cell (the server names items only in the records it sends).
    NamingItemName = 13,
    FirstNameRow = 50,
    EndNameRow = 51,
  };
  enum Key { ConfirmKey = 1, RandomKey = 2, DetailsKey = 10 };
  static constexpr int kComponent = 60910;
  static constexpr int8_t kNameRequest = 6;
  static constexpr int32_t kNameAttribute = 22;
  static constexpr float kDiceSeconds = 0.3f;
  // The item description opens in front of the dialog.
  static constexpr double kDetailsDepth = -750;

  void _OnInit() override;
  void OnFunction(int code);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }
  // The name was submitted: an empty name gives the child's back.
  void OnSubmit();
  void OnClose() override;
  const std::string& OldName() const { return oldName; }
  // The three parts of a random name from the rows the template names.
  std::string RandomName();

  void UpdateItem(const Ptr<state::VTGeneralItem>&, int32_t, core::EUpdateType) override {}
  void UpdateItemList(const Map<int32_t, Ptr<state::VTGeneralItem>>&) override {}
  void UpdateGeneralAttribute(const std::any& val, const std::any& oldVal, int32_t key,
                              int32_t attributeType,
                              state::AttributeValueType attributeValueType) override;

 protected:
  void _OnDestroy() override;

 private:
  int32_t IntValue(int id);
  std::string TextValue(int id);
  void StopListening();

  std::string oldName;
  bool listening = false;
};

}  // namespace vt::resources
