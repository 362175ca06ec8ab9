/*
 * Runs the capture battle: two columns of troops, of which the front pair fights one bout at a
 * time. Server answers enter through _OnInit, which first merges the generals' states and then
 * fills columns or records a bout's outcome. StartBout sends the fight and loops the clash
 * animation. When the answer has cleared _isWaitBattleResp, LoopAnim moves on to the result, which
 * either ends the bout or removes the beaten front troop. Rows read their generals' states through
 * the screen, which takes the player's from the map's parent service and keeps the opponent's
 * itself.
 */
#include "features/campaign/capture/capture_meng_huo_battle_view.h"

#include <algorithm>
#include <string>

#include "app/config/const_dict.h"
#include "app/managers/general_info_manager.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "core/components/i_vt_ref_data.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/services/vt_services.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "features/campaign/capture/capture_meng_huo_boss_drop_view.h"
#include "features/campaign/capture/capture_meng_huo_parent.h"
#include "features/campaign/capture/capture_meng_huo_prop_view.h"
#include "features/campaign/capture/capture_meng_huo_team_view.h"
#include "net/request_factory.h"
#include "protocol/general/general.h"
#include "state/general_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/generals/role_surfaces.h"
#include "ui/framework/components/generals/vt_general_icon_item.h"
#include "ui/framework/components/view_utils.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/core/ui_widget.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::campaign {
namespace {

using messages::CaptureMengHuoGeneralInfo;
using messages::VTQ_CaptureMengHuoResponse;
using ui::VTGeneralIconItem;
using ui::VTRefDataExtension;
using Op = messages::VTQ_CaptureMengHuoRequestReqType;
using Kind = messages::VTQ_CaptureMengHuoResponseReqType;

// For requests that need nothing but their operation; the other arguments go out as zero or null.
void SendOp(int8_t op) {
  net::RequestFactory::SendVTQ_CaptureMengHuoRequest(op, 0, 0, 0, 0, nullptr, 0);
}

// The general the icon shows: the player's own record, or for a general the player does not own
// one made from the general table, so that the opponent's icons still show their faces.
Ptr<messages::VTQ_GeneralResponse> GeneralRecordOf(int32_t generalId,
                                                   const Ptr<CaptureMengHuoGeneralInfo>& state) {
  if (auto own = state::GeneralMgr::Instance()->GetGeneralResponse(generalId)) return own;
  // A fresh record, so that the values set below do not touch one of the player's own. Name and
  // icon stay unset when the general table has no entry, and the level comes from the battle
  // state.
  auto record = MakePtr<messages::VTQ_GeneralResponse>();
  record->SetGeneral_id(generalId);
  if (auto info = app::GeneralInfoManager::Instance()->GetItem(generalId)) {
    record->SetName(info->GeneralName());
    record->SetIcon(info->Image());
  }
  if (state) record->SetLevel(static_cast<int16_t>(state->Level()));
  return record;
}

}  // namespace

// Called as the battle screen is destroyed. Whether the icons keep the event's setting or lose it
// depends on the map's parent still being found as a service.
void ReleaseEventParts() {
  // The event's map stays open under its other screens and its icons keep the event's parts.
  if (core::VTServices::Find<ICaptureMengHuoParent>()) {
    VTGeneralIconItem::SetRelevantNodes(VTGeneralIconItem::kCaptureBoard);
  } else {
    VTGeneralIconItem::ClearRelevantNodes();
  }
}

// A troop of a column. -------------------------------------------------------------------------

void CaptureMengHuoBattleItem::Init(const TroopIds& data, bool isSelf) {
  // Places a troop in this row. It returns the previous icons to the pool, clears the sites and
  // the power, then requests one icon for each general; the icons are finished later in
  // OnIconArrived. Rows are reused, so this can run while icons of an earlier troop are still
  // loading.
  Ref<core::IVTRefData> table = RefData();
  _generalIds = data;
  _isSelf = isSelf;
  // Marks icons still on their way as outdated: one requested at count 4 that arrives at count 5
  // goes back to the pool instead of into this troop.
  ++initSerial_;
  for (const auto& [id, icon] : _generalIconItems) {
    if (!icon) continue;
    icon->OnPoolPush();
    icon->PoolPush();
  }
  // Emptied before the table check, so icons already given back are not kept or returned a second
  // time.
  _generalIconItems = Map<int32_t, Ref<VTGeneralIconItem>>::Make();
  if (!table) return;
  for (int site = 0; site < kSites; ++site) {
    if (auto sprite = table->GetEngineElement<ui::UIWidget>(FirstSite + site))
      sprite->SetEnabled(true);
  }
  // The power starts at 0 and grows as icons arrive, so the label shows partial sums until the
  // last one is in.
  _power = 0;
  SetGeneralPower();
  if (!data) return;
  // The index in the list is the site, so a gap in the list stays a gap in the row. Entries beyond
  // kSites are ignored.
  for (int i = 0; i < data.Count() && i < kSites; ++i) {
    const int32_t id = data[i];
    if (id > 0) {
      const int32_t serial = initSerial_;
      core::VTRefDataBaseExtension::InstantiatePoolUnitArgs<VTGeneralIconItem, int32_t>(
          *table, table->GetEngineElementTransform(FirstSite + i), kIconCard,
          VTRefDataExtension::kUIComponentResType, id,
          Bind(this, [this, serial](Ref<VTGeneralIconItem> icon, int32_t generalId) {
            if (serial != initSerial_) {
              // A troop placed since: this icon belongs to nobody.
              if (icon) icon->PoolPush();
              return;
            }
            OnIconArrived(std::move(icon), generalId);
          }));
    }
    // The site's own sprite stands for an empty place. For ids 7, 0, 9 it is switched off at sites
    // 0 and 2 and stays on at site 1.
    if (auto sprite = table->GetEngineElement<ui::UIWidget>(FirstSite + i))
      sprite->SetEnabled(id < 1);
  }
}

// Finishes an icon that belongs to the current troop: attaches the general's battle state, fills
// the card, fits it into the site and adds its power to the row's total.
void CaptureMengHuoBattleItem::OnIconArrived(Ref<VTGeneralIconItem> icon, int32_t generalId) {
  if (!icon) return;
  Ptr<CaptureMengHuoGeneralInfo> state;
  if (parent_) {
    // The side decides whose states are asked, since both sides may field the same general id with
    // different hit points. The state stays null when none is known for the general.
    state = _isSelf ? parent_->GetSelfAttributesByGeneralId(generalId)
                    : parent_->GetTargetAttributesByGeneralId(generalId);
  }
  // UpdateData later takes the state back from the icon to judge whether the general still stands.
  icon->AdditionalData(state);
  icon->SetMode(VTGeneralIconItem::Mode::SimpleWithName);
  icon->SetIsOtherSet(!_isSelf);
  Ptr<messages::VTQ_GeneralResponse> record = GeneralRecordOf(generalId, state);
  icon->SetGeneral(record, false);
  icon->FillAdditionalData();
  // A site holds the square alone: the name would run into the next site.
  engine::Transform& place = icon->Object().GetTransform();
  place.SetLocalScale(glm::vec3(kIconScale, kIconScale, 1));
  place.SetLocalPosition(glm::dvec3(0, kIconRise, 0));
  if (Ref<core::IVTRefData> card = icon->RefData()) {
    if (auto name = card->GetEngineElementSceneObject(kCardName)) name->SetActive(false);
  }
  // The opponent's power must come from the battle state: GeneralRecordOf gives either a made-up
  // record without a fighting value or, for a general the player also owns, the player's own.
  const int64_t fighting = _isSelf ? (record ? record->General_fighting_capacity_long() : 0)
                                   : (state ? state->Fighting() : 0);
  // A negative value is not added but replaces the sum with its magnitude: after 500, a value of
  // -2000 leaves 2000.
  if (fighting >= 0) {
    _power += fighting;
  } else {
    _power = -fighting;
  }
  SetGeneralPower();
  // Remembered by general id, so that the next Init can give the icon back and UpdateData can
  // refresh it.
  _generalIconItems.Set(generalId, icon);
}

void CaptureMengHuoBattleItem::SetGeneralPower() {
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(PowerLabel)) {
    VTRefDataExtension::SetText(*table, PowerLabel, Format(kPowerFormat, _power));
  }
}

void CaptureMengHuoBattleItem::Play(int element, Callback<void()> onAnimEnd) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // Without a tween group the callback runs at once. The bout advances through these callbacks, so
  // dropping it would leave the fight unfinished.
  if (!table->GetEngineElement<ui::nTweenGroup>(element, true)) {
    if (onAnimEnd) onAnimEnd();
    return;
  }
  VTRefDataExtension::StartAnimation(*table, element, true, true, std::move(onAnimEnd));
}

void CaptureMengHuoBattleItem::PlayEnterAnim(Callback<void()> onAnimEnd) {
  Play(EnterAnim, std::move(onAnimEnd));
}
void CaptureMengHuoBattleItem::PlayBattleAnim(Callback<void()> onAnimEnd) {
  Play(BattleAnim, std::move(onAnimEnd));
}
void CaptureMengHuoBattleItem::PlayLostAnim(Callback<void()> onAnimEnd) {
  Play(LostAnim, std::move(onAnimEnd));
}

// Refreshes the icons and returns true when the troop is wiped out. One general with at least 1
// hit point keeps it standing: 0, 0 and 35 give false. The loop does not stop at the first
// survivor, because the remaining icons need refreshing too. A row without icons counts as wiped.
bool CaptureMengHuoBattleItem::UpdateData() {
  bool wiped = true;
  for (const auto& [id, icon] : _generalIconItems) {
    if (!icon) continue;
    icon->FillAdditionalData();
    auto state = PtrCast<CaptureMengHuoGeneralInfo>(icon->GetAdditionalData());
    if (state && state->Hp() >= 1) wiped = false;
  }
  return wiped;
}

void CaptureMengHuoBattleItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<CaptureMengHuoBattleItem>();
}

// The battle screen. -----------------------------------------------------------------------------

Ptr<ICaptureMengHuoParent> CaptureMengHuoBattleView::Parent() const {
  // Looked up on each call instead of being stored, so the result follows the service as it comes
  // and goes. It can be null.
  return core::VTServices::Find<ICaptureMengHuoParent>();
}

Ptr<CaptureMengHuoGeneralInfo> CaptureMengHuoBattleView::GetSelfAttributesByGeneralId(
    int32_t gId) const {
  Ptr<ICaptureMengHuoParent> parent = Parent();
  return parent ? parent->GetAttributesByGeneralId(gId) : nullptr;
}

// The opponent's states live in this screen's own map, filled by UpdateAttributesValue; before the
// first such answer, or for an unknown general, the result is null.
Ptr<CaptureMengHuoGeneralInfo> CaptureMengHuoBattleView::GetTargetAttributesByGeneralId(
    int32_t gId) const {
  if (!_targetGeneralAttributes) return nullptr;
  const Ptr<CaptureMengHuoGeneralInfo>* found = _targetGeneralAttributes.Find(gId);
  return found != nullptr ? *found : nullptr;
}

void CaptureMengHuoBattleView::UpdateAttributesValue() {
  const Ptr<VTQ_CaptureMengHuoResponse>& reply = VTThriftData();
  // An answer that leaves out the opponent's map keeps the states gathered so far.
  if (!reply || !reply->__isset.tarGeneralMap) return;
  MergeGeneralStates(_targetGeneralAttributes, reply->TarGeneralMap());
}

// Handles one server answer. The states of both sides are merged before the switch, because
// filling the columns and judging the bout both read them.
void CaptureMengHuoBattleView::_OnInit() {
  VTSceneViewer::_OnInit();
  const Ptr<VTQ_CaptureMengHuoResponse>& reply = VTThriftData();
  if (!reply) return;
  VTGeneralIconItem::SetRelevantNodes(VTGeneralIconItem::kCaptureBoard);
  if (!hintHidden_) {
    // The no-troop hint shows only while its timeline plays.
    hintHidden_ = true;
    if (Ref<core::IVTRefData> table = RefData(); table && table->Exist(NoTroopAnim)) {
      VTRefDataExtension::SetAlpha(*table, NoTroopAnim, 0);
    }
  }
  if (Ptr<ICaptureMengHuoParent> parent = Parent(); parent && reply->GeneralMap()) {
    parent->UpdateAttributesValue(reply->GeneralMap());
  }
  UpdateAttributesValue();
  ShowOpponent(*reply);
  switch (static_cast<Kind>(reply->ReqType())) {
    // Only the columns that the answer carries are filled; a missing list leaves its column as it
    // is.
    case Kind::BattlePrepared:
      if (reply->BattleList()) FillSelf(reply->BattleList());
      if (reply->TarBattleList()) {
        FillTroops(TargetGrid, TargetItemTemplate, reply->TarBattleList(), _tarBattleList, false);
      }
      return;
    case Kind::BattleResult: {
      _code = NoOutcome;
      Ref<CaptureMengHuoBattleItem> self = Front(_selfBattleList);
      Ref<CaptureMengHuoBattleItem> target = Front(_tarBattleList);
      // Both rows are updated before the outcome is chosen, so both show their new hit points. The
      // player's side is tested first: if both front troops are wiped, the bout counts as
      // SelfWiped.
      const bool selfWiped = self && self->UpdateData();
      const bool targetWiped = target && target->UpdateData();
      int32_t text = kBothStandText;
      if (selfWiped) {
        _code = SelfWiped;
        text = kSelfWipedText;
      } else if (targetWiped) {
        _code = TargetWiped;
        text = kTargetWipedText;
      } else {
        _code = BothStand;
      }
      if (Ref<core::IVTRefData> table = RefData(); table && table->Exist(ResultLabel)) {
        VTRefDataExtension::SetText(*table, ResultLabel, app::ConstDict::Instance()->Get(text));
      }
      // Lets LoopAnim leave the clash loop when the running animation ends. The outcome code is
      // already set by then.
      _isWaitBattleResp = false;
      // A bout whose exchange could not loop (an empty column) ends on the answer itself.
      if (_isBattleing && (!self || !target)) LoopAnim();
      return;
    }
    case Kind::TroopsSaved:
      if (reply->BattleList()) {
        FillSelf(reply->BattleList());
      } else {
        // No list means that no troop is left. The rows are hidden but stay in the vector; Front
        // and AnyActive skip hidden rows, so the fight key then shows the no-troop hint.
        for (const auto& item : _selfBattleList) {
          if (item) item->Object().SetActive(false);
        }
      }
      return;
    case Kind::MedicamentUsed:
      // Medicaments change states, not the line-up, so the rows are refreshed in place and their
      // wiped result is not used.
      for (const auto& item : _selfBattleList) {
        if (item) item->UpdateData();
      }
      return;
    default: return;
  }
}

void CaptureMengHuoBattleView::ShowOpponent(const VTQ_CaptureMengHuoResponse& reply) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(OpponentPortrait)) return;
  const auto& bosses = reply.CaptureBossList();
  // Without a first boss record the portrait keeps what it shows.
  if (!bosses || bosses.Empty() || !bosses[0]) return;
  Ref<ui::PlayerPotoItem> portrait = table->GetEngineElement<ui::PlayerPotoItem>(OpponentPortrait);
  if (!portrait) return;
  const auto& boss = bosses[0];
  // Copied out so that the click handler needs just the id and does not hold on to the boss
  // record.
  const int32_t userId = boss->UserId();
  portrait->BindClick(Bind(this, [userId](Ref<ui::PlayerPotoItem>) {
    ui::ViewUtils::OpenPlayerInfoView(userId, true);
  }));
  portrait->Init(boss->Icon(), boss->TarName().Str(), true, "", boss->ServerName().Str(), false);
  // Another player's name and server stand as typed.
  if (Ref<core::IVTRefData> cell = portrait->RefData()) {
    for (int label : {ui::PlayerPotoItem::NameLabel, ui::PlayerPotoItem::ServerLabel}) {
      if (auto text = cell->GetEngineElement<ui::UILabel>(label)) text->SetSupportEncoding(false);
    }
  }
}

// The column shows what SelectionCanUseTroops returns for the list and the map's parent, not the
// list as it was sent.
void CaptureMengHuoBattleView::FillSelf(const TroopList& battleList) {
  Ptr<ICaptureMengHuoParent> parent = Parent();
  _selfCanUseTroops = SelectionCanUseTroops(parent.Get(), battleList);
  FillTroops(SelfGrid, SelfItemTemplate, _selfCanUseTroops, _selfBattleList, true);
}

void CaptureMengHuoBattleView::FillTroops(int gridId, int gridItemId, const TroopList& battleList,
                                          std::vector<Ref<CaptureMengHuoBattleItem>>& list,
                                          bool isSelf) {
  // Empty references are dropped first, so the list binder works on rows that exist.
  list.erase(std::remove_if(list.begin(), list.end(), [](const auto& item) { return !item; }),
             list.end());
  VTRefDataExtension::UpdateListRef<CaptureMengHuoBattleItem, TroopIds>(
      *this, gridId, gridItemId, list, battleList,
      [this, isSelf](CaptureMengHuoBattleItem& item, const TroopIds& troop) {
        // The parent is set before Init, because the icons Init requests read their states through
        // it; without a parent they would get none.
        item.SetParent(Ref<CaptureMengHuoBattleView>(this));
        item.Init(troop, isSelf);
      },
      [this, gridId] {
        if (Ref<core::IVTRefData> table = RefData()) VTRefDataExtension::Reposition(*table, gridId);
      });
  // Rows the list binder hid hold no troop now.
  const size_t shown = battleList ? static_cast<size_t>(battleList.Count()) : 0;
  // If five rows existed and three troops came, the first three stay. Otherwise old rows would
  // still be counted as part of the column.
  if (list.size() > shown) list.resize(shown);
}

size_t CaptureMengHuoBattleView::ShownTroops(bool self) const {
  const auto& list = self ? _selfBattleList : _tarBattleList;
  return static_cast<size_t>(std::count_if(list.begin(), list.end(), [](const auto& item) {
    return item && item->Object().ActiveSelf();
  }));
}

bool CaptureMengHuoBattleView::AnyActive(const std::vector<Ref<CaptureMengHuoBattleItem>>& list) {
  return std::any_of(list.begin(), list.end(),
                     [](const auto& item) { return item && item->Object().ActiveSelf(); });
}

// The first active row is the troop that fights next. Null and hidden rows are passed over, and an
// empty column gives null.
Ref<CaptureMengHuoBattleItem> CaptureMengHuoBattleView::Front(
    const std::vector<Ref<CaptureMengHuoBattleItem>>& list) {
  for (const auto& item : list) {
    if (item && item->Object().ActiveSelf()) return item;
  }
  return nullptr;
}

void CaptureMengHuoBattleView::_OnFunction(int keyEvent) {
  VTSceneViewer::_OnFunction(keyEvent);
  switch (keyEvent) {
    case PropKey:
      // The bag and the editor stay shut during a bout, since their answers refresh or refill the
      // player's rows that are being animated. The war report changes no row and may open at any
      // time.
      if (!_isBattleing)
        OpenSide(CaptureMengHuoPropView::kSceneId, static_cast<int8_t>(Op::ListTroopsMedicaments));
      return;
    case TeamKey:
      if (!_isBattleing)
        OpenSide(CaptureMengHuoTeamView::kSceneId, static_cast<int8_t>(Op::ListTroopsTroopEditor));
      return;
    case FightKey: return StartBout();
    case WarReportKey:
      return OpenSide(CaptureMengHuoWarReport::kSceneId, static_cast<int8_t>(Op::ListWarReport));
    default: break;
  }
}

void CaptureMengHuoBattleView::OpenSide(int sceneId, int8_t op) {
  Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>();
  if (!screens) return;
  // The callback captures the operation alone and nothing of this screen. The request waits for
  // the scene, so the screen that shows the answer exists before the answer is asked for.
  screens->LoadAsync(sceneId,
                     Unbound<void(Ref<ui::IVTSceneViewer>)>([op](Ref<ui::IVTSceneViewer> opened) {
                       if (opened) SendOp(op);
                     }));
}

void CaptureMengHuoBattleView::SetFightEnabled(bool enabled) {
  if (Ref<core::IVTRefData> table = RefData(); table && table->Exist(FightCollider)) {
    VTRefDataExtension::SetBoxColliderEnable(*table, FightCollider, enabled);
  }
}

// Starts one bout between the two front troops. Without an active troop of the player it plays the
// hint and sends nothing; during a running bout it does nothing.
void CaptureMengHuoBattleView::StartBout() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (!AnyActive(_selfBattleList)) {
    VTRefDataExtension::StartAnimation(*table, NoTroopAnim, true, true);
    return;
  }
  if (_isBattleing) return;
  if (table->Exist(ScrollView)) VTRefDataExtension::RepositionUIPanel(*table, ScrollView);
  SetFightEnabled(false);
  Ref<CaptureMengHuoBattleItem> self = Front(_selfBattleList);
  Ref<CaptureMengHuoBattleItem> target = Front(_tarBattleList);
  // Both flags are set before the request goes out, so its answer finds the bout already under
  // way.
  _isBattleing = true;
  _isWaitBattleResp = true;
  SendOp(static_cast<int8_t>(Op::Fight));
  if (self && target) {
    // The player's row alone carries the callback. If the opponent's animation reported back too,
    // LoopAnim would run twice for one exchange. With no opponent row nothing plays, and the
    // answer itself continues the bout.
    self->PlayBattleAnim(Bind(this, &CaptureMengHuoBattleView::LoopAnim));
    target->PlayBattleAnim(nullptr);
  }
}

// Runs at the end of a clash animation. While the answer is outstanding it plays another clash;
// after that it plays the reply animation and goes on to the outcome. A slow answer therefore
// means more clashes, not a frozen screen.
void CaptureMengHuoBattleView::LoopAnim() {
  if (_isWaitBattleResp) {
    Ref<CaptureMengHuoBattleItem> self = Front(_selfBattleList);
    Ref<CaptureMengHuoBattleItem> target = Front(_tarBattleList);
    // With a row missing the loop stops here, and _OnInit calls this method again when the result
    // comes.
    if (!self || !target) return;
    self->PlayBattleAnim(Bind(this, &CaptureMengHuoBattleView::LoopAnim));
    target->PlayBattleAnim(nullptr);
    return;
  }
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // Without the reply animation the outcome follows directly, so the bout still finishes.
  if (!table->GetEngineElement<ui::nTweenGroup>(ReplyAnim, true)) return ProcessBattleResultAnim();
  VTRefDataExtension::StartAnimation(
      *table, ReplyAnim, true, true,
      Bind(this, &CaptureMengHuoBattleView::ProcessBattleResultAnim));
}

void CaptureMengHuoBattleView::EndBout() {
  _isBattleing = false;
  SetFightEnabled(true);
}

// Acts on the outcome stored by the answer. When both troops stand they step back in and the bout
// ends; when one fell, RemoveFront takes it away and decides what comes next.
void CaptureMengHuoBattleView::ProcessBattleResultAnim() {
  switch (_code) {
    case BothStand: {
      Ref<CaptureMengHuoBattleItem> self = Front(_selfBattleList);
      Ref<CaptureMengHuoBattleItem> target = Front(_tarBattleList);
      if (!self && !target) return EndBout();
      bool ended = false;
      auto once = [this, ended]() mutable {
        if (ended) return;
        ended = true;
        EndBout();
      };
      // Both callbacks share one closure and with it one flag. Separate copies would each have
      // their own flag, and the bout would be ended twice.
      auto shared = std::make_shared<decltype(once)>(std::move(once));
      if (self) self->PlayEnterAnim(Bind(this, [shared] { (*shared)(); }));
      if (target) target->PlayEnterAnim(Bind(this, [shared] { (*shared)(); }));
      return;
    }
    case TargetWiped: return RemoveFront(_tarBattleList, TargetGrid, false);
    case SelfWiped: return RemoveFront(_selfBattleList, SelfGrid, true);
    default: return EndBout();
  }
}

// Plays the fall of the front troop and does the rest when that animation ends. If another troop
// follows, it steps up and its entry ends the bout. If the column is empty, the player's side
// stays on the screen, while a beaten opponent leads to the pass panel or back out.
void CaptureMengHuoBattleView::RemoveFront(std::vector<Ref<CaptureMengHuoBattleItem>>& list,
                                           int gridId, bool selfSide) {
  Ref<CaptureMengHuoBattleItem> front = Front(list);
  if (!front) return EndBout();
  front->PlayLostAnim(Bind(this, [this, front, gridId, selfSide] {
    // Chosen again by side, so the callback holds no reference to the parameter.
    std::vector<Ref<CaptureMengHuoBattleItem>>& column =
        selfSide ? _selfBattleList : _tarBattleList;
    if (front) {
      // The row is hidden and taken out of the column before it is destroyed, so that Front below
      // finds the next troop and no entry for the fallen one remains.
      front->Object().SetActive(false);
      column.erase(std::remove(column.begin(), column.end(), front), column.end());
      Scene().Destroy(Ref<engine::SceneObject>(&front->Object()));
    }
    Ref<core::IVTRefData> table = RefData();
    if (Ref<CaptureMengHuoBattleItem> next = Front(column)) {
      // The fight key is enabled again only after the new front troop has finished its entry.
      next->PlayEnterAnim(Bind(this, &CaptureMengHuoBattleView::EndBout));
      if (table) VTRefDataExtension::Reposition(*table, gridId);
      return;
    }
    if (selfSide) {
      // The player's last troop fell: the fight stays closed; the editor and the bag reopen it.
      _isBattleing = false;
      return;
    }
    Ptr<ICaptureMengHuoParent> parent = Parent();
    const std::vector<int32_t> passSites =
        table ? table->GetArrayElement<int32_t>(PassSites) : std::vector<int32_t>{};
    // The list holds node ids, which is what the map's `CurSite` already gives.
    const bool pass = parent && std::find(passSites.begin(), passSites.end(), parent->CurSite()) !=
                                    passSites.end();
    // On a site listed in PassSites the pass panel opens and the screen stays until
    // OnClosePassAni; on other sites it goes back straight away.
    if (pass && table) {
      VTRefDataExtension::SetAlpha(*table, PassPanel, 1);
      VTRefDataExtension::StartAnimation(*table, PassOpenAnim, true, true);
      return;
    }
    OnBack();
  }));
}

void CaptureMengHuoBattleView::OnClosePassAni() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // Going back waits for the end of the closing animation, which would otherwise be cut off.
  VTRefDataExtension::StartAnimation(*table, PassCloseAnim, true, true, Bind(this, [this] {
    closeAnim = nullptr;
    OnBack();
  }));
}

void CaptureMengHuoBattleView::_OnDestroy() {
  ReleaseEventParts();
  VTSceneViewer::_OnDestroy();
}

void CaptureMengHuoBattleView::Describe(engine::ComponentRegistry& registry) {
  // The row component is registered along with its screen, so InstallCaptureBattle needs no
  // separate call for it.
  CaptureMengHuoBattleItem::Describe(registry);
  registry.Register<CaptureMengHuoBattleView>(
      [](engine::ComponentDescriber<CaptureMengHuoBattleView>& d) {
        ui::DescribeScreen(d);
        d.Method("OnClosePassAni", &CaptureMengHuoBattleView::OnClosePassAni);
      });
}

}  // namespace vt::campaign
