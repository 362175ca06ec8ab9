#pragma once

#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "base/map.h"

namespace vt::core::VTUtility {

// Cipher wrappers over text. Texts are UTF-8; Base64 is the standard alphabet with padding; hex
// is lower case. A wrapper reports failure by its failure result ("" or nothing) and never hands
// back an error text in place of cipher output. Keys and IVs come from the deployment settings
// (core/settings) or from the caller.

// Single DES, CBC, PKCS#7, with the first 8 characters of the key and the deployment's IV.
std::string DesEncrypt(std::string_view text, std::string_view key);  // Base64; "" on failure
std::optional<std::string> DesDecrypt(std::string_view base64, std::string_view key);
std::string DesEncryptX2(std::string_view text, std::string_view key);  // hex; logs, "" on failure
std::optional<std::string> DesDecryptX2(std::string_view hex, std::string_view key);
// File to file; a failure stops silently (the output may be incomplete).
void DesEncryptFile(const std::string& inPath, const std::string& outPath, std::string_view key);
void DesDecryptFile(const std::string& inPath, const std::string& outPath, std::string_view key);

// Triple DES, CBC, PKCS#7, with the whole key (16 or 24 bytes) and an 8-byte IV. Failures throw.
std::string DESEncrypt(std::string_view text, std::string_view key, std::string_view iv);
std::string DESDecrypst(std::string_view base64, std::string_view key, std::string_view iv);

// AES-256 (the key text cut or blank-padded to 32 bytes), CBC with the deployment's IV.
std::string AES_Encrypt(std::string_view text);  // with the deployment's default key
std::string AES_Decrypt(std::string_view base64);
std::string AES_Encrypt(std::string_view text, std::string_view key);    // throws on failure
std::string AES_Decrypt(std::string_view base64, std::string_view key);  // "" on failure
// AES-256, ECB; "" on failure (the reason is logged).
std::string AESEncryptECB(std::string_view text, std::string_view key);
std::string AESDecryptECB(std::string_view base64, std::string_view key);
// AES-256-CBC with PKCS#7 as `AES_Encrypt` with a key: a stream that encrypts what is written to
// it into `fs` (the last block goes out when the stream is destroyed), and one that decrypts what
// it reads from `fs`. The stream under them must outlive them. A wrong key or padding makes the
// decrypting stream bad; a key the cipher refuses throws `ArgumentError` here.
std::unique_ptr<std::ostream> AES_EncryptStrream(std::ostream& fs, std::string_view decryptKey);
std::unique_ptr<std::istream> AES_DecryptStream(std::istream& fs, std::string_view decryptKey);
// File to file with the deployment's AES file key; false on failure.
bool AES_EncryptFile(const std::string& inPath, const std::string& outPath);
bool AES_DecryptFile(const std::string& inPath, const std::string& outPath);

// RSA with PKCS#1 v1.5 padding over the UTF-16LE bytes of the text; keys in the XML key form
// (RSAKeyValue with Modulus and Exponent, and P, Q, DP, DQ, InverseQ, D for a private key).
std::optional<std::string> EncryptByRSA(std::string_view plaintext, std::string_view publicKeyXml);
std::optional<std::string> DecryptByRSA(std::string_view base64, std::string_view privateKeyXml);
// Makes a key pair and writes "RSA解密_PrivateKey_<time>.xml" (readable by its owner only) and
// "RSA加密_PublicKey_<time>.xml" into `folder` (the working folder when empty). Returns the
// private key's path. Failures throw.
std::string getRSAKey(const std::string& folder);
// The XML forms of a fresh key pair: {private, public}.
std::pair<std::string, std::string> MakeRSAKeyPair(int bits = 2048);

// RC4 over UTF-16 code units; encrypting and decrypting are the same operation. The output has
// as many units as the input. An empty key throws `ArgumentError`.
std::string EncryptRC4wq(std::string_view text, std::string_view key);
std::string DecryptRC4wq(std::string_view text, std::string_view key);
std::u16string RC4(std::u16string_view units, std::u16string_view key);

std::string Base64Encrypt(std::string_view text);
std::string Base64Decrypt(std::string_view base64);  // throws `FormatError` for bad Base64
std::string ToBase64(std::string_view bytes);
std::optional<std::string> FromBase64(std::string_view base64);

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

// The key derivation of the AES helpers: at most `length` bytes from `start`, not cutting a
// two-byte character in half, with `tail` when cut.
std::string GetSubString(std::string_view source, int start, int length, std::string_view tail);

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

namespace Sign {
// Sorts the pairs by key and signs nothing: the result is always "". Kept for its callers.
std::string FormatDictionary(const Map<std::string, std::string>& dictionary);
}  // namespace Sign

// The build's enciphered configuration resource "BaseConfigure".
namespace BaseConfigure {
inline constexpr std::string_view AssetResourceName = "BaseConfigure";
inline constexpr char Split1 = '#';
inline constexpr char Split2 = '=';
inline constexpr std::string_view Tag_Obfuscate = "etf";
inline constexpr std::string_view Tag_Encry = "ycr";
inline constexpr std::string_view Tag_Language = "lang";
inline constexpr std::string_view Tag_RealClientVersion = "crv";
inline constexpr std::string_view Tag_SVNVersionCode = "svc";
inline constexpr std::string_view Empty = "empty";

struct ConfigData {
  bool IsObfuscate = false;
  std::optional<std::string> EncryKey;
  std::optional<std::string> BaseLanguage;
  std::optional<std::string> ClientRealVersion;
  std::optional<std::string> SvnVersionCode;
};

bool IsObfuscate();
std::string EncryKey();
std::string BaseLanguage();
std::string ClientRealVersion();
std::string SvnVersionCode();
// The next property read reads the resource again; the stored values stay.
void Reset();
// Forgets everything (tests).
void Clear();
std::optional<ConfigData> ReadConfig(std::string_view text);
// Stores every recognised value straight away; failures throw.
void ReadText(std::string_view text);
std::string CreateBaseConfigure(bool obfuscate, std::string_view encry, std::string_view language,
                                std::string_view clientRealVersion,
                                std::string_view svnVersionCode);
}  // namespace BaseConfigure

}  // namespace vt::core::VTUtility
