#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/map.h"
#include "core/singletons/vt_singleton.h"

namespace vt::startup {

// The one entry of every purchase with real money: refuses while payment is closed for this
// publisher, otherwise shows the purchase lock when the configuration asks for it and hands the
// order to the platform SDK, whose callbacks remove the lock again. Also the second route, which
// first posts the order to the publisher's pay-order address.
class PayManager : public core::VTSingleton<PayManager> {
 public:
  using Form = std::vector<std::pair<std::string, std::string>>;

  static constexpr int8_t kPayClosed = 2;
  static constexpr int32_t kPayClosedText = 50001;
  static constexpr const char* kPayVersion = "1.0.1";
  static constexpr int kPostTimeoutMs = 5000;

  static int8_t PayState();
  static bool IsOpenPay() { return PayState() != kPayClosed; }

  void Recharge(int32_t amount, int32_t goodsId, int32_t shopId);
  void PayOrder(int32_t amount, int32_t goodsId, int32_t shopId);
  void Recharge(const Map<std::string, std::string>& answer);

  // The pay-order form as posted: signed, then the SDK's extra values and the package name.
  static Form BuildPayOrderForm(int32_t amount, int32_t goodsId, int32_t shopId);
};

}  // namespace vt::startup
