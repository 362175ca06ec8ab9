/*
 * Runs the row of one kind of experience book: it shows icon, description and count, marks the
 * button when a book could be used, and turns a hold on the button into calls on ParentView. The
 * row decides only how many books a step may offer; using them is left to ParentView. mBookCount
 * drives the label, the button's look and the mark, and SetBookCount keeps the three in step.
 */
#include "features/generals/levelup/vtq_exp_book_item.h"

#include "app/config/const_dict.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "features/generals/levelup/vtq_general_upgrade_page.h"
#include "protocol/item/item_detail.h"
#include "protocol/runtime/record_json.h"
#include "state/player_bag_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_long_press_handler.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/components_services.h"

namespace vt::generals {
namespace {

using Ext = ui::VTRefDataExtension;
using Trigger = ui::VTUIEventTrigger;
constexpr glm::vec4 kRed{1, 0, 0, 1};

}  // namespace

// The configuration is read once. bookRead is set before parsing, so a missing or broken record is
// remembered as null and not tried again; an ItemID changed after the first call has no effect
// here.
const Ptr<messages::VTQ_ResourceResponse>& VTQExpBookItem::BookData() {
  if (!bookRead) {
    bookRead = true;
    const std::string json =
        app::ConstDict::Instance()->GetStringDictValue(kBookRecords, ItemID).Str();
    if (!json.empty()) {
      auto record = MakePtr<messages::VTQ_ResourceResponse>();
      try {
        protocol::RecordJson::Read(json, *record);
        // Stored only after Read has returned, so a partly filled record is never kept.
        bookData = record;
      } catch (const std::exception&) {
        bookData = nullptr;
      }
    }
  }
  return bookData;
}

// Zero doubles as "not read yet": a book with no configured experience is looked up again on each
// call, and still gives 0.
int32_t VTQExpBookItem::AdditionExp() {
  if (additionExp == 0) {
    additionExp = app::ConstDict::Instance()->GetI32DictValue(kBookExp, ItemID, 0);
  }
  return additionExp;
}

void VTQExpBookItem::SetBookCount(int32_t value) {
  // A negative value becomes 0, so the test for exactly 0 in OnHandleLongPress is enough to catch
  // an empty row.
  mBookCount = std::max(value, 0);
  if (Ref<core::IVTRefData> table = RefData()) {
    Ext::SetText(*table, CountLabel, std::to_string(mBookCount));
    // The count keeps the label's own ink while books are left: white would not read on the
    // parchment of the page.
    Ext::SetColor(*table, CountLabel,
                  mBookCount > 0 ? Ext::GetDefaultColor(*table, CountLabel) : kRed);
    // Without books the button shows grey, though a press still leads to where books are found.
    if (table->Exist(Button)) {
      Ext::SetButtonState(
          *table, Button,
          mBookCount > 0 ? ui::VTUITriggerState::Normal : ui::VTUITriggerState::GrayButEnable);
    }
  }
  // Having a book is one of the mark's two conditions, so every count change works it out again; 0
  // stands for "no level given".
  UpdateNewTag(0);
}

void VTQExpBookItem::SetGeneral(const Ptr<messages::VTQ_GeneralResponse>& value) {
  // Stored before the count is updated, because UpdateNewTag does nothing without a general.
  general = value;
  UpdateBookNum();
}

void VTQExpBookItem::UpdateNewTag(int32_t generalLevel) {
  if (!general) return;
  Ref<core::IVTRefData> table = RefData();
  Ref<Trigger> button =
      table && table->Exist(Button) ? table->GetEngineElement<Trigger>(Button) : nullptr;
  if (!button) return;
  // A level passed in wins, then the one ParentView reports, and the general's own record is used
  // only when there is no parent.
  const int32_t level = generalLevel != 0
                            ? generalLevel
                            : (ParentView ? ParentView->GeneralLevel() : general->Level());
  const int32_t playerLevel =
      state::PlayerMgr::Instance()->GetAttributeI32(messages::PlayerAttribute::playerLevel);
  // The mark needs a book and room to grow. With 3 books and the player at 25, a general at level
  // 20 gets it and one at 25 does not.
  button->OnTagNew(mBookCount >= 1 && level < playerLevel ? 1 : 0);
}

// The bag's number replaces whatever count the row was showing.
void VTQExpBookItem::UpdateBookNum() {
  SetBookCount(state::PlayerBagMgr::Instance()->GetItemNumByK2(ItemID));
}

// A step asking for 10 with 4 left offers 4. With none left the hold is stopped first, so the
// finder is not opened again by a following step.
void VTQExpBookItem::OnHandleLongPress(int num) {
  if (mBookCount == 0) {
    StopUseExpBook();
    return FindExpBook();
  }
  if (ParentView) ParentView->TryUseExpBook(*this, std::min(mBookCount, num));
}

void VTQExpBookItem::OnHandleRelease(int totalNum) {
  if (ParentView) ParentView->StopUseExpBook(*this, totalNum);
}

// The hold calls its listeners by name with an engine value; this and OnHoldEnd turn it into the
// int the real handlers take.
void VTQExpBookItem::OnHoldStep(const engine::Value& num) {
  OnHandleLongPress(static_cast<int>(num.AsInt()));
}

void VTQExpBookItem::OnHoldEnd(const engine::Value& totalNum) {
  OnHandleRelease(static_cast<int>(totalNum.AsInt()));
}

void VTQExpBookItem::StopUseExpBook() {
  Ref<core::IVTRefData> table = RefData();
  Ref<ui::VTUIEventLongPressHandler> hold =
      table && table->Exist(Hold) ? table->GetEngineElement<ui::VTUIEventLongPressHandler>(Hold)
                                  : nullptr;
  // A hold that is not running is left alone.
  if (hold && hold->Activated()) hold->Stop();
}

void VTQExpBookItem::FindExpBook() {
  Ptr<messages::VTQ_ResourceResponse> book = BookData();
  if (!book) return;
  // The cached record is reused for every call, so its number is brought up to date before the
  // finder gets it.
  book->SetNum(mBookCount);
  if (auto finder = ui::FindComponentService<ui::IItemSourceFinder>())
    finder->OpenFindView(book, 0);
}

void VTQExpBookItem::UpdatePlayerAttribute(const std::any& val,
                                           messages::PlayerAttribute attributeType,
                                           state::AttributeValueType attributeValueType) {
  (void)val;
  (void)attributeValueType;
  // The player's level is the limit the mark compares against, so a change can switch the mark on
  // or off. UpdateNewTag reads the level from the store, which is why val is not used.
  if (attributeType == messages::PlayerAttribute::playerLevel) UpdateNewTag(0);
}

void VTQExpBookItem::_OnAwake() {
  core::VTRefBehaviour::_OnAwake();
  // Paired with the Unregister in _OnDestroy, which must name the same attribute.
  state::PlayerMgr::Instance()->Register(this, messages::PlayerAttribute::playerLevel, true);
}

void VTQExpBookItem::_OnStart() {
  core::VTRefBehaviour::_OnStart();
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // The item detail is checked apart from the record, since BookData also returns records that
  // have none.
  if (const Ptr<messages::VTQ_ResourceResponse>& book = BookData(); book && book->ItemDetail()) {
    Ext::SetSpriteName(*table, IconSprite, book->ItemDetail()->IconID());
    Ext::SetText(*table, DescriptionLabel, book->ItemDetail()->Description().Str());
  }
  // The button's press and release drive the hold; the hold's steps and end come back here.
  Ref<ui::VTUIEventLongPressHandler> hold =
      table->Exist(Hold) ? table->GetEngineElement<ui::VTUIEventLongPressHandler>(Hold) : nullptr;
  Ref<Trigger> button = table->Exist(Button) ? table->GetEngineElement<Trigger>(Button) : nullptr;
  if (!hold || !button) return;
  // A held button must hear its own release: no lock after the press.
  button->lockSelf = false;
  // Both names are methods of the hold handler: the button only reports press and release, and the
  // handler does the timing and counting.
  for (auto [type, method] : {std::pair{Trigger::EventType::OnPress, "OnHandlePress"},
                              std::pair{Trigger::EventType::OnRelease, "OnHandleRelease"}}) {
    Trigger::EventTrigger entry;
    entry.type = type;
    entry.delegates.Add(MakePtr<ui::EventDelegate>(Ref<engine::Component>(hold.Get()), method));
    button->triggers.push_back(entry);
  }
  // These names reach OnHoldStep and OnHoldEnd through the registration in Describe, so the
  // strings in both places must agree.
  hold->longPressEvents.Add(
      MakePtr<ui::EventDelegate>(Ref<engine::Component>(this), "OnHandleLongPress"));
  hold->releaseEvents.Add(
      MakePtr<ui::EventDelegate>(Ref<engine::Component>(this), "OnHandleRelease"));
}

void VTQExpBookItem::_OnDestroy() {
  // The player store may be gone first during teardown, so it is not asked for unless it still
  // exists.
  if (state::PlayerMgr::HasInstance()) {
    state::PlayerMgr::Instance()->Unregister(this, messages::PlayerAttribute::playerLevel);
  }
  core::VTRefBehaviour::_OnDestroy();
}

void VTQExpBookItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<VTQExpBookItem>([](engine::ComponentDescriber<VTQExpBookItem>& d) {
    d.Field("ItemID", &VTQExpBookItem::ItemID)
        .Method("OnHandleLongPress", &VTQExpBookItem::OnHoldStep)
        .Method("OnHandleRelease", &VTQExpBookItem::OnHoldEnd);
  });
}

}  // namespace vt::generals
