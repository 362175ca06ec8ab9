/*
 * Builds a self-contained scene in two halves: world objects around a far-off centre, and an
 * interface laid out in 1280 x 720 units around the origin. The two share one scene and are kept
 * apart by the interface layer, which the world camera masks out and the interface camera alone
 * selects. Texts are created without a font size and handed to the fit component on the interface
 * camera, which sizes them in its late update once the display's scale is known. Meshes, textures
 * and the skeleton come from constants here or from built-in shapes, so the scene needs no content
 * files.
 */
#include "main/demo_scene.h"

#include <cmath>
#include <cstddef>
#include <string>
#include <vector>

#include "actors/figure_blocks.h"
#include "actors/vtf_figure.h"
#include "base/log.h"
#include "engine/animation/animator.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/render/camera.h"
#include "engine/render/line_renderer.h"
#include "engine/render/outline.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_module.h"
#include "engine/render/renderer.h"
#include "engine/render/skeleton_renderer.h"
#include "engine/render/text_label.h"
#include "engine/scene/scene.h"

namespace vt::main {
namespace {

using namespace vt::engine;

// The world is drawn far from the origin, as the game's maps are.
const glm::dvec3 kWorldCentre{40000, 0, 40000};
// The index goes to SetLayer and also serves as a shift count for the culling masks, so it has to
// lie in 0 to 31.
int UiLayer(const RenderModule& module) {
  return module.Layers().NameToLayer(kUiLayerName);
}
// For the 1280 x 720 layout these are 360 and 640. The interface camera stands at x = y = 0, so
// the layout runs from -640 to 640 across and from -360 at the bottom to 360 at the top.
constexpr float kHalfLayoutHeight = Display::kDesignHeight / 2.0f;
constexpr float kHalfLayoutWidth = Display::kDesignWidth / 2.0f;

constexpr const char* kEmblemSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="128" height="128">
  <rect width="128" height="128" rx="18" fill="#7a1f1f"/>
  <path d="M64 12 L104 30 L98 84 L64 116 L30 84 L24 30 Z" fill="#e8c35a" stroke="#3a1a0a" stroke-width="5"/>
  <path d="M64 34 L71 56 L94 56 L75 69 L82 91 L64 77 L46 91 L53 69 L34 56 L57 56 Z" fill="#7a1f1f"/>
</svg>)";

// A flag bearer: body, a head and an arm that waves a flag.
constexpr const char* kBearerSkeleton = R"({
  "bones": [{"name": "body"},
            {"name": "head", "parent": "body", "y": 70},
            {"name": "arm", "parent": "body", "x": 22, "y": 40}],
  "slots": [{"name": "body", "bone": "body", "attachment": "body"},
            {"name": "head", "bone": "head", "attachment": "head"},
            {"name": "arm", "bone": "arm", "attachment": "arm"},
            {"name": "flag", "bone": "arm", "attachment": "flag"}],
  "skins": [{"name": "default", "attachments": [
    {"slot": "body", "name": "body", "texture": "cloth", "y": 20, "width": 44, "height": 80},
    {"slot": "head", "name": "head", "texture": "skin", "width": 34, "height": 34},
    {"slot": "arm", "name": "arm", "texture": "skin", "x": 24, "width": 50, "height": 12},
    {"slot": "flag", "name": "flag", "texture": "flag", "x": 64, "y": 34, "width": 44, "height": 56}
  ]}],
  "animations": [{"name": "wave", "bones": [
    {"bone": "arm", "kind": "rotate", "keys": [{"time": 0, "x": 20}, {"time": 0.6, "x": 70},
                                               {"time": 1.2, "x": 20}]},
    {"bone": "head", "kind": "rotate", "keys": [{"time": 0, "x": -8}, {"time": 0.6, "x": 8},
                                                {"time": 1.2, "x": -8}]}]}]
})";

// A single flat colour looks the same however far it is stretched, so 4 x 4 pixels serve even the
// 44 x 80 body of the flag bearer.
Ptr<Texture> SolidTexture(const std::string& name, std::uint32_t rgba) {
  auto texture = MakePtr<Texture>(name, 4, 4, TextureFormat::Rgba8);
  texture->Fill(rgba);
  return texture;
}

// A soft round spot for particles: white, fading out from the middle.
Ptr<Texture> SpotTexture() {
  constexpr int kSize = 32;
  constexpr std::size_t kChannels = 4;
  std::vector<std::uint8_t> pixels(std::size_t{kSize} * kSize * kChannels);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      // Samples at pixel centres, which keeps the spot symmetric: x = 0 gives -0.96875 and x = 31
      // gives 0.96875.
      float dx = (x + 0.5f) / kSize * 2 - 1;
      float dy = (y + 0.5f) / kSize * 2 - 1;
      // In the corners the distance is about 1.37, so the difference turns negative; the clamp
      // keeps the conversion to a byte in range.
      float fade = std::clamp(1 - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
      std::uint8_t* p = &pixels[static_cast<std::size_t>(y * kSize + x) * kChannels];
      p[0] = p[1] = p[2] = 255;
      // Squaring makes the edge softer: halfway out, fade is 0.5 and alpha becomes 63 rather than
      // 127. The colour stays white even at alpha 0, so filtering between pixels does not darken
      // the rim.
      p[3] = static_cast<std::uint8_t>(255 * fade * fade);
    }
  }
  return Texture::FromPixels("spot", kSize, kSize, pixels);
}

// The callers here pass a null parent, which makes the local position a world position. Without a
// material the mesh shares the module's default one, as the ground does; changing that material
// would change its other users too.
Ref<SceneObject> AddMesh(Scene& scene, RenderModule& module, const std::string& name,
                         Transform* parent, glm::dvec3 position, Ptr<Mesh> mesh,
                         Ptr<Material> material = nullptr) {
  Ref<SceneObject> object = scene.CreateObject(name, parent);
  object->GetTransform().SetLocalPosition(position);
  object->AddComponent<MeshFilter>()->SetMesh(std::move(mesh));
  object->AddComponent<MeshRenderer>()->SetSharedMaterial(material ? material
                                                                   : module.DefaultMaterial());
  return object;
}

// Positions are double vectors added to the centre: at 40000 a float can step only by about 0.004,
// which would show as jitter in small offsets.
void BuildWorld(Scene& scene, RenderModule& module) {
  Ref<SceneObject> cameraObject = scene.CreateObject("World Camera");
  cameraObject->GetTransform().SetPosition(kWorldCentre + glm::dvec3(0, 1.6, -9));
  cameraObject->GetTransform().SetLocalEulerAngles({6, 0, 0});
  Ref<Camera> camera = cameraObject->AddComponent<Camera>();
  camera->SetFieldOfView(50);
  camera->SetBackgroundColor({0.09f, 0.11f, 0.16f, 1});
  // Takes the interface layer's bit out of the full mask; if the index were 5, the bit 0x20 would
  // be cleared. Objects left on other layers remain visible to this camera.
  camera->SetCullingMask(Camera::kAllLayers & ~(1u << UiLayer(module)));
  camera->SetMain(true);

  // The ground: a dark plate.
  Ref<SceneObject> ground =
      AddMesh(scene, module, "Ground", nullptr, kWorldCentre + glm::dvec3(0, -1.55, 2),
              actors::FigureBlocks::Block({14, 0.1f, 8}, {0.22f, 0.25f, 0.2f, 1}));

  // A textured quad: the emblem, drawn from SVG.
  std::string error;
  Image emblem = LoadImageBytes(
      std::span(reinterpret_cast<const std::uint8_t*>(kEmblemSvg), std::strlen(kEmblemSvg)),
      "emblem.svg", &error);
  auto emblemMaterial =
      MakePtr<Material>(module.FindShader(shader_names::kUnlitTransparent), "Emblem");
  // A picture that cannot be decoded does not stop the scene: the reason is logged and the quad is
  // still added, its material left without a main texture.
  if (emblem.Empty()) {
    LogWarning("{}", error);
  } else {
    emblemMaterial->SetMainTexture(Texture::FromImage("emblem", emblem));
  }
  Ref<SceneObject> quad =
      AddMesh(scene, module, "Emblem", nullptr, kWorldCentre + glm::dvec3(-3.4, -0.45, 0.5),
              Mesh::Quad(2.0f, 2.0f), emblemMaterial);
  quad->GetTransform().SetLocalEulerAngles({0, -18, 0});

  // An animated model: the client's built-in general, a figure of blocks idling, outlined.
  Ref<SceneObject> soldier = scene.CreateObject("Soldier");
  soldier->GetTransform().SetPosition(kWorldCentre + glm::dvec3(0, -1.2, 1));
  soldier->GetTransform().SetLocalEulerAngles({0, 150, 0});
  soldier->GetTransform().SetLocalScale(glm::vec3(1.6f));
  soldier->AddComponent<actors::VTFFigure>();
  soldier->AddComponent<Outline>()->ConstantOn({1, 0.85f, 0.2f, 1});

  // A fountain of sparks, simulated in the world.
  Ref<SceneObject> fountain = scene.CreateObject("Fountain");
  fountain->GetTransform().SetPosition(kWorldCentre + glm::dvec3(3.4, -1.4, 1));
  // Turning by -90 degrees about x carries the object's +z axis to world +y, which points the
  // fountain upward.
  fountain->GetTransform().SetLocalEulerAngles({-90, 0, 0});
  Ref<ParticleSystem> sparks = fountain->AddComponent<ParticleSystem>();
  sparks->Main().startLifetime = 1.6f;
  sparks->Main().startSpeed = 4.2f;
  sparks->Main().startSize = 0.5f;
  sparks->Main().startColor = {1, 0.55f, 0.15f, 1};
  sparks->Main().gravityModifier = 0.45f;
  sparks->Main().simulationSpace = SimulationSpace::World;
  // With a lifetime of 1.6 seconds this rate keeps about 45 x 1.6 = 72 sparks alive. The burst
  // adds 30 at time 0, so the fountain does not begin empty.
  sparks->Emission().rateOverTime = 45;
  sparks->Emission().bursts = {{0, 30}};
  sparks->Shape().angle = 14;
  sparks->Shape().radius = 0.15f;
  sparks->ColorOverLifetime().enabled = true;
  // Alpha ends at 0, so a spark has faded out by the end of its life instead of vanishing at full
  // brightness.
  sparks->ColorOverLifetime().end = {1, 0.2f, 0.05f, 0};
  sparks->SizeOverLifetime().enabled = true;
  sparks->SizeOverLifetime().end = 0.3f;
  auto sparkMaterial =
      MakePtr<Material>(module.FindShader(shader_names::kParticlesAdditive), "Sparks");
  sparkMaterial->SetMainTexture(SpotTexture());
  fountain->AddComponent<ParticleSystemRenderer>()->SetSharedMaterial(sparkMaterial);
}

// `at` is the text's upper left corner in layout units. The size is not set on the label here:
// Track records it, and the fit's next late update turns it into a font size for the current
// display.
Ref<TextLabel> AddText(Scene& scene, RenderModule& module, DesignFit& fit, const Ptr<Font>& font,
                       const std::string& text, glm::dvec2 at, int size, glm::vec4 color,
                       FontStyle style = FontStyle::Normal) {
  Ref<SceneObject> object = scene.CreateObject("Text");
  object->SetLayer(UiLayer(module));
  object->GetTransform().SetPosition({at.x, at.y, 0});
  Ref<TextLabel> label = object->AddComponent<TextLabel>();
  label->SetFont(font);
  label->SetText(text);
  label->SetColor(color);
  label->SetStyle(style);
  label->SetAnchor(TextAnchor::UpperLeft);
  label->SetAlignment(TextAlignment::Left);
  fit.Track(label, size);
  return label;
}

// Depth order comes from z, seen from the camera at -100: text at 0 lies in front of the frame at
// 5, and the frame in front of the panel at 10.
void BuildInterface(Scene& scene, RenderModule& module, const Ptr<Font>& font) {
  Ref<SceneObject> cameraObject = scene.CreateObject("UI Camera");
  cameraObject->GetTransform().SetPosition({0, 0, -100});
  Ref<Camera> camera = cameraObject->AddComponent<Camera>();
  camera->SetOrthographic(true);
  // A starting value that shows exactly the layout's height; DesignFit replaces it once it has
  // read the display's scale.
  camera->SetOrthographicSize(kHalfLayoutHeight);
  camera->SetDepth(10);
  // Clearing depth alone keeps the world's picture as the backdrop, while the depths left by the
  // world cannot hide the interface.
  camera->SetClearFlags(CameraClearFlags::Depth);
  camera->SetCullingMask(1u << UiLayer(module));
  // Has to sit on the camera's own object, because its late update finds the camera with
  // GetComponent.
  Ref<DesignFit> fit = cameraObject->AddComponent<DesignFit>();

  // A panel behind the text, and a frame of lines around it.
  auto panelMaterial =
      MakePtr<Material>(module.FindShader(shader_names::kTransparentColored), "Panel");
  panelMaterial->SetColor({0.05f, 0.06f, 0.1f, 0.72f});
  Ref<SceneObject> panel =
      AddMesh(scene, module, "Panel", nullptr, {-kHalfLayoutWidth + 280, 170, 10},
              Mesh::Quad(520, 330), panelMaterial);
  // AddMesh leaves the layer alone, so without this line the interface camera's mask would leave
  // the panel out.
  panel->SetLayer(UiLayer(module));
  Ref<SceneObject> frame = scene.CreateObject("Frame");
  frame->SetLayer(UiLayer(module));
  Ref<LineRenderer> lines = frame->AddComponent<LineRenderer>();
  // Traces the panel's rectangle: the panel's centre (-360, 170) and size 520 x 330 give x from
  // -620 to -100 and y from 5 to 335, the same edges as here. Move or resize both together.
  double left = -kHalfLayoutWidth + 20;
  double right = left + 520;
  double top = 335;
  double bottom = top - 330;
  lines->SetPositions({{left, top, 5}, {right, top, 5}, {right, bottom, 5}, {left, bottom, 5}});
  // Joins the last corner to the first, so four points give four sides.
  lines->SetLoop(true);
  lines->SetWidth(3, 3);
  lines->SetColors({0.91f, 0.76f, 0.35f, 1}, {0.55f, 0.3f, 0.12f, 1});
  lines->SetSharedMaterial(
      MakePtr<Material>(module.FindShader(shader_names::kUnlitTransparent), "Frame"));

  const glm::vec4 gold{0.96f, 0.82f, 0.4f, 1};
  const glm::vec4 white{0.95f, 0.95f, 0.92f, 1};
  double x = left + 20;
  AddText(scene, module, *fit, font, "VT-Q", {x, 325}, 44, gold, FontStyle::Bold);
  struct Line {
    const char* text;
    FontStyle style;
  };
  const Line scriptSamples[] = {{"Latin: Three Kingdoms", FontStyle::Normal},
                                {"中文：三国志 · 赤壁之战", FontStyle::Normal},
                                {"日本語：さんごくし・かな", FontStyle::Normal},
                                {"한국어: 삼국지 전략", FontStyle::Normal},
                                {"Tiếng Việt: Tam Quốc Diễn Nghĩa", FontStyle::Italic}};
  // The five lines start at 262, 214, 166, 118 and 70, which leaves the last one, 30 high, above
  // the panel's lower edge at 5.
  double y = 262;
  for (const Line& line : scriptSamples) {
    AddText(scene, module, *fit, font, line.text, {x, y}, 30, white, line.style);
    y -= 48;
  }

  // The 2D skeleton, waving its flag at the bottom right.
  Ref<SceneObject> bearer = scene.CreateObject("Flag Bearer");
  bearer->SetLayer(UiLayer(module));
  // This is (410, -250). At scale 1.6 the flag's far corner reaches at most about (22 + 106) x 1.6
  // = 205 units from the body, so the wave stays left of the layout's edge at 640.
  bearer->GetTransform().SetPosition({kHalfLayoutWidth - 230, -kHalfLayoutHeight + 110, 0});
  bearer->GetTransform().SetLocalScale({1.6f, 1.6f, 1});
  Ref<SkeletonRenderer> drawn = bearer->AddComponent<SkeletonRenderer>();
  // The names must match the "texture" entries in the skeleton's JSON; "skin" serves both head and
  // arm.
  drawn->SetTexture("cloth", SolidTexture("cloth", 0x2f5fa8ff));
  drawn->SetTexture("skin", SolidTexture("skin", 0xeec39aff));
  drawn->SetTexture("flag", SolidTexture("flag", 0xd23a2aff));
  Ref<SkeletonAnimation> animation = bearer->AddComponent<SkeletonAnimation>();
  // Must name an animation in the JSON. Its first and last keys are equal, so the loop restarts
  // every 1.2 seconds without a jump.
  animation->animationName = "wave";
  animation->loop = true;
  animation->SetSkeletonData(SkeletonData::FromJson(kBearerSkeleton, "flag_bearer.skel"));
}

}  // namespace

void DesignFit::Track(Ref<TextLabel> label, int layoutSize) {
  labels_.push_back({std::move(label), layoutSize});
  // No real scale is 0, so the next late update cannot return early and sizes the new label, even
  // if the window has not changed.
  lastScale_ = 0;
}

void DesignFit::LateUpdate() {
  // Without a module nothing is recorded, so the work is tried again on the next frame.
  const RenderModule* module = RenderModule::For(Scene());
  if (module == nullptr) return;
  const Display& display = module->Display();
  // The whole layout stays in view: by height on wide screens, by width on narrow ones.
  float scale = display.DesignScale();
  if (scale == lastScale_) return;
  lastScale_ = scale;
  Ref<Camera> camera = GetComponent<Camera>();
  // Half the visible height in layout units. A 1920 x 1080 display at scale 1.5 gives 360; a 960 x
  // 1080 one at 0.75 gives 720, which shows extra height so that all 1280 units of width fit.
  if (camera) camera->SetOrthographicSize(display.Height() / scale / 2);
  for (const Tracked& tracked : labels_) {
    // An entry whose label is gone is passed over but stays in the list.
    if (!tracked.label) continue;
    // Rasterised at the pixels the text covers, so it is sharp at any size and density.
    int pixels = std::max(1, static_cast<int>(std::lround(tracked.layoutSize * scale)));
    tracked.label->SetFontSize(pixels);
    // Undoes the scale and its rounding, so the text keeps its layout size: 30 at scale 1.25 is
    // rasterised at 38 pixels and drawn at 30/38. The minimum of one pixel keeps the divisor above
    // zero.
    tracked.label->SetCharacterSize(static_cast<float>(tracked.layoutSize) / pixels);
  }
}

// Adds to whatever the scene holds, so a second call would build a second copy of everything,
// cameras included.
void BuildDemoScene(Scene& scene, RenderModule& module, const Ptr<Font>& font) {
  BuildWorld(scene, module);
  BuildInterface(scene, module, font);
}

}  // namespace vt::main
