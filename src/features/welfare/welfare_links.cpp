/*
 * Turns link text into an action: a goto command for the screen manager or a page for the browser.
 * FollowLinkUnderTouch finds the link in a label and hands it to OpenServerLink, which matches the
 * prefix on a lower-case copy but cuts the rest from the original text.
 */
#include "features/welfare/welfare_links.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "app/vt_url_encoder.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "resources/screens/resources_services.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/core/ui_camera.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::welfare {
namespace {

constexpr std::string_view kGotoPrefix = "goto://";

std::string Lower(std::string_view text) {
  std::string lower(text);
  // The unsigned char parameter matters: std::tolower is undefined for negative values, which
  // bytes above 127 can be as plain char.
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

bool StartsWith(const std::string& lower, std::string_view prefix) {
  // compare clamps the length, so a text shorter than the prefix is unequal and does not throw.
  return lower.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

void OpenServerLink(const std::string& address) {
  if (address.empty()) return;
  const std::string lower = Lower(address);
  if (StartsWith(lower, kGotoPrefix)) {
    if (auto screens = ui::Service<ui::IScreenManager>()) {
      screens->Goto(address.substr(kGotoPrefix.size()), nullptr);
    }
    return;
  }
  for (std::string_view scheme : {std::string_view("http://"), std::string_view("https://")}) {
    if (!StartsWith(lower, scheme)) continue;
    // The browser side takes the scheme in small letters only.
    const std::string page = std::string(scheme) + address.substr(scheme.size());
    if (auto pages = resources::Find<resources::IPlatformPages>()) {
      pages->OpenWeb(app::VTURLEncoder::EncodeURL(page));
    }
    return;
  }
}

void FollowLinkUnderTouch(ui::UILabel& label) {
  Ref<ui::UICamera> eye = ui::UICamera::FindCameraForLayer(label.Object().Layer());
  engine::Camera* camera = eye ? eye->cachedCamera() : nullptr;
  if (!camera) return;
  const glm::vec2 touch = ui::UICamera::lastEventPosition();
  // The touch goes from screen to world to the label's own space, because the label looks links up
  // in local coordinates.
  const glm::dvec3 world = camera->ScreenToWorldPoint({touch.x, touch.y, 0});
  const glm::dvec3 local = label.Object().GetTransform().InverseTransformPoint(world);
  OpenServerLink(
      label.GetUrlAtPosition({static_cast<float>(local.x), static_cast<float>(local.y)}));
}

}  // namespace vt::welfare
