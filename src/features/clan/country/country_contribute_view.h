#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/callback.h"
#include "base/list.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "protocol/clan/clan.h"
#include "protocol/session/ranking.h"
#include "ui/framework/screens/vt_ref_component_view.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::clan {

// One line of the country's log: when it happened (milliseconds since the epoch) and what.
struct CountryInfoLog {
  int64_t ServerTime = 0;
  std::string Content;
};

// One contributor of the contribution ranking: name, title, medal, rank, state and seat.
class CountryContributeRankItem : public core::VTRefBehaviour {
 public:
  enum Element {
    NameLabel = 1,
    TitleLabel = 2,
    MedalSprite = 3,
    TopNameLabel = 4,
    RankLabel = 5,
    StateLabel = 6,
    SeatLabel = 7
  };
  static constexpr int kMedalDict = 100030;
  static constexpr int kMedalRanks = 3;
  static constexpr int kOnlineText = 6042;
  static constexpr int kOfflineText = 6040;

  Callback<void(Ref<CountryContributeRankItem>)> CallBack;

  const Ptr<messages::TopPlayerResponse>& TopPlayerResponse() const { return response; }
  void Init(const Ptr<messages::TopPlayerResponse>& record);
  void OnFunction();
  void _OnFunction(int) override { OnFunction(); }

  static void Describe(engine::ComponentRegistry& registry);

 private:
  Ptr<messages::TopPlayerResponse> response;
};

// The contribution, a tab of the country hub: the treasury, the player's contribution and
// title, one of two contribution rankings in ten recycled rows, and the country's log, newest
// first. The donations are made on its detail screen.
class CountryContributeView : public ui::VTRefThriftComponentView<messages::ClanListResponse> {
 public:
  static constexpr int32_t kComponentId = 6080004;
  enum Element {
    TreasuryLabel = 1,
    ContributeLabel = 2,
    PageTitleLabel = 3,
    OwnTitleLabel = 4,
    LogScroll = 9,
    RankList = 10,
    RowTemplate = 11,
    LogLabel = 20,
    OwnRow = 21,
    FirstRow = 500
  };
  enum Key { DetailKey = 100, FirstPageKey = 102, SecondPageKey = 103 };
  enum Page : int8_t { FirstPage = 11, SecondPage = 12 };
  static constexpr int kRowCount = 10;
  static constexpr int kLogAgoText = 7020;
  static constexpr int kTreasuryText = 6082;
  static constexpr int kContributeText = 6083;
  static constexpr int kFirstPageText = 6084;
  static constexpr int kSecondPageText = 6085;

  std::string stringBuilder;
  std::vector<CountryInfoLog> infoLogs;
  List<Ptr<messages::TopPlayerResponse>> cacheList;
  int32_t currentPage = 0;

  // Shown by the hub: nothing is asked for here, so the page stays as its template drew it until
  // a page key asks for a ranking, which brings the treasury, the contribution and the log.
  void ComponentLoadFinish();
  void OnFunction(int code);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }
  // Rebuilds the log from the record's map when its lines changed, newest first.
  void UpdateLog(const Map<int64_t, protocol::String>& events);

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnStart() override;
  void _OnDestroy() override;
  void _OnInit() override;

 private:
  void AskPage(Page page);
  void MakeRows();
  void ShowRanking(const List<Ptr<messages::TopPlayerResponse>>& rows);
  void FillRow(const Ref<engine::SceneObject>& go, int realIndex);
  void OwnRowShown(Ref<CountryContributeRankItem> row);
  void OpenDetail();

  bool rowsMade = false;
};

// The donations (scene 60805): treasury, contribution and log as the page shows them, and the
// three donations of money or gold.
class CountryContributeDetailView : public ui::VTSceneViewer<messages::ClanListResponse> {
 public:
  static constexpr int kSceneId = 60805;
  enum Element { TreasuryLabel = 1, ContributeLabel = 2, LogLabel = 20, CloseButton = 900 };
  enum Key { MoneyKey = 100, GoldKey = 101, MoreGoldKey = 102, CloseKey = 900 };
  static constexpr int8_t kDonateReq = 6;
  static constexpr int8_t kMoneyDonation = 1;
  static constexpr int8_t kGoldDonation = 2;
  static constexpr int32_t kMoneyAmount = 3000000;
  static constexpr int32_t kGoldAmount = 100;
  static constexpr int32_t kMoreGoldAmount = 1000;

  void FillLog(const std::string& text);
  void OnFunction(int code) { _OnFunction(code); }
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;
};

}  // namespace vt::clan
