#include "engine/platform/window.h"

#include <EGL/egl.h>
#include <GLES3/gl3.h>
#include <SDL.h>

#include <algorithm>
#include <string_view>

namespace vt::engine {
namespace {

constexpr int kGlMajorVersion = 3;
constexpr int kGlMinorVersion = 0;
constexpr int kDepthBits = 24;
constexpr int kStencilBits = 8;

// Asks the current EGL window surface to keep its buffer's content over a swap, and whether it
// does. A context made through GLX has no EGL surface, and says nothing of what a swap keeps.
bool AskPreservedSwap() {
  EGLDisplay display = eglGetCurrentDisplay();
  EGLSurface surface = eglGetCurrentSurface(EGL_DRAW);
  if (display == EGL_NO_DISPLAY || surface == EGL_NO_SURFACE) return false;
  EGLint behavior = 0;
  return eglSurfaceAttrib(display, surface, EGL_SWAP_BEHAVIOR, EGL_BUFFER_PRESERVED) == EGL_TRUE &&
         eglQuerySurface(display, surface, EGL_SWAP_BEHAVIOR, &behavior) == EGL_TRUE &&
         behavior == EGL_BUFFER_PRESERVED;
}

std::string SdlError(std::string_view what) {
  return fmt::format("{}: {}", what, SDL_GetError());
}

}  // namespace

// The video subsystem and the GL driver stay loaded once opened, for the life of the process:
// unloading the driver at exit gains nothing, and its own allocations would then show as leaks
// of a module the sanitizer can no longer name.
struct Window::Impl {
  SDL_Window* window = nullptr;
  SDL_GLContext context = nullptr;

  ~Impl() {
    if (context != nullptr) SDL_GL_DeleteContext(context);
    if (window != nullptr) SDL_DestroyWindow(window);
  }
};

std::unique_ptr<Window> Window::Open(const WindowOptions& options, std::string* error) {
  auto impl = std::make_unique<Impl>();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    *error = SdlError("no video driver (set SDL_VIDEODRIVER=offscreen to run without a display)");
    return nullptr;
  }
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, kGlMajorVersion);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, kGlMinorVersion);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, kDepthBits);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, kStencilBits);
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  // On X11 the context comes through EGL where it can, whose window surfaces can keep their
  // picture over a swap (GLX cannot say); GLX where EGL is missing. One more user of the driver
  // than there are windows, so closing the last keeps it.
  SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
  if (SDL_GL_LoadLibrary(nullptr) != 0) {
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "0");
    if (SDL_GL_LoadLibrary(nullptr) != 0) {
      *error = SdlError("no OpenGL ES driver");
      return nullptr;
    }
  }

  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.hidden) flags |= SDL_WINDOW_HIDDEN;
  if (options.resizable) flags |= SDL_WINDOW_RESIZABLE;
  impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                  SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
  if (impl->window == nullptr) {
    *error = SdlError("cannot open a window");
    return nullptr;
  }
  impl->context = SDL_GL_CreateContext(impl->window);
  if (impl->context == nullptr) {
    *error = SdlError("no OpenGL ES 3 context");
    return nullptr;
  }
  SDL_GL_MakeCurrent(impl->window, impl->context);
  SDL_GL_SetSwapInterval(options.vsync ? 1 : 0);
  // The offscreen driver draws into a surface that is never swapped.
  const char* driver = SDL_GetCurrentVideoDriver();
  const bool keeps =
      (driver != nullptr && std::string_view(driver) == "offscreen") || AskPreservedSwap();
  auto window = std::unique_ptr<Window>(new Window(std::move(impl)));
  window->keepsPicture_ = keeps;
  return window;
}

Window::Window(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Window::~Window() = default;

int Window::Width() const {
  int width = 0;
  SDL_GetWindowSize(impl_->window, &width, nullptr);
  return width;
}

int Window::Height() const {
  int height = 0;
  SDL_GetWindowSize(impl_->window, nullptr, &height);
  return height;
}

int Window::DrawableWidth() const {
  int width = 0;
  SDL_GL_GetDrawableSize(impl_->window, &width, nullptr);
  return width;
}

int Window::DrawableHeight() const {
  int height = 0;
  SDL_GL_GetDrawableSize(impl_->window, nullptr, &height);
  return height;
}

float Window::PixelDensity() const {
  int width = Width();
  return width > 0 ? static_cast<float>(DrawableWidth()) / static_cast<float>(width) : 1.0f;
}

std::string Window::VideoDriver() const {
  const char* driver = SDL_GetCurrentVideoDriver();
  return driver != nullptr ? driver : "";
}

std::string Window::GlVersion() const {
  const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  return version != nullptr ? version : "";
}

void Window::Resize(int width, int height) {
  SDL_SetWindowSize(impl_->window, width, height);
}

void Window::SwapBuffers() {
  SDL_GL_SwapWindow(impl_->window);
}

void Window::ToggleFullScreen() {
  const bool full = (SDL_GetWindowFlags(impl_->window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(impl_->window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool Window::PumpEvents() {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    if (event.type == SDL_QUIT ||
        (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)) {
      quitRequested_ = true;
    }
    if (event.type == SDL_WINDOWEVENT) {
      switch (event.window.event) {
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SIZE_CHANGED: pictureLost_ = true; break;
        default: break;
      }
    }
    // Walk a copy: a listener may remove itself.
    auto listeners = listeners_;
    for (const auto& listener : listeners) listener(event);
  }
  return !quitRequested_;
}

void Window::AddEventListener(Callback<void(const SDL_Event&)> listener) {
  listeners_.push_back(std::move(listener));
}

void Window::RemoveEventListener(const Callback<void(const SDL_Event&)>& listener) {
  std::erase(listeners_, listener);
}

}  // namespace vt::engine
