#pragma once

#include <map>
#include <mutex>
#include <string>
#include <utility>

#include "peer/scenario.h"

namespace vt::testing {

// A scenario file read once per test process, each caller given a copy of its own: the hub's
// scenario and the files it includes take some three seconds to read under the sanitizers, and a
// program whose tests each start a peer on it spent most of its time reading it again. A peer
// changes the copy it holds (kept documents, rules used once), never the one read. The copy's
// `json` carries the ages of the moment the file was read; a peer answers from `timed`, counted
// when it answers.
inline peer::Scenario LoadedScenario(const std::string& path,
                                     const std::map<std::string, std::string>& variables = {}) {
  static std::mutex mutex;
  static std::map<std::pair<std::string, std::map<std::string, std::string>>, peer::Scenario> read;
  std::lock_guard lock(mutex);
  auto key = std::pair{path, variables};
  auto found = read.find(key);
  if (found == read.end()) {
    found = read.emplace(std::move(key), peer::Scenario::Load(path, variables)).first;
  }
  return found->second;
}

}  // namespace vt::testing
