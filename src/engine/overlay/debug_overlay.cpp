/*
 * Draws debug windows over the frame with Dear ImGui, its own GL ES program and its own font
 * texture. Events reach HandleEvent through the window's listener and only fill the input state;
 * Draw then runs one pass, in which the content callback calls an ImGuiOverlayGui, and
 * Impl::Render sends the resulting triangles to GL. The gui object lives for a single pass, so
 * what must last between passes (window places, scroll positions, mouse buttons) is kept in Impl.
 * ImGui works on one global current context, so the overlay selects its own before using it.
 */
#include "engine/overlay/debug_overlay.h"

#include <GLES3/gl3.h>
#include <SDL.h>
#include <fontconfig/fontconfig.h>
#include <imgui.h>
#include <imgui_freetype.h>

#include <algorithm>
#include <array>
#include <cfloat>
#include <cstddef>
#include <cstdint>
#include <map>
#include <vector>

#include "base/log.h"
#include "engine/platform/window.h"

namespace vt::engine {
namespace {

constexpr float kFontPixels = 18;
// The family whose glyphs cover both the Latin and the Chinese texts of the debug windows.
constexpr const char* kFontFamily = "Noto Sans CJK SC";
constexpr int kMouseButtons = 3;

// The version directive must be the first thing in the source, so the text starts right after the
// opening bracket. Locations 0, 1 and 2 are the ones Make describes in the vertex array.
constexpr const char* kVertexShader = R"(#version 300 es
uniform mat4 u_projection;
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_colour;
out vec2 v_uv;
out vec4 v_colour;
void main() {
  v_uv = a_uv;
  v_colour = a_colour;
  gl_Position = u_projection * vec4(a_position, 0.0, 1.0);
}
)";

// Atlas texels for text are white with the glyph's coverage in alpha, so the product tints the
// text with the vertex colour.
constexpr const char* kFragmentShader = R"(#version 300 es
precision mediump float;
uniform sampler2D u_texture;
in vec2 v_uv;
in vec4 v_colour;
out vec4 o_colour;
void main() { o_colour = v_colour * texture(u_texture, v_uv); }
)";

GLuint Compile(GLenum kind, const char* source) {
  GLuint shader = glCreateShader(kind);
  glShaderSource(shader, 1, &source, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    std::array<char, 512> text{};
    glGetShaderInfoLog(shader, static_cast<GLsizei>(text.size()), nullptr, text.data());
    LogError("the debug overlay's shader does not compile: {}", text.data());
  }
  return shader;
}

// The file and face index fontconfig finds for the overlay's family; empty when none has it.
std::pair<std::string, int> FindFontFile() {
  // A configuration of its own, given back after the one question.
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (config == nullptr) return {};
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(kFontFamily));
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  std::pair<std::string, int> found;
  FcChar8* file = nullptr;
  FcChar8* family = nullptr;
  int index = 0;
  // A substitute of another script would show the Chinese texts as boxes: only the family asked.
  if (match != nullptr && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
      FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
      std::string_view(reinterpret_cast<const char*>(family)) == kFontFamily) {
    // The strings read above point into the match, so the path is copied into found before the
    // match is destroyed. If no index can be read it stays 0, the file's first face.
    FcPatternGetInteger(match, FC_INDEX, 0, &index);
    found = {reinterpret_cast<const char*>(file), index};
  }
  if (match != nullptr) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  FcConfigDestroy(config);
  return found;
}

ImVec4 ToImVec4(const glm::vec4& colour) {
  return ImVec4(colour.r, colour.g, colour.b, colour.a);
}

// The overlay calls over Dear ImGui. Rows are items placed on one line; every item of a pass
// gets an id of its own from its order, so that equal texts (two log lines) are told apart.
class ImGuiOverlayGui final : public OverlayGui {
 public:
  ImGuiOverlayGui(std::map<int, OverlayRect>& windows, std::vector<OverlayRect>& shown,
                  std::map<unsigned, glm::vec2>& scrolls)
      : windows_(windows), shown_(shown), scrolls_(scrolls) {}

  // Draws one window and returns where it now stands. The rectangle given is compared with the one
  // left by the last pass: a caller that hands back what it received lets the user drag the
  // window, while a different rectangle puts the window at its x and y again. The size is set on
  // each pass, so only the place can be changed by hand.
  OverlayRect Window(int id, OverlayRect rect, const std::string& title,
                     const std::function<void()>& content) override {
    const ImVec2 display = ImGui::GetIO().DisplaySize;
    auto last = windows_.find(id);
    if (last == windows_.end() || !(last->second == rect)) {
      ImGui::SetNextWindowPos(ImVec2(rect.x, rect.y), ImGuiCond_Always);
    }
    // A window larger than the screen is kept within it; what it holds scrolls.
    const float width = std::min(rect.width, std::max(display.x - rect.x, 1.0f));
    const float height = std::min(rect.height, std::max(display.y - rect.y, 1.0f));
    ImGui::SetNextWindowSize(ImVec2(width, height), ImGuiCond_Always);
    // ImGui takes the id from ### onwards, so a title that changes between passes still names the
    // same window.
    const std::string name = title + "###overlay" + std::to_string(id);
    ImGui::Begin(
        name.c_str(), nullptr,
        ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoSavedSettings);
    layout_.push_back(Level{});
    content();
    layout_.pop_back();
    const ImVec2 position = ImGui::GetWindowPos();
    const ImVec2 size = ImGui::GetWindowSize();
    ImGui::End();
    OverlayRect now{position.x, position.y, size.x, size.y};
    windows_[id] = now;
    shown_.push_back(now);
    return now;
  }

  bool Button(const std::string& text, float width, float height) override {
    BeforeItem();
    Coloured colour(text_);
    ImGui::PushID(nextId_++);
    const bool clicked = ImGui::Button(text.c_str(), ImVec2(width, height));
    ImGui::PopID();
    return clicked;
  }

  bool Toggle(bool on, const std::string& text) override {
    BeforeItem();
    Coloured colour(text_);
    ImGui::PushID(nextId_++);
    // ImGui hides what follows ##, so an empty text gives a bare box whose label is still not
    // empty. Checkbox flips the local copy of on, and that copy is the result.
    ImGui::Checkbox(text.empty() ? "##toggle" : text.c_str(), &on);
    ImGui::PopID();
    return on;
  }

  void Label(const std::string& text) override {
    BeforeItem();
    Coloured colour(text_);
    ImGui::TextUnformatted(text.c_str(), text.c_str() + text.size());
  }

  void Spacing() override {
    BeforeItem();
    ImGui::Spacing();
  }

  // Items until EndRow share one line. Begin and End calls must nest, since each End pops the
  // innermost level.
  void BeginRow() override { layout_.push_back(Level{true}); }
  void EndRow() override { PopLevel(); }

  // BeginGroup makes the whole column one item to ImGui, so inside a row the next item lands
  // beside the column, not beside its last line. BeforeItem comes first because it must count the
  // column in the surrounding level.
  void BeginColumn(bool framed) override {
    BeforeItem();
    layout_.push_back(Level{false, 0, framed});
    ImGui::BeginGroup();
    if (framed) ImGui::Separator();
  }

  void EndColumn() override {
    const bool framed = !layout_.empty() && layout_.back().framed;
    if (framed) ImGui::Separator();
    ImGui::EndGroup();
    PopLevel();
  }

  // Works like Window: a position that differs from the last one recorded is the caller's wish and
  // is applied, while the recorded one handed back leaves the user's scrolling alone. ImGui
  // applies a scroll target when the child next begins, so the value returned here is still the
  // one before the change. A view seen for the first time only records where it stands.
  glm::vec2 BeginScrollView(glm::vec2 position, float height) override {
    BeforeItem();
    // Derived from the item's order in the pass and the window around it, so a view keeps its
    // scroll position as long as the same number of ids is taken before it.
    const unsigned id =
        ImGui::GetID(reinterpret_cast<const void*>(static_cast<std::intptr_t>(nextId_++)));
    ImGui::BeginChild(id, ImVec2(0, height), true, ImGuiWindowFlags_HorizontalScrollbar);
    auto last = scrolls_.find(id);
    if (last != scrolls_.end() && last->second != position) {
      ImGui::SetScrollX(position.x);
      ImGui::SetScrollY(position.y);
    }
    const glm::vec2 now(ImGui::GetScrollX(), ImGui::GetScrollY());
    scrolls_[id] = now;
    layout_.push_back(Level{});
    return now;
  }

  void EndScrollView() override {
    PopLevel();
    ImGui::EndChild();
  }

  void SetTextColour(const glm::vec4& colour) override { text_ = colour; }

 private:
  struct Level {
    bool row = false;
    int items = 0;
    bool framed = false;
  };

  // Pushes the text colour for one item.
  struct Coloured {
    explicit Coloured(const glm::vec4& colour) {
      ImGui::PushStyleColor(ImGuiCol_Text, ToImVec4(colour));
    }
    ~Coloured() { ImGui::PopStyleColor(); }
    Coloured(const Coloured&) = delete;
    Coloured& operator=(const Coloured&) = delete;
  };

  void BeforeItem() {
    if (layout_.empty()) return;
    Level& level = layout_.back();
    // The first item of a row starts a line by itself; SameLine would pull it up to the item
    // before the row.
    if (level.row && level.items > 0) ImGui::SameLine();
    ++level.items;
  }

  void PopLevel() {
    if (!layout_.empty()) layout_.pop_back();
  }

  std::map<int, OverlayRect>& windows_;
  std::vector<OverlayRect>& shown_;
  std::map<unsigned, glm::vec2>& scrolls_;
  std::vector<Level> layout_;
  glm::vec4 text_{1, 1, 1, 1};
  // Starts at 0 with each pass's new object, so an unchanged sequence of calls gets the same ids
  // each time and ImGui recognises its items.
  int nextId_ = 0;
};

}  // namespace

struct DebugOverlay::Impl {
  ImGuiContext* context = nullptr;
  GLuint program = 0;
  GLint projection = -1;
  GLint texture = -1;
  GLuint fontTexture = 0;
  GLuint vao = 0;
  GLuint vertices = 0;
  GLuint indices = 0;
  std::array<bool, kMouseButtons> held{};
  std::array<bool, kMouseButtons> pressed{};
  // Where each window and scroll view stood after the last pass.
  std::map<int, OverlayRect> windows;
  // The windows the last pass drew.
  std::vector<OverlayRect> shown;
  std::map<unsigned, glm::vec2> scrolls;

  // Needs a current GL context. The atlas must have its builder and fonts before
  // GetTexDataAsRGBA32, which builds it; the texture can only be made from that result.
  void Make() {
    context = ImGui::CreateContext();
    ImGui::SetCurrentContext(context);
    ImGuiIO& io = ImGui::GetIO();
    // Nothing of the overlay is written to the working folder.
    io.IniFilename = nullptr;
    io.LogFilename = nullptr;
    io.BackendRendererName = "vt_gles3";
    io.BackendPlatformName = "vt_window";
    ImGui::StyleColorsDark();
    ImGui::GetStyle().ScrollbarSize = 18;
    MapKeys(io);
    io.Fonts->FontBuilderIO = ImGuiFreeType::GetBuilderForFreeType();
    auto [file, index] = FindFontFile();
    if (!file.empty()) {
      ImFontConfig config;
      config.FontNo = index;
      io.Fonts->AddFontFromFileTTF(file.c_str(), kFontPixels, &config,
                                   io.Fonts->GetGlyphRangesChineseSimplifiedCommon());
    } else {
      LogWarning("the debug overlay finds no {} font: its Chinese texts show as boxes",
                 kFontFamily);
      ImFontConfig config;
      config.SizePixels = kFontPixels;
      io.Fonts->AddFontDefault(&config);
    }
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    glGenTextures(1, &fontTexture);
    glBindTexture(GL_TEXTURE_2D, fontTexture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glBindTexture(GL_TEXTURE_2D, 0);
    // ImGui hands this id back in its draw commands, where Render turns it into the texture name
    // again. The pixels in memory are no longer needed after the upload and are freed.
    io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(fontTexture)));
    io.Fonts->ClearTexData();

    GLuint vertex = Compile(GL_VERTEX_SHADER, kVertexShader);
    GLuint fragment = Compile(GL_FRAGMENT_SHADER, kFragmentShader);
    program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    projection = glGetUniformLocation(program, "u_projection");
    texture = glGetUniformLocation(program, "u_texture");

    glGenVertexArrays(1, &vao);
    glGenBuffers(1, &vertices);
    glGenBuffers(1, &indices);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vertices);
    // The element buffer's binding is stored in the vertex array, so it must be made while vao is
    // bound and stay until vao is released.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    const auto stride = static_cast<GLsizei>(sizeof(ImDrawVert));
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(ImDrawVert, pos)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(ImDrawVert, uv)));
    // Colours are four bytes, normalised so that 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<void*>(offsetof(ImDrawVert, col)));
    glBindVertexArray(0);
  }

  // KeyMap gives the index in KeysDown for the keys ImGui itself acts on. HandleEvent writes
  // KeysDown by scancode, so these entries must be scancodes too, not keycodes.
  static void MapKeys(ImGuiIO& io) {
    io.KeyMap[ImGuiKey_Tab] = SDL_SCANCODE_TAB;
    io.KeyMap[ImGuiKey_LeftArrow] = SDL_SCANCODE_LEFT;
    io.KeyMap[ImGuiKey_RightArrow] = SDL_SCANCODE_RIGHT;
    io.KeyMap[ImGuiKey_UpArrow] = SDL_SCANCODE_UP;
    io.KeyMap[ImGuiKey_DownArrow] = SDL_SCANCODE_DOWN;
    io.KeyMap[ImGuiKey_PageUp] = SDL_SCANCODE_PAGEUP;
    io.KeyMap[ImGuiKey_PageDown] = SDL_SCANCODE_PAGEDOWN;
    io.KeyMap[ImGuiKey_Home] = SDL_SCANCODE_HOME;
    io.KeyMap[ImGuiKey_End] = SDL_SCANCODE_END;
    io.KeyMap[ImGuiKey_Delete] = SDL_SCANCODE_DELETE;
    io.KeyMap[ImGuiKey_Backspace] = SDL_SCANCODE_BACKSPACE;
    io.KeyMap[ImGuiKey_Space] = SDL_SCANCODE_SPACE;
    io.KeyMap[ImGuiKey_Enter] = SDL_SCANCODE_RETURN;
    io.KeyMap[ImGuiKey_Escape] = SDL_SCANCODE_ESCAPE;
  }

  void Render(ImDrawData* data, int width, int height) {
    const ImVec2 scale = data->FramebufferScale;
    glViewport(0, 0, width, height);
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // The alpha factors keep an opaque target opaque: 0.5 drawn over 1 gives 0.5 + 1 * 0.5 = 1.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_SCISSOR_TEST);
    glUseProgram(program);
    const float left = data->DisplayPos.x;
    const float right = data->DisplayPos.x + data->DisplaySize.x;
    const float top = data->DisplayPos.y;
    const float bottom = data->DisplayPos.y + data->DisplaySize.y;
    // Written column by column, an orthographic projection with y pointing down. For a display of
    // 1280 by 720 at 0, 0 the x scale is 2/1280 with offset -1 and the y scale -2/720 with offset
    // 1, so (0, 0) lands at (-1, 1) and (1280, 720) at (1, -1).
    const float matrix[16] = {2.0f / (right - left),
                              0,
                              0,
                              0,
                              0,
                              2.0f / (top - bottom),
                              0,
                              0,
                              0,
                              0,
                              -1,
                              0,
                              (right + left) / (left - right),
                              (top + bottom) / (bottom - top),
                              0,
                              1};
    glUniformMatrix4fv(projection, 1, GL_FALSE, matrix);
    glUniform1i(texture, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, vertices);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices);
    for (int n = 0; n < data->CmdListsCount; ++n) {
      const ImDrawList* list = data->CmdLists[n];
      glBufferData(GL_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(list->VtxBuffer.Size) *
                       static_cast<GLsizeiptr>(sizeof(ImDrawVert)),
                   list->VtxBuffer.Data, GL_STREAM_DRAW);
      glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                   static_cast<GLsizeiptr>(list->IdxBuffer.Size) *
                       static_cast<GLsizeiptr>(sizeof(ImDrawIdx)),
                   list->IdxBuffer.Data, GL_STREAM_DRAW);
      for (const ImDrawCmd& command : list->CmdBuffer) {
        if (command.UserCallback != nullptr) continue;
        // With a scale of 2, rows 100 to 300 become pixels 200 to 600; in a framebuffer 1440 high
        // the scissor's lower edge is then 1440 - 600 = 840.
        const float x0 = (command.ClipRect.x - left) * scale.x;
        const float y0 = (command.ClipRect.y - top) * scale.y;
        const float x1 = (command.ClipRect.z - left) * scale.x;
        const float y1 = (command.ClipRect.w - top) * scale.y;
        if (x1 <= x0 || y1 <= y0) continue;
        // The clip rectangle counts rows from the top, the framebuffer from the bottom.
        glScissor(static_cast<GLint>(x0), static_cast<GLint>(static_cast<float>(height) - y1),
                  static_cast<GLsizei>(x1 - x0), static_cast<GLsizei>(y1 - y0));
        glBindTexture(GL_TEXTURE_2D,
                      static_cast<GLuint>(reinterpret_cast<std::uintptr_t>(command.GetTexID())));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.ElemCount),
                       sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(command.IdxOffset * sizeof(ImDrawIdx)));
      }
    }
    // The scene renderer sets what each of its draws needs; these it takes as left off.
    glBindVertexArray(0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glUseProgram(0);
  }

  // The GL names can be deleted only while their context is current, so the overlay must go before
  // it does.
  ~Impl() {
    if (vao != 0) glDeleteVertexArrays(1, &vao);
    if (vertices != 0) glDeleteBuffers(1, &vertices);
    if (indices != 0) glDeleteBuffers(1, &indices);
    if (fontTexture != 0) glDeleteTextures(1, &fontTexture);
    if (program != 0) glDeleteProgram(program);
    if (context != nullptr) ImGui::DestroyContext(context);
  }
};

// The listener is added last, since an event needs the ImGui context that Make creates. The window
// is used again in the destructor, so it must outlive the overlay.
DebugOverlay::DebugOverlay(Window& window) : window_(window), impl_(std::make_unique<Impl>()) {
  impl_->Make();
  listener_ = Bind(this, &DebugOverlay::HandleEvent);
  window_.AddEventListener(listener_);
}

DebugOverlay::~DebugOverlay() {
  window_.RemoveEventListener(listener_);
}

void DebugOverlay::HandleEvent(const SDL_Event& event) {
  ImGui::SetCurrentContext(impl_->context);
  ImGuiIO& io = ImGui::GetIO();
  switch (event.type) {
    case SDL_MOUSEMOTION:
      io.MousePos = ImVec2(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      const int button = event.button.button == SDL_BUTTON_LEFT     ? 0
                         : event.button.button == SDL_BUTTON_RIGHT  ? 1
                         : event.button.button == SDL_BUTTON_MIDDLE ? 2
                                                                    : -1;
      io.MousePos = ImVec2(static_cast<float>(event.button.x), static_cast<float>(event.button.y));
      if (button < 0) break;
      const bool down = event.type == SDL_MOUSEBUTTONDOWN;
      impl_->held[static_cast<size_t>(button)] = down;
      // A press and its release within one frame still count as a click on the next pass.
      if (down) impl_->pressed[static_cast<size_t>(button)] = true;
      break;
    }
    case SDL_MOUSEWHEEL:
      // Added up, since several wheel events can come before the next pass; ImGui clears the sums
      // when the frame ends.
      io.MouseWheel += static_cast<float>(event.wheel.y);
      io.MouseWheelH += static_cast<float>(event.wheel.x);
      break;
    case SDL_TEXTINPUT: io.AddInputCharactersUTF8(event.text.text); break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      const int code = event.key.keysym.scancode;
      if (code >= 0 && code < IM_ARRAYSIZE(io.KeysDown)) {
        io.KeysDown[code] = event.type == SDL_KEYDOWN;
      }
      const Uint16 mods = event.key.keysym.mod;
      io.KeyShift = (mods & KMOD_SHIFT) != 0;
      io.KeyCtrl = (mods & KMOD_CTRL) != 0;
      io.KeyAlt = (mods & KMOD_ALT) != 0;
      break;
    }
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_LEAVE) io.MousePos = ImVec2(-FLT_MAX, -FLT_MAX);
      break;
    default: break;
  }
}

// ImGui works this flag out in NewFrame, so the answer is that of the last pass.
bool DebugOverlay::WantsPointer() const {
  ImGui::SetCurrentContext(impl_->context);
  return ImGui::GetIO().WantCaptureMouse;
}

// Only presses and wheel turns can be taken. A wheel event is placed by the pointer position
// HandleEvent last stored.
bool DebugOverlay::TakesEvent(const SDL_Event& event) const {
  float x = 0;
  float y = 0;
  if (event.type == SDL_MOUSEBUTTONDOWN) {
    x = static_cast<float>(event.button.x);
    y = static_cast<float>(event.button.y);
  } else if (event.type == SDL_MOUSEWHEEL) {
    ImGui::SetCurrentContext(impl_->context);
    x = ImGui::GetIO().MousePos.x;
    y = ImGui::GetIO().MousePos.y;
  } else {
    return false;
  }
  // Where the press lands, not where the pointer hovered on the last pass: a move and a press
  // often arrive together.
  return std::any_of(impl_->shown.begin(), impl_->shown.end(), [x, y](const OverlayRect& rect) {
    return x >= rect.x && y >= rect.y && x < rect.x + rect.width && y < rect.y + rect.height;
  });
}

void DebugOverlay::Draw(int width, int height, double seconds) {
  if (!content_ || width <= 0 || height <= 0) return;
  ImGui::SetCurrentContext(impl_->context);
  ImGuiIO& io = ImGui::GetIO();
  const int points = std::max(window_.Width(), 1);
  const int pointsHigh = std::max(window_.Height(), 1);
  // ImGui lays out in window units, and the scale takes the result to the framebuffer: 2560 pixels
  // over a window 1280 wide give 2.
  io.DisplaySize = ImVec2(static_cast<float>(points), static_cast<float>(pointsHigh));
  io.DisplayFramebufferScale = ImVec2(static_cast<float>(width) / static_cast<float>(points),
                                      static_cast<float>(height) / static_cast<float>(pointsHigh));
  // ImGui asserts that time advances between frames, so a zero or negative step becomes a sixtieth
  // of a second.
  io.DeltaTime = seconds > 0 ? static_cast<float>(seconds) : 1.0f / 60.0f;
  for (int i = 0; i < kMouseButtons; ++i) {
    const auto button = static_cast<size_t>(i);
    // A button pressed and released since the last pass has held false and pressed true: this pass
    // sees it down, the next sees it up, and ImGui counts the click.
    io.MouseDown[i] = impl_->held[button] || impl_->pressed[button];
    impl_->pressed[button] = false;
  }
  ImGui::NewFrame();
  // Emptied before the content runs, so windows it no longer draws stop taking events.
  impl_->shown.clear();
  ImGuiOverlayGui gui(impl_->windows, impl_->shown, impl_->scrolls);
  content_(gui);
  ImGui::Render();
  impl_->Render(ImGui::GetDrawData(), width, height);
}

}  // namespace vt::engine
