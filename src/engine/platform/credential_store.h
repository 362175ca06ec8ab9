#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace vt::engine {

// Where the account's secrets (remembered password, sign-in tokens) live: never in the plain
// preferences, never in a log. Every change is written to disk at once. Main thread only.
class CredentialStore {
 public:
  virtual ~CredentialStore() = default;
  // False (and an error logged, without the secret) when the change could not be stored.
  virtual bool Set(std::string_view name, std::string_view secret) = 0;
  virtual std::optional<std::string> Get(std::string_view name) const = 0;
  virtual bool Remove(std::string_view name) = 0;
  virtual bool RemoveAll() = 0;
};

// Secrets enciphered with AES-256-GCM under a key made for this installation. The key lives in
// its own file that only the user can read (mode 0600), beside the enciphered store (also 0600).
// A store that fails to decipher (tampered, truncated, or made under another key) is set aside
// and an error names it; the store then starts empty.
class EncryptedFileCredentialStore final : public CredentialStore {
 public:
  // Keeps "credentials.key" and "credentials.bin" in `folder`, creating the key on first use.
  explicit EncryptedFileCredentialStore(std::filesystem::path folder);
  ~EncryptedFileCredentialStore() override;

  bool Set(std::string_view name, std::string_view secret) override;
  std::optional<std::string> Get(std::string_view name) const override;
  bool Remove(std::string_view name) override;
  bool RemoveAll() override;

  std::filesystem::path KeyPath() const;
  std::filesystem::path StorePath() const;
  // False when no usable key could be made or read; every change then fails.
  bool IsUsable() const { return key_.size() == kKeyBytes; }

  static constexpr std::size_t kKeyBytes = 32;

 private:
  bool LoadOrCreateKey();
  // Moves a key that can no longer be trusted, with its store, out of the way and makes a new one.
  bool SetKeyAside();
  void LoadStore();
  bool Persist();

  std::filesystem::path folder_;
  std::vector<unsigned char> key_;
  std::map<std::string, std::string, std::less<>> secrets_;
};

}  // namespace vt::engine
