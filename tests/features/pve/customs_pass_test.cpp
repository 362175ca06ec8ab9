#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/components/vt_ref_data_base_extension.h"
#include "features/army/formation/formation_editor_settings.h"
#include "features/army/formation/vtq_battle_array_panel.h"
#include "features/pve/anecdote/anecdote_view.h"
#include "features/pve/customs_pass/anecdote_customs_pass_queue_view.h"
#include "features/pve/customs_pass/anecdote_customs_pass_view.h"
#include "features/pve/fight/pve_fight.h"
#include "features/pve/grotto/grotto_challenge_view.h"
#include "protocol/combat/customs_pass.h"
#include "protocol/runtime/record_json.h"
#include "resources/dialogs/dialog_mgr.h"
#include "support/feature_test.h"
#include "support/log_expectations.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/generals/role_surfaces.h"

namespace vt::pve {
namespace {

using messages::ChimenCheckpointInfo;
using messages::RequestId;
using messages::ResponseId;
using messages::VTQ_ChimenRequest;
using messages::VTQ_ChimenResponse;
using messages::VTQ_MedalRequest;
using messages::VTQ_MedalResponse;
using Pass = AnecdoteCustomsPassView;
using PassQueue = AnecdoteCustomsPassQueueView;

template <class Reply>
Ptr<Reply> Read(const std::string& json) {
  auto reply = MakePtr<Reply>();
  protocol::RecordJson::Read(json, *reply);
  return reply;
}

// `count` checkpoints of chapter 21, the first `passed` won, the next one open, each with
// `perCheckpoint` enemy generals.
std::string Checkpoints(int count, int passed, int perCheckpoint = 1) {
  std::string json = "[";
  for (int i = 1; i <= count; ++i) {
    const int state = i <= passed ? 2 : (i == passed + 1 ? 1 : 0);
    std::string generals;
    for (int g = 0; g < perCheckpoint; ++g) {
      if (g) generals += ", ";
      generals += "\"" + std::to_string(190100 + i * 10 + g) + "\": \"General " +
                  std::to_string(i) + "-" + std::to_string(g) + "\"";
    }
    if (i > 1) json += ", ";
    json += "{\"Id\": " + std::to_string(i) +
            ", \"ChimenId\": 21, \"State\": " + std::to_string(state) +
            ", \"EventDesc\": \"Event " + std::to_string(i) +
            "\", \"ConditionDesc\": \"Condition " + std::to_string(i) +
            "\", \"ConditionStr\": \"\", \"GeneralMap\": {" + generals + "}}";
  }
  return json + "]";
}

class CustomsPassTest : public vt::testing::FeatureTest {
 protected:
  CustomsPassTest() {
    AnecdoteItem::Describe(Scene().Registry());
    AnecdoteView::Describe(Scene().Registry());
    AnecdoteSeniorListView::Describe(Scene().Registry());
    Pass::Describe(Scene().Registry());
    PassQueue::Describe(Scene().Registry());
    GrottoChallengeView::Describe(Scene().Registry());
    army::VTQBattleArrayPanel::Describe(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    Openable(army::kFormationEditorScene, [this] {
      editor = OpenScreen<army::VTQBattleArrayPanel>(army::kFormationEditorScene, nullptr);
    });
    for (int scene : {Pass::kSceneId, PassQueue::kSceneId}) {
      Openable(scene, [this, scene] {
        auto row = Row(scene, {});
        row->SetCacheInMemory(1);
        OpenTemplate(scene, vt::testing::PackedTemplate(scene), row);
      });
    }
    SetText(Pass::kAllPassedText, "Every pass is won");
    resources::DialogMgr::Instance()->SetPriority(resources::DialogMgr::kPoppingPriority);
  }
  ~CustomsPassTest() override { vt::testing::PackedComponents::Uninstall(); }

  template <class View>
  Ref<View> OpenChapters(int sceneId, ResponseId responseId, const std::string& cards) {
    auto view = RefCast<View>(
        OpenTemplate(sceneId, vt::testing::PackedTemplate(sceneId), Row(sceneId, {responseId})));
    StepFrames(2);
    if (responseId == ResponseId::Chimen) {
      Push(responseId,
           Read<VTQ_ChimenResponse>(R"({"RespType": 0, "ChimenInfoList": )" + cards + "}"));
    } else {
      Push(responseId,
           Read<VTQ_MedalResponse>(R"({"RespType": 0, "ChimenInfoList": )" + cards + "}"));
    }
    StepFrames(3);
    return view;
  }
  // A chapter screen of code 212 whose open card has opened its passes.
  Ref<Pass> OpenPasses() {
    chapters = OpenChapters<AnecdoteView>(
        AnecdoteView::kSceneId, ResponseId::Chimen,
        R"([{"ChimenId": 21, "Name": "Changban", "State": 1, "UnlockDesc": ""}])");
    chapters->items[0]->OnFunction(AnecdoteItem::EnterKey);
    StepFrames(2);
    return RefCast<Pass>(Screens().TopScene());
  }
  void PushPasses(int respType, const std::string& checkpoints) {
    Push(ResponseId::Chimen,
         Read<VTQ_ChimenResponse>("{\"RespType\": " + std::to_string(respType) +
                                  ", \"ChimenCheckpointInfoList\": " + checkpoints + "}"));
    StepFrames(2);
  }
  void PushMedal(int respType, const std::string& checkpoints) {
    Push(ResponseId::Medal,
         Read<VTQ_MedalResponse>("{\"RespType\": " + std::to_string(respType) +
                                 ", \"ChimenCheckpointInfoList\": " + checkpoints + "}"));
  }
  int ActiveItems(const Pass& pass) {
    return static_cast<int>(std::count_if(pass.items.begin(), pass.items.end(), [](auto& item) {
      return item && item->Object().ActiveSelf();
    }));
  }
  int AnimationTips() {
    const auto& queued = resources::DialogMgr::Instance()->Items();
    return static_cast<int>(std::count_if(queued.begin(), queued.end(), [](auto& item) {
      return item && item->componentId == resources::DialogMgr::kAnimationTip;
    }));
  }
  static bool Shown(core::IVTRefData& table, int id) {
    return core::VTRefDataBaseExtension::GetVisible(table, id, true);
  }
  static std::string Text(core::IVTRefData& table, int id) {
    const std::string* text = ui::VTRefDataExtension::GetText(table, id);
    return text ? *text : std::string();
  }

  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
  Ref<AnecdoteView> chapters;
  Ref<army::VTQBattleArrayPanel> editor;
};

// The card opens the passes with its code and name, then asks for them; at most eight show, and
// a later answer for the chapter redraws the same items instead of adding a second set.
TEST_F(CustomsPassTest, TheOneListPassesShowEightCheckpointsOnce) {
  Ref<Pass> pass = OpenPasses();
  ASSERT_TRUE(pass);
  EXPECT_EQ(pass->ReqCode, AnecdoteView::REQCODE);
  EXPECT_EQ(Text(*pass->RefData(), Pass::TitleLabel), "Changban");
  auto asked = Requests<VTQ_ChimenRequest>(RequestId::Chimen).back();
  EXPECT_EQ(asked->ReqType(), CheckpointsReq);
  EXPECT_EQ(asked->ChimenId(), 21);

  PushPasses(CheckpointsReq, Checkpoints(10, 2));
  EXPECT_EQ(ActiveItems(*pass), Pass::kMaxItems);
  PushPasses(CheckpointsReq, Checkpoints(3, 0));
  EXPECT_EQ(pass->items.size(), static_cast<size_t>(Pass::kMaxItems));
  EXPECT_EQ(ActiveItems(*pass), 3);
  // The looks by state: the open one shows both parts, a later one its cover only.
  EXPECT_TRUE(Shown(*pass->items[0]->RefData(), AnecdoteCustomsPassItem::OpenLook));
  EXPECT_FALSE(Shown(*pass->items[1]->RefData(), AnecdoteCustomsPassItem::OpenLook));
  EXPECT_TRUE(Shown(*pass->items[1]->RefData(), AnecdoteCustomsPassItem::NotPassedLook));
}

// Only the open checkpoint takes a tap: its conditions come up with its generals (a name with
// '&' cut there), and their fight button opens the editor, whose send asks for this
// checkpoint's fight under the chapter's code.
TEST_F(CustomsPassTest, TheOpenCheckpointsConditionsStartItsFight) {
  // The portraits' atlases are not loaded here.
  vt::testing::ExpectLoggedError portraits("Not found cache generalIcon");
  Ref<Pass> pass = OpenPasses();
  ASSERT_TRUE(pass);
  PushPasses(CheckpointsReq,
             R"([{"Id": 1, "ChimenId": 21, "State": 2},
                 {"Id": 2, "ChimenId": 21, "State": 1, "EventDesc": "The bridge", "ConditionDesc": "Three riders",
                  "GeneralMap": {"190105": "Cao Chun&the Tiger", "190106": "Wen Pin"}}])");
  pass->items[0]->OnFunction();
  StepFrames(2);
  EXPECT_FALSE(pass->RefData()->GetElement<AnecdoteCustomsPassConditionPanel>());
  pass->items[1]->OnFunction();
  StepFrames(3);
  Ref<AnecdoteCustomsPassConditionPanel> panel;
  if (engine::Transform* mount = pass->RefData()->GetEngineElementTransform(Pass::PanelMount)) {
    if (mount->ChildCount() > 0)
      panel = mount->GetChild(0).Object().GetComponent<AnecdoteCustomsPassConditionPanel>();
  }
  ASSERT_TRUE(panel);
  EXPECT_EQ(Text(*panel->RefData(), AnecdoteCustomsPassConditionPanel::EventLabel), "The bridge");
  EXPECT_EQ(Text(*panel->RefData(), AnecdoteCustomsPassConditionPanel::ConditionLabel),
            "Three riders");
  std::vector<std::string> names;
  if (engine::Transform* list = panel->RefData()->GetEngineElementTransform(
          AnecdoteCustomsPassConditionPanel::GeneralList)) {
    for (int i = 0; i < list->ChildCount(); ++i) {
      if (auto cell = list->GetChild(i).Object().GetComponent<ui::VTRefData>())
        names.push_back(Text(*cell, ui::PlayerPotoItem::NameLabel));
    }
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Cao Chun", "Wen Pin"}));

  panel->OnFunction();
  StepFrames(2);
  ASSERT_TRUE(editor);
  EXPECT_EQ(editor->EmbattleType(), static_cast<int32_t>(PveFightKind::Chapter));
  ASSERT_TRUE(editor->onSend);
  editor->onSend();
  auto fight = Requests<VTQ_ChimenRequest>(RequestId::Chimen).back();
  EXPECT_EQ(fight->ReqType(), FightReq);
  EXPECT_EQ(fight->ChimenId(), 21);
  EXPECT_EQ(fight->Id(), 2);
}

// A code without chapter fights opens no editor: its send would go nowhere.
TEST(ChapterFightKind, OnlyTheTwoChapterCodesFight) {
  const FightKindByCode kinds = ChapterFightKinds();
  EXPECT_EQ(ChapterFightKind(kinds, 212), static_cast<int32_t>(PveFightKind::Chapter));
  EXPECT_EQ(ChapterFightKind(kinds, 230), static_cast<int32_t>(PveFightKind::SeniorChapter));
  EXPECT_EQ(ChapterFightKind(kinds, 202), 0);
  EXPECT_EQ(ChapterFightKind(kinds, 0), 0);
}

// A fight result redraws the items; once every checkpoint is won the flourish plays and the
// screen leaves; back from the battle with all won, the tip is queued.
TEST_F(CustomsPassTest, TheLastWinClosesThePassesAndTheReturnTellsIt) {
  Ref<Pass> pass = OpenPasses();
  ASSERT_TRUE(pass);
  PushPasses(CheckpointsReq, Checkpoints(3, 1));
  PushPasses(FightReq,
             R"([{"Id": 2, "ChimenId": 21, "State": 2}, {"Id": 3, "ChimenId": 21, "State": 1}])");
  EXPECT_TRUE(Shown(*pass->items[2]->RefData(), AnecdoteCustomsPassItem::OpenLook));
  EXPECT_EQ(Screens().TopScene().Get(), static_cast<ui::IVTSceneViewer*>(pass.Get()));

  pass->_OnCachePop();
  EXPECT_EQ(AnimationTips(), 0);
  PushPasses(FightReq, Checkpoints(3, 3));
  pass->_OnCachePop();
  EXPECT_EQ(AnimationTips(), 1);
  StepFrames(60);
  EXPECT_NE(Screens().TopScene().Get(), static_cast<ui::IVTSceneViewer*>(pass.Get()));
}

// The queue of the senior-capable passes: the open checkpoint and those after it, one node a
// frame, twenty at most; the rest wait. With fewer, the empty nodes are cleared and all placed.
TEST_F(CustomsPassTest, TheGeneralQueueFillsTwentyNodesAFrameEach) {
  struct Case {
    int checkpoints;
    int perCheckpoint;
    size_t left;
  } cases[] = {{5, 5, 5}, {1, 4, 0}};
  for (const Case& c : cases) {
    auto view = RefCast<PassQueue>(
        OpenTemplate(PassQueue::kSceneId, vt::testing::PackedTemplate(PassQueue::kSceneId)));
    ASSERT_TRUE(view);
    StepFrames(1);
    // The first of the checkpoints is won: the queue starts at the second.
    List<Ptr<ChimenCheckpointInfo>> list =
        Read<VTQ_ChimenResponse>("{\"RespType\": 1, \"ChimenCheckpointInfoList\": " +
                                 Checkpoints(c.checkpoints + 1, 1, c.perCheckpoint) + "}")
            ->ChimenCheckpointInfoList();
    view->Init(list, AnecdoteType::AnecdoteSenior);
    ASSERT_TRUE(view->current);
    EXPECT_EQ(view->current->Id(), 2);
    EXPECT_TRUE(Shown(*view->RefData(), PassQueue::SeniorLook));
    EXPECT_FALSE(Shown(*view->RefData(), PassQueue::NormalLook));
    EXPECT_EQ(Text(*view->RefData(), PassQueue::EventLabel), "Event 2");
    StepFrames(25);
    EXPECT_EQ(view->generals.size(), c.left) << c.checkpoints;
    auto name = [&](int node) {
      engine::Transform* at = view->RefData()->GetEngineElementTransform(node);
      if (!at || at->ChildCount() == 0) return std::string("-");
      auto cell = at->GetChild(0).Object().GetComponent<ui::VTRefData>();
      return cell && Shown(*cell, PassQueue::NameLabel) ? Text(*cell, PassQueue::NameLabel)
                                                        : std::string("hidden");
    };
    EXPECT_EQ(name(1), "General 2-0");
    EXPECT_EQ(name(6), c.checkpoints * c.perCheckpoint >= 6 ? "hidden" : "-");
    view->OnBack();
    StepFrames(5);
  }
}

// A medal answer reaches the open passes: a result of 66 copies the states and advances to the
// next open checkpoint; one whose open checkpoint is still the current changes nothing; the last
// win plays the all-won timeline and keeps the last checkpoint. The fight key sends the type.
TEST_F(CustomsPassTest, SeniorResultsAdvanceTheQueue) {
  auto medals = OpenChapters<AnecdoteSeniorListView>(
      AnecdoteSeniorListView::kSceneId, ResponseId::Medal,
      R"([{"ChimenId": 21, "Name": "Changban", "State": 1, "UnlockDesc": ""}])");
  ASSERT_TRUE(medals);
  medals->items[0]->OnFunction(AnecdoteItem::EnterKey);
  StepFrames(2);
  Ref<PassQueue> pass = RefCast<PassQueue>(Screens().TopScene());
  ASSERT_TRUE(pass);
  EXPECT_EQ(pass->Title(), "Changban");
  PushMedal(CheckpointsReq, Checkpoints(3, 0, 2));
  StepFrames(8);
  ASSERT_TRUE(pass->current);
  EXPECT_EQ(pass->current->Id(), 1);

  PushMedal(medals->kFightAtOnce, Checkpoints(3, 0, 2));
  StepFrames(2);
  EXPECT_EQ(pass->current->Id(), 1);
  PushMedal(medals->kFightAtOnce, R"([{"Id": 1, "State": 2}, {"Id": 2, "State": 1}])");
  StepFrames(60);
  EXPECT_EQ(pass->current->Id(), 2);
  EXPECT_EQ(pass->checkpointInfos.Count(), 2);
  EXPECT_EQ(Text(*pass->RefData(), PassQueue::EventLabel), "Event 2");

  pass->OnFunction(PassQueue::FightKey);
  StepFrames(2);
  ASSERT_TRUE(editor);
  EXPECT_EQ(editor->EmbattleType(), static_cast<int32_t>(PveFightKind::SeniorChapter));
  editor->onSend();
  auto fight = Requests<VTQ_MedalRequest>(RequestId::Medal).back();
  EXPECT_EQ(fight->ReqType(), FightReq);
  EXPECT_EQ(fight->Id(), 2);
  EXPECT_EQ(fight->Type(), 0);

  PushMedal(FightReq, R"([{"Id": 2, "State": 2}, {"Id": 3, "State": 2}])");
  pass->_OnCachePop();
  StepFrames(2);
  EXPECT_EQ(pass->current->Id(), 2);
}

}  // namespace
}  // namespace vt::pve
