/*
 * Adapts the hint classes to two service interfaces with one object that holds no state of its
 * own. Calls from the view framework go on to UIHintView and UIHintPosition, and incoming hint
 * messages are told apart by type and given to UIHintView. Positions cross the boundary inside a
 * HintPosition, which Get creates and Active unwraps.
 */
#include "resources/hints/hint_service.h"

#include "app/services/app_services.h"
#include "core/services/vt_services.h"
#include "engine/scene/transform.h"
#include "protocol/session/hints.h"
#include "resources/hints/ui_hint_position.h"
#include "resources/hints/ui_hint_view.h"
#include "ui/framework/screens/framework_services.h"

namespace vt::resources {
namespace {

// A position as the view framework holds it.
class HintPosition final : public ui::IHintPosition {
 public:
  explicit HintPosition(Ref<UIHintPosition> position) : position(std::move(position)) {}
  // A wrapper whose reference is empty reports busy.
  bool IsFree() const override { return position && position->free; }
  Ref<UIHintPosition> position;
};

class HintService final : public ui::IHintService, public app::IHintView {
 public:
  Ptr<data::UIHintItem> Parse(const Ptr<messages::UIHintResponse>& resp) override {
    return resp ? UIHintView::Parse(resp) : nullptr;
  }
  Ptr<data::UIHintItem> Parse(std::string_view message, uint8_t index, int32_t spriteIcon,
                              bool waitfor, int8_t showType, int32_t prefabId) override {
    return UIHintView::Parse(message, index, spriteIcon, waitfor, showType, prefabId);
  }
  Ptr<ui::IHintPosition> Get(int32_t parentId, int32_t index, engine::Transform* parent) override {
    Ref<UIHintPosition> position = UIHintPosition::Get(parentId, index, parent);
    // Each call makes a new wrapper around the shared position, so two wrappers of one slot are
    // different objects but report the same `free` state.
    return position ? MakePtr<HintPosition>(position) : nullptr;
  }
  void Active(ui::IHintParent& parent, const Ptr<ui::IHintPosition>& position,
              const Ptr<data::UIHintItem>& item) override {
    // A null position or one of another implementation casts to null, and then no hint is shown.
    auto held = PtrCast<HintPosition>(position);
    if (held) UIHintView::Active(parent, held->position, item);
  }
  void Reset(int32_t parentId) override { UIHintPosition::Reset(parentId); }
  bool Dismiss(int32_t parentId) override { return UIHintPosition::Dismiss(parentId); }
  void Unregister(int32_t parentId) override { UIHintPosition::Unregister(parentId); }

  void AddHint(const Ptr<protocol::TBase>& hint) override {
    // A message that is neither a list nor a single hint is ignored.
    if (auto list = PtrCast<messages::UIHintListResponse>(hint)) return UIHintView::AddHint(list);
    if (auto one = PtrCast<messages::UIHintResponse>(hint)) UIHintView::AddHint(one);
  }
};

}  // namespace

void InstallHintService() {
  auto service = MakePtr<HintService>();
  core::VTServices::Instance()->Register<ui::IHintService>(service);
  core::VTServices::Instance()->Register<app::IHintView>(service);
}

}  // namespace vt::resources
