/*
 * Shows the monsters of a drop list, one recycled row each with name, level and reward cells. The
 * view listens for the drop-list event from _OnAwake until _OnDestroy, and its handler refills the
 * wrap list and binds one record to each row. A row fills itself from its bound record in _OnInit
 * and draws the rewards through a cell control, which it loads when first needed and then keeps
 * for later records.
 */
#include "features/pve/idle/idle_award_view.h"

#include <string>

#include "app/config/const_dict.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/items/resource_prefab_control.h"
#include "ui/framework/components/view_utils.h"

namespace vt::pve {
namespace {

using core::VTRefDataBaseExtension;
using messages::HuntingMonster;
using ui::VTRefDataExtension;

}  // namespace

// The count and the tapping area stay: a reward reads as how many of what, and a tap shows its tip.
const std::vector<int> IdleAwardItem::awardItemShow = {1, 4, 5, 7, 8, 9, 15, 16, 23};

void IdleAwardItem::_OnInit() {
  const Ptr<HuntingMonster>& monster = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  // The record and the widget table are both needed; without either the row keeps what it showed
  // before.
  if (!monster || !table) return;
  VTRefDataExtension::SetText(*table, NameLabel, monster->Name().Str());
  VTRefDataExtension::SetText(
      *table, LevelLabel, Format(app::ConstDict::Instance()->Get(kLevelText), monster->Level()));
  ShowRewards();
}

// Works in up to two passes. With no control yet it requests one and returns; the callback stores
// the control and calls this method again, which then takes the build branch. A record whose
// reward list is not set hides an existing control, so a recycled row does not keep the cells of
// its previous monster.
void IdleAwardItem::ShowRewards() {
  const Ptr<HuntingMonster>& monster = VTThriftData();
  if (!monster || !monster->__isset.fightResourceList) {
    if (rControl) rControl->Object().SetActive(false);
    return;
  }
  if (rControl) {
    // Undoes the hiding that an earlier record without rewards may have caused.
    rControl->Object().SetActive(true);
    return rControl->Build(monster->FightResourceList(), &awardItemShow);
  }
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(AwardMount)) return;
  ui::ViewUtils::LoadAwards(
      Ref<engine::Transform>(table->GetEngineElementTransform(AwardMount)), loading,
      [self = Ref<IdleAwardItem>(this)](const Ref<ui::ResourcePrefabControl>& loaded) {
        if (!self || !loaded) return;
        // Stored before ShowRewards runs again, since that call would otherwise find no control
        // and turn to loading once more.
        self->rControl = loaded;
        loaded->StyleItemScale(ui::ViewUtils::kAwardItemScale);
        loaded->SupportDrag();
        // A row recycled while the list was on its way shows the record it holds now.
        self->ShowRewards();
      });
}

void IdleAwardItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<IdleAwardItem>();
}

void IdleAwardView::_OnAwake() {
  VTSceneViewer::_OnAwake();
  app::GameEventManager::Instance()->Register(app::GameEventConst::Idle_Init_DropAwardList,
                                              Bind(this, &IdleAwardView::OnInitDropList));
}

void IdleAwardView::_OnDestroy() {
  // The manager may be gone before the screen during teardown, so it is asked only while it
  // exists. The binding names the same object and method as the one registered in _OnAwake.
  if (app::GameEventManager::HasInstance()) {
    app::GameEventManager::Instance()->UnRegister(app::GameEventConst::Idle_Init_DropAwardList,
                                                  Bind(this, &IdleAwardView::OnInitDropList));
  }
  VTSceneViewer::_OnDestroy();
}

Ptr<app::OutEventParam> IdleAwardView::OnInitDropList(const Ptr<app::InputEventParam>& arg) {
  Ref<core::IVTRefData> table = RefData();
  if (!arg || !table) return nullptr;
  const auto monsters = arg->GetParam<List<Ptr<HuntingMonster>>>(0);
  const float offset = arg->GetParam<float>(1);
  // A missing or negative count falls back to the default of 5 rows.
  int32_t itemCount = table->GetElement<int32_t>(ItemCount);
  if (itemCount <= 0) itemCount = kDefaultItemCount;
  VTRefDataExtension::UpdateWrapListRef<IdleAwardItem, Ptr<HuntingMonster>>(
      *this, AwardList, ItemTemplate, itemCount, items,
      monsters ? monsters : List<Ptr<HuntingMonster>>::Make(),
      [offset](IdleAwardItem& item, const Ptr<HuntingMonster>& monster) {
        // Replaces only x: with an offset of 120, a mount at (40, -10, 0) moves to (120, -10, 0).
        // An offset of 0 leaves the mount where it stands.
        if (offset != 0) {
          if (Ref<core::IVTRefData> row = item.RefData()) {
            if (engine::Transform* mount =
                    row->GetEngineElementTransform(IdleAwardItem::AwardMount)) {
              glm::dvec3 at = mount->LocalPosition();
              at.x = offset;
              mount->SetLocalPosition(at);
            }
          }
        }
        item.SetVTThriftData(monster);
      });
  return nullptr;
}

void IdleAwardView::_OnFunction(int keyEvent) {
  VTSceneViewer::_OnFunction(keyEvent);
  switch (keyEvent) {
    case CloseKey: return OnBack();
    default: break;
  }
}

void IdleAwardView::Describe(engine::ComponentRegistry& registry) {
  IdleAwardItem::Describe(registry);
  registry.Register<IdleAwardView>(ui::DescribeScreen<IdleAwardView>);
}

}  // namespace vt::pve
