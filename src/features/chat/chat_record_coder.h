#pragma once

#include <string>
#include <string_view>

#include "base/ptr.h"
#include "protocol/session/chat.h"

namespace vt::chat {

// The payload of a private conversation file: the conversation record, its line list and every
// line with their fields and set flags, as a binary object graph (the .NET remoting format).
// The coder knows only these classes; the reader is bounded in size, count and depth and answers
// null for anything it cannot read as such a record.
class ChatRecordCoder {
 public:
  static constexpr std::size_t kMaxPayload = 16u << 20;
  static constexpr int kMaxObjects = 200000;
  static constexpr int kMaxArray = 100000;
  static constexpr std::size_t kMaxString = 1u << 20;
  static constexpr int kMaxDepth = 16;

  static std::string Encode(const messages::ChatAllResponse& record);
  static Ptr<messages::ChatAllResponse> Decode(std::string_view bytes);
};

}  // namespace vt::chat
