#include "protocol/runtime/record_text.h"

#include <fmt/format.h>

#include "protocol/runtime/descriptor.h"

namespace vt::protocol {
namespace {

constexpr std::string_view kMasked = "***";

class TextWriter {
 public:
  explicit TextWriter(bool masked) : masked_(masked) {}

  void Record(const TBase& record) {
    const RecordDescriptor& descriptor = record.Descriptor();
    const char* members = descriptor.members(const_cast<TBase*>(&record));
    out_ += descriptor.name;
    out_ += '(';
    bool first = true;
    // A record whose first field is required puts the separator before every field.
    bool leading = !descriptor.fields.empty() && descriptor.fields.front().required;
    for (const FieldDescriptor& field : descriptor.fields) {
      const void* slot = members + field.offset;
      if (!field.required && (!*reinterpret_cast<const bool*>(members + field.isset_offset) ||
                              IsNullValue(slot, *field.type))) {
        continue;
      }
      if (leading || !first) out_ += ", ";
      first = false;
      out_ += field.property_name;
      out_ += ": ";
      if (masked_ && field.secret) {
        out_ += kMasked;
      } else {
        Value(slot, *field.type);
      }
    }
    out_ += ')';
  }

  std::string Take() { return std::move(out_); }

 private:
  void Value(const void* slot, const TypeDescriptor& type) {
    switch (type.kind) {
      case TypeKind::Bool: out_ += *static_cast<const bool*>(slot) ? "True" : "False"; return;
      case TypeKind::Byte: fmt::format_to(Out(), "{}", *static_cast<const int8_t*>(slot)); return;
      case TypeKind::I16: fmt::format_to(Out(), "{}", *static_cast<const int16_t*>(slot)); return;
      case TypeKind::I32: fmt::format_to(Out(), "{}", *static_cast<const int32_t*>(slot)); return;
      case TypeKind::I64: fmt::format_to(Out(), "{}", *static_cast<const int64_t*>(slot)); return;
      case TypeKind::Double: fmt::format_to(Out(), "{}", *static_cast<const double*>(slot)); return;
      case TypeKind::String: out_ += static_cast<const String*>(slot)->Str(); return;
      case TypeKind::Struct: {
        const TBase* child = type.slot->get(slot);
        if (child == nullptr) {
          out_ += "<null>";
        } else {
          Record(*child);
        }
        return;
      }
      // Containers and bytes print as their type, never their content.
      case TypeKind::Binary:
      case TypeKind::List:
      case TypeKind::Map: out_ += type.name; return;
    }
  }

  std::back_insert_iterator<std::string> Out() { return std::back_inserter(out_); }

  bool masked_;
  std::string out_;
};

}  // namespace

std::string RecordText::Format(const TBase& record) {
  TextWriter writer(false);
  writer.Record(record);
  return writer.Take();
}

std::string RecordText::FormatForLog(const TBase& record) {
  TextWriter writer(true);
  writer.Record(record);
  return writer.Take();
}

}  // namespace vt::protocol
