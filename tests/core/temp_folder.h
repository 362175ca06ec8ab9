/*
 * Gives file tests a root folder of their own and turns relative names into full paths below it; a
 * subclass that overrides TearDown must finish its own file work before calling this one.
 */
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

namespace vt::testing {

// A fresh folder per test under the system's temporary folder, removed afterwards.
class TempFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    // Adding the process id keeps parallel runs of the same test apart.
    root_ = std::filesystem::temp_directory_path() /
            ("vt_" + std::string(info->test_suite_name()) + "_" + info->name() + "_" +
             std::to_string(::getpid()));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
  }
  void TearDown() override { std::filesystem::remove_all(root_); }

  std::string Path(const std::string& relative) const { return (root_ / relative).string(); }
  std::string Root() const { return root_.string(); }

  std::filesystem::path root_;
};

}  // namespace vt::testing
