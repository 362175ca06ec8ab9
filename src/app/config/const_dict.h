#pragma once

#include "app/config/i_const_data.h"
#include "core/singletons/vt_singleton.h"
#include "protocol/config/const_dict.h"

namespace vt::app {

// The constant dictionary: the one configuration file of the client's texts and tunable numbers,
// looked up by id from nearly every screen. Loaded when the singleton is made and again on every
// reset (picking up a file downloaded since); every look-up that finds no record tries to load
// it first, so a look-up made while the file is loading (the table index reads a constant on
// its way) runs a complete nested load of its own.
class ConstDict final : public core::VTSingleton<ConstDict>, public IConstData {
 public:
  static constexpr const char* _VersionName = "ConstStringDict";

  void OnSingletonInit() override;
  void OnSingletonReset() override;

  std::string Get(int32_t id) override;
  List<String> GetStringList(int32_t id) override;
  String GetStringListValue(int32_t id, int32_t index) override;
  Map<int32_t, String> GetStringDict(int32_t id) override;
  String GetStringDictValue(int32_t id, int32_t key) override;
  List<int32_t> GetI32List(int32_t id) override;
  int32_t GetI32ListValue(int32_t id, int32_t index, int32_t defaultValue) override;
  Map<int32_t, int32_t> GetI32Dict(int32_t id) override;
  int32_t GetI32DictValue(int32_t id, int32_t key, int32_t defaultValue) override;
  Map<int32_t, int64_t> GetI64Dict(int32_t id) override;
  int64_t GetI64DictValue(int32_t id, int32_t key, int64_t defaultValue) override;
  int32_t GetI32(int32_t id, int32_t defaultValue = 0) override;

  List<String> GetArray(int32_t id) { return GetStringList(id); }
  Map<int32_t, String> GetDict(int32_t id) { return GetStringDict(id); }

  const Ptr<data::ConstStringDict>& Data() const { return data; }

 private:
  // The record, loading it first when none is held.
  Ptr<data::ConstStringDict> Record();
  void Load();

  Ptr<data::ConstStringDict> data;
};

}  // namespace vt::app

// The singleton's code is compiled once, in const_dict.cpp, rather than in every source that
// calls it.
extern template class vt::core::VTSingleton<vt::app::ConstDict>;
