#include <gtest/gtest.h>

#include <thread>

#include "app/loader/vt_loader.h"
#include "net/connect_monitor_manager.h"
#include "protocol/session/hints.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/dialogs/vt_dialog_item.h"
#include "resources/loading/loading_data_manager.h"
#include "resources/loading/loading_view.h"
#include "resources/loading/ui_load_level.h"
#include "resources/support/screens_test.h"
#include "ui/framework/binding/vt_ref_data.h"
#include "ui/toolkit/core/ui_camera.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/core/ui_texture.h"
#include "ui/toolkit/tween/n_tween_group.h"
#include "ui/toolkit/tween/tween_kinds.h"

namespace vt::resources {
namespace {

using Style = UILoadLevel::LoadingStyle;

// The dialogs queued, in order.
struct DialogLog final : Trackable, IDialogMonitor {
  void OnAppendDialog(const Ptr<VTDialogItem>& item) override { items.push_back(item); }
  std::vector<Ptr<VTDialogItem>> items;
};

// The overlay as its template would make it: the bar, the tip line, the view container with the
// black view, and the three signs.
class LoadingTest : public testing::ScreensTest {
 protected:
  void SetUp() override {
    Ref<engine::SceneObject> root = Scene().CreateObject("LoadLevel");
    auto table = root->AddComponent<ui::VTRefData>();
    auto part = [&](int id, engine::SceneObject* parent = nullptr) {
      Ref<engine::SceneObject> node = Scene().CreateObject(
          "e" + std::to_string(id), &(parent ? *parent : *root).GetTransform());
      table->AddItem(id, node);
      return node;
    };
    part(UILoadLevel::LoadingBar);
    part(UILoadLevel::TipLine);
    Ref<engine::SceneObject> container = part(UILoadLevel::ViewContainer);
    Ref<engine::SceneObject> black = part(UILoadLevel::FirstView + 4, container.Get());
    black->AddComponent<LoadingBlackView>();
    AddViews(*table, *container);
    for (int id :
         {UILoadLevel::NetworkSign, UILoadLevel::PurchaseSign, UILoadLevel::ReloginPrompt}) {
      part(id)->SetActive(false);
    }
    overlay = root->AddComponent<UILoadLevel>();
    sign = table->GetEngineElementSceneObject(UILoadLevel::NetworkSign);
  }
  void TearDown() override { ui::UICamera::SetIsLockByNet(false); }
  virtual void AddViews(ui::VTRefData&, engine::SceneObject&) {}
  UILoadLevel::Action Count(int& n) {
    return UILoadLevel::Action::FromFunction({}, [&n] { ++n; });
  }
  Ref<UILoadLevel> overlay;
  Ref<engine::SceneObject> sign;
};

TEST_F(LoadingTest, TheBarClimbsToFullAndThenTheScreenFadesOutOnce) {
  int started = 0, finished = 0;
  UILoadLevel::Load(Count(finished), Count(started), Style::BlackAlpha, 0.0f);
  EXPECT_TRUE(UILoadLevel::IsLoading());
  EXPECT_EQ(started, 1);  // a view without a fade animation has covered the screen at once
  UILoadLevel::FadeOut(nullptr, false);
  std::vector<float> shown;
  for (int i = 0; i < 400 && UILoadLevel::IsLoading(); ++i) {
    Step(0.05);
    if (shown.empty() || shown.back() != UILoadLevel::CurrentProgressValue()) {
      shown.push_back(UILoadLevel::CurrentProgressValue());
    }
  }
  EXPECT_FALSE(UILoadLevel::IsLoading());
  EXPECT_EQ(finished, 1);
  ASSERT_GE(shown.size(), 9u);
  for (std::size_t i = 1; i + 1 < shown.size(); ++i) {
    float step = shown[i] - shown[i - 1];
    EXPECT_GE(step, 0.08f - 1e-4f) << i;
    EXPECT_LE(step, 0.12f + 1e-4f) << i;
  }
  EXPECT_FLOAT_EQ(shown.back(), 1.0f);
}

TEST_F(LoadingTest, AnOverlayWithoutACameraOfItsOwnShowsOnlyWhileItLoads) {
  Ref<ui::UIPanel> panel = overlay->Object().AddComponent<ui::UIPanel>();
  UILoadLevel::Load(nullptr, nullptr, Style::BlackAlpha, 0.0f);
  EXPECT_FLOAT_EQ(panel->alpha(), 1.0f);
  UILoadLevel::FadeOut(nullptr, true);
  EXPECT_FALSE(UILoadLevel::IsLoading());
  EXPECT_FLOAT_EQ(panel->alpha(), 0.0f) << "the overlay's picture stays over the screens";
}

TEST_F(LoadingTest, AnImmediateFadeOutKeepsTheStoredCallbackAndTheBarNeverMovesBack) {
  int finished = 0;
  UILoadLevel::Load(Count(finished), nullptr, Style::BlackAlpha, 0.5f);
  StepUntil([] { return UILoadLevel::CurrentProgressValue() >= 0.5f; });
  UILoadLevel::SetProgress(0.3f);
  StepFrames(10);
  EXPECT_FLOAT_EQ(UILoadLevel::CurrentProgressValue(), 0.5f);
  UILoadLevel::SetProgress(0.0f);
  EXPECT_FLOAT_EQ(UILoadLevel::CurrentProgressValue(), 0.0f);
  UILoadLevel::FadeOut(nullptr, true);
  EXPECT_FALSE(UILoadLevel::IsLoading());
  EXPECT_EQ(finished, 1);
}

TEST_F(LoadingTest, AStyleWithoutAViewNeverCoversTheScreen) {
  int started = 0;
  UILoadLevel::Load(nullptr, Count(started), Style::Cloud, 0.0f);
  StepFrames(10);
  EXPECT_EQ(started, 0);
}

// The cloud view covers the screen once its animation, at one and a half times its speed, has
// run and five frames more have passed; the tip line loses a fade it still carried.
class CloudLoadingTest : public LoadingTest {
 protected:
  void AddViews(ui::VTRefData& table, engine::SceneObject& container) override {
    Ref<engine::SceneObject> cloud = Scene().CreateObject("cloud", &container.GetTransform());
    auto cloudTable = cloud->AddComponent<ui::VTRefData>();
    Ref<ui::nTweenGroup> group = cloud->AddComponent<ui::nTweenGroup>();
    ui::nTweener step;
    step.target = cloud;
    step.nStyle = ui::nTweenStyle::Delay;
    step.tweener.duration = 1.5f;
    group->tweens.push_back(step);
    cloudTable->SetElement(LoadingView::FadeInGroup, engine::Value(Ref<engine::Component>(group)));
    cloud->AddComponent<LoadingCloudView>();
    table.AddItem(UILoadLevel::FirstView + static_cast<int>(Style::Cloud), cloud);
  }
};

TEST_F(CloudLoadingTest, TheCloudsCoverTheScreenFiveFramesAfterTheirFasterAnimation) {
  Ref<engine::SceneObject> tip =
      overlay->RefData()->GetEngineElementSceneObject(UILoadLevel::TipLine);
  tip->AddComponent<ui::TweenScale>();
  int started = 0;
  UILoadLevel::Load(nullptr, Count(started), Style::Cloud, 0.0f);
  StepFrames(9, 0.1);  // 0.9 s: the animation of 1.5 s at speed 1.5 has just ended
  EXPECT_EQ(started, 0);
  StepFrames(7, 0.1);
  EXPECT_EQ(started, 1);
  StepFrames(2);
  EXPECT_FALSE(tip->GetComponent<ui::TweenScale>());
}

// The loader's requests, answered with nothing.
struct RequestLog final : app::IVTL {
  void Load(const app::VTLRequest& request, app::VTLLoaded) override {
    requests.emplace_back(request.resType, request.id);
  }
  std::vector<std::pair<app::VTLResType, int32_t>> requests;
};

// The picture view (CG) of the template, with its picture element.
class PictureLoadingTest : public LoadingTest {
 protected:
  void AddViews(ui::VTRefData& table, engine::SceneObject& container) override {
    Ref<engine::SceneObject> node = Scene().CreateObject("picture", &container.GetTransform());
    auto viewTable = node->AddComponent<ui::VTRefData>();
    Ref<engine::SceneObject> picture = Scene().CreateObject("e1", &node->GetTransform());
    viewTable->AddItem(1, picture);
    picture->AddComponent<ui::UITexture>();
    view = node->AddComponent<LoadingSimpleView>();
    table.AddItem(UILoadLevel::FirstView + static_cast<int>(Style::CG), node);
  }
  void TearDown() override {
    app::VTLoader::SetLoader(nullptr);
    LoadingTest::TearDown();
  }
  Ref<LoadingSimpleView> view;
};

// A style that draws no record binds an empty one: its view names no picture and asks the loader
// for none (a load of picture 0 found no bundle and logged it); a record's picture is loaded.
TEST_F(PictureLoadingTest, TheViewLoadsTheRecordsPictureAndNoneForAnEmptyRecord) {
  auto loader = MakePtr<RequestLog>();
  app::VTLoader::SetLoader(loader);
  UILoadLevel::Load(nullptr, nullptr, Style::CG, 0.0f);
  EXPECT_TRUE(UILoadLevel::IsLoading());
  for (const auto& [type, id] : loader->requests) {
    EXPECT_NE(type, app::VTLResType::TextureUIImage) << "picture " << id;
  }
  auto record = MakePtr<data::LoadingItem>();
  record->SetType(static_cast<int8_t>(Style::CG));
  record->SetImage(680400);
  view->SetVTThriftData(record);
  EXPECT_EQ(loader->requests.back(), std::make_pair(app::VTLResType::TextureUIImage, 680400));
}

TEST_F(LoadingTest, TheNetworkSignShowsAfterItsDelayAndAnUnlockFromAnyThreadEndsIt) {
  net::ConnectMonitorItem entry;
  entry.handleDelay = 50;  // below the least delay of 0.1 s
  entry.handleDuration = 2000;
  entry.lockCam = true;
  UILoadLevel::Lock(entry);
  EXPECT_TRUE(ui::UICamera::isLockByNet());
  StepFrames(3, 0.03);
  EXPECT_FALSE(sign->ActiveSelf());
  StepFrames(2, 0.03);
  EXPECT_TRUE(sign->ActiveSelf());
  std::thread receiver([&] { UILoadLevel::UnLock(entry); });
  receiver.join();
  EXPECT_TRUE(ui::UICamera::isLockByNet());  // nothing changes off the main thread
  StepFrames(2);
  EXPECT_FALSE(sign->ActiveSelf());
  EXPECT_FALSE(ui::UICamera::isLockByNet());
}

TEST_F(LoadingTest, AnUnlockWithinTheDelayShowsNothingAndAnUnansweredWaitTimesOut) {
  DialogLog told;
  DialogMgr::Instance()->Register(told);
  net::ConnectMonitorItem entry;
  entry.handleDelay = 2000;
  entry.lockCam = true;
  UILoadLevel::Lock(entry);
  StepFrames(5, 0.1);
  UILoadLevel::UnLock(entry);
  StepFrames(30, 0.1);
  EXPECT_FALSE(sign->ActiveSelf());
  EXPECT_FALSE(ui::UICamera::isLockByNet());
  // Without a duration the sign stays 0.1 s, then the wait times out by itself.
  net::ConnectMonitorItem quick;
  quick.lockCam = true;
  quick.message = "The test server did not answer.";
  UILoadLevel::Lock(quick);
  StepFrames(5, 0.03);
  EXPECT_TRUE(sign->ActiveSelf());
  StepFrames(10, 0.03);
  EXPECT_FALSE(sign->ActiveSelf());
  EXPECT_FALSE(ui::UICamera::isLockByNet());
  // The wait that ran out, and only that one, tells the player in its row's words.
  DialogMgr::Instance()->Unregister(told);
  ASSERT_EQ(told.items.size(), 1u);
  auto message = PtrCast<messages::WarningResponse>(told.items.front()->data);
  ASSERT_TRUE(message);
  EXPECT_EQ(message->WarningContent().Str(), "The test server did not answer.");
}

TEST_F(LoadingTest, ThePurchaseLockEndsAfterThreeSecondsAndItsTimerIsNotCancelled) {
  auto purchase = [&] {
    return overlay->RefData()->GetEngineElementSceneObject(UILoadLevel::PurchaseSign)->ActiveSelf();
  };
  UILoadLevel::LockByPurchase();
  EXPECT_TRUE(purchase());
  StepFrames(10, 0.1);
  UILoadLevel::UnLockByPurchase();
  EXPECT_FALSE(purchase());
  UILoadLevel::LockByPurchase();
  StepFrames(25, 0.1);  // the first lock's timer ends the second lock early
  EXPECT_FALSE(purchase());
}

TEST(LoadingRecordsTest, BoundsAreInclusiveAndOnlySetOnesCount) {
  data::LoadingItem record;
  record.SetMinPlayerLevel(10);
  record.SetMaxPlayerLevel(20);
  for (auto [level, valid] : {std::pair{9, false}, {10, true}, {20, true}, {21, false}}) {
    EXPECT_EQ(LoadingDataManager::IsValid(record, 0, 0, level), valid) << level;
  }
  data::LoadingItem onlyMaxGuide;
  onlyMaxGuide.SetMaxGuideId(300);
  EXPECT_TRUE(LoadingDataManager::IsValid(onlyMaxGuide, -5, 0, 0));
  EXPECT_FALSE(LoadingDataManager::IsValid(onlyMaxGuide, 301, 0, 0));
  EXPECT_TRUE(LoadingDataManager::IsValid(data::LoadingItem(), 1, 2, 3));
}

class LoadingDrawTest : public testing::ScreensTest {
 protected:
  void Table(const std::vector<std::pair<int32_t, int32_t>>& idsAndPriorities) {
    data::LoadingItemList list;
    list.SetItems(Map<int32_t, Ptr<data::LoadingItem>>::Make());
    for (auto [id, priority] : idsAndPriorities) {
      auto record = MakePtr<data::LoadingItem>();
      record->SetId(id);
      record->SetType(4);
      record->SetPriority(priority);
      if (id == 1) record->SetMinPlayerLevel(99);  // the fallback, never valid itself
      list.Items().Set(id, record);
    }
    tables->Put("LoadingItemList", list);
    LoadingDataManager::Instance()->Load();
  }
};

TEST_F(LoadingDrawTest, TheDrawIsWeightedByPriorityAndFallsBackToRecordOne) {
  Table({{1, 0}, {2, 1}, {3, 3}});
  int counts[4] = {};
  for (int i = 0; i < 2000; ++i) ++counts[LoadingDataManager::Instance()->Get()->Id()];
  EXPECT_EQ(counts[1], 0);
  EXPECT_NEAR(counts[3] / 2000.0, 0.75, 0.05);
  Table({{1, 0}, {2, 0}, {3, 5}});
  for (int i = 0; i < 50; ++i) EXPECT_EQ(LoadingDataManager::Instance()->Get()->Id(), 3);
  Table({{1, 0}});
  EXPECT_EQ(LoadingDataManager::Instance()->Get()->Id(), 1);
}

}  // namespace
}  // namespace vt::resources
