/*
 * Reads and writes records in the Thrift binary protocol by walking their descriptor tables. The
 * entry points at the end choose a protocol type and run a Reader or a Writer inside Translated,
 * which turns library exceptions into the client's own. Both go field by field and recurse for
 * nested records, lists and maps. Map entries come back to them through the EntrySink and
 * EntryVisitor callbacks, with entry_ telling which map is meant. Values are read straight into
 * the record, so a read that fails leaves it partly filled.
 */
#include "protocol/runtime/record_codec.h"

#include <thrift/protocol/TBinaryProtocol.h>
#include <thrift/transport/TBufferTransports.h>

#include <memory>
#include <string>

#include "protocol/runtime/descriptor.h"
#include "protocol/runtime/protocol_error.h"

namespace vt::protocol {
namespace {

using apache::thrift::protocol::TBinaryProtocolT;
using apache::thrift::protocol::TProtocol;
using apache::thrift::protocol::TProtocolException;
using apache::thrift::protocol::TType;
using apache::thrift::transport::TMemoryBuffer;
using apache::thrift::transport::TTransportException;

using FastProtocol = TBinaryProtocolT<TMemoryBuffer>;

// The largest 32-bit value, so that without a buffer CheckCount refuses only a product above it.
constexpr uint32_t kUnknownRemaining = 0xffffffffu;
// Without a memory buffer to measure, a count reserves at most this many items up front.
constexpr int kBlindReserve = 1024;
// Sizes the bitmap of seen fields, four 64-bit words. The id table holds index + 1 in one byte, so
// an index found through it is 254 at most.
constexpr std::size_t kMaxFields = 256;

[[noreturn]] void ThrowEndOfData() {
  throw TransportError("No more data to read.");
}

[[noreturn]] void ThrowRequiredNotSet(const FieldDescriptor& field) {
  throw ProtocolError(ProtocolError::INVALID_DATA,
                      "required field " + std::string(field.property_name) + " not set");
}

// The fewest bytes a value of a declared type takes on the wire.
uint32_t MinWireSize(const TypeDescriptor& type) {
  // A record is at least its stop byte, and a string its four-byte length. A list needs a type
  // byte and a four-byte count, 5 in all, and a map has two type bytes, which makes 6.
  switch (type.kind) {
    case TypeKind::Bool:
    case TypeKind::Byte:
    case TypeKind::Struct: return 1;
    case TypeKind::I16: return 2;
    case TypeKind::I32:
    case TypeKind::String:
    case TypeKind::Binary: return 4;
    case TypeKind::I64:
    case TypeKind::Double: return 8;
    case TypeKind::List: return 5;
    case TypeKind::Map: return 6;
  }
  return 1;
}

// Holds one level of input nesting for as long as it lives, so leaving a record or a skipped value
// by return or by exception gives the level back.
template <class P>
class InputDepth {
 public:
  explicit InputDepth(P& protocol) : protocol_(protocol) {
    try {
      protocol_.incrementInputRecursionDepth();
    } catch (const TProtocolException&) {
      // The library raises the count before it throws, and the destructor does not run for an
      // object whose constructor threw, so the level is given back here.
      protocol_.decrementInputRecursionDepth();
      throw ProtocolError(ProtocolError::DEPTH_LIMIT, "Depth limit exceeded");
    }
  }
  ~InputDepth() { protocol_.decrementInputRecursionDepth(); }
  InputDepth(const InputDepth&) = delete;
  InputDepth& operator=(const InputDepth&) = delete;

 private:
  P& protocol_;
};

// The same guard for the output count. WriteRecord alone takes a level, so the depth counted is
// that of records within records.
template <class P>
class OutputDepth {
 public:
  explicit OutputDepth(P& protocol) : protocol_(protocol) {
    try {
      protocol_.incrementOutputRecursionDepth();
    } catch (const TProtocolException&) {
      protocol_.decrementOutputRecursionDepth();
      throw ProtocolError(ProtocolError::DEPTH_LIMIT, "Depth limit exceeded");
    }
  }
  ~OutputDepth() { protocol_.decrementOutputRecursionDepth(); }
  OutputDepth(const OutputDepth&) = delete;
  OutputDepth& operator=(const OutputDepth&) = delete;

 private:
  P& protocol_;
};

// Fills a record from the wire. It passes itself to the map operations as their EntrySink, so keys
// and values of every type go through ReadValue again.
template <class P>
class Reader final : EntrySink {
 public:
  Reader(P& protocol, TMemoryBuffer* buffer) : protocol_(protocol), buffer_(buffer) {}

  // Takes fields in whatever order they arrive until the stop byte, skips those it cannot place,
  // and only then checks that the required ones came.
  void ReadRecord(TBase& record, const RecordDescriptor& descriptor) {
    InputDepth<P> depth(protocol_);
    protocol_.readStructBegin(name_);
    char* members = descriptor.members(&record);
    uint64_t seen[kMaxFields / 64] = {};
    const std::size_t idCount = descriptor.index_by_id.size();
    while (true) {
      uint8_t wire;
      int16_t id;
      ReadFieldHeader(wire, id);
      if (wire == WireStop) break;
      const FieldDescriptor* field = nullptr;
      if (id >= 0 && static_cast<std::size_t>(id) < idCount) {
        // The table holds index + 1: an entry of 3 means fields[2], and 0 means that no field has
        // this id.
        uint8_t index = descriptor.index_by_id[static_cast<std::size_t>(id)];
        if (index != 0) field = &descriptor.fields[index - 1];
      }
      // A known id with another wire type is skipped like an unknown one, so a required field sent
      // with the wrong type ends up reported as not set.
      if (field != nullptr && field->type->wire == wire) {
        // A field with an is-set flag is noted there; one without, marked by offset -1, goes into
        // the bitmap. Index 70, for example, sets bit 6 of word 1.
        if (field->isset_offset >= 0) {
          *reinterpret_cast<bool*>(members + field->isset_offset) = true;
        } else {
          std::size_t index = static_cast<std::size_t>(field - descriptor.fields.data());
          seen[index / 64] |= uint64_t{1} << (index % 64);
        }
        ReadValue(members + field->offset, *field->type);
      } else {
        Skip(wire);
      }
      protocol_.readFieldEnd();
    }
    protocol_.readStructEnd();
    for (std::size_t i = 0; i < descriptor.fields.size(); ++i) {
      const FieldDescriptor& field = descriptor.fields[i];
      // Relies on required fields having no is-set flag: the bitmap is filled only for fields
      // without one, so a required field that had a flag would be reported missing even when it
      // was read.
      if (field.required && (seen[i / 64] & (uint64_t{1} << (i % 64))) == 0) {
        ThrowRequiredNotSet(field);
      }
    }
  }

  // The slot must point to a member of exactly the type described, because the casts are
  // unchecked.
  void ReadValue(void* slot, const TypeDescriptor& type) {
    switch (type.kind) {
      case TypeKind::Bool: protocol_.readBool(*static_cast<bool*>(slot)); return;
      case TypeKind::Byte: protocol_.readByte(*static_cast<int8_t*>(slot)); return;
      case TypeKind::I16: protocol_.readI16(*static_cast<int16_t*>(slot)); return;
      case TypeKind::I32: protocol_.readI32(*static_cast<int32_t*>(slot)); return;
      case TypeKind::I64: protocol_.readI64(*static_cast<int64_t*>(slot)); return;
      case TypeKind::Double: protocol_.readDouble(*static_cast<double*>(slot)); return;
      // Mutable ends the null state before the bytes are read, so a string of length zero arrives
      // as empty and not as null.
      case TypeKind::String: ReadBytes(static_cast<String*>(slot)->Mutable()); return;
      case TypeKind::Binary: ReadBytes(static_cast<Binary*>(slot)->Mutable()); return;
      case TypeKind::Struct: {
        // A new record replaces what the slot held, so a field that occurs twice keeps the last
        // value and does not merge the two.
        TBase* child = type.slot->make(slot);
        ReadRecord(*child, type.record());
        return;
      }
      case TypeKind::List: {
        uint8_t elementWire;
        uint32_t count;
        ReadListHeader(elementWire, count);
        // Must come before the reservation below, which trusts the count when there is a buffer.
        CheckCount(count, MinWireSize(*type.item));
        type.list->make(slot, Reserve(count));
        // Each slot is filled before the next append, so no element address is kept while the list
        // grows.
        for (uint32_t i = 0; i < count; ++i) ReadValue(type.list->append(slot), *type.item);
        protocol_.readListEnd();
        return;
      }
      case TypeKind::Map: {
        uint8_t keyWire;
        uint8_t valueWire;
        uint32_t count;
        ReadMapHeader(keyWire, valueWire, count);
        CheckCount(count, MinWireSize(*type.key) + MinWireSize(*type.item));
        type.map->make(slot);
        // A value may itself be a map and set entry_ to its own type. Without the restore, the
        // next key of the outer map would be read as the inner map's key type. An exception skips
        // the restore, but each entry point builds its own Reader, so nothing carries over.
        const TypeDescriptor* outer = entry_;
        entry_ = &type;
        for (uint32_t i = 0; i < count; ++i) type.map->fill_entry(slot, *this);
        entry_ = outer;
        protocol_.readMapEnd();
        return;
      }
    }
  }

 private:
  void Key(void* key) override { ReadValue(key, *entry_->key); }
  void Value(void* value) override { ReadValue(value, *entry_->item); }

  // Headers are read from their parts: the type codes come from outside and may be ones the
  // library's own type has no value for.
  void ReadFieldHeader(uint8_t& wire, int16_t& id) {
    int8_t type;
    protocol_.readByte(type);
    wire = static_cast<uint8_t>(type);
    id = 0;
    // The stop marker is a lone type byte. Reading an id after it would take two bytes of whatever
    // follows the record.
    if (wire != WireStop) protocol_.readI16(id);
  }

  uint32_t ReadSize() {
    int32_t size;
    protocol_.readI32(size);
    // Tested while still signed, since -1 would otherwise become a count of 4294967295.
    if (size < 0) throw ProtocolError(ProtocolError::NEGATIVE_SIZE, "Negative size");
    return static_cast<uint32_t>(size);
  }

  // A list counted zero or less reads as an empty list: servers send -1 for "none". Strings and
  // maps keep the negative-size error.
  void ReadListHeader(uint8_t& element, uint32_t& count) {
    int8_t type;
    protocol_.readByte(type);
    element = static_cast<uint8_t>(type);
    int32_t size;
    protocol_.readI32(size);
    count = size < 0 ? 0 : static_cast<uint32_t>(size);
  }

  void ReadMapHeader(uint8_t& key, uint8_t& value, uint32_t& count) {
    int8_t keyType;
    int8_t valueType;
    protocol_.readByte(keyType);
    protocol_.readByte(valueType);
    key = static_cast<uint8_t>(keyType);
    value = static_cast<uint8_t>(valueType);
    count = ReadSize();
  }

  uint32_t Remaining() const {
    return buffer_ != nullptr ? buffer_->available_read() : kUnknownRemaining;
  }

  // A count the rest of the body cannot hold fails before anything is sized by it.
  void CheckCount(uint32_t count, uint32_t minSize) const {
    // The product is taken in 64 bits because it can pass 32: 2147483647 items of 8 bytes would
    // wrap. With 50 bytes left, a list of 7 i64 values needs 56 and fails.
    if (static_cast<uint64_t>(count) * minSize > Remaining()) ThrowEndOfData();
  }

  // With a buffer the count has already passed CheckCount, so the body's size bounds it. Without
  // one, a count of 5000 reserves 1024 and the list grows as items really arrive.
  int Reserve(uint32_t count) const {
    if (buffer_ == nullptr) return static_cast<int>(std::min<uint32_t>(count, kBlindReserve));
    return static_cast<int>(count);
  }

  void ReadBytes(std::string& out) {
    // On this path buffer_ is never null, as the entry points build a Reader of FastProtocol only
    // with a buffer.
    if constexpr (std::is_same_v<P, FastProtocol>) {
      uint32_t length = ReadSize();
      if (length > buffer_->available_read()) ThrowEndOfData();
      if (length == 0) {
        // The string may still hold an earlier value of the same field, so it has to be cleared.
        out.clear();
        return;
      }
      uint32_t got = length;
      // Borrowing gives a pointer into the buffer without moving the read position, which consume
      // does after the copy. The call may raise got to all that is available, so the copy and the
      // consume go by length.
      const uint8_t* data = buffer_->borrow(nullptr, &got);
      if (data == nullptr) ThrowEndOfData();
      out.assign(reinterpret_cast<const char*>(data), length);
      buffer_->consume(length);
    } else {
      // Another protocol or transport bounds its strings by its own configured limits.
      protocol_.readBinary(out);
    }
  }

  // Reads a value by its wire type alone and drops it, so that the next field header is found.
  // Each call takes a depth level, even for plain values, because here the wire and not a declared
  // type decides how deep containers nest.
  void Skip(uint8_t wire) {
    InputDepth<P> depth(protocol_);
    switch (wire) {
      case WireBool: {
        bool value;
        protocol_.readBool(value);
        return;
      }
      case WireByte: {
        int8_t value;
        protocol_.readByte(value);
        return;
      }
      case WireI16: {
        int16_t value;
        protocol_.readI16(value);
        return;
      }
      case WireI32: {
        int32_t value;
        protocol_.readI32(value);
        return;
      }
      case WireI64: {
        int64_t value;
        protocol_.readI64(value);
        return;
      }
      case WireDouble: {
        double value;
        protocol_.readDouble(value);
        return;
      }
      case WireString: {
        std::string value;
        // Goes through ReadBytes for its length checks, although the content is thrown away.
        ReadBytes(value);
        return;
      }
      case WireStruct: {
        protocol_.readStructBegin(name_);
        while (true) {
          uint8_t fieldWire;
          int16_t id;
          ReadFieldHeader(fieldWire, id);
          if (fieldWire == WireStop) break;
          Skip(fieldWire);
          protocol_.readFieldEnd();
        }
        protocol_.readStructEnd();
        return;
      }
      case WireMap: {
        uint8_t keyWire;
        uint8_t valueWire;
        uint32_t count;
        ReadMapHeader(keyWire, valueWire, count);
        // No value is shorter than one byte, so an entry takes at least two: 6 entries with 10
        // bytes left are refused.
        CheckCount(count, 2);
        for (uint32_t i = 0; i < count; ++i) {
          Skip(keyWire);
          Skip(valueWire);
        }
        protocol_.readMapEnd();
        return;
      }
      // A set has the same layout as a list, a type byte and a count, so one branch serves both. A
      // negative count skips no elements.
      case WireSet:
      case WireList: {
        uint8_t elementWire;
        uint32_t count;
        ReadListHeader(elementWire, count);
        CheckCount(count, 1);
        for (uint32_t i = 0; i < count; ++i) Skip(elementWire);
        return;
      }
      // The length of an unknown type cannot be told, so there is no way to find the next field
      // and the whole read fails. The stop code given as an element type ends here too, once there
      // is an element to skip.
      default:
        throw ProtocolError(ProtocolError::INVALID_DATA,
                            "Unknown data type " + std::to_string(static_cast<int>(wire)));
    }
  }

  P& protocol_;
  // Null when the transport is not a memory buffer; the size checks then have nothing to measure
  // against.
  TMemoryBuffer* buffer_;
  const TypeDescriptor* entry_ = nullptr;  // the map whose entry is being read
  // Only receives the name that readStructBegin hands back; nothing reads it.
  std::string name_;
};

// Writes a record from its descriptor. It is its own EntryVisitor, so map entries return to it
// through Visit.
template <class P>
class Writer final : EntryVisitor {
 public:
  explicit Writer(P& protocol) : protocol_(protocol) {}

  void WriteRecord(const TBase& record, const RecordDescriptor& descriptor) {
    OutputDepth<P> depth(protocol_);
    // The descriptors' names are literals of the generated tables, so they end in a NUL.
    // NOLINTNEXTLINE(bugprone-suspicious-stringview-data-usage)
    protocol_.writeStructBegin(descriptor.name.data());
    const char* members = descriptor.members(const_cast<TBase*>(&record));
    for (uint8_t index : descriptor.write_order) {
      const FieldDescriptor& field = descriptor.fields[index];
      const void* slot = members + field.offset;
      // An optional field is left out when its flag is unset, and also when the flag is set but
      // the value is null. A required field has no flag, and a null there is an error. Numbers and
      // booleans are never null, so a required one is always written.
      if (field.isset_offset >= 0) {
        if (!*reinterpret_cast<const bool*>(members + field.isset_offset)) continue;
        if (IsNullValue(slot, *field.type)) continue;
      } else if (IsNullValue(slot, *field.type)) {
        ThrowRequiredNotSet(field);
      }
      // A literal, as above. NOLINTNEXTLINE(bugprone-suspicious-stringview-data-usage)
      protocol_.writeFieldBegin(field.wire_name.data(), static_cast<TType>(field.type->wire),
                                field.id);
      // WriteItem names field_ in its error, and a nested record changes it. Without the restore,
      // a null second item in a list of records would be reported under a field of the first item.
      const FieldDescriptor* outer = field_;
      field_ = &field;
      WriteValue(slot, *field.type);
      field_ = outer;
      protocol_.writeFieldEnd();
    }
    // Ends the record for the reader's loop; a record with no field to write still gets it.
    protocol_.writeFieldStop();
    protocol_.writeStructEnd();
  }

 private:
  // The callers have already ruled out null. A null record would be dereferenced here, and a null
  // list's count of -1 would go out as 4294967295.
  void WriteValue(const void* slot, const TypeDescriptor& type) {
    switch (type.kind) {
      case TypeKind::Bool: protocol_.writeBool(*static_cast<const bool*>(slot)); return;
      case TypeKind::Byte: protocol_.writeByte(*static_cast<const int8_t*>(slot)); return;
      case TypeKind::I16: protocol_.writeI16(*static_cast<const int16_t*>(slot)); return;
      case TypeKind::I32: protocol_.writeI32(*static_cast<const int32_t*>(slot)); return;
      case TypeKind::I64: protocol_.writeI64(*static_cast<const int64_t*>(slot)); return;
      case TypeKind::Double: protocol_.writeDouble(*static_cast<const double*>(slot)); return;
      case TypeKind::String: protocol_.writeString(static_cast<const String*>(slot)->Str()); return;
      case TypeKind::Binary: protocol_.writeBinary(static_cast<const Binary*>(slot)->Str()); return;
      case TypeKind::Struct: {
        WriteRecord(*type.slot->get(slot), type.record());
        return;
      }
      case TypeKind::List: {
        int count = type.list->count(slot);
        protocol_.writeListBegin(static_cast<TType>(type.item->wire), static_cast<uint32_t>(count));
        for (int i = 0; i < count; ++i) WriteItem(type.list->at(slot, i), *type.item);
        protocol_.writeListEnd();
        return;
      }
      case TypeKind::Map: {
        // The type codes come from the declared types, so an empty map gets them as well.
        protocol_.writeMapBegin(static_cast<TType>(type.key->wire),
                                static_cast<TType>(type.item->wire),
                                static_cast<uint32_t>(type.map->count(slot)));
        const TypeDescriptor* outer = entry_;
        entry_ = &type;
        type.map->for_each(slot, *this);
        entry_ = outer;
        protocol_.writeMapEnd();
        return;
      }
    }
  }

  // An item inside a container cannot be left out once the count is written: a null one fails.
  void WriteItem(const void* slot, const TypeDescriptor& type) {
    if (IsNullValue(slot, type)) {
      throw ProtocolError(ProtocolError::INVALID_DATA,
                          "null item in field " + std::string(field_->property_name));
    }
    WriteValue(slot, type);
  }

  void Visit(const void* key, const void* value) override {
    // A key or value that is a map, or holds one, changes entry_ while it is written, so this
    // map's type is kept in a local and set again after each.
    const TypeDescriptor& type = *entry_;
    WriteItem(key, *type.key);
    entry_ = &type;
    WriteItem(value, *type.item);
    entry_ = &type;
  }

  P& protocol_;
  const TypeDescriptor* entry_ = nullptr;
  const FieldDescriptor* field_ = nullptr;
};

// Library errors become the client's own, with the same kind and text.
template <class Body>
void Translated(Body&& body) {
  // Exceptions of other types pass through unchanged, among them the errors the Reader and Writer
  // throw themselves.
  try {
    body();
  } catch (const TTransportException& error) {
    throw TransportError(error.what());
  } catch (const TProtocolException& error) {
    // The cast works because Kind has the library's numbers: NEGATIVE_SIZE is 2 in both.
    throw ProtocolError(static_cast<ProtocolError::Kind>(error.getType()), error.what());
  }
}

// Null for any other transport. The pointer does not own the buffer, so the protocol must keep its
// transport while it is used.
TMemoryBuffer* MemoryBufferOf(TProtocol& protocol) {
  return dynamic_cast<TMemoryBuffer*>(protocol.getTransport().get());
}

// The binary protocol over a memory buffer, the form every body takes, gets the fast reader and
// writer whatever the protocol's own transport type; the bounds checks need the buffer too.
std::shared_ptr<TMemoryBuffer> BinaryMemoryBufferOf(TProtocol& protocol) {
  // FastProtocol is a different instantiation and does not pass this cast, which is why the
  // callers test for it first.
  if (dynamic_cast<apache::thrift::protocol::TBinaryProtocol*>(&protocol) == nullptr)
    return nullptr;
  return std::dynamic_pointer_cast<TMemoryBuffer>(protocol.getTransport());
}

}  // namespace

// Tries the forms from fastest to most general. An exception at any point leaves the fields read
// so far in the record.
void RecordCodec::Read(TBase& record, TProtocol& iprot) {
  const RecordDescriptor& descriptor = record.Descriptor();
  Translated([&] {
    if (auto* fast = dynamic_cast<FastProtocol*>(&iprot)) {
      if (TMemoryBuffer* buffer = MemoryBufferOf(iprot)) {
        Reader<FastProtocol>(*fast, buffer).ReadRecord(record, descriptor);
        return;
      }
    }
    if (auto buffer = BinaryMemoryBufferOf(iprot)) {
      // Works on the same buffer, so the caller's protocol stands right after the record when this
      // returns. The nesting count starts anew, since it belongs to the protocol object.
      FastProtocol fast(buffer);
      Reader<FastProtocol>(fast, buffer.get()).ReadRecord(record, descriptor);
      return;
    }
    // Calls go through the library's virtual interface here, and the buffer may be null.
    Reader<TProtocol>(iprot, MemoryBufferOf(iprot)).ReadRecord(record, descriptor);
  });
}

// Output goes straight to the caller's transport, so when a required field or an item turns out
// null, the fields before it have already been written.
void RecordCodec::Write(const TBase& record, TProtocol& oprot) {
  const RecordDescriptor& descriptor = record.Descriptor();
  Translated([&] {
    if (auto* fast = dynamic_cast<FastProtocol*>(&oprot)) {
      Writer<FastProtocol>(*fast).WriteRecord(record, descriptor);
    } else if (auto buffer = BinaryMemoryBufferOf(oprot)) {
      FastProtocol fast(buffer);
      Writer<FastProtocol>(fast).WriteRecord(record, descriptor);
    } else {
      Writer<TProtocol>(oprot).WriteRecord(record, descriptor);
    }
  });
}

void RecordCodec::Deserialize(std::span<const uint8_t> body, TBase& record) {
  // OBSERVE reads the caller's bytes in place without copying or owning them, so they must stay
  // valid during the call. The constructor wants a non-const pointer, but reading does not change
  // the bytes.
  auto buffer =
      std::make_shared<TMemoryBuffer>(const_cast<uint8_t*>(body.data()),
                                      static_cast<uint32_t>(body.size()), TMemoryBuffer::OBSERVE);
  FastProtocol protocol(buffer);
  const RecordDescriptor& descriptor = record.Descriptor();
  Translated([&] { Reader<FastProtocol>(protocol, buffer.get()).ReadRecord(record, descriptor); });
}

std::string RecordCodec::Serialize(const TBase& record) {
  // 256 is only the starting size; the buffer grows as the record is written.
  auto buffer = std::make_shared<TMemoryBuffer>(256);
  FastProtocol protocol(buffer);
  const RecordDescriptor& descriptor = record.Descriptor();
  Translated([&] { Writer<FastProtocol>(protocol).WriteRecord(record, descriptor); });
  // Copied out only after the whole record is written, so a failure throws and the caller never
  // gets half a record.
  return buffer->getBufferAsString();
}

}  // namespace vt::protocol
