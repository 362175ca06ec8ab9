/*
 * Derives dash-free spellings of the product code and passes the frame rate straight to the
 * engine, keeping no copy of its own.
 */
#include "core/lifecycle/vt_configure.h"

#include <algorithm>
#include <cctype>

#include "core/singletons/engine_host.h"
#include "engine/runtime/engine.h"

namespace vt::core {
namespace {

std::string WithoutDashes(const std::string& code) {
  std::string simple;
  std::copy_if(code.begin(), code.end(), std::back_inserter(simple),
               [](char c) { return c != '-'; });
  return simple;
}

}  // namespace

std::string VTConfigure::ProjectNickNameSimpleLower() {
  std::string simple = WithoutDashes(projectNickName_);
  // The lambda takes an unsigned char because std::tolower is undefined for negative values, which
  // a plain char above 127 can be.
  std::transform(simple.begin(), simple.end(), simple.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return simple;
}

std::string VTConfigure::ProjectNickNameSimpleUpper() {
  std::string simple = WithoutDashes(projectNickName_);
  std::transform(simple.begin(), simple.end(), simple.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return simple;
}

int VTConfigure::FrameRate() {
  engine::Engine* engine = EngineHost::Get();
  return engine ? engine->TargetFrameRate() : 0;
}

void VTConfigure::SetFrameRate(int framesPerSecond) {
  // Without an engine the request is dropped, not stored, so a rate set too early has to be set
  // again.
  if (engine::Engine* engine = EngineHost::Get()) engine->SetTargetFrameRate(framesPerSecond);
}

// The target frame rate is left as it is, since it lives in the engine.
void VTConfigure::RestoreDefaults() {
  projectNickName_ = kDefaultProjectNickName;
  isCanQuit_ = true;
  isRuntime_ = true;
}

}  // namespace vt::core
