#pragma once

#include <string>

#include "features/welfare/halls/super_vip_contact_view.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::welfare {

// The Corvo channel's super-VIP screen: the amount to pay, the contact once it is paid (the
// masked contact and what is missing before), and the button to the recharge.
class CorvoSuperVipView : public SuperVipContactView {
 public:
  static constexpr int kSceneId = 60730;
  enum Element {
    NeededLabel = 1,
    ContactLabel = 2,
    MissingLabel = 3,
    SecondNeededLabel = 50,
    ReachedPart = 51
  };
  enum Key { ActionKey = 100 };
  static constexpr int kDefaultNeeded = 366;
  static constexpr int kDefaultContact = 367;
  static constexpr int kNeededFormat = 368;
  static constexpr int kMissingFormat = 369;
  static constexpr int kDefaultMask = 370;
  static constexpr int kSecondNeededFormat = 372;

  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnStart() override;
  void OnMessage(const Parsed& parsed) override;
  void OnPayGold(int32_t payGold) override;

 private:
  int32_t Needed() const;
  void Refresh(int32_t needed, int32_t payGold, const std::string& contact,
               const std::string& mask);
};

}  // namespace vt::welfare
