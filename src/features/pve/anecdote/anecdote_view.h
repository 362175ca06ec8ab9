#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/callback.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "protocol/combat/customs_pass.h"
#include "ui/framework/binding/vt_ref_data.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::pve {

class GrottoChallengeItem;
class AnecdoteCustomsPassView;
class AnecdoteCustomsPassQueueView;

enum class AnecdoteType : int32_t { AnecdoteNomal = 0, AnecdoteSenior = 1 };

// The requests of the chapter screens and their passes, by the `reqType` they carry.
enum AnecdoteReq : int8_t {
  ChaptersReq = 0,
  CheckpointsReq = 1,
  SweepReq = 2,
  CountReq = 3,
  FightReq = 4,
  ClaimReq = 5,
  RankingReq = 6
};

// Sends one chapter request under the owner's code: 230 as the medal request (with the type),
// 212 as the chapter request; any other code sends nothing.
void SendAnecdote(int16_t reqCode, AnecdoteReq reqType, int32_t chimenId = 0, int32_t id = 0,
                  int32_t medalType = 0);

// One chapter card: its texts and pictures, the passed and elite parts, and a button that by the
// chapter's state opens its passes, fights at once, opens the senior chapters or claims a reward.
class AnecdoteItem : public core::VTRefBehaviour {
 public:
  enum Element {
    NameLabel = 1,
    Picture = 2,
    Background = 3,
    DescLabel = 4,
    UnlockLabel = 5,
    OpenMark = 50,
    MainButton = 100,
    PassedPart = 101,
    ElitePart = 102,
    EliteLabel = 103,
    FinishedLabel = 104,
    RewardMark = 105
  };
  enum Key { EnterKey = 1, SweepKey = 2, EliteKey = 3, ClaimKey = 99 };
  enum ChapterState : int8_t {
    Locked = 0,
    Open = 1,
    Passed = 2,
    Senior = 3,
    DirectFight = 4,
    RewardWaiting = 5
  };
  static constexpr int32_t kFinishedText = 6170;
  static constexpr int32_t kFightText = 6191;
  static constexpr int32_t kSeniorTexts = 21102;
  static constexpr int kFightGuide = 6811201;
  // The completed look of a card.
  static constexpr const char* kCompleted = "-1";

  Ptr<messages::ChimenInfo> Response;
  Callback<void(AnecdoteType)> OnEnterPass;
  // Set by the owning screen: the pass screen the card opened, whose later answers it updates.
  Callback<void(Ref<ui::IVTSceneViewer>)> OnPassOpen;
  int16_t ReqCode = 0;
  AnecdoteType CurrentType = AnecdoteType::AnecdoteNomal;
  int State = 0;
  bool IsPass() const { return State > Open; }

  void Init(const Ptr<messages::ChimenInfo>& chapter);
  void OnFunction(int code);

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }

 private:
  void Enter(int code);
  int32_t PassKey(int code) const;
};

// The label "{0}:{1}" of the chapter screens' count.
void ShowAnecdoteCount(core::IVTRefData& table, int32_t count);

// The one-list chapters (code 212): the mode's drops, the count and the chapter cards, the open
// chapter scrolled into view.
class AnecdoteView : public ui::VTSceneViewer<messages::VTQ_ChimenResponse> {
 public:
  static constexpr int kSceneId = 6811100;
  static constexpr int16_t REQCODE = 212;
  enum Element {
    DropList = 1,
    CountLabel = 2,
    DropTemplate = 3,
    ScrollPanel = 10,
    CardList = 99,
    CardTemplate = 100
  };
  enum DropCell { DropSprite = 1, DropLabel = 2 };
  static constexpr int32_t kCountText = 6169;
  static constexpr int32_t kDropNames = 20310;
  static constexpr float kScrollDelay = 0.1f;

  std::vector<Ref<AnecdoteItem>> items;
  std::vector<Ref<ui::VTRefData>> dropItems;
  // The pass screen a card opened; its steps are dropped once it is gone.
  Ref<AnecdoteCustomsPassView> passView;

  void OnFunction();

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;

 private:
  void FillDrops(const messages::VTQ_ChimenResponse& reply);
  void ShowPasses(const messages::VTQ_ChimenResponse& reply);
  void UpdatePasses(const messages::VTQ_ChimenResponse& reply);
  void FillChapters(const messages::VTQ_ChimenResponse& reply);
  void ScrollToOpen();
};

// The chapters with a senior list (code 230): the normal and senior panels, the count, the
// ranking with the player's own row, the help text and the ranking panel.
class AnecdoteSeniorListView : public ui::VTSceneViewer<messages::VTQ_MedalResponse> {
 public:
  static constexpr int kSceneId = 6811200;
  static constexpr int16_t REQCODE = 230;
  enum Element {
    CountLabel = 2,
    NormalScroll = 50,
    SeniorScroll = 51,
    RankPanel = 98,
    NormalList = 99,
    NormalTemplate = 100,
    BackButton = 120,
    SeniorList = 199,
    SeniorTemplate = 200,
    RankList = 300,
    RankTemplate = 301,
    OwnRank = 302,
    NormalPanel = 500,
    SeniorPanel = 501
  };
  enum OwnRow { OwnBadge = 1, OwnName = 2, OwnRankLabel = 3, OwnScore = 4 };
  enum Key { NormalKey = 100, HelpKey = 101, RankingKey = 102 };
  static constexpr int32_t kOwnBadges = 100030;
  static constexpr int32_t kUnrankedText = 6223;
  static constexpr float kBoundsDelay = 0.2f;
  // A fight answer that the passes show at once.
  static constexpr int kFightAtOnce = 66;
  static constexpr float kScrollDelay = 0.1f;

  AnecdoteType currentType = AnecdoteType::AnecdoteNomal;
  std::string helpTxt;
  std::vector<Ref<GrottoChallengeItem>> rankList;
  std::vector<Ref<AnecdoteItem>> items;
  std::vector<Ref<AnecdoteItem>> seniorItems;
  Ref<AnecdoteCustomsPassQueueView> passView;

  void OnFunction();
  void HandleGotoExtraEvent(int extraId) override;
  void OnClose() override;
  void PlayAnimOff(Callback<void()> callback) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;
  void _OnFunction(int keyEvent) override;

 private:
  bool Senior() const { return currentType == AnecdoteType::AnecdoteSenior; }
  std::vector<Ref<AnecdoteItem>>& Cards(AnecdoteType type) {
    return type == AnecdoteType::AnecdoteSenior ? seniorItems : items;
  }
  void ShowPanels(bool senior);
  void SetUp(AnecdoteItem& card, AnecdoteType type);
  void FillChapters(const messages::VTQ_MedalResponse& reply);
  void FillRanking(const messages::VTQ_MedalResponse& reply);
  void Refresh(const messages::VTQ_MedalResponse& reply, AnecdoteType type, bool addNew);
  void ScrollToLastPassed();
};

}  // namespace vt::pve
