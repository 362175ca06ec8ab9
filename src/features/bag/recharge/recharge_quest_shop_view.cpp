/*
 * Runs a quest screen against a countdown, with one panel per quest type that is loaded when first
 * needed and then kept. Each record may remove a quest, switch the type and refill the list; a
 * panel still loading is filled by Arrived from whatever record is bound when it comes. Tick
 * counts the seconds and closes the screen. The screen talks to its panels through QuestTypePanel,
 * so the plain list and the variant that features one quest's rewards are handled alike.
 */
#include "features/bag/recharge/recharge_quest_shop_view.h"

#include <algorithm>
#include <string>

#include "app/config/const_dict.h"
#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "protocol/activity/quest.h"
#include "resources/dialogs/dialog_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/activity/operation_concrete_activity_item.h"
#include "ui/framework/components/view_utils.h"

namespace vt::bag {
namespace {

// A panel's id is the screen's id followed by two digits, its picture's offset from the base.
constexpr int32_t kPanelIdDigits = 100;

using messages::ActivityQuestMsgResponse;
using messages::ActivityQuestResponse;
using ui::VTRefDataExtension;
using Quests = List<Ptr<ActivityQuestMsgResponse>>;

// A panel is kept as a behaviour, and QuestTypePanel is an unrelated base of the same object, so
// crossing over takes a dynamic_cast. Null stands for a panel still loading.
RechargeQuestShopView::QuestTypePanel* AsPanel(const Ref<core::VTRefBehaviour>& panel) {
  return panel ? dynamic_cast<RechargeQuestShopView::QuestTypePanel*>(panel.Get()) : nullptr;
}

}  // namespace

void RechargeQuestShopView::_OnInit() {
  VTSceneViewer::_OnInit();
  const Ptr<ActivityQuestResponse>& record = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!record || !table) return;
  // Only the first record starts the clock. Later ones neither reset the time left nor add a
  // second timer, which would make it run twice as fast.
  if (!_residueTime) {
    _residueTime = record->Cd_time();
    // The offer ends on the clock's time, whatever the game's speed.
    timer = core::VTTickHelper::Repeat(Bind(this, &RechargeQuestShopView::Tick), 0.f, 1.f, nullptr,
                                       this, nullptr, true);
  }
  if (record->__isset.desc && table->Exist(DescLabel)) {
    VTRefDataExtension::SetText(*table, DescLabel, record->Desc().Str());
  }
  // Done before the type can change below, so the quest is removed from the panel that was on show
  // when the record came.
  if (record->__isset.questID && _currentPanelId) {
    if (QuestTypePanel* panel = PanelOf(*_currentPanelId)) {
      panel->DeleteItem(record->QuestID());
    }
  }
  const Quests& quests = record->ActivityQuestMsgList();
  // A record may carry no list, for instance when it only removes a quest; the panel on show then
  // stays as it is.
  if (!quests) return;
  // The old panel has to be hidden while its id is still known; the next step overwrites it.
  if (_currentPanelId && record->__isset.questType && record->QuestType() != *_currentPanelId) {
    if (QuestTypePanel* old = PanelOf(*_currentPanelId)) old->Hide();
  }
  if (record->__isset.questType) _currentPanelId = record->QuestType();
  if (!_currentPanelId) return;
  const int32_t id = *_currentPanelId;
  // Three cases: a loaded panel is refilled and shown, an entry that is still null is waiting for
  // its component and is not requested again, and a type with no entry starts loading.
  if (QuestTypePanel* panel = PanelOf(id)) {
    panel->Init(quests);
    panel->Show();
  } else if (!_panleDict.contains(id) && table->Exist(PanelMount)) {
    // The null entry marks the load as under way. It goes in before the request, so it cannot
    // overwrite the panel if the callback runs at once.
    _panleDict[id] = nullptr;
    Ref<engine::Transform> mount(table->GetEngineElementTransform(PanelMount));
    ui::ViewUtils::LoadComponent(
        id, mount,
        Bind(this, [this, id](const Ref<engine::SceneObject>& object) { Arrived(id, object); }));
  }
  if (table->Exist(PanelPicture)) {
    // The remainder is the panel's own number: id 6025302 leaves 2 after division by 6025300, so
    // the picture is base + 2.
    const int32_t base = table->GetElement<int32_t>(PictureBaseValue);
    VTRefDataExtension::SetTexture(*table, PanelPicture, base + id % (kSceneId * kPanelIdDigits));
  }
}

void RechargeQuestShopView::Arrived(int32_t id, const Ref<engine::SceneObject>& object) {
  if (!object) return;
  // The featured panel derives from the list panel, so the more specific type is looked for first.
  Ref<core::VTRefBehaviour> panel = object->GetComponent<RechargeQuestFeaturedPanel>();
  if (!panel) panel = object->GetComponent<RechargeQuestListPanel>();
  if (!panel) return;
  _panleDict[id] = panel;
  // The list of the record bound now, which may be later than the one that asked.
  const Ptr<ActivityQuestResponse>& record = VTThriftData();
  if (record && record->ActivityQuestMsgList())
    AsPanel(panel)->Init(record->ActivityQuestMsgList());
  // The type may have changed during the load; a panel that comes late is kept and filled but
  // hidden, ready for its next turn.
  if (_currentPanelId != id) AsPanel(panel)->Hide();
}

RechargeQuestShopView::QuestTypePanel* RechargeQuestShopView::PanelOf(int32_t id) {
  // Looked up with find, since operator[] would insert a null entry, and _OnInit would take that
  // for a load in progress and not start one.
  auto found = _panleDict.find(id);
  return found == _panleDict.end() ? nullptr : AsPanel(found->second);
}

// Shows the time left, then takes off a second. Starting from 2, three calls show 2, 1 and 0, and
// the third one closes the screen. A negative start shows as zero and closes on the first call.
void RechargeQuestShopView::Tick() {
  Ref<core::IVTRefData> table = RefData();
  if (!_residueTime || !table) return;
  const int32_t left = *_residueTime;
  if (table->Exist(CountdownLabel)) {
    VTRefDataExtension::SetText(*table, CountdownLabel,
                                app::Utils::GetTimeHHMMSS(std::max(0, left), true));
  }
  _residueTime = left - 1;
  if (left - 1 < 0) {
    // The timer is stopped before the screen closes, so it does not tick again on a closing
    // screen.
    if (timer) timer->Dispose();
    timer = nullptr;
    OnClose();
  }
}

void RechargeQuestShopView::HandleGotoMsg(const std::string& msg) {
  VTSceneViewer::HandleGotoMsg(msg);
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(GotoMessageLabel)) {
    VTRefDataExtension::SetText(*table, GotoMessageLabel, msg);
  }
}

void RechargeQuestShopView::_OnFunction(int keyEvent) {
  if (keyEvent == CloseKey) OnBack();
}

void RechargeQuestShopView::Describe(engine::ComponentRegistry& registry) {
  RechargeQuestListPanel::Describe(registry);
  RechargeQuestFeaturedPanel::Describe(registry);
  registry.Register<RechargeQuestShopView>(ui::DescribeScreen<RechargeQuestShopView>);
}

// The panels. ------------------------------------------------------------------------------------

void RechargeQuestListPanel::Show() {
  Object().SetActive(true);
}

void RechargeQuestListPanel::Hide() {
  Object().SetActive(false);
}

// The rows are kept in items between calls, and DeleteItem searches that same list.
void RechargeQuestListPanel::Init(const Quests& quests) {
  VTRefDataExtension::UpdateListRef<ui::OperationConcreteActivityItem,
                                    Ptr<ActivityQuestMsgResponse>>(
      *this, RowList, RowTemplate, items, quests,
      [](ui::OperationConcreteActivityItem& row, const Ptr<ActivityQuestMsgResponse>& quest) {
        row.Init(quest);
      },
      nullptr, nullptr, true);
}

void RechargeQuestListPanel::DeleteItem(int32_t questId) {
  for (auto row = items.begin(); row != items.end(); ++row) {
    // Rows without a quest are passed over. A quest that has no row here, such as a featured one,
    // matches nothing and the call has no effect.
    if (!*row || !(*row)->Response || (*row)->Response->QuestID() != questId) continue;
    // The object is held in its own reference because erasing the row drops the one in items. The
    // return further down matters as well: after erase the iterator is no longer valid.
    Ref<engine::SceneObject> gone(&(*row)->Object());
    items.erase(row);
    Object().Scene().Destroy(gone);
    if (Ref<core::IVTRefData> table = RefData()) VTRefDataExtension::Reposition(*table, RowList);
    return;
  }
}

void RechargeQuestListPanel::Describe(engine::ComponentRegistry& registry) {
  registry.Register<RechargeQuestListPanel>();
}

// Splits the quests into one featured reward list and the remaining rows. With states 0, 2, 1, 2,
// the fourth quest's rewards are featured, the first and third become rows, and the second appears
// in neither place.
void RechargeQuestFeaturedPanel::Init(const Quests& quests) {
  if (!quests) return RechargeQuestListPanel::Init(quests);
  Ptr<ActivityQuestMsgResponse> last;
  for (const Ptr<ActivityQuestMsgResponse>& quest : quests) {
    // Each match replaces the one before, so the last quest in state 2 wins.
    if (quest && quest->QuestState() == kFeaturedState) last = quest;
  }
  Ref<core::IVTRefData> table = RefData();
  if (last && table) {
    featured.itemScale = kCellScale;
    featured.Show(*this, *table, FeaturedCells, last->ResourceList());
  }
  // A new list is built for the rows, so the record's own list keeps all its quests for a later
  // Init.
  auto rest = Quests::Make();
  for (const Ptr<ActivityQuestMsgResponse>& quest : quests) {
    if (quest && quest->QuestState() != kFeaturedState) rest.Add(quest);
  }
  RechargeQuestListPanel::Init(rest);
}

void RechargeQuestFeaturedPanel::_OnFunction(int keyEvent) {
  // HintKey is the one key handled here; other keys are dropped.
  if (keyEvent != HintKey) return;
  resources::DialogMgr::Instance()->AddHint(app::ConstDict::Instance()->Get(kHintText), 1, 0, true,
                                            2, 0);
}

void RechargeQuestFeaturedPanel::Describe(engine::ComponentRegistry& registry) {
  registry.Register<RechargeQuestFeaturedPanel>();
}

}  // namespace vt::bag
