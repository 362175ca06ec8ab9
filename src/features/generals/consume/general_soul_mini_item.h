#pragma once

#include <vector>

#include "base/callback.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "protocol/general/general.h"

namespace vt::engine {
class ComponentRegistry;
class SceneObject;
}  // namespace vt::engine

namespace vt::ui {
class SpiritSkillItem;
class VTGeneralIconItem;
}  // namespace vt::ui

namespace vt::generals {

// One general of the soul consume panel: his icon card with the fighting-spirit skills of his
// soul beside it. A tap hands the item to its owner, which shows that general.
class GeneralSoulMiniItem : public core::VTRefBehaviour {
 public:
  enum Element { IconMount = 1, SkillGrid = 2 };
  enum Key { PickKey = 100 };
  static constexpr int32_t kIconCard = 100020000;

  Ref<ui::SpiritSkillItem> spiritSkillItem;
  std::vector<Ref<ui::SpiritSkillItem>> spiritSkillItems;
  Callback<void(Ref<GeneralSoulMiniItem>)> OnClick;

  const Ref<ui::VTGeneralIconItem>& Poto() const { return poto_; }
  // The general the item shows (null before its icon arrives).
  Ptr<messages::VTQ_GeneralResponse> General() const;
  void SkillPrefab(const Ref<ui::SpiritSkillItem>& prefab) { spiritSkillItem = prefab; }
  void Init(const Ptr<messages::VTQ_GeneralResponse>& general);
  // Gives the icon card back to its pool; each Init makes a new one.
  void Recycle();
  void OnFunction(int code);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }

  static void Describe(engine::ComponentRegistry& registry);

 private:
  void OnIconArrived(Ref<ui::VTGeneralIconItem> icon);
  void FillSkills(const Ptr<messages::VTQ_GeneralResponse>& general);

  Ref<ui::VTGeneralIconItem> poto_;
  Ptr<messages::VTQ_GeneralResponse> pending_;
};

}  // namespace vt::generals
