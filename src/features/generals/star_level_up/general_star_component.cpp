/*
 * Paints a general's current and next star on a bound view, with the cost of the step between
 * them, and sends the request for it. Init does the painting, then loads the cost list or rebuilds
 * the one it already has. The list reports back through OnCell, which fills the shard bar and arms
 * onAdd, and through OnCountChanged, which sets the button state. OnFunction turns key codes into
 * calls of onAdd and onRequest, so an empty callback makes its key do nothing.
 */
#include "features/generals/star_level_up/general_star_component.h"

#include <algorithm>

#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "net/request_factory.h"
#include "protocol/general/general.h"
#include "protocol/general/star_record.h"
#include "protocol/general/star_up.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/costs/consumable_prefab_control.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/view_utils.h"

namespace vt::generals {
namespace {

using BaseExt = core::VTRefDataBaseExtension;
using Ext = ui::VTRefDataExtension;

constexpr int kTopStar = 5;

}  // namespace

void GeneralStarComponent::Init(const Ptr<messages::VTQ_GeneralResponse>& currentGeneral) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !currentGeneral || !currentGeneral->GeneralAdvanceInfoResponse()) return;
  general_ = currentGeneral;
  const messages::VTQ_GeneralAdvanceInfoResponse& advance =
      *currentGeneral->GeneralAdvanceInfoResponse();
  // The old callback holds a cell bound for the earlier record, so it is dropped here and stays
  // empty until OnCell meets a soul cell again.
  onAdd = nullptr;
  Ext::SetText(*table, CurrentBonus, advance.Special_addStr().Str());
  Ext::SetText(*table, NextBonus, advance.NextSpecial_addStr().Str());
  const int32_t adv = advance.Advance_level();
  // At star 2 next is 3 and isFull is false; at star 5 the clamp holds next at 5, and the equality
  // marks the top star.
  const int32_t next = std::clamp(adv + 1, 0, kTopStar);
  isFull = adv == next;
  BaseExt::SetVisible(*table, ShardBar, !isFull);
  if (table->Exist(FindButton)) BaseExt::SetVisible(*table, FindButton, !isFull);
  BaseExt::SetVisible(*table, StarLevelUpButton, !isFull);
  BaseExt::SetVisible(*table, TopStarMark, isFull);
  onRequest = isFull ? nullptr : Bind(this, &GeneralStarComponent::RequestStar);
  const int32_t lit = table->GetElement<int32_t>(LitStarSprite);
  const int32_t empty = table->GetElement<int32_t>(EmptyStarSprite);
  for (int i = 1; i <= kStars; ++i) {
    if (table->Exist(FirstCurrentStar + i - 1)) {
      Ext::SetSpriteName(*table, FirstCurrentStar + i - 1, i <= adv ? lit : empty);
    }
    if (table->Exist(FirstNextStar + i - 1)) {
      Ext::SetSpriteName(*table, FirstNextStar + i - 1, i <= next ? lit : empty);
    }
  }
  // A load in flight needs no second one: OnListLoaded builds from general_, which already holds
  // the newest record.
  if (_isLoading) return;
  if (consumablePrefabControl) return BuildList();
  engine::Transform* mount = table->GetEngineElementTransform(CostMount);
  if (!mount) return;
  // Set before the call, so a callback that runs at once still leaves the flag cleared.
  _isLoading = true;
  Ref<GeneralStarComponent> self(this);
  ui::ViewUtils::LoadConsumable(Ref<engine::Transform>(mount),
                                [self](const Ref<ui::ConsumablePrefabControl>& list) {
                                  if (self) self->OnListLoaded(list);
                                });
}

void GeneralStarComponent::OnListLoaded(const Ref<ui::ConsumablePrefabControl>& list) {
  // Cleared even for a null list, so that the next Init can try the load again.
  _isLoading = false;
  consumablePrefabControl = list;
  if (!list) return;
  list->StyleColumns(1);
  list->StyleItemScale(kCostCellScale);
  if (Ref<core::IVTRefData> table = RefData()) {
    list->StyleItemPadding(0, table->GetElement<float>(CostSpacing), 0);
  }
  // Both callbacks are attached before BuildList, so the first build can already report its cells
  // and counts.
  list->GetConcretenessItem(Bind(this, &GeneralStarComponent::OnCell));
  list->AttachCheckCallBack(Bind(this, &GeneralStarComponent::OnCountChanged));
  BuildList();
}

void GeneralStarComponent::BuildList() {
  if (!consumablePrefabControl || isFull || !general_ || !general_->GeneralAdvanceInfoResponse()) {
    return;
  }
  consumablePrefabControl->Build(general_->GeneralAdvanceInfoResponse()->ItemConditionList());
}

void GeneralStarComponent::OnCell(Ref<ui::ItemCellView> cell) {
  Ref<core::IVTRefData> table = RefData();
  if (!cell || !table || !cell->IsGeneralSoul()) return;
  const int64_t have = cell->ItemNum();
  const int32_t need = cell->ItemNumReq();
  // Of the cost cells only the soul cell gets this far. Holding 15 of 40 reads "15/40" and fills
  // the bar to 0.375.
  Ext::SetTextFormat(*table, ShardLabel, "{0}/{1}", have, need);
  // A star that asks for no shards has them all.
  Ext::SetSliderValue(*table, ShardBar,
                      need > 0 ? static_cast<float>(have) / static_cast<float>(need) : 1.0f);
  Ref<ui::ItemCellView> shards = cell;
  onAdd = Bind(this, [shards] {
    if (shards) shards->OnFunction();
  });
}

void GeneralStarComponent::OnCountChanged(bool satisfied) {
  Ref<core::IVTRefData> table = RefData();
  // At the top star Init has hidden the button, so a late report from the list changes nothing.
  if (!table || isFull) return;
  Ext::SetButtonState(
      *table, StarLevelUpButton,
      satisfied ? ui::VTUITriggerState::Normal : ui::VTUITriggerState::ShowButDisable);
}

void GeneralStarComponent::RequestStar() {
  if (general_)
    net::RequestFactory::SendGeneralStarRequest(kStarLevelUp, general_->General_id(), 0);
}

void GeneralStarComponent::OnFunction(int code) {
  switch (code) {
    case FindKey:
      if (onAdd) onAdd();
      return;
    case StarLevelUpKey:
      if (onRequest) onRequest();
      return;
    default: break;
  }
}

void GeneralStarComponent::Describe(engine::ComponentRegistry& registry) {
  registry.Register<GeneralStarComponent>();
}

}  // namespace vt::generals
