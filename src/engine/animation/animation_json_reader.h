#pragma once

// Reading the animation file formats (JSON): skeletons, animator controllers, state machines.
// Included by their readers only, since the JSON library is costly to compile.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>
#include <glm/vec4.hpp>
#include <nlohmann/json.hpp>

#include "base/error.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/curve.h"

namespace vt::engine {

using Json = nlohmann::json;

// Reading one file; every error names it.
class AnimationJsonReader {
 public:
  explicit AnimationJsonReader(std::string_view fileName) : fileName_(fileName) {}

  [[noreturn]] void Fail(std::string_view what) const {
    throw ArgumentError(fmt::format("{}: {}", fileName_, what));
  }
  const std::string& FileName() const { return fileName_; }

  float Number(const Json& object, const char* key, float fallback) const {
    auto found = object.find(key);
    if (found == object.end()) return fallback;
    if (!found->is_number()) Fail(fmt::format("\"{}\" is not a number", key));
    return found->get<float>();
  }
  // A whole number, exact beyond the range a float holds.
  std::int64_t Integer(const Json& object, const char* key) const {
    auto found = object.find(key);
    if (found == object.end()) return 0;
    if (!found->is_number_integer()) Fail(fmt::format("\"{}\" is not a whole number", key));
    return found->get<std::int64_t>();
  }
  std::string Text(const Json& object, const char* key, bool required = false) const {
    auto found = object.find(key);
    if (found == object.end()) {
      if (required) Fail(fmt::format("\"{}\" missing", key));
      return {};
    }
    if (!found->is_string()) Fail(fmt::format("\"{}\" is not a text", key));
    return found->get<std::string>();
  }
  std::vector<float> Numbers(const Json& object, const char* key, std::size_t count) const {
    auto found = object.find(key);
    if (found == object.end()) return {};
    if (!found->is_array()) Fail(fmt::format("\"{}\" is not a list", key));
    std::vector<float> values;
    for (const Json& value : *found) {
      if (!value.is_number()) Fail(fmt::format("\"{}\" holds a value that is not a number", key));
      values.push_back(value.get<float>());
    }
    if (count != 0 && values.size() != count) {
      Fail(fmt::format("\"{}\" needs {} numbers, has {}", key, count, values.size()));
    }
    return values;
  }
  glm::vec4 Color(const Json& object, const char* key) const {
    auto values = Numbers(object, key, 4);
    if (values.empty()) return {1, 1, 1, 1};
    return {values[0], values[1], values[2], values[3]};
  }
  const Json& List(const Json& object, const char* key) const {
    static const Json kEmpty = Json::array();
    auto found = object.find(key);
    if (found == object.end()) return kEmpty;
    if (!found->is_array()) Fail(fmt::format("\"{}\" is not a list", key));
    return *found;
  }

  CurveMode Mode(const Json& key) const {
    std::string mode = Text(key, "curve");
    if (mode.empty() || mode == "linear") return CurveMode::Linear;
    if (mode == "constant") return CurveMode::Constant;
    if (mode == "cubic") return CurveMode::Cubic;
    Fail(fmt::format("unknown curve \"{}\"", mode));
  }

  // A clip event: its time, the function it calls (named under `functionKey`) and its one
  // parameter, a whole number, a number or a text.
  ClipEvent Event(const Json& entry, const char* functionKey) const {
    ClipEvent event;
    event.time = Number(entry, "time", 0);
    event.functionName = Text(entry, functionKey, true);
    if (entry.contains("int")) {
      event.parameter = Integer(entry, "int");
    } else if (entry.contains("float")) {
      event.parameter = static_cast<double>(Number(entry, "float", 0));
    } else if (entry.contains("string")) {
      event.parameter = Text(entry, "string");
    }
    return event;
  }

  // Adds one key to each of `curves` from the values under `valueKey` (or the single keys
  // "x", "y" when `valueKey` is null) with optional "in" and "out" tangents.
  void AddKeys(const Json& keys, std::vector<Curve*> curves, const char* valueKey) const {
    for (const Json& key : keys) {
      float time = Number(key, "time", 0);
      std::vector<float> values;
      if (valueKey != nullptr) {
        values = Numbers(key, valueKey, curves.size());
      } else {
        values.push_back(Number(key, "x", 0));
        if (curves.size() > 1) values.push_back(Number(key, "y", 0));
      }
      if (values.size() != curves.size()) Fail("a key lacks its values");
      auto in = Numbers(key, "in", 0);
      auto out = Numbers(key, "out", 0);
      CurveMode mode = Mode(key);
      for (std::size_t i = 0; i < curves.size(); ++i) {
        curves[i]->AddKey(
            {time, values[i], mode, i < in.size() ? in[i] : 0, i < out.size() ? out[i] : 0});
      }
    }
  }

 private:
  std::string fileName_;
};

// Parses `text`, failing with the file's name when it is not a JSON object.
Json ParseAnimationJson(const AnimationJsonReader& reader, std::string_view text);

}  // namespace vt::engine
