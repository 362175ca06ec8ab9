#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "base/callback.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "core/components/vt_ref_thrift_behaviour.h"
#include "features/clan_fight/map/clan_fight_map_item.h"
#include "protocol/cross_server/cross_clan_fight.h"

namespace vt::ui {
class nTweenNodeList;
class UILabel;
class UISprite;
}  // namespace vt::ui

namespace vt::cross_server {

class CrossClanFightMapView;

// One point of the cross-server clan fight's map, bound to its point record: the name in the
// colour of the side that holds it, the holder's banner, the point and mini-map sprites, both
// sides' occupation bars, the state mark, fire, mass and light, and the portraits of the player's
// own troops standing there. It keeps the march paths that leave it and opens the point menu when
// tapped. Its parts are a clone of the map's point node, made while the map is built.
class CrossClanFightMapItem : public core::VTRefThriftBehaviour<messages::PointResponse>,
                              public clan_fight::ClanFightPointEffects {
 public:
  enum Element {
    BigNode = 1,
    NameLabel = 2,
    PortraitArea = 3,
    SmallIcon = 6,
    PointSprite = 7,
    TapArea = 8,
    StateMark = 9,
    Banner = 11,
    AttackBar = 15,
    DefendBar = 16,
    PortraitGrid = 50,
    PortraitTemplate = 51,
    LightTemplate = 998,
  };
  enum Key { TapKey = 1, EnterKey = 100, MarkKey = 101, SendKey = 200 };
  // The holder's banner sprite by side number.
  static constexpr int32_t kBanners = 27007;
  static constexpr float kBarTween = 0.25f;

  // A portrait of an own troop on the point.
  struct TroopData {
    Ref<engine::SceneObject> Icon;
    Ptr<messages::TroopsResponse> Data;
  };

  Ref<CrossClanFightMapView> Parent;
  Callback<void(int32_t)> OnTogglePoint;

  // The node's binding table: the clone's once the map has built it.
  Ref<core::IVTRefData> Node();
  void ManualStart();
  void ChangeCRefNode(const Ref<core::IVTRefData>& refData);
  void SetPointNameColor(const glm::vec4& color);
  // Colours a given label and sprite, each when there is one.
  static void SetPointNameColor(const Ref<ui::UILabel>& lbl, const Ref<ui::UISprite>& sp2,
                                const glm::vec4& color);
  void SetClan(int32_t clanId);
  // The guide's function id on the point sprite's button.
  void SetFunctionId(int32_t functionId);
  // The name in the colour of the holder's relation to the player's side.
  void UpdateAlliance();
  // Element id of the path from point `fromId` to point `toId`.
  static int32_t PathId(int32_t fromId, int32_t toId) {
    return (fromId + 100) * 1000 + (toId + 100);
  }
  Ref<ui::nTweenNodeList> GetPath(int32_t toPointId) const;
  Ref<ui::nTweenNodeList> GetLinePath(int32_t toPointId, int32_t& lineId) const;
  // Keeps the paths of `paths` that leave this point.
  void SetLinePathNode(const std::vector<Ref<ui::nTweenNodeList>>& paths);
  int32_t CPointId() const;
  void OnFunction();
  void _OnFunction(int keyEvent) override;
  Ref<engine::Transform> GetMenuRoot();
  void AddGeneralPoto(const Ptr<messages::TroopsResponse>& troop);
  void RemoveGeneralPoto(const Ptr<messages::TroopsResponse>& troop);
  bool TroopPotoDelete(const Ptr<messages::TroopsResponse>& troop);
  void TroopPotoDelete(int32_t instanceId);
  void ShowBigNode(bool isSmall);
  void HideNode();
  const std::vector<TroopData>& Portraits() const { return _poto; }
  int32_t DrawnClanId() const { return _clanId; }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;
  // Over the point's sprite.
  Ref<engine::SceneObject> CloneEffect(int templateId) override;

 private:
  void ShowLight(bool needed);
  bool RemovePortrait(int32_t instanceId);
  void RepositionPortraits();
  glm::vec4 SideColour(int32_t clanId) const;

  Ref<core::IVTRefData> node_;
  Ref<engine::SceneObject> _light;
  int32_t _clanId = 0;
  bool isProgressInit = false;
  std::vector<TroopData> _poto;
  std::map<int32_t, Ref<ui::nTweenNodeList>> paths_;
};

// A countdown tip of the map, counted down once a second and shown and hidden by its own
// animations: the clan war map's tip, under the names the siege map's parts call.
class CrossClanFightMapItemTips : public clan_fight::ClanFightMapItemTips {
 public:
  // Writes the time left into the tip's format.
  void UpdateTime() { WriteTime(); }
  // The once-a-second step.
  void OnUpdate() { Tick(); }

  static void Describe(engine::ComponentRegistry& registry);
};

}  // namespace vt::cross_server
