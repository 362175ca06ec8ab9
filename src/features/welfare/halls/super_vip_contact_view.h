#pragma once

#include <any>
#include <cstdint>
#include <optional>
#include <string>

#include "state/player_mgr.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::welfare {

// The contact data that a goto command hands over, "contact#masked contact#needed amount#image
// id", read up to its first missing or malformed field: `fields` counts the fields read.
struct SuperVipContact {
  int fields = 0;
  std::string contact;
  std::string masked;
  std::optional<int32_t> needed;
  std::optional<int32_t> imageId;
};
SuperVipContact ReadSuperVipContact(const std::string& msg);

// What the two channels' super-VIP screens share: the contact data that the goto command hands
// over ("contact#masked contact#needed amount#image id"), the player's paid gold followed live,
// and the rule that reveals the contact once enough has been paid.
class SuperVipContactView : public ui::VTSceneViewerNoneResponse,
                            public state::IPlayerUpdateListener {
 public:
  enum Element { ContactImage = 333, CloseButton = 900 };
  // The goto command of the screens' action button.
  static constexpr int kActionGoto = 21903;
  // Paid gold counts in tens toward the needed amount.
  static constexpr int32_t kPaidGoldPerUnit = 10;

  std::string lumoNum;
  std::string maskLumoSymbol;
  std::optional<int32_t> needPayCount;

  static bool Reached(int32_t needed, int32_t payGold) {
    return payGold / kPaidGoldPerUnit >= needed;
  }
  static int32_t Missing(int32_t needed, int32_t payGold) {
    return needed - payGold / kPaidGoldPerUnit;
  }

  void HandleGotoMsg(const std::string& msg) override;
  void UpdatePlayerAttribute(const std::any& val, state::PlayerAttribute attributeType,
                             state::AttributeValueType attributeValueType) override;

 protected:
  // What one goto message held: the count of fields read before the first missing or malformed
  // one, and the image of the fourth.
  struct Parsed {
    int fields = 0;
    std::optional<int32_t> imageId;
  };
  virtual void OnMessage(const Parsed& parsed) = 0;
  virtual void OnPayGold(int32_t payGold) = 0;

  void Listen();
  void LoadImage(const Parsed& parsed);
  void RunActionGoto();
  static int32_t PayGold();
  void _OnDestroy() override;

 private:
  bool listening_ = false;
};

}  // namespace vt::welfare
