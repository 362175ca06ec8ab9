/*
 * Turns a ChatAllResponse into a .NET BinaryFormatter stream and back. Encode drives a Writer that
 * emits class heads followed by bare member values, so the order of the writes has to match the
 * member lists. Decode lets a Reader parse the whole stream into a tree of Object nodes, then
 * finds members by name and follows references by id. That second step waits for the end of
 * parsing because a reference may come before the object it names. Bad input is signalled inside
 * by throwing Malformed, which Decode turns into null.
 */
#include "features/chat/chat_record_coder.h"

#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <variant>
#include <vector>

namespace vt::chat {
namespace {

using messages::ChatAllResponse;
using messages::ChatResponse;

// Record kinds of the format that the coder writes and reads.
enum RecordKind : uint8_t {
  Header = 0,
  ClassWithId = 1,
  SystemClassWithMembersAndTypes = 4,
  ClassWithMembersAndTypes = 5,
  ObjectString = 6,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  Library = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySingleObject = 16,
};
// Member kinds and the primitive kinds used.
enum BinaryType : uint8_t { PrimitiveType = 0, StringType = 1, SystemClassType = 3, ClassType = 4 };
// Only these widths are known to the reader; a member of another primitive kind makes it give up,
// as it could not tell how many bytes to skip.
enum Primitive : uint8_t { Boolean = 1, Int32 = 8, Int64 = 9, SByte = 10 };

constexpr int32_t kLibraryId = 2;
constexpr const char* kLibraryName =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
// These names are written to the stream and compared exactly when reading, so changing one makes
// earlier data undecodable.
constexpr const char* kRecordClass = "com.dromel.messages.ChatAllResponse";
constexpr const char* kLineClass = "com.dromel.messages.ChatResponse";
constexpr const char* kRecordIssetClass = "com.dromel.messages.ChatAllResponse+Isset";
constexpr const char* kLineIssetClass = "com.dromel.messages.ChatResponse+Isset";
constexpr const char* kListClass =
    "System.Collections.Generic.List`1[[com.dromel.messages.ChatResponse, Assembly-CSharp, "
    "Version=0.0.0.0, Culture=neutral, PublicKeyToken=null]]";
constexpr const char* kMapClass =
    "System.Collections.Generic.Dictionary`2[[System.Int32, mscorlib],[System.Int32, mscorlib]]";
constexpr const char* kPairClass =
    "System.Collections.Generic.KeyValuePair`2[[System.Int32, mscorlib],[System.Int32, mscorlib]]";

// One member of a class as written: its name, kind and, for classes, the class name.
struct Member {
  std::string name;
  BinaryType type;
  // Counts only when type is PrimitiveType; the other builders below fill in Int32 as a filler
  // that is never written.
  Primitive primitive = Int32;
  // Written for SystemClassType and ClassType only, where the format wants the declared class
  // after the kinds.
  std::string className;
};

Member Prim(std::string name, Primitive p) {
  return {std::move(name), PrimitiveType, p, {}};
}
Member Str(std::string name) {
  return {std::move(name), StringType, Int32, {}};
}
Member Sys(std::string name, std::string cls) {
  return {std::move(name), SystemClassType, Int32, std::move(cls)};
}
Member Cls(std::string name, std::string cls) {
  return {std::move(name), ClassType, Int32, std::move(cls)};
}

// The fields of a line in member order: the name, its kind and how it is set and read.
const std::vector<Member>& LineMembers() {
  // The order is a contract with WriteLine, which writes the values without names. ReadLine looks
  // values up by name and does not depend on it. The vector is never freed, so it stays usable
  // while other statics are destroyed at exit.
  static const std::vector<Member>* members =
      new std::vector<Member>{Prim("_chatType", SByte),
                              Str("_content"),
                              Prim("_user_id", Int32),
                              Str("_user_name"),
                              Prim("_icon", Int32),
                              Prim("_linkType", SByte),
                              Prim("_linkId", Int32),
                              Str("_linkText"),
                              Prim("_chatTime", Int64),
                              Prim("_to_user_id", Int32),
                              Prim("_msg_type", SByte),
                              Prim("_msg_id", Int32),
                              Prim("_msg_check_num", Int32),
                              Prim("_msg_state", Int32),
                              Prim("_id", Int64),
                              Str("_gotoCmd"),
                              Str("_cabinetName"),
                              Prim("_title_icon1", Int32),
                              Prim("_title_icon2", Int32),
                              Prim("_title_icon3", Int32),
                              Prim("_add_friend_state", Int32),
                              Sys("_titleMap", kMapClass),
                              Cls("__isset", kLineIssetClass)};
  return *members;
}
// Names of the set flags, paired by index with the pointers in FlagOf. An entry added, removed or
// moved here needs the same change there.
const std::vector<std::string>& LineFlags() {
  static const std::vector<std::string>* flags = new std::vector<std::string>{
      "chatType",         "content",     "user_id",       "user_name",   "icon",
      "linkType",         "linkId",      "linkText",      "chatTime",    "to_user_id",
      "msg_type",         "msg_id",      "msg_check_num", "msg_state",   "id",
      "gotoCmd",          "cabinetName", "title_icon1",   "title_icon2", "title_icon3",
      "add_friend_state", "titleMap"};
  return *flags;
}
// Gives a pointer into the caller's flag struct, so the same table serves for reading and for
// writing. Index 13, for example, is msg_state here and in LineFlags. The index is not checked and
// must be below the size of LineFlags.
bool* FlagOf(ChatResponse::Isset& set, int index) {
  bool* flags[] = {&set.chatType,      &set.content,     &set.user_id,
                   &set.user_name,     &set.icon,        &set.linkType,
                   &set.linkId,        &set.linkText,    &set.chatTime,
                   &set.to_user_id,    &set.msg_type,    &set.msg_id,
                   &set.msg_check_num, &set.msg_state,   &set.id,
                   &set.gotoCmd,       &set.cabinetName, &set.title_icon1,
                   &set.title_icon2,   &set.title_icon3, &set.add_friend_state,
                   &set.titleMap};
  return flags[index];
}

// Writing. ---------------------------------------------------------------------------------

class Writer {
 public:
  // Closes the stream and moves the buffer out, so a Writer serves for one record.
  std::string Finish() {
    Byte(MessageEnd);
    return std::move(out_);
  }
  // Must come before anything else. It announces 1 as the root id, and NextId starts at 1, so the
  // first ClassHead after it has to be that of the root object. The last two numbers of the header
  // have to be 1 and 0, or Root refuses the stream.
  void Start() {
    Byte(Header);
    I32(1);  // the root object
    I32(-1);
    I32(1);
    I32(0);
    // The library record precedes the classes, as their heads refer to it by kLibraryId.
    Byte(Library);
    I32(kLibraryId);
    String(kLibraryName);
  }
  void Byte(uint8_t b) { out_.push_back(static_cast<char>(b)); }
  // Bytes go out in the machine's own order, and Fixed reads them back the same way.
  void I32(int32_t v) { Raw(&v, 4); }
  void I64(int64_t v) { Raw(&v, 8); }
  // The byte length goes first, seven bits at a time from the low end, with the high bit meaning
  // that more follows. A length of 300 becomes AC 02: the low seven bits are 2C, plus 80, then the
  // remaining 2. The loop runs at least once, so an empty string still writes its zero length.
  void String(std::string_view s) {
    uint32_t n = static_cast<uint32_t>(s.size());
    do {
      uint8_t b = n & 0x7F;
      n >>= 7;
      Byte(n ? (b | 0x80) : b);
    } while (n);
    out_.append(s);
  }
  // Classes, strings and arrays draw from one sequence in writing order, so adding a write in
  // between shifts the ids that follow.
  int32_t NextId() { return nextId_++; }
  // A class record's head: its members once per class, a reference to them afterwards.
  void ClassHead(const std::string& cls, bool system, const std::vector<Member>& members) {
    const int32_t id = NextId();
    auto known = metadata_.find(cls);
    // The match is by class name alone, so later calls must pass the same members as the first. In
    // a list whose first line got id 4, the second line goes out as ClassWithId, its own id, then
    // 4.
    if (known != metadata_.end()) {
      Byte(ClassWithId);
      I32(id);
      I32(known->second);
      return;
    }
    metadata_[cls] = id;
    Byte(system ? SystemClassWithMembersAndTypes : ClassWithMembersAndTypes);
    I32(id);
    String(cls);
    I32(static_cast<int32_t>(members.size()));
    // Names, kinds and extra details are three separate runs, not one entry per member. The reader
    // makes the same three passes, so they cannot be merged on one side alone.
    for (const Member& m : members) String(m.name);
    for (const Member& m : members) Byte(m.type);
    for (const Member& m : members) {
      if (m.type == PrimitiveType) Byte(m.primitive);
      if (m.type == SystemClassType) String(m.className);
      if (m.type == ClassType) {
        String(m.className);
        I32(kLibraryId);
      }
    }
    // System classes belong to the runtime library and carry no library id.
    if (!system) I32(kLibraryId);
  }
  // Null and empty stay distinct: null is a single ObjectNull byte without an id, while an empty
  // string is a full record of length zero. Equal strings are written again each time, never as a
  // reference.
  void TextValue(const protocol::String& s) {
    if (s.IsNull()) return Byte(ObjectNull);
    Byte(ObjectString);
    I32(NextId());
    String(s.Str());
  }

 private:
  void Raw(const void* p, std::size_t n) { out_.append(static_cast<const char*>(p), n); }
  std::string out_;
  int32_t nextId_ = 1;
  // Class name to the id of the first object written with it, which is what ClassWithId refers to.
  std::map<std::string, int32_t> metadata_;
};

// Writes a flag struct as a class with one boolean per name. Names and values must be equally
// long, because the head announces the count from the names and the values follow without any
// marker.
void WriteFlags(Writer& w, const char* cls, const std::vector<std::string>& names,
                const std::vector<bool>& values) {
  std::vector<Member> members;
  members.reserve(names.size());
  for (const std::string& n : names) members.push_back(Prim(n, Boolean));
  w.ClassHead(cls, false, members);
  for (bool v : values) w.Byte(v ? 1 : 0);
}

void WriteTitleMap(Writer& w, const Map<int32_t, int32_t>& map) {
  // A null map is a lone ObjectNull; an empty one is written as a class with an array of zero
  // pairs, so the two can be told apart on reading.
  if (!map) return w.Byte(ObjectNull);
  w.ClassHead(kMapClass, true,
              {Prim("Version", Int32), Sys("Comparer", "System.Object"), Prim("HashSize", Int32),
               Sys("KeyValuePairs", std::string(kPairClass) + "[]")});
  // The four values follow the head above in order: Version, a null Comparer, HashSize and the
  // pair array. ReadLine uses only the array.
  w.I32(map.Count());
  w.Byte(ObjectNull);
  w.I32(map.Count());
  w.Byte(ArraySingleObject);
  w.I32(w.NextId());
  w.I32(map.Count());
  for (const auto& [key, value] : map) {
    // Only the first pair of the whole stream spells out its members; later ones, also those of
    // other lines, shrink to a ClassWithId head.
    w.ClassHead(kPairClass, true, {Prim("key", Int32), Prim("value", Int32)});
    w.I32(key);
    w.I32(value);
  }
}

// Writes the values in exactly the order of LineMembers. There is no marker between them, so one
// swapped or missing write would shift all that follows. Numbers are bare bytes, while texts, the
// map and the flags are records of their own.
void WriteLine(Writer& w, const ChatResponse& line) {
  w.ClassHead(kLineClass, false, LineMembers());
  w.Byte(static_cast<uint8_t>(line.ChatType()));
  w.TextValue(line.Content());
  w.I32(line.User_id());
  w.TextValue(line.User_name());
  w.I32(line.Icon());
  w.Byte(static_cast<uint8_t>(line.LinkType()));
  w.I32(line.LinkId());
  w.TextValue(line.LinkText());
  w.I64(line.ChatTime());
  w.I32(line.To_user_id());
  w.Byte(static_cast<uint8_t>(line.Msg_type()));
  w.I32(line.Msg_id());
  w.I32(line.Msg_check_num());
  w.I32(line.Msg_state());
  w.I64(line.Id());
  w.TextValue(line.GotoCmd());
  w.TextValue(line.CabinetName());
  w.I32(line.Title_icon1());
  w.I32(line.Title_icon2());
  w.I32(line.Title_icon3());
  w.I32(line.Add_friend_state());
  WriteTitleMap(w, line.TitleMap());
  // A copy, since FlagOf hands out writable pointers and the line is const.
  ChatResponse::Isset set = line.__isset;
  std::vector<bool> flags;
  flags.reserve(static_cast<int>(LineFlags().size()));
  for (int i = 0; i < static_cast<int>(LineFlags().size()); ++i) flags.push_back(*FlagOf(set, i));
  WriteFlags(w, kLineIssetClass, LineFlags(), flags);
}

// Reading. ---------------------------------------------------------------------------------

struct Object;
using Value = std::variant<std::monostate, int64_t, std::string, std::shared_ptr<Object>, int32_t>;
// A class or array as read: members (or elements) by position, with the member names.
struct Object {
  // Empty for arrays, so the class name checks after Resolve also turn away an array found where a
  // class is expected.
  std::string cls;
  std::vector<std::string> names;
  // The variant's type carries meaning: an int64 is a number whatever its stored width, an int32
  // is the id of an object or string held elsewhere, and monostate is null. Storing a 32-bit
  // number as int32 would make it look like a reference.
  std::vector<Value> values;
  bool isArray = false;
};
// The shape of a class as its first object declared it, kept so that later ClassWithId records can
// be read.
struct ClassInfo {
  std::string cls;
  std::vector<Member> members;
};

// Thrown inside the reader; the reader answers null.
struct Malformed {};

// Parses the stream once through Root, after which Resolve and Text answer from the tables it
// filled. It keeps only a view of the input, so the bytes must outlive the parsing.
class Reader {
 public:
  explicit Reader(std::string_view in) : in_(in) {}

  std::shared_ptr<Object> Root() {
    if (Byte() != Header) throw Malformed{};
    rootId_ = I32();
    // The header id is read past and not checked.
    I32();
    if (I32() != 1 || I32() != 0) throw Malformed{};
    std::shared_ptr<Object> root;
    for (;;) {
      // Besides the root, top-level records may be libraries or objects that members refer to by
      // id. Bytes after MessageEnd are not looked at.
      const uint8_t kind = Byte();
      if (kind == MessageEnd) break;
      Value v = Record(kind, 0);
      if (auto* o = std::get_if<std::shared_ptr<Object>>(&v); o && !root) root = *o;
    }
    // The object with the announced id wins. The first top-level object is the fallback when no
    // object carries that id.
    if (auto found = objects_.find(rootId_); found != objects_.end()) return found->second;
    return root;
  }
  // A member reference, resolved once everything is read.
  std::shared_ptr<Object> Resolve(const Value& v) const {
    if (auto* o = std::get_if<std::shared_ptr<Object>>(&v)) return *o;
    if (auto* ref = std::get_if<int32_t>(&v)) {
      auto found = objects_.find(*ref);
      if (found != objects_.end()) return found->second;
      throw Malformed{};
    }
    return nullptr;
  }
  // The counterpart of Resolve for strings. The pointer leads into the value or the string table,
  // so it is valid only as long as these are.
  const std::string* Text(const Value& v) const {
    if (auto* s = std::get_if<std::string>(&v)) return s;
    if (auto* ref = std::get_if<int32_t>(&v)) {
      auto found = strings_.find(*ref);
      if (found != strings_.end()) return &found->second;
      throw Malformed{};
    }
    return nullptr;
  }

 private:
  uint8_t Byte() {
    if (at_ >= in_.size()) throw Malformed{};
    return static_cast<uint8_t>(in_[at_++]);
  }
  template <class T>
  T Fixed() {
    // Position never passes the end, so the subtraction cannot wrap. The copy below is needed
    // because values may start at any address, aligned or not.
    if (in_.size() - at_ < sizeof(T)) throw Malformed{};
    T v;
    std::memcpy(&v, in_.data() + at_, sizeof(T));
    at_ += sizeof(T);
    return v;
  }
  int32_t I32() { return Fixed<int32_t>(); }
  std::string String() {
    uint32_t n = 0;
    // Reverses the length coding of the writer: AC 02 gives 2C, which is 44, plus 2 shifted by 7,
    // which is 256, so 300. A fifth byte is the last accepted, at shift 28; a sixth would shift
    // beyond 32 bits.
    for (int shift = 0;; shift += 7) {
      if (shift > 28) throw Malformed{};
      const uint8_t b = Byte();
      n |= static_cast<uint32_t>(b & 0x7F) << shift;
      if (!(b & 0x80)) break;
    }
    // Checked before the copy, so a huge announced length costs no memory.
    if (n > ChatRecordCoder::kMaxString || in_.size() - at_ < n) throw Malformed{};
    std::string s(in_.substr(at_, n));
    at_ += n;
    return s;
  }
  // Enters a class object or array under its id before its contents are read. A repeated id
  // throws, and the count bounds how many such objects one stream may create. Strings have their
  // own table and are not counted.
  std::shared_ptr<Object> Register(int32_t id, std::shared_ptr<Object> o) {
    if (++count_ > ChatRecordCoder::kMaxObjects) throw Malformed{};
    if (!objects_.emplace(id, o).second) throw Malformed{};
    return o;
  }
  // Reads one record whose kind byte the caller has already taken. It calls itself through Members
  // and the array case, one level deeper each time, and the depth limit keeps nested input from
  // exhausting the stack.
  Value Record(uint8_t kind, int depth) {
    if (depth > ChatRecordCoder::kMaxDepth) throw Malformed{};
    switch (kind) {
      case Library:
        I32();
        String();
        return std::monostate{};
      case ClassWithMembersAndTypes:
      case SystemClassWithMembersAndTypes: {
        const int32_t id = I32();
        ClassInfo info;
        info.cls = String();
        const int32_t n = I32();
        // Bounded before the resize. A line, the largest class written here, has 23 members.
        if (n < 0 || n > 64) throw Malformed{};
        info.members.resize(static_cast<std::size_t>(n));
        for (Member& m : info.members) m.name = String();
        for (Member& m : info.members) {
          m.type = static_cast<BinaryType>(Byte());
          // Kinds outside BinaryType carry details this reader does not parse, so going on would
          // lose the position in the stream.
          if (m.type > ClassType || m.type == 2) throw Malformed{};
        }
        for (Member& m : info.members) {
          if (m.type == PrimitiveType) m.primitive = static_cast<Primitive>(Byte());
          if (m.type == SystemClassType) m.className = String();
          if (m.type == ClassType) {
            m.className = String();
            // Library ids are read to keep the position and then dropped; classes are told apart
            // by name alone.
            I32();
          }
        }
        if (kind == ClassWithMembersAndTypes) I32();
        // Stored before the members are read, since a nested object of the same class may already
        // refer back to this id.
        classes_[id] = info;
        return Members(id, info, depth);
      }
      case ClassWithId: {
        const int32_t id = I32();
        auto known = classes_.find(I32());
        if (known == classes_.end()) throw Malformed{};
        // Nested records may add classes during this call; map entries stay where they are, so the
        // reference holds.
        return Members(id, known->second, depth);
      }
      case ObjectString: {
        const int32_t id = I32();
        std::string s = String();
        // Kept by id as well as returned, because a later member may repeat the string as a
        // reference.
        strings_[id] = s;
        return s;
      }
      // Returned as an int32, which marks it as an id still to be looked up. Cycles in the data
      // thus never become cycles of shared pointers.
      case MemberReference: return I32();
      case ObjectNull: return std::monostate{};
      case ArraySingleObject: {
        const int32_t id = I32();
        const int32_t n = I32();
        if (n < 0 || n > ChatRecordCoder::kMaxArray) throw Malformed{};
        auto array = Register(id, std::make_shared<Object>());
        array->isArray = true;
        // Counts elements, not records, as one record can stand for several nulls. With n of 5,
        // three objects and a null run of 2 fill the array in four records.
        while (static_cast<int32_t>(array->values.size()) < n) {
          const uint8_t k = Byte();
          if (k == ObjectNullMultiple256 || k == ObjectNullMultiple) {
            const int32_t nulls = k == ObjectNullMultiple256 ? Byte() : I32();
            // A run may not reach past the announced length; this check also keeps a large count
            // from being inserted.
            if (nulls < 0 || nulls > n - static_cast<int32_t>(array->values.size()))
              throw Malformed{};
            array->values.insert(array->values.end(), static_cast<std::size_t>(nulls),
                                 std::monostate{});
          } else {
            array->values.push_back(Record(k, depth + 1));
          }
        }
        return array;
      }
      default: throw Malformed{};
    }
  }
  // Fills values in declaration order, with names beside them by index. The object is registered
  // first, so its id is taken before anything nested is read and a nested duplicate is caught.
  Value Members(int32_t id, const ClassInfo& info, int depth) {
    auto o = Register(id, std::make_shared<Object>());
    o->cls = info.cls;
    for (const Member& m : info.members) {
      o->names.push_back(m.name);
      if (m.type == PrimitiveType) {
        switch (m.primitive) {
          case Boolean: o->values.emplace_back(static_cast<int64_t>(Byte() != 0)); break;
          case SByte:
            // Through int8 first to keep the sign: the byte FF becomes -1, not 255.
            o->values.emplace_back(static_cast<int64_t>(static_cast<int8_t>(Byte())));
            break;
          case Int32: o->values.emplace_back(static_cast<int64_t>(I32())); break;
          case Int64: o->values.emplace_back(Fixed<int64_t>()); break;
          default: throw Malformed{};
        }
      } else {
        o->values.push_back(Record(Byte(), depth + 1));
      }
    }
    return o;
  }

  std::string_view in_;
  std::size_t at_ = 0;
  int32_t rootId_ = 0;
  int count_ = 0;
  std::map<int32_t, std::shared_ptr<Object>> objects_;
  std::map<int32_t, std::string> strings_;
  std::map<int32_t, ClassInfo> classes_;
};

// Gives null when the name is absent, which differs from a member that is present but holds null.
// Arrays have no names, so a lookup in one finds nothing.
const Value* MemberOf(const Object& o, std::string_view name) {
  for (std::size_t i = 0; i < o.names.size() && i < o.values.size(); ++i) {
    if (o.names[i] == name) return &o.values[i];
  }
  return nullptr;
}
// Throws for an absent member and for anything that is not a plain number, references included.
// The value comes back in 64 bits and the callers narrow it to the field's width.
int64_t Number(const Object& o, std::string_view name) {
  const Value* v = MemberOf(o, name);
  const int64_t* n = v ? std::get_if<int64_t>(v) : nullptr;
  if (!n) throw Malformed{};
  return *n;
}
// An absent member throws, while one holding null gives nullopt.
std::optional<std::string> TextMember(const Reader& r, const Object& o, std::string_view name) {
  const Value* v = MemberOf(o, name);
  if (!v) throw Malformed{};
  if (const std::string* s = r.Text(*v)) return *s;
  return std::nullopt;
}

// Builds a line from a parsed object by member name. Every member looked up has to be present,
// though texts, the map and the map's pair array may be null; extra members are ignored.
Ptr<ChatResponse> ReadLine(const Reader& r, const Object& o) {
  if (o.cls != kLineClass) throw Malformed{};
  auto line = MakePtr<ChatResponse>();
  auto text = [&](std::string_view name) {
    std::optional<std::string> s = TextMember(r, o, name);
    // Null stays a null string instead of turning into an empty one, matching what TextValue
    // wrote.
    return s ? protocol::String(std::move(*s)) : protocol::String();
  };
  line->SetChatType(static_cast<int8_t>(Number(o, "_chatType")));
  line->SetContent(text("_content"));
  line->SetUser_id(static_cast<int32_t>(Number(o, "_user_id")));
  line->SetUser_name(text("_user_name"));
  line->SetIcon(static_cast<int32_t>(Number(o, "_icon")));
  line->SetLinkType(static_cast<int8_t>(Number(o, "_linkType")));
  line->SetLinkId(static_cast<int32_t>(Number(o, "_linkId")));
  line->SetLinkText(text("_linkText"));
  line->SetChatTime(Number(o, "_chatTime"));
  line->SetTo_user_id(static_cast<int32_t>(Number(o, "_to_user_id")));
  line->SetMsg_type(static_cast<int8_t>(Number(o, "_msg_type")));
  line->SetMsg_id(static_cast<int32_t>(Number(o, "_msg_id")));
  line->SetMsg_check_num(static_cast<int32_t>(Number(o, "_msg_check_num")));
  line->SetMsg_state(static_cast<int32_t>(Number(o, "_msg_state")));
  line->SetId(Number(o, "_id"));
  line->SetGotoCmd(text("_gotoCmd"));
  line->SetCabinetName(text("_cabinetName"));
  line->SetTitle_icon1(static_cast<int32_t>(Number(o, "_title_icon1")));
  line->SetTitle_icon2(static_cast<int32_t>(Number(o, "_title_icon2")));
  line->SetTitle_icon3(static_cast<int32_t>(Number(o, "_title_icon3")));
  line->SetAdd_friend_state(static_cast<int32_t>(Number(o, "_add_friend_state")));
  const Value* mapValue = MemberOf(o, "_titleMap");
  if (!mapValue) throw Malformed{};
  // For a null map the setter is not called and the line keeps its initial value. A map whose pair
  // array is null still becomes an empty map.
  if (std::shared_ptr<Object> map = r.Resolve(*mapValue)) {
    if (map->cls != kMapClass) throw Malformed{};
    auto titles = Map<int32_t, int32_t>::Make();
    const Value* pairs = MemberOf(*map, "KeyValuePairs");
    if (!pairs) throw Malformed{};
    if (std::shared_ptr<Object> array = r.Resolve(*pairs)) {
      for (const Value& element : array->values) {
        std::shared_ptr<Object> pair = r.Resolve(element);
        if (!pair || pair->cls != kPairClass) throw Malformed{};
        titles.Set(static_cast<int32_t>(Number(*pair, "key")),
                   static_cast<int32_t>(Number(*pair, "value")));
      }
    }
    line->SetTitleMap(titles);
  }
  // The set flags as stored, not as the setters above left them.
  const Value* setValue = MemberOf(o, "__isset");
  std::shared_ptr<Object> set = setValue ? r.Resolve(*setValue) : nullptr;
  if (!set || set->cls != kLineIssetClass) throw Malformed{};
  // Walks the same index pairing as WriteLine, and a missing flag throws through Number.
  for (int i = 0; i < static_cast<int>(LineFlags().size()); ++i) {
    *FlagOf(line->__isset, i) = Number(*set, LineFlags()[static_cast<std::size_t>(i)]) != 0;
  }
  return line;
}

}  // namespace

std::string ChatRecordCoder::Encode(const ChatAllResponse& record) {
  Writer w;
  w.Start();
  w.ClassHead(kRecordClass, false,
              {Prim("_chatType", SByte), Sys("_chatResponseList", kListClass),
               Cls("__isset", kRecordIssetClass)});
  w.Byte(static_cast<uint8_t>(record.ChatType()));
  const List<Ptr<ChatResponse>>& lines = record.ChatResponseList();
  if (!lines) {
    w.Byte(ObjectNull);
  } else {
    // The list is stored the way the .NET class holds it, as an item array, a size and a version
    // counter. The array is written inline and the two numbers must follow right after it.
    w.ClassHead(kListClass, true,
                {Sys("_items", std::string(kLineClass) + "[]"), Prim("_size", Int32),
                 Prim("_version", Int32)});
    w.Byte(ArraySingleObject);
    w.I32(w.NextId());
    w.I32(lines.Count());
    for (const Ptr<ChatResponse>& line : lines) {
      if (line) {
        WriteLine(w, *line);
      } else {
        // Null entries keep their place, so the element count above stays true and positions
        // survive the round trip.
        w.Byte(ObjectNull);
      }
    }
    w.I32(lines.Count());
    w.I32(0);
  }
  WriteFlags(w, kRecordIssetClass, {"chatResponseList"}, {record.__isset.chatResponseList});
  return w.Finish();
}

// Answers null for a payload over the limit, a stream that breaks the format, or classes other
// than the expected ones. The record is returned only once complete, so callers never see one half
// filled.
Ptr<ChatAllResponse> ChatRecordCoder::Decode(std::string_view bytes) {
  if (bytes.size() > kMaxPayload) return nullptr;
  try {
    Reader r(bytes);
    std::shared_ptr<Object> root = r.Root();
    if (!root || root->cls != kRecordClass) return nullptr;
    auto record = MakePtr<ChatAllResponse>();
    record->SetChatType(static_cast<int8_t>(Number(*root, "_chatType")));
    const Value* listValue = MemberOf(*root, "_chatResponseList");
    // A missing member is refused, whereas one holding null is accepted and leaves the record's
    // list untouched.
    if (!listValue) return nullptr;
    if (std::shared_ptr<Object> list = r.Resolve(*listValue)) {
      if (list->cls != kListClass) return nullptr;
      const int64_t size = Number(*list, "_size");
      const Value* itemsValue = MemberOf(*list, "_items");
      std::shared_ptr<Object> items = itemsValue ? r.Resolve(*itemsValue) : nullptr;
      // The item array may be longer than the list, since .NET lists keep spare capacity: with 4
      // items and a size of 3, the last is ignored. A size beyond the array is refused before the
      // loop indexes into it.
      if (!items || size < 0 || size > static_cast<int64_t>(items->values.size())) return nullptr;
      auto lines = List<Ptr<ChatResponse>>::Make();
      for (int64_t i = 0; i < size; ++i) {
        std::shared_ptr<Object> line = r.Resolve(items->values[static_cast<std::size_t>(i)]);
        lines.Add(line ? ReadLine(r, *line) : nullptr);
      }
      record->SetChatResponseList(lines);
    }
    const Value* setValue = MemberOf(*root, "__isset");
    std::shared_ptr<Object> set = setValue ? r.Resolve(*setValue) : nullptr;
    if (!set || set->cls != kRecordIssetClass) return nullptr;
    // Comes after the list setter so that the stored flag has the last word.
    record->__isset.chatResponseList = Number(*set, "chatResponseList") != 0;
    return record;
  } catch (const Malformed&) {
    return nullptr;
  }
}

}  // namespace vt::chat
