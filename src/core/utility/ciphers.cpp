#include "core/utility/ciphers.h"

#include <algorithm>

#include "base/error.h"
#include "base/file_io.h"
#include "base/log.h"
#include "base/regex.h"
#include "base/utf16.h"
#include "core/settings/deployment_settings.h"
#include "core/utility/base64.h"
#include "core/utility/cipher_support.h"
#include "core/utility/vt_utility.h"

namespace vt::core::VTUtility {
namespace {

using detail::AesKey;
using detail::Crypt;
using detail::CurrentIv;
using detail::DesKey;
using detail::kAesIvBytes;
using detail::kDesIvBytes;

// A triple DES key of two parts; otherwise it has three.
constexpr std::size_t kTwoKeyTripleDes = 16;
// RC4's state: one entry per byte value.
constexpr int kRc4States = 256;

std::optional<std::string> FromHex(std::string_view hex) {
  std::string out;
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  // An odd last digit is ignored.
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    int high = digit(hex[i]), low = digit(hex[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    out += static_cast<char>(high * 16 + low);
  }
  return out;
}

void DesFile(const std::string& inPath, const std::string& outPath, std::string_view key,
             bool encrypt) {
  auto input = TryReadFile(inPath);
  if (!input) return;
  auto out = Crypt("DES-CBC", encrypt, DesKey(key), CurrentIv(kDesIvBytes, true), *input);
  if (!out) return;
  try {
    WriteFileAtomic(outPath, *out);
  } catch (const IoError&) {  // NOLINT(bugprone-empty-catch): as its header says
    // The DES file ciphers stop without a report when they cannot write.
  }
}

bool AesFile(const std::string& inPath, const std::string& outPath, bool encrypt) {
  auto input = TryReadFile(inPath);
  if (!input) return false;
  auto out = Crypt("AES-256-CBC", encrypt, AesKey(Deployment().aesFileKey),
                   CurrentIv(kAesIvBytes, false), *input);
  if (!out) return false;
  try {
    WriteFileAtomic(outPath, *out);
  } catch (const IoError&) {
    return false;
  }
  return true;
}

}  // namespace

std::string GetSubString(std::string_view source, int startIndex, int length,
                         std::string_view tail) {
  if (vt::Regex::IsMatch(source, "[\\u0800-\\u4e00]+") ||
      vt::Regex::IsMatch(source, "[\\uac00-\\ud7a3]+")) {
    int units = Utf16Length(source);
    if (startIndex >= units) return "";
    int take = std::min(length, units - startIndex);
    return Utf16Substring(source, startIndex, std::max(take, 0));
  }
  if (length <= 0 || startIndex < 0 || startIndex >= static_cast<int>(source.size())) return "";
  std::size_t begin = static_cast<std::size_t>(startIndex);
  std::size_t count = std::min(static_cast<std::size_t>(length), source.size() - begin);
  int counter = 0;
  for (std::size_t i = 0; i < count; ++i) {
    unsigned char byte = static_cast<unsigned char>(source[begin + i]);
    counter = byte < 0x80 ? 0 : (counter == 1 ? 2 : 1);
  }
  bool cut = begin + count < source.size();
  if (cut && count > 0 && static_cast<unsigned char>(source[begin + count - 1]) >= 0x80 &&
      counter == 1) {
    ++count;
  }
  cut = begin + count < source.size();
  // Decoding the bytes turns a cut sequence into replacement characters.
  std::string out = FromUtf16(ToUtf16(source.substr(begin, count)));
  if (cut) out += tail;
  return out;
}

std::string DesEncrypt(std::string_view text, std::string_view key) {
  auto out = Crypt("DES-CBC", true, DesKey(key), CurrentIv(kDesIvBytes, true), text);
  return out ? ToBase64(*out) : "";
}

std::optional<std::string> DesDecrypt(std::string_view base64, std::string_view key) {
  auto bytes = FromBase64(base64);
  if (!bytes) return std::nullopt;
  return Crypt("DES-CBC", false, DesKey(key), CurrentIv(kDesIvBytes, true), *bytes);
}

std::string DesEncryptHex(std::string_view text, std::string_view key) {
  auto out = Crypt("DES-CBC", true, DesKey(key), CurrentIv(kDesIvBytes, true), text);
  if (!out) {
    LogError("DesEncryptHex: the text could not be enciphered (key of {} characters)",
             Utf16Length(key));
    return "";
  }
  return ToHexString(*out);
}

std::optional<std::string> DesDecryptHex(std::string_view hex, std::string_view key) {
  auto bytes = FromHex(hex);
  if (!bytes) return std::nullopt;
  return Crypt("DES-CBC", false, DesKey(key), CurrentIv(kDesIvBytes, true), *bytes);
}

void DesEncryptFile(const std::string& inPath, const std::string& outPath, std::string_view key) {
  DesFile(inPath, outPath, key, true);
}

void DesDecryptFile(const std::string& inPath, const std::string& outPath, std::string_view key) {
  DesFile(inPath, outPath, key, false);
}

std::string DESEncrypt(std::string_view text, std::string_view key, std::string_view iv) {
  const char* name = key.size() == kTwoKeyTripleDes ? "DES-EDE-CBC" : "DES-EDE3-CBC";
  auto out = Crypt(name, true, key, iv, text);
  if (!out) throw ArgumentError("Triple DES needs a key of 16 or 24 bytes and an IV of 8");
  return ToBase64(*out);
}

std::string DESDecrypst(std::string_view base64, std::string_view key, std::string_view iv) {
  auto bytes = FromBase64(base64);
  if (!bytes) throw FormatError("not Base64");
  const char* name = key.size() == kTwoKeyTripleDes ? "DES-EDE-CBC" : "DES-EDE3-CBC";
  auto out = Crypt(name, false, key, iv, *bytes);
  if (!out) throw ArgumentError("Triple DES: wrong key, IV or data");
  return *out;
}

std::string AES_Encrypt(std::string_view text) {
  return AES_Encrypt(text, Deployment().defaultAesKey);
}
std::string AES_Decrypt(std::string_view base64) {
  return AES_Decrypt(base64, Deployment().defaultAesKey);
}

std::string AES_Encrypt(std::string_view text, std::string_view key) {
  auto out = Crypt("AES-256-CBC", true, AesKey(key), CurrentIv(kAesIvBytes, false), text);
  if (!out) throw ArgumentError("AES needs a key of 32 bytes");
  return ToBase64(*out);
}

std::string AES_Decrypt(std::string_view base64, std::string_view key) {
  auto bytes = FromBase64(base64);
  if (!bytes) return "";
  auto out = Crypt("AES-256-CBC", false, AesKey(key), CurrentIv(kAesIvBytes, false), *bytes);
  return out ? *out : "";
}

std::string AESEncryptECB(std::string_view text, std::string_view key) {
  auto out = Crypt("AES-256-ECB", true, AesKey(key), "", text);
  if (!out) {
    LogWarning("AESEncryptECB: the text could not be enciphered");
    return "";
  }
  return ToBase64(*out);
}

std::string AESDecryptECB(std::string_view base64, std::string_view key) {
  auto bytes = FromBase64(base64);
  std::optional<std::string> out;
  if (bytes) out = Crypt("AES-256-ECB", false, AesKey(key), "", *bytes);
  if (!out) {
    LogWarning("AESDecryptECB: the text is no cipher text of this key");
    return "";
  }
  return *out;
}

bool AES_EncryptFile(const std::string& inPath, const std::string& outPath) {
  return AesFile(inPath, outPath, true);
}
bool AES_DecryptFile(const std::string& inPath, const std::string& outPath) {
  return AesFile(inPath, outPath, false);
}

std::u16string RC4(std::u16string_view units, std::u16string_view key) {
  if (key.empty()) throw ArgumentError("RC4 needs a key");
  int state[kRc4States];
  for (int i = 0; i < kRc4States; ++i) state[i] = i;
  int j = 0;
  for (int i = 0; i < kRc4States; ++i) {
    j = (j + state[i] + key[static_cast<std::size_t>(i) % key.size()]) % kRc4States;
    std::swap(state[i], state[j]);
  }
  std::u16string out(units);
  int i = 0;
  j = 0;
  for (char16_t& unit : out) {
    i = (i + 1) % kRc4States;
    j = (j + state[i]) % kRc4States;
    std::swap(state[i], state[j]);
    unit = static_cast<char16_t>(unit ^ state[(state[i] + state[j]) % kRc4States]);
  }
  return out;
}

std::string EncryptRC4wq(std::string_view text, std::string_view key) {
  return FromUtf16(RC4(ToUtf16(text), ToUtf16(key)));
}
std::string DecryptRC4wq(std::string_view text, std::string_view key) {
  return EncryptRC4wq(text, key);
}

}  // namespace vt::core::VTUtility
