#pragma once

#include <cmath>
#include <functional>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "base/callback.h"
#include "base/format.h"
#include "base/list.h"
#include "core/components/i_vt_ref_data.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/extensions/scene_extensions.h"
#include "ui/framework/buttons/vt_guide_notify.h"
#include "ui/toolkit/controls/ui_scroll_view.h"
#include "ui/toolkit/controls/ui_wrap_content.h"
#include "ui/toolkit/core/ui_widget.h"

namespace vt::engine {
class Texture;
}

namespace vt::ui {

class IPralAtlas;
class UITexture;
class VTRefData;

// The setters by element id that screens and items change their templates through: texts,
// sprites, colours, sizes, toggles, sliders, inputs and buttons. Each fetches the element as the
// kit component it needs; a missing element (or one without that component) makes a setter do
// nothing and a getter answer its default. Setters return the table so that calls chain:
//
//   VTRefDataExtension::SetText(table, 200, name);
//   VTRefDataExtension::SetSpriteName(table, 201, icon).SetVisible ...
class VTRefDataExtension {
 public:
  using Table = core::IVTRefData;

  // The table as the binding table of a template, or null when it is another kind or null.
  static VTRefData* As(Table* data);

  // Texts and inputs.
  static Table& SetText(Table& data, int id, const std::string& text, bool onlySetVal = false);
  // A pattern from data that does not format shows as it stands, never failing the screen.
  static Table& SetTextFormat(Table& data, int id, const std::string& text,
                              std::span<const FormatArg> args);
  template <class... Args>
  static Table& SetTextFormat(Table& data, int id, const std::string& text, const Args&... args) {
    const FormatArg list[] = {FormatArg(args)...};
    return SetTextFormat(data, id, text, std::span<const FormatArg>(list, sizeof...(Args)));
  }
  // Null (absent) when the element is missing.
  static const std::string* GetText(Table& data, int id);
  static Table& SetLabelGray(Table& data, int id, bool isGray = true);
  static Table& SetInputValue(Table& data, int id, const std::string& text);
  static const std::string* GetInputValue(Table& data, int id);
  static Table& SetConstText(Table& data, int id, int key);
  static Table& SetConstTextFormat(Table& data, int id, int key, std::span<const FormatArg> args);

  // Sprites and textures.
  static Table& SetSpriteName(Table& data, int id, const std::string& spriteName,
                              bool makePixelPerfect = false);
  static Table& SetSpriteName(Table& data, int id, int spriteId, bool makePixelPerfect = false) {
    return SetSpriteName(data, id, std::to_string(spriteId), makePixelPerfect);
  }
  static const std::string* GetSpriteName(Table& data, int id);
  static Table& SetSpriteGray(Table& data, int id, bool gray = true, bool recursion = false);
  static Table& SetSpriteShiny(Table& data, int id, bool shiny = true);
  // The sprite `id` (any basic sprite) draws with the material of the table's part
  // `materialId`; nothing when either is missing.
  static Table& SetSpriteMaterial(Table& data, int id, int materialId);
  static Table& SetSpriteMaterial(Table& data, int id, Ptr<engine::Material> material);
  static Table& SetAtlas(Table& data, int id, IPralAtlas* atlas);
  static Table& SetTexture(Table& data, int id, const Ptr<engine::Texture>& texture);
  static Table& SetTextureShiny(Table& data, int id, bool shiny);
  // Loads picture `imageId` of a texture resource type onto the texture widget, in the widget's
  // name (it keeps the bundle loaded); `onFinish` once it is shown, never on an error.
  static constexpr int kTextureUIImage = 33;
  static Table& SetTexture(Table& data, int id, int imageId, int resourceType = kTextureUIImage,
                           Callback<void()> onFinish = nullptr, int priority = 50);
  // The same on a given texture widget; nothing when it is missing.
  static void SetTexture(const Ref<UITexture>& widget, int imageId,
                         int resourceType = kTextureUIImage, Callback<void()> onFinish = nullptr,
                         int priority = 50);
  // A general's portrait from the cached portrait atlases.
  static Table& SetGeneralSpriteIcon(Table& data, int id, int icon, bool isCircle = false,
                                     bool isGray = false);
  // A staggered entry of the element's children: Alpha (3) fades each in, Position (0) slides
  // each in from `offset`; child i waits i × `delayAddition`.
  enum class TweenStyle { Position = 0, Alpha = 3, Visible = 10 };
  static Table& TweenChildren(Table& data, int id, TweenStyle style = TweenStyle::Alpha,
                              float duration = 0.2f, float delayAddition = 0.1f,
                              glm::vec3 offset = {0, -2000, 0});
  static Table& SetTextureGray(Table& data, int id, bool gray);

  // Widgets.
  static Table& SetAlpha(Table& data, int id, float alpha);
  static float GetAlpha(Table& data, int id);  // NaN when missing
  static Table& SetPivot(Table& data, int id, Pivot pivot);
  static Pivot GetPivot(Table& data, int id);
  static Table& SetWidth(Table& data, int id, int width);
  static int GetWidth(Table& data, int id);
  static Table& SetHeight(Table& data, int id, int height);
  static int GetHeight(Table& data, int id);
  static Table& SetDepth(Table& data, int id, int depth);
  static int GetDepth(Table& data, int id);
  // Writes only when the colour differs (squared distance not below 1e-10).
  static Table& SetColor(Table& data, int id, const glm::vec4& c);
  static glm::vec4 GetColor(Table& data, int id);
  static glm::vec4 GetDefaultColor(Table& data, int id);
  static Table& ApplyGradientColor(Table& data, int id, bool isApply, const glm::vec4& color);
  static Table& SetGradientColor(Table& data, int id, const glm::vec4& top, const glm::vec4& bottom,
                                 bool label = true);
  static Table& SetBoxColliderEnable(Table& data, int id, bool isEnable);

  // Sliders and bars.
  static Table& SetSliderValue(Table& data, int id, float val, Callback<void()> callback = nullptr);
  // With `isSpring` the value moves to `val` over `duration` seconds and `callback` runs at the
  // end; without it the value is set at once and `callback` runs then.
  static Table& SetSliderValue(Table& data, int id, float val, bool isSpring,
                               float duration = kSliderSpringSeconds,
                               Callback<void()> callback = nullptr);
  static constexpr float kSliderSpringSeconds = 0.25f;
  static float GetSliderValue(Table& data, int id);

  // Layout: the element as a grid (or, with `isGrid` false, a table first), the other kind when
  // it is not one. `isNow` lays out at once, else on the container's next update.
  static Table& Reposition(Table& data, int id, bool isGrid = true, bool isNow = true,
                           bool forceUpdate = false);
  // The kit's frame-spread layout with `isNow`, else on the next update.
  static Table& RepositionAll(Table& data, int id, bool isNow = true, bool forceUpdate = false);
  using CustomSort = Callback<int(engine::Transform& a, engine::Transform& b)>;
  static Table& SetCustomSort(Table& data, int id, CustomSort sort, bool isGrid = true);

  // Animation timelines by element.
  static Table& StartAnimation(Table& data, int id, bool ignoreTimeScale = false,
                               bool reset = false, Callback<void()> callback = nullptr,
                               float speed = 1.0f, bool isRevet = false);
  static bool IsPlayingAnimation(Table& data, int id);
  static Table& StopAnimation(Table& data, int id, bool reset = false, bool clear = false);
  // Deletes every step of the timeline.
  static Table& ClearAnimation(Table& data, int id);
  // Back to its start, then its steps deleted when `clear`.
  static Table& ResetAnimation(Table& data, int id, bool clear = false);
  // Plays the element's tweener forward (or in reverse), from its start when asked; `onFinish`
  // replaces its finish callbacks (none when null).
  static Table& StartTween(Table& data, int id, bool forward = true, bool resetToBeginning = false,
                           Callback<void()> onFinish = nullptr);
  // Disables the element's tweener, which stops where it is.
  static Table& StopTween(Table& data, int id);

  // Textures from a web address and by shader: the widget shows nothing until the picture
  // arrives; a shader index outside the kit's list is ignored.
  static Table& SetTextureFromWebImage(Table& data, int id, const std::string& imgUrl);
  static Table& SetTextureShader(Table& data, int id, int shaderIndex);
  static Table& SetTextureShader(Table& data, int id, std::string_view shaderName);

  // Scroll panels (a clipping panel with a scroll view). `onFinish` runs when the move is done;
  // `MovePanelTo` does not call it on a panel that cannot scroll, `MovePanelToHotArea` does.
  static Table& RepositionUIPanel(Table& data, int id, bool isSpring = false);
  static Table& MovePanelTo(Table& data, int id, engine::Transform* target, bool isSpring = false,
                            Callback<void()> onFinish = nullptr, bool restrictWithinBounds = true,
                            float strength = 6.0f);
  // The panel itself, or the nearest panel above `target` when it is null.
  static void MovePanelTo(const Ref<UIPanel>& panel, engine::Transform* target,
                          bool isSpring = false, Callback<void()> onFinish = nullptr,
                          bool restrictWithinBounds = true, float strength = 6.0f);
  // By an offset in the panel's space instead of a target.
  static Table& MovePanelTo(Table& data, int id, const glm::vec3& offset, bool isSpring = false,
                            Callback<void()> onFinish = nullptr, bool restrictWithinBounds = false,
                            float strength = 6.0f);
  // The middle of the panel's view, `border` of its size in from each side.
  static constexpr float kHotAreaBorder = 0.3f;
  static glm::vec3 CalculateHotAreaOffset(UIPanel& panel, const glm::vec3& min,
                                          const glm::vec3& max, float border = kHotAreaBorder);
  static bool IsInHotArea(Table& data, int id, engine::Transform* target,
                          float border = kHotAreaBorder);
  static Table& MovePanelToHotArea(Table& data, int id, engine::Transform* target,
                                   bool isSpring = true, Callback<void()> onFinish = nullptr,
                                   bool restrictWithinBounds = true, float strength = 12.0f,
                                   float border = kHotAreaBorder);
  static void MovePanelToHotArea(const Ref<UIPanel>& panel, engine::Transform* target,
                                 bool isSpring = true, Callback<void()> onFinish = nullptr,
                                 bool restrictWithinBounds = true, float strength = 12.0f,
                                 float border = kHotAreaBorder);

  // Buttons.
  static Table& SetEventTrigger(Table& data, int id, VTUITriggerState state,
                                const std::string& text = {}, int spriteId = 0, int functionId = 0);
  static Table& SetButtonState(Table& data, int id, VTUITriggerState state);
  static Table& SetButtonText(Table& data, int id, const std::string& text);
  static Table& SetButtonSprite(Table& data, int id, const std::string& spriteName);
  static Table& SetButtonFunction(Table& data, int id, int functionId);
  static Table& SetFunctionId(Table& data, int id, int functionId) {
    return SetButtonFunction(data, id, functionId);
  }
  static int GetFunctionId(Table& data, int id);
  static int GetEventTriggerFunctionId(Table& data, int id) { return GetFunctionId(data, id); }
  static Table& SetEventTriggerArg(Table& data, int id, int arg, int index = 0);
  static Table& SetToggleValue(Table& data, int id, bool val, bool notify = true);
  static bool GetToggleValue(Table& data, int id);

  // List binders. ----------------------------------------------------------------------------
  // Keeps the caller's cache of view items in step with `datas`: position k of the cache shows
  // record k. Existing items are reused and shown, missing ones cloned from the template element
  // `childId` under the container `parentId`, surplus ones hidden (`onInVisible(item, false)`);
  // `onFinish` runs once, when all are bound. Items are never destroyed here. A clone that cannot
  // be made ends the binding there (logged by the clone step) and `onFinish` still runs once.
  template <class T, class K, class Owner>
  static void UpdateListRef(Owner& r, int parentId, int childId, std::vector<Ref<T>>& items,
                            const List<K>& datas, std::function<void(T&, const K&)> setMethod,
                            std::function<void()> onFinish = nullptr,
                            std::function<void(T&)> resetMethod = nullptr,
                            bool autoReposition = false,
                            std::function<void(T&, bool)> onInVisible = nullptr) {
    Ref<Table> table = r.RefData();
    if (!table) {
      if (onFinish) onFinish();
      return;
    }
    UpdateListRef<T, K>(*table, parentId, childId, items, datas, std::move(setMethod),
                        std::move(onFinish), std::move(resetMethod), autoReposition,
                        std::move(onInVisible));
  }
  template <class T, class K>
  static void UpdateListRef(Table& data, int parentId, int childId, std::vector<Ref<T>>& items,
                            const List<K>& datas, std::function<void(T&, const K&)> setMethod,
                            std::function<void()> onFinish = nullptr,
                            std::function<void(T&)> resetMethod = nullptr,
                            bool autoReposition = false,
                            std::function<void(T&, bool)> onInVisible = nullptr) {
    int n = datas ? datas.Count() : 0;
    int m = static_cast<int>(items.size());
    if (resetMethod) {
      for (const Ref<T>& item : items) {
        if (item) resetMethod(*item);
      }
    }
    for (int k = 0; k < n && k < m; ++k) {
      if (!items[static_cast<size_t>(k)]) continue;
      T& item = *items[static_cast<size_t>(k)];
      ShowItem(item, true);
      if (setMethod) setMethod(item, datas[k]);
    }
    for (int k = m; k < n; ++k) {
      Ref<T> clone = core::VTRefDataBaseExtension::Instantiate<T>(data, parentId, childId);
      if (!clone) break;
      if (setMethod) setMethod(*clone, datas[k]);
      items.push_back(clone);
      // The last new item leaves the layout to the container's next update.
      if (autoReposition) RepositionAll(data, parentId, k != n - 1);
    }
    for (int k = n; k < m; ++k) {
      if (!items[static_cast<size_t>(k)]) continue;
      ShowItem(*items[static_cast<size_t>(k)], false);
      if (onInVisible) onInVisible(*items[static_cast<size_t>(k)], false);
    }
    if (m >= n && autoReposition) RepositionAll(data, parentId, true);
    if (onFinish) onFinish();
  }
  // The count form: the setter gets the item alone and may be null.
  template <class T, class Owner>
  static void UpdateListRef(Owner& r, int parentId, int childId, int count,
                            std::vector<Ref<T>>& items, std::function<void(T&)> setMethod = nullptr,
                            std::function<void()> onFinish = nullptr, bool autoReposition = false) {
    List<int> indexes = List<int>::Make();
    for (int i = 0; i < count; ++i) indexes.Add(i);
    UpdateListRef<T, int>(
        r, parentId, childId, items, indexes,
        [setMethod](T& item, const int&) {
          if (setMethod) setMethod(item);
        },
        std::move(onFinish), nullptr, autoReposition);
  }
  // The records as an array.
  template <class T, class K, class Owner>
  static void UpdateListRef(Owner& r, int parentId, int childId, std::vector<Ref<T>>& items,
                            const std::vector<K>& datas,
                            std::function<void(T&, const K&)> setMethod,
                            std::function<void()> onFinish = nullptr,
                            std::function<void(T&)> resetMethod = nullptr,
                            bool autoReposition = false) {
    List<K> records = List<K>::Make();
    for (const K& record : datas) records.Add(record);
    UpdateListRef<T, K>(r, parentId, childId, items, records, std::move(setMethod),
                        std::move(onFinish), std::move(resetMethod), autoReposition);
  }

  // As `UpdateListRef`, each new item k cloned under its own slot element
  // `headParentId + parentIdContinuevalue + k`; nothing is repositioned, and `onFinish` runs at
  // once or, with `finishWaitFrameCount` of 1 or more, that many frames later.
  template <class T, class K, class Owner>
  static void UpdateListContinueRef(Owner& r, int headParentId, int childId,
                                    std::vector<Ref<T>>& items, const List<K>& datas,
                                    std::function<void(T&, const K&)> setMethod,
                                    std::function<void()> onFinish = nullptr,
                                    std::function<void(T&)> resetMethod = nullptr,
                                    int finishWaitFrameCount = 0, int parentIdContinuevalue = 0) {
    Ref<Table> table = r.RefData();
    int n = datas ? datas.Count() : 0;
    int m = static_cast<int>(items.size());
    if (resetMethod) {
      for (const Ref<T>& item : items) {
        if (item) resetMethod(*item);
      }
    }
    for (int k = 0; k < n && k < m; ++k) {
      if (!items[static_cast<size_t>(k)]) continue;
      ShowItem(*items[static_cast<size_t>(k)], true);
      if (setMethod) setMethod(*items[static_cast<size_t>(k)], datas[k]);
    }
    for (int k = m; table && k < n; ++k) {
      Ref<T> clone = core::VTRefDataBaseExtension::Instantiate<T>(
          *table, headParentId + parentIdContinuevalue + k, childId);
      if (!clone) break;
      if (setMethod) setMethod(*clone, datas[k]);
      items.push_back(clone);
    }
    for (int k = n; k < m; ++k) {
      if (items[static_cast<size_t>(k)]) ShowItem(*items[static_cast<size_t>(k)], false);
    }
    FinishAfterFrames(std::move(onFinish), finishWaitFrameCount);
  }

  // Drives the kit's recycling list at `parentId` for long lists: `itemSize` view items are
  // cloned once (the first call binds in a second run), each binding run shows the first records,
  // sets the index range for the records' count and refills items as they scroll into view
  // (real index -k binds record k). Without a wrap content nothing happens, not even `onFinish`.
  template <class T, class K, class Owner>
  static void UpdateWrapListRef(Owner& r, int parentId, int childId, int itemSize,
                                std::vector<Ref<T>>& items, const List<K>& datas,
                                std::function<void(T&, const K&)> setMethod,
                                std::function<void()> onFinish = nullptr) {
    Ref<Table> table = r.RefData();
    if (!table) return;
    Ref<UIWrapContent> wrap = table->template GetEngineElement<UIWrapContent>(parentId);
    if (!wrap) return;
    core::VTRefDataBaseExtension::SetVisibleX(*table, parentId, true);
    if (items.empty()) {
      List<K> blanks = List<K>::Make();
      for (int i = 0; i < itemSize; ++i) blanks.Add(K());
      UpdateListRef<T, K>(*table, parentId, childId, items, blanks, nullptr, nullptr, nullptr,
                          true);
      if (items.empty()) return;  // the template is missing (logged by the clone step)
    }
    int n = datas ? datas.Count() : 0;
    BindWrapItems<T, K>(*wrap, itemSize, items, datas, std::move(setMethod), n == 1 ? -1 : 1 - n, 0,
                        onFinish);
  }

  // As `UpdateWrapListRef`, the view items pooled units of resource (`id`, `resType`): the
  // binding run starts once the last of them has arrived, and the index range is 0 to n - 1.
  template <class T, class K, class Owner>
  static void UpdateWrapListPoolUnitRef(Owner& r, int parentId, int id, int resType, int itemSize,
                                        std::vector<Ref<T>>& items, const List<K>& datas,
                                        std::function<void(T&, const K&)> setMethod,
                                        std::function<void()> onFinish = nullptr) {
    Ref<Table> table = r.RefData();
    if (!table || itemSize < 1) return;
    Ref<UIWrapContent> wrap = table->template GetEngineElement<UIWrapContent>(parentId);
    if (!wrap) return;
    core::VTRefDataBaseExtension::SetVisibleX(*table, parentId, true);
    if (items.empty()) {
      List<K> blanks = List<K>::Make();
      for (int i = 0; i < itemSize; ++i) blanks.Add(K());
      // The cache is the owner's, so it lives as long as the owner the pooled step checks.
      std::vector<Ref<T>>* cache = &items;
      Ref<Owner> keeper(&r);
      UpdateListPoolUnitRef<T, K>(
          r, parentId, id, resType, items, blanks, nullptr,
          [keeper, parentId, id, resType, itemSize, cache, datas, setMethod, onFinish] {
            if (!keeper || cache->empty()) return;
            UpdateWrapListPoolUnitRef<T, K>(*keeper, parentId, id, resType, itemSize, *cache, datas,
                                            setMethod, onFinish);
          },
          true);
      return;
    }
    int n = datas ? datas.Count() : 0;
    BindWrapItems<T, K>(*wrap, itemSize, items, datas, std::move(setMethod), 0, n - 1, onFinish);
  }

 private:
  // The binding run of the wrap lists: the first records on the view items, the index range
  // and the handler that refills items as they scroll into view (real index -k or k binds k).
  template <class T, class K>
  static void BindWrapItems(UIWrapContent& wrapContent, int itemSize, std::vector<Ref<T>>& items,
                            const List<K>& datas, std::function<void(T&, const K&)> setMethod,
                            int minIndex, int maxIndex, const std::function<void()>& onFinish) {
    Ref<UIWrapContent> wrap(&wrapContent);
    int n = datas ? datas.Count() : 0;
    wrap->SortAlphabetically();
    wrap->minIndex = minIndex;
    wrap->maxIndex = maxIndex;
    for (int k = 0; k < itemSize && k < static_cast<int>(items.size()); ++k) {
      if (!items[static_cast<size_t>(k)]) continue;
      ShowItem(*items[static_cast<size_t>(k)], k < n);
      if (k < n && setMethod) setMethod(*items[static_cast<size_t>(k)], datas[k]);
    }
    // The handler reads the records as they are when it runs.
    wrap->onInitializeItem = Unbound<void(const Ref<engine::SceneObject>&, int, int)>(
        [datas, setMethod](const Ref<engine::SceneObject>& go, int, int realIndex) {
          int index = realIndex < 0 ? -realIndex : realIndex;
          if (!go || !setMethod || !datas || index >= datas.Count()) return;
          Ref<T> item = core::SceneObjectExtension::GetComponentSafe<T>(*go, true);
          if (item) setMethod(*item, datas[index]);
        });
    if (Ref<UIScrollView> scroll = wrap->Object().template GetComponentInParent<UIScrollView>()) {
      scroll->ResetPosition();
    }
    wrap->SortAlphabetically();
    if (onFinish) onFinish();
  }

 public:
  // Loads `dynamicCount` pooled UI components of resource `pId` one after another, the k-th
  // under element `nodeId + k`, and reports each with its index.
  template <class T, class Owner>
  static void LoopPoolLoadRef(Owner& r, int pId, int nodeId, int dynamicCount, int invariantCount,
                              std::function<void(T&, int)> onFinish = nullptr) {
    if (dynamicCount < 1) return;
    Ref<Table> table = r.RefData();
    if (!table) return;
    Ref<Owner> keeper(&r);
    core::VTRefDataBaseExtension::InstantiatePoolUnit<T>(
        *table, nodeId, pId, kUIComponentResType,
        Unbound<void(Ref<T>)>(
            [keeper, pId, nodeId, dynamicCount, invariantCount, onFinish](Ref<T> unit) {
              if (!keeper || !unit) return;
              if (onFinish) onFinish(*unit, invariantCount - dynamicCount);
              LoopPoolLoadRef<T, Owner>(*keeper, pId, nodeId + 1, dynamicCount - 1, invariantCount,
                                        onFinish);
            }));
  }

  // Plays the tween of element `id` after `setVal` has set its values; returns the table.
  template <class T>
  static Table& StartTween(Table& data, int id, std::function<void(T&)> setVal, bool forward = true,
                           bool resetToBeginning = false, Callback<void()> onFinish = nullptr) {
    Ref<T> tween = data.GetEngineElement<T>(id);
    if (!tween) return data;
    if (setVal) setVal(*tween);
    if (resetToBeginning) tween->ResetToBeginning();
    tween->SetOnFinished(std::move(onFinish));
    if (forward) {
      tween->PlayForward();
    } else {
      tween->PlayReverse();
    }
    return data;
  }

  static constexpr int kUIComponentResType = 16;

  // As `UpdateListRef`, the new items pooled units of resource (`id`, `resType`) that arrive
  // later; `onFinish` runs when the last new one has arrived. A binding started while units of
  // an earlier one are still on their way supersedes it: those units go back to their pool
  // unbound, so two overlapping binds never show both calls' items.
  template <class T, class K, class Owner>
  static void UpdateListPoolUnitRef(Owner& r, int parentId, int id, int resType,
                                    std::vector<Ref<T>>& items, const List<K>& datas,
                                    std::function<void(T&, const K&)> setMethod,
                                    std::function<void()> onFinish = nullptr,
                                    bool autoReposition = true);

 private:
  static void FinishAfterFrames(std::function<void()> onFinish, int frames);
  template <class T>
  static void ShowItem(T& item, bool visible) {
    engine::SceneObject& object = item.Object();
    if (object.ActiveSelf() != visible) object.SetActive(visible);
  }
};

// The operations that need the game's services (constant texts, general portraits, the table's
// own materials) are in the same class; screens that ask for them by this name find them there.
using VTRefDataExtendExtension = VTRefDataExtension;

}  // namespace vt::ui

namespace vt::ui {

namespace detail {
// The generation of the latest pooled binding of each item cache.
uint64_t NextPoolBindGeneration(const void* cache);
bool IsCurrentPoolBind(const void* cache, uint64_t generation);
}  // namespace detail

template <class T, class K, class Owner>
void VTRefDataExtension::UpdateListPoolUnitRef(Owner& r, int parentId, int id, int resType,
                                               std::vector<Ref<T>>& items, const List<K>& datas,
                                               std::function<void(T&, const K&)> setMethod,
                                               std::function<void()> onFinish,
                                               bool autoReposition) {
  int n = datas ? datas.Count() : 0;
  int m = static_cast<int>(items.size());
  uint64_t generation = detail::NextPoolBindGeneration(&items);
  for (int k = 0; k < n && k < m; ++k) {
    if (!items[static_cast<size_t>(k)]) continue;
    ShowItem(*items[static_cast<size_t>(k)], true);
    if (setMethod) setMethod(*items[static_cast<size_t>(k)], datas[k]);
  }
  if (m >= n) {
    for (int k = n; k < m; ++k) {
      if (items[static_cast<size_t>(k)]) ShowItem(*items[static_cast<size_t>(k)], false);
    }
    if (autoReposition) {
      if (Ref<Table> table = r.RefData()) RepositionAll(*table, parentId, true);
    }
    if (onFinish) onFinish();
    return;
  }
  auto outstanding = std::make_shared<int>(n - m);
  std::vector<Ref<T>>* cache = &items;
  for (int k = m; k < n; ++k) {
    core::VTRefDataBaseExtension::InstantiatePoolUnitRef<T, K, Owner>(
        r, parentId, id, resType, datas[k],
        [cache, generation, outstanding, setMethod, onFinish, autoReposition, parentId,
         table = r.RefData()](T& unit, const K& record) {
          // The owner is alive here (the pooled step checks), so its cache is too.
          if (!detail::IsCurrentPoolBind(cache, generation)) {
            ShowItem(unit, false);  // a later binding took over; it goes back with its owner
            return;
          }
          if (setMethod) setMethod(unit, record);
          cache->push_back(Ref<T>(&unit));
          bool last = --*outstanding == 0;
          // Reversed from the clone forms: the last unit lays the container out at once.
          if (autoReposition && table) RepositionAll(*table, parentId, last);
          if (last && onFinish) onFinish();
        });
  }
}

}  // namespace vt::ui
