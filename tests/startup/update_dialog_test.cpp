/*
 * Checks which download the update dialog asks the size of: none, a patch or the whole
 * application. The choice depends on the update type, on whether an install path is given, and on
 * which form of address the application record carries.
 */
#include <gtest/gtest.h>

#include "protocol/config/app_info.h"
#include "protocol/config/server_info.h"
#include "startup/update/update_dialog_view.h"
#include "support/have.h"

namespace vt::resources::testing {
namespace {

using vt::testing::Have;

Ptr<data::VTURL> Url(std::string pattern) {
  auto url = MakePtr<data::VTURL>();
  url->SetUrl(std::move(pattern));
  return url;
}

TEST(UpdateDialogSize, TheSizeIsAskedOfThePatchOnlyWhereAnInstalledAppCanTakeIt) {
  data::VTAPPInfo none;
  none.SetUpdateType(startup::UpdateDialogView::kNoDownload);
  EXPECT_FALSE(startup::UpdateDialogView::QueryOf(none, "/app", "2.2.415", 7))
      << "nothing downloads";

  data::VTAPPInfo classic;
  classic.SetUrl("https://dl.example/full.apk");
  classic.SetPatchAppUrl("https://dl.example/");
  classic.SetLastest("2.2.420");
  const auto patch = Have(startup::UpdateDialogView::QueryOf(classic, "/app", "2.2.415", 7));
  EXPECT_TRUE(patch.isPatch);
  // The name is built from the last argument, the installed version and the latest one: 7, 2.2.415
  // and 2.2.420.
  EXPECT_EQ(patch.urls, std::vector<std::string>{"https://dl.example/diff_7_2.2.415_2.2.420.zip"});
  const auto full = Have(startup::UpdateDialogView::QueryOf(classic, "", "2.2.415", 7));
  EXPECT_FALSE(full.isPatch) << "no install path: the whole app";
  EXPECT_EQ(full.urls, std::vector<std::string>{"https://dl.example/full.apk"});

  data::VTAPPInfo second;
  second.SetAppUrlV2(Url("https://v2.example/full.apk"));
  second.SetPatchAppUrlV2(Url("https://v2.example/patch_{1}_{2}.zip"));
  // A patch pattern is present, but the empty install path rules it out here too.
  const auto v2 = Have(startup::UpdateDialogView::QueryOf(second, "", "2.2.415", 7));
  EXPECT_FALSE(v2.isPatch);
  ASSERT_EQ(v2.urls.size(), 1u);
  // Compares the start alone, leaving room for something appended to the address.
  EXPECT_TRUE(v2.urls[0].starts_with("https://v2.example/full.apk"));
}

}  // namespace
}  // namespace vt::resources::testing
