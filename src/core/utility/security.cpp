/*
 * Provides DES, Triple DES, AES, RSA, RC4, digest and Base64 helpers, and reads and writes an
 * enciphered configuration text. The whole-buffer DES and AES functions shape their key, pass it
 * to Crypt and turn its empty result into an empty string, an empty optional, false, an exception
 * or a silent return, so the failure form differs by function. The AES streams keep their own
 * cipher context and work chunk by chunk. OpenSSL algorithms are fetched by name, so LoadProviders
 * has to run before the first fetch. The configuration part keeps its values in one process-wide
 * record, which the getters fill on first use.
 */
#include "core/utility/security.h"

#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <mutex>
#include <vector>

#include <openssl/core_names.h>
#include <openssl/evp.h>
#include <openssl/param_build.h>
#include <openssl/provider.h>
#include <openssl/rsa.h>

#include "base/date_time.h"
#include "base/error.h"
#include "base/file_io.h"
#include "base/format.h"
#include "base/log.h"
#include "base/numbers.h"
#include "base/random.h"
#include "base/regex.h"
#include "base/utf16.h"
#include "core/settings/deployment_settings.h"
#include "core/utility/builtin_resources.h"
#include "core/utility/vt_utility.h"

namespace vt::core::VTUtility {
namespace {

// DES lives in the legacy provider; asking for it by name disables the implicit default one.
std::once_flag providersLoaded;
// Kept only so that UnloadProviders can release them; a provider that did not load stays null and
// is skipped there.
OSSL_PROVIDER* defaultProvider = nullptr;
OSSL_PROVIDER* legacyProvider = nullptr;

void UnloadProviders() {
  if (legacyProvider) OSSL_PROVIDER_unload(legacyProvider);
  if (defaultProvider) OSSL_PROVIDER_unload(defaultProvider);
}

// The first caller loads both providers and concurrent callers wait for it. Any new function that
// fetches a cipher, digest or key type by name must call this first, or a DES fetch finds no
// legacy provider.
void LoadProviders() {
  std::call_once(providersLoaded, [] {
    defaultProvider = OSSL_PROVIDER_load(nullptr, "default");
    legacyProvider = OSSL_PROVIDER_load(nullptr, "legacy");
    // Registered after the library's own clean-up, so it runs before it.
    std::atexit(UnloadProviders);
  });
}

// These deleters let the functions below return early at any failed step without leaking an
// OpenSSL object.
struct CipherDeleter {
  void operator()(EVP_CIPHER* cipher) const { EVP_CIPHER_free(cipher); }
};
struct ContextDeleter {
  void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};

// Runs `name` over `input`; nothing on any failure (bad key length, bad padding, ...).
std::optional<std::string> Crypt(const char* name, bool encrypt, std::string_view key,
                                 std::string_view iv, std::string_view input) {
  LoadProviders();
  std::unique_ptr<EVP_CIPHER, CipherDeleter> cipher(EVP_CIPHER_fetch(nullptr, name, nullptr));
  if (!cipher) return std::nullopt;
  // EVP_CipherInit_ex2 receives only a pointer and reads as many key bytes as the cipher wants, so
  // a shorter key would be read past its end without this check. The IV check below does the same
  // job.
  if (static_cast<int>(key.size()) != EVP_CIPHER_get_key_length(cipher.get())) return std::nullopt;
  // ECB reports an IV length of 0; the IV argument is then ignored, which is why the ECB functions
  // can pass an empty one.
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
  // Padding adds at most one block, 8 bytes for DES and 16 for AES, so 32 spare bytes are enough
  // for both.
  std::string out(input.size() + 32, '\0');
  int written = 0;
  int last = 0;
  auto* target = reinterpret_cast<unsigned char*>(out.data());
  if (EVP_CipherUpdate(context.get(), target, &written, bytes(input),
                       static_cast<int>(input.size())) != 1) {
    return std::nullopt;
  }
  // When encrypting, this writes the padded last block; when decrypting, it checks and strips the
  // padding. It must write behind the bytes of the update call: 20 bytes under AES give 16 from
  // the update and 16 from here, 32 in all.
  if (EVP_CipherFinal_ex(context.get(), target + written, &last) != 1) return std::nullopt;
  out.resize(static_cast<std::size_t>(written + last));
  return out;
}

// Takes digits of either case, so "4a6F" gives the bytes 74 and 111. One bad digit in a pair
// rejects the whole text, and an empty text gives an empty result, not a failure.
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

// The cut counts UTF-16 units while Crypt compares bytes: eight ASCII characters fit, but
// "1234567é" takes nine bytes in UTF-8 and is refused.
std::string DesKey(std::string_view key) {
  // The first 8 characters; a shorter key fails with the cipher's key-length check.
  return Utf16Length(key) >= 8 ? Utf16Substring(key, 0, 8) : std::string(key);
}

// Brings a key to 32 UTF-16 units: "abc" gets 29 trailing spaces, a longer key loses its end.
// GetSubString may count bytes or units depending on the text, so the length is measured again
// before padding and cut again after it. Changing any of this makes existing cipher text
// unreadable.
std::string AesKey(std::string_view key) {
  std::string cut = GetSubString(key, 0, 32, "");
  int units = Utf16Length(cut);
  if (units < 32) cut.append(static_cast<std::size_t>(32 - units), ' ');
  return Utf16Substring(cut, 0, 32);
}

// Returns the raw digest bytes, 16 for MD5, 20 for SHA1 and 32 for SHA256; callers choose hex or
// Base64 themselves.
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
  char buffer[65536];
  // The last read usually comes up short and puts the stream in a failed state, yet gcount still
  // tells how many bytes arrived. A stream of 70000 bytes is hashed as 65536 and then 4464, so the
  // count has to be looked at after the read and not the state.
  while (stream) {
    stream.read(buffer, sizeof buffer);
    if (stream.gcount() > 0)
      EVP_DigestUpdate(context, buffer, static_cast<std::size_t>(stream.gcount()));
  }
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  EVP_DigestFinal_ex(context, out, &length);
  EVP_MD_CTX_free(context);
  EVP_MD_free(md);
  return std::string(reinterpret_cast<char*>(out), length);
}

// CheckMD5 compares the trailer byte for byte, so the case chosen here is part of the file format.
std::string UpperHex(std::string_view bytes) {
  std::string hex = ToHexString(bytes);
  for (char& c : hex) {
    if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
  }
  return hex;
}

// RSA keys in their XML form.
struct KeyDeleter {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
using KeyPtr = std::unique_ptr<EVP_PKEY, KeyDeleter>;

// A plain text search, not an XML parser: the first exact "<Name>" counts, and a tag with
// attributes or inner spaces is not found. The closing bracket is part of the search, so looking
// for "D" does not stop at "<DP>". A missing tag and bad Base64 both give nothing.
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

// Gives null when a needed element is missing, empty or not Base64, or when OpenSSL rejects the
// numbers. A private key needs all eight elements, so a public key text passed to DecryptByRSA
// ends as null here.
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
  // The parameter builder keeps pointers to these numbers until OSSL_PARAM_BLD_to_param copies
  // their values, so they are collected here and released only at the end.
  std::vector<BIGNUM*> numbers;
  bool ok = true;
  auto add = [&](const Part& part) {
    auto bytes = XmlElement(xml, part.element);
    if (!bytes || bytes->empty()) {
      ok = false;
      return;
    }
    // The bytes are read as a big-endian number: the exponent "AQAB" decodes to 01 00 01, which is
    // 65537.
    BIGNUM* number = BN_bin2bn(reinterpret_cast<const unsigned char*>(bytes->data()),
                               static_cast<int>(bytes->size()), nullptr);
    numbers.push_back(number);
    // Once one part has failed, the short circuit skips further pushes and ok can't become true
    // again.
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
  // Runs on success and failure alike, and wipes the numbers before freeing them because they may
  // be the private parts.
  for (BIGNUM* number : numbers) BN_clear_free(number);
  OSSL_PARAM_BLD_free(builder);
  return KeyPtr(key);
}

// Writes the form KeyFromXml reads. The order of the elements is free for that reader, since it
// looks each one up by name.
std::string KeyToXml(EVP_PKEY* key, bool privateKey) {
  auto element = [&](const char* name, const char* param) {
    // Starting from null makes OpenSSL allocate the number, so it belongs to this lambda and is
    // freed below.
    BIGNUM* number = nullptr;
    if (EVP_PKEY_get_bn_param(key, param, &number) != 1) throw Error("cannot read the RSA key");
    // BN_num_bytes gives the shortest length, so leading zero bytes are not written; 65537 takes
    // three bytes. The value read back is the same.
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

// Low byte first: "A" becomes 41 00 and U+4E2D becomes 2D 4E.
std::string ToUtf16Le(std::string_view text) {
  std::string bytes;
  for (char16_t unit : ToUtf16(text)) {
    bytes += static_cast<char>(unit & 0xFF);
    bytes += static_cast<char>(unit >> 8);
  }
  return bytes;
}

// The casts to unsigned char matter: a plain char of 0x80 or more may be negative and would fill
// the high byte with ones. An odd last byte is dropped.
std::string FromUtf16Le(std::string_view bytes) {
  std::u16string units;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    units += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                   (static_cast<unsigned char>(bytes[i + 1]) << 8));
  }
  return FromUtf16(units);
}

// An IV setting whose length differs from the requested size is replaced by that many zero bytes,
// so the length check in Crypt passes. The setting is read on each call, so both directions must
// run under the same deployment settings.
std::string CurrentIv(std::size_t size, bool des) {
  const std::string& iv = des ? Deployment().desIv : Deployment().aesIv;
  return iv.size() == size ? iv : std::string(size, '\0');
}

}  // namespace

// Works in two modes. If the text has a character from U+0800 to U+4E00 or a Hangul syllable,
// start and length count UTF-16 units and the tail is not added. Otherwise they count UTF-8 bytes,
// and the tail is added when text remains behind the cut. Most Chinese characters lie above
// U+4E00, so a text of only those takes the byte mode.
std::string GetSubString(std::string_view source, int start, int length, std::string_view tail) {
  if (vt::Regex::IsMatch(source, "[\\u0800-\\u4e00]+") ||
      vt::Regex::IsMatch(source, "[\\uac00-\\ud7a3]+")) {
    int units = Utf16Length(source);
    if (start >= units) return "";
    // Clips to what is left: with 10 units, start 8 and length 5 this takes 2. A negative length
    // becomes 0 on the next line.
    int take = std::min(length, units - start);
    return Utf16Substring(source, start, std::max(take, 0));
  }
  // Must come before the casts below, which would turn a negative start or length into a huge
  // size.
  if (length <= 0 || start < 0 || start >= static_cast<int>(source.size())) return "";
  std::size_t begin = static_cast<std::size_t>(start);
  std::size_t count = std::min(static_cast<std::size_t>(length), source.size() - begin);
  // Counts non-ASCII bytes in pairs, going 1, 2, 1, 2 and back to 0 at an ASCII byte. A final
  // value of 1 means the cut falls after the first byte of a pair.
  int counter = 0;
  for (std::size_t i = 0; i < count; ++i) {
    unsigned char byte = static_cast<unsigned char>(source[begin + i]);
    counter = byte < 0x80 ? 0 : (counter == 1 ? 2 : 1);
  }
  bool cut = begin + count < source.size();
  // Takes one more byte to complete the pair. "aéb" cut at 2 bytes ends on the first byte of "é",
  // so count becomes 3 and "aé" is kept, followed by the tail.
  if (cut && count > 0 && static_cast<unsigned char>(source[begin + count - 1]) >= 0x80 &&
      counter == 1) {
    ++count;
  }
  // Asked again because the extra byte may have been the last one: "é" cut at 1 byte comes back
  // whole and gets no tail.
  cut = begin + count < source.size();
  // Decoding the bytes turns a cut sequence into replacement characters.
  std::string out = FromUtf16(ToUtf16(source.substr(begin, count)));
  if (cut) out += tail;
  return out;
}

// Padding makes the cipher text at least 8 bytes even for an empty input, so an empty result can
// only mean failure, such as a key of fewer than 8 bytes.
std::string DesEncrypt(std::string_view text, std::string_view key) {
  auto out = Crypt("DES-CBC", true, DesKey(key), CurrentIv(8, true), text);
  return out ? ToBase64(*out) : "";
}

std::optional<std::string> DesDecrypt(std::string_view base64, std::string_view key) {
  auto bytes = FromBase64(base64);
  if (!bytes) return std::nullopt;
  return Crypt("DES-CBC", false, DesKey(key), CurrentIv(8, true), *bytes);
}

// Same cipher text as DesEncrypt, but in hex. The log line carries the length of the key and not
// the key.
std::string DesEncryptX2(std::string_view text, std::string_view key) {
  auto out = Crypt("DES-CBC", true, DesKey(key), CurrentIv(8, true), text);
  if (!out) {
    LogError("DesEncryptX2: the text could not be enciphered (key of {} characters)",
             Utf16Length(key));
    return "";
  }
  return ToHexString(*out);
}

// Empty input gives nothing, because valid cipher text has at least one padded block.
std::optional<std::string> DesDecryptX2(std::string_view hex, std::string_view key) {
  auto bytes = FromHex(hex);
  if (!bytes) return std::nullopt;
  return Crypt("DES-CBC", false, DesKey(key), CurrentIv(8, true), *bytes);
}

namespace {
// Holds the whole file in memory. An unreadable input, an unfit key, bad data and a failed write
// all return without a sign, so a caller that needs the outcome must check the output file itself.
// The input is read completely before the write, so both paths may name the same file.
void DesFile(const std::string& inPath, const std::string& outPath, std::string_view key,
             bool encrypt) {
  auto input = TryReadFile(inPath);
  if (!input) return;
  auto out = Crypt("DES-CBC", encrypt, DesKey(key), CurrentIv(8, true), *input);
  if (!out) return;
  try {
    WriteFileAtomic(outPath, *out);
  } catch (const IoError&) {
  }
}
}  // namespace

void DesEncryptFile(const std::string& inPath, const std::string& outPath, std::string_view key) {
  DesFile(inPath, outPath, key, true);
}

void DesDecryptFile(const std::string& inPath, const std::string& outPath, std::string_view key) {
  DesFile(inPath, outPath, key, false);
}

// Unlike the DES functions above, this uses key and IV exactly as given, with no cutting or
// padding. A 16-byte key selects the two-key form; every other size goes to the three-key form,
// where Crypt accepts only 24 bytes.
std::string DESEncrypt(std::string_view text, std::string_view key, std::string_view iv) {
  const char* name = key.size() == 16 ? "DES-EDE-CBC" : "DES-EDE3-CBC";
  auto out = Crypt(name, true, key, iv, text);
  if (!out) throw ArgumentError("Triple DES needs a key of 16 or 24 bytes and an IV of 8");
  return ToBase64(*out);
}

// Text that is not Base64 raises FormatError, while a wrong key, IV or padding raises
// ArgumentError, so callers can tell the two apart.
std::string DESDecrypst(std::string_view base64, std::string_view key, std::string_view iv) {
  auto bytes = FromBase64(base64);
  if (!bytes) throw FormatError("not Base64");
  const char* name = key.size() == 16 ? "DES-EDE-CBC" : "DES-EDE3-CBC";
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

// An ASCII key of any length fits after AesKey. The exception is reached when characters outside
// ASCII make the 32 units longer than 32 bytes.
std::string AES_Encrypt(std::string_view text, std::string_view key) {
  auto out = Crypt("AES-256-CBC", true, AesKey(key), CurrentIv(16, false), text);
  if (!out) throw ArgumentError("AES needs a key of 32 bytes");
  return ToBase64(*out);
}

// Returns an empty string for bad Base64, a failed decryption and an enciphered empty text alike;
// the caller can't tell them apart.
std::string AES_Decrypt(std::string_view base64, std::string_view key) {
  auto bytes = FromBase64(base64);
  if (!bytes) return "";
  auto out = Crypt("AES-256-CBC", false, AesKey(key), CurrentIv(16, false), *bytes);
  return out ? *out : "";
}

// Uses no IV, so the result depends on text and key alone and not on the aesIv setting.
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
  // Stays empty when the Base64 is bad, so the single check below covers both kinds of failure.
  std::optional<std::string> out;
  if (bytes) out = Crypt("AES-256-ECB", false, AesKey(key), "", *bytes);
  if (!out) {
    LogWarning("AESDecryptECB: the text is no cipher text of this key");
    return "";
  }
  return *out;
}

namespace {

// Need not relate to the AES block size, because the cipher context carries a partial block over
// to the next chunk.
constexpr std::size_t kCipherChunk = 4096;

// Encrypts or decrypts through the stream it wraps, a chunk at a time.
class CipherStreamBuffer final : public std::streambuf {
 public:
  // Encrypting uses only the sink and decrypting only the source; the other pointer is null.
  // Neither is owned, so the wrapped stream has to outlive this buffer. A key or IV of the wrong
  // size throws here, before any data moves.
  CipherStreamBuffer(bool encrypt, std::string_view key, std::string_view iv, std::ostream* sink,
                     std::istream* source)
      : encrypt_(encrypt), sink_(sink), source_(source), plain_(kCipherChunk) {
    LoadProviders();
    std::unique_ptr<EVP_CIPHER, CipherDeleter> cipher(
        EVP_CIPHER_fetch(nullptr, "AES-256-CBC", nullptr));
    auto bytes = [](std::string_view text) {
      return reinterpret_cast<const unsigned char*>(text.data());
    };
    if (!cipher || static_cast<int>(key.size()) != EVP_CIPHER_get_key_length(cipher.get()) ||
        static_cast<int>(iv.size()) != EVP_CIPHER_get_iv_length(cipher.get()) ||
        EVP_CipherInit_ex2(context_.get(), cipher.get(), bytes(key), bytes(iv), encrypt ? 1 : 0,
                           nullptr) != 1) {
      throw ArgumentError("the AES key or IV does not fit the cipher");
    }
    // A reader gets no put area; its get area is set by underflow with the first decrypted bytes.
    if (encrypt_) setp(plain_.data(), plain_.data() + plain_.size());
  }

  // The stream reading through this buffer, which a failure makes bad.
  void SetOwner(std::ios* owner) { owner_ = owner; }

  // Writes what is left and the padded last block; once.
  void Finish() {
    // Marking the buffer finished before the work makes a second call do nothing and makes
    // overflow refuse later characters, since nothing can follow the padded block.
    if (!encrypt_ || finished_) return;
    finished_ = true;
    Encrypt();
    std::string out(EVP_MAX_BLOCK_LENGTH, '\0');
    int last = 0;
    if (EVP_CipherFinal_ex(context_.get(), reinterpret_cast<unsigned char*>(out.data()), &last) ==
        1) {
      sink_->write(out.data(), last);
    }
    sink_->flush();
  }

 protected:
  // Called when the put area is full. Encrypt has to run first because it empties the area and
  // resets the pointers; only then is there room for ch. An eof argument just empties the area,
  // and not_eof keeps that from looking like a failure.
  int_type overflow(int_type ch) override {
    if (finished_ || !Encrypt()) return traits_type::eof();
    if (!traits_type::eq_int_type(ch, traits_type::eof())) {
      *pptr() = traits_type::to_char_type(ch);
      pbump(1);
    }
    return traits_type::not_eof(ch);
  }
  // A flush can hand on only whole blocks: after 20 bytes the sink gets 16, and the other 4 wait
  // in the cipher context for more data or for Finish.
  int sync() override { return Encrypt() && sink_->good() ? 0 : -1; }

  int_type underflow() override {
    // Loops because a successful read may yield no clear text: the cipher holds back the last full
    // block until it knows whether that block carries the padding, so 16 bytes in can give 0 out.
    while (!finished_) {
      source_->read(plain_.data(), static_cast<std::streamsize>(plain_.size()));
      auto got = static_cast<int>(source_->gcount());
      // One block more than the input, since this update can also release the block held back by
      // the previous one.
      clear_.resize(plain_.size() + EVP_MAX_BLOCK_LENGTH);
      auto* out = reinterpret_cast<unsigned char*>(clear_.data());
      int written = 0;
      if (got > 0 && EVP_CipherUpdate(context_.get(), out, &written,
                                      reinterpret_cast<unsigned char*>(plain_.data()), got) != 1) {
        return Fail();
      }
      // Both tests are needed. A source of exactly 4096 bytes fills the first read without
      // reaching eof, and the end shows only as a second read of 0 bytes.
      if (got == 0 || source_->eof()) {
        finished_ = true;
        int last = 0;
        // A wrong key or a stream cut short.
        if (EVP_CipherFinal_ex(context_.get(), out + written, &last) != 1) return Fail();
        written += last;
      }
      if (written > 0) {
        setg(clear_.data(), clear_.data(), clear_.data() + written);
        // The conversion keeps a data byte of 0xFF from being taken for eof.
        return traits_type::to_int_type(*gptr());
      }
    }
    return traits_type::eof();
  }

 private:
  // Encrypts the bytes written so far into the sink; false when the sink or cipher failed.
  bool Encrypt() {
    auto pending = static_cast<int>(pptr() - pbase());
    // The put area is emptied before the outcome is known, so bytes are not sent twice, but those
    // of a failed call are lost. The data itself stays in plain_ and is read from there below.
    setp(plain_.data(), plain_.data() + plain_.size());
    if (pending == 0) return true;
    std::string out(static_cast<std::size_t>(pending) + EVP_MAX_BLOCK_LENGTH, '\0');
    int written = 0;
    if (EVP_CipherUpdate(context_.get(), reinterpret_cast<unsigned char*>(out.data()), &written,
                         reinterpret_cast<unsigned char*>(plain_.data()), pending) != 1) {
      return false;
    }
    sink_->write(out.data(), written);
    return sink_->good();
  }

  // The reading stream turns bad, also for readers that take the buffer directly.
  int_type Fail() {
    // Stops underflow from touching the cipher again, so each later read gets eof.
    finished_ = true;
    if (owner_ != nullptr) owner_->setstate(std::ios::badbit);
    return traits_type::eof();
  }

  // Null until SetOwner is called; not owned.
  std::ios* owner_ = nullptr;
  bool encrypt_;
  bool finished_ = false;
  std::ostream* sink_;
  std::istream* source_;
  std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter> context_{EVP_CIPHER_CTX_new()};
  // Holds clear text waiting to be encrypted when writing, and cipher text just read from the
  // source when reading.
  std::vector<char> plain_;
  // The get area points into this vector, so it may change only in underflow, once all its
  // characters have been read.
  std::vector<char> clear_;
};

// Must be destroyed before its sink, and before the cipher text is used: only the destructor
// writes the padded last block, and a flush does not.
class AesWriteStream final : public std::ostream {
 public:
  // The base class is built before buffer_ exists, so it starts with a null buffer. The rdbuf call
  // in the body attaches the real one and clears the bad state that null left behind.
  AesWriteStream(std::ostream& sink, std::string_view key)
      : std::ostream(nullptr), buffer_(true, AesKey(key), CurrentIv(16, false), &sink, nullptr) {
    rdbuf(&buffer_);
  }
  ~AesWriteStream() override { buffer_.Finish(); }

 private:
  CipherStreamBuffer buffer_;
};

// Decrypts as it is read, so a wrong key or a cut source shows up as a bad stream during reading
// and not on construction.
class AesReadStream final : public std::istream {
 public:
  AesReadStream(std::istream& source, std::string_view key)
      : std::istream(nullptr), buffer_(false, AesKey(key), CurrentIv(16, false), nullptr, &source) {
    rdbuf(&buffer_);
    buffer_.SetOwner(this);
  }

 private:
  CipherStreamBuffer buffer_;
};

// Uses the aesFileKey setting, not the default key of AES_Encrypt, so the two can't read each
// other's output unless the settings agree. False covers an unreadable input, a cipher failure and
// a failed write.
bool AesFile(const std::string& inPath, const std::string& outPath, bool encrypt) {
  auto input = TryReadFile(inPath);
  if (!input) return false;
  auto out =
      Crypt("AES-256-CBC", encrypt, AesKey(Deployment().aesFileKey), CurrentIv(16, false), *input);
  if (!out) return false;
  try {
    WriteFileAtomic(outPath, *out);
  } catch (const IoError&) {
    return false;
  }
  return true;
}
}  // namespace

// The parameter is the encryption key here, despite its name. The caller owns the result and has
// to destroy it while fs is still alive.
std::unique_ptr<std::ostream> AES_EncryptStrream(std::ostream& fs, std::string_view decryptKey) {
  return std::make_unique<AesWriteStream>(fs, decryptKey);
}

std::unique_ptr<std::istream> AES_DecryptStream(std::istream& fs, std::string_view decryptKey) {
  return std::make_unique<AesReadStream>(fs, decryptKey);
}

bool AES_EncryptFile(const std::string& inPath, const std::string& outPath) {
  return AesFile(inPath, outPath, true);
}
bool AES_DecryptFile(const std::string& inPath, const std::string& outPath) {
  return AesFile(inPath, outPath, false);
}

std::optional<std::string> EncryptByRSA(std::string_view plaintext, std::string_view publicKeyXml) {
  KeyPtr key = KeyFromXml(publicKeyXml, false);
  if (!key) return std::nullopt;
  // Two bytes per UTF-16 unit, and PKCS#1 v1.5 takes 11 bytes of the block. A 2048-bit key has 256
  // bytes, leaving 245, so at most 122 units fit; longer text gives nothing.
  std::string input = ToUtf16Le(plaintext);
  EVP_PKEY_CTX* context = EVP_PKEY_CTX_new_from_pkey(nullptr, key.get(), nullptr);
  std::optional<std::string> result;
  std::size_t length = 0;
  // The first EVP_PKEY_encrypt call has a null output and only reports the size needed; the second
  // does the work. The padding is random, so the same text gives different cipher text each time.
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
      // The size asked for first is only an upper bound. The second call sets the real message
      // length, and without this resize the text would end in zero characters.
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
  // Takes ownership before KeyToXml runs, because that can throw and the key would leak.
  KeyPtr owned(key);
  return {KeyToXml(key, true), KeyToXml(key, false)};
}

std::string getRSAKey(const std::string& folder) {
  auto [privateXml, publicXml] = MakeRSAKeyPair();
  // Taken once so that both file names carry the same time. It is exact to the second, so two
  // calls for one folder within a second use the same names.
  std::string time = DateTime::Now().ToString("yyyyMMddHHmmss");
  std::string base = folder.empty() ? std::string() : EncodeDirectory(folder);
  std::string privatePath = base + "RSA解密_PrivateKey_" + time + ".xml";
  std::string publicPath = base + "RSA加密_PublicKey_" + time + ".xml";
  // The private key goes through the owner-only writer; the public one does not need it.
  WriteFileAtomicPrivate(privatePath, privateXml + "\n");
  WriteFileAtomic(publicPath, publicXml + "\n");
  return privatePath;
}

// RC4 over UTF-16 units instead of bytes. The key stream values run from 0 to 255, so only the low
// byte of a unit changes: U+4E2D keeps its 4E. A surrogate therefore stays a surrogate of the same
// kind, and the result remains convertible to UTF-8 and back.
std::u16string RC4(std::u16string_view units, std::u16string_view key) {
  if (key.empty()) throw ArgumentError("RC4 needs a key");
  int state[256];
  for (int i = 0; i < 256; ++i) state[i] = i;
  int j = 0;
  for (int i = 0; i < 256; ++i) {
    // Key units can exceed 255, and the modulus keeps only their low byte, so "A" (0x41) and
    // U+0141 act as the same key character.
    j = (j + state[i] + key[static_cast<std::size_t>(i) % key.size()]) % 256;
    std::swap(state[i], state[j]);
  }
  std::u16string out(units);
  int i = 0;
  j = 0;
  for (char16_t& unit : out) {
    i = (i + 1) % 256;
    j = (j + state[i]) % 256;
    std::swap(state[i], state[j]);
    unit = static_cast<char16_t>(unit ^ state[(state[i] + state[j]) % 256]);
  }
  return out;
}

std::string EncryptRC4wq(std::string_view text, std::string_view key) {
  return FromUtf16(RC4(ToUtf16(text), ToUtf16(key)));
}
// XOR with the same key stream undoes itself, so deciphering is the same operation.
std::string DecryptRC4wq(std::string_view text, std::string_view key) {
  return EncryptRC4wq(text, key);
}

std::string ToBase64(std::string_view bytes) {
  // Four characters for each started group of three bytes, plus one for the NUL that
  // EVP_EncodeBlock appends: 5 bytes need 8 + 1. The resize below drops the NUL.
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  int length = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                               reinterpret_cast<const unsigned char*>(bytes.data()),
                               static_cast<int>(bytes.size()));
  out.resize(static_cast<std::size_t>(length));
  return out;
}

// Skips blanks and line breaks, then checks strictly before decoding, because EVP_DecodeBlock is
// more lenient about its input. An empty text gives an empty result, not a failure.
std::optional<std::string> FromBase64(std::string_view text) {
  std::string clean;
  for (char c : text) {
    if (c == ' ' || c == '\n' || c == '\r' || c == '\t') continue;
    clean += c;
  }
  if (clean.size() % 4 != 0) return std::nullopt;
  for (std::size_t i = 0; i < clean.size(); ++i) {
    char c = clean[i];
    bool alphabet = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                    c == '+' || c == '/';
    // Allows "=" only in the last two places; the check after the loop also rejects endings such
    // as "b=c".
    bool padding = c == '=' && i + 2 >= clean.size();
    if (!alphabet && !padding) return std::nullopt;
  }
  if (clean.size() >= 2 && clean[clean.size() - 2] == '=' && clean.back() != '=')
    return std::nullopt;
  std::string out(clean.size() / 4 * 3 + 1, '\0');
  int length = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                               reinterpret_cast<const unsigned char*>(clean.data()),
                               static_cast<int>(clean.size()));
  if (length < 0) return std::nullopt;
  // EVP_DecodeBlock counts padding as zero bytes. "TQ==" reports 3, and taking off 2 leaves the
  // single byte "M".
  std::size_t padding = 0;
  if (!clean.empty() && clean.back() == '=') ++padding;
  if (clean.size() >= 2 && clean[clean.size() - 2] == '=') ++padding;
  out.resize(static_cast<std::size_t>(length) - padding);
  return out;
}

std::string Base64Encrypt(std::string_view text) {
  return ToBase64(text);
}

std::string Base64Decrypt(std::string_view base64) {
  auto bytes = FromBase64(base64);
  if (!bytes) throw FormatError("not Base64");
  return *bytes;
}

std::string GetMD5_32(std::string_view text) {
  return UpperHex(Digest("MD5", text));
}
// The short forms are cut from position 8 of the 32 digits. For "abc",
// 900150983CD24FB0D6963F7D28E17F72, this gives 3CD24FB0D6963F7D, and the forms of 8 and 4 give
// 3CD24FB0 and 3CD2.
std::string GetMD5_16(std::string_view text) {
  return GetMD5_32(text).substr(8, 16);
}
std::string GetMD5_8(std::string_view text) {
  return GetMD5_32(text).substr(8, 8);
}
std::string GetMD5_4(std::string_view text) {
  return GetMD5_32(text).substr(8, 4);
}

std::string MD5EncryptHash(std::string_view text) {
  std::u16string units;
  // Each digest byte becomes one character from U+0000 to U+00FF, so bytes from 0x80 up take two
  // bytes in the returned UTF-8. The loop variable must stay unsigned, or those bytes could turn
  // into units of 0xFF80 and up.
  for (unsigned char byte : Digest("MD5", text)) units += static_cast<char16_t>(byte);
  return FromUtf16(units);
}

// Base64 and not hex: 32 bytes give 44 characters.
std::string SHA256(std::string_view text) {
  return ToBase64(Digest("SHA256", text));
}

// A count past the end is clipped, while an index past the end throws std::out_of_range.
std::string MD5Buffer(std::string_view bytes, std::size_t index, std::size_t count) {
  return UpperHex(Digest("MD5", bytes.substr(index, count)));
}

// The last 32 bytes must be the upper-case hex MD5 of everything before them. A file shorter than
// that has no trailer and fails.
bool CheckMD5(const std::string& path) {
  auto content = TryReadFile(path);
  if (!content || content->size() < 32) return false;
  std::string_view trailer(content->data() + content->size() - 32, 32);
  return MD5Buffer(*content, 0, content->size() - 32) == trailer;
}

// A file that already has a valid trailer is left as it is, so a second call does not add another.
// False means the file could not be read or written.
bool AddMD5(const std::string& path) {
  bool signed_ = CheckMD5(path);
  auto content = TryReadFile(path);
  if (!content) return false;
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
// Hashes from the current position to the end and leaves the stream in its end state, so a caller
// that wants to read on must clear and rewind it.
std::string Get(std::istream& stream) {
  return ToHexString(DigestStream("SHA1", stream));
}
std::string GetFileHash(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw IoError("cannot open " + path);
  return Get(file);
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
  std::ifstream file(path, std::ios::binary);
  if (!file) throw IoError("cannot open " + path);
  return Get(file);
}
}  // namespace Security::MD5

namespace Sign {
std::string FormatDictionary(const Map<std::string, std::string>& dictionary) {
  // The sorted pairs are walked and none is written: signatures never covered them.
  SortDictionary(dictionary);
  return "";
}
}  // namespace Sign

namespace BaseConfigure {
namespace {

constexpr std::string_view kResourceName = AssetResourceName;
// Stands in for an empty value in the written text; ValueOf turns it back into no value.
constexpr std::string_view kEmpty = Empty;

// An empty string means the value is not known yet. The inited flag says that reading the resource
// was tried, not that it succeeded.
struct Stored {
  bool inited = false;
  bool obfuscate = false;
  std::string key;
  std::string language;
  std::string realVersion;
  std::string svnVersion;
};
Stored stored;

// Always returns at least one part, so parts[0] exists even for an empty text, and "a#b#" gives
// "a", "b" and "". The parts are views and are valid only as long as the text.
std::vector<std::string_view> SplitAt(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    auto found = text.find(separator, start);
    parts.push_back(text.substr(start, found == std::string_view::npos ? found : found - start));
    if (found == std::string_view::npos) break;
    start = found + 1;
  }
  return parts;
}

std::optional<std::string> ValueOf(std::string_view value) {
  if (value == kEmpty) return std::nullopt;
  return std::string(value);
}

bool ParseFlag(std::string_view value) {
  std::string lower(value);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (lower == "true") return true;
  if (lower == "false") return false;
  throw FormatError(Format("not a flag: {0}", value));
}

// Parses the plain text; `store` sees each recognised entry in order. Failures throw.
template <class Store>
void Parse(std::string_view text, Store store) {
  auto plain = DesDecrypt(text, Deployment().baseConfigureKey);
  if (!plain) throw FormatError("the configuration resource cannot be deciphered");
  for (std::string_view entry : SplitAt(*plain, Split1)) {
    auto parts = SplitAt(entry, Split2);
    std::string_view tag = parts[0];
    bool known = tag == Tag_Encry || tag == Tag_Language || tag == Tag_RealClientVersion ||
                 tag == Tag_SVNVersionCode || tag == Tag_Obfuscate;
    // Decoy entries are passed over here. This has to come before the size check, so that a
    // foreign entry without a value does not fail the whole text.
    if (!known) continue;
    if (parts.size() < 2) throw FormatError(Format("entry {0} has no value", tag));
    // Only the part up to the next separator is handed on, so a value can't itself contain Split2.
    store(tag, parts[1]);
  }
}

void ReadConfigure() {
  // Set before anything can return, so a missing or unreadable resource is not tried again on
  // every getter call, only after Reset or Clear.
  stored.inited = true;
  IBuiltinResources* resources = BuiltinResources();
  if (resources == nullptr) return;
  auto text = resources->LoadText(kResourceName);
  if (!text) return;
  auto config = ReadConfig(*text);
  if (!config) return;
  // A value already present wins over the resource, whether it came from ReadText or from before a
  // Reset.
  if (stored.key.empty() && config->EncryKey && !config->EncryKey->empty()) {
    stored.key = *config->EncryKey;
  }
  if (stored.realVersion.empty() && config->ClientRealVersion &&
      !config->ClientRealVersion->empty()) {
    stored.realVersion = *config->ClientRealVersion;
  }
  std::string resourceSvn = config->SvnVersionCode.value_or("");
  if (stored.svnVersion.empty()) {
    stored.svnVersion = resourceSvn;
  } else if (!resourceSvn.empty()) {
    // The larger number wins: "120" stored and "135" in the resource give "135". If either is not
    // a number, the stored text stays.
    auto mine = TryParseInt32(stored.svnVersion);
    auto theirs = TryParseInt32(resourceSvn);
    if (mine && theirs) stored.svnVersion = std::to_string(std::max(*mine, *theirs));
  }
  // The flag and the base language come from the resource too, as the build wrote them.
  stored.obfuscate = config->IsObfuscate;
  if (stored.language.empty() && config->BaseLanguage) stored.language = *config->BaseLanguage;
}

const Stored& Read() {
  if (!stored.inited) ReadConfigure();
  return stored;
}

// Decoy entries draw from a generator seeded with the clock's milliseconds.
int32_t DecoyRand(int32_t min, int32_t max) {
  if (min == max) return max;
  auto now = std::chrono::system_clock::now().time_since_epoch();
  int64_t millis = std::chrono::duration_cast<std::chrono::milliseconds>(now).count() % 1000;
  Random random(static_cast<uint64_t>(millis));
  // Both ends are included: 2 and 5 give a span of 4 and results from 2 to 5. If max lies below
  // min, the span is raised to 1, which avoids a zero modulus and yields min.
  int32_t span = max - min + 1;
  if (span <= 1) span = 1;
  return min + random.Next() % span;
}

std::string DecoyString(int32_t min, int32_t max) {
  static constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz";
  std::string out(1, kLetters[static_cast<std::size_t>(DecoyRand(0, 25))]);
  int32_t length = DecoyRand(min, max);
  // Starts at 1 because the first letter is already there; a drawn length below 1 still gives one
  // letter.
  for (int32_t i = 1; i < length; ++i) out += kLetters[static_cast<std::size_t>(DecoyRand(0, 25))];
  return out;
}

}  // namespace

bool IsObfuscate() {
  return Read().obfuscate;
}
std::string EncryKey() {
  return Read().key;
}
std::string BaseLanguage() {
  return Read().language;
}
std::string ClientRealVersion() {
  return Read().realVersion;
}
std::string SvnVersionCode() {
  return Read().svnVersion;
}
// Keeps the stored values and only makes the next getter read the resource again, which fills
// empty fields, merges the version number and sets the flag. Clear drops the values as well.
void Reset() {
  stored.inited = false;
}
void Clear() {
  stored = Stored();
}

// Leaves the stored record alone. Any Error while parsing gives nothing, so a half-filled
// ConfigData is not returned.
std::optional<ConfigData> ReadConfig(std::string_view text) {
  if (text.empty()) return std::nullopt;
  ConfigData config;
  try {
    Parse(text, [&](std::string_view tag, std::string_view value) {
      if (tag == "ycr") config.EncryKey = ValueOf(value);
      if (tag == "lang") config.BaseLanguage = ValueOf(value);
      if (tag == "crv") config.ClientRealVersion = ValueOf(value);
      if (tag == "svc") config.SvnVersionCode = ValueOf(value);
      if (tag == "etf") config.IsObfuscate = ParseFlag(value);
    });
  } catch (const Error&) {
    return std::nullopt;
  }
  return config;
}

// Writes straight into the stored record, and errors reach the caller: if a later entry throws,
// the earlier ones stay applied. It does not set inited, so the next getter may still read the
// resource for the fields left empty and for the flag.
void ReadText(std::string_view text) {
  if (text.empty()) return;
  Parse(text, [](std::string_view tag, std::string_view value) {
    std::string stored_ = ValueOf(value).value_or("");
    if (tag == "ycr") stored.key = stored_;
    if (tag == "lang") stored.language = stored_;
    if (tag == "crv") stored.realVersion = stored_;
    if (tag == "svc") stored.svnVersion = stored_;
    if (tag == "etf") stored.obfuscate = ParseFlag(value);
  });
}

// Builds the text Parse takes apart, for example "etf=True#lang=en#crv=1.2#svc=7#ycr=k", and
// enciphers it under the key Parse uses. The tags and separators here have to match those Parse
// looks for. An empty result means that key does not fit DES.
std::string CreateBaseConfigure(bool obfuscate, std::string_view encry, std::string_view language,
                                std::string_view clientRealVersion,
                                std::string_view svnVersionCode) {
  auto value = [](std::string_view text) {
    return text.empty() ? std::string(kEmpty) : std::string(text);
  };
  std::string text = Format("etf={0}#", obfuscate ? "True" : "False");
  text += "lang=" + value(language) + "#";
  text += "crv=" + value(clientRealVersion) + "#";
  text += "svc=" + value(svnVersionCode) + "#";
  text += "ycr=" + value(encry);
  if (!encry.empty()) {
    text += "#";
    int32_t decoys = DecoyRand(2, 5);
    for (int32_t i = 0; i < decoys; ++i) text += DecoyString(3, 6) + "=" + DecoyString(3, 6) + "#";
    // Each decoy ends in "#"; dropping the last one avoids an empty final entry.
    text.pop_back();
  }
  return DesEncrypt(text, Deployment().baseConfigureKey);
}

}  // namespace BaseConfigure
}  // namespace vt::core::VTUtility
