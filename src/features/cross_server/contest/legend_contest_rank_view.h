#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/callback.h"
#include "base/list.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::messages {
class PlayerBattleReport;
class PlayerCrossServiceRanking;
}  // namespace vt::messages

namespace vt::cross_server {

// One row of the contest's rankings. A war-zone row (type 1) shows rank, name, power, server,
// clan, matches and points; an own-server row shows level, name, war zone, points (type 2) or
// advance (type 3), supports and the support button.
class LegendContestRankItem : public core::VTRefBehaviour {
 public:
  using Row = Ptr<messages::PlayerCrossServiceRanking>;
  enum Element {
    FirstColumn = 1,
    NameColumn = 2,
    ThirdColumn = 3,
    FourthColumn = 4,
    FifthColumn = 5,
    SixthColumn = 6,
    PointsColumn = 7,
    AwardIcon = 8,
  };
  // Column 6 of an own-server row is its support button; column 5 its supports.
  enum { SupportButton = SixthColumn, SupportCount = FifthColumn };
  enum Key { AwardKey = 1, SupportKey = 2, PlayerKey = 100 };
  enum Type : int8_t { WarZoneRow = 1, PointsRow = 2, AdvanceRow = 3 };
  static constexpr int kClanNames = 100022;

  Row Response;
  Callback<void(Ref<LegendContestRankItem>)> OnClickSupport;
  // Set with `OnClickSupport`: whether the player has a support left to give.
  Callback<bool()> HasSupportLeft;

  void Init(int type, const Row& row);
  void OnFunction(int key);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }
  void UpdateSupportState(bool isHide);

  // A row's clan name and name, "clan.name"; the clan name alone when the name is empty.
  static std::string ClanAndName(const messages::PlayerCrossServiceRanking& row);
  static std::string ClanName(const messages::PlayerCrossServiceRanking& row);
  static bool IsOwn(const messages::PlayerCrossServiceRanking& row);

  static void Describe(engine::ComponentRegistry& registry);
};

// The contest's ranking window (68096 from the preliminaries, 68102 from the finals): the war
// zone's ranking and the own server's, where the player spends his supports, the countdown, the
// player's own row and, from the preliminaries, his ranking, matches and points.
class LegendContestRankView : public ui::VTSceneViewerNoneResponse {
 public:
  using Row = LegendContestRankItem::Row;
  static constexpr int kPreliminariesScene = 68096;
  static constexpr int kFinalsScene = 68102;
  enum Element {
    WarZoneTab = 1,
    LocalTab = 2,
    WarZoneList = 3,
    WarZoneTemplate = 4,
    LocalList = 5,
    LocalTemplate = 6,
    WarZoneContent = 10,
    LocalContent = 11,
    StandingLabel = 50,
    CountdownLabel = 51,
    SupportsLabel = 52,
    OwnLevel = 53,
    OwnName = 54,
    OwnWarZone = 55,
    OwnPoints = 56,
    OwnSupports = 57,
    CloseButton = 900,
  };
  enum Key { WarZoneKey = 1, LocalKey = 2, CloseKey = 900 };
  static constexpr int kLocalTitleText = 6161;
  static constexpr int kEndedText = 7006;
  static constexpr int kWarZoneTitleText = 7069;
  static constexpr int kStandingText = 7070;
  static constexpr int kSupportsText = 7071;
  static constexpr int kViewItems = 10;
  static constexpr float kSortDelay = 0.1f;
  static constexpr const char* kTickMethod = "TimeTick";

  std::string title;
  int32_t _zoneId = 0;
  int32_t _time = 0;
  int32_t _supportNum = 0;
  List<Row> _warZoneRanking = List<Row>::Make();
  List<Row> _localServerRanking = List<Row>::Make();
  std::vector<Ref<LegendContestRankItem>> _warZoneItems;
  std::vector<Ref<LegendContestRankItem>> _localServerItems;
  bool isInitWarRank = false;
  bool isInitLocalRank = false;
  int32_t _ranking = 0;
  int32_t _integral = 0;
  int8_t _rounds = 0;

  void SetTitle(const std::string& text);
  void Init(const List<Row>& list, int32_t zoneId, int32_t time, int32_t supportNum);
  void AdditionData(int32_t ranking, int8_t rounds, int32_t integralNum);
  void OnFunction(int key);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }
  void TimeTick();
  bool InitLikeRankingData(int type);
  // The tabs' toggles: a change of either goes to `OnFunction` with the tab's key.
  void OnWarZoneTab() { OnFunction(WarZoneKey); }
  void OnLocalTab() { OnFunction(LocalKey); }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnDestroy() override;
  void OnLoadedBackgroundComp(ui::VTUIBackground& background) override;

 private:
  void ShowSupports();
  void OnSupport(Ref<LegendContestRankItem> item);
  void ShowOwnRow();
  bool TabOn(int key);
};

// One record of the preliminaries: its headline and, per fight, the two portraits, the result
// mark and word, and the button that replays it (key = the fight's number).
class LegendContestRecordItem : public core::VTRefBehaviour {
 public:
  enum Element { Headline = 1 };
  static constexpr int kWonMark = 41500060;
  static constexpr int kLostMark = 41500070;
  static constexpr int kResultTexts = 22901;
  static constexpr int8_t kWon = 1;

  Ptr<messages::PlayerBattleReport> Response;

  // The parts of fight `fight` (from 1): 11·i own portrait, 12·i the opponent's, 13·i mark and
  // 14·i word.
  static int OwnPortrait(int fight) { return 11 * fight; }
  static int OpponentPortrait(int fight) { return 12 * fight; }
  static int ResultMark(int fight) { return 13 * fight; }
  static int ResultText(int fight) { return 14 * fight; }
  // The part that holds the parts of fight `fight`.
  static int FightGroup(int fight) { return 100 + fight; }

  void Init(const Ptr<messages::PlayerBattleReport>& record);
  void OnFunction(int key);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }

  static void Describe(engine::ComponentRegistry& registry);
};

// The preliminaries' record window (68097): one row per record.
class LegendContestRecordView : public ui::VTSceneViewerNoneResponse {
 public:
  static constexpr int kSceneId = 68097;
  enum Element { RowGrid = 1, RowTemplate = 2, CloseButton = 900 };
  enum Key { CloseKey = 900 };

  std::string title;
  std::vector<Ref<LegendContestRecordItem>> items;

  void SetTitle(const std::string& text);
  void Init(const List<Ptr<messages::PlayerBattleReport>>& recordList);
  void _OnFunction(int keyEvent) override {
    if (keyEvent == CloseKey) OnBack();
  }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void OnLoadedBackgroundComp(ui::VTUIBackground& background) override;
};

}  // namespace vt::cross_server
