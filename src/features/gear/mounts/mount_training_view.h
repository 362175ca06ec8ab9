#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/callback.h"
#include "base/list.h"
#include "base/map.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "features/army/army_screens.h"
#include "protocol/item/player_mount.h"
#include "resources/dialogs/dialog_response_cases.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
class SceneObject;
}  // namespace vt::engine

namespace vt::messages {
class MountsAddTemaAtt;
class VTQ_MountsSkinResponse;
class VTQ_ResourceResponse;
}  // namespace vt::messages

namespace vt::ui {
class ConsumablePrefabControl;
class MountAttributeItem;
}  // namespace vt::ui

namespace vt::gear {

// The attribute library of a mount inside the training screen: its title at the taming level,
// what the library gives now and at the next level, and its entries.
class MountAttributelibraryItem : public core::VTRefBehaviour {
 public:
  enum Element { TitleLabel = 1, NowLabel = 3, NextLabel = 4, EntryList = 5, EntryTemplate = 6 };
  static constexpr int kTitleText = 22820;

  std::vector<Ref<ui::MountAttributeItem>> entries;

  void Init(const Ptr<messages::VTQ_PlayerMountsResponse>& answer, int32_t level);

  static void Describe(engine::ComponentRegistry& registry);
};

// One numbered tip of the ten-times panel: the result it stands for (`keyTip`), shown as that key
// plus one; its highlight (2) is lit while its result is shown. A tap hands the tip to `Callback`.
class TenTipItem : public core::VTRefBehaviour {
 public:
  enum Element { Label = 1, Highlight = 2 };

  ::vt::Callback<void(Ref<TenTipItem>)> Callback;
  int32_t keyTip = 0;

  void Init(int32_t key);
  void OnFunction();
  void _OnFunction(int) override { OnFunction(); }
  // The screen's own choice of the tip, as a tap would choose it.
  void Press();

  static void Describe(engine::ComponentRegistry& registry);
};

// The mount training screen (scene 1600021502): one mount's taming level, experience and team
// attributes with free slots, the training costs with and without locks, the pending result of
// a training beside the current values until it is adopted or discarded, the results of a
// ten-times training browsed one tip at a time, the attribute library, and on its own a mount
// another player shared.
class MountTrainingView : public ui::VTSceneViewer<messages::VTQ_PlayerMountsResponse>,
                          public army::IMountTrainingView,
                          public resources::IMountShareView {
 public:
  static constexpr int kSceneId = army::IMountTrainingView::kSceneId;
  static constexpr int kTameText = 7017;
  static constexpr int kTamingLevelText = 22819;
  static constexpr int kLibraryShownText = 6333;
  static constexpr int kLockLimitText = 22821;
  static constexpr int kAdoptText = 22822;
  static constexpr int kLibraryOnlyType = 1;
  static constexpr int kCrowdedRows = 5;
  static constexpr int kCrowdedShared = 7;
  // The stored lock of one slot: mount, player and slot, all numbers.
  static constexpr std::string_view kLockKey = "ZQ_{0}_{1}_{2}";
  enum Element {
    NameLabel = 1,
    LevelLabel = 2,
    ExpLabel = 3,
    ExpBar = 4,
    CurrentList = 6,
    RowTemplate = 7,
    TrainCost = 8,
    IconSprite = 9,
    PendingIcon = 10,
    PendingName = 11,
    PendingList = 12,
    TameLabel = 13,
    NoRequirement = 14,
    EmptyPendingTemplate = 16,
    EmptyCurrentTemplate = 17,
    LockCost = 20,
    TenCost = 21,
    TenLockCost = 22,
    LockCostCaption = 24,
    TenLockCostCaption = 25,
    TrainingPanel = 50,
    LibraryPanel = 51,
    PendingPanel = 52,
    SharePanel = 53,
    ShareName = 54,
    ShareLevel = 55,
    ShareIcon = 56,
    ShareList = 58,
    CrowdedMark = 59,
    CrowdedPending = 60,
    CrowdedShare = 61,
    TipTemplate = 18,
    TenPanel = 62,
    TipScroll = 63,
    TipGrid = 70,
    TenRows = 80,
    AdoptButton = 999,
    OpenLibrary = 1000,
    CloseLibrary = 1001,
    OpenPending = 1002,
    OpenTen = 1003,
    CloseTen = 1004
  };
  enum Key {
    TrainKey = 1,
    ShareKey = 2,
    LibraryKey = 3,
    AdoptKey = 4,
    DiscardKey = 5,
    TenKey = 6,
    TenDiscardKey = 7,
    TenNextKey = 8,
    TenAdoptKey = 9,
    CloseKey = 10
  };
  enum Request : int8_t {
    ListRequest = 1,
    TrainRequest = 3,
    AdoptRequest = 4,
    DiscardRequest = 5,
    LibraryRequest = 6,
    LockCostRequest = 7,
    ShareRequest = 12,
    TenTrainRequest = 13
  };
  enum Answer : int8_t {
    TrainAnswer = 3,
    AdoptAnswer = 4,
    DiscardAnswer = 5,
    LibraryAnswer = 6,
    LockCostAnswer = 7,
    TenAnswer = 13
  };
  using Costs = List<Ptr<messages::VTQ_ResourceResponse>>;
  using Results = Map<int32_t, List<Ptr<messages::MountsAddTemaAtt>>>;

  // The mount in training, kept for the whole run: a screen an answer opens again trains it.
  static inline Ptr<messages::VTQ_MountsSkinResponse> MountsSkinResponse;

  Ref<ui::ConsumablePrefabControl> _control, _controlLock, _controlten, _controlLockTen;
  std::vector<Ref<ui::MountAttributeItem>> items, nextItems, shareItems;
  int32_t Type = 0;
  int32_t AttributeLevel = 0;
  bool isOpenXunShouPanel = false;
  bool isTraining = false;
  int32_t _mountsAddCount = 0;
  int32_t _mountsNextAddCount = 0;
  std::vector<int32_t> lockAddIdList;
  std::map<int32_t, bool> dicStates;
  // The pending results of a ten-times training, result key to its rows, and their keys in the
  // order the results arrived.
  Results NextMountsAddTemaAttsMap;
  std::vector<int32_t> keyList;
  std::vector<Ref<TenTipItem>> tenTipItems;
  std::vector<Ref<ui::MountAttributeItem>> tenNextItems;
  // The key of the result shown; 0 before one is chosen.
  int32_t currentKey = 0;
  Ref<TenTipItem> lastItem;

  void Init(const Ptr<messages::VTQ_MountsSkinResponse>& skin) override;
  void ShowShareData(const Ptr<messages::VTQ_PlayerMountsResponse>& message) override;
  void ClickLockItem(Ref<ui::MountAttributeItem> row);
  void ClickLockCacheItem();
  void OnWindowClose();
  void OnFunction(int keyEvent);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }

  static std::string LockKey(int32_t mountId, int32_t userId, int32_t slot);
  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;

 private:
  struct EmptyRow {
    Ref<engine::SceneObject> object;
    int32_t slot = 0;
  };
  int32_t MountId() const;
  List<int32_t> LockCopy() const;
  bool Shown(int id);
  void Visible(int id, bool shown);
  void ShowCurrent(const Ptr<messages::VTQ_MountsSkinResponse>& skin, bool adopting);
  void ShowPending(const Ptr<messages::VTQ_MountsSkinResponse>& skin);
  void RestoreLocks(const Ptr<messages::VTQ_MountsSkinResponse>& skin);
  void ShowPendingSlot(int32_t slot, const std::string* limit, const std::string* add);
  void OnAdoptAnswered(bool confirmed);
  void OnTenAnswer(const Ptr<messages::VTQ_MountsSkinResponse>& skin);
  void OpenTenPanel();
  void BuildTenTips();
  void ChooseTip(Ref<TenTipItem> tip);
  void HideCurrentTip();
  void SelectNextTip();
  void ShowCosts(Ref<ui::ConsumablePrefabControl>& cells, int mount, const Costs& costs);
  static void SetLockMark(ui::MountAttributeItem& row, bool shown);
  static bool StoredLock(int32_t slot);
  static void StoreLock(int32_t slot, bool locked);

  std::vector<Ref<engine::SceneObject>> emptyCurrent_;
  std::vector<EmptyRow> attributeItems;
  std::map<int, bool> costsLoading_;
  std::map<int, Costs> costsWanted_;
};

}  // namespace vt::gear
