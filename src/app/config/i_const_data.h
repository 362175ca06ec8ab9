#pragma once

#include <cstdint>
#include <string>

#include "base/list.h"
#include "base/map.h"
#include "core/services/i_service.h"
#include "protocol/runtime/nullable_string.h"

namespace vt::app {

// The constant-data service: texts and tunable numbers of the client by integer id. Look-ups
// never fail: a missing id answers an empty text, null or the caller's default. Collections
// handed out are the dictionary's own; callers share them and must not change them.
class IConstData : public core::IService {
 public:
  using String = protocol::String;

  virtual std::string Get(int32_t id) = 0;
  virtual List<String> GetStringList(int32_t id) = 0;
  virtual String GetStringListValue(int32_t id, int32_t index) = 0;
  virtual Map<int32_t, String> GetStringDict(int32_t id) = 0;
  virtual String GetStringDictValue(int32_t id, int32_t key) = 0;
  virtual List<int32_t> GetI32List(int32_t id) = 0;
  virtual int32_t GetI32ListValue(int32_t id, int32_t index, int32_t defaultValue) = 0;
  virtual Map<int32_t, int32_t> GetI32Dict(int32_t id) = 0;
  virtual int32_t GetI32DictValue(int32_t id, int32_t key, int32_t defaultValue) = 0;
  virtual Map<int32_t, int64_t> GetI64Dict(int32_t id) = 0;
  virtual int64_t GetI64DictValue(int32_t id, int32_t key, int64_t defaultValue) = 0;
  virtual int32_t GetI32(int32_t id, int32_t defaultValue) = 0;
};

}  // namespace vt::app
