/*
 * Each getter passes the stored words and the requested name to the matching VTEnv reader and
 * returns its answer, so parsing rules belong there and nothing is cached here.
 */
#include "main/launch_arguments.h"

#include "startup/boot/vt_env.h"

namespace vt::main {

std::string LaunchArguments::GetStringJson(std::string_view name) const {
  return startup::VTEnv::GetArgStringJson(words_, name);
}

std::string LaunchArguments::GetString(std::string_view name) const {
  return startup::VTEnv::GetArgString(words_, name);
}

bool LaunchArguments::GetBoolean(std::string_view name) const {
  return startup::VTEnv::GetArgBoolean(words_, name);
}

int LaunchArguments::GetInt32(std::string_view name) const {
  return startup::VTEnv::GetArgI32(words_, name);
}

}  // namespace vt::main
