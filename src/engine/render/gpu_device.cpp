/*
 * Draws meshes and full-viewport passes through OpenGL ES 3, making and caching the GL copies of
 * shaders, textures and meshes when a draw first needs them. Draw and DrawPass go the same way:
 * find the program variant for the material, refresh the mesh buffers, set the fixed state, then
 * set uniforms and textures and issue the call. Impl tracks the bound framebuffer, viewport,
 * region and depth state these calls share, so changes to them must go through this class for the
 * scissor and the skipped depth test to stay right. Cached objects hold their assets weakly, and a
 * GL context must be current throughout, the destructor included.
 */
#include "engine/render/gpu_device.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <unordered_map>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "base/log.h"

namespace vt::engine {
namespace {

constexpr GLuint kPositionLocation = 0;
constexpr GLuint kColorLocation = 1;
constexpr GLuint kUvLocation = 2;
// The vertex layout in MeshFor and the fill loop in UploadMesh both rest on this order: colour
// starts at float 3 (byte 12), uv at float 7 (byte 28), and a vertex takes 36 bytes.
constexpr int kFloatsPerVertex = 9;  // position 3, colour 4, uv 2
// Assets are checked for being gone every this many frames, not every frame.
constexpr int kMaxTextureUnits = 8;

// Uniforms whose values come from the DrawState and not from the material. The name is matched
// once, at linking, so that Bind switches on this value and compares no strings for them on each
// draw.
enum class Builtin { None, ModelView, Projection, ViewToWorld, Time };

struct Uniform {
  std::string name;
  GLint location = -1;
  GLenum type = 0;
  Builtin builtin = Builtin::None;
};

// `linked` means that linking was tried, not that it worked: with `failed` set too, `program`
// stays 0 and draws with this variant are dropped without compiling it again.
struct LinkedProgram {
  GLuint program = 0;
  bool linked = false;
  bool failed = false;
  std::vector<Uniform> uniforms;
};

// A shader's programs, one per combination of its variants, linked when first drawn.
struct GpuProgram {
  // Tells whether the shader this entry was made for is still the one at its address, without
  // keeping that shader alive.
  std::weak_ptr<Shader> owner;
  std::vector<LinkedProgram> variants;
};

// Variants that were never drawn or did not link have program 0 and are passed over. The entry
// keeps its old names, so the caller must overwrite or erase it afterwards.
void FreeProgram(GpuProgram& entry) {
  for (LinkedProgram& variant : entry.variants) {
    if (variant.program != 0) glDeleteProgram(variant.program);
  }
}

// The source with the defines of the variants in `mask`, after its version line.
std::string WithDefines(const std::string& source, const ShaderSource& shader, unsigned mask) {
  if (mask == 0) return source;
  std::string defines;
  for (std::size_t i = 0; i < shader.variants.size(); ++i) {
    // Bit i of the mask stands for variant i: mask 5 (binary 101) defines variants 0 and 2.
    if ((mask >> i) & 1u) defines += "#define " + shader.variants[i].define + "\n";
  }
  // GLSL wants `#version` ahead of any define, so the defines go in after the first newline,
  // whatever the first line holds. A source without a newline gets them in front.
  std::size_t lineEnd = source.find('\n');
  if (lineEnd == std::string::npos) return defines + source;
  return source.substr(0, lineEnd + 1) + defines + source.substr(lineEnd + 1);
}

struct GpuTexture {
  std::weak_ptr<Texture> owner;
  GLuint name = 0;
  // The asset version last uploaded. 0 stands for nothing uploaded yet, so an asset's versions
  // have to start above 0 for its first upload to happen; the same holds for GpuMesh.
  std::uint64_t version = 0;
};

struct GpuMesh {
  std::weak_ptr<Mesh> owner;
  GLuint vao = 0;
  GLuint vbo = 0;
  GLuint ibo = 0;
  std::uint64_t version = 0;
  GLsizei indexCount = 0;
  // Both capacities are in bytes and give the size of the GL buffer's storage, which may be more
  // than the current mesh fills.
  std::size_t vertexCapacity = 0;
  std::size_t indexCapacity = 0;
  std::vector<float> staging;
};

struct GpuTarget {
  GLuint fbo = 0;
  GLuint color = 0;
  GLuint depth = 0;
  int width = 0;
  int height = 0;
};

// Returns 0 when the stage does not compile, after logging why; Link takes 0 as failure. A shader
// that did compile belongs to the caller, who must delete it.
GLuint Compile(GLenum stage, const std::string& source, const std::string& name) {
  GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = 0;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok == 0) {
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    LogError("shader {}: {} stage does not compile: {}", name,
             stage == GL_VERTEX_SHADER ? "vertex" : "fragment", log);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

Builtin BuiltinOf(std::string_view name) {
  if (name == "u_ModelView") return Builtin::ModelView;
  if (name == "u_Projection") return Builtin::Projection;
  if (name == "u_ViewToWorld") return Builtin::ViewToWorld;
  if (name == "u_Time") return Builtin::Time;
  return Builtin::None;
}

void ApplyBlend(BlendMode blend) {
  switch (blend) {
    case BlendMode::Opaque: glDisable(GL_BLEND); return;
    case BlendMode::Alpha:
      glEnable(GL_BLEND);
      // Alpha has factors of its own so that the target's alpha gathers coverage: 0.5 drawn over
      // 0.5 gives 0.5 + 0.5 * 0.5 = 0.75. With the colour factors it would give 0.25 + 0.25 = 0.5.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      return;
    case BlendMode::Additive:
      glEnable(GL_BLEND);
      // The alpha factors zero and one leave the target's alpha as it was, so added light does not
      // change its coverage.
      glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
      return;
    case BlendMode::Premultiplied:
      glEnable(GL_BLEND);
      // The colour already carries its alpha, so it is added unscaled; multiplying by alpha again
      // would darken soft edges.
      glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
      return;
  }
}

// Frees the entries whose asset is gone. `free` runs before the erase because the entry holds the
// only record of the GL names, and erase hands back the next iterator, as the erased one is no
// longer valid.
template <class Entry, class Free>
void Sweep(std::unordered_map<const void*, Entry>& cache, Free free) {
  for (auto it = cache.begin(); it != cache.end();) {
    if (it->second.owner.expired()) {
      free(it->second);
      it = cache.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace

struct GpuDevice::Impl {
  // The three caches are keyed by the asset's address, which a later asset may take over once the
  // first is destroyed. That is why each lookup compares `owner` before it trusts an entry.
  std::unordered_map<const void*, GpuProgram> programs;
  std::unordered_map<const void*, GpuTexture> textures;
  std::unordered_map<const void*, GpuMesh> meshes;
  // Indexed by slot, which is also the index inside a RenderTargetId. ReleaseTarget empties an
  // entry but does not remove it, so the other ids stay good.
  std::vector<GpuTarget> targets;
  GLuint whiteTexture = 0;
  Ptr<Mesh> passQuad;
  int screenWidth = 0;
  int screenHeight = 0;
  // Must follow every framebuffer bind that lasts: Target and CopyScreenTo bind others for a while
  // and return to this one, and ScreenBound judges by it.
  GLuint boundFramebuffer = 0;  // what draws and copies read from and write to now
  // Whether the depth buffer of the bound framebuffer holds only the clear value inside
  // `clearedRect`: then a test that writes nothing passes every fragment there and is skipped,
  // which spares a software rasteriser a depth read per pixel of every blended layer.
  bool depthCleared = false;
  glm::ivec4 clearedRect{0};
  // Held as x, y, width, height, as is `region`; neither stores its far corner.
  glm::ivec4 viewport{0};
  // A band of a texture's rows, bottom first, as GL takes them.
  static constexpr std::size_t kUploadBandBytes = std::size_t{256} * 1024;
  std::vector<std::uint8_t> uploadRows;
  GpuTarget canvas;
  bool canvasBound = false;  // the canvas stands in for the screen
  bool regionOn = false;
  glm::ivec4 region{0};

  // The region applies to the screen or the canvas standing in for it. Render targets have
  // coordinates of their own, so they are drawn without it.
  bool ScreenBound() const { return boundFramebuffer == (canvasBound ? canvas.fbo : 0); }
  // The scissor of the viewport, within the region while one is set on the screen.
  void ApplyScissor() {
    glm::ivec4 box = viewport;
    if (regionOn && ScreenBound()) {
      const int x0 = std::max(box.x, region.x);
      const int y0 = std::max(box.y, region.y);
      const int x1 = std::min(box.x + box.z, region.x + region.z);
      const int y1 = std::min(box.y + box.w, region.y + region.w);
      // Viewport and region are cut to what they share: an 800x600 viewport at the origin with the
      // region {700, 500, 200, 200} leaves {700, 500, 100, 100}. Where they do not meet, the size
      // is held at 0, since glScissor rejects a negative one and would keep the box set before.
      box = {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
      glEnable(GL_SCISSOR_TEST);
    } else {
      glDisable(GL_SCISSOR_TEST);
    }
    // Set even with the test off: Clear turns the test on and relies on this box being the current
    // viewport's.
    glScissor(box.x, box.y, box.z, box.w);
  }

  // Finds the program for the variants the material turns on, linking it at its first use. The
  // shader must not be null. The result may have `failed` set, which callers check before they
  // bind it.
  LinkedProgram& ProgramFor(const Ptr<Shader>& shader, const Material& material) {
    GpuProgram& entry = programs[shader.Get()];
    const ShaderSource& source = shader->Source();
    std::size_t variantCount = std::min<std::size_t>(source.variants.size(), kMaxShaderVariants);
    // An address reused by a new shader gets programs of its own.
    if (entry.owner.lock() != shader.Shared()) {
      FreeProgram(entry);
      entry = GpuProgram();
      entry.owner = shader.Shared();
      // One place for each combination, so three variants take 8. The places start out unlinked,
      // and only the combinations that are drawn get compiled.
      entry.variants.resize(std::size_t{1} << variantCount);
    }
    unsigned mask = 0;
    for (std::size_t i = 0; i < variantCount; ++i) {
      // A variant is on when its property in the material is anything but all zeros. With variants
      // 0 and 2 on, the mask is 1 + 4 = 5, which is also the index of the program.
      if (material.GetVector(source.variants[i].property) != glm::vec4(0)) mask |= 1u << i;
    }
    LinkedProgram& linked = entry.variants[mask];
    if (!linked.linked) {
      // Set before linking, so that a shader that does not compile is tried and logged once and
      // not at each draw.
      linked.linked = true;
      Link(*shader, mask, linked);
    }
    return linked;
  }

  // Fills `entry` with a program and its uniform list, or sets `failed` and leaves `program` at 0.
  // Both stages are compiled before either is checked, so errors in both are logged together.
  void Link(const Shader& shader, unsigned mask, LinkedProgram& entry) {
    const ShaderSource& source = shader.Source();
    GLuint vertex =
        Compile(GL_VERTEX_SHADER, WithDefines(source.vertex, source, mask), shader.Name());
    GLuint fragment =
        Compile(GL_FRAGMENT_SHADER, WithDefines(source.fragment, source, mask), shader.Name());
    if (vertex == 0 || fragment == 0) {
      entry.failed = true;
      if (vertex != 0) glDeleteShader(vertex);
      if (fragment != 0) glDeleteShader(fragment);
      return;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vertex);
    glAttachShader(program, fragment);
    glLinkProgram(program);
    // The shaders are still attached, so GL only marks them here and frees them when the program
    // is deleted.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok == 0) {
      char log[2048] = {};
      glGetProgramInfoLog(program, sizeof log, nullptr, log);
      LogError("shader {}: does not link: {}", shader.Name(), log);
      glDeleteProgram(program);
      entry.failed = true;
      return;
    }
    entry.program = program;
    GLint count = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &count);
    // GL lists only uniforms the linked program really uses, so one that was optimised away costs
    // nothing in Bind. The order of this list also decides which texture unit each sampler gets.
    for (GLint i = 0; i < count; ++i) {
      char name[128] = {};
      GLint size = 0;
      GLenum type = 0;
      glGetActiveUniform(program, static_cast<GLuint>(i), sizeof name, nullptr, &size, &type, name);
      Uniform uniform;
      uniform.name = name;
      uniform.location = glGetUniformLocation(program, name);
      uniform.type = type;
      uniform.builtin = BuiltinOf(uniform.name);
      entry.uniforms.push_back(std::move(uniform));
    }
  }

  // Returns the GL name of the texture, uploading it when its version has moved on. A null texture
  // gives the white one, which leaves a colour multiplied by it unchanged. An upload binds the
  // texture on whichever unit is active.
  GLuint TextureFor(const Ptr<Texture>& texture) {
    if (!texture) return whiteTexture;
    GpuTexture& entry = textures[texture.Get()];
    if (entry.owner.lock() != texture.Shared()) {
      if (entry.name != 0) glDeleteTextures(1, &entry.name);
      entry = GpuTexture();
      entry.owner = texture.Shared();
      glGenTextures(1, &entry.name);
    }
    if (entry.version != texture->Version()) {
      // A changed texture (a font atlas that took new glyphs) goes to a new texture object: the
      // rasteriser may still be drawing earlier frames from the old one, and replacing that one's
      // storage would wait for all of them.
      if (entry.version != 0) {
        glDeleteTextures(1, &entry.name);
        glGenTextures(1, &entry.name);
      }
      Upload(*texture, entry.name);
      entry.version = texture->Version();
      texture->Uploaded();
    }
    return entry.name;
  }

  // Fills a texture object from the asset's pixels and sets how it is sampled. Since this runs
  // only for a new version, a changed filter or wrap mode reaches GL only along with one.
  void Upload(const Texture& texture, GLuint name) {
    glBindTexture(GL_TEXTURE_2D, name);
    const int bpp = texture.BytesPerPixel();
    const int w = texture.Width();
    const int h = texture.Height();
    const bool alpha = texture.Format() == TextureFormat::Alpha8;
    // One-byte textures become a red channel, so a shader finds their value in `.r`; sampling `.a`
    // would give 1.
    const GLint inner = alpha ? GL_R8 : GL_RGBA8;
    const GLenum layout = alpha ? GL_RED : GL_RGBA;
    // Rows are packed without padding. At GL's default alignment of 4, a one-byte texture 5 pixels
    // wide would be read as 8 bytes a row and come out skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, inner, w, h, 0, layout, GL_UNSIGNED_BYTE, nullptr);
    // Rows are kept from the top; GL wants the bottom row first, so v = 1 is the top. The rows
    // are turned a band at a time in a small buffer kept for the uploads that follow, which
    // stays in the cache: turning a large atlas whole faulted in and wrote a buffer of its size
    // before the copy into the texture read it all again.
    const std::size_t rowBytes = static_cast<std::size_t>(w) * bpp;
    // A 2048 pixel wide RGBA texture has rows of 8192 bytes, so a band holds 32 of them. A row
    // larger than the band still goes up one at a time, and an empty row must not reach the
    // division.
    const int bandRows =
        rowBytes == 0 ? h : std::max(1, static_cast<int>(kUploadBandBytes / rowBytes));
    const std::size_t bandBytes = static_cast<std::size_t>(std::min(bandRows, h)) * rowBytes;
    if (uploadRows.size() < bandBytes) uploadRows.resize(bandBytes);
    const std::uint8_t* pixels = texture.Pixels().data();
    for (int top = 0; rowBytes > 0 && top < h; top += bandRows) {
      const int rows = std::min(bandRows, h - top);
      // The band's rows from `top` down, turned: its lowest row comes first.
      for (int row = 0; row < rows; ++row) {
        std::copy_n(pixels + static_cast<std::size_t>(top + row) * rowBytes, rowBytes,
                    uploadRows.data() + static_cast<std::size_t>(rows - 1 - row) * rowBytes);
      }
      // The band lands as far from the bottom as its last row was: with h = 70 and 32 rows a band,
      // the tops 0, 32 and 64 go to y = 38, 6 and 0, the last with 6 rows.
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, h - top - rows, w, rows, layout, GL_UNSIGNED_BYTE,
                      uploadRows.data());
    }
    GLint filter = texture.Filter() == TextureFilter::Linear ? GL_LINEAR : GL_NEAREST;
    GLint wrap = texture.Wrap() == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    // No mipmaps are uploaded, and GL's default minifying filter needs them: without this line the
    // texture would be incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
  }

  // Returns the mesh's buffers, filled with its current version. It leaves no vertex array bound,
  // so a caller must bind the one it draws after this call.
  GpuMesh& MeshFor(const Ptr<Mesh>& mesh) {
    GpuMesh& entry = meshes[mesh.Get()];
    if (entry.owner.lock() != mesh.Shared()) {
      FreeMesh(entry);
      entry = GpuMesh();
      entry.owner = mesh.Shared();
      glGenVertexArrays(1, &entry.vao);
      glGenBuffers(1, &entry.vbo);
      glGenBuffers(1, &entry.ibo);
      glBindVertexArray(entry.vao);
      glBindBuffer(GL_ARRAY_BUFFER, entry.vbo);
      // The element buffer binding is part of the vertex array's state, so it has to be made while
      // that array is bound; draws then get it back by binding the array alone.
      glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.ibo);
      GLsizei stride = kFloatsPerVertex * sizeof(float);
      glEnableVertexAttribArray(kPositionLocation);
      glVertexAttribPointer(kPositionLocation, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
      glEnableVertexAttribArray(kColorLocation);
      glVertexAttribPointer(
          kColorLocation, 4, GL_FLOAT, GL_FALSE, stride,
          // NOLINTNEXTLINE(performance-no-int-to-ptr): GL takes the offset as a pointer
          reinterpret_cast<const void*>(3 * sizeof(float)));
      glEnableVertexAttribArray(kUvLocation);
      glVertexAttribPointer(
          kUvLocation, 2, GL_FLOAT, GL_FALSE, stride,
          // NOLINTNEXTLINE(performance-no-int-to-ptr): GL takes the offset as a pointer
          reinterpret_cast<const void*>(7 * sizeof(float)));
      glBindVertexArray(0);
    }
    if (entry.version != mesh->Version()) {
      UploadMesh(*mesh, entry);
      entry.version = mesh->Version();
    }
    return entry;
  }

  // Weaves positions, colours and uvs into one buffer. The vertex count follows the positions: a
  // missing colour becomes white and a missing uv becomes 0, and surplus ones are ignored.
  static void UploadMesh(const Mesh& mesh, GpuMesh& entry) {
    const auto& vertices = mesh.Vertices();
    const auto& colors = mesh.Colors();
    const auto& uvs = mesh.Uvs();
    entry.staging.resize(vertices.size() * kFloatsPerVertex);
    float* out = entry.staging.data();
    for (std::size_t i = 0; i < vertices.size(); ++i) {
      glm::vec4 color = i < colors.size() ? colors[i] : glm::vec4(1);
      glm::vec2 uv = i < uvs.size() ? uvs[i] : glm::vec2(0);
      *out++ = vertices[i].x;
      *out++ = vertices[i].y;
      *out++ = vertices[i].z;
      *out++ = color.r;
      *out++ = color.g;
      *out++ = color.b;
      *out++ = color.a;
      *out++ = uv.x;
      *out++ = uv.y;
    }
    // Bound before the index upload below, which goes to the element buffer of whatever vertex
    // array is bound and would otherwise write into another mesh's.
    glBindVertexArray(entry.vao);
    glBindBuffer(GL_ARRAY_BUFFER, entry.vbo);
    std::size_t vertexBytes = entry.staging.size() * sizeof(float);
    // Buffers grow and are then filled in place, so meshes rebuilt every frame reuse them.
    if (vertexBytes > entry.vertexCapacity) {
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBytes), entry.staging.data(),
                   GL_DYNAMIC_DRAW);
      // Capacity only grows. After 100 vertices (3600 bytes), a version with 50 fills the first
      // 1800 in place; the old data behind it is not drawn, as the new indices do not point there.
      entry.vertexCapacity = vertexBytes;
    } else if (vertexBytes > 0) {
      glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertexBytes),
                      entry.staging.data());
    }
    const auto& indices = mesh.Indices();
    std::size_t indexBytes = indices.size() * sizeof(std::uint32_t);
    if (indexBytes > entry.indexCapacity) {
      glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexBytes), indices.data(),
                   GL_DYNAMIC_DRAW);
      entry.indexCapacity = indexBytes;
    } else if (indexBytes > 0) {
      glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indexBytes),
                      indices.data());
    }
    entry.indexCount = static_cast<GLsizei>(indices.size());
    glBindVertexArray(0);
  }

  // Leaves the names in the entry, so the caller must overwrite or erase it. FreeTarget below
  // resets its target and may be called on it again.
  static void FreeMesh(GpuMesh& entry) {
    if (entry.vao != 0) glDeleteVertexArrays(1, &entry.vao);
    if (entry.vbo != 0) glDeleteBuffers(1, &entry.vbo);
    if (entry.ibo != 0) glDeleteBuffers(1, &entry.ibo);
  }

  static void FreeTarget(GpuTarget& target) {
    if (target.fbo != 0) glDeleteFramebuffers(1, &target.fbo);
    if (target.color != 0) glDeleteTextures(1, &target.color);
    if (target.depth != 0) glDeleteRenderbuffers(1, &target.depth);
    target = GpuTarget();
  }

  // Sets every uniform the program has from the material, the draw state or the defaults.
  void Bind(const LinkedProgram& program, const Material& material, const DrawState& state,
            GLuint passTexture) {
    glUseProgram(program.program);
    int unit = 0;
    // Uniform values live in the program, which several materials may share, so all of them are
    // sent again for each draw.
    for (const Uniform& uniform : program.uniforms) {
      switch (uniform.builtin) {
        case Builtin::ModelView:
          glUniformMatrix4fv(uniform.location, 1, GL_FALSE, glm::value_ptr(state.modelView));
          continue;
        case Builtin::Projection:
          glUniformMatrix4fv(uniform.location, 1, GL_FALSE, glm::value_ptr(state.projection));
          continue;
        case Builtin::ViewToWorld:
          glUniformMatrix4fv(uniform.location, 1, GL_FALSE, glm::value_ptr(state.viewToWorld));
          continue;
        case Builtin::Time: glUniform1f(uniform.location, state.time); continue;
        case Builtin::None: break;
      }
      if (uniform.type == GL_SAMPLER_2D) {
        // Samplers take units in list order, up to eight. Those beyond are not set.
        if (unit >= kMaxTextureUnits) continue;
        // The unit first: a texture uploaded now is bound while it uploads, which on the unit
        // of the sampler before would put it in that sampler's place for this draw.
        glActiveTexture(GL_TEXTURE0 + unit);
        // In a pass, the source target's picture replaces the material's own main texture; the
        // other samplers still read from the material.
        GLuint name = passTexture != 0 && uniform.name == shader_properties::kMainTex
                          ? passTexture
                          : TextureFor(material.GetTexture(uniform.name));
        glBindTexture(GL_TEXTURE_2D, name);
        glUniform1i(uniform.location, unit);
        ++unit;
        continue;
      }
      glm::vec4 value = material.GetVector(uniform.name);
      switch (uniform.type) {
        case GL_FLOAT: glUniform1f(uniform.location, value.x); break;
        case GL_FLOAT_VEC2: glUniform2f(uniform.location, value.x, value.y); break;
        case GL_FLOAT_VEC3: glUniform3f(uniform.location, value.x, value.y, value.z); break;
        case GL_FLOAT_VEC4: glUniform4fv(uniform.location, 1, glm::value_ptr(value)); break;
        default: break;
      }
    }
    // Back to unit 0, as code that binds a texture without choosing a unit, such as Target,
    // expects to work there.
    glActiveTexture(GL_TEXTURE0);
  }

  void ApplyState(const Shader& shader) {
    const ShaderSource& source = shader.Source();
    ApplyBlend(source.blend);
    // Three things must hold to skip the test: nothing has written depth since the clear, this
    // shader writes none, and the viewport is the very one that was cleared. The first
    // depth-writing draw ends this, and blended draws after it are tested again.
    bool testPasses = depthCleared && !source.depthWrite && viewport == clearedRect;
    if (source.depthTest && !testPasses) {
      glEnable(GL_DEPTH_TEST);
      glDepthFunc(GL_LEQUAL);
      // With the test off GL writes no depth either, so only a tested draw can write it.
      if (source.depthWrite) depthCleared = false;
    } else {
      glDisable(GL_DEPTH_TEST);
    }
    glDepthMask(source.depthWrite ? GL_TRUE : GL_FALSE);
    if (source.cullBack) {
      glEnable(GL_CULL_FACE);
    } else {
      glDisable(GL_CULL_FACE);
    }
  }
};

GpuDevice::GpuDevice() : impl_(std::make_unique<Impl>()) {
  const std::uint8_t white[4] = {255, 255, 255, 255};
  glGenTextures(1, &impl_->whiteTexture);
  glBindTexture(GL_TEXTURE_2D, impl_->whiteTexture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  auto quad = MakePtr<Mesh>("pass quad");
  quad->SetVertices({{-1, -1, 0}, {-1, 1, 0}, {1, 1, 0}, {1, -1, 0}});
  // The quad spans clip space with uv (0, 0) at the bottom left. Render targets have their bottom
  // row first as well, so their picture comes out upright.
  quad->SetUvs({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
  quad->SetIndices({0, 1, 2, 0, 2, 3});
  impl_->passQuad = quad;
}

GpuDevice::~GpuDevice() {
  for (auto& [key, entry] : impl_->programs) FreeProgram(entry);
  for (auto& [key, entry] : impl_->textures) glDeleteTextures(1, &entry.name);
  for (auto& [key, entry] : impl_->meshes) Impl::FreeMesh(entry);
  for (auto& target : impl_->targets) Impl::FreeTarget(target);
  Impl::FreeTarget(impl_->canvas);
  glDeleteTextures(1, &impl_->whiteTexture);
}

// Binds the canvas while one stands in, else the real framebuffer 0, and makes the whole of it the
// viewport. A region that is set stays on.
void GpuDevice::BindScreen(int width, int height) {
  impl_->screenWidth = width;
  impl_->screenHeight = height;
  impl_->boundFramebuffer = impl_->canvasBound ? impl_->canvas.fbo : 0;
  glBindFramebuffer(GL_FRAMEBUFFER, impl_->boundFramebuffer);
  glViewport(0, 0, width, height);
  impl_->viewport = {0, 0, width, height};
  // The depth buffer of the newly bound framebuffer is unknown until it is cleared, so the test
  // must not be skipped on the strength of the one before.
  impl_->depthCleared = false;
  impl_->ApplyScissor();
}

// Makes drawing to the screen go to an offscreen canvas until PresentCanvas. Returns true only
// when the canvas still holds its earlier picture. After false it is either new, with undefined
// contents, or could not be made, and then the screen stays as it was bound; in both cases the
// frame has to be drawn whole.
bool GpuDevice::BeginCanvas(int width, int height) {
  GpuTarget& canvas = impl_->canvas;
  bool kept = canvas.fbo != 0 && canvas.width == width && canvas.height == height;
  if (!kept) {
    Impl::FreeTarget(canvas);
    canvas.width = width;
    canvas.height = height;
    glGenTextures(1, &canvas.color);
    glBindTexture(GL_TEXTURE_2D, canvas.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // Left bound, a sampler that no draw sets would read the picture being drawn.
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenRenderbuffers(1, &canvas.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, canvas.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glGenFramebuffers(1, &canvas.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, canvas.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, canvas.color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              canvas.depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      LogError("canvas {}x{} is incomplete", width, height);
      Impl::FreeTarget(canvas);
      glBindFramebuffer(GL_FRAMEBUFFER, impl_->boundFramebuffer);
      return false;
    }
  }
  // Set before BindScreen, which looks at it to choose the framebuffer.
  impl_->canvasBound = true;
  BindScreen(width, height);
  return kept;
}

// Copies the canvas to the real screen and binds that. The canvas keeps its picture, which is what
// lets the next BeginCanvas of the same size return true. Does nothing without a canvas bound.
void GpuDevice::PresentCanvas() {
  if (!impl_->canvasBound) return;
  const GpuTarget& canvas = impl_->canvas;
  impl_->canvasBound = false;
  // A blit is cut by the scissor too, so a region still set would let only its part of the canvas
  // through.
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, canvas.fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, canvas.width, canvas.height, 0, 0, canvas.width, canvas.height,
                    GL_COLOR_BUFFER_BIT, GL_NEAREST);
  BindScreen(canvas.width, canvas.height);
}

void GpuDevice::SetRegion(const glm::ivec4& rect) {
  impl_->regionOn = true;
  impl_->region = rect;
  impl_->ApplyScissor();
}

void GpuDevice::ClearRegion() {
  impl_->regionOn = false;
  impl_->ApplyScissor();
}

// The target must have been made by Target: `at` throws for an index out of range.
void GpuDevice::BindTarget(RenderTargetId target) {
  const GpuTarget& entry = impl_->targets.at(static_cast<std::size_t>(target.index));
  impl_->boundFramebuffer = entry.fbo;
  glBindFramebuffer(GL_FRAMEBUFFER, entry.fbo);
  glViewport(0, 0, entry.width, entry.height);
  impl_->viewport = {0, 0, entry.width, entry.height};
  impl_->depthCleared = false;
  impl_->ApplyScissor();
}

void GpuDevice::SetViewport(int x, int y, int width, int height) {
  glViewport(x, y, width, height);
  impl_->viewport = {x, y, width, height};
  impl_->ApplyScissor();
}

void GpuDevice::Clear(bool color, glm::vec4 value, bool depth) {
  GLbitfield mask = 0;
  if (color) {
    glClearColor(value.r, value.g, value.b, value.a);
    mask |= GL_COLOR_BUFFER_BIT;
  }
  if (depth) {
    // glClear obeys the depth mask, and the last draw may have turned it off; without this the
    // depth would stay uncleared.
    glDepthMask(GL_TRUE);
    mask |= GL_DEPTH_BUFFER_BIT;
  }
  if (mask == 0) return;
  // The scissor keeps a camera's clear inside its viewport (and the region).
  glEnable(GL_SCISSOR_TEST);
  glClear(mask);
  impl_->ApplyScissor();
  if (depth) {
    impl_->depthCleared = true;
    impl_->clearedRect = impl_->viewport;
  }
}

// Draws the whole mesh, or one sub-mesh when `subMesh` is an index into its list; a negative or
// too large index means the whole. Nothing is drawn or counted for a null mesh, a missing shader,
// no indices or a program that failed.
void GpuDevice::Draw(const Ptr<Mesh>& mesh, const Material& material, const DrawState& state,
                     int subMesh) {
  const Ptr<Shader>& shader = material.GetShader();
  if (!mesh || !shader || mesh->Indices().empty()) return;
  LinkedProgram& program = impl_->ProgramFor(shader, material);
  if (program.failed) return;
  GpuMesh& gpuMesh = impl_->MeshFor(mesh);
  impl_->ApplyState(*shader);
  impl_->Bind(program, material, state, 0);
  glBindVertexArray(gpuMesh.vao);
  GLenum mode = mesh->Topology() == MeshTopology::Lines ? GL_LINES : GL_TRIANGLES;
  GLsizei count = gpuMesh.indexCount;
  std::size_t first = 0;
  const auto& subMeshes = mesh->SubMeshes();
  if (subMesh >= 0 && subMesh < static_cast<int>(subMeshes.size())) {
    // Clamped to the uploaded indices, so a stale range never reads past the buffer.
    first = static_cast<std::size_t>(std::clamp(subMeshes[subMesh].firstIndex, 0, count));
    // With 300 indices, a range that starts at 250 and asks for 100 draws the 50 that are left.
    count = std::clamp(subMeshes[subMesh].indexCount, 0, count - static_cast<GLsizei>(first));
  }
  glDrawElements(mode, count, GL_UNSIGNED_INT,
                 // NOLINTNEXTLINE(performance-no-int-to-ptr): GL takes the offset as a pointer
                 reinterpret_cast<const void*>(first * sizeof(std::uint32_t)));
  glBindVertexArray(0);
  ++drawCalls_;
}

// Fills the viewport with the quad, giving the material the source target's colour as its main
// texture, or white when the source is not valid. The source must not be the framebuffer being
// drawn to, as GL leaves reading and writing one texture at once undefined.
void GpuDevice::DrawPass(RenderTargetId source, const Material& material) {
  const Ptr<Shader>& shader = material.GetShader();
  if (!shader) return;
  LinkedProgram& program = impl_->ProgramFor(shader, material);
  if (program.failed) return;
  GLuint texture = source.Valid() ? impl_->targets.at(static_cast<std::size_t>(source.index)).color
                                  : impl_->whiteTexture;
  GpuMesh& quad = impl_->MeshFor(impl_->passQuad);
  impl_->ApplyState(*shader);
  DrawState state;
  impl_->Bind(program, material, state, texture);
  glBindVertexArray(quad.vao);
  glDrawElements(GL_TRIANGLES, quad.indexCount, GL_UNSIGNED_INT, nullptr);
  glBindVertexArray(0);
  ++drawCalls_;
}

// Returns the target in `slot`, reusing it with its picture when the size matches. Any other size
// frees the old one and makes a new one with undefined contents, so callers that keep a picture
// here must ask for the same size each time.
RenderTargetId GpuDevice::Target(int slot, int width, int height) {
  auto& targets = impl_->targets;
  if (slot >= static_cast<int>(targets.size())) targets.resize(static_cast<std::size_t>(slot) + 1);
  GpuTarget& target = targets[static_cast<std::size_t>(slot)];
  if (target.fbo != 0 && target.width == width && target.height == height) return {slot};
  Impl::FreeTarget(target);
  target.width = width;
  target.height = height;
  glGenTextures(1, &target.color);
  glBindTexture(GL_TEXTURE_2D, target.color);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  glGenRenderbuffers(1, &target.depth);
  glBindRenderbuffer(GL_RENDERBUFFER, target.depth);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
  glGenFramebuffers(1, &target.fbo);
  glBindFramebuffer(GL_FRAMEBUFFER, target.fbo);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target.color, 0);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                            target.depth);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    LogError("render target {}x{} is incomplete", width, height);
  }
  // Making the target bound its framebuffer. The earlier one is put back, so a target can be asked
  // for between draws.
  glBindFramebuffer(GL_FRAMEBUFFER, impl_->boundFramebuffer);
  impl_->depthCleared = false;
  return {slot};
}

void GpuDevice::ReleaseTarget(int slot) {
  auto& targets = impl_->targets;
  if (slot < 0 || slot >= static_cast<int>(targets.size())) return;
  GpuTarget& target = targets[static_cast<std::size_t>(slot)];
  if (target.fbo != 0 && target.fbo == impl_->boundFramebuffer) {
    // Deleting the bound framebuffer makes GL fall back to framebuffer 0, while `boundFramebuffer`
    // would still hold the dead name. Binding the screen first keeps both in step and restores its
    // size.
    BindScreen(impl_->screenWidth, impl_->screenHeight);
  }
  Impl::FreeTarget(target);
}

// Copies from whatever is bound now, which may be a render target as well as the screen. The
// rectangle is stretched to the target's full size, so a smaller target gets a scaled-down
// picture. Only colour is copied.
void GpuDevice::CopyScreenTo(RenderTargetId target, int x, int y, int width, int height) {
  const GpuTarget& entry = impl_->targets.at(static_cast<std::size_t>(target.index));
  glDisable(GL_SCISSOR_TEST);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, impl_->boundFramebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, entry.fbo);
  glBlitFramebuffer(x, y, x + width, y + height, 0, 0, entry.width, entry.height,
                    GL_COLOR_BUFFER_BIT, GL_LINEAR);
  glBindFramebuffer(GL_FRAMEBUFFER, impl_->boundFramebuffer);
  impl_->depthCleared = false;
  impl_->ApplyScissor();
}

// Reads from the bound framebuffer, with x and y counted from the bottom left, and returns the
// image with its top row first.
Image GpuDevice::ReadPixels(int x, int y, int width, int height) {
  Image image;
  image.width = width;
  image.height = height;
  image.rgba.resize(static_cast<std::size_t>(width) * height * 4);
  std::vector<std::uint8_t> rows(image.rgba.size());
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
  std::size_t rowBytes = static_cast<std::size_t>(width) * 4;
  for (int row = 0; row < height; ++row) {
    // GL delivers the bottom row first: with a height of 4, row 0 goes to row 3 and row 3 to row
    // 0.
    std::copy_n(&rows[static_cast<std::size_t>(row) * rowBytes], rowBytes,
                &image.rgba[static_cast<std::size_t>(height - 1 - row) * rowBytes]);
  }
  return image;
}

void GpuDevice::CollectGarbage() {
  // Swapped with an empty vector because clear() would keep the memory. The next upload allocates
  // the band anew.
  std::vector<std::uint8_t>().swap(impl_->uploadRows);
  Sweep(impl_->programs, [](GpuProgram& entry) { FreeProgram(entry); });
  Sweep(impl_->textures, [](GpuTexture& entry) { glDeleteTextures(1, &entry.name); });
  Sweep(impl_->meshes, [](GpuMesh& entry) { Impl::FreeMesh(entry); });
}

}  // namespace vt::engine
