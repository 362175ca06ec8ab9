/*
 * Keeps named secrets in memory and mirrors them to one AES-256-GCM file, sealed under a random
 * key held in a second file beside it. Construction loads or creates the key, then deciphers the
 * store into secrets_. Lookups read memory only, while changes go through Persist, which seals and
 * rewrites the whole store. A key or store that cannot be used is set aside, and the object
 * carries on with no secrets loaded.
 */
#include "engine/platform/credential_store.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <nlohmann/json.hpp>

#include "base/log.h"
#include "engine/platform/file_io.h"

namespace vt::engine {
namespace {

constexpr const char* kKeyFile = "credentials.key";
constexpr const char* kStoreFile = "credentials.bin";
constexpr unsigned kSecretMode = 0600;
constexpr mode_t kGroupAndOtherBits = 0077;
// Store layout: magic, format version, nonce, ciphertext, tag. Magic and version are
// authenticated too, so a file of another format cannot pass as this one.
constexpr char kMagic[4] = {'V', 'T', 'Q', 'C'};
constexpr unsigned char kFormatVersion = 1;
constexpr std::size_t kHeaderBytes = sizeof kMagic + 1;
// GCM's default nonce length, so neither Seal nor Open has to set it.
constexpr std::size_t kNonceBytes = 12;
constexpr std::size_t kTagBytes = 16;

// Wipes a buffer that held a secret in the clear before it is freed.
struct Wiped {
  std::string text;
  // Declaring a destructor leaves the struct without an implicit move, so returning one copies the
  // text and each copy wipes its own buffer.
  ~Wiped() { OPENSSL_cleanse(text.data(), text.size()); }
};

struct CipherContext {
  EVP_CIPHER_CTX* context = EVP_CIPHER_CTX_new();
  // Freeing null is allowed, so a failed allocation needs no special case here; users test the
  // pointer before the first cipher call.
  ~CipherContext() { EVP_CIPHER_CTX_free(context); }
};

std::optional<std::string> Seal(const std::vector<unsigned char>& key, std::string_view plain) {
  // Sized in full at once, because the pointers below point into it. For 10 plain bytes: 5 + 12 +
  // 10 + 16 = 43, with the body at offset 17 and the tag at 27.
  std::string out(kHeaderBytes + kNonceBytes + plain.size() + kTagBytes, '\0');
  std::memcpy(out.data(), kMagic, sizeof kMagic);
  out[sizeof kMagic] = static_cast<char>(kFormatVersion);
  auto* nonce = reinterpret_cast<unsigned char*>(out.data() + kHeaderBytes);
  // Every seal draws a new nonce: GCM loses its protection if one is used twice under the same
  // key.
  if (RAND_bytes(nonce, kNonceBytes) != 1) return std::nullopt;
  CipherContext cipher;
  int length = 0;
  auto* body = nonce + kNonceBytes;
  // The order is fixed: key and nonce, then the header (a null output marks it as authenticated
  // only), then the text, and the tag only after the final call.
  bool ok =
      cipher.context != nullptr &&
      EVP_EncryptInit_ex(cipher.context, EVP_aes_256_gcm(), nullptr, key.data(), nonce) &&
      EVP_EncryptUpdate(cipher.context, nullptr, &length,
                        reinterpret_cast<const unsigned char*>(out.data()), kHeaderBytes) &&
      EVP_EncryptUpdate(cipher.context, body, &length,
                        reinterpret_cast<const unsigned char*>(plain.data()),
                        static_cast<int>(plain.size())) &&
      EVP_EncryptFinal_ex(cipher.context, body + length, &length) &&
      EVP_CIPHER_CTX_ctrl(cipher.context, EVP_CTRL_GCM_GET_TAG, kTagBytes, body + plain.size());
  if (!ok) return std::nullopt;
  return out;
}

// Reverses Seal. A wrong key or a changed byte in header, nonce, body or tag fails the tag check
// and yields nothing.
std::optional<Wiped> Open(const std::vector<unsigned char>& key,
                          const std::vector<std::uint8_t>& in) {
  // Keeps the subtraction for bodyBytes from wrapping below zero; the shortest accepted input, 5 +
  // 12 + 16 = 33 bytes, has an empty body.
  if (in.size() < kHeaderBytes + kNonceBytes + kTagBytes) return std::nullopt;
  if (std::memcmp(in.data(), kMagic, sizeof kMagic) != 0 || in[sizeof kMagic] != kFormatVersion) {
    return std::nullopt;
  }
  const unsigned char* nonce = in.data() + kHeaderBytes;
  const unsigned char* body = nonce + kNonceBytes;
  std::size_t bodyBytes = in.size() - kHeaderBytes - kNonceBytes - kTagBytes;
  Wiped plain;
  plain.text.resize(bodyBytes);
  CipherContext cipher;
  int length = 0;
  // Copied because the control call takes a non-const pointer.
  std::vector<unsigned char> tag(body + bodyBytes, body + bodyBytes + kTagBytes);
  // The tag must be set before the final call, which compares it. Until that succeeds the
  // deciphered text is unverified, so it is not returned.
  bool ok = cipher.context != nullptr &&
            EVP_DecryptInit_ex(cipher.context, EVP_aes_256_gcm(), nullptr, key.data(), nonce) &&
            EVP_DecryptUpdate(cipher.context, nullptr, &length, in.data(), kHeaderBytes) &&
            EVP_DecryptUpdate(cipher.context, reinterpret_cast<unsigned char*>(plain.text.data()),
                              &length, body, static_cast<int>(bodyBytes)) &&
            EVP_CIPHER_CTX_ctrl(cipher.context, EVP_CTRL_GCM_SET_TAG, kTagBytes, tag.data()) &&
            EVP_DecryptFinal_ex(cipher.context,
                                reinterpret_cast<unsigned char*>(plain.text.data()) + length,
                                &length) > 0;
  if (!ok) return std::nullopt;
  return plain;
}

}  // namespace

EncryptedFileCredentialStore::EncryptedFileCredentialStore(std::filesystem::path folder)
    : folder_(std::move(folder)) {
  // Without a key the store file is not read, and secrets_ stays empty.
  if (LoadOrCreateKey()) LoadStore();
}

EncryptedFileCredentialStore::~EncryptedFileCredentialStore() {
  OPENSSL_cleanse(key_.data(), key_.size());
  for (auto& [name, secret] : secrets_) OPENSSL_cleanse(secret.data(), secret.size());
}

std::filesystem::path EncryptedFileCredentialStore::KeyPath() const {
  return folder_ / kKeyFile;
}
std::filesystem::path EncryptedFileCredentialStore::StorePath() const {
  return folder_ / kStoreFile;
}

// Creates the key file if there is none, otherwise checks and loads the existing one. On true,
// key_ holds kKeyBytes bytes.
bool EncryptedFileCredentialStore::LoadOrCreateKey() {
  std::error_code made;
  std::filesystem::create_directories(folder_, made);
  std::filesystem::path path = KeyPath();
  // O_EXCL: two processes starting at once must not each write a key of their own.
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, kSecretMode);
  if (fd >= 0) {
    std::vector<unsigned char> key(kKeyBytes);
    // fchmod sets the exact mode whatever the umask took away, and fsync puts the key on disk
    // before any store depends on it.
    bool ok = RAND_bytes(key.data(), kKeyBytes) == 1 && ::fchmod(fd, kSecretMode) == 0 &&
              ::write(fd, key.data(), kKeyBytes) == static_cast<ssize_t>(kKeyBytes) &&
              ::fsync(fd) == 0;
    ::close(fd);
    // A partly written key must go, or the next start would find it and treat it as an existing
    // key.
    if (!ok) {
      ::unlink(path.c_str());
      LogError("cannot create the credentials key {}", path.string());
      return false;
    }
    key_ = std::move(key);
    // A store left from an earlier key cannot be read any more; keep it for inspection.
    if (std::filesystem::exists(StorePath(), made)) SetFileAside(StorePath());
    return true;
  }
  // Any failure to create lands here, normally because the file exists. If stat fails as well,
  // there is no key to load.
  struct stat facts{};
  if (::stat(path.c_str(), &facts) != 0) {
    LogError("cannot create the credentials key {}", path.string());
    return false;
  }
  // Mode 0640 & 0077 leaves 0040 and is rejected; 0600 leaves 0 and passes if the owner matches
  // too.
  if ((facts.st_mode & kGroupAndOtherBits) != 0 || facts.st_uid != ::getuid()) {
    // Someone else may have read it: the key and what it protects are no longer private.
    LogError("credentials key {} was readable by others; secrets stored under it are dropped",
             path.string());
    return SetKeyAside();
  }
  auto bytes = ReadWholeFile(path);
  if (!bytes || bytes->size() != kKeyBytes) {
    LogError("credentials key {} is unreadable; set aside with its store", path.string());
    return SetKeyAside();
  }
  key_.assign(bytes->begin(), bytes->end());
  OPENSSL_cleanse(bytes->data(), bytes->size());
  return true;
}

// Moves the key and its store away, then starts again with a new key. A key that cannot be moved
// ends it with false, since another try would meet the same file.
bool EncryptedFileCredentialStore::SetKeyAside() {
  std::error_code missing;
  if (!SetFileAside(KeyPath())) {
    LogError("cannot set aside the credentials key {}", KeyPath().string());
    return false;
  }
  if (std::filesystem::exists(StorePath(), missing)) SetFileAside(StorePath());
  return LoadOrCreateKey();
}

void EncryptedFileCredentialStore::LoadStore() {
  std::filesystem::path path = StorePath();
  std::error_code missing;
  // A first run has no store, which is not an error.
  if (!std::filesystem::exists(path, missing)) return;
  auto bytes = ReadWholeFile(path);
  std::optional<Wiped> plain;
  if (bytes) plain = Open(key_, *bytes);
  if (plain) {
    try {
      auto json = nlohmann::json::parse(plain->text);
      for (const auto& [name, value] : json.items()) secrets_[name] = value.get<std::string>();
      return;
    } catch (const std::exception&) {
      // A value that is not a string throws halfway through the loop, so entries already read are
      // dropped.
      secrets_.clear();
    }
  }
  // Reached when reading, deciphering or parsing failed. Moving the file keeps the next Persist
  // from replacing it.
  auto aside = SetFileAside(path);
  LogError("credentials store {} cannot be deciphered; set aside as {}", path.string(),
           aside ? aside->string() : std::string("(could not move it)"));
}

// Writes the whole map. On false the change stays in memory though the file lacks it, so a later
// successful call still saves it.
bool EncryptedFileCredentialStore::Persist() {
  if (!IsUsable()) {
    LogError("credentials not stored: no usable key in {}", folder_.string());
    return false;
  }
  Wiped plain;
  {
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [name, secret] : secrets_) json[name] = secret;
    // Invalid UTF-8 becomes U+FFFD instead of making dump throw, so only valid UTF-8 reads back
    // unchanged after a reload.
    plain.text = json.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    // The json object's own copies are freed unwiped; they are short-lived heap strings.
  }
  auto sealed = Seal(key_, plain.text);
  std::string error;
  if (!sealed || !WriteFileAtomically(StorePath(), *sealed, kSecretMode, &error)) {
    LogError("credentials not stored in {}: {}", StorePath().string(),
             sealed ? error : std::string("cipher failed"));
    return false;
  }
  return true;
}

bool EncryptedFileCredentialStore::Set(std::string_view name, std::string_view secret) {
  auto found = secrets_.find(name);
  if (found == secrets_.end()) {
    secrets_.emplace(std::string(name), std::string(secret));
  } else {
    // Wiped first, since assigning a longer secret may free the old buffer with its contents
    // intact.
    OPENSSL_cleanse(found->second.data(), found->second.size());
    found->second = secret;
  }
  return Persist();
}

std::optional<std::string> EncryptedFileCredentialStore::Get(std::string_view name) const {
  auto found = secrets_.find(name);
  if (found == secrets_.end()) return std::nullopt;
  // The caller gets its own copy, which this class does not wipe.
  return found->second;
}

bool EncryptedFileCredentialStore::Remove(std::string_view name) {
  auto found = secrets_.find(name);
  // Removing an absent name counts as success and writes nothing.
  if (found == secrets_.end()) return true;
  OPENSSL_cleanse(found->second.data(), found->second.size());
  secrets_.erase(found);
  return Persist();
}

bool EncryptedFileCredentialStore::RemoveAll() {
  for (auto& [name, secret] : secrets_) OPENSSL_cleanse(secret.data(), secret.size());
  secrets_.clear();
  // The file is rewritten, not deleted: an empty map is sealed as "{}", 35 bytes in all, and the
  // key stays.
  return Persist();
}

}  // namespace vt::engine
