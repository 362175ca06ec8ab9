// Extraction of a ZIP archive against the system's unzip command on the same archive, and the
// extractor's peak memory for a small and a large archive. Prints "name value" lines.
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <string>

#include "core/utility/zip_simple.h"

namespace {

namespace fs = std::filesystem;
namespace Zip = vt::core::VTUtility::ZipSimple;

// The fastest of these rounds is reported, so one slow run does not distort the result.
constexpr int kRounds = 3;

// Files of text-like data that compresses about as well as asset bundles and scripts do.
void MakeFiles(const fs::path& folder, int count, std::size_t size, unsigned seed) {
  // A fixed seed makes the same files on every run, which keeps results comparable.
  std::mt19937 random(seed);
  static const char* kWords[] = {"general", "soldier", "castle",   "banner", "horse", "arrow",
                                 "0x3f2a",  "level",   "{\"id\":", "1024,",  "\n",    "  "};
  fs::create_directories(folder);
  for (int i = 0; i < count; ++i) {
    std::string data;
    data.reserve(size);
    // Adds one of the 12 words and, about one time in four, a random letter. The last word may
    // overshoot the size, so the resize below trims it. The 12 must follow the length of kWords.
    while (data.size() < size) {
      data += kWords[random() % 12];
      if (random() % 4 == 0) data += static_cast<char>('a' + random() % 26);
    }
    data.resize(size);
    // The stream is a temporary object, so the file is flushed and closed when this statement
    // ends.
    std::ofstream(folder / ("part_" + std::to_string(i) + ".dat"), std::ios::binary) << data;
  }
}

double Seconds(const std::function<void()>& body) {
  auto start = std::chrono::steady_clock::now();
  body();
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void Run(const std::string& command) {
  // Later figures depend on the command's output, so a failure ends the whole benchmark.
  if (std::system(command.c_str()) != 0) {
    std::fprintf(stderr, "failed: %s\n", command.c_str());
    std::exit(1);
  }
}

// Peak resident memory, in KiB, of a child process that extracts `archive`.
long PeakKilobytes(const fs::path& archive, const fs::path& target) {
  // The peak of a process never falls again, so each archive gets a child of its own; otherwise
  // the first extraction would colour the second figure.
  pid_t child = fork();
  if (child == 0) {
    bool ok = Zip::SimpleUnzip(archive.string(), target.string(), "", true);
    // Leaves without running the exit handlers or flushing the output buffers copied from the
    // parent.
    _exit(ok ? 0 : 1);
  }
  int status = 0;
  struct rusage usage{};
  // Reaps the child and fills in the usage of that child alone.
  wait4(child, &status, 0, &usage);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "extraction failed\n");
    std::exit(1);
  }
  return usage.ru_maxrss;
}

}  // namespace

int main() {
  fs::path root = fs::temp_directory_path() / ("vt_unzip_bench_" + std::to_string(getpid()));
  fs::remove_all(root);
  constexpr std::size_t kFileSize = std::size_t{256} * 1024;
  // 40 files of 256 KiB make 10 MiB of input, and 400 make 100 MiB. With ten times the data, a
  // memory growth near 1 means that the peak does not depend on the archive's size.
  MakeFiles(root / "small", 40, kFileSize, 1);
  MakeFiles(root / "large", 400, kFileSize, 2);
  Run("cd " + (root / "small").string() + " && zip -q -r ../small.zip .");
  Run("cd " + (root / "large").string() + " && zip -q -r ../large.zip .");

  // Larger than any real time, so the first round replaces both.
  double tool = 1e9, ours = 1e9;
  for (int round = 0; round < kRounds; ++round) {
    // Removed outside the timed calls, so each round writes to a fresh folder and the deletion is
    // not measured.
    fs::remove_all(root / "by_tool");
    fs::remove_all(root / "by_us");
    // The tool's time includes starting a shell and a process, while ours is a direct call.
    tool = std::min(tool, Seconds([&] {
                      Run("unzip -q -o " + (root / "large.zip").string() + " -d " +
                          (root / "by_tool").string());
                    }));
    ours = std::min(ours, Seconds([&] {
                      if (!Zip::SimpleUnzip((root / "large.zip").string(),
                                            (root / "by_us").string(), "", true)) {
                        std::exit(1);
                      }
                    }));
  }
  long smallPeak = PeakKilobytes(root / "small.zip", root / "peak_small");
  long largePeak = PeakKilobytes(root / "large.zip", root / "peak_large");
  // Below 1 means that our extractor was faster.
  std::printf("unzip_vs_tool %.3f\n", ours / tool);
  std::printf("unzip_vs_tool_ours_seconds %.4f\n", ours);
  std::printf("unzip_vs_tool_tool_seconds %.4f\n", tool);
  std::printf("unzip_vs_tool_peak_kb_10mb_archive %ld\n", smallPeak);
  std::printf("unzip_vs_tool_peak_kb_100mb_archive %ld\n", largePeak);
  std::printf("unzip_vs_tool_memory_growth %.3f\n",
              static_cast<double>(largePeak) / static_cast<double>(smallPeak));
  fs::remove_all(root);
  return 0;
}
