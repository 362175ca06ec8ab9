#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/callback.h"
#include "base/format.h"
#include "base/list.h"
#include "base/map.h"
#include "base/ptr.h"

namespace vt::core {

// A logged or reported error with its chain: message, stack text, key-value data and the error
// it wraps. Exceptions of the client become one of these for the detailed texts.
struct ErrorRecord {
  std::string message;
  std::string stackTrace;
  std::vector<std::pair<std::string, std::string>> data;
  Ptr<ErrorRecord> inner;
};

// The framework's static utility library: emptiness checks, paths, versions, the type registry,
// hex text, random values and the text forms of collections. Its nested groups (ciphers and
// hashes, validators, containers, patches, maths) live in files of their own in this folder.
namespace VTUtility {

inline constexpr char C_ToString_C1 = '[';
inline constexpr char C_ToString_C2 = ']';
inline constexpr std::string_view S_ToString_S1 = "{0},";
inline constexpr std::string_view S_ToString_S2 = "({0},{1}) ";
inline constexpr std::string_view S_ToString_E1 = "#{0}: {1}\r\n{2}";
inline constexpr std::string_view S_ToString_E2 = "\r\n    Data: ";
inline constexpr std::string_view S_ToString_E3 = "\r\n\t{0}: {1}";
inline constexpr std::string_view S_ToString_E4 = "{0}\r\n\r\n";
inline constexpr std::string_view S_HexFormat = "X2";
inline constexpr std::string_view S_X2 = "{0:x2}";
inline constexpr std::string_view CS_LetterNumeric = "abcdefghijklmnopqrstuvwxyz0123456789";

// A callback is live when it has a target object that is still there; one made from a plain
// function has no target and is never called here.
template <class... Args>
bool IsValid(const Callback<void(Args...)>& callback) {
  return callback.HasTarget() && callback.IsAlive();
}
template <class... Args>
void DoCallback(const Callback<void(Args...)>& callback, Args... args) {
  if (IsValid(callback)) callback(std::forward<Args>(args)...);
}

// Emptiness. Texts cannot be null here; an absent `List` or `Map` counts as empty.
inline bool IsNullOrEmpty(std::string_view text) {
  return text.empty();
}
inline bool IsNotEmpty(std::string_view text) {
  return !text.empty();
}
template <class T>
bool IsNullOrEmpty(const List<T>& list) {
  return list.IsNull() || list.Empty();
}
template <class T>
bool IsNotEmpty(const List<T>& list) {
  return !IsNullOrEmpty(list);
}
template <class K, class V>
bool IsNullOrEmpty(const Map<K, V>& map) {
  return map.IsNull() || map.Count() == 0;
}
template <class K, class V>
bool IsNotEmpty(const Map<K, V>& map) {
  return !IsNullOrEmpty(map);
}
template <class T>
bool IsNullOrEmpty(const std::vector<T>& items) {
  return items.empty();
}
template <class T>
bool IsNotEmpty(const std::vector<T>& items) {
  return !items.empty();
}
// Null and "" count as equal; otherwise ordinal equality.
inline bool IsEquals(std::string_view a, std::string_view b) {
  return a == b;
}

// Paths. Every separator becomes "/", and runs of slashes shrink (see `EncodePath`).
std::string EncodePath(std::string_view path);
std::string EncodeDirectory(std::string_view path);
// Creates the folder of `path` (the path itself when it looks like a folder) with its parents
// and returns the normalised path.
std::string EnsureDirectory(std::string_view path);
void CreateDirectory(std::string_view path);
std::string CombinePath(std::string_view first, std::string_view second);
std::string CombinePath(std::string_view first, std::string_view second, std::string_view third);
bool IsFile(std::string_view path);
bool IsDirectory(std::string_view path);
std::string GetFileExtension(std::string_view path);
std::string GetFileName(std::string_view path);
std::string GetFileNameWithoutExtension(std::string_view path);
// The common parent folder of two folders, in lower case.
std::string FindFolderParent(std::string_view first, std::string_view second);
// The regular files among `paths`, absolute and sorted, and the common parent folder of theirs
// (`FindFolderParent`): what an archive of them holds, by names below that folder.
struct ArchiveFiles {
  std::vector<std::string> files;
  std::string commonFolder;
};
ArchiveFiles CollectArchiveFiles(const std::vector<std::string>& paths);

// Versions: dotted decimal numbers. A part that is no integer throws `FormatError`.
std::vector<int32_t> getVersionNumber(std::string_view text);
// -1, 0 or 1. Only the positions both versions have count, so "1.2" equals "1.2.1"; an empty
// version equals every other.
int32_t CompareVersion(std::string_view first, std::string_view second);

// Lower-case hex, two digits a byte, no separators.
std::string ToHexString(std::string_view bytes);

// Random values from the library's shared generator (`GetRandFloat` draws from the engine's
// source instead).
float GetRandFloat(float min, float max);
// In [min, max]; `min` when min > max.
int32_t GetRand(int32_t min, int32_t max);
template <class T>
T GetRand(const List<T>& list) {
  if (IsNullOrEmpty(list)) return T();
  if (list.Count() == 1) return list[0];
  return list[GetRand(0, list.Count() - 1)];
}
// Swaps each position but the last with one drawn over the whole list.
template <class T>
void Shuffle(List<T>& list) {
  if (list.IsNull() || list.Count() < 2) return;
  int count = list.Count();
  for (int i = 0; i < count - 1; ++i) {
    int j = GetRand(0, count - 1);
    std::swap(list[i], list[j]);
  }
}
// A letter followed by letters (and digits when `containsNumeric`), min to max characters long.
std::string GetRandString(int32_t min, int32_t max, bool containsNumeric);
// Seeds the shared generator (tests).
void SeedRandom(uint64_t seed);

// A new map with the same pairs in key order (`less` when given).
template <class K, class V>
Map<K, V> SortDictionary(const Map<K, V>& map,
                         const std::function<bool(const K&, const K&)>& less = nullptr) {
  if (map.IsNull() || map.Count() == 0) return map;
  std::vector<K> keys = map.Keys();
  if (less) {
    std::sort(keys.begin(), keys.end(), less);
  } else {
    std::sort(keys.begin(), keys.end());
  }
  auto sorted = Map<K, V>::Make();
  for (const K& key : keys) sorted.Set(key, map.Get(key));
  return sorted;
}

// "[1,2,3]" and "[(1,a) (2,b)]".
template <class T>
std::string ToString(const List<T>& list) {
  std::string out(1, C_ToString_C1);
  for (const T& item : list) out += Format(S_ToString_S1, item);
  if (out.back() == ',') out.pop_back();
  return out + C_ToString_C2;
}
template <class T>
std::string ToString(const std::vector<T>& items) {
  std::string out(1, C_ToString_C1);
  for (const T& item : items) out += Format(S_ToString_S1, item);
  if (out.back() == ',') out.pop_back();
  return out + C_ToString_C2;
}
template <class K, class V>
std::string ToString(const Map<K, V>& map) {
  std::string out(1, C_ToString_C1);
  for (const auto& entry : map) out += Format(S_ToString_S2, entry.first, entry.second);
  if (out.back() == ' ') out.pop_back();
  return out + C_ToString_C2;
}
// The text of an error chain, numbered from `exCount`, each inner error after a blank line.
std::string ToString(const ErrorRecord& error, std::string_view lastStackTrace, int exCount);

}  // namespace VTUtility
}  // namespace vt::core
