#pragma once

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "base/ptr.h"
#include "resources/tips/sub_view_tip_window.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::messages {
class VTQ_GeneralSkillResponse;
}

namespace vt::resources {

// The small tip of one skill (component 1600020505): its icon, name and description. A page
// loads it under its own tip parent, or queues it as the content of the sub-view container,
// which hands it the name, the description and the icon id.
class OfficialMiniSkillTip : public resources::SubViewTipWindow {
 public:
  static constexpr int32_t kComponentId = 1600020505;
  enum Element {
    // Only shown when the tip stands on its own: its own backdrop that closes it.
    OwnFrame = 1,
    Icon = 2,
    SkillNameLabel = 3,
    SkillDescLabel = 4,
    OpenAnimation = 1000,
    CloseAnimation = 1001,
  };
  enum Key { CloseKey = 1 };

  void SetSkillData(const Ptr<messages::VTQ_GeneralSkillResponse>& skill);
  void SetSkillData(const std::string& skillName, const std::string& desc, int32_t skillIcon);
  // From the sub-view container: the name and the description (texts) and the icon id.
  void Init(const std::vector<std::any>& datas) override;
  void _OnFunction(int keyEvent) override;
  // Plays the closing animation, then removes the tip.
  void OnBack() override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnEable() override;

 private:
  void OnClosed();
  bool inContainer_ = false;
};

}  // namespace vt::resources
