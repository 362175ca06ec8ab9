/*
 * Checks how the registry shares one response id among several owners. Each owner installs a case
 * for the answer kinds (RespType values) it handles, and Run calls the cases that match the
 * response. The cases here append their name and the kind to a log, so the tests read from it who
 * was called and in which order.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/logging/x_logger.h"
#include "net/net_fixture.h"
#include "net/response_case_registry.h"
#include "protocol/dungeon/world_map.h"
#include "protocol/session/login.h"
#include "support/log_expectations.h"

namespace vt::net {
namespace {

constexpr int16_t kReply = 188;

// Counts the warnings logged while it is registered.
struct Warnings final : core::IXLogger {
  // The logger is given a plain pointer to this object, so the destructor has to take it back.
  Warnings() { core::XLogger::Register(this); }
  ~Warnings() override { core::XLogger::Unregister(this); }
  bool HandleMessage(const core::XLoggerMessage& message) override {
    if (message.type == core::LogType::Warning) lines.push_back(message.text);
    return true;
  }
  std::vector<std::string> lines;
};

class ResponseCasesTest : public ::testing::Test {
 protected:
  testing::FreshTransport transport;
  ResponseCaseRegistry& cases = *ResponseCaseRegistry::Instance();
  std::vector<std::string> log;

  ResponseCaseRegistry::Case Note(std::string name) {
    // The case writes to the fixture's log through this, so it must not run after the test has
    // ended. It logs -1 if the response holds another message type.
    return [this, name = std::move(name)](const ResponseWrapperPtr& rw) {
      auto reply = rw->As<messages::VTQ_WorldMapResponse>();
      log.push_back(name + " " + std::to_string(reply ? reply->RespType() : -1));
    };
  }
  void Run(int respType) {
    auto reply = MakePtr<messages::VTQ_WorldMapResponse>();
    reply->SetRespType(static_cast<int8_t>(respType));
    cases.Run(NetPoolHelper::CreateResponse(kReply, reply));
  }
};

TEST_F(ResponseCasesTest, OwnersTakeTheirAnswerKindsInInstallOrder) {
  cases.Install(kReply, "map", {0, 11}, Note("map"));
  cases.Install(kReply, "satrap", {9, 11}, Note("satrap"));
  // Installed without owner or kinds, this case takes every kind, and runs last because it was
  // installed last. Kind 11 belongs to both owners, so it is logged three times.
  cases.Install(kReply, Note("whole"));
  for (int respType : {0, 9, 11}) Run(respType);
  EXPECT_EQ(log, (std::vector<std::string>{"map 0", "whole 0", "satrap 9", "whole 9", "map 11",
                                           "satrap 11", "whole 11"}));
}

TEST_F(ResponseCasesTest, AnOwnerReplacesAndRemovesOnlyItsOwnShare) {
  cases.Install(kReply, "map", {0}, Note("map"));
  cases.Install(kReply, "satrap", {0}, Note("satrap"));
  // The same owner name replaces the earlier case but keeps its place, so "map again" still runs
  // ahead of "satrap".
  cases.Install(kReply, "map", {0}, Note("map again"));
  Run(0);
  cases.Remove(kReply, "satrap");
  Run(0);
  cases.Remove(kReply, "map");
  EXPECT_FALSE(cases.Has(kReply));
  EXPECT_EQ(log, (std::vector<std::string>{"map again 0", "satrap 0", "map again 0"}));
}

TEST_F(ResponseCasesTest, AnAnswerKindNoOwnerTakesIsLoggedOncePerKind) {
  Warnings warnings;
  cases.Install(kReply, "map", {0}, Note("map"));
  Run(9);
  Run(9);
  Run(12);
  EXPECT_TRUE(log.empty());
  // Kind 9 is warned about once although it came twice, and kind 12 once, which makes two.
  ASSERT_EQ(warnings.lines.size(), 2u);
  EXPECT_NE(warnings.lines[0].find("Response 188 respType 9 has no owner yet"), std::string::npos);
  // An id with no case at all is left to the other dispatch steps, unremarked.
  cases.Run(NetPoolHelper::CreateResponse(4, MakePtr<messages::AccountResponse>()));
  EXPECT_EQ(warnings.lines.size(), 2u);
}

TEST_F(ResponseCasesTest, AFailingOwnerLeavesTheNextOwnersTheirShare) {
  cases.Install(kReply, "map", {0},
                [](const ResponseWrapperPtr&) { throw std::runtime_error("map failed"); });
  cases.Install(kReply, "satrap", {0}, Note("satrap"));
  // The exception reaches the caller after the remaining owners have run, which is why "satrap 0"
  // is in the log.
  EXPECT_THROW(Run(0), std::runtime_error);
  EXPECT_EQ(log, std::vector<std::string>{"satrap 0"});
}

TEST_F(ResponseCasesTest, ACaseMayRemoveTheCasesWhileItRuns) {
  cases.Install(kReply, "map", {0}, [&](const ResponseWrapperPtr&) {
    log.push_back("map");
    // Removes every case of the id in the middle of a run. The satrap case still gets this answer,
    // so Run must work from the cases as they stood when it began; the second Run finds none.
    cases.Remove(kReply);
  });
  cases.Install(kReply, "satrap", {0}, Note("satrap"));
  Run(0);
  Run(0);
  EXPECT_EQ(log, (std::vector<std::string>{"map", "satrap 0"}));
}

}  // namespace
}  // namespace vt::net
