#pragma once

#include <cstdint>
#include <string>

#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"

namespace vt::core {
class IVTRefData;
}

namespace vt::engine {
class SceneObject;
}

namespace vt::ui {
class nTweenGroup;
}

namespace vt::world_map {

class VTConquerItem;
class VTConquerView;

// A city's progress on the map.
enum class VTConquerProgress : int32_t { Unknow = 0, Unlock = 1, Current = 2, Lock = 3 };
// The kind of a map city, and the kind of map the HUD is told it is on.
enum class VTMapType : int32_t {
  Null = 0,
  Multiple = 1,
  Single = 10,
  BigSingle = 11,
  Special = 20,
  World = 999
};

// What a city item asks of the invasion screen (InvadeView) that places it on another player's
// map: where its tap goes. The invasion screen implements it.
class IInvadeView {
 public:
  virtual ~IInvadeView() = default;
  virtual void OnFunction(VTConquerItem& item) = 0;
};

// One city of a world map: its name and kind, its progress, the marks of its occupation and
// output, its satrap's portrait and its notification. The world map drives it on the player's own
// map, the invasion screen on another player's; a tap goes to whichever owns it.
class VTConquerItem : public core::VTRefBehaviour {
 public:
  enum Element {
    CityPicture = 1,
    NameLabel = 2,
    KindSprite = 3,
    FightTagAnchor = 4,
    OccupationPicture = 6,
    TapHolder = 7,
    FocusRoot = 10,
    ConditionLabel = 15,
    SmokeAnchor = 20,
    BannerSprite = 21,
    OutputMarker = 22,
    Portrait = 30,
    PortraitFrame = 31,
    EmptyGarrison = 32,
  };
  // The notification object's parts: the sprite ids it offers and the sprites that show one.
  enum NotifyPart { NotifySprite = 1, NotifySpriteToo = 2, CommonIcon = 100, UrgentIcon = 101 };
  // The banner object's parts.
  enum BannerPart { BannerIcon = 1, BannerAnimation = 99 };
  static constexpr int kKindSprites = 20403;
  static constexpr int kCurrentKind = 100;
  static constexpr int kNotifyComponent = 6802001;
  static constexpr int kUrgentNotify = 2;
  static constexpr int kLoadPriority = 50;

  int32_t id = 0;
  VTMapType cfMapType = VTMapType::Null;
  Ref<VTConquerView> ParentView;
  Ref<IInvadeView> ParentInvadeView;
  // Copied from the server's city record by the owning map.
  int32_t time = 0;
  int32_t stateOccupy = 0;
  int32_t userId = 0;
  // The invasion map's view of the city.
  int32_t intrusionState = 0;
  int32_t occupyUserId = 0;
  Ref<engine::SceneObject> wolfSmokeObj;
  Ref<engine::SceneObject> flagObj;

  VTConquerProgress State() const { return state; }
  void SetState(VTConquerProgress value);
  void Init(int32_t cityId, const std::string& name, VTMapType kind);
  void UpdateUnlockCondition(bool visible, const std::string& condition, int index);
  engine::SceneObject& GetFocusRoot();
  void Garrison(int32_t icon, int32_t state = 0);
  void AttachNotify(int32_t state);
  static void SetNotifySprite(int32_t state, core::IVTRefData* table);
  void SetBanner(int32_t bannerIcon, bool isPlayAni);
  void ClearBanner();
  void OnFunction();
  void _OnFunction(int) override { OnFunction(); }
  // The notification object, once loaded.
  const Ref<engine::SceneObject>& NotifyObject() const { return notify_; }

 private:
  VTConquerProgress state = VTConquerProgress::Unknow;
  Ref<ui::nTweenGroup> ntw;
  Ref<engine::SceneObject> notify_;
  bool notifyLoading_ = false;
};

// The notification object's sprite ids as its template authors them: it puts them into its
// binding table, where a city item reads them.
class VTConquerNotify : public core::VTRefBehaviour {
 public:
  int32_t sprite = 0;
  int32_t urgentSprite = 0;

  void SetSprites(int32_t common, int32_t urgent);

 protected:
  void _OnAwake() override;

 private:
  void Publish();
};

}  // namespace vt::world_map
