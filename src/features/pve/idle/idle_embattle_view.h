#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/events/event_param.h"
#include "base/callback.h"
#include "base/map.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_thrift_behaviour.h"
#include "protocol/combat/hunting.h"
#include "protocol/general/general.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class VTGeneralAbstractItem;
class VTGeneralIconItem;
}  // namespace vt::ui

namespace vt::pve {

// One hunting team in a list of teams: its name, power and generals, locked while the player's
// level is below its requirement. On the formation screen it is the team being edited: the
// generals placed on it until they are saved or put back.
class IdleEmbattleMenuItemView : public core::VTRefThriftBehaviour<messages::HuntingList> {
 public:
  enum Element {
    NameLabel = 2,
    StateLabel = 4,
    RequirementLabel = 5,
    GarrisonLabel = 6,
    PowerLabel = 7,
    StateSprite = 8,
    // The name, state and power, which a locked team does not show.
    Facts = 9,
    Background = 10,
    SelectButton = 11,
    SelectToggle = 12,
    EmptySlot = 20,
    GeneralsRow = 21,
    OwnButton = 22,
    RevertButton = 23,
    Body = 30
  };
  enum Key { SelectKey = 1, RevertKey = 2 };
  // The formation's sites in filling order.
  static constexpr int Embattles[] = {1, 2, 3, 4, 5};
  static constexpr int kMaxGenerals = 5;
  static constexpr int kDisabledButton = -200;
  static constexpr float kLockedAlpha = 0.5f;
  static constexpr float kIconScale = 0.65f;

  // Told the team item the player picked.
  using OnSelectionMenu = Callback<void(Ref<IdleEmbattleMenuItemView> item)>;
  OnSelectionMenu selectMenu;
  bool IsEditing = false;
  Ptr<messages::HuntingBuild> Target;
  Ptr<messages::HuntingPlayer> Player;

  const Map<int32_t, int32_t>& Generals() const { return generals; }
  bool IsSelf() const { return mIsSelf; }
  void SetIsSelf(bool value);
  void SetLockState(bool isLock, int32_t requiredLevel);

  void OnSelection();
  void OnToggleActive();
  bool OnSelectionGeneral(int32_t generalId);
  void OnBeforeToggleOther(Callback<void()> onFinish);
  void OnRevertEdit();

  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnStart() override;
  void _OnDestroy() override;
  void _OnInit() override;

 private:
  Ptr<app::OutEventParam> OnUpdateEmbattle(const Ptr<app::InputEventParam>& arg);
  void ShowLocked(const std::string& requirement);
  void ShowGenerals(const Map<int32_t, int32_t>& sites);
  void ShowEdited();
  void RestoreSaved();
  void updateFightOp();
  bool IsOwnPlayer() const;

  Map<int32_t, int32_t> generals = Map<int32_t, int32_t>::Make();
  std::vector<Ref<ui::VTGeneralIconItem>> generalItems;
  bool mIsSelf = false;
};

// The hunting formation (scene 69091): the player's teams on the left, his free generals on the
// right; a tap places a general on the selected team or takes him off. The teams are saved as
// they are left; confirming a complete team goes on to the plan.
class IdleEmbattleView : public ui::VTSceneViewerNoneResponse {
 public:
  static constexpr int kSceneId = 69091;
  enum Element { MenuList = 1, GeneralList = 2, MenuTemplate = 100, GeneralTemplate = 101 };
  enum Key { PlanKey = 1, SaveKey = 2, SpareKey = 3 };
  enum IconPart {
    NamePart = 9,
    HiddenPart = 10,
    PlacedMark = 18,
  };
  static constexpr int32_t kStateSprite = 1080010;

  // Told the team and the planned hours once a formation is saved and planned.
  using OnIdleEmbattle = Callback<void(int32_t huntingId, int32_t hours)>;
  OnIdleEmbattle onEmbattle;
  Ptr<messages::HuntingList> mCurrent;
  Ptr<messages::HuntingBuild> Target;

  void SetCurrent(Ptr<messages::HuntingList> value);
  const Map<int32_t, Ptr<messages::VTQ_GeneralResponse>>& ValidGenerals();
  void InitMenus();
  void OnSelectMenu(Ref<IdleEmbattleMenuItemView> item);
  const std::vector<Ref<IdleEmbattleMenuItemView>>& Menus() const { return menus; }
  Ref<IdleEmbattleMenuItemView> CurrentMenu() const { return currentMenu; }
  const std::vector<Ref<ui::VTGeneralIconItem>>& GeneralCells() const { return generals; }

  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnStart() override;
  void _OnDestroy() override;

 private:
  Ptr<app::OutEventParam> OnUpdateEmbattles(const Ptr<app::InputEventParam>& arg);
  void onSelectMenuHandle(Ref<IdleEmbattleMenuItemView> item);
  void UpdateRightGenerals(int32_t huntingId);
  void onClickRightGeneral(Ref<ui::VTGeneralAbstractItem> cell);
  // Saves the current team; true when it was complete.
  bool saveEmbattle();
  void OpenPlan();

  Map<int32_t, Ptr<messages::VTQ_GeneralResponse>> validGenerals;
  std::vector<Ref<IdleEmbattleMenuItemView>> menus;
  std::vector<Ref<ui::VTGeneralIconItem>> generals;
  Ref<IdleEmbattleMenuItemView> currentMenu;
};

}  // namespace vt::pve
