#pragma once

#include <filesystem>
#include <string>

namespace vt::engine {

enum class DeviceKind { Unknown, Handheld, Console, Desktop };
enum class BatteryStatus { Unknown, Discharging, Charging, NotCharging, Full };
// How the device reaches the internet; a carrier's data network may cost the player money.
enum class NetworkReachability { NotReachable, ViaCarrierDataNetwork, ViaLocalAreaNetwork };

// What the renderer learns of the graphics device once it has a context.
struct GraphicsFacts {
  std::string deviceName;
  std::string vendor;
  std::string version;  // the graphics API's version text
  std::string deviceType;
  int deviceId = 0;
  int vendorId = 0;
  int shaderLevel = 0;
  int memoryMegabytes = 0;
  int renderTargetCount = 0;
  int maxTextureSize = 0;
  bool multiThreaded = false;
};

// The device as the client reports it. Numbers a desktop cannot know are 0 (or -1 for the
// battery level); abilities it lacks are false.
struct DeviceFacts {
  std::string operatingSystem;        // kernel and distribution, e.g. "Linux 6.1 (Debian 12)"
  std::string operatingSystemFamily;  // "Linux"
  std::string processorType;
  int processorCount = 0;
  int processorFrequencyMhz = 0;
  int systemMemoryMegabytes = 0;
  int screenWidth = 0;
  int screenHeight = 0;
  float screenDpi = 0;
  std::string deviceModel;
  std::string deviceName;
  DeviceKind deviceType = DeviceKind::Unknown;
  // Stable for this installation on this machine, and no machine identifier in the clear.
  std::string deviceUniqueIdentifier;
  float batteryLevel = -1;  // 0..1
  BatteryStatus batteryStatus = BatteryStatus::Unknown;
  GraphicsFacts graphics;
  std::string packageId;
  std::string timeZone;  // e.g. "Europe/Berlin"; empty when unknown
  std::string language;  // e.g. "en-US"
  bool supportsAccelerometer = false;
  bool supportsGyroscope = false;
  bool supportsLocationService = false;
  bool supportsVibration = false;
  bool supportsAudio = false;
};

// Device facts and the network reachability query.
class DeviceInfo {
 public:
  virtual ~DeviceInfo() = default;
  virtual DeviceFacts Facts() = 0;
  virtual NetworkReachability Reachability() = 0;
  // The renderer tells what it found; later `Facts` include it.
  virtual void SetGraphicsFacts(GraphicsFacts facts) = 0;
};

// Facts of a Linux desktop, read from the kernel's files and SDL (screen, when video is up).
class LinuxDeviceInfo final : public DeviceInfo {
 public:
  // `dataFolder` keeps a random installation id when the machine has no machine id.
  LinuxDeviceInfo(std::string packageId, std::filesystem::path dataFolder);

  DeviceFacts Facts() override;
  NetworkReachability Reachability() override;
  void SetGraphicsFacts(GraphicsFacts facts) override { graphics_ = std::move(facts); }

 private:
  std::string UniqueIdentifier();

  std::string packageId_;
  std::filesystem::path dataFolder_;
  GraphicsFacts graphics_;
  std::string uniqueId_;
};

const char* DeviceKindName(DeviceKind kind);

}  // namespace vt::engine
