/*
 * Turns a touch on a label, or an address handed in directly, into a goto command or a web page.
 * OnClick only finds the link under the touch and passes it on; Open makes the choice by prefix.
 * The prefix is tested on a small-letter copy, while the rest is cut from the address as given, so
 * its case survives.
 */
#include "ui/framework/components/widgets/open_url_on_click.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "app/vt_url_encoder.h"
#include "engine/describe/component_registry.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/framework/screens/resources_services.h"
#include "ui/toolkit/core/ui_camera.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::ui {
namespace {

std::string Lower(std::string_view text) {
  // The unsigned char in the lambda matters: tolower is undefined for the negative values a plain
  // char may hold.
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

bool StartsWith(const std::string& lower, std::string_view prefix) {
  return lower.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

void OpenURLOnClick::OnClick() {
  Ref<UILabel> label = Object().GetComponent<UILabel>();
  if (!label) return;
  Ref<UICamera> eye = UICamera::FindCameraForLayer(Object().Layer());
  engine::Camera* camera = eye ? eye->cachedCamera() : nullptr;
  if (!camera) return;
  const glm::vec2 touch = UICamera::lastEventPosition();
  // The link lookup works in the label's own space, so the touch goes from screen to world and
  // then to local.
  const glm::dvec3 world = camera->ScreenToWorldPoint({touch.x, touch.y, 0});
  const glm::dvec3 local = Object().GetTransform().InverseTransformPoint(world);
  Open(label->GetUrlAtPosition({static_cast<float>(local.x), static_cast<float>(local.y)}));
}

void OpenURLOnClick::Open(const std::string& address) {
  if (address.empty()) return;
  const std::string lower = Lower(address);
  const std::string_view gotoPrefix = kGotoPrefix;
  if (StartsWith(lower, gotoPrefix)) {
    // The screen manager's goto takes a plain or an enciphered command alike.
    if (auto screens = Service<IScreenManager>()) {
      screens->Goto(address.substr(gotoPrefix.size()), nullptr);
    }
    // Returns without a screen manager as well.
    return;
  }
  for (std::string_view scheme : {std::string_view("http://"), std::string_view("https://")}) {
    if (!StartsWith(lower, scheme)) continue;
    // The browser side takes the scheme in small letters only.
    const std::string page = std::string(scheme) + address.substr(scheme.size());
    if (auto pages = ui::Find<ui::IPlatformPages>()) {
      pages->OpenWeb(app::VTURLEncoder::EncodeURL(page));
    }
    return;
  }
}

void OpenURLOnClick::Describe(engine::ComponentRegistry& registry) {
  registry.Register<OpenURLOnClick>();
}

}  // namespace vt::ui
