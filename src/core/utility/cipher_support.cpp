#include "core/utility/cipher_support.h"

#include <cstdlib>
#include <mutex>
#include <vector>

#include <openssl/provider.h>

#include "base/utf16.h"
#include "core/settings/deployment_settings.h"
#include "core/utility/ciphers.h"

namespace vt::core::VTUtility::detail {
namespace {

constexpr int kDesKeyUnits = 8;
constexpr int kAesKeyUnits = 32;
// Digests read a stream this many bytes at a time.
constexpr std::size_t kDigestChunk = 65536;

// DES lives in the legacy provider; asking for it by name disables the implicit default one.
std::once_flag providersLoaded;
OSSL_PROVIDER* defaultProvider = nullptr;
OSSL_PROVIDER* legacyProvider = nullptr;

void UnloadProviders() {
  if (legacyProvider) OSSL_PROVIDER_unload(legacyProvider);
  if (defaultProvider) OSSL_PROVIDER_unload(defaultProvider);
}

}  // namespace

void LoadProviders() {
  std::call_once(providersLoaded, [] {
    defaultProvider = OSSL_PROVIDER_load(nullptr, "default");
    legacyProvider = OSSL_PROVIDER_load(nullptr, "legacy");
    // Registered after the library's own clean-up, so it runs before it.
    std::atexit(UnloadProviders);
  });
}

std::optional<std::string> Crypt(const char* name, bool encrypt, std::string_view key,
                                 std::string_view iv, std::string_view input) {
  LoadProviders();
  std::unique_ptr<EVP_CIPHER, CipherDeleter> cipher(EVP_CIPHER_fetch(nullptr, name, nullptr));
  if (!cipher) return std::nullopt;
  if (static_cast<int>(key.size()) != EVP_CIPHER_get_key_length(cipher.get())) return std::nullopt;
  int ivLength = EVP_CIPHER_get_iv_length(cipher.get());
  if (ivLength > 0 && static_cast<int>(iv.size()) != ivLength) return std::nullopt;
  std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter> context(EVP_CIPHER_CTX_new());
  auto bytes = [](std::string_view text) {
    return reinterpret_cast<const unsigned char*>(text.data());
  };
  if (EVP_CipherInit_ex2(context.get(), cipher.get(), bytes(key),
                         ivLength > 0 ? bytes(iv) : nullptr, encrypt ? 1 : 0, nullptr) != 1) {
    return std::nullopt;
  }
  std::string out(input.size() + EVP_MAX_BLOCK_LENGTH, '\0');
  int written = 0;
  int last = 0;
  auto* target = reinterpret_cast<unsigned char*>(out.data());
  if (EVP_CipherUpdate(context.get(), target, &written, bytes(input),
                       static_cast<int>(input.size())) != 1) {
    return std::nullopt;
  }
  if (EVP_CipherFinal_ex(context.get(), target + written, &last) != 1) return std::nullopt;
  out.resize(static_cast<std::size_t>(written) + static_cast<std::size_t>(last));
  return out;
}

std::string DesKey(std::string_view key) {
  return Utf16Length(key) >= kDesKeyUnits ? Utf16Substring(key, 0, kDesKeyUnits) : std::string(key);
}

std::string AesKey(std::string_view key) {
  std::string cut = GetSubString(key, 0, kAesKeyUnits, "");
  int units = Utf16Length(cut);
  if (units < kAesKeyUnits) cut.append(static_cast<std::size_t>(kAesKeyUnits - units), ' ');
  return Utf16Substring(cut, 0, kAesKeyUnits);
}

std::string Digest(const char* name, std::string_view bytes) {
  LoadProviders();
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_MD* md = EVP_MD_fetch(nullptr, name, nullptr);
  EVP_Digest(bytes.data(), bytes.size(), out, &length, md, nullptr);
  EVP_MD_free(md);
  return std::string(reinterpret_cast<char*>(out), length);
}

std::string DigestStream(const char* name, std::istream& stream) {
  LoadProviders();
  EVP_MD* md = EVP_MD_fetch(nullptr, name, nullptr);
  EVP_MD_CTX* context = EVP_MD_CTX_new();
  EVP_DigestInit_ex2(context, md, nullptr);
  std::vector<char> buffer(kDigestChunk);
  while (stream) {
    stream.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
    if (stream.gcount() > 0)
      EVP_DigestUpdate(context, buffer.data(), static_cast<std::size_t>(stream.gcount()));
  }
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_DigestFinal_ex(context, out, &length);
  EVP_MD_CTX_free(context);
  EVP_MD_free(md);
  return std::string(reinterpret_cast<char*>(out), length);
}

std::string CurrentIv(std::size_t size, bool des) {
  const std::string& iv = des ? Deployment().desIv : Deployment().aesIv;
  return iv.size() == size ? iv : std::string(size, '\0');
}

}  // namespace vt::core::VTUtility::detail
