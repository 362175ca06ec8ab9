/*
 * Passes answers of the forces message on to the screens that use them. One table pairs scene ids
 * with answer kinds; it supplies both the kinds registered at installation and the lookup made
 * when an answer arrives. A screen that can't be found is skipped, and the answer is not kept for
 * it.
 */
#include "features/clan/forces_answers.h"

#include <cstdint>
#include <string_view>
#include <vector>

#include "net/request_wrapper.h"
#include "net/response_case_registry.h"
#include "protocol/clan/clan_fight_forces.h"
#include "protocol/message_ids.h"
#include "resources/screens/scene_mgr.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::clan {
namespace {

constexpr auto kForcesResponse = static_cast<int16_t>(messages::ResponseId::ClanFightNew);
constexpr std::string_view kClanShare = "clan";

// Which screens take which answer kinds.
struct Route {
  int32_t sceneId;
  std::vector<int> respTypes;
};
const std::vector<Route>& Routes() {
  static const std::vector<Route> routes = {
      {68129, {0, 6}},                         // the clan overview's forces
      {68131, {3, 6}},                         // a forces point's garrison stages
      {68128, {8}},                            // the major events
      {68130, {1, 4, 9, 11, 12, 13, 14, 15}},  // the sponsorship screen and its panels
  };
  return routes;
}

// Merges the kinds of the routes without repeats: kind 6 stands in two routes but is registered
// once.
std::vector<int> AllKinds() {
  std::vector<int> kinds;
  for (const Route& route : Routes()) {
    for (int kind : route.respTypes) {
      if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) kinds.push_back(kind);
    }
  }
  return kinds;
}

// Looks in the scene manager first, then accepts the top scene if its id matches. The result is
// null when neither has the screen or when it is not a VTSceneViewerCore.
Ref<ui::VTSceneViewerCore> Screen(int32_t sceneId) {
  Ref<ui::IVTSceneViewer> screen;
  if (resources::SceneMgr::HasInstance()) screen = resources::SceneMgr::Instance()->Get(sceneId);
  if (!screen) {
    Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
    Ref<ui::IVTSceneViewer> top = screens ? screens->TopScene() : nullptr;
    if (top && top->SceneId() == sceneId) screen = top;
  }
  return RefCast<ui::VTSceneViewerCore>(screen);
}

void OnForcesAnswer(const net::ResponseWrapperPtr& rw) {
  auto answer = rw ? PtrCast<messages::VTQ_ClanFightNewResponse>(rw->response) : nullptr;
  if (!answer) return;
  const int kind = answer->RespType();
  // The loop doesn't stop at the first match, since a kind may have several takers: 6 goes to both
  // 68129 and 68131.
  for (const Route& route : Routes()) {
    if (std::find(route.respTypes.begin(), route.respTypes.end(), kind) == route.respTypes.end()) {
      continue;
    }
    if (Ref<ui::VTSceneViewerCore> screen = Screen(route.sceneId)) screen->OfferRecord(answer);
  }
}

}  // namespace

void InstallForcesAnswers() {
  net::ResponseCaseRegistry::Instance()->Install(kForcesResponse, kClanShare, AllKinds(),
                                                 OnForcesAnswer);
}

void UninstallForcesAnswers() {
  // Checked first so that a late uninstall doesn't call on a registry that is gone.
  if (!net::ResponseCaseRegistry::HasInstance()) return;
  net::ResponseCaseRegistry::Instance()->Remove(kForcesResponse, kClanShare);
}

}  // namespace vt::clan
