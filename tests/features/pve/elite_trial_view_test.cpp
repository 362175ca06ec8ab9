#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/events/game_event_manager.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "features/army/formation/formation_editor_settings.h"
#include "features/army/formation/vtq_battle_array_panel.h"
#include "features/pve/elite/elite_trial_view.h"
#include "features/pve/fight/pve_fight.h"
#include "net/request_factory.h"
#include "protocol/combat/elite_trial.h"
#include "protocol/runtime/record_json.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/dialogs/notice_dialogs.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/toolkit/core/ui_camera.h"
#include "ui/toolkit/core/ui_texture.h"
#include "ui/toolkit/core/ui_widget.h"

namespace vt::pve {
namespace {

using messages::RequestId;
using messages::ResponseId;
using messages::VTQ_DungeonEliteTrialRequest;
using messages::VTQ_DungeonEliteTrialResponse;
using View = EliteTrialView;
using PassItem = EliteTrialPassItem;

Ptr<VTQ_DungeonEliteTrialResponse> Read(const std::string& json) {
  auto reply = MakePtr<VTQ_DungeonEliteTrialResponse>();
  protocol::RecordJson::Read(json, *reply);
  return reply;
}

struct Sent {
  int reqType;
  int mapId;
  int id;
  bool operator==(const Sent&) const = default;
};

// The elite trial from its packed template and scenario: four groups, the first open with a
// done pass, one to claim, one to fight and a locked one; the third group locked.
class EliteTrialViewTest : public vt::testing::FeatureTest {
 protected:
  EliteTrialViewTest() {
    View::Describe(Scene().Registry());
    army::VTQBattleArrayPanel::Describe(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    Openable(army::kFormationEditorScene, [this] {
      editor = OpenScreen<army::VTQBattleArrayPanel>(army::kFormationEditorScene, nullptr);
    });
    SetText(View::kAwardText, "Award: {0}");
    SetText(View::kFinishedText, "Group complete");
    resources::DialogMgr::Instance()->SetPriority(resources::DialogMgr::kPoppingPriority);
  }
  ~EliteTrialViewTest() override { vt::testing::PackedComponents::Uninstall(); }

  Ref<View> Open(int extraId = 0) {
    UseScenario("elite_trial_view.json");
    auto row = Row(View::kSceneId, {ResponseId::DungeonEliteTrial});
    row->SetCacheInMemory(1);
    view = RefCast<View>(OpenTemplate(View::kSceneId, vt::testing::PackedTemplate(View::kSceneId),
                                      row, [extraId](ui::VTSceneViewerCore& screen) {
                                        if (extraId)
                                          dynamic_cast<View&>(screen).HandleGotoExtraEvent(extraId);
                                      }));
    StepFrames(2);
    net::RequestFactory::SendVTQ_DungeonEliteTrialRequest(GroupsReq, 0, 0);
    for (int i = 0; i < 4; ++i) AnswerSent();
    StepFrames(3);
    return view;
  }
  std::vector<Sent> Sents() {
    std::vector<Sent> out;
    for (const auto& r : Requests<VTQ_DungeonEliteTrialRequest>(RequestId::DungeonEliteTrial))
      out.push_back({r->ReqType(), r->Map_id(), r->Id()});
    return out;
  }
  Ref<PassItem> PassOf(int id) {
    for (const auto& item : view->eliteTrialPassItems) {
      if (item && item->Resp && item->Resp->Id() == id) return item;
    }
    return nullptr;
  }
  int ActivePasses() {
    return static_cast<int>(
        std::count_if(view->eliteTrialPassItems.begin(), view->eliteTrialPassItems.end(),
                      [](auto& item) { return item && item->Object().ActiveSelf(); }));
  }
  int AnimationTips() {
    const auto& queued = resources::DialogMgr::Instance()->Items();
    return static_cast<int>(std::count_if(queued.begin(), queued.end(), [](auto& item) {
      return item && item->componentId == resources::DialogMgr::kAnimationTip;
    }));
  }
  bool Shown(int id) {
    return core::VTRefDataBaseExtension::GetVisible(*view->RefData(), id, true);
  }
  std::string Text(int id) {
    const std::string* text = ui::VTRefDataExtension::GetText(*view->RefData(), id);
    return text ? *text : std::string();
  }

  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
  Ref<View> view;
  Ref<army::VTQBattleArrayPanel> editor;
};

// The menu selects its first group and asks for it; the group's passes, text, name, goto and
// award line follow. A locked group shows its own text and no passes.
TEST_F(EliteTrialViewTest, TheFirstGroupOpensAndALockedOneHidesItsPasses) {
  Open();
  ASSERT_TRUE(view);
  ASSERT_TRUE(view->currentData);
  EXPECT_EQ(view->currentData->Map_id(), 1);
  EXPECT_EQ(Sents()[1], (Sent{GroupReq, 1, 0}));
  EXPECT_EQ(ActivePasses(), 4);
  EXPECT_EQ(Text(View::GroupNameLabel), "The Yellow Turbans");
  EXPECT_TRUE(Shown(View::OpenPart));
  EXPECT_TRUE(Shown(View::GotoPart));
  EXPECT_EQ(view->_gotoStr, R"({"Items":[{"Sid":69061}]})");
  EXPECT_EQ(Text(View::AwardLabel), "Award: Iron Ore x20, Bamboo Scroll x5");
  EXPECT_TRUE(
      core::VTRefDataBaseExtension::GetVisible(*PassOf(12)->RefData(), PassItem::ClaimLook, true));
  // The group's count is of its own four passes, two of them won; the locked pass says what
  // opens it.
  const std::string* progress = ui::VTRefDataExtension::GetText(
      *view->eliteTrialMenuItems[0]->RefData(), EliteTrialMenuItem::ProgressLabel);
  ASSERT_TRUE(progress);
  EXPECT_EQ(*progress, "(2/4)");
  const std::string* why =
      ui::VTRefDataExtension::GetText(*PassOf(14)->RefData(), PassItem::DescLabel);
  ASSERT_TRUE(why);
  EXPECT_EQ(*why, "Opens once Guangzong falls.");

  Ref<EliteTrialMenuItem> locked;
  for (const auto& item : view->eliteTrialMenuItems) {
    if (item && item->Resp && item->Resp->Map_id() == 3) locked = item;
  }
  ASSERT_TRUE(locked);
  locked->OnFunction(EliteTrialMenuItem::SelectKey);
  AnswerSent();
  StepFrames(2);
  EXPECT_TRUE(Shown(View::LockedPart));
  EXPECT_FALSE(Shown(View::OpenPart));
  EXPECT_EQ(Text(View::LockedPart), "Win the group before this one to open it.");
  EXPECT_EQ(ActivePasses(), 0);
}

// A pass by its state: one to claim sends the claim, one to fight opens the editor whose send
// fights it, done and locked ones ignore the tap.
TEST_F(EliteTrialViewTest, APassFightsOrClaimsByItsState) {
  Open();
  ASSERT_TRUE(view);
  TakeRequests();
  const size_t before = Sents().size();
  PassOf(11)->OnFunction(PassItem::PassKey);
  PassOf(14)->OnFunction(PassItem::PassKey);
  EXPECT_EQ(Sents().size(), before);
  PassOf(12)->OnFunction(PassItem::PassKey);
  EXPECT_EQ(Sents().back(), (Sent{PassClaimReq, 1, 12}));
  PassOf(13)->OnFunction(PassItem::PassKey);
  StepFrames(2);
  ASSERT_TRUE(editor);
  EXPECT_EQ(editor->EmbattleType(), static_cast<int32_t>(PveFightKind::EliteTrial));
  ASSERT_TRUE(editor->onSend);
  editor->onSend();
  EXPECT_EQ(Sents().back(), (Sent{PassFightReq, 1, 13}));
}

// A fight's passes wait for the return from the battle; once every pass is done the group's
// award can be claimed at once, and its key claims it.
TEST_F(EliteTrialViewTest, AFightAnswerWaitsAndTheLastPassMakesTheAwardClaimable) {
  Open();
  ASSERT_TRUE(view);
  Push(ResponseId::DungeonEliteTrial,
       Read(R"({"RespType": 2, "IsFight": 1, "EliteTrialInfoList": [{"Id": 13, "State": 2}]})"));
  StepFrames(2);
  EXPECT_EQ(PassOf(13)->Resp->State(), PassItem::Fightable);
  view->_OnCachePop();
  EXPECT_EQ(PassOf(13)->Resp->State(), PassItem::Done);
  view->_OnCachePop();

  view->OnFunction(View::GroupAwardKey);
  EXPECT_NE(Sents().back().reqType, GroupAwardReq);
  Push(
      ResponseId::DungeonEliteTrial,
      Read(
          R"({"RespType": 2, "EliteTrialInfoList": [{"Id": 12, "State": 2}, {"Id": 14, "State": 2}]})"));
  StepFrames(2);
  EXPECT_EQ(view->currentData->AwardState(), View::AwardClaimable);
  view->OnFunction(View::GroupAwardKey);
  EXPECT_EQ(Sents().back(), (Sent{GroupAwardReq, 1, 0}));
}

// A claimed and complete group queues the tip; when it closes the group leaves the menu and the
// menu is built again on the first group left. The server's record replaces the selected one,
// so the award does not stay claimable on the client.
TEST_F(EliteTrialViewTest, ACompleteGroupLeavesTheMenuWhenTheTipCloses) {
  Open();
  ASSERT_TRUE(view);
  view->currentData->SetAwardState(View::AwardClaimable);
  Push(
      ResponseId::DungeonEliteTrial,
      Read(
          R"({"RespType": 4, "DungeonEliteGroupList": [{"Map_id": 1, "Name": "The Yellow Turbans", "Num": 5, "MaxNum": 5, "AwardState": 2}]})"));
  StepFrames(2);
  EXPECT_EQ(AnimationTips(), 1);
  EXPECT_EQ(view->currentData->AwardState(), View::AwardClaimed);
  ASSERT_EQ(view->finishMenuItems.size(), 1u);

  app::GameEventManager::Instance()->Dispatch(resources::AnimationTip::kClosedEvent);
  StepFrames(40, 0.05);
  EXPECT_EQ(view->localCache.Count(), 3);
  EXPECT_FALSE(view->leaveRoutine);
  ASSERT_TRUE(view->currentData);
  EXPECT_EQ(view->currentData->Map_id(), 2);
  // The row the finished group faded out of shows the next group.
  for (const auto& item : view->eliteTrialMenuItems) {
    if (!item || !item->Object().ActiveSelf()) continue;
    Ref<ui::UIWidget> row = item->Object().GetComponent<ui::UIWidget>();
    ASSERT_TRUE(row);
    EXPECT_EQ(row->alpha(), 1.0f) << item->Resp->Name().Str();
  }
}

// A goto's extra id selects its group instead of the first; the keys without a goto do
// nothing and a goto runs through the screen manager.
TEST_F(EliteTrialViewTest, TheGotoPreselectsAGroupAndTheGotoKeysRunTheCommand) {
  Open(2);
  ASSERT_TRUE(view);
  ASSERT_TRUE(view->currentData);
  EXPECT_EQ(view->currentData->Map_id(), 2);
  view->OnFunction(View::GotoKey);
  EXPECT_EQ(Screens().GotoTexts().back(), R"({"Items":[{"Sid":69061}]})");
  view->_gotoStr.clear();
  const size_t gotos = Screens().GotoTexts().size();
  view->OnFunction(View::GotoKey);
  view->OnFunction(View::LeaveAndGotoKey);
  EXPECT_EQ(Screens().GotoTexts().size(), gotos);
}

// Four passes do not fit the well. A press anywhere on a pass lands on the pass, not on a list
// of the screen under this one (the activities' trials open it), and a drag scrolls them so
// that the last one comes into view.
TEST_F(EliteTrialViewTest, APassTakesTheDragThatScrollsThePasses) {
  Open();
  ASSERT_TRUE(view);
  Ref<PassItem> first = PassOf(11);
  ASSERT_TRUE(first);
  Ref<ui::UIWidget> picture = first->Object().GetComponentInChildren<ui::UITexture>();
  ASSERT_TRUE(picture);
  const glm::vec2 from = vt::testing::ScreenMiddle(Camera(), *picture);
  Ref<engine::SceneObject> hit = ui::UICamera::RaycastAll(from);
  EXPECT_TRUE(hit && hit.Get() == &first->Object())
      << "the press lands on " << (hit ? hit->Name() : std::string("nothing"));
  Player().Drag(from, from + glm::vec2(0, 200), 8);
  StepFrames(30);
  EXPECT_GT(vt::testing::ScreenMiddle(Camera(), *picture).y, from.y + 100)
      << "the passes follow the drag";
}

}  // namespace
}  // namespace vt::pve
