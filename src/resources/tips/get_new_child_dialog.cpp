/*
 * Runs the dialog in which the player names a child. The child comes from the dialog's record,
 * while the naming item and the range of name rows come from values in the template's binding
 * table. Buttons arrive through OnFunction, which rolls a random name, opens the item's
 * description, or sends the typed name and closes. While open, the dialog is also registered with
 * the general manager, and a name change reported there closes it. The registration begins at the
 * end of a successful init and is dropped on close or on destruction, whichever comes first.
 */
#include "resources/tips/get_new_child_dialog.h"

#include "app/managers/player_name_item_mgr.h"
#include "app/utils/utils.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/scene/transform.h"
#include "net/request_factory.h"
#include "protocol/general/general.h"
#include "resources/tips/item_description_tip.h"
#include "state/player_bag_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/components/items/item_description.h"
#include "ui/toolkit/core/ui_sprite_animation.h"

namespace vt::resources {
namespace {

using ui::VTRefDataExtension;

}  // namespace

// No table, a missing id and a null value all read as 0, so callers can't tell an absent value
// from a real 0.
int32_t GetNewChildDialog::IntValue(int id) {
  Ref<core::IVTRefData> table = RefData();
  const engine::Value* value = table && table->Exist(id) ? table->GetElement(id) : nullptr;
  if (!value || value->IsNull()) return 0;
  return static_cast<int32_t>(value->AsInt());
}

// The kind is checked before the value is read as a string; a number or a missing entry gives an
// empty string.
std::string GetNewChildDialog::TextValue(int id) {
  Ref<core::IVTRefData> table = RefData();
  const engine::Value* value = table && table->Exist(id) ? table->GetElement(id) : nullptr;
  if (!value || value->Kind() != engine::ValueKind::String) return {};
  return value->AsString();
}

void GetNewChildDialog::_OnInit() {
  PlayAnimOn();
  auto child = Record<messages::VTQ_GeneralResponse>();
  Ref<core::IVTRefData> table = RefData();
  // Leaving here also skips the registration below, so listening stays false and the later close
  // has nothing to undo.
  if (!child || !table) return;
  oldName = child->Name().Str();
  if (table->Exist(NameInput)) VTRefDataExtension::SetInputValue(*table, NameInput, oldName);
  const int32_t itemId = IntValue(NamingItemId);
  const int32_t held = state::PlayerBagMgr::Instance()->GetItemNumByK2(itemId);
  if (table->Exist(NamingItem)) {
    if (Ref<ui::ItemCellView> cell = table->GetEngineElement<ui::ItemCellView>(NamingItem)) {
      // The held and needed counts read as the cell's one "have/need" pair, not as that pair
      // between two bare figures.
      cell->AddInvisible(true, {ui::ItemCellView::CountLabel, ui::ItemCellView::RequiredLabel});
      cell->SetItemId(itemId);
      cell->SetItemIcon(IntValue(NamingItemIcon));
      cell->SetItemNum(held);
      cell->SetItemNumReq(IntValue(NamingItemCount));
      // A reset cell leaves its name label to the screen; the item's description reads the
      // name from the cell.
      const std::string name = TextValue(NamingItemName);
      cell->SetItemName(name);
      if (Ref<core::IVTRefData> parts = cell->RefData();
          parts && parts->Exist(ui::ItemCellView::NameLabel)) {
        VTRefDataExtension::SetText(*parts, ui::ItemCellView::NameLabel, name);
      }
    }
  }
  // Registered last, once the child and the table are known. The flag lets StopListening undo
  // exactly this call.
  state::GeneralMgr::Instance()->Register(this, false);
  listening = true;
}

// Joins one random pick for each name part, in order from the first to the third. A part with no
// names in the row range adds nothing, so two filled parts give a two-part name and none at all
// gives an empty string.
std::string GetNewChildDialog::RandomName() {
  auto names = app::PlayerNameItemMgr::Instance();
  const int32_t from = IntValue(FirstNameRow);
  const int32_t to = IntValue(EndNameRow);
  std::string name;
  for (int32_t part = app::PlayerNameItemMgr::kFirstName;
       part <= app::PlayerNameItemMgr::kThirdName; ++part) {
    List<std::string> choices = names->GetNames(part, from, to);
    if (choices && !choices.Empty()) name += app::Utils::GetRand(choices);
  }
  return name;
}

void GetNewChildDialog::OnFunction(int code) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  switch (code) {
    case RandomKey: {
      Ref<ui::UISpriteAnimation> dice =
          table->Exist(DiceAnimation)
              ? table->GetEngineElement<ui::UISpriteAnimation>(DiceAnimation)
              : nullptr;
      if (dice) dice->SetEnabled(true);
      // The new name is written only when the dice stops, 0.3 s after the press. Until then the
      // input keeps its old text, and a confirm in that time sends that text.
      core::VTTickHelper::Waitfor(
          Bind(this,
               [this] {
                 Ref<core::IVTRefData> t = RefData();
                 if (!t) return;
                 if (t->Exist(DiceAnimation)) {
                   if (auto d = t->GetEngineElement<ui::UISpriteAnimation>(DiceAnimation)) {
                     d->SetEnabled(false);
                   }
                 }
                 if (t->Exist(NameInput)) {
                   VTRefDataExtension::SetInputValue(*t, NameInput, RandomName());
                 }
               }),
          kDiceSeconds, this);
      return;
    }
    case DetailsKey: {
      // The naming item's description, in front of the dialog.
      Ref<GetNewChildDialog> self(this);
      ItemDescriptionTip::LoadPanel(
          Ref<engine::Transform>(&GetTransform()), [self](Ref<ui::ItemDescription> panel) {
            // The panel loads asynchronously, so the dialog, its table and the cell are looked up
            // again on arrival instead of being kept from the key press.
            Ref<core::IVTRefData> t = self ? self->RefData() : nullptr;
            if (!panel || !t) return;
            engine::Transform& at = panel->GetTransform();
            glm::dvec3 position = at.LocalPosition();
            // Only the depth changes; x and y stay where the loaded panel put them.
            at.SetLocalPosition({position.x, position.y, kDetailsDepth});
            Ref<ui::ItemCellView> cell =
                t->Exist(NamingItem) ? t->GetEngineElement<ui::ItemCellView>(NamingItem) : nullptr;
            if (cell) panel->Init(*cell);
          });
      return;
    }
    case ConfirmKey: {
      if (auto child = Record<messages::VTQ_GeneralResponse>()) {
        const std::string* name = table->Exist(NameInput)
                                      ? VTRefDataExtension::GetInputValue(*table, NameInput)
                                      : nullptr;
        // The text goes out as it stands in the input, and a missing input sends an empty string.
        // No reply is awaited: the dialog closes right after, and it closes even when there was no
        // child record to send for.
        net::RequestFactory::SendVTQ_ChildrenRequest(kNameRequest, child->General_id(), 0, 0,
                                                     name ? *name : std::string(), nullptr);
      }
      return OnClose();
    }
    default: return;
  }
}

// Only a missing or empty text is replaced, and with the name in the record, not with oldName.
// Text made of spaces counts as a name and stays.
void GetNewChildDialog::OnSubmit() {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(NameInput)) return;
  const std::string* name = VTRefDataExtension::GetInputValue(*table, NameInput);
  auto child = Record<messages::VTQ_GeneralResponse>();
  if ((!name || name->empty()) && child) {
    VTRefDataExtension::SetInputValue(*table, NameInput, child->Name().Str());
  }
}

void GetNewChildDialog::UpdateGeneralAttribute(const std::any& val, const std::any& oldVal,
                                               int32_t key, int32_t attributeType,
                                               state::AttributeValueType attributeValueType) {
  (void)oldVal;
  (void)key;
  (void)attributeValueType;
  if (attributeType != kNameAttribute) return;
  // The new value may be held as either string type. The pointer form of any_cast gives null on a
  // mismatch instead of throwing, so a value of some other type leaves oldName alone, and the
  // dialog still closes.
  if (const auto* name = std::any_cast<protocol::String>(&val)) {
    oldName = name->Str();
  } else if (const auto* text = std::any_cast<std::string>(&val)) {
    oldName = *text;
  }
  OnClose();
}

void GetNewChildDialog::StopListening() {
  if (!listening) return;
  // Cleared first, so a close followed by destruction unregisters once.
  listening = false;
  // At destruction the manager may already be gone, so its existence is asked before Instance is
  // called.
  if (state::GeneralMgr::HasInstance()) state::GeneralMgr::Instance()->Unregister(this);
}

void GetNewChildDialog::OnClose() {
  // A closed dialog must not hear later renames: it would close whatever dialog the host shows
  // by then.
  StopListening();
  AbstractDialogView::OnClose();
}

void GetNewChildDialog::_OnDestroy() {
  // Covers a dialog destroyed without a close, which would otherwise leave the manager holding a
  // listener that no longer exists.
  StopListening();
  AbstractDialogView::_OnDestroy();
}

}  // namespace vt::resources
