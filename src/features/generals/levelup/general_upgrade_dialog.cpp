/*
 * Shows a general's icon, level, experience and book counts, and spends books while one is held.
 * FillBooks and FillData read the bag and the general store, at init and again on the store's
 * level-or-experience event. During a hold the screen runs ahead on its own figures: a press picks
 * the book, each step takes from the local count and moves the shown level and bar, and the
 * release sends one request for the total. The store's event then replaces the local counts and
 * experience.
 */
#include "features/generals/levelup/general_upgrade_dialog.h"

#include <algorithm>

#include "app/config/const_dict.h"
#include "app/events/game_event_manager.h"
#include "app/loader/load_under.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/describe/value.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "features/generals/levelup/vtq_exp_book_item.h"
#include "features/generals/levelup/vtq_general_upgrade_page.h"
#include "net/request_factory.h"
#include "protocol/item/item_detail.h"
#include "protocol/item/resource.h"
#include "protocol/runtime/record_json.h"
#include "resources/dialogs/dialog_mgr.h"
#include "state/general_mgr.h"
#include "state/player_bag_mgr.h"
#include "state/player_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_long_press_handler.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/components_services.h"
#include "ui/framework/components/generals/vt_general_icon_item.h"

namespace vt::generals {
namespace {

using Ext = ui::VTRefDataExtension;
using Attr = messages::GeneralAttribute;
using Trigger = ui::VTUIEventTrigger;
constexpr uint8_t kHintIndex = 0;
constexpr int8_t kHintShowType = 2;

// Gives null both for JSON that fails to parse and for a record without item detail, so callers
// may use ItemDetail() once the pointer itself is checked.
Ptr<messages::VTQ_ResourceResponse> BookRecord(const std::string& json) {
  auto record = MakePtr<messages::VTQ_ResourceResponse>();
  try {
    protocol::RecordJson::Read(json, *record);
  } catch (const std::exception&) {
    return nullptr;
  }
  return record->ItemDetail() ? record : nullptr;
}

// A book kind with none left shows its count and button as the level page does: the count in
// red and the button grey, though a press still leads to where books are found.
void ShowBookCount(core::IVTRefData& book, int32_t count) {
  Ext::SetText(book, GeneralUpgradeDialog::BookCount, std::to_string(count));
  if (book.Exist(GeneralUpgradeDialog::BookHold)) {
    Ext::SetButtonState(
        book, GeneralUpgradeDialog::BookHold,
        count > 0 ? ui::VTUITriggerState::Normal : ui::VTUITriggerState::GrayButEnable);
  }
}

void Hint(int32_t text) {
  resources::DialogMgr::Instance()->AddHint(app::ConstDict::Instance()->Get(text), kHintIndex, 0,
                                            true, kHintShowType, 0);
}

}  // namespace

// The registration is undone in _OnDestroy with the same event and the same bound method; the two
// must stay paired.
void GeneralUpgradeDialog::_OnStart() {
  VTSceneViewer::_OnStart();
  app::GameEventManager::Instance()->Register(state::GeneralMgr::kLevelOrExpEvent,
                                              Bind(this, &GeneralUpgradeDialog::OnLevelOrExp));
}

void GeneralUpgradeDialog::_OnInit() {
  VTSceneViewer::_OnInit();
  general = VTThriftData();
  if (!general) return;
  // The level is assigned outright here because FillData only ever raises curLv: a higher value
  // left from before would otherwise stay on screen.
  curLv = state::GeneralMgr::Instance()->GetAttributeI32(general->General_id(),
                                                         static_cast<int32_t>(Attr::level));
  FillBooks();
  FillData();
}

// Both the book counts and the experience are read afresh, so whatever a hold had worked out
// locally is overwritten; only curLv resists, since FillData keeps the higher level.
Ptr<app::OutEventParam> GeneralUpgradeDialog::OnLevelOrExp(const Ptr<app::InputEventParam>&) {
  FillBooks();
  FillData();
  return nullptr;
}

// Runs again on every store event, so the part that shows data may repeat while the wiring of the
// button must happen once per book.
void GeneralUpgradeDialog::FillBooks() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  Map<int32_t, protocol::String> books =
      app::ConstDict::Instance()->GetStringDict(VTQExpBookItem::kBookRecords);
  if (!books) return;
  for (const auto& [id, json] : books) {
    // The configured book id is also the element id in the template, so a configured book that has
    // no element here is skipped.
    if (!table->Exist(id)) continue;
    Ref<core::IVTRefData> book = table->GetEngineElement<core::IVTRefData>(id);
    Ptr<messages::VTQ_ResourceResponse> record = BookRecord(json.Str());
    if (!book || !record) continue;
    const int32_t count = state::PlayerBagMgr::Instance()->GetItemNumByK2(id);
    record->SetNum(count);
    Ext::SetSpriteName(*book, BookIcon, record->ItemDetail()->IconID());
    ShowBookCount(*book, count);
    Ext::SetText(*book, BookDescription, record->ItemDetail()->Description().Str());
    // The hold steps lower this copy before any answer arrives, and the next fill sets it back to
    // what the bag holds.
    bookCountDict.Set(id, count);
    // The button's press picks the book and starts the hold, whose steps come back here.
    Ref<Trigger> button =
        book->Exist(BookHold) ? book->GetEngineElement<Trigger>(BookHold) : nullptr;
    Ref<ui::VTUIEventLongPressHandler> hold =
        book->Exist(BookHold) ? book->GetEngineElement<ui::VTUIEventLongPressHandler>(BookHold)
                              : nullptr;
    // Triggers already present mean an earlier fill wired this button. Wiring it again would run
    // each press and each hold step twice.
    if (!button || !hold || !button->triggers.empty()) continue;
    button->lockSelf = false;
    Trigger::EventTrigger press;
    press.type = Trigger::EventType::OnPress;
    // The id is captured by value, as the delegate lives on after the loop has moved to the next
    // book. OnSelectItem clears costCount, so it has to run before the first step of the hold is
    // counted.
    press.delegates.Add(
        MakePtr<ui::EventDelegate>(Bind(this, [this, id = id] { OnSelectItem(id); })));
    press.delegates.Add(
        MakePtr<ui::EventDelegate>(Ref<engine::Component>(hold.Get()), "OnHandlePress"));
    Trigger::EventTrigger release;
    release.type = Trigger::EventType::OnRelease;
    release.delegates.Add(
        MakePtr<ui::EventDelegate>(Ref<engine::Component>(hold.Get()), "OnHandleRelease"));
    button->triggers.push_back(press);
    button->triggers.push_back(release);
    // These two names are looked up among the methods registered in Describe, where they lead to
    // OnHoldStep and OnHoldEnd rather than directly to the methods of the same name.
    hold->longPressEvents.Add(
        MakePtr<ui::EventDelegate>(Ref<engine::Component>(this), "OnHandleLongPress"));
    hold->releaseEvents.Add(
        MakePtr<ui::EventDelegate>(Ref<engine::Component>(this), "OnHandleRelease"));
  }
}

// Rebuilds the level, the experience and the list of needs from the store, then refreshes the icon
// card or starts loading it.
void GeneralUpgradeDialog::FillData() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !general) return;
  auto store = state::GeneralMgr::Instance();
  const int32_t id = general->General_id();
  // The level shown never goes back below one reached here.
  curLv = std::max(curLv, store->GetAttributeI32(id, static_cast<int32_t>(Attr::level)));
  curExp = store->GetAttributeI64(id, static_cast<int32_t>(Attr::exp));
  const int32_t playerLevel =
      state::PlayerMgr::Instance()->GetAttributeI32(messages::PlayerAttribute::playerLevel);
  expList.clear();
  // One need for each level that can still be gained, the current level's first. At level 10 with
  // the player at 13 it holds the needs of 10, 11 and 12; at or above the player's level it is
  // empty, which the hold step takes as the sign to stop.
  for (int32_t level = curLv; level < playerLevel; ++level)
    expList.push_back(VTQGeneralUpgradePage::ExpNeed(level));
  // The need at the player's own level serves only as the bar's maximum once no further level can
  // be gained.
  lastExp = VTQGeneralUpgradePage::ExpNeed(playerLevel);
  // The bar starts from the store's experience and the table's need, as the level page's does and
  // as each held step goes on: the record handed in may be older than the level page's use.
  ShowExp(curExp, expList.empty() ? lastExp : expList.front());
  if (generalIconItem) {
    generalIconItem->SetGeneral(general, false);
    generalIconItem->ShowLevel(curLv);
  } else if (!iconLoading_) {
    // iconLoading_ keeps a store event that comes during the load from starting a second card
    // under the same mount.
    if (engine::Transform* mount = table->GetEngineElementTransform(IconMount)) {
      iconLoading_ = true;
      app::LoadUnder<ui::VTGeneralIconItem>(kIconCard, *mount,
                                            Bind(this, &GeneralUpgradeDialog::OnIconLoaded));
    }
  }
}

// The general and level are read when the load ends, not when it began, so changes made meanwhile
// are shown. The flag is cleared even for a failed load, which lets the next FillData try again.
void GeneralUpgradeDialog::OnIconLoaded(Ref<ui::VTGeneralIconItem> icon) {
  iconLoading_ = false;
  if (!icon) return;
  generalIconItem = icon;
  icon->SetMode(ui::VTGeneralAbstractItem::Mode::Normal);
  // Room is left under the card for a long name's advance on a second line.
  icon->SetAdvanceOnOwnLine(true);
  icon->SetGeneral(general, false);
  icon->ShowLevel(curLv);
}

// The bar takes a fraction: 150 of 600 sets it to 0.25 and the label to "150/600".
void GeneralUpgradeDialog::ShowExp(int64_t value, int64_t max) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  Ext::SetText(*table, ExpLabel, std::to_string(value) + "/" + std::to_string(max));
  // A need of 0 (the top level) shows a full bar rather than dividing by it.
  Ext::SetSliderValue(*table, ExpBar,
                      max > 0 ? static_cast<float>(value) / static_cast<float>(max) : 1.0f);
}

void GeneralUpgradeDialog::OnSelectItem(int id) {
  // Cleared before the early return, so pressing the same book again also starts its count from
  // zero. Only the experience lookup is spared for a repeated book.
  costCount = 0;
  if (id == itemId) return;
  itemId = id;
  itemExp = app::ConstDict::Instance()->GetI32DictValue(VTQExpBookItem::kBookExp, id, 0);
}

// One step of a hold, with num as the books it asks for. It books the use locally, in
// bookCountDict, costCount, curExp and curLv, and sends nothing; OnHandleRelease does that.
void GeneralUpgradeDialog::OnHandleLongPress(int num) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(itemId)) return;
  // No need left in the list means the general has reached the player's level. Books taken in
  // earlier steps remain in costCount for the release to send.
  if (expList.empty()) {
    StopHold(itemId);
    return Hint(kPlayerLevelReachedText);
  }
  const int32_t held = bookCountDict.Get(itemId, 0);
  if (held < 1) {
    StopHold(itemId);
    Hint(kNoBookText);
    return OpenFinder(itemId);
  }
  // held is at least 1 here, so the bounds are in order. A step asking for 5 with 3 left takes 3.
  const int32_t n = std::clamp(num, 0, held);
  bookCountDict.Set(itemId, held - n);
  costCount += n;
  if (Ref<core::IVTRefData> book = table->GetEngineElement<core::IVTRefData>(itemId)) {
    ShowBookCount(*book, held - n);
  }
  // Widened before multiplying, so a large step cannot overflow 32 bits.
  curExp += int64_t{itemExp} * n;
  // A single step can pass several levels. With 80 experience, needs of 100 and 120 and three
  // books worth 50 each, 230 pays 100 and then 120: two levels are gained and 10 is left towards
  // the next need.
  while (!expList.empty() && curExp >= expList.front()) {
    curExp -= expList.front();
    ++curLv;
    if (generalIconItem) generalIconItem->ShowLevel(curLv);
    expList.pop_front();
    if (expList.empty()) {
      // When the table gives no need for the player's level, the remainder becomes its own
      // maximum: 40 left shows as 40/40 with a full bar. A remainder of 0 is covered by ShowExp.
      if (lastExp <= 0) lastExp = curExp;
      return ShowExp(curExp, lastExp);
    }
  }
  if (!expList.empty()) ShowExp(curExp, expList.front());
  // Each step that reaches this point plays a burst, whether or not it gained a level; the cap
  // keeps quick steps from piling them up.
  if (static_cast<int>(particles.size()) < kMostEffects) PlayEffect();
}

// Ends the hold from inside one of its steps, so that the hint or the finder is not raised again
// by the next step. A missing element or handler is passed over.
void GeneralUpgradeDialog::StopHold(int book) {
  Ref<core::IVTRefData> table = RefData();
  Ref<core::IVTRefData> parts =
      table && table->Exist(book) ? table->GetEngineElement<core::IVTRefData>(book) : nullptr;
  Ref<ui::VTUIEventLongPressHandler> hold =
      parts && parts->Exist(BookHold)
          ? parts->GetEngineElement<ui::VTUIEventLongPressHandler>(BookHold)
          : nullptr;
  if (hold && hold->Activated()) hold->Stop();
}

void GeneralUpgradeDialog::OnHandleRelease(int totalNum) {
  (void)totalNum;
  // costCount is what the steps really took after clamping, so it is sent in place of the hold's
  // own total. A release after refused steps finds 0 and sends nothing.
  if (!general || costCount <= 0) return;
  net::RequestFactory::GetPackageOperation(kUseBooks, general->General_id(), itemId, 0, costCount);
  // Cleared after sending, so a second release cannot ask for the same books again.
  costCount = 0;
}

void GeneralUpgradeDialog::OpenFinder(int book) {
  const std::string json =
      app::ConstDict::Instance()->GetStringDictValue(VTQExpBookItem::kBookRecords, book).Str();
  Ptr<messages::VTQ_ResourceResponse> record = json.empty() ? nullptr : BookRecord(json);
  // An id without a configured record ends here, which matters because _OnFunction passes on keys
  // it does not know.
  if (!record) return;
  if (auto finder = ui::FindComponentService<ui::IItemSourceFinder>())
    finder->OpenFindView(record, 0);
}

void GeneralUpgradeDialog::_OnFunction(int keyEvent) {
  if (keyEvent == CloseKey) return OnBack();
  if (keyEvent == LevelUpKey) {
    if (!general) return;
    // The level on screen is not touched here; it changes when the store reports the new one. The
    // burst plays at once, without waiting for that.
    net::RequestFactory::GetPackageOperation(kLevelUp, general->General_id(), 0, 0, 1);
    return PlayEffect();
  }
  // Every other key is taken to be a book id.
  OpenFinder(keyEvent);
}

void GeneralUpgradeDialog::PlayEffect() {
  Ref<core::IVTRefData> table = RefData();
  engine::Transform* mount = table ? table->GetEngineElementTransform(IconMount) : nullptr;
  if (!mount) return;
  app::LoadUnder<engine::SceneObject>(VTQGeneralUpgradePage::kLevelUpEffect, *mount,
                                      Bind(this, &GeneralUpgradeDialog::OnEffectLoaded),
                                      app::VTLResType::PrefabParticle);
}

void GeneralUpgradeDialog::OnEffectLoaded(Ref<engine::SceneObject> effect) {
  if (!effect) return;
  particles.push_back(effect);
  // Each burst removes itself after its set time, which also frees its place under the cap.
  core::VTTickHelper::Waitfor(Bind(this, [this, effect] { DropEffect(effect); }),
                              VTQGeneralUpgradePage::kEffectSeconds, this);
}

void GeneralUpgradeDialog::DropEffect(Ref<engine::SceneObject> effect) {
  // Taken off the list before it is destroyed, so particles never keeps a destroyed object.
  std::erase(particles, effect);
  if (effect) effect->Scene().DestroyImmediate(effect);
}

void GeneralUpgradeDialog::_OnDestroy() {
  // The manager may already be gone when the screen is torn down, so it is asked for only while it
  // exists.
  if (app::GameEventManager::HasInstance()) {
    app::GameEventManager::Instance()->UnRegister(state::GeneralMgr::kLevelOrExpEvent,
                                                  Bind(this, &GeneralUpgradeDialog::OnLevelOrExp));
  }
  VTSceneViewer::_OnDestroy();
}

void GeneralUpgradeDialog::Describe(engine::ComponentRegistry& registry) {
  registry.Register<GeneralUpgradeDialog>([](engine::ComponentDescriber<GeneralUpgradeDialog>& d) {
    ui::DescribeScreen<GeneralUpgradeDialog>(d);
    // The names must match the strings FillBooks binds to the hold; the registered methods unpack
    // the engine value into an int.
    d.Method("OnHandleLongPress", &GeneralUpgradeDialog::OnHoldStep)
        .Method("OnHandleRelease", &GeneralUpgradeDialog::OnHoldEnd);
  });
}

}  // namespace vt::generals
