/*
 * Fills a timed offer screen from the record bound to it and swaps between quest panels, which are
 * loaded when first needed and then kept by id. A record may be partial: it can remove one quest,
 * bring a new list or switch panels, so _OnInit takes its fields one by one in a fixed order.
 * Panels load asynchronously, and Arrived fills a late one. A countdown, started once, runs beside
 * all this and closes the screen.
 */
#include "features/bag/recharge/recharge_shop_60253_view.h"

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

RechargeShop60253View::RechargeShop60253Interface* AsPanel(const Ref<core::VTRefBehaviour>& panel) {
  return panel ? dynamic_cast<RechargeShop60253View::RechargeShop60253Interface*>(panel.Get())
               : nullptr;
}

}  // namespace

void RechargeShop60253View::_OnInit() {
  VTSceneViewer::_OnInit();
  const Ptr<ActivityQuestResponse>& record = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!record || !table) return;
  // Tests whether a time was ever stored, not whether it is zero, so later records neither reset
  // the countdown nor add a second timer. The -1 left when the count ends still counts as stored.
  if (!_residueTime) {
    _residueTime = record->Cd_time();
    // The offer ends on the clock's time, whatever the game's speed.
    timer = core::VTTickHelper::Repeat(Bind(this, &RechargeShop60253View::Tick), 0.f, 1.f, nullptr,
                                       this, nullptr, true);
  }
  if (record->__isset.desc && table->Exist(DescLabel)) {
    VTRefDataExtension::SetText(*table, DescLabel, record->Desc().Str());
  }
  // Removal comes before the panel id changes below, because the quest is taken out of the panel
  // that was current until now. A record without a quest list goes no further than this step.
  if (record->__isset.questID && _currentPanelId) {
    if (RechargeShop60253Interface* panel = PanelOf(*_currentPanelId)) {
      panel->DeleteItem(record->QuestID());
    }
  }
  const Quests& quests = record->ActivityQuestMsgList();
  if (!quests) return;
  // The old panel must be hidden while _currentPanelId still names it. One that is still loading
  // cannot be found here; Arrived hides it instead.
  if (_currentPanelId && record->__isset.questType && record->QuestType() != *_currentPanelId) {
    if (RechargeShop60253Interface* old = PanelOf(*_currentPanelId)) old->Hide();
  }
  if (record->__isset.questType) _currentPanelId = record->QuestType();
  if (!_currentPanelId) return;
  const int32_t id = *_currentPanelId;
  if (RechargeShop60253Interface* panel = PanelOf(id)) {
    panel->Init(quests);
    panel->Show();
  } else if (!_panleDict.contains(id) && table->Exist(PanelMount)) {
    // The null entry marks a load under way, so a second record does not load the same panel
    // again. It is written before the load starts, so it cannot overwrite a panel that Arrived has
    // stored.
    _panleDict[id] = nullptr;
    Ref<engine::Transform> mount(table->GetEngineElementTransform(PanelMount));
    ui::ViewUtils::LoadComponent(
        id, mount,
        Bind(this, [this, id](const Ref<engine::SceneObject>& object) { Arrived(id, object); }));
  }
  if (table->Exist(PanelPicture)) {
    const int32_t base = table->GetElement<int32_t>(PictureBaseValue);
    // The remainder leaves the two digits after the screen's id: with screen 60253 and panel
    // 6025302, 6025302 % 6025300 = 2, giving base + 2.
    VTRefDataExtension::SetTexture(*table, PanelPicture, base + id % (kSceneId * kPanelIdDigits));
  }
}

void RechargeShop60253View::Arrived(int32_t id, const Ref<engine::SceneObject>& object) {
  if (!object) return;
  Ref<core::VTRefBehaviour> panel = object->GetComponent<RechargeShop6025302Panel>();
  if (!panel) panel = object->GetComponent<RechargeShop6025301Panel>();
  if (!panel) return;
  _panleDict[id] = panel;
  // The list of the record bound now, which may be later than the one that asked.
  const Ptr<ActivityQuestResponse>& record = VTThriftData();
  if (record && record->ActivityQuestMsgList())
    AsPanel(panel)->Init(record->ActivityQuestMsgList());
  // The screen may have moved on during the load. The late panel is then filled but hidden, ready
  // for a record that switches back to it.
  if (_currentPanelId != id) AsPanel(panel)->Hide();
}

// Null means either never asked for or still loading. The lookup uses find because operator[]
// would add an entry, which _OnInit would take for a load under way.
RechargeShop60253View::RechargeShop60253Interface* RechargeShop60253View::PanelOf(int32_t id) {
  auto found = _panleDict.find(id);
  return found == _panleDict.end() ? nullptr : AsPanel(found->second);
}

void RechargeShop60253View::Tick() {
  Ref<core::IVTRefData> table = RefData();
  if (!_residueTime || !table) return;
  const int32_t left = *_residueTime;
  if (table->Exist(CountdownLabel)) {
    VTRefDataExtension::SetText(*table, CountdownLabel,
                                app::Utils::GetTimeHHMMSS(std::max(0, left), true));
  }
  // With 1 left, this tick writes 1 and stores 0; the next writes 0, stores -1 and closes. A
  // starting time of 0 is therefore shown once before the screen closes.
  _residueTime = left - 1;
  if (left - 1 < 0) {
    if (timer) timer->Dispose();
    timer = nullptr;
    OnClose();
  }
}

void RechargeShop60253View::HandleGotoMsg(const std::string& msg) {
  VTSceneViewer::HandleGotoMsg(msg);
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(GotoMessageLabel)) {
    VTRefDataExtension::SetText(*table, GotoMessageLabel, msg);
  }
}

void RechargeShop60253View::_OnFunction(int keyEvent) {
  if (keyEvent == CloseKey) OnBack();
}

void RechargeShop60253View::Describe(engine::ComponentRegistry& registry) {
  RechargeShop6025301Panel::Describe(registry);
  RechargeShop6025302Panel::Describe(registry);
  registry.Register<RechargeShop60253View>(ui::DescribeScreen<RechargeShop60253View>);
}

// The panels. ------------------------------------------------------------------------------------

void RechargeShop6025301Panel::Show() {
  Object().SetActive(true);
}

void RechargeShop6025301Panel::Hide() {
  Object().SetActive(false);
}

void RechargeShop6025301Panel::Init(const Quests& quests) {
  VTRefDataExtension::UpdateListRef<ui::OperationConcreteActivityItem,
                                    Ptr<ActivityQuestMsgResponse>>(
      *this, RowList, RowTemplate, items, quests,
      [](ui::OperationConcreteActivityItem& row, const Ptr<ActivityQuestMsgResponse>& quest) {
        row.Init(quest);
      },
      nullptr, nullptr, true);
}

void RechargeShop6025301Panel::DeleteItem(int32_t questId) {
  for (auto row = items.begin(); row != items.end(); ++row) {
    if (!*row || !(*row)->Response || (*row)->Response->QuestID() != questId) continue;
    // The object is noted before the erase, which invalidates `row`. For the same reason the loop
    // ends after one removal instead of stepping on.
    Ref<engine::SceneObject> gone(&(*row)->Object());
    items.erase(row);
    Object().Scene().Destroy(gone);
    if (Ref<core::IVTRefData> table = RefData()) VTRefDataExtension::Reposition(*table, RowList);
    return;
  }
}

void RechargeShop6025301Panel::Describe(engine::ComponentRegistry& registry) {
  registry.Register<RechargeShop6025301Panel>();
}

void RechargeShop6025302Panel::Init(const Quests& quests) {
  if (!quests) return RechargeShop6025301Panel::Init(quests);
  Ptr<ActivityQuestMsgResponse> last;
  // Each match replaces the one before, so the last featured quest fills the cells. With none, the
  // cells are left as they are.
  for (const Ptr<ActivityQuestMsgResponse>& quest : quests) {
    if (quest && quest->QuestState() == kFeaturedState) last = quest;
  }
  Ref<core::IVTRefData> table = RefData();
  if (last && table) {
    featured.itemScale = kCellScale;
    featured.Show(*this, *table, FeaturedCells, last->ResourceList());
  }
  // The rows get a new list, so the record's own list keeps its featured quests. If only the
  // second of three quests is featured, the rows are the first and third.
  auto rest = Quests::Make();
  for (const Ptr<ActivityQuestMsgResponse>& quest : quests) {
    if (quest && quest->QuestState() != kFeaturedState) rest.Add(quest);
  }
  RechargeShop6025301Panel::Init(rest);
}

void RechargeShop6025302Panel::_OnFunction(int keyEvent) {
  if (keyEvent != HintKey) return;
  resources::DialogMgr::Instance()->AddHint(app::ConstDict::Instance()->Get(kHintText), 1, 0, true,
                                            2, 0);
}

void RechargeShop6025302Panel::Describe(engine::ComponentRegistry& registry) {
  registry.Register<RechargeShop6025302Panel>();
}

}  // namespace vt::bag
