/*
 * Runs a panel that lists generals to fight, with a detail card, award cells and a sweep for the
 * selected one. Starting the panel requests the list; answers come back through _OnInit, which
 * sorts them by RespType. Filling the list selects a row, and each selection goes through
 * ItemClick, which sets current, the row that the card, cells, fight and sweep all read. A fight
 * answer is cached first and applied by OnBattleVictory, either on arrival or when the panel
 * returns from the cache.
 */
#include "features/pve/grotto/hard_grotto_challenge_panel.h"

#include <string>

#include "app/config/const_dict.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "net/request_factory.h"
#include "protocol/item/award.h"
#include "protocol/item/resource.h"
#include "protocol/runtime/records.h"
#include "protocol/session/player_attribute.h"
#include "resources/dialogs/dialog_mgr.h"
#include "state/player_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/generals/vt_general_half_image_item.h"
#include "ui/framework/components/items/resource_prefab_control.h"
#include "ui/framework/components/view_utils.h"
#include "ui/toolkit/core/ui_panel.h"

namespace vt::pve {
namespace {

using core::VTRefDataBaseExtension;
using General = messages::MagicCaveGeneral;
using messages::MagicCaveResponse;
using ui::VTRefDataExtension;
using Awards = List<Ptr<messages::VTQ_ResourceResponse>>;

// Compares ids and not pointers, because a fight answer brings its own general object. Both ids
// must match: the same general id on another map is a different entry.
bool SameGeneral(const General& a, const General& b) {
  return a.Dungeon_general_id() == b.Dungeon_general_id() &&
         a.Dungeon_map_id() == b.Dungeon_map_id();
}

}  // namespace

// The card. ---------------------------------------------------------------------------------

void GrottoChallengeGeneralItem::Init(const std::string& name, int32_t image, int32_t soldierType,
                                      int32_t recommend, int32_t level) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  VTRefDataExtension::SetText(*table, NameLabel, name);
  if (table->Exist(HalfImage)) {
    VTRefDataExtension::SetTexture(*table, HalfImage, image,
                                   ui::VTGeneralHalfImageItem::kTextureRoleHalfImage, nullptr,
                                   kImagePriority);
  }
  // The soldier type is not a sprite itself; it is the key into a dictionary whose value picks the
  // sprite.
  if (table->Exist(SoldierSprite)) {
    VTRefDataExtension::SetSpriteName(
        *table, SoldierSprite,
        app::ConstDict::Instance()->GetI32DictValue(kSoldierSpriteDict, soldierType, 0));
  }
  VTRefDataExtension::SetText(*table, LevelLabel, std::to_string(level));
  VTRefDataExtension::SetText(*table, PowerLabel, std::to_string(recommend));
}

// A row. --------------------------------------------------------------------------------------

void HardGrottoChallengeItem::Init(const Ptr<General>& general) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !general) return;
  // Stored before drawing, since OnFunction and the panel read the general from the row. A null
  // general returned above, leaving the row's earlier data in place.
  MagicCaveGeneral = general;
  if (table->Exist(IconSprite)) {
    VTRefDataExtension::SetGeneralSpriteIcon(*table, IconSprite, general->Icon(), false,
                                             general->State() == 0);
  }
  VTRefDataExtension::SetText(*table, NameLabel, general->General_name().Str());
  const int32_t playerLevel =
      state::PlayerMgr::Instance()->GetAttributeI32(messages::PlayerAttribute::playerLevel);
  // The level text is a warning for players who are too low. With a general of level 35, a player
  // at 30 sees the text with 35 in it; a player at 35 gets an empty string, which hides the label
  // below.
  const std::string levelText =
      playerLevel < general->Level()
          ? Format(app::ConstDict::Instance()->Get(kLevelText), general->Level())
          : std::string();
  VTRefDataExtension::SetText(*table, LevelLabel, levelText);
  VTRefDataBaseExtension::SetVisibleX(*table, LevelLabel, !levelText.empty());
  // Star ids must run on without gaps from FirstStar. A count of 2 shows FirstStar and FirstStar +
  // 1 and hides the rest, so a reused row loses its old stars.
  for (int i = 0; i < kStars; ++i) {
    VTRefDataBaseExtension::SetVisibleX(*table, FirstStar + i, i < general->Star_nun());
  }
}

// Also called by the panel to select a row from code, so automatic selection and a click take the
// same path into ItemClick.
void HardGrottoChallengeItem::OnFunction() {
  if (MagicCaveGeneral && Callback) Callback(Ref<HardGrottoChallengeItem>(this));
}

// The key number is ignored: whichever key the row gets, it means that the row was chosen.
void HardGrottoChallengeItem::_OnFunction(int) {
  OnFunction();
}

// The panel. ----------------------------------------------------------------------------------

void HardGrottoChallengePanel::_OnStart() {
  VTSceneViewer::_OnStart();
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataBaseExtension::SetVisibleX(*table, BeatenStamp, false);
  }
  // Only asks for the list; the rows are filled when ListAnswer reaches _OnInit.
  net::RequestFactory::Send_VTQ_MagicCaveRequest(ListRequest, 0, 0, 0, 0);
}

// The panel stays cached while a battle covers it, but leaves nothing behind once closed.
void HardGrottoChallengePanel::OnUnload() {
  Ptr<data::ScenePrefabItem> row = GetConfigure();
  const int8_t cached = row ? row->CacheInMemory() : int8_t{0};
  // The base unload must see 0 here to drop the panel. The old value goes back afterwards, because
  // the row is configuration that outlives this unload, and a lasting 0 would also end the caching
  // during battles.
  if (row) row->SetCacheInMemory(0);
  VTSceneViewer::OnUnload();
  if (row) row->SetCacheInMemory(cached);
}

void HardGrottoChallengePanel::_OnCachePop() {
  VTSceneViewer::_OnCachePop();
  // TakeOnReturn is true when a fight answer was waiting for this return; otherwise coming back
  // changes nothing in the list.
  if (heldFight.TakeOnReturn()) OnBattleVictory();
}

void HardGrottoChallengePanel::_OnInit() {
  const Ptr<MagicCaveResponse>& answer = VTThriftData();
  if (!answer) return;
  switch (answer->RespType()) {
    case ListAnswer:
      if (answer->MagicCaveGeneralList()) Init(answer->MagicCaveGeneralList());
      // The count is optional in the message. Without this test an answer that leaves it out would
      // blank the label.
      if (answer->__isset.elite_fight_times) {
        FillGrottoChallengeCount(answer->Elite_fight_times().Str());
      }
      return;
    // Neither answer touches the rows; just the number of fights left is refreshed.
    case SweepAnswer:
    case FightsLeftAnswer:
      if (answer->__isset.elite_fight_times) {
        FillGrottoChallengeCount(answer->Elite_fight_times().Str());
      }
      return;
    case FightAnswer: return HandleFight(*answer, false);
    case FightAtOnceAnswer: return HandleFight(*answer, true);
    default: return;
  }
}

void HardGrottoChallengePanel::HandleFight(const MagicCaveResponse& answer, bool atOnce) {
  // Only the first general is taken, as the one that was fought. It has to be cached before Arrive
  // is called, because OnBattleVictory may run right below and returns at once when there is no
  // cached general.
  if (answer.MagicCaveGeneralList() && !answer.MagicCaveGeneralList().Empty()) {
    cacheMagicCaveGeneral = answer.MagicCaveGeneralList()[0];
  }
  if (answer.__isset.elite_fight_times) cacheEliteFightTimes = answer.Elite_fight_times().Str();
  // Arrive returns true when the result may be shown now. Otherwise it stays held and _OnCachePop
  // picks it up. An at-once answer passes kAtOnce in place of its own code.
  if (heldFight.Arrive(VTThriftData(),
                       atOnce ? HeldFightAnswer<MagicCaveResponse>::kAtOnce : answer.RespType())) {
    OnBattleVictory();
  }
}

void HardGrottoChallengePanel::Init(const List<Ptr<General>>& generals) {
  VTRefDataExtension::UpdateListRef<HardGrottoChallengeItem, Ptr<General>>(
      *this, GeneralGrid, GeneralTemplate, hardGrottoChallengeItems, generals,
      [this](HardGrottoChallengeItem& row, const Ptr<General>& general) {
        row.Callback = Bind(this, &HardGrottoChallengePanel::ItemClick);
        row.Init(general);
      },
      [this] {
        // Selection belongs in this closing step: it reads the general of each row and calls its
        // Callback, both of which are set by the step above.
        AutoGotoNextItem();
        if (Ref<core::IVTRefData> table = RefData()) {
          VTRefDataExtension::Reposition(*table, GeneralGrid, true, true);
        }
      });
}

// Picks the row after the last beaten one if that row is open, else the last beaten one, else the
// first. Beaten, Beaten, Open, Locked gives last = 1 and selects index 2; were index 2 locked,
// index 1 would be selected. In Beaten, Open, Beaten, Locked the open row at index 1 is passed
// over and index 2 is selected.
void HardGrottoChallengePanel::AutoGotoNextItem() {
  std::vector<Ref<HardGrottoChallengeItem>> shown;
  for (const Ref<HardGrottoChallengeItem>& row : hardGrottoChallengeItems) {
    // Hidden rows can remain in the vector, so only active ones with a general count. Indexes from
    // here on refer to shown, not to hardGrottoChallengeItems.
    if (row && row->Object().ActiveSelf() && row->MagicCaveGeneral) shown.push_back(row);
  }
  if (shown.empty()) return;
  int last = -1;
  for (size_t i = 0; i < shown.size(); ++i) {
    if (shown[i]->MagicCaveGeneral->State() == Beaten) last = static_cast<int>(i);
  }
  Ref<HardGrottoChallengeItem> chosen = shown[0];
  if (last >= 0) {
    chosen = shown[static_cast<size_t>(last)];
    if (static_cast<size_t>(last) + 1 < shown.size() &&
        shown[static_cast<size_t>(last) + 1]->MagicCaveGeneral->State() == Open) {
      chosen = shown[static_cast<size_t>(last) + 1];
    }
  }
  chosen->OnFunction();
}

// Fills one of the two award strips. The first call loads the cell control and later calls reuse
// it. Pass the member itself as cells, since its address decides which strip this is.
void HardGrottoChallengePanel::BuildCells(int mount, Ref<ui::ResourcePrefabControl>& cells,
                                          bool& loading, const Awards& list) {
  if (cells) return cells->Build(list);
  Ref<core::IVTRefData> table = RefData();
  // A call during a load returns without keeping its list. Nothing is lost by that: select A, then
  // B before the load ends, and the callback reads B from current.
  if (!table || !table->Exist(mount) || loading) return;
  Ref<ui::ResourcePrefabControl>* slot = &cells;
  Ref<HardGrottoChallengePanel> self(this);
  // Worked out now as a plain bool, so the callback needs no reference to the parameter and
  // reaches the member through self.
  const bool first = slot == &firstClearCells;
  ui::ViewUtils::LoadAwards(
      Ref<engine::Transform>(table->GetEngineElementTransform(mount)), loading,
      [self, first](const Ref<ui::ResourcePrefabControl>& made) {
        // The load may end after the panel is gone, so self is tested before its members are
        // touched.
        if (!self || !made) return;
        (first ? self->firstClearCells : self->dropCells) = made;
        made->StylePivot(ui::Pivot::Center);
        made->StyleItemScale(kCellScale);
        // The cells show the general selected by the time they arrive.
        if (self->current && self->current->MagicCaveGeneral) {
          const auto& general = *self->current->MagicCaveGeneral;
          made->Build(first ? general.FirstAwardResource() : general.DropResource());
        }
      });
}

void HardGrottoChallengePanel::ItemClick(Ref<HardGrottoChallengeItem> row) {
  if (!row || !row->MagicCaveGeneral) return;
  // Must be set before BuildCells and the delayed call, since both read the selection from
  // current.
  current = row;
  // Restarts the wait, so several quick clicks end in one DelayInvoke, for the row clicked last.
  CancelInvoke(kDelayMethod);
  Invoke(kDelayMethod, kSelectDelay);
  const General& general = *row->MagicCaveGeneral;
  BuildCells(FirstClearMount, firstClearCells, firstLoading, general.FirstAwardResource());
  BuildCells(DropMount, dropCells, dropLoading, general.DropResource());
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (table->Exist(GeneralCard)) {
    if (auto card = table->GetEngineElement<GrottoChallengeGeneralItem>(GeneralCard)) {
      card->Init(general.General_name().Str(), general.Image(), general.Soldiers_type(),
                 general.Recommend_fighting(), general.Level());
    }
  }
  // The requirement and the open part exclude each other: Locked shows the first, Open and Beaten
  // show the second.
  VTRefDataBaseExtension::SetVisibleX(*table, RequirementLabel, general.State() == Locked);
  VTRefDataExtension::SetText(*table, RequirementLabel, general.Required_desc().Str());
  VTRefDataBaseExtension::SetVisibleX(*table, OpenPart,
                                      general.State() == Open || general.State() == Beaten);
  // Sweeping takes a full set of stars. Below kFullStars the button stays visible but disabled.
  if (table->Exist(SweepButton)) {
    VTRefDataExtension::SetButtonState(*table, SweepButton,
                                       general.Star_nun() < kFullStars
                                           ? ui::VTUITriggerState::ShowButDisable
                                           : ui::VTUITriggerState::Normal);
  }
}

// Second half of a selection, run kSelectDelay after the last ItemClick. The guards are repeated
// because the selection is read afresh here.
void HardGrottoChallengePanel::DelayInvoke() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !current || !current->MagicCaveGeneral) return;
  if (engine::Transform* frame = table->GetEngineElementTransform(SelectionFrame)) {
    // The frame becomes a child of the selected row. Zero position, the identity rotation (w = 1)
    // and unit scale then place it exactly on the row, whatever row it was on before.
    frame->SetParent(&current->Object().GetTransform(), false);
    frame->SetLocalPosition(glm::dvec3(0));
    frame->SetLocalRotation(glm::quat(1, 0, 0, 0));
    frame->SetLocalScale(glm::vec3(1));
  }
  if (table->Exist(ListPanel)) {
    Ref<ui::UIPanel> panel = table->GetEngineElement<ui::UIPanel>(ListPanel);
    std::vector<Ref<engine::SceneObject>> rows;
    for (const auto& row : hardGrottoChallengeItems) {
      // Hidden rows are left out so that they don't count in the scroll check.
      if (row && row->Object().ActiveSelf())
        rows.push_back(Ref<engine::SceneObject>(&row->Object()));
    }
    if (panel && ui::ViewUtils::ScrollViewDragLimit(
                     rows, Ref<engine::SceneObject>(&current->Object()), panel)) {
      VTRefDataExtension::MovePanelTo(*table, ListPanel, &current->Object().GetTransform());
    }
  }
  const bool beaten = current->MagicCaveGeneral->State() == Beaten;
  // Set both ways, so that the stamp of a beaten row disappears when an unbeaten one is selected.
  VTRefDataBaseExtension::SetVisibleX(*table, BeatenStamp, beaten);
  if (beaten) VTRefDataExtension::StartAnimation(*table, BeatenStamp);
}

// Applies the cached fight result to its row. A result need not change the state: only a change to
// Beaten brings the stamp, the move to the next row and the award.
void HardGrottoChallengePanel::OnBattleVictory() {
  if (!cacheMagicCaveGeneral) return;
  // A second handle to the general, independent of the cache field that is cleared at the end.
  Ptr<General> fought = cacheMagicCaveGeneral;
  Ref<core::IVTRefData> table = RefData();
  for (const Ref<HardGrottoChallengeItem>& row : hardGrottoChallengeItems) {
    if (!row || !row->MagicCaveGeneral || !SameGeneral(*row->MagicCaveGeneral, *fought)) continue;
    // Read before Init, which replaces the row's general; afterwards the old state could no longer
    // be compared.
    const int8_t before = row->MagicCaveGeneral->State();
    row->Init(fought);
    // For the same state, as when a beaten general is fought again, the row is only selected anew,
    // which refreshes the card, the cells and the sweep button with the new data.
    if (before == fought->State()) {
      row->OnFunction();
      break;
    }
    const bool beaten = fought->State() == Beaten;
    if (table) VTRefDataBaseExtension::SetVisibleX(*table, BeatenStamp, beaten);
    if (beaten) {
      if (table) VTRefDataExtension::StartAnimation(*table, BeatenStamp);
      AutoGotoNextItem();
      if (fought->FirstAwardResource()) {
        auto award = MakePtr<messages::VTQ_AwardResponse>();
        // The entries are cloned, so the dialog works on objects of its own and not on those the
        // row's general still holds. Null entries are carried over as null.
        Awards copy = Awards::Make();
        for (const auto& entry : fought->FirstAwardResource()) {
          copy.Add(entry ? PtrCast<messages::VTQ_ResourceResponse>(protocol::Records::Clone(*entry))
                         : entry);
        }
        award->SetListResponse(copy);
        // The award is handed over as a response message built here, without a request to the
        // server.
        resources::DialogMgr::Instance()->Response(award);
      }
    }
    break;
  }
  FillGrottoChallengeCount(cacheEliteFightTimes);
  // Emptying the cache makes each result count once: another call finds no general and returns at
  // the top.
  cacheMagicCaveGeneral = nullptr;
  cacheEliteFightTimes.clear();
}

void HardGrottoChallengePanel::FillFightPowerData(const std::string& text) {
  if (Ref<core::IVTRefData> table = RefData())
    VTRefDataExtension::SetText(*table, PowerLabel, text);
}

void HardGrottoChallengePanel::FillGrottoChallengeCount(const std::string& text) {
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataExtension::SetText(*table, FightsLeftLabel, text);
  }
}

void HardGrottoChallengePanel::OpenFight() {
  if (!current || !current->MagicCaveGeneral) return;
  PveFightSettings fight;
  fight.embattleType = static_cast<int32_t>(PveFightKind::Grotto);
  // Runs when the fight is sent, not when the editor opens. It reads current at that moment
  // instead of captured ids, hence the second check.
  fight.onSend = Bind(this, [this] {
    if (!current || !current->MagicCaveGeneral) return;
    net::RequestFactory::Send_VTQ_MagicCaveRequest(
        FightRequest, current->MagicCaveGeneral->Dungeon_general_id(),
        current->MagicCaveGeneral->Dungeon_map_id(), 0, 0);
  });
  OpenPveFight(std::move(fight));
}

void HardGrottoChallengePanel::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case SweepKey:
      if (!current || !current->MagicCaveGeneral) return;
      return net::RequestFactory::Send_VTQ_MagicCaveRequest(
          SweepRequest, current->MagicCaveGeneral->Dungeon_general_id(),
          current->MagicCaveGeneral->Dungeon_map_id(), 1, 0);
    // No request goes out here; OpenFight leaves that to its onSend callback.
    case FightKey: return OpenFight();
    case MoreFightsKey:
      return net::RequestFactory::Send_VTQ_MagicCaveRequest(MoreFightsRequest, 0, 0, 0, 0);
    case CloseKey: return OnBack();
    default: return;
  }
}

void HardGrottoChallengePanel::Describe(engine::ComponentRegistry& registry) {
  registry.Register<HardGrottoChallengePanel>(
      [](engine::ComponentDescriber<HardGrottoChallengePanel>& d) {
        ui::DescribeScreen(d);
        // Invoke and CancelInvoke refer to DelayInvoke by this name, so the binding must use the
        // same kDelayMethod constant as ItemClick.
        d.Method(kDelayMethod, &HardGrottoChallengePanel::DelayInvoke);
      });
  registry.Register<HardGrottoChallengeItem>();
  registry.Register<GrottoChallengeGeneralItem>();
}

}  // namespace vt::pve
