#include "features/battle/vtf_blood_ui.h"

#include "app/config/const_dict.h"
#include "base/format.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/transform.h"
#include "ui/framework/binding/vt_ref_data_extension.h"

namespace vt::battle {

using X = ui::VTRefDataExtension;

void VTFBloodUI::SetData(int64_t val, const std::string& text, actors::IFightHud::OnLabel onFinish,
                         float delay) {
  callback = std::move(onFinish);
  auto table = RefData();
  if (table) {
    std::string shown;
    if (val == 0) {
      shown = text;
    } else if (val < 0) {
      shown = std::to_string(val);
    } else {
      shown = Format(app::ConstDict::Instance()->Get(kPositiveText), val);
    }
    X::SetText(*table, ValueLabel, shown);
  }
  if (delay <= 0) return Play();
  StartCoroutineWaitForSeconds(delay, [this] { Play(); });
}

// The rise runs in real time, so numbers keep moving while the battle is paused.
void VTFBloodUI::Play() {
  auto table = RefData();
  auto finished = [this] {
    auto done = std::move(callback);
    callback = nullptr;
    if (done) done(Ref<actors::IBloodLabel>(this));
    PoolPush();
  };
  if (!table || !table->Exist(RiseGroup)) return finished();
  X::StartAnimation(*table, RiseGroup, true, true, Bind(this, finished));
}

void VTFBloodUI::Upward() {
  auto table = RefData();
  if (engine::Transform* part = table ? table->GetEngineElementTransform(MovingPart) : nullptr) {
    glm::dvec3 at = part->LocalPosition();
    at.y += kUpwardStep;
    part->SetLocalPosition(at);
  }
}

void VTFBloodUI::OnPoolPop() {
  GetTransform().SetLocalScale(glm::vec3(1));
  auto table = RefData();
  if (engine::Transform* part = table ? table->GetEngineElementTransform(MovingPart) : nullptr) {
    part->SetLocalPosition(glm::dvec3(0));
  }
}

void VTFBloodUI::Describe(engine::ComponentRegistry& registry) {
  registry.Register<VTFBloodUI>();
}

}  // namespace vt::battle
