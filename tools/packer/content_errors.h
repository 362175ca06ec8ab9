#pragma once

#include <string>
#include <vector>

#include <fmt/format.h>

namespace vt::packer {

// Faults found in the content, each with the file and line it comes from. The packer gathers all
// of them before failing, so one run shows every fault.
class ContentErrors {
 public:
  template <class... Args>
  void Add(const std::string& file, int line, fmt::format_string<Args...> pattern, Args&&... args) {
    faults_.push_back(
        fmt::format("{}:{}: {}", file, line, fmt::format(pattern, std::forward<Args>(args)...)));
  }
  bool Empty() const { return faults_.empty(); }
  const std::vector<std::string>& Faults() const { return faults_; }

 private:
  std::vector<std::string> faults_;
};

}  // namespace vt::packer
