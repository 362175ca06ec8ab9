#pragma once

#include <cstdint>
#include <memory>

#include "app/screens/scene_ids.h"
#include "base/ptr.h"
#include "features/clan_fight/controller/clan_fight_ctrl.h"
#include "protocol/clan/clan_fight_point.h"
#include "ui/framework/components/generals/role_surfaces.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::clan {

// The card of one point leader: the point, the leader's name, merit, waiting gold and clan, his
// figure on horseback under its banner wearing his equipment's effects, with the cabinet's buttons
// to dismiss him or choose another from the clan's players, and his player card. The clan-fight map
// opens it for the leader of its own base (68088) and of the first clan's point (68089); a row of
// the leaders list opens it as 68086.
class ClanFightLeaderInfoView : public ui::VTSceneViewer<messages::ClanFightPointLeader>,
                                public clan_fight::IClanFightLeaderInfoView {
 public:
  static constexpr int kPointSceneId = app::SceneIds::kPointLeaderInfo;
  static constexpr int kBaseSceneId = app::SceneIds::kClanLeaderInfo;
  static constexpr int kFirstClanSceneId = app::SceneIds::kFirstClanLeaderInfo;
  enum Element {
    PointName = 1,
    PlayerName = 3,
    EfficacyLabel = 4,
    GoldLabel = 5,
    ClanName = 6,
    Portrait = 10,
    DismissButton = 50,
    ChooseButton = 51,
    NoLeaderMark = 60,
    FigureAnchor = 61,
    GoldButton = 62
  };
  enum Key { DismissKey = 1, ChooseKey = 2, CloseKey = 3, PlayerCardKey = 4, GoldKey = 5 };
  static constexpr int8_t kSetLeaderReq = 34;
  static constexpr int8_t kGoldReq = 35;
  static constexpr int kGoldText = 22737;
  static constexpr int kDismissedText = 22738;
  static constexpr int kClanNames = 100022;
  static constexpr int kRelationColours = 70005;

  void SetLeader(const Ptr<messages::ClanFightPointLeader>& leader) override {
    SetVTThriftData(leader);
  }
  void _OnFunction(int keyEvent) override;
  void Update() override;

  // The figure standing for the leader shown, once it has arrived.
  Ref<engine::SceneObject> Figure() const { return figure ? figure->Model() : nullptr; }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;
  void _OnDestroy() override;

 private:
  void ShowFigure(const messages::ClanFightPointLeader& leader);

  std::unique_ptr<ui::PlayerModellingItem> figure;
};

}  // namespace vt::clan
