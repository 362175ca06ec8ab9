#pragma once

namespace vt::engine {
class Input;
class RenderModule;
}  // namespace vt::engine

namespace vt::ui {

// Hooks the widget kit to a running engine, and lets go of it again: the kit's shaders in the
// render module, the input that input cameras read, and the render-queue service the framework
// asks for. The client calls `Attach` once it has made its render module and input, and `Detach`
// before releasing them; a test does the same around each fresh engine.
class PralRuntime {
 public:
  static void Attach(engine::RenderModule& module, engine::Input& input);
  // Forgets the input and every process-wide memo of the kit (panel list, camera memo, shared
  // grey materials, link groups, shader cache).
  static void Detach();
};

}  // namespace vt::ui
