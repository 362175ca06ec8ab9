/*
 * Draws one point of the clan war map from its server record and turns taps on it into menus,
 * screens and requests. _OnInit runs the record through the update helpers, which clone
 * countdowns, tags and effects on first need from templates held in the map view's table, reached
 * through `Parent`, and then mostly reuse them. Drawing goes through Look(), which the NPC point
 * overrides to draw the same record on one of its two sub-looks. Countdowns tick on the shared
 * second updater, and while one is showing it blocks most or all keys.
 */
#include "features/clan_fight/map/clan_fight_map_item.h"

#include <algorithm>

#include "app/config/const_dict.h"
#include "app/events/second_updater.h"
#include "app/helpers/color_dict.h"
#include "app/screens/scene_ids.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "features/clan_fight/controller/clan_fight_ctrl.h"
#include "features/clan_fight/controller/clan_fight_kinds.h"
#include "features/clan_fight/controller/clan_fight_screens.h"
#include "features/clan_fight/controller/clan_fight_texts.h"
#include "features/clan_fight/map/clan_fight_ff_award_view.h"
#include "features/clan_fight/map/clan_fight_map_view.h"
#include "net/request_factory.h"
#include "protocol/item/resource.h"
#include "protocol/session/player_attribute.h"
#include "resources/dialogs/dialog_mgr.h"
#include "state/player_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/framework/screens/i_vt_scene_viewer.h"
#include "ui/toolkit/controls/ui_button.h"
#include "ui/toolkit/tween/n_tween_group.h"

namespace vt::clan_fight {
namespace {

using core::VTRefDataBaseExtension;
using messages::PlayerAttribute;
using ui::VTRefDataExtension;

constexpr int32_t kLevelGate = 41002;
constexpr int32_t kLevelHint = 22815;
constexpr int32_t kCountdownFormats = 22701;
constexpr int32_t kCoolDownFormat = 10;
constexpr int32_t kNpcEffectFormat = 6321;
constexpr int32_t kFightTagClans = 22727;
constexpr int32_t kFlagSprites = 100023;
constexpr int32_t kFlagSpriteOffset = 10;
constexpr int32_t kPointGoto = 9017;
constexpr int32_t kForeignDungeonText = 22801;
constexpr int32_t kFightingNpcHint = 22779;
constexpr int32_t kHeldNpcHint = 22782;
constexpr int32_t kNpcShowDegree = 22783;
constexpr int32_t kChangeCaptions = 22797;
constexpr int32_t kChangeCaptionKey = 3;
constexpr int32_t kOwnerColours = 70004;
constexpr int32_t kMessagePriority = 60;
constexpr int32_t kForcesButton = 681303;
constexpr int8_t kBattleCountdownState = 2;
enum PointEffect : int8_t { NpcFormatEffect = 1, NpcLookEffect = 2 };
enum ForcesReq : int8_t { ForcesListReq = 0, NpcLevelReq = 3 };
constexpr int8_t kBuildingsReq = 0;
// The hint place under the notice line.
constexpr uint8_t kLevelHintIndex = 1;

// A missing gate constant reads as 0, which blocks nobody whose level is 0 or more.
bool BelowLevelGate() {
  return state::PlayerMgr::Instance()->GetAttributeI32(PlayerAttribute::playerLevel) <
         app::ConstDict::Instance()->GetI32(kLevelGate, 0);
}

std::string CountdownFormat(int32_t key) {
  return app::ConstDict::Instance()->GetStringDictValue(kCountdownFormats, key).Str();
}

// Plays the animation group `id` of `table`, or goes straight on when it has none, so that a
// template without the group never holds what follows.
void Play(core::IVTRefData& table, int id, Callback<void()> onFinish) {
  if (table.Exist(id) && table.GetEngineElement<ui::nTweenGroup>(id)) {
    VTRefDataExtension::StartAnimation(table, id, true, true, std::move(onFinish));
  } else if (onFinish) {
    onFinish();
  }
}

// The local values are reset after the parent is set, so a clone does not keep the offset, scale
// or turn of its template. The quaternion is the identity, as glm takes w first.
void PlaceAt(engine::SceneObject& object, engine::Transform& parent, const glm::dvec3& local) {
  object.GetTransform().SetParent(&parent, false);
  object.GetTransform().SetLocalPosition(local);
  object.GetTransform().SetLocalScale(glm::vec3(1));
  object.GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
}

}  // namespace

// ---- Countdown ----

void ClanFightMapItemTips::SetData(const std::string& format, int32_t seconds) {
  // With less than a second left there is nothing to count, so the tag goes straight to its
  // disappearance.
  if (seconds < 1) return Timeout();
  mFormat = format;
  mSeconds = seconds;
  Object().SetActive(true);
  WriteTime();
  // A tag given new data may still be ticking from the last time. Without this it would count down
  // during the appear animation and then be registered a second time.
  app::SecondUpdater::Unregister(Bind(this, &ClanFightMapItemTips::Tick));
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // Ticking begins when the appear animation ends, or at once if the template has no such group;
  // until then the label holds the full time.
  Play(*table, AppearGroup, Bind(this, [this] {
    app::SecondUpdater::Register(Bind(this, &ClanFightMapItemTips::Tick));
  }));
}

void ClanFightMapItemTips::WriteTime() {
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataExtension::SetText(*table, TimeLabel,
                                Format(mFormat, app::Utils::GetTimeHHMMSS(mSeconds, false, 1)));
  }
}

void ClanFightMapItemTips::Tick() {
  if (mSeconds >= 1) {
    --mSeconds;
    WriteTime();
  }
  // Tested after the decrement, so the tick that writes zero also ends the countdown: from 2, the
  // first tick writes 1, the second writes 0 and calls Timeout.
  if (mSeconds <= 0) Timeout();
}

void ClanFightMapItemTips::Timeout() {
  // Leave the updater before the animation starts, otherwise each tick during it would call
  // Timeout again and restart it.
  if (app::SecondUpdater::HasInstance()) {
    app::SecondUpdater::Unregister(Bind(this, &ClanFightMapItemTips::Tick));
  }
  Ref<core::IVTRefData> table = RefData();
  if (!table) return Object().SetActive(false);
  Play(*table, DisappearGroup, Bind(this, [this] { Object().SetActive(false); }));
}

// Covers a tag destroyed in mid-count, which would otherwise leave the updater calling an object
// that is gone.
void ClanFightMapItemTips::_OnDestroy() {
  if (app::SecondUpdater::HasInstance()) {
    app::SecondUpdater::Unregister(Bind(this, &ClanFightMapItemTips::Tick));
  }
}

// ---- Owner-change flag ----

void ClanFightFlagItem::SetClanId(int32_t clanId) {
  if (Ref<core::IVTRefData> table = RefData()) {
    // Sprites are keyed by clan id plus 10, so clan 2 reads key 12; a clan without an entry gets
    // sprite 0.
    VTRefDataExtension::SetSpriteName(
        *table, FlagSprite,
        app::ConstDict::Instance()->GetI32DictValue(kFlagSprites, clanId + kFlagSpriteOffset, 0));
  }
}

void ClanFightFlagItem::PlayAnim(Callback<void()> onFinish) {
  Ref<core::IVTRefData> table = RefData();
  auto finish = Bind(this, [this, onFinish] {
    Object().Scene().Destroy(Ref<engine::SceneObject>(&Object()));
    if (onFinish) onFinish();
  });
  // With no table, or no wave group in it, the finish step runs at once, so the caller's
  // `onFinish` still comes and the new owner is still applied.
  if (!table) return finish();
  Play(*table, WaveGroup, finish);
}

// ---- Help tag ----

void ClanFightHelpTag::_OnInit() {
  const Ptr<messages::ClanFightPointResponse>& point = VTThriftData();
  cdTime = point ? point->ShowHelpCDTime() : 0;
  // The record's help time decides visibility here too, so a tag bound without time left hides
  // itself.
  if (cdTime < 1) Object().SetActive(false);
}

// ---- Map point ----

void ClanFightMapItem::_OnAwake() {
  VTRefThriftBehaviour::_OnAwake();
  // The body wears the owner's colour: a press must not tint it back to the template's.
  core::IVTRefData* look = Look();
  Ref<ui::UIButton> body =
      look && look->Exist(Body) ? look->GetEngineElement<ui::UIButton>(Body) : nullptr;
  if (!body) return;
  body->tweenTarget = nullptr;
  // The point has two ways in: a press on the body goes to TilePress and the callback the owner
  // bound, while OnFunction passes a tap on as TapKey.
  ui::EventDelegate::Add(body->onClick, Bind(this, &ClanFightMapItem::TilePress));
}

// Every drawing step asks for its table here instead of using RefData, which is what lets a
// derived point redirect them all by one override.
core::IVTRefData* ClanFightMapItem::Look() {
  return RefData().Get();
}

core::IVTRefData* ClanFightMapItem::ViewTable() const {
  return Parent ? Parent->RefData().Get() : nullptr;
}

// Null when the template has no icon button; callers that place clones then fall back to the
// point's origin.
engine::Transform* ClanFightMapItem::GetMenuRoot() {
  core::IVTRefData* look = Look();
  return look && look->Exist(IconButton) ? look->GetEngineElementTransform(IconButton) : nullptr;
}

bool ClanFightMapItem::IsShow() {
  return Object().ActiveInHierarchy();
}

void ClanFightMapItem::SetFunctionId(int32_t functionId) {
  if (core::IVTRefData* look = Look()) {
    VTRefDataExtension::SetButtonFunction(*look, IconButton, functionId);
  }
}

void ClanFightMapItem::CreateFlagTxtLabel(engine::SceneObject& label) {
  core::IVTRefData* look = Look();
  // An existing FlagCaption means the label was already made, so repeated calls add no second one.
  // SetElement below files the clone under that id, where _OnInit finds it to write the flag's
  // name.
  if (!look || !look->Exist(FlagSprite) || look->Exist(FlagCaption)) return;
  engine::Transform* flag = look->GetEngineElementTransform(FlagSprite);
  Ref<engine::SceneObject> caption =
      VTRefDataBaseExtension::Instantiate<engine::SceneObject>(flag, &label);
  if (!caption) return;
  caption->SetActive(true);
  caption->GetTransform().SetLocalPosition(glm::dvec3(0, 10, 0));
  look->SetElement(FlagCaption, engine::Value(caption));
}

void ClanFightMapItem::UpdateAlliance() {
  const Ptr<messages::ClanFightPointResponse>& point = VTThriftData();
  core::IVTRefData* look = Look();
  if (!point || !look) return;
  VTRefDataExtension::SetColor(
      *look, NameLabel,
      app::ColorDict::GetColor(kRelationColours,
                               static_cast<int32_t>(ClanFightCtrl::GetClanType(point->Clan_id()))));
}

void ClanFightMapItem::_OnInit() {
  const Ptr<messages::ClanFightPointResponse>& point = VTThriftData();
  core::IVTRefData* look = Look();
  if (!point || !look) return;
  const messages::ClanFightPointResponse& p = *point;
  VTRefDataBaseExtension::SetVisible(*look, FlagSprite, true);
  VTRefDataBaseExtension::SetVisible(*look, NameLabel, true);
  if (p.__isset.pointIcon) {
    VTRefDataExtension::SetSpriteName(*look, IconButton, p.PointIcon());
    // The button's pressed look returns to the point's own picture, not the template's.
    if (Ref<ui::UIButton> button = look->GetEngineElement<ui::UIButton>(IconButton)) {
      button->SetNormalSprite(std::to_string(p.PointIcon()));
    }
  }
  // A flag of its own needs both the icon and the name. This path recolours just the point's name;
  // the body colour and `oldClanId` are touched only through SetClan.
  if (p.__isset.flag_icon_id && p.__isset.flag_name) {
    VTRefDataExtension::SetSpriteName(*look, FlagSprite, p.Flag_icon_id());
    VTRefDataExtension::SetText(*look, FlagCaption, p.Flag_name().Str());
    UpdateAlliance();
  } else {
    SetClan(p.Clan_id());
  }
  // A template without an icon button is done here: the name, effects, tags and countdowns below
  // are for points that have one.
  if (!look->Exist(IconButton)) return;
  VTRefDataExtension::SetText(*look, NameLabel, p.PointName().Str());
  UpdateFireState(p.FireEffect());
  UpdateMassState(p.Mass());
  if (core::IVTRefData* view = ViewTable()) {
    // The NPC cell and effect templates live in the view's table. They are copied into the point's
    // own, unless it has them, because UpdateEventNpcState looks only there; so this must come
    // before that call.
    for (int shared : {static_cast<int>(NpcIconCell), static_cast<int>(EventNpcEffect)}) {
      if (!look->Exist(shared) && view->Exist(shared)) {
        if (const engine::Value* value = view->GetElement(shared)) {
          look->SetElement(shared, *value);
        }
      }
    }
  }
  UpdateEventNpcState(p.Npc_icons());
  UpdateFirstFightAward();
  UpdateHelpTag(p.ShowHelpCDTime() > 0);
  if (p.State() == kBattleCountdownState && p.__isset.time) {
    std::string format = CountdownFormat(p.State());
    bool npcLook = false;
    // The countdown text starts as the one for the state. Effect 1, or no effect sent, keeps it;
    // effect 2 swaps in the NPC text and look; any other value leaves the format empty.
    if (p.__isset.pointEffect) {
      if (p.PointEffect() == NpcLookEffect) {
        format = app::ConstDict::Instance()->Get(kNpcEffectFormat);
        npcLook = true;
      } else if (p.PointEffect() != NpcFormatEffect) {
        format.clear();
      }
    }
    UpdatePointTips(format, p.Time(), npcLook);
    // A point under countdown ignores every key, so an open menu would have buttons that do
    // nothing.
    if (Parent) Parent->HideMenu();
  }
  if (p.__isset.cdTime) UpdateCDTime(CountdownFormat(kCoolDownFormat), p.CdTime());
  checkFightTag();
}

// The flag waves only for a real change of hands. Going from clan 1 to clan 2 plays it; the first
// drawing, the same clan again, or clan 0 applies the colours at once.
void ClanFightMapItem::SetClan(int32_t clanId) {
  if (clanId == oldClanId || clanId == 0 || oldClanId == kNoClanYet) return ApplyClan(clanId);
  core::IVTRefData* view = ViewTable();
  Ref<engine::SceneObject> prefab =
      view && view->Exist(2001) ? view->GetEngineElementSceneObject(2001) : nullptr;
  Ref<ClanFightFlagItem> flag =
      prefab ? VTRefDataBaseExtension::Instantiate<ClanFightFlagItem>(&GetTransform(), prefab.Get())
             : nullptr;
  // Without the flag template the new owner must still be shown, just without the animation.
  if (!flag) return ApplyClan(clanId);
  PlaceAt(flag->Object(), GetTransform(), glm::dvec3(0));
  flag->Object().SetActive(true);
  flag->SetClanId(clanId);
  // The colours change when the wave is over, and `oldClanId` with them, since ApplyClan is the
  // one place here that sets it.
  flag->PlayAnim(Bind(this, [this, clanId] { ApplyClan(clanId); }));
}

void ClanFightMapItem::ApplyClan(int32_t clanId) {
  oldClanId = clanId;
  core::IVTRefData* look = Look();
  if (!look) return;
  VTRefDataExtension::SetColor(*look, Body, app::ColorDict::GetColor(kOwnerColours, clanId));
  // The body colour above is for every template; the flag and the name's relation colour need a
  // point with an icon button.
  if (!look->Exist(IconButton)) return;
  VTRefDataExtension::SetSpriteName(
      *look, FlagSprite,
      app::ConstDict::Instance()->GetI32DictValue(kFlagSprites, clanId + kFlagSpriteOffset, 0));
  VTRefDataExtension::SetColor(
      *look, NameLabel,
      app::ColorDict::GetColor(kRelationColours,
                               static_cast<int32_t>(ClanFightCtrl::GetClanType(clanId))));
}

// Template ids are those of the map view's table, not the point's. The clone is parented to the
// point, set at the icon button's position and activated; null comes back without a parent view, a
// template or a clone, and callers must allow for that.
Ref<engine::SceneObject> ClanFightMapItem::CloneAtMenuRoot(int templateId) {
  core::IVTRefData* view = ViewTable();
  engine::Transform* root = GetMenuRoot();
  Ref<engine::SceneObject> prefab =
      view && view->Exist(templateId) ? view->GetEngineElementSceneObject(templateId) : nullptr;
  if (!prefab) return nullptr;
  Ref<engine::SceneObject> clone =
      VTRefDataBaseExtension::Instantiate<engine::SceneObject>(&GetTransform(), prefab.Get());
  if (!clone) return nullptr;
  PlaceAt(*clone, GetTransform(), root ? root->LocalPosition() : glm::dvec3(0));
  clone->SetActive(true);
  return clone;
}

// Hides but does not destroy, so the next showing reuses the object. If `make` fails, `effect`
// stays null and the next visible call tries again. The result is true only when the effect is now
// shown.
bool ShowOnDemand(Ref<engine::SceneObject>& effect, bool visible,
                  const std::function<Ref<engine::SceneObject>()>& make) {
  if (!visible) {
    if (effect) effect->SetActive(false);
    return false;
  }
  if (!effect) effect = make();
  if (!effect) return false;
  effect->SetActive(true);
  return true;
}

void ClanFightMapItem::UpdateEffect(Ref<engine::SceneObject>& effect, int templateId,
                                    bool visible) {
  ShowOnDemand(effect, visible, [this, templateId] { return CloneAtMenuRoot(templateId); });
}

void ClanFightPointEffects::UpdateFireState(bool visible) {
  ShowOnDemand(fireObj, visible, [this] { return CloneEffect(kFireTemplate); });
}

void ClanFightPointEffects::UpdateMassState(bool visible) {
  ShowOnDemand(massObj, visible, [this] { return CloneEffect(kMassTemplate); });
}

void ClanFightMapItem::UpdateFightTag(bool visible) {
  UpdateEffect(fightTagObj, 1004, visible);
}

void ClanFightMapItem::UpdateEventNpcState(const List<int32_t>& icons) {
  core::IVTRefData* look = Look();
  // A null list leaves the present icons and effect as they are; an empty one goes on and hides
  // them.
  if (!icons || !look) return;
  engine::Transform* grid =
      look->Exist(NpcIconGrid) ? look->GetEngineElementTransform(NpcIconGrid) : nullptr;
  Ref<engine::SceneObject> prefab =
      look->Exist(NpcIconCell) ? look->GetEngineElementSceneObject(NpcIconCell) : nullptr;
  if (grid && prefab) {
    const size_t count = static_cast<size_t>(icons.Count());
    // Cells are added but not removed. After four icons and then two, four cells exist and the
    // last two are inactive. The break on a failed clone is what ends the loop when no cell can be
    // made.
    while (_npcIcons.size() < count) {
      Ref<engine::SceneObject> cell =
          VTRefDataBaseExtension::Instantiate<engine::SceneObject>(grid, prefab.Get());
      if (!cell) break;
      // Stored even when the cell has no table, so that the size still grows and the loop ends;
      // the loop below skips such entries.
      _npcIcons.push_back(cell->GetComponent<core::IVTRefData>());
    }
    for (size_t i = 0; i < _npcIcons.size(); ++i) {
      const Ref<core::IVTRefData>& cell = _npcIcons[i];
      if (!cell) continue;
      cell->Object().SetActive(i < count);
      if (i < count) {
        VTRefDataExtension::SetGeneralSpriteIcon(*cell, 1, icons[static_cast<int>(i)], true, false);
      }
    }
    // Comes after the cells are switched on and off, so that the grid is laid out for the ones now
    // in use.
    VTRefDataExtension::Reposition(*look, NpcIconGrid);
  }
  if (icons.Count() > 0) {
    if (eventNpcEffect) {
      eventNpcEffect->SetActive(true);
    } else if (look->Exist(EventNpcEffect)) {
      Ref<engine::SceneObject> prefabEffect = look->GetEngineElementSceneObject(EventNpcEffect);
      engine::Transform* root = GetMenuRoot();
      eventNpcEffect = prefabEffect ? VTRefDataBaseExtension::Instantiate<engine::SceneObject>(
                                          &GetTransform(), prefabEffect.Get())
                                    : nullptr;
      if (eventNpcEffect) {
        PlaceAt(*eventNpcEffect, GetTransform(), root ? root->LocalPosition() : glm::dvec3(0));
        eventNpcEffect->SetActive(true);
      }
    }
  } else if (eventNpcEffect) {
    eventNpcEffect->SetActive(false);
  }
}

void ClanFightMapItem::UpdateFirstFightAward() {
  // Unlike the other extras, the marker is rebuilt on every update, because a random reward (1011)
  // and a first-fight reward (1006) use different templates. The pointer is cleared before the
  // early returns so that none of them leaves it on a destroyed object.
  if (ffaObj) Object().Scene().Destroy(ffaObj);
  ffaObj = nullptr;
  const Ptr<messages::ClanFightPointResponse>& point = VTThriftData();
  if (!point || (point->FirstFightAwardIcon() == 0 && !point->Random_award())) return;
  core::IVTRefData* view = ViewTable();
  core::IVTRefData* look = Look();
  const int templateId = point->Random_award() ? 1011 : 1006;
  Ref<engine::SceneObject> prefab =
      view && view->Exist(templateId) ? view->GetEngineElementSceneObject(templateId) : nullptr;
  if (!prefab || !look) return;
  ffaObj = VTRefDataBaseExtension::Instantiate<engine::SceneObject>(&GetTransform(), prefab.Get());
  if (!ffaObj) return;
  engine::Transform* place =
      look->Exist(AwardPlace) ? look->GetEngineElementTransform(AwardPlace) : nullptr;
  PlaceAt(*ffaObj, GetTransform(), place ? place->LocalPosition() : glm::dvec3(0));
  ffaObj->SetActive(true);
  if (Ref<ClanFightFFAwardIcon> icon = ffaObj->GetComponent<ClanFightFFAwardIcon>()) {
    // The marker picks its icon and pulse from the point's own record, so it must be given the
    // record after it is made.
    icon->SetVTThriftData(point);
  }
}

void ClanFightMapItem::UpdateHelpTag(bool visible) {
  if (!visible) {
    if (helpObj) helpObj->Object().SetActive(false);
    return;
  }
  if (helpObj) {
    helpObj->Object().SetActive(true);
  } else if (Ref<engine::SceneObject> tag = CloneAtMenuRoot(1007)) {
    helpObj = tag->GetComponent<ClanFightHelpTag>();
  }
  // A reused tag is bound again as well, or it would keep the help time of the previous record.
  if (helpObj) helpObj->SetVTThriftData(VTThriftData());
}

// Counts a tag as showing until its disappear animation has ended, since Timeout deactivates it
// only then. A tag under an inactive parent does not count.
bool ClanFightMapItem::Showing(const Ref<ClanFightMapItemTips>& tips) {
  return tips && tips->Object().ActiveInHierarchy();
}

void ClanFightMapItem::UpdatePointTips(const std::string& format, int32_t seconds, bool npcLook) {
  // No time left hides the tag at once, without the disappear animation that a countdown running
  // out plays.
  if (seconds <= 0) {
    if (tipObj) tipObj->Object().SetActive(false);
    return;
  }
  if (!tipObj) {
    if (Ref<engine::SceneObject> clone = CloneAtMenuRoot(1003)) {
      tipObj = clone->GetComponent<ClanFightMapItemTips>();
    }
  }
  if (!tipObj) return;
  tipObj->Object().SetActive(true);
  if (Ref<core::IVTRefData> parts = tipObj->RefData()) {
    // Set on each update, not just on creation: the same tag serves both looks in turn.
    VTRefDataBaseExtension::SetVisible(*parts, ClanFightMapItemTips::NpcLook, npcLook);
  }
  tipObj->SetData(format, seconds);
}

// The cool-down has a tag of its own, apart from `tipObj`, because _OnFunction treats the two
// differently: under this one a tap still reaches the first-fight reward.
void ClanFightMapItem::UpdateCDTime(const std::string& format, int32_t seconds) {
  if (seconds <= 0) {
    if (cdObj) cdObj->Object().SetActive(false);
    return;
  }
  if (!cdObj) {
    if (Ref<engine::SceneObject> clone = CloneAtMenuRoot(1005)) {
      cdObj = clone->GetComponent<ClanFightMapItemTips>();
    }
  }
  if (!cdObj) return;
  cdObj->Object().SetActive(true);
  cdObj->SetData(format, seconds);
}

void ClanFightMapItem::checkFightTag() {
  const Ptr<messages::ClanFightPointResponse>& point = VTThriftData();
  if (!point) return;
  Map<int32_t, int32_t> tags = app::ConstDict::Instance()->GetI32Dict(kFightTagClans);
  // The dictionary maps a point to the clan it matters to. With an entry 7 to 2, players of clan 2
  // see the tag on point 7 while another clan holds it, and it goes once clan 2 does. For other
  // points and other players the tag is not touched.
  if (!tags || !tags.ContainsKey(point->Point_id())) return;
  const int32_t clan = tags.Get(point->Point_id());
  if (clan != state::PlayerMgr::Instance()->GetAttributeI32(PlayerAttribute::clan)) return;
  UpdateFightTag(point->Clan_id() != clan);
}

void ClanFightMapItem::OnFunction() {
  if (BelowLevelGate()) {
    return FloatingHint(app::ConstDict::Instance()->Get(kLevelHint), kLevelHintIndex);
  }
  _OnFunction(TapKey);
}

void ClanFightMapItem::BindButtonCallBack(Callback<void(Ref<ClanFightMapItem>)> action) {
  OnClickThis = std::move(action);
}

void ClanFightMapItem::TilePress() {
  // Both are required: the point must be set to respond, and someone must have bound a callback.
  if (CanResponse && OnClickThis) OnClickThis(Ref<ClanFightMapItem>(this));
}

void ClanFightMapItem::_OnFunction(int keyEvent) {
  // The order of these two checks matters: the battle countdown swallows every key, even when a
  // cool-down is showing as well.
  if (Showing(tipObj)) return;
  const Ptr<messages::ClanFightPointResponse>& point = VTThriftData();
  if (Showing(cdObj)) {
    if (keyEvent == TapKey && point)
      ClanFightCtrl::Instance()->OnFirstFightAward(point->Point_id());
    return;
  }
  if (!point) return;
  // Copied to locals because the screens below load later: their callbacks capture the values,
  // while `point` refers to the item's record, which may have been replaced by then.
  const int32_t pointId = point->Point_id();
  const int32_t clanId = point->Clan_id();
  Ptr<ClanFightCtrl> ctrl = ClanFightCtrl::Instance();
  auto constants = app::ConstDict::Instance();
  bool hideMenu = true;
  switch (keyEvent) {
    case TapKey:
      // A tap either opens the menu itself or leads elsewhere, so the closing step at the end must
      // not undo it. Dungeons come first, then a reward ready to claim, and the menu is what
      // remains.
      hideMenu = false;
      if (point->PointType() == DungeonPoint) {
        if (clanId == state::PlayerMgr::Instance()->GetAttributeI32(PlayerAttribute::clan)) {
          ctrl->OpenClanDungeonView();
        } else {
          resources::DialogMgr::Instance()->OpenMessage(constants->Get(kForeignDungeonText), true,
                                                        resources::DialogMgr::kMessageDialog,
                                                        kMessagePriority);
        }
      } else if (point->FirstFightAwardIcon() != 0 && point->IsCanReceiveAward()) {
        ctrl->OnFirstFightAward(pointId);
      } else if (Parent) {
        Parent->ShowMenu(*this);
      }
      break;
    case EnterKey:
      // A base camp cannot be entered, nor any point while the controller forbids fighting. The
      // menu then stays open so that another choice can be made.
      if (point->PointType() == BaseCampPoint || !ctrl->IsCanFight(true)) {
        hideMenu = false;
        break;
      }
      ctrl->OnEnterPoint(pointId, clanId);
      break;
    case MarkKey: ctrl->OnMarkPoint(pointId); break;
    case FirstFightAwardKey: ctrl->OnFirstFightAward(pointId); break;
    case OfficersKey:
      LoadFightScreen(
          app::SceneIds::kStrongholdOfficers,
          Unbound<void(Ref<ui::IVTSceneViewer>)>([pointId](Ref<ui::IVTSceneViewer> screen) {
            if (auto officers = RefCast<IClanStrongholdOfficerView>(screen))
              officers->Init(pointId);
          }));
      break;
    case GotoKey: {
      // A goto is JSON: only its "{0}" is the point, its other braces stay.
      std::string command = constants->Get(kPointGoto);
      const std::string id = std::to_string(pointId);
      // The search resumes after the inserted id, not at it, so the new text is not scanned again.
      // For point 12, each "{0}" becomes "12" and the search moves on two characters.
      for (size_t at = command.find("{0}"); at != std::string::npos;
           at = command.find("{0}", at + id.size())) {
        command.replace(at, 3, id);
      }
      RunFightGoto(command);
      break;
    }
    case ForcesKey:
      LoadFightScreen(
          app::SceneIds::kClanForces,
          Unbound<void(Ref<ui::IVTSceneViewer>)>([clanId](Ref<ui::IVTSceneViewer> screen) {
            if (auto forces = RefCast<IClanFightClanNewView>(screen)) {
              // The clan and button are set before the request goes out, so that the screen
              // already knows its selection when the answer comes. The buildings screen below
              // keeps the same order.
              forces->SetSelectForceId(clanId);
              forces->SetClickBtnId(kForcesButton);
            }
            net::RequestFactory::SendVTQ_ClanFightNewRequest(ForcesListReq, 0, 0, 0, false);
          }));
      break;
    case BuildingsKey:
      LoadFightScreen(
          app::SceneIds::kClanCityConstruct,
          Unbound<void(Ref<ui::IVTSceneViewer>)>([pointId, name = point->PointName().Str()](
                                                     Ref<ui::IVTSceneViewer> screen) {
            if (auto buildings = RefCast<IClanCityConstructView>(screen)) {
              buildings->SetPointId(pointId);
              buildings->SetPointName(name);
            }
            net::RequestFactory::SendVTQ_ClanBuildingRequest(kBuildingsReq, pointId, 0, nullptr, 0);
          }));
      break;
    default: hideMenu = false; break;
  }
  // Reached by the keys that led somewhere; a tap, a refused entry or an unknown key leaves the
  // menu as it was.
  if (hideMenu && Parent) Parent->HideMenu();
}

// ---- NPC point ----

void ClanFightMapNpcItem::_OnAwake() {
  ClanFightMapItem::_OnAwake();
  // `_parentRefData` holds the item's own table, in which the two sub-looks are found; Look() may
  // return one of the sub-looks instead. _OnInit fills it too, in case it is still empty there.
  if (!_parentRefData) _parentRefData = RefData();
}

// Until _OnInit has chosen a sub-look this is the item's own table; from then on the base class
// draws on the chosen one.
core::IVTRefData* ClanFightMapNpcItem::Look() {
  return look_ ? look_.Get() : RefData().Get();
}

engine::Transform* ClanFightMapNpcItem::GetMenuRoot() {
  return &GetTransform();
}

// The item's object can be active with nothing to see, so what counts is whether either sub-look
// is visible.
bool ClanFightMapNpcItem::IsShow() {
  return _parentRefData && (VTRefDataBaseExtension::GetVisible(*_parentRefData, SubLook1, true) ||
                            VTRefDataBaseExtension::GetVisible(*_parentRefData, SubLook2, true));
}

int ClanFightMapNpcItem::Stage(float share) {
  if (share < 1.0f / 3.0f) return 1;
  if (share < 2.0f / 3.0f) return 2;
  return 3;
}

// Expects `_parentRefData` to be set, which _OnInit checks before calling. The animation object is
// made once from the template and filed under ChangeAnimation, so later changes reuse it.
void ClanFightMapNpcItem::PlayChange() {
  Ref<engine::SceneObject> change =
      _parentRefData->Exist(ChangeAnimation)
          ? _parentRefData->GetEngineElementSceneObject(ChangeAnimation)
          : nullptr;
  if (!change && _parentRefData->Exist(ChangeTemplate)) {
    Ref<engine::SceneObject> prefab = _parentRefData->GetEngineElementSceneObject(ChangeTemplate);
    change = prefab ? VTRefDataBaseExtension::Instantiate<engine::SceneObject>(&GetTransform(),
                                                                               prefab.Get())
                    : nullptr;
    if (change) _parentRefData->SetElement(ChangeAnimation, engine::Value(change));
  }
  if (!change) return;
  change->SetActive(true);
  Ref<core::IVTRefData> parts = change->GetComponent<core::IVTRefData>();
  if (!parts) return;
  VTRefDataExtension::SetText(
      *parts, ChangeCaption,
      app::ConstDict::Instance()->GetStringDictValue(kChangeCaptions, kChangeCaptionKey).Str());
  // The sub-looks are swapped when the animation ends; until then the holding look stays as it
  // was.
  Play(*parts, ChangeGroup, Bind(this, [this, change] {
    VTRefDataBaseExtension::SetVisible(*_parentRefData, SubLook2, false);
    VTRefDataBaseExtension::SetVisible(*_parentRefData, SubLook1, true);
    if (change) change->SetActive(false);
  }));
}

void ClanFightMapNpcItem::_OnInit() {
  if (!_parentRefData) _parentRefData = RefData();
  const Ptr<messages::ClanFightPointResponse>& point = VTThriftData();
  if (!_parentRefData || !point) return;
  core::IVTRefData& own = *_parentRefData;
  // The change template belongs to the map view. It is copied once into the item's own table,
  // where PlayChange looks for it.
  if (!own.Exist(ChangeTemplate)) {
    if (core::IVTRefData* view = ViewTable()) {
      if (const engine::Value* value = view->GetElement(ChangeTemplate)) {
        own.SetElement(ChangeTemplate, *value);
      }
    }
  }
  const int8_t state = point->Forces_state();
  auto subLook = [&own](int id) {
    return own.Exist(id) ? own.GetEngineElement<core::IVTRefData>(id) : nullptr;
  };
  // Clamped so that a degree outside the scale cannot push the slider past its ends or upset the
  // stage.
  const float share =
      std::clamp(static_cast<float>(point->Forces_degree()) / kDegreeScale, 0.0f, 1.0f);
  if (state == ForcesHolding) {
    look_ = subLook(SubLook2);
    std::string threshold = app::ConstDict::Instance()->Get(kNpcShowDegree);
    int32_t showDegree = kDefaultShowDegree;
    if (!threshold.empty())
      showDegree = static_cast<int32_t>(std::strtol(threshold.c_str(), nullptr, 10));
    // Holding forces are shown only from a certain degree on, which comes from the dictionary or,
    // when that text is empty, from the default. Below it both sub-looks are hidden.
    VTRefDataBaseExtension::SetVisible(own, SubLook2, point->Forces_degree() >= showDegree);
    VTRefDataBaseExtension::SetVisible(own, SubLook1, false);
    if (point->__isset.forces_degree && look_) {
      VTRefDataExtension::SetSliderValue(*look_, ProgressSlider, share);
    }
  } else if (state == ForcesMarching) {
    // The change is played only when an earlier state is known and it was not marching. A point
    // first drawn while marching, or still marching, goes straight to the marching look.
    if (_stateCode && *_stateCode != ForcesMarching) {
      PlayChange();
    } else {
      VTRefDataBaseExtension::SetVisible(own, SubLook2, false);
      VTRefDataBaseExtension::SetVisible(own, SubLook1, true);
    }
    // Chosen even while the change animation still shows the other look, so that the marching look
    // is already filled in when it appears.
    look_ = subLook(SubLook1);
    if (point->__isset.forces_degree && look_) {
      const int stage = Stage(share);
      for (int mark = 1; mark <= 3; ++mark) {
        // One mark is lit at a time: a share of 0.5 is stage 2, so only FirstStageMark + 1 is
        // visible.
        VTRefDataBaseExtension::SetVisible(*look_, FirstStageMark + mark - 1, mark == stage);
      }
      VTRefDataExtension::SetSliderValue(*look_, ProgressSlider, share);
      // A full bar blinks.
      VTRefDataExtension::StartTween(*look_, ProgressSlider, share >= 1.0f, true);
    }
  } else {
    // In any other state the point shows nothing. `look_` keeps its last value, but IsShow is
    // false, so the base drawing below is skipped.
    VTRefDataBaseExtension::SetVisible(own, SubLook1, false);
    VTRefDataBaseExtension::SetVisible(own, SubLook2, false);
  }
  // Must follow the branches above, which compare the new state with the one stored by the
  // previous drawing.
  _stateCode = state;
  if (look_) VTRefDataExtension::SetText(*look_, NameLabel, point->PointName().Str());
  // The base draws through Look(), so `look_` and the visibility of the sub-looks have to be
  // settled first.
  if (IsShow()) ClanFightMapItem::_OnInit();
}

// All keys act alike here, as an NPC point has no menu. The checks run from the player to the
// point: level, a fight already under way, then forces that are still holding; the first that
// applies gives its hint and ends the call.
void ClanFightMapNpcItem::_OnFunction(int keyEvent) {
  (void)keyEvent;
  auto constants = app::ConstDict::Instance();
  if (BelowLevelGate()) return FloatingHint(constants->Get(kLevelHint), kLevelHintIndex);
  const Ptr<messages::ClanFightPointResponse>& point = VTThriftData();
  if (!point) return;
  if (!ClanFightCtrl::Instance()->FightState.Empty())
    return FloatingHint(constants->Get(kFightingNpcHint), 0);
  if (point->Forces_state() == ForcesHolding) {
    return FloatingHint(Format(constants->Get(kHeldNpcHint), point->PointName().Str()), 0);
  }
  LoadFightScreen(app::SceneIds::kClanNpcLevel,
                  Unbound<void(Ref<ui::IVTSceneViewer>)>([point](Ref<ui::IVTSceneViewer> screen) {
                    // The lambda holds its own pointer to the record, so the level screen gets the
                    // one that was tapped even if the item is given another during the load.
                    if (auto level = RefCast<IClanNpcLevelView>(screen)) level->Init(point);
                    net::RequestFactory::SendVTQ_ClanFightNewRequest(NpcLevelReq, 0, 0,
                                                                     point->Clan_id(), false);
                  }));
}

void ClanFightMapItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ClanFightMapItemTips>();
  registry.Register<ClanFightFlagItem>();
  registry.Register<ClanFightHelpTag>();
  registry.Register<ClanFightMapItem>([](engine::ComponentDescriber<ClanFightMapItem>& d) {
    // The handlers are registered under these strings, apart from the C++ names, so renaming a
    // method must leave its string alone.
    d.Method("OnFunction", &ClanFightMapItem::OnFunction);
    d.Method("TilePress", &ClanFightMapItem::TilePress);
  });
  registry.Register<ClanFightMapNpcItem>([](engine::ComponentDescriber<ClanFightMapNpcItem>& d) {
    // The inherited OnFunction ends in the virtual _OnFunction, so a tap registered here reaches
    // the NPC version.
    d.Method("OnFunction", &ClanFightMapNpcItem::OnFunction);
  });
}

}  // namespace vt::clan_fight
