/*
 * Parses without letting the library throw, so bad syntax and a non-object root both fail naming
 * the file.
 */
#include "engine/animation/animation_json_reader.h"

namespace vt::engine {

Json ParseAnimationJson(const AnimationJsonReader& reader, std::string_view text) {
  Json json = Json::parse(text, nullptr, false);
  if (json.is_discarded()) reader.Fail("not valid JSON");
  if (!json.is_object()) reader.Fail("not a JSON object");
  return json;
}

}  // namespace vt::engine
