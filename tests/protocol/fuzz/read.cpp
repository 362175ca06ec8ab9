// Reads arbitrary bytes as a record body. The first two bytes choose the class among all message
// and fixture classes; the rest is the body. Whatever the bytes, reading either fails with the
// protocol's errors or yields a record that every other operation handles.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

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
  try {
    RecordCodec::Deserialize({data + 2, size - 2}, *record);
  } catch (const ProtocolError&) {
    return 0;
  } catch (const TransportError&) {
    return 0;
  }
  // A record read whole writes, prints, copies and converts without failing.
  std::string body = RecordCodec::Serialize(*record);
  vt::Ptr<TBase> again = row.descriptor().create();
  RecordCodec::Deserialize({reinterpret_cast<const uint8_t*>(body.data()), body.size()}, *again);
  if (RecordCodec::Serialize(*again) != body) __builtin_trap();
  (void)record->ToString();
  (void)record->ToLogString();
  vt::Ptr<TBase> copy = Records::Clone(*record);
  if (RecordCodec::Serialize(*copy) != body) __builtin_trap();
  std::string json = RecordJson::Write(*record);
  vt::Ptr<TBase> fromJson = row.descriptor().create();
  RecordJson::Read(json, *fromJson);
  return 0;
}
