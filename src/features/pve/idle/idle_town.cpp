/*
 * Shows the hunting buildings of one dungeon as up to three towns on a city tile. The tile listens
 * for building and award events of its own dungeon, finds where the player's army stands, sorts
 * the buildings and hands one to each town together with that finding. A town redraws itself from
 * its building in _OnInit: monster, banner, portraits, marks, bubble and attack arrows. The arrow
 * effect loads asynchronously, so its count is kept apart from the effect and applied once both
 * exist. Key presses on a town open the hunt, ask for help or collect the award.
 */
#include "features/pve/idle/idle_town.h"

#include <algorithm>
#include <string>
#include <vector>

#include "actors/vtf_particle.h"
#include "app/config/const_dict.h"
#include "app/config/vt_user_info.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "core/components/neighbour_services.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/services/vt_services.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "features/dungeon_city/dungeon_city_view.h"
#include "features/pve/idle/idle_hunting_ctrl.h"
#include "features/pve/idle/idle_main_view.h"
#include "resources/dialogs/dialog_mgr.h"
#include "startup/screens/login_background.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/screens/framework_services.h"

namespace vt::pve {
namespace {

using core::VTRefDataBaseExtension;
using messages::HuntingBuild;
using messages::HuntingPlayer;
using ui::VTRefDataExtension;

constexpr int32_t kNoOwnerText = 22510;
constexpr int32_t kHuntingElsewhereText = 22511;
constexpr int32_t kNobodyThereText = 22512;
constexpr int32_t kNoTeamsText = 22518;
constexpr int32_t kBubbleTexts = 22517;
constexpr int8_t kJoinableState = 2;
constexpr int kBubbleMaxDraw = 10;
constexpr int kBubbleLeast = 3;
constexpr int kBubbleMost = 5;
constexpr int kTowns = 3;

bool IsOwn(int32_t userId) {
  return userId == app::VTUserInfo::GameUserId;
}

void Message(const std::string& text, bool autoClose) {
  resources::DialogMgr::Instance()->OpenMessage(text, autoClose,
                                                resources::DialogMgr::kMessageDialog);
}

// Whether the own player has a team with a general placed in the building.
bool HasOwnArmy(const HuntingBuild& build) {
  // Being listed in the building is not enough: a player whose teams all have a missing or empty
  // general site has no army here, and the tile then treats the building as not holding one.
  Ptr<HuntingPlayer> self = IdleHuntingCtrl::SelfPlayer(build);
  if (!self) return false;
  for (const auto& team : self->HuntingList()) {
    if (team && team->General_site() && !team->General_site().Empty()) return true;
  }
  return false;
}

}  // namespace

// ---- one town ------------------------------------------------------------------------------

void IdleTown::SetIsSelf(bool value) {
  mIsSelf = value;
  if (Ref<core::IVTRefData> table = RefData())
    VTRefDataExtension::SetSpriteName(*table, Banner, value ? kOwnBanner : kOtherBanner);
}

void IdleTown::SetIsAward(int8_t value) {
  // A value of 2 shows the ready mark and 1 the waiting mark; 0 hides both. The value is stored
  // even without a table, because the award key reads it.
  mIsAward = value;
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataBaseExtension::SetVisible(*table, AwardReady, value == 2);
    VTRefDataBaseExtension::SetVisible(*table, AwardWaiting, value == 1);
  }
}

void IdleTown::_OnInit() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  const Ptr<HuntingBuild>& build = VTThriftData();
  // A slot without a building is cleared completely, since it may still show the building it held
  // before. Clearing the own flag also puts the other banner back.
  if (!build) {
    for (int id : {static_cast<int>(MonsterView), static_cast<int>(Portraits),
                   static_cast<int>(PortraitBack), static_cast<int>(NoArmyMark)})
      VTRefDataBaseExtension::SetVisible(*table, id, false);
    for (int id : {AttackMark, Bubble, JoinMark})
      VTRefDataBaseExtension::SetVisible(*table, id, false, true);
    SetIsSelf(false);
    return HideArrow();
  }
  VTRefDataBaseExtension::SetVisible(*table, MonsterView, static_cast<bool>(build->Monster()));
  if (build->Monster() && table->Exist(MonsterView)) {
    if (auto monster = table->GetEngineElement<IdleMonster>(MonsterView)) {
      // The building is handed over before the monster's record, so that Target already matches
      // when the new record arrives.
      monster->Target = build;
      monster->SetVTThriftData(build->Monster());
    }
  }
  // Has to run before the next test, which reads the mIsSelf it sets. HasNotMyArmy comes from the
  // tile, which writes it before it hands over the building.
  SetIsSelf(IsOwn(build->User_id()));
  // The player's own building, while no building holds an army of the player: the no-army mark
  // takes the place of portraits, join mark and arrows, and the rest of the drawing is skipped.
  if (mIsSelf && HasNotMyArmy) {
    for (int id : {Portraits, PortraitBack}) VTRefDataBaseExtension::SetVisible(*table, id, false);
    for (int id : {AttackMark, JoinMark})
      VTRefDataBaseExtension::SetVisible(*table, id, false, true);
    VTRefDataBaseExtension::SetVisible(*table, NoArmyMark, true);
    return HideArrow();
  }
  ShowPlayers(build->PlayerList());
  // Joining is offered only at someone else's building, in the joinable state, where the player is
  // not already listed.
  const bool joinable =
      build->State() == kJoinableState && !mIsSelf && !IdleHuntingCtrl::IsContainSelf(*build);
  VTRefDataBaseExtension::SetVisible(*table, JoinMark, joinable, true);
  ShowBubble(!IdleHuntingCtrl::IsEmptyPlayerList(build->PlayerList()));
  ShowArrow(*build);
}

// Arrows fly only while the monster's record carries damage above 0. The count is stored before
// anything else, so a call made during loading still updates what the effect will show when it
// arrives.
void IdleTown::ShowArrow(const HuntingBuild& build) {
  Ptr<messages::HuntingMonster> monster = build.Monster();
  if (!monster || monster->HurtHp_long() <= 0) return HideArrow();
  arrowCount = IdleHuntingCtrl::GetAttackSumPlayerList(build);
  if (arrow) return AimArrow();
  // One request at a time: a second call during loading leaves its new arrowCount behind and
  // returns, instead of loading a second effect.
  if (arrowLoading) return;
  Ref<core::IVTRefData> table = RefData();
  engine::Transform* mount = table ? table->GetEngineElementTransform(ArrowMount) : nullptr;
  Ptr<core::IResourceLoader> loader = core::VTServices::Find<core::IResourceLoader>();
  if (!mount || !loader) return;
  core::IResourceLoader::Request request;
  request.id = kArrowEffect;
  request.resType = kParticleResType;
  request.parent = Ref<engine::Transform>(mount);
  request.priority = kArrowPriority;
  request.firstPool = true;
  request.worldSpace = true;
  arrowLoading = true;
  loader->Load(request, Bind(this, [this](core::PoolUnitResult result) {
                 // The flag is cleared before the result is checked, so that after a failed load
                 // the next ShowArrow can try again.
                 arrowLoading = false;
                 // Without the effect the town goes on without arrows.
                 if (result.error || !result.object) return;
                 PlaceArrow(result.object);
               }));
}

void IdleTown::PlaceArrow(const Ref<engine::SceneObject>& effect) {
  Ref<core::IVTRefData> table = RefData();
  // The mount is looked up again because the load finished later than the request, and the table
  // or the mount may no longer be there.
  engine::Transform* mount = table ? table->GetEngineElementTransform(ArrowMount) : nullptr;
  if (!mount) return;
  Ref<actors::VTFParticle> particle = effect->GetComponent<actors::VTFParticle>();
  if (!particle) particle = effect->AddComponent<actors::VTFParticle>();
  engine::Transform& transform = effect->GetTransform();
  // The effect is moved under the mount with an identity local transform, so it sits exactly at
  // the mount whatever position, rotation or scale it arrived with.
  transform.SetParent(mount, false);
  transform.SetLocalPosition(glm::dvec3(0));
  transform.SetLocalRotation(glm::quat(1, 0, 0, 0));
  transform.SetLocalScale(glm::vec3(1));
  particle->PrepareParticle(mount->Object().Layer(), kArrowRenderQueue);
  arrow = effect->GetComponent<startup::Arrows>();
  if (!arrow) return;
  // The arrows aim at the mark inside the monster's own table. If the monster or its mark is
  // absent, the target is left as it is.
  if (table->Exist(MonsterView)) {
    if (auto monster = table->GetEngineElement<core::IVTRefData>(MonsterView);
        monster && monster->Exist(MonsterMark)) {
      arrow->target = monster->GetEngineElementSceneObject(MonsterMark);
    }
  }
  AimArrow();
}

// Applies the latest count to the loaded effect. If HideArrow ran during the load, the count is 0
// here and the effect arrives switched off.
void IdleTown::AimArrow() {
  if (!arrow) return;
  arrow->numbers = arrowCount;
  arrow->Object().SetActive(arrowCount >= 1);
}

void IdleTown::HideArrow() {
  arrowCount = 0;
  if (arrow) arrow->Object().SetActive(false);
}

// Relies on _OnInit having checked both the table and the building, which are used here without
// another test. Sorting comes first because the portraits are filled in list order.
void IdleTown::ShowPlayers(List<Ptr<HuntingPlayer>> players) {
  Ref<core::IVTRefData> table = RefData();
  const Ptr<HuntingBuild>& build = VTThriftData();
  if (players && players.Count() > 1) IdleHuntingCtrl::SortPlayerList(players, *build);
  if (!players || IdleHuntingCtrl::IsEmptyPlayerList(players)) {
    for (int id : {Portraits, PortraitBack, NoArmyMark})
      VTRefDataBaseExtension::SetVisible(*table, id, false);
    VTRefDataBaseExtension::SetVisible(*table, AttackMark, false, true);
    return;
  }
  const int count = players.Count();
  // Stops at the last portrait slot, so players beyond the slots get no portrait. The loop after
  // it hides the slots left over from a longer list; with more players than slots it does nothing.
  for (int i = 0; i < count && FirstPortrait + i <= LastPortrait; ++i) {
    VTRefDataBaseExtension::SetVisible(*table, FirstPortrait + i, true, true);
    if (players[i])
      VTRefDataExtension::SetGeneralSpriteIcon(*table, FirstPortrait + i, players[i]->Icon(), true);
  }
  for (int id = FirstPortrait + count; id <= LastPortrait; ++id)
    VTRefDataBaseExtension::SetVisible(*table, id, false, true);
  VTRefDataBaseExtension::SetVisible(*table, NoArmyMark, false);
  VTRefDataBaseExtension::SetVisible(*table, Portraits, true);
  VTRefDataExtension::Reposition(*table, Portraits);
  VTRefDataBaseExtension::SetVisible(*table, PortraitBack, count >= 2);
  // The backing is one portrait width wider than the row: three players give four widths. A single
  // player gets no backing at all.
  if (count >= 2)
    VTRefDataExtension::SetWidth(*table, PortraitBack, kPortraitWidth * count + kPortraitWidth);
  // The attack mark needs at least two players in the building and an attack sum above 0; a lone
  // hunter does not raise it.
  VTRefDataBaseExtension::SetVisible(
      *table, AttackMark, count >= 2 && IdleHuntingCtrl::GetAttackSumPlayerList(*build) > 0, true);
}

void IdleTown::ShowBubble(bool anyTeam) {
  Ref<core::IVTRefData> table = RefData();
  // The bubble is left to chance, so that not every town talks on each refresh: a draw below
  // kBubbleChance hides it, as does a building without teams. Otherwise a random line shows until
  // a wait drawn between kBubbleLeast and kBubbleMost runs out.
  if (!anyTeam || app::Utils::GetRand(0, kBubbleMaxDraw) < kBubbleChance) return HideBubble();
  VTRefDataBaseExtension::SetVisible(*table, Bubble, true, true);
  VTRefDataExtension::SetText(
      *table, BubbleLabel,
      app::Utils::GetRand(app::ConstDict::Instance()->GetStringList(kBubbleTexts)).Str());
  core::VTTickHelper::Waitfor(Bind(this, &IdleTown::HideBubble),
                              static_cast<float>(app::Utils::GetRand(kBubbleLeast, kBubbleMost)),
                              this);
}

void IdleTown::HideBubble() {
  if (Ref<core::IVTRefData> table = RefData())
    VTRefDataBaseExtension::SetVisible(*table, Bubble, false, true);
}

void IdleTown::_OnFunction(int keyEvent) {
  const Ptr<HuntingBuild>& build = VTThriftData();
  auto dict = app::ConstDict::Instance();
  switch (keyEvent) {
    case OpenKey: {
      if (!build || build->User_id() == 0) return Message(dict->Get(kNoOwnerText), true);
      if (build->PlayerList()) {
        // The player's own building opens even when nobody attacks; another's opens only with an
        // attack sum above 0 and otherwise answers with the owner's name.
        if (IdleHuntingCtrl::GetAttackSumPlayerListL(*build) > 0 || mIsSelf) {
          // The callback holds its own pointer to the building, so the screen shows the one that
          // was pressed even if the town has been given another by the time it opens.
          Ptr<HuntingBuild> target = build;
          if (Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>()) {
            screens->LoadAsync(
                IdleMainView::kSceneId,
                Unbound<void(Ref<ui::IVTSceneViewer>)>([target](Ref<ui::IVTSceneViewer> opened) {
                  if (auto view = RefCast<IdleMainView>(opened)) view->SetVTThriftData(target);
                }));
          }
          return;
        }
        // The owner's name is shown as typed, as an argument of the text.
        return Message(Format(dict->Get(kNoTeamsText), build->UserName().Str()), true);
      }
      // Reached only when the building has no player list. In the own town the message names the
      // owner of the building where the player's army stands; if that is the player's own, nothing
      // is said.
      if (mIsSelf) {
        if (SelfInBuildUserId == app::VTUserInfo::GameUserId) return;
        return Message(Format(dict->Get(kHuntingElsewhereText), SelfInBuildUserName), false);
      }
      return Message(dict->Get(kNobodyThereText), true);
    }
    case HelpKey: return IdleHuntingCtrl::Instance()->OnHelp(build);
    case AwardKey:
      if (mIsAward == 0 || !build) return;
      IdleHuntingCtrl::GetAward(*build);
      // Clearing the mark right after the request makes a second press return early, until an
      // award event sets a new value.
      return SetIsAward(0);
    default: break;
  }
}

void IdleTown::Describe(engine::ComponentRegistry& registry) {
  registry.Register<IdleTown>([](engine::ComponentDescriber<IdleTown>&) {});
}

// ---- the tile ------------------------------------------------------------------------------

void IdleEnterView::_OnStart() {
  DungeonCityFunctionItem::_OnStart();
  auto ctrl = IdleHuntingCtrl::Instance();
  // Set before the first update and before the handlers are registered, since all of them use it
  // to pick this tile's buildings. Without a parent view the controller's current dungeon is
  // taken.
  dungeonId = ParentView ? ParentView->DungeonId() : ctrl->CurrentDungeonId;
  if (auto builds = ctrl->GetBuilds(dungeonId)) updateBuilds(builds);
  auto events = app::GameEventManager::Instance();
  events->Register(app::GameEventConst::Idle_Update_Build,
                   Bind(this, &IdleEnterView::OnUpdateBuilds), true);
  events->Register(app::GameEventConst::Idle_Update_Award,
                   Bind(this, &IdleEnterView::OnUpdateAward), true);
}

void IdleEnterView::_OnDestroy() {
  // The manager is touched only if it still exists, as it may be gone first at shutdown. Each
  // event registered in _OnStart is released here with the same binding.
  if (app::GameEventManager::HasInstance()) {
    auto events = app::GameEventManager::Instance();
    events->UnRegister(app::GameEventConst::Idle_Update_Build,
                       Bind(this, &IdleEnterView::OnUpdateBuilds));
    events->UnRegister(app::GameEventConst::Idle_Update_Award,
                       Bind(this, &IdleEnterView::OnUpdateAward));
  }
  DungeonCityFunctionItem::_OnDestroy();
}

Ptr<app::OutEventParam> IdleEnterView::OnUpdateBuilds(const Ptr<app::InputEventParam>& arg) {
  // The event's first parameter is the dungeon id; updates for other dungeons are ignored, as this
  // tile shows only its own.
  if (!arg || arg->GetParam<int32_t>(0) != dungeonId) return nullptr;
  if (auto builds = IdleHuntingCtrl::Instance()->GetBuilds(dungeonId)) updateBuilds(builds);
  return nullptr;
}

Ptr<app::OutEventParam> IdleEnterView::OnUpdateAward(const Ptr<app::InputEventParam>& arg) {
  Ref<core::IVTRefData> table = RefData();
  if (!arg || !table || arg->GetParam<int32_t>(0) != dungeonId) return nullptr;
  const int8_t award = IdleHuntingCtrl::Instance()->IsAward(dungeonId);
  for (int id = FirstTown; id <= LastTown; ++id) {
    if (!table->Exist(id)) continue;
    // Only the player's own town carries the award marks; the other towns keep theirs unchanged.
    if (auto town = table->GetEngineElement<IdleTown>(id); town && town->IsSelf())
      town->SetIsAward(award);
  }
  return nullptr;
}

void IdleEnterView::updateBuilds(List<Ptr<HuntingBuild>> builds) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !builds) return;
  bool hasNotMyArmy = true;
  int32_t selfIn = 0;
  std::string selfInName;
  // The whole list is scanned before any town is filled, because each town needs the result, even
  // those ahead of the building with the army. If several buildings hold one, the last in the list
  // counts.
  for (const auto& build : builds) {
    if (build && HasOwnArmy(*build)) {
      hasNotMyArmy = false;
      selfIn = build->User_id();
      selfInName = build->UserName().Str();
    }
  }
  auto ctrl = IdleHuntingCtrl::Instance();
  const int32_t dungeon = dungeonId;
  // Orders the buildings by the controller's index of their owner, so the towns follow that index
  // and not the order of the list. A null entry is ranked as user 0.
  std::sort(builds.Items().begin(), builds.Items().end(),
            [&ctrl, dungeon](const auto& a, const auto& b) {
              return ctrl->GetUserIndex(dungeon, a ? a->User_id() : 0) <
                     ctrl->GetUserIndex(dungeon, b ? b->User_id() : 0);
            });
  for (int i = 0; i < kTowns; ++i) {
    if (!table->Exist(FirstTown + i)) continue;
    Ref<IdleTown> town = table->GetEngineElement<IdleTown>(FirstTown + i);
    if (!town) continue;
    town->HasNotMyArmy = hasNotMyArmy;
    town->SelfInBuildUserId = selfIn;
    town->SelfInBuildUserName = selfInName;
    // Given last, since the town's _OnInit reads the army flag set above. With two buildings the
    // third town gets null and clears itself. Slot and building share the index, so a missing town
    // element leaves its building out and does not shift the others.
    town->SetVTThriftData(i < builds.Count() ? builds[i] : nullptr);
  }
}

void IdleEnterView::Describe(engine::ComponentRegistry& registry) {
  // Registers the town along with the tile, so one call covers both components.
  IdleTown::Describe(registry);
  registry.Register<IdleEnterView>([](engine::ComponentDescriber<IdleEnterView>&) {});
}

}  // namespace vt::pve
