#pragma once

#include <functional>
#include <optional>
#include <string>

#include "base/ptr.h"
#include "base/ref.h"
#include "engine/scene/scene_object.h"
#include "protocol/runtime/t_base.h"
#include "resources/dialogs/vt_dialog_item.h"
#include "samples/feature_samples.h"

// What the screens and dialogs of the content are shown with when no feature opens them: the
// queued item a feature would send a dialog, and the record a screen is handed once it shows.
namespace vt::screenshot {

// The item that queues dialog `component` as a feature would queue it.
Ptr<resources::VTDialogItem> SampleItem(int component);
// The record screen `sceneId` is given once it shows; null for screens shown as they open.
Ptr<protocol::TBase> SampleScreenRecord(int sceneId);
// What the player or the opening feature does that makes the client open screen `sceneId` (its
// scenario answers the rest), for screens that the client opens only so, or only with what the
// opener hands them; null for screens opened by their id.
std::function<void()> SampleOpening(int sceneId);
// The screen over scene `sceneId` as the client plays it (a battle's field under its HUD), for
// scenes that are only ever seen so; 0 for scenes shown on their own.
int PlayedSceneScreen(int sceneId);
// The page a screen's web view is served at `url` (the stage fetches nothing from the network);
// nothing for an address no sample page has.
std::optional<std::string> SamplePage(const std::string& url);
// Binds a part shown on its own, template `contentId`, to a sample of what it shows (a general
// summary to a general).
void OfferPartSample(const Ref<engine::SceneObject>& part, int contentId);
// The page part or screen `id` is shown over, as a player opens it there; no page for one shown
// on its own.
PartOnPage SamplePartPage(int id);
// What the samples handed to parts and the screens they open said since the last call, as
// records' text and the figures an opener works out for its screen.
std::string TakePartTold();
// Tells the look checks of a figure the screen works out from what it was told (a troop's power
// as the sum of its generals'), so that they do not read it as a bare id.
void TellOfFigure(int64_t figure);
// Tells the look checks of a record a sample hands a screen or a part directly.
void TellOfPart(const protocol::TBase& record);

}  // namespace vt::screenshot
