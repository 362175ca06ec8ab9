#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "app/screens/scene_ids.h"
#include "base/callback.h"
#include "engine/routines/routine.h"
#include "protocol/dungeon/dungeon_ally.h"
#include "ui/framework/screens/feature_screens.h"
#include "ui/framework/screens/vt_scene_viewer_forms.h"

namespace vt::engine {
class ComponentRegistry;
class Transform;
class Value;
}  // namespace vt::engine

namespace vt::app {
class InputEventParam;
class OutEventParam;
}  // namespace vt::app

namespace vt::ui {
class PlayerPotoItem;
class nTweenGroup;
}  // namespace vt::ui

namespace vt::allies {

// The barbarian invasion's story overlay (scene 6807002): a story bubble or an ally bubble, and
// the allies of the dungeon with how often each may still help and a button that asks for it.
// Any key closes it and then runs what its opener asked for.
class BarbarianInvadeView : public ui::VTSceneViewerNoneResponse, public ui::IBarbarianInvadeView {
 public:
  static constexpr int kSceneId = app::SceneIds::kBarbarianInvade;
  enum Element {
    StoryBubble = 100,
    StoryText = 101,
    AllyBubble = 200,
    AllyText = 201,
    AllyGrid = 202,
    AllyTemplate = 203
  };
  // Inside a portrait: the help counter and the help button (its key 2; the portrait's own 1).
  enum PortraitElement { HelpCountLabel = 3, HelpButton = 100 };
  enum PortraitCode { PortraitTap = 1, HelpTap = 2 };
  static constexpr int kHelpAnimation = 680100401;
  // "Helps left: ", before the ally's count.
  static constexpr int kHelpTimesText = 6217;
  static constexpr int64_t kCompactFrom = 99999;
  static constexpr int8_t kAskHelp = 8;
  static constexpr float kHelpGap = 0.15f;
  static constexpr const char* kOwnNameColour = "[81FF96]";

  Callback<void()> OnCallback;
  std::vector<std::pair<Ref<ui::PlayerPotoItem>, Ptr<messages::VTQ_DungeonAllyUserResponse>>>
      keyValues;
  std::vector<Ref<ui::PlayerPotoItem>> portraits;
  // Finished help animations, ready to play again.
  std::vector<Ref<ui::nTweenGroup>> ntws;

  void SetOnClose(Callback<void()> onClose) override { OnCallback = std::move(onClose); }
  void ShowStoryDialog(const std::string& story) override;
  void ShowAllyStoryDialog(const std::string& story);
  void ShowAllies(const List<Ptr<messages::VTQ_DungeonAllyUserResponse>>& allies);
  void OnPortrait(int32_t code, Ref<ui::PlayerPotoItem> portrait);
  void PlayAnimation(int helpNum, engine::Transform& parent);

  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnDestroy() override;

 private:
  void Bubble(bool story, const std::string& text);
  void ShowStoryByName(const engine::Value& text);
  void ShowAllyStoryByName(const engine::Value& text);
  Ptr<app::OutEventParam> OnAllies(const Ptr<app::InputEventParam>& param);
  engine::Routine Play(int helpNum, Ref<engine::Transform> parent);
  void StartTween(Ref<ui::nTweenGroup> tween, engine::Transform& parent);
};

}  // namespace vt::allies
