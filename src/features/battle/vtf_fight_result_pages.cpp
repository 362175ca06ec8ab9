/*
 * Builds the two pages opened from the battle result, a ranking of both sides' generals and the
 * battle log, from one fight report. Each page does its costly work on the first binding only,
 * guarded by `mInst`; later bindings just reset the view and replay the opening animation. On the
 * statistics page a tab key leads to `Select`, which stores the chosen statistic, redraws the rows
 * against the battle's best figure and has the grids sort again. Closing runs through
 * `PlayGroupThen`, so a page is hidden only once its closing group has ended, or at once where
 * there is none.
 */
#include "features/battle/vtf_fight_result_pages.h"

#include <algorithm>

#include "app/config/const_dict.h"
#include "app/paths/vt_l_const.h"
#include "base/format.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/transform.h"
#include "protocol/combat/battle_action.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/generals/vt_general_icon_item.h"
#include "ui/toolkit/controls/ui_scroll_view.h"
#include "ui/toolkit/tween/n_tween_group.h"

namespace vt::battle {
namespace {

using X = ui::VTRefDataExtension;
using B = core::VTRefDataBaseExtension;
using General = messages::VTQ_GeneralResponse;

constexpr const char* kAttackerMark = "11020080";
constexpr const char* kDefenderMark = "11020090";
// The square card (112 x 124) shrunk to the row's 56-high mount, so that it keeps clear of the
// mark beside it.
constexpr float kIconScale = 0.45f;
constexpr int kChildGeneral = 1;
// The marks take the theme's colours: lacquer for damage and kills, jade for healing.
constexpr glm::vec4 kHurtMarkColor(158 / 255.0f, 43 / 255.0f, 37 / 255.0f, 1.0f);
constexpr glm::vec4 kHelpMarkColor(47 / 255.0f, 122 / 255.0f, 74 / 255.0f, 1.0f);

// Returns the first general with this instance id, or null. A null result is kept by the caller,
// so a record without its general still gets a row.
Ptr<General> FindGeneral(const List<Ptr<General>>& generals, int32_t instanceId) {
  for (const auto& general : generals) {
    if (general && general->General_instance_id() == instanceId) return general;
  }
  return nullptr;
}

}  // namespace

void PlayGroupThen(core::IVTRefData& table, int id, bool ignoreTimeScale, Callback<void()> then) {
  if (table.GetEngineElement<ui::nTweenGroup>(id)) {
    X::StartAnimation(table, id, ignoreTimeScale, true, std::move(then));
  } else if (then) {
    // Here `then` runs before this function returns, so a caller must have set any state the
    // callback reads before calling.
    then();
  }
}

// Statistics rows. ----------------------------------------------------------------------------

int64_t VTFightResultCountGeneralItem::ValueOf(const messages::GeneralFightCount& data,
                                               FightCountState state) {
  // Damage and healing may come in two widths, and the isset flag decides which is read; kills
  // have one form. A state outside the three counts as 0.
  switch (state) {
    case FightCountState::Help:
      return data.__isset.rescue_num_long ? data.Rescue_num_long() : data.Rescue_num();
    case FightCountState::Kill: return data.Kill_num();
    case FightCountState::Hurt:
      return data.__isset.killing_num_long ? data.Killing_num_long() : data.Killing_num();
  }
  return 0;
}

// A row that has no record yet counts as 0, which lets the grids' sort call this on any row.
int64_t VTFightResultCountGeneralItem::GetValue(FightCountState state) const {
  const Ptr<messages::GeneralFightCount>& data = VTThriftData();
  return data ? ValueOf(*data, state) : 0;
}

// `maxVal` is the best of both sides for the same statistic. With a best of 200 and a value of 50
// the share is 0.25 and the bar fills by a quarter.
void VTFightResultCountGeneralItem::SetState(FightCountState state, int64_t maxVal) {
  auto table = RefData();
  if (!table) return;
  bool healing = state == FightCountState::Help;
  X::SetColor(*table, Tint, healing ? kHelpMarkColor : kHurtMarkColor);
  int64_t value = GetValue(state);
  X::SetText(*table, ValueLabel, std::to_string(value));
  // Without a best value the bar stays empty rather than dividing by zero; the best is taken
  // over the figures shown, so a 64-bit figure never fills more than the whole bar.
  float share = maxVal <= 0 ? 0 : static_cast<float>(static_cast<double>(value) / maxVal);
  // Keeps a negative figure, or one above the best passed in, within the bar's range.
  share = std::clamp(share, 0.0f, 1.0f);
  X::SetSliderValue(*table, Bar, share);
}

// Runs on each binding, but asks for the card once. When the card is already there, only its
// contents are refreshed.
void VTFightResultCountGeneralItem::_OnInit() {
  auto table = RefData();
  if (!table) return;
  if (iconItem) return ShowGeneral();
  // The icon is on its way when the record is bound again before it arrives.
  if (hasIcon_) return;
  // Set at the request, not at the arrival, so a second binding in between cannot mount a second
  // card. The callback reads `general_` when the card comes, so it shows the general set last.
  hasIcon_ = true;
  int icon = general_ && general_->GeneralType() == kChildGeneral ? kChildIcon : kIcon;
  B::InstantiatePoolUnit<ui::VTGeneralIconItem>(
      *table, IconMount, icon, static_cast<int>(app::VTLResType::PrefabUIComponent),
      Bind(this, [this](Ref<ui::VTGeneralIconItem> unit) {
        if (!unit) return;
        iconItem = unit;
        unit->GetTransform().SetLocalScale(glm::vec3(kIconScale));
        ShowGeneral();
      }));
}

// Needs `iconItem`, which both callers have checked. The name is read back from the card, so the
// card must be given the general first; the blanking below also has to follow that call.
void VTFightResultCountGeneralItem::ShowGeneral() {
  iconItem->SetGeneral(general_, false);
  auto table = RefData();
  if (!table) return;
  X::SetText(*table, NameLabel, iconItem->Name());
  // Shrunk to the row, the card's name and level would be too small to read. They are blanked
  // rather than hidden, so that the card's next use from the pool shows them again; the level's
  // plate goes with its figure (the card's next level shows it again), else it lies as a bare
  // bar over the portrait.
  if (Ref<core::IVTRefData> card = iconItem->RefData()) {
    X::SetText(*card, ui::VTGeneralAbstractItem::NameLabel, "");
    X::SetText(*card, ui::VTGeneralAbstractItem::LevelLabel, "");
    // Not each card need have a plate, so it is looked for before it is hidden.
    if (card->Exist(ui::VTGeneralAbstractItem::LevelPlate))
      B::SetVisible(*card, ui::VTGeneralAbstractItem::LevelPlate, false);
  }
}

// The statistics page. ------------------------------------------------------------------------

void VTFightResultCountPage::PressFirstTab() {
  // Fires the tab's own trigger instead of calling `Select`, so what is wired to the tab runs as
  // it would for a press. Without the tab nothing happens.
  auto table = RefData();
  if (auto tab = table ? table->GetEngineElement<ui::VTUIEventTrigger>(FirstTab) : nullptr) {
    tab->HandleTriggers(true, false);
  }
}

void VTFightResultCountPage::_OnInit() {
  auto table = RefData();
  const Ptr<messages::RpgFightResponse>& report = VTThriftData();
  if (!table) return;
  if (mInst) {
    PressFirstTab();
    X::StartAnimation(*table, OpenGroup, false, true);
    return;
  }
  // Set before building, because `attacks` and `targets` are appended to below: a second pass
  // would list the generals twice.
  mInst = true;
  // Orders from high to low: 300 against 120 gives -1, which puts the 300 first. It reads `mState`
  // at the time of sorting, so one comparator serves all three tabs. The values are compared, not
  // subtracted, since a 64-bit difference may not fit the int returned.
  auto byValue = [this](engine::Transform& a, engine::Transform& b) {
    auto ra = a.Object().GetComponent<VTFightResultCountGeneralItem>();
    auto rb = b.Object().GetComponent<VTFightResultCountGeneralItem>();
    int64_t va = ra ? ra->GetValue(mState) : 0;
    int64_t vb = rb ? rb->GetValue(mState) : 0;
    return va > vb ? -1 : va < vb ? 1 : 0;
  };
  // The sort is installed before the rows are filled, so the first `Reposition` already uses it.
  X::SetCustomSort(*table, AttackerGrid, Bind(this, byValue));
  X::SetCustomSort(*table, DefenderGrid, Bind(this, byValue));
  // One best per statistic for both sides together, so bars can be compared across the grids. With
  // attackers at 300 and 500 and a defender at 400 the best is 500, and the bars stand at 0.6, 1
  // and 0.8.
  maxVal = {{State::Hurt, 0}, {State::Kill, 0}, {State::Help, 0}};
  if (report && report->__isset.generalFightCountList) {
    for (const auto& entry : report->GeneralFightCountList()) {
      if (!entry) continue;
      auto& side = entry->Attacker() ? attacks : targets;
      auto generals =
          entry->Attacker() ? report->Attacker_generalList() : report->Target_generalList();
      side.push_back({FindGeneral(generals, entry->Id()), entry});
      for (State state : {State::Hurt, State::Kill, State::Help}) {
        maxVal[state] =
            std::max(maxVal[state], VTFightResultCountGeneralItem::ValueOf(*entry, state));
      }
    }
  }
  // Fills one side's grid. `index` advances once per callback and must stay in step with
  // `records`, which has the same length and order as `entries`; that is how a row finds its
  // general.
  auto fill = [&](int grid, int child, const std::vector<CountData>& entries,
                  std::vector<Ref<VTFightResultCountGeneralItem>>& rows) {
    List<Ptr<messages::GeneralFightCount>> records = List<Ptr<messages::GeneralFightCount>>::Make();
    for (const auto& entry : entries) records.Add(entry.data);
    int index = 0;
    X::UpdateListRef<VTFightResultCountGeneralItem, Ptr<messages::GeneralFightCount>>(
        *table, grid, child, rows, records,
        [&](VTFightResultCountGeneralItem& row, const Ptr<messages::GeneralFightCount>& data) {
          // The general goes in before the record, because binding the record makes the row choose
          // its card by the general's type.
          row.SetGeneral(entries[static_cast<std::size_t>(index++)].general);
          row.SetVTThriftData(data);
        });
    X::Reposition(*table, grid);
  };
  fill(AttackerGrid, AttackerRow, attacks, attackItems);
  fill(DefenderGrid, DefenderRow, targets, targetItems);
  B::SetVisible(*table, EmptyHint, attacks.empty() && targets.empty());
  X::StartAnimation(*table, OpenGroup, false, true);
  // Comes last, since selecting a statistic only reaches rows that already exist.
  PressFirstTab();
}

void VTFightResultCountPage::Select(State state) {
  auto table = RefData();
  if (!table) return;
  // Must be set before the grids are repositioned below, as their comparator reads it.
  mState = state;
  X::SetText(
      *table, StateLabel,
      app::ConstDict::Instance()->GetStringDictValue(kStateNames, static_cast<int>(state)).Str());
  // Both sides get the same best value; places without a row are skipped.
  for (auto* rows : {&attackItems, &targetItems}) {
    for (const auto& row : *rows) {
      if (row) row->SetState(state, maxVal[state]);
    }
  }
  X::Reposition(*table, AttackerGrid);
  X::Reposition(*table, DefenderGrid);
}

void VTFightResultCountPage::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case HurtKey: return Select(State::Hurt);
    case KillKey: return Select(State::Kill);
    case HelpKey: return Select(State::Help);
    case CloseKey: {
      auto table = RefData();
      if (!table) return;
      // The first tab is pressed again before the page is hidden, so the next opening does not
      // start from the statistic viewed last.
      PlayGroupThen(*table, CloseGroup, false, Bind(this, [this] {
        PressFirstTab();
        Object().SetActive(false);
      }));
      return;
    }
    default: break;
  }
}

// The log page. -------------------------------------------------------------------------------

void VTFightResultLogItem::SetData(const std::string& text, bool isAttacker) {
  // Round headers use the text-only overload instead, so their side sprite is left untouched.
  SetData(text);
  if (auto table = RefData())
    X::SetSpriteName(*table, SideSprite, isAttacker ? kAttackerMark : kDefenderMark);
}

void VTFightResultLogItem::SetData(const std::string& text) {
  if (auto table = RefData()) X::SetText(*table, TextLabel, text);
}

void VTFightResultLogPage::_OnInit() {
  auto table = RefData();
  const Ptr<messages::RpgFightResponse>& report = VTThriftData();
  if (!table) return;
  if (mInst) {
    if (auto scroll = table->GetEngineElement<ui::UIScrollView>(ScrollPanel))
      scroll->ResetPosition();
  } else {
    mInst = true;
    // Starts at 0, which no header ever shows. Actions of rounds 0, 1, 1 and 2 that carry logs
    // give headers before the second and the fourth only.
    int shownRound = 0;
    for (const auto& action : report ? report->FightActionList() : nullptr) {
      // Skipped before the round is looked at, so a round whose actions carry no log list gets no
      // header.
      if (!action || !action->__isset.fight_log_list) continue;
      // Round 0 (the commanders' skills) is no round of its own: its lines get no header.
      if (action->Round() != 0 && action->Round() != shownRound) {
        shownRound = action->Round();
        if (auto header = B::Instantiate<VTFightResultLogItem>(*table, LineGrid, RoundChild)) {
          header->SetData(Format(app::ConstDict::Instance()->Get(kRoundText), shownRound));
        }
      }
      for (const auto& line : action->Fight_log_list()) {
        if (auto item = B::Instantiate<VTFightResultLogItem>(*table, LineGrid, LineChild)) {
          item->SetData(line.Str(), true);
          // Counts log lines, not headers, so a report with headers alone still shows the empty
          // hint.
          ++lines_;
        }
      }
    }
    X::Reposition(*table, LineGrid);
    B::SetVisible(*table, EmptyHint, lines_ == 0);
  }
  X::StartAnimation(*table, OpenGroup, false, true);
}

void VTFightResultLogPage::_OnFunction(int keyEvent) {
  if (keyEvent != CloseKey) return;
  auto table = RefData();
  // Without a table there is no closing group to play, so the page is hidden straight away.
  if (!table) return Object().SetActive(false);
  PlayGroupThen(*table, CloseGroup, false, Bind(this, [this] { Object().SetActive(false); }));
}

// Registers the types of both pages together; the result panel's own `Describe` calls this once
// for all of them.
void VTFightResultLogPage::Describe(engine::ComponentRegistry& registry) {
  registry.Register<VTFightResultCountGeneralItem>();
  registry.Register<VTFightResultCountPage>();
  registry.Register<VTFightResultLogItem>();
  registry.Register<VTFightResultLogPage>();
}

}  // namespace vt::battle
