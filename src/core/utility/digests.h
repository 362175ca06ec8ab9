#pragma once

#include <cstddef>
#include <istream>
#include <string>
#include <string_view>

namespace vt::core::VTUtility {

// Digests. The MD5 texts here are upper case.
std::string GetMD5_32(std::string_view text);
std::string GetMD5_16(std::string_view text);
std::string GetMD5_8(std::string_view text);
std::string GetMD5_4(std::string_view text);
// The 16 digest bytes as 16 characters whose codes are the byte values.
std::string MD5EncryptHash(std::string_view text);
std::string SHA256(std::string_view text);  // Base64
// MD5 of `count` bytes from `index`, as 32 upper-case hex digits.
std::string MD5Buffer(std::string_view bytes, std::size_t index, std::size_t count);
// Appends the MD5 trailer (32 upper-case hex digits of the content) unless the file has one.
bool AddMD5(const std::string& path);
bool CheckMD5(const std::string& path);

namespace Security::Hash {
// SHA-1 in lower-case hex.
std::string Get(std::string_view bytes);
std::string Get(std::istream& stream);
std::string GetFileHash(const std::string& path);  // throws `IoError`
}  // namespace Security::Hash

namespace Security::MD5 {
// MD5 in lower-case hex.
std::string Get(std::string_view text);
std::string Get(std::istream& stream);
std::string GetFileHash(const std::string& path);  // throws `IoError`
}  // namespace Security::MD5

}  // namespace vt::core::VTUtility
