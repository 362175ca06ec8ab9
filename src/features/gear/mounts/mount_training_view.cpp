/*
 * Drives the mount training screen, its attribute library and the numbered tips of the ten-times
 * panel. Init draws a mount and picks the panel to open; from then on OnFunction turns keys into
 * requests and _OnInit redraws from the answers by their type. MountsSkinResponse is the mount
 * being worked on, and apart from closing, keys do nothing without it. Locked slots live in
 * lockAddIdList, which goes out with the training requests, in dicStates, which decides what the
 * next click does, and in the preferences, from which a later Init restores them.
 */
#include "features/gear/mounts/mount_training_view.h"

#include <algorithm>

#include "app/config/vt_user_info.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/utils/utils.h"
#include "base/format.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/prefs/vt_prefs.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "net/request_factory.h"
#include "protocol/item/mount_skin.h"
#include "protocol/item/resource.h"
#include "protocol/session/confirmation.h"
#include "resources/dialogs/dialog_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_guide_notify.h"
#include "ui/framework/components/component_text.h"
#include "ui/framework/components/costs/consumable_prefab_control.h"
#include "ui/framework/components/mounts/mount_attribute_item.h"
#include "ui/framework/components/view_utils.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/controls/ui_grid.h"
#include "ui/toolkit/core/ui_panel.h"

namespace vt::gear {
namespace {

using core::VTRefDataBaseExtension;
using messages::MountsAddTemaAtt;
using messages::VTQ_MountsSkinResponse;
using ui::MountAttributeItem;
using ui::VTRefDataExtension;
using ui::components::ConstFormat;
using ui::components::Consts;

// These two marks are elements inside an attribute row's own table, not elements of the screen.
constexpr int kLockMark = 3;
constexpr int kCostMark = 4;
constexpr uint8_t kHintPlace = 0;
constexpr int kFloating = 1;
constexpr float kCostScale = 0.8f;

void Hint(int textId) {
  resources::DialogMgr::Instance()->AddHint(Consts().Get(textId), kHintPlace, 0, true, kFloating,
                                            0);
}

// Writes to the labels only and leaves the row's own record alone. ShowPendingSlot depends on
// this: after a lock is taken off, it can still read the row's own texts and put them back. The
// Exist tests let the same helper serve rows and placeholders whose tables may lack one of the
// labels.
void SetRowTexts(engine::SceneObject& object, const std::string& limit, const std::string& add) {
  Ref<core::IVTRefData> table = object.GetComponent<core::IVTRefData>();
  if (!table) return;
  if (table->Exist(MountAttributeItem::LimitLabel))
    VTRefDataExtension::SetText(*table, MountAttributeItem::LimitLabel, limit);
  if (table->Exist(MountAttributeItem::AddLabel))
    VTRefDataExtension::SetText(*table, MountAttributeItem::AddLabel, add);
}

// Used for pending, ten-times and shared rows; the rows of the current list keep whatever Init
// gave them.
void HideCostMark(MountAttributeItem& row) {
  Ref<core::IVTRefData> table = row.RefData();
  if (table && table->Exist(kCostMark))
    VTRefDataBaseExtension::SetVisible(*table, kCostMark, false);
}

}  // namespace

// ---- the attribute library -------------------------------------------------------------------

void MountAttributelibraryItem::Init(const Ptr<messages::VTQ_PlayerMountsResponse>& answer,
                                     int32_t level) {
  Ref<core::IVTRefData> table = RefData();
  if (!answer || !table) return;
  VTRefDataExtension::SetText(*table, TitleLabel, ConstFormat(kTitleText, level));
  VTRefDataExtension::SetText(*table, NowLabel, answer->PropertyLibraryDesc().Str());
  VTRefDataExtension::SetText(*table, NextLabel, answer->NextPropertyLibraryDesc().Str());
  auto texts = answer->PropertyLibraryDescs();
  if (!texts || texts.Empty()) return;
  // The entries are plain texts, so the rows are filled with InitSecond and not from an attribute
  // record. The closing callback holds self and fetches the table again instead of using the one
  // read above, since it may run after this method has returned.
  VTRefDataExtension::UpdateListRef<MountAttributeItem, protocol::String>(
      *table, EntryList, EntryTemplate, entries, texts,
      [](MountAttributeItem& row, const protocol::String& text) { row.InitSecond(text.Str()); },
      [self = Ref<MountAttributelibraryItem>(this)] {
        if (Ref<core::IVTRefData> t = self ? self->RefData() : nullptr)
          VTRefDataExtension::Reposition(*t, EntryList, true, true);
      });
}

void MountAttributelibraryItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<MountAttributelibraryItem>();
}

// ---- a tip of the ten-times panel ------------------------------------------------------------

void TenTipItem::Init(int32_t key) {
  keyTip = key;
  // The label counts from one: key 0 reads 1 and key 9 reads 10. keyTip keeps the raw key, because
  // that is what the ten-times requests send and what the result map is searched by.
  if (Ref<core::IVTRefData> table = RefData())
    VTRefDataExtension::SetText(*table, Label, std::to_string(key + 1));
}

void TenTipItem::OnFunction() {
  if (Callback) Callback(Ref<TenTipItem>(this));
}

void TenTipItem::Press() {
  // Chosen at once, even while the tip's button still rests from a tap a moment ago.
  OnFunction();
}

void TenTipItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<TenTipItem>();
}

// ---- the training screen ---------------------------------------------------------------------

std::string MountTrainingView::LockKey(int32_t mountId, int32_t userId, int32_t slot) {
  // Mount, user and slot all go into the key, so that a lock belongs to one slot of one mount for
  // one account.
  return Format(kLockKey, mountId, userId, slot);
}

bool MountTrainingView::StoredLock(int32_t slot) {
  // The preference key needs the mount's id, so without a mount nothing counts as locked.
  if (!MountsSkinResponse) return false;
  return core::VTUtility::Prefs::GetBoolean(
      LockKey(MountsSkinResponse->Mounts_skin_id(), app::VTUserInfo::GameUserId, slot));
}

void MountTrainingView::StoreLock(int32_t slot, bool locked) {
  if (!MountsSkinResponse) return;
  core::VTUtility::Prefs::SetBoolean(
      LockKey(MountsSkinResponse->Mounts_skin_id(), app::VTUserInfo::GameUserId, slot), locked);
}

int32_t MountTrainingView::MountId() const {
  return MountsSkinResponse ? MountsSkinResponse->Mounts_skin_id() : 0;
}

// Each request holds its own copy: later lock clicks do not reach one already sent.
List<int32_t> MountTrainingView::LockCopy() const {
  auto copy = List<int32_t>::Make();
  for (int32_t slot : lockAddIdList) copy.Add(slot);
  return copy;
}

bool MountTrainingView::Shown(int id) {
  Ref<core::IVTRefData> table = RefData();
  // An element missing from the table counts as hidden, just as Visible ignores one, so callers
  // need no Exist test of their own.
  return table && table->Exist(id) && VTRefDataBaseExtension::GetVisible(*table, id, true);
}

void MountTrainingView::Visible(int id, bool shown) {
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(id)) VTRefDataBaseExtension::SetVisible(*table, id, shown);
}

void MountTrainingView::SetLockMark(MountAttributeItem& row, bool shown) {
  Ref<core::IVTRefData> table = row.RefData();
  if (table && table->Exist(kLockMark))
    VTRefDataBaseExtension::SetVisible(*table, kLockMark, shown);
}

void MountTrainingView::Init(const Ptr<VTQ_MountsSkinResponse>& skin) {
  Ref<core::IVTRefData> table = RefData();
  if (!skin || !table) return;
  // Has to be false before ShowCurrent runs below, because only then does it restore the stored
  // locks.
  isTraining = false;
  // Set before ShowCurrent as well: StoredLock and StoreLock take the mount's id from here, and an
  // older record would bring back another mount's locks.
  MountsSkinResponse = skin;
  Visible(TrainingPanel, true);
  Visible(LibraryPanel, false);
  const Results results = skin->NextMountsAddTemaAttsMap();
  // Two or more waiting results open the ten-times panel. A map with a single entry does not
  // count, and the mount is then judged by its one pending result, if it has any.
  if (results && results.Count() >= 2) {
    // The results of a ten-times training still wait: browse them, not a single result.
    Visible(PendingPanel, false);
    NextMountsAddTemaAttsMap = results;
    OpenTenPanel();
    BuildTenTips();
  } else if (skin->NextMountsAddTemaAtts()) {
    Visible(PendingPanel, true);
    VTRefDataExtension::StartAnimation(*table, OpenPending, false, true);
    isOpenXunShouPanel = true;
    // The pending rows must exist before ShowCurrent below, since RestoreLocks writes the texts of
    // locked slots into them.
    ShowPending(skin);
  } else {
    Visible(PendingPanel, false);
  }
  AttributeLevel = skin->Tame_animals_level();
  // Empties the locks in memory but not the stored ones, so the previous mount's slots are not
  // sent with this one and ShowCurrent can read this mount's own from the preferences.
  lockAddIdList.clear();
  dicStates.clear();
  ShowCurrent(skin, false);
  ShowCosts(_control, TrainCost, skin->TemaResourceList());
  ShowCosts(_controlten, TenCost, skin->OnekeyTemaResourceList());
}

void MountTrainingView::_OnInit() {
  VTSceneViewer::_OnInit();
  Ptr<messages::VTQ_PlayerMountsResponse> answer = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!answer || !table) return;
  // An answer that carries no mount gives null here, and the training and adoption cases then keep
  // the record they had.
  Ptr<VTQ_MountsSkinResponse> skin =
      answer->__isset.mountsSkinResponse ? answer->MountsSkinResponse() : nullptr;
  Ptr<app::GameEventManager> events = app::GameEventManager::Instance();
  switch (answer->RespType()) {
    case TrainAnswer:
      if (skin) {
        ShowCurrent(skin, false);
        ShowPending(skin);
        MountsSkinResponse = skin;
        ShowCosts(_control, TrainCost, skin->TemaResourceList());
        AttributeLevel = skin->Tame_animals_level();
      }
      Visible(LibraryPanel, false);
      // The opening animation plays only when the panel was hidden; training again with the panel
      // open just changes its rows.
      if (!Shown(PendingPanel)) {
        Visible(PendingPanel, true);
        VTRefDataExtension::StartAnimation(*table, OpenPending, false, true);
      }
      // The two flags have different uses. isOpenXunShouPanel tells OnWindowClose whether a
      // pending result has to come back when the library closes. isTraining lets TrainKey and
      // TenKey return from the library to that result, and stops ShowCurrent from reading the
      // stored locks again.
      isOpenXunShouPanel = true;
      isTraining = true;
      net::RequestFactory::SendVTQ_PlayerMountsCommonRequest(ListRequest);
      // Sent after MountsSkinResponse has been replaced, so listeners receive the new record.
      events->Dispatch(app::GameEventConst::REFRESH_GENERAL_MOUNT_DATA,
                       app::MakeInput(MountsSkinResponse));
      return;
    case AdoptAnswer:
      // While the ten-times panel is open the player is still going through its results, so the
      // single-result panel and its flag are left alone.
      if (!Shown(TenPanel)) {
        VTRefDataExtension::ResetAnimation(*table, OpenPending);
        Visible(PendingPanel, false);
        isOpenXunShouPanel = false;
      }
      if (skin) {
        // The true argument makes ShowCurrent drop all locks, in memory and in the preferences.
        ShowCurrent(skin, true);
        ShowCosts(_control, TrainCost, skin->TemaResourceList());
        ShowCosts(_controlten, TenCost, skin->OnekeyTemaResourceList());
        MountsSkinResponse = skin;
      }
      events->Dispatch(app::GameEventConst::REFRESH_GENERAL_MOUNT_DATA,
                       app::MakeInput(MountsSkinResponse));
      events->Dispatch(app::GameEventConst::REFRESH_GENERAL_MOUNT_NEXT_DATA, app::MakeInput());
      return;
    case DiscardAnswer:
      // Discarding leaves the current attributes as they are, so unlike an adoption this case
      // redraws no rows and keeps the locks.
      if (!Shown(TenPanel)) {
        VTRefDataExtension::ResetAnimation(*table, OpenPending);
        Visible(PendingPanel, false);
      }
      MountsSkinResponse = skin;
      events->Dispatch(app::GameEventConst::REFRESH_GENERAL_MOUNT_DATA,
                       app::MakeInput(MountsSkinResponse));
      events->Dispatch(app::GameEventConst::REFRESH_GENERAL_MOUNT_NEXT_DATA, app::MakeInput());
      isOpenXunShouPanel = false;
      return;
    case LibraryAnswer: {
      // Opened for the library alone, the screen shows none of the training panels, and
      // OnWindowClose leaves it instead of returning to them.
      if (Type == kLibraryOnlyType) {
        Visible(LibraryPanel, true);
        Visible(TrainingPanel, false);
        Visible(PendingPanel, false);
      }
      Ref<engine::SceneObject> panel =
          table->Exist(LibraryPanel) ? table->GetEngineElementSceneObject(LibraryPanel) : nullptr;
      // The level in the library's title is the one remembered from Init or the last training
      // answer, not one read from this answer.
      if (auto library = panel ? panel->GetComponent<MountAttributelibraryItem>() : nullptr)
        library->Init(answer, AttributeLevel);
      return;
    }
    case TenAnswer:
      OnTenAnswer(skin);
      net::RequestFactory::SendVTQ_PlayerMountsCommonRequest(ListRequest);
      events->Dispatch(app::GameEventConst::REFRESH_GENERAL_MOUNT_DATA,
                       app::MakeInput(MountsSkinResponse));
      return;
    case LockCostAnswer:
      // An answer without lock prices keeps those on screen. When it has them, the single and the
      // ten-times price are both replaced, and ShowCosts treats a missing list as empty.
      if (!answer->__isset.lockResourceList) return;
      ShowCosts(_controlLock, LockCost, answer->LockResourceList());
      ShowCosts(_controlLockTen, TenLockCost, answer->OnekeyLockResourceList());
      return;
    default: return;
  }
}

// Redraws the mount's heading, its attribute rows and the placeholders for free slots, and then
// brings the locks in line. With adopting set the locks are dropped; otherwise those held in
// memory are marked again and, before the first training answer, the stored ones are added.
void MountTrainingView::ShowCurrent(const Ptr<VTQ_MountsSkinResponse>& skin, bool adopting) {
  Ref<core::IVTRefData> table = RefData();
  if (!skin || !table) return;
  VTRefDataExtension::SetText(*table, NameLabel, skin->Name().Str());
  std::string level = ConstFormat(kTameText, skin->Tame_animals_level());
  const std::string requirement = skin->RequiredLevelDesc().Str();
  // The requirement follows the level in brackets, and an empty one adds nothing, not even the
  // brackets.
  if (!requirement.empty()) level += " (" + requirement + ")";
  VTRefDataExtension::SetText(*table, LevelLabel, level);
  VTRefDataExtension::SetText(
      *table, ExpLabel, std::to_string(skin->Level_exp()) + "/" + std::to_string(skin->Max_exp()));
  // A level that needs no experience reads as full.
  VTRefDataExtension::SetSliderValue(*table, ExpBar,
                                     skin->Max_exp() > 0 ? static_cast<float>(skin->Level_exp()) /
                                                               static_cast<float>(skin->Max_exp())
                                                         : 1.0f);
  VTRefDataExtension::SetSpriteName(*table, IconSprite, skin->Icon());
  VTRefDataExtension::SetText(*table, TameLabel,
                              ConstFormat(kTamingLevelText, skin->Tame_animals_level()));
  Visible(NoRequirement, requirement.empty());
  // Hidden at once: they go at the frame's end, and the list lays out before that.
  for (const Ref<engine::SceneObject>& row : emptyCurrent_) {
    if (!row) continue;
    row->SetActive(false);
    row->Scene().Destroy(row);
  }
  emptyCurrent_.clear();
  auto attributes = skin->MountsAddTemaAtts();
  // The list update below is not reached without attributes, so the rows of the mount drawn before
  // are hidden by hand.
  if (!attributes || attributes.Empty()) {
    for (const Ref<MountAttributeItem>& row : items)
      if (row) row->Object().SetActive(false);
    return;
  }
  Visible(CrowdedMark, attributes.Count() > kCrowdedRows);
  VTRefDataExtension::UpdateListRef<MountAttributeItem, Ptr<MountsAddTemaAtt>>(
      *table, CurrentList, RowTemplate, items, attributes,
      [this](MountAttributeItem& row, const Ptr<MountsAddTemaAtt>& attribute) {
        row.OnClickItem = Bind(this, &MountTrainingView::ClickLockItem);
        row.Init(attribute);
        // A row drawn again may still carry the mark of the slot it showed before. It is cleared
        // here, and the loop further down marks the slots that are locked now.
        SetLockMark(row, false);
      });
  // Free slots are drawn as placeholders up to the mount's limit: 3 attributes with a limit of 5
  // add two, for k = 3 and k = 4. A mount at its limit gets none.
  for (int k = attributes.Count(); k < skin->Upper_limit(); ++k) {
    if (Ref<engine::SceneObject> empty = VTRefDataBaseExtension::Instantiate(
            *table, table->GetEngineElementTransform(CurrentList), EmptyCurrentTemplate)) {
      empty->SetActive(true);
      emptyCurrent_.push_back(empty);
    }
  }
  VTRefDataExtension::Reposition(*table, CurrentList, true, true);
  if (adopting) {
    // The adopted values replace the locked ones: every lock goes, and none is priced.
    lockAddIdList.clear();
    dicStates.clear();
    for (const Ref<MountAttributeItem>& row : items) {
      if (!row) continue;
      SetLockMark(*row, false);
      // The stored lock has to go too, or RestoreLocks would bring it back at the next Init.
      if (StoredLock(row->_addId())) StoreLock(row->_addId(), false);
    }
    // Empty lists also hide the captions of the two lock prices.
    ShowCosts(_controlLock, LockCost, Costs::Make());
    ShowCosts(_controlLockTen, TenLockCost, Costs::Make());
    VTRefDataExtension::SetButtonState(*table, AdoptButton, ui::VTUITriggerState::Normal);
    return;
  }
  // The locks held through an answer keep their marks on the rows drawn again.
  for (const Ref<MountAttributeItem>& row : items) {
    // Hidden rows are left over from a longer list and may still hold an old slot, so they are
    // passed over.
    if (!row || !row->Object().ActiveSelf()) continue;
    if (std::find(lockAddIdList.begin(), lockAddIdList.end(), row->_addId()) !=
        lockAddIdList.end()) {
      SetLockMark(*row, true);
    }
  }
  // Once a training answer has come, the list in memory is the one that counts, and the
  // preferences are not read again until the next Init.
  if (!isTraining) RestoreLocks(skin);
  // A freshly drawn result can be adopted even with slots locked. Only a lock click while the
  // pending panel is open disables the button.
  VTRefDataExtension::SetButtonState(*table, AdoptButton, ui::VTUITriggerState::Normal);
  // The server names the price of the locks, so it is asked again whenever slots are still locked
  // after a redraw.
  if (!lockAddIdList.empty()) ClickLockCacheItem();
}

void MountTrainingView::RestoreLocks(const Ptr<VTQ_MountsSkinResponse>& skin) {
  auto attributes = skin->MountsAddTemaAtts();
  // As many as a click could lock: one slot always stays free to train.
  const auto most = static_cast<size_t>(std::max(0, skin->Upper_limit() - 1));
  // Rows and attributes are paired by index, which holds because ShowCurrent has just filled the
  // rows from this same list. The second bound covers a row list that is shorter.
  for (int k = 0; k < attributes.Count() && k < static_cast<int>(items.size()); ++k) {
    const Ptr<MountsAddTemaAtt>& attribute = attributes[k];
    if (!attribute || !items[k]) continue;
    const int32_t slot = attribute->Add_id();
    if (!StoredLock(slot)) continue;
    // A slot already held must not enter the list twice, since the list's size is measured against
    // the limit and a click removes just one entry.
    if (std::find(lockAddIdList.begin(), lockAddIdList.end(), slot) != lockAddIdList.end())
      continue;
    if (lockAddIdList.size() >= most) {
      // Stored locks beyond the limit are erased, not just skipped. With a limit of 3 and slots 0,
      // 1 and 2 stored, 0 and 1 are restored and 2 is cleared from the preferences.
      StoreLock(slot, false);
      continue;
    }
    lockAddIdList.push_back(slot);
    // Kept in step with the list, so that the next click on this row takes the lock off.
    dicStates[slot] = true;
    SetLockMark(*items[k], true);
    const std::string limit = attribute->Limit_desc().Str();
    const std::string add = attribute->Add_desc().Str();
    // A locked slot shows its current texts on the pending side as well.
    ShowPendingSlot(slot, &limit, &add);
  }
}

// The pending rows of `slot` show the given texts, or their own when none are given.
void MountTrainingView::ShowPendingSlot(int32_t slot, const std::string* limit,
                                        const std::string* add) {
  for (const Ref<MountAttributeItem>& row : nextItems) {
    if (!row || !row->Object().ActiveSelf() || row->_addId() != slot) continue;
    SetRowTexts(row->Object(), limit ? *limit : row->_limit_desc(), add ? *add : row->_add_desc());
  }
  // Placeholders have no texts of their own to go back to, so they are touched only when both
  // texts are given.
  if (!limit || !add) return;
  for (const EmptyRow& empty : attributeItems) {
    if (empty.object && empty.slot == slot) SetRowTexts(*empty.object, *limit, *add);
  }
}

void MountTrainingView::ShowPending(const Ptr<VTQ_MountsSkinResponse>& skin) {
  Ref<core::IVTRefData> table = RefData();
  if (!skin || !table) return;
  VTRefDataExtension::SetSpriteName(*table, PendingIcon, skin->Icon());
  VTRefDataExtension::SetText(*table, PendingName, skin->Name().Str());
  // Placeholders are created anew for each result, so the old ones go first; they are hidden at
  // once so that they take no room in the layout below.
  for (const EmptyRow& empty : attributeItems) {
    if (!empty.object) continue;
    empty.object->SetActive(false);
    empty.object->Scene().Destroy(empty.object);
  }
  attributeItems.clear();
  auto next = skin->NextMountsAddTemaAtts();
  auto now = skin->MountsAddTemaAtts();
  if (!next || !now) return;
  // Both counts are kept because ClickLockItem compares them later to learn whether placeholders
  // stand in the pending list.
  _mountsAddCount = now.Count();
  _mountsNextAddCount = next.Count();
  Visible(CrowdedPending, next.Count() > kCrowdedRows);
  // The pending rows use the same template as the current ones but get no click handler here, so
  // locking is done from the current list only.
  VTRefDataExtension::UpdateListRef<MountAttributeItem, Ptr<MountsAddTemaAtt>>(
      *table, PendingList, RowTemplate, nextItems, next,
      [](MountAttributeItem& row, const Ptr<MountsAddTemaAtt>& attribute) {
        row.Init(attribute);
        HideCostMark(row);
        SetLockMark(row, false);
      });
  // Where the result has fewer attributes than the mount has now, placeholders fill the
  // difference. With 5 now and 3 next, two are added as slots 3 and 4, the numbers ShowPendingSlot
  // matches against a locked row. An equal or longer result adds none.
  for (int k = 0; k < _mountsAddCount - _mountsNextAddCount; ++k) {
    if (Ref<engine::SceneObject> empty = VTRefDataBaseExtension::Instantiate(
            *table, table->GetEngineElementTransform(PendingList), EmptyPendingTemplate)) {
      empty->SetActive(true);
      attributeItems.push_back({empty, _mountsNextAddCount + k});
    }
  }
  VTRefDataExtension::Reposition(*table, PendingList, true, true);
}

// One click handler both locks and unlocks. It updates the list, the preferences and dicStates
// together, asks for the new price and, if a result is pending, brings its rows and the adopt
// button in line.
void MountTrainingView::ClickLockItem(Ref<MountAttributeItem> row) {
  Ref<core::IVTRefData> table = RefData();
  if (!row || !table || !MountsSkinResponse) return;
  if (Shown(LibraryPanel)) return Hint(kLibraryShownText);
  const int32_t slot = row->_addId();
  auto at = [this, slot] { return std::find(lockAddIdList.begin(), lockAddIdList.end(), slot); };
  // A slot not yet locked is added first, so that the limit test below counts it.
  if (at() == lockAddIdList.end()) {
    lockAddIdList.push_back(slot);
    StoreLock(slot, true);
  }
  // One slot must stay free to train. With a limit of 4 and 3 slots locked, a fourth makes the
  // size 4, so it is taken out again in both places and the click ends with a hint, before
  // dicStates is touched.
  if (static_cast<int32_t>(lockAddIdList.size()) >= MountsSkinResponse->Upper_limit()) {
    Hint(kLockLimitText);
    lockAddIdList.erase(at());
    StoreLock(slot, false);
    return;
  }
  auto known = dicStates.find(slot);
  // A true entry means the slot was locked before this click, so the click unlocks it. Unlocking
  // leaves a false entry behind, which is why the value is tested and not only whether the slot is
  // present.
  if (known != dicStates.end() && known->second) {
    SetLockMark(*row, false);
    known->second = false;
    if (at() != lockAddIdList.end()) lockAddIdList.erase(at());
    StoreLock(slot, false);
  } else {
    SetLockMark(*row, true);
    dicStates[slot] = true;
  }
  // Called once the list has its final content, as the request copies it.
  ClickLockCacheItem();
  // Without a pending result there are no rows or button left to bring in line.
  if (!Shown(PendingPanel)) return;
  const bool locked = dicStates[slot];
  const std::string limit = row->_limit_desc();
  const std::string add = row->_add_desc();
  if (locked) {
    ShowPendingSlot(slot, &limit, &add);
  } else {
    ShowPendingSlot(slot, nullptr, nullptr);
    if (_mountsNextAddCount < _mountsAddCount) {
      for (const EmptyRow& empty : attributeItems) {
        if (empty.object && empty.slot == slot) SetRowTexts(*empty.object, limit, add);
      }
    }
  }
  // Reached only with a pending result open: a single locked slot disables adopting, and taking
  // off the last lock enables it again.
  VTRefDataExtension::SetButtonState(
      *table, AdoptButton,
      lockAddIdList.empty() ? ui::VTUITriggerState::Normal : ui::VTUITriggerState::ShowButDisable);
}

void MountTrainingView::ClickLockCacheItem() {
  if (!MountsSkinResponse) return;
  // An empty list is sent too, so taking off the last lock also asks for a price. The answer comes
  // back as LockCostAnswer and fills both lock prices.
  net::RequestFactory::SendVTQ_PlayerMountsLockAttributeRequest(LockCostRequest, MountId(),
                                                                LockCopy());
}

void MountTrainingView::OnWindowClose() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  currentKey = 0;
  // Here the library is the whole screen, so closing it leaves the screen. Type is reset first, so
  // that the mode does not outlast this visit.
  if (Type == kLibraryOnlyType) {
    Type = 0;
    return OnBack();
  }
  // With no pending result the library is animated away and hidden only in the animation's
  // callback. With one, the library is hidden at once and the pending panel takes its place.
  if (!isOpenXunShouPanel) {
    Visible(PendingPanel, false);
    VTRefDataExtension::StartAnimation(*table, CloseLibrary, false, true,
                                       Bind(this, [this] { Visible(LibraryPanel, false); }));
  } else if (Shown(LibraryPanel)) {
    Visible(LibraryPanel, false);
    Visible(PendingPanel, true);
  }
}

void MountTrainingView::OnFunction(int keyEvent) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // Handled before the mount test, so closing works even while no mount is held.
  if (keyEvent == CloseKey) return OnWindowClose();
  if (!MountsSkinResponse) return;
  switch (keyEvent) {
    case TrainKey:
      // With the library open after a training, the key only leads back to the pending result; no
      // request is sent, so this press starts no new training.
      if (Shown(LibraryPanel) && isTraining) {
        // Back to the result the player has not decided on yet.
        Visible(LibraryPanel, false);
        if (!Shown(PendingPanel)) {
          Visible(PendingPanel, true);
          VTRefDataExtension::StartAnimation(*table, OpenPending, false, true);
        }
        return;
      }
      Visible(TenPanel, false);
      return net::RequestFactory::SendVTQ_PlayerMountsTrainingRequest(TrainRequest, LockCopy(),
                                                                      MountId());
    case ShareKey:
      return net::RequestFactory::SendVTQ_PlayerMountsShareRequest(ShareRequest, MountId());
    case LibraryKey:
      // The pending panel is only hidden. isOpenXunShouPanel stays as it was, which is how
      // OnWindowClose knows to show the panel again.
      Visible(PendingPanel, false);
      Visible(LibraryPanel, true);
      Visible(TenPanel, false);
      VTRefDataExtension::StartAnimation(*table, OpenLibrary, false, true);
      return net::RequestFactory::SendVTQ_PlayerMountsAttributeRequest(LibraryRequest, MountId());
    // Only this adoption asks first, and its request goes out in OnAdoptAnswered. DiscardKey and
    // the ten-times keys send theirs at once.
    case AdoptKey: {
      auto question = MakePtr<messages::ConfirmmationResponse>();
      question->SetContent(Consts().Get(kAdoptText));
      question->SetIschecked(false);
      return resources::DialogMgr::Instance()->OpenConfirmmationDialog(
          question, Bind(this, &MountTrainingView::OnAdoptAnswered));
    }
    case DiscardKey:
      return net::RequestFactory::SendVTQ_PlayerMountsTrainingRequest(DiscardRequest, LockCopy(),
                                                                      MountId());
    case TenKey:
      currentKey = 0;
      if (Shown(LibraryPanel) && isTraining) {
        Visible(LibraryPanel, false);
        if (!Shown(PendingPanel)) {
          Visible(PendingPanel, true);
          VTRefDataExtension::StartAnimation(*table, OpenPending, false, true);
        }
        return;
      }
      // The single result's panel makes way for the ten-times panel, which opens once the answer
      // brings results.
      if (Shown(PendingPanel)) Visible(PendingPanel, false);
      return net::RequestFactory::SendVTQ_PlayerMountsTrainingRequest(TenTrainRequest, LockCopy(),
                                                                      MountId());
    case TenDiscardKey:
    case TenAdoptKey:
      // The request names the result shown when the key is pressed.
      net::RequestFactory::SendVTQ_PlayerMountsTrainingTenRequest(
          keyEvent == TenAdoptKey ? AdoptRequest : DiscardRequest, LockCopy(), MountId(),
          currentKey);
      // Both calls must follow the request, because choosing the next tip changes currentKey. The
      // decided tip disappears without waiting for the server's answer.
      HideCurrentTip();
      return SelectNextTip();
    case TenNextKey: return SelectNextTip();
    default: return;
  }
}

void MountTrainingView::OnAdoptAnswered(bool confirmed) {
  // The mount is tested again, as the answer comes later than the question; the locks sent are
  // those held at that moment.
  if (!confirmed || !MountsSkinResponse) return;
  net::RequestFactory::SendVTQ_PlayerMountsTrainingRequest(AdoptRequest, LockCopy(), MountId());
}

// ---- ten-times training -------------------------------------------------------------------------

void MountTrainingView::OnTenAnswer(const Ptr<VTQ_MountsSkinResponse>& skin) {
  if (!skin) return;
  // Not an adoption, so the player's locks stay in force for the next round.
  ShowCurrent(skin, false);
  MountsSkinResponse = skin;
  ShowCosts(_controlten, TenCost, skin->OnekeyTemaResourceList());
  AttributeLevel = skin->Tame_animals_level();
  const Results results = skin->NextMountsAddTemaAttsMap();
  // An answer without results keeps the tips of before.
  if (!results) return;
  NextMountsAddTemaAttsMap = results;
  // Tips are rebuilt even for an empty map, but the panel is then not opened. An open panel just
  // gets the new tips, without playing its animation again.
  BuildTenTips();
  if (results.Count() < 1) return;
  Visible(LibraryPanel, false);
  if (!Shown(TenPanel)) OpenTenPanel();
}

void MountTrainingView::OpenTenPanel() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  Visible(TenPanel, true);
  VTRefDataExtension::StartAnimation(*table, OpenTen, false, true);
}

void MountTrainingView::BuildTenTips() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // No map gives no keys, so the list update below then runs with an empty list.
  keyList = NextMountsAddTemaAttsMap ? NextMountsAddTemaAttsMap.Keys() : std::vector<int32_t>();
  auto keys = List<int32_t>::Make();
  for (int32_t key : keyList) keys.Add(key);
  bool chosen = false;
  VTRefDataExtension::UpdateListRef<TenTipItem, int32_t>(
      *table, TipGrid, TipTemplate, tenTipItems, keys,
      [this, &chosen](TenTipItem& tip, const int32_t& key) {
        // The callback leads taps and SelectNextTip's Press alike to ChooseTip.
        tip.Callback = Bind(this, &MountTrainingView::ChooseTip);
        tip.Init(key);
        // The first tip bound is chosen at once.
        if (!chosen) {
          chosen = true;
          // Choosing a tip right away sets currentKey and fills the result rows, so the adopt and
          // discard keys name a result of this batch before the player has tapped a tip.
          ChooseTip(Ref<TenTipItem>(&tip));
        }
      },
      [this] {
        if (Ref<core::IVTRefData> t = RefData()) VTRefDataExtension::Reposition(*t, TipGrid);
      });
}

void MountTrainingView::ChooseTip(Ref<TenTipItem> tip) {
  Ref<core::IVTRefData> table = RefData();
  if (!tip || !table) return;
  // The old highlight goes off before the new one comes on. In the other order, choosing the same
  // tip twice would leave it dark.
  if (lastItem && lastItem->RefData())
    VTRefDataExtension::SetAlpha(*lastItem->RefData(), TenTipItem::Highlight, 0);
  if (tip->RefData()) VTRefDataExtension::SetAlpha(*tip->RefData(), TenTipItem::Highlight, 1);
  currentKey = tip->keyTip;
  if (NextMountsAddTemaAttsMap) {
    // Find gives a null pointer for a key the map lacks, and the rows on screen then stay as they
    // are.
    if (const auto* rows = NextMountsAddTemaAttsMap.Find(currentKey)) {
      VTRefDataExtension::UpdateListRef<MountAttributeItem, Ptr<MountsAddTemaAtt>>(
          *table, TenRows, RowTemplate, tenNextItems, *rows,
          [](MountAttributeItem& row, const Ptr<MountsAddTemaAtt>& attribute) {
            row.Init(attribute);
            HideCostMark(row);
            SetLockMark(row, false);
          });
      VTRefDataExtension::Reposition(*table, TenRows, true, true);
    }
  }
  lastItem = tip;
  // Only a row of tips wider than its strip scrolls to the chosen one. (The shared fit test
  // measures heights, and the strip runs across.)
  Ref<ui::UIPanel> panel =
      table->Exist(TipScroll) ? table->GetEngineElement<ui::UIPanel>(TipScroll) : nullptr;
  Ref<ui::UIGrid> grid =
      table->Exist(TipGrid) ? table->GetEngineElement<ui::UIGrid>(TipGrid) : nullptr;
  if (!panel || !grid) return;
  // Hidden tips belong to results already decided and take no room, so only active ones count
  // towards the width.
  const auto shown = std::count_if(tenTipItems.begin(), tenTipItems.end(), [](const auto& item) {
    return item && item->Object().ActiveSelf();
  });
  // With cells 80 wide and a view of 500, six tips need 480 and stay put, while seven need 560 and
  // scroll.
  if (static_cast<float>(shown) * grid->cellWidth <= panel->GetViewSize().x) return;
  VTRefDataExtension::MovePanelTo(*table, TipScroll, &tip->GetTransform());
}

void MountTrainingView::HideCurrentTip() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  for (const Ref<TenTipItem>& tip : tenTipItems) {
    // The tip is found by its key and only hidden, not removed, so tenTipItems keeps its size and
    // order for SelectNextTip.
    if (!tip || tip->keyTip != currentKey || !tip->Object().ActiveSelf()) continue;
    tip->Object().SetActive(false);
    // Laid out again to close the gap the hidden tip leaves.
    VTRefDataExtension::Reposition(*table, TipGrid);
    break;
  }
  const bool anyShown = std::any_of(tenTipItems.begin(), tenTipItems.end(), [](const auto& tip) {
    return tip && tip->Object().ActiveSelf();
  });
  // Once the last tip is gone there is nothing left to decide, so the panel is animated away and
  // hidden in the callback.
  if (anyShown) return;
  VTRefDataExtension::StartAnimation(*table, CloseTen, false, true,
                                     Bind(this, [this] { Visible(TenPanel, false); }));
}

void MountTrainingView::SelectNextTip() {
  // A single tip has no neighbour to move to.
  if (tenTipItems.size() == 1) return;
  auto shown = [](const Ref<TenTipItem>& tip) { return tip && tip->Object().ActiveSelf(); };
  Ref<TenTipItem> next;
  for (const Ref<TenTipItem>& tip : tenTipItems) {
    // The tip with the very next key comes first: after key 3 has been decided, key 4 is taken if
    // it is still shown.
    if (shown(tip) && tip->keyTip == currentKey + 1) next = tip;
  }
  if (!next) {
    auto firstHidden = std::find_if(tenTipItems.begin(), tenTipItems.end(),
                                    [&](const Ref<TenTipItem>& tip) { return tip && !shown(tip); });
    if (firstHidden != tenTipItems.end() && (*firstHidden)->keyTip == currentKey &&
        !tenTipItems.empty()) {
      next = tenTipItems.front();
    } else {
      // Takes the first shown tip with a greater key, or else the first one shown. With keys 0 and
      // 5 shown, 1 to 4 hidden and 3 current, next starts as 0 and becomes 5. Pressing TenNextKey
      // on the last of several shown tips finds no greater key and wraps to the first.
      for (const Ref<TenTipItem>& tip : tenTipItems) {
        if (!shown(tip)) continue;
        if (!next) next = tip;  // the first shown tip, unless one has a greater key
        if (tip->keyTip > currentKey) {
          next = tip;
          break;
        }
      }
    }
  }
  // Goes through the tip's callback, so ChooseTip runs exactly as for a tap.
  if (next) next->Press();
}

// Shows a mount from a given message, not from the screen's own answer. MountsSkinResponse is left
// alone, so this call does not make the shared mount the one that trainings and locks act on.
void MountTrainingView::ShowShareData(const Ptr<messages::VTQ_PlayerMountsResponse>& message) {
  Ref<core::IVTRefData> table = RefData();
  Ptr<VTQ_MountsSkinResponse> skin = message ? message->MountsSkinResponse() : nullptr;
  if (!skin || !table) return;
  Visible(SharePanel, true);
  for (int id : {TrainingPanel, LibraryPanel, PendingPanel}) Visible(id, false);
  VTRefDataExtension::SetText(*table, ShareName, skin->Name().Str());
  VTRefDataExtension::SetText(*table, ShareLevel,
                              ConstFormat(kTameText, skin->Tame_animals_level()));
  VTRefDataExtension::SetSpriteName(*table, ShareIcon, skin->Icon());
  auto attributes = skin->MountsAddTemaAtts();
  if (!attributes || attributes.Empty()) return;
  // The shared list has a limit of its own for the crowded mark, apart from the one used by the
  // current and pending lists.
  Visible(CrowdedShare, attributes.Count() > kCrowdedShared);
  VTRefDataExtension::UpdateListRef<MountAttributeItem, Ptr<MountsAddTemaAtt>>(
      *table, ShareList, RowTemplate, shareItems, attributes,
      [](MountAttributeItem& row, const Ptr<MountsAddTemaAtt>& attribute) {
        row.Init(attribute);
        HideCostMark(row);
        SetLockMark(row, false);
      });
  VTRefDataExtension::Reposition(*table, ShareList, true, true);
}

// Fills one of the four cost places. The element id in mount is also the key under which the
// wanted records and the loading flag are kept, so the places load independently of one another.
void MountTrainingView::ShowCosts(Ref<ui::ConsumablePrefabControl>& cells, int mount,
                                  const Costs& costs) {
  Costs records = costs ? costs : Costs::Make();
  // The locks' price is named only while a slot is locked.
  if (mount == LockCost) Visible(LockCostCaption, !records.Empty());
  if (mount == TenLockCost) Visible(TenLockCostCaption, !records.Empty());
  // The captions are set before this return, so they follow each new price and not just the first.
  if (cells) return cells->Build(records);
  // Stored before the loading test, so a call made during a load still replaces what the callback
  // will build.
  costsWanted_[mount] = records;
  Ref<core::IVTRefData> table = RefData();
  if (costsLoading_[mount] || !table || !table->Exist(mount)) return;
  costsLoading_[mount] = true;
  Ref<MountTrainingView> self(this);
  ui::ViewUtils::LoadConsumable(
      Ref<engine::Transform>(table->GetEngineElementTransform(mount)),
      [self, &cells, mount](const Ref<ui::ConsumablePrefabControl>& loaded) {
        // cells refers to a member of this screen, so it may be written only once self has proved
        // to be still there.
        if (!self) return;
        // Cleared even when the load brought nothing, so a later call can try again.
        self->costsLoading_[mount] = false;
        if (!loaded) return;
        cells = loaded;
        loaded->StyleItemScale(kCostScale);
        // The costs of the newest answer, which may be later than the one
        // that asked.
        loaded->Build(self->costsWanted_[mount]);
      });
}

void MountTrainingView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<MountTrainingView>(ui::DescribeScreen<MountTrainingView>);
  MountAttributelibraryItem::Describe(registry);
  TenTipItem::Describe(registry);
}

}  // namespace vt::gear
