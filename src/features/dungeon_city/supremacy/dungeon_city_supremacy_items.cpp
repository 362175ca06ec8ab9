/*
 * Fills the contest's rows from server records and turns their key codes into callbacks or
 * requests. Where Init takes a record, it stores it before it checks the binding table, and the
 * keys later act on that stored record. Challenging a player and looking for an ally are left to
 * callbacks set by the row's owner, while player info and replays are opened from here. Names and
 * log lines go through SetTypedText, numbers and dictionary texts through SetText or
 * SetTextFormat.
 */
#include "features/dungeon_city/supremacy/dungeon_city_supremacy_items.h"

#include <string>

#include "app/config/const_dict.h"
#include "app/config/vt_user_info.h"
#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "features/dungeon_city/trade/ally_titles.h"
#include "net/request_factory.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/view_utils.h"

namespace vt::dungeon_city {
namespace {

using Ext = ui::VTRefDataExtension;
using Base = core::VTRefDataBaseExtension;
using Record = messages::PlayerRankingPVPResponse;

constexpr int64_t kLargePower = 99999;
constexpr int32_t kRankText = 7019;
constexpr int32_t kUnrankedText = 6056;
constexpr int8_t kFirstWave = 0;

void ShowTitles(core::IVTRefData& table, const Record& d) {
  ShowAllyTitles(table, d.TitleMap(), d.Title_icon1(), d.Title_icon2(), d.Title_icon3());
}

// A row that was never filled, or was last given null, has no record and its key does nothing.
void OpenPlayer(const Ptr<Record>& d) {
  if (d) ui::ViewUtils::OpenPlayerInfoView(d->User_id(), true);
}

}  // namespace

// Used by both kinds of player row, so that the same power reads the same in each.
std::string SupremacyPower(int64_t power) {
  return app::Utils::GetValString(power, kLargePower);
}

void DungeonCitySupremacyRankingItem::Init(const Ptr<Record>& d) {
  // Stored even when null: the labels then keep their old text, but PlayerKey no longer opens the
  // former player.
  Response = d;
  Ref<core::IVTRefData> table = RefData();
  if (!table || !d) return;
  Ext::SetText(*table, RankLabel, std::to_string(d->Ranking()));
  SetTypedText(*table, NameLabel, d->User_name().Str());
  Ext::SetGeneralSpriteIcon(*table, Portrait, d->Icon(), false, false);
  Ext::SetText(*table, PowerLabel, SupremacyPower(d->Fighting_long()));
  Ext::SetText(*table, LevelLabel, std::to_string(d->Level()));
  SetTypedText(*table, ClanLabel, d->Clan_name().Str());
  ShowTitles(*table, *d);
}

void DungeonCitySupremacyRankingItem::OnFunction(int code) {
  switch (code) {
    case ChallengeKey:
      // Hands over the row itself, so the owner can read the player from its Response.
      if (ChallengeCallBack) ChallengeCallBack(Ref<DungeonCitySupremacyRankingItem>(this));
      return;
    case PlayerKey: return OpenPlayer(Response);
    default: return;
  }
}

void DungeonCityPlayerSupremacyItem::Init(const Ptr<Record>& d) {
  Response = d;
  Ref<core::IVTRefData> table = RefData();
  if (!table || !d) return;
  // Decides both the background and the own mark, so the two cannot disagree.
  const bool own = d->User_id() == app::VTUserInfo::GameUserId;
  Ext::SetSpriteName(*table, Background, own ? kOwnBackground : kOtherBackground);
  Ext::SetGeneralSpriteIcon(*table, Portrait, d->Icon(), false, false);
  Ext::SetText(*table, LevelLabel, std::to_string(d->Level()));
  auto texts = app::ConstDict::Instance();
  // A ranking of 0 means unranked and shows text 6056; a ranking of 5 is formatted into text 7019.
  if (d->Ranking() != 0)
    Ext::SetTextFormat(*table, RankLabel, texts->Get(kRankText), d->Ranking());
  else
    Ext::SetText(*table, RankLabel, texts->Get(kUnrankedText));
  SetTypedText(*table, NameLabel, d->User_name().Str());
  Base::SetVisible(*table, LeaderMark, d->Leader());
  Ext::SetText(*table, PowerLabel, SupremacyPower(d->Fighting_long()));
  Base::SetVisible(*table, OwnMark, own);
  ShowTitles(*table, *d);
}

void DungeonCityPlayerSupremacyItem::OnFunction(int code) {
  if (code == PlayerKey) OpenPlayer(Response);
}

void DungeonCityMineSupremacyItem::OnFunction(int code) {
  // Without a callback the key does nothing.
  if (code == FindAllyKey && FindAllyCallBack) FindAllyCallBack();
}

void DungeonCitySupremacyLogItem::Init(const Ptr<messages::VTQ_WorldDungeonPVPLogResponse>& d) {
  Response = d;
  Ref<core::IVTRefData> table = RefData();
  if (!table || !d) return;
  // The server writes the log lines; they show as typed.
  SetTypedText(*table, ContentLabel, d->Content().Str());
  // A Fight_id of 0 marks a line without a battle, so it gets no replay button.
  Base::SetVisible(*table, ReplayButton, d->Fight_id() != 0);
}

// Every key of the line replays its battle.
void DungeonCitySupremacyLogItem::OnFunction(int) {
  if (Response) net::RequestFactory::SendFightReplayRequest(Response->Fight_id(), kFirstWave);
}

// The describers are empty because none of these rows offers a method by name.
void DescribeSupremacyItems(engine::ComponentRegistry& registry) {
  registry.Register<DungeonCitySupremacyRankingItem>(
      [](engine::ComponentDescriber<DungeonCitySupremacyRankingItem>&) {});
  registry.Register<DungeonCityPlayerSupremacyItem>(
      [](engine::ComponentDescriber<DungeonCityPlayerSupremacyItem>&) {});
  registry.Register<DungeonCityMineSupremacyItem>(
      [](engine::ComponentDescriber<DungeonCityMineSupremacyItem>&) {});
  registry.Register<DungeonCitySupremacyLogItem>(
      [](engine::ComponentDescriber<DungeonCitySupremacyLogItem>&) {});
}

}  // namespace vt::dungeon_city
