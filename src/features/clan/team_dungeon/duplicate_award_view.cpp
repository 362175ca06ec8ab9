/*
 * Lists the rewards of finished dungeon copies and plays the claim of each. Init sorts the awards
 * by state and fills one row per award; a row's button sends the claim and changes nothing on
 * screen. The answer comes to the view's UpdateData, which finds the row by instance id, lets it
 * take the new state and starts its flight if it is claimed. pCount holds the number of flights
 * under way, and OnLanded closes up the list when it is back to zero.
 */
#include "features/clan/team_dungeon/duplicate_award_view.h"

#include <algorithm>

#include "app/config/const_dict.h"
#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "features/clan/claim_animation.h"
#include "features/clan/team_dungeon/duplicate_main_view.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/items/resource_prefab_control.h"
#include "ui/framework/components/view_utils.h"

namespace vt::clan {
namespace {

using core::VTRefDataBaseExtension;
using messages::ClanFightCopyAward;
using ui::VTRefDataExtension;

}  // namespace

void DuplicateAwardItem::Init(const Ptr<ClanFightCopyAward>& award) {
  // Stored before the check, so a null award also empties the row's data and OnFunction then sends
  // nothing.
  Response = award;
  Ref<core::IVTRefData> table = RefData();
  if (!award || !table) return;
  const ClanFightCopyAward& a = *award;
  auto constants = app::ConstDict::Instance();
  VTRefDataExtension::SetSpriteName(
      *table, KindSprite,
      constants->GetI32DictValue(DuplicateMainItem::kKindSprites, a.Trait(), 0));
  VTRefDataExtension::SetGeneralSpriteIcon(*table, Portrait, a.Icon(), false, false);
  // The kind's colour goes before the name in brackets: colour c and name N give "[c]N".
  VTRefDataExtension::SetText(
      *table, CopyName,
      "[" + constants->GetStringDictValue(DuplicateMainItem::kKindColours, a.Trait()).Str() + "]" +
          a.CopyName().Str());
  VTRefDataExtension::SetText(*table, DescLabel, a.Desc().Str());
  // Claimable shows a working button, NotClaimable a visible but disabled one, and Claimed hides
  // the button and shows the mark instead.
  VTRefDataExtension::SetButtonState(
      *table, ClaimButton,
      a.State() == Claimable ? ui::VTUITriggerState::Normal : ui::VTUITriggerState::ShowButDisable);
  VTRefDataBaseExtension::SetVisible(*table, ClaimButton, a.State() != Claimed);
  VTRefDataBaseExtension::SetVisible(*table, ClaimedMark, a.State() == Claimed);
  // The reward cells are loaded once; a row filled again reuses them and only builds the new
  // awards.
  if (cells) return cells->Build(a.AwardsList());
  if (!table->Exist(AwardMount)) return;
  ui::ViewUtils::LoadAwards(
      Ref<engine::Transform>(table->GetEngineElementTransform(AwardMount)), loading,
      [self = Ref<DuplicateAwardItem>(this)](const Ref<ui::ResourcePrefabControl>& loaded) {
        if (!self || !loaded) return;
        self->cells = loaded;
        // Reads the row's current Response and not the award Init was called with, since the row
        // may have been given another award while the cells were loading.
        if (self->Response) loaded->Build(self->Response->AwardsList());
      });
}

void DuplicateAwardItem::UpdateData(const Ptr<ClanFightCopyAward>& award) {
  Ref<core::IVTRefData> table = RefData();
  if (!award || !Response || !table) return;
  // Only the state is taken from the update; the texts and rewards stay as Init set them.
  Response->SetState(award->State());
  VTRefDataBaseExtension::SetVisible(*table, ClaimedMark, award->State() == Claimed);
  if (award->State() == Claimed) VTRefDataBaseExtension::SetVisible(*table, ClaimButton, false);
}

void DuplicateAwardItem::OnFunction() {
  if (Response) SendCopy(ClaimReq, Response->InstanceId(), 0, Response->CopyId());
}

void DuplicateAwardItem::PlayAnimation(Callback<void()> done) {
  PlayClaimAnimation(*this, std::move(done));
}

void DuplicateAwardView::Init(const List<Ptr<ClanFightCopyAward>>& list) {
  Ref<core::IVTRefData> table = RefData();
  if (!list || !table) return;
  std::vector<Ptr<ClanFightCopyAward>> sorted;
  for (const Ptr<ClanFightCopyAward>& award : list) {
    // Nulls are dropped here because the comparison below reads both awards without a check.
    if (award) sorted.push_back(award);
  }
  // States 2, 0, 1 become 0, 1, 2. std::sort is not stable, so awards of the same state may come
  // in any order. The caller's list keeps its own order.
  std::sort(sorted.begin(), sorted.end(),
            [](const auto& a, const auto& b) { return a->State() < b->State(); });
  VTRefDataExtension::UpdateListRef<DuplicateAwardItem, Ptr<ClanFightCopyAward>>(
      *this, AwardList, AwardTemplate, items, sorted,
      [](DuplicateAwardItem& row, const Ptr<ClanFightCopyAward>& award) { row.Init(award); },
      nullptr, nullptr, true);
}

void DuplicateAwardView::UpdateData(const Ptr<ClanFightCopyAward>& award) {
  if (!award) return;
  for (const Ref<DuplicateAwardItem>& row : items) {
    if (!row || !row->Response || row->Response->InstanceId() != award->InstanceId()) continue;
    row->UpdateData(award);
    if (award->State() == DuplicateAwardItem::Claimed) {
      // Counted before the flight starts, so that OnLanded finds this flight in the count however
      // soon it is called.
      ++pCount;
      row->PlayAnimation(Bind(this, &DuplicateAwardView::OnLanded));
    }
    return;
  }
}

// Two quick claims close the list up once, after the second flight.
void DuplicateAwardView::OnLanded() {
  if (--pCount > 0) return;
  // Brings the count back to zero if it went below, so that the next flight starts counting from
  // 1.
  pCount = 0;
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataExtension::Reposition(*table, AwardList, true, true);
  }
}

void DuplicateAwardView::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case CloseKey: return OnBack();
    default: break;
  }
}

void DuplicateAwardView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<DuplicateAwardItem>();
  registry.Register<DuplicateAwardView>(ui::DescribeScreen<DuplicateAwardView>);
}

}  // namespace vt::clan
