#pragma once

#include <cstdint>
#include <string>

#include <glm/vec4.hpp>

#include "base/disposable.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "features/world_map/vt_conquer_item.h"
#include "protocol/dungeon/world_map.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::app {
class InputEventParam;
class OutEventParam;
}  // namespace vt::app

namespace vt::world_map {

class SatrapExpulsionOrInvadeResultPanel;

// The invasion map (scene 68026): another player's world map assigned as the target of a running
// invasion period, with his occupied and free cities. A tapped city shows its detail and can be
// attacked with a formation; a won battle shows the result panel, from which the city is
// occupied; the player may jump to another target and look at his troops.
class InvadeView final : public ui::VTSceneViewer<messages::VTQ_WorldMapResponse>,
                         public IInvadeView {
 public:
  static constexpr int kSceneId = 68026;
  enum Element {
    PeriodLabel = 1,
    TargetLabel = 2,
    ServerLabel = 3,
    OwnerLabel = 4,
    OwnerPortrait = 5,
    CountLabel = 6,
    IdleLabel = 7,
    SloganLabel = 8,
    AttackButton = 10,
    OccupiedMark = 16,
    BannerTemplate = 40,
    CityBase = 100,
    OwnerPanel = 600,
    Overview = 700,
    Detail = 800,
    ArrivalAnimation = 888,
    JumpOutAnimation = 900,
    JumpInAnimation = 901,
    CloudSecondsValue = 902,
    JumpSecondsValue = 903,
    SkipJumpToggle = 200,
    DetailKeys = 810,
    ResultMount = 999
  };
  // The marks this map adds to a world-map city: the target's own cities (5) and the ones the
  // player holds there himself (23).
  enum CityMark { TargetMark = 5, OwnOccupationMark = 23 };
  enum Key {
    JumpKey = 1,
    AttackKey = 2,
    TroopsKey = 3,
    RecordsKey = 4,
    OwnerKey = 5,
    CloseDetailKey = 11,
    EditSloganKey = 12,
    SkipJumpKey = 6,
    CloseKey = 900
  };
  enum Op : int8_t {
    PeriodOp = 1,
    OneCityOp = 2,
    InvadeOp = 5,
    OccupyOp = 6,
    SloganOp = 7,
    NextTargetOp = 8,
    WithdrawOp = 12,
    TroopListOp = 14,
    RecordsOp = 16
  };
  static constexpr int8_t kOccupied = 3;
  // Set: the jump to another target shows its new cities at once, without the jump's animations.
  static constexpr const char* kSkipJumpPref = "PP_RQ_JumpAnim";
  static constexpr int kCitySlots = 20404;
  static constexpr int kCityNames = 20401;
  static constexpr int kCityKinds = 20402;
  static constexpr int kOccupationPictures = 22791;
  static constexpr int kIdleText = 22785;
  static constexpr int kCountText = 1005;
  static constexpr int kOwnerText = 22796;
  static constexpr int kLevelText = 7017;

  Ptr<messages::WorldMapResponse> Response;
  Ref<SatrapExpulsionOrInvadeResultPanel> satrapExpulsionOrInvadeResultPanel;
  Ptr<messages::WorldMapOwner> worldMapOwner;
  Ref<VTConquerItem> currentItem;
  // Seconds the shown target stays kept, left in the running period, and until the next period.
  int32_t countDownTime = 0;
  int32_t countDownTimePlay = 0;
  int32_t countDownTimePlayOver = 0;
  // The idle troops last told, by any reply; an open map shows them on every target.
  static inline int32_t idleTroopsNum = 0;
  // The slogan last sent, and the one being written (trimmed).
  std::string inputValue;
  std::string nowTxtValue;
  bool isAttack = false;

  void OnButtonClickFunction(int eventId);
  void _OnFunction(int keyEvent) override { OnButtonClickFunction(keyEvent); }
  // A city of the target map tapped.
  void OnFunction(VTConquerItem& item) override;
  void OnCloseSelected();
  // Key 6: the toggle's choice to skip the jump's animations is kept for later visits.
  void OnSkipJump();
  void OnChangeContent();
  void OnSubmitContent();
  void OnEditorNotice();
  Ref<VTConquerItem> CityItem(int32_t cityId);
  bool TickRunning(const char* name) const;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnStart() override;
  void _OnInit() override;
  void _OnDestroy() override;
  void _OnCachePop() override;

 private:
  // The world map's camera draws back while the invasion opens, and closes in again once the
  // clouds have parted.
  static constexpr float kOpeningZoom = 1.43f;
  static constexpr float kArrivedZoom = 1.0f;
  // After element 902's pause the clouds cover the map and part at once over the arrival
  // (animation 888); the zoom back comes with a creation only.
  void ArriveThroughClouds(bool zoomBack);
  // Names in light cyan; the chosen city glowing.
  static constexpr glm::vec4 kTargetNameColour{0x8F / 255.0f, 0xE8 / 255.0f, 0xE8 / 255.0f, 1};
  static constexpr glm::vec4 kHighlightColour{1, 0.85f, 0.55f, 1};
  static constexpr float kHighlightAlpha = 0.55f;
  static constexpr float kHighlightSeconds = 0.6f;
  static bool OwnOccupation(const messages::WorldMapResponse& city);
  void StartHighlight(VTConquerItem& item);
  void StopHighlight(VTConquerItem& item);
  static bool SkipJump();
  void JumpOut();
  // Runs `showTarget` after the jump's pause (element 903), then plays the landing.
  void JumpIn(Callback<void()> showTarget);
  void InitMap();
  void ShowWorldMapOwner(const Ptr<messages::WorldMapOwner>& owner);
  void LoadOtherWorldMapData(const List<Ptr<messages::WorldMapResponse>>& cities);
  void AttachBanner(VTConquerItem& item, int32_t bannerIcon, bool isPlayAni);
  void ShowOccupation(VTConquerItem& item, const messages::WorldMapResponse& city, bool animate);
  void ShowDetail(const Ptr<messages::WorldMapResponse>& city);
  void ShowResult(const Ptr<messages::VTQ_WorldMapResponse>& record);
  void OnOccupied(const messages::VTQ_WorldMapResponse& record);
  void ShowCounts(const messages::VTQ_WorldMapResponse& record);
  void ShowIdleTroops(int32_t count);
  void ShowSlogan(const std::string& slogan);
  void StartPeriodTicks(const messages::VTQ_WorldMapResponse& record);
  void StartTick(DisposablePtr& tick, void (InvadeView::*step)());
  void TickTime();
  void TickTimePlay();
  void TickTimePlayOver();
  void OpenWaitingView();
  bool PeriodOver() const;
  Ptr<app::OutEventParam> OnTroopsChanged(const Ptr<app::InputEventParam>& param);

  DisposablePtr targetTick;
  DisposablePtr periodTick;
  DisposablePtr waitTick;
  bool mapBuilt = false;
  bool loadingResult = false;
};

}  // namespace vt::world_map
