/*
 * Runs the formation array tab: a list of array cells, a detail panel for the selected one, and
 * the dialog that edits all the teams. Server answers enter through _OnInit, which sorts them by
 * answer type and either replaces a cell's record or merges the changed fields into it. The right
 * panel, the star-up chain and the level-up steps read the selected cell's record, so old values
 * have to be deep-copied before a merge if a count is to start from them. Key presses only send
 * requests; what is shown changes when the answer comes back. Prefabs load asynchronously, so
 * counters and flags keep one load from being started twice, and callbacks read the current
 * selection when they run.
 */
#include "features/army/character/formation_array_tab.h"

#include "app/config/const_dict.h"
#include "app/loader/load_under.h"
#include "app/tweens/count_up.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/input/collider.h"
#include "engine/scene/scene.h"
#include "features/army/character/mount_view.h"
#include "features/army/character/upgrade_driver.h"
#include "features/army/cost_row.h"
#include "features/army/formation/multi_embattle_item.h"
#include "features/army/formation/multi_embattle_view.h"
#include "net/request_factory.h"
#include "protocol/general/general.h"
#include "state/general_mgr.h"
#include "state/new_tag_mgr.h"
#include "state/player_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/component_text.h"
#include "ui/framework/components/costs/consumable_prefab_control.h"
#include "ui/framework/components/generals/vt_general_icon_item.h"
#include "ui/framework/components/ref_data_setters.h"
#include "ui/framework/components/widgets/countdown_ui_ctrl.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/text/ui_label.h"
#include "ui/toolkit/tween/n_tween_group.h"

namespace vt::army {
namespace {

using core::VTRefDataBaseExtension;
using messages::Formation;
using ui::VTRefDataExtension;

// The rising gains' colour (255, 235, 4).
constexpr glm::vec4 kGainColour{1.0f, 0.92156863f, 0.015686275f, 1.0f};
// The part of a general's icon card that SelectGeneral shows or hides.
constexpr int kSelectedPart = 18;
// Depths InitEntry gives an entry's own sprite, chosen by whether its array is open.
constexpr int kOpenEntryDepth = 25;
constexpr int kLockedEntryDepth = 27;
// Has to match the cases 0 to 4 of RunLevelUpStep; the delays for them are read under the keys 1
// to 5 of the kDelays dictionary.
constexpr int kLevelUpSteps = 5;
// The cost cell fits the row beside the buttons and keeps its count readable.
constexpr float kCostScale = 0.8f;

// Element ids inside one entry of the team dialog. They belong to the entry's own table and are
// unrelated to the tab's ids, although some numbers coincide.
enum EntryElement { EntryName = 1, EntryPower = 2, EntryBonus = 3, EntryLock = 5 };

using ui::components::SafeFormat;
using ui::components::Text;
using ui::components::Visible;

std::string Const(int id) {
  return app::ConstDict::Instance()->Get(id);
}

// Sums the fighting capacity of the generals the manager knows. An id it does not know adds
// nothing, and a null list gives 0. The sum is 64-bit, as are the capacities.
int64_t Power(const List<int32_t>& ids) {
  int64_t sum = 0;
  if (!ids) return sum;
  for (int32_t id : ids) {
    if (auto general = state::GeneralMgr::Instance()->GetGeneralResponse(id)) {
      sum += general->General_fighting_capacity_long();
    }
  }
  return sum;
}

}  // namespace

// Star levels run in tiers of five, and a full tier shows five stars, not none: level 5 gives 5,
// level 6 gives 1, level 10 gives 5 again. Zero and negative levels light nothing.
int LitStars(int32_t starLevel) {
  if (starLevel <= 0) return 0;
  const int32_t n = Modulo(starLevel, 5);
  return n == 0 ? 5 : n;
}

// Fills the consecutive elements that start at first. Level 7 lights two, so first and first + 1
// get starIcon and the rest get -1 in its place. Elements the table lacks are skipped, so a
// shorter row still works.
void FillStarRow(core::IVTRefData& table, int first, int32_t starLevel, int32_t starIcon) {
  const int lit = LitStars(starLevel);
  for (int k = 0; k < FormationArrayItem::kStars; ++k) {
    if (!table.Exist(first + k)) continue;
    VTRefDataExtension::SetSpriteName(table, first + k, k < lit ? starIcon : -1);
  }
}

// The cell. -------------------------------------------------------------------------------------

void FormationArrayItem::Init(const Ptr<Formation>& record) {
  // Stored before the checks, so a null record empties the cell: UpdateData, FillStar, FillSlider
  // and OnFunction then do nothing. The record is held, not copied, and UpdateData later writes
  // into this same object.
  response_ = record;
  Ref<core::IVTRefData> table = RefData();
  if (!record || !table) return;
  // Only state 0 counts as locked here, while the progress bar below and CurrentSelect ask for
  // state 1 exactly. A cell in some other state shows its level but has no bar and can't be
  // selected.
  const bool open = record->State() != 0;
  Text(*table, NameLabel, record->Name().Str());
  Visible(*table, LockLabel, !open);
  // A locked array's lock says what opens it; no level is shown beside it.
  Visible(*table, LevelLabel, open);
  // LevelDesc serves both cases: it is the level text of an open array and the unlocking condition
  // of a locked one.
  Text(*table, open ? LevelLabel : LockLabel, record->LevelDesc().Str());
  FillStar();
  Visible(*table, ProgressBar, record->State() == 1);
  FillSlider();
  // The cell's button is its guide anchor.
  if (auto guide = Object().GetComponent<ui::VTUIEventTrigger>()) {
    // Derived from the array's id, so the anchor stays with its array when Init runs again with a
    // fresh record. The guid is set only when it differs.
    const int32_t id = kGuideBase + record->Id();
    if (guide->Guid() != id) guide->SetGuid(id);
  }
}

// Kept apart from Init because UpdateData changes the star level without redrawing; the star
// answer calls this for the selected cell once the merge is done.
void FormationArrayItem::FillStar() {
  Ref<core::IVTRefData> table = RefData();
  if (response_ && table)
    FillStarRow(*table, FirstStar, response_->StarLevel(), response_->StarIcon());
}

// Empties the bar first, then fills it to the record's share over kBarSeconds, so the fill starts
// from zero whatever the bar showed before.
void FormationArrayItem::FillSlider() {
  Ref<core::IVTRefData> table = RefData();
  if (!response_ || !table || !table->Exist(ProgressBar)) return;
  VTRefDataExtension::SetSliderValue(*table, ProgressBar, 0.0f);
  VTRefDataExtension::SetSliderValue(*table, ProgressBar,
                                     BarShare(static_cast<double>(response_->FightExp()),
                                              static_cast<double>(response_->MaxFightExp())),
                                     true, kBarSeconds);
}

// Merges a partial record: only fields marked as set overwrite the cell's own. The change is made
// in place, so whoever holds this record through Selected() sees the new values at once, and a
// caller that needs the old ones must copy them beforehand. Only the level label is redrawn here;
// stars and bar are left to FillStar and FillSlider.
void FormationArrayItem::UpdateData(const Ptr<Formation>& record, Callback<void()> onFinish) {
  if (!record || !response_) return;
  Formation& mine = *response_;
  const Formation& r = *record;
  if (r.__isset.level) {
    // Must come before SetLevel, since both the comparison and the starting number need the old
    // level. If the level is unchanged no count starts and onFinish isn't called.
    if (r.Level() != mine.Level()) AnimationToLv(mine.Level(), r.Level(), std::move(onFinish));
    mine.SetLevel(r.Level());
  }
  if (r.__isset.add2) mine.SetAdd2(r.Add2());
  if (r.__isset.add1) mine.SetAdd1(r.Add1());
  if (r.__isset.fightExp) mine.SetFightExp(r.FightExp());
  if (r.__isset.maxFightExp) mine.SetMaxFightExp(r.MaxFightExp());
  if (r.__isset.name) mine.SetName(r.Name());
  if (r.__isset.levelDesc) mine.SetLevelDesc(r.LevelDesc());
  if (r.__isset.starLevel) mine.SetStarLevel(r.StarLevel());
  if (r.__isset.state) mine.SetState(r.State());
  if (r.__isset.starIcon) mine.SetStarIcon(r.StarIcon());
  if (r.__isset.battleGeneralIdList) mine.SetBattleGeneralIdList(r.BattleGeneralIdList());
  if (r.__isset.title) mine.SetTitle(r.Title());
  if (r.__isset.effectStr) mine.SetEffectStr(r.EffectStr());
  if (r.__isset.battleStr) mine.SetBattleStr(r.BattleStr());
  if (r.__isset.starStr) mine.SetStarStr(r.StarStr());
  if (r.__isset.consumeResource) mine.SetConsumeResource(r.ConsumeResource());
  if (r.__isset.additionStr) mine.SetAdditionStr(r.AdditionStr());
  if (r.__isset.add3) mine.SetAdd3(r.Add3());
}

// Called for each step of the level count, so it fetches the table anew and skips the step if
// there is none.
void FormationArrayItem::ShowLevel(int32_t level) {
  if (Ref<core::IVTRefData> table = RefData()) {
    Text(*table, LevelLabel, SafeFormat(Const(kLevelText), level));
  }
}

void FormationArrayItem::AnimationToLv(int32_t from, int32_t to, Callback<void()> onFinish) {
  StartRoutine(app::CountTo(static_cast<float>(from), static_cast<float>(to),
                            Bind(this, &FormationArrayItem::ShowLevel), std::move(onFinish)));
}

// Serves the cell's key press and also the tab, which calls it on the first cell to make the
// opening selection. It needs both a record and an OnClick handler to have an effect.
void FormationArrayItem::OnFunction() {
  if (response_ && OnClick) OnClick(Ref<FormationArrayItem>(this));
}

void FormationArrayItem::_OnFunction(int keyEvent) {
  if (keyEvent == PressKey) OnFunction();
}

void FormationArrayItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<FormationArrayItem>();
}

// The tab. --------------------------------------------------------------------------------------

void FormationArrayTab::_OnAwake() {
  CharacterTab::_OnAwake();
  // Loads the template of the rising numbers once. Until it has arrived source is null and
  // RisingNumbers shows nothing.
  app::LoadUnder<engine::SceneObject>(kRisingNumber, Object().GetTransform(),
                                      Bind(this,
                                           [this](Ref<engine::SceneObject> loaded) {
                                             if (!loaded) return;
                                             // The template itself stays hidden; RisingNumbers
                                             // activates each clone it makes.
                                             loaded->SetActive(false);
                                             source = loaded;
                                           }),
                                      app::VTLResType::PrefabUIComponent, kLoadPriority);
}

void FormationArrayTab::_OnDisable() {
  // Withdraws the array id that FillRightPanelData handed to the tag manager, so it doesn't
  // outlive the tab's display. HasInstance is asked first because the manager may not exist at
  // this point.
  if (state::NewTagMgr::HasInstance()) state::NewTagMgr::Instance()->SetExtraId(0);
  CharacterTab::_OnDisable();
}

void FormationArrayTab::_OnDestroy() {
  if (state::NewTagMgr::HasInstance()) state::NewTagMgr::Instance()->SetExtraId(0);
  CharacterTab::_OnDestroy();
}

void FormationArrayTab::Load() {
  // Asks for the list as a whole, hence id 0 and no teams; star and level requests name the
  // selected array, and only a team request carries a map.
  net::RequestFactory::SendVTQ_FormationRequset(LoadRequest, 0, nullptr);
}

// Destroys the panel's scene object and drops the reference, so the next OpenSummary loads a new
// one instead of using a destroyed panel.
void FormationArrayTab::ReleasePanels() {
  if (mountAddPanel) {
    mountAddPanel->Object().Scene().Destroy(Ref<engine::SceneObject>(&mountAddPanel->Object()));
  }
  mountAddPanel = nullptr;
}

// Returns null for an id that has no cell, which lets the answer loops skip such records. Cells
// without a record are passed over.
Ref<FormationArrayItem> FormationArrayTab::CellOf(int32_t id) const {
  for (const Ref<FormationArrayItem>& cell : items) {
    if (cell && cell->Response() && cell->Response()->Id() == id) return cell;
  }
  return nullptr;
}

// Gives the live record, not a snapshot: a later merge changes it under the caller. Null until a
// cell has been selected.
Ptr<Formation> FormationArrayTab::Selected() const {
  return currentItem ? currentItem->Response() : nullptr;
}

void FormationArrayTab::_OnInit() {
  CharacterTab::_OnInit();
  const Ptr<messages::VTQ_FormationAllResponse>& answer = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!answer || !table) return;
  const auto& list = answer->FormationList();
  switch (answer->RespType()) {
    case LoadAnswer:
      if (!list) break;
      // Cells are built by the first list only. Later lists refresh them by id, which keeps the
      // selection, and a record whose id has no cell is passed over.
      if (items.empty()) {
        for (int k = 0; k < list.Count(); ++k) {
          // Places are the elements 1, 2, 3 and so on, so record k goes to element k + 1. Building
          // stops at the first missing place, and records beyond it get no cell.
          if (!table->Exist(k + 1) || !table->Exist(CellTemplate)) break;
          auto cell =
              VTRefDataBaseExtension::Instantiate<FormationArrayItem>(*table, k + 1, CellTemplate);
          if (!cell) break;
          cell->Object().SetActive(true);
          // Must be set before the first cell's OnFunction below, because that call reaches
          // CurrentSelect only through this handler.
          cell->OnClick = Bind(this, &FormationArrayTab::CurrentSelect);
          cell->Init(list[k]);
          items.push_back(cell);
        }
        // Selects the first array as if it had been tapped. CurrentSelect still applies its state
        // check, so nothing is selected if that array isn't open.
        if (!items.empty() && items.front()) items.front()->OnFunction();
      } else {
        for (const auto& record : list) {
          if (Ref<FormationArrayItem> cell = record ? CellOf(record->Id()) : nullptr)
            cell->Init(record);
        }
        // Init has given the selected cell a new record object, so the panel is filled again from
        // that one.
        if (currentItem) FillRightPanelData(currentItem->Response());
      }
      break;
    case StarAnswer: {
      if (!list) break;
      // A deep copy is needed since UpdateData writes into the selected record itself; a second
      // reference would show the new values on both sides and every count would start at its end.
      Ptr<Formation> before = currentItem ? app::Utils::DeepCopyByBin(Selected()) : nullptr;
      for (const auto& record : list) {
        if (Ref<FormationArrayItem> cell = record ? CellOf(record->Id()) : nullptr) {
          cell->UpdateData(record, nullptr);
        }
      }
      // Runs after all the records are merged, so the stars and the chain's targets come from the
      // updated record.
      if (currentItem) {
        currentItem->FillStar();
        UpdateStarLevelPanel(Selected(), before, answer->BattleGeneralFightList_long());
      }
      break;
    }
    case LevelAnswer: {
      if (!list) break;
      // Copied before the merge for the same reason as in the star answer. The delayed steps count
      // from these values long after the record has changed.
      if (currentItem) oldData = app::Utils::DeepCopyByBin(Selected());
      fvs = answer->BattleGeneralFightList_long();
      for (const auto& record : list) {
        Ref<FormationArrayItem> cell = record ? CellOf(record->Id()) : nullptr;
        if (!cell) continue;
        cell->UpdateData(record, nullptr);
        // Other cells are only updated; the timed steps write to the right panel, which belongs to
        // the selected array.
        if (cell != currentItem) continue;
        // The steps all start now and each waits for its own delay, so they are spaced by the
        // dictionary and not by one another's end. Delays are in milliseconds: 300 becomes 0.3
        // seconds, and a missing entry means no delay.
        for (int step = 0; step < kLevelUpSteps; ++step) {
          const double delay =
              app::ConstDict::Instance()->GetI32DictValue(kDelays, step + 1, 0) / 1000.0;
          StartRoutine(LevelUpStep(step, delay, cell, oldData, fvs));
        }
      }
      break;
    }
    case TeamAnswer: {
      Ptr<Formation> before = currentItem ? app::Utils::DeepCopyByBin(Selected()) : nullptr;
      if (list) {
        // Records of a team answer replace the cell's record whole through Init, unlike the star
        // and level answers, so a field absent from the answer doesn't keep its old value.
        for (const auto& record : list) {
          if (Ref<FormationArrayItem> cell = record ? CellOf(record->Id()) : nullptr)
            cell->Init(record);
        }
      }
      if (currentItem && before) {
        // Has to precede the count: it writes the final progress text at once, and the count then
        // rewrites the same label from the old numbers up to the new ones.
        FillRightPanelData(Selected());
        const Ptr<Formation> now = Selected();
        AnimationToLvPair(before->FightExp(), now->FightExp(), before->MaxFightExp(),
                          now->MaxFightExp(), Bind(this, &FormationArrayTab::ShowProgress), nullptr,
                          kPairShare);
      }
      break;
    }
    default: break;
  }
  // Reached by each answer type, also when its case left early for want of a list. OpenSummary
  // reads the text when it shows the panel.
  attbutes = answer->AttributesStr().Str();
}

void FormationArrayTab::CurrentSelect(Ref<FormationArrayItem> item) {
  // A tap on the selected cell is ignored, which avoids refilling the panel and replaying its bar.
  // Arrays in a state other than 1 can't be selected.
  if (!item || item == currentItem || !item->Response() || item->Response()->State() != 1) return;
  currentItem = item;
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(SelectionFrame)) {
    engine::SceneObject* frame = table->GetEngineElementSceneObject(SelectionFrame).Get();
    // The one frame moves from cell to cell. It is attached without keeping its world placement,
    // then set to the cell's origin and given the cell's layer.
    frame->GetTransform().SetParent(&item->Object().GetTransform(), false);
    frame->GetTransform().SetLocalPosition(glm::dvec3(0));
    frame->SetLayer(item->Object().Layer());
    frame->SetActive(true);
  }
  FillRightPanelData(item->Response());
}

// Puts a number into a text that came with the record or from the constants; the counts call it
// again for each step with the next number.
void FormationArrayTab::ShowFormat(int id, const std::string& pattern, int32_t value) {
  if (Ref<core::IVTRefData> table = RefData()) Text(*table, id, SafeFormat(pattern, value));
}

void FormationArrayTab::ShowProgress(int32_t a, int32_t b) {
  ShowWholeProgress(a, b);
}

// The fill of an answer shows the server's 64-bit values whole; only the count-up steps
// through 32-bit ones.
void FormationArrayTab::ShowWholeProgress(int64_t a, int64_t b) {
  if (Ref<core::IVTRefData> table = RefData()) {
    Text(*table, ProgressLabel, Const(kProgressTitle) + SafeFormat(Const(kProgressText), a, b));
  }
}

void FormationArrayTab::Stars(int first, int32_t starLevel, int32_t starIcon) {
  if (Ref<core::IVTRefData> table = RefData()) FillStarRow(*table, first, starLevel, starIcon);
}

// Writes only the fields the record has set; the label of an unset field keeps its present text.
// The selected id also goes to the tag manager, which _OnDisable and _OnDestroy reset to 0.
void FormationArrayTab::FillRightPanelData(const Ptr<Formation>& record) {
  Ref<core::IVTRefData> table = RefData();
  if (!record || !table) return;
  const Formation& r = *record;
  state::NewTagMgr::Instance()->SetExtraId(r.Id());
  if (r.__isset.title) ShowFormat(TitleLabel, r.Title().Str(), r.Add1());
  if (r.__isset.level) Text(*table, LevelLabel, std::to_string(r.Level()));
  if (r.__isset.fightExp && r.__isset.maxFightExp) {
    if (table->Exist(ProgressBar)) {
      VTRefDataExtension::SetSliderValue(
          *table, ProgressBar,
          BarShare(static_cast<double>(r.FightExp()), static_cast<double>(r.MaxFightExp())), true,
          kBarSeconds);
    }
    ShowWholeProgress(r.FightExp(), r.MaxFightExp());
  }
  if (r.__isset.effectStr) ShowFormat(EffectLabel, r.EffectStr().Str(), r.Add2());
  // An unset list is passed as null and not as an empty list, because ShowGenerals and
  // PlaceGenerals treat the two differently.
  ShowGenerals(r.__isset.battleGeneralIdList ? r.BattleGeneralIdList() : nullptr);
  if (r.__isset.battleStr) Text(*table, BattleLabel, r.BattleStr().Str());
  if (r.__isset.starLevel) {
    Stars(FirstStar, r.StarLevel(), r.StarIcon());
    ShowFormat(StarLabel, Const(kStarText), r.StarLevel());
  }
  if (r.__isset.starStr) ShowFormat(StarTextLabel, r.StarStr().Str(), r.Add3());
  if (r.__isset.consumeResource) ShowCosts(r.ConsumeResource());
}

// Records the wanted team in members first and then sees to the icons, so a load that finishes
// later places the latest team and not the one that started it. Ids unknown to the general manager
// are dropped, so the team can be shorter than the list.
void FormationArrayTab::ShowGenerals(const List<int32_t>& ids) {
  slotListSet_ = static_cast<bool>(ids);
  slotGenerals_ = List<Ptr<messages::VTQ_GeneralResponse>>::Make();
  if (ids) {
    for (int32_t id : ids) {
      if (auto general = state::GeneralMgr::Instance()->GetGeneralResponse(id)) {
        slotGenerals_.Add(general);
      }
    }
  }
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(SlotList)) return;
  // Icons are loaded once and kept; the newest team is placed once every one has arrived.
  const int missing = slotGenerals_.Count() - static_cast<int>(tempCache.size()) - pendingIcons_;
  // With five generals, two cached icons and one still loading, missing is 5 - 2 - 1 = 2. For a
  // smaller team the number is zero or negative and nothing is loaded.
  for (int k = 0; k < missing; ++k) {
    ++pendingIcons_;
    app::LoadUnder<ui::VTGeneralIconItem>(kIconCard, *table->GetEngineElementTransform(SlotList),
                                          Bind(this,
                                               [this](Ref<ui::VTGeneralIconItem> icon) {
                                                 // Counted down even when the load gave nothing;
                                                 // otherwise pendingIcons_ would never return to 0
                                                 // and the team would not be placed.
                                                 --pendingIcons_;
                                                 if (icon) tempCache.push_back(icon);
                                                 if (pendingIcons_ == 0) PlaceGenerals();
                                               }),
                                          app::VTLResType::PrefabUIComponent, kLoadPriority);
  }
  // Covers the case where the cache already suffices and no callback will come. While loads are
  // pending, the last one to finish does the placing.
  if (pendingIcons_ == 0) PlaceGenerals();
}

// Reuses the cached icons by position: icon k shows general k, and surplus icons are hidden but
// kept for a larger team.
void FormationArrayTab::PlaceGenerals() {
  const int count = slotGenerals_ ? slotGenerals_.Count() : 0;
  for (int k = 0; k < static_cast<int>(tempCache.size()); ++k) {
    const Ref<ui::VTGeneralIconItem>& icon = tempCache[static_cast<size_t>(k)];
    if (!icon) continue;
    const bool shown = slotListSet_ && k < count;
    icon->Object().SetActive(shown);
    if (!shown) continue;
    icon->GetTransform().SetLocalScale(glm::dvec3(kIconScale, kIconScale, 1));
    icon->SetGeneral(slotGenerals_[k], false);
    icon->SetNameBox(kIconNameWidth, kIconNameLines);
    icon->SetClickEvent(Bind(this, &FormationArrayTab::OnGeneralClick));
  }
  const int capacity =
      state::PlayerMgr::Instance()->GetAttributeI32(messages::PlayerAttribute::max_embattle_count);
  // Fills the rest of the team with empty slots: a capacity of 5 with 3 generals leaves 2. Without
  // a list all the capacity is shown as empty.
  PlaceEmptySlots(slotListSet_ ? capacity - count : capacity, slotListSet_);
}

void FormationArrayTab::PlaceEmptySlots(int count, bool moveLast) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(EmptyTemplate)) return;
  List<int> indexes = List<int>::Make();
  // Slots are numbered from 1. A count of zero or less leaves the list empty.
  for (int k = 1; k <= count; ++k) indexes.Add(k);
  VTRefDataExtension::UpdateListRef<ui::EmptyItem, int>(
      *table, SlotList, EmptyTemplate, emptyItems, indexes,
      [this, moveLast](ui::EmptyItem& slot, const int& index) {
        slot.Index = index;
        slot.SetAction(Bind(this, &FormationArrayTab::EditFormationArrayTeam));
        // The generals' icons hang under the same SlotList and may have been added after older
        // slots, so the empty slots are moved behind them.
        if (moveLast) slot.GetTransform().SetAsLastSibling();
      });
  // Comes last, when the icons' visibility and the order of the siblings are settled, since the
  // layout depends on both.
  VTRefDataExtension::Reposition(*table, SlotList, true, true);
}

void FormationArrayTab::ShowCosts(const List<Ptr<messages::VTQ_ResourceResponse>>& costs) {
  // The shared helper gets pointers to this tab's control and loading flag. Its callback builds
  // from the selected record, not from costs, as the selection may have changed while the control
  // was loading.
  ShowCostRow(*this, &FormationArrayTab::control, &FormationArrayTab::loadingCosts_, CostMount,
              costs, [](FormationArrayTab& view, ui::ConsumablePrefabControl& loaded) {
                loaded.StylePivot(ui::Pivot::Right);
                loaded.StyleItemScale(kCostScale);
                if (Ptr<Formation> r = view.Selected()) {
                  loaded.Build(r->ConsumeResource()
                                   ? r->ConsumeResource()
                                   : List<Ptr<messages::VTQ_ResourceResponse>>::Make());
                }
              });
}

void FormationArrayTab::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case SummaryKey: return OpenSummary();
    case StarKey:
      // Star and level presses do nothing without a selection. They leave the panel alone; the new
      // values arrive through _OnInit.
      if (Ptr<Formation> r = Selected()) {
        net::RequestFactory::SendVTQ_FormationRequset(StarRequest, r->Id(), nullptr);
      }
      return;
    case LevelKey:
      if (Ptr<Formation> r = Selected()) {
        net::RequestFactory::SendVTQ_FormationRequset(LevelRequest, r->Id(), nullptr);
      }
      return;
    default: break;
  }
}

void FormationArrayTab::OpenSummary() {
  // A panel loaded earlier is shown again with the latest attribute text, so it never needs a
  // second load until ReleasePanels drops it.
  if (mountAddPanel) {
    mountAddPanel->Init(attbutes);
    mountAddPanel->Object().SetActive(true);
    return;
  }
  Ref<core::IVTRefData> table = RefData();
  // loadingPanel_ makes a second press during the load do nothing; without it two panels could be
  // created.
  if (loadingPanel_ || !table || !table->Exist(SummaryMount)) return;
  loadingPanel_ = true;
  app::LoadUnder<MountAddPanel>(MountAddPanel::kArrayComponentId,
                                *table->GetEngineElementTransform(SummaryMount),
                                Bind(this,
                                     [this](Ref<MountAddPanel> panel) {
                                       // Cleared before the null check, so a failed load can be
                                       // tried again with the next press.
                                       loadingPanel_ = false;
                                       if (!panel) return;
                                       mountAddPanel = panel;
                                       panel->SetTitle(Const(kSummaryTitle));
                                       panel->Init(attbutes);
                                     }),
                                app::VTLResType::PrefabUIComponent, kLoadPriority);
}

void FormationArrayTab::TweenBarFromEmpty(float share, Callback<void()> then) {
  Ref<core::IVTRefData> table = RefData();
  // Without a bar the method returns and then is never called, so anything chained to the fill is
  // left out too.
  if (!table || !table->Exist(ProgressBar)) return;
  VTRefDataExtension::SetSliderValue(*table, ProgressBar, 0.0f);
  VTRefDataExtension::SetSliderValue(*table, ProgressBar, share, true, kLevelBarSeconds,
                                     std::move(then));
}

// The level-up sequence. ------------------------------------------------------------------------

engine::Routine FormationArrayTab::LevelUpStep(int step, double delay, Ref<FormationArrayItem> cell,
                                               Ptr<Formation> before, List<int64_t> values) {
  // The arguments are taken by value and so live in the coroutine's frame during the wait;
  // references to the caller's locals would dangle here.
  co_await engine::WaitSeconds(delay);
  RunLevelUpStep(step, cell, before, values);
}

void FormationArrayTab::RunLevelUpStep(int step, const Ref<FormationArrayItem>& cell,
                                       const Ptr<Formation>& before, const List<int64_t>& values) {
  // Bound to the array it was made for: after another selection it would show this array's old
  // numbers over the other's.
  if (!currentItem || currentItem != cell || !before || !Selected()) return;
  // Step 0 counts the level, 1 the effect's number, 2 the title's number, 3 fills the bar and
  // raises the numbers, 4 counts the progress. The check above guarantees a selected record, which
  // the five methods use without testing it again.
  switch (step) {
    case 0: return DelayInvoke0(*before);
    case 1: return DelayInvoke1(*before);
    case 2: return DelayInvoke2(*before);
    case 3: return DelayInvoke3(values);
    case 4: return DelayInvoke4(*before);
    default: break;
  }
}

void FormationArrayTab::DelayInvoke0(const Formation& before) {
  // Counts from the copy taken before the merge to the live record, which already holds the new
  // level.
  AnimationToLv(before.Level(), Selected()->Level(),
                Bind(this,
                     [this](int32_t v) {
                       if (Ref<core::IVTRefData> t = RefData()) {
                         Text(*t, LevelLabel, std::to_string(v));
                       }
                     }),
                nullptr);
}

void FormationArrayTab::DelayInvoke1(const Formation& before) {
  // Add2 is the number FillRightPanelData puts into the effect text, so the count ends on the text
  // a fresh fill would show.
  AnimationToLv(before.Add2(), Selected()->Add2(),
                Bind(this,
                     [this](int32_t v) {
                       if (Ptr<Formation> r = Selected()) {
                         ShowFormat(EffectLabel, r->EffectStr().Str(), v);
                       }
                     }),
                nullptr);
}

void FormationArrayTab::DelayInvoke2(const Formation& before) {
  // The same for Add1, which is the number in the title.
  AnimationToLv(before.Add1(), Selected()->Add1(),
                Bind(this,
                     [this](int32_t v) {
                       if (Ptr<Formation> r = Selected()) {
                         ShowFormat(TitleLabel, r->Title().Str(), v);
                       }
                     }),
                nullptr);
}

void FormationArrayTab::DelayInvoke3(const List<int64_t>& values) {
  const Ptr<Formation> now = Selected();
  TweenBarFromEmpty(
      BarShare(static_cast<double>(now->FightExp()), static_cast<double>(now->MaxFightExp())),
      Bind(this, [this, values] {
        RisingNumbers(values);
        if (Ptr<Formation> r = Selected(); r && RefData()) {
          Text(*RefData(), LevelLabel, std::to_string(r->Level()));
        }
      }));
}

void FormationArrayTab::DelayInvoke4(const Formation& before) {
  const Ptr<Formation> now = Selected();
  // When the count ends, the bars in the list are refilled: the merge changed the cells'
  // experience but left their bars as they were.
  AnimationToLvPair(before.FightExp(), now->FightExp(), before.MaxFightExp(), now->MaxFightExp(),
                    Bind(this, &FormationArrayTab::ShowProgress),
                    Bind(this,
                         [this] {
                           for (const Ref<FormationArrayItem>& c : items) {
                             if (c) c->FillSlider();
                           }
                         }),
                    kPairShare);
}

// The star-up chain. ----------------------------------------------------------------------------

void FormationArrayTab::UpdateStarLevelPanel(Ptr<Formation> data, Ptr<Formation> before,
                                             List<int64_t> values) {
  // Shows the new stars and costs at once and leaves the numbers to the chain. Without a copy of
  // the old record there is nothing to count from, so nothing is done.
  if (!data || !before) return;
  Stars(FirstStar, data->StarLevel(), data->StarIcon());
  ShowFormat(StarLabel, Const(kStarText), data->StarLevel());
  // If the cost row is still loading there is nothing to rebuild; its own callback will read the
  // selected record when it arrives.
  if (control) {
    control->Build(data->ConsumeResource() ? data->ConsumeResource()
                                           : List<Ptr<messages::VTQ_ResourceResponse>>::Make());
  }
  // The chain's first stage is 3; the stages run from there to 6.
  StarChain(3, data, before, values);
}

void FormationArrayTab::StarChain(int stage, Ptr<Formation> data, Ptr<Formation> before,
                                  List<int64_t> values) {
  // Makes the callback that starts the following stage. It holds its own copies of the records and
  // values, so they last until the count is over. Here each stage waits for the one before it,
  // whereas the level-up steps run on fixed delays.
  auto next = [this, stage, data, before, values] {
    return Bind(
        this, [this, stage, data, before, values] { StarChain(stage + 1, data, before, values); });
  };
  switch (stage) {
    // Order of the stages: the star text's number, the effect's, the title's, then the bar and
    // progress together.
    case 3:
      AnimationToLv(before->Add3(), data->Add3(),
                    Bind(this,
                         [this](int32_t v) {
                           if (Ptr<Formation> r = Selected()) {
                             ShowFormat(StarTextLabel, r->StarStr().Str(), v);
                           }
                         }),
                    next());
      return;
    case 4:
      AnimationToLv(before->Add2(), data->Add2(),
                    Bind(this,
                         [this](int32_t v) {
                           if (Ptr<Formation> r = Selected()) {
                             ShowFormat(EffectLabel, r->EffectStr().Str(), v);
                           }
                         }),
                    next());
      return;
    case 5:
      AnimationToLv(before->Add1(), data->Add1(),
                    Bind(this,
                         [this](int32_t v) {
                           if (Ptr<Formation> r = Selected()) {
                             ShowFormat(TitleLabel, r->Title().Str(), v);
                           }
                         }),
                    next());
      return;
    case 6:
      // The bar and the progress numbers run side by side. The gains rise when the bar is full to
      // its share, the list's bars refill when the count ends, and the chain stops here as no next
      // stage is passed on.
      TweenBarFromEmpty(
          BarShare(static_cast<double>(data->FightExp()), static_cast<double>(data->MaxFightExp())),
          Bind(this, [this, values] { RisingNumbers(values); }));
      AnimationToLvPair(before->FightExp(), data->FightExp(), before->MaxFightExp(),
                        data->MaxFightExp(), Bind(this, &FormationArrayTab::ShowProgress),
                        Bind(this,
                             [this] {
                               for (const Ref<FormationArrayItem>& c : items) {
                                 if (c) c->FillSlider();
                               }
                             }),
                        kPairShare);
      return;
    default: break;
  }
}

// The ends go through float, which holds every whole number exactly up to 16,777,216; the callback
// receives 32-bit steps.
void FormationArrayTab::AnimationToLv(int64_t from, int64_t to, Callback<void(int32_t)> callBack,
                                      Callback<void()> onFinish) {
  StartRoutine(app::CountTo(static_cast<float>(from), static_cast<float>(to), std::move(callBack),
                            std::move(onFinish)));
}

// Counts the current and the maximum experience together, so that both halves of the progress text
// change in one callback.
void FormationArrayTab::AnimationToLvPair(int64_t from, int64_t to, int64_t otherFrom,
                                          int64_t otherTo,
                                          Callback<void(int32_t, int32_t)> callBack,
                                          Callback<void()> onFinish, float step) {
  StartRoutine(app::CountPairTo(static_cast<float>(from), static_cast<float>(to),
                                static_cast<float>(otherFrom), static_cast<float>(otherTo), step,
                                std::move(callBack), std::move(onFinish)));
}

// Pairs values with icons by position: the first value rises from the first visible icon.
// Whichever side is longer has its surplus ignored.
void FormationArrayTab::RisingNumbers(const List<int64_t>& values) {
  if (!values || !source) return;
  std::vector<Ref<ui::VTGeneralIconItem>> shown;
  for (const Ref<ui::VTGeneralIconItem>& icon : tempCache) {
    // The cache also holds hidden icons of larger teams; counting those would shift the values
    // onto the wrong generals.
    if (icon && icon->Object().ActiveInHierarchy()) shown.push_back(icon);
  }
  for (int k = 0; k < static_cast<int>(shown.size()) && k < values.Count(); ++k) {
    Ref<engine::SceneObject> clone = Object().Scene().Clone(*source, &Object().GetTransform());
    if (!clone) continue;
    clone->SetActive(true);
    // The clone hangs under the tab and not under the icon, so it takes over the icon's position
    // explicitly.
    clone->GetTransform().SetPosition(shown[static_cast<size_t>(k)]->GetTransform().Position());
    Ref<ui::nTweenGroup> group = clone->GetComponent<ui::nTweenGroup>();
    if (!group) continue;
    if (Ref<ui::UILabel> label = clone->GetComponentInChildren<ui::UILabel>()) {
      const int64_t value = values[k];
      label->SetColor(kGainColour);
      // to_string already writes the minus, so only gains need a sign added: 120 gives "+120", -30
      // gives "-30" and 0 gives "0".
      label->SetTextProperty((value > 0 ? "+" : "") + std::to_string(value));
    }
    Ref<engine::SceneObject> done = clone;
    // The finished tween destroys its own clone; without this the numbers would pile up under the
    // tab with each upgrade.
    group->SetFinish(Bind(this, [done]() mutable {
      if (done) done->Scene().Destroy(done);
    }));
    group->OnStart(false, 1.0f);
  }
}

// Editing the teams. ----------------------------------------------------------------------------

void FormationArrayTab::EditFormationArrayTeam() {
  const Ptr<messages::VTQ_FormationAllResponse>& answer = VTThriftData();
  if (!answer || !answer->FormationList() || !Selected()) return;
  auto screens = ui::Service<ui::IScreenManager>();
  if (!screens) return;
  entryCounter_ = 0;
  auto teams = Map<int32_t, List<int32_t>>::Make();
  // Each array goes into the map, one without a team as an empty list, so the dialog has an entry
  // for it as well.
  for (const auto& record : answer->FormationList()) {
    if (!record) continue;
    teams.Set(record->Id(), record->BattleGeneralIdList() ? record->BattleGeneralIdList()
                                                          : List<int32_t>::Make());
  }
  // Taken now, since the selection could change before the screen has loaded; the dialog opens on
  // the array that was selected at the tap.
  const int32_t selected = Selected()->Id();
  screens->LoadAsync(MultiEmbattleView::kFormationArrayScene,
                     Bind(this, [this, teams, selected](Ref<ui::IVTSceneViewer> s) {
                       auto dialog = RefCast<MultiEmbattleView>(s);
                       if (!dialog) return;
                       // InitEntry matches entries to records by counting, so the count has to
                       // start at 0 for this dialog. The handlers and teamDialog_ are set before
                       // Init, so that they are in place when the dialog calls back.
                       entryCounter_ = 0;
                       dialog->onInitEmbattle = Bind(this, &FormationArrayTab::InitEntry);
                       dialog->onUpdateEmbattle = Bind(this, &FormationArrayTab::UpdateEntry);
                       dialog->onSelectGeneral = Bind(this, &FormationArrayTab::SelectGeneral);
                       dialog->onValidSaveEmbattle = Bind(this, &FormationArrayTab::ValidEntry);
                       dialog->onSave = Bind(this, &FormationArrayTab::SaveTeams);
                       dialog->onSelectedEmbattle = Bind(this, &FormationArrayTab::ShowTeamSummary);
                       teamDialog_ = dialog;
                       dialog->Init(teams, selected);
                     }));
}

void FormationArrayTab::InitEntry(Ref<MultiEmbattleItem> entry) {
  const Ptr<messages::VTQ_FormationAllResponse>& answer = VTThriftData();
  // Advanced before the checks, so an entry that is skipped still uses up its number and the later
  // ones stay matched to their records.
  const int k = entryCounter_++;
  if (!entry || !answer || !answer->FormationList() || k >= answer->FormationList().Count()) {
    return;
  }
  const Ptr<Formation>& record = answer->FormationList()[k];
  Ref<core::IVTRefData> table = entry->RefData();
  if (!record || !table) return;
  // Power shows for state 1 and the lock for state 0; an array in another state shows neither and
  // takes no tap.
  const bool open = record->State() == 1;
  Text(*table, EntryName, record->Name().Str());
  Visible(*table, EntryPower, open);
  Visible(*table, EntryLock, record->State() == 0);
  // A locked array's entry takes no tap; its toggle keeps its look.
  if (Ref<engine::BoxCollider> box = entry->Object().GetComponent<engine::BoxCollider>()) {
    box->SetEnabled(open);
  }
  if (Ref<ui::UISprite> sprite = entry->Object().GetComponent<ui::UISprite>()) {
    sprite->SetDepth(open ? kOpenEntryDepth : kLockedEntryDepth);
  }
  Text(*table, EntryLock, record->LevelDesc().Str());
  // Without a team list the power label keeps its authored text, though the lock and bonus texts
  // are still written.
  if (record->BattleGeneralIdList()) {
    Text(*table, EntryPower, std::to_string(Power(record->BattleGeneralIdList())));
  }
  Text(*table, EntryBonus, record->AdditionStr().Str());
}

// Recomputes the power from the edited team, which exists only in the dialog until it is saved,
// and then refreshes the summary if this entry is the current one.
void FormationArrayTab::UpdateEntry(Ref<MultiEmbattleItem> entry, List<int32_t> generals) {
  if (!entry || !generals) return;
  if (Ref<core::IVTRefData> table = entry->RefData()) {
    Text(*table, EntryPower, std::to_string(Power(generals)));
  }
  ShowTeamSummary(entry);
}

void FormationArrayTab::ShowTeamSummary(Ref<MultiEmbattleItem> entry) {
  // Edits to an entry that isn't the dialog's current one leave the summary alone.
  if (entry && teamDialog_ && teamDialog_->Current() == entry) teamDialog_->ShowTroopSummary();
}

void FormationArrayTab::SelectGeneral(Ref<ui::VTGeneralIconItem> icon, bool selected) {
  if (icon) icon->SetVisible(kSelectedPart, selected);
}

bool FormationArrayTab::ValidEntry(Ref<MultiEmbattleItem> entry) {
  // Only an open array takes a team: its entry shows the team's power (element 2). A row
  // without that element is judged by its array's state.
  if (!entry) return false;
  // InitEntry shows this element exactly when the array's state is 1, so this answer agrees with
  // the state check used as the fallback.
  if (Ref<core::IVTRefData> table = entry->RefData(); table && table->Exist(EntryPower)) {
    return VTRefDataBaseExtension::GetVisible(*table, EntryPower, true);
  }
  // The fallback treats the entry's id as an array id; an id without a cell makes the entry
  // invalid.
  Ref<FormationArrayItem> cell = CellOf(entry->id);
  return cell && cell->Response() && cell->Response()->State() == 1;
}

// Sends all the teams in one request under the selected array's id. The dialog is closed at once,
// without waiting; the team answer then refreshes the cells and the panel.
void FormationArrayTab::SaveTeams(Map<int32_t, List<int32_t>> teams) {
  if (Ptr<Formation> r = Selected()) {
    net::RequestFactory::SendVTQ_FormationRequset(TeamRequest, r->Id(), teams);
  }
  if (auto screens = ui::Service<ui::IScreenManager>())
    screens->Remove(MultiEmbattleView::kFormationArrayScene, false, true);
}

void FormationArrayTab::Describe(engine::ComponentRegistry& registry) {
  registry.Register<FormationArrayTab>(
      [](engine::ComponentDescriber<FormationArrayTab>& d) { DescribeTab<FormationArrayTab>(d); });
  // Registered along with the tab, which instantiates these cells from its template.
  FormationArrayItem::Describe(registry);
}

}  // namespace vt::army
