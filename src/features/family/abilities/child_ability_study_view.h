#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "base/callback.h"
#include "base/list.h"
#include "base/map.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "protocol/family/children.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::messages {
class StudySkill;
class VTQ_GeneralResponse;
class VTQ_GeneralSkillResponse;
class VTQ_ResourceResponse;
}  // namespace vt::messages

namespace vt::ui {
class ItemCellView;
class VTUIBackground;
}  // namespace vt::ui

namespace vt::family {

class ChildMasterCardItem;
class ChildSkillItem;

// One ability a master can teach the child: name, icon, kind, cost and whether this child, another
// child or this visit already has it. A tap hands the card to the study screen.
class ChildStudySkillItem : public core::VTRefBehaviour {
 public:
  enum Element {
    NameLabel = 1,
    Icon = 3,
    TypeLabel = 4,
    CannotStudyMark = 5,
    DescLabel = 6,
    StatusLabel = 7,
    UnstudiedMark = 8,
    CostGrid = 100
  };
  static constexpr int32_t kPickedText = 6261;
  static constexpr int32_t kStudiedText = 6260;
  static constexpr float kCostScale = 0.6f;

  Ptr<messages::StudySkill> Resp;
  Callback<void(Ref<ChildStudySkillItem>)> OnClickAction;
  std::vector<Ref<ui::ItemCellView>> itemDatas;
  Map<std::string, int64_t> reqNumDict = Map<std::string, int64_t>::Make();
  bool IsUnLock = false;
  bool IsNotStudy = false;
  bool IsStudy = false;
  bool IsSelect = false;

  void Init(const Ptr<messages::StudySkill>& record);
  void OnCostChange(const Map<std::string, int64_t>& totals);
  void CheckStudyAbility(const List<Ptr<messages::StudySkill>>& picked,
                         const Ptr<messages::VTQ_GeneralResponse>& child);
  void OnFunction(int keyEvent);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }

  static void Describe(engine::ComponentRegistry& registry);
};

// The ability study screen (scene 60913): the child's slots, the masters of a soldier type, the
// abilities the chosen master teaches and the cost of what the player picked in this visit. The
// slots change only here until the player leaves and saves.
class ChildAbilityStudyView : public ui::VTSceneViewer<messages::VTQ_ChildrenResponse> {
 public:
  static constexpr int kSceneId = 60913;
  enum Element {
    FirstTab = 1,
    FlyParent = 2,
    FlyTemplate = 3,
    CostArea = 4,
    CostGrid = 6,
    SlotParent = 20,
    SlotTemplate = 21,
    MasterParent = 50,
    MasterTemplate = 51,
    MasterScroll = 52,
    StudyParent = 80,
    StudyTemplate = 81,
    Portrait = 90,
    ExcludedTypeMark = 100,
    ExcludedTypeTab = 110
  };
  enum Key { OverviewKey = 100, LeaveKey = 101, HelpKey = 102, CloseKey = 900 };
  enum Request : int8_t { MasterReq = 4, SaveReq = 5 };
  static constexpr int8_t kMasterAnswer = 4;
  static constexpr int32_t kAllTypes = -1;
  static constexpr int32_t SKILL_SITE_INDEX = 1000000;
  // The save's map key of the slots whose server-held ability was taken out.
  static constexpr int32_t kClearedSlotsKey = 0;
  static constexpr float kFlySeconds = 0.25f;
  enum Hint : int32_t {
    EmptySlotHint = 6258,
    LockedHint = 6263,
    CannotStudyHint = 6262,
    PickedHint = 6261,
    FirstTypeFullHint = 6264,
    TypeFullHint = 6265,
    HelpHint = 6267,
    NoSlotHint = 6268,
    StudiedHint = 7097
  };
  enum ConditionKey : int32_t {
    PotentialKey = 7,
    LevelKey = 23,
    SoldierTypeKey = 504,
    SexKey = 520,
    ClanKey = 521,
    GeneralKey = 522
  };
  static constexpr int kFullSlotAnimation = 6;

  // A placement made in this visit: the slot code and the ability put there.
  struct StudySkillSite {
    int32_t Index = 0;
    int32_t SkillId = 0;
  };

  List<Ptr<messages::VTQ_ResourceResponse>> TopResources;
  std::vector<Ref<ChildStudySkillItem>> childStudySkillItems;
  Map<int32_t, List<int32_t>> skillDict = Map<int32_t, List<int32_t>>::Make();
  Map<int32_t, List<int32_t>> ServerSkillDict;
  std::string StudyLimit;
  bool isInit = false;
  Callback<void(const Map<std::string, int64_t>&)> OnCostChange;
  List<Ptr<messages::VTQ_ResourceResponse>> costList =
      List<Ptr<messages::VTQ_ResourceResponse>>::Make();
  Map<std::string, int64_t> costDict = Map<std::string, int64_t>::Make();
  std::vector<Ref<ui::ItemCellView>> itemDatas;
  Map<int32_t, List<Ptr<messages::VTQ_ResourceResponse>>> resDict =
      Map<int32_t, List<Ptr<messages::VTQ_ResourceResponse>>>::Make();
  List<Ptr<messages::StudySkill>> clickDataList = List<Ptr<messages::StudySkill>>::Make();
  std::vector<StudySkillSite> studySkillSites;
  int32_t currentSoldiersType = kAllTypes;
  Ptr<messages::VTQ_GeneralResponse> child;
  List<Ptr<messages::VTQ_GeneralSkillResponse>> skillList =
      List<Ptr<messages::VTQ_GeneralSkillResponse>>::Make();
  std::vector<Ref<ChildSkillItem>> childSkillItems;
  std::vector<int32_t> deleteSkillSite;
  Ref<ChildMasterCardItem> _selectItem;
  std::vector<Ref<ChildMasterCardItem>> childMasterCardItems;
  std::set<int32_t> limitSoldier;
  List<Ptr<messages::VTQ_GeneralResponse>> limitList =
      List<Ptr<messages::VTQ_GeneralResponse>>::Make();

  void Init(const Ptr<messages::VTQ_GeneralResponse>& childRecord);
  void OnFunction(int keyEvent);
  void _OnFunction(int keyEvent) override;

  void SelectionSkill(Ref<ChildStudySkillItem> card);
  void RemoveSkill(Ref<ChildSkillItem> slot);
  void AddCost(const List<Ptr<messages::VTQ_ResourceResponse>>& list);
  void RemoveCost(const List<Ptr<messages::VTQ_ResourceResponse>>& list);
  void CheckCost();
  void CheckStudyAbility();
  List<Ptr<messages::VTQ_GeneralResponse>> TopGenerals(int32_t soldierType);
  void GenerateGeneralCardItem(const List<Ptr<messages::VTQ_GeneralResponse>>& list);
  void ClickCardRequest(Ptr<messages::VTQ_GeneralResponse> master);
  bool CheckLimitJson(const messages::VTQ_GeneralResponse& master);

  // Leaving: opens the save dialog and answers true when the slots differ from the server's.
  bool CheckSkillChange(bool isBack);
  // What the save would send as the children request's ability map, from this visit's changes.
  Map<int32_t, List<int32_t>> SaveSkillList() const;
  // Sends the changes, turning the working map and the deletions into the request's form in
  // place, and closes the screen.
  void Save();
  // The request's form of a working map: placement codes per master, the cleared slots' codes
  // under key 0.
  static void ToSaveMap(Map<int32_t, List<int32_t>>& dict, std::vector<int32_t>& deletions,
                        const std::vector<StudySkillSite>& sites);
  // The code that records where an ability went: slot code plus ability id.
  static int32_t SlotCode(int slotNumber) { return slotNumber * SKILL_SITE_INDEX; }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;
  void _OnDestroy() override;
  void OnLoadedBackgroundComp(ui::VTUIBackground& background) override;

 private:
  void GenerateSkillItems();
  void FlyIcon(ChildStudySkillItem& card, ChildSkillItem& slot);
  void AddTopResources();
  void Leave();
  bool _topAdded = false;
};

// Adds, or with `add` false removes, a top-bar counter for each resource of the list.
void ShowTopResources(ui::VTUIBackground& background,
                      const List<Ptr<messages::VTQ_ResourceResponse>>& resources, bool add);

// Hints of the ability screens: the constant text of the id, floating.
void ShowAbilityHint(int32_t textId);

// The type name of an ability kind.
std::string AbilityTypeName(int32_t skillType);

// Binds a cost list to pooled item cells under `parent` at `scale`, each hiding what `hidden`
// names for its entry (the cost nodes of the entry, or the plain set); a tap opens the item finder
// or the item tip when the cell may be tapped.
void BindAbilityCosts(core::VTBaseRefBehaviour& owner, int parent,
                      std::vector<Ref<ui::ItemCellView>>& cells,
                      const List<Ptr<messages::VTQ_ResourceResponse>>& list, float scale,
                      bool costNodes, bool finderOnTap);

}  // namespace vt::family
