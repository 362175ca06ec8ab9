/*
 * Turns hex texts, packed numbers and separate channels into colours by dividing each 0 to 255
 * channel by 255; alpha is mostly passed through as given.
 */
#include "app/helpers/color_dict.h"

#include <charconv>

#include "app/config/const_dict.h"

namespace vt::app {
namespace {
constexpr float kChannel = 255.0f;
}  // namespace

glm::vec4 ColorDict::GetColor(int32_t parentId, int32_t id, float alpha) {
  return FindColor(parentId, id, alpha).value_or(glm::vec4(1, 1, 1, 1));
}

std::optional<glm::vec4> ColorDict::FindColor(int32_t parentId, int32_t id, float alpha) {
  Map<int32_t, protocol::String> texts = ConstDict::Instance()->GetStringDict(parentId);
  // The dictionary itself may be missing, so it is tested before the lookup.
  const protocol::String* text = texts ? texts.Find(id) : nullptr;
  if (text == nullptr || text->IsNull()) return std::nullopt;
  return GetColor(text->View(), alpha);
}

glm::vec4 ColorDict::GetColor(std::string_view hexString, float a) {
  uint32_t value = 0;
  // A prefix such as "#" or "0x" is not understood: "#FF0000" leaves `value` at 0.
  std::from_chars(hexString.data(), hexString.data() + hexString.size(), value, 16);
  return GetColor(static_cast<int32_t>(value), a);
}

glm::vec4 ColorDict::GetColor(int32_t color, float a) {
  const auto bits = static_cast<uint32_t>(color);
  // 0xFF8000 splits into 255, 128 and 0, giving about (1, 0.502, 0).
  return glm::vec4(static_cast<float>((bits >> 16) & 0xFF) / kChannel,
                   static_cast<float>((bits >> 8) & 0xFF) / kChannel,
                   static_cast<float>(bits & 0xFF) / kChannel, a);
}

// Three whole numbers select this overload, not the dictionary lookup, whose third parameter is a
// float. Channels are not clamped.
glm::vec4 ColorDict::GetColor(int32_t red, int32_t green, int32_t blue, int32_t alpha) {
  return glm::vec4(static_cast<float>(red) / kChannel, static_cast<float>(green) / kChannel,
                   static_cast<float>(blue) / kChannel, static_cast<float>(alpha) / kChannel);
}

}  // namespace vt::app
