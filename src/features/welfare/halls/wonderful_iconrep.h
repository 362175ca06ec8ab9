#pragma once

#include "base/callback.h"
#include "base/ptr.h"
#include "core/components/vt_base_mono.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::messages {
class VTQ_ResourceResponse;
}

namespace vt::ui {
class ItemCellView;
class UILabel;
class UISprite;
}  // namespace vt::ui

namespace vt::welfare {

// A small reward icon: the reward's cell, its name in the colour of its quality and, when the
// icon has one, its count. A press is handed to whoever set `callBack`.
class WonderfulIconrep : public core::VTBaseMono {
 public:
  static constexpr int kTraitColours = 100014;

  Ref<ui::ItemCellView> Icon;
  Ref<ui::UISprite> _background;
  Ref<ui::UILabel> name;
  Ref<ui::UILabel> num;
  Callback<void(Ref<WonderfulIconrep>)> callBack;

  const Ptr<messages::VTQ_ResourceResponse>& Response() const { return response; }
  void SetResponse(Ptr<messages::VTQ_ResourceResponse> value);
  void OnPress();

  static void Describe(engine::ComponentRegistry& registry);

 private:
  Ptr<messages::VTQ_ResourceResponse> response;
};

}  // namespace vt::welfare
