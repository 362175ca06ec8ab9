#pragma once

#include <string>
#include <vector>

namespace vt::startup {

// Where an asset bundle update is unpacked before its files are moved below the download root,
// and the journal of those moves; {0} is the download root.
inline constexpr const char* kBundleStagingFolder = "{0}/Bak/abs_staging";
inline constexpr const char* kBundleJournalFile = "{0}/Bak/abs_staging.commit";

// Files of an update unpacked into a staging folder and then moved into place together. Before
// the first move every staged file is flushed to the disk and the moves are written to a
// journal beside the staging folder, so that a start after a crash between two moves finishes
// them (`FinishStagedInstall`) instead of running on files of two versions. Moving again is
// harmless, so finishing may run any number of times.
namespace StagedInstall {

// The names of the files below `staging`, relative to it.
std::vector<std::string> StagedNames(const std::string& staging);
// Moves `names` (relative to both folders) from `staging` below `root`, those in `last` after
// all others in the order given. Failures throw; the journal then stays for the next start.
void Commit(const std::string& staging, const std::string& root, std::vector<std::string> names,
            const std::vector<std::string>& last, const std::string& journal);
// Finishes the moves of a journal left by an interrupted commit and removes the staging folder;
// nothing when there is no journal. True when it finished one.
bool FinishStagedInstall(const std::string& staging, const std::string& root,
                         const std::string& journal);

}  // namespace StagedInstall

// Finishes every update install a crash interrupted (configuration tables, asset bundles); the
// client's start calls it before anything reads them.
void FinishInterruptedInstalls(const std::string& downloadRoot);

}  // namespace vt::startup
