#include "core/utility/vt_utility.h"

#include <filesystem>
#include <system_error>

#include "base/error.h"
#include "base/numbers.h"
#include "base/random.h"
#include "base/text.h"
#include "core/utility/random_sources.h"

namespace vt::core::VTUtility {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kLetterNumeric = CS_LetterNumeric;
constexpr int kLetters = 26;

// The library's shared generator, made when the library is first used. Main thread only.
Random sharedRandom;

bool IsBlank(std::string_view text) {
  return text.find_first_not_of(" \t\r\n\v\f") == std::string_view::npos;
}

bool IsSeparator(char c) {
  return c == '/' || c == '\\';
}

bool FileExists(std::string_view path) {
  std::error_code error;
  return fs::is_regular_file(fs::path(std::string(path)), error);
}

bool DirectoryExists(std::string_view path) {
  std::error_code error;
  return fs::is_directory(fs::path(std::string(path)), error);
}

std::string Join(std::string_view first, std::string_view second) {
  if (first.empty()) return std::string(second);
  if (second.empty()) return std::string(first);
  if (IsSeparator(first.back())) return std::string(first) + std::string(second);
  return std::string(first) + "/" + std::string(second);
}

}  // namespace

std::string EncodePath(std::string_view path) {
  std::string out(path);
  for (char& c : out) {
    if (c == '\\') c = '/';
  }
  out = ReplaceAll(out, "//", "/");
  return ReplaceAll(out, "//", "/");
}

std::string EncodeDirectory(std::string_view path) {
  std::string out = EncodePath(path);
  if (out.empty() || out.back() != '/') out += '/';
  return out;
}

std::string EnsureDirectory(std::string_view path) {
  std::string encoded = EncodePath(path);
  if (FileExists(encoded) || DirectoryExists(encoded)) return encoded;
  std::string folder = encoded;
  if (IsFile(encoded)) {
    folder = fs::absolute(fs::path(encoded)).parent_path().string();
  }
  std::error_code error;
  fs::create_directories(fs::path(folder), error);
  if (error) CreateDirectory(folder);
  return encoded;
}

void CreateDirectory(std::string_view path) {
  std::string folder = EncodeDirectory(path);
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    std::size_t slash = folder.find('/', start);
    parts.push_back(folder.substr(start, slash == std::string::npos ? slash : slash - start));
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  if (parts.size() < 2) return;
  std::string current = parts[0] + "/";
  for (std::size_t i = 1; i < parts.size(); ++i) {
    if (parts[i].empty()) continue;
    current = Join(current, parts[i]);
    if (!DirectoryExists(current)) {
      std::error_code error;
      fs::create_directory(fs::path(current), error);
      if (error) {
        throw IoError(Format("cannot create folder {0}: {1}", current, error.message()));
      }
    }
  }
}

std::string CombinePath(std::string_view first, std::string_view second) {
  std::string a = EncodePath(first);
  std::string b = EncodePath(second);
  if (!b.empty() && b.front() == '/') b.erase(0, 1);
  return EncodePath(Join(a, b));
}

std::string CombinePath(std::string_view first, std::string_view second, std::string_view third) {
  std::string a = EncodePath(first);
  std::string b = EncodePath(second);
  std::string c = EncodePath(third);
  if (!b.empty() && b.front() == '/') b.erase(0, 1);
  if (!c.empty() && c.front() == '/') c.erase(0, 1);
  return EncodePath(Join(Join(a, b), c));
}

bool IsFile(std::string_view path) {
  if (IsBlank(path)) return false;
  if (FileExists(path)) return true;
  if (DirectoryExists(path)) return false;
  return !IsSeparator(path.back());
}

bool IsDirectory(std::string_view path) {
  if (IsBlank(path)) return false;
  if (FileExists(path)) return false;
  if (DirectoryExists(path)) return true;
  return IsSeparator(path.back());
}

std::string GetFileExtension(std::string_view path) {
  std::size_t dot = path.rfind('.');
  if (dot == std::string_view::npos) return "";
  return std::string(path.substr(dot + 1));
}

std::string GetFileName(std::string_view path) {
  if (IsBlank(path)) return "";
  if (FileExists(path)) return fs::path(std::string(path)).filename().string();
  if (DirectoryExists(path)) {
    // The folder's parent path, as the platform's directory part of a path gives it.
    std::string text(path);
    while (text.size() > 1 && IsSeparator(text.back())) text.pop_back();
    return fs::path(text).parent_path().string();
  }
  std::size_t cut = path.find_last_of("/\\:");
  if (cut == std::string_view::npos) return std::string(path);
  return std::string(path.substr(cut + 1));
}

std::string GetFileNameWithoutExtension(std::string_view path) {
  if (IsBlank(path)) return "";
  std::string name = GetFileName(path);
  std::size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

ArchiveFiles CollectArchiveFiles(const std::vector<std::string>& paths) {
  namespace fs = std::filesystem;
  ArchiveFiles out;
  for (const std::string& file : paths) {
    std::error_code error;
    if (file.empty() || !fs::is_regular_file(file, error)) continue;
    std::string folder = fs::absolute(file).parent_path().string();
    out.commonFolder = out.files.empty() ? folder : FindFolderParent(out.commonFolder, folder);
    out.files.push_back(fs::absolute(file).string());
  }
  std::sort(out.files.begin(), out.files.end());
  return out;
}

std::string FindFolderParent(std::string_view first, std::string_view second) {
  auto lower = [](std::string text) {
    for (char& c : text) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return text;
  };
  std::string a = lower(EncodeDirectory(first));
  std::string b = lower(EncodeDirectory(second));
  std::size_t common = 0;
  while (common < a.size() && common < b.size() && a[common] == b[common]) ++common;
  std::string prefix = a.substr(0, common);
  if (prefix.empty()) return prefix;
  char last = prefix.back();
  if (last == '/' || last == '\\' || last == ':') return prefix;
  std::size_t cut = prefix.find_last_of("/\\:");
  if (cut == std::string::npos) return prefix;
  return prefix.substr(0, cut);
}

std::vector<int32_t> getVersionNumber(std::string_view text) {
  std::vector<int32_t> parts;
  std::size_t start = 0;
  while (true) {
    std::size_t dot = text.find('.', start);
    std::string_view part = text.substr(start, dot == std::string_view::npos ? dot : dot - start);
    parts.push_back(ParseInt32(part));
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  return parts;
}

int32_t CompareVersion(std::string_view first, std::string_view second) {
  if (first.empty() || second.empty() || first == second) return 0;
  auto a = getVersionNumber(first);
  auto b = getVersionNumber(second);
  std::size_t shorter = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < shorter; ++i) {
    if (a[i] > b[i]) return 1;
    if (a[i] < b[i]) return -1;
  }
  return 0;
}

std::string ToHexString(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string out;
  out.reserve(bytes.size() * 2);
  for (unsigned char byte : bytes) {
    out += kDigits[byte >> 4];
    out += kDigits[byte & 15];
  }
  return out;
}

float GetRandFloat(float min, float max) {
  return EngineRandom().Range(min, max);
}

int32_t GetRand(int32_t min, int32_t max) {
  if (min == max) return max;
  int32_t span = int32_t(uint32_t(max) - uint32_t(min) + 1u);
  if (span <= 1) span = 1;
  return min + sharedRandom.Next() % span;
}

std::string GetRandString(int32_t min, int32_t max, bool containsNumeric) {
  std::string out(1, kLetterNumeric[static_cast<std::size_t>(GetRand(0, kLetters - 1))]);
  int32_t length = GetRand(min, max);
  int32_t top = containsNumeric ? static_cast<int32_t>(kLetterNumeric.size()) - 1 : kLetters - 1;
  for (int32_t i = 1; i < length; ++i) {
    out += kLetterNumeric[static_cast<std::size_t>(GetRand(0, top))];
  }
  return out;
}

void SeedRandom(uint64_t seed) {
  sharedRandom.Seed(seed);
}

std::string ToString(const ErrorRecord& error, std::string_view lastStackTrace, int exCount) {
  std::string text =
      std::string(lastStackTrace) + Format(S_ToString_E1, exCount, error.message, error.stackTrace);
  if (!error.data.empty()) {
    text += S_ToString_E2;
    for (const auto& [key, value] : error.data) text += Format(S_ToString_E3, key, value);
  }
  if (error.inner) return ToString(*error.inner, Format(S_ToString_E4, text), exCount + 1);
  return text;
}

}  // namespace vt::core::VTUtility
