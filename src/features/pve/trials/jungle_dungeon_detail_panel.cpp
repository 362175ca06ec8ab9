/*
 * Runs the detail panel of a dungeon trial: a list of generals to beat, and the enemies and awards
 * of the selected one. InitParentData has to come before Init, since it stores the trial's name
 * that Init gives to each row as its title. Init picks a row and selects it through the same
 * callback that a tap uses, so ItemClick is the one place that fills the enemies, the awards and
 * the button groups. ItemClick also sets current, which the awards and the requests read. After a
 * fight UpdateData refreshes the row and selects again.
 */
#include "features/pve/trials/jungle_dungeon_detail_panel.h"

#include <string>

#include "app/config/const_dict.h"
#include "app/loader/load_under.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "features/pve/fight/pve_fight.h"
#include "net/request_factory.h"
#include "protocol/general/general.h"
#include "state/player_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/generals/vt_general_half_image_item.h"
#include "ui/framework/components/items/resource_prefab_control.h"
#include "ui/framework/components/view_utils.h"
#include "ui/toolkit/controls/ui_scroll_view.h"
#include "ui/toolkit/core/ui_panel.h"

namespace vt::pve {
namespace {

using core::VTRefDataBaseExtension;

// The selection frame moves between rows with its local transform reset whole.
void PlaceFrame(engine::Transform& frame, engine::Transform& parent) {
  frame.SetParent(&parent, false);
  frame.SetLocalPosition(glm::dvec3(0));
  // glm::quat takes w first, so this is the identity rotation.
  frame.SetLocalRotation(glm::quat(1, 0, 0, 0));
  frame.SetLocalScale(glm::vec3(1));
}
using messages::VTQ_DungeonTrialsGeneralResponse;
using messages::VTQ_DungeonTrialsMonsterResponse;
using ui::VTRefDataExtension;

// Channels are written as parts of 255, so 97 / 255 is about 0.38. The float divisor matters, as a
// division of whole numbers would give 0.
constexpr glm::vec4 kRed{1.0f, 97 / 255.0f, 97 / 255.0f, 1};
constexpr glm::vec4 kGreen{100 / 255.0f, 1.0f, 104 / 255.0f, 1};
constexpr glm::vec4 kBeatenTop{189 / 255.0f, 253 / 255.0f, 199 / 255.0f, 1};
constexpr glm::vec4 kBeatenBottom{76 / 255.0f, 1.0f, 100 / 255.0f, 1};
constexpr glm::vec4 kOpenTop{253 / 255.0f, 214 / 255.0f, 189 / 255.0f, 1};
constexpr glm::vec4 kOpenBottom{1.0f, 76 / 255.0f, 76 / 255.0f, 1};
// The half card's parts a trial's enemy does not show, and its class mark.
// The potential, the clan and the tap of a general's card; and its fight power, which an enemy
// of a trial does not have (the card would read 0).
const std::vector<int> kHiddenCardParts = {10, 15, 21, 9};
constexpr int kClassMark = 5;

int32_t PlayerLevel() {
  // The level is read afresh on each call, so a row redrawn after a level gain is judged by the
  // new level.
  return state::PlayerMgr::Instance()->GetAttributeI32(state::PlayerAttribute::playerLevel);
}

}  // namespace

// ---- a general of the trial ------------------------------------------------------------------

void JunglePassItem::Init(const Ptr<VTQ_DungeonTrialsGeneralResponse>& general) {
  Response = general;
  UpdateState();
}

void JunglePassItem::UpdateState() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !Response) return;
  const bool beaten = Beaten();
  // A beaten general counts as reached whatever the player's level. Otherwise, with a required
  // level of 30, a player at 28 sees the level text and a player at 30 sees an empty label.
  const bool reached = beaten || PlayerLevel() >= Response->Level();
  VTRefDataExtension::SetText(
      *table, LevelLabel,
      reached ? std::string()
              : Format(app::ConstDict::Instance()->Get(kLevelText), Response->Level()));
  VTRefDataExtension::SetColor(*table, LevelLabel, kRed);
  VTRefDataExtension::SetText(*table, NameLabel, Response->Name().Str());
  // Green depends on the victory alone: a general the player may fight but has not beaten stays
  // red.
  VTRefDataExtension::SetColor(*table, NameLabel, beaten ? kGreen : kRed);
  // Title is read here, so it has to be set before Init is called on the row.
  VTRefDataExtension::SetText(*table, TitleLabel, Title);
  VTRefDataExtension::SetGradientColor(*table, TitleLabel, beaten ? kBeatenTop : kOpenTop,
                                       beaten ? kBeatenBottom : kOpenBottom);
  VTRefDataBaseExtension::SetVisible(*table, BeatenMark, beaten);
}

void JunglePassItem::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case SelectKey:
      // The row does not select itself but passes itself to its owner, which keeps track of the
      // one selection.
      if (Callback) Callback(Ref<JunglePassItem>(this));
      return;
    default: break;
  }
}

void JunglePassItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<JunglePassItem>();
}

// ---- an enemy ---------------------------------------------------------------------------------

void JungleMonsterItem::Init(const Ptr<VTQ_DungeonTrialsMonsterResponse>& monster) {
  // The enemy is stored before the card is there. If Init is called again while the card is
  // loading, just this value changes, and the finished card shows the latest enemy.
  monster_ = monster;
  if (generalHalfImageItem) return Fill();
  if (loading_) return;
  // Set before the load begins, so that a callback arriving within the call could still clear it
  // for good.
  loading_ = true;
  app::LoadUnder<ui::VTGeneralHalfImageItem>(kCardComponent, GetTransform(),
                                             Bind(this, &JungleMonsterItem::OnCardLoaded));
}

void JungleMonsterItem::OnCardLoaded(Ref<ui::VTGeneralHalfImageItem> card) {
  // Cleared even when no card came, so that a later Init can try the load again.
  loading_ = false;
  if (!card) return;
  generalHalfImageItem = card;
  Fill();
}

// The card shows the enemy as it shows a general: from a general record made of the enemy's.
void JungleMonsterItem::Fill() {
  // Fill needs both the card and the enemy; Init and OnCardLoaded each call it once their own half
  // is there.
  if (!generalHalfImageItem || !monster_) return;
  ui::VTGeneralHalfImageItem& card = *generalHalfImageItem;
  auto general = MakePtr<messages::VTQ_GeneralResponse>();
  general->SetGeneral_id(monster_->General_monster_id());
  general->SetName(monster_->Name().Str());
  general->SetLevel(static_cast<int16_t>(monster_->Level()));
  general->SetStar_lvl(monster_->Star());
  general->SetTrait(monster_->Trait());
  general->SetIcon(monster_->ImageID());
  card.SetGeneral(general, false);
  // This comes after SetGeneral, so that the fill cannot bring these parts back into view.
  for (int part : kHiddenCardParts) card.SetVisible(part, false, true);
  if (Ref<core::IVTRefData> table = card.RefData()) {
    VTRefDataExtension::SetAlpha(*table, kClassMark, 1);
    VTRefDataExtension::SetSpriteName(
        *table, kClassMark,
        app::ConstDict::Instance()->GetI32DictValue(kSoldierSprites,
                                                    monster_->Profession() % kProfessionBase, 0));
  }
}

void JungleMonsterItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<JungleMonsterItem>();
}

// ---- the panel --------------------------------------------------------------------------------

void JungleDungeonDetailPanel::_OnEable() {
  VTRefBehaviour::_OnEable();
  // The opening animation is started from here, so code that shows the panel has only to activate
  // it.
  if (Ref<core::IVTRefData> table = RefData())
    VTRefDataExtension::StartTween(*table, OpenAnim, true, true);
}

void JungleDungeonDetailPanel::InitParentData(
    const Ptr<messages::VTQ_DungeonTrialsResponse>& trial) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !trial) return;
  auto dict = app::ConstDict::Instance();
  VTRefDataExtension::SetText(
      *table, FightCountLabel,
      Format(dict->Get(kFightCountText), trial->Fight_num(), trial->Max_num()));
  VTRefDataExtension::SetText(*table, ConditionLabel,
                              Format(dict->Get(kConditionText), trial->ConditionDesc().Str()));
  // Kept for Init, which copies it into the rows; a name stored later would not reach rows already
  // drawn.
  passItemTitle = trial->Name().Str();
}

void JungleDungeonDetailPanel::Init(const List<Ptr<VTQ_DungeonTrialsGeneralResponse>>& generals) {
  // A null list leaves the rows and the selection as they are.
  if (!generals) return;
  Ref<JunglePassItem> chosen;
  bool choiceMade = false;
  const int32_t level = PlayerLevel();
  // The row function writes to chosen and choiceMade by reference, and both are used right after
  // this call, so it has to run within it and not later.
  VTRefDataExtension::UpdateListRef<JunglePassItem, Ptr<VTQ_DungeonTrialsGeneralResponse>>(
      *this, PassGrid, PassTemplate, passItems, generals,
      [&](JunglePassItem& row, const Ptr<VTQ_DungeonTrialsGeneralResponse>& general) {
        // The callback and the title are set before Init, which draws the title at once.
        row.Callback = Bind(this, &JungleDungeonDetailPanel::ItemClick);
        row.Title = passItemTitle;
        row.Init(general);
        // The first general not yet beaten is the one to fight, when the player may fight it.
        if (!choiceMade && general && general->State() == 0) {
          // Set even when the level is too low, so the search does not pass over this general to a
          // later one. Take required levels 10, 20 and 30 with the first beaten: a player at 25
          // gets the second, while a player at 15 gets none here and falls back to the first
          // below.
          choiceMade = true;
          if (level >= general->Level()) chosen = Ref<JunglePassItem>(&row);
        }
      },
      nullptr, nullptr, true);
  if (Ref<core::IVTRefData> table = RefData()) VTRefDataExtension::Reposition(*table, PassGrid);
  if (!chosen) {
    for (const Ref<JunglePassItem>& row : passItems) {
      // The loop has no break, so the last beaten row wins. Inactive rows are skipped, as they are
      // not part of the list on screen.
      if (row && row->Object().ActiveSelf() && row->Beaten()) chosen = row;
    }
  }
  // With nobody beaten and the first general out of reach, no row is selected.
  if (chosen && chosen->Callback) chosen->Callback(chosen);
}

void JungleDungeonDetailPanel::ItemClick(Ref<JunglePassItem> row) {
  Ref<core::IVTRefData> table = RefData();
  if (!row || !table) return;
  // Set before the awards are shown, because ShowAwards takes its list from current and not from a
  // parameter.
  current = row;
  if (engine::Transform* frame = table->GetEngineElementTransform(SelectFrame)) {
    PlaceFrame(*frame, row->GetTransform());
  }
  const Ptr<VTQ_DungeonTrialsGeneralResponse>& general = row->Response;
  if (!general) return;
  // The enemy grid is redrawn only when the record carries a list of enemies.
  if (general->__isset.monsterList) {
    VTRefDataExtension::UpdateListRef<JungleMonsterItem, Ptr<VTQ_DungeonTrialsMonsterResponse>>(
        *this, MonsterGrid, MonsterTemplate, monsterItems, general->MonsterList(),
        [](JungleMonsterItem& item, const Ptr<VTQ_DungeonTrialsMonsterResponse>& monster) {
          item.Init(monster);
        },
        nullptr, nullptr, true);
  }
  if (general->__isset.awardList) ShowAwards();
  // The two groups exclude each other: one is for a beaten general and the other for one still
  // open.
  VTRefDataBaseExtension::SetVisible(*table, BeatenGroup, row->Beaten());
  VTRefDataBaseExtension::SetVisible(*table, OpenGroup, !row->Beaten());
  // Only a list longer than its panel scrolls to bring the row into view.
  std::vector<Ref<engine::SceneObject>> rows;
  // Only active rows are collected, since hidden ones would make the list seem longer than it
  // looks.
  for (const Ref<JunglePassItem>& item : passItems) {
    if (item && item->Object().ActiveSelf()) rows.emplace_back(&item->Object());
  }
  Ref<ui::UIPanel> panel = table->GetEngineElement<ui::UIPanel>(PassScroll);
  if (panel &&
      ui::ViewUtils::ScrollViewDragLimit(rows, Ref<engine::SceneObject>(&row->Object()), panel))
    VTRefDataExtension::MovePanelTo(*table, PassScroll, &row->GetTransform());
}

void JungleDungeonDetailPanel::ShowAwards() {
  // The first call finds no control and starts a load, whose callback stores the control and calls
  // this method again; that second call takes this branch. The awards are read from current at
  // that moment, so a row tapped during the load is the one shown.
  if (control) {
    if (current && current->Response) control->Build(current->Response->AwardList());
    return;
  }
  Ref<core::IVTRefData> table = RefData();
  // A layout without an award mount shows no awards.
  if (!table || !table->Exist(AwardMount)) return;
  ui::ViewUtils::LoadAwards(
      Ref<engine::Transform>(table->GetEngineElementTransform(AwardMount)), loadingAwards_,
      [self = Ref<JungleDungeonDetailPanel>(this)](const Ref<ui::ResourcePrefabControl>& loaded) {
        if (!self || !loaded) return;
        self->control = loaded;
        loaded->StylePivot(ui::Pivot::Center);
        self->ShowAwards();
      });
}

// Takes in the new state of one general, found by General_id, and then selects a row. An id that
// is not in the list changes nothing.
void JungleDungeonDetailPanel::UpdateData(const Ptr<VTQ_DungeonTrialsGeneralResponse>& general) {
  if (!general) return;
  for (size_t i = 0; i < passItems.size(); ++i) {
    const Ref<JunglePassItem>& row = passItems[i];
    if (!row || !row->Response || row->Response->General_id() != general->General_id()) continue;
    // The record is replaced before UpdateState, which draws from it.
    row->Response = general;
    row->UpdateState();
    // The selection moves on to the next general when the player may fight it.
    const Ref<JunglePassItem> next =
        i + 1 < passItems.size() && passItems[i + 1] && passItems[i + 1]->Object().ActiveSelf()
            ? passItems[i + 1]
            : Ref<JunglePassItem>();
    // If the next general requires level 20, a player at 20 moves on to it and a player at 19
    // stays.
    if (next && next->Response && PlayerLevel() >= next->Response->Level()) {
      if (next->Callback) next->Callback(next);
    } else if (row->Callback) {
      // Selecting the same row again is needed to switch its button groups and lists to the new
      // state.
      row->Callback(row);
    }
    return;
  }
}

void JungleDungeonDetailPanel::Send(int8_t reqType) {
  // Without a selected general there are no ids to send, so the request is dropped.
  if (!current || !current->Response) return;
  net::RequestFactory::Send_VTQ_DungeonTrialsRequest(reqType, current->Response->Trials_id(),
                                                     current->Response->General_id());
}

void JungleDungeonDetailPanel::OnFunction(int keyEvent) {
  // Closing is handled before the test for a selection, so the panel can be closed even when no
  // row is selected.
  if (keyEvent == CloseKey) return Hide();
  if (!current || !current->Response) return;
  switch (keyEvent) {
    case FightKey: {
      PveFightSettings settings;
      // Each trial has a fight type of its own, the trial base plus its id: trial 3 uses TrialBase
      // + 3.
      settings.embattleType =
          static_cast<int32_t>(PveFightKind::TrialBase) + current->Response->Trials_id();
      settings.conditionJson = current->Response->ConditionJson().Str();
      // Nothing is sent at this point. The fight settings carry SendFight as their callback, and
      // it reads current when it is called, not when the key is pressed.
      settings.onSend = Bind(this, &JungleDungeonDetailPanel::SendFight);
      return OpenPveFight(std::move(settings));
    }
    case FirstActionKey: return Send(TrialsFirstActionRequest);
    case SecondActionKey: return Send(TrialsSecondActionRequest);
    default: break;
  }
}

void JungleDungeonDetailPanel::SendFight() {
  Send(TrialsFightRequest);
}

void JungleDungeonDetailPanel::Hide() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  VTRefDataExtension::StartTween(*table, CloseAnim, true, true);
  if (Ref<engine::SceneObject> scroll = table->GetEngineElementSceneObject(PassScroll)) {
    // Puts the list back to its starting position, so that the next opening does not begin where
    // this one was left.
    if (auto view = scroll->GetComponent<ui::UIScrollView>()) view->ResetPosition();
  }
  if (engine::Transform* frame = table->GetEngineElementTransform(SelectFrame)) {
    if (engine::Transform* parking = table->GetEngineElementTransform(FrameParking)) {
      // The frame is a child of the selected row, so it is taken out and parked; the rows can then
      // be used again without carrying it along.
      PlaceFrame(*frame, *parking);
    }
  }
  // Switching the object off comes last, after the scroll position and the frame have been put
  // back.
  Object().SetActive(false);
}

void JungleDungeonDetailPanel::Describe(engine::ComponentRegistry& registry) {
  // The two row types are registered together with the panel that builds them from templates.
  JunglePassItem::Describe(registry);
  JungleMonsterItem::Describe(registry);
  registry.Register<JungleDungeonDetailPanel>();
}

}  // namespace vt::pve
