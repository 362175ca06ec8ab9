/*
 * Checks that the base configuration can be written in encrypted form, read back, and combined
 * with a copy supplied by a built-in resource. The loaded values are state shared by the whole
 * program, so the test clears them before and after it uses them.
 */
#include <gtest/gtest.h>

#include "core/settings/deployment_settings.h"
#include "core/utility/base_configure.h"
#include "core/utility/builtin_resources.h"
#include "core/utility/ciphers.h"
#include "support/have.h"

namespace vt::core {
namespace {

namespace U = VTUtility;
using vt::testing::Have;

class Resources final : public IBuiltinResources {
 public:
  std::optional<std::string> LoadText(std::string_view name) override {
    if (name != "BaseConfigure") return std::nullopt;
    return text;
  }
  std::string text;
};

TEST(BaseConfigureTest, WritesAndReadsTheResource) {
  namespace B = U::BaseConfigure;
  std::string plain = Have(
      U::DesDecrypt(B::CreateBaseConfigure(false, "", "", "", ""), Deployment().baseConfigureKey));
  // An empty argument is written as the word "empty", so no field is left blank.
  EXPECT_EQ(plain, "etf=False#lang=empty#crv=empty#svc=empty#ycr=empty");
  std::string withKey = B::CreateBaseConfigure(true, "key", "zh-CN", "1.2.3", "120");
  const auto config = Have(B::ReadConfig(withKey));
  EXPECT_TRUE(config.IsObfuscate);
  EXPECT_EQ(config.EncryKey, "key");
  EXPECT_EQ(config.BaseLanguage, "zh-CN");
  EXPECT_EQ(config.SvnVersionCode, "120");
  EXPECT_FALSE(B::ReadConfig(""));
  EXPECT_FALSE(B::ReadConfig("garbage"));

  Resources resources;
  resources.text = withKey;
  SetBuiltinResources(&resources);
  B::Clear();
  // Revision 99 comes from this text and 120 from the resource; the key and the version must
  // follow the winner.
  B::ReadText(B::CreateBaseConfigure(false, "", "", "", "99"));
  B::Reset();
  EXPECT_EQ(B::SvnVersionCode(), "120");  // the larger revision wins
  EXPECT_EQ(B::EncryKey(), "key");
  EXPECT_EQ(B::ClientRealVersion(), "1.2.3");
  // The provider is a local object, so its pointer must be withdrawn before the test returns.
  SetBuiltinResources(nullptr);
  B::Clear();
}

}  // namespace
}  // namespace vt::core
