#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/events/second_updater.h"
#include "base/callback.h"
#include "base/list.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "core/components/vt_ref_thrift_behaviour.h"
#include "engine/scene/scene_object.h"
#include "protocol/clan/clan_fight_point.h"

namespace vt::clan_fight {

class ClanFightMapView;

// Shows or hides an effect over a map point of either fight, made by `make` the first time it is
// wanted and only hidden while it is not; false while there is none to show.
bool ShowOnDemand(Ref<engine::SceneObject>& effect, bool visible,
                  const std::function<Ref<engine::SceneObject>()>& make);

// The fire and mass effects over a map point of either fight: clones of the map view's templates
// 1001 and 1002, made the first time they are wanted and only hidden while they are not. Each
// fight's point places its clones.
class ClanFightPointEffects {
 public:
  static constexpr int kFireTemplate = 1001;
  static constexpr int kMassTemplate = 1002;

  virtual ~ClanFightPointEffects() = default;

  Ref<engine::SceneObject> fireObj;
  Ref<engine::SceneObject> massObj;

  void UpdateFireState(bool visible);
  void UpdateMassState(bool visible);

 protected:
  // A clone of the map view's template `templateId` over the point; null when there is none.
  virtual Ref<engine::SceneObject> CloneEffect(int templateId) = 0;
};

// A countdown cloned onto a map point: the time left in its format, counted down once a second;
// it appears and disappears through its own animation groups.
class ClanFightMapItemTips : public core::VTRefBehaviour {
 public:
  enum Element { TimeLabel = 1, NpcLook = 10, AppearGroup = 100, DisappearGroup = 101 };

  int32_t mSeconds = 0;
  std::string mFormat;

  void SetData(const std::string& format, int32_t seconds);
  void Timeout();
  // The per-second step while it counts.
  void Tick();

 protected:
  void _OnDestroy() override;
  // Writes the time left into the tip's format.
  void WriteTime();
};

// The flag that waves over a point that changes owner, then goes.
class ClanFightFlagItem : public core::VTRefBehaviour {
 public:
  enum Element { FlagSprite = 2, WaveGroup = 2 };

  void SetClanId(int32_t clanId);
  void PlayAnim(Callback<void()> onFinish);
};

// A tag over a map point of either fight, bound to the fight's point record, that hides itself
// once its seconds have run out, counted down once a second; 0 seconds keep it as it is.
template <class Point>
class ClanFightCountdownTag : public core::VTRefThriftBehaviour<Point> {
 public:
  int32_t cdTime = 0;

  // The once-a-second step.
  void Tick() {
    if (cdTime < 1) return;
    if (--cdTime == 0) this->Object().SetActive(false);
  }

 protected:
  void _OnStart() override {
    core::VTRefThriftBehaviour<Point>::_OnStart();
    app::SecondUpdater::Register(Bind(this, &ClanFightCountdownTag::Tick));
  }
  void _OnDestroy() override {
    if (app::SecondUpdater::HasInstance()) {
      app::SecondUpdater::Unregister(Bind(this, &ClanFightCountdownTag::Tick));
    }
    core::VTRefThriftBehaviour<Point>::_OnDestroy();
  }
};

// The help-wanted tag of a point, counting the seconds its point gives; a point that gives none
// hides it at once.
class ClanFightHelpTag : public ClanFightCountdownTag<messages::ClanFightPointResponse> {
 protected:
  void _OnInit() override;
};

// One point of the clan-fight map: its owner's colour and flag, its name in the colour of its
// owner's relation to the player, its icon, fire and gathering effects, event NPCs, first-fight
// reward, help tag, battle and cool-down countdowns and fight tag. A tap opens its menu or its
// own screen; the menu's buttons come back here, where the point's actions are carried out.
class ClanFightMapItem : public core::VTRefThriftBehaviour<messages::ClanFightPointResponse>,
                         public ClanFightPointEffects {
 public:
  enum Element {
    Body = 1,
    NameLabel = 2,
    AwardPlace = 3,
    IconButton = 7,
    FlagSprite = 11,
    NpcIconGrid = 20,
    FlagCaption = 865,
    NpcIconCell = 1008,
    EventNpcEffect = 1012,
  };
  // The point's own button and the menu's buttons.
  enum Key {
    TapKey = 1,
    EnterKey = 100,
    MarkKey = 101,
    FirstFightAwardKey = 102,
    OfficersKey = 103,
    GotoKey = 104,
    ForcesKey = 105,
    BuildingsKey = 106,
  };
  static constexpr int32_t kNoClanYet = -10;

  Ref<ClanFightMapView> Parent;
  Ref<engine::SceneObject> fightTagObj;
  Ref<ClanFightMapItemTips> tipObj;
  Ref<ClanFightMapItemTips> cdObj;
  Ref<engine::SceneObject> ffaObj;
  Ref<ClanFightHelpTag> helpObj;
  int32_t oldClanId = kNoClanYet;
  Ref<engine::SceneObject> eventNpcEffect;
  std::vector<Ref<core::IVTRefData>> _npcIcons;
  Callback<void(Ref<ClanFightMapItem>)> OnClickThis;
  bool CanResponse = false;

  virtual engine::Transform* GetMenuRoot();
  virtual bool IsShow();
  void SetFunctionId(int32_t functionId);
  void CreateFlagTxtLabel(engine::SceneObject& label);
  void UpdateAlliance();
  void SetClan(int32_t clanId);
  void UpdateFightTag(bool visible);
  void UpdateEventNpcState(const List<int32_t>& icons);
  void UpdateFirstFightAward();
  void UpdateHelpTag(bool visible);
  void UpdatePointTips(const std::string& format, int32_t seconds, bool npcLook);
  void UpdateCDTime(const std::string& format, int32_t seconds);
  void checkFightTag();
  // The point's own button, bound in the template.
  void OnFunction();
  void _OnFunction(int keyEvent) override;
  void BindButtonCallBack(Callback<void(Ref<ClanFightMapItem>)> action);
  void TilePress();

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnInit() override;
  // The table the drawing works on: the item's own, or an NPC point's current sub-look.
  virtual core::IVTRefData* Look();
  // The map view's binding table, where the clone templates are.
  core::IVTRefData* ViewTable() const;
  // Clones the view's element `templateId` under this item at the menu root's place.
  Ref<engine::SceneObject> CloneAtMenuRoot(int templateId);
  Ref<engine::SceneObject> CloneEffect(int templateId) override {
    return CloneAtMenuRoot(templateId);
  }
  void ApplyClan(int32_t clanId);
  void UpdateEffect(Ref<engine::SceneObject>& effect, int templateId, bool visible);
  // Whether the countdown is on screen.
  static bool Showing(const Ref<ClanFightMapItemTips>& tips);
};

// A point held by an NPC force: two sub-looks by the forces' state, the forces' progress bar and
// stage, a change animation when the forces take the point, and the NPC level screen on a tap.
class ClanFightMapNpcItem : public ClanFightMapItem {
 public:
  enum NpcElement {
    SubLook1 = 1,
    SubLook2 = 2,
    ProgressSlider = 30,
    FirstStageMark = 11,
    ChangeTemplate = 1014,
    ChangeAnimation = 1015,
  };
  enum ChangePart { ChangeCaption = 1, ChangeGroup = 100 };
  enum ForcesState : int8_t { ForcesMarching = 3, ForcesHolding = 4 };
  static constexpr int32_t kDegreeScale = 10000;
  static constexpr int32_t kDefaultShowDegree = 5000;

  Ref<core::IVTRefData> _parentRefData;
  std::optional<int8_t> _stateCode;

  engine::Transform* GetMenuRoot() override;
  bool IsShow() override;
  void _OnFunction(int keyEvent) override;

  // The stage of a progress share: 1 below a third, 2 below two thirds, else 3.
  static int Stage(float share);

 protected:
  void _OnAwake() override;
  void _OnInit() override;
  core::IVTRefData* Look() override;

 private:
  void PlayChange();
  Ref<core::IVTRefData> look_;
};

}  // namespace vt::clan_fight
