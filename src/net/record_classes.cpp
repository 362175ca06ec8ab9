/*
 * Finds message classes by full name with a binary search over the generated table, and creates
 * records through the descriptor found.
 */
#include "net/record_classes.h"

#include <algorithm>
#include <span>

#include "protocol/runtime/descriptor.h"

namespace vt::messages {
std::span<const ::vt::protocol::RecordClass> MessageRecordClasses();
}

namespace vt::net {

const protocol::RecordDescriptor* RecordClasses::Find(std::string_view fullName) {
  // The table is sorted by full name.
  auto classes = messages::MessageRecordClasses();
  auto found = std::lower_bound(
      classes.begin(), classes.end(), fullName,
      [](const protocol::RecordClass& entry, std::string_view name) {
        return entry.full_name < name;
      });
  // lower_bound gives the first name not less than the one sought, so a miss may land on a
  // neighbour, which the comparison rejects.
  if (found == classes.end() || found->full_name != fullName) return nullptr;
  return &found->descriptor();
}

Ptr<protocol::TBase> RecordClasses::Create(std::string_view fullName) {
  const protocol::RecordDescriptor* descriptor = Find(fullName);
  return descriptor ? descriptor->create() : nullptr;
}

}  // namespace vt::net
