#pragma once

#include <istream>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

namespace vt::core::VTUtility {

// Cipher wrappers over text. Texts are UTF-8; Base64 is the standard alphabet with padding; hex
// is lower case. A wrapper reports failure by its failure result ("" or nothing) and never hands
// back an error text in place of cipher output. Keys and IVs come from the deployment settings
// (core/settings) or from the caller.

// Single DES, CBC, PKCS#7, with the first 8 characters of the key and the deployment's IV.
std::string DesEncrypt(std::string_view text, std::string_view key);  // Base64; "" on failure
std::optional<std::string> DesDecrypt(std::string_view base64, std::string_view key);
std::string DesEncryptHex(std::string_view text, std::string_view key);  // hex; logs, "" on failure
std::optional<std::string> DesDecryptHex(std::string_view hex, std::string_view key);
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

// RC4 over UTF-16 code units; encrypting and decrypting are the same operation. The output has
// as many units as the input. An empty key throws `ArgumentError`.
std::string EncryptRC4wq(std::string_view text, std::string_view key);
std::string DecryptRC4wq(std::string_view text, std::string_view key);
std::u16string RC4(std::u16string_view units, std::u16string_view key);

// The key derivation of the AES helpers: at most `length` bytes from `startIndex`, not cutting a
// two-byte character in half, with `tail` when cut.
std::string GetSubString(std::string_view source, int startIndex, int length,
                         std::string_view tail);

}  // namespace vt::core::VTUtility
