/*
 * Ties one channel button's label, mark and toggle to the data it is given. A toggle switched on
 * reaches OnChange, which tells the OnDelSelect listener; Select forces the same path from code.
 * Table elements are optional: the data is stored even if the element that would show it is
 * absent.
 */
#include "features/chat/channel_item.h"

#include "core/components/vt_ref_data_base_extension.h"
#include "features/chat/chat_manager.h"
#include "features/chat/chat_views.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/toolkit/controls/event_delegate.h"
#include "ui/toolkit/controls/ui_toggle.h"
#include "ui/toolkit/core/ui_widget.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::chat {

using ui::VTRefDataExtension;

void ChannelItem::_OnAwake() {
  VTRefBehaviour::_OnAwake();
  // The toggle tells only this button of its changes.
  if (Ref<ui::UIToggle> toggle = Toggle()) {
    ui::EventDelegate::Set(toggle->onChange, Bind(this, &ChannelItem::OnChange));
  }
}

Ref<ui::UIToggle> ChannelItem::Toggle() {
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(ChannelToggle)) {
    return table->GetEngineElement<ui::UIToggle>(ChannelToggle);
  }
  // A button whose table lists no toggle uses the one on its own object; the result can still be
  // null, and callers check for that.
  return Object().GetComponent<ui::UIToggle>();
}

void ChannelItem::SetName(std::string name) {
  channelName = std::move(name);
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(NameLabel)) return;
  // The label gets the shortened name, while Name() keeps returning the full one.
  VTRefDataExtension::SetText(*table, NameLabel, ShortChannelName(channelName));
}

void ChannelItem::SetFriendResponse(Ptr<messages::FriendResponse> record) {
  friendResponse = std::move(record);
  if (!friendResponse) return;
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(NameLabel)) return;
  // A player's name is shown as typed.
  if (Ref<ui::UILabel> label = table->GetEngineElement<ui::UILabel>(NameLabel)) {
    label->SetSupportEncoding(false);
  }
  VTRefDataExtension::SetText(*table, NameLabel, friendResponse->UserName().Str());
}

void ChannelItem::SetChannelType(const ChannelType* type) {
  if (type) {
    // The value is copied, so the caller's pointer need not outlive this call; null clears the
    // type.
    channelType = *type;
  } else {
    channelType.reset();
  }
}

void ChannelItem::SetIsNewChat(bool value) {
  isNewChat = value;
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(NewMark)) {
    core::VTRefDataBaseExtension::SetVisible(*table, NewMark, value);
  }
}

void ChannelItem::Select() {
  Ref<ui::UIToggle> toggle = Toggle();
  if (toggle && !toggle->value()) toggle->Set(true);
  // A toggle that has not started yet tells nobody of the change: the button selects itself.
  if (!mParent || mParent->CurrentChannelButton() != Ref<ChannelItem>(this)) OnChange();
}

void ChannelItem::OnChange() {
  Ref<ui::UIToggle> toggle = Toggle();
  // The toggle also reports being switched off, which selects nothing. A button without a toggle
  // passes straight on.
  if (toggle && !toggle->value()) return;
  if (OnDelSelect) OnDelSelect(Ref<ChannelItem>(this));
  // The mark is cleared after the listener has run, so the listener can still see that new lines
  // were waiting.
  if (channelType && channelType->Type == ChatManager::kFriendChannel) SetIsNewChat(false);
}

void ChannelItem::OnDelete() {
  if (mParent) mParent->DeleteUserChannelItem(Ref<ChannelItem>(this));
}

void ChannelItem::_OnFunction(int keyEvent) {
  if (keyEvent == DeleteKey) OnDelete();
}

}  // namespace vt::chat
