#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/list.h"
#include "base/ptr.h"
#include "core/components/vt_ref_thrift_behaviour.h"
#include "engine/routines/routine.h"
#include "features/campaign/story/story_simple_view.h"
#include "protocol/config/general_tables.h"

namespace vt::campaign {

using StorySkill = Ptr<data::StoryGeneralSkillItem>;
using StorySkills = List<StorySkill>;

// Who wins a clash of two story skills: 1 the first, -1 the second, 0 a draw. A category above
// 3 beats the three plain ones; plain categories go round (2 beats 1, 3 beats 2, 1 beats 3); one
// category against itself goes to the larger trait.
int CompareSkill(const StorySkill& a, const StorySkill& b);
// What a won round weighs on the balance.
int32_t GetWeight(const StorySkill& skill);
// A random skill of `skills` other than `old`, or any when `old` is none.
StorySkill RandSkill(const StorySkills& skills, const StorySkill& old);
// A random skill of `skills` outside `old`, or any when `old` is empty.
StorySkill RandSkill(const StorySkills& skills, const StorySkills& old);
// The whole numbers of a JSON array within the integer range, the others left out; nothing when
// the text is no array.
std::optional<std::vector<int32_t>> ReadWholeNumbers(const std::string& text);

// A story skill's cell: its frame by category and trait, icon, name and description.
class StorySkilItemView : public core::VTRefThriftBehaviour<data::StoryGeneralSkillItem> {
 public:
  enum Element { NameLabel = 100, IconSprite = 101, Frame = 102, DescLabel = 103, EnterAnim = 300 };
  static constexpr int32_t kSkillSprites = 28002;
  static constexpr int32_t kTraitStep = 1000;

  bool playedAnim = false;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;
};

// One category of a side's skill list: its name and its skills, weakest first.
class StoryWidGuessSkillCategoryItem : public core::VTRefBehaviour {
 public:
  enum Element { NameLabel = 1, Cells = 2, CategorySprite = 3, CellTemplate = 10 };
  static constexpr int32_t kCategoryNames = 28003;
  static constexpr int32_t kCategorySpriteStep = 1000;

  std::vector<Ref<StorySkilItemView>> items;

  void SetData(int8_t category, const StorySkills& skills, std::function<void()> onFinish);

  static void Describe(engine::ComponentRegistry& registry);
};

// Every skill of one side of a duel, grouped by category in the order the categories come.
class StoryWildGuessSkillListPanel : public core::VTRefBehaviour {
 public:
  enum Element { ScrollPanel = 1, Table = 2, RowTemplate = 3 };
  static constexpr int kRelayoutFrames = 20;

  struct CategoryItem {
    int8_t category = 0;
    StorySkills skills;
  };

  std::vector<Ref<StoryWidGuessSkillCategoryItem>> items;

  static std::vector<CategoryItem> Group(const StorySkills& skills);
  void ShowList(const StorySkills& skills);

  static void Describe(engine::ComponentRegistry& registry);

 private:
  engine::Routine Relayout(int frames);
};

// What both duels share: three shown skills a side, the keys that play one, the clash and the
// skill lists. A key is taken only while no clash is under way, so a double press plays one.
class StoryDuelView : public StorySimpleView {
 public:
  enum DuelElement {
    DuelArea = 2,
    InfoArea = 3,
    SkillListPanel = 4,
    ClashArea = 5,
    ClashAnim = 6,
    ResultArea = 8,
    AttackerImage = 100,
    AttackerTalk = 101,
    AttackerBubble = 102,
    AttackerSlot = 111,
    AttackerClash = 130,
    SuccessAnim = 140,
    DefenderImage = 200,
    DefenderTalk = 201,
    DefenderBubble = 202,
    DefenderSlot = 211,
    DefenderClash = 230,
    FailureAnim = 240,
  };
  enum DuelKey {
    FirstSlotKey = 1,
    LastSlotKey = 3,
    AttackerListKey = 10,
    HideListKey = 11,
    DefenderListKey = 20,
    ShowInfoKey = 30,
    HideInfoKey = 31,
  };
  static constexpr int kSlots = 3;
  // Rounds of the longer duel.
  static constexpr int32_t MaxRound = 3;
  static constexpr int16_t kTalkEvent = 3;
  static constexpr int kHalfImage = 31;

  StorySkills attackSkills;
  StorySkills defendSkills;
  std::array<StorySkill, kSlots> attackShowSkills{};
  std::array<StorySkill, kSlots> defendShowSkills{};
  StorySkill attackSkill;
  StorySkill defendSkill;
  // A clash is under way: keys wait for its end.
  bool clashing = false;

  // Plays the attacker's skill of `index` against one of the defender's.
  virtual void UseSkill(int index) = 0;

  void _OnFunction(int keyEvent) override;

 protected:
  void ShowSlot(int cell, const StorySkill& skill);
  // The filled defender slots, one drawn at random; -1 when it holds none.
  int DrawDefenderSlot() const;
  // Clears both played slots, shows the clash and calls `then` when its timeline ends.
  void PlayClash(int attackIndex, int defendIndex, std::function<void()> then);
  // Plays a timeline by element and calls `then` at its end, or at once without one.
  void PlayThen(int element, std::function<void()> then);
  void ShowResult(bool isSucc);
  virtual void OnSucc() { OnSuccess(); }
  virtual void OnFail() = 0;
  void Talk(int32_t generalId, int label, int bubble);
  void SetActive(int element, bool active);
};

// The one-round duel: the story row names both generals and their skills; the player has a few
// seconds to pick one of three skills, after which one is picked for them.
class StorySimpleGuessView : public StoryDuelView {
 public:
  enum GuessElement { SecondsLabel = 11, CountdownAnim = 12, CountdownArea = 13, PickMarker = 14 };
  static constexpr float kShowCountdownAfter = 3.0f;
  static constexpr int kMarkerLaps = 3;
  static constexpr double kMarkerHopSeconds = 0.15;

  struct SimpleGuessData {
    int32_t AtkId = 0;
    std::vector<int32_t> AtkSkills;
    int32_t DefendfId = 0;
    std::vector<int32_t> DefendSkills;
    int32_t CDTime = 0;
    static SimpleGuessData Parse(const std::string& json);
  };

  float maxCDTime = 0;
  float cdTime = 0;
  Ptr<data::GeneralInfoItem> attacker;
  Ptr<data::GeneralInfoItem> defender;
  bool selectSkill = false;

  void UseSkill(int index) override;
  void RandUseSkill();
  // One frame of the choice time.
  void Tick(float dt);

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;
  void OnFail() override;

 private:
  void Shuffle();
  engine::Routine Countdown();
  engine::Routine HopMarker(int idx);
};

}  // namespace vt::campaign
