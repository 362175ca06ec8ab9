#pragma once

#include <string>
#include <string_view>

namespace vt::core {

// Values that belong to one deployment of the client rather than to its code: cipher keys and
// initialisation vectors shared with the servers and the build tools, and fixed ids. Every key
// the utility library uses comes from here; the defaults are the values the client shipped with.
// A settings file read at start overrides them (`LoadDeploymentSettings`).
//
// The file holds one "name = value" a line; "#" starts a comment. Byte tables are written as hex
// ("des_iv = 1234567890abcdef"), texts as they are.
struct DeploymentSettings {
  // Initialisation vector of the single-DES helpers: 8 bytes.
  std::string desIv;
  // Initialisation vector of every AES operation in CBC mode: 16 bytes.
  std::string aesIv;
  // Key of the one-argument AES helpers.
  std::string defaultAesKey;
  // Key of the AES file helpers.
  std::string aesFileKey;
  // Key of the build's enciphered configuration resource (only its first 8 characters count).
  std::string baseConfigureKey;
  // The bundle id that "*^*" in a server address stands for.
  std::string bundleId;
  // What follows the product code in the key of the publisher information inside the
  // application information (38 characters, shared with the service that enciphers it).
  std::string publisherInfoKeySuffix;
  // Appended to each request's bytes before its digest is taken (8 ASCII characters, shared with
  // the game server).
  std::string digestSalt;
  // Key of enciphered goto commands (only its first 8 characters count), shared with whoever
  // enciphers the commands that servers and tables send.
  std::string gotoKey;
  // The client event log: the client's application id (8 decimal digits) and client id (a
  // UUID) at the log server, the key its reports are signed with (32 lower-case hex digits,
  // never sent), and the address they are posted to. No address: no report leaves the machine.
  std::string logAppId;
  std::string logClientId;
  std::string logPrivateKey;
  std::string logServerUrl;
  // Where the game log's lines are posted for the developers (an HTTP form per line); none by
  // default, so that no line leaves the machine unless a deployment asks for it.
  std::string runtimeLogUrl;
  // Where the desktop SDK layer posts the tracking events it is given; none by default.
  std::string trackingUrl;
  // The SDK information text that the desktop SDK layer answers its start with.
  std::string desktopSdkInfo;
  // The publisher's pages that the web player halls open: the pay host (its page is
  // "/select.php" there), the game's code at the publisher, the game-box landing page and the
  // game box's installer.
  std::string publisherPayHost = "https://pay.publisher.example";
  std::string publisherGameName = "vtq";
  std::string gameBoxPage = "http://www.publisher.example/gamebox/";
  std::string gameBoxInstaller = "https://download.publisher.example/gamebox/GameBoxSetup.exe";
};

// The settings in force.
const DeploymentSettings& Deployment();
// Replaces the settings in force (tests, start-up).
void SetDeployment(const DeploymentSettings& settings);
// The built-in defaults.
DeploymentSettings DefaultDeployment();
// Reads `path` over the built-in defaults and puts the result in force. A missing file keeps the
// defaults and returns false; an unknown name or a malformed line throws `FormatError`.
bool LoadDeploymentSettings(const std::string& path);
// Parses settings text over `base`.
DeploymentSettings ParseDeploymentSettings(std::string_view text, DeploymentSettings base);

}  // namespace vt::core
