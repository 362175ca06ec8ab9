/*
 * Turns reported game moments into story screens or components. `UpdateCondition` walks the table
 * in order and hands the first matching row to `ActiveStory`, which either opens a screen or loads
 * a prefab and places it at a guide target. The level, dungeon and top scene held here narrow the
 * match, so they must be current before a moment is reported. `mLatestId` links the two steps:
 * activation writes it and the next search reads it.
 */
#include "app/story/story_mgr.h"

#include "app/config/vt_game_info.h"
#include "app/paths/vt_l_const.h"
#include "app/services/app_services.h"
#include "core/components/neighbour_services.h"
#include "core/extensions/scene_extensions.h"
#include "core/logging/x_logger.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace vt::app {
namespace {

constexpr const char* kMissingPrefab = "Not Defind PrefabId [{0}]";
constexpr const char* kMissingFunction = "Not found Function [{0}]";

// Accepts 1 with spaces around it, one plus sign and leading zeros: " +001 " shrinks to "+001",
// "001" and then "1". The last character is never stripped as a zero, so "0" stays "0" and fails.
bool ParsesAsOne(const protocol::String& text) {
  if (text.IsNull()) return false;
  std::string_view view = text.View();
  while (!view.empty() && view.front() == ' ') view.remove_prefix(1);
  while (!view.empty() && view.back() == ' ') view.remove_suffix(1);
  if (!view.empty() && view.front() == '+') view.remove_prefix(1);
  while (view.size() > 1 && view.front() == '0') view.remove_prefix(1);
  return view == StoryMgr::kPlaceAtTarget;
}

}  // namespace

// A context type that the row does not name demands nothing; a named one must be equal, not merely
// reached. With `PlayerLevel` 10, a row asking for 9 fails.
bool StoryMgr::ContextHolds(const Map<int8_t, Ptr<data::StoryConditionItem>>& conditions) const {
  const std::pair<int8_t, int32_t> context[] = {{kPlayerLevelCondition, PlayerLevel},
                                                {kDungeonCondition, DungeonId},
                                                {kTopSceneCondition, TopSceneId}};
  for (const auto& [type, value] : context) {
    const Ptr<data::StoryConditionItem>* condition = conditions.Find(type);
    if (condition != nullptr && *condition && (*condition)->ConditionValue() != value) return false;
  }
  return true;
}

bool StoryMgr::UpdateCondition(int8_t conditionType, int32_t conditionValue, int8_t advanceVal) {
  Ptr<IPlaySettings> play = FindService<IPlaySettings>();
  if (!play || !play->IsOpenGuide()) return false;
  if (!VTGameInfo::IsConnectedToGameServer || VTGameInfo::DisableGuid()) return false;
  const Items& rows = _List();
  if (!rows || rows.Empty()) return false;
  for (const Ptr<data::StoryItem>& row : rows) {
    if (!row) continue;
    // With `mLatestId` 20, one-time rows 5 and 20 are passed over and 21 may still match.
    if (!row->IsRepeatable() && mLatestId >= row->Id()) continue;
    const auto conditions = row->ConditionDict();
    if (!row->__isset.conditionDict || !conditions || conditions.Empty()) continue;
    const Ptr<data::StoryConditionItem>* found = conditions.Find(conditionType);
    if (found == nullptr || !*found) continue;
    // This also covers a reported type that is itself a context type: reporting level 10 while
    // `PlayerLevel` is still 9 matches no row, since the row would have to ask for both values.
    if (!ContextHolds(conditions)) continue;
    const data::StoryConditionItem& condition = **found;
    if (condition.ConditionValue() != conditionValue) continue;
    // A row that sets no advance value accepts whatever was reported.
    if (condition.__isset.advanceValue && condition.AdvanceValue() != advanceVal) continue;
    ActiveStory(row, nullptr);
    return true;
  }
  return false;
}

void StoryMgr::ActiveStory(int32_t id, const Action& onFinish) {
  if (Ptr<data::StoryItem> item = GetStoryItem(id)) ActiveStory(item, onFinish);
}

void StoryMgr::ActiveStory(const Ptr<data::StoryItem>& item, const Action& onFinish) {
  if (!item) return;
  // Recorded before the checks below, so a story whose prefab or target is missing counts as the
  // latest too.
  mLatestId = item->Id();
  if (item->PrefabId() == 0) {
    core::XLogger::LogErrorFormat(kMissingPrefab, {item->Id()});
    return;
  }
  Ptr<IStoryHost> host = FindService<IStoryHost>();
  if (item->FunctionId() == 0) {
    if (host) host->OpenStoryView(item->PrefabId(), item, onFinish);
    return;
  }
  Ref<engine::SceneObject> target = host ? host->FindGuideTarget(item->FunctionId()) : nullptr;
  // Without a host the target is null as well, so `host` needs no further test after this.
  if (!target) {
    core::XLogger::LogErrorFormat(kMissingFunction, {item->FunctionId()});
    return;
  }
  host->RemoveStoryComponents(target);
  Ptr<core::IResourceLoader> loader = FindService<core::IResourceLoader>();
  if (!loader) return;
  core::IResourceLoader::Request request;
  request.id = item->PrefabId();
  request.resType = static_cast<int>(VTLResType::PrefabUIComponent);
  request.priority = kComponentPriority;
  request.firstPool = true;
  request.worldSpace = false;
  loader->Load(request, Bind(this, [item, target, onFinish](core::PoolUnitResult loaded) {
                 // The target can disappear while the load runs, so it is tested again here.
                 // Leaving early means that `onFinish` is not called.
                 if (loaded.error || !loaded.object || !target) return;
                 Ptr<IStoryHost> host = FindService<IStoryHost>();
                 if (host) host->FocusTrigger(target);
                 engine::Transform* parent = &target->GetTransform();
                 bool lifted = false;
                 // A child of an inactive object would stay hidden, so the component goes under
                 // the target's parent instead. The two are then siblings, which is why the
                 // target's local position can be copied unchanged.
                 if (!target->ActiveSelf()) {
                   parent = target->GetTransform().Parent();
                   lifted = true;
                 }
                 engine::Transform& placed = loaded.object->GetTransform();
                 core::TransformExtension::Default(placed, parent, false);
                 if (lifted && ParsesAsOne(item->ExtraMessage())) {
                   placed.SetLocalPosition(target->GetTransform().LocalPosition());
                 }
                 if (host) host->BindStoryComponent(loaded.object, item);
                 if (onFinish) onFinish();
               }));
}

void StoryMgr::HandleStory(const Ptr<data::StoryItem>& item) {
  if (!item || !item->IsSavePoint()) return;
  if (Ptr<IRequestSender> sender = FindService<IRequestSender>()) {
    sender->SendOprationRequest(kSavePointRequestType, 0, item->Id(), 0, false);
  }
}

void StoryMgr::OnSingletonReset() {
  // Left at 20, this would keep one-time rows up to 20 from triggering after the reset.
  mLatestId = 0;
  DefaultThriftListDataManager::OnSingletonReset();
}

}  // namespace vt::app
