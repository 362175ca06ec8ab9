#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/callback.h"
#include "base/list.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "core/components/vt_ref_thrift_behaviour.h"
#include "features/clan_fight/controller/clan_fight_ctrl.h"
#include "features/clan_fight/troops/clan_fight_troop_cell.h"
#include "protocol/clan/clan_fight_troop.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::app {
class InputEventParam;
class OutEventParam;
}  // namespace vt::app

namespace vt::ui {
class ResourcePrefabControl;
}  // namespace vt::ui

namespace vt::clan_fight {

class ClanFightTroopListView;

// One troop of a troop list: its leader's name, portrait, power, the marks of its state and the
// selection mark that a tap toggles; a cell without a troop offers a new one.
class ClanFightTroopItem : public ClanFightTroopCell<messages::ClanFightTroopsResponse> {
 public:
  enum Element {
    LeaderPart = 1,
    NamePart = 2,
    AddPart = 10,
    DeadMark = 11,
    AwayMark = 12,
    SelectedMark = 13,
    NameLabel = 14,
    Portrait = 15,
    PowerLabel = 16,
    Content = 17,
    CountLabel = 18,
    CategoryMark = 19,
    StateLabel = 20,
    PointIcon = 21,
    PointLabel = 22,
    PointButton = 23,
    GuideAnchor = 24,
    FormationButton = 50,
    AnyAdditionMark = 29,
    SecondAdditionMark = 30,
    FirstAdditionMark = 31,
  };
  enum Key { SelectKey = 1, ReviveOrRecallKey = 2, GoToPointKey = 3, EditKey = 50, BuffKey = 300 };
  static constexpr int32_t kAddTroopGuide = 68075001;

  ClanFightTroopListStyle Style = ClanFightTroopListStyle::Self;
  Ref<ClanFightTroopListView> Parent;

  // Only a cell that shows its soldier category takes a choice; the lists of the own troops and
  // those sent out mark it and hear of it.
  void SetIsSelected(bool selected) override;
  void SetTeamName();
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;

 private:
  void ShowEmpty(core::IVTRefData& table);
  void GoToPoint(const messages::ClanFightTroopsResponse& troop);
};

// A row of a troop list, its cells made once under its grid.
class ClanFightTroopGroup : public core::VTRefBehaviour {
 public:
  enum Element { CellGrid = 1, CellTemplate = 100 };
  static constexpr int kDefaultSize = 5;
  using Troops = List<Ptr<messages::ClanFightTroopsResponse>>;

  ClanFightTroopListStyle Style = ClanFightTroopListStyle::Self;
  Ref<ClanFightTroopListView> Parent;
  std::vector<Ref<ClanFightTroopItem>> items;
  bool IsReady = false;

  int Size();
  void UpdateData(const Troops& troops);
  bool UpdateData(const Ptr<messages::ClanFightTroopsResponse>& troop);
  void SelectAll();
  void Preload();

  static void Describe(engine::ComponentRegistry& registry);

 private:
  int mSize = 0;
};

// The troops of the player or of the clan in rows of cells (scenes 68072 and 68073): the player
// picks some and sends them to a point, to the clan's army or, as a point leader, on a dispatch;
// dead troops come back with one button, and a troop's formation opens from its cell. One screen
// serves every use, chosen by its style; the opener sets the style first, then the callback and
// the point.
class ClanFightTroopListView : public ui::VTSceneViewerNoneResponse,
                               public IClanFightTroopListView {
 public:
  static constexpr int kSceneId = SelfTroopListScene;
  enum Element {
    TitleLabel = 1,
    RowList = 2,
    ConfirmButton = 4,
    ReviveButton = 6,
    SelectAllPart = 7,
    ReinforcePart = 8,
    RewardMount = 9,
    TipToggle = 10,
    EmptyLabel = 11,
    RowTemplate = 101,
    WrapSizeValue = 102,
  };
  enum Key {
    ConfirmKey = 1,
    ReviveKey = 2,
    SelectAllKey = 3,
    LogKey = 4,
    ReinforceKey = 5,
    CloseKey = 900,
  };
  // Troop request types of the list.
  enum Req : int8_t {
    OwnTroopsReq = 2,
    SendReq = 4,
    RecallReq = 5,
    JoinArmyReq = 6,
    DispatchReq = 16,
    ReviveReq = 17,
    SimpleConfirmReq = 18,
    ClanTroopsReq = 20,
  };
  static constexpr int32_t kTexts = 22703;
  static constexpr int32_t kBuffTip = 6400902;
  static constexpr int kDefaultWrapSize = 4;
  static constexpr float kRewardScale = 0.7f;
  struct GroupData {
    List<Ptr<messages::ClanFightTroopsResponse>> list;
  };
  using Troops = List<Ptr<messages::ClanFightTroopsResponse>>;

  Callback<void(List<int32_t>)> OnCallback;
  std::vector<Ref<ClanFightTroopGroup>> items;
  std::vector<Ref<ClanFightTroopItem>> selects;
  List<int32_t> deadTroopIds = List<int32_t>::Make();
  Ref<core::IVTRefData> _tips;
  Troops _fightTroopsResponses = Troops::Make();
  Ref<ui::ResourcePrefabControl> rControl;

  int32_t GroupSize();
  int32_t WrapSize();
  ClanFightTroopListStyle Style() const { return mStyle; }
  void SetStyle(ClanFightTroopListStyle style) override;
  void SetOnCallback(Callback<void(List<int32_t>)> callback) override {
    OnCallback = std::move(callback);
  }
  int32_t PointId() const { return pointId; }
  void SetPointId(int32_t point) override;
  void UpdateAwards();
  void AddCost(const Ptr<messages::VTQ_ResourceResponse>& resource);
  void RemoveCost(const Ptr<messages::VTQ_ResourceResponse>& resource);
  // The troops in the order the list shows them.
  static Troops SortForList(const Troops& troops);
  // The order of a point leader's dispatch list.
  static Troops SortForDispatch(const Troops& troops);

  Ptr<app::OutEventParam> OnInit(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnInitList(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnUpdateTroop(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnSelectTroop(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnUnselecteTroop(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnShowBuffInfo(const Ptr<app::InputEventParam>& param);
  void OnPress(const Ref<engine::SceneObject>& object, bool pressed);
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnDestroy() override;
  void OnLoadedBackgroundComp(ui::VTUIBackground& background) override;

 private:
  void Build(const Troops& troops);
  void Confirm(int8_t reqType);
  void SetButton(int id, ui::VTUITriggerState state, int32_t textKey);
  ui::VTUITriggerState GuideState(int id);
  void ShowTip(const std::string& text);
  void RegisterEvents();
  void UnregisterEvents();

  int32_t mGroupSize = 0;
  int32_t mWrapSize = 0;
  ClanFightTroopListStyle mStyle = ClanFightTroopListStyle::Self;
  bool styled_ = false;
  int32_t pointId = 0;
  bool tipLoading_ = false;
};

}  // namespace vt::clan_fight
