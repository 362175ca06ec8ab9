// The widget gallery: the gallery templates (beside this file) are packed with the shared theme,
// built and drawn at 1280 x 720, at 2560 x 1080 and at 1024 x 768, and their pictures written to
// the test's folder as gallery-<screen>-<width>x<height>.png for people to look at. The test
// itself checks what a picture would show wrong: a widget outside the screen, text larger than
// its box, cells outside their picker, a table that does not lay out.
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <set>

#include "component_catalog.h"
#include "engine/assets/bundle_format.h"
#include "engine/assets/scene_template.h"
#include "engine/input/input_install.h"
#include "engine/platform/file_io.h"
#include "engine/render/render_components.h"
#include "engine/render/texture.h"
#include "packer.h"
#include "ui/framework/binding/vt_ref_data.h"
#include "ui/framework/ui_framework_install.h"
#include "ui/toolkit/controls/ui_progress_bar.h"
#include "ui/toolkit/controls/ui_scroll_bar.h"
#include "ui/toolkit/controls/ui_scroll_view.h"
#include "ui/toolkit/controls/ui_toggle.h"
#include "ui/toolkit/controls/ui_wrap_content.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/core/ui_texture.h"
#include "ui/toolkit/core/vt_pral_utils.h"
#include "ui/toolkit/text/atlas_symbols.h"
#include "ui/toolkit/text/emoji_panel.h"
#include "ui/toolkit/text/emoji_provider_impl.h"
#include "ui/toolkit/text/ui_label.h"
#include "ui/toolkit/toolkit_install.h"
#include "ui/toolkit/ui_asset_library.h"
#include "ui/toolkit/ui_stage.h"

namespace vt::ui {
namespace {

namespace fs = std::filesystem;

constexpr int kControlsScreen = 990001;
constexpr int kTextScreen = 990002;
constexpr int kEmojiScreen = 990003;
// A screen's bundle is named by this base plus its id: the controls screen is
// 1500000000000990001.bytes.
constexpr long long kScreenResourceBase = 1500000000000000000LL;
constexpr const char* kFontFamily = "Noto Serif CJK SC";
// Rows the gallery's lists scroll through.
constexpr int kListRows = 20;
// Frames run between dressing a page and capturing it, so that layout has come to rest in the
// picture.
constexpr int kSettleFrames = 10;

// Element ids of the gallery templates.
enum Element {
  // The values must match the ids in the gallery templates, because pages are searched by number.
  // The enum is unscoped so that they convert to the integer ids without a cast.
  LockedButton = 103,
  FirstTab = 111,
  MusicCheck = 121,
  EasyRadio = 123,
  Slider = 131,
  Progress = 132,
  GreyItem = 217,
  AtlasTexture = 218,
  SoftList = 401,
  HardList = 402,
  GreyButton = 411,
  GreyFrame = 412,
  EmojiPicker = 501,
  ChosenText = 502,
  Table = 510,
  BarList = 520,
  ListBar = 521,
  MaskedPanel = 530,
};

struct Size {
  int width;
  int height;
};
// The first entry also provides the half-size picture. Picture recognises it by width alone, so no
// other entry may share that width.
constexpr Size kSizes[] = {{1280, 720}, {2560, 1080}, {1024, 768}};

// The checkout: the folder above the test program that holds the content.
fs::path SourceFolder() {
  // Linux only. If the link cannot be read the path is empty, the loop is skipped and the caller
  // gets an empty path.
  std::error_code error;
  fs::path at = fs::read_symlink("/proc/self/exe", error).parent_path();
  // The root is its own parent, so without the second test the climb would never end.
  while (!at.empty() && at != at.root_path()) {
    if (fs::exists(at / "content/ui/theme/theme.yaml")) return at;
    at = at.parent_path();
  }
  return {};
}

// Returns the bytes of one named entry of a bundle, or an empty string when the file cannot be
// read or has no such entry. Callers hand the result straight to a parser, whose error then
// reports the failure.
std::string Asset(const fs::path& bundle, const std::string& name) {
  auto bytes = engine::ReadWholeFile(bundle);
  if (!bytes) return {};
  for (const auto& entry : engine::ParseBundle(*bytes, bundle.string())) {
    if (entry.name != name) continue;
    // The entry's offset counts from the start of the bundle file.
    auto from = bytes->begin() + static_cast<std::ptrdiff_t>(entry.offset);
    return std::string(from, from + static_cast<std::ptrdiff_t>(entry.size));
  }
  return {};
}

// Half the size, each pixel the mean of four: the small pictures kept in docs/images.
engine::Image Halved(const engine::Image& image) {
  engine::Image half;
  // An odd last column or row is dropped, which keeps every 2 x 2 block below inside the source
  // image.
  half.width = image.width / 2;
  half.height = image.height / 2;
  half.rgba.resize(static_cast<std::size_t>(half.width) * half.height * 4);
  for (int y = 0; y < half.height; ++y) {
    for (int x = 0; x < half.width; ++x) {
      for (int c = 0; c < 4; ++c) {
        int sum = 0;
        for (int dy = 0; dy < 2; ++dy) {
          for (int dx = 0; dx < 2; ++dx) {
            const std::size_t row = static_cast<std::size_t>(y) * 2 + dy;
            const std::size_t column = static_cast<std::size_t>(x) * 2 + dx;
            sum += image.rgba[(row * image.width + column) * 4 + c];
          }
        }
        // Adding 2 before dividing rounds to the nearest value, with halves going up: a sum of 2
        // gives 1. Four full pixels sum to 1020 and give 255, so the byte cannot overflow.
        half.rgba[(static_cast<std::size_t>(y) * half.width + x) * 4 + c] =
            static_cast<std::uint8_t>((sum + 2) / 4);
      }
    }
  }
  return half;
}

// Walks the whole subtree, because a layer belongs to one object and is not passed on to children.
// Both new pages and new list rows go through it.
void SetLayerOfTree(engine::SceneObject& object, int layer) {
  object.SetLayer(layer);
  engine::Transform& t = object.GetTransform();
  for (int i = 0; i < t.ChildCount(); ++i) SetLayerOfTree(t.GetChild(i).Object(), layer);
}

// Searches depth first: the object itself, then each child's whole subtree in order. The first
// match wins, so with several labels or sprites below an object the order in the template decides
// which one is returned. Null when there is none.
template <class T>
Ref<T> FindInTree(engine::SceneObject& object) {
  if (auto found = object.GetComponent<T>()) return found;
  engine::Transform& t = object.GetTransform();
  for (int i = 0; i < t.ChildCount(); ++i) {
    if (auto found = FindInTree<T>(t.GetChild(i).Object())) return found;
  }
  return nullptr;
}

// Appends every match, parents before their children. It goes through the components one by one
// with a cast, so it finds several on one object and also derived types.
template <class T>
void CollectInTree(engine::SceneObject& object, std::vector<Ref<T>>& out) {
  for (int i = 0; i < object.ComponentCount(); ++i) {
    if (auto* typed = dynamic_cast<T*>(&object.GetComponentAt(i))) out.push_back(Ref<T>(typed));
  }
  engine::Transform& t = object.GetTransform();
  for (int i = 0; i < t.ChildCount(); ++i) CollectInTree(t.GetChild(i).Object(), out);
}

// Holds what one gallery test needs: a packed copy of the content, a stage to draw on and the
// font. Picture drives the rest in a fixed order for each size: OpenStage, Pack, LoadAtlases,
// Open, the test's own dressing, then capture and checks. Pack reads the stage's component
// registry and LoadAtlases reads Pack's output, so the steps cannot be swapped.
class GalleryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    source_ = SourceFolder();
    ASSERT_FALSE(source_.empty()) << "no content/ui/theme above the test program";
    // The process id keeps test programs that run at the same time out of each other's folders;
    // the removal clears what an earlier process with the same id left.
    work_ = fs::temp_directory_path() / ("vt-gallery-" + std::to_string(::getpid()));
    fs::remove_all(work_);
    std::string error;
    fonts_ = engine::FontLibrary::Create(&error);
    ASSERT_TRUE(fonts_) << error;
    font_ = fonts_->Load(kFontFamily, &error);
    ASSERT_TRUE(font_) << error;
  }
  void TearDown() override {
    // The emoji provider and the asset library are shared by the whole process and hold atlases
    // made by the stage, so they let go before the stage is destroyed.
    EmojiProviderImpl::Release();
    UIAssetLibrary::Reset();
    stage_.reset();
    fs::remove_all(work_);
  }

  // A fresh stage of `size` with the kit installed and the theme's atlases and font at hand;
  // false when this machine cannot draw.
  bool OpenStage(Size size) {
    // The same order as in TearDown: the previous size's atlases go first, then its stage, and
    // only then is a new one opened.
    EmojiProviderImpl::Release();
    UIAssetLibrary::Reset();
    stage_.reset();
    std::string error;
    stage_ = testing::UIStage::Open(size.width, size.height, &error);
    if (!stage_) {
      // Kept as the reason shown when the test is skipped.
      skipped_ = error;
      return false;
    }
    auto& registry = stage_->GetEngine().Registry();
    engine::InstallInput(registry);
    InstallToolkitComponents(registry);
    // The theme's buttons carry the view framework's trigger, which hands their key to a screen.
    InstallFramework(registry);
    // Registered under its family name for labels that ask for it, and as the default for those
    // that name no font.
    UIAssetLibrary::SetFont(kFontFamily, font_);
    UIAssetLibrary::SetDefaultFont(font_);
    return true;
  }

  // Packs the theme and the gallery templates as the client's content would be.
  void Pack() {
    // SetUp and TearDown delete the folder, so each test packs afresh while its sizes share one
    // result.
    if (fs::exists(work_ / "out")) return;  // once for both sizes
    fs::create_directories(work_ / "content/ui");
    fs::copy(source_ / "content/ui/theme", work_ / "content/ui/theme", fs::copy_options::recursive);
    fs::create_directories(work_ / "content/gallery");
    for (const auto& file : fs::directory_iterator(source_ / "tests/ui/toolkit/gallery")) {
      // Only templates are copied; the test's source lies in the same folder and is no content.
      if (file.path().string().ends_with(".template.yaml")) {
        fs::copy(file.path(), work_ / "content/gallery" / file.path().filename());
      }
    }
    packer::Packer::Options options;
    options.content = work_ / "content";
    options.out = work_ / "out";
    // The catalog comes from the live registry, so the packer accepts just the components this
    // stage can build. A component that is not installed in OpenStage would turn up here as a
    // packing fault.
    options.catalog = packer::ComponentCatalog::FromRegistry(stage_->GetEngine().Registry());
    options.textMeasure = [](const std::string& family) -> std::unique_ptr<packer::TextMeasure> {
      std::string ignored;
      return packer::FontTextMeasure::Create(family, &ignored);
    };
    packer::Packer packer(std::move(options));
    bool packed = packer.Run();
    // All faults are joined into the failure message, so one run shows everything wrong with the
    // templates.
    std::string faults;
    for (const auto& fault : packer.Errors().Faults()) faults += fault + "\n";
    ASSERT_TRUE(packed) << faults;
  }

  void LoadAtlases() {
    for (std::string atlas : {"theme", "emoji"}) {
      fs::path bundle =
          work_ / "out/abs" /
          (atlas == "theme" ? "assets_ui_theme.bytes" : "assets_ui_theme_emoji.bytes");
      std::string error;
      // Each bundle holds two entries: one with the atlas's name and one with ".atlas" added to
      // it. A missing one arrives as an empty string and fails the check below with the loader's
      // error.
      auto made =
          stage_->AtlasFrom(atlas, Asset(bundle, atlas), Asset(bundle, atlas + ".atlas"), &error);
      ASSERT_TRUE(made) << error;
      UIAssetLibrary::SetAtlas(atlas, made);
    }
    // Emoji in text come from the emoji atlas, as the client's start-up loads it.
    EmojiProviderImpl::Instance().SetAtlas(
        MakePtr<AtlasSymbols>(Ref<IPralAtlas>(UIAssetLibrary::Atlas("emoji").Get())));
  }

  engine::TemplateInstance Open(int screen) {
    fs::path bundle = work_ / "out/abs" / (std::to_string(kScreenResourceBase + screen) + ".bytes");
    std::string error;
    // Kept in a member, because FillList later asks the same template for its row templates.
    template_ = engine::SceneTemplate::Parse(Asset(bundle, "template"), bundle.string(), &error);
    // EXPECT and not ASSERT, since a fatal check can only return from a void function. The empty
    // instance returned next is caught by Picture's check of page.root.
    EXPECT_TRUE(template_) << error;
    if (!template_) return {};
    auto instance = template_->Instantiate(stage_->Scene(), &stage_->RootPanel().GetTransform());
    // The new parts are moved to the layer the stage uses for its interface.
    SetLayerOfTree(*instance.root, testing::UIStage::kLayer);
    // As the client's loader does: parts with an id join the binding table above them.
    VTRefData::Bind(instance);
    return instance;
  }

  // A round mask: opaque inside the circle, fading out over its last few pixels.
  Ptr<engine::Texture> RoundMask() {
    constexpr int kSide = 64;
    engine::Image image;
    image.width = kSide;
    image.height = kSide;
    // All bytes start at 255, which is opaque white; the loop then rewrites only the alpha.
    image.rgba.assign(static_cast<std::size_t>(kSide) * kSide * 4, 255);
    for (int y = 0; y < kSide; ++y) {
      for (int x = 0; x < kSide; ++x) {
        // Measured from the pixel's centre, hence the 0.5, so the circle is symmetrical in the
        // image.
        double d = std::hypot(x + 0.5 - kSide / 2.0, y + 0.5 - kSide / 2.0);
        // The radius is 32 and the fade 3 pixels wide: alpha is 1 up to a distance of 29, a half
        // at 30.5 and 0 from 32 on, which includes the corners.
        double alpha = std::clamp((kSide / 2.0 - d) / 3.0, 0.0, 1.0);
        image.rgba[(static_cast<std::size_t>(y) * kSide + x) * 4 + 3] =
            static_cast<std::uint8_t>(alpha * 255);
      }
    }
    return engine::Texture::FromImage("round mask", image);
  }

  // Fills a list's recycled rows with numbered rows.
  void FillList(const engine::TemplateInstance& instance, long long list) {
    auto wrap = FindInTree<UIWrapContent>(*instance.Element(list));
    ASSERT_TRUE(wrap);
    auto row = template_->ItemTemplate(list);
    ASSERT_TRUE(row);
    // Whole rows that fit, plus two for the rows partly in view at the edges: a list 300 high with
    // rows of 60 gets 7. These few objects stand in turn for all the rows.
    int shown = instance.Element(list)->GetComponent<UIWidget>()->height() / wrap->itemSize + 2;
    for (int i = 0; i < shown; ++i) {
      auto made = row->Instantiate(stage_->Scene(), &wrap->GetTransform());
      SetLayerOfTree(*made.root, testing::UIStage::kLayer);
    }
    // Rows count downwards from 0, so the twenty rows have the indices 0 to -19 and the top one
    // has the highest.
    wrap->minIndex = -(kListRows - 1);
    wrap->maxIndex = 0;
    wrap->onInitializeItem = Unbound<void(const Ref<engine::SceneObject>&, int, int)>(
        [](const Ref<engine::SceneObject>& go, int, int realIndex) {
          if (auto label = FindInTree<UILabel>(*go)) {
            // Turns the index into a row number starting at 1: 0 gives "Row 1" and -19 gives "Row
            // 20".
            label->SetText(fmt::format("Row {}", 1 - realIndex));
          }
        });
  }

  // What a person would see wrong in the picture.
  void ExpectNothingCutOff(engine::SceneObject& root, Size size) {
    glm::vec2 screen(size.width, size.height);
    std::vector<Ref<UIWidget>> widgets;
    CollectInTree(root, widgets);
    // Without this an empty page would pass, since the loops below would have nothing to check.
    ASSERT_FALSE(widgets.empty());
    for (const auto& widget : widgets) {
      // Clipped content may reach past the screen, as scrolled rows do, and hidden widgets show
      // nothing wrong.
      if (!widget->isVisible() || (widget->panel && widget->panel->hasClipping())) continue;
      for (const auto& corner : widget->worldCorners()) {
        glm::dvec3 at = stage_->Camera().WorldToScreenPoint(glm::dvec3(corner));
        // One pixel of slack on each side absorbs rounding for widgets that end exactly at the
        // screen's edge.
        EXPECT_TRUE(at.x >= -1 && at.y >= -1 && at.x <= screen.x + 1 && at.y <= screen.y + 1)
            << widget->Object().Name() << " reaches " << at.x << ", " << at.y << " at "
            << size.width << "x" << size.height;
      }
    }
    std::vector<Ref<UILabel>> labels;
    CollectInTree(root, labels);
    for (const auto& label : labels) {
      // Labels of this kind cut their text to the box on purpose.
      if (label->overflowMethod() == UILabel::Overflow::ClampContent) continue;
      glm::vec2 printed = label->printedSize();
      EXPECT_LE(printed.x, label->width() + 1) << "'" << label->text() << "' is cut off";
      EXPECT_LE(printed.y, label->height() + 1) << "'" << label->text() << "' is cut off";
    }
  }

  // Builds the page on a fresh stage of each size, draws it and writes its picture.
  void Picture(int screen, const std::function<void(const engine::TemplateInstance&)>& dress) {
    for (const Size& size : kSizes) {
      // The skip leaves Picture and with it the remaining sizes.
      if (!OpenStage(size)) GTEST_SKIP() << "no drawing here: " << skipped_;
      // An ASSERT inside a helper returns only from that helper; this wrapper is what stops
      // Picture as well.
      ASSERT_NO_FATAL_FAILURE(Pack());
      ASSERT_NO_FATAL_FAILURE(LoadAtlases());
      auto page = Open(screen);
      ASSERT_TRUE(page.root);
      // Dressing comes before the settling frames, so values that are read when a component starts
      // are already in place.
      dress(page);
      stage_->StepFrames(kSettleFrames);
      engine::Image picture = stage_->Capture();
      ASSERT_EQ(picture.width, size.width);
      // A relative name, so the picture lands in the folder the test was started in.
      std::string name = fmt::format("gallery-{}-{}x{}.png", screen, size.width, size.height);
      std::string error;
      EXPECT_TRUE(engine::WritePng(picture, name, &error)) << error;
      if (size.width == kSizes[0].width) {
        EXPECT_TRUE(
            engine::WritePng(Halved(picture), fmt::format("gallery-{}-small.png", screen), &error))
            << error;
      }
      // Runs after the pictures are written, so a failed check still leaves an image to look at.
      ExpectNothingCutOff(*page.root, size);
    }
  }

  fs::path source_;
  fs::path work_;
  std::unique_ptr<testing::UIStage> stage_;
  std::unique_ptr<engine::FontLibrary> fonts_;
  // Declared after the library that loaded it, so this reference is dropped first.
  Ptr<engine::Font> font_;
  std::string skipped_;
  Ptr<engine::SceneTemplate> template_;
};

TEST_F(GalleryTest, ControlsAndPicturesDrawWholeAtEverySize) {
  Picture(kControlsScreen, [](const engine::TemplateInstance& page) {
    VTPralUtils::SetSpriteGray(&page.Element(LockedButton)->GetTransform(), true, true);
    VTPralUtils::SetSpriteGray(&page.Element(GreyItem)->GetTransform(), true, true);
    // Each of these toggles is told to start active and is not switched by hand, so its own
    // start-up code gets exercised.
    page.Element(FirstTab)->GetComponent<UIToggle>()->startsActive = true;
    page.Element(MusicCheck)->GetComponent<UIToggle>()->startsActive = true;
    page.Element(EasyRadio)->GetComponent<UIToggle>()->startsActive = true;
    page.Element(Slider)->GetComponent<UIProgressBar>()->SetValue(0.4f);
    page.Element(Progress)->GetComponent<UIProgressBar>()->SetValue(0.7f);
    auto texture = page.Element(AtlasTexture)->GetComponent<UITexture>();
    // Shows the theme's whole atlas as one picture, which also tests a texture widget without any
    // sprite.
    texture->SetMainTexture(UIAssetLibrary::Atlas("theme")->texture());
  });
}

TEST_F(GalleryTest, TextListsAndClippingDrawWholeAtEverySize) {
  Picture(kTextScreen, [this](const engine::TemplateInstance& page) {
    FillList(page, SoftList);
    FillList(page, HardList);
    VTPralUtils::SetSpriteGray(&page.Element(GreyButton)->GetTransform(), true, true);
    VTPralUtils::SetSpriteGray(&page.Element(GreyFrame)->GetTransform(), true, true);
    // Lets the lists start and place their rows before one of them is moved.
    stage_->StepFrames(2);
    // The second list is scrolled part of the way down.
    FindInTree<UIScrollView>(*page.Element(HardList))->MoveRelative({0, 90, 0});
  });
}

TEST_F(GalleryTest, EmojiPickerTablesAndScrollBarsDrawWholeAtEverySize) {
  Picture(kEmojiScreen, [this](const engine::TemplateInstance& page) {
    FillList(page, BarList);
    stage_->StepFrames(2);
    // Two columns of two: the cells stand at two heights and two places across, inside the
    // table's box.
    std::set<int> across, down;
    for (long long cell : {511, 512, 513, 514}) {
      glm::dvec3 at = page.Element(cell)->GetTransform().LocalPosition();
      // Rounding to whole units makes cells of one column count as one place despite small float
      // differences.
      across.insert(static_cast<int>(std::lround(at.x)));
      down.insert(static_cast<int>(std::lround(at.y)));
      // Half the box is 100 and half a cell 48, so a centre may lie up to 52 from the middle, plus
      // one for rounding.
      EXPECT_LE(std::abs(at.x), 100 - 48 + 1);
      EXPECT_LE(std::abs(at.y), 100 - 48 + 1);
    }
    EXPECT_EQ(across.size(), 2u);
    EXPECT_EQ(down.size(), 2u);
    auto bar = page.Element(ListBar)->GetComponent<UIScrollBar>();
    ASSERT_TRUE(bar);
    // The bar's size is the visible share of the list: it must be more than a sliver, and less
    // than the full track, as there is something left to scroll.
    EXPECT_GT(bar->barSize(), 0.05f);
    EXPECT_LT(bar->barSize(), 1.0f) << "twenty rows do not fit the list";
    auto masked = page.Element(MaskedPanel)->GetComponent<UIPanel>();
    ASSERT_TRUE(masked);
    masked->mClipTexture = RoundMask();
    // The mask is assigned to a plain field, so the draw calls are rebuilt by hand to pick it up.
    masked->RebuildAllDrawCalls();

    auto picker = page.Element(EmojiPicker)->GetComponent<EmojiPanel>();
    auto text = FindInTree<UILabel>(*page.Element(ChosenText));
    ASSERT_TRUE(picker && text);
    std::vector<std::string> names = EmojiProviderImpl::Instance().EmojiAtlas()->SpriteNames();
    ASSERT_FALSE(names.empty());
    // Each click appends a space and the clicked text, which gives the sentence checked further
    // down.
    picker->OnAddEmoji = Unbound<void(const std::string&)>(
        [text](const std::string& emoji) { text->SetText(text->text() + " " + emoji); });
    picker->Open();
    EXPECT_TRUE(picker->IsShow);
    // Fatal, because the loop below indexes the items by position in the list of names.
    ASSERT_EQ(picker->Items().size(), names.size());
    // A second opening reuses the cells.
    picker->Open();
    ASSERT_EQ(picker->Items().size(), names.size());
    for (std::size_t k = 0; k < names.size(); ++k) {
      EXPECT_EQ(picker->Items()[k]->SpriteData(), names[k]);
      EXPECT_TRUE(picker->Items()[k]->Object().ActiveInHierarchy());
    }
    // Every cell lies inside the picker's frame.
    auto frame = FindInTree<UISprite>(*page.Element(EmojiPicker));
    ASSERT_TRUE(frame);
    auto box = frame->worldCorners();
    for (const auto& item : picker->Items()) {
      for (const auto& corner : FindInTree<UISprite>(item->Object())->worldCorners()) {
        // Corner 0 is the lower left of the frame and corner 2 the upper right, so these two are
        // enough for the test.
        EXPECT_TRUE(corner.x >= box[0].x && corner.y >= box[0].y && corner.x <= box[2].x &&
                    corner.y <= box[2].y)
            << item->SpriteData() << " lies outside the picker";
      }
    }
    picker->Items()[0]->OnClickEmoji();
    picker->Items()[names.size() - 1]->OnClickEmoji();
    // The label starts as "Well fought"; the first and the last cell each add their sprite's name
    // with a "#" in front.
    EXPECT_EQ(text->text(), "Well fought #" + names.front() + " #" + names.back());
    // Without timelines it closes at once, and opens again with the same cells.
    picker->Close();
    EXPECT_FALSE(picker->IsShow);
    EXPECT_FALSE(picker->Object().ActiveSelf());
    picker->Open();
    EXPECT_EQ(picker->Items().size(), names.size());
  });
}

}  // namespace
}  // namespace vt::ui
