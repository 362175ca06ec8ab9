#pragma once

#include <functional>
#include <vector>

#include "base/ptr.h"
#include "base/ref.h"
#include "engine/scene/scene_object.h"
#include "protocol/item/resource.h"
#include "protocol/runtime/t_base.h"
#include "resources/dialogs/vt_dialog_item.h"

// A feature's own samples for the screens and dialogs of its content, kept in a file of the
// feature's name beside this one so that features add theirs without touching each other's.
namespace vt::screenshot {

// A part or screen that a player only ever sees over its page (the page of a part, or the screen
// a screen is opened from): the page shown first, and what the player does on it to open the part
// or screen, which answers false while the page cannot yet (its record still on its way).
struct PartOnPage {
  int page = 0;
  std::function<bool(const Ref<engine::SceneObject>& page)> open;
};

// What one feature shows its screens and dialogs with. Each hook may be empty, and answers null
// (or does nothing) for an id that is not the feature's; the meaning of each is that of the
// function of the same role in content_samples.h.
struct FeatureSamples {
  std::function<Ptr<resources::VTDialogItem>(int component)> item;
  std::function<Ptr<protocol::TBase>(int sceneId)> screenRecord;
  std::function<std::function<void()>(int sceneId)> opening;
  std::function<void(const Ref<engine::SceneObject>& part)> part;
  // As `part`, for a sample that belongs to one content id alone (a card whose component other
  // cards share): called after every feature's `part`, with the id the part was loaded from.
  std::function<void(const Ref<engine::SceneObject>& part, int contentId)> partOf;
  std::function<PartOnPage(int id)> onPage;
};

// Helpers the features' samples share (defined in content_samples.cpp).
// An item as the shared cast has it, of a quality that varies with the item.
Ptr<messages::VTQ_ResourceResponse> SampleEntry(int32_t item, const char* name, int32_t num,
                                                int32_t extra);

// Tells the look checks that a part's sample said `record`, so that its figures count as said.
void TellOfPart(const protocol::TBase& record);

// One line per feature with samples of its own, in `AllFeatureSamples()`, in the order of
// installing.
FeatureSamples WelfareSamples();
FeatureSamples RecruitmentSamples();
FeatureSamples ArmySamples();
FeatureSamples ArmyDrumSamples();
FeatureSamples ArmySoldierSamples();
FeatureSamples ArmyTrainingSamples();
FeatureSamples PlayerSamples();
FeatureSamples GeneralsSamples();
FeatureSamples ActivitiesSamples();
FeatureSamples BattleSamples();
FeatureSamples ClanFightSamples();
FeatureSamples GearSamples();
FeatureSamples GearEquipmentSamples();
FeatureSamples DungeonCitySamples();
FeatureSamples DungeonTradeSamples();
FeatureSamples BagSamples();
FeatureSamples RechargeSamples();
FeatureSamples ContestSamples();
FeatureSamples WorldMapSamples();
FeatureSamples ClanSamples();
FeatureSamples CountrySamples();
FeatureSamples CrossServerSamples();
FeatureSamples AlliesSamples();
FeatureSamples FamilySamples();
FeatureSamples ChildrenSamples();
FeatureSamples PveSamples();
FeatureSamples ChatSamples();
FeatureSamples CaptureStorySamples();
FeatureSamples CampaignSamples();
FeatureSamples MainSamples();

// Every feature's samples, asked in this order before the shared ones.
std::vector<FeatureSamples> AllFeatureSamples();

}  // namespace vt::screenshot
