#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/callback.h"
#include "base/disposable.h"
#include "base/list.h"
#include "base/map.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/tables/thrift_data_manager.h"
#include "protocol/config/guide_tables.h"
#include "state/state_services.h"
#include "ui/framework/buttons/vt_guide_notify.h"

namespace vt::resources {

// The tutorial guide engine. Every step is a row of the guide table; reports of conditions from
// all over the client (level reached, quest state, battle moment, screen shown, step finished)
// start the steps whose conditions are all met, the registered controllers carry a started step
// out, and a finished step locks input briefly, is saved on the server when it is a save point
// and leads to the next. It also keeps the unlock state of every function and the buttons
// registered as guide targets under their function ids.
class GuideManager final
    : public core::ThriftListDataManager<data::GuideItemList, data::GuideItem, int32_t>,
      public core::TableManagerSlot<GuideManager> {
 public:
  using Item = Ptr<data::GuideItem>;
  using Action = Callback<void()>;
  using State = ui::VTUITriggerState;

  // The placeholder of guide texts for the player's role name.
  static constexpr const char* S_PlayerName = "%&^";
  // Steps that unlock a function and finish at once.
  static constexpr int32_t kUnlockPrefab = 90001;
  static constexpr int8_t kMainLine = 0;
  static constexpr int8_t kSideStep = 2;
  static constexpr int8_t kStepFinishedCondition = 5;
  static constexpr int8_t kSavePoint = 1;
  static constexpr int32_t kMinLockMilliseconds = 500;
  // Functions hidden on the build under store review.
  static constexpr int32_t kReviewHiddenFunctions = 500009;
  static constexpr const char* kVerifyingSuffix = "_Verifying";
  static constexpr const char* kVersion2Suffix = "_v2";

  const std::string& _VersionName() override;
  void LoadList() override;
  bool IsMatch(const Item& item, const int32_t& guideId) override {
    return item && item->GuideId() == guideId;
  }
  void OnSingletonReset() override;
  void OnSingletonDispose() override { ForgetInstance(); }

  // Reports a condition (`guideOpType` and `otherAdvanceValue` are carried and not used). With
  // `isOnce` a condition counts only at the moment of the report; with `isOnlyCheckNext` nothing
  // starts. True when some matching step is not yet started.
  bool UpdateGuideCondition(int8_t conditionType, int32_t conditionValue, int8_t advanceValue,
                            uint8_t guideOpType, int32_t otherAdvanceValue, bool isOnce,
                            bool isOnlyCheckNext);
  void ActiveGuide(const Item& item, const Action& onFinish);
  void ActiveGuide(int32_t guideId, const Action& onFinish);
  void handleGuide(const Item& item, bool checkNext);
  void handleGuide(int32_t guideId);
  void CheckNextGuide(const Item& item, bool callUpdate);
  // The first row of that id, or null.
  Item GetGuideItem(int32_t guideId);

  void RegisterCtrl(const Ref<state::ISceneGuideController>& ctrl);
  void UnregisterCtrl(const Ref<state::ISceneGuideController>& ctrl);

  int32_t LatestGuidId() const { return latestGuidId; }
  // Also offers the id to the account's best guide id.
  void SetLatestGuidId(int32_t value);
  bool IsHasNextGuide() const { return isHasNextGuide; }
  // Whether `sceneId` is the screen of the step started last and not yet finished.
  bool IsGuideScene(int32_t sceneId) const { return sceneId != 0 && sceneId == guideSceneId; }
  // The screen a step shows: its second scene when set, else its own.
  static int32_t SceneOf(const data::GuideItem& item) {
    return item.ExtraPrefabId() != 0 ? item.ExtraPrefabId() : item.PrefabId();
  }

  // Guide targets: one per function id, a later registration replacing the earlier.
  void Register(ui::IGuide& function);
  void Unregister(ui::IGuide& function);
  Ref<ui::IGuide> FindFunction(int32_t functionId) const;
  bool ContainFunctionId(int32_t functionId) const;

  // Unlock states. The entry rebuilds them from the table for the progress, keeping what the
  // server has pushed since sign-in; a later change from either side replaces the earlier.
  void initFunctionState(int32_t guideId);
  void updateFunctionState(int32_t functionId, State state);
  // The server's form: the byte is the state value.
  void updateFunctionState(int32_t functionId, int8_t functionType);
  State GetFunctionState(int32_t functionId) const;
  const Map<int32_t, State>& FunctionStates() const { return functionStates; }

  static std::string Encode(std::string_view message);
  std::string Debug();

 private:
  bool GuideRunning();
  static bool Matches(const data::GuideConditionItem& condition, int8_t type, int32_t value,
                      int8_t advance);
  void LockForGuide(const data::GuideItem& item);
  static bool IsReviewHidden(int32_t functionId);
  void applyFunctionState(int32_t functionId, State state);
  List<Ref<state::ISceneGuideController>> Controllers() const;

  List<Ref<state::ISceneGuideController>> ctrls = List<Ref<state::ISceneGuideController>>::Make();
  int32_t latestGuidId = 0;
  bool isHasNextGuide = false;
  Map<int32_t, State> functionStates = Map<int32_t, State>::Make();
  // The states the server pushed, which the entry's rebuild keeps.
  Map<int32_t, State> serverStates = Map<int32_t, State>::Make();
  Map<int32_t, Ref<ui::IGuide>> functions = Map<int32_t, Ref<ui::IGuide>>::Make();
  DisposablePtr lockTimer;
  int32_t guideSceneId = 0;
};

// The guide-id corrections that game entry applies to move an account's progress to a
// consistent step.
class GuideIdRectifyManager final
    : public core::ThriftListDataManager<data::GuideIdRectifyItemList, data::GuideIdRectifyItem,
                                         int32_t>,
      public core::TableManagerSlot<GuideIdRectifyManager> {
 public:
  using Item = Ptr<data::GuideIdRectifyItem>;

  const std::string& _VersionName() override;
  bool IsMatch(const Item& item, const int32_t& id) override { return item && item->Id() == id; }
  void LoadList() override;
  void OnSingletonDispose() override { ForgetInstance(); }

  // The first rule whose complete ranges all hold for the player's level, dungeon general and
  // guide progress; null when none does.
  Item Find();
};

// The name a guide table loads under: the store-review variant on that build, else the second
// version when the table index has it, else the plain name.
std::string GuideTableName(std::string_view rootName);

}  // namespace vt::resources
