#pragma once

#include <any>
#include <cstdint>
#include <vector>

#include "base/list.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/response_parser.h"
#include "core/components/vt_ref_behaviour.h"
#include "core/components/vt_ref_thrift_behaviour.h"
#include "core/singletons/vt_singleton.h"
#include "protocol/clan/clan_fight_point.h"
#include "protocol/clan/clan_fight_troop.h"
#include "protocol/clan/garrison.h"
#include "state/player_mgr.h"
#include "ui/framework/screens/vt_ref_component_view.h"

namespace vt::app {
class InputEventParam;
class OutEventParam;
}  // namespace vt::app

namespace vt::clan_fight {

// The garrison replies of the clan war while its map is open: the players and troops of a point
// go to the garrison panels, the troops a point leader may dispatch open the troop list, and the
// dispatch logs show in the help view.
class ClanFightGarrisonCtrl final : public core::VTSingleton<ClanFightGarrisonCtrl>,
                                    public core::IResponseParser {
 public:
  // `VTQ_ClanFightGarrisonRequest.reqType` values the client sends.
  enum Req : int8_t {
    PlayersReq = 0,
    StationReq = 1,
    LeaveReq = 2,
    DismissReq = 3,
    TroopsReq = 10,
    TroopsRefreshReq = 12,
    ClanOutReq = 13,
    DispatchListReq = 14,
    DispatchReq = 15,
  };
  static constexpr int8_t kClanOutDispatchReq = 16;

  void OnEnterClanMap();
  void OnExitClanMap();
  static void OnEnter(int32_t pointId);
  void OnParseResponse(const core::ResponseWrapper& resp) override;
  static void Send(int8_t reqType, int32_t pointId, int32_t userId = 0,
                   List<int32_t> troops = nullptr);
};

// One garrisoned player: his picture, portrait, name and power, the mark of his state and, for
// those who may manage point leaders, the button that sends him away.
class ClanFightGarrisonPlayerItem
    : public core::VTRefThriftBehaviour<messages::VTQ_ClanFightGarrisonPlayerInfo> {
 public:
  enum Element {
    Picture = 1,
    Portrait = 2,
    NameLabel = 3,
    PowerLabel = 4,
    StateMark = 5,
    DismissButton = 6
  };
  enum Key { InfoKey = 1, DismissKey = 2 };
  static constexpr int8_t kMarkedState = 1;

  int32_t PointId = 0;
  void _OnFunction(int keyEvent) override;

 protected:
  void _OnInit() override;
};

// A page of garrisoned players, its cells made once under its slots.
class ClanFightGarrisonPlayerPage : public core::VTRefBehaviour {
 public:
  enum Element { FirstPagePart = 100, CellTemplate = 101, PageSizeValue = 200 };

  std::vector<Ref<ClanFightGarrisonPlayerItem>> items;
  int PageMaxSize();
  void UpdateData(int32_t index, int32_t pointId,
                  const List<Ptr<messages::VTQ_ClanFightGarrisonPlayerInfo>>& players);
};

// The players garrisoned on a point, page by page, with the player's own station count and the
// buttons to station there or leave.
class ClanFightGarrisonPlayerView
    : public ui::VTRefThriftComponentView<messages::ClanFightPointResponse>,
      public state::IPlayerUpdateListener {
 public:
  enum Element {
    StationLabel = 1,
    StationButton = 2,
    PlayersLabel = 3,
    PageList = 11,
    PageTemplate = 101,
    PageSizeValue = 200
  };
  enum Key { HelpKey = 1, StationKey = 2, LeaveKey = 3 };
  struct PageData {
    int32_t index = 0;
    List<Ptr<messages::VTQ_ClanFightGarrisonPlayerInfo>> players;
  };

  std::vector<Ref<ClanFightGarrisonPlayerPage>> items;
  std::vector<PageData> datas;

  void ComponentLoadFinish(const engine::Value& pointId);
  int PageMaxSize();
  // The pages `count` players fill, `size` to a page (a size below 1 counts as 1).
  static std::vector<int> PageSizes(int count, int size);
  void UpdatePlayerAttribute(const std::any& value, messages::PlayerAttribute attributeType,
                             state::AttributeValueType valueType) override;
  Ptr<app::OutEventParam> OnInit(const Ptr<app::InputEventParam>& param);
  // A changed record of the shown point renews the count of players holding it.
  Ptr<app::OutEventParam> OnUpdatePoint(const Ptr<app::InputEventParam>& param);
  void _OnFunction(int keyEvent) override;
  int32_t PointId() const { return _pointId; }

 protected:
  void _OnAwake() override;
  void _OnDestroy() override;
  void _OnInit() override;

 private:
  void ShowStation(int32_t stationed, int32_t most);
  void ShowPlayers(const messages::ClanFightPointResponse& point);
  int32_t _pointId = 0;
};

// One garrisoned troop: its name, picture, power, leader's portrait and size, the mark of an
// NPC troop and the selection mark that a click toggles.
class ClanFightGarrisonTroopsItem
    : public core::VTRefThriftBehaviour<messages::ClanFightTroopsResponse> {
 public:
  enum Element {
    NameLabel = 1,
    Picture = 2,
    PowerLabel = 3,
    Portrait = 4,
    CountLabel = 5,
    NpcMark = 6,
    SelectedMark = 7
  };
  static constexpr int32_t kPlayerTroopPicture = 51200230;
  static constexpr int32_t kNpcTroopPicture = 51200240;

  bool IsSelected() const { return mSelected; }
  void SetIsSelected(bool selected);
  void _OnFunction(int keyEvent) override;

 protected:
  void _OnInit() override;

 private:
  bool mSelected = false;
};

// A row of garrisoned troops.
class ClanFightGarrisonTroopGroup : public core::VTRefBehaviour {
 public:
  enum Element { CellGrid = 1, CellTemplate = 100 };
  static constexpr int kDefaultSize = 5;

  std::vector<Ref<ClanFightGarrisonTroopsItem>> items;
  bool IsReady = false;
  int Size();
  void UpdateData(const List<Ptr<messages::ClanFightTroopsResponse>>& troops);

 private:
  int mSize = 0;
};

// The troops garrisoned on a point, a row at a time, with the counts of own and hired troops and
// the buttons that dispatch or refresh them.
class ClanFightGarrisonTroopsView
    : public ui::VTRefThriftComponentView<messages::ClanFightPointResponse> {
 public:
  enum Element { CountLabel = 1, RowCountValue = 5, RowList = 11, RowTemplate = 101 };
  enum Key { HelpKey = 1, DispatchKey = 2, RefreshKey = 3 };
  static constexpr int kDefaultWrapSize = 4;

  std::vector<Ref<ClanFightGarrisonTroopGroup>> items;
  // One row's troops.
  struct GroupData {
    List<Ptr<messages::ClanFightTroopsResponse>> list;
  };

  std::vector<GroupData> datas;

  void ComponentLoadFinish(const engine::Value& pointId);
  int GroupSize();
  int WrapSize();
  Ptr<app::OutEventParam> OnInit(const Ptr<app::InputEventParam>& param);
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnDestroy() override;
  void _OnInit() override;

 private:
  int32_t _pointId = 0;
  int mGroupSize = 0;
  int mWrapSize = 0;
};

}  // namespace vt::clan_fight
