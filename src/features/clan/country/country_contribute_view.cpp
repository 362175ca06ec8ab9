/*
 * Shows the country's contribution ranking with its treasury, the player's contribution and an
 * event log, and offers donations on a second screen. A page key sends a request, and the matching
 * reply runs through _OnInit, which refreshes the log, the amounts and the ranking. Ten row
 * objects serve a ranking of any length: the wrapping list moves them while scrolling and FillRow
 * puts the entry due into each. The donation screen gets the same record and log, both when it
 * opens and when a new reply arrives while it is on top.
 */
#include "features/clan/country/country_contribute_view.h"

#include <algorithm>
#include <string>

#include "app/config/const_dict.h"
#include "app/config/vt_user_info.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/describe/value.h"
#include "engine/scene/scene_object.h"
#include "features/clan/country/typed_text.h"
#include "net/request_factory.h"
#include "protocol/message_ids.h"
#include "state/player_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/ranking/ranking_item.h"
#include "ui/framework/components/view_utils.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/controls/ui_scroll_view.h"
#include "ui/toolkit/controls/ui_wrap_content.h"

namespace vt::clan {
namespace {

using core::VTRefDataBaseExtension;
using messages::TopPlayerResponse;
using ui::VTRefDataExtension;
using Row = Ptr<TopPlayerResponse>;

constexpr int16_t kListResponse = static_cast<int16_t>(messages::ResponseId::ClanList);

std::string Text(int id) {
  return app::ConstDict::Instance()->Get(id);
}

// Shared by the page and the donation screen, which pass their own label ids. An amount the reply
// leaves unset keeps its label unchanged.
void FillAmounts(core::IVTRefData& table, const messages::ClanListResponse& record, int treasury,
                 int contribute) {
  if (record.__isset.treasury_resources) {
    VTRefDataExtension::SetText(
        table, treasury,
        Text(CountryContributeView::kTreasuryText) + std::to_string(record.Treasury_resources()));
  }
  if (record.__isset.contribute) {
    VTRefDataExtension::SetText(
        table, contribute,
        Text(CountryContributeView::kContributeText) + std::to_string(record.Contribute()));
  }
}

}  // namespace

// ---- A row ----

void CountryContributeRankItem::Init(const Row& record) {
  response = record;
  Ref<core::IVTRefData> table = RefData();
  if (!table || !record) return;
  SetTypedText(*table, NameLabel, record->User_name().Str());
  VTRefDataExtension::SetText(*table, TitleLabel, record->Guanzhi().Str());
  // Medals go to ranks from 1 to kMedalRanks. A rank of 0 or less hides the sprite, which also
  // clears a medal left over from the entry this reused row showed before.
  const bool medal = record->Top_id() <= kMedalRanks && record->Top_id() > 0;
  VTRefDataBaseExtension::SetVisible(*table, MedalSprite, medal);
  if (medal) {
    VTRefDataExtension::SetSpriteName(
        *table, MedalSprite,
        app::ConstDict::Instance()->GetI32DictValue(kMedalDict, record->Top_id(), 0));
  }
  VTRefDataExtension::SetText(*table, TopNameLabel, record->Top_name().Str());
  VTRefDataExtension::SetText(*table, RankLabel, std::to_string(record->Top_id()));
  VTRefDataExtension::SetText(*table, StateLabel,
                              Text(record->State() == 1 ? kOnlineText : kOfflineText));
  VTRefDataExtension::SetText(*table, SeatLabel, record->Cabinet().Str());
  // Fires only for the signed-in player's entry, so CallBack has to be assigned before Init is
  // called, as ShowRanking and FillRow do.
  if (CallBack && record->User_id() == app::VTUserInfo::GameUserId)
    CallBack(Ref<CountryContributeRankItem>(this));
}

void CountryContributeRankItem::OnFunction() {
  if (response) ui::ViewUtils::OpenPlayerInfoView(response->User_id());
}

void CountryContributeRankItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<CountryContributeRankItem>();
}

// ---- The page ----

void CountryContributeView::_OnAwake() {
  VTRefThriftComponentView::_OnAwake();
  _OnRegisterResponseHandler(kListResponse);
}

// The binding table is complete once the page starts.
void CountryContributeView::_OnStart() {
  VTRefThriftComponentView::_OnStart();
  MakeRows();
}

void CountryContributeView::_OnDestroy() {
  _OnUnregisterResponseHandler(kListResponse);
  VTRefThriftComponentView::_OnDestroy();
}

// The ten rows are made once from the row template; the list stays hidden until a ranking.
void CountryContributeView::MakeRows() {
  Ref<core::IVTRefData> table = RefData();
  // rowsMade is set only once the list and the template are both found, so a call that comes too
  // early can be repeated. ShowRanking calls this again in case a reply is handled before the page
  // has started.
  if (rowsMade || !table || !table->Exist(RankList) || !table->Exist(RowTemplate)) return;
  rowsMade = true;
  for (int i = 0; i < kRowCount; ++i) {
    Ref<CountryContributeRankItem> row =
        VTRefDataBaseExtension::Instantiate<CountryContributeRankItem>(*table, RankList,
                                                                       RowTemplate);
    if (!row) continue;
    // The name matters: SortAlphabetically in ShowRanking orders the rows by it. Text order
    // matches number order as long as all the names have the same number of digits.
    row->Object().SetName(std::to_string(FirstRow + i));
    // Entering the row in the table under its own id lets ShowRanking find it again. A row that
    // could not be created leaves a gap, which the Exist test there passes over.
    table->SetElement(FirstRow + i, engine::Value(Ref<engine::SceneObject>(&row->Object())));
  }
  VTRefDataBaseExtension::SetVisible(*table, RankList, false);
}

// The page waits for a page key: it asks for no ranking of its own accord.
void CountryContributeView::ComponentLoadFinish() {}

void CountryContributeView::OnFunction(int code) {
  switch (code) {
    case FirstPageKey: return AskPage(FirstPage);
    case SecondPageKey: return AskPage(SecondPage);
    case DetailKey: return OpenDetail();
    default: break;
  }
}

// The page number doubles as the request type and is compared with the reply's type. It is noted
// before sending: if the second page is asked for while the first is still on its way, the first
// reply is dropped in _OnInit.
void CountryContributeView::AskPage(Page page) {
  currentPage = page;
  net::RequestFactory::SendClanRequest(page, 0, nullptr, nullptr, 0, 0, 0, nullptr);
}

void CountryContributeView::OpenDetail() {
  Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
  if (!screens) return;
  // The record and the log are taken now and carried into the callback, since the screen opens
  // later. With no reply received yet there is no record, and the screen gets only the log.
  Ptr<messages::ClanListResponse> record = VTThriftData();
  const std::string log = stringBuilder;
  screens->LoadAsync(
      CountryContributeDetailView::kSceneId,
      Unbound<void(Ref<ui::IVTSceneViewer>)>([record, log](Ref<ui::IVTSceneViewer> s) {
        auto detail = RefCast<CountryContributeDetailView>(s);
        if (!detail) return;
        if (record) detail->SetVTThriftData(record);
        detail->FillLog(log);
      }));
}

// The log is rebuilt whenever its lines change, not only when their number does.
void CountryContributeView::UpdateLog(const Map<int64_t, protocol::String>& events) {
  std::vector<CountryInfoLog> fresh;
  // A null map yields an empty log, which also clears the label. Entries are keyed by time, and
  // sorting puts the newest first: times 100, 300 and 200 come out as 300, 200, 100.
  if (events) {
    for (const auto& [time, text] : events) fresh.push_back({time, text.Str()});
  }
  std::sort(fresh.begin(), fresh.end(), [](const CountryInfoLog& a, const CountryInfoLog& b) {
    return a.ServerTime > b.ServerTime;
  });
  infoLogs = std::move(fresh);
  stringBuilder.clear();
  // The wording is the same for each line, so it is formatted once, with its placeholder left
  // empty; the elapsed time is put in front of it. That time is worked out when the log is built
  // and does not advance while the page is open.
  const std::string ago = Format(Text(kLogAgoText), "");
  for (const CountryInfoLog& line : infoLogs) {
    stringBuilder += app::Utils::GetTimeDDHHMMSS(app::Utils::GetTimeSpan(line.ServerTime));
    stringBuilder += ago;
    stringBuilder += ' ';
    stringBuilder += line.Content;
    stringBuilder += '\n';
  }
  if (Ref<core::IVTRefData> table = RefData()) SetTypedText(*table, LogLabel, stringBuilder);
}

void CountryContributeView::_OnInit() {
  const Ptr<messages::ClanListResponse>& record = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!record || !table) return;
  const int8_t page = record->RespType();
  // Only the page asked for last is this page's.
  if ((page != FirstPage && page != SecondPage) || page != currentPage) return;
  // A reply without events keeps the earlier log. stringBuilder therefore still holds the latest
  // text when it is passed to the donation screen below.
  if (record->__isset.event_map) UpdateLog(record->Event_map());
  FillAmounts(*table, *record, TreasuryLabel, ContributeLabel);
  VTRefDataExtension::SetText(*table, PageTitleLabel,
                              Text(page == SecondPage ? kSecondPageText : kFirstPageText));
  if (record->__isset.topTypeResponse && record->TopTypeResponse() &&
      record->TopTypeResponse()->Top()) {
    ShowRanking(record->TopTypeResponse()->Top());
  }
  if (table->Exist(LogScroll)) {
    if (Ref<ui::UIScrollView> scroll = table->GetEngineElement<ui::UIScrollView>(LogScroll))
      scroll->ResetPosition();
  }
  // If the donation screen is on top, it receives the new record and log too, so its amounts do
  // not lag behind the page's.
  if (Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>()) {
    Ref<ui::IVTSceneViewer> top = screens->TopScene();
    if (auto detail = RefCast<CountryContributeDetailView>(top)) {
      detail->SetVTThriftData(record);
      detail->FillLog(stringBuilder);
    }
  }
}

// Relies on _OnInit having checked the table and the list. The rows are kept in cacheList because
// FillRow needs them long after this reply has been handled.
void CountryContributeView::ShowRanking(const List<Row>& rows) {
  MakeRows();
  Ref<core::IVTRefData> table = RefData();
  cacheList = rows;
  for (const Row& row : rows) {
    if (!row || row->User_id() != app::VTUserInfo::GameUserId) continue;
    // The own row stays hidden until the player's entry is drawn into it.
    VTRefDataBaseExtension::SetVisible(*table, OwnRow, true);
    if (Ref<CountryContributeRankItem> own =
            table->GetEngineElement<CountryContributeRankItem>(OwnRow))
      own->Init(row);
  }
  VTRefDataBaseExtension::SetVisible(*table, RankList, true);
  Ref<ui::UIWrapContent> wrap = table->GetEngineElement<ui::UIWrapContent>(RankList);
  if (!wrap) return;
  const int n = rows.Count();
  // The list counts downwards from 0, so the upper limit is 0 and the lower one is derived from
  // the number of entries. FillRow turns these indices back into positions.
  wrap->minIndex = ui::RankingRules::WrapMinIndex(n);
  wrap->maxIndex = 0;
  wrap->SortAlphabetically();
  // The first screenful is filled directly. With 4 entries, rows 0 to 3 are drawn and rows 4 to 9
  // are hidden, so no old entry from a longer ranking stays visible.
  for (int i = 0; i < kRowCount; ++i) {
    if (!table->Exist(FirstRow + i)) continue;
    VTRefDataBaseExtension::SetVisible(*table, FirstRow + i, i < n);
    if (i >= n) continue;
    if (Ref<CountryContributeRankItem> row =
            table->GetEngineElement<CountryContributeRankItem>(FirstRow + i)) {
      row->CallBack = Bind(this, &CountryContributeView::OwnRowShown);
      row->Init(rows[i]);
    }
  }
  wrap->onInitializeItem =
      Bind(this, [this](const Ref<engine::SceneObject>& go, int, int real) { FillRow(go, real); });
}

// The sign is dropped to get the position: a real index of -4 shows cacheList[4], the fifth entry.
// Positions past the end of the list are ignored and leave the row as it is.
void CountryContributeView::FillRow(const Ref<engine::SceneObject>& go, int realIndex) {
  const int index = realIndex < 0 ? -realIndex : realIndex;
  if (!go || !cacheList || index >= cacheList.Count()) return;
  if (Ref<CountryContributeRankItem> row = go->GetComponent<CountryContributeRankItem>()) {
    row->CallBack = Bind(this, &CountryContributeView::OwnRowShown);
    row->Init(cacheList[index]);
  }
}

// Reached only through the player's own row, as CountryContributeRankItem::Init makes that test.
// It copies the title from that entry to the page's own label.
void CountryContributeView::OwnRowShown(Ref<CountryContributeRankItem> row) {
  Ref<core::IVTRefData> table = RefData();
  if (table && row && row->TopPlayerResponse())
    VTRefDataExtension::SetText(*table, OwnTitleLabel, row->TopPlayerResponse()->Guanzhi().Str());
}

void CountryContributeView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<CountryContributeView>(
      [](engine::ComponentDescriber<CountryContributeView>& d) {
        d.Method("ComponentLoadFinish", &CountryContributeView::ComponentLoadFinish);
      });
  CountryContributeRankItem::Describe(registry);
  CountryContributeDetailView::Describe(registry);
}

// ---- The donations ----

void CountryContributeDetailView::_OnInit() {
  const Ptr<messages::ClanListResponse>& record = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (record && table) FillAmounts(*table, *record, TreasuryLabel, ContributeLabel);
}

// Takes the finished text from the page, because this screen builds no log of its own.
void CountryContributeDetailView::FillLog(const std::string& text) {
  if (Ref<core::IVTRefData> table = RefData()) SetTypedText(*table, LogLabel, text);
}

void CountryContributeDetailView::_OnFunction(int keyEvent) {
  const int32_t clan =
      state::PlayerMgr::Instance()->GetAttributeI32(messages::PlayerAttribute::clan);
  // Each donation fills either money or gold and passes 0 for the other, with the type saying
  // which is meant. The two gold keys share one type and differ only in amount. The labels are not
  // touched here; they change when a new record is set.
  auto donate = [clan](int32_t money, int32_t gold, int8_t type) {
    net::RequestFactory::SendClanRequest(kDonateReq, clan,
                                         protocol::String(app::VTUserInfo::UserName()), nullptr,
                                         money, gold, type, nullptr);
  };
  switch (keyEvent) {
    case MoneyKey: return donate(kMoneyAmount, 0, kMoneyDonation);
    case GoldKey: return donate(0, kGoldAmount, kGoldDonation);
    case MoreGoldKey: return donate(0, kMoreGoldAmount, kGoldDonation);
    case CloseKey: return OnBack();
    default: break;
  }
}

// Registered through DescribeScreen because this one is opened as a screen of its own, by scene
// id, while the page and its rows are not.
void CountryContributeDetailView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<CountryContributeDetailView>(ui::DescribeScreen<CountryContributeDetailView>);
}

}  // namespace vt::clan
