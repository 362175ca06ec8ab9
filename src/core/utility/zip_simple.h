#pragma once

#include <string>
#include <vector>

namespace vt::core::VTUtility::ZipSimple {

// Standard ZIP archives with deflate: the full asset-bundle package and the script package of
// the version update are extracted with `SimpleUnzip`.

// Writes an archive of the files that exist, each named by its path below the files' common
// folder. Failures throw.
void SimpleZip(const std::string& zipFilePath, const std::vector<std::string>& files);

// Extracts every entry below `folder`, streaming (memory does not grow with the archive). With
// `overWrite` false, existing files are kept. An archive that cannot be opened or a folder that
// cannot be made throws; a damaged entry, a wrong password, a name that would leave the folder
// or a file that cannot be written ends the extraction, is logged once and gives false (the
// entries written before stay).
bool SimpleUnzip(const std::string& zipFilePath, const std::string& folder,
                 const std::string& password, bool overWrite);

}  // namespace vt::core::VTUtility::ZipSimple
