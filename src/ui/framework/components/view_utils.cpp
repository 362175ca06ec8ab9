// The view helpers: shared component loading, attribute and cost texts, star rows, the
// checks that decide whether a list must scroll to an item, and list entry tweens.
#include <algorithm>
#include <charconv>
#include <cmath>

#include "app/config/const_dict.h"
#include "app/config/vt_user_info.h"
#include "app/loader/vt_loader.h"
#include "app/paths/vt_l_const.h"
#include "app/screens/scene_ids.h"
#include "app/tweens/tween_visible.h"
#include "base/format.h"
#include "core/components/i_vt_ref_data.h"
#include "core/components/neighbour_services.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/extensions/scene_extensions.h"
#include "core/services/vt_services.h"
#include "engine/assets/asset.h"
#include "engine/assets/picture_cache.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "protocol/item/item_detail.h"
#include "protocol/item/resource.h"
#include "protocol/runtime/nullable_string.h"
#include "state/player_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_guide_notify.h"
#include "ui/framework/components/components_services.h"
#include "ui/framework/components/costs/consumable_prefab_control.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/items/resource_prefab_control.h"
#include "ui/framework/components/view_utils.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/framework/screens/i_vt_scene_viewer.h"
#include "ui/toolkit/controls/ui_scroll_view.h"
#include "ui/toolkit/core/pral_math.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/core/ui_texture.h"
#include "ui/toolkit/tween/n_tween_group.h"
#include "ui/toolkit/tween/n_tween_step_kinds.h"
#include "ui/toolkit/tween/tween_kinds.h"
#include "ui/toolkit/tween/tween_widget_kinds.h"

namespace vt::ui {
namespace {

constexpr int kStarsPerTier = 5;
// Added to a tier's base to name the lit star's sprite: a base of 100 gives "150".
constexpr int kStarSpriteOffset = 50;
// What the dungeon look-ups answer when there is no such dungeon.
constexpr int32_t kNoDungeon = -1;
// The first field of a cost entry: 0 means the second field is a resource type, 1 that it is an
// item id.
constexpr int8_t kCostResource = 0;
constexpr int8_t kCostItem = 1;
// Serves both as the answer for a missing tween group and as the amount the sum for a present one
// starts from.
constexpr float kNoGroupWait = 0.1f;

// A number of a cost entry; a malformed one is the caller's error.
int32_t ParseCostNumber(std::string_view text) {
  int32_t value = 0;
  // The whole text has to be the number: "12a", an empty field, a leading space or a value beyond
  // 32 bits ends in the exception, while "-3" is read.
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) {
    throw FormatError(fmt::format("not a number in a cost entry: '{}'", text));
  }
  return value;
}

}  // namespace

// Folds the two callbacks into one deliver function that returns true, so the loaded object is
// kept. Either callback may be empty; onFinish runs before onComplete.
bool ViewUtils::LoadComponent(int32_t id, const Ref<engine::Transform>& mountPoint,
                              const LoadedObject& onFinish, app::VTLResType type,
                              const LoadedWithId& onComplete) {
  return LoadComponentOf(id, mountPoint, type,
                         [id, onFinish, onComplete](const Ref<engine::SceneObject>& object) {
                           if (onFinish) onFinish(object);
                           if (onComplete) onComplete(id, object);
                           return true;
                         });
}

// The result is true as soon as the load has been asked for and tells nothing of how it ends. The
// outcome reaches the caller through deliver, whose false means that the object is not wanted and
// is destroyed.
bool ViewUtils::LoadComponentOf(
    int32_t id, const Ref<engine::Transform>& mountPoint, app::VTLResType type,
    const std::function<bool(const Ref<engine::SceneObject>&)>& deliver) {
  // None stands for the usual case, a UI component prefab.
  if (type == app::VTLResType::None) type = app::VTLResType::PrefabUIComponent;
  app::VTLoader::Load(id, type,
                      app::VTLLoaded::FromFunction(
                          {}, [mountPoint, deliver](const app::VTLAsset& asset, bool error) {
                            Ref<engine::SceneObject> object = asset.object;
                            // The mount point went while the template was on its way.
                            if (!mountPoint) {
                              // This comes before the error test, so an object that arrives for a
                              // vanished mount point is destroyed whether or not the load reported
                              // an error.
                              if (object) object->Scene().DestroyImmediate(object);
                              return;
                            }
                            // A failed load ends here without a call to deliver, so a caller
                            // waiting for its callback hears nothing.
                            if (!object || error) return;
                            // Done before deliver, so the callback gets an object that already
                            // hangs under the mount point.
                            core::TransformExtension::Default(object->GetTransform(),
                                                              mountPoint.Get(), true);
                            if (!deliver(object)) object->Scene().DestroyImmediate(object);
                          }));
  return true;
}

namespace {

// Loads a cell list of template `id` under `mountPoint` and hands over its controller, its
// cells at `scale`.
template <class Controller>
void LoadCellList(int32_t id, float scale, const Ref<engine::Transform>& mountPoint,
                  std::function<void(const Ref<Controller>&)> onFinish) {
  app::VTLoader::Load(
      id, app::VTLResType::PrefabUIComponent,
      app::VTLLoaded::FromFunction({}, [scale, mountPoint, onFinish = std::move(onFinish)](
                                           const app::VTLAsset& asset, bool error) {
        Ref<engine::SceneObject> object = asset.object;
        if (!object || error) return;
        if (!mountPoint) {
          // With nowhere to put the list, it goes back through its first component that is a pool
          // unit. The search is by interface, since the concrete type is not known here; an object
          // without such a component is destroyed instead.
          for (int i = 0; i < object->ComponentCount(); ++i) {
            if (auto* unit = dynamic_cast<core::IPoolUnit*>(&object->GetComponentAt(i))) {
              return unit->PoolPush();
            }
          }
          object->Scene().DestroyImmediate(object);
          return;
        }
        Ref<Controller> controller = object->GetComponent<Controller>();
        if (!controller) return;
        core::TransformExtension::Default(object->GetTransform(), mountPoint.Get(), true);
        // The scale is set before onFinish runs, so a callback that fills the list works on a
        // controller that already has it.
        controller->StyleItemScale(scale);
        if (onFinish) onFinish(controller);
      }));
}

}  // namespace

void ViewUtils::LoadConsumable(
    const Ref<engine::Transform>& mountPoint,
    std::function<void(const Ref<ui::ConsumablePrefabControl>&)> onFinish) {
  LoadCellList<ui::ConsumablePrefabControl>(kConsumableListTemplate, kConsumableItemScale,
                                            mountPoint, std::move(onFinish));
}

void ViewUtils::LoadAwards(const Ref<engine::Transform>& mountPoint,
                           std::function<void(const Ref<ui::ResourcePrefabControl>&)> onFinish) {
  LoadCellList<ui::ResourcePrefabControl>(kAwardListTemplate, kAwardItemScale, mountPoint,
                                          std::move(onFinish));
}

// Nothing in this method lowers the flag again; that is the caller's part, for instance in
// onFinish.
void ViewUtils::LoadAwards(const Ref<engine::Transform>& mountPoint, bool& loading,
                           std::function<void(const Ref<ui::ResourcePrefabControl>&)> onFinish) {
  LoadAwards(mountPoint, std::move(onFinish));
  loading = true;
}

void ViewUtils::ShowItemTip(const Ref<ui::ItemCellView>& cell) {
  if (!cell) return;
  // The tip service is looked up at each call, and without one the tap has no effect.
  if (Ptr<ui::IItemTips> tips = core::VTServices::Find<ui::IItemTips>()) tips->ShowItemTip(*cell);
}

void ViewUtils::OpenPlayerInfoView(int64_t userId, bool filterMe) {
  // With filterMe set, the player's own id opens nothing.
  if (filterMe && userId == app::VTUserInfo::GameUserId) return;
  std::string text = app::ConstDict::Instance()->Get(kPlayerInfoGotoText);
  std::string id = std::to_string(userId);
  // Puts the id in place of each "{0}" in the goto text. The search resumes behind the inserted
  // digits: with id 42 and a match at position 5, the next search starts at 7.
  for (std::size_t at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at)) {
    text.replace(at, 3, id);
    at += id.size();
  }
  if (Ptr<IScreenManager> screens = Service<IScreenManager>()) screens->Goto(text, nullptr);
}

void ViewUtils::OpenWriteEmailView(const std::string& userName, int64_t userId) {
  Ptr<IScreenManager> screens = Service<IScreenManager>();
  if (!screens) return;
  screens->LoadAsync(app::SceneIds::kWriteMail,
                     Callback<void(Ref<IVTSceneViewer>)>::FromFunction(
                         {}, [userName, userId](Ref<IVTSceneViewer> screen) {
                           // The screen is reached through its interface, so one that does not
                           // implement it still opens but is not filled. Name and id are captured
                           // as copies because the caller's string may be gone by the time the
                           // screen has loaded.
                           if (auto* view = dynamic_cast<IEmailWriteView*>(screen.Get())) {
                             view->Init(userName, userId);
                           }
                         }));
}

// Loads the picture and sets it on arrival; until then, and after any failure, the texture keeps
// what it showed before.
void ViewUtils::SetTextrueIcon(int32_t iconId, const Ref<ui::UITexture>& texture,
                               app::VTLResType floder) {
  if (floder == app::VTLResType::None) floder = app::VTLResType::TextureUIImage;
  app::VTLoader::LoadAsset(
      iconId, floder, app::VTLAssetKind::Texture,
      app::VTLLoaded::FromFunction(CallbackOwner::Of(texture.Get()),
                                   [texture](const app::VTLAsset& asset, bool error) {
                                     // The widget is tested on arrival too, since it may have gone
                                     // during the load, and an asset of another type than texture
                                     // is turned away.
                                     if (error || !texture || !asset.asset ||
                                         asset.asset->Type() != engine::AssetType::Texture) {
                                       return;
                                     }
                                     Ptr<engine::Texture> picture =
                                         engine::PictureCache::Shared().Get(*asset.asset);
                                     if (!picture) return;
                                     texture->SetMainTexture(picture);
                                   }),
      Ref<Trackable>(texture.Get()));
}

std::string ViewUtils::GetAttributeName(int8_t key) {
  protocol::String name = app::ConstDict::Instance()->GetStringDictValue(kAttributeNames, key);
  // A key without a name gives an empty string, so callers can format the result without a null
  // test.
  return name ? name.Str() : std::string();
}

int32_t ViewUtils::GetAttributeIcon(int8_t key) {
  return app::ConstDict::Instance()->GetI32DictValue(kAttributeIcons, key, 0);
}

// The template receives the name as {0} and the value as {1}.
std::string ViewUtils::GetAttribute(int8_t key, int32_t val, int32_t templateId) {
  return Format(app::ConstDict::Instance()->Get(templateId), GetAttributeName(key), val);
}

std::optional<std::string> ViewUtils::GetAttribute(const Map<int8_t, int32_t>& attributes,
                                                   int32_t templateId) {
  if (!attributes || attributes.Empty()) return std::nullopt;
  // The loop returns in its first pass: it serves to reach the first entry in the map's own order,
  // and further attributes are ignored.
  for (const auto& [key, value] : attributes) return GetAttribute(key, value, templateId);
  return std::nullopt;
}

// Gives one line per attribute in the map's order, and an empty vector for a null map.
std::vector<std::string> ViewUtils::GetAttributes(const Map<int8_t, int32_t>& attributes,
                                                  int32_t templateId) {
  std::vector<std::string> lines;
  if (!attributes) return lines;
  for (const auto& [key, value] : attributes) lines.push_back(GetAttribute(key, value, templateId));
  return lines;
}

// Lists which kinds of cost a configuration uses, without amounts and without repeats, in order of
// first appearance. From "0|2|500", "1|205|3" and "1|205|9" come two costs: resource type 2 and
// item 205. The returned list is empty, not null, when there is nothing to show.
List<Ptr<messages::VTQ_ResourceResponse>> ViewUtils::GetCostConfig(int32_t cId) {
  auto costs = List<Ptr<messages::VTQ_ResourceResponse>>::Make();
  int32_t listId = app::ConstDict::Instance()->GetI32DictValue(kCostLists, cId, 0);
  // 0 is the look-up's fallback, so it means that no cost list is set for this id.
  if (listId == 0) return costs;
  List<protocol::String> entries = app::ConstDict::Instance()->GetStringList(listId);
  if (!entries) return costs;
  for (const protocol::String& entry : entries) {
    if (!entry) continue;
    std::string_view text = entry.Str();
    std::size_t bar = text.find('|');
    // An entry without a bar is skipped silently, unlike one whose fields are not numbers, which
    // throws and ends the whole call.
    if (bar == std::string_view::npos) continue;
    std::string_view second = text.substr(bar + 1);
    // Cuts off what follows a second bar. Without one, find gives npos and substr keeps the rest,
    // so "0|2" and "0|2|500" yield the same id.
    second = second.substr(0, second.find('|'));
    int32_t kind = ParseCostNumber(text.substr(0, bar));
    int32_t id = ParseCostNumber(second);
    if (kind == kCostResource) {
      bool known = std::any_of(costs.begin(), costs.end(),
                               [&](const auto& cost) { return cost && cost->Type() == id; });
      if (known) continue;
      auto cost = MakePtr<messages::VTQ_ResourceResponse>();
      cost->SetType(static_cast<int8_t>(id));
      // An entry of any other kind adds nothing, yet both its numbers have been parsed by now and
      // must be well formed.
      costs.Add(cost);
    } else if (kind == kCostItem) {
      bool known = std::any_of(costs.begin(), costs.end(), [&](const auto& cost) {
        // The list also holds resource costs, which were given no item detail, so its presence is
        // tested before the id is read.
        return cost && cost->__isset.itemDetail && cost->ItemDetail() &&
               cost->ItemDetail()->ItemId() == id;
      });
      if (known) continue;
      auto detail = MakePtr<messages::VTQ_ItemDetailResponse>();
      detail->SetItemId(id);
      auto cost = MakePtr<messages::VTQ_ResourceResponse>();
      cost->SetItemDetail(detail);
      costs.Add(cost);
    }
  }
  return costs;
}

int32_t ViewUtils::CurrentPassProgress() {
  auto player = state::PlayerMgr::Instance();
  int32_t next = player->GetAttributeI32(messages::PlayerAttribute::next_dungeon_id);
  // A next dungeon of 0 counts as none, and the answer falls back to dungeon_id: next 0 with
  // dungeon 12 gives 12.
  return next != 0 ? next : player->GetAttributeI32(messages::PlayerAttribute::dungeon_id);
}

void ViewUtils::CheckPassMultipleDungeonCity(core::IVTRefData& RefData, int32_t dungeonId,
                                             int preButtonId, int nextButtonId) {
  auto player = state::PlayerMgr::Instance();
  const int32_t current = player->GetAttributeI32(messages::PlayerAttribute::dungeon_id);
  // Sets one arrow button open or closed; a table that lacks the button is passed over, so a
  // screen may have just one of the two.
  auto lead = [&RefData](int id, bool open) {
    if (!RefData.Exist(id)) return;
    ui::VTRefDataExtension::SetButtonState(
        RefData, id, open ? ui::VTUITriggerState::Normal : ui::VTUITriggerState::ShowButDisable);
    core::VTRefDataBaseExtension::SetVisibleX(RefData, id, open);
  };
  const int32_t next = player->GetNextMultiDungeonId(dungeonId);
  // The way forward is open once the player's dungeon_id has reached the next one: with next 8 it
  // is closed at 7 and open at 8. The test against kNoDungeon is needed because any progress is
  // greater than -1.
  lead(nextButtonId, next != kNoDungeon && current >= next);
  // The way back depends on the id alone, not on progress; dungeon 1 has nothing before it.
  lead(preButtonId, dungeonId > 1);
}

void ViewUtils::FillChildStar(int32_t level, const std::vector<Ref<ui::UISprite>>& starList) {
  // Rounds up, so levels 1 to 5 are tier 1 and 6 to 10 tier 2. The cast matters: integer division
  // would already have dropped the fraction, and level 6 would land in tier 1.
  const int tier = static_cast<int>(std::ceil(static_cast<float>(level) / kStarsPerTier));
  const int base = app::ConstDict::Instance()->GetI32DictValue(kChildStarBases, tier, 0);
  // The sprites may still show an earlier level, so they are put back to "0" before the lit ones
  // are named.
  for (const Ref<ui::UISprite>& star : starList) {
    if (star) star->SetSpriteName("0");
  }
  int lit = level % kStarsPerTier;
  // A level that fills its tier leaves remainder 0 but lights the full row: level 10 shows five
  // stars of tier 2, level 7 two.
  if (lit == 0) lit = kStarsPerTier;
  // Bounded by the list as well, so a row with fewer than five sprites is not overrun.
  for (int i = 0; i < lit && i < static_cast<int>(starList.size()); ++i) {
    if (starList[static_cast<std::size_t>(i)]) {
      starList[static_cast<std::size_t>(i)]->SetSpriteName(
          std::to_string(base + kStarSpriteOffset));
    }
  }
}

// True when the active items together are shorter than the panel's view, so there is nothing to
// scroll. False covers two cases: the list fills the view, or an argument or the scroll view is
// missing.
bool ViewUtils::ScrollViewDragCountLimit(const std::vector<Ref<engine::SceneObject>>& limitItems,
                                         const Ref<engine::SceneObject>& current,
                                         const Ref<ui::UIPanel>& panel,
                                         std::optional<int32_t> customHeight) {
  if (limitItems.empty() || !current || !panel) return false;
  if (!panel->Object().GetComponent<ui::UIScrollView>()) return false;
  // Switched-off items take up no room and are not counted.
  const int shown =
      static_cast<int>(std::count_if(limitItems.begin(), limitItems.end(),
                                     [](const auto& item) { return item && item->ActiveSelf(); }));
  // A given height replaces the measured one; otherwise the current item's bounds within the panel
  // stand for the height of each item.
  float itemHeight = customHeight ? static_cast<float>(*customHeight)
                                  : ui::PralMath::CalculateRelativeWidgetBounds(
                                        &panel->GetTransform(), &current->GetTransform())
                                        .size()
                                        .y;
  // The comparison is strict: in a view of 400, three items of 100 fit, while four fill it exactly
  // and give false.
  return panel->GetViewSize().y > shown * itemHeight;
}

// Tells whether the list has to scroll to bring current into place. It rules out lists that fit
// and views without a single axis, then decides by where the item stands: near the start, near the
// end or in between.
bool ViewUtils::ScrollViewDragLimit(const std::vector<Ref<engine::SceneObject>>& limitItems,
                                    const Ref<engine::SceneObject>& current,
                                    const Ref<ui::UIPanel>& panel,
                                    std::optional<int32_t> customHeight) {
  if (limitItems.empty() || !current || !panel) return false;
  Ref<ui::UIScrollView> scroll = panel->Object().GetComponent<ui::UIScrollView>();
  if (!scroll) return false;
  if (ScrollViewDragCountLimit(limitItems, current, panel, customHeight)) return false;
  using Movement = ui::UIScrollView::Movement;
  bool horizontal = false;
  switch (scroll->movement) {
    case Movement::Horizontal: horizontal = true; break;
    case Movement::Vertical: horizontal = false; break;
    case Movement::Custom: {
      bool x = scroll->customMovement.x >= 1;
      bool y = scroll->customMovement.y >= 1;
      // A custom movement counts as one axis only when exactly one component reaches 1: (1, 0) is
      // horizontal, while (1, 1) and (0, 0) give no direction to judge by.
      if (x == y) return false;
      horizontal = x;
      break;
    }
    case Movement::Unrestricted: return false;
  }
  glm::vec2 view = panel->GetViewSize();
  glm::vec3 itemSize =
      ui::PralMath::CalculateRelativeWidgetBounds(&panel->GetTransform(), &current->GetTransform())
          .size();
  float viewLength = horizontal ? view.x : view.y;
  float itemLength = horizontal ? itemSize.x : itemSize.y;
  // Guards the division below against an item without extent.
  if (itemLength <= 0) return false;
  // The number of items that cover half the view, rounded up: a view of 500 with items of 100
  // gives 3. An item closer than this to an end of the list is judged by its neighbours there.
  const int half = static_cast<int>(std::ceil(viewLength * 0.5f / itemLength));
  // Looks for the same object, not an equal one; a current that is not in the list means no
  // scrolling.
  auto at = std::find_if(limitItems.begin(), limitItems.end(),
                         [&](const auto& item) { return item.Get() == current.Get(); });
  if (at == limitItems.end()) return false;
  const int m = static_cast<int>(at - limitItems.begin());
  const int count = static_cast<int>(limitItems.size());
  // Visibility is judged at the item's position, a single point, not over its whole area. A null
  // entry counts as not hidden.
  auto hidden = [&](int i) {
    const Ref<engine::SceneObject>& item = limitItems[static_cast<std::size_t>(i)];
    return item && !panel->IsVisible(glm::vec3(item->GetTransform().Position()));
  };
  // Tested before the end of the list, so in a short list that both ranges cover, the start wins:
  // with 4 items and half 3, index 2 is handled here.
  if (m < half) {
    // The first item asks for a scroll without a look at the panel; a later one does so only if an
    // item before it is hidden.
    if (m == 0) return true;
    for (int i = 0; i < m; ++i) {
      if (hidden(i)) return true;
    }
    return false;
  }
  // The mirror of the start: with 20 items and half 3 this covers indices 17 to 19. The last one
  // asks for a scroll outright, the others when they or an item after them are hidden.
  if (m >= count - half) {
    if (m == count - 1) return true;
    for (int i = m; i < count; ++i) {
      if (hidden(i)) return true;
    }
    return false;
  }
  // Far from both ends there is room to scroll either way, so visibility is not checked.
  return true;
}

// Starts an entry tween on each item that suits the style, one after another by delayAddition.
// Alpha and Position act on shown items, Visible on hidden ones; the rest are left as they are.
void ViewUtils::TweenInScreen(const std::vector<Ref<engine::Transform>>& items, bool isHorizontal,
                              float fromPos, float duration, float delayAddition,
                              TweenInStyle style) {
  float delay = 0;
  for (const Ref<engine::Transform>& item : items) {
    if (item) {
      engine::SceneObject& object = item->Object();
      const bool shown = object.ActiveSelf();
      if (shown && style == TweenInStyle::Alpha) {
        Ref<ui::TweenAlpha> tween = object.GetComponent<ui::TweenAlpha>();
        // A tween left from an earlier run is used again, so repeated calls do not pile up
        // components on the item.
        if (!tween) tween = object.AddComponent<ui::TweenAlpha>();
        // Applied at once, because the item would otherwise stand fully opaque until its delay is
        // over.
        tween->SetValue(0);
        tween->from = 0;
        tween->to = 1;
        tween->delay = delay;
        tween->duration = duration;
        tween->ResetToBeginning();
        tween->PlayForward();
      } else if (shown && style == TweenInStyle::Position) {
        Ref<ui::TweenPosition> tween = object.GetComponent<ui::TweenPosition>();
        if (!tween) tween = object.AddComponent<ui::TweenPosition>();
        // The place where the item stands now becomes the target, so it must be at rest when this
        // is called, and the position has to be read before the move to the start below.
        glm::vec3 to(item->LocalPosition());
        // fromPos replaces a single coordinate: an item at (10, 20, 0) with fromPos 300 starts
        // from (300, 20, 0) when horizontal and from (10, 300, 0) otherwise.
        glm::vec3 from =
            isHorizontal ? glm::vec3(fromPos, to.y, to.z) : glm::vec3(to.x, fromPos, to.z);
        tween->to = to;
        item->SetLocalPosition(glm::dvec3(from));
        tween->from = from;
        tween->duration = duration;
        tween->delay = delay;
        tween->ResetToBeginning();
        tween->PlayForward();
      } else if (!shown && style == TweenInStyle::Visible) {
        object.SetActive(false);
        Ref<app::TweenVisible> tween = object.GetComponent<app::TweenVisible>();
        if (!tween) tween = object.AddComponent<app::TweenVisible>();
        tween->delay = delay;
        tween->duration = duration;
        tween->updateTable = true;
        tween->ResetToBeginning();
        tween->SetValue(true);
      }
    }
    // Grows for null and skipped entries too, so an item's delay depends on its index alone: with
    // steps of 0.1 the third starts at 0.2 even if the second did not play.
    delay += delayAddition;
  }
}

// Estimates how long an animation takes by treating its tween groups as running in turn and the
// steps within a group as running together. Durations of 0.2 and 0.5 in one group and 0.3 in
// another give 0.5 + 0.3, plus the base of 0.1, so 0.9.
float ViewUtils::GetnTweenGroupMaxWaitTime(const core::IVTRefData& refData, int32_t animationId) {
  Ref<ui::nTweenGroup> group = refData.GetEngineElement<ui::nTweenGroup>(animationId);
  if (!group) return kNoGroupWait;
  std::map<int, float> longest;
  for (const ui::nTweener& step : group->tweens) {
    // A group id seen for the first time starts at 0, so the maximum below needs no separate first
    // case.
    float& at = longest[step.groupId];
    at = std::max(at, step.tweener.duration);
  }
  float total = kNoGroupWait;
  for (const auto& [id, seconds] : longest) total += seconds;
  return total;
}

}  // namespace vt::ui
