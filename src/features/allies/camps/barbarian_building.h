#pragma once

#include <cstdint>
#include <string>

#include "base/callback.h"
#include "core/components/vt_ref_behaviour.h"
#include "protocol/dungeon/robber_barbarian.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::app {
class InputEventParam;
class OutEventParam;
}  // namespace vt::app

namespace vt::allies {

// The barbarian camp on the multi-city map: its name, the time left to beat it, its life bar
// and its destroyed look. Its codes go to the map owner, which turns them into requests.
class BarbarianBuilding : public core::VTRefBehaviour {
 public:
  enum Element {
    NameLabel = 1,
    TimeLabel = 2,
    NormalLook = 50,
    DestroyedLook = 51,
    LifeMount = 52
  };
  enum LifeElement { LifeSlider = 1, AttackMark = 2 };
  enum CampState : int8_t { Waiting = 1, UnderAttack = 2, Destroyed = 3 };
  static constexpr int kLifeBar = 6801006;
  // " (destroyed)", after the camp's name.
  static constexpr int kDestroyedText = 6211;
  static constexpr int32_t kCountdownOver = 0;
  static constexpr const char* kTickMethod = "TickTime";

  Ptr<messages::VTQ_ClanFightBarbariansInfo> Resp;
  int32_t timeTick = 0;
  std::string buildingName;
  Ref<core::IVTRefData> effect;
  Callback<void(int32_t)> OperationCallBack;

  void Init(const Ptr<messages::VTQ_ClanFightBarbariansInfo>& info, int32_t seconds);
  void NormalState(int32_t seconds);
  void EffectState(int8_t state, int32_t hp, int32_t maxHp);
  void DestroyState();
  void OnFunction(int32_t code);
  void TickTime();
  // The camp's buttons report their keys as codes.
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnDestroy() override;

 private:
  void ReadName();
  void OnLifeBarLoaded(Ref<core::IVTRefData> bar);
  Ptr<app::OutEventParam> OnProgress(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnAwardCollected(const Ptr<app::InputEventParam>& param);
  bool nameRead_ = false;
};

}  // namespace vt::allies
