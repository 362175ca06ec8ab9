/*
 * Writes small bundles in memory, parses them back and checks both the format and the life of the
 * assets loaded from it. Data runs from the writer through the parser, which yields entries, to a
 * bundle that serves assets from the file bytes and those entries. The damage test alters a valid
 * file in many places and expects each change to be refused. The later tests cover shared assets,
 * unloading, closing, and decoders that turn an asset's bytes into objects.
 */
#include "engine/assets/bundle_format.h"

#include <gtest/gtest.h>

#include "engine/assets/bundle.h"
#include "support/log_expectations.h"

namespace vt::engine {
namespace {

std::vector<std::uint8_t> Bytes(const std::string& text) {
  return {text.begin(), text.end()};
}

// The three entries differ in type, and the last has no data, so an empty asset is part of every
// test that uses this sample.
std::string SampleBundle() {
  BundleWriter writer;
  writer.Add("main", AssetType::Template, std::string_view("{\"root\":1}"));
  writer.Add("icon.svg", AssetType::Texture, std::string_view("<svg/>"));
  writer.Add("empty", AssetType::Raw, std::string_view(""));
  return writer.Build();
}

TEST(BundleFormatTest, RoundTripKeepsOrderTypesAndBytes) {
  auto file = Bytes(SampleBundle());
  auto entries = ParseBundle(file, "ui.bytes");
  ASSERT_EQ(entries.size(), 3u);
  Bundle bundle("ui.bytes", "/x/ui.bytes", file, entries, nullptr);
  EXPECT_EQ(bundle.AssetNames(), (std::vector<std::string>{"main", "icon.svg", "empty"}));
  EXPECT_EQ(bundle.MainAsset()->Text(), "{\"root\":1}");
  EXPECT_EQ(bundle.LoadAsset("icon.svg")->Type(), AssetType::Texture);
  // Asking for a type other than the stored one gives null, just as an absent name does.
  EXPECT_EQ(bundle.LoadAsset("icon.svg", AssetType::Sound), nullptr);
  // An asset without data is still a loaded asset with zero bytes, not null.
  EXPECT_TRUE(bundle.LoadAsset("empty")->Bytes().empty());
  EXPECT_EQ(bundle.LoadAsset("absent"), nullptr);
}

TEST(BundleFormatTest, EveryDamageGivesAnErrorNamingTheFile) {
  const std::string good = SampleBundle();
  struct Case {
    const char* what;
    std::string bytes;
  };
  // Lengths are wrong in both directions here: files cut short in the header, table or data, and
  // one with a byte too many.
  std::vector<Case> cases = {
      {"empty file", ""},
      {"half a header", good.substr(0, 10)},
      {"truncated data", good.substr(0, good.size() - 1)},
      {"truncated table", good.substr(0, BundleFormat::kHeaderBytes + 5)},
      {"trailing bytes", good + "x"},
      {"wrong magic", "XTQB" + good.substr(4)},
  };
  // Flips the lowest bit of one byte and leaves the length as it was, so size checks alone cannot
  // notice the damage to an asset byte.
  auto flip = [&](std::size_t at) {
    std::string damaged = good;
    damaged[at] = static_cast<char>(damaged[at] ^ 0x01);
    return damaged;
  };
  cases.push_back({"version", flip(4)});
  cases.push_back({"entry count", flip(8)});
  cases.push_back({"table size", flip(12)});
  cases.push_back({"table byte", flip(BundleFormat::kHeaderBytes + 3)});
  cases.push_back({"asset byte", flip(good.size() - 2)});
  for (const auto& c : cases) {
    auto bytes = Bytes(c.bytes);
    try {
      // The full path is passed as the name, because the error has to tell which file is damaged.
      ParseBundle(bytes, "/data/abs/ui.bytes");
      ADD_FAILURE() << c.what << " was accepted";
    } catch (const BundleError& error) {
      EXPECT_NE(std::string(error.what()).find("/data/abs/ui.bytes"), std::string::npos)
          << c.what << ": " << error.what();
    }
  }
}

TEST(BundleFormatTest, WriterRefusesBadOrRepeatedNames) {
  BundleWriter writer;
  writer.Add("a", AssetType::Raw, std::string_view("1"));
  EXPECT_THROW(writer.Add("a", AssetType::Raw, std::string_view("2")), ArgumentError);
  EXPECT_THROW(writer.Add("", AssetType::Raw, std::string_view("2")), ArgumentError);
  // The length is given because a plain literal would end at the zero byte: the name would become
  // "a" and be refused as a repeat, not for its zero byte.
  EXPECT_THROW(writer.Add(std::string("a\0b", 3), AssetType::Raw, std::string_view("2")),
               ArgumentError);
}

TEST(BundleTest, CloseKeepsOrUnloadsLoadedAssetsAndUnloadUnusedFreesOnlyUnheld) {
  auto file = Bytes(SampleBundle());
  auto entries = ParseBundle(file, "ui.bytes");
  {
    Bundle bundle("ui.bytes", "", file, entries, nullptr);
    auto kept = bundle.LoadAsset("main");
    bundle.LoadAsset("icon.svg");  // held by the bundle alone
    // `kept` still holds "main", so only "icon.svg" can go, which leaves one loaded asset.
    EXPECT_EQ(bundle.UnloadUnused(), 1);
    EXPECT_EQ(bundle.LoadedAssetCount(), 1);
    // Closing with false leaves assets in their holders' hands usable, while the bundle itself
    // hands out nothing more.
    bundle.Close(false);
    EXPECT_FALSE(bundle.IsOpen());
    EXPECT_TRUE(kept->IsLoaded());
    EXPECT_EQ(kept->Text(), "{\"root\":1}");
    EXPECT_EQ(bundle.LoadAsset("icon.svg"), nullptr);
    EXPECT_TRUE(bundle.LoadAllAssets().empty());
  }
  Bundle bundle("ui.bytes", "", file, entries, nullptr);
  auto all = bundle.LoadAllAssets();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(bundle.LoadAsset("main"), all[0]);  // loaded once, then shared
  // Closing with true unloads the assets even though `all` still holds them: the pointers stay
  // valid, but the assets report that they are not loaded.
  bundle.Close(true);
  for (const auto& asset : all) EXPECT_FALSE(asset->IsLoaded());
}

class Picture : public AssetObject {
 public:
  explicit Picture(std::string source) : source(std::move(source)) {}
  std::string source;
};

TEST(BundleTest, DecodersMakeObjectsOnceAndFailuresAreLogged) {
  BundleWriter writer;
  writer.Add("good", AssetType::Texture, std::string_view("<svg/>"));
  writer.Add("bad", AssetType::Texture, std::string_view("junk"));
  writer.Add("plain", AssetType::Raw, std::string_view("x"));
  auto file = Bytes(writer.Build());
  auto decoders = MakePtr<AssetDecoders>();
  int decoded = 0;
  // Counts each attempt, failed ones included, and throws on "junk" to play the part of a decoder
  // that meets bad data.
  decoders->Set(AssetType::Texture, [&](const Asset& asset) -> Ptr<AssetObject> {
    ++decoded;
    if (asset.Text() == "junk") throw ArgumentError("not a picture");
    return MakePtr<Picture>(std::string(asset.Text()));
  });
  Bundle bundle("art.bytes", "", file, ParseBundle(file, "art.bytes"), decoders);
  auto good = bundle.LoadAsset("good");
  EXPECT_EQ(good->Object<Picture>()->source, "<svg/>");
  // The second request must return the same object, not decode again.
  EXPECT_EQ(good->Object<Picture>(), good->Object<Picture>());
  // Raw has no decoder set, so there is no object and the count does not rise.
  EXPECT_EQ(bundle.LoadAsset("plain")->Object<Picture>(), nullptr);
  {
    // The block limits the expected error to this one load. The decoder's exception must end up as
    // a log entry and a null object, not reach the caller.
    vt::testing::ExpectLoggedError error("bad of bundle art.bytes");
    EXPECT_EQ(bundle.LoadAsset("bad")->Object<Picture>(), nullptr);
  }
  // One decode for "good", however often it was asked for, and one failed attempt for "bad".
  EXPECT_EQ(decoded, 2);
}

}  // namespace
}  // namespace vt::engine
