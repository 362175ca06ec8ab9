/*
 * Parses settings text over a set of defaults: named keys are replaced, others keep their default,
 * and a value of the wrong length, an unknown key or a line without an equals sign throws.
 */
#include <gtest/gtest.h>

#include "base/error.h"
#include "core/settings/deployment_settings.h"

namespace vt::core {
namespace {

TEST(DeploymentSettingsTest, FileOverridesTheDefaults) {
  DeploymentSettings settings = ParseDeploymentSettings(
      "# keys of the test servers\n des_iv = 0001020304050607\naes_file_key=host.example\n",
      DefaultDeployment());
  // The explicit length is needed because the first byte is zero and would otherwise end the
  // string.
  EXPECT_EQ(settings.desIv, std::string("\0\1\2\3\4\5\6\7", 8));
  EXPECT_EQ(settings.aesFileKey, "host.example");
  EXPECT_EQ(settings.defaultAesKey, "!%vrj580");
  EXPECT_THROW(ParseDeploymentSettings("des_iv = 00", DefaultDeployment()), FormatError);
  EXPECT_THROW(ParseDeploymentSettings("colour = red", DefaultDeployment()), FormatError);
  EXPECT_THROW(ParseDeploymentSettings("no equals sign", DefaultDeployment()), FormatError);
  EXPECT_FALSE(LoadDeploymentSettings("/nonexistent/settings.txt"));
}

}  // namespace
}  // namespace vt::core
