#pragma once

#include <array>
#include <string>
#include <string_view>
#include <unordered_map>

#include "base/callback.h"
#include "base/ptr.h"
#include "engine/render/shader.h"

namespace vt::engine {
class Scene;
}

namespace vt::ui {

// Finds shaders by name, remembering those found, and holds the table of UI shader names that
// templates address by index.
class ShaderHandler {
 public:
  static constexpr std::array<std::string_view, 8> ShaderNames = {
      "Unlit/Transparent Colored",         "Unlit/Transparent Colored (Gray)",
      "Unlit/Transparent Colored ETC",     "Unlit/Transparent Colored ETC (Gray)",
      "Unlit/Transparent Colored ETCHalf", "Unlit/Transparent Colored ETCHalf (Gray)",
      "Unlit/Transparent Masked ETCHalf",  "Unlit/Transparent Masked ETCHalf (Gray)",
  };
  // Whether start-up warms every shader up first; it does not.
  static inline bool EnableABShader = false;

  static void Init(const Callback<void()>& onFinish);
  // The shader of that name from the scene's render module; misses are not remembered.
  static Ptr<engine::Shader> FindShader(const engine::Scene& scene, std::string_view name);
  static void Clear() { shaders.clear(); }

 private:
  static inline std::unordered_map<std::string, Ptr<engine::Shader>> shaders;
};

// Null tests: plain ones look at the reference only; the safe ones also treat a destroyed
// object as null.
struct EngineObjectExtension {
  template <class T>
  static bool IsNull(const T* obj) {
    return obj == nullptr;
  }
  template <class T>
  static bool IsNotNull(const T* obj) {
    return obj != nullptr;
  }
  template <class T>
  static bool IsNullSafe(const Ref<T>& obj) {
    return !obj.IsAlive();
  }
  template <class T>
  static bool IsNotNullSafe(const Ref<T>& obj) {
    return obj.IsAlive();
  }
};

}  // namespace vt::ui
