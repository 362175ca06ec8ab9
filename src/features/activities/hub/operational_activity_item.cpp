/*
 * Implements one row of the activity hub: its name, its "new" mark, its red-dot count of things to
 * collect, and a countdown. Init fills the row from an entry and, when a group is given, rebuilds
 * the quest ids and the count from the group's members. From then on StrikingTip adjusts the
 * count, while TimeTick, called by the shared second updater between _OnStart and _OnDestroy,
 * lowers the time and asks the server for a new list when it runs out.
 */
#include <algorithm>

#include "app/config/const_dict.h"
#include "app/events/second_updater.h"
#include "app/utils/utils.h"
#include "base/error.h"
#include "base/format.h"
#include "base/numbers.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/scene/scene_object.h"
#include "features/activities/hub/operational_activity_view.h"
#include "net/request_factory.h"
#include "state/state_services.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::activities {
namespace {

using core::VTRefDataBaseExtension;
using ui::VTRefDataExtension;
constexpr int8_t kAskList = 0;
// The day-counting clock text takes milliseconds.
constexpr int64_t kMillisecondsPerSecond = 1000;

// Long times use the day-counting text, which needs 90000 seconds passed as 90000000; the cast to
// 32 bits is left to the short form. An empty or malformed pattern gives the bare time.
std::string CountdownText(int64_t seconds, bool largestUnitOnly) {
  const std::string pattern =
      app::ConstDict::Instance()->Get(OperationalActivityItem::kCountdownText);
  std::string time = largestUnitOnly ? app::Utils::GetTimeDDHHMMSS(seconds * kMillisecondsPerSecond)
                                     : app::Utils::GetTimeHHMMSS(static_cast<int32_t>(seconds));
  if (pattern.empty()) return time;
  try {
    return Format(pattern, time);
  } catch (const FormatError&) {
    return time;
  }
}

}  // namespace

void OperationalActivityItem::_OnStart() {
  VTRefBehaviour::_OnStart();
  app::SecondUpdater::Register(Bind(this, &OperationalActivityItem::TimeTick));
}

void OperationalActivityItem::_OnDestroy() {
  // The updater would otherwise still hold a callback into a destroyed row; the binding must name
  // the same method as in _OnStart.
  app::SecondUpdater::Unregister(Bind(this, &OperationalActivityItem::TimeTick));
  VTRefBehaviour::_OnDestroy();
}

void OperationalActivityItem::Init(const ActivityEntry& entry, const ActivityGroup& group) {
  Response = entry;
  Ref<core::IVTRefData> table = RefData();
  if (!table || !entry || !entry->Response) return;
  const messages::ActivityQuestMsgResponse& quest = *entry->Response;
  std::string newText;
  bool anyNew = false;
  // Without a group the known quest ids and the count survive, but the "new" mark is hidden
  // because no text was looked for.
  if (group) {
    _groups.clear();
    _finishCount = 0;
    for (const ActivityEntry& member : group) {
      if (!member || !member->Response) continue;
      if (member->IsClock()) {
        const messages::QianDaoResponse& clock = *member->ClockResponse;
        if (const auto& days = clock.DayStateMap()) {
          for (const auto& [day, state] : days) {
            // Counts days up to today that are unsigned, or signed but not claimed. With today as
            // day 3, day 1 claimed, day 2 unsigned, day 3 signed and unclaimed, and day 4
            // unsigned, this adds 2.
            if (day <= clock.CurrentDay() && (state == Unsigned || state == SignedUnclaimed)) {
              ++_finishCount;
            }
          }
        }
      }
      _groups.push_back(member->QuestID());
      if (member->Response->QuestState() == Claimable) ++_finishCount;
      // The first member with a non-empty text supplies the mark; later ones are not read.
      if (!anyNew) {
        newText = member->Response->IsNew().Str();
        anyNew = !newText.empty();
      }
    }
    StrikingTip(_finishCount, ShowCount);
  }
  VTRefDataExtension::SetText(*table, NameLabel, quest.QuestName().Str());
  // A missing or unreadable time becomes 0, which TimeTick treats as no countdown.
  tickTime = TryParseInt64(quest.RequiredTime().Str()).value_or(0);
  ShowCountdown();
  if (table->Exist(NewMark)) {
    VTRefDataBaseExtension::SetVisible(*table, NewMark, anyNew);
    VTRefDataExtension::SetText(*table, NewMark, newText);
  }
}

void OperationalActivityItem::ShowCountdown() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  const int32_t dayLimit = app::ConstDict::Instance()->GetI32DictValue(kCountdownDayDict, 1, 0);
  // Whole days, rounded down: with a limit of 3 the badge shows at 2 days 23 hours but not at
  // exactly 3 days. A limit of 0 never shows it.
  const int64_t days = tickTime / kSecondsPerDay;
  if (table->Exist(CountdownBadge)) {
    VTRefDataBaseExtension::SetVisible(*table, CountdownBadge, tickTime >= 1 && days < dayLimit);
  }
  VTRefDataExtension::SetText(*table, CountdownLabel,
                              CountdownText(tickTime, tickTime >= kLongCountdown));
}

bool OperationalActivityItem::IsExist(int32_t questId) const {
  return std::find(_groups.begin(), _groups.end(), questId) != _groups.end();
}

// Raising and lowering change the stored count, while ShowCount only displays num. A row without a
// button returns first, so its count stays unchanged too.
void OperationalActivityItem::StrikingTip(int num, int operation) {
  Ref<core::IVTRefData> table = RefData();
  Ref<ui::VTUIEventTrigger> button = table && table->Exist(RowButton)
                                         ? table->GetEngineElement<ui::VTUIEventTrigger>(RowButton)
                                         : nullptr;
  if (!button) return;
  int shown = 0;
  switch (operation) {
    case RaiseCount: shown = _finishCount += num; break;
    // Never below none, whatever the server confirms twice.
    case LowerCount: shown = _finishCount = std::max(0, _finishCount - num); break;
    case ShowCount: shown = num; break;
    default: return;
  }
  auto layout = MakePtr<state::NewTagInfo>();
  layout->prefabId = kRedDotPrefab;
  button->OnTagNew(shown, layout);
}

// Selects the row as its press does, without the press's lock: the hub selects a row right after
// a claim or a list, when the button may still be locked from the tap before.
void OperationalActivityItem::OnItemTrigger() {
  OnFunction();
}

void OperationalActivityItem::TimeTick() {
  // Stops a finished countdown from going below zero and from asking for the list every second.
  if (tickTime < 1) return;
  const int64_t before = tickTime--;
  // Above the threshold the time still runs down but the label is left alone, since it holds the
  // long form. The first tick from exactly kLongCountdown switches it to the short form.
  if (before > kLongCountdown) return;
  if (Ref<core::IVTRefData> table = RefData()) {
    VTRefDataExtension::SetText(*table, CountdownLabel, CountdownText(tickTime, false));
  }
  // Reached once per countdown, on the tick from 1 to 0, and even if the row has no table.
  if (tickTime < 1) {
    net::RequestFactory::SendActivityQuestRequest(kAskList, 0,
                                                  OperationalActivityView::kHubQuestType);
  }
}

void OperationalActivityItem::OnFunction() {
  // The row passes itself to the hub's callback; a row not yet filled by Init ignores the press.
  if (Response && OnItemClickCallBack) OnItemClickCallBack(Ref<OperationalActivityItem>(this));
}

void OperationalActivityItem::_OnFunction(int keyEvent) {
  if (keyEvent == RowKey) OnFunction();
}

}  // namespace vt::activities
