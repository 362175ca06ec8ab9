#include <gtest/gtest.h>

#include "net/request_wrapper.h"
#include "protocol/message_ids.h"
#include "protocol/session/download_and_link.h"
#include "protocol/session/sign_out.h"

namespace vt::welfare {
namespace {

// The line a request writes when it cannot be sent (the network's encode error) keeps what the
// player typed into the real-name form and the gift code out of the log.
TEST(SecretFieldsTest, TheRealNameTheNumberAndTheGiftCodeNeverReachALogLine) {
  auto real = MakePtr<messages::VTQ_PlayerRealRequest>();
  real->SetReqType(1);
  real->SetName("Zhuge Liang");
  real->SetIdCard("11010519491231002X");
  auto code = MakePtr<messages::ActivationCodesRequest>();
  code->SetActivationCodes("SPRING-2027-XQ9");
  for (const auto& [request, words] :
       {std::pair{PtrCast<protocol::TBase>(real),
                  std::vector<std::string>{"Zhuge Liang", "11010519491231002X"}},
        std::pair{PtrCast<protocol::TBase>(code), std::vector<std::string>{"SPRING-2027-XQ9"}}}) {
    net::RequestWrapper wrapper;
    wrapper.requestType = 243;
    wrapper.request = request;
    const std::string line = wrapper.ToString();
    for (const std::string& word : words) {
      EXPECT_EQ(line.find(word), std::string::npos) << line;
      // The record itself still carries it, for the wire.
      EXPECT_NE(request->ToString().find(word), std::string::npos);
    }
  }
}

}  // namespace
}  // namespace vt::welfare
