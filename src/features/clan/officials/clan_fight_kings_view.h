#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "app/events/game_event_manager.h"
#include "app/screens/scene_ids.h"
#include "base/map.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_thrift_behaviour.h"
#include "features/clan/country/officer_figure.h"
#include "features/clan_fight/controller/clan_fight_ctrl.h"
#include "protocol/clan/notice.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}
namespace vt::actors {
class VTFParticle;
}

namespace vt::clan {

// The kings by clan as the server sends them.
using KingList = Map<int8_t, Ptr<messages::ClanOfficerResponse>>;

// One king's seat: the title, name, share of the votes, flag, figure and vote button of the
// king of one clan, or an empty seat.
class ClanFightKingItemView : public core::VTRefThriftBehaviour<messages::ClanOfficerResponse> {
 public:
  enum Element {
    TitleLabel = 1,
    NameLabel = 2,
    ShareLabel = 3,
    FlagSprite = 4,
    VoteButton = 5,
    FigureAnchor = 10,
    EmptyMark = 20,
    FilledContent = 21
  };
  enum Key { CardKey = 1, VoteKey = 2 };
  static constexpr int kTitleFormats = 22724;
  static constexpr int kKingTitle = 1;
  static constexpr int kUnitedTitle = 2;
  static constexpr int kShareText = 22725;
  static constexpr int kClanNames = 100022;
  static constexpr int kClanFlags = 100023;
  // The motion of a king's body standing beside the united king.
  static constexpr int32_t kSideKingMotion = 10001;
  static constexpr int8_t kVoteReq = 27;

  bool IsUnited = false;
  bool IsUnitedKing = false;
  int32_t mClanId = 0;
  int32_t mVoteAllNum = 0;
  bool mIsEnableVote = false;
  int32_t userId = 0;

  int32_t ClanId() const { return mClanId; }
  void SetClanId(int32_t clanId) { mClanId = clanId; }
  int32_t VoteAllNum() const { return mVoteAllNum; }
  void SetVoteAllNum(int32_t total);
  bool VoteEnable() const { return mIsEnableVote; }
  void SetVoteEnable(bool enable);
  void _OnFunction(int keyEvent) override;
  void Update() override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;
  void _OnDestroy() override;

 private:
  void WriteShare();
  OfficerFigure figure;
};

// The kings of the three clans (scene 68081) with their shares of the votes and the player's one
// vote; once a king unites the clans, the united layout with that king in the middle. Opened by
// the map's kings button, which asks for the list, or by force with a list the server pushed.
class ClanFightKingsView : public ui::VTSceneViewerNoneResponse,
                           public clan_fight::IClanFightKingsView {
 public:
  static constexpr int kSceneId = app::SceneIds::kClanKings;
  enum Element {
    KingsLayout = 100,
    FirstKing = 101,
    EffectAnchor = 110,
    KingsLabel = 111,
    UnitedLayout = 200,
    UnitedLeft = 201,
    UnitedKing = 202,
    UnitedRight = 203,
    UnitedFlag = 210,
    UnitedLabel = 211,
    EmptyMark = 300
  };
  static constexpr int kKingsText = 22722;
  // The battle buff whose effects stand over the three kings.
  static constexpr int kKingsBuffer = 22723;
  static constexpr int kParticleResType = 11;
  static constexpr int kParticlePriority = 50;
  // The effects' queue when the window's own is not known.
  static constexpr int kParticleRenderQueue = 3000;
  static constexpr int kUnitedText = 22726;
  static constexpr int8_t kKingsReq = 8;
  static constexpr int8_t kUnitedKing = 2;
  static constexpr int kClans = 3;

  bool isUnit = false;
  bool isVote = false;
  int32_t voteAllNum = 0;
  bool isForceOpen = false;
  // The effect particles of the three-king layout, loaded once per screen.
  std::vector<Ref<actors::VTFParticle>> bufferObjs;

  void ForceOpen(const KingList& kings) override;
  void InitKingList(const KingList& kings);
  // Loads the three-king layout's effects under element 110, once per screen.
  void HandleUnitWeaponBuffer();
  Ptr<app::OutEventParam> OnInitKingList(const Ptr<app::InputEventParam>& args);
  Ptr<app::OutEventParam> OnUpdateKing(const Ptr<app::InputEventParam>& args);

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnStart() override;
  void _OnDestroy() override;

 private:
  Ref<ClanFightKingItemView> Item(int id);
  // The total the three-king layout takes its shares of: every king's votes, at least 1.
  int32_t KingsTotal() const;
  std::array<Ptr<messages::ClanOfficerResponse>, kClans> kings;
  // Set once the effects were asked for: their loads answer later, and a rebuilt list must not
  // ask again.
  bool buffersRequested = false;
};

}  // namespace vt::clan
