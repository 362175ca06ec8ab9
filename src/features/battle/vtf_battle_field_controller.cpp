/*
 * Runs a battle on the field from loading to result, as a chain of callbacks. The HUD and the
 * battle cache load side by side, then the scenery, then the roles; the opening follows with the
 * commanders' skills and the run into position, after which the action cycle takes over. GuideStop
 * can hold the chain between stages, with the clock frozen, until ExitGuide resumes it. State is
 * shared through the loader, which is looked up again in each callback, and through flags and
 * counters that Replay resets before it enters the chain again at the roles.
 */
#include "features/battle/vtf_battle_field_controller.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

#include "actors/vel_studio_time_scale.h"
#include "actors/vtf_action_event.h"
#include "actors/vtf_ai_data.h"
#include "actors/vtf_ai_role.h"
#include "actors/vtf_battle_position.h"
#include "app/config/const_dict.h"
#include "core/extensions/scene_extensions.h"
#include "core/logging/x_logger.h"
#include "core/services/vt_services.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/render/camera.h"
#include "engine/render/render_module.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "features/battle/battle_ids.h"
#include "features/battle/battle_services.h"
#include "features/battle/vtf_action_mgr.h"
#include "features/battle/vtf_camera_animation_controller.h"
#include "features/battle/vtf_fight_view.h"

#include "app/loader/vt_loader.h"
#include "app/screens/scene_ids.h"
#include "features/battle/vtf_role_ui.h"
#include "net/request_factory.h"
#include "protocol/combat/battle_action.h"
#include "protocol/combat/battle_report.h"
#include "protocol/combat/fight_unit.h"
#include "protocol/config/battle_camera.h"
#include "resources/loading/ui_load_level.h"
#include "ui/framework/screens/framework_services.h"

namespace vt::battle {
namespace {

using actors::VTFAIRole;
using messages::FightActionResponse;
using RoleRef = Ref<VTFAIRole>;

enum LabelPart { LabelBody = 5, LabelBars = 7 };
// Indexes into kProgress, so the two must keep the same order.
enum Progress { kHudLoaded = 0, kSceneryLoading, kSceneryLoaded };
constexpr float kProgress[] = {0.9f, 0.95f, 0.97f};
constexpr int kScenePriority = 50;
constexpr int kSoldierReadyCount = 1000;
constexpr float kStopDistance = 0.5f;

enum ConstKey {
  kZoomLowerKey = 10814,
  kZoomUpperKey = 10815,
  kTeamWidthKey = 10820,
  kTeamDepthKey = 10821,
  kHideOthersMsKey = 10824,
};

int ConstI32(int key) {
  return app::ConstDict::Instance()->GetI32(key, 0);
}

// The result point of the guide at the end of the battle.
int8_t ResultGuideValue(int8_t fightState) {
  // Lost gives 2 and other gives 6; whatever else the state holds, won included, gives 1.
  if (fightState == kFightLost) return 2;
  if (fightState == kFightOther) return 6;
  return 1;
}

void SendDungeon(int8_t reqType, int32_t actionId, bool success) {
  net::RequestFactory::SendDungeonRequest(reqType, 0, actionId, false, 0, success, 0, nullptr);
}

// Every role named by an action's targets and their hit entries, in order.
template <class F>
void ForEachHit(const Ptr<FightActionResponse>& action, F f) {
  for (const auto& target : action->AttackTargetList()) {
    if (!target) continue;
    for (const auto& hit : target->HarmTargetList()) {
      if (hit) f(*target, hit);
    }
  }
}

}  // namespace

// Looked up on each call and not kept, since the service can go away while a callback waits. The
// result may be null.
Ptr<IFightLoader> VTFBattleFieldController::Loader() const {
  return core::VTServices::Find<IFightLoader>();
}

// Creation and loading. ------------------------------------------------------------------------

void VTFBattleFieldController::_OnAwake() {
  VTRefBehaviour::_OnAwake();
  playing_.emplace();
  // The delegates are static and not tied to this object's life, so they hold a reference that is
  // tested before each use instead of a bare this.
  Ref<VTFBattleFieldController> self(this);
  actors::VTFEventDelegate::onDead = [self](const RoleRef& role) {
    if (self) self->OnRoleDead(role);
  };
  actors::VTFEventDelegate::onReborn = [self](const RoleRef& role) {
    if (self) self->OnRoleReborn(role);
  };
  actors::VTFEventDelegate::onFree = [self](const RoleRef& role, bool free) {
    if (self) self->OnRoleFree(role, free);
  };
  KeepFieldUnderInterface();
  Load();
  core::VTTickHelper::Update(Bind(this, &VTFBattleFieldController::OnUpdate), this);
}

// A camera of greater depth draws after the field's. If it cleared to a colour or a skybox it
// would wipe the field's picture, so it is switched to clearing depth alone. With the field at
// depth 0, an interface camera at 10 that clears to a colour is changed; one at 0 or below is left
// as it is.
void VTFBattleFieldController::KeepFieldUnderInterface() {
  engine::RenderModule* module = engine::RenderModule::For(Scene());
  if (!module || !mCamera) return;
  for (engine::Camera* camera : module->Cameras()) {
    if (camera == mCamera.Get() || camera->Depth() <= mCamera->Depth()) continue;
    engine::CameraClearFlags flags = camera->ClearFlags();
    if (flags != engine::CameraClearFlags::SolidColor &&
        flags != engine::CameraClearFlags::Skybox) {
      continue;
    }
    // The old flags are noted before the change, as GiveBackCameraClears has nothing else to
    // restore them from.
    coveringCameras_.push_back({Ref<engine::Camera>(camera), static_cast<int>(flags)});
    camera->SetClearFlags(engine::CameraClearFlags::Depth);
  }
}

// A camera may have been destroyed in the meantime, hence the test. The emptied list makes a
// second call do nothing.
void VTFBattleFieldController::GiveBackCameraClears() {
  for (const CoveringCamera& covering : coveringCameras_) {
    if (covering.camera) {
      covering.camera->SetClearFlags(static_cast<engine::CameraClearFlags>(covering.clearFlags));
    }
  }
  coveringCameras_.clear();
}

void VTFBattleFieldController::_OnDestroy() {
  playing_.reset();
  // The loader is touched only if it still points at this field. If another field has registered
  // itself since, that field's registration and battle stay as they are.
  if (auto loader = Loader(); loader && loader->Controller().Get() == this) {
    loader->SetController(nullptr);
    // A field that goes without its exit (its scene cleared under it) ends its battle too: left
    // fighting, the loader would turn away the next battle's report and nothing would open.
    loader->SetIsFighting(false);
  }
  actors::VTFEventDelegate::onDead = nullptr;
  actors::VTFEventDelegate::onReborn = nullptr;
  actors::VTFEventDelegate::onFree = nullptr;
  GiveBackCameraClears();
  VTRefBehaviour::_OnDestroy();
}

void VTFBattleFieldController::Load() {
  auto loader = Loader();
  if (!loader) return;
  // Registered before anything is loaded, so that _OnDestroy can recognise this field in the
  // loader even if loading is cut short.
  loader->SetController(Ref<VTFBattleFieldController>(this));
  StartCoroutineWaitEndOfFrame(
      [this] {
        auto loader = Loader();
        if (!loader) return;
        int hud = loader->IsChildFight() ? kChildFightViewScene : kFightViewScene;
        if (auto screens = ui::Service<ui::IScreenManager>()) {
          // The HUD and the cache finish in either order. Each sets its own flag and then looks at
          // the other's, so the one that comes second calls OnLoadedPart.
          screens->LoadAsync(hud, Bind(this, [this](Ref<ui::IVTSceneViewer> viewer) {
                               if (auto loader = Loader()) {
                                 loader->SetUI(RefCast<VTFightView>(viewer));
                               }
                               loadedUI = true;
                               resources::UILoadLevel::SetProgress(kProgress[kHudLoaded]);
                               if (hadCache) OnLoadedPart();
                             }));
        } else {
          // Setting the flag is enough here: finishCache can run only after this point and will
          // find it set.
          loadedUI = true;
        }
        auto finishCache = [this] {
          hadCache = true;
          if (loadedUI) OnLoadedPart();
        };
        if (auto cache = core::VTServices::Find<IBattleCache>()) {
          cache->Cache(loader->Response(), Bind(this, finishCache));
        } else {
          // Without a cache service there is nothing to prepare, and this part counts as done.
          finishCache();
        }
      },
      1);
}

// The flag is set when the scenery starts loading, not when it is there, so the scenery is
// requested once. Later calls go directly to the roles.
void VTFBattleFieldController::OnLoadedPart() {
  if (loadedScene) return LoadRoles();
  loadedScene = true;
  LoadScene([this] { LoadRoles(); });
}

// onFinish runs only when the scenery has arrived; a failed load is logged and does not go on to
// the roles. Without a report the scene id is 0.
void VTFBattleFieldController::LoadScene(std::function<void()> onFinish) {
  auto loader = Loader();
  auto report = loader ? loader->Response() : nullptr;
  int32_t sceneId = report ? report->Scene() : 0;
  resources::UILoadLevel::SetProgress(kProgress[kSceneryLoading]);
  app::VTLRequest request;
  request.id = sceneId;
  request.resType = app::VTLResType::PrefabScene;
  request.priority = kScenePriority;
  request.firstPool = true;
  request.isWorldSpace = false;
  request.onFailed = Bind(
      this, [sceneId] { core::XLogger::LogErrorFormat("Load Fight Scene error {0}", {sceneId}); });
  app::VTLoader::Load(request,
                      Bind(this, [this, sceneId, onFinish](const app::VTLAsset& asset, bool error) {
                        if (error || !asset.object) {
                          core::XLogger::LogErrorFormat("Load Fight Scene error {0}", {sceneId});
                          return;
                        }
                        core::TransformExtension::Default(asset.object->GetTransform(),
                                                          sceneRoot ? &*sceneRoot : nullptr, true);
                        resources::UILoadLevel::SetProgress(kProgress[kSceneryLoaded]);
                        onFinish();
                      }));
}

// Replay enters here too, with the HUD and the scenery left standing.
void VTFBattleFieldController::LoadRoles() {
  auto loader = Loader();
  if (!loader) return;
  loader->Load([started = Bind(this, [this] { StartFight(); })] { started(); });
}

// The opening. --------------------------------------------------------------------------------

void VTFBattleFieldController::AnimateCamera(int slot, bool immediately) {
  // A slot without camera data, or a missing loader or camera controller, leaves the camera where
  // it is and is not an error.
  auto loader = Loader();
  auto camera = VTFCameraAnimationController::Instance();
  if (!loader || !camera) return;
  Ptr<data::VTFCameraAnimation> anim = loader->GetCameraData(slot);
  if (!anim) return;
  if (immediately) return camera->SetImmediately(anim, teamCenter);
  camera->StartAnimation(anim, teamCenter, nullptr);
}

// Runs next at once, or keeps it until ExitGuide. It first asks the guide with onlyCheck set; only
// if the guide has something to show does it freeze the clock and ask again for real. Without a
// guide, a report or a guided battle, next runs immediately.
void VTFBattleFieldController::GuideStop(int conditionType, int advanceValue,
                                         std::function<void()> next) {
  auto loader = Loader();
  auto guide = core::VTServices::Find<IBattleGuide>();
  auto report = loader ? loader->Response() : nullptr;
  if (!guide || !report || !loader->HasGuide()) return next();
  int32_t battleId = report->General_id();
  auto ask = [&](bool onlyCheck) {
    return guide->UpdateGuideCondition(static_cast<int8_t>(conditionType), battleId,
                                       static_cast<int8_t>(advanceValue), 0, 0, false, onlyCheck);
  };
  if (!ask(true)) return next();
  // The continuation is stored and the clock frozen before the real question, because the guide
  // may finish inside that call. If ExitGuide ran first, it would find nothing to resume and the
  // freeze would come after it.
  guideOp_ = std::move(next);
  actors::VelStudioTimeScale::SetFrozen(true);
  ask(false);
}

void VTFBattleFieldController::ExitGuide() {
  actors::VelStudioTimeScale::SetFrozen(false);
  // Taken out of the member before it runs, since it may reach another GuideStop that stores a new
  // continuation; clearing the member afterwards would lose that one.
  std::function<void()> op = std::move(guideOp_);
  guideOp_ = nullptr;
  if (op) op();
}

void VTFBattleFieldController::StartFight() {
  followCamTeamId = FollowBoth;
  // The centre has to be current before the camera jumps, because the opening shot is set relative
  // to teamCenter.
  updateTeamCenter();
  AnimateCamera(OpeningCamera, true);
  auto begin = [this] {
    GuideStop(kBattleGuideCondition, BeforeCmdSkills, [this] { StartCmdSkills(); });
  };
  if (resources::UILoadLevel::IsLoading()) {
    resources::UILoadLevel::FadeOut(Bind(this, begin), false);
  } else {
    // Without a loading screen there is nothing to fade; the opening goes on at once.
    begin();
  }
}

void VTFBattleFieldController::StartCmdSkills() {
  // Cleared here and not in Replay, so CallFightResult and OnSkip do nothing after a shown result
  // until the opening has come this far again.
  isShowFightResult_ = false;
  AnimateCamera(CmdSkillCamera, false);
  ActiveCmdSkill([this] { EndCmdSkills(); });
}

// onFinish runs once, after the last kept skill has ended, or at once when the report has no such
// actions.
void VTFBattleFieldController::ActiveCmdSkill(std::function<void()> onFinish) {
  auto loader = Loader();
  List<Ptr<FightActionResponse>> actions = loader ? loader->GetCmdSkillActions() : nullptr;
  if (!actions || actions.Empty()) return onFinish();

  // One skill per commander: the hits of a commander's later actions join the first target of
  // its first action. The merge works on copies, so the report itself stays as the server sent
  // it and a replay merges the same hits again, not twice.
  std::vector<Ptr<FightActionResponse>> kept;
  for (const auto& action : actions) {
    if (!action) continue;
    auto same = std::find_if(kept.begin(), kept.end(), [&](const auto& k) {
      return k->AttackerObjectID() == action->AttackerObjectID();
    });
    if (same == kept.end()) {
      // Copying the action alone would still share its lists with the report. So the target list,
      // its first target and that target's hit list, which the merge adds to, are copied as well.
      // If a commander has two actions with 1 and 2 hits, the copy ends up with 3 and the report
      // keeps 1 and 2.
      auto copy = MakePtr<FightActionResponse>(*action);
      if (auto targets = action->AttackTargetList(); targets && !targets.Empty() && targets[0]) {
        List<Ptr<messages::AttackTarget>> copies = targets.Copy();
        auto first = MakePtr<messages::AttackTarget>(*targets[0]);
        auto hits = targets[0]->HarmTargetList();
        // A missing hit list becomes an empty one, so that the merge has something to add to.
        first->SetHarmTargetList(hits ? hits.Copy()
                                      : List<Ptr<messages::HarmTargetResponse>>::Make());
        copies[0] = first;
        copy->SetAttackTargetList(copies);
      }
      kept.push_back(copy);
      continue;
    }
    auto keptTargets = (*same)->AttackTargetList();
    // A first action without a first target has no place for more hits, so the commander's later
    // ones add nothing to it.
    if (!keptTargets || keptTargets.Empty() || !keptTargets[0]) continue;
    auto into = keptTargets[0]->HarmTargetList();
    for (const auto& target : action->AttackTargetList()) {
      if (!target) continue;
      for (const auto& hit : target->HarmTargetList()) into.Add(hit);
    }
  }

  cmdSkillCount = 0;
  cmdSkillSum = static_cast<int>(kept.size());
  // Counts ended skills, whatever their order: of 3 skills, the third to end calls onFinish.
  auto finishOne = [this, onFinish] {
    ++cmdSkillCount;
    if (cmdSkillCount == cmdSkillSum) onFinish();
  };
  // Skill i starts i spacings after now: the first without delay, the third after two. A skill
  // does not wait for the one before it to end, so they may overlap.
  for (int i = 0; i < cmdSkillSum; ++i) {
    Ptr<FightActionResponse> action = kept[static_cast<std::size_t>(i)];
    StartCoroutineWaitForSeconds(
        kCmdSkillSpacing * static_cast<float>(i), [this, action, finishOne] {
          auto loader = Loader();
          // The role is looked up when the skill fires, not when it is scheduled, as it may be
          // gone by then.
          RoleRef attacker = loader ? loader->GetRole(action->AttackerObjectID()) : nullptr;
          bool started = false;
          if (attacker) {
            if (Ref<actors::VTFAIData> data = attacker->Data())
              data->SetDander(action->AttackerDander());
            if (action->__isset.fight_log_list) {
              if (auto ui = loader->UI()) ui->AddLog(action->Fight_log_list());
            }
            // finishOne must run exactly once per skill: from this stop callback if the action
            // started, or from the end of the block if it did not.
            started = doFightAction(action, attacker, [attacker, finishOne] {
              if (attacker) {
                attacker->ClearLinkRoles();
                attacker->Idle();
              }
              finishOne();
            });
          }
          // The new cells are only stored as goals here; MoveToFight sends the roles there later.
          // This happens even when the skill itself could not play.
          if (auto cells = action->MoveToCell(); action->__isset.moveToCell && cells) {
            for (const auto& [roleId, cell] : cells) {
              RoleRef role = loader ? loader->GetRole(roleId) : nullptr;
              if (role && role->Data()) {
                role->Data()->moveToPosition = actors::VTFBattlePosition::GetFightPosition(cell);
              }
            }
          }
          // A skill that cannot play counts as played, so the opening goes on.
          if (!started) finishOne();
        });
  }
}

// Both ways out must leave isInFightPosition true, because CallNextAction does nothing without it:
// MoveToFight sets it after the last arrival, the other branch directly.
void VTFBattleFieldController::EndCmdSkills() {
  AnimateCamera(CmdSkillEndCamera, false);
  GuideStop(kBattleGuideCondition, AfterCmdSkills, [this] {
    auto loader = Loader();
    if (loader && loader->IsRunToEnter()) {
      return MoveToFight([this] { StartFightHandle(); });
    }
    // No role runs in: the roles stand where they fight already.
    isInFightPosition = true;
    StartFightHandle();
  });
}

void VTFBattleFieldController::MoveToFight(std::function<void()> onFinish) {
  auto loader = Loader();
  // Held false during the run, so that roles becoming free along the way do not start the action
  // cycle early.
  isInFightPosition = false;
  moveToFightCount = 0;
  std::vector<RoleRef> runners;
  if (loader) {
    loader->ProcessAllRoles([&](const RoleRef& role) {
      Ref<actors::VTFAIData> data = role ? role->Data() : nullptr;
      // Roles whose state is below 2, or that have no server data, do not run and are not waited
      // for.
      if (data && data->Response() && data->Response()->State() >= 2) runners.push_back(role);
    });
  }
  // The full number is known before the first role moves, because a role without a goal reports
  // its arrival inside the loop. With 3 runners of which the first has no goal, the count stands
  // at 1 of 3 and the fight still waits.
  moveToFightSum = static_cast<int>(runners.size());
  if (runners.empty()) {
    isInFightPosition = true;
    return onFinish();
  }
  for (const RoleRef& role : runners) {
    Ref<actors::VTFAIData> data = role->Data();
    int audio = role->TeamId() == kAttackerTeam
                    ? VTFRoleMgr::GetAttackerRushAudioId(data->Response()->General_id())
                    : VTFRoleMgr::GetDefenderRushAudioId(data->Response()->General_id());
    // 0 stands for no sound, which is what the defending side gets for every general.
    if (audio != 0) role->PlayAudio(audio);
    role->SoldierEvent(actors::SoldierAction::READY, kSoldierReadyCount);
    auto event = actors::VTFActionEvent::Create();
    actors::VTFActionEventExtension::AddStopEvent(
        event, [this, onFinish](const RoleRef& arrived, const auto&) {
          // Counted before the role is tested, so that a role lost on the way does not hold up the
          // start.
          ++moveToFightCount;
          if (auto loader = Loader()) {
            if (RoleRef next = loader->FindNextTarget(arrived); next && arrived) {
              arrived->LookAt(next->GetTransform().Position());
            }
          }
          if (moveToFightCount == moveToFightSum) {
            isInFightPosition = true;
            onFinish();
          }
        });
    Ref<engine::Transform> goal = data->moveToPosition;
    if (goal) {
      role->Move(goal->Position(), event, true, false, actors::VTFMotionState::Run, 0,
                 kStopDistance);
    } else {
      // A role without a goal has arrived already.
      actors::VTFActionEventExtension::CallStop(event, role);
    }
  }
}

void VTFBattleFieldController::StartFightHandle() {
  GuideStop(kBattleGuideCondition, BeforeFirstAction, [this] { BeginFight(); });
}

void VTFBattleFieldController::BeginFight() {
  auto loader = Loader();
  // Holds until the first processed action, which switches to following both teams with zoom.
  followCamTeamId = FollowAttackers;
  AnimateCamera(PlaybackCamera, false);
  labelBarsShown_ = true;
  if (!loader) return;
  loader->ProcessAllRoles([this](const RoleRef& role) { SetLabelParts(role, true, true); });
  if (auto ui = loader->UI()) ui->TweenVisible(true, false);
  // The current action may be null here; HandleAction then requests more or ends the battle.
  ProcessFightAction(loader->CurrentAction());
}

// The bars can only be switched on here: passing false leaves them as they are, while the body
// follows its argument both ways.
void VTFBattleFieldController::SetLabelParts(const RoleRef& role, bool body, bool bars) {
  if (Ref<VTFRoleUI> label = RoleLabel(role)) {
    label->SetBodyVisible(body);
    if (bars) label->SetVisible(true);
  }
}

// The team centre the camera follows. -------------------------------------------------------

void VTFBattleFieldController::updateTeamCenter() {
  // With nobody to follow, the centre and size keep their last values.
  if (followCamTeamId == FollowNobody) return;
  auto loader = Loader();
  if (!loader) return;
  glm::vec3 center(0), size(0);
  loader->UpdateTeamCenter(center, size, followCamTeamId);
  teamCenterPosition = center;
  teamSize = size;
  if (teamCenter) teamCenter->SetPosition(glm::dvec3(center));
  // The rest adjusts the zoom, and only for a playback slot that allows it.
  if (followCamTeamId != FollowBothZoomed) return;
  Ptr<data::VTFCameraAnimation> slot = loader->GetCameraData(PlaybackCamera);
  if (!slot || !slot->EnableZoom()) return;
  float width = static_cast<float>(ConstI32(kTeamWidthKey));
  float depth = static_cast<float>(ConstI32(kTeamDepthKey));
  // A width or depth of 0 in the configuration leaves that extent out of the factor.
  float byWidth = width != 0 ? size.x / width : 0;
  float byDepth = depth != 0 ? size.z / depth : 0;
  // The team's extent relative to the configured one, by the larger of the two. A team of 15 by 6
  // against a configured 10 by 8 gives 1.5 and 0.75, so 1.5 is used.
  teamSizePercent = std::max(byWidth, byDepth);
  // A NaN or infinite factor must not reach the integer cast below, where the result would be
  // undefined, so it counts as 1.
  if (!std::isfinite(teamSizePercent)) teamSizePercent = 1;
  int32_t own = slot->ZoomValue();
  // An own zoom of 40 at a factor of 1.5 gives 60; limits of 30 and 55 then bring it to 55. The
  // fraction is cut off, not rounded, and the upper limit is applied last, so it wins if the
  // limits cross.
  double zoom = std::trunc(static_cast<double>(teamSizePercent) * own);
  zoom = std::max(zoom, static_cast<double>(ConstI32(kZoomLowerKey)));
  zoom = std::min(zoom, static_cast<double>(ConstI32(kZoomUpperKey)));
  slot->SetZoomValue(static_cast<int32_t>(zoom));
  if (auto camera = VTFCameraAnimationController::Instance()) {
    camera->StartAnimation(slot, teamCenter, nullptr);
  }
  // The slot's own value is put back after the call, because the next update multiplies it again.
  // Left in place, 40 would grow to 60 and then to 90 at a steady factor of 1.5.
  slot->SetZoomValue(own);
}

// Limits the centre's update to once per interval. The time restarts at 0, so a long frame causes
// one update and its surplus is dropped.
void VTFBattleFieldController::OnUpdate(float deltaTime) {
  updateFrameTime += deltaTime;
  if (updateFrameTime < kTeamCenterInterval) return;
  updateFrameTime = 0;
  updateTeamCenter();
}

// The end of the battle. ------------------------------------------------------------------------

void VTFBattleFieldController::CallFightResult(bool isForce, bool sendReq) {
  // The end can be reached on several paths, such as a used-up report or a forced end; the first
  // call decides and later ones are ignored until the next opening clears the flag.
  if (isShowFightResult_) return;
  isShowFightResult_ = true;
  auto loader = Loader();
  auto report = loader ? loader->Response() : nullptr;
  bool replay = loader && loader->IsReplay();
  // Without a report the state counts as won. The report is captured here, so the later steps use
  // the one the battle ended with.
  auto guideThenResult = [this, report] {
    int8_t state = kFightWon;
    if (report) state = report->Fight_state();
    GuideStop(kBattleGuideCondition, ResultGuideValue(state), [this] { LoadResult(); });
  };
  // A forced end skips all waits: it tells the server unless this is a replay, hides the field,
  // lets a frozen clock run again and goes to the result.
  if (isForce) {
    if (sendReq && !replay) SendDungeon(kPlaybackEndedReq, 0, true);
    if (loader) loader->HideALL();
    actors::VelStudioTimeScale::SetFrozen(false);
    return guideThenResult();
  }
  if (report && report->Fight_state() == kFightWon) {
    // The count is shared because one callback raises it and another tests it; captured by value,
    // each would have its own copy and the limit would not be reached.
    auto waited = std::make_shared<float>(0.0f);
    StartCoroutineRepeatWaitForSeconds(
        kResultPollDelay, kEnemyPollInterval, [waited] { *waited += kEnemyPollInterval; },
        [this, waited] {
          auto loader = Loader();
          return !loader || loader->AllEnemyIsDead() || *waited >= kLongestResultWait;
        },
        [this] {
          // The wait also ends on the time limit, so the enemies are checked once more and the
          // winning side is announced only if they are really dead. This poll runs beside the one
          // below, which does not wait for it.
          auto loader = Loader();
          if (loader && loader->AllEnemyIsDead()) loader->Win(kAttackerTeam);
        });
  }
  // The wait for free roles gives up after a while: a role stuck busy must not keep the
  // battle from ending.
  auto waited = std::make_shared<float>(0.0f);
  StartCoroutineRepeatWaitForSeconds(
      kResultPollDelay, kFreePollInterval, [waited] { *waited += kFreePollInterval; },
      [this, waited] {
        auto loader = Loader();
        return !loader || loader->RoleIsAllFree() || *waited >= kLongestResultWait;
      },
      [this, sendReq, replay, guideThenResult] {
        // A further pause after the roles are free, before the server is told and the guide is
        // asked. A replay goes through the same steps but sends nothing.
        StartCoroutineWaitForSeconds(kResultWait, [sendReq, replay, guideThenResult] {
          if (sendReq && !replay) SendDungeon(kPlaybackEndedReq, 0, true);
          guideThenResult();
        });
      });
}

void VTFBattleFieldController::LoadResult() {
  auto loader = Loader();
  auto screens = ui::Service<ui::IScreenManager>();
  if (!loader || !screens) return;
  int scene = loader->IsChildFight() ? app::SceneIds::kChildFightResult : kFightResultScene;
  screens->LoadAsync(scene, Bind(this, [this](Ref<ui::IVTSceneViewer> viewer) {
                       auto loader = Loader();
                       if (!viewer || !loader) return;
                       // The roles are hidden only once the result screen is there, so the field
                       // does not stand empty while it loads.
                       loader->HideALL();
                       if (auto bound = RefCast<ui::VTSceneViewerCore>(viewer)) {
                         bound->OfferRecord(loader->Response());
                       }
                     }));
}

// Does nothing without a current action, whose id the server is sent. The pause keeps NextAction
// from stepping on after the request has gone out.
void VTFBattleFieldController::OnSkip() {
  auto loader = Loader();
  if (isShowFightResult_ || !loader) return;
  Ptr<FightActionResponse> action = loader->CurrentAction();
  if (!action) return;
  loader->SetIsPause(true);
  SendDungeon(kSkipReq, action->Action_id(), true);
}

// Puts the cycle, the run-in and the skill counters back to their starting values before the roles
// load. isInFightPosition has to be false again, or a role becoming free during the opening would
// start the cycle.
void VTFBattleFieldController::Replay() {
  currentAction = nullptr;
  sendNextReq_ = false;
  moveToFightCount = 0;
  moveToFightSum = 0;
  isInFightPosition = false;
  moveToCell_ = false;
  nextAction_ = false;
  cmdSkillCount = 0;
  cmdSkillSum = 0;
  if (auto loader = Loader()) loader->Replay();
  LoadRoles();
}

void VTFBattleFieldController::OnExit() {
  // Both HUD scenes are removed without asking which of them this battle had loaded.
  if (auto screens = ui::Service<ui::IScreenManager>()) {
    screens->Remove(kFightViewScene, false, true);
    screens->Remove(kChildFightViewScene, false, true);
  }
  // Leaving puts the clock back as the rest of the client expects it.
  actors::VelStudioTimeScale::Reset();
  if (auto loader = Loader()) loader->ClearAll(false);
}

void VTFBattleFieldController::Describe(engine::ComponentRegistry& registry) {
  registry.Register<VTFBattleFieldController>(
      [](engine::ComponentDescriber<VTFBattleFieldController>& d) {
        // These names are how the references are bound to the component, so a renamed member has
        // to keep its string. The field's own code tests each of them before dereferencing it.
        d.Field("mCamera", &VTFBattleFieldController::mCamera)
            .Field("sceneRoot", &VTFBattleFieldController::sceneRoot)
            .Field("ignoreRoot", &VTFBattleFieldController::ignoreRoot)
            .Field("teamCenter", &VTFBattleFieldController::teamCenter);
      });
}

}  // namespace vt::battle
