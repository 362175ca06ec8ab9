#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/callback.h"
#include "base/list.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "engine/routines/routine.h"
#include "features/army/character/character_tab.h"
#include "protocol/combat/formation.h"

namespace vt::ui {
class ConsumablePrefabControl;
class VTGeneralAbstractItem;
class VTGeneralIconItem;
class EmptyItem;
}  // namespace vt::ui

namespace vt::army {

class MountAddPanel;
class MultiEmbattleItem;
class MultiEmbattleView;

// The star row of a formation array: n lit stars of the six, n = stars mod 5 and 5 for a
// positive multiple of 5; the others (the sixth always) show no sprite.
int LitStars(int32_t starLevel);

// One formation array in the array tab: its name, level, stars and progress, or its lock. The
// cell keeps the record it was made with for its whole life and copies later values into it.
class FormationArrayItem : public core::VTRefBehaviour {
 public:
  enum Element { NameLabel = 1, LevelLabel = 2, ProgressBar = 3, FirstStar = 10, LockLabel = 20 };
  enum Key { PressKey = 100 };
  static constexpr int kStars = 6;
  static constexpr int32_t kGuideBase = 100027000;
  static constexpr int kLevelText = 7017;
  static constexpr float kBarSeconds = 0.25f;

  const Ptr<messages::Formation>& Response() const { return response_; }
  Callback<void(Ref<FormationArrayItem>)> OnClick;

  void Init(const Ptr<messages::Formation>& record);
  void FillStar();
  void FillSlider();
  // Copies the set fields of `record` (never its id) into the cell's record; a new level first
  // counts the caption up to it.
  void UpdateData(const Ptr<messages::Formation>& record, Callback<void()> onFinish);
  void AnimationToLv(int32_t from, int32_t to, Callback<void()> onFinish);
  void OnFunction();
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 private:
  void ShowLevel(int32_t level);
  Ptr<messages::Formation> response_;
};

// The formation-array tab of the character screen (component 68034): every array at its place,
// the chosen one in the right panel (texts, stars, progress, team and cost). Raising stars or
// the level counts the changed numbers up and lets the generals' gains rise from their icons;
// the team is edited in the multi-team dialog 68051.
class FormationArrayTab : public CharacterTab<messages::VTQ_FormationAllResponse> {
 public:
  static constexpr int kComponentId = 68034;
  static constexpr int16_t kResponseId = 368;
  static constexpr int kRisingNumber = 88888;
  static constexpr int32_t kIconCard = 100020000;
  static constexpr int kProgressTitle = 6129;
  static constexpr int kProgressText = 1005;
  static constexpr int kSummaryTitle = 6130;
  static constexpr int kStarText = 7052;
  static constexpr int kDelays = 10200;
  static constexpr int kLoadPriority = 50;
  static constexpr float kIconScale = 1.0f;
  // A name as wide as the card's name plate, on two lines where it needs them.
  static constexpr int kIconNameWidth = 124;
  static constexpr int kIconNameLines = 2;
  static constexpr float kBarSeconds = 0.25f;
  static constexpr float kLevelBarSeconds = 0.3f;
  static constexpr float kPairShare = 0.2f;
  static constexpr int kStars = 6;
  enum Element {
    CellTemplate = 100,
    SelectionFrame = 101,
    ProgressBar = 102,
    ProgressLabel = 103,
    EffectLabel = 104,
    SlotList = 105,
    BattleLabel = 106,
    TitleLabel = 107,
    LevelLabel = 108,
    FirstStar = 150,
    StarLabel = 156,
    StarTextLabel = 157,
    CostMount = 158,
    EmptyTemplate = 200,
    SummaryMount = 999,
  };
  enum Key { SummaryKey = 100, StarKey = 101, LevelKey = 102 };
  enum RespType : int8_t { LoadAnswer = 0, StarAnswer = 2, LevelAnswer = 3, TeamAnswer = 5 };
  enum ReqType : int8_t { LoadRequest = 0, StarRequest = 2, LevelRequest = 3, TeamRequest = 5 };

  std::vector<Ref<FormationArrayItem>> items;
  Ref<FormationArrayItem> currentItem;
  std::string attbutes;
  Ref<MountAddPanel> mountAddPanel;
  Ref<ui::ConsumablePrefabControl> control;
  std::vector<Ref<ui::VTGeneralIconItem>> tempCache;
  std::vector<Ref<ui::EmptyItem>> emptyItems;
  Ref<engine::SceneObject> source;
  Ptr<messages::Formation> oldData;
  List<int64_t> fvs;

  void CurrentSelect(Ref<FormationArrayItem> item);
  void FillRightPanelData(const Ptr<messages::Formation>& record);
  void EditFormationArrayTeam();
  void UpdateStarLevelPanel(Ptr<messages::Formation> data, Ptr<messages::Formation> oldData,
                            List<int64_t> fvs);
  // Counts one value, or two together, from their old to their new values (owned by the tab).
  void AnimationToLv(int64_t from, int64_t to, Callback<void(int32_t)> callBack,
                     Callback<void()> onFinish);
  void AnimationToLvPair(int64_t from, int64_t to, int64_t otherFrom, int64_t otherTo,
                         Callback<void(int32_t, int32_t)> callBack, Callback<void()> onFinish,
                         float step);
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  int16_t ResponseId() const override { return kResponseId; }
  void Load() override;
  void ReleasePanels() override;
  void _OnAwake() override;
  void _OnInit() override;
  void _OnDisable() override;
  void _OnDestroy() override;

 private:
  Ref<FormationArrayItem> CellOf(int32_t id) const;
  void Stars(int first, int32_t starLevel, int32_t starIcon);
  void ShowProgress(int32_t a, int32_t b);
  void ShowWholeProgress(int64_t a, int64_t b);
  void ShowFormat(int id, const std::string& pattern, int32_t value);
  void ShowGenerals(const List<int32_t>& ids);
  void PlaceGenerals();
  void PlaceEmptySlots(int count, bool moveLast);
  void ShowCosts(const List<Ptr<messages::VTQ_ResourceResponse>>& costs);
  void OpenSummary();
  void TweenBarFromEmpty(float share, Callback<void()> then);
  void RisingNumbers(const List<int64_t>& values);
  // A level-up step, made for the selected cell and the copy of its record before the answer;
  // it does nothing once another array is selected.
  engine::Routine LevelUpStep(int step, double delay, Ref<FormationArrayItem> cell,
                              Ptr<messages::Formation> before, List<int64_t> values);
  void RunLevelUpStep(int step, const Ref<FormationArrayItem>& cell,
                      const Ptr<messages::Formation>& before, const List<int64_t>& values);
  // The five steps: the level, the effect, the title, the bar with the rising gains, and the
  // progress count.
  void DelayInvoke0(const messages::Formation& before);
  void DelayInvoke1(const messages::Formation& before);
  void DelayInvoke2(const messages::Formation& before);
  void DelayInvoke3(const List<int64_t>& values);
  void DelayInvoke4(const messages::Formation& before);
  void StarChain(int stage, Ptr<messages::Formation> data, Ptr<messages::Formation> before,
                 List<int64_t> values);
  Ptr<messages::Formation> Selected() const;
  // The team dialog's entries, paired in order with the arrays.
  void InitEntry(Ref<MultiEmbattleItem> entry);
  void UpdateEntry(Ref<MultiEmbattleItem> entry, List<int32_t> generals);
  void SelectGeneral(Ref<ui::VTGeneralIconItem> icon, bool selected);
  // The dialog's summary of the team on show: its size and its power.
  void ShowTeamSummary(Ref<MultiEmbattleItem> entry);
  bool ValidEntry(Ref<MultiEmbattleItem> entry);
  void SaveTeams(Map<int32_t, List<int32_t>> teams);
  void OnGeneralClick(Ref<ui::VTGeneralAbstractItem>) { EditFormationArrayTeam(); }

  List<Ptr<messages::VTQ_GeneralResponse>> slotGenerals_;
  bool slotListSet_ = false;
  int pendingIcons_ = 0;
  bool loadingCosts_ = false;
  bool loadingPanel_ = false;
  int entryCounter_ = 0;
  Ref<MultiEmbattleView> teamDialog_;
};

}  // namespace vt::army
