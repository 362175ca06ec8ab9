/*
 * Runs ConfigUpdate from installed version 5.1 to another version, with archives and patches
 * served over loopback HTTP. The fixture installs 5.1 in a download folder and keeps its archive
 * under Bak, which is what a patch applies to. A test puts files on the server with Serve(), calls
 * Run(), then looks at the installed files, the kept archives and the requests made. The update
 * tries a patch first, then the full archive, and asks whether to retry when that fails too. The
 * server answers off the test's thread, so its tables are guarded by mutex_.
 */
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <thread>

#include "app/support/app_test.h"
#include "base/file_io.h"
#include "core/services/vt_services.h"
#include "core/utility/patcher.h"
#include "engine/main_queue.h"
#include "engine/platform/http_client.h"
#include "startup/update/config_archive.h"
#include "startup/update/config_update.h"
#include "startup/update/i_update_questions.h"
#include "startup_test.h"
#include "support/log_expectations.h"

namespace vt::startup {
namespace {

namespace fs = std::filesystem;

// A loopback port that was free a moment ago and that nothing listens on now.
int ClosedPort() {
  int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  // The port stays 0 from the initialization, which lets the system pick a free one; getsockname()
  // then reads back which.
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
                     ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0;
  // The socket was bound but never listened, so it leaves nothing behind that would accept a
  // connection.
  if (fd >= 0) ::close(fd);
  // Unbound, the port read back would be 0, which names no closed port.
  if (!bound) throw std::runtime_error("no loopback port to close");
  return ntohs(address.sin_port);
}

// The version goes only into the index entry, so reading that entry after a run tells which
// archive was installed.
std::string Archive(const char* version, const char* table) {
  return BuildConfigArchive({{"Configure/thrift/T.bytes", table},
                             {ConfigUpdate::kIndexEntry, std::string("index ") + version}});
}

// Answers the retry question from a script of answers; asks nothing once the script is out.
class ScriptedQuestions final : public IUpdateQuestions {
 public:
  // Takes one answer per question and declines when none is left, which keeps a test from retrying
  // without end. beforeAnswer runs ahead of the callback because a retry may fetch at once and has
  // to find the server already changed.
  void AskRetry(const std::string& text, Callback<void()> onRetry,
                Callback<void()> onCancel) override {
    asked.push_back(text);
    bool retry = !answers.empty() && answers.front();
    if (!answers.empty()) answers.erase(answers.begin());
    if (beforeAnswer) beforeAnswer();
    retry ? onRetry() : onCancel();
  }
  void Tell(const std::string& text) override { told.push_back(text); }
  void ReloadGame() override { ++reloads; }
  std::vector<bool> answers;
  std::vector<std::string> told;
  int reloads = 0;
  std::vector<std::string> asked;
  std::function<void()> beforeAnswer;
};

class ConfigUpdateTest : public vt::testing::AppTest {
 protected:
  ConfigUpdateTest() {
    server_.Get(R"(/conf/(.+)\.zip)", [this](const httplib::Request& req, httplib::Response& res) {
      std::lock_guard lock(mutex_);
      // Recorded before the lookup, so requests for files that are not there count too.
      requested_.push_back(req.matches[1]);
      auto found = files_.find(req.matches[1]);
      if (found == files_.end()) {
        res.status = 404;
        return;
      }
      if (!chunked_) return res.set_content(found->second, "application/octet-stream");
      // The provider is called after this handler has returned and released mutex_, so it works on
      // its own copy of the bytes rather than on files_.
      std::string body = found->second;
      res.set_chunked_content_provider(
          "application/octet-stream", [body](size_t offset, httplib::DataSink& sink) {
            if (offset < body.size()) {
              // Pieces are at most 1000 bytes: a body of 2500 goes out as 1000, 1000 and 500, and
              // the call at offset 2500 ends it.
              sink.write(body.data() + offset, std::min<size_t>(1000, body.size() - offset));
            } else {
              sink.done();
            }
            return true;
          });
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    Install(Archive("5.1", "old table"));
  }
  ~ConfigUpdateTest() override {
    // The questions a test answers go with it: the next test starts with nobody to ask.
    core::VTServices::Instance()->Register<IUpdateQuestions>(nullptr);
    client_.reset();
    server_.stop();
    thread_.join();
  }

  std::string Root() const { return (DataFolder() / "dl").string(); }
  std::string File(const std::string& relative) const {
    std::error_code error;
    if (!fs::is_regular_file(Root() + "/" + relative, error)) return "<none>";
    return ReadFile(Root() + "/" + relative);
  }
  // The tables of `archive` as installed version 5.1, with the archive kept as a patch base.
  void Install(const std::string& archive) {
    fs::create_directories(Root() + "/Bak");
    WriteFileAtomic(Root() + "/Bak/conf_5.1.zip", archive);
    // A failing ASSERT leaves only this function, not the test that called it.
    ASSERT_TRUE(UnzipConfigArchive(Root() + "/Bak/conf_5.1.zip", Root(), nullptr).Succeeded());
  }
  void Serve(const std::string& name, const std::string& bytes) {
    std::lock_guard lock(mutex_);
    files_[name] = bytes;
  }
  // Made from whole archives, not from single tables, so applying it yields the new archive
  // itself.
  std::string Patch(const std::string& from, const std::string& to) {
    return core::VTUtility::Patcher::CreateBytes(from, to);
  }
  std::vector<std::string> Requested() {
    std::lock_guard lock(mutex_);
    return requested_;
  }

  // Runs an update from 5.1 to `server` to its end; what it reported.
  std::optional<bool> Run(const std::string& server, int port = 0) {
    if (port == 0) port = port_;
    ConfigUpdate::Job job;
    job.downloadRoot = Root();
    job.localVersion = "5.1";
    job.serverVersion = server;
    job.urls = [port](const std::string& name) {
      return std::vector<std::string>{"http://127.0.0.1:" + std::to_string(port) + "/conf/" + name +
                                      ".zip"};
    };
    std::optional<bool> result;
    auto update = std::make_unique<ConfigUpdate>(
        *client_, job,
        Unbound<void(float, std::string, int, std::string)>(
            [this](float f, const std::string&, int step, const std::string&) {
              EXPECT_GE(f, 0.0f);
              EXPECT_LE(f, 1.0f);
              // Repeated reports of one step are folded, so steps shows the order of the phases
              // and not the number of reports.
              if (steps.empty() || steps.back() != step) steps.push_back(step);
            }),
        Unbound<void(bool)>([&](bool installed) { result = installed; }));
    update->Start();
    EXPECT_TRUE(queue_.RunUntil([&] { return result.has_value(); }, std::chrono::seconds(60)));
    return result;
  }
  std::vector<std::string> BakFiles() {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(Root() + "/Bak")) {
      names.push_back(entry.path().filename().string());
    }
    // A directory is listed in no fixed order, so the names are sorted to be comparable.
    std::sort(names.begin(), names.end());
    return names;
  }

  std::vector<int> steps;
  engine::testing::MainQueue queue_;
  std::unique_ptr<engine::CurlHttpClient> client_ =
      std::make_unique<engine::CurlHttpClient>(queue_.Poster());
  httplib::Server server_;
  std::thread thread_;
  int port_ = 0;
  std::mutex mutex_;
  std::map<std::string, std::string> files_;
  std::vector<std::string> requested_;
  std::atomic<bool> chunked_ = false;
};

TEST_F(ConfigUpdateTest, PatchAgainstTheKeptArchiveInstallsTheNewTables) {
  Serve("5.1@5.2", Patch(Archive("5.1", "old table"), Archive("5.2", "new table")));
  EXPECT_EQ(Run("5.2"), true);
  EXPECT_EQ(File("Configure/thrift/T.bytes"), "new table");
  EXPECT_EQ(File(ConfigUpdate::kIndexEntry), "index 5.2");
  // The patched archive takes the old one's place in Bak, where it can be the base of a later
  // patch.
  EXPECT_EQ(BakFiles(), (std::vector<std::string>{"conf_5.2.zip"}));
  EXPECT_EQ(Requested(), (std::vector<std::string>{"5.1@5.2"}));
  EXPECT_EQ(steps, (std::vector<int>{ConfigUpdate::DownloadStep, ConfigUpdate::PatchStep,
                                     ConfigUpdate::UnpackStep}));
}

TEST_F(ConfigUpdateTest, ItsDownloadsPostTheEventsOfEveryUpdateDownloadFailuresIncluded) {
  testing::EventLog log;
  Serve("5.2", Archive("5.2", "new table"));  // no patch: that download fails
  EXPECT_EQ(Run("5.2"), true);
  EXPECT_EQ(Requested().front(), "5.1@5.2");
  EXPECT_EQ(log.Count("-61"), 1u);
  EXPECT_GE(log.Count("-63"), 2u);
  EXPECT_GE(log.Count("-64"), 2u);
  ASSERT_FALSE(log.events.empty());
  EXPECT_EQ(log.events.front(), "-63");
  EXPECT_EQ(log.events.back(), "-64");  // the full archive's answer, then nothing more
}

TEST_F(ConfigUpdateTest, AnAnswerOfUnknownLengthStillReportsProgressWithinBounds) {
  // Without the kept archive there is nothing to patch, so the full archive is needed.
  fs::remove(Root() + "/Bak/conf_5.1.zip");
  // Chunked answers carry no Content-Length, so the client cannot know the total while it reports
  // fractions.
  chunked_ = true;
  std::string big(300000, 'z');
  for (std::size_t i = 0; i < big.size(); i += 3) big[i] = static_cast<char>(i * 7919 % 256);
  Serve("5.2", BuildConfigArchive(
                   {{"Configure/thrift/T.bytes", big}, {ConfigUpdate::kIndexEntry, "index 5.2"}}));
  EXPECT_EQ(Run("5.2"), true);  // Run checks every reported fraction lies in 0..1
  EXPECT_EQ(File("Configure/thrift/T.bytes"), big);
}

TEST_F(ConfigUpdateTest, ABadOrMissingPatchFallsBackToTheFullArchive) {
  struct Case {
    const char* name;
    std::optional<std::string> patch;
  };
  std::string base = Archive("5.1", "old table");
  std::string broken = Archive("5.2", "new table");
  // Cutting the archive before the patch is made gives a patch that applies properly but yields an
  // archive that cannot be unpacked, a later point of failure than garbage.
  broken.resize(broken.size() - 4);
  for (const Case& c : {Case{"missing", std::nullopt}, Case{"not a patch", "garbage"},
                        Case{"patch to a cut archive", Patch(base, broken)}}) {
    SCOPED_TRACE(c.name);
    std::optional<vt::testing::ExpectLoggedError> logged;
    // Only the two bad patches are expected to log an error, a missing one is not. The optional
    // keeps the expectation alive to the end of the round.
    if (c.patch) logged.emplace("");
    {
      std::lock_guard lock(mutex_);
      files_.clear();
      requested_.clear();
    }
    // Each round has to start from 5.1 again, as the one before left 5.2 installed.
    Install(base);
    if (c.patch) Serve("5.1@5.2", *c.patch);
    Serve("5.2", Archive("5.2", "full table"));
    EXPECT_EQ(Run("5.2"), true);
    EXPECT_EQ(File("Configure/thrift/T.bytes"), "full table");
    EXPECT_EQ(File(ConfigUpdate::kIndexEntry), "index 5.2");
    // A missing patch is asked for again within the client's retries; the full archive once.
    std::vector<std::string> asked = Requested();
    // Neighbouring repeats are folded: three tries for the patch and one for the full archive
    // would become the two names expected.
    asked.erase(std::unique(asked.begin(), asked.end()), asked.end());
    EXPECT_EQ(asked, (std::vector<std::string>{"5.1@5.2", "5.2"}));
    EXPECT_EQ(BakFiles(), (std::vector<std::string>{"conf_5.2.zip"}));
  }
}

TEST_F(ConfigUpdateTest, ACorruptFullArchiveAsksAgainAndLeavesTheInstalledTables) {
  fs::remove(Root() + "/Bak/conf_5.1.zip");
  // The table and the index are sound; only the middle entry leads outside, and that is enough to
  // refuse the whole archive.
  std::string corrupt = BuildConfigArchive({{"Configure/thrift/T.bytes", "half new"},
                                            {"../escape.bytes", "outside"},
                                            {ConfigUpdate::kIndexEntry, "index 5.2"}});
  Serve("5.2", corrupt);
  auto questions = MakePtr<ScriptedQuestions>();
  core::VTServices::Instance()->Register<IUpdateQuestions>(questions);
  vt::testing::ExpectLoggedError logged("");

  // Declined: nothing of the archive is in place, not even the entries that were sound.
  questions->answers = {false};
  EXPECT_EQ(Run("5.2"), false);
  EXPECT_EQ(questions->asked, (std::vector<std::string>{ConfigUpdate::kCorruptText}));
  EXPECT_EQ(File("Configure/thrift/T.bytes"), "old table");
  EXPECT_EQ(File(ConfigUpdate::kIndexEntry), "index 5.1");
  // Root() is the folder dl in the data folder, so ../escape.bytes would land here.
  EXPECT_FALSE(fs::exists(DataFolder() / "escape.bytes"));
  EXPECT_EQ(BakFiles(), std::vector<std::string>{});

  // Retried after the server is mended: the second attempt installs.
  questions->asked.clear();
  questions->answers = {true};
  // The change is made between the failure and the retry, so the first attempt of this run still
  // meets the corrupt archive.
  questions->beforeAnswer = [this] { Serve("5.2", Archive("5.2", "mended table")); };
  EXPECT_EQ(Run("5.2"), true);
  EXPECT_EQ(questions->asked.size(), 1u);
  EXPECT_EQ(File("Configure/thrift/T.bytes"), "mended table");
  EXPECT_EQ(File(ConfigUpdate::kIndexEntry), "index 5.2");
}

TEST_F(ConfigUpdateTest, ServerDownAsksToRetryAndWithoutAnAnswerKeepsTheTables) {
  int closed = ClosedPort();
  EXPECT_EQ(Run("5.2", closed), false);  // nobody to ask: the run goes on with what is there
  EXPECT_EQ(File(ConfigUpdate::kIndexEntry), "index 5.1");
  EXPECT_EQ(BakFiles(), (std::vector<std::string>{"conf_5.1.zip"}));

  auto questions = MakePtr<ScriptedQuestions>();
  core::VTServices::Instance()->Register<IUpdateQuestions>(questions);
  // The first failure is answered with a retry and the second with a refusal, so two questions are
  // asked.
  questions->answers = {true, false};
  EXPECT_EQ(Run("5.2", closed), false);
  EXPECT_EQ(questions->asked, (std::vector<std::string>{ConfigUpdate::kInterruptedText,
                                                        ConfigUpdate::kInterruptedText}));
  EXPECT_EQ(File("Configure/thrift/T.bytes"), "old table");
}

TEST_F(ConfigUpdateTest, VersionsThatAreNoNumberOrNotNewerFetchNothing) {
  // 5.1 is the installed version and 5.0.9 an older one. The others must be refused as a whole,
  // even where they begin like a newer version, since the version becomes part of the address.
  for (const char* server : {"5.1", "5.0.9", "", "5.2/../../x", "5.2 ", "abc"}) {
    EXPECT_EQ(Run(server), false) << server;
  }
  // A false result could also come from a failed download; the empty list shows that none was
  // tried.
  EXPECT_TRUE(Requested().empty());
  EXPECT_EQ(File(ConfigUpdate::kIndexEntry), "index 5.1");
}

}  // namespace
}  // namespace vt::startup
