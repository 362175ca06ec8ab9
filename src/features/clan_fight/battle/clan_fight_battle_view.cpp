/*
 * Runs the battle screen of a point or of a dungeon in it. SetData or SetDungeonData opens it, and
 * each answer for the same battle is bound by _OnInit, which goes through NPCs, leaders, event,
 * background and rewards in turn. OnUpdate counts the battle and help-button times down each
 * second, and the point's state decides whether the result opens on binding or at the end of the
 * countdown. instanceId, taken from the bound point, is 0 for a map point and steers buttons,
 * updates and leaving. What _OnAwake registers, _OnDestroy takes back.
 */
#include "features/clan_fight/battle/clan_fight_battle_view.h"

#include <algorithm>
#include <string>

#include "app/config/const_dict.h"
#include "app/config/game_cache.h"
#include "app/events/event_param.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/events/second_updater.h"
#include "app/helpers/color_dict.h"
#include "app/screens/scene_ids.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "base/text.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "features/battle/vtf_blood_ui.h"
#include "features/clan_fight/battle/clan_fight_battle_line_view.h"
#include "features/clan_fight/battle/clan_fight_battle_troop_item.h"
#include "features/clan_fight/battle/clan_fight_event_simple_view.h"
#include "features/clan_fight/battle/clan_fight_soldiers.h"
#include "features/clan_fight/controller/clan_fight_kinds.h"
#include "features/clan_fight/controller/clan_fight_portraits.h"
#include "features/clan_fight/controller/clan_fight_screens.h"
#include "features/clan_fight/controller/clan_fight_texts.h"
#include "net/request_factory.h"
#include "protocol/clan/clan_fight_event.h"
#include "protocol/runtime/records.h"
#include "protocol/session/player_attribute.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/tips/item_description_tip.h"
#include "state/player_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/view_utils.h"
#include "ui/framework/components/widgets/vt_cd_time_item.h"
#include "ui/framework/screens/feature_screens.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/framework/screens/i_vt_scene_viewer.h"
#include "ui/toolkit/text/ui_label.h"
#include "ui/toolkit/tween/n_tween_group.h"
#include "ui/toolkit/tween/ui_tweener.h"

namespace vt::clan_fight {
namespace {

using core::VTRefDataBaseExtension;
using messages::ClanFightPointResponse;
using ui::VTRefDataExtension;
namespace Events = app::GameEventConst;

// Title formats, keyed by PointTitle; ShowTitles puts the point's name into them.
constexpr int32_t kPointTitles = 22811;
enum PointTitle { NpcTitle = 0, NoNpcTitleText = 1 };
constexpr int32_t kGarrisonText = 22812;
constexpr int32_t kClanFlags = 20708;
constexpr int32_t kBarbarianTypeA = 22803;
constexpr int32_t kBarbarianTypeB = 22804;
constexpr int32_t kRewardTitle = 6218;
constexpr int32_t kBarbarianRewardTitle = 6219;
constexpr int32_t kBarbarianTextA = 6220;
constexpr int32_t kBarbarianTextB = 6221;
constexpr int32_t kDungeonBackgrounds = 22718;
// Countdown texts keyed by the point's state, so a decided battle and a closing one can read
// differently.
constexpr int32_t kCountdownFormats = 22701;
constexpr int32_t kBarbarianStory = 6214;
constexpr int32_t kNpcLossNumber = 501061701;
constexpr int32_t kDungeonBackground = 5;
// Background id of an open map point without NPCs. It is compared and remembered, but no texture
// is looked up for it.
constexpr int32_t kQuietBackground = 200;
constexpr int8_t kHelpReq = 29;
constexpr int8_t kRecallReq = 5;
constexpr int8_t kCollectReq = 40;
// This number belongs to the barbarians request, a different message from the one SendRequest
// sends, so it must not be passed there.
constexpr int8_t kBarbarianHelpReq = 6;
// Seconds between one floating NPC loss and the next.
constexpr float kNpcLossStagger = 0.1f;
constexpr float kRewardScale = 0.7f;
// The last seconds of a decided battle in which its countdown shows.
constexpr int32_t kLastSeconds = 30;
// Battle states: still open, decided, counting down to the result.
enum PointState { OpenState = 1, DecidedState = 2, ClosingState = 3 };
// Result codes: won or lost when the countdown closes, won or lost when decided.
enum ResultCode { ClosedWon = 1, DecidedWon = 2, DecidedLost = 3, ClosedLost = 4 };
// The addition marks by the point's state: the first, the second, both, or none (255).
constexpr int8_t kFirstAddition = 0;
constexpr int8_t kSecondAddition = 1;
constexpr int8_t kBothAdditions = 2;
constexpr const char* kBackButtonPath = "Offset/Widget - RT/Button - Back";

int32_t OwnClan() {
  return state::PlayerMgr::Instance()->GetAttributeI32(messages::PlayerAttribute::clan);
}

// Fills the parts of the request this screen does not use with zeros and nulls. An instanceId left
// at 0 means the map point itself.
void SendRequest(int8_t reqType, int32_t pointId, int32_t instanceId = 0) {
  net::RequestFactory::SendVTQ_ClanFightRequest(reqType, pointId, 0, nullptr, nullptr, 0, 0, 0, 0,
                                                instanceId);
}

// Splits a description row at '|': its first part names the sprite, its second is the text, and
// any further part is not shown. A row without one is all text.
std::pair<std::string, std::string> SplitRow(const std::string& row) {
  if (auto parts = FirstTwoParts(row, '|')) return std::move(*parts);
  return {std::string(), row};
}

// Fills a leader cell, or blanks it for a null leader, so that no earlier player's name or
// portrait stays behind.
void ShowLeader(core::IVTRefData& table, int id,
                const Ptr<messages::ClanFightPointLeader>& leader) {
  Ref<ui::VTPlayerItem> cell =
      table.Exist(id) ? table.GetEngineElement<ui::VTPlayerItem>(id) : nullptr;
  if (!cell) return;
  Ref<core::IVTRefData> cellTable = cell->RefData();
  // ShowLeaders hides this element when a point has no defender, so it is switched on again here.
  if (cellTable) VTRefDataBaseExtension::SetVisible(*cellTable, 1, true);
  cell->SetUserId(leader ? leader->UserId() : 0);
  cell->SetIconProperty(leader ? LoadedPortrait(leader->HeadIcon(), true) : 0);
  cell->SetNameProperty(leader ? leader->PlayerName().Str() : std::string());
  // The name's colour follows the relation of the leader's clan to the player's, so an empty cell
  // keeps the colour it had.
  if (leader && cellTable && cellTable->Exist(ui::VTPlayerItem::NameLabel)) {
    VTRefDataExtension::SetColor(
        *cellTable, ui::VTPlayerItem::NameLabel,
        app::ColorDict::GetColor(
            kRelationColours, static_cast<int32_t>(ClanFightCtrl::GetClanType(leader->ClanId()))));
  }
}

}  // namespace

// ---- Opening ----

void ClanFightBattleView::_OnAwake() {
  VTSceneViewer::_OnAwake();
  Ptr<ClanFightCtrl> ctrl = ClanFightCtrl::Instance();
  // The controller reaches the open battle through this reference; _OnDestroy clears it.
  ctrl->BattleView = Ref<IClanFightBattleView>(this);
  app::SecondUpdater::Register(Bind(this, &ClanFightBattleView::OnUpdate));
  auto events = app::GameEventManager::Instance();
  events->Register(Events::ClanFight_Update_Point, Bind(this, &ClanFightBattleView::OnUpdatePoint));
  events->Register(Events::ClanFight_Update_FightTroop,
                   Bind(this, &ClanFightBattleView::OnUpdateBattleRole));
  events->Register(Events::ClanFight_Update_Fight, Bind(this, &ClanFightBattleView::OnUpdateFight));
  // The tutorial war is left only the way the guide leads.
  if (ctrl->IsGuidWar()) {
    if (engine::Transform* back = Object().GetTransform().Find(kBackButtonPath)) {
      back->Object().SetActive(false);
    }
  }
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(KillRewardBack)) {
    // The width before any reward is shown. AddReward adds the cells' width to it each time, so
    // the back does not grow from its own widened size.
    initWidth = VTRefDataExtension::GetWidth(*table, KillRewardBack);
  }
}

// The fight description fades in once a visit of the game, then stands.
void ClanFightBattleView::_OnStart() {
  VTSceneViewer::_OnStart();
  Ref<core::IVTRefData> table = RefData();
  // The table's elements are bound by the start, not yet on waking.
  HoldMiniChat();
  if (!table || !table->Exist(FightDescLabel)) return;
  // Hidden first, so the text does not flash up before the fade; without a fade, or on a later
  // visit, it is shown in full at once.
  VTRefDataExtension::SetAlpha(*table, FightDescLabel, 0);
  engine::SceneObject* label = table->GetEngineElementSceneObject(FightDescLabel).Get();
  Ref<ui::UITweener> fade = label ? label->GetComponent<ui::UITweener>() : nullptr;
  if (app::GameCache::ShowDescriptionOnce || !fade) {
    VTRefDataExtension::SetAlpha(*table, FightDescLabel, 1);
    return;
  }
  app::GameCache::ShowDescriptionOnce = true;
  VTRefDataExtension::StartTween(*table, FightDescLabel, true, true);
}

// Opens the screen for a map point. The point id is stored first, since OnUpdatePoint uses it to
// recognise the answer that OnEnterBattle brings.
void ClanFightBattleView::SetData(int32_t point, int32_t clanId) {
  pointId = point;
  if (Ref<core::IVTRefData> table = RefData()) {
    // A countdown left from an earlier battle must not show until OnUpdate has a time for this
    // one.
    VTRefDataBaseExtension::SetVisible(*table, CountdownLabel, false);
  }
  // Until the point's own answer comes, the titles name the point chosen on the map, as the
  // map knows it, rather than whatever city the screen showed last.
  Ptr<ClanFightPointResponse> known = ClanFightCtrl::Instance()->GetPoint(point);
  ShowTitles(known ? known->PointName().Str() : std::string());
  ClanFightCtrl::Instance()->OnEnterBattle(point, clanId);
}

// Sets the titles for both the NPC and the no-NPC group; ShowNpcState then shows one of them. An
// empty name skips the format, so no title with a gap in it appears.
void ClanFightBattleView::ShowTitles(const std::string& name) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  Ptr<app::ConstDict> constants = app::ConstDict::Instance();
  VTRefDataExtension::SetText(
      *table, NoNpcTitle,
      name.empty()
          ? name
          : Format(constants->GetStringDictValue(kPointTitles, NoNpcTitleText).Str(), name));
  VTRefDataExtension::SetText(
      *table, NpcPointName,
      name.empty() ? name
                   : Format(constants->GetStringDictValue(kPointTitles, NpcTitle).Str(), name));
}

// A dungeon arrives with its data at hand, so it is bound directly. Binding also sets instanceId,
// by which OnUpdatePoint knows later answers.
void ClanFightBattleView::SetDungeonData(const Ptr<ClanFightPointResponse>& point) {
  isResetting = false;
  SetVTThriftData(point);
}

// Takes only the answers meant for the battle on screen and ignores those for other points.
Ptr<app::OutEventParam> ClanFightBattleView::OnUpdatePoint(const Ptr<app::InputEventParam>& param) {
  auto point = param ? param->GetParam<Ptr<ClanFightPointResponse>>(0) : nullptr;
  if (!point) return nullptr;
  // A map point is matched by its point id, a dungeon by its instance id. The test against 0 keeps
  // an answer without a point id from matching a screen whose pointId is still 0.
  const bool ours = point->InstanceId() == 0
                        ? point->Point_id() != 0 && point->Point_id() == pointId
                        : point->InstanceId() == instanceId;
  if (ours) SetVTThriftData(point);
  return nullptr;
}

// ---- Binding ----

bool ClanFightBattleView::IsBarbarianA(int32_t pointType) const {
  const int32_t a = app::ConstDict::Instance()->GetI32(kBarbarianTypeA, 0);
  return a != 0 && pointType == a;
}

bool ClanFightBattleView::IsBarbarianB(int32_t pointType) const {
  const int32_t b = app::ConstDict::Instance()->GetI32(kBarbarianTypeB, 0);
  return b != 0 && pointType == b;
}

// Binds one answer of the point. Answers may carry only some fields, so the optional ones are
// stored when set and otherwise keep their last value.
void ClanFightBattleView::_OnInit() {
  const Ptr<ClanFightPointResponse>& point = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!point || !table) return;
  const auto& set = point->__isset;
  // Settled by the first answer and then kept: the point's clan can change when it is taken, but
  // the result must still be told from the side the player started on.
  if (!_isAttack) _isAttack = point->Clan_id() != OwnClan();
  if (set.description) _description = point->Description().Str();
  if (set.pointFightingDesc) {
    _pointFightingDesc = point->PointFightingDesc().Str();
    // An empty description leaves the texts as they are; the label itself is hidden further down.
    if (!_pointFightingDesc.empty()) {
      auto [sprite, text] = SplitRow(_pointFightingDesc);
      if (!sprite.empty()) VTRefDataExtension::SetSpriteName(*table, FightDescIcon, sprite);
      VTRefDataExtension::SetText(*table, FightDescLabel, text);
    }
  }
  if (set.pointFightingList) _pointFightingList = point->PointFightingList();
  // The marks are set on one binding and then stand, as the flag is cleared below.
  if (isShowAdditionState) {
    bool first = false;
    bool second = false;
    if (set.additionState) {
      const int8_t state = point->AdditionState();
      first = state == kBothAdditions || state == kFirstAddition;
      second = state == kBothAdditions || state == kSecondAddition;
    }
    VTRefDataBaseExtension::SetVisible(*table, AdditionMarkA, first);
    VTRefDataBaseExtension::SetVisible(*table, AdditionMarkB, second);
    isShowAdditionState = false;
  }
  VTRefDataBaseExtension::SetVisible(*table, FightDescLabel, !_pointFightingDesc.empty());
  // The award is kept in _randAward for the tap on AwardKey, while its visibility follows the
  // present answer.
  if (point->Random_award()) {
    _randAward = point->Random_award();
    if (table->Exist(RandomAward)) {
      if (Ref<core::VTRefBehaviour> award =
              table->GetEngineElement<core::VTRefBehaviour>(RandomAward)) {
        if (Ref<core::IVTRefData> awardTable = award->RefData()) {
          VTRefDataExtension::SetSpriteName(*awardTable, 1, _randAward->Icon());
        }
      }
    }
  }
  VTRefDataBaseExtension::SetVisible(*table, RandomAward, static_cast<bool>(point->Random_award()));
  // Must come before ShowBackground and ShowBarbarianParts: it shows groups and titles for any
  // point, and the later steps adjust them.
  ShowNpcState(*point);
  // An answer without a time, or with 0, leaves the running countdown alone.
  if (set.time && point->Time() > 0) cdTime = point->Time();
  // Own means the player's clan holds the map point; a dungeon is not own even there. Barbarian
  // points of the second type count as own whoever holds them.
  const bool own = (point->Clan_id() == OwnClan() && point->InstanceId() == 0) ||
                   IsBarbarianB(point->PointType());
  VTRefDataBaseExtension::SetVisible(*table, OwnGroup, own);
  VTRefDataBaseExtension::SetVisible(*table, OthersGroup, !own);
  VTRefDataBaseExtension::SetVisible(*table, HelpButton, own);
  VTRefDataBaseExtension::SetVisible(*table, HelpCountdown, own);
  if (own) {
    helpButtonCDTime = point->BtnCDTime();
    UpdateHelpButton();
  }
  ShowLeaders(*point);
  // The first answer starts the preload; later ones go straight to the battle.
  if (mInited) {
    InitBattle();
  } else {
    OnPreload();
  }
  ShowEvent(*point);
  ShowBarbarianParts(*point);
  ShowBackground(*point);
  // The answer carries the full reward list, so it replaces the one on screen, unlike the single
  // rewards added by a dying troop.
  AddReward(point->ResourceList(), true);
}

// Compares the new NPC count with the last one to float the losses, then shows either the NPC
// group or the garrison group.
void ClanFightBattleView::ShowNpcState(const ClanFightPointResponse& point) {
  Ref<core::IVTRefData> table = RefData();
  const int32_t old = npcNum;
  // The last NPC has fallen while the point is still open, so the result opens without a code. The
  // old count must be above 0, or a point that never had NPCs would open it too.
  if (old > 0 && point.Npc_num() == 0 && point.State() <= OpenState) {
    OpenResult(ClanFightBattleResultView::kUnsetCode);
  }
  // From 5 to 3 this stores 3 and floats two losses. An old count of 0 takes the new one over
  // silently, so the first binding floats nothing.
  if (old != 0 && point.Npc_num() < old) {
    npcNum = point.Npc_num();
    ShowNpcLosses(old - point.Npc_num());
  } else if (old == 0) {
    npcNum = point.Npc_num();
  }
  const std::string name = point.PointName().Str();
  ShowTitles(name);
  if (npcNum < 1) {
    VTRefDataBaseExtension::SetVisible(*table, NpcGroup, false);
    VTRefDataBaseExtension::SetVisible(*table, NoNpcGroup, true);
    VTRefDataExtension::SetText(*table, GarrisonLabel,
                                Format(ConstText(kGarrisonText), point.Garrison_troops()));
    return;
  }
  VTRefDataBaseExtension::SetVisible(*table, NpcGroup, true);
  VTRefDataBaseExtension::SetVisible(*table, NoNpcGroup, false);
  // A dungeon of the point is titled by its own name alone.
  if (point.InstanceId() != 0) VTRefDataExtension::SetText(*table, NpcPointName, name);
  VTRefDataExtension::SetText(*table, NpcCount, std::to_string(point.Npc_num()));
  // A point without an NPC maximum has an empty bar.
  const float share = point.Npc_max_num() != 0 ? static_cast<float>(point.Npc_num()) /
                                                     static_cast<float>(point.Npc_max_num())
                                               : 0.0f;
  VTRefDataExtension::SetSliderValue(*table, NpcBar, share);
  // Defenders beyond the NPCs: 8 defenders with 5 NPCs show "+3", and with 8 NPCs the label is
  // empty.
  const int32_t extra = point.Defend_troops() - point.Npc_num();
  VTRefDataExtension::SetText(*table, ExtraDefenders,
                              extra >= 1 ? Format("+{0}", extra) : std::string());
  VTRefDataBaseExtension::SetVisible(*table, OwnerFlag, point.Clan_id() != 0);
  if (point.Clan_id() != 0) {
    VTRefDataExtension::SetSpriteName(
        *table, OwnerFlag,
        app::ConstDict::Instance()->GetI32DictValue(kClanFlags, point.Clan_id(), 0));
  }
}

// Floats one "-1" for each lost NPC: three losses start at 0, 0.1 and 0.2 seconds.
void ClanFightBattleView::ShowNpcLosses(int32_t lost) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(NpcLossParent)) return;
  for (int32_t k = 0; k < lost; ++k) {
    const float delay = kNpcLossStagger * static_cast<float>(k);
    // The label is filled in a callback, so the delay is copied into it rather than read from the
    // loop.
    VTRefDataBaseExtension::InstantiatePoolUnit<battle::VTFBloodUI>(
        *table, NpcLossParent, kNpcLossNumber, VTRefDataExtension::kUIComponentResType,
        Unbound<void(Ref<battle::VTFBloodUI>)>([delay](Ref<battle::VTFBloodUI> number) {
          if (!number) return;
          number->Object().GetTransform().SetLocalPosition({0, 0, 0});
          number->SetData(-1, "", nullptr, delay);
        }));
  }
}

// Switches the screen between map battle and dungeon and sets instanceId to match. Buttons and
// OnUpdatePoint rely on that value, so it has to follow the bound point.
void ClanFightBattleView::ShowLeaders(const ClanFightPointResponse& point) {
  Ref<core::IVTRefData> table = RefData();
  if (point.InstanceId() != 0) {
    instanceId = point.InstanceId();
    VTRefDataBaseExtension::SetVisible(*table, MapBattlePart, false);
    VTRefDataBaseExtension::SetVisible(*table, DungeonPart, true);
    VTRefDataBaseExtension::SetVisible(*table, MapBattleInfo, false);
    if (point.__isset.attackLeaderList) {
      const auto& leaders = point.AttackLeaderList();
      const int count = leaders ? leaders.Count() : 0;
      // Goes over all slots, not just the leaders sent, so that slots past the end of the list are
      // blanked.
      for (int i = 0; i < kDungeonLeaders; ++i) {
        ShowLeader(*table, DungeonLeader + i, i < count ? leaders[i] : nullptr);
      }
    }
  } else {
    instanceId = 0;
    VTRefDataBaseExtension::SetVisible(*table, MapBattlePart, true);
    VTRefDataBaseExtension::SetVisible(*table, DungeonPart, false);
    VTRefDataBaseExtension::SetVisible(*table, MapBattleInfo, true);
    // A point held by the player's own clan shows no attacking leader, even if the answer names
    // one.
    const bool showAttacker =
        ClanFightCtrl::GetClanType(point.Clan_id()) != ClanFightClanType::Self &&
        static_cast<bool>(point.AttackLeader());
    VTRefDataBaseExtension::SetVisible(*table, AttackLeader, showAttacker);
    if (showAttacker) ShowLeader(*table, AttackLeader, point.AttackLeader());
  }
  const Ptr<messages::ClanFightPointLeader>& defender = point.DefendLeader();
  if (defender) {
    ShowLeader(*table, DefendLeader, defender);
  } else if (Ref<ui::VTPlayerItem> cell =
                 table->Exist(DefendLeader)
                     ? table->GetEngineElement<ui::VTPlayerItem>(DefendLeader)
                     : nullptr) {
    // With no defender the cell's content is hidden and the NoDefendLeader sign takes its place.
    if (Ref<core::IVTRefData> cellTable = cell->RefData()) {
      VTRefDataBaseExtension::SetVisible(*cellTable, 1, false);
    }
  }
  VTRefDataBaseExtension::SetVisible(*table, NoDefendLeader, !defender);
}

// Before the decision the point's event is shown; in DecidedState the result opens at once. In
// ClosingState nothing happens here, as UpdateCountdown opens the result at the end.
void ClanFightBattleView::ShowEvent(const ClanFightPointResponse& point) {
  Ref<core::IVTRefData> table = RefData();
  if (point.State() < DecidedState) {
    VTRefDataBaseExtension::SetVisible(*table, CountdownLabel, false);
    Ptr<messages::ClanFightEventResponse> event =
        ClanFightCtrl::Instance()->GetPointEvent(point.Point_id());
    Ref<ClanFightEventSimpleView> panel =
        table->Exist(EventPanel) ? table->GetEngineElement<ClanFightEventSimpleView>(EventPanel)
                                 : nullptr;
    // The panel shows only when there is both an event and a panel to bind it to, so no old event
    // stays visible.
    VTRefDataBaseExtension::SetVisible(*table, EventPanel, event && panel);
    if (event && panel) panel->SetVTThriftData(event);
  } else if (point.State() == DecidedState) {
    // An unset side counts as the defender's and gives DecidedLost.
    OpenResult(_isAttack.value_or(false) ? DecidedWon : DecidedLost);
  }
}

// Runs after ShowLeaders, because it hides parts that ShowLeaders has just shown, such as the
// attacking leader and the dungeon part.
void ClanFightBattleView::ShowBarbarianParts(const ClanFightPointResponse& point) {
  Ref<core::IVTRefData> table = RefData();
  const bool a = IsBarbarianA(point.PointType());
  const bool b = IsBarbarianB(point.PointType());
  VTRefDataBaseExtension::SetVisible(*table, BarbarianLabel, a || b);
  if (a) {
    VTRefDataExtension::SetText(*table, BarbarianLabel, ConstText(kBarbarianTextA));
    for (int id : {AttackLeader, FlagPart, BarbarianPartA, BarbarianPartB, DungeonPart}) {
      VTRefDataBaseExtension::SetVisible(*table, id, false);
    }
    if (Ref<ui::VTPlayerItem> cell = table->Exist(DefendLeader)
                                         ? table->GetEngineElement<ui::VTPlayerItem>(DefendLeader)
                                         : nullptr) {
      if (Ref<core::IVTRefData> cellTable = cell->RefData()) {
        // The defender of such a point is not a player whose cell can be tapped, so its collider
        // is turned off.
        VTRefDataExtension::SetBoxColliderEnable(*cellTable, 1, false);
      }
    }
  }
  if (table->Exist(KillRewardPanel)) {
    VTRefDataExtension::SetText(*table, KillRewardPanel,
                                ConstText(a ? kBarbarianRewardTitle : kRewardTitle));
  }
  if (b) {
    VTRefDataExtension::SetText(*table, BarbarianLabel, ConstText(kBarbarianTextB));
    for (int id : {DungeonPart, OtherPart, BarbarianPartB}) {
      VTRefDataBaseExtension::SetVisible(*table, id, false);
    }
  }
}

// Works out an id for the wanted background and loads a texture only when that id changes, so
// repeated answers do not set the same picture again.
void ClanFightBattleView::ShowBackground(const ClanFightPointResponse& point) {
  Ref<core::IVTRefData> table = RefData();
  const bool barbarian = IsBarbarianA(point.PointType()) || IsBarbarianB(point.PointType());
  int32_t id = 0;
  if (point.InstanceId() != 0) {
    id = barbarian ? point.PointType() : kDungeonBackground;
  } else {
    // A map point with NPCs, or past OpenState, goes by its number of fight lines; an open one
    // without NPCs uses kQuietBackground.
    id = point.Npc_num() > 0 || point.State() > OpenState ? point.FightLineNum() : kQuietBackground;
  }
  if (id == backgroundTextureId) return;
  int32_t texture = 0;
  if (point.InstanceId() != 0) {
    texture = app::ConstDict::Instance()->GetI32DictValue(kDungeonBackgrounds, id, 0);
  } else if (point.Npc_num() > 0) {
    texture = point.EnvironmentBackIcon();
  } else {
    // Without NPCs the present picture stays. The id is still stored, so that the return of NPCs
    // counts as a change and loads a picture again.
    backgroundTextureId = id;
    return;
  }
  // A point merged from the map carries no picture yet: the battle's own answer brings it.
  if (texture <= 0) return;
  backgroundTextureId = id;
  VTRefDataExtension::SetTexture(*table, Background, texture);
}

// ---- Countdowns ----

void ClanFightBattleView::OnUpdate() {
  const Ptr<ClanFightPointResponse>& point = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!point || !table) return;
  // Time runs only once the point is past OpenState, and the event panel gives way to the
  // countdown.
  if (point->State() > OpenState && cdTime > 0) {
    --cdTime;
    VTRefDataBaseExtension::SetVisible(*table, EventPanel, false);
    // A decided battle stays quiet until its last 30 seconds: at 31 the label is hidden, at 30 it
    // appears. In ClosingState it shows from the start, and at 0 it goes in either state.
    if (cdTime == 0 || (cdTime > kLastSeconds && point->State() == DecidedState)) {
      VTRefDataBaseExtension::SetVisible(*table, CountdownLabel, false);
    } else {
      UpdateCountdown();
    }
  }
  // Runs down to 0 and makes a last call at 0, which is what enables the button again.
  if (helpButtonCDTime >= 1) {
    --helpButtonCDTime;
    UpdateHelpButton();
  }
}

void ClanFightBattleView::UpdateCountdown() {
  const Ptr<ClanFightPointResponse>& point = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!point || !table) return;
  VTRefDataBaseExtension::SetVisible(*table, CountdownLabel, true);
  VTRefDataExtension::SetText(
      *table, CountdownLabel,
      Format(
          app::ConstDict::Instance()->GetStringDictValue(kCountdownFormats, point->State()).Str(),
          cdTime));
  // The result opens at 1, the last second shown, since OnUpdate hides the label at 0 and does not
  // come here.
  if (point->State() == ClosingState && cdTime == 1) {
    OpenResult(_isAttack.value_or(false) ? ClosedWon : ClosedLost);
  }
}

// Below 1 the button is enabled and its time hidden; otherwise it is disabled and shows the time
// left in minutes and seconds.
void ClanFightBattleView::UpdateHelpButton() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (helpButtonCDTime < 1) {
    VTRefDataBaseExtension::SetVisible(*table, HelpCountdown, false);
    VTRefDataExtension::SetButtonState(*table, HelpButton, ui::VTUITriggerState::Normal);
    return;
  }
  VTRefDataBaseExtension::SetVisible(*table, HelpCountdown, true);
  VTRefDataExtension::SetText(*table, HelpCountdown, app::Utils::GetTimeMMSS(helpButtonCDTime));
  VTRefDataExtension::SetButtonState(*table, HelpButton, ui::VTUITriggerState::ShowButDisable);
}

void ClanFightBattleView::OpenResult(int32_t showCode) {
  // The point is copied into the callback as a shared pointer, so the result has the point of this
  // moment even if the screen binds a newer one before the result is ready.
  Ptr<ClanFightPointResponse> point = VTThriftData();
  OpenFightScreen<ClanFightBattleResultView>(ClanFightBattleResultView::kSceneId,
                                             [point, showCode](ClanFightBattleResultView& result) {
                                               // The code is set before the point, so that it is
                                               // already in place when the point is bound.
                                               result.SetShowCode(showCode);
                                               result.SetVTThriftData(point);
                                             });
}

// ---- Buttons ----

void ClanFightBattleView::_OnFunction(int keyEvent) {
  Ptr<ClanFightCtrl> ctrl = ClanFightCtrl::Instance();
  const Ptr<ClanFightPointResponse>& point = VTThriftData();
  const int32_t pointType = point ? point->PointType() : 0;
  switch (keyEvent) {
    case AwardKey:
      if (_randAward)
        resources::DialogMgr::Instance()->SetItemData(
            _randAward, resources::ItemDescriptionTip::kComponent, "");
      return;
    case CollectKey:
      // The list is emptied before the request goes out, so rewards that come after it start a new
      // count.
      _killRewardList.Clear();
      if (Ref<core::IVTRefData> table = RefData()) {
        VTRefDataBaseExtension::SetVisible(*table, KillRewardPanel, false);
      }
      return SendRequest(kCollectReq, point ? point->Point_id() : 0,
                         point ? point->InstanceId() : 0);
    case JoinKey:
      // On the first join against this barbarian type the story comes first and the team list
      // opens when it closes. The flag is cleared right away, so the next join skips the story.
      if (IsBarbarianA(pointType) && app::GameCache::IsNotAttackBarbarian) {
        app::GameCache::IsNotAttackBarbarian = false;
        // Copied out because the story's close handler holds the number alone and so does not
        // depend on this screen still being there.
        const int32_t instance = instanceId;
        OpenFightScreen<ui::IBarbarianInvadeView>(
            app::SceneIds::kBarbarianInvade, [instance](ui::IBarbarianInvadeView& story) {
              story.SetOnClose(Unbound<void()>(
                  [instance] { ClanFightCtrl::Instance()->OnOpenDungeonSelfTeamList(instance); }));
              story.ShowStoryDialog(ConstText(kBarbarianStory));
            });
        return;
      }
      [[fallthrough]];
    case OwnJoinKey:
      // In a dungeon the teams are chosen by instance, otherwise by map point; RecallKey below
      // splits the same way.
      if (instanceId != 0) return ctrl->OnOpenDungeonSelfTeamList(instanceId);
      return ctrl->OnOpenSelfTeamList(pointId, nullptr);
    case ClanOutKey:
    case OwnClanOutKey: return ctrl->OnOpenClanOutTeamList(pointId);
    case RecallKey:
    case OwnRecallKey:
      if (instanceId != 0) return ctrl->OnDungeonRecall(instanceId);
      return SendRequest(kRecallReq, pointId);
    case CloseKey: return OnBack();
    case HelpKey:
      // Help against barbarians goes out as another message and names the instance instead of the
      // point.
      if (IsBarbarianA(pointType) || IsBarbarianB(pointType)) {
        return net::RequestFactory::SendVTQ_ClanFightBarbariansRequest(kBarbarianHelpReq, 0,
                                                                       instanceId, nullptr, 0, 0);
      }
      return SendRequest(kHelpReq, pointId);
    default: break;
  }
}

// ---- Kill rewards ----

void ClanFightBattleView::AddReward(const List<Ptr<messages::VTQ_ResourceResponse>>& list,
                                    bool isInit) {
  // This comes before the clearing, so an answer without rewards leaves the shown ones in place.
  if (!list || list.Empty()) return;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (isInit) _killRewardList.Clear();
  VTRefDataBaseExtension::SetVisible(*table, KillRewardPanel, true);
  for (const Ptr<messages::VTQ_ResourceResponse>& entry : list) {
    if (!entry) continue;
    Ptr<messages::VTQ_ResourceResponse> same;
    for (const auto& kept : _killRewardList) {
      // One cell for each resource: 5 kept and 3 new become 8 in the same cell, also when a
      // resource occurs twice in one list.
      if (kept && kept->Resource() == entry->Resource()) same = kept;
      if (same) break;
    }
    if (same) {
      same->SetNum(same->Num() + entry->Num());
    } else {
      // A copy is kept because later rewards are added to its count, and that must not change the
      // message it came from.
      _killRewardList.Add(
          PtrCast<messages::VTQ_ResourceResponse>(protocol::Records::Clone(*entry)));
    }
  }
  VTRefDataExtension::UpdateListPoolUnitRef<ui::ItemCellView, Ptr<messages::VTQ_ResourceResponse>>(
      *this, KillRewardGrid, ui::ItemCellView::kCellPrefab, VTRefDataExtension::kUIComponentResType,
      _uItems, _killRewardList,
      [this, isInit](ui::ItemCellView& cell, const Ptr<messages::VTQ_ResourceResponse>& reward) {
        BindReward(cell, reward, isInit);
      },
      nullptr, true);
  if (table->Exist(KillRewardBack)) {
    // The back grows by one cell width for each reward up to kWidestRewardRow and then stays that
    // wide.
    VTRefDataExtension::SetWidth(
        *table, KillRewardBack,
        initWidth + std::min(_killRewardList.Count(), kWidestRewardRow) * kRewardCellWidth);
  }
}

// Fills one reward cell. On init the count is simply set; later it runs up from the old value with
// a bubble for the gain.
void ClanFightBattleView::BindReward(ui::ItemCellView& cell,
                                     const Ptr<messages::VTQ_ResourceResponse>& reward,
                                     bool isInit) {
  cell.SetMode(ui::ItemCellView::Mode::Package);
  cell.SetScale(kRewardScale);
  // Read before it is overwritten below: a cell showing 5 that now holds 8 counts from 5 to 8 with
  // a bubble of 3.
  const int64_t shown = cell.CurrentAniValue();
  if (isInit) {
    cell.SetCurrentAniValue(reward->Num());
  } else {
    // A new cell starts from nothing, so its bubble is the whole count.
    cell.OnAnimationLabel(ui::ItemCellView::CountLabel, shown, reward->Num());
    cell.OnAnimationBubbleLabel(ui::ItemCellView::CountLabel,
                                static_cast<int>(reward->Num() - shown));
    cell.SetCurrentAniValue(reward->Num());
  }
  cell.SetData(reward);
  cell.SetClickEvent(Unbound<void(Ref<ui::ItemCellView>)>(
      [](Ref<ui::ItemCellView> tapped) { ui::ViewUtils::ShowItemTip(tapped); }));
  cell.SetVisible(ui::ItemCellView::ExpandTag, false);
}

// Plays the loot drop of a dead troop: a copy of the template is placed at the given world
// position, shows the first reward and is destroyed when its animation ends. AddReward does the
// counting, so this is for show.
void ClanFightBattleView::DropAward(const Ref<engine::Transform>& parent,
                                    const glm::dvec3& position,
                                    const List<Ptr<messages::VTQ_ResourceResponse>>& list) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !parent || !list || list.Empty() || !table->Exist(DropTemplate)) return;
  Ref<core::VTRefBehaviour> drop =
      VTRefDataBaseExtension::Instantiate<core::VTRefBehaviour>(*table, parent.Get(), DropTemplate);
  if (!drop) return;
  drop->Object().SetActive(true);
  drop->Object().GetTransform().SetPosition(position);
  Ref<core::IVTRefData> dropTable = drop->RefData();
  if (!dropTable) return;
  if (Ref<ui::ItemCellView> cell = dropTable->Exist(DropCell)
                                       ? dropTable->GetEngineElement<ui::ItemCellView>(DropCell)
                                       : nullptr) {
    cell->SetMode(ui::ItemCellView::Mode::Package);
    cell->SetData(list[0]);
  }
  Ref<engine::SceneObject> object(&drop->Object());
  // The reference is tested when the animation ends, as the drop may have gone with its parent by
  // then.
  VTRefDataExtension::StartAnimation(*dropTable, DropAnim, true, true, Unbound<void()>([object] {
    if (object) object->Scene().Destroy(object);
  }));
}

// ---- State description ----

void ClanFightBattleView::OnClickStateDesc() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(StatePanel)) return;
  if (_isOpened) {
    VTRefDataBaseExtension::SetVisible(*table, StatePanel, true);
    return;
  }
  // Row order: the fight description first, then the general one, then the list; empty
  // descriptions leave no row.
  if (_descList.empty()) {
    if (!_pointFightingDesc.empty()) _descList.push_back(_pointFightingDesc);
    if (!_description.empty()) _descList.push_back(_description);
    if (_pointFightingList) {
      for (const protocol::String& row : _pointFightingList) _descList.push_back(row.Str());
    }
  }
  Ref<core::VTRefBehaviour> panel = table->GetEngineElement<core::VTRefBehaviour>(StatePanel);
  if (panel) {
    VTRefDataExtension::UpdateListRef<core::VTRefBehaviour, std::string, core::VTRefBehaviour>(
        *panel, StateRowParent, StateRowTemplate, _descListRef, _descList,
        [](core::VTRefBehaviour& row, const std::string& text) {
          Ref<core::IVTRefData> rowTable = row.RefData();
          if (!rowTable) return;
          // A row "a|b" shows sprite a with text b. The icon is switched both ways, because a row
          // without a sprite must hide it.
          auto [sprite, label] = SplitRow(text);
          VTRefDataBaseExtension::SetVisible(*rowTable, RowIcon, !sprite.empty());
          if (!sprite.empty()) VTRefDataExtension::SetSpriteName(*rowTable, RowIcon, sprite);
          VTRefDataExtension::SetText(*rowTable, RowLabel, label);
        },
        nullptr, nullptr, true);
  }
  VTRefDataBaseExtension::SetVisible(*table, StatePanel, true);
  _isOpened = true;
}

// Hides the panel but keeps its rows, so the next opening just shows it again.
void ClanFightBattleView::OnCloseStatePanel() {
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataBaseExtension::SetVisible(*table, StatePanel, false);
  }
}

// ---- Closing ----

void ClanFightBattleView::OnBack() {
  // The hidden back button is not the only way here, as CloseKey also leads to OnBack, so the
  // tutorial war is held here as well.
  if (ClanFightCtrl::Instance()->IsGuidWar()) return;
  ClanFightChatCorner::OnBack();
}

// Undoes _OnAwake. The HasInstance tests keep the teardown from calling on managers that no longer
// exist when the game itself is closing.
void ClanFightBattleView::_OnDestroy() {
  PutMiniChatBack();
  if (ClanFightCtrl::HasInstance()) {
    Ptr<ClanFightCtrl> ctrl = ClanFightCtrl::Instance();
    // Both ids are needed to tell the controller which battle is left, a map point or a dungeon.
    ctrl->OnExitPoint(pointId, instanceId);
    ctrl->BattleView = nullptr;
  }
  if (app::SecondUpdater::HasInstance()) {
    // The timer and events find the entry to drop by object and method, so these must name the
    // same methods as in _OnAwake.
    app::SecondUpdater::Unregister(Bind(this, &ClanFightBattleView::OnUpdate));
  }
  if (app::GameEventManager::HasInstance()) {
    auto events = app::GameEventManager::Instance();
    events->UnRegister(Events::ClanFight_Update_Point,
                       Bind(this, &ClanFightBattleView::OnUpdatePoint));
    events->UnRegister(Events::ClanFight_Update_FightTroop,
                       Bind(this, &ClanFightBattleView::OnUpdateBattleRole));
    events->UnRegister(Events::ClanFight_Update_Fight,
                       Bind(this, &ClanFightBattleView::OnUpdateFight));
  }
  // The base class goes last, after the screen has let go of its own ties.
  VTSceneViewer::_OnDestroy();
}

// Registers the components of the battle's parts along with the screen, so one call covers them
// all.
void ClanFightBattleView::Describe(engine::ComponentRegistry& registry) {
  ClanFightSoldiers::Describe(registry);
  ClanFightBattleTroopItem::Describe(registry);
  ClanFightBattleLineView::Describe(registry);
  ClanFightEventSimpleView::Describe(registry);
  ClanFightBattleResultView::Describe(registry);
  registry.Register<ClanFightBattleView>([](engine::ComponentDescriber<ClanFightBattleView>& d) {
    ui::DescribeScreen(d);
    // The two state panel methods are registered by name because _OnFunction has no key for them.
    d.Method("OnClickStateDesc", &ClanFightBattleView::OnClickStateDesc);
    d.Method("OnCloseStatePanel", &ClanFightBattleView::OnCloseStatePanel);
  });
}

}  // namespace vt::clan_fight
