#pragma once

#include <cstdint>
#include <functional>
#include <istream>
#include <memory>
#include <ostream>
#include <string>
#include <string_view>

namespace vt::core::VTUtility::Patcher {

// Binary patches: a 32-byte header ("BSDIFF40", the compressed lengths of the control and diff
// blocks, the new length) and three bzip2 streams. The control block is a list of triples
// (x, y, z): add x diff bytes to x old bytes, copy y extra bytes, move the old position by z.
// A malformed patch throws `InvalidOperationError` ("Corrupt patch.") before it is used beyond
// what it holds.

inline constexpr uint64_t Patcher_FileSignature = 0x3034464649445342ull;
inline constexpr int Patcher_HeaderSize = 32;
inline constexpr std::string_view Patcher_Signature = "BSDIFF40";

using ProgressCallback = std::function<void(float)>;
using PatchOpener = std::function<std::unique_ptr<std::istream>()>;

// Writes the patch that turns `oldFile` into `newFile`. Failures throw.
void Diff(const std::string& oldFile, const std::string& newFile, const std::string& patchFile,
          ProgressCallback onProgress);
// Writes `newFile` from the old file and the patch. A failure throws and leaves no new file.
void Patch(const std::string& oldFile, const std::string& patchFile, const std::string& newFile,
           ProgressCallback onProgress);
// Streams the new data to `output`; `openPatchStream` opens the patch at its start each call.
void Apply(std::istream& input, const PatchOpener& openPatchStream, std::ostream& output,
           const ProgressCallback& onProgress);
// Writes a patch from `oldData` to `newData` at the output's position.
void Patcher_Create(std::string_view oldData, std::string_view newData, std::ostream& output,
                    const ProgressCallback& onProgress);

// In memory, for bundle patches held as bytes.
std::string ApplyBytes(const std::string& oldData, const std::string& patch);
std::string CreateBytes(std::string_view oldData, std::string_view newData);

void Patcher_WriteInt64(int64_t value, unsigned char* bytes);
int64_t Patcher_ReadInt64(const unsigned char* bytes);

}  // namespace vt::core::VTUtility::Patcher
