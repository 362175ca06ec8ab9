#pragma once

#include <cstdint>
#include <functional>

#include "ui/framework/screens/vt_ref_component_view.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {

// The quantity panel (component 60009): how many of something to buy, with plus, minus and
// maximum keys and a buy key. It knows no limits of its own: the caller's checks allow or refuse
// each change, and the caller's action buys; a check that is not set refuses its key.
class ShopInputPanel : public VTRefComponentView {
 public:
  static constexpr int kComponentId = 60009;
  enum Element { NumberInput = 5, OpenAnimation = 1000, CloseAnimation = 1001 };
  enum Key { PlusKey = 1, MinusKey = 2, MaxKey = 3, BuyKey = 4 };
  static constexpr const char* kInputMethod = "OnInput";
  static constexpr const char* kCloseMethod = "OnClose";

  std::function<bool(int32_t)> AddCallBack;
  std::function<bool(int32_t)> MinusCallBack;
  std::function<bool(int32_t)> InputCallBack;
  std::function<int32_t()> MaxCallBack;
  std::function<void(int32_t)> BuyCallBack;
  int32_t numberValue = 0;

  void Init(int32_t defaultValue);
  void OnInput();
  void OnFunction(int keyEvent);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }
  void OnClose();

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnStart() override;

 private:
  void ShowNumber();
  bool closing = false;
  bool showing = false;
};

}  // namespace vt::ui
