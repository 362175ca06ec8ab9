/*
 * Checks opening asset bundles from files and memory, on worker threads and directly. The system
 * gets a poster to a MainQueue, so asynchronous results arrive while the test runs that queue with
 * RunUntil or RunFor. Tests write bundles into a temporary folder, open them, and then look at the
 * result, the error text or the number of live bundles.
 */
#include "engine/assets/asset_system.h"

#include "engine/assets/bundle_manifest.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/main_queue.h"
#include "engine/platform/file_io.h"
#include "engine/temp_folder.h"
#include "support/log_expectations.h"

namespace vt::engine {
namespace {

using namespace std::chrono_literals;
using testing::MainQueue;
using testing::TempFolder;

// Two assets, so that a test can hold one and drop the other. Their order matters: the names are
// expected back as they were added.
std::string TwoAssetBundle() {
  BundleWriter writer;
  writer.Add("main", AssetType::Template, std::string_view("root"));
  writer.Add("extra", AssetType::Text, std::string_view("words"));
  return writer.Build();
}

// Members are destroyed in reverse order: the asset system goes before the queue it posts to, and
// the folder with the files goes last.
class AssetSystemTest : public ::testing::Test {
 protected:
  // Waits by running the queue, since sleeping alone would never complete the opening. Success is
  // not checked here, so the caller has to look at Result or Error.
  Ptr<BundleOpening> OpenAndWait(const std::filesystem::path& path) {
    auto opening = assets_.OpenAsync(path);
    EXPECT_FALSE(opening->IsDone());  // finished only by the main thread
    EXPECT_TRUE(queue_.RunUntil([&] { return opening->IsDone(); }));
    return opening;
  }

  TempFolder folder_;
  MainQueue queue_;
  AssetSystem assets_{queue_.Poster()};
};

TEST_F(AssetSystemTest, OpensOffTheMainThreadAndCompletesOnIt) {
  ASSERT_TRUE(WriteFileAtomically(folder_ / "ui.bytes", TwoAssetBundle()));
  auto mainThread = std::this_thread::get_id();
  // A plain int is enough, because the callback runs on this thread while the queue is being run.
  int calls = 0;
  auto opening = assets_.OpenAsync(folder_ / "ui.bytes",
                                   Unbound<void(const Ptr<BundleOpening>&)>([&](const auto& done) {
                                     EXPECT_EQ(std::this_thread::get_id(), mainThread);
                                     EXPECT_TRUE(done->IsDone());
                                     ++calls;
                                   }));
  ASSERT_TRUE(queue_.RunUntil([&] { return calls == 1; }));
  ASSERT_TRUE(opening->Result()) << opening->Error();
  EXPECT_EQ(opening->Result()->Name(), "ui.bytes");
  EXPECT_EQ(opening->Result()->AssetNames(), (std::vector<std::string>{"main", "extra"}));
}

TEST_F(AssetSystemTest, MissingTruncatedAndCorruptFilesFailNamingTheFile) {
  std::string good = TwoAssetBundle();
  ASSERT_TRUE(WriteFileAtomically(folder_ / "short.bytes", good.substr(0, good.size() - 3)));
  std::string corrupt = good;
  // Flips one bit of the last byte. The length stays right, so this damage has to be noticed from
  // the content, unlike the truncated file above.
  corrupt[corrupt.size() - 1] ^= 0x10;
  ASSERT_TRUE(WriteFileAtomically(folder_ / "bad.bytes", corrupt));
  for (const char* name : {"missing.bytes", "short.bytes", "bad.bytes"}) {
    auto path = folder_ / name;
    // Set up before the opening starts, so the error logged during it is expected; each name gets
    // its own expectation.
    vt::testing::ExpectLoggedError logged(path.string());
    auto opening = OpenAndWait(path);
    // Even a file that does not exist yields an opening object; the failure comes through it later
    // and not from OpenAsync.
    EXPECT_FALSE(opening->Result()) << name;
    EXPECT_NE(opening->Error().find(path.string()), std::string::npos) << opening->Error();
  }
}

TEST_F(AssetSystemTest, OpensFromMemoryAndUnloadsWhatNobodyHolds) {
  auto text = TwoAssetBundle();
  auto opening = assets_.OpenFromMemoryAsync("mem.bytes", {text.begin(), text.end()});
  ASSERT_TRUE(queue_.RunUntil([&] { return opening->IsDone(); }));
  Ptr<Bundle> bundle = opening->Result();
  ASSERT_TRUE(bundle);
  auto held = bundle->LoadAsset("main");
  // The returned reference is dropped at once, leaving "extra" without a holder while "main" is
  // still held. That makes one asset to unload.
  bundle->LoadAsset("extra");
  EXPECT_EQ(assets_.UnloadUnusedAssets(), 1);
  EXPECT_TRUE(held->IsLoaded());
  EXPECT_EQ(assets_.LiveBundleCount(), 1);
  // The finished opening refers to the bundle as well, so both references must go before the count
  // can reach 0.
  opening = nullptr;
  bundle = nullptr;
  // The worker that read the bundle may let go of its reference a moment after it posted.
  EXPECT_TRUE(queue_.RunUntil([&] { return assets_.LiveBundleCount() == 0; }));
  EXPECT_TRUE(held->IsLoaded());  // an asset outlives its bundle
}

TEST(AssetSystemEndTest, OpeningsInFlightWhenTheSystemEndsAreDropped) {
  TempFolder folder;
  ASSERT_TRUE(WriteFileAtomically(folder / "ui.bytes", TwoAssetBundle()));
  MainQueue queue;
  bool called = false;
  Ptr<BundleOpening> opening;
  {
    AssetSystem assets(queue.Poster());
    // The queue is never run inside this block, so none of the twenty openings can complete before
    // the system ends, whatever the workers have read by then.
    for (int i = 0; i < 20; ++i) {
      opening = assets.OpenAsync(folder / "ui.bytes", Unbound<void(const Ptr<BundleOpening>&)>(
                                                          [&](const auto&) { called = true; }));
    }
  }
  // Anything the workers had posted would be delivered now, after the system is gone; it must
  // neither call the callback nor mark the opening done.
  queue.RunFor(100ms);
  EXPECT_FALSE(called);
  EXPECT_FALSE(opening->IsDone());
}

}  // namespace
}  // namespace vt::engine

namespace vt::engine {
namespace {

TEST(AssetSystemManifestTest, ManifestBundleDecodesToItsManifest) {
  testing::TempFolder folder;
  BundleManifest manifest;
  manifest.Set("a.bytes", {{"b.bytes"}, "00"});
  BundleWriter writer;
  writer.Add(BundleManifest::kAssetName, AssetType::Manifest, manifest.ToText());
  ASSERT_TRUE(WriteFileAtomically(folder / "Windows", writer.Build()));
  testing::MainQueue queue;
  AssetSystem assets(queue.Poster());
  // Open returns the bundle directly, so this test never has to run the queue.
  auto bundle = assets.Open(folder / "Windows");
  ASSERT_TRUE(bundle);
  auto decoded = bundle->LoadAsset(BundleManifest::kAssetName)->Object<BundleManifest>();
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->GetDirectDependencies("a.bytes"), (std::vector<std::string>{"b.bytes"}));
  // FromBundle reaches the same manifest without the caller naming the asset; the error argument
  // may be left out.
  EXPECT_TRUE(BundleManifest::FromBundle(*bundle));

  BundleWriter other;
  other.Add("template", AssetType::Template, std::string_view("{}"));
  ASSERT_TRUE(WriteFileAtomically(folder / "other.bytes", other.Build()));
  std::string error;
  // A bundle without a manifest gives an empty result, and the error names the bundle so the wrong
  // file can be found.
  EXPECT_FALSE(BundleManifest::FromBundle(*assets.Open(folder / "other.bytes"), &error));
  EXPECT_NE(error.find("other.bytes"), std::string::npos);
}

}  // namespace
}  // namespace vt::engine
