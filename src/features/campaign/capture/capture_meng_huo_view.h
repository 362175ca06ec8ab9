#pragma once

#include <cstdint>
#include <optional>

#include "app/events/event_param.h"
#include "base/map.h"
#include "base/ptr.h"
#include "features/campaign/board/board_avatar.h"
#include "features/campaign/board/board_buff_item.h"
#include "features/campaign/board/board_map.h"
#include "features/campaign/board/board_score_box_item.h"
#include "features/campaign/board/board_site_item.h"
#include "features/campaign/capture/capture_meng_huo_parent.h"
#include "protocol/family/capture_meng_huo.h"
#include "protocol/item/bag.h"
#include "state/package_mgr.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::campaign {

// The pieces of the capture map: a site, the player's figure, a score box and a buff cell.
class CaptureMengHuoPositionItem : public board::BoardSiteItem {};
class CaptureMengHuoAvatar : public board::BoardAvatar {};
class CaptureMengHuoScoreBoxItem : public board::BoardScoreBoxItem {};
class CaptureMengHuoBuffItem : public board::BoardBuffItem {};

// The map of the capture event: sites joined by lines that the player's figure walks between,
// the events met there (a boss, a dialog, a transfer, buffs), the score and its boxes, the buffs
// gathered, the time left and the event's prop item. The server keeps the event; the map shows
// its answers and sends the player's choices. While open it is the event's other screens' parent.
class CaptureMengHuoView : public ui::VTSceneViewer<messages::VTQ_CaptureMengHuoResponse>,
                           public board::BoardMap,
                           public ICaptureMengHuoParent,
                           public state::IPackageUpdateListener<messages::VTQ_BagResponse> {
 public:
  static constexpr int32_t kSceneId = 62900;
  enum Element { PropCountLabel = 25 };
  enum Key {
    TeamKey = 100,
    PropTaskKey = 101,
    BossDropKey = 102,
    LotteryKey = 103,
    WarReportKey = 104,
    MedicamentKey = 105,
    RankKey = 107
  };
  enum Operation : int8_t {
    FullState = 0,
    WalkSite = 1,
    AvatarAndBuffs = 2,
    ConfirmEvent = 3,
    ClaimScoreBox = 4,
    ListTroops = 5,
    ListBosses = 6,
    OpenLottery = 7,
    ChallengeBoss = 10,
    ListMedicaments = 20,
    ListWarReport = 22,
    LotteryAvailable = 23,
    SitesReset = 24,
    ListRanking = 90,
    EventOver = 100
  };
  // The scenes this map opens.
  enum Scene : int32_t {
    DetailScene = 62901,
    FightScene = 62902,
    DialogScene = 62903,
  };
  static constexpr int32_t kIntegralText = 7115;
  static constexpr int32_t kSurplusText = 21422;
  static constexpr float kWalkSeconds = 1.5f;

  // ICaptureMengHuoParent: the avatar's site as a node id (site id + 99).
  int32_t CurSite() const override { return CurSiteId() + board::BoardSiteItem::kNodeOffset; }
  int32_t CanEditorMaxTroop() const override { return canEditorMaxTroop; }
  Ptr<messages::CaptureMengHuoGeneralInfo> GetAttributesByGeneralId(
      int32_t generalId) const override;
  bool CheckCanUseGeneral(int32_t generalId) const override;
  // True when any general of the event still has health.
  bool CheckCanUseGeneral() const;
  void UpdateAttributesValue(
      const Map<int32_t, Ptr<messages::CaptureMengHuoGeneralInfo>>& generalMap) override;

  // The bag's count of the event's prop item.
  void UpdatePackageNum(int32_t itemNum, int32_t instanceId, int32_t itemId,
                        const Ptr<messages::VTQ_BagResponse>& item) override;
  void UpdatePackageNum(int32_t itemNum, int32_t itemId,
                        const Ptr<messages::VTQ_BagResponse>& item) override;

  Ptr<app::OutEventParam> CloseRewardView(const Ptr<app::InputEventParam>& param);
  void _OnFunction(int keyEvent) override;
  void OnUnload() override;

  int32_t QuestType() const { return _questType; }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnStart() override;
  void _OnInit() override;
  void _OnDestroy() override;

  core::VTBaseRefBehaviour& BoardOwner() override { return *this; }
  void SendMove(int32_t siteId) override;
  void SendClaim(int32_t integral) override;
  int32_t BuffDetailScene() const override { return DetailScene; }
  void OnArrived() override;
  void CloseBoard() override { OnBack(); }

 private:
  void ShowFullState(const messages::VTQ_CaptureMengHuoResponse& answer);
  // The event of a move's answer, opened on arrival, or at once when the avatar stayed.
  void OpenEventDialog(const Ptr<messages::VTQ_CaptureMengHuoResponse>& answer, bool addFightFlag);
  void TriggerSpecialEvent(const Ptr<messages::VTQ_CaptureMengHuoResponse>& answer);
  void OpenDetail(int32_t sceneId, int32_t buttonCode, bool confirmOnClose);
  void OpenSubView(int32_t sceneId, Operation operation);

  int32_t _questType = 0;
  int32_t canEditorMaxTroop = 0;
  Ptr<messages::CaptureMengHuoEventInfo> _captureMengHuoEventInfo;
  // The answer of the move under way: its event opens on arrival, whatever came meanwhile.
  Ptr<messages::VTQ_CaptureMengHuoResponse> moveAnswer;
  Map<int32_t, Ptr<messages::CaptureMengHuoGeneralInfo>> _generalAttributes;
  Ptr<core::IService> parentLink;
};

}  // namespace vt::campaign
