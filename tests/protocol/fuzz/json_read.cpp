// Reads arbitrary text as the JSON form of a record. The first two bytes choose the class among
// all message and fixture classes; the rest is the text. Reading either fails with the
// runtime's errors or yields a record whose JSON reads back to the same record.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "base/error.h"
#include "protocol/runtime/descriptor.h"
#include "protocol/runtime/protocol_error.h"
#include "protocol/runtime/record_codec.h"
#include "protocol/runtime/record_json.h"
#include "protocol/runtime/records.h"

namespace vt::protocol::fixtures {
std::span<const RecordClass> FixtureRecordClasses();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace vt::protocol;
  if (size < 2) return 0;
  std::span<const RecordClass> messages = MessageRecordClasses();
  std::span<const RecordClass> fixtures = fixtures::FixtureRecordClasses();
  std::size_t choice =
      ((std::size_t{data[0]} << 8) | data[1]) % (messages.size() + fixtures.size());
  const RecordClass& row =
      choice < messages.size() ? messages[choice] : fixtures[choice - messages.size()];
  vt::Ptr<TBase> record = row.descriptor().create();
  std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);
  try {
    RecordJson::Read(text, *record);
  } catch (const vt::Error&) {
    return 0;
  }
  // What was read writes and reads back to the same record. A record read from JSON may lack
  // required fields; the binary form then refuses it with the protocol's error.
  std::string json = RecordJson::Write(*record);
  vt::Ptr<TBase> again = row.descriptor().create();
  RecordJson::Read(json, *again);
  if (RecordJson::Write(*again) != json) __builtin_trap();
  try {
    (void)RecordCodec::Serialize(*record);
  } catch (const ProtocolError&) {
  }
  return 0;
}
