#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace vt::core::VTUtility {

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

}  // namespace vt::core::VTUtility
