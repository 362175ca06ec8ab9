#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "core/services/vt_services.h"
#include "engine/scene/scene_object.h"
#include "features/campaign/capture/capture_meng_huo_battle_view.h"
#include "features/campaign/capture/capture_meng_huo_parent.h"
#include "features/campaign/capture/capture_meng_huo_team_view.h"
#include "protocol/family/capture_meng_huo.h"
#include "protocol/message_ids.h"
#include "support/feature_test.h"
#include "support/packed_content.h"

namespace vt::campaign {
namespace {

using messages::CaptureMengHuoGeneralInfo;
using messages::RequestId;
using messages::ResponseId;
using messages::VTQ_CaptureMengHuoRequest;
using messages::VTQ_CaptureMengHuoResponse;
using States = Map<int32_t, Ptr<CaptureMengHuoGeneralInfo>>;

constexpr int8_t kOpened = 10;
constexpr int8_t kBout = 11;
constexpr int8_t kTroopsChanged = 9;

Ptr<CaptureMengHuoGeneralInfo> State(int64_t hp) {
  auto state = MakePtr<CaptureMengHuoGeneralInfo>();
  state->SetHp(hp);
  state->SetMaxHp(100);
  state->SetFighting(1000);
  state->SetLevel(30);
  return state;
}

TroopList Troops(std::initializer_list<std::vector<int32_t>> troops) {
  auto list = TroopList::Make();
  for (const auto& troop : troops) {
    auto ids = TroopIds::Make();
    for (int32_t id : troop) ids.Add(id);
    list.Add(ids);
  }
  return list;
}

// The event's map as the battle asks it: the player's generals' health and the site fought.
class FakeMap final : public core::IService, public ICaptureMengHuoParent {
 public:
  States states = States::Make();
  // As the real map answers: the node id, capture id 7 + 99 unless a test moves the figure.
  int32_t site = 106;
  int32_t CurSite() const override { return site; }
  int32_t CanEditorMaxTroop() const override { return 3; }
  Ptr<CaptureMengHuoGeneralInfo> GetAttributesByGeneralId(int32_t generalId) const override {
    const Ptr<CaptureMengHuoGeneralInfo>* found = states.Find(generalId);
    return found ? *found : nullptr;
  }
  bool CheckCanUseGeneral(int32_t generalId) const override {
    auto state = GetAttributesByGeneralId(generalId);
    return state && state->Hp() > 0;
  }
  void UpdateAttributesValue(const States& generalMap) override {
    MergeGeneralStates(states, generalMap);
  }
};

class CaptureMengHuoBattleViewTest : public vt::testing::FeatureTest {
 protected:
  CaptureMengHuoBattleViewTest() {
    CaptureMengHuoBattleView::Describe(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    SetText(CaptureMengHuoBattleView::kTargetWipedText, "Enemy troop wiped");
    SetText(CaptureMengHuoBattleView::kSelfWipedText, "Own troop wiped");
    SetText(CaptureMengHuoBattleView::kBothStandText, "Both stand");
    map->states.Set(190001, State(100));
    map->states.Set(190002, State(100));
    map->states.Set(190003, State(0));
    core::VTServices::Instance()->RegisterSlot<ICaptureMengHuoParent>(map);
  }
  ~CaptureMengHuoBattleViewTest() override {
    core::VTServices::Instance()->RegisterSlot<ICaptureMengHuoParent, FakeMap>(nullptr);
    vt::testing::PackedComponents::Uninstall();
  }

  Ref<CaptureMengHuoBattleView> Open(const TroopList& own, const TroopList& boss,
                                     const States& bossStates) {
    auto view = RefCast<CaptureMengHuoBattleView>(
        OpenTemplate(CaptureMengHuoBattleView::kSceneId,
                     vt::testing::PackedTemplate(CaptureMengHuoBattleView::kSceneId),
                     Row(CaptureMengHuoBattleView::kSceneId, {ResponseId::CaptureMengHuo})));
    StepFrames(2);
    auto reply = Reply(kOpened);
    reply->SetBattleList(own);
    reply->SetTarBattleList(boss);
    reply->SetTarGeneralMap(bossStates);
    Push(ResponseId::CaptureMengHuo, reply);
    StepFrames(4);
    return view;
  }
  static Ptr<VTQ_CaptureMengHuoResponse> Reply(int8_t kind) {
    auto reply = MakePtr<VTQ_CaptureMengHuoResponse>();
    reply->SetReqType(kind);
    return reply;
  }
  // A bout's answer: the boss's generals' new health.
  void AnswerBout(const States& bossStates, const States& ownStates = nullptr) {
    auto reply = Reply(kBout);
    reply->SetTarGeneralMap(bossStates);
    if (ownStates) reply->SetGeneralMap(ownStates);
    Push(ResponseId::CaptureMengHuo, reply);
    StepFrames(240);
  }
  static std::vector<std::vector<int32_t>> Shown(
      const std::vector<Ref<CaptureMengHuoBattleItem>>& column) {
    std::vector<std::vector<int32_t>> troops;
    for (const auto& item : column) {
      if (!item || !item->Object().ActiveSelf()) continue;
      troops.emplace_back(item->_generalIds.begin(), item->_generalIds.end());
    }
    return troops;
  }
  // Wipes the boss's only troop with `passNodes` as the template's list of passing nodes (the
  // shipped template's own when none is given).
  bool StaysOpenAfterTheLastBossTroop(std::optional<engine::ValueList> passNodes = std::nullopt) {
    view = Open(Troops({{190001, 0, 0, 0, 0, 0}}), Troops({{300, 0, 0, 0, 0, 0}}),
                States{{300, State(50)}});
    if (!view) return false;
    if (passNodes) {
      view->RefData()->SetElement(CaptureMengHuoBattleView::PassSites, std::move(*passNodes));
    }
    Tap(CaptureMengHuoBattleView::FightCollider);
    StepFrames(30);
    AnswerBout(States{{300, State(0)}});
    StepFrames(4);
    return bool(view);
  }
  Ref<CaptureMengHuoBattleView> view;
  std::vector<int8_t> SentOps() {
    std::vector<int8_t> ops;
    for (const auto& request : Requests<VTQ_CaptureMengHuoRequest>(RequestId::CaptureMengHuo)) {
      ops.push_back(request->ReqType());
    }
    return ops;
  }

  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
  Ptr<FakeMap> map = MakePtr<FakeMap>();
};

// A fallen troop is left out of the player's column; the boss's column shows every troop sent.
// A bout sends one request, and when the boss's front troop is wiped it leaves its column and
// the next steps up, while the player's troops stay.
TEST_F(CaptureMengHuoBattleViewTest, FightingABoutRemovesTheWipedFrontTroop) {
  Ref<CaptureMengHuoBattleView> view =
      Open(Troops({{190003, 0, 0, 0, 0, 0}, {190001, 0, 0, 0, 0, 0}, {190002, 0, 0, 0, 0, 0}}),
           Troops({{300, 301, 0, 0, 0, 0}, {302, 0, 0, 0, 0, 0}}),
           States{{300, State(50)}, {301, State(50)}, {302, State(50)}});
  ASSERT_TRUE(view);
  EXPECT_EQ(Shown(view->_selfBattleList).size(), 2u);
  EXPECT_EQ(Shown(view->_tarBattleList).size(), 2u);

  Tap(CaptureMengHuoBattleView::FightCollider);
  StepFrames(30);
  EXPECT_EQ(SentOps(), (std::vector<int8_t>{kBout}));
  EXPECT_TRUE(view->_isBattleing);
  // Pressed again while the bout runs: nothing more is sent.
  view->_OnFunction(CaptureMengHuoBattleView::FightKey);
  EXPECT_EQ(SentOps().size(), 1u);

  // One of the front troop's two generals falls: the troop still stands.
  AnswerBout(States{{300, State(0)}});
  EXPECT_EQ(view->_code, CaptureMengHuoBattleView::BothStand);
  EXPECT_EQ(Shown(view->_tarBattleList).size(), 2u);
  EXPECT_FALSE(view->_isBattleing);

  Tap(CaptureMengHuoBattleView::FightCollider);
  StepFrames(30);
  AnswerBout(States{{301, State(0)}});
  EXPECT_EQ(view->_code, CaptureMengHuoBattleView::TargetWiped);
  EXPECT_EQ(TextOf(CaptureMengHuoBattleView::ResultLabel), "Enemy troop wiped");
  EXPECT_EQ(Shown(view->_tarBattleList), (std::vector<std::vector<int32_t>>{{302, 0, 0, 0, 0, 0}}));
  EXPECT_EQ(Shown(view->_selfBattleList).size(), 2u);
  EXPECT_FALSE(view->_isBattleing);
}

// Both front troops wiped in one bout: only the player's leaves. Once the last own troop has
// fallen the fight stays closed, but the troop editor still opens.
TEST_F(CaptureMengHuoBattleViewTest, BothWipedTakesTheOwnTroopAndTheLastFallLeavesTheEditorOpen) {
  Ref<CaptureMengHuoBattleView> view = Open(
      Troops({{190001, 0, 0, 0, 0, 0}}), Troops({{300, 0, 0, 0, 0, 0}}), States{{300, State(50)}});
  ASSERT_TRUE(view);
  Tap(CaptureMengHuoBattleView::FightCollider);
  StepFrames(30);
  AnswerBout(States{{300, State(0)}}, States{{190001, State(0)}});
  EXPECT_EQ(view->_code, CaptureMengHuoBattleView::SelfWiped);
  EXPECT_TRUE(Shown(view->_selfBattleList).empty());
  EXPECT_EQ(Shown(view->_tarBattleList).size(), 1u);
  EXPECT_FALSE(view->_isBattleing);

  // The fight control sends nothing now; the troop editor opens and asks for the troops.
  view->_OnFunction(CaptureMengHuoBattleView::FightKey);
  EXPECT_EQ(SentOps(), (std::vector<int8_t>{kBout}));
  view->_OnFunction(CaptureMengHuoBattleView::TeamKey);
  EXPECT_EQ(openableScreens->loads.back(), CaptureMengHuoTeamView::kSceneId);
}

// A bout fought with no boss troop on show still ends on its answer, and troops changed in the
// editor without any left hide the player's column, after which a fight sends nothing.
TEST_F(CaptureMengHuoBattleViewTest, AnEmptyColumnEndsTheBoutAndNoTroopsLeftSendsNothing) {
  Ref<CaptureMengHuoBattleView> view =
      Open(Troops({{190001, 0, 0, 0, 0, 0}}), TroopList::Make(), States::Make());
  ASSERT_TRUE(view);
  view->_OnFunction(CaptureMengHuoBattleView::FightKey);
  AnswerBout(States::Make());
  EXPECT_FALSE(view->_isBattleing);

  Push(ResponseId::CaptureMengHuo, Reply(kTroopsChanged));
  StepFrames(2);
  EXPECT_TRUE(Shown(view->_selfBattleList).empty());
  view->_OnFunction(CaptureMengHuoBattleView::FightKey);
  EXPECT_EQ(SentOps(), (std::vector<int8_t>{kBout}));
}

// The last boss troop falling shows the pass panel at a node the template lists, and closes the
// battle anywhere else. The list holds node ids, as the map's `CurSite` gives them (106 here);
// neither the bare capture id nor the node id with the offset added again passes.
TEST_F(CaptureMengHuoBattleViewTest, TheLastBossTroopFallingPassesAtAListedNode) {
  EXPECT_TRUE(StaysOpenAfterTheLastBossTroop(engine::ValueList{105, 106}));
}
TEST_F(CaptureMengHuoBattleViewTest, TheLastBossTroopFallingElsewhereClosesTheBattle) {
  EXPECT_FALSE(StaysOpenAfterTheLastBossTroop(engine::ValueList{7, 205}));
}

// The shipped battle passes at the chiefs' camps: taking Meng Huo's hold (capture id 6) shows the
// pass panel over the battle, and its button closes the battle; another camp just closes it.
TEST_F(CaptureMengHuoBattleViewTest, TheChiefsCampsShowThePassPanelWhoseButtonLeaves) {
  map->site = 6 + 99;
  ASSERT_TRUE(StaysOpenAfterTheLastBossTroop());
  Ref<engine::SceneObject> panel =
      view->RefData()->GetEngineElementSceneObject(CaptureMengHuoBattleView::PassPanel);
  ASSERT_TRUE(panel);
  EXPECT_TRUE(panel->ActiveInHierarchy());
  engine::Transform* leave = panel->GetTransform().Find("pass_window/leave");
  ASSERT_TRUE(leave);
  TapObject(leave->Object());
  StepFrames(60);
  EXPECT_FALSE(view);

  map->site = 3 + 99;
  EXPECT_FALSE(StaysOpenAfterTheLastBossTroop());
}

}  // namespace
}  // namespace vt::campaign
