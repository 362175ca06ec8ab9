#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "base/ptr.h"
#include "content_errors.h"

namespace YAML {
class Node;
}

namespace vt::protocol {
class TBase;
}

namespace vt::packer {

// Turns `*.rows.yaml` files into the client's configuration tables:
//
//   table: ScenePrefabItemList
//   rows:
//     - {id: 50002, level: 90, cacheInMemory: 2}
//
// Each row is one item record of the table (fields by their names in the record definition, the
// first field the row's id); the rows of every file that names a table are merged into one root
// record, written in the binary protocol under "Configure/thrift/<table>", where the client's
// table look-up finds its built-in copy. An unknown table or field, a row without its id and an
// id given twice (in any file) are faults with file and line.
//
// A table whose root holds no rows (the constant dictionary) is written as one record instead:
//
//   table: ConstStringDict
//   record:
//     strDicts: {50011: "The server is closed."}
//
// The maps of every file's record are merged; a key given twice is a fault.
class TableRows {
 public:
  using Factory = std::function<Ptr<protocol::TBase>()>;

  TableRows();
  // Adds a table the packer knows how to write. Any other table is the record class of that
  // short name among the client's record classes.
  void AddTable(const std::string& name, Factory make);

  // The handler of one rows file: the table files it changes (relative path -> bytes), each the
  // whole table as merged so far, so that a later file's output replaces an earlier one's.
  std::map<std::string, std::string> operator()(const std::filesystem::path& file,
                                                ContentErrors& errors);

  static constexpr const char* kTablePath = "Configure/thrift/";

 private:
  struct Table {
    Factory make = nullptr;
    Ptr<protocol::TBase> root;
    std::map<std::string, std::string> seen;  // row id -> "file:line" of its first row
  };
  std::map<std::string, std::string> MergeRecord(const std::string& name, Table& table,
                                                 const YAML::Node& record, const std::string& where,
                                                 ContentErrors& errors);

  std::map<std::string, Table> tables_;
};

}  // namespace vt::packer
