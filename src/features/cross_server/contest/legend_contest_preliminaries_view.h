#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "base/list.h"
#include "base/map.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "features/cross_server/contest/legend_contest_manager.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::messages {
class GeneralFormation;
class PlayerAgainstDate;
class PreliminaryRound;
class VTQ_CrossServiceFightResponse;
}  // namespace vt::messages

namespace vt::ui {
class PlayerPotoItem;
class VTGeneralIconItem;
}  // namespace vt::ui

namespace vt::cross_server {

// A formation of the contest: formation index to slot (0 to 5) to general id, 0 an empty slot.
using FormationMap = Map<int32_t, Map<int32_t, int32_t>>;

// One formation card of the preliminaries: its generals' icons and their fighting capacity.
class LegendContestAgainstItem : public core::VTRefBehaviour {
 public:
  enum Element { EmptyMark = 1, FirstIcon = 100, PowerLabel = 200 };
  static constexpr int kIconPrefab = 100020000;

  Ptr<messages::GeneralFormation> Response;
  std::vector<Ref<ui::VTGeneralIconItem>> _cache;

  const Ptr<messages::GeneralFormation>& GeneralFormation() const { return Response; }
  void Init(const Ptr<messages::GeneralFormation>& formation);
  // The generals the card shows, whether or not their icons have arrived.
  int GeneralCount() const;

  static void Describe(engine::ComponentRegistry& registry);

 private:
  // Bumped by every filling, so that an icon that arrives for an earlier one goes back.
  uint64_t filling_ = 0;
};

// The preliminaries of the legend-of-empire contest (scene 68095): the player and the opponent
// with points and ranking, the player's three formations beside the opponent's that they meet,
// the results so far, and the matches left and in all. Matches are played with a waiting
// animation that repeats until the server has answered, then a result animation after which the
// new score, ranking and opponent show.
class LegendContestPreliminariesView : public ui::VTSceneViewerNoneResponse, public IView {
 public:
  static constexpr int kSceneId = LegendContestManager::kPreliminariesScene;
  enum Element {
    OwnPortrait = 1,
    OpponentPortrait = 2,
    MatchesLeft = 3,
    MatchesInAll = 4,
    Target = 5,
    FirstFlightStart = 601,
    EffectParent = 999,
    SwapFirstButton = 6,
    SwapSecondButton = 7,
    RecordsButton = 8,
    RankingsButton = 9,
    FirstResultMark = 51,
    FirstResultText = 61,
    FirstOwnCard = 100,
    SecondOwnCard = 102,
    ThirdOwnCard = 104,
    SwapFirstAnimation = 500,
    SwapSecondAnimation = 501,
    WaitAnimation = 502,
    ResultAnimation = 503,
    CloseButton = 900,
  };
  // Inside the portraits.
  enum PortraitElement { PortraitName = 2, PortraitPoints = 3, PortraitRanking = 4 };
  enum Key {
    RankingsKey = 1,
    RecordsKey = 2,
    SwapFirstKey = 3,
    SwapSecondKey = 4,
    PlayKey = 5,
    CloseKey = 900,
  };
  static constexpr int kEditorKeyBase = 30;
  static constexpr int kMatchesLeftText = 7066;
  static constexpr int kMatchesInAllText = 7067;
  static constexpr int kPointsText = 2014;
  static constexpr int kRankingText = 6157;
  static constexpr int kIncompleteText = 6165;
  static constexpr int kNoMatchesText = 6166;
  static constexpr int kResultTexts = 22902;
  static constexpr int kWonMark = 41500060;
  static constexpr int kLostMark = 41500070;
  static constexpr int kRecordsTitleText = 6160;
  static constexpr int kFullFormation = 5;
  static constexpr float kPointsBubbleSeconds = 1.2f;
  static constexpr float kResultPause = 0.1f;
  static constexpr int kFlights = 3;
  // The spark that flies to the emblem, loaded under element 999, which keeps it out of sight.
  static constexpr int32_t kSparkParticle = 110167;
  static constexpr int kSparkPriority = 50;
  // The emblem's beat as the last spark reaches it.
  static constexpr float kEmblemBeatScale = 1.2f;
  static constexpr float kEmblemBeatSeconds = 0.2f;

  Ptr<messages::PreliminaryRound> _response;
  std::vector<std::pair<Ptr<messages::GeneralFormation>, Ptr<messages::GeneralFormation>>>
      _againstDict;
  // Where the three own cards stand at the start, which a swap moves them between.
  std::array<glm::dvec3, 3> _cardHomes{};
  float _dTime = kResultPause;
  Ptr<messages::PreliminaryRound> newData;
  FormationMap generalFormation;
  bool isPlayAnimationing = false;
  bool isServerReqseting = false;
  // The spark that flies from each formation to the emblem when a result comes, and its copies.
  Ref<engine::SceneObject> effect;
  // The sparks that fly from each start to the target, one a flight, made once.
  std::array<Ref<engine::SceneObject>, kFlights> flights;
  float eTime = 0.5f;

  LegendContestPreliminariesView();

  void InitData(const Ptr<protocol::TBase>& data) override;
  void UpdateData(int code, const Ptr<protocol::TBase>& data) override;
  void OnFunction(int key);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }

  void FillText(int nodeId, int constId, int32_t count);
  void FillGeneralFormation(const Ptr<messages::PlayerAgainstDate>& mine,
                            const Ptr<messages::PlayerAgainstDate>& other, bool isInit);
  void FillFormationData(const FormationMap& formationMap);
  void SwapFormation(int animationId, int earlierIndex, int laterIndex, int earlierCard,
                     int laterCard, glm::dvec3 earlierHome, glm::dvec3 laterHome);
  bool IsFormation(int startIdx);
  // The end of the waiting animation: the result once it is known, else another round.
  void SwapOpponentAnimation();
  void WaitAnimationTime();
  // The three sparks fly from the formations to the emblem, which beats when the last arrives.
  void FlyAnimation();
  // The bubble of a change of points: a gain with its plus sign, a drop with only its minus.
  static std::string PointsBubble(int32_t change);

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnStart() override;

 private:
  // The swap under way: its animation, the formations and the cards it moves (a card and the
  // one after it), and where each card stands at rest.
  struct PendingSwap {
    int animationId = 0;
    int earlierIndex = 0, laterIndex = 0, earlierCard = 0, laterCard = 0;
    glm::dvec3 earlierHome{0}, laterHome{0};
  };

  bool Busy() const { return isPlayAnimationing || isServerReqseting; }
  void FinishSwap();
  void PlayMatch();
  void ShowOwn(const Ptr<messages::PlayerAgainstDate>& own);
  void ShowOpponent(const Ptr<messages::PlayerAgainstDate>& opponent);
  void ShowResults(const List<int32_t>& results);
  void OpenRecords(const Ptr<messages::VTQ_CrossServiceFightResponse>& answer);
  void OpenRankings(const Ptr<messages::VTQ_CrossServiceFightResponse>& answer);
  void Hint(int textId);
  Ptr<messages::PlayerAgainstDate> OwnEntry(const Ptr<messages::PreliminaryRound>& round) const;
  Ptr<messages::PlayerAgainstDate> OpponentEntry(const Ptr<messages::PreliminaryRound>& round,
                                                 const Ptr<messages::PlayerAgainstDate>& own) const;

  PendingSwap swap_;
};

}  // namespace vt::cross_server
