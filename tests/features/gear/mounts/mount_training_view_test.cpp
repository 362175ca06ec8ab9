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
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/mounts/mount_attribute_item.h"

namespace vt::gear {
namespace {

using messages::RequestId;
using messages::VTQ_MountsSkinResponse;
using messages::VTQ_PlayerMountsRequest;
using messages::VTQ_PlayerMountsResponse;
using View = MountTrainingView;

constexpr int32_t kMount = 6802211;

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

class MountTrainingViewTest : public vt::testing::FeatureTest {
 protected:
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
    core::EngineHost::AttachPreferences(nullptr);
    View::MountsSkinResponse = nullptr;
    vt::testing::PackedComponents::Uninstall();
  }
  Ref<View> Open(const Ptr<VTQ_MountsSkinResponse>& skin) {
    OpenTemplate(View::kSceneId, vt::testing::PackedTemplate(View::kSceneId));
    StepFrames(2);
    auto view = RefCast<View>(TopScreen());
    if (view) view->Init(skin);
    StepFrames(2);
    return view;
  }
  void Answer(View& view, int8_t kind, const Ptr<VTQ_MountsSkinResponse>& skin) {
    auto answer = MakePtr<VTQ_PlayerMountsResponse>();
    answer->SetRespType(kind);
    if (skin) answer->SetMountsSkinResponse(skin);
    view.SetVTThriftData(answer);
    StepFrames(2);
  }
  void Click(View& view, int slot) { view.items.at(slot)->OnFunction(); }
  std::vector<Ptr<VTQ_PlayerMountsRequest>> Sent(int8_t kind) {
    std::vector<Ptr<VTQ_PlayerMountsRequest>> found;
    for (const auto& r : Requests<VTQ_PlayerMountsRequest>(RequestId::PlayerMounts))
      if (r->ReqType() == kind) found.push_back(r);
    return found;
  }
  static std::vector<int32_t> Slots(const Ptr<VTQ_PlayerMountsRequest>& request) {
    std::vector<int32_t> slots;
    for (int32_t slot : request->Add_id()) slots.push_back(slot);
    return slots;
  }
  static bool Stored(int slot) {
    return core::VTUtility::Prefs::GetBoolean(View::LockKey(kMount, kPlayer, slot));
  }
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
  EXPECT_EQ(Slots(Sent(View::TrainRequest)[0]), (std::vector<int32_t>{2, 0, 1}));
  const auto costs = Sent(View::LockCostRequest);
  ASSERT_EQ(costs.size(), 4u);
  EXPECT_EQ(Slots(costs.back()), (std::vector<int32_t>{2, 1}));
  EXPECT_EQ(costs.back()->Mounts_skin_id(), kMount);
}

TEST_F(MountTrainingViewTest, ReopeningRestoresStoredLocksUpToTheLimitAndAsksTheirCost) {
  for (int slot : {0, 1, 2, 3})
    core::VTUtility::Prefs::SetBoolean(View::LockKey(kMount, kPlayer, slot), true);
  Ref<View> view = Open(Mount(4, 4));
  ASSERT_TRUE(view);
  // Stored beyond what a click may lock: the last one is dropped, not restored.
  EXPECT_EQ(view->lockAddIdList, (std::vector<int32_t>{0, 1, 2}));
  EXPECT_FALSE(Stored(3));
  ASSERT_EQ(Sent(View::LockCostRequest).size(), 1u);
  EXPECT_EQ(Slots(Sent(View::LockCostRequest)[0]), (std::vector<int32_t>{0, 1, 2}));
}

TEST_F(MountTrainingViewTest, AdoptingDropsEveryLockWithoutPricingThem) {
  Ref<View> view = Open(Mount(4, 5, 4));
  ASSERT_TRUE(view);
  Click(*view, 1);
  Click(*view, 3);
  const size_t asked = Sent(View::LockCostRequest).size();
  Answer(*view, View::AdoptAnswer, Mount(4, 5));
  EXPECT_TRUE(view->lockAddIdList.empty());
  EXPECT_FALSE(Stored(1));
  EXPECT_FALSE(Stored(3));
  EXPECT_EQ(Sent(View::LockCostRequest).size(), asked);
  EXPECT_FALSE(view->isOpenXunShouPanel);
}

TEST_F(MountTrainingViewTest, AShorterResultShowsFreeSlotsThatALockFillsWithTheCurrentValues) {
  Ref<View> view = Open(Mount(5, 5));
  ASSERT_TRUE(view);
  Answer(*view, View::TrainAnswer, Mount(5, 5, 3));
  EXPECT_TRUE(view->isTraining);
  EXPECT_EQ(Sent(View::ListRequest).size(), 1u);
  int pendingShown = 0;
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
  Click(*view, 0);
  EXPECT_TRUE(view->lockAddIdList.empty());
  EXPECT_EQ(hints.back(), "Close the library first");
  view->OnFunction(View::TrainKey);
  EXPECT_TRUE(Sent(View::TrainRequest).empty());
  Ref<core::IVTRefData> table = view->RefData();
  EXPECT_FALSE(core::VTRefDataBaseExtension::GetVisiable(*table, View::LibraryPanel, true));
  EXPECT_TRUE(core::VTRefDataBaseExtension::GetVisiable(*table, View::PendingPanel, true));
}

}  // namespace
}  // namespace vt::gear
