#pragma once

#include <cstdint>

#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::clan {

// The immigration screen (scene 60807): the two countries other than the player's own, and the
// key that asks the server to move to the one picked. Any key closes it.
class CountryImmigrantViewer : public ui::VTSceneViewerNoneResponse {
 public:
  static constexpr int kSceneId = 60807;
  enum Element { CountryGrid = 50, ConfirmButton = 102, CloseButton = 900 };
  enum Key { ConfirmKey = 102, CloseKey = 900 };

  int32_t CurrentClanId() const { return currentClanId; }
  void Init(int32_t selfClanId);
  void OnSelectCountry(int32_t clanId);
  void OnFunction(int code);
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnStart() override;

 private:
  int32_t currentClanId = 0;
};

}  // namespace vt::clan
