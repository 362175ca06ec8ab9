#pragma once

#include <cstdint>
#include <string>

#include "base/callback.h"
#include "core/components/vt_ref_behaviour.h"
#include "protocol/dungeon/dungeon_map.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
class Value;
}  // namespace vt::engine

namespace vt::dungeon_city {

// The title bar of a multi-player city in the HUD: the city's name, the buttons to the previous
// and next city, the maximum forces and the countdown or notice of a barbarian invasion. Every key
// goes to the view through `FunctionCallBack`.
class MultipleCityTitleBar : public core::VTRefBehaviour {
 public:
  enum Element {
    NextButton = 21,
    PrevButton = 22,
    NameLabel = 24,
    MaxForcesLabel = 25,
    BarbarianLabel = 26,
    LabelTable = 32
  };
  static constexpr const char* kTick = "TimeTick";

  Callback<void(int)> FunctionCallBack;
  std::string barbarianPrefix;
  int32_t barbarianTime = 0;
  Callback<void()> barbarianCallback;

  void Init(int32_t dungeonId);
  void SetDungeonName(const std::string& name);
  void SetMaxForces(const std::string& value);
  void SetLeaderName(const std::string& name) { (void)name; }
  void OnFunction(int code);
  void ShowBarbarianTip(int32_t time, const std::string& prefix, Callback<void()> endTick);
  void ShowBarbarianTip(const std::string& tip);
  void TimeTick();
  void HideBarbarinaTip();

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }

 private:
  // Lays the forces and the countdown out again once one of them shows, hides or changes.
  void RepositionLabels();
};

// The second bar of a multi-player city: the city's name on its buttons and the free actions left.
class MultipleCityActionsBar : public core::VTRefBehaviour {
 public:
  enum Element { FirstNameButton = 28, SecondNameButton = 32, FreeNumberButton = 33 };

  Callback<void(int)> FunctionCallBack;

  void OnFunction(int code);
  void SetFreeNumber(const std::string& tips, int32_t freeNum);
  void SetDungeonName(const std::string& name);

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }
};

// The bar of a single-dungeon city (and of the world map's capture view): one button back to the
// multi-player city that the dungeon belongs to.
class SingleCityBar : public core::VTRefBehaviour {
 public:
  enum Element { ReturnButton = 32 };
  static constexpr int kReturnGoto = 9005;

  int32_t currentMutlCityId = -1;

  void Init(int32_t dungeonId);
  // The same, called by name by the world map.
  void InitByName(const engine::Value& dungeonId);
  void OnFunction(int code);
  void SetDungeonName(const std::string& name);

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }
};

// The window of a city's ally ranking and production summary, both ready-made texts of the server.
class DungeonCityInfoView : public ui::VTSceneViewer<messages::VTQ_DungeonInfoResponse> {
 public:
  static constexpr int kSceneId = 68046;
  enum Element { TitleLabel = 1, RankingLabel = 2, ProductionLabel = 3, CloseButton = 900 };
  enum Key { CloseKey = 900 };
  static constexpr int kTitleSuffix = 6107;

  void ShowTitle(int32_t dungeonId);
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;
};

}  // namespace vt::dungeon_city
