// Quests, cooldowns, change texts, new-tag marks, the function menu and feature notices.
#include <gtest/gtest.h>

#include "core/logging/x_logger.h"
#include "core/singletons/engine_host.h"
#include "protocol/activity/quest.h"
#include "protocol/config/player_state_tables.h"
#include "protocol/item/store.h"
#include "protocol/session/function_notice.h"
#include "protocol/session/hints.h"
#include "protocol/session/push_and_cooldown.h"
#include "state/cd_time_manager.h"
#include "state/diff_attribute_mgr.h"
#include "state/feature_notice_mgr.h"
#include "state/function_manager.h"
#include "state/new_tag_mgr.h"
#include "state/player_mgr.h"
#include "state/task_manager.h"
#include "support/state_test.h"

namespace vt::state {
namespace {

using messages::RequestId;
using messages::ResponseId;

// A button registered with the guide engine; writes what it shows.
struct Button : Trackable, INewTagTarget {
  // Borrowed from the fixture. It has to be set before the guide can reach the button, because
  // OnTagNew uses it without a check.
  testing::Journal* journal = nullptr;
  int32_t functionId = 0;
  // Only a call that brings a layout writes the layout part, so a shown mark reads "dot 200 3
  // layout 300200" and a cleared one "dot 200 0".
  void OnTagNew(int32_t count, const Ptr<NewTagInfo>& layout) override {
    journal->Add("dot " + std::to_string(functionId) + " " + std::to_string(count) +
                 (layout ? " layout " + std::to_string(layout->prefabId) : ""));
  }
};

// In these tests state 2 is the one that counts as claimable and state 1 does not; type 0 is a
// main quest.
Ptr<messages::QuestResponse> Quest(int32_t id, int32_t type, int8_t state) {
  auto q = MakePtr<messages::QuestResponse>();
  q->SetQuestID(id);
  q->SetQuestName("quest");
  q->SetQuestType(type);
  q->SetQuestState(state);
  return q;
}

class QuestTest : public testing::StateTest {
 protected:
  void List(std::vector<Ptr<messages::QuestResponse>> quests) {
    messages::QuestListResponse list;
    list.SetQuestResponseList(vt::List<Ptr<messages::QuestResponse>>(std::move(quests)));
    Receive(ResponseId::QuestList, list);
  }
  // Reads the mark store, not the quest store, so it checks what was mirrored. A missing mark also
  // gives 0, so tests that care whether the entry itself is gone ask ContainsKey as well.
  int32_t Mark() {
    const NewTagData* mark = NewTagMgr::Instance()->TagDict().Find(TaskManager::kClaimableTag);
    return mark ? mark->num : 0;
  }
};

TEST_F(QuestTest, ClaimableQuestsMirrorIntoTheirMark) {
  // In a full list the type does not matter: quests 1 and 2 have state 2 and count although quest
  // 2 is of type 1. Quest 3 has state 1 and does not, which gives 2.
  List({Quest(1, 0, 2), Quest(2, 1, 2), Quest(3, 0, 1)});
  EXPECT_EQ(Mark(), 2);
  // A full list starts the count again, so the mark is set again.
  List({Quest(1, 0, 2), Quest(2, 0, 2)});
  EXPECT_EQ(TaskManager::Instance()->OldNum(), 2);
  EXPECT_EQ(Mark(), 2);

  // Response type 0 changes a held quest in place: quest 2 falls from state 2 to 1, so only quest
  // 1 still counts, and the progress text is stored with it.
  messages::QuestProgressResponse progress;
  progress.SetRespType(0);
  progress.SetQuestID(2);
  progress.SetQuestState(1);
  progress.SetQuestTargetProgressDesc("1/3");
  Receive(ResponseId::QuestProgress, progress);
  EXPECT_EQ(Mark(), 1);
  EXPECT_EQ(TaskManager::Instance()->Get(2)->QuestTargetProgressDesc().Str(), "1/3");
  // The same message goes out again with only the type and id changed. Type 1 removes the quest
  // whatever state the message carries. Quest 1 was the last claimable one, so the mark's entry
  // goes too instead of staying with a count of 0.
  progress.SetRespType(1);
  progress.SetQuestID(1);
  Receive(ResponseId::QuestProgress, progress);
  EXPECT_FALSE(TaskManager::Instance()->Get(1));
  EXPECT_EQ(Mark(), 0);
  EXPECT_FALSE(NewTagMgr::Instance()->TagDict().ContainsKey(TaskManager::kClaimableTag));

  // Pushed quests: only main quests are kept and reported to the guide.
  Receive(ResponseId::Quest, *Quest(5, 1, 2));
  // Quest 5 has state 2 but type 1. A full list would have kept it; a single push drops it and
  // tells the guide nothing.
  EXPECT_FALSE(TaskManager::Instance()->Get(5));
  EXPECT_TRUE(journal.lines.empty());
  Receive(ResponseId::Quest, *Quest(6, 0, 2));
  // The last two numbers are the quest's id and its state.
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"guide 3 6 2"}));
  // The store now holds quest 2 in state 1 and quest 6 in state 2, so one counts.
  EXPECT_EQ(Mark(), 1);

  // A full list with nothing claimable, or with nothing at all, takes the mark down.
  List({Quest(1, 0, 2), Quest(2, 0, 2), Quest(3, 0, 2)});
  // The list replaces the store: had quest 6 been left from the push before, the count would be 4.
  EXPECT_EQ(Mark(), 3);
  List({Quest(1, 0, 1)});
  EXPECT_EQ(Mark(), 0);
  EXPECT_FALSE(NewTagMgr::Instance()->TagDict().ContainsKey(TaskManager::kClaimableTag));
  List({Quest(1, 0, 2)});
  EXPECT_EQ(Mark(), 1);
  // The list before left a mark of 1, so the empty list has something to take down.
  List({});
  EXPECT_EQ(Mark(), 0);
  EXPECT_TRUE(TaskManager::Instance()->Values().empty());
}

TEST_F(QuestTest, CooldownsCountDownAndAskAgainOnce) {
  auto timer = [](int32_t id, int32_t seconds) {
    auto t = MakePtr<messages::CDTimeResponse>();
    t->SetId(id);
    t->SetCdTime(seconds);
    t->SetName("");
    t->SetDesc("");
    return t;
  };
  auto cooldowns = CDTimeManager::Instance();
  // A local timer and a pushed one share id 5. They are kept side by side, not merged by id, hence
  // a size of 2.
  cooldowns->AddCDTime(5, 1, false);
  Receive(ResponseId::CDTime, *timer(5, 1));
  EXPECT_EQ(cooldowns->Size(), 2);
  EXPECT_EQ(cooldowns->GetCDTime(5), 1);
  // Both timers start at 1 second and are over after these updates, yet one request in all goes
  // out for id 5.
  cooldowns->OnUpdate();
  cooldowns->OnUpdate();
  EXPECT_EQ(requests->Count(RequestId::CDTime), 1);
  auto sent = requests->Last<messages::CDTimeRequest>(RequestId::CDTime);
  EXPECT_EQ(sent->ReqType(), 2);
  EXPECT_EQ(sent->Id(), 5);
  EXPECT_EQ(cooldowns->GetCDTime(5), 0);
  // A whole list replaces local timers too.
  cooldowns->AddCDTime(6, 30, false);
  messages::CDTimeListResponse list;
  // Timer 7 is the only one listed, so a size of 1 also shows that nothing with id 5 or 6 was left
  // behind.
  list.SetCdTimeResponseList({timer(7, 3)});
  Receive(ResponseId::CDTimeList, list);
  EXPECT_EQ(cooldowns->GetCDTime(6), 0);
  EXPECT_EQ(cooldowns->Size(), 1);
}

TEST_F(QuestTest, ChangeTextsShowTheAmountWithoutItsSign) {
  // {0} takes the attribute's name and {1} the amount. The sign stands in the text itself, so the
  // amount must come without one: a signed -20 in the loss text would read "Gold --20".
  SetText(DiffAttribute::kGainText, "{0} +{1}");
  SetText(DiffAttribute::kLossText, "{0} -{1}");
  // Key 9 is the attribute id that the pushes below pass, which is how they come to be called
  // "Gold".
  SetStringDict(DiffAttribute::kAttributeNames, {{9, protocol::String("Gold")}});
  struct Texts : Trackable, IDiffAttributeListener {
    std::vector<Ptr<DiffAttribute>> changes;
    void UpdateDiffAttribute(const Ptr<DiffAttribute>& c) override { changes.push_back(c); }
  } texts;
  auto diffs = DiffAttributeMgr::Instance();
  // A rise from 5 to 8 would be a change to report, but without a listener it is dropped and not
  // kept for the one that registers next.
  diffs->Push(DiffAttribute::ParentType::Player, 9, 5, 8, 0);  // nobody listens yet
  diffs->Register(&texts);
  // Equal old and new values are no change and reach nobody.
  diffs->Push(DiffAttribute::ParentType::Player, 9, 5, 5, 0);
  diffs->Push(DiffAttribute::ParentType::Player, 9, 50, 30, 0);
  // Of the three pushes only the fall from 50 to 30 arrives.
  ASSERT_EQ(texts.changes.size(), 1u);
  EXPECT_EQ(texts.changes[0]->GetText(), "Gold -20");
  // The change keeps the text it has already given out, so a later change of the template does not
  // alter it.
  SetText(DiffAttribute::kLossText, "changed");
  EXPECT_EQ(texts.changes[0]->GetText(), "Gold -20");
}

// ---- new-tag marks ----

Ptr<data::VTNewTagItem> Tag(int32_t tagId, int32_t functionId, int32_t parent,
                            std::vector<int32_t> children = {}) {
  auto row = MakePtr<data::VTNewTagItem>(tagId);
  row->SetFunctionId(functionId);
  row->SetParentId(parent);
  // A row without children keeps its list unset, so the marks also meet rows where that field was
  // never filled.
  if (!children.empty()) row->SetChildren(vt::List<int32_t>(std::move(children)));
  row->SetPrefabId(300200);
  return row;
}

// The table holds one small tree and one pair. Tag 1 (function 100) is the parent of tags 2 and 3
// (functions 200 and 300). Tags 4 and 5 both belong to function 400 and differ only in the extra
// id 7 of tag 4.
class MarkTest : public testing::StateTest {
 protected:
  MarkTest() {
    data::VTNewTagItemList table;
    auto rows = Map<int32_t, Ptr<data::VTNewTagItem>>::Make();
    rows.Set(1, Tag(1, 100, 0, {2, 3}));
    rows.Set(2, Tag(2, 200, 1));
    rows.Set(3, Tag(3, 300, 1));
    auto withContext = Tag(4, 400, 0);
    withContext->SetExtraId(7);
    rows.Set(4, withContext);
    rows.Set(5, Tag(5, 400, 0));
    table.SetItems(rows);
    tables->Put("VTNewTagItemList", table);
    // The rows must be in the table service before this call, which takes them from there.
    marks->Load();
    for (int32_t id : {100, 200, 300, 400}) {
      // The guide gets a reference made from the bare pointer while the fixture owns the button.
      // Each button has its own allocation, so it stays in place when the vector grows.
      auto button = std::make_unique<Button>();
      button->journal = &journal;
      button->functionId = id;
      guide->targets.emplace_back(id, Ref<INewTagTarget>(button.get()));
      buttons.push_back(std::move(button));
    }
  }
  // Sends a count as the server does. The number replaces the mark's count and is not added to it;
  // 0 takes the mark away, except from a parent that still has a live child.
  void Hint(int32_t id, int32_t num, bool dispear) {
    messages::UpdateHintListResponse hints;
    auto hint = MakePtr<messages::UpdateHintResponse>();
    hint->SetId(id);
    hint->SetNum(num);
    hint->SetClickDispear(dispear);
    hints.SetHintList({hint});
    Receive(ResponseId::UpdateHintList, hints);
  }
  // Initialised after the base fixture is built and before the constructor body runs, which
  // already calls Load through it.
  Ptr<NewTagMgr> marks = NewTagMgr::Instance();
  std::vector<std::unique_ptr<Button>> buttons;
};

TEST_F(MarkTest, ParentsCountTheirLiveChildren) {
  // The parent counts live children and does not add up their numbers: tag 2 shows 3, but tag 1
  // shows 1.
  Hint(2, 3, true);
  EXPECT_EQ(journal.lines,
            (std::vector<std::string>{"dot 200 3 layout 300200", "dot 100 1 layout 300200"}));
  EXPECT_TRUE(marks->TagDict().Find(1)->dispear);
  Hint(3, 1, false);
  // Children with counts of 3 and 1 make 2, not 4.
  EXPECT_EQ(marks->TagDict().Find(1)->num, 2);
  // The parent stays while a child is live.
  Hint(1, 0, false);
  EXPECT_TRUE(marks->TagDict().ContainsKey(1));
  journal.lines.clear();
  // Each change is written for the child first and then for its parent. With tag 2 gone the parent
  // drops from 2 to 1 and keeps its layout; with tag 3 gone it reaches 0 and is removed.
  Hint(2, 0, false);
  Hint(3, 0, false);
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"dot 200 0", "dot 100 1 layout 300200",
                                                     "dot 300 0", "dot 100 0"}));
  EXPECT_FALSE(marks->TagDict().ContainsKey(1));
  // A count of 0 for a tag without a mark changes nothing.
  Hint(6, 0, false);
  EXPECT_TRUE(marks->TagDict().Empty());
}

TEST_F(MarkTest, ContextsChooseTheRowAndButtonsClearMarksOnUse) {
  // The extra id may match in either of the last two arguments. When neither is 7, the choice
  // falls to tag 5, the row of function 400 without an extra id.
  EXPECT_EQ(marks->GetItemFG(400, 7, 0)->TagId(), 4);
  EXPECT_EQ(marks->GetItemFG(400, 0, 7)->TagId(), 4);
  EXPECT_EQ(marks->GetItemFG(400, 0, 0)->TagId(), 5);
  // The mark is stored although no button shows it yet; the context set below brings it out.
  Hint(4, 2, true);
  EXPECT_TRUE(journal.lines.empty());  // its context is not current
  // Registering reports the present state at once. Without a context function 400 stands for tag
  // 5, which has no mark, so the button gets 0 and not the 2 held for tag 4.
  marks->Register(400);
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"dot 400 0"}));
  // A new context looks up the registered functions again: 400 now stands for tag 4, and its
  // stored count of 2 appears without another push.
  marks->SetExtraId(7);
  EXPECT_EQ(journal.lines.back(), "dot 400 2 layout 300200");
  // Handling the function removes the mark of the row that the context selects, here tag 4.
  marks->OnHandle(400);
  EXPECT_FALSE(marks->TagDict().ContainsKey(4));
  // A function that no row names is never tracked.
  journal.lines.clear();
  marks->Register(999);
  marks->SetExtraId(0);
  // The one line comes from function 400, which is looked up again when the context goes back to
  // 0.
  EXPECT_EQ(journal.lines, (std::vector<std::string>{"dot 400 0"}));
}

// ---- function menu ----

Ptr<messages::OprationNotifyResponse> Entry(int32_t id, int8_t type, int32_t priority) {
  auto e = MakePtr<messages::OprationNotifyResponse>();
  e->SetId(id);
  e->SetType(type);
  e->SetPriority(priority);
  // The icon, the name and the web icon get values so that a later change message shows which of
  // them it overwrites.
  e->SetIcon(5);
  e->SetFuncName("name");
  e->SetWebIconUrl("web");
  return e;
}

class FunctionTest : public testing::StateTest {
 protected:
  // The response type selects the work: 0 merges a list, 1 adds a single entry, 2 removes and 3
  // changes one. An empty list is left out of the message altogether.
  void Send(int8_t respType, std::vector<Ptr<messages::OprationNotifyResponse>> list,
            Ptr<messages::OprationNotifyResponse> single = nullptr) {
    messages::OprationNotifyListResponse response;
    response.SetRespType(respType);
    if (!list.empty()) {
      response.SetOprationNotifyList(
          vt::List<Ptr<messages::OprationNotifyResponse>>(std::move(list)));
    }
    if (single) response.SetOprationNotifyResponse(single);
    Receive(ResponseId::OprationNotifyList, response);
  }
  Ptr<FunctionManager> functions = FunctionManager::Instance();
};

TEST_F(FunctionTest, ServerEntriesAreMergedAnnouncedAndQueued) {
  Send(0, {Entry(2, 20, 5), Entry(1, 20, 1), Entry(3, 21, 0)});
  Send(0, {Entry(2, 20, 9), Entry(4, 21, 0)});
  // Five entries were sent, but the pair of id 2 and type 20 came twice, so four are held.
  EXPECT_EQ(functions->Operations().Count(), 4);
  // The store keeps the order of arrival: entry 2 is still first, although entry 1 has the lower
  // priority. Sorting concerns only the lists sent with the menu event.
  EXPECT_EQ(functions->Operations()[0]->Priority(), 5);  // a known pair keeps its old fields
  // The menu stays for a handler that comes later, each list in priority order.
  EventLog menu;
  ListenEvent(menu, FunctionManager::kMenuEvent);
  // Two lists were sent before this handler came, yet it gets a single event.
  ASSERT_EQ(menu.params.size(), 1u);
  auto lists = menu.params[0]->GetParam<Map<int8_t, vt::List<Ptr<data::FunctionItem>>>>(0);
  ASSERT_TRUE(lists);
  // Lower numbers come first: entry 1 with priority 1 stands before entry 2 with priority 5.
  EXPECT_EQ(lists.Get(20)[0]->Id(), 1);

  // Added while nobody listens: queued once.
  Send(1, {}, Entry(5, 22, 0));
  Send(1, {}, Entry(5, 22, 0));
  Send(1, {}, Entry(0, 22, 0));
  auto missing = functions->GetMissingData();
  ASSERT_TRUE(missing);
  // Of the three additions the second repeats a known pair and the third has id 0, so only the
  // first is queued.
  EXPECT_EQ(missing.Count(), 1);
  // Reading hands the queue over and empties it, so a caller must use what the first call
  // returned.
  EXPECT_FALSE(functions->GetMissingData());

  EventLog removed;
  ListenEvent(removed, FunctionManager::kRemovedEvent);
  // With a type and no id the removal takes the whole type: entries 3 and 4 go, with one event for
  // each.
  auto byType = MakePtr<messages::OprationNotifyResponse>();
  byType->SetType(21);
  Send(2, {}, byType);
  EXPECT_EQ(removed.params.size(), 2u);
  // No entry 77 is held, but its removal is announced all the same, so a handler must cope with an
  // id it does not know.
  Send(2, {}, Entry(77, 20, 0));
  EXPECT_EQ(removed.params.size(), 3u);
  // Entries 2, 1 and 5 remain.
  EXPECT_EQ(functions->Operations().Count(), 3);
}

TEST_F(FunctionTest, ChangeTakesEveryFieldButTheWebIcon) {
  Send(0, {Entry(2, 20, 5)});
  // Only the id, the type and the hint count are filled. The fields left out are copied as well,
  // so the icon falls from 5 to 0 and the name becomes null: a change must carry the full entry.
  auto change = MakePtr<messages::OprationNotifyResponse>();
  change->SetId(2);
  change->SetType(20);
  change->SetHintNum(3);
  EventLog changed;
  ListenEvent(changed, FunctionManager::kChangedEvent);
  Send(3, {}, change);
  const auto& stored = functions->Operations()[0];
  EXPECT_EQ(stored->Icon(), 0);
  EXPECT_TRUE(stored->FuncName().IsNull());
  EXPECT_EQ(stored->HintNum(), 3);
  EXPECT_EQ(stored->WebIconUrl().Str(), "web");
  EXPECT_EQ(changed.params.size(), 1u);
}

TEST_F(FunctionTest, TableEntriesAndBuiltInActions) {
  data::FunctionItemList table;
  auto rows = Map<int32_t, Ptr<data::FunctionItem>>::Make();
  auto row = MakePtr<data::FunctionItem>(10, 99, 1);
  row->SetCmd("goto:10");
  rows.Set(10, row);
  rows.Set(11, MakePtr<data::FunctionItem>(11, 98, 1));
  table.SetItems(rows);
  tables->Put("FunctionItemList", table);
  EXPECT_EQ(functions->getFunctions(99).Count(), 1);
  // A type without rows gives an empty list and not a null one.
  EXPECT_TRUE(functions->getFunctions(5));
  EXPECT_EQ(functions->getFunctions(5).Count(), 0);

  EXPECT_TRUE(functions->OnFunction(10));
  EXPECT_EQ(journal.lines.back(), "goto goto:10");
  // An id that is neither in the table nor otherwise known is refused with a tip.
  EXPECT_FALSE(functions->OnFunction(12345));
  EXPECT_EQ(journal.lines.back(), "tip 50001");
  // An id without a table row still works when a screen is configured under it.
  screens->configured = {60500};
  EXPECT_TRUE(functions->OnFunction(60500));
  EXPECT_EQ(journal.lines.back(), "open 60500");
  // A built-in action may lead to a screen with another number than its own, or, like 90009 below,
  // send a request and open nothing.
  EXPECT_TRUE(functions->OnFunctionSp(100007));
  EXPECT_EQ(journal.lines.back(), "open 60801");
  functions->OnFunctionSp(90009);
  EXPECT_EQ(requests->Last<messages::BuyRequest>(RequestId::Buy)->ReqType(), 1);

  // Throttled actions: a second press within the interval is refused.
  FunctionManager::_tapTime = -10;
  // The tap time is static and outlives a test. Setting it back just before lets the first press
  // pass whatever ran earlier; the second follows at once and is refused.
  EXPECT_TRUE(functions->OnFunctionSp(112));
  EXPECT_FALSE(functions->OnFunctionSp(112));
  EXPECT_EQ(journal.lines.back(), "open 68020");

  functions->OnAddVirtualMoney(8);
  EXPECT_EQ(journal.lines.back(), "find 1");
  const auto before = journal.lines.size();
  // Id 42 leads nowhere and leaves no trace, while 8 is passed to the finder as 1.
  functions->OnAddVirtualMoney(42);
  EXPECT_EQ(journal.lines.size(), before);
}

TEST_F(FunctionTest, AFeatureScreenNotInstalledDoesNothingAndIsLoggedOnce) {
  // Warnings logged while the test runs.
  struct Warnings final : core::IXLogger {
    // Registered for exactly as long as the object lives, so a failed ASSERT that leaves the test
    // early still takes the logger out.
    Warnings() { core::XLogger::Register(this); }
    ~Warnings() override { core::XLogger::Unregister(this); }
    bool HandleMessage(const core::XLoggerMessage& message) override {
      if (message.type == core::LogType::Warning) lines.push_back(message.text);
      return true;
    }
    std::vector<std::string> lines;
  } warnings;
  auto services = core::VTServices::Instance();
  // Registering null stands for a feature whose screens are absent.
  services->Register<ICurrencyFinder>(nullptr);
  services->Register<IDungeonCityScreens>(nullptr);
  auto functions = FunctionManager::Instance();
  const auto before = journal.lines.size();
  functions->OnAddVirtualMoney(8);
  // The second call meets the same gap and adds no warning. Together with the city view below that
  // makes two lines, not three.
  functions->OnAddVirtualMoney(8);
  FunctionManager::_tapTime = -10;
  functions->OnFunctionSp(111);
  EXPECT_EQ(journal.lines.size(), before);
  ASSERT_EQ(warnings.lines.size(), 2u);
  EXPECT_NE(warnings.lines[0].find("The currency finder has no owner yet"), std::string::npos);
  EXPECT_NE(warnings.lines[1].find("The multiple-city view has no owner yet"), std::string::npos);
  // The owners installed beside one another keep theirs.
  services->Register<ICurrencyFinder>(screens);
  // The finder is looked up at the call, so an owner registered later works without renewing the
  // manager.
  functions->OnAddVirtualMoney(8);
  EXPECT_EQ(journal.lines.back(), "find 1");
}

// ---- feature notices ----

TEST_F(FunctionTest, FeatureNoticeFitsLevelProgressAndGuide) {
  data::FeatureNoticeItemList table;
  auto notice = [](int32_t id, int32_t level, int32_t guideId) {
    auto n = MakePtr<data::FeatureNoticeItem>(id);
    n->SetPlayerLevel(level);
    n->SetGuideId(guideId);
    return n;
  };
  // Levels 1, 5 and 6 are the thresholds, and row 3 also wants guide 50. At level 6 without that
  // guide the answer is therefore row 2, the highest row whose conditions are all met.
  table.SetItems({notice(1, 1, 0), notice(2, 5, 0), notice(3, 6, 50)});
  table.SetMaxPlayerLevel(10);
  tables->Put("FeatureNoticeItemList", table);
  EventLog notices;
  ListenEvent(notices, FeatureNoticeMgr::kNoticeEvent);
  auto level = [](int32_t value) {
    auto r =
        MakePtr<UpdatePlayerAttributeResponse>(static_cast<int16_t>(PlayerAttribute::playerLevel));
    r->SetAttribute_value(value);
    return r;
  };
  // Level 0 lies below the first threshold of 1. Updating the level alone raises no notice; each
  // step below needs its own UpdateData.
  PlayerMgr::Instance()->Update(level(0));
  FeatureNoticeMgr::Instance()->UpdateData();
  EXPECT_TRUE(notices.params.empty());  // no row fits
  PlayerMgr::Instance()->Update(level(6));
  FeatureNoticeMgr::Instance()->UpdateData();
  ASSERT_EQ(notices.params.size(), 1u);
  EXPECT_EQ(notices.params[0]->GetParam<Ptr<data::FeatureNoticeItem>>(0)->Id(), 2);
  // The level stays at 6; reaching guide 50 is enough to move the notice from row 2 to row 3.
  guide->lastGuide = 50;
  FeatureNoticeMgr::Instance()->UpdateData();
  EXPECT_EQ(notices.params[1]->GetParam<Ptr<data::FeatureNoticeItem>>(0)->Id(), 3);
  PlayerMgr::Instance()->Update(level(10));
  FeatureNoticeMgr::Instance()->UpdateData();
  // At the table's maximum level the event still comes but carries nothing, so a handler has to
  // check the length before it reads the row.
  EXPECT_EQ(notices.params[2]->ParamLength(), 0);
}

}  // namespace
}  // namespace vt::state
