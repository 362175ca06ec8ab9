/*
 * Covers resource ids, the choice between downloaded and built-in files, and the state of the
 * announcement page. The path tests write real files into the persistent and built-in folders of
 * the test platform and watch which one VTLConst picks. The announcement test swaps in an HTTP
 * client that keeps each request until the test answers it. VTLConst and VTGameInfo remember
 * results between calls, so tests that need a fresh lookup call ResetForTests first.
 */
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "app/config/vt_game_info.h"
#include "app/paths/vt_l_const.h"
#include "app/services/app_services.h"
#include "core/prefs/vt_prefs.h"
#include "engine/platform/http_client.h"
#include "protocol/config/server_info.h"
#include "support/app_test.h"

namespace vt::app {
namespace {

class LocalPathsTest : public testing::AppTest {
 protected:
  std::string Persistent() { return AppPlatform::Parts().persistentDataPath; }
  std::string Builtin() { return AppPlatform::Parts().streamingAssetsPath; }
};

TEST_F(LocalPathsTest, ResourceIdsPackTypeAndBaseId) {
  constexpr int64_t id = VTLConst::GetResId(101, VTLResType::PrefabScene);
  // The type is the multiple of the factor and the base id is the remainder, so PrefabScene, which
  // is 12, with 101 gives 12 * factor + 101. An id below the factor, such as 4711, is its own base
  // id.
  static_assert(id == 12 * VTLConst::kResIdFactor + 101);
  EXPECT_EQ(VTLConst::GetResType(id), VTLResType::PrefabScene);
  EXPECT_EQ(VTLConst::GetBaseId(id), 101);
  EXPECT_EQ(VTLConst::GetBaseId(4711), 4711);
  EXPECT_TRUE(VTLConst::IsSimpleAsset(VTLResType::Audio));
  EXPECT_FALSE(VTLConst::IsSimpleAsset(VTLResType::PrefabUIScene));
}

TEST_F(LocalPathsTest, TheDownloadRootIsStoredOnFirstRunAndReadBackLater) {
  EXPECT_EQ(VTLConst::DownloadRootPath(), Persistent());
  // The first call also wrote the path to the preferences, which is what a later run reads.
  EXPECT_EQ(core::VTUtility::Prefs::GetString(VTLConst::PP_DownloadRootPath, ""), Persistent());
  core::VTUtility::Prefs::SetString(VTLConst::PP_DownloadRootPath, "/elsewhere");
  // Forgets the path held in memory, so the next call has to take the changed preference.
  VTLConst::ResetForTests();
  EXPECT_EQ(VTLConst::DownloadRootPath(), "/elsewhere");
}

TEST_F(LocalPathsTest, BundlesAndManifestPreferTheDownloadedCopy) {
  // Nothing has been downloaded yet, so the built-in path is the answer.
  EXPECT_EQ(VTLConst::GetABSPathAsNamed("x.bytes"), Builtin() + "/abs/x.bytes");
  std::filesystem::create_directories(Persistent() + "/abs");
  // The temporary stream closes at the end of the statement, so the content is on disk before the
  // next line looks for it.
  std::ofstream(Persistent() + "/abs/x.bytes") << "b";
  EXPECT_EQ(VTLConst::GetABSPathAsNamed("x.bytes"), Persistent() + "/abs/x.bytes");
  EXPECT_EQ(VTLConst::GetAssetBundleBytes("x.bytes"), "b");
  // The choice is made per file: a downloaded bundle does not move the manifest, which still comes
  // from the built-in folder.
  EXPECT_EQ(VTLConst::GetAssetBundleManifestPath(), Builtin() + "/abs/Windows");

  std::filesystem::create_directories(Builtin() + "/abs");
  std::ofstream(Builtin() + "/abs/abVer.txt") << "1.0.7";
  EXPECT_EQ(VTLConst::GetAssetBundleVersion(), "1.0.7");
  // Both version files exist now, and the downloaded one wins.
  std::ofstream(Persistent() + "/abs/abVer.txt") << "1.0.9";
  EXPECT_EQ(VTLConst::GetAssetBundleVersion(), "1.0.9");
}

TEST_F(LocalPathsTest, ApplicationPathsAndNamesThatWouldLeaveTheirFolder) {
  EXPECT_EQ(VTLConst::GetApplicationDownloadPatchFilePath("1.0.0", "1.0.1"),
            Persistent() + "/app/1.0.0_1.0.1.patch");
  EXPECT_EQ(VTLConst::GetApplicationDownloadFilePath("2.0"), Persistent() + "/app/2.0.apk");
  // A version becomes part of a file name, so separators of either kind, ".." and an empty text
  // are refused with an empty result.
  for (const char* version : {"../../etc/x", "a/b", "..", "", "a\\b"}) {
    EXPECT_FALSE(VTLConst::GetApplicationDownloadFilePath(version)) << version;
    EXPECT_FALSE(VTLConst::GetApplicationDownloadPatchFilePath("1.0", version)) << version;
  }
  // Bundle names may contain folders, as "ui/main.bytes" below shows, so only absolute names and
  // those with parent steps are refused. Refusal here is an empty string.
  for (const char* name : {"../x.bytes", "/etc/passwd", "a/../../b", "a\\..\\b"}) {
    EXPECT_EQ(VTLConst::GetABSDownloadPath(name), "") << name;
    EXPECT_EQ(VTLConst::GetABSDownloadPathAsNamed(name), "") << name;
  }
  EXPECT_EQ(VTLConst::GetABSDownloadPathAsNamed("ui/main.bytes"),
            Persistent() + "/abs/ui/main.bytes");
  EXPECT_FALSE(VTLConst::GetApplicationInstallPath());
}

TEST_F(LocalPathsTest, DirectoryAccessLeavesAnExistingTestFileAlone) {
  std::string folder = Persistent() + "/probe";
  EXPECT_TRUE(VTLConst::CheckExistsDirectoryAccess(folder));
  // The check creates the folder and removes its own test file again, so a second call finds the
  // same conditions and succeeds too.
  EXPECT_TRUE(VTLConst::CheckExistsDirectoryAccess(folder));
  EXPECT_FALSE(std::filesystem::exists(folder + "/test.txt"));
  std::ofstream(folder + "/test.txt") << "keep";
  // A test.txt that is already there makes the check fail. It is neither overwritten nor deleted,
  // as its content shows.
  EXPECT_FALSE(VTLConst::CheckExistsDirectoryAccess(folder));
  std::ifstream kept(folder + "/test.txt");
  std::string text;
  kept >> text;
  EXPECT_EQ(text, "keep");
}

// HEAD requests answered by the test.
class HeadAnswers final : public engine::HttpClient {
 public:
  // Keeps the callbacks for Answer and returns no transfer, so a request stays open until the test
  // completes it.
  Ptr<engine::HttpTransfer> Send(engine::HttpRequest request,
                                 engine::HttpCallbacks callbacks) override {
    requests.push_back(std::move(request));
    pending.push_back(std::move(callbacks));
    return nullptr;
  }
  void Answer(int64_t length) {
    engine::HttpResponse response;
    response.ok = true;
    response.status = 200;
    response.contentLength = length;
    // Taken out of the list before it is called, so a callback that sends another request finds
    // the list in order. Answers go to the oldest request first, and there must be one pending.
    auto callbacks = std::move(pending.front());
    pending.erase(pending.begin());
    callbacks.onComplete(response);
  }
  std::vector<engine::HttpRequest> requests;
  std::vector<engine::HttpCallbacks> pending;
};

class CurrentUrls final : public IServerUrls {
 public:
  Ptr<data::VTURLItem> Current() override { return item; }
  Ptr<data::VTURLItem> item;
};

TEST_F(LocalPathsTest, AnnouncementStateFollowsTheLengthOfTheAnnouncementPage) {
  HeadAnswers http;
  AppPlatformParts parts = AppPlatform::Parts();
  // Only the HTTP client changes. The other parts are copied from the current platform, so the
  // paths stay as they were.
  parts.http = &http;
  AppPlatform::Attach(parts);
  auto urls = MakePtr<CurrentUrls>();
  urls->item = MakePtr<data::VTURLItem>(1);
  urls->item->SetAnnouncement(MakePtr<data::VTURL>("https://news.example/{0}"));
  core::VTServices::Instance()->Register<IServerUrls>(urls);

  // The limit lies between the two lengths: 99 gives -1 and 100 gives 1.
  for (auto [length, state] : {std::pair{99, -1}, std::pair{100, 1}}) {
    VTGameInfo::ResetForTests();
    // The first query starts the HEAD request and returns 0, because the answer has not come yet.
    EXPECT_EQ(VTGameInfo::AnnouncementState(), 0);
    ASSERT_FALSE(http.requests.empty());
    EXPECT_EQ(http.requests.back().method, engine::HttpMethod::Head);
    http.Answer(length);
    EXPECT_EQ(VTGameInfo::AnnouncementState(), state);
  }
  std::size_t sent = http.requests.size();
  // Once the state is known it is returned without asking the server again.
  VTGameInfo::AnnouncementState();
  EXPECT_EQ(http.requests.size(), sent);
}

}  // namespace
}  // namespace vt::app
