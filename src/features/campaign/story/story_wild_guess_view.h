#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "base/list.h"
#include "base/ptr.h"
#include "core/components/vt_ref_thrift_behaviour.h"
#include "features/campaign/story/story_duel_view.h"
#include "protocol/general/general.h"

namespace vt::ui {
class VTGeneralHalfImageItem;
}

namespace vt::campaign {

// One of the player's generals offered by a story: name, tag and half-body card; a tap on the
// card picks it.
class StoryGeneralItemView : public core::VTRefThriftBehaviour<messages::VTQ_GeneralResponse> {
 public:
  enum Element { NameLabel = 1, CardMount = 3 };
  static constexpr int32_t kCard = kStoryHalfCard;
  static constexpr float kCardScale = 0.8f;

  Callback<void(Ptr<messages::VTQ_GeneralResponse>)> OnSelect;
  Ref<ui::VTGeneralHalfImageItem> card;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;

 private:
  void OnCardLoaded(Ref<ui::VTGeneralHalfImageItem> loaded);
  bool loadingCard_ = false;
};

// The generals of the player's first PVE team, one row each, for a story to pick from.
class StoryGeneralSelectorPanel : public core::VTRefBehaviour {
 public:
  enum Element { Grid = 100, RowTemplate = 200 };

  Callback<void(Ptr<messages::VTQ_GeneralResponse>)> OnSelect;
  std::vector<Ref<StoryGeneralItemView>> items;

  // The generals offered, in the team's order.
  static List<Ptr<messages::VTQ_GeneralResponse>> Generals();
  void Select(Callback<void(Ptr<messages::VTQ_GeneralResponse>)> onSelect);
  void OnSelectGeneral(const Ptr<messages::VTQ_GeneralResponse>& general);

  static void Describe(engine::ComponentRegistry& registry);
};

// A story that asks for one of the player's generals and goes on by its success link whichever
// is picked.
class StoryGeneralSelectorView : public StorySimpleView {
 public:
  enum Element { Panel = 1, MessageLabel = 11, ExtraLabel = 12 };

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;
};

// The three-round duel: the player picks a general, which then plays three rounds of skills
// against the defender the story row describes. The side that won more rounds decides the
// branch; a balance leans towards whoever gained in each round.
class StoryWildGuessView : public StoryDuelView {
 public:
  enum WildElement {
    SelectorPanel = 1,
    RoundLabel = 7,
    DefenderName = 11,
    DefenderIntro = 12,
    FirstBalanceAnim = 20,
    AttackerResult = 121,
    DefenderResult = 221,
  };
  static constexpr int32_t kRoundText = 28001;
  static constexpr int32_t kImagePriority = 50;

  // The story row's skill filter: the skill ids of its JSON array, none for an empty text (every
  // skill counts) and an empty list for a text that is no array.
  static List<int32_t> ReadSkillFilter(const std::string& text);

  Ptr<messages::VTQ_GeneralResponse> attacker;
  Ptr<messages::VTQ_GeneralResponse> defender;
  StorySkills attackResultSkills;
  StorySkills defendResultSkills;
  int32_t round = 0;
  int32_t rotationAnimId = 0;
  int32_t attackWeight = 0;
  int32_t defendWeight = 0;

  // One step of the balance from `state`: the timeline to play, whether backwards, and the next
  // state; the timeline is 0 where the balance cannot lean further that way.
  struct BalanceStep {
    int32_t anim = 0;
    bool backward = false;
    int32_t next = 0;
  };
  static BalanceStep Balance(int32_t state, bool attackerLeads);

  void StartDuel(const Ptr<messages::VTQ_GeneralResponse>& general);
  void UseSkill(int index) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;
  void OnFail() override;

 private:
  void Shuffle();
  void ShowResultCells();
  void NextRound();
  void ShowRound();
};

}  // namespace vt::campaign
