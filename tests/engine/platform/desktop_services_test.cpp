/*
 * Exercises the desktop browser, clipboard, device facts, permissions, application lifecycle,
 * saving on quit and system services, and checks how a service that the desktop lacks says so.
 * Such calls answer PlatformResult::Unavailable, while the browser keeps Failed for addresses it
 * refuses. The browser test runs a real child process and reads back what it recorded; the
 * lifecycle tests drive a listener by SDL events or direct quit requests. The clipboard test needs
 * SDL video to be off at its start and turns it off again at its end.
 */
#include <sys/stat.h>

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/platform/browser.h"
#include "engine/platform/clipboard.h"
#include "engine/platform/device_info.h"
#include "engine/platform/file_io.h"
#include "engine/platform/permissions.h"
#include "engine/platform/platform_services.h"
#include "engine/platform/system_services.h"
#include "engine/temp_folder.h"

namespace vt::engine {
namespace {

using testing::TempFolder;

// A stand-in opener that records the arguments it was given, one per line.
std::filesystem::path FakeOpener(const TempFolder& folder) {
  auto script = folder / "fake-open";
  // The quoted "$@" keeps an argument with spaces on one line, and appending with >> lets several
  // runs share the file without wiping each other's lines.
  std::ofstream(script) << "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\" >> \"" +
                               (folder / "opened.txt").string() + "\"; done\n";
  ::chmod(script.c_str(), 0755);
  return script;
}

TEST(BrowserTest, OpensWebAddressesAsOneArgumentWithoutAShell) {
  TempFolder folder;
  DesktopBrowser browser(FakeOpener(folder).string());
  // A shell would act on the &, ; and $( ) in this address. Handed over as a single argument it
  // comes back as one line, equal to the input.
  const std::string tricky = "https://example.com/a?b=1&c=$(touch%20pwned);x";
  EXPECT_EQ(browser.OpenUrl(tricky), PlatformResult::Done);
  EXPECT_EQ(browser.OpenUrl("HTTP://example.com/"), PlatformResult::Done);
  // Refused here are other schemes, text that starts like a command option, an address with a
  // space in it, and an empty one.
  for (const char* refused : {"file:///etc/passwd", "javascript:alert(1)", "-e http://x",
                              "http://exa mple.com", "mailto:a@b.c", ""}) {
    EXPECT_EQ(browser.OpenUrl(refused), PlatformResult::Failed) << refused;
  }
  // OpenUrl does not wait for the opener to finish, so opened.txt may be read only after this
  // call.
  browser.WaitForOpeners();
  // The two openers run at once, so their lines may come in either order.
  std::vector<std::string> opened;
  std::istringstream lines(ReadWholeTextFile(folder / "opened.txt").value_or(""));
  for (std::string line; std::getline(lines, line);) opened.push_back(line);
  // Sorting by bytes puts the capital H before the small h, which gives the order expected below.
  std::sort(opened.begin(), opened.end());
  EXPECT_EQ(opened, (std::vector<std::string>{"HTTP://example.com/", tricky}));
  EXPECT_FALSE(std::filesystem::exists(folder / "pwned"));
}

TEST(BrowserTest, MissingOpenerIsUnavailable) {
  DesktopBrowser browser("vt-no-such-opener-program");
  // An opener that cannot be found is told apart from a refused address, which answers Failed.
  EXPECT_EQ(browser.OpenUrl("https://example.com/"), PlatformResult::Unavailable);
}

TEST(ClipboardTest, UnavailableWithoutVideoAndRoundTripsWithIt) {
  SdlClipboard clipboard;
  // Video left running by an earlier test would make the checks for Unavailable meaningless, so
  // the test stops here.
  ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  EXPECT_EQ(clipboard.SetText("x"), PlatformResult::Unavailable);
  EXPECT_FALSE(clipboard.GetText());
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  // SDL chooses its video driver while the subsystem starts, so the variable has to be set before
  // this call.
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
  EXPECT_EQ(clipboard.SetText("诸葛亮 copied"), PlatformResult::Done);
  EXPECT_EQ(clipboard.GetText().value_or(""), "诸葛亮 copied");
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(DeviceInfoTest, DesktopFactsAreFilledAndTheIdIsStableAndOpaque) {
  TempFolder folder;
  LinuxDeviceInfo device("com.example.vtq", folder.Path());
  auto facts = device.Facts();
  EXPECT_EQ(facts.operatingSystemFamily, "Linux");
  EXPECT_NE(facts.operatingSystem.find("Linux"), std::string::npos);
  EXPECT_GT(facts.processorCount, 0);
  EXPECT_GT(facts.systemMemoryMegabytes, 0);
  EXPECT_EQ(facts.deviceType, DeviceKind::Desktop);
  EXPECT_FALSE(facts.supportsAccelerometer);
  EXPECT_EQ(facts.packageId, "com.example.vtq");
  EXPECT_EQ(facts.deviceUniqueIdentifier.size(), 32u);
  // A second object with the same package id and folder must arrive at the same identifier;
  // changing just the package id must change it.
  EXPECT_EQ(LinuxDeviceInfo("com.example.vtq", folder.Path()).Facts().deviceUniqueIdentifier,
            facts.deviceUniqueIdentifier);
  EXPECT_NE(LinuxDeviceInfo("other", folder.Path()).Facts().deviceUniqueIdentifier,
            facts.deviceUniqueIdentifier);
  // The fallback text lets the test run on a system without this file. Where the file exists, the
  // identifier must not be a piece of the raw machine id.
  auto machineId = ReadWholeTextFile("/etc/machine-id").value_or("none");
  EXPECT_EQ(machineId.find(facts.deviceUniqueIdentifier), std::string::npos);
  GraphicsFacts graphics;
  graphics.deviceName = "llvmpipe";
  // Graphics facts are handed in after construction, and later calls to Facts include them.
  device.SetGraphicsFacts(graphics);
  EXPECT_EQ(device.Facts().graphics.deviceName, "llvmpipe");
  EXPECT_NE(device.Reachability(), NetworkReachability::ViaCarrierDataNetwork);
}

TEST(PermissionsTest, DesktopHasNoRuntimePermissionsToGrant) {
  DesktopPermissions permissions;
  EXPECT_EQ(permissions.CheckAll({"storage"}), PlatformResult::Unavailable);
  // Starts as Done so that the check below passes only if the callback ran, and ran before Request
  // returned.
  PlatformResult answer = PlatformResult::Done;
  permissions.Request({"storage"},
                      Unbound<void(PlatformResult)>([&](PlatformResult r) { answer = r; }));
  EXPECT_EQ(answer, PlatformResult::Unavailable);
}

// Logs the notices in the order they arrive and serves as the quit filter, which refuses until
// allow is set.
class Listener : public Trackable {
 public:
  void OnPause(bool paused) { events.push_back(paused ? "pause" : "resume"); }
  void OnQuit() { events.push_back("quit"); }
  bool AllowQuit() { return allow; }
  // Cuts the bindings to this object while it is still on the test's stack, so a test can act as
  // if the listener were gone.
  void Destroy() { ReleaseRefs(); }
  std::vector<std::string> events;
  bool allow = false;
};

TEST(ApplicationLifecycleTest, PauseResumeAndFilteredQuit) {
  ApplicationLifecycle lifecycle;
  Listener listener;
  lifecycle.AddPauseListener(Bind(&listener, &Listener::OnPause));
  lifecycle.AddQuitListener(Bind(&listener, &Listener::OnQuit));
  lifecycle.AddQuitFilter(Bind(&listener, &Listener::AllowQuit));
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = SDL_WINDOWEVENT_MINIMIZED;
  EXPECT_TRUE(lifecycle.HandleSdlEvent(event));
  EXPECT_TRUE(lifecycle.HandleSdlEvent(event));  // told once
  event.window.event = SDL_WINDOWEVENT_RESTORED;
  lifecycle.HandleSdlEvent(event);
  event.type = SDL_QUIT;
  // True means that the event was handled, not that the quit was granted; the filter still refuses
  // here.
  EXPECT_TRUE(lifecycle.HandleSdlEvent(event));
  EXPECT_FALSE(lifecycle.IsQuitting());  // the filter said no
  listener.allow = true;
  EXPECT_TRUE(lifecycle.RequestQuit());
  EXPECT_TRUE(lifecycle.IsQuitting());
  // Two minimise events gave one "pause", and the refused quit left no entry, so "quit" appears
  // once.
  EXPECT_EQ(listener.events, (std::vector<std::string>{"pause", "resume", "quit"}));
  // Removal takes a newly made binding to the same object and method, so the caller keeps no
  // handle.
  lifecycle.RemovePauseListener(Bind(&listener, &Listener::OnPause));
}

TEST(ApplicationLifecycleTest, GoneFilterHasNoSay) {
  ApplicationLifecycle lifecycle;
  Listener listener;
  lifecycle.AddQuitFilter(Bind(&listener, &Listener::AllowQuit));
  listener.Destroy();
  // The filter would still answer false if it were asked, so success shows that it was skipped.
  EXPECT_TRUE(lifecycle.RequestQuit());
}

TEST(PlatformServicesTest, QuittingSavesPreferences) {
  TempFolder folder;
  AppPaths paths;
  paths.dataFolder = folder.Path();
  // The last argument drops the work it is given, so nothing checked below may rely on such work
  // being run.
  auto platform = MakeDesktopPlatform(paths, "com.example.vtq", [](std::function<void()>) {});
  platform->Prefs().SetInt("PP_VT-Q_Volume", 3);
  platform->Lifecycle().Quit();
  // No Save was called, so the value can be on disk only because quitting wrote it.
  FilePreferences reread(folder / "preferences.json");
  EXPECT_EQ(reread.GetInt("PP_VT-Q_Volume"), 3);
  EXPECT_TRUE(platform->Credentials().Set("password", "x"));
}

}  // namespace
}  // namespace vt::engine

namespace vt::engine {
namespace {

TEST(SystemServicesTest, DesktopAnswersWhatItKnowsAndIsUnavailableForTheRest) {
  DesktopSystemServices system;
  EXPECT_GT(system.AvailableMemoryMegabytes(), 0);
  EXPECT_EQ(system.InstallApplicationPackage("/tmp/x.apk"), PlatformResult::Unavailable);
  EXPECT_EQ(system.LaunchApplication("com.other"), PlatformResult::Unavailable);
  EXPECT_EQ(system.UseCodePackage("/tmp/src/8461"), PlatformResult::Unavailable);
  EXPECT_EQ(system.RestartProcess(), PlatformResult::Unavailable);  // no command line given
  DesktopWebViews webViews;
  // Starts as Done so that the check shows Create wrote its own answer through the pointer.
  PlatformResult result = PlatformResult::Done;
  EXPECT_EQ(webViews.Create(&result), nullptr);
  EXPECT_EQ(result, PlatformResult::Unavailable);
  DesktopPublisherSdk sdk;
  EXPECT_EQ(sdk.Call("login", "{}"), PlatformResult::Unavailable);
}

}  // namespace
}  // namespace vt::engine
