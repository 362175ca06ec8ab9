/*
 * Turns MD5, SHA-1 and SHA-256 digests of memory, streams and files into text, and signs files
 * with an MD5 trailer. `Digest` and `DigestStream` do the hashing; the functions here choose the
 * algorithm, the source and the text form. `AddMD5` and `CheckMD5` must agree on the trailer's
 * length and letter case, because the check compares the text exactly.
 */
#include "core/utility/digests.h"

#include <fstream>

#include "base/error.h"
#include "base/file_io.h"
#include "base/utf16.h"
#include "core/utility/base64.h"
#include "core/utility/cipher_support.h"
#include "core/utility/vt_utility.h"

namespace vt::core::VTUtility {
namespace {

using detail::Digest;
using detail::DigestStream;

// The MD5 trailer of a signed file: the digest's upper-case hex digits.
constexpr std::size_t kMd5TrailerLength = 32;
// The shorter MD5 texts are cut from the middle of the full one.
constexpr std::size_t kMd5CutStart = 8;

std::string UpperHex(std::string_view bytes) {
  std::string hex = ToHexString(bytes);
  for (char& c : hex) {
    if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
  }
  return hex;
}

// The digest `name` of a file's bytes in lower-case hex.
std::string HexDigestOfFile(const char* name, const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  // Without this check an unopened stream would go on to be hashed instead of being reported.
  if (!file) throw IoError("cannot open " + path);
  return ToHexString(DigestStream(name, file));
}

}  // namespace

std::string GetMD5_32(std::string_view text) {
  return UpperHex(Digest("MD5", text));
}
std::string GetMD5_16(std::string_view text) {
  // Characters 8 to 23 of the 32. The 8 and 4 character forms start at the same place, so they are
  // prefixes of this one.
  return GetMD5_32(text).substr(kMd5CutStart, 16);
}
std::string GetMD5_8(std::string_view text) {
  return GetMD5_32(text).substr(kMd5CutStart, 8);
}
std::string GetMD5_4(std::string_view text) {
  return GetMD5_32(text).substr(kMd5CutStart, 4);
}

std::string MD5EncryptHash(std::string_view text) {
  std::u16string units;
  // The loop variable is unsigned so that bytes from 0x80 up become 0x80 to 0xFF and are not
  // sign-extended.
  for (unsigned char byte : Digest("MD5", text)) units += static_cast<char16_t>(byte);
  return FromUtf16(units);
}

std::string SHA256(std::string_view text) {
  return ToBase64(Digest("SHA256", text));
}

// `substr` cuts a count that runs past the end and throws `std::out_of_range` when the index lies
// beyond it.
std::string MD5Buffer(std::string_view bytes, std::size_t index, std::size_t count) {
  return UpperHex(Digest("MD5", bytes.substr(index, count)));
}

bool CheckMD5(const std::string& path) {
  auto content = TryReadFile(path);
  // Also keeps the subtraction below from wrapping. A file of exactly 32 bytes passes only if it
  // holds the MD5 of empty content.
  if (!content || content->size() < kMd5TrailerLength) return false;
  std::string_view trailer(content->data() + content->size() - kMd5TrailerLength,
                           kMd5TrailerLength);
  return MD5Buffer(*content, 0, content->size() - kMd5TrailerLength) == trailer;
}

bool AddMD5(const std::string& path) {
  bool signed_ = CheckMD5(path);
  auto content = TryReadFile(path);
  if (!content) return false;
  // A second call on a signed file changes nothing. If the content no longer matches its trailer,
  // the new digest covers everything in the file, the old trailer included.
  if (signed_) return true;
  try {
    WriteFileAtomic(path, *content + UpperHex(Digest("MD5", *content)));
  } catch (const IoError&) {
    return false;
  }
  return true;
}

namespace Security::Hash {
std::string Get(std::string_view bytes) {
  return ToHexString(Digest("SHA1", bytes));
}
std::string Get(std::istream& stream) {
  return ToHexString(DigestStream("SHA1", stream));
}
std::string GetFileHash(const std::string& path) {
  return HexDigestOfFile("SHA1", path);
}
}  // namespace Security::Hash

namespace Security::MD5 {
std::string Get(std::string_view text) {
  return ToHexString(Digest("MD5", text));
}
std::string Get(std::istream& stream) {
  return ToHexString(DigestStream("MD5", stream));
}
std::string GetFileHash(const std::string& path) {
  return HexDigestOfFile("MD5", path);
}
}  // namespace Security::MD5

}  // namespace vt::core::VTUtility
