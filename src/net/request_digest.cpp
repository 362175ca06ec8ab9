#include "net/request_digest.h"

#include <openssl/evp.h>

#include <memory>
#include <string>

#include "base/error.h"

namespace vt::net {

std::array<char, RequestDigest::kLength> RequestDigest::Compute(std::span<const uint8_t> payload,
                                                                std::string_view salt) {
  // The decimal text is hashed in blocks, so a large payload never builds one large text.
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(),
                                                                  &EVP_MD_CTX_free);
  if (!context || EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) != 1) {
    throw Error("the MD5 digest is unavailable");
  }
  char block[4096];
  std::size_t used = 0;
  for (uint8_t byte : payload) {
    if (used > sizeof(block) - 3) {
      EVP_DigestUpdate(context.get(), block, used);
      used = 0;
    }
    if (byte >= 100) block[used++] = static_cast<char>('0' + byte / 100);
    if (byte >= 10) block[used++] = static_cast<char>('0' + byte / 10 % 10);
    block[used++] = static_cast<char>('0' + byte % 10);
  }
  EVP_DigestUpdate(context.get(), block, used);
  EVP_DigestUpdate(context.get(), salt.data(), salt.size());
  unsigned char hash[EVP_MAX_MD_SIZE];
  unsigned int hashLength = 0;
  EVP_DigestFinal_ex(context.get(), hash, &hashLength);

  static constexpr char kDigits[] = "0123456789abcdef";
  std::array<char, kLength> text{};
  for (int i = 0; i < 16; ++i) {
    text[static_cast<std::size_t>(2 * i)] = kDigits[hash[i] >> 4];
    text[static_cast<std::size_t>(2 * i + 1)] = kDigits[hash[i] & 0xF];
  }
  return text;
}

}  // namespace vt::net
