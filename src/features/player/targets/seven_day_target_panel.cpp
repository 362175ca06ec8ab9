/*
 * Shows targets grouped by day: day buttons on one side, the chosen day's targets on the other. A
 * full answer rebuilds the per-day lists in dict and chooses the current day; a change answer
 * swaps a single target there, then updates the row showing it and the day's red dot. Claiming
 * only sends a request, so a row changes when the server's answer arrives. The screen that holds
 * the panel reads a title and an id from its goto message and passes the id to the panel once that
 * has loaded.
 */
#include "features/player/targets/seven_day_target_panel.h"

#include <algorithm>
#include <string_view>

#include "app/config/const_dict.h"
#include "app/loader/load_under.h"
#include "app/utils/utils.h"
#include "base/numbers.h"
#include "core/components/i_vt_ref_data.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "net/request_factory.h"
#include "resources/dialogs/dialog_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/items/resource_prefab_control.h"
#include "ui/framework/components/view_utils.h"
#include "ui/toolkit/controls/ui_scroll_view.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/tween/n_tween_group.h"

namespace vt::player {
namespace {

using core::VTRefDataBaseExtension;
using ui::VTRefDataExtension;
// The step groups of a target row's collect animation whose first position step starts from
// the row's place.
constexpr int kCollectStepGroups[] = {1, 2};
constexpr uint8_t kHintPlace = 0;
constexpr int8_t kFloating = 2;
// The red dots beside a day's button and a target's claim button.
constexpr int kDayDot = 101;
constexpr int kClaimDot = 7;

}  // namespace

void SevenDayTargetLeftItem::Init(const SevenTarget& resp, int32_t currentDay) {
  Response = resp;
  Ref<core::IVTRefData> table = RefData();
  if (!table || !resp) return;
  // The current day itself is open: on day 3, a button for day 3 or earlier is open and one for
  // day 5 is locked.
  const bool locked = currentDay < resp->Group_id();
  VTRefDataExtension::SetTexture(*table, Icon, resp->Quest_icon());
  // Set for open days as well, since a reused row may still be gray from a locked one.
  VTRefDataExtension::SetTextureGray(*table, Icon, locked);
  VTRefDataExtension::SetText(*table, NameLabel, resp->QuestName().Str());
  VTRefDataExtension::SetText(*table, DescLabel, resp->QuestDesc().Str());
  for (int label : {NameLabel, DescLabel}) {
    // An open day takes the template's ink back, which reads on the row.
    if (locked) {
      VTRefDataExtension::SetLabelGray(*table, label, true);
    } else {
      VTRefDataExtension::SetColor(*table, label,
                                   VTRefDataExtension::GetDefaultColor(*table, label));
    }
  }
}

void SevenDayTargetLeftItem::ShowRedDot() {
  // The flag is kept apart from the dot's visibility, so it changes even when there is no element
  // table.
  redDot_ = true;
  if (Ref<core::IVTRefData> table = RefData())
    VTRefDataBaseExtension::SetVisible(*table, kDayDot, true);
}

void SevenDayTargetLeftItem::ClearRedDot() {
  redDot_ = false;
  if (Ref<core::IVTRefData> table = RefData())
    VTRefDataBaseExtension::SetVisible(*table, kDayDot, false);
}

// Writes only the fields the record marks as set; the others keep what the row showed before. It
// runs again on the same row when a target changes, so each part has to work on a used row.
void SevenDayTargetRightItem::Init(const SevenTarget& response) {
  Response = response;
  Ref<core::IVTRefData> table = RefData();
  if (!table || !response) return;
  if (response->__isset.questTargetProgressDesc)
    VTRefDataExtension::SetText(*table, ProgressLabel, response->QuestTargetProgressDesc().Str());
  if (response->__isset.resourceList && response->ResourceList()) {
    // Three cases: cells already there are built again, a load under way is left to finish, and
    // otherwise one is started. So quick refills do not put several sets of cells under one mount.
    if (ctrl) {
      ctrl->Build(response->ResourceList());
    } else if (Ref<engine::SceneObject> mount = table->GetEngineElementSceneObject(RewardMount);
               mount && !loading_) {
      ui::ViewUtils::LoadAwards(Ref<engine::Transform>(&mount->GetTransform()), loading_,
                                [owner = Ref<SevenDayTargetRightItem>(this)](
                                    const Ref<ui::ResourcePrefabControl>& cells) {
                                  // The callback keeps its own Ref to the row and tests it,
                                  // because the cells may come later than this call.
                                  if (!owner || !cells) return;
                                  owner->loading_ = false;
                                  owner->ctrl = cells;
                                  // The scale is set once, when the cells arrive; later refills
                                  // only build them again.
                                  cells->StyleItemScale(kRewardScale);
                                  // The rewards of the target shown when the cells arrive.
                                  if (owner->Response)
                                    cells->Build(owner->Response->ResourceList());
                                });
    }
  }
  if (!response->__isset.questState) return;
  const int8_t state = response->QuestState();
  VTRefDataBaseExtension::SetVisible(*table, Waiting, false);
  // The button serves two states: Claimable shows it live with a red dot, NotYet shows it disabled
  // without one. Done replaces it with the mark, and any other state hides all three.
  VTRefDataBaseExtension::SetVisible(*table, ClaimButton, state == Claimable || state == NotYet);
  VTRefDataBaseExtension::SetVisible(*table, DoneMark, state == Done);
  VTRefDataBaseExtension::SetVisible(*table, kClaimDot, state == Claimable);
  if (Ref<ui::VTUIEventTrigger> claim =
          table->GetEngineElement<ui::VTUIEventTrigger>(ClaimButton)) {
    // Both states are set outright, as the button may still carry the other one from the row's
    // last target.
    if (state == Claimable) claim->SetState(ui::VTUITriggerState::Normal);
    if (state == NotYet) claim->SetState(ui::VTUITriggerState::ShowButDisable);
  }
}

void SevenDayTargetPanel::_OnAwake() {
  VTRefThriftComponentView::_OnAwake();
  // Registered before _OnStart sends the request, so the answer finds its handler. _OnDestroy
  // takes the same id off again.
  _OnRegisterResponseHandler(kAnswerId);
}

void SevenDayTargetPanel::_OnDestroy() {
  // Taken off before the base class tears down, the reverse of the order in _OnAwake.
  _OnUnregisterResponseHandler(kAnswerId);
  VTRefThriftComponentView::_OnDestroy();
}

void SevenDayTargetPanel::_OnStart() {
  VTRefThriftComponentView::_OnStart();
  net::RequestFactory::SendVTQ_SevenTargetRequest(Load, 0, opration_notify_id);
}

void SevenDayTargetPanel::_OnInit() {
  const Ptr<messages::VTQ_SevenTargetResponse>& answer = VTThriftData();
  if (!answer) return;
  // A full answer replaces everything shown, while a change is used only when it really carries a
  // target.
  if (answer->RespType() == Full) return OnFull(*answer);
  if (answer->RespType() == Changed && answer->__isset.VTQ_SevenTargetMsgResponse &&
      answer->VTQ_SevenTargetMsgResponse()) {
    OnChanged(answer->VTQ_SevenTargetMsgResponse());
  }
}

// A day without targets in dict counts as having nothing to claim.
bool SevenDayTargetPanel::HasClaimable(int32_t day) const {
  auto found = dict.find(day);
  if (found == dict.end()) return false;
  return std::any_of(found->second.begin(), found->second.end(), [](const SevenTarget& t) {
    return t && t->QuestState() == SevenDayTargetRightItem::Claimable;
  });
}

// Takes its own copy, so the lists in dict keep their order. Lower states come first, then lower
// ids: (state 1, id 8), (0, 9), (0, 4) become 4, 9, 8. The comparison reads both targets without a
// test, so no null may be in the list; OnFull skips nulls when it fills dict.
std::vector<SevenTarget> SevenDayTargetPanel::Ordered(std::vector<SevenTarget> targets) {
  std::sort(targets.begin(), targets.end(), [](const SevenTarget& a, const SevenTarget& b) {
    if (a->QuestState() != b->QuestState()) return a->QuestState() < b->QuestState();
    return a->QuestID() < b->QuestID();
  });
  return targets;
}

void SevenDayTargetPanel::OnFull(const messages::VTQ_SevenTargetResponse& answer) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // Emptied only once the element table is known, so a call without one keeps the earlier targets.
  dict.clear();
  if (answer.__isset.time) {
    VTRefDataExtension::SetText(*table, TimeLabel,
                                app::ConstDict::Instance()->Get(kTimeText) +
                                    app::Utils::GetTimeResidue(answer.Time(), true));
  }
  // When the answer names no day, the day known before still decides which buttons are locked.
  if (answer.__isset.day) groupId = answer.Day();
  auto days = List<SevenTarget>::Make();
  if (const List<SevenTarget>& all = answer.SevenTargetMsgResponseList()) {
    for (const SevenTarget& target : all) {
      if (!target) continue;
      auto& list = dict[target->Group_id()];
      // The first target of a day stands for the day.
      if (list.empty()) days.Add(target);
      // Added after the test for an empty list above, which would otherwise never find a day's
      // first target. Targets of days 2, 1, 2 give two entries in days, one for 2 and one for 1.
      list.push_back(target);
    }
  }
  std::vector<SevenTarget> sorted(days.begin(), days.end());
  // The buttons run by day whatever order the targets came in, so 2, 1 becomes 1, 2.
  std::sort(sorted.begin(), sorted.end(), [](const SevenTarget& a, const SevenTarget& b) {
    return a->Group_id() < b->Group_id();
  });
  auto ordered = List<SevenTarget>::Make();
  for (const SevenTarget& day : sorted) ordered.Add(day);
  // OnClickLeftItem ignores the button already chosen. Rows are reused, so without this the new
  // day's targets might not be shown when its button is the same object as before.
  current = nullptr;
  VTRefDataExtension::UpdateListRef<SevenDayTargetLeftItem, SevenTarget>(
      *this, DayGrid, DayTemplate, leftItems, ordered,
      [this](SevenDayTargetLeftItem& row, const SevenTarget& day) {
        row.OnClickItem = Bind(this, &SevenDayTargetPanel::OnClickLeftItem);
        row.Init(day, groupId);
        // Cleared first, as a reused row may carry the dot of another day.
        row.ClearRedDot();
        // A locked day gets no dot even with a claimable target: on day 3, day 4 stays plain.
        if (groupId >= day->Group_id() && HasClaimable(day->Group_id())) row.ShowRedDot();
      });
  VTRefDataExtension::Reposition(*table, DayGrid);
  for (const Ref<SevenDayTargetLeftItem>& row : leftItems) {
    // Inactive rows are passed over, as they may still hold the record of an earlier list. When no
    // row has the answer's day, nothing is chosen.
    if (row && row->Object().ActiveSelf() && row->Response &&
        row->Response->Group_id() == answer.Day()) {
      // Choosing it scrolls to it; a list that fits stays where it is, as the kit's move would
      // shift it down from the panel's top.
      return OnClickLeftItem(row);
    }
  }
}

void SevenDayTargetPanel::OnClickLeftItem(Ref<SevenDayTargetLeftItem> item) {
  // A second click on the chosen day does nothing, so it neither rebuilds the targets nor moves
  // their scroll position.
  if (!item || item == current) return;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // Tested before current changes, so a click on a locked day gives a hint and leaves the earlier
  // choice in place.
  if (item->Response && groupId < item->Response->Group_id()) {
    resources::DialogMgr::Instance()->AddHint(app::ConstDict::Instance()->Get(kLockedText),
                                              kHintPlace, 0, true, kFloating, 0);
    return;
  }
  current = item;
  VTRefDataExtension::Reposition(*table, DayGrid);
  if (engine::Transform* frame = table->GetEngineElementTransform(SelectionFrame)) {
    // One frame serves all the days: it becomes a child of the chosen button, sits at its origin
    // and takes its layer, so it moves along when the list scrolls.
    frame->SetParent(&item->Object().GetTransform(), false);
    frame->SetLocalPosition({0, 0, 0});
    frame->Object().SetLayer(item->Object().Layer());
  }
  ScrollToDay(*table, *item);
  if (!item->Response) return;
  auto day = dict.find(item->Response->Group_id());
  if (day == dict.end()) return;
  auto targets = List<SevenTarget>::Make();
  // Sorted anew at each choice, which is why OnChanged may put a changed target at the end of its
  // day's list.
  for (const SevenTarget& t : Ordered(day->second)) targets.Add(t);
  VTRefDataExtension::UpdateListRef<SevenDayTargetRightItem, SevenTarget>(
      *this, TargetGrid, TargetTemplate, rightItems, targets,
      [this](SevenDayTargetRightItem& row, const SevenTarget& target) {
        row.OnAward = Bind(this, &SevenDayTargetPanel::GetAward);
        row.Init(target);
      });
  VTRefDataExtension::Reposition(*table, TargetGrid);
  // A new day starts at the top, wherever the last one had been scrolled to.
  if (Ref<ui::UIScrollView> scroll = table->GetEngineElement<ui::UIScrollView>(TargetScroll))
    scroll->ResetPosition();
}

// Days 6 and 7 start below the list's edge: a chosen day is brought into view while the rows
// are longer than the list shows.
void SevenDayTargetPanel::ScrollToDay(core::IVTRefData& table, SevenDayTargetLeftItem& day) {
  if (!table.Exist(DayPanel)) return;
  Ref<ui::UIPanel> panel = table.GetEngineElement<ui::UIPanel>(DayPanel);
  std::vector<Ref<engine::SceneObject>> rows;
  // Only active rows count towards the length, so spare ones do not make the list seem longer than
  // it is.
  for (const Ref<SevenDayTargetLeftItem>& row : leftItems) {
    if (row && row->Object().ActiveSelf()) rows.push_back(Ref<engine::SceneObject>(&row->Object()));
  }
  if (panel &&
      ui::ViewUtils::ScrollViewDragLimit(rows, Ref<engine::SceneObject>(&day.Object()), panel)) {
    VTRefDataExtension::MovePanelTo(table, DayPanel, &day.Object().GetTransform(), true);
  }
}

void SevenDayTargetPanel::StartCollectAnimation(Ref<SevenDayTargetRightItem> row) {
  Ref<ui::nTweenGroup> timeline = row ? row->Object().GetComponent<ui::nTweenGroup>() : nullptr;
  if (!timeline) return;
  // Counts the animations under way, as several targets may be claimed in quick succession.
  ++playCount;
  // Has to come before the start: the first position step of each group then begins where the row
  // stands now, not at a place fixed in the template.
  timeline->PlaceFrom(glm::vec3(row->Object().GetTransform().LocalPosition()),
                      {kCollectStepGroups[0], kCollectStepGroups[1]});
  ui::nTweenGroup::StartAnimation(timeline, true, true, Bind(this, [this, row] {
                                    if (!row) return;
                                    row->Object().GetTransform().SetAsLastSibling();
                                    // The grid is laid out again only when the last animation
                                    // ends, so rows still moving are not pulled into place. With
                                    // two running, the first to finish takes the count to 1 and
                                    // returns; the second takes it to 0 and goes on.
                                    if (--playCount > 0) return;
                                    auto at = std::find(rightItems.begin(), rightItems.end(), row);
                                    // Moves the row to the end and closes the gap, the others
                                    // keeping their order: A, B, C, D with B collected becomes A,
                                    // C, D, B.
                                    if (at != rightItems.end())
                                      std::rotate(at, at + 1, rightItems.end());
                                    if (Ref<core::IVTRefData> table = RefData()) {
                                      VTRefDataExtension::Reposition(*table, TargetGrid);
                                    }
                                  }));
}

void SevenDayTargetPanel::GetAward(Ref<SevenDayTargetRightItem> obj) {
  if (!obj || !obj->Response) return;
  // Nothing is marked as claimed here; the row changes when the server's answer reaches OnChanged.
  net::RequestFactory::SendVTQ_SevenTargetRequest(Claim, obj->Response->QuestID(),
                                                  opration_notify_id);
}

// Replaces a target already known by its day and id. One that dict does not hold is ignored, so a
// change never adds a day or a target.
void SevenDayTargetPanel::OnChanged(const SevenTarget& changed) {
  auto day = dict.find(changed->Group_id());
  if (day == dict.end()) return;
  std::vector<SevenTarget>& list = day->second;
  auto old = std::find_if(list.begin(), list.end(), [&changed](const SevenTarget& t) {
    return t && t->QuestID() == changed->QuestID();
  });
  if (old == list.end()) return;
  // Taken out of the list before its entry goes.
  const SevenTarget previous = std::move(*old);
  list.erase(old);
  list.push_back(changed);
  for (const Ref<SevenDayTargetRightItem>& row : rightItems) {
    // Rows are matched by the record they hold. When another day is on show no row matches, and
    // only dict and the day's button are updated.
    if (!row || row->Response != previous) continue;
    row->Init(changed);
    StartCollectAnimation(row);
    break;
  }
  for (const Ref<SevenDayTargetLeftItem>& row : leftItems) {
    if (!row || !row->Response || row->Response->Group_id() != changed->Group_id()) continue;
    row->ClearRedDot();
    // Asked after dict has the new target, so the dot goes away with the day's last claimable one.
    if (HasClaimable(changed->Group_id())) row->ShowRedDot();
    // The button may stand on the record just replaced; it takes the new one, so it does not hold
    // on to an old state. Its icon and texts are not drawn again.
    if (row->Response == previous) row->Response = changed;
  }
}

void PlayerGameTargetView::HandleGotoMsg(const std::string& msg) {
  VTSceneViewerNoneResponse::HandleGotoMsg(msg);
  if (msg.empty()) return;
  Ref<core::IVTRefData> table = RefData();
  const auto [title, id] = ReadTargetGoto(msg);
  if (table) VTRefDataExtension::SetText(*table, TitleLabel, title);
  // A message without an id leaves the one still waiting for the panel as it was.
  if (id) notifyId = *id;
}

// Splits "title,id" and ignores what follows a second comma. "Targets,42,x" has commas at 7 and
// 10, so the id is the 10 - 7 - 1 = 2 characters "42". Without a comma the whole message is the
// title and there is no id; an id that does not parse becomes 0, which still counts as given.
std::pair<std::string, std::optional<int32_t>> ReadTargetGoto(const std::string& msg) {
  const std::size_t comma = msg.find(',');
  if (comma == std::string::npos) return {msg, std::nullopt};
  const std::size_t end = msg.find(',', comma + 1);
  const std::string_view id = std::string_view(msg).substr(
      comma + 1, end == std::string::npos ? std::string::npos : end - comma - 1);
  return {msg.substr(0, comma), TryParseInt32(id).value_or(0)};
}

void PlayerGameTargetView::HandleGotoExtraEvent(int extraId) {
  VTSceneViewerNoneResponse::HandleGotoExtraEvent(extraId);
  Ref<core::IVTRefData> table = RefData();
  Ref<engine::SceneObject> mount = table ? table->GetEngineElementSceneObject(PanelMount) : nullptr;
  if (!mount) return;
  app::LoadUnder<engine::SceneObject>(extraId, mount->GetTransform(),
                                      Bind(this, [this](Ref<engine::SceneObject> panel) {
                                        // The id is read when the panel arrives, not when loading
                                        // starts. -1 means none is waiting, and setting it back
                                        // afterwards keeps the same id from being sent to a panel
                                        // loaded later.
                                        if (!panel || notifyId == -1) return;
                                        panel->SendMessage("ExternalParam", notifyId);
                                        notifyId = -1;
                                      }));
}

void PlayerGameTargetView::_OnFunction(int keyEvent) {
  if (keyEvent == CloseKey) OnBack();
}

void SevenDayTargetPanel::Describe(engine::ComponentRegistry& registry) {
  registry.Register<SevenDayTargetPanel>([](engine::ComponentDescriber<SevenDayTargetPanel>& d) {
    // The name has to match the text HandleGotoExtraEvent passes to SendMessage, or the id would
    // not reach the panel.
    d.Method("ExternalParam", &SevenDayTargetPanel::ExternalParamByName);
  });
  registry.Register<SevenDayTargetLeftItem>();
  registry.Register<SevenDayTargetRightItem>();
  registry.Register<PlayerGameTargetView>(ui::DescribeScreen<PlayerGameTargetView>);
}

}  // namespace vt::player
