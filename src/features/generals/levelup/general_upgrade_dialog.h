#pragma once

#include <cstdint>
#include <deque>

#include "app/events/event_param.h"
#include "base/map.h"
#include "base/ref.h"
#include "engine/describe/value.h"
#include "protocol/general/general.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class VTGeneralIconItem;
}

namespace vt::generals {

// The upgrade dialog of the detail screen (scene 16000201): the general's icon, experience and one
// element per kind of book. Pressing a book and holding it uses books one step after another, up
// to the player's level, and asks once for the books used when the press ends.
class GeneralUpgradeDialog : public ui::VTSceneViewer<messages::VTQ_GeneralResponse> {
 public:
  static constexpr int kSceneId = 16000201;
  enum Element { IconMount = 1, ExpBar = 2, ExpLabel = 3, CloseButton = 900 };
  // Parts of a book's element and of the icon card.
  enum BookPart { BookIcon = 1, BookCount = 2, BookDescription = 3, BookHold = 10 };
  enum Key { LevelUpKey = 100, CloseKey = 900 };
  static constexpr int kIconLevel = 4;
  static constexpr int32_t kPlayerLevelReachedText = 50032;
  static constexpr int32_t kNoBookText = 50045;
  static constexpr int8_t kUseBooks = 7;
  static constexpr int8_t kLevelUp = 8;
  static constexpr int32_t kIconCard = 100020000;
  // The level-up bursts over the icon: no more than this many at once.
  static constexpr int kMostEffects = 8;

  Ref<ui::VTGeneralIconItem> generalIconItem;
  Ptr<messages::VTQ_GeneralResponse> general;
  std::deque<int64_t> expList;
  int32_t curLv = 0;
  int64_t curExp = 0;
  int64_t lastExp = 0;
  Map<int32_t, int32_t> bookCountDict = Map<int32_t, int32_t>::Make();
  int32_t itemId = 0;
  int32_t itemExp = 0;
  int32_t costCount = 0;
  std::vector<Ref<engine::SceneObject>> particles;

  void OnSelectItem(int id);
  void OnHandleLongPress(int num);
  void OnHandleRelease(int totalNum);
  // The same, called by name with the hold's counts.
  void OnHoldStep(const engine::Value& num) { OnHandleLongPress(static_cast<int>(num.AsInt())); }
  void OnHoldEnd(const engine::Value& totalNum) {
    OnHandleRelease(static_cast<int>(totalNum.AsInt()));
  }
  void _OnFunction(int keyEvent) override;
  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnStart() override;
  void _OnInit() override;
  void _OnDestroy() override;

 private:
  void FillBooks();
  void FillData();
  void ShowExp(int64_t value, int64_t max);
  void StopHold(int book);
  void OpenFinder(int book);
  void OnIconLoaded(Ref<ui::VTGeneralIconItem> icon);
  Ptr<app::OutEventParam> OnLevelOrExp(const Ptr<app::InputEventParam>& param);
  void PlayEffect();
  void OnEffectLoaded(Ref<engine::SceneObject> effect);
  void DropEffect(Ref<engine::SceneObject> effect);
  bool iconLoading_ = false;
};

}  // namespace vt::generals
