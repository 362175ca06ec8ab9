/*
 * Holds one loaded record and answers look-ups by id from its maps. Each look-up goes through
 * Record, which loads on demand, then checks that the wanted map is present, and finally falls
 * back to an empty text, null or the caller's default. The methods that fetch a single value build
 * on those that return the whole list or map.
 */
#include "app/config/const_dict.h"

#include "core/services/vt_services.h"
#include "core/tables/thrift_data_manager.h"

namespace vt::app {

void ConstDict::OnSingletonInit() {
  VTSingleton<ConstDict>::OnSingletonInit();
  Load();
}

void ConstDict::OnSingletonReset() {
  VTSingleton<ConstDict>::OnSingletonReset();
  // Replaced without unloading first: holders of the old collections keep them.
  Load();
}

void ConstDict::Load() {
  // Read straight from the table loader, not through the constant-data service.
  if (!core::VTServices::Find<core::IThriftDataLoad>()) {
    data = nullptr;
    return;
  }
  // A corrupt built-in copy throws here and leaves the record held before.
  data = core::LoadTable<data::ConstStringDict>(_VersionName);
}

Ptr<data::ConstStringDict> ConstDict::Record() {
  // While no record can be had, this load is attempted on every look-up.
  if (!data) Load();
  return data;
}

std::string ConstDict::Get(int32_t id) {
  // The reference keeps the returned pointer alive to the end of the look-up, so a reload that
  // replaces `data` in between does not take the record away.
  const auto& record = Record();
  // `__isset` is Thrift's mark for fields that were present in the data that was read.
  if (!record || !record->__isset.strDicts) return "";
  const Map<int32_t, String> map = record->StrDicts();
  if (!map) return "";
  const String* text = map.Find(id);
  return text ? text->Str() : "";
}

List<IConstData::String> ConstDict::GetStringList(int32_t id) {
  const auto& record = Record();
  if (!record || !record->__isset.strLDicts) return nullptr;
  const auto map = record->StrLDicts();
  return map ? map.Get(id) : nullptr;
}

IConstData::String ConstDict::GetStringListValue(int32_t id, int32_t index) {
  List<String> list = GetStringList(id);
  // Valid indexes run from 0 to Count() - 1: in a list of 3, index 3 answers null, as does -1.
  if (!list || index < 0 || index >= list.Count()) return nullptr;
  return list[index];
}

Map<int32_t, IConstData::String> ConstDict::GetStringDict(int32_t id) {
  const auto& record = Record();
  if (!record || !record->__isset.strDDicts) return nullptr;
  const auto map = record->StrDDicts();
  return map ? map.Get(id) : nullptr;
}

IConstData::String ConstDict::GetStringDictValue(int32_t id, int32_t key) {
  Map<int32_t, String> dict = GetStringDict(id);
  if (!dict) return nullptr;
  // A missing key answers null, the same as a missing dictionary, so callers cannot tell the two
  // apart.
  return dict.Get(key, nullptr);
}

List<int32_t> ConstDict::GetI32List(int32_t id) {
  const auto& record = Record();
  if (!record || !record->__isset.i32LDicts) return nullptr;
  const auto map = record->I32LDicts();
  return map ? map.Get(id) : nullptr;
}

int32_t ConstDict::GetI32ListValue(int32_t id, int32_t index, int32_t defaultValue) {
  List<int32_t> list = GetI32List(id);
  // A missing list, a negative index and one past the end all give the caller's default.
  if (!list || index < 0 || index >= list.Count()) return defaultValue;
  return list[index];
}

Map<int32_t, int32_t> ConstDict::GetI32Dict(int32_t id) {
  const auto& record = Record();
  if (!record || !record->__isset.i32DDicts) return nullptr;
  const auto map = record->I32DDicts();
  return map ? map.Get(id) : nullptr;
}

int32_t ConstDict::GetI32DictValue(int32_t id, int32_t key, int32_t defaultValue) {
  Map<int32_t, int32_t> dict = GetI32Dict(id);
  if (!dict) return defaultValue;
  return dict.Get(key, defaultValue);
}

Map<int32_t, int64_t> ConstDict::GetI64Dict(int32_t id) {
  const auto& record = Record();
  if (!record || !record->__isset.i64DDicts) return nullptr;
  const auto map = record->I64DDicts();
  return map ? map.Get(id) : nullptr;
}

int64_t ConstDict::GetI64DictValue(int32_t id, int32_t key, int64_t defaultValue) {
  // A 64-bit value may be stored in either kind of map: the 64-bit one wins when it has the id.
  if (Map<int32_t, int64_t> wide = GetI64Dict(id)) return wide.Get(key, defaultValue);
  // Reached only when the 64-bit maps lack the id. If they have the id but not the key, the
  // default is returned without a look here.
  Map<int32_t, int32_t> narrow = GetI32Dict(id);
  if (!narrow) return defaultValue;
  const int32_t* value = narrow.Find(key);
  // Find tells a stored 0 from a missing key, so a real 0 is widened and returned instead of the
  // default.
  return value ? static_cast<int64_t>(*value) : defaultValue;
}

int32_t ConstDict::GetI32(int32_t id, int32_t defaultValue) {
  const auto& record = Record();
  if (!record || !record->__isset.i32Dicts) return defaultValue;
  const auto map = record->I32Dicts();
  return map ? map.Get(id, defaultValue) : defaultValue;
}

}  // namespace vt::app

// The one instantiation that the header's `extern template` refers to; without it the singleton's
// code would be missing at link time.
template class vt::core::VTSingleton<vt::app::ConstDict>;
