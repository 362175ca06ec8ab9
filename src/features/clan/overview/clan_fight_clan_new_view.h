#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "app/screens/scene_ids.h"
#include "base/map.h"
#include "features/clan_fight/controller/clan_fight_ctrl.h"
#include "protocol/clan/clan_fight_forces.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::app {
class InputEventParam;
class OutEventParam;
}  // namespace vt::app

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::core {
class IVTRefData;
}

namespace vt::ui {
class EmptyItem;
class ItemCellView;
}  // namespace vt::ui

namespace vt::clan_fight {
class ClanFightMapItem;
}

namespace vt::clan {

// The clan overview (scene 68129): a miniature of the clan-fight map with every point's owner,
// the points each clan holds, the alliance message and a node per other clan with its alliance
// actions, the war's rewards with their claim button, and the neutral forces of the map, listed,
// marked on the miniature and leading to their sponsorship screen. War state is read from the
// clan-fight controller and redrawn on its events; the forces come as the screen's record.
class ClanFightClanNewView : public ui::VTSceneViewer<messages::VTQ_ClanFightNewResponse>,
                             public clan_fight::IClanFightClanNewView {
 public:
  static constexpr int kSceneId = app::SceneIds::kClanForces;
  enum Element {
    AwardButton = 1,
    AwardParent = 3,
    CountsLabel = 4,
    OwnCountLabel = 5,
    AllianceLabel = 6,
    AwardTemplate = 7,
    MyPointMarker = 10,
    MyPointName = 11,
    FirstPointCell = 100,
    FirstClanNode = 500,
    ForcesGrid = 502,
    ForcesTemplate = 503,
    TileTemplate = 504,
    OverlayParent = 505,
    NameTemplate = 506,
    ForcesScroll = 507,
    ForcesEmptyLabel = 508,
    FirstFlagFilter = 602,
    SecondFlagFilter = 603,
    CloseButton = 900,
  };
  // Parts of a clan node, a forces cell and the overlays.
  enum NodePart {
    NodeFlag = 1,
    NodeRelation = 2,
    NodeRelationPart = 3,
    NodeProposal = 4,
    NodeName = 5
  };
  enum CellPart { CellFlag = 1, CellName = 2, CellTroops = 3, CellHoldsPoints = 5 };
  enum OverlayPart { TileName = 2, LabelName = 3 };
  enum Key {
    ShowAllKey = -1,
    ShowOthersKey = -2,
    AwardKey = 1,
    MyPointKey = 10,
    AlliancesKey = 348,
    FirstNodeKey = 500,
    SecondNodeKey = 501,
    FirstFlagKey = 19081144,
    SecondFlagKey = 19081240,
    CloseKey = 900,
  };
  enum ForcesState : int8_t {
    Dormant = 0,
    Holding = 1,
    Advancing = 2,
    Camped = 3,
    Retired = 4,
    Gone = 5,
  };
  // The answer kinds of the forces message that this screen takes.
  enum Answer : int8_t { ForcesListAnswer = 0, ForcesUpdateAnswer = 6 };
  static constexpr int kPendingText = 6315;
  static constexpr int kInForceText = 6314;
  static constexpr int kNotCabinetText = 6316;
  static constexpr int kFlagDict = 20708;
  static constexpr int kForcesGuideBase = 681299900;
  static constexpr int32_t kAllianceCabinetSeat = 1;

  std::vector<Ref<ui::ItemCellView>> items;
  Map<int32_t, int32_t> _clanMapping = Map<int32_t, int32_t>::Make();
  std::vector<Ref<ui::EmptyItem>> forcesItems;
  std::vector<std::pair<Ref<ui::EmptyItem>, Ptr<messages::ClanFightForces>>> bindData;
  std::optional<int32_t> SelectForceId;
  std::optional<int32_t> ClickBtnId;
  Map<int32_t, Ref<core::IVTRefData>> tileItems = Map<int32_t, Ref<core::IVTRefData>>::Make();
  Map<int32_t, Ref<core::IVTRefData>> nameItems = Map<int32_t, Ref<core::IVTRefData>>::Make();

  void SetSelectForceId(int32_t forceId) override { SelectForceId = forceId; }
  void SetClickBtnId(int32_t buttonId) override { ClickBtnId = buttonId; }

  void _OnFunction(int keyEvent) override;
  void MapTileItemClick(Ref<clan_fight::ClanFightMapItem> cell);
  void OnPressFlagItem(Ref<ui::EmptyItem> marker);
  void OnForcesItemPress(Ref<ui::EmptyItem> cell);

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnStart() override;
  void _OnInit() override;
  void _OnDestroy() override;

 private:
  // The war's side.
  void FillAwards();
  void SetAwardState(int8_t state);
  void BuildMiniature();
  void PaintCell(clan_fight::ClanFightMapItem& cell, const messages::ClanFightPointResponse& p);
  void ShowCounts();
  void FillClanNodes(bool remap);
  void AllianceAction(int key);
  Ptr<app::OutEventParam> OnPointUpdate(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnAllianceMsg(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnAwardState(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnAlliance(const Ptr<app::InputEventParam>& param);

  // The forces' side.
  void BuildForces(const List<Ptr<messages::ClanFightForces>>& list);
  void UpdateForces(const List<Ptr<messages::ClanFightForces>>& list);
  void ApplyForces(ui::EmptyItem& cell, const messages::ClanFightForces& forces);
  void Filter(int keyEvent);
  void PressForcesOf(int32_t forcesId);
  void RemoveOverlay(Map<int32_t, Ref<core::IVTRefData>>& overlays, int32_t forcesId);
  Ref<clan_fight::ClanFightMapItem> Cell(int32_t pointId);
  Ptr<messages::ClanFightForces> RecordOf(const Ref<ui::EmptyItem>& cell) const;
  bool customSorted = false;
};

}  // namespace vt::clan
