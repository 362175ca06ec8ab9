#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/list.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "ui/framework/screens/vt_ref_component_view.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::messages {
class LadderRanking;
class TopPlayerResponse;
}  // namespace vt::messages

namespace vt::ui {

class ResourcePrefabControl;

// One row of the ladder's ranking (place, medal, name, score and the place's rewards) or of a
// player ranking of the story chapters (name, ranked value, place and medal). Its tap opens the
// player's information.
class LegendLadderRankItem : public core::VTRefBehaviour {
 public:
  enum Element {
    NameLabel = 1,
    ScoreLabel = 2,
    RewardMount = 4,
    PlaceLabel = 5,
    MedalSprite = 6,
  };
  // The player ranking's own elements: 1 the name, then these.
  enum TopElement { TopValueLabel = 2, TopPlaceLabel = 3, TopMedalSprite = 4 };
  static constexpr int kUnrankedText = 6223;

  Ptr<messages::LadderRanking> Resp;
  Ptr<messages::TopPlayerResponse> PlayerResponse;
  Ref<ResourcePrefabControl> control;
  bool _controlLoading = false;

  void Init(const Ptr<messages::LadderRanking>& mineData);
  void Init(const Ptr<messages::TopPlayerResponse>& d);
  void ClearData();
  void OnFunction();
  void _OnFunction(int) override { OnFunction(); }

  static void Describe(engine::ComponentRegistry& registry);

 private:
  void BuildRewards();
};

// The ranking panel of the ladder (component 69065): the own row apart, every row in a recycled
// list, the ranking reward's button and countdown. Story chapters put the same panel in their
// own template to show a player ranking.
class LegendLadderRankPanel : public VTRefComponentView {
 public:
  static constexpr int32_t kComponentId = 69065;
  enum Element {
    OwnRow = 1,
    RowList = 2,
    RowTemplate = 10,
    // The reward button in the ladder's panel; the scroll view of the rows in a player ranking.
    RewardButton = 3,
    RowScrollView = 3,
    CountdownLabel = 4,
    TitleLabel = 5,
    OpenAnimation = 1000,
    CloseAnimation = 1001,
  };
  enum Key { ClaimKey = 100, CloseKey = 900 };
  static constexpr int kRowItems = 10;
  static constexpr int kClaimText = 6009;
  static constexpr int kClaimedText = 6010;
  static constexpr int kCountdownSuffixText = 6195;
  static constexpr const char* kTickMethod = "TickTime";

  std::vector<Ref<LegendLadderRankItem>> rankItems;
  std::string _str;
  int32_t time = 0;
  // The ladder page whose ranking reward the claim asks for; the ladder view keeps it current.
  int8_t ladderType = 0;

  void SetTitle(const std::string& v);
  void Init(const List<Ptr<messages::LadderRanking>>& ladderRankingList);
  void Init(const List<Ptr<messages::TopPlayerResponse>>& top);
  void SetTime(int32_t residuetime, int32_t state);
  void TickTime();
  void OnFunction(int code);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }
  void OnClose();

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;

 private:
  // Plays the opening and then runs `then`, at once when the template has no opening.
  void AfterOpening(Callback<void()> then);
  void ShowLadder();
  void ShowTop();
  void ResetRowScroll();
  void OnClosed();
  void SendClaim();

  List<Ptr<messages::LadderRanking>> ladder_;
  List<Ptr<messages::TopPlayerResponse>> top_;
};

}  // namespace vt::ui
