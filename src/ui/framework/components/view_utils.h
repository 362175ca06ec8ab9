#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/list.h"
#include "base/map.h"
#include "base/ptr.h"
#include "base/ref.h"

namespace vt::engine {
class SceneObject;
class Transform;
}  // namespace vt::engine
namespace vt::messages {
class VTQ_ResourceResponse;
}
namespace vt::core {
class IVTRefData;
}
namespace vt::app {
enum class VTLResType : int32_t;
}

namespace vt::ui {

class nTweenGroup;
class UIPanel;
class UISprite;
class UITexture;
class ConsumablePrefabControl;
class ItemCellView;
class ResourcePrefabControl;

// The write-mail screen as the helpers address it; the mail feature's screen implements it.
class IEmailWriteView {
 public:
  virtual ~IEmailWriteView() = default;
  virtual void Init(const std::string& userName, int64_t userId) = 0;
};

// The view helpers that screens and shared components share: loading components and cell lists
// under a mount point, item tips, opening another player's information or the write-mail screen,
// attribute and cost texts, star rows, the checks that decide whether a list must scroll to an
// item, and list entry tweens. Screens are opened through the screen manager that the resource
// services install; main thread only.
class ViewUtils {
 public:
  static constexpr int32_t kPlayerInfoGotoText = 21902;
  static constexpr int32_t kAttributeLineText = 1004;
  static constexpr int32_t kAttributeNames = 100011;
  static constexpr int32_t kAttributeIcons = 100057;
  static constexpr int32_t kCostLists = 110000;
  static constexpr int32_t kChildStarBases = 100046;
  static constexpr float kTweenDuration = 0.2f;
  static constexpr float kTweenDelayAddition = 0.1f;
  // Styles of the entry tween: the timeline step kinds of the same number.
  enum class TweenInStyle : int32_t { Position = 0, Alpha = 3, Visible = 10 };

  using LoadedObject = std::function<void(const Ref<engine::SceneObject>&)>;
  using LoadedWithId = std::function<void(int32_t, const Ref<engine::SceneObject>&)>;

  // Loads UI component `id` (of type `type`; a UI component by default) under `mountPoint`:
  // placed with its transform reset and the mount point's layer, then `onFinish(object)` and
  // `onComplete(id, object)`. A mount point gone by then destroys the object; a failed load
  // calls nothing. Always true: the object arrives later.
  static bool LoadComponent(int32_t id, const Ref<engine::Transform>& mountPoint,
                            const LoadedObject& onFinish = nullptr, app::VTLResType type = {},
                            const LoadedWithId& onComplete = nullptr);
  // The same handing over the object's `T`; an object without one is destroyed unseen.
  // Defined in view_utils_load.h.
  template <class T>
  static bool LoadComponent(int32_t id, const Ref<engine::Transform>& mountPoint,
                            std::function<void(const Ref<T>&)> onFinish,
                            std::function<void(int32_t, const Ref<T>&)> onComplete = nullptr,
                            app::VTLResType type = {});
  // The cell lists of costs (template 9999999, cells at half size) and of rewards (template
  // 9999998, cells at 0.8), placed under `mountPoint`, their controller handed to `onFinish`. A
  // mount point gone by then sends the list back to its pool (destroys it when it has none); a
  // list without its controller is left as it came and nobody is called. `loading` is set once
  // the load is asked for.
  static constexpr int32_t kConsumableListTemplate = 9999999;
  static constexpr int32_t kAwardListTemplate = 9999998;
  static constexpr float kConsumableItemScale = 0.5f;
  static constexpr float kAwardItemScale = 0.8f;
  static void LoadConsumable(
      const Ref<engine::Transform>& mountPoint,
      std::function<void(const Ref<ConsumablePrefabControl>&)> onFinish = nullptr);
  static void LoadAwards(const Ref<engine::Transform>& mountPoint,
                         std::function<void(const Ref<ResourcePrefabControl>&)> onFinish = nullptr);
  static void LoadAwards(const Ref<engine::Transform>& mountPoint, bool& loading,
                         std::function<void(const Ref<ResourcePrefabControl>&)> onFinish = nullptr);
  // The tip of a tapped item cell, as the shared components show it; nothing for a missing cell.
  static void ShowItemTip(const Ref<ItemCellView>& cell);
  // Opens another player's information through the goto text 21902, unless it is the signed-in
  // player's own and `filterMe` holds.
  static void OpenPlayerInfoView(int64_t userId, bool filterMe = true);
  // Opens the write-mail screen (6801902) addressed to the player; the mail feature's screen
  // takes the address through `IEmailWriteView`.
  static void OpenWriteEmailView(const std::string& userName, int64_t userId);
  // Loads texture `iconId` (a UI picture by default) into `texture`.
  static void SetTextrueIcon(int32_t iconId, const Ref<UITexture>& texture,
                             app::VTLResType floder = {});
  static std::string GetAttributeName(int8_t key);
  static int32_t GetAttributeIcon(int8_t key);
  // The line of one attribute: the constant pattern with the attribute's name and value.
  static std::string GetAttribute(int8_t key, int32_t val, int32_t templateId = kAttributeLineText);
  // The line of the first entry only; empty for no entry.
  static std::optional<std::string> GetAttribute(const Map<int8_t, int32_t>& attributes,
                                                 int32_t templateId = kAttributeLineText);
  static std::vector<std::string> GetAttributes(const Map<int8_t, int32_t>& attributes,
                                                int32_t templateId = kAttributeLineText);
  // The costs of cost configuration `cId`: a record per currency type or item id, in the order
  // they first appear. A malformed number throws.
  static List<Ptr<messages::VTQ_ResourceResponse>> GetCostConfig(int32_t cId);
  // The dungeon the player is on: the next one when set, else the current one.
  static int32_t CurrentPassProgress();
  // Shows the buttons of a multi-dungeon city that lead to the next city (once the player has
  // reached it) and to the previous one (above the first dungeon); a button that does not lead
  // anywhere is hidden and disabled.
  static void CheckPassMultipleDungeonCity(core::IVTRefData& RefData, int32_t dungeonId,
                                           int preButtonId, int nextButtonId);
  // Lights the star sprites of a child's level: the tier's sprite base plus 50 on the first
  // (level mod 5, or 5) stars, "0" on the others.
  static void FillChildStar(int32_t level, const std::vector<Ref<UISprite>>& starList);
  // Whether the shown items fit the panel's height (of `customHeight` each, else the current
  // item's).
  static bool ScrollViewDragCountLimit(const std::vector<Ref<engine::SceneObject>>& limitItems,
                                       const Ref<engine::SceneObject>& current,
                                       const Ref<UIPanel>& panel,
                                       std::optional<int32_t> customHeight = std::nullopt);
  // Whether the panel should move to show the current item.
  static bool ScrollViewDragLimit(const std::vector<Ref<engine::SceneObject>>& limitItems,
                                  const Ref<engine::SceneObject>& current,
                                  const Ref<UIPanel>& panel,
                                  std::optional<int32_t> customHeight = std::nullopt);
  // Staggers the entry of list items: each one `delayAddition` after the one before, shown or
  // not.
  static void TweenInScreen(const std::vector<Ref<engine::Transform>>& items, bool isHorizontal,
                            float fromPos, float duration = kTweenDuration,
                            float delayAddition = kTweenDelayAddition,
                            TweenInStyle style = TweenInStyle::Position);
  // The seconds animation group `animationId` of the table takes: 0.1 plus, per step group, its
  // longest step; 0.1 without the group.
  static float GetnTweenGroupMaxWaitTime(const core::IVTRefData& refData, int32_t animationId);

 private:
  template <class T>
  friend struct ViewUtilsLoad;
  static bool LoadComponentOf(int32_t id, const Ref<engine::Transform>& mountPoint,
                              app::VTLResType type,
                              const std::function<bool(const Ref<engine::SceneObject>&)>& deliver);
};

}  // namespace vt::ui
