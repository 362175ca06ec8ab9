// The constant dictionary: the client's texts and tunable numbers by id.

namespace * com.vantory.data
namespace py vtq.config.const_dict

/** Root record of the constant dictionary file: one map per kind of value. */
struct ConstStringDict {
  1: required string version
  /** Single texts by id. */
  2: optional map<i32, string> strDicts
  /** Text lists by id. */
  3: optional map<i32, list<string>> strLDicts
  /** Text dictionaries by id. */
  4: optional map<i32, map<i32, string>> strDDicts
  /** Integer lists by id. */
  5: optional map<i32, list<i32>> i32LDicts
  /** Integer dictionaries by id. */
  6: optional map<i32, map<i32, i32>> i32DDicts
  /** Single integers by id. */
  7: optional map<i32, i32> i32Dicts
  /** 64-bit integer dictionaries by id. */
  8: optional map<i32, map<i32, i64>> i64DDicts
}
