#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec3.hpp>

#include "base/list.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "protocol/general/soldier_training.h"
#include "protocol/item/resource.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::pve {

class SoldierTrainPage;

// One of the ten trainings of a level: its name, what it gives, locked until trained, and the
// mark that shows the last one trained.
class SoldierTrainItem : public core::VTRefBehaviour {
 public:
  enum Element { SoldierNameLabel = 1, DescLabel = 2, ActiveMark = 3, LockMark = 4 };
  static constexpr int8_t kTrained = 1;

  // The item's place in the level, 1 to 10, set in the template.
  int32_t index = 0;
  int8_t state = 0;
  Ptr<messages::VTQ_PlayerSoldiersTrainResponse> Data;

  void SetData(const Ptr<messages::VTQ_PlayerSoldiersTrainResponse>& record, bool highlight);
  // A trained item other than `record` gives up the mark.
  void CheckStates(const Ptr<messages::VTQ_PlayerSoldiersTrainResponse>& record);
  void SetActiveMark(bool shown);
  bool Trained() const { return state == kTrained; }

  static void Describe(engine::ComponentRegistry& registry);
};

// A level tab of the training dialog: current, passed or locked; a tap asks for that level.
class SoldierTrainLevelItem : public core::VTRefBehaviour {
 public:
  enum Element { TextLabel = 1, BgSprite = 2, ActiveMark = 3 };
  enum Key { SelfKey = 1 };
  enum State : int32_t { Current = 0, Passed = 1, Locked = 2 };
  static constexpr int32_t kLevelText = 7013;
  static constexpr const char* kCurrentSprite = "1050090";
  static constexpr const char* kPassedSprite = "1050100";

  int32_t Index = 0;
  int32_t soldierType = 0;
  int32_t States = Current;

  void SetIndex(int32_t level, int32_t tabState, int32_t type);
  void OnClickSelf();
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);
};

// The training of one soldier type: its level tabs, the ten trainings of the level in view, the
// cost of the next one, and the keys that train one or, at once, the whole level.
class SoldierTrainDialog : public core::VTRefBehaviour {
 public:
  enum Element {
    TitleLabel = 1,
    ClickItemTable = 2,
    ClickItemObj = 3,
    // The tab list's spring motion moves this list.
    mSpringPanel = 4,
    FirstItem = 11,
    // The two cost rows and their numbers, CostObjects + i and CostLabels + i.
    CostObjects = 31,
    CostLabels = 33,
    // The train and quick train buttons, BtnObjs + 0 and BtnObjs + 1.
    BtnObjs = 41,
    TipObj = 50,
    FlourishTween = 60,
  };
  enum Key { UpgradeKey = 1, QuickUpgradeKey = 2, ShowAttrKey = 3, BackKey = 900 };
  static constexpr int kItemCount = 10;
  static constexpr int32_t kTitleSuffixText = 6022;
  static constexpr int32_t kNoMoneyText = 50004;
  // Quick training is not offered at this level.
  static constexpr int32_t kNoQuickLevel = 11;
  static constexpr float kRevealSeconds = 0.25f;
  static constexpr float kScrollDelay = 1.0f;
  static constexpr float kQuickScrollDelay = 0.15f;
  // The tab list scrolls to the last passed tab, at most the fifth.
  static constexpr int kScrollPassedTabs = 5;

  Ref<SoldierTrainPage> ParentViewer;
  Ptr<messages::VTQ_PlayerSoldiersTrainTypeResponse> Data;
  List<Ptr<messages::VTQ_PlayerSoldiersTrainResponse>> Datas;
  List<Ptr<messages::VTQ_ResourceResponse>> upgradeSources;
  std::vector<Ref<SoldierTrainLevelItem>> tmpObjs;
  bool IsQuickUpdating = false;

  void SetData(const Ptr<messages::VTQ_PlayerSoldiersTrainTypeResponse>& type,
               const List<Ptr<messages::VTQ_PlayerSoldiersTrainResponse>>& list, bool quick);
  // One training done.
  void UpdateData(const Ptr<messages::VTQ_PlayerSoldiersTrainResponse>& trained);

  void OnClickUpgrade();
  void OnClickQuickUpgrade();
  void OnClickShowAttr();
  void OnBack() override;
  void _OnFunction(int keyEvent) override;

  const std::vector<Ref<SoldierTrainItem>>& Items();

  static void Describe(engine::ComponentRegistry& registry);

 private:
  void ShowCosts(const List<Ptr<messages::VTQ_ResourceResponse>>& costs);
  void ShowButtons(bool shown);
  void HideCostsAndButtons();
  void MarkLevels();
  void MarkLastTrained();
  void RevealNext();
  void ScrollLevels();

  std::vector<Ref<SoldierTrainItem>> items_;
  int revealed_ = 0;
  std::optional<glm::dvec3> tabOrigin_;
};

}  // namespace vt::pve
