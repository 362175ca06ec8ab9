#include "features/generals/consume/general_soul_mini_item.h"

#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "protocol/general/soul.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/generals/spirit_skill_item.h"
#include "ui/framework/components/generals/vt_general_icon_item.h"

namespace vt::generals {
namespace {

using core::VTRefDataBaseExtension;
using ui::VTRefDataExtension;

}  // namespace

Ptr<messages::VTQ_GeneralResponse> GeneralSoulMiniItem::General() const {
  return poto_ ? poto_->VTThriftData() : nullptr;
}

void GeneralSoulMiniItem::Init(const Ptr<messages::VTQ_GeneralResponse>& general) {
  Ref<core::IVTRefData> table = RefData();
  if (!general || !table) return;
  // A general whose soul the client has not been sent yet still shows, to be picked: his row
  // would otherwise stand empty.
  pending_ = general;
  VTRefDataBaseExtension::InstantiatePoolUnit<ui::VTGeneralIconItem>(
      *table, IconMount, kIconCard, VTRefDataExtension::kUIComponentResType,
      Bind(this, &GeneralSoulMiniItem::OnIconArrived));
  FillSkills(general);
}

void GeneralSoulMiniItem::OnIconArrived(Ref<ui::VTGeneralIconItem> icon) {
  if (!icon) return;
  // An icon of an earlier Init that arrives late goes back; only the newest general shows.
  if (poto_ && poto_ != icon) poto_->PoolPush();
  poto_ = icon;
  // The row is taller than the card: a long name takes a second line for its advance there.
  icon->SetAdvanceOnOwnLine(true);
  icon->SetGeneral(pending_, false);
}

void GeneralSoulMiniItem::FillSkills(const Ptr<messages::VTQ_GeneralResponse>& general) {
  Ref<core::IVTRefData> table = RefData();
  engine::Transform* grid = table->GetEngineElementTransform(SkillGrid);
  const Ptr<messages::VTQ_GeneralSoulResponse>& soul = general->GeneralSoulResponse();
  const List<Ptr<messages::VTQ_GeneralSoulSkillResponse>> skills =
      soul ? soul->SkillList() : List<Ptr<messages::VTQ_GeneralSoulSkillResponse>>();
  const size_t wanted = skills ? static_cast<size_t>(skills.Count()) : 0;
  while (spiritSkillItems.size() < wanted && spiritSkillItem && grid) {
    Ref<engine::SceneObject> clone = grid->Object().Scene().Clone(spiritSkillItem->Object(), grid);
    Ref<ui::SpiritSkillItem> item = clone ? clone->GetComponent<ui::SpiritSkillItem>() : nullptr;
    if (!item) break;
    spiritSkillItems.push_back(item);
  }
  for (size_t i = 0; i < spiritSkillItems.size(); ++i) {
    Ref<ui::SpiritSkillItem> item = spiritSkillItems[i];
    if (!item) continue;
    if (i >= wanted) {
      item->Object().SetActive(false);
      continue;
    }
    item->Init(skills[static_cast<int>(i)], soul);
    // A skill the soul has not opened yet has no level; its label would keep the last one shown.
    if (item->IsLock && item->RefData() &&
        item->RefData()->Exist(ui::SpiritSkillItem::LevelLabel)) {
      VTRefDataExtension::SetText(*item->RefData(), ui::SpiritSkillItem::LevelLabel, "0");
    }
    item->Object().SetActive(true);
  }
  if (table->Exist(SkillGrid)) VTRefDataExtension::Reposition(*table, SkillGrid, true, false);
}

void GeneralSoulMiniItem::Recycle() {
  if (poto_) poto_->PoolPush();
  poto_ = nullptr;
}

void GeneralSoulMiniItem::OnFunction(int code) {
  if (code != PickKey) return;
  if (poto_ && poto_->VTThriftData() && OnClick) OnClick(Ref<GeneralSoulMiniItem>(this));
}

void GeneralSoulMiniItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<GeneralSoulMiniItem>();
}

}  // namespace vt::generals
