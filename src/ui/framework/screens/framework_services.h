#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/callback.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/services/i_service.h"
#include "core/services/vt_services.h"

namespace vt::engine {
class SceneObject;
class Transform;
}  // namespace vt::engine

namespace vt::data {
class UIHintItem;
class VTGotoCmdList;
}  // namespace vt::data

namespace vt::messages {
class UIHintResponse;
}  // namespace vt::messages

namespace vt::protocol {
class TBase;
}  // namespace vt::protocol

// What the view framework asks of the services beside it: the screen stack, the dialog queue and
// the loading screen (resource loading), the guide, new-tag marks and stories (player state and
// client utilities), floating hints, help and audio. Each is found through `core::VTServices`;
// with nothing installed a query answers its default and a command does nothing, so screens run
// in tests with only what the test installs.
namespace vt::ui {

class IVTSceneViewer;
class IHintParent;
class IGuide;

// The screen manager: opens, removes and orders screens, and runs goto commands.
class IScreenManager : public core::IService {
 public:
  // Caches or destroys the open screen `sceneId` and forgets it; with `callUpdate` the ordering
  // pass runs on the next tick.
  virtual void Remove(int32_t sceneId, bool force, bool callUpdate) = 0;
  // Runs command `index` of a goto list and the ones after it; `onFinish` after the last.
  virtual void HandleGoto(const Ptr<data::VTGotoCmdList>& data, int32_t index,
                          Callback<void()> onFinish) = 0;
  // Runs a goto command text (a JSON command list).
  virtual void Goto(std::string_view text, Callback<void()> onFinish) = 0;
  // Opens screen `sceneId` (or shows it again) and calls back with it once it is loaded; a screen
  // that cannot be opened never calls back.
  virtual void LoadAsync(int32_t sceneId, Callback<void(Ref<IVTSceneViewer>)> onLoaded) = 0;
  // The screen on top of the stack, or null.
  virtual Ref<IVTSceneViewer> TopScene() = 0;
};

// The dialog queue: queued dialogs show only above the top screen's priority.
class IDialogQueue : public core::IService {
 public:
  virtual void SetPriority(int32_t priority) = 0;
  // A floating hint of a text, shown by the notice overlay.
  virtual void AddHint(const std::string& message, uint8_t index, int32_t spriteIcon, bool waitfor,
                       int8_t showType, int32_t prefabId) = 0;
  // The skill review of a general's skill record, with the goto of its button (empty: none).
  virtual void OpenGeneralSkillReview(const Ptr<protocol::TBase>& skill, int32_t generalId,
                                      const std::string& gotoCmd) = 0;
};

// The loading screen that covers a screen while its template loads.
class ILoadingOverlay : public core::IService {
 public:
  virtual bool IsLoading() = 0;
  virtual void FadeOut(Callback<void()> onFinish, bool immediately) = 0;
};

// The tutorial guide: its anchors by function id, pending steps and conditions.
class IGuideService : public core::IService {
 public:
  // Stores the anchor under its function id (replacing another), registers the id with the
  // new-tag marks and applies a known unlock state at once.
  virtual void Register(IGuide& anchor) = 0;
  // Forgets the new-tag registration and whatever anchor is stored under the anchor's id.
  virtual void Unregister(IGuide& anchor) = 0;
  // The anchor registered for a function id, or null.
  virtual Ref<IGuide> FindFunction(int32_t functionId) = 0;
  virtual bool IsHasNextGuide() = 0;
  virtual void UpdateGuideCondition(int8_t conditionType, int32_t conditionValue,
                                    int8_t advanceValue, uint8_t guideOpType,
                                    int32_t otherAdvanceValue, bool isOnce,
                                    bool isOnlyCheckNext) = 0;
};

// The new-tag (red dot) marks of functions.
class INewTagService : public core::IService {
 public:
  // Clears the function's mark when it is of the kind that disappears on use.
  virtual void OnHandle(int32_t functionId) = 0;
  virtual void SetExtraId(int32_t extraId) = 0;
};

// Story triggers and the top screen the story system keeps.
class IStoryService : public core::IService {
 public:
  virtual void UpdateCondition(int32_t conditionType, int32_t conditionValue,
                               int32_t advanceVal) = 0;
  virtual void SetTopSceneId(int32_t sceneId) = 0;
};

// A position at which one floating hint shows.
class IHintPosition {
 public:
  virtual ~IHintPosition() = default;
  virtual bool IsFree() const = 0;
};

// Floating hints: their positions under a screen and the view that animates them.
class IHintService : public core::IService {
 public:
  virtual Ptr<data::UIHintItem> Parse(const Ptr<messages::UIHintResponse>& resp) = 0;
  virtual Ptr<data::UIHintItem> Parse(std::string_view message, uint8_t index, int32_t spriteIcon,
                                      bool waitfor, int8_t showType, int32_t prefabId) = 0;
  // The position of a parent id and index, made under `parent` when new; null when none can be.
  virtual Ptr<IHintPosition> Get(int32_t parentId, int32_t index, engine::Transform* parent) = 0;
  // Shows the hint at the position; `OnEndHintAnim` of `parent` runs when it has played.
  virtual void Active(IHintParent& parent, const Ptr<IHintPosition>& position,
                      const Ptr<data::UIHintItem>& item) = 0;
  virtual void Reset(int32_t parentId) = 0;
  // Takes away the hints the parent shows now, as the back key does before anything else it
  // would close; whether there were any. Hints waiting behind them show in their turn.
  virtual bool Dismiss(int32_t parentId) {
    (void)parentId;
    return false;
  }
  virtual void Unregister(int32_t parentId) = 0;
};

// The help screen.
class IHelpService : public core::IService {
 public:
  virtual void OpenView(std::string_view text, bool isShowButton, std::string_view title) = 0;
};

// Audio by id; audio types as the audio controller numbers them.
class IAudioCtrl : public core::IService {
 public:
  static constexpr int kMusic = 1;
  static constexpr int kSound = 2;
  virtual bool IsPlaying(int32_t audioId, int audioType) = 0;
  virtual void Play(int32_t audioId, int audioType, bool loop, bool smooth) = 0;
};

template <class I>
Ptr<I> Service() {
  return core::VTServices::Find<I>();
}

}  // namespace vt::ui

namespace vt::ui {

// The publisher of this build, as the SDK information reports it.
class IPublisherInfo : public core::IService {
 public:
  virtual int32_t PublisherId() = 0;
};

}  // namespace vt::ui
