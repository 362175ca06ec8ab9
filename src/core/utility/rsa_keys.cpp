#include "core/utility/rsa_keys.h"

#include <memory>
#include <vector>

#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/rsa.h>

#include "base/date_time.h"
#include "base/error.h"
#include "base/file_io.h"
#include "base/format.h"
#include "base/utf16.h"
#include "core/utility/base64.h"
#include "core/utility/cipher_support.h"
#include "core/utility/vt_utility.h"

namespace vt::core::VTUtility {
namespace {

using detail::LoadProviders;

// RSA keys in their XML form.
struct KeyDeleter {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, KeyDeleter>;

std::optional<std::string> XmlElement(std::string_view xml, std::string_view name) {
  std::string open = "<" + std::string(name) + ">";
  std::string close = "</" + std::string(name) + ">";
  auto start = xml.find(open);
  if (start == std::string_view::npos) return std::nullopt;
  start += open.size();
  auto end = xml.find(close, start);
  if (end == std::string_view::npos) return std::nullopt;
  std::string text(xml.substr(start, end - start));
  std::erase_if(text, [](char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; });
  return FromBase64(text);
}

KeyPtr KeyFromXml(std::string_view xml, bool privateKey) {
  LoadProviders();
  struct Part {
    const char* element;
    const char* param;
  };
  static constexpr Part kPublic[] = {{"Modulus", OSSL_PKEY_PARAM_RSA_N},
                                     {"Exponent", OSSL_PKEY_PARAM_RSA_E}};
  static constexpr Part kPrivate[] = {
      {"D", OSSL_PKEY_PARAM_RSA_D},          {"P", OSSL_PKEY_PARAM_RSA_FACTOR1},
      {"Q", OSSL_PKEY_PARAM_RSA_FACTOR2},    {"DP", OSSL_PKEY_PARAM_RSA_EXPONENT1},
      {"DQ", OSSL_PKEY_PARAM_RSA_EXPONENT2}, {"InverseQ", OSSL_PKEY_PARAM_RSA_COEFFICIENT1}};
  OSSL_PARAM_BLD* builder = OSSL_PARAM_BLD_new();
  std::vector<BIGNUM*> numbers;
  bool ok = true;
  auto add = [&](const Part& part) {
    auto bytes = XmlElement(xml, part.element);
    if (!bytes || bytes->empty()) {
      ok = false;
      return;
    }
    BIGNUM* number = BN_bin2bn(reinterpret_cast<const unsigned char*>(bytes->data()),
                               static_cast<int>(bytes->size()), nullptr);
    numbers.push_back(number);
    ok = ok && OSSL_PARAM_BLD_push_BN(builder, part.param, number) == 1;
  };
  for (const auto& part : kPublic) add(part);
  if (privateKey) {
    for (const auto& part : kPrivate) add(part);
  }
  EVP_PKEY* key = nullptr;
  if (ok) {
    OSSL_PARAM* params = OSSL_PARAM_BLD_to_param(builder);
    EVP_PKEY_CTX* context = EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr);
    if (EVP_PKEY_fromdata_init(context) != 1 ||
        EVP_PKEY_fromdata(context, &key, privateKey ? EVP_PKEY_KEYPAIR : EVP_PKEY_PUBLIC_KEY,
                          params) != 1) {
      key = nullptr;
    }
    EVP_PKEY_CTX_free(context);
    OSSL_PARAM_free(params);
  }
  for (BIGNUM* number : numbers) BN_clear_free(number);
  OSSL_PARAM_BLD_free(builder);
  return KeyPtr(key);
}

std::string KeyToXml(EVP_PKEY* key, bool privateKey) {
  auto element = [&](const char* name, const char* param) {
    BIGNUM* number = nullptr;
    if (EVP_PKEY_get_bn_param(key, param, &number) != 1) throw Error("cannot read the RSA key");
    std::string bytes(static_cast<std::size_t>(BN_num_bytes(number)), '\0');
    BN_bn2bin(number, reinterpret_cast<unsigned char*>(bytes.data()));
    BN_clear_free(number);
    return Format("<{0}>{1}</{0}>", name, ToBase64(bytes));
  };
  std::string xml = "<RSAKeyValue>" + element("Modulus", OSSL_PKEY_PARAM_RSA_N) +
                    element("Exponent", OSSL_PKEY_PARAM_RSA_E);
  if (privateKey) {
    xml += element("P", OSSL_PKEY_PARAM_RSA_FACTOR1) + element("Q", OSSL_PKEY_PARAM_RSA_FACTOR2) +
           element("DP", OSSL_PKEY_PARAM_RSA_EXPONENT1) +
           element("DQ", OSSL_PKEY_PARAM_RSA_EXPONENT2) +
           element("InverseQ", OSSL_PKEY_PARAM_RSA_COEFFICIENT1) +
           element("D", OSSL_PKEY_PARAM_RSA_D);
  }
  return xml + "</RSAKeyValue>";
}

std::string ToUtf16Le(std::string_view text) {
  std::string bytes;
  for (char16_t unit : ToUtf16(text)) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return bytes;
}

std::string FromUtf16Le(std::string_view bytes) {
  std::u16string units;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    units += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                   (static_cast<unsigned char>(bytes[i + 1]) << 8));
  }
  return FromUtf16(units);
}

}  // namespace

std::optional<std::string> EncryptByRSA(std::string_view plaintext, std::string_view publicKeyXml) {
  KeyPtr key = KeyFromXml(publicKeyXml, false);
  if (!key) return std::nullopt;
  std::string input = ToUtf16Le(plaintext);
  EVP_PKEY_CTX* context = EVP_PKEY_CTX_new_from_pkey(nullptr, key.get(), nullptr);
  std::optional<std::string> result;
  std::size_t length = 0;
  if (EVP_PKEY_encrypt_init(context) == 1 &&
      EVP_PKEY_CTX_set_rsa_padding(context, RSA_PKCS1_PADDING) == 1 &&
      EVP_PKEY_encrypt(context, nullptr, &length,
                       reinterpret_cast<const unsigned char*>(input.data()), input.size()) == 1) {
    std::string out(length, '\0');
    if (EVP_PKEY_encrypt(context, reinterpret_cast<unsigned char*>(out.data()), &length,
                         reinterpret_cast<const unsigned char*>(input.data()), input.size()) == 1) {
      out.resize(length);
      result = ToBase64(out);
    }
  }
  EVP_PKEY_CTX_free(context);
  return result;
}

std::optional<std::string> DecryptByRSA(std::string_view base64, std::string_view privateKeyXml) {
  KeyPtr key = KeyFromXml(privateKeyXml, true);
  auto input = FromBase64(base64);
  if (!key || !input) return std::nullopt;
  EVP_PKEY_CTX* context = EVP_PKEY_CTX_new_from_pkey(nullptr, key.get(), nullptr);
  std::optional<std::string> result;
  std::size_t length = 0;
  auto* bytes = reinterpret_cast<const unsigned char*>(input->data());
  if (EVP_PKEY_decrypt_init(context) == 1 &&
      EVP_PKEY_CTX_set_rsa_padding(context, RSA_PKCS1_PADDING) == 1 &&
      EVP_PKEY_decrypt(context, nullptr, &length, bytes, input->size()) == 1) {
    std::string out(length, '\0');
    if (EVP_PKEY_decrypt(context, reinterpret_cast<unsigned char*>(out.data()), &length, bytes,
                         input->size()) == 1) {
      out.resize(length);
      result = FromUtf16Le(out);
    }
  }
  EVP_PKEY_CTX_free(context);
  return result;
}

std::pair<std::string, std::string> MakeRSAKeyPair(int bits) {
  LoadProviders();
  EVP_PKEY_CTX* context = EVP_PKEY_CTX_new_from_name(nullptr, "RSA", nullptr);
  EVP_PKEY* key = nullptr;
  if (EVP_PKEY_keygen_init(context) != 1 || EVP_PKEY_CTX_set_rsa_keygen_bits(context, bits) != 1 ||
      EVP_PKEY_generate(context, &key) != 1) {
    EVP_PKEY_CTX_free(context);
    throw Error("cannot make an RSA key pair");
  }
  EVP_PKEY_CTX_free(context);
  KeyPtr owned(key);
  return {KeyToXml(key, true), KeyToXml(key, false)};
}

std::string getRSAKey(const std::string& folder) {
  auto [privateXml, publicXml] = MakeRSAKeyPair();
  std::string time = DateTime::Now().ToString("yyyyMMddHHmmss");
  std::string base = folder.empty() ? std::string() : EncodeDirectory(folder);
  std::string privatePath = base + "RSA解密_PrivateKey_" + time + ".xml";
  std::string publicPath = base + "RSA加密_PublicKey_" + time + ".xml";
  WriteFileAtomicPrivate(privatePath, privateXml + "\n");
  WriteFileAtomic(publicPath, publicXml + "\n");
  return privatePath;
}

}  // namespace vt::core::VTUtility
