#pragma once

#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "base/callback.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "core/components/vt_ref_thrift_behaviour.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "protocol/dungeon/escort.h"

namespace vt::app {
class InputEventParam;
class OutEventParam;
}  // namespace vt::app

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::world_map {

class EscortMapView;

// Who talks on the escort map.
enum class TalkKind : uint8_t { Caravan = 1, Tomb = 2 };

// Where a caravan stands on its line: (line index, elapsed seconds, total seconds) -> position.
using EscortPositionRule = Callback<glm::dvec3(int32_t, int32_t, int32_t)>;

// An item of the escort map that can say a short line over itself: the map chooses the line by
// the item's kind, troop count and cost, and shows it at the item's talk anchor.
template <class T>
class EscortMapTalkItem : public core::VTRefThriftBehaviour<T> {
 public:
  enum TalkElement { TalkAnchor = 50 };

  Callback<std::string(int32_t, int32_t, int32_t)> onTalk;
  Callback<void(const std::string&, Ref<engine::Transform>)> onLoadTalkLabel;

  virtual int32_t TalkType() const { return talkType; }
  virtual int32_t TroopNum() const { return troopNum; }
  virtual int32_t Cost() const { return cost; }
  virtual void OnTalk() {
    if (!onTalk) return;
    const std::string line = onTalk(TalkType(), TroopNum(), Cost());
    if (!line.empty() && onLoadTalkLabel) onLoadTalkLabel(line, TalkParent());
  }
  // Element 50 when the item's template has it, else the item's own node.
  Ref<engine::Transform> TalkParent() {
    if (!talkParent) {
      Ref<core::IVTRefData> table = this->RefData();
      engine::Transform* anchor = table && table->Exist(TalkAnchor)
                                      ? table->GetEngineElementTransform(TalkAnchor)
                                      : &this->GetTransform();
      talkParent = Ref<engine::Transform>(anchor);
    }
    return talkParent;
  }

 protected:
  int32_t talkType = 0;
  int32_t troopNum = 0;
  int32_t cost = 0;
  Ref<engine::Transform> talkParent;
};

// The protection countdown badge over a caravan: appears, counts down each second, disappears.
class EscortProtectCDTimeItem : public core::VTRefBehaviour {
 public:
  enum Element { TimeLabel = 1, AppearAnim = 100, DisappearAnim = 101 };

  void SetData(const std::string& format, int32_t seconds);
  void OnUpdate();
  void UpdateTime();
  void Timeout();
  int32_t Seconds() const { return mSeconds; }
  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnDestroy() override;

 private:
  void StartCounting();
  void StopCounting();

  int32_t mSeconds = 0;
  std::string mFormat;
  bool counting = false;
};

// One caravan on the escort map: moves along its line by its elapsed time once a second, shows
// its owner's name, its troops and its protection, and leaves tombs where its troops fell.
class EscortPlayerItem : public EscortMapTalkItem<messages::VTQ_PlayerEscortTroops> {
 public:
  enum Element {
    NameLabel = 1,
    KindWidget = 2,
    FirstTroopSprite = 10,
    TroopWidget = 20,
    ProtectAnim = 21,
    ReturnAnim = 22,
    HitAnim = 23,
    BadgeAnchor = 51,
  };
  static constexpr int kTroopSprites = 5;
  static constexpr int kTroopWidth = 55;
  static constexpr int kTroopWidthBase = 33;

  Ref<EscortMapView> Parent;
  EscortPositionRule onGetPosition;
  Callback<void(Ref<EscortPlayerItem>)> onRemove;
  Callback<void(Ptr<messages::VTQ_PlayerEscortTroops>, Ptr<messages::VTQ_EscortTroops>)>
      onUpdateTomb;
  Callback<float()> onGetAnimDuration;
  // Whether the record last received, before it was merged into the one shown, carried a
  // protection time: a caravan that gains protection was just attacked.
  bool receivedProtection = true;

  int32_t TalkType() const override { return static_cast<int32_t>(TalkKind::Caravan); }
  int32_t TroopNum() const override;
  int32_t Cost() const override;

  void UpdateProtectState(bool isProtect);
  void PlayBackAnim();
  Ptr<app::OutEventParam> OnSwitchPlayerName(const Ptr<app::InputEventParam>& param);
  void OnUpdateTime();
  void _OnFunction(int keyEvent) override;

  int32_t SurplusTime() const { return surplusTime; }
  int32_t AllSurplusTime() const { return allSurplusTime; }
  int32_t ProtectCDTime() const { return protectCDTime; }
  bool IsPlayingAnim() const { return mPlayingAnim; }
  Ref<EscortProtectCDTimeItem> ProtectBadge() const { return protectCDItem; }
  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnStart() override;
  void _OnDestroy() override;
  void _OnInit() override;
  void Update() override;

 private:
  glm::dvec3 PositionAt(int32_t elapsed) const;
  void ShowName();
  void StartBackMove();
  Ref<engine::Transform> ProtectParent();

  int32_t surplusTime = 0;
  int32_t allSurplusTime = 0;
  int32_t protectCDTime = 0;
  int32_t lineIndex = 0;
  bool mInited = false;
  bool mPlayingAnim = false;
  bool arrived = false;
  bool listening = false;
  Ref<engine::Transform> mTran;
  Ref<EscortProtectCDTimeItem> protectCDItem;
  Ref<engine::Transform> protectParent;
  // The back animation's move, while it runs.
  bool moving = false;
  float moveElapsed = 0;
  float moveDuration = 0;
  glm::dvec3 moveFrom{0};
  glm::dvec3 moveTo{0};
};

// A tomb where an escort troop fell: placed by the troop's fall time on its caravan's line.
class EscortTombItem : public EscortMapTalkItem<messages::VTQ_EscortTroops> {
 public:
  enum Element { NameLabel = 1, KindWidget = 2, TombMark = 60 };

  Ptr<messages::VTQ_PlayerEscortTroops> Player;
  EscortPositionRule onGetPosition;

  int32_t TalkType() const override { return static_cast<int32_t>(TalkKind::Tomb); }
  Ptr<app::OutEventParam> OnSwitchPlayerName(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnSwitchVisible(const Ptr<app::InputEventParam>& param);
  void _OnFunction(int keyEvent) override;
  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnStart() override;
  void _OnDestroy() override;
  void _OnInit() override;

 private:
  // The owner's name stands over the tomb's mark: with tombs switched off it would float over
  // bare road, so it shows only while both names and tombs are on.
  void ShowParts();

  bool listening = false;
  // The switches as the item last heard them.
  bool namesOn = false;
  bool tombsOn = false;
};

// Texts shared by caravans and tombs: the owner's name in the kind's pattern, and its colour.
std::string EscortOwnerName(const messages::VTQ_PlayerEscortTroops& caravan);
void ColourByKind(core::IVTRefData& table, int element, int32_t kind);

}  // namespace vt::world_map
