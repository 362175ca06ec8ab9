// Opens screens and dialogs of the packed content as a player sees them (the client's components,
// tables and services, the sample lord, each screen's scenario), draws them in an offscreen window
// and writes one picture per id and a contact sheet with each id under its thumbnail.
#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <set>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include "contact_sheet.h"
#include "content_stage.h"
#include "look_checks.h"

namespace fs = std::filesystem;
using namespace vt;
using namespace vt::screenshot;

namespace {

// Writes `line` and its end in one write, so that the lines of stages printing at once into one
// terminal or pipe stay whole (a write of less than a pipe's buffer is never split).
void PrintLine(int fd, const std::string& line) {
  const std::string whole = line + "\n";
  std::size_t done = 0;
  while (done < whole.size()) {
    const ssize_t wrote = write(fd, whole.data() + done, whole.size() - done);
    if (wrote <= 0) return;
    done += static_cast<std::size_t>(wrote);
  }
}
void Say(const std::string& line) {
  PrintLine(STDOUT_FILENO, line);
}
void Complain(const std::string& line) {
  PrintLine(STDERR_FILENO, "screenshot: " + line);
}

// `ID.png`, or `ID_part.png` for a component that shares its id with one of `screens` (a screen's
// panel shown alone), whose picture it must not overwrite.
std::string PictureOf(const std::string& out, const ContentId& content,
                      const std::set<int>& screens) {
  const bool twin = content.kind != ContentId::Kind::Screen && screens.contains(content.id);
  return (fs::path(out) / fmt::format("{}{}.png", content.id, twin ? "_part" : "")).string();
}

// The sheet of the pictures already written for `ids`.
int WriteSheet(const std::string& out, const std::vector<ContentId>& ids,
               const std::set<int>& screens) {
  std::vector<Thumbnail> thumbnails;
  std::string error;
  for (const ContentId& content : ids) {
    engine::Image picture = engine::LoadImageFile(PictureOf(out, content, screens), &error);
    if (!picture.Empty()) thumbnails.push_back({content.id, Halved(picture)});
  }
  if (thumbnails.empty()) return 1;
  // Sheets of a height that image viewers open: the first is contact_sheet.png, the next
  // contact_sheet_2.png and so on.
  std::vector<engine::Image> sheets = ContactSheets(thumbnails);
  for (std::size_t i = 0; i < sheets.size(); ++i) {
    const std::string name =
        i == 0 ? std::string("contact_sheet.png") : fmt::format("contact_sheet_{}.png", i + 1);
    const std::string sheet = (fs::path(out) / name).string();
    if (!engine::WritePng(sheets[i], sheet, &error)) {
      Complain(error);
      return 1;
    }
    Say(sheet);
  }
  // Sheets of an earlier, longer run would read as this run's.
  for (std::size_t i = sheets.size() + 1;; ++i) {
    const fs::path stale = fs::path(out) / fmt::format("contact_sheet_{}.png", i);
    std::error_code gone;
    if (!fs::remove(stale, gone)) break;
  }
  return 0;
}

// Runs the program of `words` and waits for it; its exit status, or 1 when it could not start.
int RunAlone(const std::vector<std::string>& words) {
  std::vector<char*> argv;
  argv.reserve(words.size() + 1);
  for (const std::string& word : words) argv.push_back(const_cast<char*>(word.c_str()));
  argv.push_back(nullptr);
  pid_t child = 0;
  if (posix_spawn(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return 1;
  int status = 0;
  if (waitpid(child, &status, 0) != child) return 1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : 1;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App cli("Writes pictures of screens and dialogs of the packed content.");
  std::vector<int> ids;
  bool all = false;
  bool check = false;
  bool sheetOnly = false;
  bool noSheet = false;
  std::string out = "screenshots";
  std::string builtin = VT_BUILTIN_DIR;
  std::string content = VT_CONTENT_DIR;
  std::pair<int, int> shard{0, 1};
  cli.add_option("ids", ids, "scene or component ids");
  cli.add_flag("--all", all, "every screen and dialog of the content");
  cli.add_flag("--check", check, "also print what a player would call unfinished in each");
  cli.add_option("--out", out, "folder of the pictures");
  cli.add_option("--builtin", builtin, "folder of the packed content (holding abs/)");
  cli.add_option("--content", content, "folder of the content's sources");
  cli.add_option("--shard", shard, "take only every COUNT-th id from INDEX on")
      ->type_name("INDEX COUNT");
  cli.add_flag("--no-sheet", noSheet, "write no contact sheet");
  cli.add_flag("--sheet-only", sheetOnly, "only the contact sheet, of the pictures written");
  CLI11_PARSE(cli, argc, argv);

  std::vector<ContentId> wanted;
  std::vector<ContentId> declared = ContentIds(content);
  std::set<int> screenIds;
  for (const ContentId& id : declared) {
    if (id.kind == ContentId::Kind::Screen) screenIds.insert(id.id);
  }
  if (all) {
    wanted = declared;
  } else {
    // An id that a screen and a component share draws both, as --all does.
    for (int id : ids) {
      std::size_t before = wanted.size();
      for (const ContentId& known : declared) {
        if (known.id == id) wanted.push_back(known);
      }
      if (wanted.size() == before) {
        Complain(fmt::format("the content declares no {}", id));
        return 2;
      }
    }
  }
  if (wanted.empty()) {
    Complain("name scene ids or --all");
    return 2;
  }
  fs::create_directories(out);
  if (sheetOnly) return WriteSheet(out, wanted, screenIds);
  if (shard.second < 1 || shard.first < 0 || shard.first >= shard.second) {
    Complain("--shard INDEX COUNT, 0 <= INDEX < COUNT");
    return 2;
  }
  std::vector<ContentId> mine;
  for (std::size_t i = static_cast<std::size_t>(shard.first); i < wanted.size();
       i += static_cast<std::size_t>(shard.second)) {
    mine.push_back(wanted[i]);
  }

  // A scene template may take the stage with it (the first scene starts the client): each is drawn
  // by a program of its own, unless it is the only id.
  int failed = 0;
  if (mine.size() > 1) {
    std::erase_if(mine, [&](const ContentId& id) {
      if (id.kind != ContentId::Kind::Scene) return false;
      std::vector<std::string> words = {fs::read_symlink("/proc/self/exe").string(),
                                        std::to_string(id.id),
                                        "--out",
                                        out,
                                        "--builtin",
                                        builtin,
                                        "--content",
                                        content,
                                        "--no-sheet"};
      if (check) words.push_back("--check");
      if (RunAlone(words) != 0) ++failed;
      return true;
    });
  }
  ContentStage stage;
  std::string error;
  if (!mine.empty() && !stage.Open(builtin, content, &error)) {
    Complain("no drawing here: " + error);
    return 1;
  }
  for (const ContentId& id : mine) {
    std::optional<Shown> shown = stage.Show(id);
    engine::Image picture;
    std::vector<std::string> problems;
    if (shown) picture = stage.Capture(*shown);
    // A screen that would not stay for its picture has no root left to read.
    if (shown && !shown->root) picture = engine::Image();
    if (shown && shown->root && check) {
      problems = CheckLooks(*shown->root, stage.Camera(), ContentStage::kWidth,
                            ContentStage::kHeight, shown->heard);
      std::vector<std::string> drawn =
          CheckDrawn(*shown->root, stage.Camera(), picture, id.kind == ContentId::Kind::Component);
      problems.insert(problems.end(), drawn.begin(), drawn.end());
    }
    stage.Close();
    if (picture.Empty()) {
      Complain(fmt::format("{} did not show", id.id));
      ++failed;
      continue;
    }
    if (check) {
      if (std::string way = CheckWayOut(stage, id); !way.empty()) problems.push_back(way);
      for (const std::string& problem : problems) Say(fmt::format("{}: {}", id.id, problem));
    }
    const std::string file = PictureOf(out, id, screenIds);
    if (!engine::WritePng(picture, file, &error)) {
      Complain(error);
      ++failed;
      continue;
    }
    Say(file);
  }
  if (!noSheet) WriteSheet(out, mine, screenIds);
  return failed == 0 ? 0 : 1;
}
