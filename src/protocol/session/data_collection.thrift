// The device report sent after sign-in.

namespace * com.dromel.messages
namespace py vtq.session.data_collection

/** Facts about the device and the installation, sent once per run. */
struct DataCollectionRequest {
  /** Operating system name and version as the platform reports them. */
  1: required string operatingSystem
  /** Number of processor cores. */
  2: required i32 processorCount
  /** Processor name. */
  3: required string processorType
  /** Number of render targets the graphics device can draw into at once. */
  4: required i32 supportedRenderTargetCount
  /** System memory in megabytes. */
  5: required i32 systemMemorySize
  /** Graphics memory in megabytes. */
  6: required i32 graphicsMemorySize
  /** Current screen width in pixels. */
  7: required i32 screenWidth
  /** Current screen height in pixels. */
  8: required i32 screenHeight
  /** Device model. */
  9: required string deviceModel
  /** Name the user gave the device. */
  10: required string deviceName
  /** Kind of device, as the name of the platform's device kind. */
  11: required string deviceType
  /** The device's unique identifier cut to its first 64 characters. */
  12: required string deviceUniqueIdentifier
  /** Identifier code of the graphics device. */
  13: required i32 graphicsDeviceID
  /** Name of the graphics device. */
  14: required string graphicsDeviceName
  /** Vendor of the graphics device. */
  15: required string graphicsDeviceVendor
  /** Identifier code of that vendor. */
  16: required i32 graphicsDeviceVendorID
  /** Graphics interface name and version. */
  17: required string graphicsDeviceVersion
  /** Never filled: always 0. */
  18: required i32 graphicsPixelFillrate
  /** Shader capability level of the graphics device. */
  19: required i32 graphicsShaderLevel
  /** Identifier (package name) of the application. */
  20: optional string application
  /** Advertising identifier (OAID) that the platform SDK reported at start-up (SDKInfo). */
  21: optional string oaid
  /** Never set by the client. */
  22: optional string location
  /** Never set by the client. */
  23: optional string extraStr
}
