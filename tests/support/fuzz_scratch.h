#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

namespace vt::testing {

// A folder of one fuzz target's own for inputs that must be files: each input is written as
// `input` beside an empty `inside` folder that the code under test unpacks into. `Escaped`
// tells whether anything else appeared beside the two, which is a write outside the target.
class FuzzScratch {
 public:
  explicit FuzzScratch(const std::string& name)
      : root_(std::filesystem::temp_directory_path() /
              ("vt-fuzz-" + name + "-" + std::to_string(getpid()))) {}

  // Clears the folder and writes `data` as the input file.
  void Prepare(const uint8_t* data, size_t size) {
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(Inside());
    std::ofstream(Input(), std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  std::filesystem::path Input() const { return root_ / "input"; }
  std::filesystem::path Inside() const { return root_ / "inside"; }
  bool Escaped() const {
    for (const std::filesystem::directory_entry& entry :
         std::filesystem::directory_iterator(root_)) {
      if (entry.path() != Input() && entry.path() != Inside()) return true;
    }
    return false;
  }
  ~FuzzScratch() {
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }

 private:
  std::filesystem::path root_;
};

}  // namespace vt::testing
