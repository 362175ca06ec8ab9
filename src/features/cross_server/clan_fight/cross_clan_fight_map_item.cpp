/*
 * Draws one point of the siege map from its server record: name, holder's banner and colours,
 * occupation bars, light, and portraits of the player's own troops added to it. _OnInit redraws
 * the point from the record and passes its colour on to the map in Parent. Widgets are reached
 * through Node(), whose table can be swapped for another, and a missing table makes the drawing
 * steps return without effect. Taps arrive at _OnFunction with a key that picks between menu,
 * entering, marking and the toggle callback.
 */
#include "features/cross_server/clan_fight/cross_clan_fight_map_item.h"

#include "app/config/const_dict.h"
#include "app/helpers/color_dict.h"
#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "features/clan_fight/controller/clan_fight_kinds.h"
#include "features/cross_server/clan_fight/cross_clan_fight_ctrl.h"
#include "features/cross_server/clan_fight/cross_clan_fight_map_view.h"
#include "features/cross_server/clan_fight/cross_clan_fight_requests.h"
#include "features/cross_server/clan_fight/cross_clan_fight_troop_item.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/core/ui_widget.h"
#include "ui/toolkit/text/ui_label.h"
#include "ui/toolkit/tween/n_tween.h"

namespace vt::cross_server {
namespace {

using core::VTRefDataBaseExtension;
using ui::VTRefDataExtension;

constexpr glm::vec4 kWhite{1, 1, 1, 1};

float Share(int32_t value, int32_t full) {
  // A point without a full value shows empty bars.
  return full > 0 ? static_cast<float>(value) / static_cast<float>(full) : 0.0f;
}

}  // namespace

// A table set by ChangeCRefNode takes precedence over the item's own, so drawing code must come
// here instead of calling RefData directly.
Ref<core::IVTRefData> CrossClanFightMapItem::Node() {
  return node_ ? node_ : RefData();
}

// The new table's widgets start in whatever state their template left them, so the hiding in
// ManualStart is repeated on them; the record is not drawn again here.
void CrossClanFightMapItem::ChangeCRefNode(const Ref<core::IVTRefData>& refData) {
  node_ = refData;
  ManualStart();
}

void CrossClanFightMapItem::ManualStart() {
  Ref<core::IVTRefData> table = Node();
  if (!table) return;
  VTRefDataBaseExtension::SetVisible(*table, Banner, false);
  VTRefDataBaseExtension::SetVisible(*table, NameLabel, false);
  VTRefDataBaseExtension::SetVisible(*table, SmallIcon, false);
  VTRefDataBaseExtension::SetVisible(*table, PortraitArea, false);
  SetPointNameColor(kWhite);
}

void CrossClanFightMapItem::SetPointNameColor(const glm::vec4& color) {
  Ref<core::IVTRefData> table = Node();
  if (!table || !table->Exist(NameLabel)) return;
  if (auto label = table->GetEngineElement<ui::UILabel>(NameLabel)) {
    label->SetEffectStyle(ui::UILabel::Effect::None);
  }
  VTRefDataExtension::SetColor(*table, NameLabel, color);
  if (auto object = table->GetEngineElementSceneObject(NameLabel)) {
    if (auto sprite = object->GetComponentInChildren<ui::UISprite>(true)) sprite->SetColor(color);
  }
}

void CrossClanFightMapItem::SetPointNameColor(const Ref<ui::UILabel>& lbl,
                                              const Ref<ui::UISprite>& sp2,
                                              const glm::vec4& color) {
  if (lbl) lbl->SetColor(color);
  if (sp2) sp2->SetColor(color);
}

void CrossClanFightMapItem::SetFunctionId(int32_t functionId) {
  Ref<core::IVTRefData> table = Node();
  if (!table) return;
  // The point's button: the sprite's own, or the tap area laid over a sprite that has none.
  auto object =
      table->Exist(PointSprite) ? table->GetEngineElementSceneObject(PointSprite) : nullptr;
  // A sprite without an event trigger cannot take the tap itself, so the function goes to TapArea;
  // a table with no PointSprite ends up there too.
  const bool ownButton = object && object->GetComponent<ui::VTUIEventTrigger>();
  VTRefDataExtension::SetButtonFunction(*table, ownButton ? PointSprite : TapArea, functionId);
}

void CrossClanFightMapItem::UpdateAlliance() {
  const Ptr<messages::PointResponse>& point = VTThriftData();
  Ref<core::IVTRefData> table = Node();
  if (!point || !table) return;
  // The relation is the holder's side against the player's, as everywhere in this fight.
  glm::vec4 colour = app::ColorDict::GetColor(
      clan_fight::kRelationColours, CrossClanFightCtrl::Instance()->GetClanType(point->Clan_id()));
  colour.a = 1;
  VTRefDataExtension::SetColor(*table, NameLabel, colour);
}

void CrossClanFightMapItem::SetClan(int32_t clanId) {
  Ref<core::IVTRefData> table = Node();
  if (!table) return;
  // A point nobody holds has no banner to show.
  const int32_t banner = app::ConstDict::Instance()->GetI32DictValue(kBanners, clanId, 0);
  // The lookup gives 0 for a clan id missing from kBanners, and 0 hides the banner instead of
  // naming a sprite.
  VTRefDataBaseExtension::SetVisible(*table, Banner, banner != 0);
  if (banner != 0) VTRefDataExtension::SetSpriteName(*table, Banner, banner);
}

// Clan id 1 is the attacking side and 2 the defending one. For an attacking player 1 gets his own
// colour and 2 the other's; for a defender the two swap, and another id, such as 0, stays white.
glm::vec4 CrossClanFightMapItem::SideColour(int32_t clanId) const {
  const bool attacker = CrossClanFightCtrl::Instance()->IsAttacker();
  if (clanId == 1)
    return attacker ? app::Utils::GetMineNameColor() : app::Utils::GetOtherNameColor();
  if (clanId == 2)
    return attacker ? app::Utils::GetOtherNameColor() : app::Utils::GetMineNameColor();
  return kWhite;
}

void CrossClanFightMapItem::_OnInit() {
  const Ptr<messages::PointResponse>& point = VTThriftData();
  Ref<core::IVTRefData> table = Node();
  if (!point || !table) return;
  auto ctrl = CrossClanFightCtrl::Instance();
  VTRefDataBaseExtension::SetVisible(*table, NameLabel, true);
  glm::vec4 colour = kWhite;
  if (point->__isset.pointIcon)
    VTRefDataExtension::SetSpriteName(*table, PointSprite, point->PointIcon());
  if (point->__isset.small_map_icon) {
    VTRefDataExtension::SetSpriteName(*table, SmallIcon, point->Small_map_icon());
  }
  // A point that changed hands redraws the mini-map's lines; the first drawing does not.
  if (_clanId != 0 && _clanId != point->Clan_id() && Parent) Parent->UpdateSmallMapLine();
  // Stored after the comparison above, which needs the previous holder; earlier, the two ids would
  // be equal and the lines would not be redrawn.
  _clanId = point->Clan_id();
  SetClan(point->Clan_id());
  const bool lit =
      point->Connet() && (point->PointType() == LightPoint3 || point->PointType() == LightPoint4);
  ShowLight(lit);
  if (table->Exist(PointSprite)) {
    // Names are the server's, shown as they are.
    VTRefDataExtension::SetText(*table, NameLabel, point->PointName().Str());
    // The same colour later tints the small icon and goes to the map; a table without PointSprite
    // leaves it white.
    colour = SideColour(point->Clan_id());
    SetPointNameColor(colour);
  }
  UpdateFireState(point->FireEffect());
  UpdateMassState(point->Mass());
  if (point->PointType() != MonsterPoint) {
    VTRefDataBaseExtension::SetVisible(*table, StateMark, point->State() == 1);
    // The bars follow the player's side, not the point's holder, so one colouring serves the later
    // redraws.
    if (!isProgressInit) {
      const glm::vec4 mine = app::Utils::GetMineNameColor();
      const glm::vec4 other = app::Utils::GetOtherNameColor();
      SetBarColour(*table, AttackBar, ctrl->IsAttacker() ? mine : other);
      SetBarColour(*table, DefendBar, ctrl->IsAttacker() ? other : mine);
      isProgressInit = true;
    }
    // Both bars are measured against the same maximum: with 50 of 200 taken by the attackers and
    // 100 by the defenders they run to 0.25 and 0.5.
    VTRefDataExtension::SetSliderValue(*table, AttackBar,
                                       Share(point->AttackOccupyValue(), point->MaxOccupyValue()),
                                       true, kBarTween);
    VTRefDataExtension::SetSliderValue(*table, DefendBar,
                                       Share(point->DefendOccupyValue(), point->MaxOccupyValue()),
                                       true, kBarTween);
  }
  VTRefDataExtension::SetColor(*table, SmallIcon, colour);
  if (Parent) Parent->UpdateSmallMapItemPoint(point, colour);
}

// Needs a record, since the holder's id is read without a check; _OnInit, which calls this, has
// already made sure of one.
void CrossClanFightMapItem::ShowLight(bool needed) {
  const bool shown = clan_fight::ShowOnDemand(_light, needed, [this]() -> Ref<engine::SceneObject> {
    Ref<core::IVTRefData> table = Node();
    if (!table || !table->Exist(LightTemplate)) return nullptr;
    return VTRefDataBaseExtension::Instantiate(*table, &Object().GetTransform(), LightTemplate);
  });
  if (!shown) return;
  const bool own = CrossClanFightCtrl::Instance()->SelfClanId() == VTThriftData()->Clan_id();
  if (auto glow = _light->GetComponentInChildren<ui::UISprite>(true)) {
    glow->SetColor(own ? app::Utils::GetMineNameColor() : app::Utils::GetOtherNameColor());
  }
}

// The template comes from the map's table, not the point's, while the copy hangs under this point.
// It is then moved to the sprite's position; without a PointSprite it stays where it was created.
Ref<engine::SceneObject> CrossClanFightMapItem::CloneEffect(int templateId) {
  if (!Parent || !Parent->RefData()) return nullptr;
  Ref<engine::SceneObject> made =
      VTRefDataBaseExtension::Instantiate(*Parent->RefData(), &Object().GetTransform(), templateId);
  Ref<core::IVTRefData> table = Node();
  if (made && table && table->Exist(PointSprite)) {
    made->GetTransform().SetLocalPosition(
        VTRefDataBaseExtension::GetPosition(*table, PointSprite, true));
  }
  return made;
}

Ref<ui::nTweenNodeList> CrossClanFightMapItem::GetPath(int32_t toPointId) const {
  if (!VTThriftData()) return nullptr;
  auto found = paths_.find(PathId(VTThriftData()->Point_id(), toPointId));
  return found == paths_.end() ? nullptr : found->second;
}

Ref<ui::nTweenNodeList> CrossClanFightMapItem::GetLinePath(int32_t toPointId,
                                                           int32_t& lineId) const {
  // The id is filled in even when no path is stored for it, so a caller must check the returned
  // path as well.
  lineId = VTThriftData() ? PathId(VTThriftData()->Point_id(), toPointId) : 0;
  return GetPath(toPointId);
}

void CrossClanFightMapItem::SetLinePathNode(const std::vector<Ref<ui::nTweenNodeList>>& paths) {
  const int32_t own = CPointId();
  for (const auto& path : paths) {
    // A path id carries its starting point in the digits above the last three: point 5 has the own
    // number 105, so 105007 / 1000 = 105 is kept and 106007 is passed over. A repeated id replaces
    // the earlier path.
    if (path && path->pathId / 1000 == own) paths_[path->pathId] = path;
  }
}

// The number path ids start with: the point's id plus 100, or 0 while no record is bound.
int32_t CrossClanFightMapItem::CPointId() const {
  return VTThriftData() ? VTThriftData()->Point_id() + 100 : 0;
}

void CrossClanFightMapItem::OnFunction() {
  _OnFunction(TapKey);
}

void CrossClanFightMapItem::_OnFunction(int keyEvent) {
  const Ptr<messages::PointResponse>& point = VTThriftData();
  if (!point) return;
  auto ctrl = CrossClanFightCtrl::Instance();
  switch (keyEvent) {
    case TapKey:
      if (Parent) Parent->ShowMenu(*this);
      return;
    case EnterKey:
      // The map, when there is one, opens the battle itself; a point without a map goes straight
      // to the controller.
      if (Parent) return Parent->OpenPointBattle(point->Point_id());
      return ctrl->OnEnterPoint(point->Point_id());
    case MarkKey:
      ctrl->OnMarkPoint(point->Point_id());
      if (Parent) Parent->HideMenu();
      return;
    case SendKey:
      if (Parent) Parent->HideMenu();
      if (OnTogglePoint) OnTogglePoint(point->Point_id());
      return;
    default: break;
  }
}

Ref<engine::Transform> CrossClanFightMapItem::GetMenuRoot() {
  Ref<core::IVTRefData> table = Node();
  if (!table || !table->Exist(PointSprite)) return Ref<engine::Transform>(&Object().GetTransform());
  return Ref<engine::Transform>(table->GetEngineElementTransform(PointSprite));
}

// Keeps one portrait per troop, matched by InstanceId: a troop already shown gets its record and
// picture refreshed in place, a new one gets a portrait in the grid. Troops that are not the
// player's own are ignored.
void CrossClanFightMapItem::AddGeneralPoto(const Ptr<messages::TroopsResponse>& troop) {
  if (!troop || !CrossClanFightCtrl::IsOwn(*troop)) return;
  Ref<core::IVTRefData> table = Node();
  if (!table) return;
  for (TroopData& shown : _poto) {
    if (shown.Data && shown.Data->InstanceId() == troop->InstanceId()) {
      shown.Data = troop;
      if (shown.Icon) {
        if (auto portrait = shown.Icon->GetComponent<core::IVTRefData>()) {
          ShowTroopPortrait(*portrait, 1, troop->Icon(), true);
        }
      }
      return;
    }
  }
  if (!table->Exist(PortraitGrid) || !table->Exist(PortraitTemplate)) return;
  Ref<engine::SceneObject> icon = VTRefDataBaseExtension::Instantiate(
      *table, table->GetEngineElementTransform(PortraitGrid), PortraitTemplate);
  if (!icon) return;
  icon->SetActive(true);
  if (auto portrait = icon->GetComponent<core::IVTRefData>()) {
    ShowTroopPortrait(*portrait, 1, troop->Icon(), true);
  }
  // Recorded before the layout, because RepositionPortraits shows the area according to whether
  // _poto is empty.
  _poto.push_back({icon, troop});
  RepositionPortraits();
}

bool CrossClanFightMapItem::RemovePortrait(int32_t instanceId) {
  for (auto it = _poto.begin(); it != _poto.end(); ++it) {
    if (!it->Data || it->Data->InstanceId() != instanceId) continue;
    // Destroyed at once, so the grid laid out below no longer counts it.
    if (it->Icon) Object().Scene().DestroyImmediate(it->Icon);
    _poto.erase(it);
    RepositionPortraits();
    return true;
  }
  return false;
}

void CrossClanFightMapItem::RepositionPortraits() {
  Ref<core::IVTRefData> table = Node();
  if (!table) return;
  VTRefDataBaseExtension::SetVisible(*table, PortraitArea, !_poto.empty());
  VTRefDataExtension::Reposition(*table, PortraitGrid, true, true);
}

void CrossClanFightMapItem::RemoveGeneralPoto(const Ptr<messages::TroopsResponse>& troop) {
  if (troop && CrossClanFightCtrl::IsOwn(*troop)) RemovePortrait(troop->InstanceId());
}

// Tells whether a portrait was in fact removed; false also covers a null troop and somebody
// else's.
bool CrossClanFightMapItem::TroopPotoDelete(const Ptr<messages::TroopsResponse>& troop) {
  return troop && CrossClanFightCtrl::IsOwn(*troop) && RemovePortrait(troop->InstanceId());
}

// Works from the id alone; ownership was checked when AddGeneralPoto let the troop in.
void CrossClanFightMapItem::TroopPotoDelete(int32_t instanceId) {
  RemovePortrait(instanceId);
}

// Swaps the two forms of the point: the small icon for true, the big node for false, so one is
// hidden as the other appears.
void CrossClanFightMapItem::ShowBigNode(bool isSmall) {
  Ref<core::IVTRefData> table = Node();
  if (!table) return;
  VTRefDataBaseExtension::SetVisible(*table, SmallIcon, isSmall);
  VTRefDataBaseExtension::SetVisible(*table, BigNode, !isSmall);
}

void CrossClanFightMapItem::HideNode() {
  Ref<core::IVTRefData> table = Node();
  if (!table) return;
  VTRefDataBaseExtension::SetVisible(*table, SmallIcon, false);
  VTRefDataBaseExtension::SetVisible(*table, BigNode, false);
}

void CrossClanFightMapItemTips::Describe(engine::ComponentRegistry& registry) {
  registry.Register<CrossClanFightMapItemTips>();
}

void CrossClanFightMapItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<CrossClanFightMapItem>(
      [](engine::ComponentDescriber<CrossClanFightMapItem>& d) {
        // Registered under its name, and acts as a tap with TapKey.
        d.Method("OnFunction", &CrossClanFightMapItem::OnFunction);
      });
}

}  // namespace vt::cross_server
