/*
 * Gathers the literals that many parts of the client share, the identifiers of this build and a
 * small record of run-time figures. Apart from TargetFrameRate, which is writable, the static
 * values are fixed at compile time. The text templates use numbered placeholders, so the arguments
 * must be passed in the order of those numbers.
 */
#pragma once

#include <cstdint>
#include <string>

namespace vt::app {

// Client-wide constants: texts, templates, folder words, characters and separators.
class VTConst {
 public:
  // The frame rate the start-up sets and the frame-rate meter compares against.
  static inline int32_t TargetFrameRate = 35;

  // The word itself as text, not a null pointer; the zero character is C_Null.
  static constexpr const char* S_NULL = "null";
  static constexpr const char* S_Default = "default";
  static constexpr const char* K_Fire1 = "Fire1";
  static constexpr const char* S_F1 = "f1";
  static constexpr const char* S_F2 = "f2";
  static constexpr const char* S_F3 = "f3";
  static constexpr const char* S_F4 = "f4";
  static constexpr const char* S_X2 = "X2";
  // Both schemes include the "://", so a host name can follow directly.
  static constexpr const char* S_HTTP = "http://";
  static constexpr const char* S_HTTPS = "https://";
  static constexpr const char* S_JSON = "json";
  static constexpr const char* S_THRIFT = "thrift";
  static constexpr const char* S_ZIP = "zip";
  static constexpr const char* S_AssetBundle = "assetbundle";
  static constexpr const char* S_True = "true";
  static constexpr const char* S_False = "false";
  // Two spaces, while C_Block is a single one.
  static constexpr const char* S_Block = "  ";
  static constexpr const char* S_EnoughNum = "99+";
  static constexpr const char* S_Zero = "0";
  static constexpr const char* S_Items = "Items";
  static constexpr const char* S_Id = "Id";

  // The placeholders set no width, so any padding must come with the arguments: "05" and "07" give
  // "05:07", while "5" and "7" give "5:7".
  static constexpr const char* S_Template_Time_MMSS = "{0}:{1}";
  static constexpr const char* S_Template_Time_HHMMSS = "{0}:{1}:{2}";
  // Ends in a slash where the file template does not: "a" and "b" give "a/b/" here and "a/b"
  // there.
  static constexpr const char* S_Template_FolderPath = "{0}/{1}/";
  static constexpr const char* S_Template_FilePath = "{0}/{1}";
  // Nothing stands between the two parts, so the second must bring its own dot: "x" and ".bytes"
  // give "x.bytes".
  static constexpr const char* S_Template_FileName = "{0}{1}";
  static constexpr const char* S_DebugFormat_Dict = "[{0}]={1}";
  // The first argument needs its own closing slash: "p/", 1, 2 and 3 give "p/diff_1_2_3.zip".
  static constexpr const char* S_PatchUrl = "{0}diff_{1}_{2}_{3}.zip";

  static constexpr const char* S_AssetBundleFolderName = "abs";
  static constexpr const char* S_ConfigFolderName = "conf";
  // Carries its dot, unlike S_ZIP and S_JSON.
  static constexpr const char* S_FileSuffix = ".bytes";

  static constexpr char C_Zero = '0';
  static constexpr char C_Add = '+';
  static constexpr char C_Minus = '-';
  static constexpr char C_Dot = '.';
  // The bullet character U+2022 does not fit in a char, hence the wider type; it cannot simply be
  // appended to a std::string.
  static constexpr char16_t C_Dot2 = u'\u2022';
  static constexpr char C_NewLine = '\n';
  static constexpr char C_Block = ' ';
  static constexpr char C_Null = '\0';

  // The thirteen separators are all different, so texts nested with different ones can be split
  // level by level. The numbers are only labels: the closing bracket is 6 and the opening one 9.
  static constexpr char C_Split_1 = '#';
  static constexpr char C_Split_2 = '$';
  static constexpr char C_Split_3 = '^';
  static constexpr char C_Split_4 = '&';
  static constexpr char C_Split_5 = '@';
  static constexpr char C_Split_6 = ']';
  static constexpr char C_Split_7 = ',';
  static constexpr char C_Split_8 = ':';
  static constexpr char C_Split_9 = '[';
  // A single backslash, escaped in the source.
  static constexpr char C_Split_10 = '\\';
  static constexpr char C_Split_11 = '*';
  static constexpr char C_Split_12 = '?';
  static constexpr char C_Split_13 = '/';

  static constexpr char C_a = 'a';
  static constexpr char C_A = 'A';
  static constexpr char C_n = 'n';
  static constexpr char C_N = 'N';
  static constexpr char C_x = 'x';
  static constexpr char C_X = 'X';
  static constexpr char C_y = 'y';
  static constexpr char C_Y = 'Y';
  static constexpr char C_l = 'l';
  static constexpr char C_L = 'L';
  static constexpr char C_m = 'm';
  static constexpr char C_M = 'M';
  // Digits as characters, not as numbers: C_Num7 - C_Num0 is 7, and C_Num0 equals C_Zero.
  static constexpr char C_Num0 = '0';
  static constexpr char C_Num1 = '1';
  static constexpr char C_Num2 = '2';
  static constexpr char C_Num3 = '3';
  static constexpr char C_Num4 = '4';
  static constexpr char C_Num5 = '5';
  static constexpr char C_Num6 = '6';
  static constexpr char C_Num7 = '7';
  static constexpr char C_Num8 = '8';
  static constexpr char C_Num9 = '9';

  // One piece of the key of the publisher information: the first six characters of the
  // deployment's key suffix. Used for nothing else.
  static std::string S_EncryPart();
};

// Constants of this build.
class VTBaseVersion {
 public:
  static constexpr const char* SvnVersionCode = "8461";
  // The built-in client version.
  static constexpr const char* ClientVersion = "2.2.415";
  static constexpr const char* EncryKey = "";
  static constexpr const char* PackageName = "com.vantory.vtq";
  static constexpr int32_t Publisher = 156001;
  static constexpr int32_t BundleId = 222;
  static constexpr int32_t LoginBackgroundId = 200000;
  static constexpr int32_t LogoId = 100007;
  static constexpr int32_t LoadingBackgroundId = 300000;
  // The same number as Publisher, but written out separately, so a change to one does not reach
  // the other.
  static constexpr int32_t OldABFolder = 156001;
};

// Frame rate, ping and memory as the debug overlay shows them.
struct VTRuntimeInfo {
  float FPS = 0;
  float Ping = 0;
  // 64 bits wide, so a figure above 2147483647 still fits.
  int64_t Memory = 0;
};

}  // namespace vt::app
