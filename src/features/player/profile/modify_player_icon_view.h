#pragma once

#include <cstdint>
#include <vector>

#include "base/ref.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class VTGeneralAbstractItem;
class VTGeneralIconItem;
}  // namespace vt::ui

namespace vt::player {

// The player's portrait: the default portrait and those of the player's own generals, the current
// one marked; a click on another asks the server for it. The screen stays open after a change.
class ModifyPlayerIconView : public ui::VTSceneViewerNoneResponse {
 public:
  static constexpr int kSceneId = 64014;
  enum Element { PortraitList = 1, CurrentMark = 2, DefaultIconValue = 10 };
  enum Key { CloseKey = 900 };
  static constexpr int8_t kChangePortrait = 2;
  static constexpr int kClickArea = 21;
  static constexpr int kDefaultName = 64014;
  static constexpr int32_t kIconCard = 100020000;

  int32_t defaultIcon = 10005;
  int32_t currentIconId = 0;
  std::vector<Ref<ui::VTGeneralIconItem>> cells;

  void OnClickItem(Ref<ui::VTGeneralAbstractItem> item);
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnStart() override;

 private:
  void MarkCurrent();
  void MarkCell(const Ref<ui::VTGeneralIconItem>& cell);
};

}  // namespace vt::player
