#pragma once

#include <cstdint>
#include <vector>

#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "protocol/clan/clan_point_official.h"
#include "ui/framework/screens/vt_ref_component_view.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::app {
class InputEventParam;
class OutEventParam;
}  // namespace vt::app

namespace vt::engine {
class ComponentRegistry;
class Value;
}  // namespace vt::engine

namespace vt::clan {

// One seat of a point in the fief list: the holder's portrait and name, or the empty seat with
// its button, the seat's title and the marks of a holder who may be fought or is protected.
class FiefPlayerItem : public core::VTRefBehaviour {
 public:
  enum Element {
    Portrait = 1,
    NameLabel = 2,
    TitleLabel = 3,
    EmptyButton = 4,
    BattleMark = 33,
    ProtectionMark = 34
  };
  enum Key { EmptySeatKey = 1, HeldSeatKey = 2 };
  static constexpr int kEmptyForHeadText = 6331;
  static constexpr int kEmptyText = 6192;
  static constexpr int kNotOwnPointText = 6229;
  static constexpr int kProtectedText = 6332;
  static constexpr int16_t kPortraitAttribute = 154;

  Ptr<messages::ClanPointOfficialPosition> Resp;

  void Init(const Ptr<messages::ClanPointOfficialPosition>& data);
  void OnFunction(int code);
  void _OnFunction(int code) override { OnFunction(code); }
  void ChallengeSite(int8_t code);

  static void Describe(engine::ComponentRegistry& registry);

 private:
  bool _canOperationFief = false;
};

// One point of the fief list: its icon, its name in the colour of its relation to the player and
// its seats.
class FiefItem : public core::VTRefBehaviour {
 public:
  enum Element { PointIcon = 1, PointName = 2, SeatList = 4, SeatTemplate = 999 };
  enum Key { GotoPointKey = 1 };
  static constexpr int kPointGoto = 9004;
  static constexpr int kRelationColours = 70005;

  Ptr<messages::ClanPointOfficialPositionAll> Resp;
  std::vector<Ref<FiefPlayerItem>> fiefPlayerItems;

  // The seat template the row copies for its seats: the list's own, so every row draws its seats
  // alike. Kept as the row's element 999.
  void SetPlayerPrefab(const Ref<FiefPlayerItem>& fiefPlayerItem);
  void Init(const Ptr<messages::ClanPointOfficialPositionAll>& d);
  // Replaces the seat of the same index with `data` and redraws it.
  void UpdateData(const Ptr<messages::ClanPointOfficialPosition>& data);
  void OnFunction(int code);
  void _OnFunction(int code) override { OnFunction(code); }

  static void Describe(engine::ComponentRegistry& registry);
};

// What the fief screen and the fief tab share: the list of points with their seats, the line of
// text, the reward button and the note of the player's rank.
class FiefList {
 public:
  enum Element {
    PointList = 1,
    PointTemplate = 100,
    SeatTemplate = 101,
    DescLabel = 2,
    RewardButton = 3,
    Content = 4,
    RankLabel = 666,
    HeaderLabel = 999
  };
  static constexpr int kHeadRankText = 6329;
  static constexpr int kRankText = 6328;
  static constexpr int kHelpText = 22838;

  // Applies one answer of the seat protocol to the list of `owner`.
  template <class Owner>
  static void Apply(Owner& owner, std::vector<Ref<FiefItem>>& items,
                    const Ptr<messages::VTQ_ClanPointOfficialResponse>& response);
};

// The fief list as a screen, bound to the seat protocol's answers. It asks for the list as it
// opens, so that it fills however it was opened: from the war map's menu, or again after a seat
// fight started from it.
class FiefView : public ui::VTSceneViewer<messages::VTQ_ClanPointOfficialResponse> {
 public:
  static constexpr int kSceneId = 6808403;
  enum Key { RewardKey = 1, CloseKey = 900 };

  std::vector<Ref<FiefItem>> fiefItems;

  void OnFunction(int code);
  void _OnFunction(int code) override { OnFunction(code); }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnStart() override;
  void _OnInit() override;
};

// The fief list as a tab of the point screens: it asks for the list each time it is shown.
class FiefListPanel : public ui::VTRefThriftComponentView<messages::VTQ_ClanPointOfficialResponse> {
 public:
  static constexpr int32_t kComponentId = 6808410;
  static constexpr int kNoOwnPointText = 6346;

  std::vector<Ref<FiefItem>> fiefItems;

  void ComponentLoadFinish(const engine::Value& pointId);
  Ptr<app::OutEventParam> OnInit(const Ptr<app::InputEventParam>& param);
  void OnFunction(int code);
  void _OnFunction(int code) override { OnFunction(code); }
  void Help();

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnStart() override;
  void _OnDestroy() override;
};

}  // namespace vt::clan
