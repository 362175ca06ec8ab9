#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "base/callback.h"
#include "base/list.h"
#include "base/map.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/services/i_service.h"
#include "core/services/vt_services.h"

namespace vt::engine {
class SceneObject;
}  // namespace vt::engine

namespace vt::data {
class GuideIdRectifyItem;
class GuideItem;
class VTFRoleGenerateTemplete;
}  // namespace vt::data

namespace vt::messages {
class GeneralStarResponse;
class VTQ_GeneralAdvanceInfoResponse;
class VTQ_GeneralResponse;
}  // namespace vt::messages

// What the player stores ask of the parts of the client that build on them or are not here yet:
// the guide engine, the platform SDK bridge, the role loader, the screens and dialogs (the shared
// ones, and those of each later feature apart), and the story triggers. Each is found through
// `core::VTServices`; with nothing installed a query answers its default and a command does
// nothing (the features' screens say so once in the log, through `FindOwner`).
namespace vt::state {

// The layout of a new-tag dot handed to a button.
struct NewTagInfo {
  int32_t prefabId = 0;
  float tagOffsetX = 0, tagOffsetY = 0;
  float boundsOffsetX = 0, boundsOffsetY = 0;
  float boundsSizeX = 0, boundsSizeY = 0;

  std::string ToString() const;
};

// A button known to the guide engine under its function id.
class INewTagTarget {
 public:
  virtual ~INewTagTarget() = default;
  // A count below 1 hides the dot; otherwise it shows with the count and `layout`.
  virtual void OnTagNew(int32_t count, const Ptr<NewTagInfo>& layout) = 0;
};

// What carries out guide steps: the start-up manager opens the guide screens and runs the
// built-in actions, the main screen follows the progress, the feature-notice strip looks again.
// Controllers are scene components or other `Trackable`s; the engine holds them weakly.
class ISceneGuideController {
 public:
  virtual ~ISceneGuideController() = default;
  // A step starts; a screen that shows it calls `onFinish` instead of finishing the step when
  // one is given.
  virtual void activeGuide(const Ptr<data::GuideItem>& item, Callback<void()> onFinish) = 0;
  // A save-point step finished.
  virtual void saveGuide(const Ptr<data::GuideItem>& item) = 0;
  // A step finished.
  virtual void handleGuide(int32_t guideId) = 0;
};

// The start-up manager's part in the guide screens: once guide screens are gone it gives the
// front screen its input back.
class IGuideHost : public core::IService {
 public:
  virtual void GuideStateRevise(bool isRevise) = 0;
};

// The guide engine: conditions that advance the guide, the unlock states of functions and the
// buttons registered as guide targets. Operations beyond the stores' own needs answer their
// default in an engine that lacks them.
class IGuideEngine : public core::IService {
 public:
  // Reports a condition; starts every step whose conditions are now all met. With `onlyNext`
  // nothing starts (a dry run). True when some matching step is not yet started.
  virtual bool UpdateGuideCondition(int32_t conditionType, int32_t value, int32_t advanceValue,
                                    int32_t operationType, int32_t otherAdvanceValue, bool once,
                                    bool onlyNext) = 0;
  // The server's unlock state of a function (a button state value).
  virtual void UpdateFunctionState(int32_t functionId, int8_t state) = 0;
  // The button registered for a function, or null.
  virtual Ref<INewTagTarget> FindGuideTarget(int32_t functionId) = 0;
  // The latest main-line step started (at game entry: the progress the server saved).
  virtual int32_t LastFinishedGuideId() = 0;

  virtual void SetLatestGuidId(int32_t guideId) { (void)guideId; }
  // Starts the first step of that id; nothing when there is none.
  virtual void ActiveGuide(int32_t guideId, Callback<void()> onFinish) {
    (void)guideId;
    (void)onFinish;
  }
  // Finishes a step: input locked briefly, saved when a save point, the next step started.
  virtual void HandleGuide(const Ptr<data::GuideItem>& item, bool checkNext) {
    (void)item;
    (void)checkNext;
  }
  virtual void HandleGuide(int32_t guideId) { (void)guideId; }
  // Works out whether another step follows `item` (see `IsHasNextGuide`).
  virtual void CheckNextGuide(const Ptr<data::GuideItem>& item, bool callUpdate) {
    (void)item;
    (void)callUpdate;
  }
  virtual bool IsHasNextGuide() { return false; }
  virtual Ptr<data::GuideItem> GetGuideItem(int32_t guideId) {
    (void)guideId;
    return nullptr;
  }
  virtual void RegisterCtrl(const Ref<ISceneGuideController>& ctrl) { (void)ctrl; }
  virtual void UnregisterCtrl(const Ref<ISceneGuideController>& ctrl) { (void)ctrl; }
  // Rebuilds every unlock state for a progress (game entry).
  virtual void InitFunctionState(int32_t guideId) { (void)guideId; }
  // The correction rule that fits the account now, or null.
  virtual Ptr<data::GuideIdRectifyItem> FindRectify() { return nullptr; }
  // A guide text with the player's role name in place of its placeholder.
  virtual std::string Encode(const std::string& message) { return message; }
  // Whether `sceneId` is the screen of the guide step under way.
  virtual bool IsGuideScene(int32_t /*sceneId*/) { return false; }
};

// The platform SDK bridge and its tracking reports.
class ISdkBridge : public core::IService {
 public:
  using Value = std::variant<int32_t, std::string>;

  // Opens one of the SDK's pages or runs one of its commands.
  virtual void EnterUI(int32_t uiType, const std::vector<std::string>& keys,
                       const std::vector<Value>& values) = 0;
  virtual void SetJobConfig(const std::string& config) = 0;
  // The publisher's job configuration text (absent when not set) and its job level.
  virtual std::optional<std::string> JobConfig() = 0;
  virtual int32_t JobLevel() = 0;

  virtual void SetLevel(int32_t level) = 0;
  virtual void SetVipLevel(int32_t level) = 0;
  virtual void SetPlayerName(const std::string& name) = 0;
  virtual void SetGameServer(int32_t serverId) = 0;
};

// The role loader of the battle playback: role models put together from templates.
class IRoleLoader : public core::IService {
 public:
  using OnLoaded = Callback<void(const Ref<engine::SceneObject>& role)>;

  virtual void Load(const Ptr<data::VTFRoleGenerateTemplete>& roleTemplate,
                    const Ref<engine::SceneObject>& parent, const OnLoaded& onLoaded) = 0;
  virtual void Load(int32_t roleId, const Ref<engine::SceneObject>& parent,
                    const OnLoaded& onLoaded) = 0;
  // Brings a role's active buffs of one type in line with `buffIds`.
  virtual void HandleBuffer(const Ref<engine::SceneObject>& role, const List<int32_t>& buffIds,
                            int32_t bufferType) = 0;
};

// The screens and dialogs the stores open that the shared services serve (the screen stack, goto
// commands, tips and the dialogs of the queue). The screens of later features are their own
// services below, each installed by the feature that owns it, so that none replaces another's.
class IStateScreens : public core::IService {
 public:
  virtual void RunGotoCmd(const std::string& command) = 0;
  virtual bool IsSceneOpen(int32_t sceneId) = 0;
  // Whether the screen configuration has a row for the id.
  virtual bool HasSceneConfig(int32_t sceneId) = 0;
  virtual void OpenScene(int32_t sceneId) = 0;
  // The "not open" tip with a constant text.
  virtual void ShowTip(int32_t textId) = 0;
  // A tap on the world map's city of the dungeon (when the world map is open).
  virtual void WorldMapGoToDungeon(int32_t dungeonId) = 0;
  // A general record that arrived for a child not owned before: the child dialog.
  virtual void ShowAcquireChild(const Ptr<messages::VTQ_GeneralResponse>& general) = 0;
  // The star-up tip, from the stored advance state to the new one.
  virtual void OpenGeneralUpStarTip(const Ptr<messages::VTQ_GeneralAdvanceInfoResponse>& before,
                                    const Ptr<messages::VTQ_GeneralAdvanceInfoResponse>& after) = 0;
  // The prestige tip over the player's prestige levels (level to its bonuses).
  virtual void OpenPrestigeTip(const Map<int32_t, Map<int8_t, int32_t>>& levels) = 0;
};

// The generals feature's views.
class IGeneralScreens : public core::IService {
 public:
  // The view of a general not owned (screen 160003), bound to its record.
  virtual void OpenGeneralNotOwn(const Ptr<messages::VTQ_GeneralResponse>& general) = 0;
  // The general details (screen 160002) over `generals` with `selected` chosen.
  virtual void OpenGeneralInformation(const List<Ptr<messages::VTQ_GeneralResponse>>& generals,
                                      const Ptr<messages::VTQ_GeneralResponse>& selected,
                                      bool setDefaultPage) = 0;
  // Queues the new-general dialog for a general that can be recruited.
  virtual void QueueNewGeneralDialog(const Ptr<messages::VTQ_GeneralResponse>& general) = 0;
};

// The dungeon city's views.
class IDungeonCityScreens : public core::IService {
 public:
  // Closes the open single-dungeon city view and gives its dungeon id; -1 when none is open.
  virtual int32_t CloseSingleDungeonCity() = 0;
  // Opens the multiple-city view on a dungeon.
  virtual void OpenMultipleCity(int32_t dungeonId) = 0;
};

// The recruitment feature's dialogs.
class IRecruitScreens : public core::IService {
 public:
  // The acquisition dialog of a general not owned before (a child has its own dialog).
  virtual void ShowGeneralAcquired(const Ptr<messages::VTQ_GeneralResponse>& general) = 0;
};

// The gear feature's views.
class IGearScreens : public core::IService {
 public:
  // New star weapons of a general: the details screen shows them when open, else the weapon
  // upgrade view opens.
  virtual void OnGeneralStarWeapon(const Ptr<messages::GeneralStarResponse>& star) = 0;
};

// Where to get more of a currency: the item-source finder for a resource type.
class ICurrencyFinder : public core::IService {
 public:
  virtual void OpenFindVirtualMoney(int32_t resourceType) = 0;
};

// The story triggers' context and conditions (the shared services' story triggers by default).
class IStoryState : public core::IService {
 public:
  virtual void SetPlayerLevel(int32_t level) = 0;
  virtual void SetDungeonId(int32_t dungeonId) = 0;
  virtual void SetLatestId(int32_t storyId) = 0;
  virtual bool UpdateCondition(int8_t conditionType, int32_t value, int8_t advanceValue) = 0;
};

template <class I>
Ptr<I> FindService() {
  return core::VTServices::Find<I>();
}

// Logs once per operation (and session) that `operation` was asked of a feature that is not
// installed, so that a tap that does nothing is still seen in the log.
void NoteNoOwner(std::string_view operation);

// The service of the feature that owns `I`, or null: then the caller does nothing and the missing
// owner is logged once for `operation`.
template <class I>
Ptr<I> FindOwner(std::string_view operation) {
  Ptr<I> found = core::VTServices::Find<I>();
  if (!found) NoteNoOwner(operation);
  return found;
}

}  // namespace vt::state
