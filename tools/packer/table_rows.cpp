/*
 * Reads one YAML file per call, checks it and folds it into a root record kept per table name,
 * then returns that table serialized whole. A file with `record:` goes through the field-by-field
 * merge, while the others go through the checks on their rows. Both paths build JSON from YAML,
 * read it into a fresh record with RecordJson, and swap that record in as the table's root.
 * Because roots and seen ids stay in `tables_` between calls, one TableRows object must handle the
 * files that are to be merged, and the order of files can matter.
 */
#include "table_rows.h"

#include <yaml-cpp/yaml.h>
#include <nlohmann/json.hpp>

#include "engine/platform/file_io.h"
#include "protocol/config/guide_tables.h"
#include "protocol/config/screen_config.h"
#include "protocol/runtime/descriptor.h"
#include "protocol/runtime/protocol_error.h"
#include "protocol/runtime/record_codec.h"
#include "protocol/runtime/record_json.h"
#include "protocol/runtime/records.h"
#include "protocol/runtime/t_base.h"

namespace vt::packer {
namespace {

int LineOfNode(const YAML::Node& node) {
  return node.Mark().is_null() ? 0 : node.Mark().line + 1;
}

// YAML values as JSON: numbers and booleans where the text reads as one, text otherwise.
nlohmann::json ToJson(const YAML::Node& node) {
  if (node.IsSequence()) {
    nlohmann::json array = nlohmann::json::array();
    for (const auto& item : node) array.push_back(ToJson(item));
    return array;
  }
  if (node.IsMap()) {
    nlohmann::json object = nlohmann::json::object();
    for (const auto& entry : node) object[entry.first.as<std::string>("")] = ToJson(entry.second);
    return object;
  }
  // Neither list, map nor scalar leaves an empty or undefined node, which becomes JSON null.
  if (!node.IsScalar()) return nullptr;
  const std::string& text = node.Scalar();
  if (node.Tag() != "!") {  // quoted text stays text
    long long integer = 0;
    double real = 0;
    bool flag = false;
    // The order of the attempts matters: `90` also reads as a double, so integers go first to stay
    // whole, and `1.5` falls through to the second attempt.
    if (YAML::convert<long long>::decode(node, integer)) return integer;
    if (YAML::convert<double>::decode(node, real)) return real;
    if (YAML::convert<bool>::decode(node, flag)) return flag;
  }
  return text;
}

// The same with the entries of maps in the order the file gives them.
nlohmann::ordered_json OrderedJson(const YAML::Node& node) {
  if (node.IsSequence()) {
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (const auto& item : node) array.push_back(OrderedJson(item));
    return array;
  }
  if (node.IsMap()) {
    nlohmann::ordered_json object = nlohmann::ordered_json::object();
    for (const auto& entry : node)
      object[entry.first.as<std::string>("")] = OrderedJson(entry.second);
    return object;
  }
  // A scalar follows the typing rules of ToJson; dumping and parsing it again carries the value
  // over to the other JSON type.
  return nlohmann::ordered_json::parse(ToJson(node).dump());
}

// The root's field that holds the rows: the first list or map of records.
const protocol::FieldDescriptor* RowsField(const protocol::RecordDescriptor& root) {
  for (const protocol::FieldDescriptor& field : root.fields) {
    const protocol::TypeDescriptor* type = field.type;
    // Lists or maps of plain values are passed over, so a root that has only those yields null and
    // its files must use `record:`.
    if ((type->kind == protocol::TypeKind::List || type->kind == protocol::TypeKind::Map) &&
        type->item != nullptr && type->item->kind == protocol::TypeKind::Struct) {
      return &field;
    }
  }
  return nullptr;
}

// The record class whose name, after its package, is `name`.
const protocol::RecordClass* FindRecordClass(std::string_view name) {
  // The comparison takes the text after the last dot: `a.b.GuideItemList` matches `GuideItemList`,
  // and a name without a dot is compared whole. The first match wins.
  if (name.empty()) return nullptr;
  for (const protocol::RecordClass& row : protocol::MessageRecordClasses()) {
    std::string_view full = row.full_name;
    std::size_t dot = full.rfind('.');
    if ((dot == std::string_view::npos ? full : full.substr(dot + 1)) == name) return &row;
  }
  return nullptr;
}

template <class T>
Ptr<protocol::TBase> MakeRoot() {
  return MakePtr<T>();
}

}  // namespace

TableRows::TableRows() {
  AddTable("ScenePrefabItemList", &MakeRoot<data::ScenePrefabItemList>);
  AddTable("GuideItemList", &MakeRoot<data::GuideItemList>);
}

void TableRows::AddTable(const std::string& name, Factory make) {
  // Adding a name again replaces only its factory; rows already merged and ids already seen under
  // it remain.
  tables_[name].make = std::move(make);
}

std::map<std::string, std::string> TableRows::operator()(const std::filesystem::path& file,
                                                         ContentErrors& errors) {
  std::string where = file.generic_string();
  YAML::Node document;
  try {
    document = YAML::Load(engine::ReadWholeTextFile(file).value_or(""));
  } catch (const YAML::Exception& fault) {
    errors.Add(where, fault.mark.line + 1, "{}", fault.msg);
    return {};
  }
  const YAML::Node tableNode = document["table"];
  std::string className = tableNode ? tableNode.as<std::string>("") : "";
  // `as:` writes a record of the class under another table name (the maps, one table each).
  const YAML::Node asNode = document["as"];
  std::string name = asNode ? asNode.as<std::string>("") : className;
  auto found = tables_.find(name);
  if (found == tables_.end()) {
    // The class is looked up by `table:` but registered under `name`. With `table: X` and `as: Y`,
    // entry Y makes records of class X and is written as table Y. Once Y is registered, later
    // files find it directly and their `table:` is not consulted.
    if (const protocol::RecordClass* row = FindRecordClass(className)) {
      AddTable(name, [row] { return row->descriptor().create(); });
      found = tables_.find(name);
    }
  }
  if (found == tables_.end() || found->second.make == nullptr) {
    errors.Add(where, tableNode ? LineOfNode(tableNode) : 1, "unknown table '{}'", name);
    return {};
  }
  Table& table = found->second;
  // The root is made on the first file of the table and carries the merged content into later
  // calls.
  if (!table.root) table.root = table.make();
  // This comes before the look at `rows:`, so a file that has both keys is handled as a record and
  // its rows are not read.
  if (const YAML::Node record = document["record"]) {
    return MergeRecord(name, table, record, where, errors);
  }
  const protocol::FieldDescriptor* rowsField = RowsField(table.root->Descriptor());
  if (rowsField == nullptr) {
    errors.Add(where, LineOfNode(tableNode), "table '{}' holds no rows", name);
    return {};
  }
  const protocol::RecordDescriptor& item = rowsField->type->item->record();
  const protocol::FieldDescriptor& idField = item.fields.front();
  const bool keyed = rowsField->type->kind == protocol::TypeKind::Map;

  const YAML::Node rows = document["rows"];
  if (!rows || !rows.IsSequence()) {
    errors.Add(where, LineOfNode(document), "a rows file needs 'rows:', a list of rows");
    return {};
  }
  // Rows are gathered in the shape of the root's field: an object by id for a map, an array for a
  // list.
  nlohmann::json added = keyed ? nlohmann::json::object() : nlohmann::json::array();
  for (const YAML::Node& row : rows) {
    int line = LineOfNode(row);
    if (!row.IsMap()) {
      errors.Add(where, line, "a row is a map of fields");
      continue;
    }
    // An unknown field only marks the row, so that its other unknown fields and a repeated id are
    // reported in the same run.
    bool sound = true;
    for (const auto& entry : row) {
      std::string field = entry.first.as<std::string>("");
      bool known = std::any_of(item.fields.begin(), item.fields.end(),
                               [&](const auto& f) { return f.wire_name == field; });
      if (!known) {
        errors.Add(where, LineOfNode(entry.first), "unknown field '{}' of {}", field, item.name);
        sound = false;
      }
    }
    const YAML::Node idNode = row[std::string(idField.wire_name)];
    if (!idNode) {
      errors.Add(where, line, "a row of {} needs its '{}'", name, idField.wire_name);
      continue;
    }
    std::string id = idNode.as<std::string>("");
    std::string here = fmt::format("{}:{}", where, line);
    // The id is claimed before the row's values are tried, so a row dropped further down still
    // holds its id, and a later row with it is reported as repeated.
    if (auto [at, fresh] = table.seen.emplace(id, here); !fresh) {
      errors.Add(where, line, "repeated id {} (also {})", id, at->second);
      continue;
    }
    if (!sound) continue;
    nlohmann::json values = ToJson(row);
    // Each row alone first, so that a value that does not fit its field names its own line.
    nlohmann::json one =
        keyed ? nlohmann::json::object({{id, values}}) : nlohmann::json::array({values});
    try {
      // The probe is thrown away after the read; a row that fails here leaves the table's root
      // untouched.
      Ptr<protocol::TBase> probe = table.make();
      protocol::RecordJson::Read(nlohmann::json({{rowsField->wire_name, one}}).dump(), *probe);
    } catch (const std::exception& fault) {
      errors.Add(where, line, "{}", fault.what());
      continue;
    }
    if (keyed) {
      added[id] = values;
    } else {
      added.push_back(values);
    }
  }
  // The rows so far, with this file's, as one root record.
  nlohmann::json merged = nlohmann::json::parse(
      protocol::RecordJson::GetProperty(*table.root, rowsField->property_name), nullptr, false);
  // Text that does not parse, or a null property, counts as no rows so far.
  if (merged.is_discarded() || merged.is_null()) {
    merged = keyed ? nlohmann::json::object() : nlohmann::json::array();
  }
  if (keyed) {
    // Ids in `added` passed the check against `seen`, which covers earlier files too.
    merged.update(added);
  } else {
    for (auto& value : added) merged.push_back(value);
  }
  Ptr<protocol::TBase> root = table.make();
  protocol::RecordJson::Read(nlohmann::json({{rowsField->wire_name, merged}}).dump(), *root);
  // Replaced only after the read has succeeded; if it throws, the exception leaves this call and
  // the earlier rows stay in place.
  table.root = root;
  // Rows with faults are left out but do not hold back the table: it is returned with the
  // remaining rows, and the caller learns of the faults from `errors`.
  return {{kTablePath + name, protocol::RecordCodec::Serialize(*root)}};
}

std::map<std::string, std::string> TableRows::MergeRecord(const std::string& name, Table& table,
                                                          const YAML::Node& record,
                                                          const std::string& where,
                                                          ContentErrors& errors) {
  if (!record.IsMap()) {
    errors.Add(where, LineOfNode(record), "'record:' is a map of the table's fields");
    return {};
  }
  const protocol::RecordDescriptor& descriptor = table.root->Descriptor();
  // Ordered, so that a map keeps the order its entries were given in (the channels of the
  // chat, in the order their buttons stand); keyed by property name, as the record writes.
  nlohmann::ordered_json merged =
      nlohmann::ordered_json::parse(protocol::RecordJson::Write(*table.root));
  bool sound = true;
  for (const auto& entry : record) {
    std::string field = entry.first.as<std::string>("");
    auto known = std::find_if(descriptor.fields.begin(), descriptor.fields.end(),
                              [&](const auto& f) { return f.wire_name == field; });
    if (known == descriptor.fields.end()) {
      errors.Add(where, LineOfNode(entry.first), "unknown field '{}' of {}", field, name);
      sound = false;
      continue;
    }
    nlohmann::ordered_json value = OrderedJson(entry.second);
    // Fields are matched by wire name but stored by property name. The reference is taken anew for
    // each entry, since adding a key to ordered JSON can move the others.
    nlohmann::ordered_json& into = merged[std::string(known->property_name)];
    // Numbers, texts and lists replace what an earlier file gave, so the last file wins. A map
    // that is the first for its field is also taken whole, as there is no object to join yet.
    if (!value.is_object() || !into.is_object()) {
      into = value;
      continue;
    }
    // Maps of the record join those of other files; an entry given twice is a fault.
    for (auto& [key, item] : value.items()) {
      // With {50011: ...} merged already, a file giving {50012: ...} leaves both keys, while one
      // giving 50011 again is a fault. The line reported is that of the whole map, because the
      // JSON keeps no positions for single keys.
      if (into.contains(key)) {
        errors.Add(where, LineOfNode(entry.second), "repeated key {} of {}.{}", key, name, field);
        sound = false;
        continue;
      }
      into[key] = item;
    }
  }
  // Unlike a rows file, a record with one bad field or key is dropped whole and changes nothing in
  // the table.
  if (!sound) return {};
  Ptr<protocol::TBase> root = table.make();
  try {
    protocol::RecordJson::Read(merged.dump(), *root);
  } catch (const std::exception& fault) {
    errors.Add(where, LineOfNode(record), "{}", fault.what());
    return {};
  }
  // Stored before serializing, so that a record still lacking required fields is kept for the next
  // file to complete.
  table.root = root;
  // Written once some file has given the record's required fields (its version).
  try {
    return {{kTablePath + name, protocol::RecordCodec::Serialize(*root)}};
  } catch (const protocol::ProtocolError&) {
    // No fault is added here; this file simply yields no output for the table.
    return {};
  }
}

}  // namespace vt::packer
