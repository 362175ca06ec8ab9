#pragma once

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "base/callback.h"
#include "base/list.h"
#include "base/map.h"
#include "base/ptr.h"

namespace vt::messages {
class UpdatePlayerAttributeResponse;
class UpdateGeneralAttributeResponse;
}  // namespace vt::messages

namespace vt::app {

// Player and general attributes as the server sends them: one value per attribute id, and for
// values that outgrew 32 bits a second, 64-bit form under the negated id. These operations merge
// the two forms so that callers see one entry per id, and read a value with the type asked for.
// They share scratch collections: main thread only, not re-entrant.
class PlayerData {
 public:
  using GeneralAttribute = Ptr<messages::UpdateGeneralAttributeResponse>;
  using PlayerAttribute = Ptr<messages::UpdatePlayerAttributeResponse>;
  using OnMerged = Callback<void(int32_t generalId, const GeneralAttribute& record)>;

  // Merges a general's 32-bit table with its 64-bit one and reports every merged attribute as a
  // new record of general `generalId`. A value that does not fit in 32 bits is reported in its
  // 64-bit form rather than cut short.
  static void GeneralI32ToI64(int32_t generalId, const Map<int8_t, int32_t>& oldDict,
                              const Map<int8_t, int64_t>& newDict, const OnMerged& onCall);
  // The same merge into a new table.
  static void GeneralI32ToI64(const Map<int8_t, int32_t>& oldDict,
                              const Map<int8_t, int64_t>& newDict,
                              Map<int8_t, int64_t>& combineDict);
  // Merges a server list of general attributes: the 64-bit form under a negative id moves into
  // the first record of its positive id; the first record of an id wins.
  static List<GeneralAttribute> GeneralI32ToI64(const List<GeneralAttribute>& serverDatas);

  // The value of one attribute as `T` (int32_t, int64_t, std::string, List<int32_t>,
  // Map<int32_t, int32_t>), or the default of `T` when it is missing or of another kind. A 64-bit
  // form beside the 32-bit one replaces it in the list itself.
  template <class T>
  static T GetAttributeValue(const List<PlayerAttribute>& attributes, int32_t attributeId) {
    return Cast<T>(ConvertAttributeValue(PrepareAttributes(attributes, attributeId), attributeId));
  }
  template <class T>
  static T GetAttributeValue(const List<GeneralAttribute>& attributes, int32_t attributeId) {
    return Cast<T>(ConvertAttributeValue(PrepareAttributes(attributes, attributeId), attributeId));
  }

  static std::any ConvertAttributeValue(const List<PlayerAttribute>& attributes,
                                        int32_t attributeId);
  static std::any ConvertAttributeValue(const List<GeneralAttribute>& attributes,
                                        int32_t attributeId);

 private:
  template <class T>
  static T Cast(const std::any& value) {
    const T* typed = std::any_cast<T>(&value);
    return typed ? *typed : T();
  }
  static List<PlayerAttribute> PrepareAttributes(const List<PlayerAttribute>& attributes,
                                                 int32_t attributeId);
  static List<GeneralAttribute> PrepareAttributes(const List<GeneralAttribute>& attributes,
                                                  int32_t attributeId);

  static inline std::vector<std::pair<int8_t, int64_t>> s_combineDict;
  static inline std::vector<int8_t> s_upTypeList;
  static inline std::vector<int8_t> s_deleteList;
  static inline Map<int32_t, List<GeneralAttribute>> _tempDict;
};

}  // namespace vt::app
