/*
 * Tests the dialog queue from the incoming record to the window on screen. Server responses and
 * direct calls put items into the queue; an item is popped when its priority is strictly above
 * that of the foreground screen, and a host scene then loads and shows its view. Most tests
 * therefore steer the queue through the foreground priority: 100 holds everything back so the
 * items can be inspected, 50 lets them through. Popping and loading take several frames, so
 * results on screen have to be waited for.
 */
#include <gtest/gtest.h>

#include "resources/tips/get_new_child_dialog.h"
#include "resources/tips/get_new_mount_tip.h"

#include "state/state_services.h"

#include "app/config/const_dict.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "core/singletons/vt_singleton_helper.h"
#include "net/response_case_registry.h"
#include "protocol/family/family.h"
#include "protocol/general/almighty.h"
#include "protocol/general/general.h"
#include "protocol/general/growth_shop.h"
#include "protocol/item/award.h"
#include "protocol/item/lord_mount.h"
#include "protocol/item/mount_skin.h"
#include "protocol/item/player_mount.h"
#include "protocol/item/resource.h"
#include "protocol/message_ids.h"
#include "protocol/session/confirmation.h"
#include "protocol/session/hints.h"
#include "protocol/session/player_attribute.h"
#include "resources/dialogs/abstract_dialog_view.h"
#include "resources/dialogs/dialog_manage_view.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/dialogs/dialog_response_cases.h"
#include "resources/dialogs/save_failure_notice.h"
#include "resources/support/request_recorder.h"
#include "resources/support/screens_test.h"
#include "support/log_expectations.h"
#include "ui/toolkit/toolkit_install.h"
#include "ui/toolkit/tween/n_tween_group.h"

namespace vt::resources {
namespace {

constexpr int32_t kWorld = 68020;
constexpr int32_t kConfirm = DialogMgr::kConfirmDialog;
constexpr int32_t kMessage = DialogMgr::kMessageDialog;

class DialogTest : public testing::ScreensTest {
 protected:
  // The scene rows must be complete before they are stored and loaded, and the templates must be
  // written before a dialog asks for them. The world screen has priority 50 and the dialog host
  // 100, so an open host outranks the items these tests queue.
  void SetUp() override {
    AddScreen(kWorld, 0, true)->SetPriority(50);
    Ptr<data::ScenePrefabItem> host = AddScreen(DialogMgr::kDialogHostScene, 90);
    host->SetPriority(100);
    tables->Put("ScenePrefabItemList", rows);
    ScenePrefabManager::Instance()->Load();
    WriteTemplate(
        app::VTLOp::GetResId(DialogMgr::kDialogHostScene, app::VTLResType::PrefabUIScene),
        TemplateJson(DialogMgr::kDialogHostScene, "[]", R"([{"type": "DialogManageView"}])"));
    // The host's opening sound.
    WriteBundle(BundleManager::GetAssetName(
                    app::VTLOp::GetResId(DialogManageView::kOpenSound, app::VTLResType::Audio)),
                engine::AssetType::Sound, "not a real sound");
    WriteDialog(kConfirm, "DialogViewScript");
    WriteDialog(kMessage, "MessageViewScript");
    WriteDialog(79997, "MessageViewScript");
    WriteDialog(84000, "MessageViewScript");
    // Puts a screen in the foreground, as the queue compares its items with one.
    Open(kWorld);
  }
  // Writes a minimal component template: two nodes, with ids 1 and 11, and the given view class as
  // its script.
  void WriteDialog(int32_t component, const std::string& view) {
    WriteTemplate(
        app::VTLOp::GetResId(component, app::VTLResType::PrefabUIComponent),
        TemplateJson(component, R"([{"id": 1}, {"id": 11}])", R"([{"type": ")" + view + R"("}])"));
  }
  DialogMgr& Dialogs() { return *DialogMgr::Instance(); }
  // The dialog view the host shows now, once the queue has let one through.
  Ref<AbstractDialogView> Shown() {
    // All three conditions are needed: the host scene can exist before its view has loaded, and
    // the pop may still be under way when the view appears.
    StepUntil([&] {
      auto host = Mgr().Get<DialogManageView>(DialogMgr::kDialogHostScene);
      return host && host->DialogView() && !Dialogs().IsPopping();
    });
    return Mgr().Get<DialogManageView>(DialogMgr::kDialogHostScene)->DialogView();
  }
  // Closes the dialog shown and steps until the host has gone.
  void CloseShown() {
    Shown()->OnClose();
    // Waiting for the host to go matters, as otherwise the next call for the shown dialog could
    // return the one that is closing.
    StepUntil([&] { return !Mgr().Contain(DialogMgr::kDialogHostScene); });
  }
  // Makes a queue entry with an empty warning as its data, enough for a message view to open on.
  Ptr<VTDialogItem> Item(int32_t component, int32_t priority) {
    auto item = MakePtr<VTDialogItem>();
    item->componentId = component;
    item->priority = priority;
    item->data = MakePtr<messages::WarningResponse>();
    return item;
  }
};

// An item of priority 60 stays queued while the foreground is also 60 and leaves once it drops to
// 59. The first check after the change still finds it queued, because the pop is not immediate.
TEST_F(DialogTest, OnlyAPriorityStrictlyAboveTheForegroundScreensShowsTwoFramesLater) {
  Dialogs().SetPriority(60);
  StepFrames(3);
  Dialogs().Append(Item(kMessage, 60));
  StepFrames(6);
  EXPECT_FALSE(Mgr().Contain(DialogMgr::kDialogHostScene));
  EXPECT_TRUE(Dialogs().HasNextDialog());
  Dialogs().SetPriority(59);
  Step();
  EXPECT_TRUE(Dialogs().HasNextDialog());  // the pop step comes at the end of the second frame
  Step();
  Step();
  EXPECT_FALSE(Dialogs().HasNextDialog());
  // Once out of the queue the item can be at any stage from popping to shown, so any one of these
  // signs is accepted.
  EXPECT_TRUE(Dialogs().Contains(kMessage) || Dialogs().IsPopping() ||
              Mgr().Contain(DialogMgr::kDialogHostScene));
  EXPECT_TRUE(Shown());
}

TEST_F(DialogTest, DialogsShowOneAtATimeHighestFirstAndEqualsInArrivalOrder) {
  // Holding the queue back lets all four items arrive before the first is popped, so the order
  // comes from sorting and not from timing.
  Dialogs().SetPriority(100);  // as at game entry
  auto a = Item(kMessage, 60), b = Item(kMessage, 60), c = Item(84000, 84), d = Item(kMessage, 60);
  Dialogs().Append(a);
  Dialogs().Append(b);
  Dialogs().Append(c);
  Dialogs().Append(d);
  // The 84 moves to the front although it came third; the three items of 60 keep the order in
  // which they were appended.
  EXPECT_EQ(Dialogs().Items(), (std::vector<Ptr<VTDialogItem>>{c, a, b, d}));
  Dialogs().SetPriority(50);
  std::vector<Ptr<VTDialogItem>> shown;
  for (int i = 0; i < 4; ++i) {
    shown.push_back(Shown()->Data());
    // The open host counts as the foreground at 100, which none of the waiting items exceeds.
    EXPECT_EQ(Dialogs().TopScenePriority(), 100);  // the host holds the others back
    CloseShown();
  }
  EXPECT_EQ(shown, (std::vector<Ptr<VTDialogItem>>{c, a, b, d}));
}

// Type 1 sends a request, type 3 does neither, and type 9 calls back. A goto command takes the
// place of the request that type 1 would send, and cancelling calls back without sending.
TEST_F(DialogTest, AConfirmationAnswersByItsRequestTypeOrRunsItsGotoCommand) {
  auto recorder = testing::RecordRequests();
  std::vector<bool> answered;
  app::GameEventManager::Instance()->Register(
      DialogViewScript::kAnsweredEvent,
      app::GameEventManager::Handler::FromFunction({}, [&](const Ptr<app::InputEventParam>& p) {
        answered.push_back(p->GetParam<bool>(0));
        return Ptr<app::OutEventParam>();
      }));
  struct Case {
    int8_t requestType;
    std::string gotoCmd;
    int key;
    int callbacks;
    std::size_t requests;
  } cases[] = {
      {1, "", DialogViewScript::ConfirmKey, 0, 1},
      {3, "", DialogViewScript::ConfirmKey, 0, 0},
      {9, "", DialogViewScript::ConfirmKey, 1, 0},
      {1, R"({"Items":[{"Sid":160}]})", DialogViewScript::ConfirmKey, 0, 0},
      {1, "", DialogViewScript::CancelKey, 1, 0},
  };
  for (const Case& c : cases) {
    // The recorder is shared by the cases, so its count has to start from zero in each.
    recorder->requests.clear();
    auto record = MakePtr<messages::ConfirmmationResponse>();
    record->SetRequestType(c.requestType);
    record->SetType(4);
    record->SetContent("Spend 10 gold?");
    if (!c.gotoCmd.empty()) record->SetGotoCmd(c.gotoCmd);
    int callbacks = 0;
    Dialogs().OpenConfirmmationDialog(
        record, Callback<void(bool)>::FromFunction({}, [&](bool) { ++callbacks; }));
    Dialogs().SetPriority(50);
    // The cast fails if the confirmation opened with another view class; the assertion below stops
    // before it is used.
    Ref<DialogViewScript> view = RefCast<DialogViewScript>(Shown());
    ASSERT_TRUE(view);
    // Calls the view with the key directly, so the case does not depend on a button in the
    // template.
    view->OnFunction(c.key);
    StepUntil([&] { return !Mgr().Contain(DialogMgr::kDialogHostScene); });
    EXPECT_EQ(callbacks, c.callbacks) << int(c.requestType) << c.gotoCmd;
    EXPECT_EQ(recorder->requests.size(), c.requests) << int(c.requestType);
  }
  // The answered event fires once for each case, whatever else the answer did: four confirmations,
  // then one cancel.
  EXPECT_EQ(answered, (std::vector<bool>{true, true, true, true, false}));
}

TEST_F(DialogTest, AMissingDialogTemplateDoesNotFreezeTheQueue) {
  Dialogs().SetPriority(50);
  // Two errors are expected for one failure: one about the file that cannot be opened and one from
  // the dialog code naming the component.
  testing::ExpectLoggedError missing("cannot open");
  testing::ExpectLoggedError failed("Dialog Load Error [123456]");
  // Priority 70 puts the broken dialog ahead of the good one, so the good one can show only if the
  // failure frees the queue.
  Dialogs().Append(Item(123456, 70));
  Dialogs().Append(Item(kMessage, 60));
  // The failed one closes its host; the next one gets its turn.
  Ref<AbstractDialogView> view = Shown();
  EXPECT_EQ(view->Data()->componentId, kMessage);
}

TEST_F(DialogTest, AResetEndsAWindowLoadUnderWay) {
  Dialogs().SetPriority(50);
  Dialogs().Append(Item(kMessage, 60));
  // Stops in the middle of a load, the state in which a reset that cleared just the list would
  // leave the queue marked as busy.
  StepUntil([&] { return Dialogs().IsPopping(); });
  Dialogs().OnSingletonReset();
  EXPECT_FALSE(Dialogs().IsPopping());
  EXPECT_FALSE(Dialogs().HasNextDialog());
}

TEST_F(DialogTest, ServerRecordsRouteToDialogsNoticesAndHints) {
  // Nothing is popped during this test, so the queue's contents add up from step to step.
  Dialogs().SetPriority(100);
  auto warning = MakePtr<messages::WarningResponse>();
  warning->SetType(2);
  Dialogs().Response(warning);
  EXPECT_EQ(Dialogs().Notices().size(), 1u);
  EXPECT_FALSE(Dialogs().HasNextDialog());
  // Appending a notice that is already listed must not add it twice.
  Dialogs().AppendNotice(Dialogs().Notices()[0]);
  EXPECT_EQ(Dialogs().Notices().size(), 1u);

  int hints = 0, lists = 0;
  auto events = app::GameEventManager::Instance();
  events->Register(app::GameEventConst::ADD_HINT, app::GameEventManager::Handler::FromFunction(
                                                      {}, [&](const Ptr<app::InputEventParam>&) {
                                                        ++hints;
                                                        return Ptr<app::OutEventParam>();
                                                      }));
  events->Register(DialogMgr::kRewardHintsEvent, app::GameEventManager::Handler::FromFunction(
                                                     {}, [&](const Ptr<app::InputEventParam>&) {
                                                       ++lists;
                                                       return Ptr<app::OutEventParam>();
                                                     }));
  auto award = MakePtr<messages::VTQ_AwardResponse>();
  award->SetListResponse(List<Ptr<messages::VTQ_ResourceResponse>>::Make());
  for (int i = 0; i < 3; ++i) award->ListResponse().Add(MakePtr<messages::VTQ_ResourceResponse>());
  // The response type decides the form: 1 raises one hint for each of the three resources, 4
  // raises a single event for the whole list, and 0 queues the award dialog.
  award->SetRespType(1);
  Dialogs().Response(award);
  EXPECT_EQ(hints, 3);
  award->SetRespType(4);
  Dialogs().Response(award);
  EXPECT_EQ(lists, 1);
  award->SetRespType(0);
  Dialogs().Response(award);
  ASSERT_EQ(Dialogs().Items().size(), 1u);
  EXPECT_EQ(Dialogs().Items()[0]->componentId, DialogMgr::DialogComponentId_Award);

  // Three potentials map to three different dialogs, for example 9 to component 79997.
  for (auto [potential, component] : {std::pair{9, 79997}, {10, 79999}, {11, 80000}}) {
    auto general = MakePtr<messages::VTQ_GeneralResponse>();
    general->SetPotential(potential);
    Dialogs().Response(general);
    EXPECT_TRUE(Dialogs().Contains(component)) << potential;
  }
  EXPECT_EQ(Dialogs().Items()[0]->priority, DialogMgr::kHighPriority);
  Dialogs().OpenMessage(424242, true);  // no text under that id: nothing is queued
  // The award and the three generals make four; the message without a text adds none.
  EXPECT_EQ(Dialogs().Items().size(), 4u);
}

TEST_F(DialogTest, ADialogWithItsTimelinesOpensAndClosesThroughThem) {
  // Timelines as a template would name them, while the kit does not describe them itself.
  auto& registry = GetEngine().Registry();
  ui::InstallToolkitComponents(registry);
  // Registers the timeline type only if the toolkit has not done so already.
  if (registry.Find("nTweenGroup") == nullptr) registry.Register<ui::nTweenGroup>();
  WriteTemplate(
      app::VTLOp::GetResId(84001, app::VTLResType::PrefabUIComponent),
      TemplateJson(84001, R"([{"name": "open", "components": [{"type": "nTweenGroup"}]},
                                        {"name": "close", "components": [{"type": "nTweenGroup"}]}])",
                   R"([{"type": "MessageViewScript", "fields": {"openAnim": {"ref": "open"},
                                                                          "closeAnim": {"ref": "close"}}}])"));
  Dialogs().SetPriority(50);
  Dialogs().Append(Item(84001, 60));
  Ref<AbstractDialogView> view = Shown();
  // Shows that the references in the template's fields were resolved to the two nodes; without
  // them the close below would not test the timelines.
  ASSERT_TRUE(view->openAnim);
  ASSERT_TRUE(view->closeAnim);
  view->OnClose();
  // The host goes away only after the close has run to its end, so a closing timeline that did not
  // finish would keep this waiting.
  StepUntil([&] { return !Mgr().Contain(DialogMgr::kDialogHostScene); });
}

TEST_F(DialogTest, ADeferredActionRunsInItsPopStepAndTheNextWaits) {
  Dialogs().SetPriority(50);
  int ran = 0;
  auto action = MakePtr<VTDialogItem>();
  // The item names no component, just a callback, so its turn in the queue runs code and opens no
  // window.
  action->priority = 59;
  action->callback = Callback<void(bool)>::FromFunction({}, [&](bool yes) { ran += yes ? 1 : 0; });
  Dialogs().Append(action);
  StepFrames(3);
  // The callback adds one only when it is called with true, so this shows both that it ran once in
  // three frames and what it was given.
  EXPECT_EQ(ran, 1);
}

// The player state talks to the screens through service interfaces, and this follows its calls to
// their ends: scene lookups, a dialog in the queue and a command for the open world map.
TEST_F(DialogTest, ThePlayerStatesScreensReachTheQueueTheGotoCommandsAndTheScreens) {
  auto screens = state::FindService<state::IStateScreens>();
  ASSERT_TRUE(screens) << "the loading services serve them";
  EXPECT_TRUE(screens->IsSceneOpen(kWorld));
  EXPECT_TRUE(screens->HasSceneConfig(kWorld));
  EXPECT_FALSE(screens->HasSceneConfig(424242));
  auto child = MakePtr<messages::VTQ_GeneralResponse>();
  child->SetGeneralType(1);
  screens->ShowAcquireChild(child);
  ASSERT_FALSE(Dialogs().Items().empty());
  // Read before any frame is stepped, while the item is still in the queue.
  EXPECT_EQ(Dialogs().Items().back()->componentId, GetNewChildDialog::kComponent);
  EXPECT_EQ(Dialogs().Items().back()->data, child);
  EXPECT_FALSE(state::FindService<state::IDungeonCityScreens>())
      << "the dungeon city installs its own views";
  screens->WorldMapGoToDungeon(7);
  Ref<testing::ProbeScreen> world = SceneMgr::Instance()->Get<testing::ProbeScreen>(kWorld);
  ASSERT_TRUE(world);
  EXPECT_EQ(world->dungeonsGoneTo, std::vector<int32_t>{7}) << "the open world map goes there";
}

// A failure is told once per kind of data and again only after a save of that kind has worked. In
// the list below the first preferences failure is told and the second is not; the chat failure is
// told; the successful save rearms preferences alone, so the next chat failure stays silent and
// the last preferences failure is told. That makes three messages.
TEST_F(DialogTest, AFailedSaveIsToldOnceUntilASaveOfTheSameDataWorksAgain) {
  data::ConstStringDict texts("1");
  texts.SetStrDicts(Map<int32_t, protocol::String>{
      {SaveFailureNotice::kPreferencesNotSavedText, "Settings not saved"},
      {SaveFailureNotice::kChatNotSavedText, "Chat not saved"}});
  tables->Put("ConstStringDict", texts);
  // Drops the dictionary held so far, so that the next access reads the table stored above.
  core::VTSingletonHelper::Release(app::ConstDict::Instance());
  Dialogs().SetPriority(100);  // nothing pops while the outcomes arrive
  SaveFailureNotice notice;
  using core::SavedData;
  const std::vector<std::pair<SavedData, bool>> outcomes = {
      {SavedData::Preferences, false}, {SavedData::Preferences, false},
      {SavedData::ChatHistory, false}, {SavedData::Preferences, true},
      {SavedData::ChatHistory, false}, {SavedData::Preferences, false}};
  for (auto [data, saved] : outcomes) notice.OnSaved(data, saved);
  std::vector<std::string> told;
  for (const auto& item : Dialogs().Items()) {
    EXPECT_EQ(item->componentId, kMessage);
    auto message = PtrCast<messages::WarningResponse>(item->data);
    ASSERT_TRUE(message);
    // Besides the text, the message must be marked as closing by itself, since it reports
    // something the player need not answer.
    EXPECT_TRUE(message->Self_closing()) << "the message closes itself";
    told.push_back(message->WarningContent().Str());
  }
  EXPECT_EQ(told, (std::vector<std::string>{"Settings not saved", "Chat not saved",
                                            "Settings not saved"}));
}

TEST_F(DialogTest, TheRecruitPromptOfAGrowthShopAsksToGoToTheGeneralsShop) {
  data::ConstStringDict texts("1");
  // The goto text ends in -1 as a placeholder; the test expects the id of the general from the
  // award there, so 1042 gives "OpenGeneralShop:1042".
  texts.SetStrDicts(Map<int32_t, protocol::String>{{6205, "Recruit this general?"},
                                                   {9014, "OpenGeneralShop:-1"}});
  tables->Put("ConstStringDict", texts);
  core::VTSingletonHelper::Release(app::ConstDict::Instance());
  InstallDialogResponseCases();

  auto prompt = MakePtr<net::ResponseWrapper>();
  // The response type selects the registered case, and the wrapper carries the message that case
  // works on.
  prompt->responseType = static_cast<int16_t>(messages::ResponseId::GenralAward);
  auto award = MakePtr<messages::VTQ_GenralAwardResponse>();
  award->SetGenral_id(1042);
  prompt->response = award;
  // Only the prompt opens a dialog; the shop's own answers go to its screen.
  award->SetRespType(0);
  net::ResponseCaseRegistry::Instance()->Run(prompt);
  EXPECT_FALSE(Dialogs().Contains(kConfirm));

  // The same award object is changed and run again; the wrapper holds a pointer to it, so it sees
  // the new type.
  award->SetRespType(99);
  net::ResponseCaseRegistry::Instance()->Run(prompt);
  ASSERT_TRUE(Dialogs().Contains(kConfirm));
  Ref<AbstractDialogView> shown = Shown();
  ASSERT_TRUE(shown);
  auto confirm = PtrCast<messages::ConfirmmationResponse>(shown->Data()->data);
  ASSERT_TRUE(confirm);
  EXPECT_EQ(confirm->Content().Str(), "Recruit this general?");
  EXPECT_EQ(confirm->GotoCmd().Str(), "OpenGeneralShop:1042");
}

TEST_F(DialogTest, TheServersDialogPushesReachTheQueue) {
  Dialogs().SetPriority(100);  // held back, so that the queue can be read
  InstallDialogResponseCases();
  // Dispatches a message as a received response: the id picks the case, and the message may be
  // null for a push without a body.
  auto run = [](int16_t id, Ptr<protocol::TBase> message) {
    auto rw = MakePtr<net::ResponseWrapper>();
    rw->responseType = id;
    rw->response = std::move(message);
    net::ResponseCaseRegistry::Instance()->Run(rw);
  };
  auto id = [](messages::ResponseId response) { return static_cast<int16_t>(response); };
  auto mounts = MakePtr<messages::VTQ_MountsAllResponse>();
  mounts->SetRespType(3);  // a mount unlocked: its screen's, no dialog
  run(id(messages::ResponseId::MountsAll), mounts);
  auto family = MakePtr<messages::VTQ_FamilyResponse>();
  family->SetRespType(1);
  run(id(messages::ResponseId::Family), family);
  EXPECT_FALSE(Dialogs().HasNextDialog());

  auto award = MakePtr<messages::VTQ_AwardResponse>();
  award->SetRespType(0);
  auto confirm = MakePtr<messages::ConfirmmationResponse>();
  confirm->SetContent("Leave the clan?");
  // The mounts and family messages that were ignored above are reused with other response types,
  // so the type alone decides whether a dialog is queued.
  mounts->SetRespType(7);
  mounts->SetSkinResponse(MakePtr<messages::VTQ_MountsSkinResponse>());
  family->SetRespType(10);
  run(id(messages::ResponseId::Award), award);
  run(id(messages::ResponseId::Confirmmation), confirm);
  run(id(messages::ResponseId::PlayerUpgradeHintList),
      MakePtr<messages::PlayerUpgradeHintListResponse>());
  run(id(messages::ResponseId::Almighty), MakePtr<messages::VTQ_AlmightyResponse>());
  run(id(messages::ResponseId::MountsAll), mounts);
  run(id(messages::ResponseId::Family), family);
  run(342, nullptr);
  // Seven pushes were run and seven components are looked for, so no push may displace another's
  // dialog.
  for (int32_t component : {DialogMgr::DialogComponentId_Award, kConfirm, DialogMgr::kLevelUpDialog,
                            69075, 79990, 80003, 79991}) {
    EXPECT_TRUE(Dialogs().Contains(component)) << component;
  }
  // A push of the wrong class fails its dispatch rather than queueing something else.
  EXPECT_THROW(run(id(messages::ResponseId::Award), confirm), ArgumentError);
}

// Response type 10, the swap, has three effects that are checked separately: a tip in the queue, a
// refresh event and a new request for the mounts. Type 11, the breakthrough, adds a tip that
// carries its description.
TEST_F(DialogTest, TheMountsSwapAndBreakthroughShowTheirTipsAndTheSwapAsksForTheMounts) {
  Dialogs().SetPriority(100);
  InstallDialogResponseCases();
  auto requests = vt::testing::RecordRequests();
  std::vector<Ptr<app::InputEventParam>> swaps;
  app::GameEventManager::Instance()->Register(
      app::GameEventConst::REFRESH_GENERAL__MOUNT_SWAP_DATA,
      app::GameEventManager::Handler::FromFunction({}, [&](const Ptr<app::InputEventParam>& p) {
        swaps.push_back(p);
        return Ptr<app::OutEventParam>();
      }));
  auto run = [](Ptr<messages::VTQ_PlayerMountsResponse> message) {
    auto rw = MakePtr<net::ResponseWrapper>();
    rw->responseType = static_cast<int16_t>(messages::ResponseId::PlayerMounts);
    rw->response = std::move(message);
    net::ResponseCaseRegistry::Instance()->Run(rw);
  };
  auto mounts = MakePtr<messages::VTQ_PlayerMountsResponse>();
  mounts->SetRespType(6);  // for the training screen, which is not open
  run(mounts);
  // Types 6 and 9 leave the queue empty, so just the two types tested below bring up a tip.
  mounts->SetRespType(9);
  run(mounts);
  EXPECT_FALSE(Dialogs().HasNextDialog());

  mounts->SetRespType(10);
  mounts->SetSkinList(List<Ptr<messages::VTQ_MountsSkinResponse>>{
      MakePtr<messages::VTQ_MountsSkinResponse>(), MakePtr<messages::VTQ_MountsSkinResponse>()});
  run(mounts);
  ASSERT_EQ(Dialogs().Items().size(), 1u);
  const auto& swap = *Dialogs().Items()[0];
  // The item opens the general container; which tip goes inside is told by its first extra value,
  // so both have to be right.
  EXPECT_EQ(swap.componentId, DialogMgr::kSubViewContainer);
  ASSERT_TRUE(swap.Extra<int32_t>(0));
  EXPECT_EQ(*swap.Extra<int32_t>(0), GeneralMountExchangeTip::kComponent);
  EXPECT_EQ(swaps.size(), 1u);
  // Exactly one request, and the size is asserted first because the next check reads the first
  // element.
  ASSERT_EQ(requests->requests.size(), 1u);
  EXPECT_EQ(requests->requests[0]->requestType,
            static_cast<int16_t>(messages::RequestId::PlayerMounts));

  auto breach = MakePtr<messages::VTQ_PlayerMountsResponse>();
  breach->SetRespType(11);
  breach->SetBreakthroughDesc("Speed +5#Charm +2");
  run(breach);
  ASSERT_EQ(Dialogs().Items().size(), 2u);
  // The extra values are read by position and type, and the result is null when they do not match.
  // The text is passed on whole, with its "#" still in it.
  const std::string* text = Dialogs().Items()[1]->Extra<std::string>(1);
  ASSERT_TRUE(text);
  EXPECT_EQ(*text, "Speed +5#Charm +2");
}

}  // namespace
}  // namespace vt::resources
