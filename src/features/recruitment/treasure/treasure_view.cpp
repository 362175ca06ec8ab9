/*
 * Runs the treasure draw's screen, from the server's answers to the light that circles the ring
 * and the main prize's animations. A tap goes through _OnFunction to Draw, which sends the request
 * and locks the buttons; the answer comes in through _OnInit, ShowDraw queues the won cells, and
 * the BoardRun coroutine plays them one after another before EndDraw unlocks. That path shares
 * isLotterying, awards, currentItem, startIdx and step, while a skipped draw goes round both the
 * lock and the ring. The ring's cells and the main prize load an item cell first and finish their
 * set-up from the stored record when it arrives.
 */
#include "features/recruitment/treasure/treasure_view.h"

#include <algorithm>

#include "app/config/const_dict.h"
#include "app/icons/vt_general_icon_loader.h"
#include "app/loader/load_under.h"
#include "app/managers/general_info_manager.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/extensions/scene_extensions.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "features/recruitment/interaction/entertain_view.h"
#include "features/recruitment/treasure/treasure_panels.h"
#include "protocol/item/item_detail.h"
#include "protocol/item/resource.h"
#include "resources/dialogs/abstract_dialog_view.h"
#include "resources/dialogs/dialog_mgr.h"
#include "resources/guide/help_viewer.h"
#include "resources/screens/scene_mgr.h"
#include "resources/tips/item_description_tip.h"
#include "state/general_mgr.h"
#include "state/state_services.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/generals/vt_general_half_image_item.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/toolkit/controls/ui_toggle.h"
#include "ui/toolkit/core/loaded_part_ranking.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/core/ui_widget.h"
#include "ui/toolkit/render/model_over_panel.h"
#include "ui/toolkit/text/pral_text.h"
#include "ui/toolkit/text/ui_label.h"
#include "ui/toolkit/tween/n_tween_group.h"
#include "ui/toolkit/tween/tween_kinds.h"
#include "ui/toolkit/tween/tween_widget_kinds.h"

namespace vt::recruitment {
namespace {

using core::VTRefDataBaseExtension;
using messages::LatticeItemResponse;
using messages::MainItemResponse;
using messages::VTQ_ResourceResponse;
using messages::VTQ_TreasureResponse;
using ui::VTRefDataExtension;
using ui::VTUITriggerState;

// Two hint places keep two messages apart: 1 for a draw refused while another is running, 2 for a
// prize that was won, whether on the ring or as the main prize.
constexpr uint8_t kDrawingHintPlace = 1;
constexpr uint8_t kPrizeHintPlace = 2;
constexpr int8_t kFloatingHint = 2;
// The parts of an item cell a prize on the ring leaves hidden; its count stays, drawn over the
// picture, where a count label of the ring's own would lie under the cell.
const std::vector<int> kPointHiddenParts = {1, 3, 4, 5, 7, 8, 9, 11, 16, 30};
// A draw's cost shows its picture and count: its name and description would run into the
// buttons below, and its have-and-need figure would lie over the count.
const std::vector<int> kCostHiddenParts = {1, 5, 8, 9, 16};

std::string Text(int id) {
  return app::ConstDict::Instance()->Get(id);
}

// A text that elsewhere follows another ("Time for" + " a free draw") read on its own, as a
// sentence: without its leading blanks and with a capital.
std::string AsSentence(std::string text) {
  // A text of blanks alone gives npos here, and erase then removes everything, which is why the
  // next line tests for an empty string before it reads text[0]. So " a free draw" becomes "A free
  // draw", and a text that starts with anything but a to z keeps its first character.
  text.erase(0, text.find_first_not_of(' '));
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z')
    text[0] = static_cast<char>(text[0] - 'a' + 'A');
  return text;
}

void Hint(const std::string& text, uint8_t place) {
  resources::DialogMgr::Instance()->AddHint(text, place, 0, true, kFloatingHint, 0);
}

// The pattern comes from the text table, so it may not fit the two arguments. The name alone is
// shown then, and the exception doesn't reach the routine or timer that asked for the hint.
std::string PrizeText(const VTQ_ResourceResponse& prize) {
  try {
    return Format(Text(TreasurePointItem::kPrizeText), prize.Resource().Str(), prize.Num());
  } catch (const FormatError&) {
    return prize.Resource().Str();
  }
}

}  // namespace

// The screen
// ------------------------------------------------------------------------------------------

void TreasureView::_OnAwake() {
  VTSceneViewer::_OnAwake();
  // The bound handler is kept in a field because _OnDestroy has to hand the same one back to
  // UnRegister.
  confirmClosed = Bind(this, &TreasureView::OnConfirmClosed);
  app::GameEventManager::Instance()->Register(resources::DialogViewScript::kAnsweredEvent,
                                              confirmClosed);
}

void TreasureView::_OnDestroy() {
  // At shutdown the event manager may be gone before the screen, so it is asked for only while it
  // still has an instance.
  if (app::GameEventManager::HasInstance()) {
    app::GameEventManager::Instance()->UnRegister(resources::DialogViewScript::kAnsweredEvent,
                                                  confirmClosed);
  }
  if (timeTick) timeTick->Dispose();
  VTSceneViewer::_OnDestroy();
}

// The grid number is itself the key in the reference table, so a number without a cell gives null.
// Callers must check for that: ShowFull skips the record, and BoardRun ends its run.
Ref<TreasurePointItem> TreasureView::Cell(int gridId) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(gridId)) return nullptr;
  return table->GetEngineElement<TreasurePointItem>(gridId);
}

Ref<ThemeTreasureItem> TreasureView::Theme() {
  Ref<core::IVTRefData> table = RefData();
  return table && table->Exist(MainPrize) ? table->GetEngineElement<ThemeTreasureItem>(MainPrize)
                                          : nullptr;
}

// Sorts an answer by its type. Only a full answer fills the whole screen; the others touch the
// parts they name. An answer meant for a panel that hasn't been loaded is dropped, which is why
// the preview is requested after its panel is in place.
void TreasureView::_OnInit() {
  const Ptr<VTQ_TreasureResponse>& answer = VTThriftData();
  if (!answer) return;
  switch (answer->RespType()) {
    case FullAnswer: return ShowFull(*answer);
    // Both kinds of draw are shown the same way; they differ in the request that Draw sends.
    case FirstDrawAnswer:
    case SecondDrawAnswer: return ShowDraw(*answer);
    case TargetAnswer:
      if (Ref<core::IVTRefData> table = RefData(); table && answer->__isset.receiveAwardList) {
        if (auto panel = table->GetEngineElement<TreasureTargetAwardPanel>(TargetPanel)) {
          panel->Remove(answer->ReceiveAwardList());
        }
      }
      return;
    case WinnersAnswer: return AppendLogs(answer->LuckyHeroList());
    case PreviewAnswer:
      if (_previewPanel && answer->__isset.generalList && answer->GeneralList()) {
        _previewPanel->Init(answer->GeneralList().Items(), true);
      }
      return;
    case QuestsAnswer:
      if (_logPanel) _logPanel->FillAwardData(answer->LuckyHeroQuestList());
      return;
    case QuestClaimedAnswer:
      // A claim's answer carries the changed quest as the first entry of the list, and further
      // entries are not read. The test for an empty list has to come before the index.
      if (_logPanel && answer->LuckyHeroQuestList() && !answer->LuckyHeroQuestList().Empty()) {
        _logPanel->UpdateAwardData(answer->LuckyHeroQuestList()[0]);
      }
      return;
    default: break;
  }
}

// Each part is guarded by its __isset flag, so a field the server left out keeps what the screen
// already shows and isn't overwritten with a default. The general list is passed on without such a
// test, because ThemeTreasureItem::Init accepts it missing.
void TreasureView::ShowFull(const VTQ_TreasureResponse& answer) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (answer.__isset.latticeItemList && answer.LatticeItemList()) {
    for (const Ptr<LatticeItemResponse>& record : answer.LatticeItemList()) {
      if (!record) continue;
      if (Ref<TreasurePointItem> cell = Cell(record->GridId())) cell->Init(record);
    }
  }
  if (answer.__isset.consumeItem) ShowCosts(answer.ConsumeItem());
  if (answer.__isset.mainItem) {
    if (Ref<ThemeTreasureItem> theme = Theme())
      theme->Init(answer.MainItem(), answer.GeneralList());
  }
  if (answer.__isset.smokeNumDesc) {
    VTRefDataExtension::SetText(*table, SmokeLabel, answer.SmokeNumDesc().Str());
  }
  if (answer.__isset.receiveAwardList) {
    if (auto panel = table->GetEngineElement<TreasureTargetAwardPanel>(TargetPanel)) {
      panel->Init(answer.ReceiveAwardList());
    }
  }
  AppendLogs(answer.LuckyHeroList());
  if (answer.__isset.tips) VTRefDataExtension::SetText(*table, TipsLabel, answer.Tips().Str());
  if (answer.__isset.endTime) StartCountdown(answer.EndTime());
  if (answer.__isset.questionDesc) helpText = answer.QuestionDesc().Str();
  if (answer.__isset.gotoShop) shopGotoCmd = answer.GotoShop().Str();
  if (answer.__isset.firstFree) FreeCount(answer.FirstFree());
}

// Applies a draw's answer. The winners' lines are gathered before the skip test, so a skipped draw
// adds to the log as well, and the figures below are updated at once, without waiting for the ring
// to stop.
void TreasureView::ShowDraw(const VTQ_TreasureResponse& answer) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  AppendLogs(answer.LuckyHeroList());
  if (!isSkip && answer.__isset.awardIndexList && answer.AwardIndexList()) {
    // The queue is filled before the run starts, because BoardRun looks at it first and goes
    // straight to EndDraw when it is empty.
    for (int32_t index : answer.AwardIndexList()) awards.push_back(index);
    // A second answer while the ring still runs joins the queue of that run.
    if (!boardRun.IsRunning()) boardRun = StartRoutine(BoardRun(0));
  }
  if (answer.__isset.mainItem) {
    if (Ref<ThemeTreasureItem> theme = Theme()) theme->UpdateData(answer.MainItem());
  }
  if (answer.__isset.smokeNumDesc) {
    VTRefDataExtension::SetText(*table, SmokeLabel, answer.SmokeNumDesc().Str());
  }
  if (answer.__isset.receiveAwardList) {
    if (auto panel = table->GetEngineElement<TreasureTargetAwardPanel>(TargetPanel)) {
      panel->UpdateData(answer.ReceiveAwardList());
    }
  }
  if (answer.__isset.firstFree) FreeCount(answer.FirstFree());
}

// Lines are added to those already held, so allLogs grows with each answer that brings some. The
// log panel's text isn't refreshed here: ShowLog hands the lines over the next time the panel is
// opened.
void TreasureView::AppendLogs(const List<Ptr<messages::LuckyHeroResponse>>& lines) {
  if (!lines) return;
  for (const Ptr<messages::LuckyHeroResponse>& line : lines) allLogs.Add(line);
}

void TreasureView::ShowCosts(const List<Ptr<VTQ_ResourceResponse>>& costs) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !costs) return;
  for (const Ptr<VTQ_ResourceResponse>& cost : costs) {
    if (!cost) continue;
    // The trait, not the position in the list, decides which cost cell an entry fills, so the
    // server may send them in any order. An entry with another trait gets part 0 and is passed
    // over.
    const int part = cost->Trait() == kFirstCostTrait    ? FirstCost
                     : cost->Trait() == kSecondCostTrait ? SecondCost
                                                         : 0;
    if (!part || !table->Exist(part)) continue;
    if (Ref<ui::ItemCellView> cell = table->GetEngineElement<ui::ItemCellView>(part)) {
      cell->AddInvisible(kCostHiddenParts);
      cell->SetData(cost);
    }
  }
}

// Three cases: FreeDraw shows the free text and hides the first draw's cost, CostDraw shows the
// cost text with the cost cell, and any other value leaves the label empty and the cost hidden.
void TreasureView::FreeCount(int8_t firstFree) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  const std::string label = firstFree == FreeDraw   ? AsSentence(Text(kFreeText))
                            : firstFree == CostDraw ? Text(kCostText)
                                                    : std::string();
  VTRefDataExtension::SetText(*table, FreeLabel, label);
  if (table->Exist(FirstCost)) {
    VTRefDataBaseExtension::SetVisible(*table, FirstCost, firstFree == CostDraw);
  }
}

// endTime is used as a number of seconds left, not as a moment on the clock. The earlier ticker
// must go first: with two of them running, residueTime would drop by two each second.
void TreasureView::StartCountdown(int32_t endTime) {
  residueTime = endTime;
  if (timeTick) timeTick->Dispose();
  timeTick = core::VTTickHelper::SecondUpdate(Bind(this, &TreasureView::TimeTick), this);
}

// Writes the time, then counts down. Starting from 3, the ticks show 3, 2 and 1; the fourth finds
// 0, stops the ticker and leaves the last text standing. A start value of 0 or less writes nothing
// at all.
void TreasureView::TimeTick() {
  if (residueTime < 1) {
    if (timeTick) timeTick->Dispose();
    timeTick = nullptr;
    return;
  }
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataExtension::SetText(*table, CountdownLabel,
                                app::Utils::GetTimeResidue(residueTime, false));
  }
  --residueTime;
}

// The toggle's value is copied into isSkip, which is read twice: by Draw for the request and the
// lock, and by ShowDraw to decide whether the ring runs.
void TreasureView::OnSkip() {
  if (Ref<core::IVTRefData> table = RefData(); table && table->Exist(SkipToggle)) {
    isSkip = VTRefDataExtension::GetToggleValue(*table, SkipToggle);
  }
}

void TreasureView::_OnFunction(int keyEvent) {
  // Until a first answer has arrived no key does anything, the close key included.
  if (!VTThriftData()) return;
  switch (keyEvent) {
    case ShopKey:
      if (!shopGotoCmd.empty()) resources::SceneMgr::Instance()->Goto(shopGotoCmd);
      return;
    case FirstDrawKey: return Draw(FirstDraw);
    case SecondDrawKey: return Draw(SecondDraw);
    case HelpKey: return resources::HelpViewer::OpenView(helpText, false, "");
    case PreviewKey: return OpenPreview();
    case LogKey: return OpenLog();
    case CloseKey: return OnBack();
    default: break;
  }
}

// isLotterying is what keeps a second request from going out during a run; a tap in that time gets
// a hint instead. It is cleared by EndDraw when the ring is done, or by OnConfirmClosed when a
// question took the place of the result.
void TreasureView::Draw(int8_t reqType) {
  if (isLotterying) return Hint(Text(kDrawingText), kDrawingHintPlace);
  SendTreasure(reqType, 0, isSkip, 0);
  isLotterying = true;
  if (isSkip) {
    // No run follows a skipped draw, so nothing stays locked.
    isLotterying = false;
    return;
  }
  EnableButton(VTUITriggerState::ShowButDisable);
}

// Sets both draw buttons together, since one lock covers both kinds of draw. mEnable is true in
// either state, so the refusal during a run rests on Draw's own test of isLotterying and not on
// this call.
void TreasureView::EnableButton(VTUITriggerState state) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  for (int part : {FirstDrawButton, SecondDrawButton}) {
    if (Ref<ui::VTUIEventTrigger> button =
            table->Exist(part) ? table->GetEngineElement<ui::VTUIEventTrigger>(part) : nullptr) {
      button->SetState(state);
      button->mEnable = true;
    }
  }
}

// Closes a run, whether it ended on a prize or was cut short; prizes still queued are dropped.
// startIdx and step are left alone on purpose of the next run, which sets out from the cell where
// the light stopped. A null currentItem tells BoardRun to light that cell first.
void TreasureView::EndDraw() {
  awards.clear();
  currentItem = nullptr;
  isLotterying = false;
  EnableButton(VTUITriggerState::Normal);
}

// A server question closed in place of a draw's result frees the buttons; while the ring runs
// the run itself frees them after its last prize, so that no second run starts beside it.
Ptr<app::OutEventParam> TreasureView::OnConfirmClosed(const Ptr<app::InputEventParam>&) {
  if (boardRun.IsRunning()) return nullptr;
  isLotterying = false;
  EnableButton(VTUITriggerState::Normal);
  return nullptr;
}

// Plays the queued prizes. For each one the light does MIN_ROTATION_COUNT counted laps, then goes
// on to the target, rests there for one step and shows the prize. The state lives in fields, so
// the next prize continues from the cell of the last. Each way out of the loop leads to EndDraw,
// without which the buttons would stay locked.
engine::Routine TreasureView::BoardRun(float delay) {
  while (true) {
    // Zero for the first prize, kPrizeGapSeconds for the following ones, which gives the pop-up
    // some time before the light moves off.
    if (delay > 0) co_await engine::WaitSeconds(delay);
    if (awards.empty()) break;
    const int32_t target = awards.front();
    awards.pop_front();
    // The ring has cells 1 to 16 only: another number would never be reached.
    if (target < 1 || target >= endIdx) break;
    int32_t laps = 0;
    // A null currentItem means a fresh run: the starting cell is lit and shown for one step before
    // the light moves. For a later prize of the same run the light is already on, so it moves at
    // once.
    bool moving = static_cast<bool>(currentItem);
    if (!moving) {
      currentItem = Cell(startIdx);
      if (currentItem) currentItem->TheHighlighted(true);
    }
    bool won = false;
    while (!won) {
      if (moving) {
        // Taken before the light moves, so it is true only if the target was already lit during
        // the step before. The prize therefore pops up one step after the light arrives, not in
        // the same moment.
        const bool stays = laps == MIN_ROTATION_COUNT && startIdx == target;
        if (currentItem) currentItem->TheHighlighted(false);
        if (laps < MIN_ROTATION_COUNT) {
          // During the laps the number wraps: with endIdx at 17, cell 16 is followed by 1.
          if (++startIdx >= endIdx) startIdx = 1;
        } else if (startIdx != target) {
          // No wrap is needed here. The lap count goes up on cell 1, so when it reaches
          // MIN_ROTATION_COUNT the light stands on 1 and climbs straight to the target. For target
          // 5 it passes 2, 3 and 4, and for target 1 it stays where it is.
          ++startIdx;
        }
        currentItem = Cell(startIdx);
        if (currentItem) currentItem->TheHighlighted(true);
        if (stays) {
          if (currentItem) currentItem->ShowPrizesAnimation();
          // The steps left to the end of the ring, so that the unfinished lap isn't counted for
          // the next prize. With endIdx at 17 and a prize on cell 5 this is 12; it is still above
          // -1 when the light comes to cell 1, and that arrival doesn't count. The next time round
          // step is -1 and the first lap is counted.
          step = endIdx - startIdx;
          won = true;
          break;
        }
        if (startIdx == 1 && step == -1) ++laps;
      }
      moving = true;
      // Stops at -1, the value the lap test above waits for.
      if (step >= 0) --step;
      co_await engine::WaitSeconds(kStepSeconds);
      // The screen is going: the run ends here.
      if (!currentItem) {
        awards.clear();
        break;
      }
    }
    // A run without a prize ends here too, so prizes left in the queue aren't played after a
    // failure.
    if (!won || awards.empty()) break;
    delay = kPrizeGapSeconds;
  }
  EndDraw();
}

// Only a main prize that is a general has a preview. The panel is loaded once; later taps switch
// the same one on again with the content it has, and no new request is sent.
void TreasureView::OpenPreview() {
  Ref<ThemeTreasureItem> theme = Theme();
  if (!theme || !theme->IsGeneral()) return;
  if (_previewPanel) {
    _previewPanel->Object().SetActive(true);
    return;
  }
  if (_loadingPreview) return;
  Ref<core::IVTRefData> table = RefData();
  engine::Transform* mount = table ? table->GetEngineElementTransform(PanelMount) : nullptr;
  if (!mount) return;
  // Keeps a second tap from loading a second panel while the first is on its way. The callback
  // clears it even when no panel came, so a later tap can try again.
  _loadingPreview = true;
  app::LoadUnder<EntertainPreviewPanel>(
      kPreviewComponent, *mount, Bind(this, [this](Ref<EntertainPreviewPanel> panel) {
        _loadingPreview = false;
        if (!panel) return;
        _previewPanel = panel;
        Float(panel->Object());
        if (Ref<ThemeTreasureItem> theme = Theme()) {
          panel->SetTitle(ui::PralText::StripSymbols(theme->GetTreasureName()));
        }
        // Sent last, since _OnInit hands the answer to _previewPanel and would drop it if that
        // weren't set yet.
        SendTreasure(PreviewRequest);
      }));
}

// Works like OpenPreview, except that each opening goes through ShowLog, so a panel that was kept
// gets fresh content as well.
void TreasureView::OpenLog() {
  if (_logPanel) {
    _logPanel->Object().SetActive(true);
    return ShowLog();
  }
  if (_loadingLog) return;
  Ref<core::IVTRefData> table = RefData();
  engine::Transform* mount = table ? table->GetEngineElementTransform(PanelMount) : nullptr;
  if (!mount) return;
  _loadingLog = true;
  app::LoadUnder<TreasureLogPanel>(TreasureLogPanel::kComponentId, *mount,
                                   Bind(this, [this](Ref<TreasureLogPanel> panel) {
                                     _loadingLog = false;
                                     if (!panel) return;
                                     _logPanel = panel;
                                     Float(panel->Object());
                                     ShowLog();
                                   }));
}

// A panel opened over the screen draws over all of it: the target awards' list and the board's
// cells have panels of their own.
void TreasureView::Float(engine::SceneObject& panel) {
  ui::LoadedPartRanking::Float(panel, Object().GetTransform());
}

// Every showing asks for the quests again and shows the winners gathered so far.
void TreasureView::ShowLog() {
  SendTreasure(LogRequest);
  _logPanel->SetResponse(allLogs);
  _logPanel->FillText();
}

void TreasureView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<TreasureView>([](engine::ComponentDescriber<TreasureView>& d) {
    ui::DescribeScreen<TreasureView>(d);
    d.Method("OnSkip", &TreasureView::OnSkip);
  });
  // Registering the screen registers these four types along with it.
  TreasurePointItem::Describe(registry);
  ThemeTreasureItem::Describe(registry);
  TreasureTargetAwardItem::Describe(registry);
  TreasureLogPanel::Describe(registry);
}

// A prize of the ring
// ------------------------------------------------------------------------------------------

void TreasurePointItem::_OnStart() {
  VTRefBehaviour::_OnStart();
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // Init may have run before the start; the count is blanked only when no record has come, or a
  // prize already shown would lose its number.
  if (!response && table->Exist(CountLabel)) {
    VTRefDataExtension::SetText(*table, CountLabel, "");
    VTRefDataBaseExtension::SetVisible(*table, CountLabel, false);
  }
  // The highlight stays visible for good and is switched through its alpha, 1 for lit and 0 for
  // dark. It has to be made visible here, or TheHighlighted would have no effect to be seen.
  VTRefDataBaseExtension::SetVisible(*table, HighlightTexture, true);
  TheHighlighted(false);
}

// The size goes by the place on the ring, not by the prize: cells 1 and 9 are the largest, 5 and
// 13 come next, and any other number gets 0.8.
float TreasurePointItem::ScaleOf(int32_t gridId) {
  if (gridId == 1 || gridId == 9) return 1.35f;
  if (gridId == 5 || gridId == 13) return 1.0f;
  return 0.8f;
}

// The record is stored first, because OnCellReady reads the field and not its argument. If a new
// record comes while the item cell is still loading, no second load starts and the cell shows the
// newest record when it arrives.
void TreasurePointItem::Init(const Ptr<LatticeItemResponse>& record) {
  response = record;
  Ref<core::IVTRefData> table = RefData();
  if (!record || !table) return;
  const Ptr<VTQ_ResourceResponse>& prize = record->Response();
  if (table->Exist(CountLabel)) {
    VTRefDataExtension::SetText(*table, CountLabel, prize ? std::to_string(prize->Num()) : "");
    VTRefDataBaseExtension::SetVisible(*table, CountLabel, true);
  }
  if (cell) return OnCellReady(*cell);
  if (loading) return;
  loading = true;
  VTRefDataBaseExtension::InstantiatePoolUnitRef<ui::ItemCellView, Ptr<LatticeItemResponse>>(
      *this, ItemMount, ui::ItemCellView::kCellPrefab, VTRefDataExtension::kUIComponentResType,
      record, [this](ui::ItemCellView& itemCell, const Ptr<LatticeItemResponse>&) {
        loading = false;
        cell = Ref<ui::ItemCellView>(&itemCell);
        OnCellReady(itemCell);
      });
}

namespace {

// A general's portrait comes from an atlas of its own, and widgets of one depth draw in the order
// of their atlases: a soul's portrait would lie under the slot's ground. The picture, and its
// frame over it, are lifted above the ground.
void KeepPictureOverGround(ui::ItemCellView& cell) {
  Ref<core::IVTRefData> table = cell.RefData();
  engine::Transform* ground = cell.GetTransform().Find("Content/Back");
  Ref<ui::UIWidget> back = ground ? ground->Object().GetComponent<ui::UIWidget>() : nullptr;
  if (!table || !back) return;
  Ref<ui::UIWidget> icon = table->Exist(ui::ItemCellView::IconSprite)
                               ? table->GetEngineElement<ui::UIWidget>(ui::ItemCellView::IconSprite)
                               : nullptr;
  if (!icon) return;
  // Depths are raised only where needed. With the ground at 5 and the picture at 5, the picture
  // goes to 6 and a frame at 6 or less to 7; on the next call the order already holds and nothing
  // moves, so the numbers don't creep up when a cell is filled again.
  if (icon->depth() <= back->depth()) icon->SetDepth(back->depth() + 1);
  Ref<ui::UIWidget> frame =
      table->Exist(ui::ItemCellView::QualityFrame)
          ? table->GetEngineElement<ui::UIWidget>(ui::ItemCellView::QualityFrame)
          : nullptr;
  if (frame && frame->depth() <= icon->depth()) frame->SetDepth(icon->depth() + 1);
}

}  // namespace

// Runs for a newly loaded cell and again for each later record. The data goes in before the depths
// and the small mark are handled, since both work on what the cell shows for this prize.
void TreasurePointItem::OnCellReady(ui::ItemCellView& itemCell) {
  if (!response) return;
  itemCell.AddInvisible(kPointHiddenParts);
  itemCell.SetIsCircleIcon(true);
  itemCell.SetClickEvent(Unbound<void(Ref<ui::ItemCellView>)>(
      [self = Ref<TreasurePointItem>(this)](Ref<ui::ItemCellView> tapped) {
        // The prize is read at the moment of the tap, so a cell that was filled again opens its
        // present prize. A known general opens his own view; anything else gets the item tip.
        if (!self || !self->response || !tapped) return;
        const int32_t general = tapped->GeneralId();
        if (general != 0 && state::GeneralMgr::Instance()->IsGeneral(general)) {
          return state::GeneralMgr::OpenGeneralView(general);
        }
        resources::DialogMgr::Instance()->SetItemData(
            self->response->Response(), resources::ItemDescriptionTip::kComponent, "");
      }));
  itemCell.SetData(response->Response());
  itemCell.SetScale(ScaleOf(response->GridId()));
  KeepPictureOverGround(itemCell);
  CopyTinyIcon(itemCell);
}

// The prize's small mark stands on the ring's cell at its own size, whatever the cell's scale.
void TreasurePointItem::CopyTinyIcon(ui::ItemCellView& itemCell) {
  // The copy made for the previous prize goes first, even when the new cell has no mark; otherwise
  // old marks would pile up on the ring's cell.
  if (tinyIcon) {
    tinyIcon->Scene().Destroy(tinyIcon);
    tinyIcon = nullptr;
  }
  Ref<core::IVTRefData> cellTable = itemCell.RefData();
  if (!cellTable || !cellTable->Exist(ui::ItemCellView::TinyIcon)) return;
  Ref<engine::SceneObject> mark =
      cellTable->GetEngineElementSceneObject(ui::ItemCellView::TinyIcon);
  if (!mark) return;
  tinyIcon = mark->Scene().Clone(*mark, &Object().GetTransform());
  if (!tinyIcon) return;
  tinyIcon->GetTransform().SetLocalScale({1, 1, 1});
  tinyIcon->SetName(std::to_string(itemCell.ItemTinyIcon()));
}

void TreasurePointItem::TheHighlighted(bool on) {
  if (Ref<core::IVTRefData> table = RefData(); table && table->Exist(HighlightTexture)) {
    VTRefDataExtension::SetAlpha(*table, HighlightTexture, on ? 1.0f : 0.0f);
  }
}

// Tells the prize as a hint and plays the pop-up. The hint comes first and doesn't depend on the
// tween group, so a cell without one still announces what was won.
void TreasurePointItem::ShowPrizesAnimation() {
  if (response && response->Response()) Hint(PrizeText(*response->Response()), kPrizeHintPlace);
  std::vector<Ref<ui::nTweenGroup>> groups =
      Object().GetComponentsInChildren<ui::nTweenGroup>(true);
  if (groups.empty() || !groups.front()) return;
  Ref<ui::nTweenGroup> group = groups.front();
  // The pop-up's picture: a general's portrait for a general or his soul, else the item's icon
  // in the atlas it had before any portrait.
  std::vector<Ref<ui::UISprite>> sprites =
      group->Object().GetComponentsInChildren<ui::UISprite>(true);
  if (!sprites.empty() && sprites.front() && response && response->Response()) {
    Ref<ui::UISprite> sprite = sprites.front();
    const VTQ_ResourceResponse& prize = *response->Response();
    sprite->SetDepth(kPopUpDepth);
    // A prize without details counts as type 0 and takes the plain icon's way.
    const int32_t goodsType = prize.ItemDetail() ? prize.ItemDetail()->SingleGoodsType() : 0;
    if (goodsType == kGeneralGoods || goodsType == kGeneralSoulGoods) {
      cacheAtlas = sprite->atlas() ? Ref<ui::IPralAtlas>(sprite->atlas()) : nullptr;
      hasCacheAtlas = true;
      app::VTGeneralIconLoader::Load(Ref<engine::Component>(sprite.Get()), prize.Icon(), true,
                                     false);
    } else {
      if (hasCacheAtlas) {
        sprite->SetMaterial(nullptr);
        sprite->SetAtlas(cacheAtlas.Get());
      }
      sprite->SetSpriteName(std::to_string(prize.Icon()));
    }
  }
  group->Object().SetActive(true);
  // The group is switched on and wound back before it starts, so a second win on the same cell
  // plays from the beginning.
  group->ResetToBegin();
  group->OnStart(false, 1);
}

void TreasurePointItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<TreasurePointItem>([](engine::ComponentDescriber<TreasurePointItem>&) {});
}

// The main prize
// ------------------------------------------------------------------------------------------

float ThemeTreasureItem::Progress(const MainItemResponse& record) {
  // Guards the division: a maximum of 0 or less counts as an empty bar. Otherwise 3 of 10 gives
  // 0.3, and 12 of 10 is held at 1.
  if (record.MaxNum() <= 0) return 0;
  return std::clamp(static_cast<float>(record.HaveNum()) / static_cast<float>(record.MaxNum()),
                    0.0f, 1.0f);
}

// Forgets the general of the earlier prize at once; the new one is known only when OnCellReady has
// read it from the item cell. The rest follows the ring's cells: one load at a time, and the
// latest record is the one shown.
void ThemeTreasureItem::Init(const Ptr<MainItemResponse>& record,
                             const List<Ptr<messages::VTQ_GeneralResponse>>& generals) {
  response = record;
  _generalId.reset();
  Ref<core::IVTRefData> table = RefData();
  if (!record || !table) return;
  if (cell) {
    OnCellReady(*cell);
  } else if (!loading) {
    loading = true;
    VTRefDataBaseExtension::InstantiatePoolUnitRef<ui::ItemCellView, Ptr<MainItemResponse>>(
        *this, ItemMount, ui::ItemCellView::kCellPrefab, VTRefDataExtension::kUIComponentResType,
        record, [this](ui::ItemCellView& itemCell, const Ptr<MainItemResponse>&) {
          loading = false;
          cell = Ref<ui::ItemCellView>(&itemCell);
          OnCellReady(itemCell);
        });
  }
  // The portraits are optional. Without a list the earlier ones are left as they are.
  if (!generals || !table->Exist(GeneralList)) return;
  VTRefDataExtension::UpdateListRef<core::VTRefBehaviour, Ptr<messages::VTQ_GeneralResponse>>(
      *table, GeneralList, GeneralTemplate, generalIcons, generals,
      [](core::VTRefBehaviour& icon, const Ptr<messages::VTQ_GeneralResponse>& general) {
        Ref<core::IVTRefData> iconTable = icon.RefData();
        if (!iconTable || !general) return;
        VTRefDataExtension::SetGeneralSpriteIcon(*iconTable, TreasureGeneralIcon::Portrait,
                                                 general->Icon(), false, general->State() != 0);
      });
  VTRefDataExtension::Reposition(*table, GeneralList);
}

// The hidden item cell tells what the prize is: a general the player can know, or an item.
void ThemeTreasureItem::OnCellReady(ui::ItemCellView& itemCell) {
  Ref<core::IVTRefData> table = RefData();
  if (!response || !table) return;
  // The data must go in before GeneralId is read below, because the cell works out the general
  // from it.
  itemCell.SetData(response->Response());
  itemCell.SetScale(0);
  // Only the source of the prize's picture and general: nothing of it shows.
  itemCell.Object().SetActive(false);
  const int32_t general = itemCell.GeneralId();
  const bool isGeneral = general != 0 && state::GeneralMgr::Instance()->IsGeneral(general);
  auto show = [&](int part, bool visible) {
    if (table->Exist(part)) VTRefDataBaseExtension::SetVisible(*table, part, visible);
  };
  show(GeneralPart, isGeneral);
  show(GeneralDesc, isGeneral);
  show(ItemDesc, !isGeneral);
  const Ptr<VTQ_ResourceResponse>& prize = response->Response();
  // The name starts as the resource's own and is replaced by the general's name where one is
  // found, for a general here and for his pieces further down. The label is therefore written only
  // after both.
  std::string name = prize ? prize->Resource().Str() : std::string();
  if (isGeneral) {
    _generalId = general;
    if (auto info = app::GeneralInfoManager::Instance()->GetItem(general)) {
      name = info->GeneralName().Str();
      VTRefDataExtension::SetText(
          *table, GeneralDesc,
          ui::PralText::StripSymbols(name) + Text(kGeneralSeparatorText) + info->Desc().Str());
    }
    if (table->Exist(GeneralPortrait) && prize) {
      VTRefDataExtension::SetTexture(*table, GeneralPortrait, prize->Icon(),
                                     ui::VTGeneralHalfImageItem::kTextureRoleHalfImage, nullptr,
                                     kPortraitPriority);
    }
  } else if (prize && prize->ItemDetail()) {
    VTRefDataExtension::SetText(*table, ItemDesc, prize->ItemDetail()->Description().Str());
  }
  // The pieces of a general not yet known stand as his model; the model of an earlier prize
  // goes whatever this one is.
  const bool isPieces = !isGeneral && prize && prize->ItemDetail() &&
                        prize->ItemDetail()->SingleGoodsType() == kGeneralGoods;
  // Raised before the old model is cleared, so that a load still under way no longer matches and
  // OnModelLoaded throws its result away.
  ++modelGeneration;
  model = nullptr;
  if (modelSort) modelSort->Dispose();
  modelSort = nullptr;
  if (engine::Transform* mount = table->GetEngineElementTransform(ModelMount)) {
    core::TransformExtension::ClearChildren(*mount);
  }
  if (isPieces) {
    if (auto info = app::GeneralInfoManager::Instance()->GetItem(general)) {
      name = info->GeneralName().Str();
    }
    ShowModel(prize->Icon());
  }
  VTRefDataExtension::SetText(*table, NameLabel, name);
  VTRefDataExtension::SetText(*table, CountLabel, prize ? std::to_string(prize->Num()) : "");
  ShowProgress(kSliderSeconds);
  // Stays empty for a prize that is neither a general nor his pieces.
  std::string caption;
  if (isGeneral) {
    caption = Text(kGeneralCaption);
  } else if (prize && prize->ItemDetail() &&
             prize->ItemDetail()->SingleGoodsType() == kGeneralGoods) {
    caption = Text(kPieceCaption);
  }
  MakeFlyUpTemplate(itemCell, caption);
}

// The fly-up template: the prize's icon with "caption x1" above it, hidden under the item.
void ThemeTreasureItem::MakeFlyUpTemplate(ui::ItemCellView& itemCell, const std::string& caption) {
  Ref<core::IVTRefData> cellTable = itemCell.RefData();
  Ref<core::IVTRefData> table = RefData();
  if (!cellTable || !table || !cellTable->Exist(ui::ItemCellView::IconSprite)) return;
  Ref<engine::SceneObject> icon =
      cellTable->GetEngineElementSceneObject(ui::ItemCellView::IconSprite);
  if (!icon) return;
  // Each prize gets a new template, and the old one is destroyed here. The returns above leave the
  // old template in place when the cell has no icon to copy.
  if (animationIcon) {
    animationIcon->Scene().Destroy(animationIcon);
    animationIcon = nullptr;
  }
  animationIcon = icon->Scene().Clone(*icon, &Object().GetTransform());
  if (!animationIcon) return;
  animationIcon->GetTransform().SetLocalPosition({0, 0, 0});
  animationIcon->GetTransform().SetLocalScale({1, 1, 1});
  float iconHeight = 0;
  if (Ref<ui::UISprite> sprite = animationIcon->GetComponent<ui::UISprite>()) {
    sprite->SetDepth(kFlyUpDepth);
    iconHeight = static_cast<float>(sprite->height());
  }
  Ref<engine::SceneObject> label =
      table->Exist(ProgressLabel) ? table->GetEngineElementSceneObject(ProgressLabel) : nullptr;
  if (label) {
    Ref<engine::SceneObject> text = label->Scene().Clone(*label, &animationIcon->GetTransform());
    if (text) {
      text->SetActive(true);
      // Half the icon's height above its middle: an icon 80 high puts the text at 40. Without a
      // sprite the height counts as 0 and the text sits on the icon itself.
      text->GetTransform().SetLocalPosition({0, iconHeight * 0.5f, 0});
      if (Ref<ui::UILabel> look = text->GetComponent<ui::UILabel>()) {
        look->SetDepth(kFlyUpDepth + 1);
        look->SetColor(kFlyUpColour);
        look->SetTextProperty(Format(Text(kFlyUpText), caption, 1));
      }
    }
  }
  // The template itself stays hidden; PlayFlyUps switches on each copy it makes.
  animationIcon->SetActive(false);
}

// One copy of the template every 0.3 s rises 30 units, fades and goes, as many as `count`.
void ThemeTreasureItem::PlayFlyUps(int32_t count) {
  if (!animationIcon) return;
  for (int32_t i = 0; i < count; ++i) {
    core::VTTickHelper::Waitfor(
        Bind(this,
             [this] {
               // Looked at again when the timer fires, because a new prize may have replaced or
               // removed the template in the meantime.
               if (!animationIcon) return;
               Ref<engine::SceneObject> copy =
                   animationIcon->Scene().Clone(*animationIcon, &Object().GetTransform());
               if (!copy) return;
               copy->GetTransform().SetLocalPosition({0, 0, 0});
               copy->SetActive(true);
               ui::TweenPosition::Begin(*copy, kFlyUpRiseSeconds, {0, kFlyUpRise, 0});
               core::VTTickHelper::Waitfor(Bind(this,
                                                [copy] {
                                                  if (copy)
                                                    ui::TweenAlpha::Begin(*copy, kFlyUpFadeSeconds,
                                                                          0);
                                                }),
                                           kFlyUpRiseSeconds, this);
               // The copy goes once the rise and the fade are both over; an earlier moment would
               // cut the fade short.
               core::VTTickHelper::Waitfor(Bind(this,
                                                [copy] {
                                                  if (copy) copy->Scene().Destroy(copy);
                                                }),
                                           kFlyUpRiseSeconds + kFlyUpFadeSeconds, this);
             }),
        kFlyUpGap * static_cast<float>(i), this);
  }
}

// Reads the figures from response at the time of the call, so a delayed call shows the latest
// ones. The seconds apply to the bar alone; the texts change at once.
void ThemeTreasureItem::ShowProgress(float seconds) {
  Ref<core::IVTRefData> table = RefData();
  if (!response || !table) return;
  if (table->Exist(ProgressSlider)) {
    VTRefDataExtension::SetSliderValue(*table, ProgressSlider, Progress(*response), true, seconds);
  }
  VTRefDataExtension::SetTextFormat(*table, ProgressLabel, Text(kProgressText), response->HaveNum(),
                                    response->MaxNum());
  VTRefDataExtension::SetText(*table, DescLabel, response->Desc().Str());
}

// Merges a partial record into the stored one, field by field, so what the server left out keeps
// its value. The prize itself isn't taken over from the update; that takes a full Init.
void ThemeTreasureItem::UpdateData(const Ptr<MainItemResponse>& record) {
  if (!record || !response) return;
  if (record->__isset.state) response->SetState(record->State());
  if (record->__isset.haveNum) response->SetHaveNum(record->HaveNum());
  if (record->__isset.maxNum) response->SetMaxNum(record->MaxNum());
  if (record->__isset.desc) response->SetDesc(record->Desc());
  if (response->State() == kWonCompleted && response->Response()) {
    // The bar fills first; then the prize is told and flies up, and the bar shows what is left.
    Ref<core::IVTRefData> table = RefData();
    if (table && table->Exist(ProgressSlider)) {
      VTRefDataExtension::SetSliderValue(*table, ProgressSlider, 1.0f, true, kFullSeconds);
    }
    core::VTTickHelper::Waitfor(Bind(this,
                                     [this] {
                                       if (!response || !response->Response()) return;
                                       Hint(PrizeText(*response->Response()), kPrizeHintPlace);
                                       PlayFlyUps(response->Response()->Num());
                                       ShowProgress(kSliderSeconds);
                                     }),
                                kFullSeconds, this);
    // The numbers and the description change right away, while the bar is still on its way to
    // full.
    Ref<core::IVTRefData> labels = RefData();
    if (labels) {
      VTRefDataExtension::SetTextFormat(*labels, ProgressLabel, Text(kProgressText),
                                        response->HaveNum(), response->MaxNum());
      VTRefDataExtension::SetText(*labels, DescLabel, response->Desc().Str());
    }
    return;
  }
  ShowProgress(kSliderSeconds);
}

void ThemeTreasureItem::ShowModel(int32_t modelId) {
  Ref<core::IVTRefData> table = RefData();
  auto loader = state::FindService<state::IRoleLoader>();
  if (!table || !loader || !table->Exist(ModelMount)) return;
  // The generation is captured with the request, so the callback can tell which prize the model
  // was asked for.
  loader->Load(
      modelId, table->GetEngineElementSceneObject(ModelMount),
      Bind(this, [this, generation = modelGeneration](const Ref<engine::SceneObject>& role) {
        OnModelLoaded(role, generation);
      }));
}

void ThemeTreasureItem::OnModelLoaded(const Ref<engine::SceneObject>& role, uint64_t generation) {
  if (!role) return;
  // Drops a model that comes too late. If one is asked for at generation 4 and a new prize raises
  // the count to 5, the first model arrives with 4 and is destroyed, or it would stand beside or
  // in place of the new one.
  if (generation != modelGeneration) {
    role->Scene().Destroy(role);
    return;
  }
  model = role;
  core::SceneObjectExtension::SetLayer(*role, Object().Layer(), true);
  // Without it the window's own widgets would draw over the figure.
  if (!role->GetComponent<ui::ModelOverPanel>()) role->AddComponent<ui::ModelOverPanel>();
  // A pooled model may come back with its renderers off.
  for (const Ref<engine::Renderer>& renderer :
       role->GetComponentsInChildren<engine::Renderer>(true)) {
    if (renderer) renderer->SetEnabled(true);
  }
  // The order is set again and again, not once. SortModel collects the renderers anew each time,
  // so those that join the model later get it too. OnCellReady disposes this timer when the prize
  // changes.
  modelSort = core::VTTickHelper::Repeat(Bind(this, &ThemeTreasureItem::SortModel),
                                         kModelSortSeconds, kModelSortSeconds, this);
}

void ThemeTreasureItem::SortModel() {
  if (!model) return;
  for (const Ref<engine::Renderer>& renderer :
       model->GetComponentsInChildren<engine::Renderer>(true)) {
    if (renderer) renderer->SetSortingOrder(kModelSortingOrder);
  }
}

// Read back from the label, so it is the name as shown, symbols included; OpenPreview strips them
// for its title. Without a label the result is empty.
std::string ThemeTreasureItem::GetTreasureName() {
  Ref<core::IVTRefData> table = RefData();
  const std::string* name = table ? VTRefDataExtension::GetText(*table, NameLabel) : nullptr;
  return name ? *name : std::string();
}

// A tap does something only when the prize is a general, since _generalId is left unset for items
// and pieces.
void ThemeTreasureItem::OnFunction(int) {
  if (_generalId && state::GeneralMgr::Instance()->IsGeneral(*_generalId)) {
    state::GeneralMgr::OpenGeneralView(*_generalId);
  }
}

void ThemeTreasureItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<ThemeTreasureItem>([](engine::ComponentDescriber<ThemeTreasureItem>&) {});
}

}  // namespace vt::recruitment
