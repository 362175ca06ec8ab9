#pragma once

#include <cstdint>
#include <string>

#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"

namespace vt::engine {
class SceneObject;
}

namespace vt::world_map {

class VTConquerView;

// A city's progress on the map.
enum class VTConquerProgress : int32_t { Unknow = 0, Unlock = 1, Current = 2, Lock = 3 };
// The kind of a map city.
enum class VTMapType : int32_t {
  Null = 0,
  Multiple = 1,
  Single = 10,
  BigSingle = 11,
  Special = 20,
  World = 999
};

// One city of the world map: its name and kind, its progress, the marks of its occupation and
// output, and its satrap's portrait. A tap goes to the map that owns it.
class VTConquerItem : public core::VTRefBehaviour {
 public:
  enum Element {
    CityPicture = 1,
    NameLabel = 2,
    KindSprite = 3,
    FocusRoot = 10,
    ConditionLabel = 15,
    SmokeAnchor = 20,
    BannerSprite = 21,
    OutputMarker = 22,
    Portrait = 30,
    EmptyGarrison = 32,
  };
  static constexpr int kKindSprites = 20403;
  static constexpr int kCurrentKind = 100;

  int32_t id = 0;
  VTMapType cfMapType = VTMapType::Null;
  Ref<VTConquerView> ParentView;
  int32_t time = 0;
  int32_t stateOccupy = 0;
  int32_t userId = 0;

  VTConquerProgress State() const { return state_; }
  void SetState(VTConquerProgress state);
  void Init(int32_t cityId, const std::string& name, VTMapType kind);
  void UpdateUnlockCondition(bool visible, const std::string& condition, int index);
  engine::SceneObject& GetFocusRoot();
  void Garrison(int32_t icon);
  void OnFunction();
  void _OnFunction(int) override { OnFunction(); }

 private:
  VTConquerProgress state_ = VTConquerProgress::Unknow;
};

}  // namespace vt::world_map
