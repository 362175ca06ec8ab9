/*
 * Checks that stored secrets outlive the store object and stay enciphered on disk, and that a
 * damaged store file or an exposed key costs the old secrets but not the use of the store. A first
 * store in an inner scope writes the secrets and is destroyed; a test may then alter the files,
 * and a second store opened on the same folder shows what survived. The key and the secrets sit in
 * separate files, whose paths the store reports.
 */
#include "engine/platform/credential_store.h"

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <fstream>

#include "engine/platform/file_io.h"
#include "engine/temp_folder.h"
#include "support/have.h"
#include "support/log_expectations.h"

namespace vt::engine {
namespace {

using testing::TempFolder;
using vt::testing::Have;

// The mask drops the file type bits that st_mode also carries, so the result compares directly
// with 0600.
mode_t ModeOf(const std::filesystem::path& path) {
  struct stat facts{};
  EXPECT_EQ(::stat(path.c_str(), &facts), 0) << path;
  return facts.st_mode & 0777;
}

TEST(CredentialStoreTest, SecretsSurviveRestartEncipheredAndPrivate) {
  TempFolder folder;
  const std::string secret = "hunter2-very-secret";
  {
    EncryptedFileCredentialStore store(folder.Path());
    ASSERT_TRUE(store.IsUsable());
    EXPECT_TRUE(store.Set("password", secret));
    EXPECT_TRUE(store.Set("RILK_Token", "token"));
    EXPECT_TRUE(store.Remove("RILK_Token"));
  }
  EncryptedFileCredentialStore store(folder.Path());
  EXPECT_EQ(store.Get("password").value_or(""), secret);
  EXPECT_FALSE(store.Get("RILK_Token"));
  EXPECT_EQ(ModeOf(store.KeyPath()), 0600u);
  EXPECT_EQ(ModeOf(store.StorePath()), 0600u);
  auto bytes = ReadWholeTextFile(store.StorePath()).value_or("");
  EXPECT_EQ(bytes.find(secret), std::string::npos);
  // Entry names must be enciphered too, not just their values.
  EXPECT_EQ(bytes.find("password"), std::string::npos);
}

TEST(CredentialStoreTest, TamperedOrTruncatedStoreIsSetAside) {
  for (int damage = 0; damage < 2; ++damage) {
    TempFolder folder;
    std::filesystem::path storePath;
    {
      EncryptedFileCredentialStore store(folder.Path());
      store.Set("password", "secret");
      storePath = store.StorePath();
    }
    auto bytes = Have(ReadWholeFile(storePath));
    if (damage == 0) {
      // One flipped bit leaves the length as it was, so only a check of the contents can notice
      // it.
      bytes[bytes.size() / 2] ^= 0x40;
    } else {
      bytes.resize(10);
    }
    std::ofstream(storePath, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
    vt::testing::ExpectLoggedError error(storePath.string());
    EncryptedFileCredentialStore store(folder.Path());
    EXPECT_FALSE(store.Get("password"));
    EXPECT_TRUE(std::filesystem::exists(storePath.string() + ".corrupt-1"));
    EXPECT_TRUE(store.Set("password", "again"));
  }
}

TEST(CredentialStoreTest, KeyReadableByOthersIsReplaced) {
  TempFolder folder;
  std::filesystem::path keyPath;
  {
    EncryptedFileCredentialStore store(folder.Path());
    store.Set("password", "secret");
    keyPath = store.KeyPath();
  }
  ::chmod(keyPath.c_str(), 0644);
  vt::testing::ExpectLoggedError error("readable by others");
  EncryptedFileCredentialStore store(folder.Path());
  EXPECT_TRUE(store.IsUsable());
  // The replacement key cannot decipher what the old one wrote, so the secret is gone.
  EXPECT_FALSE(store.Get("password"));
  EXPECT_EQ(ModeOf(store.KeyPath()), 0600u);
}

}  // namespace
}  // namespace vt::engine
