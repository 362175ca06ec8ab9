#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <sstream>

#include "base/error.h"
#include "base/file_io.h"
#include "base/utf16.h"
#include "core/settings/deployment_settings.h"
#include "core/temp_folder.h"
#include "core/utility/security.h"
#include "core/utility/vt_utility.h"
#include "support/have.h"
#include "support/log_expectations.h"

namespace vt::core {
namespace {

namespace U = VTUtility;
using vt::testing::Have;

std::string Hex(std::string_view bytes) {
  return U::ToHexString(bytes);
}
std::string Bytes(std::string_view hex) {
  std::string out;
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    out += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
  }
  return out;
}

// Runs a test with zero IVs, so that the first CBC block equals the published ECB vector.
class CipherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DeploymentSettings settings = DefaultDeployment();
    settings.desIv = std::string(8, '\0');
    settings.aesIv = std::string(16, '\0');
    SetDeployment(settings);
  }
  void TearDown() override { SetDeployment(DefaultDeployment()); }
};

TEST(DigestTest, AgreeWithPublishedVectors) {
  struct Case {
    std::string got;
    const char* expected;
  };
  const Case cases[] = {
      {U::GetMD5_32(""), "D41D8CD98F00B204E9800998ECF8427E"},
      {U::GetMD5_16(""), "8F00B204E9800998"},
      {U::GetMD5_8(""), "8F00B204"},
      {U::GetMD5_4(""), "8F00"},
      {U::Security::MD5::Get("abc"), "900150983cd24fb0d6963f7d28e17f72"},
      {U::Security::MD5::Get("message digest"), "f96b697d7cb7938d525a2f31aaf161d0"},
      {U::Security::Hash::Get("abc"), "a9993e364706816aba3e25717850c26c9cd0d89d"},
      {U::Security::Hash::Get(""), "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
      {U::SHA256(""), "47DEQpj8HBSa+/TImW+5JCeuQeRkm5NMpJWZG3hSuFU="},
      {U::SHA256("abc"), "ungWv48Bz+pBQUDeXa4iI7ADYaOWF3qctBD/YfIAFa0="},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.expected);
  std::istringstream stream("abc");
  EXPECT_EQ(U::Security::MD5::Get(stream), U::Security::MD5::Get("abc"));
  // Each digest byte becomes one character of that code.
  std::u16string units = ToUtf16(U::MD5EncryptHash("abc"));
  ASSERT_EQ(units.size(), 16u);
  EXPECT_EQ(units[0], 0x90);
  EXPECT_EQ(units[15], 0x72);
}

TEST(Base64Test, AgreesWithPublishedVectors) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}};
  for (const auto& [plain, encoded] : cases) {
    EXPECT_EQ(U::Base64Encrypt(plain), encoded);
    EXPECT_EQ(U::Base64Decrypt(encoded), plain);
  }
  EXPECT_THROW(U::Base64Decrypt("Zm9"), FormatError);
  EXPECT_THROW(U::Base64Decrypt("Zm=v"), FormatError);
  EXPECT_FALSE(U::FromBase64("not base64!"));
}

TEST(RC4Test, AgreesWithPublishedVectorsOverCodeUnits) {
  struct Case {
    const char* key;
    const char* plain;
    const char* cipher;
  };
  const Case cases[] = {{"Key", "Plaintext", "bbf316e8d940af0ad3"},
                        {"Wiki", "pedia", "1021bf0420"},
                        {"Secret", "Attack at dawn", "45a01f645fc35b383552544b9bf5"}};
  for (const auto& c : cases) {
    std::u16string out = U::RC4(ToUtf16(c.plain), ToUtf16(c.key));
    std::string bytes;
    for (char16_t unit : out) {
      EXPECT_LT(unit, 256);  // the high byte of each unit passes unchanged
      bytes += static_cast<char>(unit);
    }
    EXPECT_EQ(Hex(bytes), c.cipher);
  }
  // Any code units come back, lone surrogates and all.
  std::string text = "\u4e2d\xF0\x9F\x98\x80 abc";
  std::string key = "\u5bc6\u94a5";
  std::string cipher = U::EncryptRC4wq(text, key);
  EXPECT_EQ(Utf16Length(cipher), Utf16Length(text));
  EXPECT_EQ(U::DecryptRC4wq(cipher, key), text);
  EXPECT_THROW(U::EncryptRC4wq("x", ""), ArgumentError);
}

TEST_F(CipherTest, DesAgreesWithPublishedVectors) {
  // Single DES with the key 0101010101010101 turns 8000000000000000 into 95f8a5e5dd31d900.
  std::string key = Bytes("0101010101010101");
  std::string plain = Bytes("8000000000000000");
  std::string cipher = Have(U::FromBase64(U::DesEncrypt(plain, key)));
  ASSERT_EQ(cipher.size(), 16u);  // one block and the padding block
  EXPECT_EQ(Hex(cipher.substr(0, 8)), "95f8a5e5dd31d900");
  EXPECT_EQ(U::DesEncryptHex(plain, key), Hex(cipher));
  EXPECT_EQ(U::DesDecrypt(U::DesEncrypt(plain, key), key), plain);
  std::string upper = U::DesEncryptHex("hello", "12345678");
  for (char& c : upper) c = static_cast<char>(std::toupper(c));
  EXPECT_EQ(U::DesDecryptHex(upper, "12345678"), "hello");
  // Only the first 8 characters of the key count.
  EXPECT_EQ(U::DesEncrypt("x", "12345678abc"), U::DesEncrypt("x", "12345678"));
  // Triple DES with three equal keys is single DES.
  std::string tripleKey = key + key + key;
  std::string triple = Have(U::FromBase64(U::DESEncrypt(plain, tripleKey, std::string(8, '\0'))));
  EXPECT_EQ(Hex(triple.substr(0, 8)), "95f8a5e5dd31d900");
  EXPECT_EQ(U::DESDecrypst(U::DESEncrypt("text", tripleKey, "iv-eight"), tripleKey, "iv-eight"),
            "text");
  EXPECT_THROW(U::DESEncrypt("text", "short", "iv-eight"), ArgumentError);
}

TEST_F(CipherTest, DesFailuresGiveTheirFailureResults) {
  EXPECT_EQ(U::DesEncrypt("text", "1234567"), "");
  EXPECT_FALSE(U::DesDecrypt(U::DesEncrypt("text", "12345678"), "1234567"));
  EXPECT_FALSE(U::DesDecrypt("@@@", "12345678"));
  {
    vt::testing::ExpectLoggedError expected("DesEncryptHex");
    EXPECT_EQ(U::DesEncryptHex("text", "1234567"), "");
  }
  // A wrong key gives no text rather than garbage, in nearly every case (padding check).
  EXPECT_FALSE(U::DesDecrypt(U::DesEncrypt("some longer text", "12345678"), "87654321"));
}

TEST_F(CipherTest, AesAgreesWithPublishedVectors) {
  // AES-256 of 00112233445566778899aabbccddeeff under the key 00..1f is
  // 8ea2b7ca516745bfeafc49904b496089.
  std::string key = Bytes("000102030405060708090a0b0c0d0e0f101112131415161718191a1b1c1d1e1f");
  std::string plain = Bytes("00112233445566778899aabbccddeeff");
  std::string ecb = Have(U::FromBase64(U::AESEncryptECB(plain, key)));
  EXPECT_EQ(Hex(ecb.substr(0, 16)), "8ea2b7ca516745bfeafc49904b496089");
  std::string cbc = Have(U::FromBase64(U::AES_Encrypt(plain, key)));
  EXPECT_EQ(Hex(cbc.substr(0, 16)), "8ea2b7ca516745bfeafc49904b496089");
  EXPECT_EQ(U::AES_Decrypt(U::AES_Encrypt("\u4e2d text", "k"), "k"), "\u4e2d text");
  EXPECT_EQ(U::AES_Decrypt(U::AES_Encrypt("default")), "default");
  // A short key is blank-padded to 32 bytes.
  EXPECT_EQ(U::AES_Encrypt("x", "!%vrj580"),
            U::AES_Encrypt("x", "!%vrj580" + std::string(24, ' ')));
}

TEST_F(CipherTest, AesStreamsCipherChunkByChunkAsTheTextFormDoes) {
  // Larger than a chunk, and not a whole number of blocks.
  std::string plain;
  for (int i = 0; i < 10000; ++i) plain += static_cast<char>('a' + i * 7 % 26);
  std::stringstream sealed;
  {
    std::unique_ptr<std::ostream> out = U::AES_EncryptStrream(sealed, "stream key");
    *out << plain.substr(0, 5000);
    out->flush();
    out->write(plain.data() + 5000, 5000);
  }
  EXPECT_EQ(sealed.str(), Have(U::FromBase64(U::AES_Encrypt(plain, "stream key"))));

  std::unique_ptr<std::istream> in = U::AES_DecryptStream(sealed, "stream key");
  std::string opened((std::istreambuf_iterator<char>(*in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(opened, plain);

  // Nothing written gives the one padding block; a wrong key or a cut stream turns bad.
  std::stringstream empty;
  U::AES_EncryptStrream(empty, "k").reset();
  EXPECT_EQ(empty.str().size(), 16u);
  for (const std::string& bytes : {sealed.str(), sealed.str().substr(0, 9999)}) {
    std::stringstream source(bytes);
    std::unique_ptr<std::istream> wrong =
        U::AES_DecryptStream(source, bytes.size() == 9999 ? "stream key" : "other key");
    std::string read((std::istreambuf_iterator<char>(*wrong)), std::istreambuf_iterator<char>());
    EXPECT_TRUE(wrong->bad()) << read.size() << " bytes read";
  }
}

TEST_F(CipherTest, AesFailuresNeverReturnErrorTexts) {
  EXPECT_EQ(U::AES_Decrypt("not base64!", "k"), "");
  EXPECT_EQ(U::AESDecryptECB("not base64!", "k"), "");
  EXPECT_EQ(U::AESDecryptECB(U::AESEncryptECB("text", "a"), "b"), "");
}

TEST(GetSubStringTest, CutsWithoutSplittingWideCharacters) {
  EXPECT_EQ(U::GetSubString("abcdef", 0, 3, "..."), "abc...");
  EXPECT_EQ(U::GetSubString("abc", 0, 32, ""), "abc");
  EXPECT_EQ(U::GetSubString("abc", 5, 2, ""), "");
  // Kana and Hangul cut by characters; other text by bytes.
  EXPECT_EQ(U::GetSubString("\u30a2\u30a4abc", 1, 2, "~"), "\u30a4a");
  EXPECT_EQ(U::GetSubString("\uac00\uac01", 1, 5, "~"), "\uac01");
  EXPECT_EQ(U::GetSubString("a\u4e2d", 0, 2, "~"), "a\uFFFD~");
}

TEST(RsaTest, RoundTripsAndRejectsWhatDoesNotFit) {
  auto [privateKey, publicKey] = U::MakeRSAKeyPair(1024);
  EXPECT_NE(publicKey.find("<Modulus>"), std::string::npos);
  EXPECT_EQ(publicKey.find("<D>"), std::string::npos);
  const std::string cipher = Have(U::EncryptByRSA("\u4e2d secret", publicKey));
  EXPECT_EQ(U::DecryptByRSA(cipher, privateKey), "\u4e2d secret");
  // 1024 bits take at most 128 - 11 bytes: 58 UTF-16 units.
  EXPECT_TRUE(U::EncryptByRSA(std::string(58, 'a'), publicKey));
  EXPECT_FALSE(U::EncryptByRSA(std::string(59, 'a'), publicKey));
  auto [otherPrivate, otherPublic] = U::MakeRSAKeyPair(1024);
  EXPECT_FALSE(U::DecryptByRSA(cipher, otherPrivate));
  EXPECT_FALSE(U::EncryptByRSA("x", "<RSAKeyValue></RSAKeyValue>"));
}

using KeyFileTest = vt::testing::TempFolderTest;

TEST_F(KeyFileTest, PrivateKeyIsWrittenWhereAskedForItsOwnerOnly) {
  std::string privatePath = U::getRSAKey(Root());
  EXPECT_EQ(std::filesystem::path(privatePath).parent_path(), root_);
  struct stat info;
  ASSERT_EQ(::stat(privatePath.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  int publicFiles = 0;
  for (auto& entry : std::filesystem::directory_iterator(root_)) {
    publicFiles += entry.path().filename().string().find("PublicKey_") != std::string::npos;
  }
  EXPECT_EQ(publicFiles, 1);
}

TEST_F(KeyFileTest, Md5TrailerIsAddedOnceAndChecked) {
  std::string path = Path("bundle.bin");
  WriteFileAtomic(path, "payload");
  EXPECT_FALSE(U::CheckMD5(path));
  EXPECT_TRUE(U::AddMD5(path));
  EXPECT_TRUE(U::AddMD5(path));
  EXPECT_EQ(ReadFile(path), "payload" + U::GetMD5_32("payload"));
  EXPECT_TRUE(U::CheckMD5(path));
  std::string lower = "payload" + U::Security::MD5::Get("payload");
  WriteFileAtomic(path, lower);
  EXPECT_FALSE(U::CheckMD5(path));  // lower-case trailers do not count
  WriteFileAtomic(path, std::string(31, 'x'));
  EXPECT_FALSE(U::CheckMD5(path));
  EXPECT_FALSE(U::AddMD5(Path("missing")));
  EXPECT_EQ(U::Security::Hash::GetFileHash(path), U::Security::Hash::Get(std::string(31, 'x')));
  EXPECT_THROW(U::Security::MD5::GetFileHash(Path("missing")), IoError);
}

TEST_F(KeyFileTest, FileCiphersRoundTrip) {
  WriteFileAtomic(Path("plain"), "file content \u4e2d");
  EXPECT_TRUE(U::AES_EncryptFile(Path("plain"), Path("cipher")));
  EXPECT_TRUE(U::AES_DecryptFile(Path("cipher"), Path("back")));
  EXPECT_EQ(ReadFile(Path("back")), "file content \u4e2d");
  EXPECT_FALSE(U::AES_DecryptFile(Path("plain"), Path("bad")));
  U::DesEncryptFile(Path("plain"), Path("des"), "12345678");
  U::DesDecryptFile(Path("des"), Path("des-back"), "12345678");
  EXPECT_EQ(ReadFile(Path("des-back")), "file content \u4e2d");
}

TEST(SignTest, FormatDictionaryIsAlwaysEmpty) {
  EXPECT_EQ(U::Sign::FormatDictionary(Map<std::string, std::string>{{"b", "2"}, {"a", "1"}}), "");
}

}  // namespace
}  // namespace vt::core
