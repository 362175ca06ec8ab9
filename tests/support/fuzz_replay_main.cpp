// Replays a fuzz target's corpus as an ordinary test: every file in the folder given on the
// command line is passed to the named target once. A crash or sanitizer report fails the test.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string_view>
#include <vector>

#include "support/fuzz_replay.h"

int main(int argc, char** argv) {
  const vt::testing::FuzzTarget* target = nullptr;
  if (argc == 3) {
    for (const vt::testing::FuzzTarget& candidate : vt::testing::FuzzTargets()) {
      if (std::string_view(candidate.name) == argv[1]) target = &candidate;
    }
  }
  if (target == nullptr) {
    std::fprintf(stderr, "usage: %s TARGET CORPUS_FOLDER; targets:", argv[0]);
    for (const vt::testing::FuzzTarget& candidate : vt::testing::FuzzTargets()) {
      std::fprintf(stderr, " %s", candidate.name);
    }
    std::fprintf(stderr, "\n");
    return 2;
  }
  int count = 0;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(argv[2], error)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
    target->run(bytes.data(), bytes.size());
    ++count;
  }
  if (error) {
    std::fprintf(stderr, "cannot read corpus %s: %s\n", argv[2], error.message().c_str());
    return 1;
  }
  std::printf("replayed %d inputs of %s\n", count, target->name);
  return 0;
}
