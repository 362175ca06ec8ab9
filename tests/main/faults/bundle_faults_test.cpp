// The client killed at each step of an asset bundle update, incremental or full, starts again on
// the bundles of the old version or of the new one, never on a mixture. Each run is a child
// process running the whole client over the same data folder; the archives come over HTTP.
#include <fmt/format.h>
#include <httplib.h>

#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "app/config/vt_game_info.h"
#include "app/paths/vt_l_const.h"
#include "base/callback.h"
#include "base/file_io.h"
#include "core/prefs/vt_prefs.h"
#include "core/utility/lzma_container.h"
#include "core/utility/patcher.h"
#include "core/utility/zip_simple.h"
#include "fault_child.h"
#include "protocol/config/app_info.h"
#include "startup/boot/vt_main.h"
#include "startup/update/version_ctrl.h"
#include "support/journey.h"
#include "support/log_expectations.h"

namespace vt::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kVersionSetting = "VT_FAULT_BUNDLE_VERSION";
constexpr const char* kFullSetting = "VT_FAULT_BUNDLE_FULL";
constexpr const char* kSeedSetting = "VT_FAULT_SEED";
const std::vector<std::string> kBundles = {"hero", "sword"};

std::string BundleText(const std::string& bundle, const std::string& version) {
  return bundle + " " + version;
}

std::string Folder() {
  return app::VTLConst::GetABSDownloadFolder();
}

// Updates the downloaded bundles to `version` through a run of the update controller, from an
// incremental archive against the installed version (or, with the full setting, only the full
// archive) served here; with the seed setting, writes them in place instead.
TEST(FaultChild, UpdateBundles) {
  VT_FAULT_CHILD_ONLY();
  AllowLoggedErrors missingArchives;
  const std::string version = ChildSetting(kVersionSetting);
  Journey client({.dataDir = ChildDataFolder()});
  client.Start();
  fs::create_directories(Folder());
  if (!ChildSetting(kSeedSetting).empty()) {
    for (const std::string& bundle : kBundles) {
      WriteFileAtomic(Folder() + "/" + bundle, BundleText(bundle, version));
    }
    WriteFileAtomic(Folder() + "/" + app::VTLConst::ABS_Version_File, version);
    // The stored code package version is current, so the downloaded bundles stay.
    core::VTUtility::Prefs::SetString(startup::VersionCtrl::kAssetSvnVersionKey, "8461");
    core::VTUtility::Prefs::Save();
    WriteReport({{"installed", "seeded"}});
    return;
  }

  const std::string current = app::VTLConst::GetAssetBundleVersion();
  std::vector<core::VTUtility::LZMA::UpdateEntry> patches;
  patches.reserve(kBundles.size());
  for (const std::string& bundle : kBundles) {
    patches.push_back({bundle, true,
                       core::VTUtility::Patcher::CreateBytes(BundleText(bundle, current),
                                                             BundleText(bundle, version))});
  }
  patches.push_back({app::VTLConst::ABS_Version_File, false, version});
  const std::string incremental = core::VTUtility::LZMA::BuildUpdateContainer(patches);
  const fs::path staging = ChildDataFolder().parent_path() / "full";
  std::vector<std::string> files;
  fs::create_directories(staging);
  for (const std::string& bundle : kBundles) {
    WriteFileAtomic((staging / bundle).string(), BundleText(bundle, version));
    files.push_back((staging / bundle).string());
  }
  WriteFileAtomic((staging / app::VTLConst::ABS_Version_File).string(), version);
  files.insert(files.begin(), (staging / app::VTLConst::ABS_Version_File).string());
  core::VTUtility::ZipSimple::SimpleZip((staging.parent_path() / "full.zip").string(), files);
  const std::string full = ReadFile((staging.parent_path() / "full.zip").string());

  const bool onlyFull = !ChildSetting(kFullSetting).empty();
  httplib::Server server;
  server.Get(R"(/abs_(.+)\.zip)", [&](const httplib::Request& request, httplib::Response& answer) {
    const std::string name = request.matches[1];
    if (name == version) return answer.set_content(full, "application/octet-stream");
    if (!onlyFull && name == current + "@" + version) {
      return answer.set_content(incremental, "application/octet-stream");
    }
    answer.status = 404;
  });
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread serving([&] { server.listen_after_bind(); });

  auto info = MakePtr<data::VTAPPInfo>();
  info->SetResVer(protocol::String(version));
  info->SetResUrl(protocol::String("http://127.0.0.1:" + std::to_string(port) + "/abs_{0}.zip"));
  app::VTGameInfo::SetAppInfo(info);
  bool preloaded = false;
  const int starts = startup::VTMain::StartsCompleted();
  Ptr<startup::VersionCtrl> update = startup::VersionCtrl::Instance();
  update->onPreload = Unbound<void()>([&] { preloaded = true; });
  ArmKillSwitch();
  update->OnStart(true);
  // A full archive restarts the client in place once it is installed.
  bool finished = client.WaitUntil(
      [&] { return preloaded || startup::VTMain::StartsCompleted() > starts; }, 60.0);
  server.stop();
  serving.join();
  WriteReport({{"installed", finished ? "yes" : "never"}});
}

// Reports the bundles a start over the folder finds.
TEST(FaultChild, ReadBundles) {
  VT_FAULT_CHILD_ONLY();
  AllowLoggedErrors finishedLate;
  Journey client({.dataDir = ChildDataFolder()});
  client.Start();
  std::map<std::string, std::string> report = {{"version", app::VTLConst::GetAssetBundleVersion()}};
  for (const std::string& bundle : kBundles) {
    report[bundle] = TryReadFile(Folder() + "/" + bundle).value_or("none");
  }
  WriteReport(report);
}

class BundleFaults : public ::testing::TestWithParam<bool> {
 protected:
  fs::path Data() const { return folder_.Path() / "client"; }
  ChildEnd Update(const std::string& version, const std::string& killAt = "", bool seed = false) {
    std::map<std::string, std::string> environment = {{kVersionSetting, version}};
    if (seed) environment[kSeedSetting] = "1";
    if (GetParam()) environment[kFullSetting] = "1";
    return RunChild({.role = "UpdateBundles",
                     .dataFolder = Data(),
                     .killAt = killAt,
                     .environment = environment});
  }
  // The version whose bundles a start finds, after checking that all its bundles are of it.
  std::string InstalledVersion() {
    ChildEnd end = RunChild({.role = "ReadBundles", .dataFolder = Data()});
    EXPECT_EQ(end.exitCode, 0) << end.output;
    const std::string version = end.report["version"];
    for (const std::string& bundle : kBundles) {
      EXPECT_EQ(end.report[bundle], BundleText(bundle, version)) << "a bundle of another version";
    }
    return version;
  }

  FaultFolder folder_{"bundles"};
};

TEST_P(BundleFaults, KilledAtEachStepOfABundleUpdateItStartsOnOneVersion) {
  ChildEnd seeded = Update("1.0", "", true);
  ASSERT_EQ(seeded.report["installed"], "seeded") << seeded.output;
  ASSERT_EQ(InstalledVersion(), "1.0");

  struct Point {
    std::string killAt;
    bool newVersionExpected;
  };
  // The archive arrives; its bundles are written to the side (patched against the installed
  // ones), the moves are journalled, then made one by one, the version last.
  const std::vector<Point> points = {
      {"rename:Bak/abs_1.{v}:1:before", false},
      {"fsync:abs_staging/abs/sword:1:before", false},
      {"rename:abs_staging.commit:1:before", false},
      {"rename:abs_staging.commit:1:after", true},
      {"rename:data/abs/hero:1:after", true},
      {"rename:data/abs/sword:1:after", true},
      {"rename:data/abs/abVer.txt:1:before", true},
  };
  std::string installed = "1.0";
  int minor = 0;
  for (Point point : points) {
    const std::string version = "1." + std::to_string(++minor);
    if (auto at = point.killAt.find("1.{v}"); at != std::string::npos) {
      // A full archive goes by its version, a patch by the installed version and its own.
      point.killAt.replace(at, 5, GetParam() ? version : fmt::format("{}@{}", installed, version));
    }
    SCOPED_TRACE(point.killAt);
    ChildEnd killed = Update(version, point.killAt);
    ASSERT_TRUE(killed.killed) << "the kill point was never reached\n" << killed.output;
    if (point.newVersionExpected) installed = version;
    EXPECT_EQ(InstalledVersion(), installed);
  }
  ChildEnd last = Update("1.20");
  EXPECT_EQ(last.report["installed"], "yes") << last.output;
  EXPECT_EQ(InstalledVersion(), "1.20");
}

INSTANTIATE_TEST_SUITE_P(IncrementalAndFull, BundleFaults, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                           return info.param ? "full" : "incremental";
                         });

}  // namespace
}  // namespace vt::testing
