// The frame figures, in the whole client against the scripted peer's hub scenario, on the real
// clock, drawing into an offscreen window through the client's own window steps and frame loop.
//   screen_open_p99_ms: the 99th percentile, over every screen and dialog that the content's
//     templates hold (found from them, so that a new screen joins by itself), of the time from
//     the open command over the world map to the first frame drawn with the screen loaded and
//     the answers to what it asked handled; the peer answers at once.
//   idle_cpu_share: processor time (every thread of the process, the software rasteriser's
//     included) over wall time while the world map under the HUD sits still for ten seconds,
//     the frames paced at the rate the client's start sets (35 a second).
//   idle_cpu_share_worst: the same for each screen of the content once it has opened, over half
//     a second after two of settling; the worst, with its screen's id on the error stream. A
//     screen with a fight in play (`core::FightPlayback`: fighters that move, strike and fall on
//     their own) is no still screen: its share counts in battle_playback_cpu_share_worst instead,
//     with the ids of such screens on the error stream.
// While working on an opening: VTQ_FRAMES_SCREENS=ID,... opens only those screens,
// VTQ_FRAMES_TRACE=1 prints each of their frames (its time, whether it was drawn, its draws and
// those left out as covered, and what keeps the opening busy: a request waiting to be sent,
// answers waiting for the drain, posted work, bundles being read; the time since the drain last
// handled something, and the requests the peer received), those of each closing, and when each
// opening began on the monotonic clock, VTQ_FRAMES_FINISH=1 waits for each frame's
// rasterising (to see what each costs; the figure is then not the client's),
// VTQ_FRAMES_CAPTURE=FOLDER writes the frame after the one that first showed each screen loaded as
// FOLDER/ID.png, and VTQ_FRAMES_STILL=SECONDS holds each opened screen still that long (to profile
// one that does not rest).
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "core/components/fight_playback.h"
#include "engine/assets/picture_cache.h"
#include "engine/fonts/font.h"
#include "engine/platform/window.h"
#include "engine/render/render_module.h"
#include "engine/render/scene_renderer.h"
#include "engine/runtime/engine.h"
#include "features/support/hub_road.h"
#include "main/window_frames.h"
#include "net/net_mgr.h"
#include "net/response_parser.h"
#include "peer/peer_server.h"
#include "resources/loader/bundle_manager.h"
#include "resources/screens/scene_mgr.h"
#include "support/log_expectations.h"
#include "ui/toolkit/ui_asset_library.h"

namespace {

namespace fs = std::filesystem;
using Steady = std::chrono::steady_clock;
using vt::testing::Journey;
using vt::testing::StartupRoad;

constexpr double kSettleSeconds = 3.0;
constexpr double kIdleSeconds = 10.0;
// Each screen's still window, once it has opened: short, since every screen of the content has
// one; a screen that never sleeps shows in a fraction of a second. It begins once what a screen
// plays as it opens has ended: the longest such motion, the grotto's troop walking in and its
// cave strip sliding to the layer in play, ends some 1.7 s after the screen has loaded.
constexpr double kScreenSettleSeconds = 2.0;
constexpr double kScreenIdleSeconds = 0.5;
// How long a screen may take to open before it counts as this long.
constexpr double kOpenTimeoutSeconds = 5.0;
constexpr double kCloseTimeoutSeconds = 3.0;
// Frames in a row, and the time, with no request waiting to be sent and no answer, posted work
// or bundle waiting to be handled, after which the screen's requests count as answered. The time
// covers an answer on its way: the socket worker starts a receive at most every 20 ms and looks
// every 10 ms, so an answer can reach the client some 30 ms after its request left.
constexpr int kQuietFrames = 3;
constexpr auto kQuietTime = std::chrono::milliseconds(50);
constexpr double kPercentile = 0.99;

double Milliseconds(Steady::duration duration) {
  return std::chrono::duration<double, std::milli>(duration).count();
}

double ProcessCpuSeconds() {
  timespec used{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
  return static_cast<double>(used.tv_sec) + static_cast<double>(used.tv_nsec) / 1e9;
}

// The screens of the sign-in itself: opened over the world map, each begins a new sign-in (the
// sync screen checks for updates and hands over to the login screen, and that one closes the
// game's connection to sign in again), so what follows their open command is a reconnection, not
// a screen opening. The start-up road shows them, and `start_to_login_ms` times them there.
constexpr int kSignInScreens[] = {50006, StartupRoad::kLoginScene};

// Every screen of the content's templates but the world map, which stays open under them, and
// those of the sign-in; VTQ_FRAMES_SCREENS (ids with commas) keeps only those, while working on
// them.
std::vector<int> ContentScreens() {
  if (const char* only = std::getenv("VTQ_FRAMES_SCREENS")) {
    std::vector<int> screens;
    std::stringstream list(only);
    for (std::string id; std::getline(list, id, ',');) screens.push_back(std::atoi(id.c_str()));
    return screens;
  }
  std::vector<int> screens;
  const std::regex key(R"(^screen:\s*(\d+)\s*(#.*)?$)");
  for (const auto& entry : fs::recursive_directory_iterator(VT_FRAMES_CONTENT_DIR)) {
    if (!entry.is_regular_file() || !entry.path().string().ends_with(".template.yaml")) continue;
    std::ifstream in(entry.path());
    std::smatch match;
    for (std::string line; std::getline(in, line);) {
      if (!std::regex_match(line, match, key)) continue;
      int id = std::stoi(match[1]);
      if (id != StartupRoad::kWorldMapScene &&
          std::ranges::find(kSignInScreens, id) == std::end(kSignInScreens)) {
        screens.push_back(id);
      }
      break;
    }
  }
  std::sort(screens.begin(), screens.end());
  return screens;
}

class FrameFigures {
 public:
  FrameFigures(Journey& journey, vt::engine::Window& window) : journey_(journey) {
    vt::main::ClientHost& client = journey.Client();
    vt::engine::RenderModule& module = client.Module();
    module.Display().UpdateFrom(window);
    renderer_ = vt::MakePtr<vt::engine::SceneRenderer>(module);
    client.GetEngine().SetFrameRenderer(renderer_);
    frames_ = std::make_unique<vt::main::WindowFrames>(client.GetEngine(), module, window,
                                                       renderer_, vt::Callback<void()>());
  }
  ~FrameFigures() {
    frames_.reset();
    journey_.Client().GetEngine().SetFrameRenderer(nullptr);
  }

  // The time each screen took to open, in milliseconds; a screen that did not open counts as the
  // time-out, and is named on standard error.
  std::vector<double> OpenEveryScreen(const std::vector<int>& screens) {
    // The world map stands drawn before the first screen opens over it, as in the client: the
    // first frame through this renderer, which uploads every picture of the map and the HUD,
    // is not the first screen's opening.
    for (int i = 0; i < kQuietFrames; ++i) Frame();
    renderer_->Finish();
    Shown();
    std::vector<double> times;
    for (int id : screens) {
      Opening opening = OpenOnce(id);
      if (opening.loadedMs < 0) {
        std::fprintf(stderr, "frame figures: screen %d did not open\n", id);
        opening.openMs = kOpenTimeoutSeconds * 1000.0;
      } else {
        std::fprintf(stderr,
                     "frame figures: screen %d loaded in %.1f ms, open in %.1f ms (%lld frames "
                     "drawn, %lld still)\n",
                     id, opening.loadedMs, opening.openMs, opening.framesDrawn,
                     opening.framesStill);
      }
      times.push_back(opening.openMs);
      // A screen that came up and stays still must rest, whatever it shows.
      if (opening.loadedMs >= 0) {
        const char* still = std::getenv("VTQ_FRAMES_STILL");
        const double share =
            CpuShareOf(kScreenSettleSeconds, still ? std::atof(still) : kScreenIdleSeconds);
        if (fightInPlay_) {
          std::fprintf(stderr, "frame figures: screen %d plays a fight, at %.3f of a core\n", id,
                       share);
          fightScreens_ += (fightScreens_.empty() ? "" : " ") + std::to_string(id);
          if (share > fightWorst_) {
            fightWorst_ = share;
            fightWorstScreen_ = id;
          }
        } else {
          std::fprintf(stderr, "frame figures: screen %d still at %.3f of a core\n", id, share);
          if (share > idleWorst_) {
            idleWorst_ = share;
            idleWorstScreen_ = id;
          }
        }
      }
      CloseAllBut(StartupRoad::kWorldMapScene);
    }
    const vt::engine::PictureCache& pictures = vt::engine::PictureCache::Shared();
    std::fprintf(
        stderr, "frame figures: pictures decoded %lld, found kept %lld; %zu kept, %.1f MB\n",
        static_cast<long long>(pictures.Decodes()), static_cast<long long>(pictures.Hits()),
        pictures.Count(), static_cast<double>(pictures.Bytes()) / (1 << 20));
    return times;
  }

  // Processor over wall time of `seconds` of the client's own frame loop.
  double CpuShare(double seconds) {
    const double share = CpuShareOf(kSettleSeconds, seconds);
    std::fprintf(stderr,
                 "frame figures: still hub at %d frames a second, %lld drawn and %lld still\n",
                 journey_.Client().GetEngine().TargetFrameRate(), lastDrawn_, lastStill_);
    return share;
  }

  // The busiest still screen of OpenEveryScreen and its id (-1 before any).
  double IdleWorst() const { return idleWorst_; }
  int IdleWorstScreen() const { return idleWorstScreen_; }
  // The same of the screens that played a fight while measured, and their ids.
  double FightWorst() const { return fightWorst_; }
  int FightWorstScreen() const { return fightWorstScreen_; }
  const std::string& FightScreens() const { return fightScreens_; }

  // Processor time over wall time for `seconds` of the client's paced frames, after `settle`:
  // at the rate the client's start set, which a client with no frame rate in its settings runs at.
  double CpuShareOf(double settle, double seconds) {
    RunFor(settle);
    const auto drawn = renderer_->Statistics().framesDrawn;
    const auto still = renderer_->Statistics().framesStill;
    const bool fightAtStart = vt::core::FightPlayback::Playing() > 0;
    const double cpu = ProcessCpuSeconds();
    const Steady::time_point began = Steady::now();
    RunFor(seconds);
    const double wall = std::chrono::duration<double>(Steady::now() - began).count();
    const double share = (ProcessCpuSeconds() - cpu) / wall;
    fightInPlay_ = fightAtStart || vt::core::FightPlayback::Playing() > 0;
    lastDrawn_ = static_cast<long long>(renderer_->Statistics().framesDrawn - drawn);
    lastStill_ = static_cast<long long>(renderer_->Statistics().framesStill - still);
    // The frames run on the real clock: the picture of the last one is on the screen before
    // the next opening takes its time.
    renderer_->Finish();
    shownFinished_ = true;
    shownAt_ = Steady::now();
    return share;
  }

 private:
  void RunFor(double seconds) {
    const Steady::time_point end = Steady::now() + std::chrono::duration_cast<Steady::duration>(
                                                       std::chrono::duration<double>(seconds));
    const bool traced = std::getenv("VTQ_FRAMES_STILL_TRACE") != nullptr;
    journey_.Client().GetEngine().Run([&] {
      if (traced) TraceStillFrame();
      return Steady::now() >= end;
    });
  }

  // What the frame just run drew, while tracing a still window.
  void TraceStillFrame() {
    const vt::engine::FrameStatistics& frame = renderer_->Statistics();
    if (!frame.drawn) {
      std::fprintf(stderr, "  still frame: not drawn\n");
    } else if (!frame.partial) {
      std::fprintf(stderr, "  still frame: whole (%s), %d draws\n", frame.wholeBecause,
                   frame.drawCalls);
    } else {
      std::fprintf(stderr, "  still frame: %d regions in %dx%d at %d,%d, %d draws, %d kept\n",
                   frame.regions, frame.region.z, frame.region.w, frame.region.x, frame.region.y,
                   frame.drawCalls, frame.drawsKept);
    }
  }

  // Whether a request waits to be sent, an answer or other work to be handled, or a bundle to be
  // read (and its pictures decoded) for what the screen shows.
  bool Busy() {
    auto net = vt::net::NetMgr::Instance();
    return net->NeedSend() || net->ResponseCount() > 0 ||
           journey_.Client().GetEngine().MainThread().PendingCount() > 0 || Loads() > 0;
  }

  static int Loads() { return vt::resources::BundleManager::Instance()->TaskSize(); }

  // The ids of the requests the game's peer received since this was last asked.
  std::string NewRequests() {
    const std::vector<vt::peer::PeerRequest> requests = journey_.GamePeer().Peer().Requests();
    std::string ids;
    const int total = static_cast<int>(requests.size());
    for (int i = std::min(total, requestsSeen_); i < total; ++i) {
      ids += (ids.empty() ? "" : " ") + std::to_string(requests[i].id);
    }
    requestsSeen_ = total;
    return ids;
  }

  struct Opening {
    double loadedMs = -1;       // the first frame drawn with the screen loaded
    double openMs = -1;         // and the first drawn after the answers to what it asked
    long long framesDrawn = 0;  // frames drawn and left still while it opened
    long long framesStill = 0;
  };

  // From the open command to the first frame drawn with the screen loaded, and then to the first
  // frame drawn after the last answer or posted work that came while it was open, once nothing
  // more is asked or posted for a few frames (or the screen has closed itself). -1 when the
  // screen never loads within the time-out.
  Opening OpenOnce(int id) {
    auto scenes = vt::resources::SceneMgr::Instance();
    const Steady::time_point began = Steady::now();
    const Steady::time_point end = began + std::chrono::duration_cast<Steady::duration>(
                                               std::chrono::duration<double>(kOpenTimeoutSeconds));
    const vt::engine::FrameStatistics before = renderer_->Statistics();
    if (std::getenv("VTQ_FRAMES_TRACE")) {
      // On the clock that `perf record -k CLOCK_MONOTONIC` stamps its samples with.
      timespec now{};
      clock_gettime(CLOCK_MONOTONIC, &now);
      std::fprintf(stderr, "  opening %d at %lld.%06ld s\n", id, static_cast<long long>(now.tv_sec),
                   now.tv_nsec / 1000);
    }
    scenes->LoadAsync(id);
    Opening opening;
    int quiet = 0;
    bool wasLoading = scenes->IsLoading(id);
    Steady::time_point lastBusy = began;
    // Work handled in frames whose picture waited for the GPU shows in the next frame drawn.
    bool busyUnshown = false;
    bool seenLoaded = false;
    while (Steady::now() < end) {
      bool busy = Busy();
      const Steady::time_point frameStart = Steady::now();
      Frame();
      const bool loaded = scenes->Contain(id) && !scenes->IsLoading(id);
      if (std::getenv("VTQ_FRAMES_FINISH")) {
        const Steady::time_point finishing = Steady::now();
        renderer_->Finish();
        std::fprintf(stderr, "  finished in %.1f ms\n", Milliseconds(Steady::now() - finishing));
      }
      if (std::getenv("VTQ_FRAMES_TRACE")) {
        std::fprintf(
            stderr,
            "  t=%.1f frame %.1f ms drawn=%d waiting=%d render=%.1f draws=%d hidden=%d "
            "loaded=%d busy=%d (send %d answers %d posted %d loads %d) drain=%.0f ms asked=[%s] "
            "region=%s%dx%d at %d,%d %s\n",
            Milliseconds(frameStart - began), Milliseconds(Steady::now() - frameStart),
            renderer_->Statistics().drawn ? 1 : 0, renderer_->Statistics().waiting ? 1 : 0,
            renderer_->Statistics().milliseconds, renderer_->Statistics().drawCalls,
            renderer_->Statistics().drawsHidden, loaded ? 1 : 0, busy ? 1 : 0,
            vt::net::NetMgr::Instance()->NeedSend() ? 1 : 0,
            vt::net::NetMgr::Instance()->ResponseCount(),
            journey_.Client().GetEngine().MainThread().PendingCount(), Loads(),
            vt::net::ResponseParser::Instance()->duration * 1000.0, NewRequests().c_str(),
            renderer_->Statistics().partial ? "" : "whole ", renderer_->Statistics().region.z,
            renderer_->Statistics().region.w, renderer_->Statistics().region.x,
            renderer_->Statistics().region.y, renderer_->Statistics().wholeBecause);
      }
      if (!loaded) {
        if (seenLoaded) break;  // it closed itself
        // Loaded and gone within one frame: a screen that hands over at once (to the next
        // screen of its road) has done its opening's work.
        if (wasLoading && !scenes->IsLoading(id)) {
          opening.loadedMs = opening.openMs = ShownMs(began);
          break;
        }
        wasLoading = scenes->IsLoading(id);
        continue;
      }
      // A frame whose picture waits for the GPU to finish the one before is not on the screen:
      // the screen is shown, and its answers are, by the next frame drawn.
      if (renderer_->Statistics().waiting) {
        busyUnshown = busyUnshown || busy;
        continue;
      }
      busy = busy || busyUnshown;
      busyUnshown = false;
      // The frame that first shows the screen loaded, and each that shows work that came before
      // it (an answer runs in the frame after its arrival), counts once it is on the screen.
      if (!seenLoaded) {
        seenLoaded = true;
        ShownAfter(began, &opening.loadedMs);
        ShownAfter(began, &opening.openMs);
        if (std::getenv("VTQ_FRAMES_CAPTURE")) renderer_->CaptureNextFrame();
      } else if (renderer_->HasCapture()) {
        std::string error;
        vt::engine::WritePng(
            renderer_->TakeCapture(),
            std::string(std::getenv("VTQ_FRAMES_CAPTURE")) + "/" + std::to_string(id) + ".png",
            &error);
      }
      if (busy) {
        ShownAfter(began, &opening.openMs);
        lastBusy = Steady::now();
      }
      quiet = busy ? 0 : quiet + 1;
      if (quiet >= kQuietFrames && Steady::now() - lastBusy >= kQuietTime) break;
    }
    ShownByNow(began);
    opening.framesDrawn = renderer_->Statistics().framesDrawn - before.framesDrawn;
    opening.framesStill = renderer_->Statistics().framesStill - before.framesStill;
    return opening;
  }

  // Closes what the last screen left open over `keep` (the screen, dialogs it opened).
  void CloseAllBut(int keep) {
    auto scenes = vt::resources::SceneMgr::Instance();
    const Steady::time_point end =
        Steady::now() + std::chrono::duration_cast<Steady::duration>(
                            std::chrono::duration<double>(kCloseTimeoutSeconds));
    while (Steady::now() < end) {
      const int top = scenes->TopSceneId();
      if (top == keep || top == 0) break;
      scenes->Remove(top, true);
      // At least one frame: the manager names the next top when it evaluates, in a frame, and
      // a top that has already left would otherwise be removed again in a loop until the end.
      do {
        Frame();
        TraceClosing();
      } while (scenes->Contain(top) && Steady::now() < end);
    }
    // What the closing asked and posted is done before the next screen's open command, so that
    // no screen's time holds another's answers.
    int quiet = 0;
    Steady::time_point lastBusy = Steady::now();
    while (Steady::now() < end) {
      const bool busy = Busy();
      Frame();
      TraceClosing();
      if (busy) lastBusy = Steady::now();
      quiet = busy ? 0 : quiet + 1;
      if (quiet >= kQuietFrames && Steady::now() - lastBusy >= kQuietTime) break;
    }
  }

  // While tracing, what a closing frame left to do, and the requests it sent.
  void TraceClosing() {
    if (!std::getenv("VTQ_FRAMES_TRACE")) return;
    auto net = vt::net::NetMgr::Instance();
    std::fprintf(stderr,
                 "  closing: send %d answers %d posted %d loads %d drain=%.0f ms asked=[%s]\n",
                 net->NeedSend() ? 1 : 0, net->ResponseCount(),
                 journey_.Client().GetEngine().MainThread().PendingCount(), Loads(),
                 vt::net::ResponseParser::Instance()->duration * 1000.0, NewRequests().c_str());
  }

  // One frame of the client as it runs, its drawing left to the rasteriser.
  void Frame() {
    const bool onItsWay = !shownFinished_;
    journey_.Client().GetEngine().Frame();
    if (renderer_->Statistics().drawn) {
      // The window's frames draw only once the GPU has finished the one before.
      if (onItsWay) Shown();
      shownFinished_ = false;
    }
    // A picture on its way is on the screen once the GPU has finished it; the times that wait
    // for it are taken then. Asking does not wait, so the client's frames go on meanwhile.
    if (!shownFinished_ && renderer_->LastFrameFinished()) Shown();
  }

  // The picture drawn last is on the screen now: the times that waited for it are taken.
  void Shown() {
    shownFinished_ = true;
    shownAt_ = Steady::now();
    for (double* time : awaiting_) *time = Milliseconds(shownAt_ - awaitingSince_);
    awaiting_.clear();
  }

  // `*time` becomes the milliseconds since `began` to when the picture of the frame just run is
  // on the screen: now, for a still frame (its picture has been shown since the last drawn
  // was), or once the GPU has finished drawing it.
  void ShownAfter(Steady::time_point began, double* time) {
    if (shownFinished_) {
      // Nothing drawn since the open command: the screen shows nothing of its own yet.
      *time = Milliseconds((shownAt_ > began ? shownAt_ : Steady::now()) - began);
      return;
    }
    awaitingSince_ = began;
    awaiting_.push_back(time);
  }

  // Waits for the picture on its way, at the end of an opening.
  void ShownByNow(Steady::time_point began) {
    if (shownFinished_) return;
    renderer_->Finish();
    awaitingSince_ = began;
    Shown();
  }

  // Milliseconds since `began` to when the picture of the frame just run was on the screen: a
  // drawn frame once the rasteriser has finished it, a still one since the last drawn was.
  double ShownMs(Steady::time_point began) {
    if (!shownFinished_) {
      renderer_->Finish();
      Shown();
    }
    // Nothing drawn since the open command: the screen shows nothing of its own yet.
    return Milliseconds((shownAt_ > began ? shownAt_ : Steady::now()) - began);
  }

  Journey& journey_;
  double idleWorst_ = -1;
  int idleWorstScreen_ = -1;
  double fightWorst_ = -1;
  int fightWorstScreen_ = -1;
  std::string fightScreens_;
  bool fightInPlay_ = false;  // of the window CpuShareOf measured last
  long long lastDrawn_ = 0;
  long long lastStill_ = 0;
  vt::Ptr<vt::engine::SceneRenderer> renderer_;
  std::unique_ptr<vt::main::WindowFrames> frames_;
  bool shownFinished_ = true;
  Steady::time_point shownAt_ = Steady::now();
  std::vector<double*> awaiting_;
  int requestsSeen_ = 0;
  Steady::time_point awaitingSince_;
};

double Percentile(std::vector<double> values, double share) {
  if (values.empty()) return -1;
  std::sort(values.begin(), values.end());
  return values[static_cast<std::size_t>(share * static_cast<double>(values.size() - 1))];
}

}  // namespace

int main() {
  // The road declares the errors it logs; they are collected as in the play tests.
  vt::testing::InstallLogChecks();
  std::string error;
  std::unique_ptr<vt::engine::Window> window = vt::engine::Window::Open({}, &error);
  if (!window) {
    std::fprintf(stderr, "frame figures: no window: %s\n", error.c_str());
    return 1;
  }
  std::unique_ptr<vt::engine::FontLibrary> fonts = vt::engine::FontLibrary::Create(&error);
  if (fonts) {
    if (vt::Ptr<vt::engine::Font> font = fonts->Load("Noto Sans", &error)) {
      vt::ui::UIAssetLibrary::SetDefaultFont(font);
    }
    if (vt::Ptr<vt::engine::Font> theme = fonts->Load("Noto Serif CJK SC", &error)) {
      vt::ui::UIAssetLibrary::SetFont("Noto Serif CJK SC", theme);
    }
  }
  double openP99 = -1;
  double idleShare = -1;
  double idleWorst = -1;
  double fightWorst = -1;
  {
    vt::testing::HubRoad road(
        {.loginScenario = "first_start_login.json", .gameScenario = "hub.json", .realClock = true});
    road.EnterTheGame();
    Journey& journey = road.journey;
    if (journey.WaitUntilScreen(StartupRoad::kWorldMapScene, 30.0)) {
      FrameFigures figures(journey, *window);
      const std::vector<int> screens = ContentScreens();
      std::vector<double> times = figures.OpenEveryScreen(screens);
      openP99 = Percentile(times, kPercentile);
      idleShare = figures.CpuShare(kIdleSeconds);
      idleWorst = figures.IdleWorst();
      std::fprintf(stderr, "frame figures: the busiest still screen is %d\n",
                   figures.IdleWorstScreen());
      fightWorst = figures.FightWorst();
      std::fprintf(stderr,
                   "frame figures: screens with a fight in play: %s; the busiest of them is %d\n",
                   figures.FightScreens().c_str(), figures.FightWorstScreen());
    } else {
      std::fprintf(stderr, "frame figures: the world map never came\n");
    }
  }
  vt::ui::UIAssetLibrary::Reset();
  std::printf("screen_open_p99_ms %.1f\n", openP99);
  std::printf("idle_cpu_share %.3f\n", idleShare);
  std::printf("idle_cpu_share_worst %.3f\n", idleWorst);
  std::printf("battle_playback_cpu_share_worst %.3f\n", fightWorst);
  return 0;
}
