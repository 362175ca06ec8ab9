// A building's barbarian raids (their marks, fights and rewards) and the peach tree's growth,
// flags and harvest.
#include "features/dungeon_city/buildings/dungeon_city_building_item.h"

#include "app/config/const_dict.h"
#include "app/loader/load_under.h"
#include "app/screens/scene_ids.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "features/dungeon_city/buildings/dungeon_city_building_view.h"
#include "net/request_factory.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/component_text.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/framework/screens/i_vt_scene_viewer.h"

namespace vt::dungeon_city {
namespace {

using ui::VTRefDataExtension;
using ui::components::ConstFormat;

constexpr int kEffectPriority = 50;
// How long the growth display stays up after CollectCallBack lets go of it; the value is handed to
// Waitfor.
constexpr float kGrowthLinger = 1.0f;
// Request codes for SendBuildFunction. The numbers go out in the request as they stand, so they
// must keep matching what the server expects.
enum BuildFunctionReq : int8_t { TreeCollectReq = 1, TreeStateReq = 2 };
enum BarbarianReq : int8_t { AttackReq = 1, BarbarianAwardReq = 5, DefeatedReq = 7 };

// Takes the dungeon, building and type from the record, so callers must check the record for null
// first, as AskTreeState and CollectTreeOutput do.
void SendBuildFunction(int8_t reqType, const messages::VTQ_DungeonBuildResponse& record) {
  net::RequestFactory::SendVTQ_BuildFunctionRequest(reqType, record.Dungeon_id(), record.Build_id(),
                                                    record.Build_type());
}

}  // namespace

// Barbarians. ----------------------------------------------------------------------------------

void DungeonCityBuildingItem::DisplayBararianWarfare(bool isDisplay) {
  if (Ref<core::IVTRefData> table = RefData()) ShowElements(*table, {BarbarianMark}, isDisplay);
}

// The destroyed mark needs both the flag and IsSelf, so on another player's building a call with
// true still hides it. DisplayBararianAward follows the same rule, while the barbarian mark above
// is shown to everyone.
void DungeonCityBuildingItem::DisplayBuildingDestroy(bool isDestroy) {
  if (Ref<core::IVTRefData> table = RefData())
    ShowElements(*table, {DestroyedMark}, isDestroy && IsSelf);
}

void DungeonCityBuildingItem::DisplayBararianAward(bool isDisplay) {
  if (Ref<core::IVTRefData> table = RefData())
    ShowElements(*table, {BarbarianAward}, isDisplay && IsSelf);
}

void DungeonCityBuildingItem::DisplayBuildingName(bool isDisplay) {
  if (Ref<core::IVTRefData> table = RefData()) ShowElements(*table, {NameLabel}, isDisplay);
}

// Picks the sprite by the buildType field rather than by the record, so the type must have been
// set by an earlier _OnInit. A type without an entry in the dictionary gives sprite 0.
void DungeonCityBuildingItem::ShowBuildingBreakImg() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  VTRefDataExtension::SetSpriteName(
      *table, BuildingImage,
      app::ConstDict::Instance()->GetI32DictValue(kBrokenSprites, buildType, 0), true);
}

// Puts the building under a raid. The instance id is kept because a later tap on the barbarian
// mark sends it in the attack request.
void DungeonCityBuildingItem::BararianProcess(int32_t instanceId) {
  const Ptr<messages::VTQ_DungeonBuildResponse>& record = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // The disaster list is emptied before ClearCollectCDTime, whose redraw goes through HasDisaster;
  // in the other order that redraw would still find the old disaster.
  if (record) record->SetBuffList(List<Ptr<messages::VTQ_DungeonBuildBuffResponse>>::Make());
  ClearCollectCDTime();
  bararianInstanceId = instanceId;
  ShowElements(*table, {BarbarianMark}, true);
  // The display is loaded once and then only switched back on, so a later raid on the same
  // building reuses the object kept in bararianEffect.
  if (bararianEffect) return bararianEffect->SetActive(true);
  engine::Transform* mount = table->GetEngineElementTransform(BarbarianMark);
  if (!mount) return;
  app::LoadObjectUnder(
      kBarbarianDisplay, app::VTLResType::PrefabUIComponent, *mount, kEffectPriority,
      Bind(this, [this](Ref<engine::SceneObject> loaded) { bararianEffect = loaded; }));
}

// Draws the fight on the loaded raid display. Until that display has arrived there is nothing to
// draw on and the update is dropped, so the next one has to carry the full state again.
void DungeonCityBuildingItem::UpdateBararianStateData(int32_t fightState, int32_t hp,
                                                      int32_t maxHp) {
  Ref<core::IVTRefData> display =
      bararianEffect ? bararianEffect->GetComponent<core::IVTRefData>() : nullptr;
  if (!display) return;
  if (!bararianEffect->ActiveSelf()) bararianEffect->SetActive(true);
  constexpr int kHpSlider = 1;
  constexpr int kFightMark = 2;
  constexpr int32_t kFighting = 1;
  constexpr int32_t kLosing = 2;
  VTRefDataExtension::SetSliderValue(*display, kHpSlider, Ratio(hp, maxHp));
  // Nothing here hides the slider or the mark again. With state 1, 80 of 100 hit points brings up
  // the slider, while 100 of 100 leaves it as it was; state 2 brings up both whatever the hit
  // points are.
  if (fightState == kLosing) ShowElements(*display, {kHpSlider, kFightMark}, true);
  if (fightState == kFighting && hp != maxHp) ShowElements(*display, {kHpSlider}, true);
}

// Answers taps on the three raid marks. Dungeon and position are read into locals first, since the
// award case uses them only after a scene has loaded and its callback is not bound to this
// building.
void DungeonCityBuildingItem::OnBarbarianKey(int code) {
  const Ptr<messages::VTQ_DungeonBuildResponse>& record = VTThriftData();
  const int32_t dungeon = record ? record->Dungeon_id() : 0;
  const int32_t position = BuildPosId;
  Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
  switch (code) {
    case BarbarianKey:
      net::RequestFactory::SendVTQ_ClanFightBarbariansRequest(AttackReq, dungeon,
                                                              bararianInstanceId, nullptr, 0, 0);
      return;
    case DestroyedKey:
      // This request goes out at once, whether or not the scene opens; the award request further
      // down waits for its scene.
      net::RequestFactory::SendVTQ_ClanFightBarbariansRequest(DefeatedReq, dungeon, 0, nullptr,
                                                              position, 0);
      if (screens) {
        screens->LoadAsync(app::SceneIds::kBarbarianInvade,
                           Unbound<void(Ref<ui::IVTSceneViewer>)>([](Ref<ui::IVTSceneViewer> view) {
                             if (view)
                               view->GetSceneObject()->SendMessage("ShowStoryDialog",
                                                                   kBarbarianStoryText);
                           }));
      }
      return;
    case BarbarianAwardKey:
      if (screens) {
        screens->LoadAsync(app::SceneIds::kBarbarianInvade,
                           Unbound<void(Ref<ui::IVTSceneViewer>)>(
                               [dungeon, position](Ref<ui::IVTSceneViewer> view) {
                                 // Without a view the award request is not sent at all, so a scene
                                 // that fails to open does not use up the award.
                                 if (!view) return;
                                 net::RequestFactory::SendVTQ_ClanFightBarbariansRequest(
                                     BarbarianAwardReq, dungeon, 0, nullptr, position, 0);
                                 view->GetSceneObject()->SendMessage("ShowAllyDialog",
                                                                     kBarbarianAllyText);
                               }));
      }
      return;
    default: return;
  }
}

// The peach tree. ------------------------------------------------------------------------------

void DungeonCityBuildingItem::ShowFlag(const Ptr<messages::VTQ_BuildFunctionResponse>& bfr) {
  // Handles a reply about the tree's state. Replies for other building types are ignored, and the
  // cell appears only while there is unharvested experience; OnFunction later reads that cell's
  // visibility to decide whether a tap harvests.
  Ref<core::IVTRefData> table = RefData();
  if (!bfr || !table || bfr->Build_type() != PeachTree) return;
  ShowElements(*table, {ItemCell}, bfr->Not_peach_exp() > 0);
  if (engine::Transform* cell = table->GetEngineElementTransform(ItemCell)) {
    constexpr int kCellIcon = 2;
    if (Ref<core::IVTRefData> own = cell->Object().GetComponent<core::IVTRefData>())
      VTRefDataExtension::SetSpriteName(*own, kCellIcon, kTreeFlag);
  }
  ShowTreeEffect(bfr->ShakeNum());
}

void DungeonCityBuildingItem::ShowTreeEffect(int32_t shakeNum) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  const int32_t effect = shakeNum >= 1 ? kTreeEffect : kBareTreeEffect;
  // The effect already chosen is left alone, so repeated replies do not restart its particles.
  // Shake counts 1 and 5 both give kTreeEffect, and 0 gives kBareTreeEffect.
  if (effect == treeEffectId) return;
  treeEffectId = effect;
  engine::Transform* holder = table->GetEngineElementTransform(TreeEffectHolder);
  if (!holder) return;
  // The loop takes child 0 until none is left, so it relies on DestroyImmediate removing the child
  // at once; with a delayed destroy the count would not fall and the loop would not end.
  while (holder->ChildCount() > 0) {
    Ref<engine::SceneObject> child(&holder->GetChild(0).Object());
    child->Scene().DestroyImmediate(child);
  }
  app::LoadObjectUnder(effect, app::VTLResType::PrefabUIParticle, *holder, kEffectPriority,
                       nullptr);
}

// Applies a harvest reply in one of three ways: a display already on the tree takes it directly, a
// display still loading has it queued, and otherwise a new display is loaded and OnGrowthLoaded
// finishes the work.
void DungeonCityBuildingItem::AddExp(const Ptr<messages::VTQ_BuildFunctionResponse>& buildResp) {
  const Ptr<messages::VTQ_DungeonBuildResponse>& record = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!buildResp || !record || !table || buildResp->Build_type() != PeachTree) return;
  ShowElements(*table, {ItemCell}, buildResp->Not_peach_exp() > 0);
  if (upItem) {
    // Additional runs before SetLevel, so it still sees the old level in the record. With the
    // record at 3 and a reply at 4, it can compare the two; swapping the lines would hide the
    // step.
    upItem->Additional(record, buildResp);
    record->SetLevel(buildResp->Level());
    return;
  }
  // A second reply while the display is on its way joins it there rather than loading another,
  // which would stand over the tree for good.
  if (growthLoading) {
    pendingGrowth.push_back(buildResp);
    return;
  }
  engine::Transform* anchor = table->GetEngineElementTransform(Anchor);
  if (!anchor) {
    // With no anchor to hang a display on, the level is still taken over, so the data stays right
    // even though no growth is shown.
    record->SetLevel(buildResp->Level());
    return;
  }
  growthLoading = true;
  app::LoadObjectUnder(kGrowthDisplay, app::VTLResType::PrefabUIComponent, *anchor, kEffectPriority,
                       Bind(this, [this, buildResp](Ref<engine::SceneObject> loaded) {
                         OnGrowthLoaded(buildResp, loaded);
                       }));
}

void DungeonCityBuildingItem::OnGrowthLoaded(Ptr<messages::VTQ_BuildFunctionResponse> reply,
                                             Ref<engine::SceneObject> object) {
  // Cleared before any early return, so that a load that brought no object does not leave later
  // replies queueing for ever.
  growthLoading = false;
  // The queue is moved into a local and then cleared, because a moved-from vector is not
  // guaranteed to be empty. The queued replies are played below in the order they came in.
  std::vector<Ptr<messages::VTQ_BuildFunctionResponse>> later = std::move(pendingGrowth);
  pendingGrowth.clear();
  const Ptr<messages::VTQ_DungeonBuildResponse>& record = VTThriftData();
  if (!record) return;
  if (object) upItem = object->GetComponent<DungeonCityBuildUpgradItem>();
  if (upItem) {
    upItem->Init(kTreeFlag, record, reply, Bind(this, &DungeonCityBuildingItem::CollectCallBack),
                 Bind(this, &DungeonCityBuildingItem::UpgradCallback));
  }
  record->SetLevel(reply->Level());
  // The level field follows the record, so the next _OnInit finds both equal and does not take the
  // growth for a finished construction.
  level = reply->Level();
  for (const Ptr<messages::VTQ_BuildFunctionResponse>& next : later) {
    if (upItem) upItem->Additional(record, next);
    record->SetLevel(next->Level());
    level = next->Level();
  }
}

// The growth display calls this with the image to show. It is written to the record as well as to
// the sprite, so that a later _OnInit, which draws from the record, keeps the new picture.
void DungeonCityBuildingItem::UpgradCallback(int32_t imgId) {
  const Ptr<messages::VTQ_DungeonBuildResponse>& record = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!record || !table) return;
  record->SetImage(imgId);
  VTRefDataExtension::SetSpriteName(*table, BuildingImage, imgId);
  VTRefDataExtension::StartAnimation(*table, FinishAnim, true, true);
}

void DungeonCityBuildingItem::CollectCallBack() {
  const Ptr<messages::VTQ_DungeonBuildResponse>& record = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!record || !table) return;
  VTRefDataExtension::SetText(*table, NameLabel,
                              ConstFormat(kTypeLevelText, TypeName(), record->Level()));
  if (upItem) {
    // The object is held in its own reference because upItem is emptied below, before the wait is
    // over. The old display lingers while a new harvest reply is already free to load another one.
    Ref<engine::SceneObject> display(&upItem->Object());
    core::VTTickHelper::Waitfor(Bind(this,
                                     [display] {
                                       if (display) display->Scene().Destroy(display);
                                     }),
                                kGrowthLinger, this);
  }
  upItem = nullptr;
}

// Sent by _OnInit for the player's own tree.
void DungeonCityBuildingItem::AskTreeState() {
  if (const Ptr<messages::VTQ_DungeonBuildResponse>& record = VTThriftData()) {
    SendBuildFunction(TreeStateReq, *record);
  }
}

void DungeonCityBuildingItem::CollectTreeOutput() {
  if (const Ptr<messages::VTQ_DungeonBuildResponse>& record = VTThriftData()) {
    SendBuildFunction(TreeCollectReq, *record);
  }
}

}  // namespace vt::dungeon_city
