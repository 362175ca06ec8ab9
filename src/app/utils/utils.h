#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <glm/vec4.hpp>

#include "base/format.h"
#include "base/list.h"
#include "base/map.h"
#include "base/numbers.h"
#include "base/ptr.h"
#include "base/ref.h"

namespace vt::app {

namespace GenericType {
// One key-value pair of a dictionary turned into a list.
template <class K, class V>
struct DictToList {
  DictToList(K key, V value) : k(std::move(key)), v(std::move(value)) {}
  K k;
  V v;
};
}  // namespace GenericType

enum class GameColorEnum : int32_t { Mine = 0, Other = 1, Friend = 2, Gray = 3, _8FE8E8 = 4 };

// The look of a label that the helpers grey out and restore; the widget kit's label fills it.
class ILabelLook {
 public:
  virtual ~ILabelLook() = default;
  virtual bool GradientOn() const = 0;
  virtual void SetGradient(bool on) = 0;
  virtual void SetColor(const glm::vec4& color) = 0;
  virtual glm::vec4 ConfigColor() const = 0;
};

// The client's general helpers: durations, large numbers and sizes as text, templated texts,
// vertical text, integer lists, player name colours, random choices and collection conversions.
// Texts of units and dates come from the constant dictionary (ids below). Main thread only.
class Utils {
 public:
  enum class CalendarBySecond : int32_t { None = -1, Second = 0, Miunte = 1, Hour = 2, Day = 3 };

  static constexpr int32_t kDayText = 7003;
  static constexpr int32_t kHourText = 7004;
  static constexpr int32_t kMinuteText = 7005;
  static constexpr int32_t kSecondText = 7006;
  static constexpr int32_t kDatePattern = 7007;
  static constexpr int32_t kUnitWords = 400;
  static constexpr int32_t kUnitDecimals = 401;
  static constexpr int32_t kTenThousandsWord = 11460;
  static constexpr int32_t kHundredMillionsWord = 11461;

  static constexpr std::string_view S_KB = "{0}KB";
  static constexpr std::string_view S_MB = "{0}MB";
  static constexpr std::string_view S_GB = "{0}GB";
  static constexpr std::string_view randChars = "abcdefghijklmnopqrstuvwxyz0123456789";
  static constexpr int64_t KB = 1024;
  static constexpr int64_t MB = 1048576;
  static constexpr int64_t GB = 1073741824;

  // Time.
  static std::string GetTimeHHMMSS(int32_t duration, bool keepHour = false, int32_t minDay = 1,
                                   bool isNeglectDay = false);
  static std::string GetTimeMMSS(int32_t duration);
  static std::string GetTimeResidue(int32_t time, bool ignoreSecond = true);
  static CalendarBySecond GetTimeResidueUnit(int32_t time);
  static std::string GetTimeDDHH(int64_t milliSeconds);
  static std::string GetTimeDDHHMMSS(int64_t milliSeconds);
  static int32_t GetCalendarBySecond(int32_t totalSecond, CalendarBySecond calendarType);
  static std::string GetCalendar(int64_t serverTime);
  static int64_t GetUnixTime();
  static int64_t GetTimeSpan(int64_t serverTime);
  static int64_t GetTimeSpanReverse(int64_t serverTime);

  // Numbers and texts.
  template <class T>
    requires std::is_arithmetic_v<T>
  static std::string GetValString(T value, int64_t minVal = 99999) {
    return ValString(ToInt64(value), FormatValue(FormatArg(value)), minVal);
  }
  template <class T>
    requires std::is_arithmetic_v<T>
  static std::string GetValString_ob(T value, int64_t minVal = 99999) {
    return ValStringFixed(ToInt64(value), FormatValue(FormatArg(value)), minVal);
  }
  static std::string GetFileSize(int64_t length);
  static void ParseString(std::string_view desc, List<std::string>& sList);
  // Null (nothing) for a blank text.
  static std::optional<std::string> VerticalText(std::string_view txt, int32_t dimensionX,
                                                 int32_t dimensionY);
  // Without `clone` the one shared list is refilled and returned: use it before the next call.
  static List<int32_t> StringToIntList(std::string_view content, bool clone = false,
                                       char symbol = ';');
  static bool IsMine(int64_t uId);

  // Colours.
  static glm::vec4 GetGameColor(GameColorEnum colorEnum);
  static glm::vec4 GetMineNameColor();
  static glm::vec4 GetOtherNameColor();
  static glm::vec4 GetFriendNameColor();
  static glm::vec4 GetGrayColor();
  static void SetLabelGray(ILabelLook* lb);
  static void SetLabelNomal(ILabelLook* lb);
  // "RRGGBB" or "RRGGBBAA"; white for anything else.
  static glm::vec4 ParseColor(std::string_view hex);

  // Random choices from the class's own generator (`GetRandF` and `GetFilterRand` draw from the
  // engine's source).
  static int32_t GetRand(int32_t min, int32_t max);
  template <class T>
  static T GetRand(const List<T>& list) {
    if (list.IsNull() || list.Empty()) return T();
    if (list.Count() == 1) return list[0];
    return list[GetRand(0, list.Count() - 1)];
  }
  static float GetRandF(float min, float max);
  // A random element other than `*t` (any element when `t` is null).
  template <class T>
  static T GetFilterRand(const List<T>& list, const T* t) {
    return FilterRand(list, t == nullptr, [t](const T& item) { return !(item == *t); });
  }
  // A random element not in `ts` (any element when `ts` is null or empty).
  template <class T>
  static T GetFilterRand(const List<T>& list, const List<T>& ts) {
    bool any = ts.IsNull() || ts.Empty();
    return FilterRand(list, any, [&ts](const T& item) { return !ts.Contains(item); });
  }
  // Swaps each position but the last with one drawn over the whole list.
  template <class T>
  static void Shuffle(List<T>& mList) {
    if (mList.IsNull() || mList.Count() < 2) return;
    int32_t count = mList.Count();
    for (int32_t i = 0; i < count - 1; ++i) std::swap(mList[i], mList[GetRand(0, count - 1)]);
  }
  static std::string GetRandString(int32_t min, int32_t max, bool containsNumeric = true);
  static void SeedRandom(uint64_t seed);

  // Collections.
  template <class K, class V>
  static List<V> DictValueToList(const Map<K, V>& dict) {
    if (dict.IsNull()) return nullptr;
    return List<V>(dict.Values());
  }
  template <class K, class V>
  static List<GenericType::DictToList<K, V>> DictToList(const Map<K, V>& dict) {
    auto list = List<GenericType::DictToList<K, V>>::Make();
    DictToListRef(dict, list);
    return list;
  }
  template <class K, class V>
  static void DictToListRef(const Map<K, V>& dict, List<GenericType::DictToList<K, V>>& list) {
    if (list.IsNull()) list = List<GenericType::DictToList<K, V>>::Make();
    if (dict.IsNull()) return;
    for (const auto& [key, value] : dict) list.Add(GenericType::DictToList<K, V>(key, value));
  }
  // Code 1 ascending, 2 descending, anything else the source order.
  template <class T>
  static Map<int8_t, T> SortedDictionary(const Map<int8_t, T>& attributesMap, int32_t code = 1) {
    auto sorted = Map<int8_t, T>::Make();
    if (attributesMap.IsNull()) return sorted;
    std::vector<int8_t> keys = attributesMap.Keys();
    if (code == 1) std::sort(keys.begin(), keys.end());
    if (code == 2) std::sort(keys.begin(), keys.end(), std::greater<int8_t>());
    for (int8_t key : keys) {
      if (const T* value = attributesMap.Find(key)) sorted.Set(key, *value);
    }
    return sorted;
  }
  // A copy that shares no object with the source: records copy themselves through their own
  // `DeepCopy()`; plain values are copied.
  template <class T>
  static Ptr<T> DeepCopyByBin(const Ptr<T>& obj) {
    if (!obj) return nullptr;
    if constexpr (requires { obj->DeepCopy(); }) {
      return PtrCast<T>(obj->DeepCopy());
    } else {
      return MakePtr<T>(*obj);
    }
  }

 private:
  template <class T>
  static int64_t ToInt64(T value) {
    if constexpr (std::is_floating_point_v<T>) {
      return TryToInt64(static_cast<double>(value));
    } else {
      return static_cast<int64_t>(value);
    }
  }
  static int64_t TryToInt64(double value);
  static std::string ValString(int64_t a, const std::string& text, int64_t minVal);
  static std::string ValStringFixed(int64_t a, const std::string& text, int64_t minVal);
  static int32_t EngineIndex(int32_t count);

  template <class T, class Keep>
  static T FilterRand(const List<T>& list, bool any, Keep keep) {
    if (list.IsNull() || list.Empty()) return T();
    if (list.Count() == 1) return list[0];
    if (any) return list[EngineIndex(list.Count())];
    for (int32_t n = list.Count(); n > 0; --n) {
      const T& item = list[EngineIndex(n)];
      if (keep(item)) return item;
    }
    return list[0];
  }
};

}  // namespace vt::app
