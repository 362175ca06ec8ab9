#pragma once

#include <cstdint>
#include <vector>

#include "app/screens/scene_ids.h"
#include "base/callback.h"
#include "base/list.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "features/clan_fight/controller/clan_fight_ctrl.h"
#include "protocol/clan/clan_cabinet.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::clan {

class PlayerItem;

// The order of the clan player list, kept across screens and logins.
enum class PlayerSort : int32_t {
  FightingCapacity = 1,
  Efficacy = 2,
  EfficacyToday = 3,
  Seat = 4,
  Trait = 5,
};

// Sorts `members` in place by `sort`; false (and nothing moved) for a value outside 1 to 5.
bool SortMembers(List<Ptr<messages::CabinetMemberInfo>>& members, int32_t sort);

// The clan player list (scene 68085): the players a caller offers (the cabinet's candidates, the
// players of a point), sorted five ways, in seven recycled rows of which the list moves only
// what scrolls into view; a tap on a player runs the caller's action and, unless the caller
// keeps it open for more picks, closes the list.
class ClanPlayerListView : public ui::VTSceneViewerNoneResponse,
                           public clan_fight::IClanPlayerListView {
 public:
  static constexpr int kSceneId = app::SceneIds::kClanPlayerList;
  enum Element {
    WrapList = 1,
    ScrollView = 2,
    SortToggleBase = 9,
    RowTemplate = 99,
    FirstRow = 100,
    CloseButton = 900
  };
  enum Key { CloseKey = 900 };
  static constexpr int kRowCount = 7;
  static constexpr const char* kSortPref = "PP_SortClanPlayerList";
  static constexpr float kResortDelay = 0.1f;

  using OnClick = Callback<void(Ptr<messages::CabinetMemberInfo>)>;

  const List<Ptr<messages::CabinetMemberInfo>>& datas() const { return datas_; }
  void SetOnClick(OnClick click) override { onClick = std::move(click); }
  void SetCloseOnClick(bool close) { closeOnClick = close; }
  void Init(const List<Ptr<messages::CabinetMemberInfo>>& list) override;
  void Sort(int32_t type);
  void SortBy(int32_t type);
  void OnInit();
  void OnClickItem(Ref<PlayerItem> item);
  void _OnFunction(int keyEvent) override;
  // The order the list opens in: the stored one, or fighting capacity when none or no known one
  // is stored.
  static int32_t StoredSort();

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;

 private:
  void MakeRows();
  void FillRow(const Ref<engine::SceneObject>& go, int realIndex);
  void Delay();

  OnClick onClick;
  bool closeOnClick = true;
  List<Ptr<messages::CabinetMemberInfo>> datas_;
  bool rowsMade = false;
};

// The clan player list as a panel inside another screen: the same seven rows over the players
// offered, and a tap on one appoints that player to the seat the panel was opened for. The
// panel's sort keys go to whoever set `ClickSortCallBack`.
class PlayerListPanel : public core::VTRefBehaviour {
 public:
  enum Element {
    WrapList = 1,
    RowTemplate = 99,
    FirstRow = 100,
    OpenAnimation = 1000,
    CloseAnimation = 1001
  };
  static constexpr int8_t kAppointReq = 2;

  Callback<void(int32_t)> ClickSortCallBack;
  // The seat index the tapped player is appointed to.
  int8_t clickPos = 0;

  const List<Ptr<messages::CabinetMemberInfo>>& datas() const { return datas_; }
  void Init(const List<Ptr<messages::CabinetMemberInfo>>& list);
  void SetClickPosition(int8_t index) { clickPos = index; }
  void OnFunction(int code);
  void _OnFunction(int code) override { OnFunction(code); }
  void OnClickItem(Ref<PlayerItem> item);
  void OnClose();

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnEable() override;

 private:
  void FillRow(const Ref<engine::SceneObject>& go, int realIndex);
  void Delay();

  List<Ptr<messages::CabinetMemberInfo>> datas_;
  bool rowsMade = false;
};

// One row of the clan player list: name, fighting capacity, merits in total and of today, seat
// and the point the player stands on.
class PlayerItem : public core::VTRefBehaviour {
 public:
  enum Element {
    NameLabel = 1,
    FightingLabel = 2,
    EfficacyLabel = 3,
    SeatLabel = 4,
    TodayLabel = 5,
    PointLabel = 6
  };

  Callback<void(Ref<PlayerItem>)> OnClickItem;

  const Ptr<messages::CabinetMemberInfo>& Response() const { return response; }
  void Init(const Ptr<messages::CabinetMemberInfo>& info);
  void OnFunction();
  void _OnFunction(int) override { OnFunction(); }

  static void Describe(engine::ComponentRegistry& registry);

 private:
  Ptr<messages::CabinetMemberInfo> response;
};

}  // namespace vt::clan
