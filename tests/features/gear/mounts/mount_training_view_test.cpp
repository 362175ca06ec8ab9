/*
 * Tests the mount training screen: locking attribute slots, training once or ten times, and
 * adopting or discarding what was drawn. A test opens the view on a mount, clicks rows or presses
 * keys, hands answers straight to the view, and compares the requests sent with the lock list, the
 * rows and the visible panels. Locks live in two places that must agree, the view's list and the
 * stored preferences. The mount shown is a static of the view, so it and the attached preferences
 * are reset around each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/components/vt_ref_data_base_extension.h"
#include "core/prefs/vt_prefs.h"
#include "core/singletons/engine_host.h"
#include "engine/platform/preferences.h"
#include "features/gear/gear_install.h"
#include "features/gear/mounts/mount_training_view.h"
#include "protocol/item/mount_skin.h"
#include "protocol/item/player_mount.h"
#include "protocol/item/resource.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/mounts/mount_attribute_item.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::gear {
namespace {

using messages::RequestId;
using messages::VTQ_MountsSkinResponse;
using messages::VTQ_PlayerMountsRequest;
using messages::VTQ_PlayerMountsResponse;
using View = MountTrainingView;

constexpr int32_t kMount = 6802211;
// The lock mark of an attribute row.
constexpr int kLockMark = 3;

// The prefix tells the sources apart when a label is read back: "now 1" is slot 1 of the current
// values, "drawn 1" the same slot of a training result.
List<Ptr<messages::MountsAddTemaAtt>> Rows(int count, const std::string& add) {
  auto rows = List<Ptr<messages::MountsAddTemaAtt>>::Make();
  for (int i = 0; i < count; ++i) {
    auto row = MakePtr<messages::MountsAddTemaAtt>();
    row->SetAdd_id(i);
    row->SetLimit_desc("Team of " + std::to_string(3 + i));
    row->SetAdd_desc(add + std::to_string(i));
    rows.Add(row);
  }
  return rows;
}

// The limit is the mount's slot count and may exceed the number of attributes, which leaves free
// slots. With the default pending of -1 the result list stays unset; 0 would set an empty list
// instead.
Ptr<VTQ_MountsSkinResponse> Mount(int attributes, int limit, int pending = -1) {
  auto skin = MakePtr<VTQ_MountsSkinResponse>();
  skin->SetMounts_skin_id(kMount);
  skin->SetName("Red Hare");
  skin->SetTame_animals_level(5);
  skin->SetUpper_limit(limit);
  skin->SetMountsAddTemaAtts(Rows(attributes, "now "));
  if (pending >= 0) skin->SetNextMountsAddTemaAtts(Rows(pending, "drawn "));
  return skin;
}

// A mount whose ten-times training left the results of `keys`, each with its own rows.
Ptr<VTQ_MountsSkinResponse> TenResults(const std::vector<int32_t>& keys) {
  Ptr<VTQ_MountsSkinResponse> skin = Mount(3, 4);
  auto results = View::Results::Make();
  // The key is part of the text, so a row proves which result it came from: row 0 of key 0 reads
  // "draw 0: 0".
  for (int32_t key : keys) results.Set(key, Rows(3, "draw " + std::to_string(key) + ": "));
  skin->SetNextMountsAddTemaAttsMap(results);
  return skin;
}

class MountTrainingViewTest : public vt::testing::FeatureTest {
 protected:
  // The static mount is cleared before the view exists, so nothing from an earlier test shows
  // through. The preferences are attached here too, because opening a mount reads its stored
  // locks.
  MountTrainingViewTest() {
    Install(Scene().Registry());
    vt::testing::PackedComponents::Install(components);
    SetText(View::kTameText, "Lv.{0}");
    SetText(View::kLockLimitText, "One attribute must stay free");
    SetText(View::kLibraryShownText, "Close the library first");
    View::MountsSkinResponse = nullptr;
    core::EngineHost::AttachPreferences(prefs.get());
  }
  ~MountTrainingViewTest() override {
    // Detached in the destructor's body, while the prefs member is still alive. Members are
    // destroyed after it, and the host was given a raw pointer that would otherwise dangle.
    core::EngineHost::AttachPreferences(nullptr);
    View::MountsSkinResponse = nullptr;
    vt::testing::PackedComponents::Uninstall();
  }
  // Init runs once the screen has been opened and stepped, and the frames after it let the rows
  // appear. Returns null when the top screen is not this view. Locks to be restored must be stored
  // before this call.
  Ref<View> Open(const Ptr<VTQ_MountsSkinResponse>& skin) {
    OpenTemplate(View::kSceneId, vt::testing::PackedTemplate(View::kSceneId));
    StepFrames(2);
    auto view = RefCast<View>(TopScreen());
    if (view) view->Init(skin);
    StepFrames(2);
    return view;
  }
  // Calls the view directly instead of pushing a message, so the answer reaches this view whatever
  // screen is on top.
  void Answer(View& view, int8_t kind, const Ptr<VTQ_MountsSkinResponse>& skin) {
    auto answer = MakePtr<VTQ_PlayerMountsResponse>();
    answer->SetRespType(kind);
    if (skin) answer->SetMountsSkinResponse(skin);
    view.SetVTThriftData(answer);
    StepFrames(2);
  }
  // Uses at(), so a slot without a row throws instead of reading past the end.
  void Click(View& view, int slot) { view.items.at(slot)->OnFunction(); }
  // Training, pricing, listing and deciding all share one request id and differ by their type, so
  // they are sorted out here. The order of sending is kept, which lets tests read back() as the
  // latest.
  std::vector<Ptr<VTQ_PlayerMountsRequest>> Sent(int8_t kind) {
    std::vector<Ptr<VTQ_PlayerMountsRequest>> found;
    for (const auto& r : Requests<VTQ_PlayerMountsRequest>(RequestId::PlayerMounts))
      if (r->ReqType() == kind) found.push_back(r);
    return found;
  }
  // Keeps the order in the request, which is the order of locking and not of the slots.
  static std::vector<int32_t> Slots(const Ptr<VTQ_PlayerMountsRequest>& request) {
    std::vector<int32_t> slots;
    for (int32_t slot : request->Add_id()) slots.push_back(slot);
    return slots;
  }
  // Reads the preference itself rather than the view's list, so a lock that was dropped from the
  // list but left stored is noticed. The key joins mount, player and slot.
  static bool Stored(int slot) {
    return core::VTUtility::Prefs::GetBoolean(View::LockKey(kMount, kPlayer, slot));
  }
  // Works on any row that has a data table, so it also serves tips and free slots that are not
  // attribute items. A missing table or text gives "no text".
  static std::string RowText(engine::SceneObject& row, int id) {
    Ref<core::IVTRefData> table = row.GetComponent<core::IVTRefData>();
    const std::string* text = table ? ui::VTRefDataExtension::GetText(*table, id) : nullptr;
    return text ? *text : "no text";
  }

  std::unique_ptr<engine::Preferences> prefs =
      std::make_unique<engine::FilePreferences>(DataFolder() / "prefs.json");
  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
};

TEST_F(MountTrainingViewTest, LocksStayBelowTheSlotCountAndEachRequestKeepsItsOwnCopy) {
  Ref<View> view = Open(Mount(4, 4));
  ASSERT_TRUE(view);
  ASSERT_EQ(view->items.size(), 4u);
  // With a limit of 4 at most three slots may be locked. These clicks reach that bound, in an
  // order that differs from the slot order.
  for (int slot : {2, 0, 1}) Click(*view, slot);
  view->OnFunction(View::TrainKey);
  Click(*view, 3);  // the fourth would leave no slot to train
  EXPECT_EQ(view->lockAddIdList, (std::vector<int32_t>{2, 0, 1}));
  EXPECT_FALSE(Stored(3));
  ASSERT_FALSE(hints.empty());
  EXPECT_EQ(hints.back(), "One attribute must stay free");
  Click(*view, 0);  // unlocks
  EXPECT_EQ(view->lockAddIdList, (std::vector<int32_t>{2, 1}));
  EXPECT_FALSE(Stored(0));
  EXPECT_TRUE(Stored(2));
  ASSERT_EQ(Sent(View::TrainRequest).size(), 1u);
  // The list has since become {2, 1}, yet the request must still hold the three slots locked when
  // the key was pressed. A request sharing the view's list would change along with it.
  EXPECT_EQ(Slots(Sent(View::TrainRequest)[0]), (std::vector<int32_t>{2, 0, 1}));
  const auto costs = Sent(View::LockCostRequest);
  // Three locks and one unlock each ask for a new price; the refused fourth click asks for none.
  ASSERT_EQ(costs.size(), 4u);
  EXPECT_EQ(Slots(costs.back()), (std::vector<int32_t>{2, 1}));
  EXPECT_EQ(costs.back()->Mounts_skin_id(), kMount);
}

// The mount's attributes read on the screen above its free slots, and a tap on a row, through
// the camera as a finger, locks that slot.
TEST_F(MountTrainingViewTest, AttributeRowsAreDrawnAndTakeATap) {
  Ref<View> view = Open(Mount(2, 4));
  ASSERT_TRUE(view);
  ASSERT_EQ(view->items.size(), 2u);
  StepFrames(2);
  for (const Ref<ui::MountAttributeItem>& row : view->items) {
    const auto labels = row->Object().GetComponentsInChildren<ui::UILabel>();
    ASSERT_FALSE(labels.empty());
    // The final alpha is checked because a label can have the right text and still be too faint to
    // see.
    for (const Ref<ui::UILabel>& label : labels)
      EXPECT_GT(label->finalAlpha, 0.5f) << "\"" << label->text() << "\" is not drawn";
  }
  engine::Transform* tap = view->items[1]->GetTransform().Find("tap");
  ASSERT_NE(tap, nullptr);
  TapObject(tap->Object());
  StepFrames(2);
  EXPECT_EQ(view->lockAddIdList, (std::vector<int32_t>{1}));
}

TEST_F(MountTrainingViewTest, ReopeningRestoresStoredLocksUpToTheLimitAndAsksTheirCost) {
  // Stores all four slots directly, a state that clicks cannot reach with a limit of 4.
  for (int slot : {0, 1, 2, 3})
    core::VTUtility::Prefs::SetBoolean(View::LockKey(kMount, kPlayer, slot), true);
  Ref<View> view = Open(Mount(4, 4));
  ASSERT_TRUE(view);
  // Stored beyond what a click may lock: the last one is dropped, not restored.
  EXPECT_EQ(view->lockAddIdList, (std::vector<int32_t>{0, 1, 2}));
  EXPECT_FALSE(Stored(3));
  // The restored locks are priced together in one request, not one for each slot.
  ASSERT_EQ(Sent(View::LockCostRequest).size(), 1u);
  EXPECT_EQ(Slots(Sent(View::LockCostRequest)[0]), (std::vector<int32_t>{0, 1, 2}));
}

TEST_F(MountTrainingViewTest, AdoptingDropsEveryLockWithoutPricingThem) {
  Ref<View> view = Open(Mount(4, 5, 4));
  ASSERT_TRUE(view);
  auto lockCaption = [&] {
    return core::VTRefDataBaseExtension::GetVisible(*view->RefData(), View::LockCostCaption, true);
  };
  EXPECT_FALSE(lockCaption()) << "no slot is locked, so no lock price is named";
  Click(*view, 1);
  Click(*view, 3);
  // Built by hand because Answer fills in just the mount, while a price answer carries a resource
  // list. The caption is expected once this price has arrived.
  auto priced = MakePtr<VTQ_PlayerMountsResponse>();
  priced->SetRespType(View::LockCostAnswer);
  auto jade = MakePtr<messages::VTQ_ResourceResponse>();
  jade->SetResource("Jade");
  jade->SetNum(4);
  priced->SetLockResourceList(List<Ptr<messages::VTQ_ResourceResponse>>{jade});
  view->SetVTThriftData(priced);
  StepFrames(2);
  EXPECT_TRUE(lockCaption());
  // Counted just before adopting, so the later comparison shows that clearing both locks asked for
  // no new price.
  const size_t asked = Sent(View::LockCostRequest).size();
  Answer(*view, View::AdoptAnswer, Mount(4, 5));
  EXPECT_FALSE(lockCaption()) << "the adopted values hold no lock";
  EXPECT_TRUE(view->lockAddIdList.empty());
  EXPECT_FALSE(Stored(1));
  EXPECT_FALSE(Stored(3));
  EXPECT_EQ(Sent(View::LockCostRequest).size(), asked);
  EXPECT_FALSE(view->isOpenXunShouPanel);
}

TEST_F(MountTrainingViewTest, AShorterResultShowsFreeSlotsThatALockFillsWithTheCurrentValues) {
  Ref<View> view = Open(Mount(5, 5));
  ASSERT_TRUE(view);
  // Five current values meet three drawn ones, so slots 0 to 2 have a pending row and slots 3 and
  // 4 are free.
  Answer(*view, View::TrainAnswer, Mount(5, 5, 3));
  EXPECT_TRUE(view->isTraining);
  EXPECT_EQ(Sent(View::ListRequest).size(), 1u);
  int pendingShown = 0;
  // Counts active rows, since the list may hold more row objects than are shown.
  for (const auto& row : view->nextItems) pendingShown += row->Object().ActiveSelf() ? 1 : 0;
  EXPECT_EQ(pendingShown, 3);
  Click(*view, 4);
  Click(*view, 1);
  // Slot 1's drawn value gives way to the kept one while it is locked, and comes back after.
  EXPECT_EQ(RowText(view->nextItems[1]->Object(), 2), "now 1");
  Click(*view, 1);
  EXPECT_EQ(RowText(view->nextItems[1]->Object(), 2), "drawn 1");
  Ref<core::IVTRefData> table = view->RefData();
  engine::Transform* pending = table->GetEngineElementTransform(View::PendingList);
  std::vector<std::string> free;
  for (int k = 0; k < pending->ChildCount(); ++k) {
    engine::SceneObject& child = pending->GetChild(k).Object();
    // A free slot is an active child without an attribute item. Slot 3 is unlocked and shows the
    // plain text, while slot 4 was locked above and shows its current value.
    if (child.ActiveSelf() && !child.GetComponent<ui::MountAttributeItem>())
      free.push_back(RowText(child, 2));
  }
  EXPECT_EQ(free, (std::vector<std::string>{"Kept as it is", "now 4"}));
}

TEST_F(MountTrainingViewTest, TrainingWithTheLibraryOpenAfterAResultGoesBackToTheResult) {
  Ref<View> view = Open(Mount(3, 5));
  ASSERT_TRUE(view);
  Answer(*view, View::TrainAnswer, Mount(3, 5, 3));
  view->OnFunction(View::LibraryKey);
  // While the library is open the click must be refused with a hint and change no lock.
  Click(*view, 0);
  EXPECT_TRUE(view->lockAddIdList.empty());
  EXPECT_EQ(hints.back(), "Close the library first");
  // Here the train key just leaves the library. A result is still waiting, so no training request
  // may go out and the pending panel returns.
  view->OnFunction(View::TrainKey);
  EXPECT_TRUE(Sent(View::TrainRequest).empty());
  Ref<core::IVTRefData> table = view->RefData();
  EXPECT_FALSE(core::VTRefDataBaseExtension::GetVisible(*table, View::LibraryPanel, true));
  EXPECT_TRUE(core::VTRefDataBaseExtension::GetVisible(*table, View::PendingPanel, true));
}

TEST_F(MountTrainingViewTest, TenResultsShowAsNumberedTipsTheFirstChosenWithItsRows) {
  Ref<View> view = Open(Mount(3, 4));
  ASSERT_TRUE(view);
  view->OnFunction(View::TenKey);
  ASSERT_EQ(Sent(View::TenTrainRequest).size(), 1u);
  Answer(*view, View::TenAnswer, TenResults({0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  ASSERT_EQ(view->tenTipItems.size(), 10u);
  EXPECT_TRUE(core::VTRefDataBaseExtension::GetVisible(*view->RefData(), View::TenPanel, true));
  for (size_t i = 0; i < view->tenTipItems.size(); ++i) {
    EXPECT_EQ(view->tenTipItems[i]->keyTip, static_cast<int32_t>(i));
    // Keys count from 0 and labels from 1, so the tip for key 0 reads "1" and the one for key 9
    // reads "10".
    EXPECT_EQ(RowText(view->tenTipItems[i]->Object(), TenTipItem::Label), std::to_string(i + 1));
  }
  EXPECT_EQ(view->currentKey, 0);
  EXPECT_EQ(view->lastItem, view->tenTipItems[0]);
  ASSERT_EQ(view->tenNextItems.size(), 3u);
  EXPECT_EQ(RowText(view->tenNextItems[0]->Object(), ui::MountAttributeItem::AddLabel),
            "draw 0: 0");
}

// Each decision names the result shown when the key is pressed, hides its tip and shows the next
// one; the last decision closes the panel.
TEST_F(MountTrainingViewTest, DecidingOnAResultNamesItAndMovesToTheNextUntilNoneIsLeft) {
  Ref<View> view = Open(Mount(3, 4));
  ASSERT_TRUE(view);
  Answer(*view, View::TenAnswer, TenResults({0, 1, 2, 3}));
  // Starts in the middle of keys 0 to 3, so the moves below cover both stepping forward and
  // wrapping round.
  view->tenTipItems[2]->OnFunction();
  ASSERT_EQ(view->currentKey, 2);
  view->OnFunction(View::TenAdoptKey);
  // Looks at the last mount request of any type, so the adoption must also be the latest one sent.
  ASSERT_EQ(Requests<VTQ_PlayerMountsRequest>(RequestId::PlayerMounts).back()->Index(), 2);
  EXPECT_FALSE(view->tenTipItems[2]->Object().ActiveSelf());
  EXPECT_EQ(view->currentKey, 3) << "the tip after the decided one is shown next";
  view->OnFunction(View::TenDiscardKey);
  EXPECT_EQ(Sent(View::DiscardRequest).back()->Index(), 3);
  // Tips 2 and 3 are decided by now, which leaves 0 and 1. Moving on does not wait for an answer,
  // as none is given in this test after the ten results.
  EXPECT_EQ(view->currentKey, 0) << "past the last key the first shown tip comes";
  view->OnFunction(View::TenNextKey);
  EXPECT_EQ(view->currentKey, 1);
  // The first press adopts key 1 and falls back to key 0, the second adopts key 0. That is why the
  // last request names 0 and no tip remains.
  view->OnFunction(View::TenAdoptKey);
  view->OnFunction(View::TenAdoptKey);
  EXPECT_EQ(Sent(View::AdoptRequest).back()->Index(), 0);
  StepFrames(30);
  EXPECT_FALSE(core::VTRefDataBaseExtension::GetVisible(*view->RefData(), View::TenPanel, true))
      << "with no tip left the panel closes";
}

TEST_F(MountTrainingViewTest, OneResultOpensThePanelOnAnAnswerButNotOnOpeningAndNextWaits) {
  // The sole result has key 4, so the view must take its key from the map and not assume that keys
  // start at 0.
  Ref<View> opened = Open(TenResults({4}));
  ASSERT_TRUE(opened);
  EXPECT_FALSE(core::VTRefDataBaseExtension::GetVisible(*opened->RefData(), View::TenPanel, true));
  Answer(*opened, View::TenAnswer, TenResults({4}));
  EXPECT_TRUE(core::VTRefDataBaseExtension::GetVisible(*opened->RefData(), View::TenPanel, true));
  ASSERT_EQ(opened->currentKey, 4);
  opened->OnFunction(View::TenNextKey);
  EXPECT_EQ(opened->currentKey, 4) << "a single tip has no next";
}

// Two locked slots keep their marks while a training's result shows, the first answer and the
// next; the other rows stay unmarked.
TEST_F(MountTrainingViewTest, LockedRowsKeepTheirMarksWhileAResultShows) {
  Ref<View> view = Open(Mount(4, 4));
  ASSERT_TRUE(view);
  Click(*view, 0);
  Click(*view, 2);
  // Collects the slot ids of the shown rows whose lock mark is visible. It reads the drawn marks
  // and not the lock list, because the two could drift apart when an answer rebuilds the rows.
  auto marks = [&] {
    std::vector<int32_t> marked;
    for (const Ref<ui::MountAttributeItem>& row : view->items) {
      Ref<core::IVTRefData> table = row ? row->RefData() : nullptr;
      if (table && row->Object().ActiveSelf() &&
          core::VTRefDataBaseExtension::GetVisible(*table, kLockMark, true)) {
        marked.push_back(row->_addId());
      }
    }
    return marked;
  };
  ASSERT_EQ(marks(), (std::vector<int32_t>{0, 2}));
  // The first round brings up a result from a plain screen, the second replaces a result already
  // showing. Locks 0 and 2 must survive both, in the list and on the rows.
  for (int round = 0; round < 2; ++round) {
    view->OnFunction(View::TrainKey);
    Answer(*view, View::TrainAnswer, Mount(4, 4, 4));
    EXPECT_EQ(view->lockAddIdList, (std::vector<int32_t>{0, 2})) << round;
    EXPECT_EQ(marks(), (std::vector<int32_t>{0, 2})) << "round " << round;
  }
}

}  // namespace
}  // namespace vt::gear
