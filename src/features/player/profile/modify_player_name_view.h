#pragma once

#include <any>
#include <cstdint>
#include <optional>
#include <string>

#include "base/random.h"
#include "protocol/item/bag.h"
#include "state/package_mgr.h"
#include "state/player_mgr.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::player {

// The player's new role name, typed or rolled from the name table, its length checked before it
// is sent; the cost cell shows the renaming item owned and needed. Closes once the server names
// the player anew.
class ModifyPlayerNameView : public ui::VTSceneViewerNoneResponse,
                             public state::IPlayerUpdateListener,
                             public state::IPackageUpdateListener<messages::VTQ_BagResponse> {
 public:
  static constexpr int kSceneId = 64011;
  enum Element {
    NameInput = 1,
    CostCell = 3,
    RollAnimation = 4,
    ItemValue = 10,
    NeedValue = 11,
    NameRowsFrom = 50,
    NameRowsTo = 51,
    CloseButton = 900
  };
  enum Key { ConfirmKey = 1, RollKey = 2, ItemTipKey = 10, CloseKey = 900 };
  static constexpr int kKeepSpaces = 354;
  static constexpr int kLengthBounds = 375;
  static constexpr int kShortest = 2;
  static constexpr int kLongest = 5;
  static constexpr int kLengthText = 6074;
  static constexpr int kOtherGotos = 21901;
  static constexpr int8_t kRename = 1;
  static constexpr float kRollSeconds = 0.3f;

  int32_t itemId = 1063;
  int32_t itemReqNum = 1;
  std::string oldName;

  void _OnFunction(int keyEvent) override;
  void OnSubmit();
  // The name to send for what was typed, or nothing when it is out of bounds.
  static std::optional<std::string> CheckedName(const std::string& typed);

  void UpdatePackageNum(int32_t, int32_t, int32_t, const Ptr<messages::VTQ_BagResponse>&) override {
  }
  void UpdatePackageNum(int32_t itemNum, int32_t itemId,
                        const Ptr<messages::VTQ_BagResponse>& item) override;
  void UpdatePlayerAttribute(const std::any& val, messages::PlayerAttribute attributeType,
                             state::AttributeValueType attributeValueType) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnStart() override;
  void _OnDestroy() override;

 private:
  void Confirm();
  void Roll();
  void PutRandomName();
  void ShowItemTip();

  Random random_;
};

}  // namespace vt::player
