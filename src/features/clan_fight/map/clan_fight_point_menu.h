#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "app/events/event_param.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "base/map.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_thrift_behaviour.h"
#include "protocol/clan/clan_fight_point.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::ui {
class ResourcePrefabControl;
class UISprite;
}  // namespace vt::ui

namespace vt::clan_fight {

class ClanFightMapItem;

// The menu a map opens over one of its points, in the clan war or the siege: the point it stands
// over, the point's record kept fresh while the menu shows, from the update event `kPointEvent`
// that the fight raises for every merged point, and its keys: the close key shuts it, and what
// the menu does not answer itself goes on to the point's item.
template <class Point, class Item, int32_t kPointEvent>
class ClanFightPointMenuOver : public core::VTRefThriftBehaviour<Point> {
 public:
  enum Key { HideKey = 1 };

  // The point's item the menu stands over.
  Ref<Item> Parent;

  int32_t PointId() const { return pointId; }
  void _OnFunction(int keyEvent) override {
    if (keyEvent == HideKey) return HideMapMenu();
    if (!OnOwnKey(keyEvent) && Parent) Parent->_OnFunction(keyEvent);
  }
  Ptr<app::OutEventParam> OnUpdatePoint(const Ptr<app::InputEventParam>& param) {
    auto point = param ? param->template GetParam<Ptr<Point>>(0) : nullptr;
    if (point && point->Point_id() == pointId) this->SetVTThriftData(point);
    return nullptr;
  }

 protected:
  // From now on the record follows the point's updates, until `StopFollowing`.
  void FollowPoint() {
    app::GameEventManager::Instance()->Register(kPointEvent,
                                                Bind(this, &ClanFightPointMenuOver::OnUpdatePoint));
  }
  void StopFollowing() {
    if (!app::GameEventManager::HasInstance()) return;
    app::GameEventManager::Instance()->UnRegister(
        kPointEvent, Bind(this, &ClanFightPointMenuOver::OnUpdatePoint));
  }
  // Closes the menu on the map its point lies on.
  void HideMapMenu() {
    if (Parent && Parent->Parent) Parent->Parent->HideMenu();
  }
  // Answers a key of this fight's menu alone; false passes it on.
  virtual bool OnOwnKey(int keyEvent) {
    (void)keyEvent;
    return false;
  }

  int32_t pointId = 0;
};

// The menu that opens beside a tapped map point: the point's event, NPC strength, attackers and
// defenders, leader, officials, garrison and rewards, and the actions the player may take there,
// which go back to the point's item. It keeps its size while the map is zoomed.
class ClanFightPointMenu
    : public ClanFightPointMenuOver<messages::ClanFightPointResponse, ClanFightMapItem,
                                    app::GameEventConst::ClanFight_Update_Point> {
 public:
  enum Element {
    EventLabel = 1,
    NpcCountLabel = 2,
    NpcSlider = 3,
    AttackLabel = 4,
    DefendLabel = 5,
    DefendOnlyLabel = 6,
    RewardMount = 9,
    OfficersButton = 11,
    EnterButton = 12,
    AwardButton = 13,
    GarrisonButton = 14,
    ForcesButton = 15,
    EnterPlate = 16,
    NoLeaderMark = 18,
    OwnPointButton = 19,
    OpenGroup = 22,
    ButtonGrid = 23,
    LeaderPortrait = 31,
    LeaderLabel = 32,
    OfficialNameLabel = 33,
    GarrisonPlayersLabel = 40,
    GarrisonTroopsLabel = 41,
    OfficialsLabel = 42,
  };
  enum OwnKey { LeaderKey = 666 };
  // The menu's two plates: the point's state and the column of its actions.
  static constexpr const char* kInfoPath = "info";
  static constexpr const char* kActionsPath = "actions";
  // The map view's element whose scale is the map's zoom.
  static constexpr int kZoomElement = 7;

  // Greys a widget and gives its colours back.
  struct WidgetGrayItem {
    virtual ~WidgetGrayItem() = default;
    virtual void SetGray(bool gray) = 0;
  };
  struct SpriteGrayItem final : WidgetGrayItem {
    Ref<ui::UISprite> widget;
    void SetGray(bool gray) override;
  };
  struct LabelGrayItem final : WidgetGrayItem {
    Ref<ui::UILabel> widget;
    ui::UILabel::Effect cacheEffectStyle = ui::UILabel::Effect::None;
    glm::vec4 cacheEffectColor{0};
    glm::vec4 cacheColor{1};
    glm::vec4 grayColor{0.6901f, 0.6901f, 0.6901f, 1};
    glm::vec4 effectGrayColor{0.1176f, 0.1176f, 0.1176f, 1};
    void SetGray(bool gray) override;
  };

  void SetParent(ClanFightMapItem& item);
  void SetGray(int id, bool gray);
  void OnHpSlider();
  // The menu's scale for a map zoom of `zoom`.
  static glm::vec3 ScaleFor(const glm::vec3& zoom);

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;
  void _OnDisable() override;
  void Update() override;
  // The leader's key opens his player card.
  bool OnOwnKey(int keyEvent) override;

 private:
  glm::vec3 _ppSValue{1};
  bool _needUpdate = false;
  Ref<ui::ResourcePrefabControl> _rpc;
  bool _loading = false;
  std::map<int, std::vector<std::unique_ptr<WidgetGrayItem>>> grayDict;
};

}  // namespace vt::clan_fight
