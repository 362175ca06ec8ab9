#include "content_stage.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include <unistd.h>

#include <nlohmann/json.hpp>

#include "app/app_install.h"
#include "app/config/vt_user_info.h"
#include "app/icons/vt_general_icon_loader.h"
#include "app/loader/vt_loader.h"
#include "app/paths/vt_l_const.h"
#include "app/platform/app_platform.h"
#include "content_samples.h"
#include "core/singletons/engine_host.h"
#include "core/singletons/vt_singleton_helper.h"
#include "core/utility/builtin_resources.h"
#include "engine/fonts/font.h"
#include "engine/platform/http_client.h"
#include "engine/render/camera.h"
#include "main/installs.h"
#include "net/i_monitor.h"
#include "net/net_mgr.h"
#include "net/net_pool_helper.h"
#include "net/protocol_managers.h"
#include "net/response_parser.h"
#include "peer/scenario.h"
#include "protocol/general/general.h"
#include "protocol/general/star_record.h"
#include "protocol/runtime/record_json.h"
#include "resources/dialogs/abstract_dialog_view.h"
#include "resources/dialogs/dialog_manage_view.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/guide/guide_install.h"
#include "resources/loader/bundle_manager.h"
#include "resources/resources_install.h"
#include "resources/screens/scene_mgr.h"
#include "startup/boot/builtin_files.h"
#include "startup/boot/ui_atlases.h"
#include "startup/sdk/sdk_info.h"
#include "startup/update/app_info_ctrl.h"
#include "startup/update/version_ctrl.h"
#include "startup/update/version_manager.h"
#include "state/general_mgr.h"
#include "state/state_install.h"
#include "ui/framework/binding/vt_simple_signals.h"
#include "ui/framework/screens/vt_scene_viewer.h"
#include "ui/toolkit/core/pral_tools.h"
#include "ui/toolkit/core/ui_widget.h"
#include "ui/toolkit/tween/ui_tweener.h"
#include "ui/toolkit/ui_asset_library.h"
#include "ui/toolkit/ui_stage.h"

namespace vt::screenshot {
namespace {

namespace fs = std::filesystem;

constexpr int kSettleFrames = 60;
// Cells and pictures arrive from worker threads: the settling frames leave them time to, while a
// bundle is on its way. With none on its way a pause waits for nothing: pauses in every frame
// took half of the sweep's time.
constexpr auto kSettlePause = std::chrono::milliseconds(3);
// Frames in a row with no bundle on its way before a picture is taken.
constexpr int kQuietReadFrames = 5;
// A screen still playing a one-shot tween after the settling frames (lines fading in one after
// another, dice rolling) is stepped on until it comes to rest, at most this many frames more.
constexpr int kMaxTweenFrames = 900;
// A load is waited for at least this many frames and this long: a machine busy with other work
// may take seconds to read a bundle on its worker threads, however many frames pass meanwhile.
constexpr int kMaxLoadFrames = 600;
constexpr auto kLoadPatience = std::chrono::seconds(20);
constexpr const char* kFontFamily = "Noto Serif CJK SC";
// The lord every picture is taken as: the cast's answer to entering the game.
constexpr const char* kLordScenario = "cast.json";

// Whether a bundle is being read or waits to be: only then do worker threads have work whose
// end a frame should leave them time for.
bool ReadsOnTheirWay() {
  return resources::BundleManager::HasInstance() &&
         resources::BundleManager::Instance()->TaskSize() > 0;
}
constexpr int16_t kEnterGameRequest = 6;
// Signing into the game: the lord's own record, as the server sends it on entering.
constexpr const char* kSignInScenario = "sign_in_game.json";
constexpr const char* kLordServer = "Luoyang";
// Where the battle's camera stands over its field, and what it sees.
constexpr glm::dvec3 kFieldCameraPlace{-5.5, 11, -16.9};
constexpr glm::vec3 kFieldCameraTurn{30, 20, 0};
constexpr float kFieldCameraSize = 5.5f;
constexpr std::uint32_t kFieldCameraMask = 247;
constexpr glm::vec4 kFieldSky{0.46f, 0.6f, 0.72f, 1};
constexpr int kWorldLayer = 0;

std::string ReadText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string ScenarioOf(const fs::path& contentDir, const fs::path& templateFile) {
  std::string name = templateFile.filename().string();
  name = name.substr(0, name.find(".template.yaml"));
  fs::path scenario = contentDir / "peer" / (name + ".json");
  return fs::exists(scenario) ? scenario.string() : std::string();
}

// Whether every property the rule names holds the rule's value in the request.
bool FieldsMatch(const std::string& fieldsJson, const protocol::TBase& request) {
  auto fields = nlohmann::json::parse(fieldsJson, nullptr, false);
  if (!fields.is_object()) return false;
  for (const auto& [name, value] : fields.items()) {
    std::string held;
    try {
      held = protocol::RecordJson::GetProperty(request, name);
    } catch (const std::exception&) {
      return false;
    }
    if (nlohmann::json::parse(held, nullptr, false) != value) return false;
  }
  return true;
}

// The requests the client sends, kept until the scenario answers them.
class RequestTap final : public net::IMonitor {
 public:
  bool OnMonitorRequest(const net::RequestWrapperPtr& rw) override {
    sent.push_back(rw);
    return true;
  }
  bool OnMonitorResponse(const net::ResponseWrapperPtr&) override { return true; }
  std::vector<net::RequestWrapperPtr> sent;
};

// The stage's web: every page a screen asks for is one of the samples' pages, answered in the
// next frame as a server's would come; the network is never contacted.
class PageServer final : public engine::HttpClient {
 public:
  Ptr<engine::HttpTransfer> Send(engine::HttpRequest request,
                                 engine::HttpCallbacks callbacks) override {
    auto transfer = MakePtr<Transfer>();
    pending_.push_back({std::move(request), std::move(callbacks), transfer});
    return transfer;
  }
  void Answer() {
    std::vector<Pending> due = std::move(pending_);
    pending_.clear();
    for (Pending& asked : due) {
      if (asked.transfer->cancelled || !asked.callbacks.onComplete) continue;
      engine::HttpResponse response;
      response.url = asked.request.urls.empty() ? std::string() : asked.request.urls.front();
      response.attempts = 1;
      if (std::optional<std::string> page = SamplePage(response.url)) {
        response.ok = true;
        response.status = 200;
        response.body = std::move(*page);
      } else {
        response.status = 404;
        response.error = "no sample page";
      }
      asked.callbacks.onComplete(response);
    }
  }

 private:
  struct Transfer final : engine::HttpTransfer {
    void Cancel() override { cancelled = true; }
    bool cancelled = false;
  };
  struct Pending {
    engine::HttpRequest request;
    engine::HttpCallbacks callbacks;
    Ptr<Transfer> transfer;
  };
  std::vector<Pending> pending_;
};

}  // namespace

std::vector<ContentId> ContentIds(const fs::path& contentDir) {
  std::vector<ContentId> found;
  const std::regex key(R"(^(screen|component|scene):\s*(\d+)\s*(#.*)?$)");
  for (const auto& entry : fs::recursive_directory_iterator(contentDir)) {
    if (!entry.is_regular_file() || entry.path().extension() != ".yaml") continue;
    std::ifstream in(entry.path());
    std::string line;
    std::smatch match;
    while (std::getline(in, line)) {
      if (!std::regex_match(line, match, key)) continue;
      ContentId id;
      id.id = std::stoi(match[2]);
      id.kind = match[1] == "screen"      ? ContentId::Kind::Screen
                : match[1] == "component" ? ContentId::Kind::Component
                                          : ContentId::Kind::Scene;
      id.file = entry.path().string();
      id.scenario = ScenarioOf(contentDir, entry.path());
      found.push_back(std::move(id));
      break;
    }
  }
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.id < b.id; });
  return found;
}

// A scenario file as the stage read it: its rules (none when it is unreadable, and why) and its
// text.
struct ContentStage::ReadScenario {
  std::optional<peer::Scenario> scenario;
  std::string error;
  std::string text;
};

// The scripted peer's rules the stage answers requests from: those of the shown scenario first,
// then the cast's (the lord, the shop).
struct ContentStage::Answers {
  Ptr<RequestTap> tap = MakePtr<RequestTap>();
  peer::Scenario lord;
  // The cast's file as text, which every showing hears first.
  std::string lordText;
  peer::Scenario shown;
  std::string heard;
  PageServer pages;
  // Each scenario file as read the first time a showing named it: a window is shown afresh for
  // every button its way out tries, and the content does not change while the stage is open.
  std::map<std::string, ReadScenario> scenarios;
};

const ContentStage::ReadScenario& ContentStage::ReadOnce(const std::string& file) {
  auto [at, added] = answers_->scenarios.try_emplace(file);
  ReadScenario& read = at->second;
  if (!added) return read;
  try {
    read.scenario = peer::Scenario::Load(file);
  } catch (const std::exception& e) {
    read.error = e.what();
  }
  read.text = ReadText(file);
  return read;
}

ContentStage::ContentStage() : answers_(std::make_unique<Answers>()) {}

ContentStage::~ContentStage() {
  if (!stage_) return;
  net::NetMgr::Instance()->Unregister(answers_->tap);
  core::VTSingletonHelper::Release();
  core::SetBuiltinResources(nullptr);
  core::EngineHost::Detach(stage_->GetEngine());
  app::Uninstall();  // the services, the client context and the platform
  std::error_code ignored;
  fs::remove_all(dataDir_, ignored);
}

bool ContentStage::Open(const fs::path& builtin, const fs::path& contentDir, std::string* error) {
  contentDir_ = contentDir;
  stage_ = ui::testing::UIStage::Open(kWidth, kHeight, error);
  if (!stage_) return false;
  engine::Engine& engine = stage_->GetEngine();
  core::EngineHost::Attach(engine);
  // Only the frames whose picture is taken are drawn: the checks read the scene and the pictures
  // taken, and the settling frames between them are laid out and gathered as ever, so that each
  // picture is the frame as the client would draw it.
  stage_->Renderer().DrawOnlyCapturedFrames(true);
  // Every component the client installs: the actors' among them, so that the battle field draws.
  main::InstallComponents(engine.Registry());
  app::AppPlatformParts parts;
  parts.streamingAssetsPath = builtin.string();
  parts.http = &answers_->pages;
  // A folder of this stage's own, since several stages may draw at once.
  dataDir_ = fs::temp_directory_path() / ("vtq-content-stage-" + std::to_string(getpid()));
  parts.persistentDataPath = dataDir_.string();
  app::AppPlatform::Attach(parts);
  app::VTLConst::SetStreamingAssetsPath(builtin.string());
  // The tables as the client reads them: the version index over the built-in files.
  files_ = std::make_unique<startup::BuiltinFiles>(builtin);
  core::SetBuiltinResources(files_.get());
  startup::VersionManager::Install();
  // The client's own services over the tables (the constant dictionary, the client context that
  // shortens counts in the player's words, the hints), as the client installs them.
  app::InstallServices();
  resources::Install();
  state::StateInstall::Install();
  resources::GuideInstall::Install();
  main::InstallServices();
  // The message classes by response id, as the client reads them.
  std::optional<std::string> responses =
      core::BuiltinResources()->LoadText("Configure/thrift/ResponseItemList");
  if (responses) {
    net::ResponseProtocolManager::Instance()->LoadBytes(
        std::span(reinterpret_cast<const uint8_t*>(responses->data()), responses->size()));
  }
  net::NetMgr::Instance()->Register(answers_->tap);

  bool read = false;
  resources::BundleManager::Instance()->Init([&] { read = true; });
  FramesUntil([&] { return read; });
  if (!read) {
    *error = "the built-in bundles did not open";
    return false;
  }
  startup::UiAtlases::Load(stage_->Module(), builtin.string());
  fonts_ = engine::FontLibrary::Create(error);
  if (!fonts_) return false;
  Ptr<engine::Font> font = fonts_->Load(kFontFamily, error);
  if (!font) return false;
  ui::UIAssetLibrary::SetFont(kFontFamily, font);
  ui::UIAssetLibrary::SetDefaultFont(font);
  cacheRoot_ = stage_->Scene().CreateObject("UI Cache Root");
  cacheRoot_->SetActive(false);
  resources::SceneMgr::Instance()->Init(Ref<engine::Transform>(&stage_->RootPanel().GetTransform()),
                                        Ref<engine::Transform>(&cacheRoot_->GetTransform()));

  ownRoots_ = stage_->Scene().RootObjects();

  // Enters the game as the sample lord: the cast's answer to entering, delivered as the server's.
  try {
    answers_->lord = peer::Scenario::Load((contentDir / "peer" / kLordScenario).string());
    answers_->lordText = ReadText(contentDir / "peer" / kLordScenario);
  } catch (const std::exception& e) {
    *error = std::string("the sample lord is unreadable: ") + e.what();
    return false;
  }
  // The desktop build's publisher facts, as the client reads them at start.
  startup::SDKInfo::Instance()->Init("");
  // The server chosen on the server page, which the game server's login answer names.
  app::VTUserInfo::GameServerName = kLordServer;
  // The lord's own record first (his id and name, as signing into the game hands them), then
  // his attributes, bag and generals.
  peer::Scenario signIn;
  try {
    signIn = peer::Scenario::Load((contentDir / "peer" / kSignInScenario).string());
  } catch (const std::exception& e) {
    *error = std::string("the signing in is unreadable: ") + e.what();
    return false;
  }
  for (const peer::Scenario* scenario : {&signIn, &answers_->lord}) {
    for (const peer::Rule& rule : scenario->rules) {
      if (rule.request != kEnterGameRequest) continue;
      for (const peer::ScriptMessage& message : rule.send) {
        Ptr<protocol::TBase> record =
            net::ResponseProtocolManager::Instance()->InstanceProtocol(message.response);
        if (!record) continue;
        protocol::RecordJson::Read(message.json, *record);
        Deliver(message.response, record);
      }
      break;
    }
  }
  // The generals' portraits, which the client caches once it is in the game.
  bool portraits = false;
  app::VTGeneralIconLoader::cacheCallback = [&portraits] { portraits = true; };
  app::VTGeneralIconLoader::Cache(nullptr, nullptr);
  FramesUntil([&] { return portraits; });
  app::VTGeneralIconLoader::cacheCallback = nullptr;
  StepFrames(2);
  lordGenerals_ = LordGenerals();
  return true;
}

std::map<int32_t, std::string> ContentStage::LordGenerals() {
  std::map<int32_t, std::string> generals;
  auto store = state::GeneralMgr::Instance();
  for (int32_t id : store->Keys()) {
    if (auto record = store->GetGeneralResponse(id)) {
      generals[id] = protocol::RecordJson::Write(*record);
    }
  }
  return generals;
}

void ContentStage::RestoreLordGenerals() {
  auto store = state::GeneralMgr::Instance();
  const std::map<int32_t, std::string> now = LordGenerals();
  for (const auto& [id, text] : now) {
    auto was = lordGenerals_.find(id);
    // A general's record is merged into what it holds: a changed one is made afresh.
    if (was == lordGenerals_.end() || was->second != text) store->Remove(id);
  }
  for (const auto& [id, text] : lordGenerals_) {
    auto held = now.find(id);
    if (held != now.end() && held->second == text) continue;
    auto record = MakePtr<messages::VTQ_GeneralResponse>();
    protocol::RecordJson::Read(text, *record);
    store->Update(record);
  }
}

std::string ContentStage::Fingerprint() {
  std::ostringstream out;
  auto screens = resources::SceneMgr::Instance();
  out << "screens open: " << screens->OpenCount() << "\n";
  out << "a dialog popping: " << resources::DialogMgr::Instance()->IsPopping() << "\n";
  const engine::Camera& camera = stage_->Camera();
  const glm::vec4 rect = camera.Rect();
  out << "interface camera: clears " << static_cast<int>(camera.ClearFlags()) << ", size "
      << camera.OrthographicSize() << ", rect " << rect.x << " " << rect.y << " " << rect.z << " "
      << rect.w << ", mask " << camera.CullingMask() << "\n";
  out << "frame rate: " << stage_->GetEngine().TargetFrameRate() << "\n";
  out << "scene roots:";
  for (const Ref<engine::SceneObject>& object : stage_->Scene().RootObjects()) {
    if (object) out << " " << object->Name();
  }
  out << "\n";
  const std::map<int32_t, std::string> generals = LordGenerals();
  out << "lord's generals: " << generals.size() << ", changed:";
  for (const auto& [id, text] : generals) {
    auto held = lordGenerals_.find(id);
    if (held == lordGenerals_.end() || held->second != text) out << " " << id;
  }
  out << "\n";
  return out.str();
}

engine::Camera& ContentStage::Camera() {
  return stage_->Camera();
}

void ContentStage::Deliver(int16_t response, const Ptr<protocol::TBase>& record) {
  net::ResponseParser::Instance()->tryParse(net::NetPoolHelper::CreateResponse(response, record));
  ui::VTSimpleSignals::Instance()->Send(record);
}

void ContentStage::Frame() {
  stage_->Step();
  // Bundle reads finish on worker threads.
  if (ReadsOnTheirWay()) std::this_thread::sleep_for(std::chrono::microseconds(300));
  // The scripted peer's answers to what was sent in the frame, as the server's next messages.
  answers_->pages.Answer();
  std::vector<net::RequestWrapperPtr> sent = std::move(answers_->tap->sent);
  answers_->tap->sent.clear();
  for (const net::RequestWrapperPtr& rw : sent) {
    if (!rw || !rw->request) continue;
    for (peer::Scenario* scenario : {&answers_->shown, &answers_->lord}) {
      bool answered = false;
      for (peer::Rule& rule : scenario->rules) {
        if (rule.request != rw->requestType || (rule.once && rule.used)) continue;
        if (!FieldsMatch(rule.fieldsJson, *rw->request)) continue;
        rule.used = true;
        answered = true;
        if (rule.drop) break;
        for (const peer::ScriptMessage& message : rule.send) {
          Ptr<protocol::TBase> record =
              message.cls.empty()
                  ? net::ResponseProtocolManager::Instance()->InstanceProtocol(message.response)
                  : protocol::RecordJson::Read("{}", message.cls);
          if (!record) continue;
          protocol::RecordJson::Read(message.json, *record);
          // What the answer told, as the peer made it: a figure it works out (a formation's
          // power) is told by the answer, not by the scenario's text.
          answers_->heard += message.json;
          Deliver(message.response, record);
        }
        break;
      }
      if (answered) break;
    }
  }
}

bool ContentStage::FramesUntil(const std::function<bool()>& ready) {
  const auto start = std::chrono::steady_clock::now();
  for (int frames = 0; !ready(); ++frames) {
    if (frames >= kMaxLoadFrames && std::chrono::steady_clock::now() - start >= kLoadPatience) {
      return false;
    }
    Frame();
  }
  return true;
}

void ContentStage::StepFrames(int frames) {
  for (int i = 0; i < frames; ++i) Frame();
}

void ContentStage::PressBack() {
  resources::SceneMgr::Instance()->ProcessBackKey();
  StepFrames(3);
}

bool ContentStage::CarriesDialog(int component) {
  if (component == resources::DialogMgr::kSubViewContainer) return true;
  Ref<engine::SceneObject> made;
  bool done = false;
  app::VTLoader::Load(component, app::VTLResType::PrefabUIComponent,
                      app::VTLLoaded::FromFunction({},
                                                   [&](const auto& asset, bool) {
                                                     made = asset.object;
                                                     done = true;
                                                   }),
                      Ref<engine::Transform>(&cacheRoot_->GetTransform()));
  FramesUntil([&] { return done; });
  bool dialog = made && made->GetComponent<resources::AbstractDialogView>();
  if (made) stage_->Scene().DestroyImmediate(made);
  return dialog;
}

std::optional<Shown> ContentStage::Show(const ContentId& content) {
  return Show(content, kSettleFrames);
}

std::optional<Shown> ContentStage::Show(const ContentId& content, int settleFrames) {
  Shown shown;
  shown.content = content;
  answers_->shown = peer::Scenario();
  answers_->heard = answers_->lordText;
  if (!content.scenario.empty()) {
    const ReadScenario& read = ReadOnce(content.scenario);
    if (read.scenario) {
      answers_->shown = *read.scenario;
    } else {
      std::fprintf(stderr, "%s: not a scenario: %s\n", content.scenario.c_str(),
                   read.error.c_str());
    }
    answers_->heard += read.text;
  }
  for (peer::Rule& rule : answers_->lord.rules) rule.used = false;

  auto screens = resources::SceneMgr::Instance();
  bool done = false;
  // A scene that is only seen as the client plays it is shown under the screen that plays it.
  int screenId =
      content.kind == ContentId::Kind::Scene ? PlayedSceneScreen(content.id) : content.id;
  std::function<void()> opening = content.kind == ContentId::Kind::Screen || screenId != 0
                                      ? SampleOpening(content.id)
                                      : nullptr;
  // A screen that a player only opens from another (a letter from its sender's page) is opened
  // there, the page shown first as it opens.
  if (const PartOnPage onPage =
          content.kind == ContentId::Kind::Screen ? SamplePartPage(content.id) : PartOnPage{};
      onPage.page != 0 && onPage.open) {
    opening = [this, onPage, screens] {
      if (std::function<void()> page = SampleOpening(onPage.page)) {
        page();
      } else {
        screens->LoadAsync(onPage.page);
      }
      FramesUntil([&] { return screens->Contain(onPage.page); });
      auto page = RefCast<ui::VTSceneViewerCore>(screens->Get(onPage.page));
      if (!page) return;
      const Ref<engine::SceneObject> root(&page->Object());
      FramesUntil([&] { return !root || onPage.open(root); });
    };
  }
  if (opening) {
    // What the player does opens it; the scenario answers the rest.
    opening();
    FramesUntil([&] { return screens->Contain(screenId); });
    if (auto screen = RefCast<ui::VTSceneViewerCore>(screens->Get(screenId))) {
      shown.root = Ref<engine::SceneObject>(&screen->Object());
      done = true;
    }
  } else if (content.kind == ContentId::Kind::Screen) {
    screens->LoadAsync(content.id, resources::ScreenLoaded::FromFunction(
                                       {}, [&](const Ref<resources::IVTSceneViewer>& viewer) {
                                         done = true;
                                         auto screen = RefCast<ui::VTSceneViewerCore>(viewer);
                                         if (!screen) return;
                                         shown.root = Ref<engine::SceneObject>(&screen->Object());
                                         if (auto record = SampleScreenRecord(content.id)) {
                                           answers_->heard += protocol::RecordJson::Write(*record);
                                           screen->OfferRecord(record);
                                         }
                                       }));
  } else if (content.kind == ContentId::Kind::Component && CarriesDialog(content.id)) {
    shown.dialog = true;
    Ptr<resources::VTDialogItem> item = SampleItem(content.id);
    if (auto record = PtrCast<protocol::TBase>(item->data)) {
      answers_->heard += protocol::RecordJson::Write(*record);
    }
    for (const std::any& extra : item->extra) {
      if (const auto* text = std::any_cast<std::string>(&extra)) answers_->heard += *text;
      // A general or its advance handed along (a tip's before and after) is told as its record.
      using General = Ptr<messages::VTQ_GeneralResponse>;
      using Advance = Ptr<messages::VTQ_GeneralAdvanceInfoResponse>;
      if (const auto* general = std::any_cast<General>(&extra); general && *general) {
        answers_->heard += protocol::RecordJson::Write(**general);
      } else if (const auto* advance = std::any_cast<Advance>(&extra); advance && *advance) {
        answers_->heard += protocol::RecordJson::Write(**advance);
      }
    }
    auto dialogs = resources::DialogMgr::Instance();
    dialogs->SetPriority(0);
    dialogs->Append(item);
  } else {
    // A part of screens (a cell, a panel, a label) in a plain host, or a scene template; a part
    // that is only seen over its page is opened there, as the player opens it.
    const PartOnPage onPage =
        content.kind == ContentId::Kind::Component ? SamplePartPage(content.id) : PartOnPage{};
    const int loaded = onPage.page != 0 ? onPage.page : content.id;
    app::VTLoader::Load(
        loaded,
        content.kind == ContentId::Kind::Scene ? app::VTLResType::PrefabScene
                                               : app::VTLResType::PrefabUIComponent,
        // The load may finish after this block, in the frames below: `loaded` goes by value.
        app::VTLLoaded::FromFunction({},
                                     [&, loaded](const auto& asset, bool) {
                                       part_ = asset.object;
                                       if (content.kind == ContentId::Kind::Scene) {
                                         ViewScenery(part_);
                                       }
                                       OfferPartSample(part_, loaded);
                                       answers_->heard += TakePartTold();
                                       shown.root = part_;
                                       done = true;
                                     }),
        Ref<engine::Transform>(&stage_->RootPanel().GetTransform()));
    if (onPage.open) {
      FramesUntil([&] { return done; });
      FramesUntil([&] { return !part_ || onPage.open(part_); });
    }
  }
  FramesUntil([&] {
    if (!done && shown.dialog && screens->Contain(resources::DialogMgr::kDialogHostScene) &&
        !resources::DialogMgr::Instance()->IsPopping()) {
      auto host = RefCast<resources::DialogManageView>(screens->TopScene());
      if (host && host->DialogView()) {
        shown.root = Ref<engine::SceneObject>(&host->DialogView()->Object());
        done = true;
      }
    }
    return done;
  });
  if (!done) return std::nullopt;
  // After the settling frames, a first showing also waits until no bundle has been on its way
  // for a few frames: a busy machine's reads may outlast any count of frames.
  const bool awaitReads = settleFrames >= kSettleFrames;
  const auto settleStart = std::chrono::steady_clock::now();
  int quiet = 0;
  auto settling = [&](int frames) {
    if (frames < settleFrames) return true;
    if (!awaitReads || quiet >= kQuietReadFrames) return false;
    return std::chrono::steady_clock::now() - settleStart < kLoadPatience;
  };
  int settled = 0;
  for (; settling(settled) && IsOpen(shown); ++settled) {
    Frame();
    const bool reading = ReadsOnTheirWay();
    if (reading) std::this_thread::sleep_for(kSettlePause);
    quiet = reading ? 0 : quiet + 1;
  }
  // The picture shows the screen at rest: a one-shot tween still under way is played out (a
  // looping one never ends, so it does not count).
  const auto playingOnce = [&] {
    if (!shown.root) return false;
    for (const Ref<ui::UITweener>& tween :
         shown.root->GetComponentsInChildren<ui::UITweener>(false))
      if (tween && tween->IsActiveAndEnabled() && tween->style == ui::UITweener::Style::Once)
        return true;
    return false;
  };
  // A screen that moved on by itself is shown again without this wait, as it was before it went.
  for (int extra = 0; awaitReads && extra < kMaxTweenFrames && IsOpen(shown) && playingOnce();
       ++extra)
    Frame();
  // What the sample's opener worked out and wrote into the screen while it settled.
  answers_->heard += TakePartTold();
  shown.heard = answers_->heard;
  shown.settled = settled;
  if (IsOpen(shown)) return shown;
  // It went by itself (a screen that moves on at once): shown again, and taken while it is up,
  // for fewer frames than it stayed and without the wait for reads, so that it stays this time.
  Close();
  if (settleFrames <= 1 || settled <= 1) return std::nullopt;
  return Show(content, std::min(settled, kSettleFrames) - 1);
}

void ContentStage::ViewScenery(const Ref<engine::SceneObject>& scene) {
  // A scene with cameras of its own is seen through them; scenery alone (a field placed under a
  // battle) stands at the scene's root and is seen as the battle's camera sees its field.
  if (!scene || !scene->GetComponentsInChildren<engine::Camera>(true).empty()) return;
  // An interface scene (the HUD, a tool's overlay) stays on the interface.
  if (!scene->GetComponentsInChildren<ui::UIWidget>(true).empty()) return;
  engine::Transform& field = scene->GetTransform();
  field.SetParent(nullptr, false);
  field.SetLocalPosition({0, 0, 0});
  field.SetLocalRotation({1, 0, 0, 0});
  field.SetLocalScale({1, 1, 1});
  // The field is the world's, not the interface's; the interface draws over it as over a
  // battle.
  std::function<void(engine::Transform&)> toWorld = [&](engine::Transform& node) {
    node.Object().SetLayer(kWorldLayer);
    for (int i = 0; i < node.ChildCount(); ++i) toWorld(node.GetChild(i));
  };
  toWorld(field);
  interfaceClear_ = stage_->Camera().ClearFlags();
  stage_->Camera().SetClearFlags(engine::CameraClearFlags::Depth);
  Ref<engine::SceneObject> eye = scene->Scene().CreateObject("Scenery Camera", &field);
  eye->GetTransform().SetLocalPosition(kFieldCameraPlace);
  eye->GetTransform().SetLocalEulerAngles(kFieldCameraTurn);
  Ref<engine::Camera> camera = eye->AddComponent<engine::Camera>();
  camera->SetOrthographic(true);
  camera->SetOrthographicSize(kFieldCameraSize);
  camera->SetNearClipPlane(0.3f);
  camera->SetFarClipPlane(80);
  camera->SetCullingMask(kFieldCameraMask);
  camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
  camera->SetBackgroundColor(kFieldSky);
  camera->SetDepth(-1);
}

bool ContentStage::IsOpen(const Shown& shown) {
  if (!shown.root || !shown.root->ActiveInHierarchy()) return false;
  if (shown.content.kind == ContentId::Kind::Screen) {
    return resources::SceneMgr::Instance()->Contain(shown.content.id);
  }
  return true;
}

void ContentStage::Close() {
  if (interfaceClear_) stage_->Camera().SetClearFlags(*interfaceClear_);
  interfaceClear_.reset();
  resources::SceneMgr::Instance()->ClearAll();
  if (part_) part_->Scene().Destroy(part_);
  part_ = nullptr;
  // A scene that a screen put at the scene's root with cameras of its own (a battle field) goes
  // with it; the services' own hosts stay.
  for (const Ref<engine::SceneObject>& object : stage_->Scene().RootObjects()) {
    if (object && std::find(ownRoots_.begin(), ownRoots_.end(), object) == ownRoots_.end() &&
        !object->GetComponentsInChildren<engine::Camera>(true).empty()) {
      object->Scene().Destroy(object);
    }
  }
  resources::DialogMgr::Instance()->OnSingletonReset();
  // The update check of the start screen is process-wide: its answers and its retry question
  // would come up over the pictures after it. Each picture starts without one.
  if (startup::VersionCtrl::HasInstance()) {
    core::VTSingletonHelper::Release(startup::VersionCtrl::Instance());
  }
  if (startup::AppInfoCtrl::HasInstance()) {
    core::VTSingletonHelper::Release(startup::AppInfoCtrl::Instance());
  }
  answers_->tap->sent.clear();
  stage_->StepFrames(2);
  // A screen that leads on by itself (the health notice after its seconds) may have asked for
  // the next one, which lands in those frames: it goes too, before the next picture.
  if (resources::SceneMgr::Instance()->OpenCount() > 0) {
    resources::SceneMgr::Instance()->ClearAll();
    answers_->tap->sent.clear();
    stage_->StepFrames(2);
  }
  // What the samples and the server's answers told of the lord's generals goes with the screen.
  RestoreLordGenerals();
  // A scene's own interface camera is gone now: the next screen's look-ups find the stage's.
  ui::PralTools::ResetCameraCache();
}

engine::Image ContentStage::Capture() {
  return stage_->Capture();
}

engine::Image ContentStage::Capture(Shown& shown) {
  engine::Image picture = Capture();
  while (!IsOpen(shown)) {
    // It went in the picture's frame (the shared card leaves a second after its portrait came,
    // which may be the frame after it settled): shown again for fewer frames than it stayed.
    const int frames = std::min(shown.settled, kSettleFrames) - 1;
    Close();
    std::optional<Shown> again = frames >= 1 ? Show(shown.content, frames) : std::nullopt;
    if (!again) {
      shown.root = nullptr;
      return picture;
    }
    shown = std::move(*again);
    picture = Capture();
  }
  return picture;
}

}  // namespace vt::screenshot
