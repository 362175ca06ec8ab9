#pragma once

#include "features/welfare/halls/super_vip_contact_view.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::welfare {

// The Lumo channel's super-VIP screen: how much is still to pay before the personal contact,
// and, once reached, the pop-up that shows it.
class LumoSuperVipView : public SuperVipContactView {
 public:
  static constexpr int kSceneId = 60729;
  enum Element { AmountLabel = 52, ContactPopup = 60, ReachedPart = 70 };
  enum Key { ClosePopupKey = 1, ShowContactKey = 2, ActionKey = 3 };
  static constexpr int kReachedText = 6306;
  static constexpr int kTooEarlyText = 6307;
  static constexpr int kMissingFormat = 7118;

  bool IsFull() const { return _isFull; }
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnStart() override;
  void OnMessage(const Parsed& parsed) override;
  void OnPayGold(int32_t payGold) override;

 private:
  void ShowContact();

  bool _isFull = false;
};

}  // namespace vt::welfare
