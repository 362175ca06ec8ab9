#pragma once

#include <filesystem>
#include <fstream>
#include <span>
#include <sstream>
#include <string>

#include "engine/assets/bundle_format.h"
#include "main/client_host.h"
#include "protocol/config/const_dict.h"
#include "protocol/config/version_item.h"
#include "protocol/runtime/record_codec.h"
#include "startup/update/config_archive.h"

// The files the update servers of the start-up journeys serve, made with the client's own
// archive writers from records and from the built-in bundles.
namespace vt::startup::journey_files {

inline constexpr const char* kIndexEntry = "Configure/thrift/VersionItemList.bytes";
inline constexpr const char* kTextsEntry = "Configure/thrift/ConstStringDict.bytes";
inline constexpr int kSignInText = 7135;
inline constexpr const char* kStartPageBundle = "1600000000000001020.bytes";

inline std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

inline void WriteFile(const std::filesystem::path& path, const std::string& bytes) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream(path, std::ios::binary) << bytes;
}

// A configuration archive of version `version`: the table index and a constant dictionary whose
// sign-in text is `signIn`.
inline std::string ConfigArchive(const std::string& version, const std::string& signIn) {
  data::VersionItemList index;
  auto row = MakePtr<data::VersionItem>();
  row->SetVersionName("ConstStringDict");
  row->SetAssetPath("Configure/thrift/ConstStringDict");
  row->SetLocalPath(kTextsEntry);
  auto rows = List<Ptr<data::VersionItem>>::Make();
  rows.Add(row);
  index.SetItems(rows);
  index.SetVersion(version);
  data::ConstStringDict texts;
  texts.SetVersion(version);
  auto strings = Map<int32_t, protocol::String>::Make();
  strings.Set(kSignInText, signIn);
  texts.SetStrDicts(strings);
  return BuildConfigArchive({{kIndexEntry, protocol::RecordCodec::Serialize(index)},
                             {kTextsEntry, protocol::RecordCodec::Serialize(texts)}});
}

inline std::string BuiltInBundle(const char* name) {
  return ReadFile(main::DefaultBuiltinDir() / "abs" / name);
}

// The built-in start page's bundle with its fast-start button saying `text` instead.
inline std::string StartPageBundleSaying(const std::string& text) {
  std::string bytes = BuiltInBundle(kStartPageBundle);
  std::span<const uint8_t> view(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  engine::BundleWriter writer;
  for (const engine::BundleEntry& entry : engine::ParseBundle(view, kStartPageBundle)) {
    std::string asset = bytes.substr(entry.offset, entry.size);
    const std::string old = "\"text\":\"Fast start\"";
    if (std::size_t at = asset.find(old); at != std::string::npos) {
      asset.replace(at, old.size(), "\"text\":\"" + text + "\"");
    }
    writer.Add(entry.name, entry.type, asset);
  }
  return writer.Build();
}

}  // namespace vt::startup::journey_files
