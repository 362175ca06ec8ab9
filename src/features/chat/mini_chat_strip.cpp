/*
 * Shows the newest chat lines as a small strip and a button for each ally channel with unseen
 * lines. _OnStart binds the table's parts and the events, then registers with ChatMgr. Lines go
 * through UpdateChat, which makes an item and lays out the current table; that layout calls Trim,
 * which drops the oldest item past the limit. Derived strips choose the table and the limit and
 * add their own steps through the hooks. The item list and the last channel are shared by these
 * steps.
 */
#include "features/chat/mini_chat_strip.h"

#include "app/config/const_dict.h"
#include "app/events/game_event_manager.h"
#include "app/services/app_services.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "features/chat/new_chat_viewer.h"
#include "features/chat/talk_item.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/controls/ui_table.h"
#include "ui/toolkit/core/ui_panel.h"

namespace vt::chat {
namespace {

using core::VTRefDataBaseExtension;
using ui::VTRefDataExtension;

}  // namespace

void MiniChatStrip::_OnStart() {
  VTRefBehaviour::_OnStart();
  Ref<core::IVTRefData> table = RefData();
  auto events = app::GameEventManager::Instance();
  events->Register(NewChatViewer::kAllyChannelOpenedEvent,
                   Bind(this, &MiniChatStrip::OnAllyChannelOpened));
  if (table) {
    if (Map<int32_t, int32_t> allies = app::ConstDict::Instance()->GetI32Dict(kAllyChannels)) {
      for (const auto& [type, dungeon] : allies) {
        const int id = AllyButtons + type;
        if (!table->Exist(id)) continue;
        if (Ref<AllyChatChannelItem> button = table->GetEngineElement<AllyChatChannelItem>(id)) {
          button->OnClickCallBack = Unbound<void()>([table] {
            if (table && table->Exist(AllyButtons))
              VTRefDataExtension::Reposition(*table, AllyButtons);
          });
          button->Init(type);
        }
        // Ally buttons start hidden; ShowAllyButton brings one up when a line of its channel
        // arrives.
        VTRefDataBaseExtension::SetVisible(*table, id, false);
      }
    }
  }
  events->Register(ChatMgr::kLineChangedEvent, Bind(this, &MiniChatStrip::OnLineChanged));
  if (table) {
    if (table->Exist(TextPanel)) textPanel = table->GetEngineElement<ui::UIPanel>(TextPanel);
    if (table->Exist(BackgroundPanel))
      backgroundPanel = table->GetEngineElement<ui::UIPanel>(BackgroundPanel);
    for (int id : TrimmingTables()) {
      if (!table->Exist(id)) continue;
      if (Ref<ui::UITable> lines = table->GetEngineElement<ui::UITable>(id)) {
        if (id == FoldedLines) lines->keepWithinPanel = true;
        // Trimming hangs on the layout, so each table that may hold the lines needs this handler.
        lines->onReposition = Bind(this, &MiniChatStrip::Trim);
      }
    }
    if (table->Exist(Background)) bgWidth = VTRefDataExtension::GetWidth(*table, Background);
  }
  // Read before OnBound, because a derived strip may copy these clip areas there as its resting
  // state, as the unfolding strip does.
  if (textPanel) textOpenClip = textPanel->baseClipRegion();
  if (backgroundPanel) backgroundOpenClip = backgroundPanel->baseClipRegion();
  adaptiveWidth = app::ConstDict::Instance()->GetI32(kAdaptiveWidth, 0);
  if (table) OnBound(*table);
  // The store is asked last, so that the first lines are laid out and trimmed as later ones are.
  started_ = true;
  ChatMgr::Instance()->Register(this, true);
  auto sdk = core::VTServices::Find<app::ISdkInfo>();
  if (sdk && sdk->IsVerifyingSoftware()) Object().SetActive(false);
}

void MiniChatStrip::_OnEable() {
  VTRefBehaviour::_OnEable();
  // Enabling can come before _OnStart has bound everything; until then there is nothing to lay
  // out.
  if (!started_) return;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (table->Exist(LineTable())) VTRefDataExtension::Reposition(*table, LineTable(), false, false);
  if (table->Exist(AllyButtons)) VTRefDataExtension::Reposition(*table, AllyButtons);
}

void MiniChatStrip::_OnDestroy() {
  if (app::GameEventManager::HasInstance()) {
    auto events = app::GameEventManager::Instance();
    events->UnRegister(ChatMgr::kLineChangedEvent, Bind(this, &MiniChatStrip::OnLineChanged));
    events->UnAllRegister(NewChatViewer::kAllyChannelOpenedEvent);
  }
  if (ChatMgr::HasInstance()) ChatMgr::Instance()->Unregister(this);
  VTRefBehaviour::_OnDestroy();
}

// The strip follows whichever channel spoke last, so it hears every channel.
int MiniChatStrip::GetHashKey() {
  // Before any line has arrived there is no last record, and the default channel stands in.
  ChatMgr::Record last = ChatMgr::Instance()->GetLastChatData();
  return last ? last->Channel() : kDefaultChannel;
}

// The list handed over is the followed channel's; the strip starts from the newest lines of all.
void MiniChatStrip::UpdateChatList(const List<Ptr<messages::ChatResponse>>&) {
  const std::vector<ChatMgr::Record>& all = ChatMgr::Instance()->GetAllDataList();
  // The sizes are unsigned, so the comparison must come before the subtraction: a store shorter
  // than kHistoryLines would otherwise wrap to a huge index. Older lines are skipped, and the rest
  // are added oldest first.
  const std::size_t first = all.size() > kHistoryLines ? all.size() - kHistoryLines : 0;
  for (std::size_t i = first; i < all.size(); ++i) UpdateChat(all[i]->response);
}

// Null and quiet lines leave the strip untouched, without calling a hook. A line whose channel is
// unknown, or for which the table lacks a template, makes no item but still passes through both
// hooks.
bool MiniChatStrip::UpdateChat(const Ptr<messages::ChatResponse>& line) {
  if (!line || line->Msg_type() == kQuietLine) return true;
  OnLineArrived();
  const ChannelType* channel = NewChatViewer::ChannelTypeGet(line->ChatType());
  Ref<core::IVTRefData> table = RefData();
  if (!channel || !table || !table->Exist(LineTemplate) || !table->Exist(LineTable())) {
    OnLineHandled();
    return true;
  }
  Ref<TalkItem> item =
      VTRefDataBaseExtension::Instantiate<TalkItem>(*table, LineTable(), LineTemplate);
  if (!item) return true;
  item->Init(line, channel);
  items.push_back(item);
  // Remembered for OnFunction, which opens the chat screen on this channel.
  lastChannel = line->ChatType();
  VTRefDataExtension::Reposition(*table, LineTable(), false, true, true);
  ShowAllyButton(line);
  OnLineHandled();
  return true;
}

// The line tables' layout handler: past the limit the oldest line goes, one a layout.
void MiniChatStrip::Trim() {
  // References to items that are gone are dropped first, so that the limit counts living lines
  // only.
  std::erase_if(items, [](const Ref<TalkItem>& item) { return !item; });
  if (items.size() > MaxLines()) {
    Ref<TalkItem> oldest = items.front();
    // The entry leaves the list before its object is destroyed. With a limit of 10, an eleventh
    // line removes the front item and leaves ten.
    items.erase(items.begin());
    Scene().DestroyImmediate(Ref<engine::SceneObject>(&oldest->Object()));
  }
  // Runs after every layout, even when no line was dropped, so a derived strip can place its lines
  // anew.
  OnTrimmed();
}

void MiniChatStrip::ShowAllyButton(const Ptr<messages::ChatResponse>& line) {
  Ref<core::IVTRefData> table = RefData();
  // A button's id is the base id plus the channel type. Channels without such an element end here.
  const int id = AllyButtons + line->ChatType();
  if (!table || !table->Exist(id)) return;
  bool shown = true;
  auto screens = ui::Service<ui::IScreenManager>();
  Ref<ui::IVTSceneViewer> top = screens ? screens->TopScene() : nullptr;
  // A line of the channel now open on the top screen counts as seen, so its button is hidden.
  if (auto chat = RefCast<NewChatViewer>(top);
      chat && chat->GetCurrentChannel() == line->ChatType()) {
    shown = false;
  } else {
    ChatMgr::Record record = ChatMgr::Instance()->FindChatData(line);
    // A line the store does not know counts as unread.
    shown = !record || !record->read;
  }
  VTRefDataBaseExtension::SetVisible(*table, id, shown);
  if (table->Exist(AllyButtons)) VTRefDataExtension::Reposition(*table, AllyButtons);
}

Ptr<app::OutEventParam> MiniChatStrip::OnAllyChannelOpened(const Ptr<app::InputEventParam>& param) {
  if (!param) return nullptr;
  const int8_t type = param->GetParam<int8_t>(0);
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(AllyButtons + type)) {
    VTRefDataBaseExtension::SetVisible(*table, AllyButtons + type, false);
  }
  // The channel is marked as viewed even where the strip has no button for it.
  ChatMgr::Instance()->ViewChannelMessage(type);
  return nullptr;
}

Ptr<app::OutEventParam> MiniChatStrip::OnLineChanged(const Ptr<app::InputEventParam>& param) {
  if (!param) return nullptr;
  const int64_t id = param->GetParam<int64_t>(0);
  // The event carries the line's id. A line already trimmed has no item here, and nothing happens.
  for (const Ref<TalkItem>& item : items) {
    if (item && item->Response && item->Response->Id() == id) {
      item->Modification();
      break;
    }
  }
  return nullptr;
}

void MiniChatStrip::OnFunction() {
  // The channel is selected before the screen is loaded, so that the choice is in place when it
  // opens.
  NewChatViewer::SelectChannelOfType(lastChannel);
  if (auto screens = ui::Service<ui::IScreenManager>()) {
    screens->LoadAsync(NewChatViewer::kSceneId, nullptr);
  }
}

}  // namespace vt::chat
