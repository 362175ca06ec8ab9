/*
 * Shows a general's skills grouped by growth line, plus a dialog for one skill. The page takes its
 * lines from the general store when they are there; otherwise it sends a request and waits for the
 * growth-lines event, and both ways end in UpdateSkillList. That builds one group per line, and
 * each group fills its own skill cells and works out its own height. Groups also listen to the
 * store, so a change of level opens or locks a line without rebuilding the list.
 */
#include "features/generals/pages/review/vtq_general_skill_review_page.h"

#include <algorithm>
#include <string>

#include "app/config/const_dict.h"
#include "app/events/game_event_manager.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "features/generals/pages/skill_rules.h"
#include "net/request_factory.h"
#include "protocol/general/general.h"
#include "protocol/general/general_attribute.h"
#include "protocol/general/skill.h"
#include "state/vt_general_item.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/generals/vtq_general_skill_review_skill_item.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/controls/ui_grid.h"
#include "ui/toolkit/controls/ui_scroll_view.h"
#include "ui/toolkit/core/ui_widget.h"
#include "ui/toolkit/tween/n_tween_group.h"

namespace vt::generals {
namespace {

using core::VTRefDataBaseExtension;
using messages::GrowthLineResponse;
using messages::VTQ_NewGeneralSkillResponse;
using ui::VTQGeneralSkillReviewSkillItem;
using ui::VTRefDataExtension;

// Compared with General_skill_type in UpdateRect, where a line made up wholly of this kind gets
// its own cell width.
constexpr int8_t kFourthKind = 4;

std::string Text(int id) {
  return app::ConstDict::Instance()->Get(id);
}

int32_t StoredLevel(int32_t generalId) {
  return state::GeneralMgr::Instance()->GetAttributeI32(
      generalId, static_cast<int32_t>(messages::GeneralAttribute::level));
}

}  // namespace

// A growth line. ------------------------------------------------------------------------------

void VTQGeneralSkillReviewSkillGroup::_OnAwake() {
  VTRefThriftBehaviour::_OnAwake();
  // From here on the group hears of attribute changes for every general the store reports, which
  // is why UpdateGeneralAttribute filters by id.
  state::GeneralMgr::Instance()->Register(this, false);
}

void VTQGeneralSkillReviewSkillGroup::_OnDestroy() {
  // The manager may already be gone at shutdown, and asking for its instance then must not be the
  // first step of tearing down.
  if (state::GeneralMgr::HasInstance()) state::GeneralMgr::Instance()->Unregister(this);
  VTRefThriftBehaviour::_OnDestroy();
}

// A cell counts only if its object is switched on as well, so a cell left in items but hidden
// cannot make the line count.
bool VTQGeneralSkillReviewSkillGroup::IsActived() const {
  return std::any_of(items.begin(), items.end(),
                     [](const Ref<VTQGeneralSkillReviewSkillItem>& cell) {
                       return cell && cell->Object().ActiveSelf() && cell->IsActived();
                     });
}

void VTQGeneralSkillReviewSkillGroup::_OnInit() {
  const Ptr<GrowthLineResponse>& line = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!line || !table) return;
  VTRefDataExtension::SetText(*table, NameLabel, line->Name().Str());
  // Must come before the list is filled: it sets IsOpen, which is copied into each cell below. It
  // relies on GeneralId, which the page sets before handing over the line.
  UpdateGeneralLevel(StoredLevel(GeneralId));
  VTRefDataExtension::SetFunctionId(*table, GotoButton, kButtonGuideBase + line->GrowthLineId());
  if (!line->GeneralSkillResponseList()) return;
  VTRefDataExtension::UpdateListRef<VTQGeneralSkillReviewSkillItem,
                                    Ptr<VTQ_NewGeneralSkillResponse>>(
      *this, SkillGrid, SkillTemplate, items, line->GeneralSkillResponseList(),
      [this, line](VTQGeneralSkillReviewSkillItem& cell,
                   const Ptr<VTQ_NewGeneralSkillResponse>& s) {
        // The cell's context is set before its record, so that it is in place when the cell takes
        // the record.
        cell.GeneralId = GeneralId;
        cell.GrowthId = line->GrowthLineId();
        cell.GotoCmd = line->GoToCmd().Str();
        cell.IsOpen = IsOpen;
        cell.SetVTThriftData(s);
      },
      nullptr, nullptr, true);
  // Comes after the fill because the height depends on the number of skills and on the grid's
  // settings.
  UpdateRect();
}

void VTQGeneralSkillReviewSkillGroup::UpdateGeneralLevel(int32_t generalLevel) {
  const Ptr<GrowthLineResponse>& line = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!line || !table) return;
  // Reaching the required level is enough: with a requirement of 30, level 29 is locked and level
  // 30 is open.
  IsOpen = generalLevel >= line->RequiredLevel();
  VTRefDataBaseExtension::SetVisible(*table, LockLabel, !IsOpen);
  if (!IsOpen) {
    VTRefDataExtension::SetText(*table, LockLabel,
                                SafeFormat(Text(kLockText), line->RequiredLevel()));
  }
  VTRefDataExtension::SetButtonState(
      *table, GotoButton,
      IsOpen ? ui::VTUITriggerState::Normal : ui::VTUITriggerState::ShowButDisable);
}

// Sets the group's height from its number of rows, so the page can stack groups of different
// sizes. The defaults of 5 per line and 110 per row apply when the table has no grid.
void VTQGeneralSkillReviewSkillGroup::UpdateRect() {
  const Ptr<GrowthLineResponse>& line = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!line || !table) return;
  int perLine = kDefaultPerLine;
  float rowHeight = kDefaultRowHeight;
  const List<Ptr<VTQ_NewGeneralSkillResponse>>& skills = line->GeneralSkillResponseList();
  const int n = skills ? skills.Count() : 0;
  if (Ref<ui::UIGrid> grid = table->GetEngineElement<ui::UIGrid>(SkillGrid)) {
    // A single skill of another kind, or a null entry, keeps the grid's normal layout. The check
    // on n matters because all_of is true for an empty range.
    const bool allFourth = n > 0 && std::all_of(skills.begin(), skills.end(), [](const auto& s) {
                             return s && s->General_skill_type() == kFourthKind;
                           });
    if (allFourth) {
      grid->cellWidth = static_cast<float>(table->GetElement<int32_t>(FourthKindCellWidth));
      grid->maxPerLine = kDefaultPerLine;
    }
    perLine = grid->maxPerLine;
    rowHeight = grid->cellHeight;
  }
  // A grid without a count per line is one line.
  const int rows = perLine > 0 ? n / perLine + (n % perLine > 0 ? 1 : 0) : 1;
  // The first row is measured by OneRowHeight and each further row adds the grid's cell height.
  // With 7 skills, 5 per line, rows of 110 and a OneRowHeight of 150, there are 2 rows and the
  // height is 110 + 150 = 260. With no skills, max keeps the row part at 0 and one row's height
  // remains.
  const int height = static_cast<int>(rowHeight * static_cast<float>(std::max(rows - 1, 0)) +
                                      static_cast<float>(table->GetElement<int32_t>(OneRowHeight)));
  VTRefDataExtension::SetHeight(*table, SizedWidget, height);
}

void VTQGeneralSkillReviewSkillGroup::UpdateGeneralAttribute(const std::any& val, const std::any&,
                                                             int32_t key, int32_t attributeType,
                                                             state::AttributeValueType) {
  // Here key is the general's id, and attributeType says which attribute changed.
  if (key != GeneralId ||
      attributeType != static_cast<int32_t>(messages::GeneralAttribute::level)) {
    return;
  }
  int32_t level = StoredLevel(GeneralId);
  // The pointer form of any_cast gives null when the value holds another type, and the level read
  // from the store then stands.
  if (const auto* value = std::any_cast<int32_t>(&val)) level = *value;
  UpdateGeneralLevel(level);
  // Cells hold their own copy of IsOpen, so the new state has to be pushed to them; their records
  // are not set again.
  for (const Ref<VTQGeneralSkillReviewSkillItem>& cell : items) {
    if (cell) cell->IsOpen = IsOpen;
  }
}

void VTQGeneralSkillReviewSkillGroup::_OnFunction(int keyEvent) {
  const Ptr<GrowthLineResponse>& line = VTThriftData();
  // The lock is checked here too, so a locked line does nothing even if the key event arrives in
  // spite of the button's state.
  if (keyEvent != GotoKey || !line || !IsOpen) return;
  // The server's goto text goes only through the goto interpreter.
  if (Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>()) {
    screens->Goto(line->GoToCmd().Str(), nullptr);
  }
}

void VTQGeneralSkillReviewSkillGroup::Describe(engine::ComponentRegistry& registry) {
  registry.Register<VTQGeneralSkillReviewSkillGroup>();
}

// The page. -----------------------------------------------------------------------------------

void VTQGeneralSkillReviewPage::_OnAwake() {
  VTRefComponentView::_OnAwake();
  app::GameEventManager::Instance()->Register(
      state::GeneralMgr::kGrowthLinesEvent, Bind(this, &VTQGeneralSkillReviewPage::OnGrowthLines));
}

void VTQGeneralSkillReviewPage::_OnDestroy() {
  if (app::GameEventManager::HasInstance()) {
    // Binds the same object and method as in _OnAwake, which is how the handler to remove is
    // named.
    app::GameEventManager::Instance()->UnRegister(
        state::GeneralMgr::kGrowthLinesEvent,
        Bind(this, &VTQGeneralSkillReviewPage::OnGrowthLines));
  }
  VTRefComponentView::_OnDestroy();
}

void VTQGeneralSkillReviewPage::SetGeneral(const Ptr<messages::VTQ_GeneralResponse>& general) {
  // A record with the id already shown changes nothing, so setting the same general again neither
  // reloads the list nor replays the animation.
  if (!general || (general_ && general_->General_id() == general->General_id())) return;
  general_ = general;
  // The reset has to come before Init, which may start this same animation at once when the store
  // already has the lines.
  if (Ref<core::IVTRefData> table = RefData(); table && table->Exist(OpenAnimation)) {
    VTRefDataExtension::ResetAnimation(*table, OpenAnimation);
  }
  Init();
}

void VTQGeneralSkillReviewPage::Init() {
  if (!general_) return;
  Ptr<state::VTGeneralItem> stored = state::GeneralMgr::Instance()->Get(general_->General_id());
  if (stored && stored->SkillReviewData()) return UpdateSkillList(stored->SkillReviewData());
  if (Ref<core::IVTRefData> table = RefData(); table && table->Exist(ScrollPanel)) {
    // Hides the list while the answer is awaited, so the previous general's lines are not seen
    // under the new one. UpdateSkillList sets the alpha back to 1.
    VTRefDataExtension::SetAlpha(*table, ScrollPanel, 0);
    // No count until the lines are known: the template's sample count is not this general's.
    if (table->Exist(TotalLabel)) VTRefDataExtension::SetText(*table, TotalLabel, "");
  }
  net::RequestFactory::SendVTQ_GeneralGrowthLineRequest(kLoadLines, general_->General_id(), 0, 0);
}

Ptr<app::OutEventParam> VTQGeneralSkillReviewPage::OnGrowthLines(
    const Ptr<app::InputEventParam>& param) {
  if (!param || !general_) return nullptr;
  // The event is not tied to one page, so an answer for a general chosen earlier is dropped here.
  // Parameter 0 is the general's id and parameter 1 its lines.
  if (param->GetParam<int32_t>(0) != general_->General_id()) return nullptr;
  auto lines = param->GetParam<List<Ptr<GrowthLineResponse>>>(1);
  if (lines) UpdateSkillList(lines);
  // Reposition skips the scroll reset while the page is inactive. The flag makes the next
  // OnForceground lay the list out once more, so lines that came in meanwhile start at the right
  // place.
  isUpdate = true;
  return nullptr;
}

void VTQGeneralSkillReviewPage::OnForceground() {
  if (!isUpdate) return;
  isUpdate = false;
  Reposition();
}

void VTQGeneralSkillReviewPage::UpdateSkillList(const List<Ptr<GrowthLineResponse>>& list) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !general_) return;
  if (table->Exist(ScrollPanel)) VTRefDataExtension::SetAlpha(*table, ScrollPanel, 1);
  if (table->Exist(OpenAnimation))
    VTRefDataExtension::StartAnimation(*table, OpenAnimation, true, true);
  const int32_t generalId = general_->General_id();
  // Summed while the groups are filled, so the label can be written only afterwards. Lines with 3
  // and 4 skills give 7, and a line without a skill list adds nothing.
  int total = 0;
  VTRefDataExtension::UpdateListRef<VTQGeneralSkillReviewSkillGroup, Ptr<GrowthLineResponse>>(
      *this, GroupList, GroupTemplate, items, list,
      [generalId, &total](VTQGeneralSkillReviewSkillGroup& group,
                          const Ptr<GrowthLineResponse>& line) {
        // Set before the line, because the group looks up the general's level by this id when it
        // fills itself.
        group.GeneralId = generalId;
        group.SetVTThriftData(line);
        if (line && line->GeneralSkillResponseList())
          total += line->GeneralSkillResponseList().Count();
      },
      nullptr, nullptr, true);
  VTRefDataExtension::SetText(*table, TotalLabel, SafeFormat(Text(kTotalText), total));
  Reposition();
}

void VTQGeneralSkillReviewPage::Reposition() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  VTRefDataExtension::Reposition(*table, GroupList, false, true, true);
  if (!Object().ActiveInHierarchy() || !table->Exist(ScrollPanel)) return;
  // The scroll position is reset 0.1 later rather than at once, after the new layout has had time
  // to settle. The table is fetched again inside the callback, since it may be gone by then.
  core::VTTickHelper::Waitfor(Bind(this,
                                   [this] {
                                     Ref<core::IVTRefData> t = RefData();
                                     Ref<ui::UIScrollView> view =
                                         t ? t->GetEngineElement<ui::UIScrollView>(ScrollPanel)
                                           : nullptr;
                                     if (view) view->ResetPosition();
                                   }),
                              kScrollDelay, this);
}

void VTQGeneralSkillReviewPage::Describe(engine::ComponentRegistry& registry) {
  registry.Register<VTQGeneralSkillReviewPage>();
  VTQGeneralSkillReviewSkillGroup::Describe(registry);
  VTQGeneralSkillReviewSkillDialog::Describe(registry);
}

// The dialog. ---------------------------------------------------------------------------------

void VTQGeneralSkillReviewSkillDialog::_OnInit() {
  PlayAnimOn();
  const Ptr<VTQ_NewGeneralSkillResponse> skill = Record<VTQ_NewGeneralSkillResponse>();
  Ref<core::IVTRefData> table = RefData();
  if (!skill || !table) return;
  VTRefDataExtension::SetText(*table, NameLabel, skill->Skill_name().Str());
  // The level is hidden through alpha, so its text can still be written below. State 1 shows the
  // level and state 0 greys the icon; a state of 2 would do neither.
  VTRefDataExtension::SetAlpha(*table, LevelLabel, skill->State() == 1 ? 1.0f : 0.0f);
  // The level's "Lv." shows and hides with its figure.
  if (table->Exist(LevelMark)) {
    VTRefDataExtension::SetAlpha(*table, LevelMark, skill->State() == 1 ? 1.0f : 0.0f);
  }
  VTRefDataExtension::SetText(*table, LevelLabel, std::to_string(skill->Skill_level()));
  VTRefDataExtension::SetTexture(*table, IconTexture, skill->Skill_icon());
  VTRefDataExtension::SetTextureGray(*table, IconTexture, skill->State() == 0);
  VTRefDataExtension::SetText(
      *table, TypeLabel,
      app::ConstDict::Instance()
          ->GetStringDictValue(VTQGeneralSkillReviewSkillItem::kSkillTypeNames, skill->Skill_type())
          .Str());
  if (table->Exist(HiddenPart)) VTRefDataExtension::SetAlpha(*table, HiddenPart, 0);
  VTRefDataExtension::SetText(*table, DescLabel, skill->Desc().Str());
  // The goto command travels as extra 1 of the dialog's data; if it is missing or empty, the
  // button is shown disabled.
  const std::string* cmd = Data() ? Data()->Extra<std::string>(1) : nullptr;
  VTRefDataExtension::SetButtonState(
      *table, GotoButton,
      cmd && !cmd->empty() ? ui::VTUITriggerState::Normal : ui::VTUITriggerState::ShowButDisable);
}

void VTQGeneralSkillReviewSkillDialog::_OnFunction(int keyEvent) {
  if (keyEvent != GotoKey) return;
  const std::string* found = Data() ? Data()->Extra<std::string>(1) : nullptr;
  // Copied before OnClose, because found points into the dialog's own data, which closing may
  // release.
  const std::string cmd = found ? *found : std::string();
  OnClose();
  // With no command the button's key still closes the dialog and goes nowhere.
  if (cmd.empty()) return;
  if (Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>()) {
    screens->Goto(cmd, nullptr);
  }
}

void VTQGeneralSkillReviewSkillDialog::Describe(engine::ComponentRegistry& registry) {
  registry.Register<VTQGeneralSkillReviewSkillDialog>(
      resources::DescribeDialog<VTQGeneralSkillReviewSkillDialog>);
}

}  // namespace vt::generals
