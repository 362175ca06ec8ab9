// The client killed at each step of a configuration update starts again on the tables of the
// old version or of the new one, never on a mixture. Each run is a child process running the
// whole client over the same data folder; the update's archive comes over HTTP.
#include <httplib.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "app/paths/vt_l_const.h"
#include "app/platform/app_platform.h"
#include "base/callback.h"
#include "base/file_io.h"
#include "core/serialize/vt_serialize.h"
#include "engine/platform/http_client.h"
#include "fault_child.h"
#include "protocol/runtime/record_codec.h"
#include "startup/update/config_archive.h"
#include "startup/update/config_update.h"
#include "startup/update/version_manager.h"
#include "support/journey.h"
#include "support/log_expectations.h"

namespace vt::testing {
namespace {

namespace fs = std::filesystem;

constexpr const char* kVersionSetting = "VT_FAULT_CONF_VERSION";
constexpr const char* kSeedSetting = "VT_FAULT_SEED";
// Tables of the update that nothing in the client reads, so that their bytes can be marked.
const std::vector<std::string> kTables = {"Configure/thrift/FaultA.bytes",
                                          "Configure/thrift/FaultB.bytes"};

std::string TableText(const std::string& table, const std::string& version) {
  return fs::path(table).stem().string() + " " + version;
}

// The built-in index, marked with `version`.
std::string IndexOf(const std::string& version) {
  auto versions = startup::VersionManager::Instance();
  versions->Version();
  Ptr<data::VersionItemList> index = versions->_Data()
                                         ? core::ThriftExtension::ToThrift<data::VersionItemList>(
                                               protocol::RecordCodec::Serialize(*versions->_Data()))
                                         : MakePtr<data::VersionItemList>();
  if (!index->Items()) index->SetItems(List<Ptr<data::VersionItem>>::Make());
  index->SetVersion(protocol::String(version));
  return protocol::RecordCodec::Serialize(*index);
}

// Installs `version` of the tables through the client's configuration update, from an archive
// served here; with the seed setting, writes them in place instead (the first installed state).
TEST(FaultChild, UpdateConfiguration) {
  VT_FAULT_CHILD_ONLY();
  AllowLoggedErrors missingArchives;
  const std::string version = ChildSetting(kVersionSetting);
  Journey client({.dataDir = ChildDataFolder()});
  client.Start();
  const std::string root = app::VTLConst::DownloadRootPath();
  if (!ChildSetting(kSeedSetting).empty()) {
    for (const std::string& table : kTables) {
      const fs::path file = fs::path(root) / table;
      fs::create_directories(file.parent_path());
      WriteFileAtomic(file.string(), TableText(table, version));
    }
    WriteFileAtomic(root + "/" + startup::ConfigUpdate::kIndexEntry, IndexOf(version));
    WriteReport({{"installed", "seeded"}});
    return;
  }

  std::vector<startup::ConfigArchiveEntry> entries;
  entries.reserve(kTables.size());
  for (const std::string& table : kTables) entries.push_back({table, TableText(table, version)});
  entries.push_back({startup::ConfigUpdate::kIndexEntry, IndexOf(version)});
  const std::string archive = startup::BuildConfigArchive(entries);
  httplib::Server server;
  server.Get(R"(/conf/(.+)\.zip)", [&](const httplib::Request& request, httplib::Response& answer) {
    // Only the full archive: a patch is asked for and refused.
    if (request.matches[1] != version) {
      answer.status = 404;
      return;
    }
    answer.set_content(archive, "application/octet-stream");
  });
  const int port = server.bind_to_any_port("127.0.0.1");
  std::thread serving([&] { server.listen_after_bind(); });

  startup::ConfigUpdate::Job job;
  job.downloadRoot = root;
  job.localVersion = startup::VersionManager::Instance()->Version();
  job.serverVersion = version;
  job.urls = [port](const std::string& name) {
    return std::vector<std::string>{"http://127.0.0.1:" + std::to_string(port) + "/conf/" + name +
                                    ".zip"};
  };
  std::optional<bool> installed;
  startup::ConfigUpdate update(*app::AppPlatform::Http(), job, nullptr,
                               Unbound<void(bool)>([&](bool done) { installed = done; }));
  ArmKillSwitch();
  update.Start();
  client.WaitUntil([&] { return installed.has_value(); }, 60.0);
  server.stop();
  serving.join();
  std::string outcome = "never";
  if (installed) outcome = *installed ? "yes" : "no";
  WriteReport({{"installed", outcome}});
}

// Reports the tables a start over the folder finds.
TEST(FaultChild, ReadTables) {
  VT_FAULT_CHILD_ONLY();
  vt::testing::AllowLoggedErrors finishedLate;
  Journey client({.dataDir = ChildDataFolder()});
  client.Start();
  const std::string root = app::VTLConst::DownloadRootPath();
  protocol::String version = startup::VersionManager::Instance()->Version();
  std::map<std::string, std::string> report = {
      {"version", version.IsNull() ? "none" : version.Str()}};
  for (const std::string& table : kTables) {
    report[table] = TryReadFile((fs::path(root) / table).string()).value_or("none");
  }
  WriteReport(report);
}

class UpdateFaults : public ::testing::Test {
 protected:
  fs::path Data() const { return folder_.Path() / "client"; }
  ChildEnd Update(const std::string& version, const std::string& killAt = "", bool seed = false) {
    std::map<std::string, std::string> environment = {{kVersionSetting, version}};
    if (seed) environment[kSeedSetting] = "1";
    return RunChild({.role = "UpdateConfiguration",
                     .dataFolder = Data(),
                     .killAt = killAt,
                     .environment = environment});
  }
  // The version whose tables a start finds, after checking that all its tables are of it.
  std::string InstalledVersion() {
    ChildEnd end = RunChild({.role = "ReadTables", .dataFolder = Data()});
    EXPECT_EQ(end.exitCode, 0) << end.output;
    const std::string version = end.report["version"];
    for (const std::string& table : kTables) {
      EXPECT_EQ(end.report[table], TableText(table, version)) << "a table of another version";
    }
    return version;
  }

  FaultFolder folder_{"update"};
};

TEST_F(UpdateFaults, KilledAtEachStepOfAConfigurationUpdateItStartsOnOneVersion) {
  ChildEnd seeded = Update("9.0", "", true);
  ASSERT_EQ(seeded.report["installed"], "seeded") << seeded.output;
  ASSERT_EQ(InstalledVersion(), "9.0");

  struct Point {
    std::string killAt;
    bool newVersionExpected;
  };
  const std::vector<Point> points = {
      // The archive arrives, is unpacked to the side and flushed.
      {"rename:Bak/conf_{v}.zip:1:before", false},
      {"fsync:conf_staging/Configure/thrift/FaultB.bytes:1:before", false},
      // The moves are journalled, then made one by one, the index last.
      {"rename:conf_staging.commit:1:before", false},
      {"rename:conf_staging.commit:1:after", true},
      {"rename:thrift/FaultA.bytes:1:after", true},
      {"rename:thrift/FaultB.bytes:1:after", true},
      {"rename:thrift/VersionItemList.bytes:1:before", true},
      {"rename:thrift/VersionItemList.bytes:1:after", true},
  };
  std::string installed = "9.0";
  int minor = 0;
  for (Point point : points) {
    const std::string version = "9." + std::to_string(++minor);
    if (auto at = point.killAt.find("{v}"); at != std::string::npos) {
      point.killAt.replace(at, 3, version);
    }
    SCOPED_TRACE(point.killAt);
    ChildEnd killed = Update(version, point.killAt);
    ASSERT_TRUE(killed.killed) << "the kill point was never reached\n" << killed.output;
    if (point.newVersionExpected) installed = version;
    EXPECT_EQ(InstalledVersion(), installed);
  }
  // And an update that runs to its end after all that installs whole.
  ChildEnd last = Update("9.20");
  EXPECT_EQ(last.report["installed"], "yes") << last.output;
  EXPECT_EQ(InstalledVersion(), "9.20");
}

}  // namespace
}  // namespace vt::testing
