/*
 * Shows the season and the personal ranking and counts down to the fight. Each view asks for one
 * level and passes an answer on only if it is for the level still selected; the items then draw
 * their entries through the shared ShowRank, which loads the award cells once and reuses them. The
 * countdown stands apart: a player attribute gives it the time of the fight, and a tick each
 * second takes the remaining seconds down.
 */
#include "features/cross_server/clan_fight/cross_clan_fight_rank_view.h"

#include <string>

#include "app/config/const_dict.h"
#include "app/events/event_param.h"
#include "app/events/second_updater.h"
#include "app/utils/utils.h"
#include "base/date_time.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "features/cross_server/clan_fight/cross_clan_fight_requests.h"
#include "protocol/item/resource.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/items/resource_prefab_control.h"
#include "ui/framework/components/view_utils.h"

namespace vt::cross_server {
namespace {

using core::VTRefDataBaseExtension;
using ui::VTRefDataExtension;

constexpr int32_t kRankBadges = 100030;
constexpr int64_t kScoreThreshold = 99999999;
constexpr int8_t kSeasonRankReq = 14;
constexpr int8_t kPersonalRankReq = 7;
// A text under this key of this map switches the fight's countdown off.
constexpr int32_t kSwitches = 20405;
constexpr int32_t kNoCountdownKey = 200;

// Attribute values may come as either width. The pointer form of any_cast gives null on another
// type instead of throwing, so an empty or foreign value ends as 0, which the countdown treats as
// long past.
int64_t ToInt64(const std::any& value) {
  if (const auto* v = std::any_cast<int64_t>(&value)) return *v;
  if (const auto* v = std::any_cast<int32_t>(&value)) return *v;
  return 0;
}

}  // namespace

// ---- Level menus ----

void CrossClanFightRankMenuItem::SetText(const std::string& text) {
  if (Ref<core::IVTRefData> table = RefData()) VTRefDataExtension::SetText(*table, TextLabel, text);
}

void CrossClanFightRankMenuItem::_OnFunction(int keyEvent) {
  VTRefBehaviour::_OnFunction(keyEvent);
  // Any key on the item selects its level, so the event's number is not looked at.
  if (OnSelect) OnSelect(Level);
}

// ---- Ranking entries ----

template <class Record>
void CrossClanFightRankItem<Record>::ShowRank(
    int32_t rank, int32_t score, const List<Ptr<messages::VTQ_ResourceResponse>>& awards) {
  // Serves both kinds of entry, whose records differ in type but share rank, score and awards. It
  // runs again when an item gets another entry, so it must overwrite whatever the last one showed.
  Ref<core::IVTRefData> table = this->RefData();
  if (!table) return;
  VTRefDataExtension::SetText(*table, ScoreLabel, app::Utils::GetValString(score, kScoreThreshold));
  VTRefDataExtension::SetText(*table, RankLabel, std::to_string(rank));
  // A rank without a badge of its own falls back to 0.
  VTRefDataExtension::SetSpriteName(
      *table, RankBadge, app::ConstDict::Instance()->GetI32DictValue(kRankBadges, rank, 0));
  // Cells that have already arrived are rebuilt in place, without another load.
  if (Ref<ui::ResourcePrefabControl> cells = control) {
    cells->Build(awards);
    return;
  }
  // A second call during a load starts no other one. If the item changes from rank 3 to rank 8
  // meanwhile, the callback finds the entry of rank 8 and builds its awards.
  if (_controlLoading || !table->Exist(RewardMount)) return;
  // The cells build from the entry the item holds when they arrive, not the one asked with.
  ui::ViewUtils::LoadAwards(
      Ref<engine::Transform>(table->GetEngineElementTransform(RewardMount)), _controlLoading,
      [self =
           Ref<CrossClanFightRankItem<Record>>(this)](const Ref<ui::ResourcePrefabControl>& got) {
        // The item may be gone by the time the cells arrive, so the captured reference is tested
        // before use.
        if (!self || !got) return;
        self->control = got;
        if (const Ptr<Record>& entry = self->VTThriftData()) got->Build(entry->ResourceList());
      });
}

void CrossClanFightSeasonRankItem::_OnInit() {
  const Ptr<messages::SeasonRanking>& entry = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!entry || !table) return;
  // Names as the players typed them.
  VTRefDataExtension::SetText(*table, ClanLabel, entry->ServerClan().Str());
  VTRefDataExtension::SetGeneralSpriteIcon(*table, Portrait, entry->King_icon());
  VTRefDataExtension::SetText(*table, NameLabel, entry->King_name().Str());
  ShowRank(entry->Ranking_id(), entry->Score(), entry->ResourceList());
}

void CrossClanFightSeasonRankItem::_OnFunction(int keyEvent) {
  VTRefThriftBehaviour::_OnFunction(keyEvent);
  if (const Ptr<messages::SeasonRanking>& entry = VTThriftData()) {
    // A season entry stands for a clan, so the player opened is its king.
    ui::ViewUtils::OpenPlayerInfoView(entry->King_user_id());
  }
}

void CrossClanFightPersonalRankItem::_OnInit() {
  const Ptr<messages::FightRanking>& entry = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!entry || !table) return;
  VTRefDataExtension::SetGeneralSpriteIcon(*table, Portrait, entry->User_icon());
  VTRefDataExtension::SetText(*table, NameLabel, entry->UserName().Str());
  ShowRank(entry->Ranking_id(), entry->Score(), entry->ResourceList());
}

void CrossClanFightPersonalRankItem::_OnFunction(int keyEvent) {
  VTRefThriftBehaviour::_OnFunction(keyEvent);
  if (const Ptr<messages::FightRanking>& entry = VTThriftData()) {
    ui::ViewUtils::OpenPlayerInfoView(entry->User_id());
  }
}

// ---- The ranking screens ----

template class CrossClanFightRankItem<messages::SeasonRanking>;
// ShowRank's body is in this source file, so both record types are instantiated here for code that
// sees only its declaration. A third kind of entry needs a line of its own.
template class CrossClanFightRankItem<messages::FightRanking>;

void CrossClanFightSeasonRankView::Ask(int32_t level) {
  // The level goes last, after arguments this request leaves empty; the answer carries it back as
  // LeagueLevel.
  SendLuoyang(kSeasonRankReq, 0, 0, nullptr, nullptr, 0, 0, level);
}

Ptr<app::OutEventParam> CrossClanFightSeasonRankView::OnUpdateList(
    const Ptr<app::InputEventParam>& param) {
  auto season = param ? param->GetParam<Ptr<messages::CompetitionSeason>>(0) : nullptr;
  // Answers can come late: if the player moves from level 1 to level 2 before the first answer,
  // that answer is dropped and does not fill the wrong ranking.
  if (!season || season->LeagueLevel() != selectionLevel) return nullptr;
  // A season without entries shows an empty ranking.
  UpdateList(season->SeasonRankingList() ? season->SeasonRankingList() : empty);
  return nullptr;
}

void CrossClanFightPersonalRankView::Ask(int32_t level) {
  // The answer to this request carries the level back as RankingType.
  SendLuoyang(kPersonalRankReq, 0, 0, nullptr, nullptr, 0, 0, level);
}

Ptr<app::OutEventParam> CrossClanFightPersonalRankView::OnUpdateList(
    const Ptr<app::InputEventParam>& param) {
  auto ranking = param ? param->GetParam<Ptr<messages::LuoyangFightRanking>>(0) : nullptr;
  // Unlike the season's, a personal answer without a list changes nothing, and the entries on show
  // remain.
  if (!ranking || ranking->RankingType() != selectionLevel || !ranking->RankingList()) {
    return nullptr;
  }
  UpdateList(ranking->RankingList());
  return nullptr;
}

void CrossClanFightSeasonRankView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<CrossClanFightSeasonRankMenuItem>();
  registry.Register<CrossClanFightSeasonRankItem>();
  registry.Register<CrossClanFightSeasonRankView>(ui::DescribeScreen<CrossClanFightSeasonRankView>);
}

void CrossClanFightPersonalRankView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<CrossClanFightPersonalRankMenuItem>();
  registry.Register<CrossClanFightPersonalRankItem>();
  registry.Register<CrossClanFightPersonalRankView>(
      ui::DescribeScreen<CrossClanFightPersonalRankView>);
  // The countdown is registered along with the personal ranking, so removing this call would leave
  // it unregistered unless another place takes it over.
  PlayerAttributeCrossClanCDTime::Describe(registry);
}

// ---- The countdown to the fight ----

void PlayerAttributeCrossClanCDTime::_OnStart() {
  VTRefBehaviour::_OnStart();
  const std::string off =
      app::ConstDict::Instance()->GetStringDictValue(kSwitches, kNoCountdownKey).Str();
  // Decides once for the component's life. When switched off it subscribes to nothing, and
  // _OnEable and _OnDestroy test the same flag so as not to touch subscriptions that were never
  // made.
  enableFunc = off.empty();
  if (!enableFunc) {
    if (Ref<core::IVTRefData> table = RefData()) {
      VTRefDataBaseExtension::SetVisible(*table, TimeLabel, false);
    }
    return;
  }
  // The tick alone only counts down; the attribute's subscription gives it the number to start
  // from.
  app::SecondUpdater::Register(Bind(this, &PlayerAttributeCrossClanCDTime::OnUpdateCDTime));
  state::PlayerMgr::Instance()->Register(this, attribute, true);
}

// Hearing the value anew recomputes the remaining time from the clock, so ticks missed or late
// before this do not leave the display behind.
void PlayerAttributeCrossClanCDTime::_OnEable() {
  VTRefBehaviour::_OnEable();
  if (!enableFunc) return;
  // The store keeps one subscription per listener: this only hears the value anew.
  state::PlayerMgr::Instance()->Unregister(this, attribute);
  state::PlayerMgr::Instance()->Register(this, attribute, true);
}

void PlayerAttributeCrossClanCDTime::_OnDestroy() {
  if (enableFunc) {
    // At shutdown either service may already be gone, and asking for Instance then could bring it
    // back just to unregister.
    if (app::SecondUpdater::HasInstance()) {
      app::SecondUpdater::Unregister(Bind(this, &PlayerAttributeCrossClanCDTime::OnUpdateCDTime));
    }
    if (state::PlayerMgr::HasInstance()) state::PlayerMgr::Instance()->Unregister(this, attribute);
  }
  VTRefBehaviour::_OnDestroy();
}

void PlayerAttributeCrossClanCDTime::UpdatePlayerAttribute(const std::any& value,
                                                           state::PlayerAttribute attributeType,
                                                           state::AttributeValueType) {
  if (attributeType != attribute) return;
  // The attribute is a moment in Unix milliseconds, not a duration. With 90500 ms left, `seconds`
  // becomes 90; with 500 ms left or a moment in the past it is below 1 and the label hides.
  const int64_t left = ToInt64(value) - DateTime::UtcNow().ToUnixMilliseconds();
  seconds = static_cast<int32_t>(left / 1000);
  // Shows the new time now instead of at the next tick.
  OnUpdateCDTime();
}

// Shows the count, then lowers it, so `seconds` holds what the next tick will show: at 1 it shows
// one second and leaves 0, and the following tick hides the label. Below 1 it stops falling, and a
// later attribute value can start it again. Without a table the count stands still.
void PlayerAttributeCrossClanCDTime::OnUpdateCDTime() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (seconds < 1) {
    VTRefDataBaseExtension::SetVisible(*table, TimeLabel, false);
    return;
  }
  VTRefDataBaseExtension::SetVisible(*table, TimeLabel, true);
  VTRefDataExtension::SetText(*table, TimeLabel, app::Utils::GetTimeHHMMSS(seconds));
  --seconds;
}

void PlayerAttributeCrossClanCDTime::Describe(engine::ComponentRegistry& registry) {
  registry.Register<PlayerAttributeCrossClanCDTime>();
}

}  // namespace vt::cross_server
