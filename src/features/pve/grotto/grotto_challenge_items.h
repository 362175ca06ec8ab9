#pragma once

#include <cstdint>
#include <vector>

#include "base/callback.h"
#include "base/list.h"
#include "base/ptr.h"
#include "core/components/vt_ref_behaviour.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::messages {
class MagicCaveLayer;
class MagicCaveQuest;
class MagicCaveRanking;
class TopPlayerResponse;
}  // namespace vt::messages

namespace vt::pve {

enum class GrottoState { Nomal = 0, Sweep = 1 };

// States of a layer as the grotto reads them; any other value is a locked layer.
enum LayerState : int8_t { LayerToFight = 1, LayerBeaten = 2, LayerToSweep = 3 };

// The number of the grotto layer a layer id stands for: the id without its first decimal digit
// (layer 1013 is the thirteenth); 0 for an id of one digit.
int32_t GrottoLayerNumber(int32_t layerId);

// One layer of the grotto's shown page: its general's name, the layer he guards, the beaten mark
// and whether it is the layer the player is at.
class GrottoChallengePassItem : public core::VTRefPoolBehaviour {
 public:
  enum Element { PlateSprite = 1, NameLabel = 2, BeatenMark = 3, SpareMark = 4, LayerLabel = 5 };
  enum Key { ChestKey = 100 };
  // "Layer {0}": the layer the general guards, as the rankings count the layers reached.
  static constexpr int kLayerText = 6075;
  static constexpr int kFirstPlate = 25010060;
  static constexpr int kFirstPlateCurrent = 25010061;
  static constexpr int kPlate = 25010070;
  static constexpr int kPlateCurrent = 25010071;

  Ptr<messages::MagicCaveLayer> MagicCaveLayer;
  int Index = 0;
  Callback<void(Ref<GrottoChallengePassItem>)> Callback;

  void Init(const Ptr<messages::MagicCaveLayer>& layer, int sweepIndex, GrottoState grottoState);
  void UpdateState(int8_t state);
  void _OnFunction(int keyEvent) override;
};

// A row of a ladder's ranking: the rank's badge and number, the player's name as typed, the
// progress reached and the clan, or a ranking's score. The grotto, the chapters and the
// expedition show it.
class GrottoChallengeItem : public core::VTRefPoolBehaviour {
 public:
  enum Element {
    RankBadge = 1,
    NameLabel = 2,
    ProgressLabel = 3,
    RankLabel = 4,
    ClanLabel = 5,
    ScoreLabel = 6
  };
  static constexpr int kBadgeDict = 100030;
  static constexpr int kClanDict = 100056;

  void Init(const Ptr<messages::MagicCaveRanking>& ranking);
  void Init(const Ptr<messages::TopPlayerResponse>& top);

 private:
  void ShowBadge(int32_t rank);
  void ShowName(const std::string& name);
};

// A grotto quest as a row: name, description, reward, state and its claim button.
class GrottoChallengeAwardItem : public core::VTRefBehaviour {
 public:
  enum Element { NameLabel = 1, DescLabel = 2, RewardCell = 3, StateLabel = 4, ClaimButton = 5 };
  enum QuestState : int8_t { NotAchieved = 0, Claimable = 1, Claimed = 2 };
  static constexpr int kNotAchievedText = 6070;
  static constexpr int kClaimableText = 6071;
  static constexpr int kClaimedText = 6072;
  static constexpr int8_t kClaimRequest = 6;

  Ptr<messages::MagicCaveQuest> MagicCaveQuest;

  void Init(const Ptr<messages::MagicCaveQuest>& quest);
  void _OnFunction(int keyEvent) override;
};

// The grotto's quest panel: the claimable quests first, then those not yet achieved, then the
// claimed ones, each group by quest id.
class GrottoChallengeAwardPanel : public core::VTRefBehaviour {
 public:
  enum Element { QuestGrid = 1, QuestTemplate = 2, ShowAnimation = 1000, HideAnimation = 1001 };

  std::vector<Ref<GrottoChallengeAwardItem>> challengeAwardItems;

  void Init(const List<Ptr<messages::MagicCaveQuest>>& quests);
  void UpdateData(const Ptr<messages::MagicCaveQuest>& quest);
  void Hide();

  // The shown order, for the screen's sort rule.
  static std::vector<Ptr<messages::MagicCaveQuest>> Sorted(
      const List<Ptr<messages::MagicCaveQuest>>& quests);

 protected:
  void _OnEable() override;
};

void DescribeGrottoItems(engine::ComponentRegistry& registry);

}  // namespace vt::pve
