// Every record class through an independent codec: the Python classes that the interface
// compiler makes from the same files read what the client writes, and the client reads what they
// write; both sides compare a canonical form of the values (cross_check.py says which).
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <span>
#include <sstream>
#include <string>
#include <vector>

#include "protocol/runtime/descriptor.h"
#include "protocol/runtime/record_codec.h"
#include "protocol/runtime/records.h"
#include "protocol/runtime/value_access.h"
#include "protocol/wire.h"
#include "support/record_maker.h"

namespace vt::protocol::fixtures {
std::span<const RecordClass> FixtureRecordClasses();
}

namespace vt::protocol {
namespace {

using Json = nlohmann::json;

// Two lowercase digits per byte, high half first, so 0x1f gives "1f". The loop takes each byte as
// unsigned char because a negative char would shift to a negative index into kDigits.
std::string Hex(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  for (unsigned char byte : bytes) {
    out += kDigits[byte >> 4];
    out += kDigits[byte & 15];
  }
  return out;
}

// Reads two digits at a time and ignores an odd last one. std::stoi throws on a pair that does not
// start with a hex digit, and the test's catch reports that as a failure of the row.
std::string Unhex(std::string_view hex) {
  std::string out;
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    out += static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16));
  }
  return out;
}

// Declared ahead because Canonical, CanonicalRecord and Pairs call each other for nested values.
Json Canonical(const void* slot, const TypeDescriptor& type);

// Maps the decimal field id to the canonical value. A field that IsWritten refuses gets no key at
// all rather than a null, so the comparison also catches a field present on one side alone.
Json CanonicalRecord(const TBase& record) {
  const RecordDescriptor& descriptor = record.Descriptor();
  char* members = MembersOf(record, descriptor);
  Json out = Json::object();
  for (const FieldDescriptor& field : descriptor.fields) {
    if (!IsWritten(members, field)) continue;
    out[std::to_string(field.id)] = Canonical(members + field.offset, *field.type);
  }
  return out;
}

// Collects a map as an array of [key, value] pairs, since a JSON object takes only strings as keys
// and a key here may be a number or a record. JSON arrays compare in order, so both sides must
// list the entries in the same order. The type is held by reference and must outlive the visitor.
class Pairs final : public EntryVisitor {
 public:
  explicit Pairs(const TypeDescriptor& type) : type_(type) {}
  void Visit(const void* key, const void* value) override {
    out.push_back(Json::array({Canonical(key, *type_.key), Canonical(value, *type_.item)}));
  }
  Json out = Json::array();

 private:
  const TypeDescriptor& type_;
};

// The slot must hold a value of exactly the kind that the descriptor names: the casts are
// unchecked. Lists, maps and records recurse with the descriptors of their items, keys and fields.
Json Canonical(const void* slot, const TypeDescriptor& type) {
  switch (type.kind) {
    case TypeKind::Bool: return *static_cast<const bool*>(slot);
    case TypeKind::Byte: return *static_cast<const int8_t*>(slot);
    case TypeKind::I16: return *static_cast<const int16_t*>(slot);
    case TypeKind::I32: return *static_cast<const int32_t*>(slot);
    case TypeKind::I64: return *static_cast<const int64_t*>(slot);
    case TypeKind::Double: return *static_cast<const double*>(slot);
    case TypeKind::String: return static_cast<const String*>(slot)->Str();
    // Hex, because dump() throws on a string that is not valid UTF-8, and a binary value may hold
    // any bytes.
    case TypeKind::Binary: return Hex(static_cast<const Binary*>(slot)->View());
    case TypeKind::Struct: return CanonicalRecord(*type.slot->get(slot));
    case TypeKind::List: {
      Json items = Json::array();
      for (int i = 0; i < type.list->count(slot); ++i) {
        items.push_back(Canonical(type.list->at(slot, i), *type.item));
      }
      return items;
    }
    case TypeKind::Map: {
      Pairs pairs(type);
      type.map->for_each(slot, pairs);
      return pairs.out;
    }
  }
  return nullptr;
}

TEST(CrossCheckTest, PythonClassesAgreeWithTheClientOnEveryClass) {
  namespace fs = std::filesystem;
  // The process id in the name keeps test processes that run at the same time out of each other's
  // files.
  fs::path work = fs::temp_directory_path() / ("vt_cross_check_" + std::to_string(::getpid()));
  fs::create_directories(work);
  std::vector<std::pair<std::span<const RecordClass>, std::string>> sets = {
      {MessageRecordClasses(), VT_PROTOCOL_SOURCE_DIR},
      {fixtures::FixtureRecordClasses(), VT_PROTOCOL_SOURCE_DIR "/../../tests/protocol/fixtures"}};

  std::ofstream ours(work / "ours.tsv");
  int written = 0;
  for (const auto& [classes, root] : sets) {
    for (const RecordClass& row : classes) {
      for (uint64_t seed = 1; seed <= 3; ++seed) {
        // Seeds depend on the position alone, so each run makes the same requests of the maker:
        // the first class gets 7919, 15839 and 23759. Reordering the classes changes the seeds.
        vt::testing::RecordMaker maker(seed * 7919 + static_cast<uint64_t>(written));
        Ptr<TBase> record = maker.Make(row.descriptor());
        // One row per record: name, body in hex, canonical JSON. dump() escapes tabs and line
        // breaks inside strings, so neither can split a row.
        ours << row.full_name << '\t' << Hex(RecordCodec::Serialize(*record)) << '\t'
             << CanonicalRecord(*record).dump() << '\n';
        ++written;
      }
    }
  }
  // Closing flushes the rows to disk before the script opens the file.
  ours.close();

  std::string command = std::string(VT_SYSTEM_PYTHON) + " " + VT_CROSS_CHECK_SCRIPT + " --thrift " +
                        VT_THRIFT_COMPILER;
  for (const auto& [classes, root] : sets) command += " --root " + root;
  command += " --work " + work.string() + " --ours " + (work / "ours.tsv").string() + " --theirs " +
             (work / "theirs.tsv").string() + " > " + (work / "python.log").string() + " 2>&1";
  int status = std::system(command.c_str());
  std::ifstream log(work / "python.log");
  std::stringstream logText;
  logText << log.rdbuf();
  // Not fatal: if the script wrote no output, the loop below reads no rows and the count check
  // fails as well.
  EXPECT_EQ(status, 0) << logText.str();

  std::ifstream theirs(work / "theirs.tsv");
  std::string line;
  int read = 0;
  std::vector<std::string> failures;
  while (std::getline(theirs, line)) {
    std::size_t first = line.find('\t');
    std::size_t second = line.find('\t', first + 1);
    std::string name = line.substr(0, first);
    Ptr<TBase> record = Records::Create(name);
    // The lookup without a class list comes first; the sets are searched only while no record has
    // been found.
    for (const auto& [classes, root] : sets) {
      if (!record) record = Records::Create(name, classes);
    }
    // This skips the increment of read, so such a row also counts against the total compared
    // below.
    if (!record) {
      failures.push_back(name + ": no class");
      continue;
    }
    // A row that throws is noted as a failure and the loop goes on, so one bad record does not
    // hide the others.
    try {
      std::string body = Unhex(std::string_view(line).substr(first + 1, second - first - 1));
      RecordCodec::Deserialize(vt::protocol::testing::AsSpan(body), *record);
      Json expected = Json::parse(line.substr(second + 1));
      Json got = CanonicalRecord(*record);
      if (got != expected) failures.push_back(name + ": " + got.dump() + " vs " + expected.dump());
    } catch (const std::exception& error) {
      failures.push_back(name + ": " + error.what());
    }
    ++read;
  }
  EXPECT_EQ(read, written);
  // Prints at most 20 mismatches; the line after gives their full number.
  for (std::size_t i = 0; i < failures.size() && i < 20; ++i) ADD_FAILURE() << failures[i];
  EXPECT_TRUE(failures.empty()) << failures.size() << " mismatches";
  // After a failure the directory stays, with both row files and the script's log, for inspection.
  if (!HasFailure()) fs::remove_all(work);
}

}  // namespace
}  // namespace vt::protocol
