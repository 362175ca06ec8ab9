/*
 * Fills two windows of the contest: a ranking with a war-zone tab and an own-server tab, and a
 * list of battle records. The ranking window's Init splits one list by row type, and OnFunction
 * then binds a tab's rows once, remembering it in a flag that the next Init clears. The number of
 * supports left lives in the window: a row asks for it before a support is given and reports back
 * through callbacks, after which the window refreshes the support buttons. The countdown is driven
 * by a repeating call that ends itself. A record row shows its fights and sends a request to watch
 * the one chosen.
 */
#include "features/cross_server/contest/legend_contest_rank_view.h"

#include "app/config/const_dict.h"
#include "app/config/vt_user_info.h"
#include "app/paths/vt_l_const.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "features/cross_server/contest/legend_contest_manager.h"
#include "features/cross_server/own_name_colour.h"
#include "protocol/cross_server/contest.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/rewards/award_review.h"
#include "ui/framework/components/view_utils.h"
#include "ui/framework/screens/vt_ui_background.h"
#include "ui/toolkit/controls/ui_toggle.h"
#include "ui/toolkit/controls/ui_wrap_content.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::cross_server {
namespace {

using core::VTRefDataBaseExtension;
using messages::PlayerBattleReport;
using messages::PlayerBattleReportInfo;
using messages::PlayerCrossServiceRanking;
using ui::VTRefDataExtension;
using ui::VTUITriggerState;

constexpr int kPortraitPriority = 50;

std::string Text(int id) {
  return app::ConstDict::Instance()->Get(id);
}

// Another player's name shows as typed; the own one in green, by the label's colour.
void ShowName(core::IVTRefData& table, int id, const std::string& name, bool own) {
  if (Ref<ui::UILabel> label = table.GetEngineElement<ui::UILabel>(id)) {
    label->SetSupportEncoding(false);
  }
  VTRefDataExtension::SetText(table, id, name);
  if (own) VTRefDataExtension::SetColor(table, id, kOwnNameColour);
}

// Sorts the wrap content only after kSortDelay, not during the call that binds the rows. A window
// without a table, or a table without this wrap element, is left as it is.
void SortLater(ui::VTSceneViewerNoneResponse& view, int wrapId) {
  Ref<core::IVTRefData> table = view.RefData();
  Ref<ui::UIWrapContent> wrap =
      table ? table->GetEngineElement<ui::UIWrapContent>(wrapId) : nullptr;
  if (!wrap) return;
  core::VTTickHelper::Waitfor(Bind(wrap.Get(), [wrap] { wrap->SortAlphabetically(); }),
                              LegendContestRankView::kSortDelay, &view);
}

}  // namespace

// A ranking row. -------------------------------------------------------------------------------

std::string LegendContestRankItem::ClanName(const PlayerCrossServiceRanking& row) {
  // The clan id is the key into the string dictionary stored under kClanNames.
  return app::ConstDict::Instance()->GetStringDictValue(kClanNames, row.ClanId()).Str();
}

// Joins the two with a dot: clan "Wei" and name "Ann" give "Wei.Ann".
std::string LegendContestRankItem::ClanAndName(const PlayerCrossServiceRanking& row) {
  return ClanName(row) + "." + row.Name().Str();
}

bool LegendContestRankItem::IsOwn(const PlayerCrossServiceRanking& row) {
  return row.UserId() == app::VTUserInfo::GameUserId;
}

// The caller's type picks the layout, not the row's own Type(). The layouts share the column
// elements but put different values in them: the third column holds the fighting capacity in a
// war-zone row and the war zone in the other two.
void LegendContestRankItem::Init(int type, const Row& row) {
  // Stored ahead of the checks, so a null row also clears the earlier one and OnFunction then
  // ignores every key. The texts already on the row stay.
  Response = row;
  Ref<core::IVTRefData> table = RefData();
  if (!row || !table) return;
  const bool own = IsOwn(*row);
  switch (type) {
    case WarZoneRow:
      VTRefDataExtension::SetText(*table, FirstColumn, std::to_string(row->RankingId()));
      ShowName(*table, NameColumn, row->Name().Str(), own);
      VTRefDataExtension::SetText(*table, ThirdColumn, std::to_string(row->Fighting()));
      VTRefDataExtension::SetText(*table, FourthColumn, row->ServerId().Str());
      VTRefDataExtension::SetText(*table, FifthColumn, ClanName(*row));
      VTRefDataExtension::SetText(*table, SixthColumn, std::to_string(row->RoundsNum()));
      VTRefDataExtension::SetText(*table, PointsColumn, std::to_string(row->Integral()));
      VTRefDataExtension::SetSpriteName(*table, AwardIcon, std::to_string(row->AwardIcon()));
      return;
    case PointsRow:
    case AdvanceRow:
      VTRefDataExtension::SetText(*table, FirstColumn, std::to_string(row->Level()));
      // The two own-server layouts differ here and in the fourth column: a points row has the bare
      // name and the points, an advance row has clan and name and the advance text.
      ShowName(*table, NameColumn, type == PointsRow ? row->Name().Str() : ClanAndName(*row), own);
      VTRefDataExtension::SetText(*table, ThirdColumn, std::to_string(row->WarZone()));
      VTRefDataExtension::SetText(
          *table, FourthColumn,
          type == PointsRow ? std::to_string(row->Integral()) : row->AdvanceStr().Str());
      VTRefDataExtension::SetText(*table, SupportCount, std::to_string(row->LikeNum()));
      return;
    default: break;
  }
}

void LegendContestRankItem::OnFunction(int key) {
  if (!Response) return;
  switch (key) {
    case PlayerKey: return ui::ViewUtils::OpenPlayerInfoView(Response->UserId(), true);
    case SupportKey:
      // A support counts only while the player has one left to give.
      if (HasSupportLeft && !HasSupportLeft()) return;
      // The count goes up locally without waiting for an answer: a row at 7 shows 8 as soon as the
      // request is sent.
      ContestRequest{.operation = ContestOperation::Like, .userId = Response->UserId()}.Send();
      Response->SetLikeNum(Response->LikeNum() + 1);
      if (Ref<core::IVTRefData> table = RefData()) {
        VTRefDataExtension::SetText(*table, SupportCount, std::to_string(Response->LikeNum()));
      }
      Response->SetIsLike(true);
      // Comes last because the window's handler reads IsLike and LikeNum from this row. Called
      // before they are set, it would treat the row just supported as one without a support.
      if (OnClickSupport) OnClickSupport(Ref<LegendContestRankItem>(this));
      return;
    case AwardKey:
      if (Response->Award()) ui::AwardReview::Review(Response->Award(), "");
      return;
    default: break;
  }
}

// Hiding needs no row data. Showing does, since a row that already has the player's support keeps
// its button visible but disabled, while another gets a normal one.
void LegendContestRankItem::UpdateSupportState(bool isHide) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (isHide) {
    VTRefDataBaseExtension::SetVisible(*table, SupportButton, false);
    return;
  }
  if (!Response) return;
  VTRefDataBaseExtension::SetVisible(*table, SupportButton, true);
  VTRefDataExtension::SetButtonState(
      *table, SupportButton,
      Response->IsLike() ? VTUITriggerState::ShowButDisable : VTUITriggerState::Normal);
}

void LegendContestRankItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<LegendContestRankItem>();
}

// The ranking window. --------------------------------------------------------------------------

void LegendContestRankView::SetTitle(const std::string& text) {
  // Kept even when the background is not there yet, so that OnLoadedBackgroundComp can put the
  // title on it once it loads. Until then ShowWindowTitle is used instead.
  title = text;
  if (Ref<ui::VTUIBackground> background = BackgroundComp()) return background->SetTitle(title);
  ShowWindowTitle(*this, title);
}

void LegendContestRankView::OnLoadedBackgroundComp(ui::VTUIBackground& background) {
  if (!title.empty()) background.SetTitle(title);
}

// The repeating tick is cancelled before the base class tears the window down, so that no tick is
// left pending for it.
void LegendContestRankView::_OnDestroy() {
  CancelInvoke(kTickMethod);
  VTSceneViewerNoneResponse::_OnDestroy();
}

void LegendContestRankView::Init(const List<Row>& list, int32_t zoneId, int32_t time,
                                 int32_t supportNum) {
  _zoneId = zoneId;
  _time = time;
  _supportNum = supportNum;
  // Stops the countdown of an earlier Init; otherwise two repeats would run and _time would drop
  // by two a second.
  CancelInvoke(kTickMethod);
  // Shows the time at once, as the repeat first fires a second later. With a time of 2 the label
  // shows 2, then 1, then the ended text. With 0 the ended text shows here, and the repeat started
  // below stops itself on its first tick.
  TimeTick();
  InvokeRepeating(kTickMethod, 1, 1);
  ShowSupports();
  // Without a list only the zone, the countdown and the supports change; the rows bound earlier
  // stay.
  if (!list) return;
  // A second list replaces the rows; the tabs already bound show the new ones at once.
  _warZoneRanking = List<Row>::Make();
  _localServerRanking = List<Row>::Make();
  for (const Row& row : list) {
    if (row && row->Type() == LegendContestRankItem::WarZoneRow) _warZoneRanking.Add(row);
  }
  // One pass for each type puts the points rows ahead of the advance rows while each group keeps
  // the order of the list. Null rows are dropped here and above, so code that walks these two
  // lists can dereference without a check.
  for (int8_t type : {LegendContestRankItem::PointsRow, LegendContestRankItem::AdvanceRow}) {
    for (const Row& row : list) {
      if (row && row->Type() == type) _localServerRanking.Add(row);
    }
  }
  // Needs the own-server list filled above. It may bind that list itself, which is why the flags
  // are cleared after it and not before.
  ShowOwnRow();
  // The tab the window opens on shows its rows; one bound before shows the new ones.
  isInitWarRank = false;
  isInitLocalRank = false;
  if (TabOn(WarZoneKey)) OnFunction(WarZoneKey);
  if (TabOn(LocalKey)) OnFunction(LocalKey);
}

// Stops at the first own row. As points rows come first, a player with a row of both types sees
// the points one. When the player has no row, the labels keep what they had.
void LegendContestRankView::ShowOwnRow() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  for (const Row& row : _localServerRanking) {
    if (!LegendContestRankItem::IsOwn(*row)) continue;
    VTRefDataExtension::SetText(*table, OwnLevel, std::to_string(row->Level()));
    // Passes false for the own flag, so the name here is not coloured green as it is in the list.
    ShowName(*table, OwnName, LegendContestRankItem::ClanAndName(*row), false);
    VTRefDataExtension::SetText(*table, OwnWarZone, std::to_string(row->WarZone()));
    const bool points = row->Type() == LegendContestRankItem::PointsRow;
    VTRefDataExtension::SetText(*table, OwnPoints,
                                points ? std::to_string(row->Integral()) : row->AdvanceStr().Str());
    VTRefDataExtension::SetText(*table, OwnSupports, std::to_string(row->LikeNum()));
    // An own advance row binds the own server's list at once; the tab still binds it again.
    if (row->Type() == LegendContestRankItem::AdvanceRow) {
      InitLikeRankingData(LegendContestRankItem::AdvanceRow);
    }
    return;
  }
}

// The values are stored even when there is no table to show them on.
void LegendContestRankView::AdditionData(int32_t ranking, int8_t rounds, int32_t integralNum) {
  _ranking = ranking;
  _rounds = rounds;
  _integral = integralNum;
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataExtension::SetText(*table, StandingLabel,
                                Format(Text(kStandingText), _ranking, _rounds, _integral));
  }
}

void LegendContestRankView::TimeTick() {
  Ref<core::IVTRefData> table = RefData();
  // Below one second the ended text replaces the time and the repeat is cancelled. The countdown
  // goes on while there is no table, so a label that appears later still shows the right time.
  if (_time < 1) {
    if (table) VTRefDataExtension::SetText(*table, CountdownLabel, Format(Text(kEndedText), 0));
    CancelInvoke(kTickMethod);
  } else if (table) {
    VTRefDataExtension::SetText(*table, CountdownLabel, app::Utils::GetTimeResidue(_time, false));
  }
  --_time;
}

void LegendContestRankView::ShowSupports() {
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataExtension::SetText(*table, SupportsLabel, Format(Text(kSupportsText), _supportNum));
  }
}

// A tab's key is also the element id of its toggle. A key without such an element counts as off.
bool LegendContestRankView::TabOn(int key) {
  Ref<core::IVTRefData> table = RefData();
  Ref<ui::UIToggle> toggle =
      table && table->Exist(key) ? table->GetEngineElement<ui::UIToggle>(key) : nullptr;
  return toggle && toggle->value();
}

void LegendContestRankView::OnFunction(int key) {
  // Handled before the tab check, which would drop any key that has no toggle switched on.
  if (key == CloseKey) return OnBack();
  if (!TabOn(key)) return;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (key == LocalKey) {
    VTRefDataBaseExtension::SetVisible(*table, WarZoneContent, false);
    VTRefDataBaseExtension::SetVisible(*table, LocalContent, true);
    SetTitle(Text(kLocalTitleText));
    // The result is stored as the flag, so an empty list leaves it false and the tab tries again
    // the next time it is chosen.
    if (!isInitLocalRank) isInitLocalRank = InitLikeRankingData(LegendContestRankItem::PointsRow);
    return;
  }
  if (key != WarZoneKey) return;
  VTRefDataBaseExtension::SetVisible(*table, LocalContent, false);
  VTRefDataBaseExtension::SetVisible(*table, WarZoneContent, true);
  SetTitle(Format(Text(kWarZoneTitleText), _zoneId));
  // The tab and title have already switched by now; only the binding is skipped. An empty list
  // does not set the flag, so rows from a later Init can still be bound.
  if (isInitWarRank || _warZoneRanking.Count() == 0) return;
  VTRefDataExtension::UpdateWrapListRef<LegendContestRankItem, Row>(
      *this, WarZoneList, WarZoneTemplate, kViewItems, _warZoneItems, _warZoneRanking,
      [](LegendContestRankItem& item, const Row& row) {
        item.Init(LegendContestRankItem::WarZoneRow, row);
      });
  SortLater(*this, WarZoneList);
  isInitWarRank = true;
}

// Binds the whole own-server list in the one layout given by type. Returns false, with nothing
// bound, when the list is empty.
bool LegendContestRankView::InitLikeRankingData(int type) {
  if (_localServerRanking.Count() == 0) return false;
  VTRefDataExtension::UpdateWrapListRef<LegendContestRankItem, Row>(
      *this, LocalList, LocalTemplate, kViewItems, _localServerItems, _localServerRanking,
      [this, type](LegendContestRankItem& item, const Row& row) {
        item.OnClickSupport = Bind(this, &LegendContestRankView::OnSupport);
        // Reads _supportNum at the moment of the press, not at binding, so a row bound while
        // supports were left still refuses once they are spent.
        item.HasSupportLeft = Bind(this, [this] { return _supportNum > 0; });
        item.Init(type, row);
        // The button is hidden only where it could do nothing: no support given to this row and
        // none left. A row already supported keeps its disabled button.
        item.UpdateSupportState(row && !row->IsLike() && _supportNum < 1);
      });
  SortLater(*this, LocalList);
  return true;
}

// Runs after the row has sent its request and marked itself as supported, so only the window's
// side is left: the count, the buttons and the player's own line.
void LegendContestRankView::OnSupport(Ref<LegendContestRankItem> item) {
  if (!item || _supportNum < 1) return;
  --_supportNum;
  ShowSupports();
  if (_supportNum > 0) {
    item->UpdateSupportState(false);
  } else {
    // The last support changes the other rows too. Going from 1 to 0 hides the button on rows
    // without a support, while those that have one, including the row just pressed, stay visible
    // and disabled.
    for (const Ref<LegendContestRankItem>& row : _localServerItems) {
      if (!row || !row->Response) continue;
      row->UpdateSupportState(!row->Response->IsLike());
    }
  }
  // Players who support themselves also see the new count in their own line, which ShowOwnRow
  // filled from the same row data.
  if (item->Response && LegendContestRankItem::IsOwn(*item->Response)) {
    if (Ref<core::IVTRefData> table = RefData()) {
      VTRefDataExtension::SetText(*table, OwnSupports, std::to_string(item->Response->LikeNum()));
    }
  }
}

void LegendContestRankView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<LegendContestRankView>(
      [](engine::ComponentDescriber<LegendContestRankView>& d) {
        ui::DescribeScreen(d);
        // InvokeRepeating and CancelInvoke refer to the tick by this name, so it must be
        // registered under the same constant.
        d.Method(kTickMethod, &LegendContestRankView::TimeTick);
        d.Method("OnWarZoneTab", &LegendContestRankView::OnWarZoneTab);
        d.Method("OnLocalTab", &LegendContestRankView::OnLocalTab);
      });
  LegendContestRankItem::Describe(registry);
}

// A record row. --------------------------------------------------------------------------------

void LegendContestRecordItem::Init(const Ptr<PlayerBattleReport>& record) {
  Response = record;
  Ref<core::IVTRefData> table = RefData();
  if (!record || !table) return;
  VTRefDataExtension::SetText(*table, Headline, record->FightMsg().Str());
  const List<Ptr<PlayerBattleReportInfo>>& fights = record->PlayerBattleReportInfoList();
  // A row shows only the fights of its record, also when it showed a longer one before.
  const int count = fights ? fights.Count() : 0;
  // The row template decides how many groups there are: the loop ends at the first number that has
  // no element, so the groups must be numbered from 1 without gaps. With five groups and three
  // fights, 4 and 5 are hidden.
  for (int i = 1; table->Exist(FightGroup(i)); ++i) {
    VTRefDataBaseExtension::SetVisible(*table, FightGroup(i), i <= count);
  }
  // Comes after the loop above, so a record without a fight list still hides the groups left from
  // an earlier record.
  if (!fights) return;
  const int half = static_cast<int>(app::VTLResType::TextureRoleHalfImage);
  for (int i = 1; i <= fights.Count(); ++i) {
    const Ptr<PlayerBattleReportInfo>& fight = fights[i - 1];
    if (!fight) continue;
    // Any state other than kWon is shown as lost, both in the mark and in the text, where index 0
    // is the won entry and 1 the lost one.
    const bool won = fight->FightState() == kWon;
    VTRefDataExtension::SetTexture(*table, OwnPortrait(i), fight->Icon(), half, nullptr,
                                   kPortraitPriority);
    VTRefDataExtension::SetTexture(*table, OpponentPortrait(i), fight->TargetIcon(), half, nullptr,
                                   kPortraitPriority);
    VTRefDataExtension::SetSpriteName(*table, ResultMark(i),
                                      std::to_string(won ? kWonMark : kLostMark));
    VTRefDataExtension::SetText(
        *table, ResultText(i),
        app::ConstDict::Instance()->GetStringListValue(kResultTexts, won ? 0 : 1).Str());
  }
}

void LegendContestRecordItem::OnFunction(int key) {
  if (!Response || !Response->PlayerBattleReportInfoList()) return;
  const List<Ptr<PlayerBattleReportInfo>>& fights = Response->PlayerBattleReportInfoList();
  // The key is the fight's number counted from 1, as in the element ids, so key 1 watches
  // fights[0]. Keys outside the list and null fights send nothing.
  if (key < 1 || fights.Count() < key || !fights[key - 1]) return;
  ContestRequest{.operation = ContestOperation::WatchFight, .fightId = fights[key - 1]->FightId()}
      .Send();
}

void LegendContestRecordItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<LegendContestRecordItem>();
}

// The record window. ---------------------------------------------------------------------------

void LegendContestRecordView::SetTitle(const std::string& text) {
  // Remembered for the same reason as in the ranking window: a background that loads later takes
  // its title from here.
  title = text;
  if (Ref<ui::VTUIBackground> background = BackgroundComp()) return background->SetTitle(title);
  ShowWindowTitle(*this, title);
}

void LegendContestRecordView::OnLoadedBackgroundComp(ui::VTUIBackground& background) {
  if (!title.empty()) background.SetTitle(title);
}

void LegendContestRecordView::Init(const List<Ptr<PlayerBattleReport>>& recordList) {
  // A null list leaves the rows as they are, whereas an empty one still goes on to the update.
  if (!recordList) return;
  VTRefDataExtension::UpdateListRef<LegendContestRecordItem, Ptr<PlayerBattleReport>>(
      *this, RowGrid, RowTemplate, items, recordList,
      [](LegendContestRecordItem& item, const Ptr<PlayerBattleReport>& record) {
        item.Init(record);
      },
      nullptr, nullptr, true);
}

void LegendContestRecordView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<LegendContestRecordView>(ui::DescribeScreen<LegendContestRecordView>);
  // The row component is registered along with its window, so registering the window is enough for
  // both.
  LegendContestRecordItem::Describe(registry);
}

}  // namespace vt::cross_server
