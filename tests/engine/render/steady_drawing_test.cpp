#include <gtest/gtest.h>

#include <dlfcn.h>
#include <execinfo.h>
#include <sanitizer/allocator_interface.h>

#include <atomic>
#include <cstring>

#include "engine/fonts/font.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_fixture.h"
#include "engine/render/text_label.h"

namespace vt::engine {
namespace {

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VT_COUNTS_ALLOCATIONS 1
#endif
#endif

// Allocations made by this thread while counting, except those the GL driver makes for itself
// (its threads, and its own bookkeeping inside GL calls), which are not the client's.
thread_local bool counting = false;
std::atomic<int> allocations{0};
constexpr int kFramesLooked = 24;

bool FromTheDriver() {
  void* frames[kFramesLooked];
  int depth = backtrace(frames, kFramesLooked);
  for (int i = 0; i < depth; ++i) {
    Dl_info info;
    if (dladdr(frames[i], &info) == 0 || info.dli_fname == nullptr) continue;
    const char* file = info.dli_fname;
    if (std::strstr(file, "_dri.so") || std::strstr(file, "libgallium") ||
        std::strstr(file, "libLLVM") || std::strstr(file, "libEGL") ||
        std::strstr(file, "libGLES") || std::strstr(file, "libglapi")) {
      return true;
    }
  }
  return false;
}

[[maybe_unused]] void OnAllocation(const volatile void*, std::size_t) {
  if (!counting) return;
  counting = false;  // the look-up itself must not count
  if (!FromTheDriver()) allocations.fetch_add(1);
  counting = true;
}
[[maybe_unused]] void OnFree(const volatile void*) {}

class SteadyDrawingTest : public testing::RenderTest {};

TEST_F(SteadyDrawingTest, DrawingASteadySceneAllocatesNothing) {
#ifndef VT_COUNTS_ALLOCATIONS
  GTEST_SKIP() << "allocations are counted through the address sanitizer's hooks";
#else
  AddCamera("Camera", {0, 0, -10});
  AddQuad("Quad", {0, 0, 0}, 2, {1, 0, 0, 1}, shader_names::kTransparentColored);
  std::string error;
  auto fonts = FontLibrary::Create(&error);
  ASSERT_TRUE(fonts) << error;
  Ref<SceneObject> label = Scene().CreateObject("Label");
  Ref<TextLabel> text = label->AddComponent<TextLabel>();
  text->SetFont(fonts->Load("Noto Sans", &error));
  text->SetText("三国 Tam Quốc");
  Ref<LineRenderer> line = Scene().CreateObject("Line")->AddComponent<LineRenderer>();
  line->SetPositions({{-3, -3, 0}, {0, -2, 0}, {3, -3, 0}});
  line->SetSharedMaterial(module_->DefaultMaterial());
  Ref<SceneObject> effect = Scene().CreateObject("Effect");
  effect->AddComponent<ParticleSystem>()->Main().startLifetime = 0.5f;
  effect->AddComponent<ParticleSystemRenderer>()->SetSharedMaterial(
      MakePtr<Material>(module_->FindShader(shader_names::kParticlesAdditive)));

  // Long enough for every buffer to reach the size it keeps.
  StepFrames(120);
  void* warm[1];
  backtrace(warm, 1);  // its first call loads the unwinder, which allocates
  // Returns how many hooks are installed, ours among them (other tests may add theirs).
  ASSERT_GT(__sanitizer_install_malloc_and_free_hooks(OnAllocation, OnFree), 0);
  allocations = 0;
  counting = true;
  StepFrames(30);
  int duringFrames = allocations.load();
  // The counter sees the client's own allocations.
  auto probe = std::make_unique<std::string>(64, 'x');
  counting = false;
  EXPECT_EQ(duringFrames, 0);
  EXPECT_GE(allocations.load(), 1);
#endif
}

}  // namespace
}  // namespace vt::engine
