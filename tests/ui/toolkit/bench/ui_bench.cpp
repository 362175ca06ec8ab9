// The widget kit's figures, printed as "name value" lines (docs/performance.md):
//   idle_ui_allocations        allocations per frame of 1,000 widgets that do not change (0)
//   idle_ui_geometry_rebuilds  geometry fills and panel rebuilds in those frames (0)
//   ui_draw_calls              draw calls of 1,000 sprites of one atlas under 200 labels of one
//                              font, in one panel (at most 3)
//   wrap_list_growth           time of a scrolled frame of a list of 10,000 rows over one of 100
//                              (at most 1.2)
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "engine/render/material.h"
#include "engine/render/texture.h"
#include "ui/toolkit/core/ui_widget.h"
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
constexpr int kWarmUpFrames = 30;
constexpr int kMeasuredFrames = 120;
constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 720;

// One quad over the widget's rectangle: the least a widget that draws can be.
class Quad : public UIWidget {
 public:
  void OnFill(std::vector<glm::vec3>& verts, std::vector<glm::vec2>& uvs,
              std::vector<glm::vec4>& cols) override {
    glm::vec4 d = drawingDimensions();
    verts.insert(verts.end(), {glm::vec3(d.x, d.y, 0), glm::vec3(d.x, d.w, 0),
                               glm::vec3(d.z, d.w, 0), glm::vec3(d.z, d.y, 0)});
    uvs.insert(uvs.end(), {glm::vec2(0, 0), glm::vec2(0, 1), glm::vec2(1, 1), glm::vec2(1, 0)});
    glm::vec4 c = color();
    c.a = finalAlpha;
    cols.insert(cols.end(), 4, c);
  }
};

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

void IdleFrames() {
  auto stage = OpenStage();
  auto material = MakePtr<engine::Material>(
      stage->Module().FindShader(ui_shader_names::kTransparentColored), "idle");
  material->SetMainTexture(MakePtr<engine::Texture>("idle", 4, 4, engine::TextureFormat::Rgba8));
  std::vector<Ref<Quad>> widgets;
  for (int i = 0; i < kIdleWidgets; ++i) {
    auto go = stage->AddObject("quad");
    go->GetTransform().SetLocalPosition({(i % 40) * 30 - 600, (i / 40) * 26 - 330, 0});
    auto quad = go->AddComponent<Quad>();
    quad->SetDimensions(24, 20);
    quad->SetDepth(i % 7);
    quad->SetMaterial(material);
    widgets.push_back(quad);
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

}  // namespace
}  // namespace vt::ui::bench

int main() {
  vt::ui::bench::IdleFrames();
  return 0;
}
