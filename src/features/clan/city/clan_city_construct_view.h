#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/screens/scene_ids.h"
#include "base/callback.h"
#include "base/list.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "core/components/vt_ref_thrift_behaviour.h"
#include "features/clan_fight/controller/clan_fight_ctrl.h"
#include "protocol/clan/clan_building.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class ItemCellView;
}

namespace vt::clan {

class ClanBuildingDetailPanel;
class ClanTextLine;
class ClanTransportTroopPanel;

// What a building's state means to the city screen: 3 is a building that is finished for good.
inline constexpr int32_t kBuildingDone = 3;
// The sprite shown for a building's resource icons is read as the icon's number.

// Queues the item tip of the resource whose icon the sprite `spriteId` of `table` shows.
void ShowIconTip(core::IVTRefData& table, int spriteId);

// One building of the clan city: its name, level and picture, its build progress or the time its
// upgrade has left, its limit, the troops on their way and its state mark. A tap opens its
// detail panel.
class ClanBuildingItem : public core::VTRefThriftBehaviour<messages::ClanBuilding> {
 public:
  enum Element {
    NameLabel = 1,
    LevelLabel = 2,
    LimitLabel = 3,
    Picture = 4,
    RunningSlider = 5,
    RunningLabel = 6,
    CountdownLabel = 7,
    StateMark = 8,
    StateLabel = 9,
    Spinner = 10,
    NotDoneGroup = 11,
    TroopsLabel = 12,
    RunningGroup = 50,
    IdleGroup = 60,
    IdleSlider = 61,
    IdleLabel = 62,
    FirstIcon = 100,
    SecondIcon = 101
  };
  static constexpr int kLevelText = 7017;
  static constexpr int kProgressText = 1005;
  static constexpr int kTroopsText = 22834;
  static constexpr int kStateSprites = 22837;
  static constexpr int kStateTexts = 22830;
  // The cell's own button opens the detail; its two resource icons show their tips.
  enum Key { FirstIconKey = 1, SecondIconKey = 2, OpenKey = 10 };
  static constexpr int32_t kNoCountdown = -1;
  static constexpr const char* kTickMethod = "TickTime";

  Callback<void(Ref<ClanBuildingItem>)> OnItemClick;
  int32_t countDownTime = 0;

  void SetCountDownTime(int32_t seconds);
  void TickTime();
  void OnFunction();
  void OnClickItem(int code);
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;
};

// The clan city of a map point (scene 68135): the city's environment, affairs, prosperity,
// troops, produce and bonuses, and its buildings. A building's tap opens its detail panel, the
// ranking button the city's contribution ranking; the list is asked for again every minute.
class ClanCityConstructView : public ui::VTSceneViewer<messages::VTQ_ClanBuildingResponse>,
                              public clan_fight::IClanCityConstructView {
 public:
  static constexpr int kSceneId = app::SceneIds::kClanCityConstruct;
  static constexpr int32_t kDetailComponent = 68136;
  static constexpr int32_t kRankComponent = 68137;
  static constexpr int32_t kTransportComponent = 68138;
  enum Element {
    TitleLabel = 1,
    EnvironmentLabel = 2,
    EnvironmentIcon = 3,
    AffairsLabel = 4,
    ProsperityLabel = 5,
    TroopsLabel = 6,
    ProduceGrid = 7,
    BonusGrid = 8,
    BonusTemplate = 100,
    ProduceTemplate = 101,
    BuildingList = 200,
    BuildingTemplate = 300,
    RankMount = 666,
    TransportMount = 888,
    DetailMount = 999
  };
  enum Key { RankKey = 1 };
  enum Answer : int8_t {
    BuildingsAnswer = 0,
    TransportAnswer = 1,
    DeliveredAnswer = 2,
    RankAnswer = 4
  };
  static constexpr int8_t kBuildingsReq = 0;
  static constexpr int8_t kRankReq = 4;
  static constexpr int kRefreshPeriod = 22831;
  static constexpr int kDefaultRefresh = 60;
  static constexpr int kLineText = 1;

  int32_t PointId = 0;
  int32_t BuildId = 0;
  std::string PointName;
  Ptr<messages::VTQ_ClanBuildingResponse> _response;
  Ptr<messages::VTQ_ClanBuildingResponse> _cacheBuildingResponse;
  std::vector<Ref<ClanBuildingItem>> clanBuildingItems;
  std::vector<Ref<ClanTextLine>> addDescs;
  std::vector<Ref<ui::ItemCellView>> itemData6s;
  Ref<ClanBuildingDetailPanel> clanBuildingDetailPanel;
  Ref<ClanTransportTroopPanel> clanTransportTroopPanel;
  std::string _name;
  int32_t _icon = 0;
  Ref<ClanBuildingItem> currentBuildingItem;

  void SetPointId(int32_t pointId) override { PointId = pointId; }
  void SetPointName(const std::string& pointName) override { PointName = pointName; }
  void OnItemClick(Ref<ClanBuildingItem> item);
  void OnClickRank();
  void ClearCurrentBuilding() { currentBuildingItem = nullptr; }
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnStart() override;
  void _OnInit() override;

 private:
  void ShowBuildings(const messages::VTQ_ClanBuildingResponse& answer);
  void ShowTransport();
  void ShowRanking(const List<Ptr<messages::TopPlayerResponse>>& tops);
  void ShowDetail(Ref<ClanBuildingItem> item);
  void LoadBuildingDesc(const messages::VTQ_ClanBuildingResponse& answer);
  void Refresh();
  bool loadingDetail = false;
  bool loadingTransport = false;
};

// Line cells of a text list: the one text element of a cloned line.
class ClanTextLine : public core::VTRefBehaviour {
 public:
  void Init(const std::string& text);
  static void Describe(engine::ComponentRegistry& registry);
};

}  // namespace vt::clan
