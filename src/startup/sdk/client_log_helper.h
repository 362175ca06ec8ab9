#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace vt::startup {

// Reports the steps of start-up, update and sign-in, and exceptions, to the publisher's log
// server: a small form of text fields signed with an MD5 digest over the sorted fields and a key
// shared with the server, posted without waiting for an answer. The application id, client id,
// key and address are deployment settings; with no address configured nothing is posted.
class ClientLogHelper {
 public:
  using Form = std::vector<std::pair<std::string, std::string>>;

  static constexpr const char* Version = "1.0.0";
  static constexpr const char* LogName = "clientLog";
  static constexpr const char* OpType_Exception = "82";
  static constexpr const char* S_HexFormat = "X2";

  static void SendLog(int32_t opType, int32_t publisher, int32_t serverId,
                      const std::string& openId, const std::string& extraInfo);
  static void SendExceptionLog(int32_t publisher, const std::string& openId,
                               const std::string& error);
  static void SendExceptionLogV2(int32_t publisher, const std::string& openId,
                                 const std::exception_ptr& exception);

  // The signed report as it would be posted, "sign" last.
  static Form BuildLog(int32_t opType, int32_t publisher, int32_t serverId,
                       const std::string& openId, const std::string& extraInfo);
  static Form BuildExceptionLog(int32_t publisher, const std::string& openId,
                                const std::string& error);

  static std::string PhysicalAddress();
  static std::string IPv4();
  // Empty when the machine has no IPv4 address.
  static std::string LocalIPv4();
  // The fields sorted by key as "k=v" joined with "&"; backslash-plus becomes "%20" and
  // backslash-asterisk "%2A".
  static std::string Format(const Form& form);
  static std::string GetMD5(std::string_view text);
  static std::string ToHexString(std::string_view bytes);
  // The device text: system, model, name, language and full client version, without blanks.
  static std::string DeviceText();
  // Milliseconds from 1 January of the year 1, local time.
  static int64_t LocalTimestamp();

 private:
  static Form BaseForm(int32_t publisher, const std::string& serverId);
  static void Sign(Form& form);
  static void Post(const Form& form);

  static inline std::string mLocalIpv4;
};

}  // namespace vt::startup
