/*
 * Draws the prefect of one clan-fight point from the record its opener passes to `Init`. `Init`
 * picks the leader, switches the table's elements between a held and an empty seat, and then turns
 * to the rewards. The reward cells arrive asynchronously and are kept in `_rpc`, so a later `Init`
 * refills them instead of loading them again. The chosen leader stays in `_leader`, which the
 * player card key reads afterwards.
 */
#include "features/clan/officials/clan_prefect_view.h"

#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "features/clan/country/typed_text.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/generals/half_portrait.h"
#include "ui/framework/components/items/resource_prefab_control.h"
#include "ui/framework/components/view_utils.h"

namespace vt::clan {
namespace {

using core::VTRefDataBaseExtension;
using ui::VTRefDataExtension;

}  // namespace

int ClanPrefectView::ShowIconImageNode(int32_t iconId) {
  Ref<core::IVTRefData> table = RefData();
  // Without a table no picture is loaded, and the small portrait's element is the answer.
  return table ? ui::components::ShowHalfPortrait(*table, SmallPortrait, LargePortrait, iconId)
               : SmallPortrait;
}

void ClanPrefectView::Init(const Ptr<messages::ClanFightPointResponse>& point) {
  Ref<core::IVTRefData> table = RefData();
  if (!point || !table) return;
  // The attacker counts only when the defender is unset or null. With neither, `_leader` ends up
  // null, which draws the empty seat and also drops the leader of an earlier call.
  _leader = point->__isset.defendLeader ? point->DefendLeader() : nullptr;
  if (!_leader && point->__isset.attackLeader) _leader = point->AttackLeader();
  auto& t = *table;
  VTRefDataBaseExtension::SetVisible(t, SmallPortrait, static_cast<bool>(_leader));
  VTRefDataBaseExtension::SetVisible(t, EmptySeatMark, !_leader);
  VTRefDataExtension::SetTextureGray(t, SeatTexture, !_leader);
  if (_leader) {
    // A leader without a portrait (0) keeps the seat's own face: there is no picture 0 to load.
    if (_leader->HeadIcon() != 0) {
      ShowIconImageNode(_leader->HeadIcon());
    } else {
      // The small portrait was switched on above because there is a leader, so it has to be hidden
      // again together with the large one.
      VTRefDataBaseExtension::SetVisible(t, SmallPortrait, false);
      VTRefDataBaseExtension::SetVisible(t, LargePortrait, false);
    }
    VTRefDataBaseExtension::SetVisible(t, LeaderName, true);
    // A leader's name stands as he typed it.
    SetTypedText(t, LeaderName, _leader->PlayerName().Str());
  } else {
    VTRefDataBaseExtension::SetVisible(t, LargePortrait, false);
    VTRefDataBaseExtension::SetVisible(t, LeaderName, false);
  }
  const List<Ptr<messages::VTQ_ResourceResponse>> awards =
      point->__isset.listAward ? point->ListAward() : List<Ptr<messages::VTQ_ResourceResponse>>();
  // A point that pays its prefect nothing shows no rewards' heading over an empty row.
  const bool anyAward = awards && awards.Count() > 0;
  VTRefDataBaseExtension::SetVisible(t, RewardsCaption, anyAward);
  VTRefDataBaseExtension::SetVisible(t, RewardMount, anyAward);
  if (_rpc) {
    if (awards) _rpc->Build(awards);
    return;
  }
  // A load already under way is not started twice, and a template without the mount shows no
  // cells.
  if (_loading || !t.Exist(RewardMount)) return;
  // The cells, once they arrive, show the rewards of the call that asked for them.
  ui::ViewUtils::LoadAwards(
      Ref<engine::Transform>(t.GetEngineElementTransform(RewardMount)), _loading,
      [self = Ref<ClanPrefectView>(this), awards](const Ref<ui::ResourcePrefabControl>& cells) {
        if (!self || !cells) return;
        // Keeping the cells sends the next `Init` down the short path above, which only rebuilds
        // them.
        self->_rpc = cells;
        cells->StyleItemScale(kRewardScale);
        if (awards) cells->Build(awards);
      });
}

void ClanPrefectView::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case PlayerCardKey:
      // An empty seat opens no card, nor does a leader whose user id is 0.
      if (_leader && _leader->UserId() != 0)
        ui::ViewUtils::OpenPlayerInfoView(_leader->UserId(), true);
      return;
    case CloseKey: return OnBack();
    default: return;
  }
}

void ClanPrefectView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ClanPrefectView>(
      [](engine::ComponentDescriber<ClanPrefectView>& d) { ui::DescribeScreen(d); });
}

}  // namespace vt::clan
