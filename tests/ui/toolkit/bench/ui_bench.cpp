// The widget kit's figures, printed as "name value" lines (docs/performance.md):
//   idle_ui_allocations        allocations per frame of 1,000 widgets that do not change (0)
//   idle_ui_geometry_rebuilds  geometry fills and panel rebuilds in those frames (0)
//   ui_draw_calls              draw calls of 1,000 sprites of one atlas under 200 labels of one
//                              font, in one panel (at most 3)
//   wrap_list_growth           time of a scrolled frame of a list of 10,000 rows over one of 100,
//                              both made of the same few recycled rows (at most 1.2)
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "engine/fonts/font.h"
#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "ui/toolkit/controls/ui_scroll_view.h"
#include "ui/toolkit/controls/ui_wrap_content.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/core/ui_widget.h"
#include "ui/toolkit/text/ui_label.h"
#include "ui/toolkit/ui_stage.h"

namespace {

std::atomic<long long> gAllocations{0};

}  // namespace

// Every allocation of the program is counted, so a frame's count is exact.
void* operator new(std::size_t size) {
  gAllocations.fetch_add(1, std::memory_order_relaxed);
  if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
  throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
  return operator new(size);
}
void operator delete(void* block) noexcept {
  std::free(block);
}
void operator delete[](void* block) noexcept {
  std::free(block);
}
void operator delete(void* block, std::size_t) noexcept {
  std::free(block);
}
void operator delete[](void* block, std::size_t) noexcept {
  std::free(block);
}

namespace vt::ui::bench {
namespace {

constexpr int kIdleWidgets = 1000;
constexpr int kBatchedSprites = 1000;
constexpr int kBatchedLabels = 200;
constexpr int kAtlasSprites = 16;
constexpr int kAtlasSpriteSize = 32;
// The scrolled list: rows of 56 pixels in a view of 560, moved 7 pixels a frame.
constexpr int kRowHeight = 56;
constexpr int kViewWidth = 400;
constexpr int kViewHeight = 560;
constexpr int kRecycledRows = kViewHeight / kRowHeight + 2;
constexpr float kScrollPerFrame = 7;
constexpr int kScrolledFrames = 240;
constexpr int kRounds = 5;
constexpr int kSmallList = 100;
constexpr int kLargeList = 10000;
constexpr int kWarmUpFrames = 30;
constexpr int kMeasuredFrames = 120;
constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 720;

void Print(const char* name, double value) {
  std::printf("%s %g\n", name, value);
}

std::unique_ptr<testing::UIStage> OpenStage() {
  std::string error;
  auto stage = testing::UIStage::Open(kScreenWidth, kScreenHeight, &error);
  if (!stage) {
    std::fprintf(stderr, "ui bench: no drawing: %s\n", error.c_str());
    std::exit(1);
  }
  return stage;
}

// One atlas of 16 sprites of 32 pixels, four of them sliced.
Ptr<PralAtlas> MakeAtlas(testing::UIStage& stage) {
  int side = kAtlasSpriteSize * 4;
  auto atlas = MakePtr<PralAtlas>();
  atlas->material = MakePtr<engine::Material>(
      stage.Module().FindShader(ui_shader_names::kTransparentColored), "bench atlas");
  auto texture = MakePtr<engine::Texture>("bench atlas", side, side, engine::TextureFormat::Rgba8);
  texture->Fill(0xc9a24aff);
  atlas->material->SetMainTexture(texture);
  for (int i = 0; i < kAtlasSprites; ++i) {
    UISpriteData data;
    data.name = "s" + std::to_string(i);
    data.SetRect((i % 4) * kAtlasSpriteSize, (i / 4) * kAtlasSpriteSize, kAtlasSpriteSize,
                 kAtlasSpriteSize);
    if (i % 4 == 0) data.SetBorder(8, 8, 8, 8);
    atlas->mSprites.push_back(data);
  }
  atlas->MarkSpriteListAsChanged();
  return atlas;
}

void IdleFrames() {
  auto stage = OpenStage();
  auto atlas = MakeAtlas(*stage);
  std::vector<Ref<UIWidget>> widgets;
  for (int i = 0; i < kIdleWidgets; ++i) {
    auto go = stage->AddObject("idle");
    go->GetTransform().SetLocalPosition({(i % 40) * 30 - 600, (i / 40) * 26 - 330, 0});
    auto sprite = go->AddComponent<UISprite>();
    sprite->SetAtlas(atlas);
    sprite->SetSpriteName("s" + std::to_string(i % kAtlasSprites));
    if (i % 4 == 0) sprite->SetType(UIBasicSprite::Type::Sliced);
    sprite->SetDimensions(24, 20);
    sprite->SetDepth(i % 7);
    widgets.push_back(sprite);
  }
  stage->StepFrames(kWarmUpFrames);
  long long fills = 0;
  for (const auto& w : widgets) fills -= w->FillCount();
  int rebuilds = UIPanel::RebuildCount();
  long long before = gAllocations.load();
  stage->StepFrames(kMeasuredFrames);
  long long allocations = gAllocations.load() - before;
  for (const auto& w : widgets) fills += w->FillCount();
  // A figure of frames that drew nothing would prove nothing.
  if (stage->Renderer().Statistics().drawCalls == 0 || fills < 0) {
    std::fprintf(stderr, "ui bench: the idle widgets were not drawn\n");
    std::exit(1);
  }
  Print("idle_ui_allocations", static_cast<double>(allocations) / kMeasuredFrames);
  Print("idle_ui_geometry_rebuilds",
        static_cast<double>(fills + UIPanel::RebuildCount() - rebuilds));
}

void DrawCalls() {
  auto stage = OpenStage();
  auto atlas = MakeAtlas(*stage);
  for (int i = 0; i < kBatchedSprites; ++i) {
    auto go = stage->AddObject("sprite");
    go->GetTransform().SetLocalPosition({(i % 40) * 30 - 600, (i / 40) * 26 - 330, 0});
    auto sprite = go->AddComponent<UISprite>();
    sprite->SetAtlas(atlas);
    sprite->SetSpriteName("s" + std::to_string(i % kAtlasSprites));
    if (i % 4 == 0) sprite->SetType(UIBasicSprite::Type::Sliced);
    sprite->SetDimensions(24 + i % 3, 20);
    sprite->SetDepth(i % 5);
  }
  std::string error;
  auto fonts = engine::FontLibrary::Create(&error);
  auto font = fonts ? fonts->Load("Noto Sans", &error) : nullptr;
  if (!font) {
    std::fprintf(stderr, "ui bench: no font: %s\n", error.c_str());
    std::exit(1);
  }
  // The labels lie over the sprites, each a depth of its own: one font batches all the same.
  for (int i = 0; i < kBatchedLabels; ++i) {
    auto go = stage->AddObject("label");
    go->GetTransform().SetLocalPosition({(i % 10) * 120 - 560, (i / 10) * 34 - 330, 0});
    auto label = go->AddComponent<UILabel>();
    label->SetTrueTypeFont(font);
    label->SetFontSize(20);
    label->SetDimensions(110, 30);
    label->SetText("Row " + std::to_string(i));
    label->SetDepth(10 + i);
  }
  stage->StepFrames(3);
  Print("ui_draw_calls", static_cast<double>(stage->RootPanel().drawCalls.size()));
}

// Seconds per frame of a list of `rows` rows scrolled down, the least of a few rounds (the
// machine is shared, and the least is what the work itself costs).
double ScrolledFrameSeconds(int rows, const Ptr<engine::Font>& font) {
  auto stage = OpenStage();
  auto atlas = MakeAtlas(*stage);
  auto viewGo = stage->AddObject("view");
  auto view = viewGo->AddComponent<UIPanel>();
  view->SetClipping(UIPanel::Clipping::SoftClip);
  view->SetBaseClipRegion({0, 0, kViewWidth, kViewHeight});
  view->SetClipSoftness({4, 4});
  auto scroll = viewGo->AddComponent<UIScrollView>();
  scroll->movement = UIScrollView::Movement::Vertical;
  scroll->restrictWithinPanel = false;
  auto rowsGo = stage->AddObject("rows", viewGo.Get());
  rowsGo->GetTransform().SetLocalPosition({0, kViewHeight / 2 - kRowHeight / 2, 0});
  for (int i = 0; i < kRecycledRows; ++i) {
    auto rowGo = stage->AddObject("row", rowsGo.Get());
    auto back = rowGo->AddComponent<UISprite>();
    back->SetAtlas(atlas);
    back->SetSpriteName("s0");
    back->SetType(UIBasicSprite::Type::Sliced);
    back->SetDimensions(kViewWidth, kRowHeight - 4);
    auto labelGo = stage->AddObject("label", rowGo.Get());
    auto label = labelGo->AddComponent<UILabel>();
    label->SetTrueTypeFont(font);
    label->SetFontSize(22);
    label->SetDimensions(kViewWidth - 40, kRowHeight - 8);
    label->SetDepth(1);
  }
  auto wrap = rowsGo->AddComponent<UIWrapContent>();
  wrap->itemSize = kRowHeight;
  wrap->minIndex = -(rows - 1);
  wrap->maxIndex = 0;
  int refilled = 0;
  wrap->onInitializeItem = Unbound<void(const Ref<engine::SceneObject>&, int, int)>(
      [&refilled](const Ref<engine::SceneObject>& go, int, int realIndex) {
        ++refilled;
        auto& t = go->GetTransform();
        if (t.ChildCount() == 0) return;
        if (auto label = t.GetChild(0).Object().GetComponent<UILabel>()) {
          label->SetText("Row " + std::to_string(1 - realIndex));
        }
      });
  stage->StepFrames(kWarmUpFrames);
  int refilledBefore = refilled;
  double best = 1e9;
  for (int round = 0; round < kRounds; ++round) {
    auto start = std::chrono::steady_clock::now();
    for (int frame = 0; frame < kScrolledFrames; ++frame) {
      scroll->MoveRelative({0, kScrollPerFrame, 0});
      stage->Step();
    }
    stage->Renderer().Finish();
    double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    best = std::min(best, seconds / kScrolledFrames);
    // Back to the top, so every round scrolls the same rows.
    scroll->MoveRelative({0, -kScrollPerFrame * kScrolledFrames, 0});
    stage->Step();
  }
  // Rows that never came round again would mean the list did not scroll.
  if (refilled - refilledBefore < kScrolledFrames * kScrollPerFrame / kRowHeight) {
    std::fprintf(stderr, "ui bench: the list's rows were not recycled\n");
    std::exit(1);
  }
  return best;
}

void WrapListGrowth() {
  std::string error;
  auto fonts = engine::FontLibrary::Create(&error);
  auto font = fonts ? fonts->Load("Noto Sans", &error) : nullptr;
  if (!font) {
    std::fprintf(stderr, "ui bench: no font: %s\n", error.c_str());
    std::exit(1);
  }
  double small = ScrolledFrameSeconds(kSmallList, font);
  double large = ScrolledFrameSeconds(kLargeList, font);
  Print("wrap_list_growth", large / small);
}

}  // namespace
}  // namespace vt::ui::bench

int main() {
  vt::ui::bench::IdleFrames();
  vt::ui::bench::DrawCalls();
  vt::ui::bench::WrapListGrowth();
  return 0;
}
