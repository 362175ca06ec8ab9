#pragma once

#include <istream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <openssl/evp.h>

// What the cipher, digest and key files share over the crypto library. Included by their sources
// only, so that OpenSSL stays out of the headers others include.
namespace vt::core::VTUtility::detail {

inline constexpr std::size_t kDesIvBytes = 8;
inline constexpr std::size_t kAesIvBytes = 16;

// Loads the default and legacy providers once (DES lives in the legacy one).
void LoadProviders();

struct CipherDeleter {
  void operator()(EVP_CIPHER* cipher) const { EVP_CIPHER_free(cipher); }
};
struct ContextDeleter {
  void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

// Runs the cipher `name` over `input`; nothing on any failure (bad key length, bad padding, ...).
std::optional<std::string> Crypt(const char* name, bool encrypt, std::string_view key,
                                 std::string_view iv, std::string_view input);

// The raw digest `name` of the bytes, or of what the stream holds from where it stands.
std::string Digest(const char* name, std::string_view bytes);
std::string DigestStream(const char* name, std::istream& stream);

// The deployment's IV of `size` bytes for DES (else AES); zeros when it has another size.
std::string CurrentIv(std::size_t size, bool des);
// The DES key: the first 8 characters; a shorter key fails with the cipher's key-length check.
std::string DesKey(std::string_view key);
// The AES key: the text cut to 32 units by `GetSubString`, blank-padded to 32.
std::string AesKey(std::string_view key);

}  // namespace vt::core::VTUtility::detail
