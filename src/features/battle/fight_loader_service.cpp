/*
 * Puts the battle code's loader interface in front of the running VTFightLoader. Calls go through
 * L(), which asks for the instance each time, so no loader is held here. On the way some arguments
 * change form: concrete references become interface references and back, team ids are narrowed,
 * and std::function callbacks are wrapped as Unbound ones. The only state kept on this side is the
 * cache of parsed camera moves, which GetCameraData fills and ClearAll empties.
 */
#include "features/battle/fight_loader_service.h"

#include "actors/vtf_ai_player.h"
#include "actors/vtf_ai_role.h"
#include "core/serialize/vt_serialize.h"
#include "features/battle/fight_loader.h"
#include "features/battle/vtf_battle_field_controller.h"
#include "features/battle/vtf_fight_view.h"
#include "protocol/combat/battle_report.h"
#include "protocol/config/battle_camera.h"

namespace vt::battle {
namespace {

// Asked for again on each call instead of being stored, so the service cannot go on using an
// instance that has been replaced. The methods below dereference the result at once, so a loader
// has to exist whenever the service is used.
Ptr<VTFightLoader> L() {
  return VTFightLoader::Instance();
}

}  // namespace

Ptr<messages::RpgFightResponse> FightLoaderService::Response() {
  return L()->Response();
}
void FightLoaderService::SetResponse(const Ptr<messages::RpgFightResponse>& r) {
  L()->SetResponse(r);
}
Ptr<messages::RpgFightResponse> FightLoaderService::TempResponse() {
  return L()->TempResponse;
}
void FightLoaderService::SetTempResponse(const Ptr<messages::RpgFightResponse>& r) {
  // A plain assignment to a field, unlike SetResponse, which hands the record to a loader method
  // that may act on it.
  L()->TempResponse = r;
}

Ref<VTFBattleFieldController> FightLoaderService::Controller() {
  // The loader keeps the controller under its interface type, so it is cast back to the concrete
  // type the battle field works with.
  return RefCast<VTFBattleFieldController>(L()->Controller());
}
void FightLoaderService::SetController(const Ref<VTFBattleFieldController>& controller) {
  // An empty reference is passed on as null, because it must not be dereferenced; otherwise the
  // raw pointer is what converts to the interface type.
  L()->SetController(controller ? Ref<IFightController>(&*controller) : nullptr);
}
Ref<VTFightView> FightLoaderService::UI() {
  return RefCast<VTFightView>(L()->UI());
}
void FightLoaderService::SetUI(const Ref<VTFightView>& ui) {
  // Same conversion as in SetController, here to the HUD interface the loader knows.
  L()->SetUI(ui ? Ref<actors::IFightHud>(&*ui) : nullptr);
}

bool FightLoaderService::IsPause() {
  return L()->IsPause;
}
void FightLoaderService::SetIsPause(bool pause) {
  L()->IsPause = pause;
}
bool FightLoaderService::IsFighting() {
  return L()->IsFighting;
}
void FightLoaderService::SetIsFighting(bool fighting) {
  L()->IsFighting = fighting;
}
bool FightLoaderService::IsRunToEnter() {
  return L()->IsRunToEnter;
}
bool FightLoaderService::IsFinished() {
  return L()->IsFinished;
}
bool FightLoaderService::IsReplay() {
  return L()->IsReplay();
}
bool FightLoaderService::IsChildFight() {
  return L()->IsChildFight();
}
bool FightLoaderService::IsLastAction() {
  return L()->IsLastAction();
}
bool FightLoaderService::HasGuide() {
  return L()->IsContainGuide();
}

IFightLoader::ActionPtr FightLoaderService::CurrentAction() {
  return L()->CurrentAction();
}
List<IFightLoader::ActionPtr> FightLoaderService::GetCmdSkillActions() {
  return L()->GetCmdSkillActions();
}

Ptr<data::VTFCameraAnimation> FightLoaderService::GetCameraData(int id) {
  const std::string* text = L()->GetCameraJson(id);
  // Without a text for this id the method leaves before touching the cache, so a move parsed
  // earlier stays in its slot.
  if (!text) return nullptr;
  // Ids with the same last digit share a slot: 3 and 23 both use slot 3. Indexing creates an empty
  // slot on first use, which the test below then treats as not yet parsed.
  Slot& slot = cameras_[id % 10];
  // Parses only when the slot holds no move or its text differs. Comparing the text and not the id
  // means that 3 and 23 with equal texts share one parse, while different texts replace each other
  // in the slot.
  if (!slot.anim || slot.text != *text) {
    // The text is copied because the pointer leads to the loader's own string; the copy is what
    // the next request is compared with.
    slot.text = *text;
    slot.anim = core::VTUtility::Serialize::JSON::ToObject<Ptr<data::VTFCameraAnimation>>(*text);
  }
  return slot.anim;
}

int FightLoaderService::RoleIsFreeInNextAction() {
  // Handed on as a number: a caller testing it as a bool would take the negative codes for true
  // and 0 for false.
  return L()->RoleIsFreeInNextAction();
}
bool FightLoaderService::RoleIsAllFree() {
  return L()->RoleIsAllFree();
}
bool FightLoaderService::AllEnemyIsDead() {
  return L()->AllEnemyIsDead();
}
IFightLoader::RoleRef FightLoaderService::FindNextTarget(const RoleRef& host) {
  return L()->FindNextTarget(host);
}
bool FightLoaderService::Next() {
  return L()->Next();
}
void FightLoaderService::RequestLatestAction() {
  L()->RequestLatestAction();
}

void FightLoaderService::Load(std::function<void()> onFinish) {
  L()->Load(Unbound<void()>([onFinish] {
    // The check matters because calling an empty std::function throws. The callback is captured by
    // value, so it outlives this call if the loader finishes later.
    if (onFinish) onFinish();
  }));
}

void FightLoaderService::CreateRole(const Ptr<messages::FightFriendDataResponse>& data, int teamId,
                                    int grid, std::function<void()> onFinish) {
  // The team id is narrowed to eight bits, so it must lie between -128 and 127: 10 arrives
  // unchanged, but 300 would arrive as 44.
  L()->CreateRole(data, static_cast<int8_t>(teamId), grid, Unbound<void()>([onFinish] {
                    if (onFinish) onFinish();
                  }));
}

IFightLoader::RoleRef FightLoaderService::GetPlayerRole(bool isAttacker) {
  Ref<actors::VTFAIPlayer> player = L()->GetPlayer(isAttacker);
  // A side without a commander gives null instead of a call on an empty reference.
  return player ? player->Role() : nullptr;
}

void FightLoaderService::FollowTeams() {
  for (const auto& [side, player] : L()->Players()) {
    // Entries without a commander are skipped, so the others still move.
    if (player) player->FollowTeam();
  }
}

IFightLoader::RoleRef FightLoaderService::GetRole(int id) {
  return L()->GetRole(id);
}
Ptr<messages::FightFriendDataResponse> FightLoaderService::GetAttackerDataResponse(int id) {
  return L()->GetAttackerDataResponse(id);
}
void FightLoaderService::ProcessAllRoles(const std::function<void(const RoleRef&)>& onProcess) {
  L()->ProcessAllRoles(Unbound<void(const RoleRef&)>(onProcess));
}
void FightLoaderService::RoleDead(const RoleRef& role) {
  L()->RoleDead(role);
}
void FightLoaderService::RoleReborn(const RoleRef& role) {
  L()->RoleReborn(role);
}
void FightLoaderService::UpdateTeamCenter(glm::vec3& center, glm::vec3& size, int teamId) {
  L()->UpdateTeamCenter(center, size, teamId);
}
void FightLoaderService::Win(int teamId) {
  L()->Win(teamId);
}
void FightLoaderService::HideALL() {
  L()->HideALL();
}
void FightLoaderService::Replay() {
  L()->Replay();
}
void FightLoaderService::ClearAll(bool reset) {
  // Emptied whatever `reset` says, so the next battle starts by parsing its camera texts again.
  // Moves already handed out stay alive through the pointers their users hold.
  cameras_.clear();
  L()->ClearAll(reset);
}

// The switches from here on are read from and written to the loader each time. Nothing is mirrored
// in the service, so there is no second copy to keep in step.
bool FightLoaderService::IsShowFightLog() {
  return L()->IsShowFightLog();
}
void FightLoaderService::SetIsShowFightLog(bool value) {
  L()->SetIsShowFightLog(value);
}
bool FightLoaderService::IsFaster() {
  return L()->IsFaster();
}
void FightLoaderService::SetIsFaster(bool value) {
  L()->SetIsFaster(value);
}
float FightLoaderService::GetFactor() {
  return L()->GetFactor();
}
bool FightLoaderService::IsCloseSkillUIAnimation() {
  return L()->IsCloseSkillUIAnimation();
}
void FightLoaderService::SetIsCloseSkillUIAnimation(bool value) {
  L()->SetIsCloseSkillUIAnimation(value);
}
bool FightLoaderService::IsHideSoldier() {
  return L()->IsHideSoldier();
}
void FightLoaderService::SetIsHideSoldier(bool value) {
  L()->SetIsHideSoldier(value);
}
bool FightLoaderService::UserAutoUseSkill() {
  return L()->UserAutoUseSkill();
}
void FightLoaderService::SetUserAutoUseSkill(bool value) {
  L()->SetUserAutoUseSkill(value);
}
bool FightLoaderService::IsSubscribeSkill() {
  return L()->IsSubscribeSkill();
}
bool FightLoaderService::OnSubscribeSkill(const Ref<IFightSkillButton>& button) {
  return L()->OnSubscribeSkill(button);
}
void FightLoaderService::OnCancelSubscribeSkill(const Ref<IFightSkillButton>& button) {
  L()->OnCancelSubscribeSkill(button);
}

}  // namespace vt::battle
