#pragma once

#include <array>
#include <cstdint>

#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::app {
class InputEventParam;
class OutEventParam;
}  // namespace vt::app

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::clan {

// The alliance screen (scene 68078): one panel for each of the two other clans with its emblem,
// the relation the player's clan has with it, the time an alliance in force has left, and the
// button that proposes an alliance or acts on the one there is. Each panel names its clan.
class ClanFightAllianceView : public ui::VTSceneViewerNoneResponse {
 public:
  static constexpr int kSceneId = 68078;
  enum Element { FirstPanel = 1, SecondPanel = 2, CloseButton = 900 };
  // Parts of panel p, at kPanelStride p plus these; a panel's key is kPanelStride p too.
  static constexpr int kPanelStride = 100;
  enum PanelPart {
    Emblem = 0,
    RelationLabel = 1,
    ActionButton = 2,
    TimeLeftLabel = 3,
    NameLabel = 4
  };
  enum Key { FirstPanelKey = 100, SecondPanelKey = 200, CloseKey = 900 };
  static constexpr int kEmblemDict = 100023;
  static constexpr int kPanelTexts = 22719;
  enum PanelText {
    ProposeButtonText = 1,
    EndButtonText = 2,
    WithdrawButtonText = 3,
    InForceText = 10,
    PendingText = 11
  };
  static constexpr int kTimeLeftText = 6349;
  static constexpr const char* kInForceSprite = "1050050";
  static constexpr const char* kPlainSprite = "1050010";

  std::array<int32_t, 2> otherClanIds{};
  int32_t SelectClanId = 0;

  void _OnFunction(int keyEvent) override;
  void Refresh();
  // Once a second while an alliance is in force: the time left as the controller counts it.
  void TickTimeLeft();

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnStart() override;
  void _OnDestroy() override;

 private:
  Ptr<app::OutEventParam> OnAlliance(const Ptr<app::InputEventParam>& param);
  void WriteTimeLeft(int panel, int32_t clanId);
};

}  // namespace vt::clan
