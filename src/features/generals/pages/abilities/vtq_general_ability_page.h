#pragma once

#include <cstdint>

#include "base/list.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "protocol/general/skill.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::messages {
class VTQ_GeneralResponse;
}

namespace vt::ui {
class VTQGeneralUpgradeSkillTip;
class VTQGeneralSKillViewTip;
}  // namespace vt::ui

namespace vt::generals {

// A page listing a general's skills that opens the shared skill tips: the upgrade tip for an
// activated skill (reused), the read-only tip for a look at one. The page's owner fills it with
// the general and the server's answer to the skills it asks for.
class VTQGeneralAbilityPage : public core::VTRefBehaviour {
 public:
  enum Element { SkillsPart = 30, TipParent = 31 };
  static constexpr int32_t SkillUpgradeView = 160002003;
  static constexpr int32_t SkillTipViewer = 160002004;
  static constexpr int8_t kLoadSkills = 0;
  static constexpr int8_t kActivateOrRaise = 1;

  bool IsJustCheck = false;

  const Ptr<messages::VTQ_GeneralResponse>& CurrentGeneral() const { return mGeneral; }
  void SetCurrentGeneral(const Ptr<messages::VTQ_GeneralResponse>& general);
  const Ptr<messages::VTQ_GeneralSkillAllResponse>& SkillAllResponse() const {
    return skillAllResponse;
  }
  void SetSkillAllResponse(const Ptr<messages::VTQ_GeneralSkillAllResponse>& response);

  void OnClickItem(const Ptr<messages::VTQ_GeneralSkillResponse>& skill);
  void OnClickIconView(const Ptr<messages::VTQ_GeneralSkillResponse>& skill);
  void OnClickActivity();
  void OnClickUpgrade(const Ptr<messages::VTQ_GeneralSkillResponse>& skill);

  const Ref<ui::VTQGeneralUpgradeSkillTip>& UpgradeSkillTip() const { return upgradeSkillTip; }
  const Ref<ui::VTQGeneralSKillViewTip>& SkillTipView() const { return skillTipView; }

  static void Describe(engine::ComponentRegistry& registry);

 private:
  void SendSkill(int8_t type, const Ptr<messages::VTQ_GeneralSkillResponse>& skill);

  Ptr<messages::VTQ_GeneralResponse> mGeneral;
  Ptr<messages::VTQ_GeneralSkillAllResponse> skillAllResponse;
  List<Ptr<messages::VTQ_GeneralSkillResponse>> SkillList;
  Ptr<messages::VTQ_GeneralSkillResponse> tmpSkill;
  Ref<ui::VTQGeneralUpgradeSkillTip> upgradeSkillTip;
  Ref<ui::VTQGeneralSKillViewTip> skillTipView;
  bool loadingUpgradeTip = false;
  bool loadingViewTip = false;
};

}  // namespace vt::generals
