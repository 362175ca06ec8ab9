#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "engine/routines/routine.h"
#include "features/clan/country/officer_figure.h"
#include "glm/vec3.hpp"
#include "protocol/clan/notice.h"
#include "ui/framework/screens/vt_ref_component_view.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::clan {

class CountryElectionPlayer;

// A candidate's share of the votes in whole percent, the fraction dropped; 0 when nobody voted.
int32_t VoteShare(int32_t votes, int32_t allVotes);
// The total that the shares are taken of: every candidate's votes, at least 1.
int32_t VoteTotal(const List<Ptr<messages::ClanOfficerResponse>>& candidates);

// The election, a tab of the country hub: the election's state with its time texts, and the
// candidates as cards with their figure, share of the votes (once the player has voted),
// contribution, title and manifesto. The player votes once; a candidate edits the own
// manifesto. While the votes are counted the page counts down and reloads at the end.
class CountryElectionViewer : public ui::VTRefThriftComponentView<messages::ClanVoteListResponse> {
 public:
  static constexpr int32_t kComponentId = 6080003;
  enum Element {
    CardGrid = 4,
    KingTimeLabel = 5,
    CountdownLabel = 6,
    ConsumeLabel = 7,
    VotingGroup = 8,
    VoteTimeLabel = 9,
    SecondKingTimeLabel = 10,
    CardTemplate = 20,
  };
  enum Key { HelpKey = 100, ActionKey = 101 };
  enum State : int8_t { Announced = 1, Voting = 2, Counting = 3, Reigning = 4 };
  static constexpr int kCountingEndedText = 6102;
  static constexpr int kLargeFont = 40;
  static constexpr int kSmallFont = 25;

  std::vector<Ref<CountryElectionPlayer>> playerList;
  std::string helpText;
  int32_t residueTime = 0;
  glm::dvec3 pos{0, 0, 0};
  bool posTaken = false;

  void ComponentLoadFinish();
  void OnFunction(int code);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnDestroy() override;
  void _OnInit() override;

 private:
  void ShowState(const messages::ClanVoteListResponse& record);
  void StartCountdown();
  void Tick();

  engine::RoutineHandle tick_;
};

// One candidate of the election: figure, name, contribution, title, manifesto (editable on the
// player's own card), the vote button and, once the player has voted, the share of the votes;
// votes gained since the last record rise over the card one by one.
class CountryElectionPlayer : public core::VTRefBehaviour {
 public:
  enum Element {
    ShareLabel = 1,
    NameLabel = 2,
    ContributeLabel = 3,
    OwnMark = 5,
    ManifestoInput = 6,
    VoteButton = 8,
    ModelParent = 9,
    TitleLabel = 11,
    TipTemplate = 12,
    OriginatorMark = 13,
    ManifestoLabel = 14,
  };
  enum Key { VoteKey = 8 };
  static constexpr int kShareText = 10903;
  static constexpr int kContributeText = 10901;
  static constexpr float kTipFloat = 60.0f;

  int32_t tipNum = 0;
  float addTipTime = 0.2f;
  int32_t AllVoteNum = 1;
  int32_t Index = 0;

  const Ptr<messages::ClanOfficerResponse>& Response() const { return response; }
  void SetResponse(Ptr<messages::ClanOfficerResponse> value);
  bool IsVote() const { return isVote; }
  void SetIsVote(bool value);
  void Init();
  void OnVote();
  void OnSubmit();
  void PoolPush();
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnDestroy() override;
  void Update() override;

 private:
  bool IsOwn() const;
  void ShowTip();

  Ptr<messages::ClanOfficerResponse> response;
  OfficerFigure order;
  bool isVote = false;
};

}  // namespace vt::clan
