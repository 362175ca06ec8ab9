/*
 * Fills and runs the menu that opens over one point of the clan fight map. SetParent hangs the
 * menu on the point's map item, binds the point's record, starts following its updates and picks
 * the buttons; _OnInit and OnHpSlider turn the bound record into texts, counts, portrait and
 * rewards. Update watches the map view's zoom and rescales the menu against it. The grey look of a
 * button goes through SetGray, which remembers the original label colours in grayDict. _OnDisable
 * ends the following that SetParent began, so a menu shown again needs SetParent once more.
 */
#include "features/clan_fight/map/clan_fight_point_menu.h"

#include "app/config/const_dict.h"
#include "app/events/event_param.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/time/clock.h"
#include "features/clan_fight/controller/clan_fight_ctrl.h"
#include "features/clan_fight/controller/clan_fight_portraits.h"
#include "features/clan_fight/map/clan_fight_map_item.h"
#include "features/clan_fight/map/clan_fight_map_view.h"
#include "protocol/item/resource.h"
#include "protocol/session/player_attribute.h"
#include "state/player_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/items/resource_prefab_control.h"
#include "ui/framework/components/view_utils.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/core/vt_pral_utils.h"

namespace vt::clan_fight {
namespace {

using core::VTRefDataBaseExtension;
using messages::PlayerAttribute;
using ui::VTRefDataExtension;

// Constant entry holding a list of captions; EnterText gives the index into it.
constexpr int32_t kEnterTexts = 22810;
// The level from which the player's clan's points offer their officers on the menu.
constexpr int32_t kOfficersLevel = 10418;
// Handed to GetI32 as the fallback for kOfficersLevel.
constexpr int32_t kDefaultOfficersLevel = 37;
// A pattern filled with a count and its maximum, shared by the NPC strength and the officials.
constexpr int32_t kCountOfMax = 1005;
constexpr int32_t kNoLeaderText = 21415;
constexpr int32_t kLeaderText = 22741;
// Tested against clan ids and, for OwnPointButton, against point ids as well, so a new value moves
// both tests.
constexpr int32_t kClanLimit = 3;
constexpr float kRewardScale = 0.7f;
// Compared with a squared length in Update: 1e-10 stands for a zoom change of about 0.00001.
constexpr float kZoomEpsilon = 1e-10f;
enum EnterText { AttackText = 0, GatherText = 1 };
// The guide's anchors on the menu's buttons.
constexpr int32_t kFunctionBase = 680704000;

int32_t Attribute(PlayerAttribute type) {
  return state::PlayerMgr::Instance()->GetAttributeI32(type);
}

}  // namespace

void ClanFightPointMenu::SpriteGrayItem::SetGray(bool gray) {
  if (widget) ui::VTPralUtils::SetSpriteGray(widget, gray, false);
}

// Grey forces an outline even on a label that had none, so the way back has to restore the effect
// style and effect colour along with the text colour.
void ClanFightPointMenu::LabelGrayItem::SetGray(bool gray) {
  if (!widget) return;
  if (gray) {
    widget->SetEffectStyle(ui::UILabel::Effect::Outline);
    widget->SetEffectColor(effectGrayColor);
    widget->SetColor(grayColor);
  } else {
    widget->SetColor(cacheColor);
    widget->SetEffectStyle(cacheEffectStyle);
    widget->SetEffectColor(cacheEffectColor);
  }
}

// Linear counterweight to the zoom: at 0.8 the menu is scaled to 1.2, at 1 to 1. Above 1 it stays
// at 1; only x decides that, while the result is worked out per axis.
glm::vec3 ClanFightPointMenu::ScaleFor(const glm::vec3& zoom) {
  if (1 - zoom.x < 0) return glm::vec3(1);
  return glm::vec3(2) - zoom;
}

void ClanFightPointMenu::SetParent(ClanFightMapItem& item) {
  // Set before the record is checked, so keys reach this item even when it has no record and the
  // rest is skipped.
  Parent = Ref<ClanFightMapItem>(&item);
  const Ptr<messages::ClanFightPointResponse>& point = item.VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!point || !table) return;
  // Must be set before FollowPoint, because OnUpdatePoint takes only records whose id equals
  // pointId.
  pointId = point->Point_id();
  const int32_t ownClan = Attribute(PlayerAttribute::clan);
  const int32_t clan = point->Clan_id();
  const bool own = clan == ownClan;
  // Needs three things at once: a clan id of at most 3, the player's own clan, and the record's
  // garrison flag.
  VTRefDataBaseExtension::SetVisible(*table, GarrisonButton,
                                     clan <= kClanLimit && own && point->Garrison());
  VTRefDataBaseExtension::SetVisible(*table, ForcesButton, clan > kClanLimit);
  // Read before reparenting, so the menu keeps its own depth; x and y come from the item's menu
  // root, or are 0 when it has none.
  const double depth = GetTransform().LocalPosition().z;
  GetTransform().SetParent(&item.GetTransform(), false);
  Object().SetLayer(item.Object().Layer());
  // glm takes w first, so this is the identity rotation.
  GetTransform().SetLocalRotation(glm::quat(1, 0, 0, 0));
  GetTransform().SetLocalScale(glm::vec3(1));
  engine::Transform* root = item.GetMenuRoot();
  const glm::dvec3 at = root ? root->LocalPosition() : glm::dvec3(0);
  GetTransform().SetLocalPosition(glm::dvec3(at.x, at.y, depth));
  // The scale was just reset to 1 while the zoom may be the same as before; without this flag
  // Update would see no change and leave the menu unscaled.
  _needUpdate = true;
  SetVTThriftData(point);
  ClanFightCtrl::Instance()->OnOpenPointMenu(pointId);
  FollowPoint();
  auto constants = app::ConstDict::Instance();
  // A base camp shows the attack caption on a greyed, disabled button. The other branch has to
  // undo the grey, since the same menu may have stood over a base camp before.
  if (point->PointType() == BaseCampPoint) {
    VTRefDataExtension::SetEventTrigger(
        *table, EnterButton, ui::VTUITriggerState::Normal,
        constants->GetStringListValue(kEnterTexts, AttackText).Str());
    SetGray(EnterButton, true);
    SetGray(EnterPlate, true);
  } else {
    VTRefDataExtension::SetEventTrigger(
        *table, EnterButton, ui::VTUITriggerState::Normal,
        constants->GetStringListValue(kEnterTexts, point->Mass() ? GatherText : AttackText).Str());
    SetGray(EnterButton, false);
    SetGray(EnterPlate, false);
  }
  // These start hidden, so a point of another clan offers none of the three, whatever the menu
  // showed before.
  for (int hidden : {OfficersButton, AwardButton, OwnPointButton}) {
    VTRefDataBaseExtension::SetVisible(*table, hidden, false);
  }
  // Award and officers exclude each other: while the first-fight award is on offer, the officers
  // button stays hidden whatever the player's level.
  if (own) {
    if (pointId > kClanLimit) VTRefDataBaseExtension::SetVisible(*table, OwnPointButton, true);
    if (point->IsShowFirstFightAwardMenu()) {
      VTRefDataBaseExtension::SetVisible(*table, AwardButton, true);
    } else {
      VTRefDataBaseExtension::SetVisible(
          *table, OfficersButton,
          Attribute(PlayerAttribute::playerLevel) >=
              constants->GetI32(kOfficersLevel, kDefaultOfficersLevel));
    }
  }
  // The function number is the base plus the element id: EnterButton, 12, gets 680704012.
  for (int button : {OfficersButton, EnterButton, AwardButton, GarrisonButton, ForcesButton}) {
    VTRefDataExtension::SetButtonFunction(*table, button, kFunctionBase + button);
  }
  // The offered actions close up over the hidden ones.
  VTRefDataExtension::Reposition(*table, ButtonGrid);
  VTRefDataExtension::StartAnimation(*table, OpenGroup, true, true);
}

void ClanFightPointMenu::_OnInit() {
  const Ptr<messages::ClanFightPointResponse>& point = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!point || !table) return;
  const messages::ClanFightPointResponse& p = *point;
  auto constants = app::ConstDict::Instance();
  VTRefDataBaseExtension::SetVisible(*table, EventLabel, p.__isset.eventName);
  VTRefDataExtension::SetText(*table, EventLabel, p.EventName().Str());
  // The defenders' leader takes precedence; the attackers' leader appears only where the record
  // names no defending one.
  Ptr<messages::ClanFightPointLeader> leader =
      p.DefendLeader() ? p.DefendLeader() : p.AttackLeader();
  // A leader without a portrait keeps the empty face.
  const int32_t icon = leader ? LoadedPortrait(leader->HeadIcon(), true) : 0;
  // An icon of 0 covers both a missing leader and a missing portrait; in the second case the name
  // is still written below.
  const bool portrait = icon != 0;
  VTRefDataBaseExtension::SetVisible(*table, NoLeaderMark, !portrait);
  VTRefDataBaseExtension::SetVisible(*table, LeaderPortrait, portrait);
  VTRefDataExtension::SetText(*table, OfficialNameLabel, p.OfficalName().Str());
  if (leader) {
    VTRefDataExtension::SetText(*table, LeaderLabel,
                                Format(constants->Get(kLeaderText), leader->PlayerName().Str()));
    if (portrait) {
      VTRefDataExtension::SetGeneralSpriteIcon(*table, LeaderPortrait, icon, true, false);
    }
  } else {
    VTRefDataExtension::SetText(*table, LeaderLabel, constants->Get(kNoLeaderText));
  }
  OnHpSlider();
  // Both counts stand under their captions whatever they are: no attackers is a 0, not a blank
  // (nor the count of the point shown before).
  VTRefDataBaseExtension::SetVisible(*table, AttackLabel, true);
  VTRefDataExtension::SetText(*table, AttackLabel, std::to_string(p.Attack_troops()));
  // The defender count includes the NPCs, so the difference is the players' share. With 12
  // defenders, 5 of them NPCs, the labels read 5 and +7; with 5 and 5 the plus part is dropped.
  const int32_t players = p.Defend_troops() - p.Npc_num();
  VTRefDataExtension::SetText(
      *table, DefendLabel,
      Format("{0}{1}", p.Npc_num(), players > 0 ? Format("\n+{0}", players) : std::string()));
  VTRefDataExtension::SetText(
      *table, DefendOnlyLabel,
      Format("{0}{1}", p.Npc_num(), players > 0 ? Format("+{0}", players) : std::string()));
  // The two conditions are complements, so just one label shows: the two-line form when there are
  // attackers, the one-line form when there are none.
  VTRefDataBaseExtension::SetVisible(*table, DefendLabel, p.Attack_troops() > 0);
  VTRefDataBaseExtension::SetVisible(*table, DefendOnlyLabel, p.Attack_troops() < 1);
  VTRefDataExtension::SetText(*table, GarrisonPlayersLabel, std::to_string(p.Garrison_players()));
  VTRefDataExtension::SetText(*table, GarrisonTroopsLabel, std::to_string(p.Garrison_troops()));
  VTRefDataExtension::SetText(
      *table, OfficialsLabel,
      Format(constants->Get(kCountOfMax), p.Official_num(), p.Official_max()));
  // Once the reward cells exist, a new record only refills them; the load below is for a menu that
  // has none yet.
  if (_rpc) return _rpc->Build(p.ListAward());
  if (_loading || !table->Exist(RewardMount)) return;
  ui::ViewUtils::LoadAwards(
      Ref<engine::Transform>(table->GetEngineElementTransform(RewardMount)), _loading,
      [self = Ref<ClanFightPointMenu>(this)](const Ref<ui::ResourcePrefabControl>& cells) {
        // The cells may arrive after the menu is gone, hence the test of self.
        if (!self || !cells) return;
        self->_rpc = cells;
        cells->StyleItemScale(kRewardScale);
        // The record bound when the cells arrive, not the one that asked for them.
        if (self->VTThriftData()) cells->Build(self->VTThriftData()->ListAward());
      });
}

// The count is written even when FireEffect hides the bar. The share is divided as floats, since
// whole numbers would turn 30 of 120 into 0 instead of 0.25.
void ClanFightPointMenu::OnHpSlider() {
  const Ptr<messages::ClanFightPointResponse>& point = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!point || !table) return;
  VTRefDataBaseExtension::SetVisible(*table, NpcSlider, point->FireEffect());
  VTRefDataExtension::SetText(
      *table, NpcCountLabel,
      Format(app::ConstDict::Instance()->Get(kCountOfMax), point->Npc_num(), point->Npc_max_num()));
  // A point without NPCs at full strength has an empty bar, not a broken one.
  const float share = point->Npc_max_num() > 0 ? static_cast<float>(point->Npc_num()) /
                                                     static_cast<float>(point->Npc_max_num())
                                               : 0.0f;
  VTRefDataExtension::SetSliderValue(*table, NpcSlider, share, true);
}

// Drops the update handler, so a hidden menu takes no more records.
void ClanFightPointMenu::_OnDisable() {
  StopFollowing();
  _needUpdate = false;
}

void ClanFightPointMenu::SetGray(int id, bool gray) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(id)) return;
  auto found = grayDict.find(id);
  // The first call for an id collects the sprites and labels under it and stores the labels'
  // present colours as the ones to restore, so it must come while they look normal. Widgets added
  // under the button later are not picked up.
  if (found == grayDict.end()) {
    std::vector<std::unique_ptr<WidgetGrayItem>> items;
    if (Ref<engine::SceneObject> root = table->GetEngineElementSceneObject(id)) {
      for (const Ref<ui::UISprite>& sprite : root->GetComponentsInChildren<ui::UISprite>(true)) {
        auto item = std::make_unique<SpriteGrayItem>();
        item->widget = sprite;
        items.push_back(std::move(item));
      }
      for (const Ref<ui::UILabel>& label : root->GetComponentsInChildren<ui::UILabel>(true)) {
        auto item = std::make_unique<LabelGrayItem>();
        item->widget = label;
        item->cacheColor = label->color();
        item->cacheEffectColor = label->effectColor();
        item->cacheEffectStyle = label->effectStyle();
        items.push_back(std::move(item));
      }
    }
    // Stored even when no root object was found; for such an id only the button state changes.
    found = grayDict.emplace(id, std::move(items)).first;
  }
  VTRefDataExtension::SetButtonState(
      *table, id, gray ? ui::VTUITriggerState::ShowButDisable : ui::VTUITriggerState::Normal);
  for (const auto& item : found->second) item->SetGray(gray);
}

void ClanFightPointMenu::Update() {
  Ref<ClanFightMapView> view = Parent ? Parent->Parent : nullptr;
  if (!Parent || !view) return;
  Ref<core::IVTRefData> viewTable = view->RefData();
  if (!viewTable || !viewTable->Exist(kZoomElement)) return;
  const glm::vec3 zoom = VTRefDataBaseExtension::GetScale(*viewTable, kZoomElement, glm::vec3(1));
  const glm::vec3 change = zoom - _ppSValue;
  // Skipping needs both a steady zoom and no pending request, so the first pass after SetParent
  // rescales in any case.
  if (glm::dot(change, change) < kZoomEpsilon && !_needUpdate) return;
  GetTransform().SetLocalScale(ScaleFor(zoom));
  _ppSValue = zoom;
  _needUpdate = false;
}

// True means the key is used up even when no card opens; otherwise _OnFunction would pass it on to
// the item. The card opens only for a defending leader with a positive user id.
bool ClanFightPointMenu::OnOwnKey(int keyEvent) {
  if (keyEvent != LeaderKey) return false;
  const Ptr<messages::ClanFightPointResponse>& point = VTThriftData();
  Ptr<messages::ClanFightPointLeader> leader = point ? point->DefendLeader() : nullptr;
  if (leader && leader->UserId() > 0) ui::ViewUtils::OpenPlayerInfoView(leader->UserId(), true);
  return true;
}

void ClanFightPointMenu::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ClanFightPointMenu>();
}

}  // namespace vt::clan_fight
