#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "features/clan/sponsor/sponsor_panel.h"
#include "protocol/clan/clan_fight_forces.h"
#include "protocol/clan/clan_fight_point.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::core {
class IVTRefData;
}

namespace vt::clan {

// A sponsor reward's description from the server, "icon#text": the icon and the rest, '#' and
// all. An entry without '#' is all text, under icon "0".
std::pair<std::string, std::string> SplitDescription(const std::string& entry);

// The information tab of the sponsorship screen: the forces' goal, troops, state, flag, points,
// relationship, and a small map on which its own points are lit white and its targets red,
// scrolled to show them.
class SponsorInfoPanel : public core::VTRefBehaviour, public IPanleInterface {
 public:
  static constexpr int kElementId = 6813000;
  enum Element {
    GoalLabel = 1,
    MapScroll = 2,
    TroopsLabel = 4,
    StateLabel = 5,
    PointsLabel = 6,
    RelationLabel = 7,
    RelationLevelLabel = 8,
    TroopsLevelLabel = 9,
    FlagSprite = 35,
    RelationColourWidget = 38,
    MapTable = 505,
    Marker = 506
  };
  // A map point's table: its picture, its tinted ring and the point id kept in it.
  enum PointPart { PointPicture = 2, PointRing = 3, PointIdSlot = 666 };
  enum Key { RelationshipKey = 1 };
  static constexpr int kPointElementBase = 100;
  static constexpr int8_t kRelationshipReq = 12;
  static constexpr int kTroopsText = 6310;
  static constexpr int kPointsText = 6311;
  static constexpr int kRelationText = 6312;
  static constexpr int kStateNames = 22768;
  static constexpr int kMapScales = 22770;
  static constexpr int kMapScaleOn = 22771;
  static constexpr int kRelationLevels = 22772;
  static constexpr int kRelationColours = 22773;
  static constexpr int kTroopsLevels = 22775;
  static constexpr int kHotAreaBorder = 22778;

  void Init(const Ptr<ShowEventData>& data) override;
  void Refresh() override;
  void OnIntTime(int32_t) override {}
  engine::SceneObject& GObject() override { return Object(); }
  void _OnFunction(int keyEvent) override;

  // The map's table of a point, or none.
  Ref<core::IVTRefData> GetPoint(int32_t pointId);
  static std::vector<Ptr<messages::ClanFightPointResponse>> GetPointResponseByClanId(
      int32_t clanId);
  const std::vector<Ref<core::IVTRefData>>& LitPoints() const { return _mapItems; }
  void MovePoint();

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnEable() override;

 private:
  void PlacePoints(const messages::ClanFightForces& forces);
  void ScaleMap();

  Ptr<ShowEventData> _data;
  bool canMove = false;
  std::vector<Ref<core::IVTRefData>> _mapItems;
  std::vector<glm::vec3> _pos;
  std::vector<int32_t> _oldPoints;
};

// A donation tab: the event's header, the forces' stars and strength bar, the star-level
// descriptions, the one donation with its filling icons, single or tenfold, the time left and
// the donors' ranking.
class SponsorDonationPanel : public core::VTRefBehaviour, public IPanleInterface {
 public:
  static constexpr int kElementId = 6813001;
  enum Element {
    ForcesNameLabel = 1,
    ButtonTextLabel = 4,
    TimeLabel = 5,
    DonateCountLabel = 6,
    TenfoldButton = 8,
    TenfoldMark = 9,
    DonateButton = 12,
    SendButton = 13,
    StrengthBar = 14,
    StrengthLabel = 15,
    EventDescLabel = 16,
    DonatedLabel = 17,
    AmountLabel = 18,
    StrengthBarBack = 19,
    IconCopyBase = 51,
    FullMark = 60,
    FullAnimation = 61,
    StarParent = 100,
    StarTemplate = 101,
    DescGrid = 200,
    DescTemplate = 201,
    DescList = 202,
    SingleTextLabel = 203,
    SingleIconLabel = 204,
    SingleIconSprite = 205,
    IconSource = 500,
    RankParent = 501,
    RankTemplate = 502,
    RankOpenAnimation = 503,
    RankCloseAnimation = 504,
    // The icon of the description row the list scrolls to: this tab's own star level's.
    CurrentDescIcon = 785,
    DescScroll = 786
  };
  // The table of what is given: its item cell.
  enum ButtonPart { ButtonCell = 1 };
  // An item cell's icon.
  enum CellPart { CellIcon = 2 };
  // A ranking row and a description row.
  enum RowPart { RowFirst = 1, RowSecond = 2 };
  enum Key { TenfoldKey = 1, DonateKey = 2, RankingKey = 3 };
  static constexpr int kMaxIconCopies = 5;
  static constexpr int8_t kDonateReq = 1;
  static constexpr int8_t kRankingReq = 9;
  static constexpr int32_t kTenfold = 10;
  static constexpr int64_t kShortNumber = 99999;
  static constexpr float kDescScrollDelay = 0.5f;
  static constexpr float kDescScrollStrength = 6.0f;

  void Init(const Ptr<ShowEventData>& data) override;
  void Refresh() override;
  void OnIntTime(int32_t seconds) override;
  engine::SceneObject& GObject() override { return Object(); }
  void _OnFunction(int keyEvent) override;

  void OnClickSponsor();
  void OnCloseDetailPanel();
  void ShowRank(const List<Ptr<messages::DonateData>>& list);

  bool IsTen() const { return isTen; }
  // How many icon copies show the donation's filling (0 to 5).
  int IconCopies() const { return static_cast<int>(count.size()); }
  // 0 to 5 filled fifths of a donation; a donation without a maximum fills none.
  static int FilledFifths(int32_t donated, int32_t maximum);

  static void Describe(engine::ComponentRegistry& registry);

 private:
  void FillData();
  void FillDescriptions(core::IVTRefData& table, const List<std::string>& descriptions);
  void ScrollToDescription(Ref<core::IVTRefData> row);
  void FillData(const Ptr<messages::NewDonateForces>& entry, bool isUpdate);
  void FillIconCopies(core::IVTRefData& table, int n);
  void ShowAmount();
  void OnAnimationMessage();
  void FillStrength();
  void EmptyBarThenFill();

  Ptr<ShowEventData> _data;
  Ref<core::IVTRefData> _bindSponsorButton;
  int8_t _bindDonateType = 0;
  std::vector<Ref<core::IVTRefData>> _rankings;
  int32_t _donateNum = 0;
  std::vector<Ref<core::IVTRefData>> _stars;
  std::vector<Ref<engine::SceneObject>> _dishCount;
  std::vector<int> count;
  int32_t _maxInitMaxStrength = 0;
  std::vector<Ref<core::IVTRefData>> _txts;
  bool isTen = false;
};

}  // namespace vt::clan
