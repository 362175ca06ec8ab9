#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/ptr.h"
#include "base/ref.h"
#include "engine/render/camera.h"
#include "engine/render/image.h"
#include "engine/scene/scene_object.h"
#include "protocol/runtime/t_base.h"

namespace vt::startup {
class BuiltinFiles;
}  // namespace vt::startup
namespace vt::engine {
class Camera;
class FontLibrary;
}  // namespace vt::engine
namespace vt::ui::testing {
class UIStage;
}
namespace vt::screenshot {

// One screen, component or scene template of the content.
struct ContentId {
  enum class Kind { Screen, Component, Scene };
  int id = 0;
  Kind kind = Kind::Screen;
  // The template file, and the scripted peer's scenario beside it (content/peer/<template's
  // name>.json), empty when it has none.
  std::string file;
  std::string scenario;
};

// Every screen, component and scene template of the content folder, by id.
std::vector<ContentId> ContentIds(const std::filesystem::path& contentDir);

// What a `ContentStage::Show` put on screen.
struct Shown {
  ContentId content;
  // The screen's or dialog's root, or the part's, under the interface root.
  Ref<engine::SceneObject> root;
  bool dialog = false;
  // Everything the server and the opener said to it: the scenario's messages, the entry into the
  // game and the record the dialog was queued with, as text.
  std::string heard;
  // The frames it was given to settle before it was taken as shown.
  int settled = 0;
};

// The client drawn in an offscreen window at 1280 x 720, with the content as the client has it:
// every component and service the client installs, the built-in bundles and tables, the theme's
// atlases and font, and the sample lord entered into the game (the cast's answer to entering).
// Screens open through the screen manager and dialogs through the dialog queue, each answered by
// its scenario; other components sit in a plain host; scene templates are loaded on their own.
// A scene template may start the client's own start-up (the first scene does) and take the stage
// with it: show one scene template per stage.
class ContentStage {
 public:
  static constexpr int kWidth = 1280;
  static constexpr int kHeight = 720;

  ContentStage();
  ~ContentStage();
  ContentStage(const ContentStage&) = delete;
  ContentStage& operator=(const ContentStage&) = delete;

  // False and why when no drawing context can be made or the content is unreadable.
  bool Open(const std::filesystem::path& builtin, const std::filesystem::path& contentDir,
            std::string* error);

  // Shows `content` as a player sees it, settled; nothing when it never showed. One that leaves
  // by itself while it settles is shown again and given only the frames it stayed.
  std::optional<Shown> Show(const ContentId& content);
  // Whether what `Show` put up is still open (a closed screen or dialog is gone or hidden).
  bool IsOpen(const Shown& shown);
  // Everything shown closed, the dialog queue emptied.
  void Close();
  engine::Image Capture();
  // The picture of `shown`, taken in a frame of its own. A screen that moves on by itself may go
  // in that very frame: it is then shown again for fewer frames and taken again, so that `shown`
  // is still open with its picture; when it cannot be, its root is null.
  engine::Image Capture(Shown& shown);
  // Frames pass, with the scenario's answers to what was sent in them.
  void StepFrames(int frames);
  // The device back key, as the client handles it for the top screen.
  void PressBack();

  engine::Camera& Camera();

  // What one showing must leave as it found for the next in the same stage, one fact a line: the
  // screens and dialogs open, the interface camera, the frame rate, the scene's roots and the
  // lord's generals. `Close` puts the generals back as entering the game left them (a sample may
  // hand the screen generals of its own); the rest a screen must leave alone by itself.
  std::string Fingerprint();

 private:
  struct Answers;
  struct ReadScenario;
  // The scenario file as read the first time a showing named it.
  const ReadScenario& ReadOnce(const std::string& file);
  std::optional<Shown> Show(const ContentId& content, int settleFrames);
  void Frame();
  // Frames until `ready` holds, or until a load plainly will not come; tells whether it holds.
  bool FramesUntil(const std::function<bool()>& ready);
  bool CarriesDialog(int component);
  void Deliver(int16_t response, const Ptr<protocol::TBase>& record);
  // Puts scenery that has no camera of its own where a camera sees it as a battle would.
  void ViewScenery(const Ref<engine::SceneObject>& scene);
  // The lord's generals by id, each record as text.
  static std::map<int32_t, std::string> LordGenerals();
  void RestoreLordGenerals();

  std::unique_ptr<ui::testing::UIStage> stage_;
  std::unique_ptr<engine::FontLibrary> fonts_;
  std::unique_ptr<startup::BuiltinFiles> files_;
  std::unique_ptr<Answers> answers_;
  std::filesystem::path contentDir_;
  std::filesystem::path dataDir_;
  Ref<engine::SceneObject> cacheRoot_;
  Ref<engine::SceneObject> part_;
  // How the interface camera cleared before scenery was put under it.
  std::optional<engine::CameraClearFlags> interfaceClear_;
  // The scene's roots once the stage is open.
  std::vector<Ref<engine::SceneObject>> ownRoots_;
  // The lord's generals as entering the game left them.
  std::map<int32_t, std::string> lordGenerals_;
};

}  // namespace vt::screenshot
