#pragma once

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "base/callback.h"
#include "core/components/vt_ref_behaviour.h"
#include "protocol/session/race_ranking.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class PlayerPotoItem;
}

namespace vt::player {

using RacePlayers = List<Ptr<messages::RacePlayerRanking>>;

// One competition of the menu: its name and, once it has ended, the ended mark.
class CompetitionMenuItem : public core::VTRefBehaviour {
 public:
  enum Element { NameLabel = 1, Button = 2, EndedMark = 3 };
  static constexpr int8_t kEnded = 2;

  Ptr<messages::RaceRankingType> Response;
  Callback<void(Ref<CompetitionMenuItem>)> OnClickItem;

  void Init(const Ptr<messages::RaceRankingType>& type);
  void OnSelection();
  void OnFunction();
  void _OnFunction(int) override { OnFunction(); }
  void EnablButtonCollider(bool enabled);
};

// One ranked player of the list style: name, medal, place, score, portrait, up to three rewards.
class CompetitionPlayerItem : public core::VTRefBehaviour {
 public:
  enum Element {
    NameLabel = 1,
    MedalSprite = 2,
    RankLabel = 3,
    ScoreLabel = 4,
    Portrait = 5,
    RewardGrid = 6,
    FirstReward = 10
  };
  static constexpr int kRewardSlots = 3;
  static constexpr float kSettleSeconds = 0.25f;

  Ptr<messages::RacePlayerRanking> Response;
  Callback<void(Ref<CompetitionPlayerItem>)> OnItemClick;

  void Init(const Ptr<messages::RacePlayerRanking>& entry);
  void OnFunction();
  void _OnFunction(int) override { OnFunction(); }

 protected:
  void _OnStart() override;
};

// The list style of a competition's ranking: a row per ranked player.
class RankingListStylePanel : public core::VTRefBehaviour {
 public:
  enum Element { List = 1, Title = 4, Placeholder = 6, GotoButton = 7, RowTemplate = 999 };
  enum Key { GotoKey = 7 };
  static constexpr float kTop = 195;
  static constexpr float kRowHeight = 120;

  Callback<void()> ClickCallBack;
  bool _once = false;
  RacePlayers top;
  std::vector<Ref<CompetitionPlayerItem>> competitionPlayerItems;

  void Init(const RacePlayers& players);
  void RankItemClick(Ref<CompetitionPlayerItem> row);
  void OnFunction();
  void _OnFunction(int keyEvent) override;
};

// One country's block of the country style: flag, name and the portraits of its players.
class CompetitionKingItem : public core::VTRefBehaviour {
 public:
  enum Element { Flag = 1, CountryName = 2, FirstPortrait = 11 };
  enum class Country : int8_t { None = 0, WEI = 1, SHU = 2, WU = 3 };
  static constexpr int kFlagDict = 20708;
  static constexpr int kNameDict = 20709;
  static constexpr const char* kOwnNameColour = "00FF00";
  static constexpr const char* kNameColour = "FFFFFF";
  static constexpr int kRankInCell = 3;

  Country current = Country::None;
  // Each portrait cell with the player it shows.
  std::vector<std::pair<Ref<ui::PlayerPotoItem>, Ptr<messages::RacePlayerRanking>>> playerMapping;

  void Init(const RacePlayers& players, int country);
  void FillPlayerData(const Ptr<messages::RacePlayerRanking>& player, int elementId);
  void OnPotoClick(Ref<ui::PlayerPotoItem> cell);
};

// The country style, for the race of the three countries: one block per country, 1 to 3.
class RankingCountryStylePanel : public core::VTRefBehaviour {
 public:
  enum Element { Blocks = 1, GotoButton = 7, BlockTemplate = 999 };
  enum Key { GotoKey = 7 };
  static constexpr int kCountries = 3;

  Callback<void()> ClickCallBack;
  std::map<int, Ref<CompetitionKingItem>> kingItemDict;

  void Init(const RacePlayers& players);
  void CreateItem(const RacePlayers& players, int country);
  void OnFunction();
  void _OnFunction(int keyEvent) override;

 protected:
  void _OnAwake() override;
};

// The server's competitions: a menu of them and, for the one chosen, the own standing, the time
// left and its ranking in the list style or, for the race of the countries, the country style.
// Its menu is asked for by whatever opens it.
class CompetitionView : public ui::VTSceneViewer<messages::VTQ_RaceRankingResponse> {
 public:
  static constexpr int kSceneId = 60208;
  enum Element {
    MenuTemplate = 6,
    MenuParent = 10,
    ListPanel = 100,
    CountryPanel = 200,
    MyRanking = 300,
    MyLevel = 301,
    TimeLeft = 302,
    AttachGroup = 303,
    CloseButton = 900
  };
  enum Key { CloseKey = 900 };
  enum Answer : int8_t { Menu = 0, Ranking = 1 };
  static constexpr int8_t kAskRanking = 1;
  static constexpr int32_t kCountryRace = 5;
  static constexpr int32_t kUnscoredRace = 6;
  static constexpr int kEndedTexts = 21006;
  static constexpr int kEndedKey = 2;

  std::vector<Ref<CompetitionMenuItem>> menuItems;
  // The race asked for last, as the server names it (a request carries it narrowed to a byte).
  int32_t _requestType = 0;

  void MenuClick(Ref<CompetitionMenuItem> item);
  void EnablButtonCollider(bool enabled);
  void ShowAttacthInfo(const messages::RaceRankingAttacthInfo& info);
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;

 private:
  Ref<CompetitionMenuItem> MenuItemOf(int32_t raceType) const;
  void ShowRanking(const messages::VTQ_RaceRankingResponse& answer);
  void RunLink(const std::string& link);
};

}  // namespace vt::player
