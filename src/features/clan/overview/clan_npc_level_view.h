#pragma once

#include <cstdint>
#include <vector>

#include "app/screens/scene_ids.h"
#include "core/components/vt_ref_behaviour.h"
#include "features/clan_fight/controller/clan_fight_ctrl.h"
#include "protocol/clan/clan_fight_forces.h"
#include "protocol/clan/clan_fight_point.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::clan {

// One garrison stage of a forces point: its icon, name, lock, flag mark, fire and reward marks.
// A press enters the stage's battle unless it is locked; its reward key shows the first-capture
// reward.
class ClanNpcLevelPointItem : public core::VTRefBehaviour {
 public:
  enum Element {
    Icon = 1,
    LockMark = 2,
    NameLabel = 3,
    FlagMark = 4,
    FireEffect = 5,
    PlainMarker = 10,
    FlagIcon = 11,
    RewardMark = 33,
  };
  enum Key { EnterKey = 1, RewardKey = 100 };

  Callback<void(Ref<ClanNpcLevelPointItem>)> OnClickItem;
  Ptr<messages::ClanFightPointResponse> PointResponse;

  void Init(const Ptr<messages::ClanFightPointResponse>& point);
  void Lock();
  void UnLock();
  void ShowFlag();
  void HideFlag();
  void _OnFunction(int keyEvent) override;
};

// The map of a forces point's garrison stages: the background and the stages in their slots.
class ClanNpcLevelController : public core::VTRefBehaviour {
 public:
  enum Element { Background = 100, ItemTemplate = 500, FightFlag = 501 };
  // A slot's own table: the size of its stage's icon, "width,height".
  enum SlotPart { IconSize = 1 };
  static constexpr int kTextureUIImage = 33;

  std::vector<Ref<ClanNpcLevelPointItem>> clanNpcLevelPoints;
  Callback<void(Ref<ClanNpcLevelPointItem>)> onClickItem;

  void SetSource(engine::SceneObject& item);
  void BindClick(Callback<void(Ref<ClanNpcLevelPointItem>)> action) {
    onClickItem = std::move(action);
  }
  void Init(const messages::VTQ_ClanFightNewResponse& message);
  void UpdateData(const messages::VTQ_ClanFightNewResponse& message);

 private:
  void ApplyLock(ClanNpcLevelPointItem& item, const messages::VTQ_ClanFightNewResponse& message,
                 bool keepFlag);
};

// The garrison stages of a forces point (scene 68131): the stage map the server names, each
// stage locked, flagged or open; closing tells the server the player has left.
class ClanNpcLevelView : public ui::VTSceneViewer<messages::VTQ_ClanFightNewResponse>,
                         public clan_fight::IClanNpcLevelView {
 public:
  static constexpr int kSceneId = app::SceneIds::kClanNpcLevel;
  enum Element { MapMount = 1, TitleLabel = 2, StageTemplate = 3, CloseButton = 900 };
  enum Key { CloseKey = 900 };
  enum Answer : int8_t { StagesAnswer = 3, UpdateAnswer = 6 };
  static constexpr int8_t kLeaveReq = 7;
  static constexpr int kTitleText = 7119;

  Ref<ClanNpcLevelController> levelController;
  Ptr<messages::ClanFightPointResponse> pointResponse;

  void Init(const Ptr<messages::ClanFightPointResponse>& point) override;
  void OnPointItemClick(Ref<ClanNpcLevelPointItem> item);
  // However the screen closes (its close button, the back key), the server hears the player left.
  void OnBack() override;
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;

 private:
  void OnMapLoaded(Ref<ClanNpcLevelController> controller);
  bool loading = false;
  bool left = false;
};

}  // namespace vt::clan
