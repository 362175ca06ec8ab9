// A private conversation file is read back from the device, where anything may have written
// it. Any bytes decode to a record or to nothing, within the reader's bounds; a record that
// decodes writes back to bytes that decode to the same record.
#include <cstdint>
#include <string>
#include <string_view>

#include "features/chat/chat_record_coder.h"
#include "support/fuzz_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  vt::testing::QuietLog();
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  vt::Ptr<vt::messages::ChatAllResponse> record = vt::chat::ChatRecordCoder::Decode(bytes);
  if (!record) return 0;
  std::string again = vt::chat::ChatRecordCoder::Encode(*record);
  vt::Ptr<vt::messages::ChatAllResponse> reread = vt::chat::ChatRecordCoder::Decode(again);
  if (!reread || vt::chat::ChatRecordCoder::Encode(*reread) != again) __builtin_trap();
  return 0;
}
