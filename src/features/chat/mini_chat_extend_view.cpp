#include "features/chat/mini_chat_extend_view.h"

#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "app/config/const_dict.h"
#include "app/events/game_event_manager.h"
#include "app/services/app_services.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "features/chat/new_chat_viewer.h"
#include "features/chat/talk_item.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/controls/ui_grid.h"
#include "ui/toolkit/controls/ui_table.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/core/ui_widget.h"

namespace vt::chat {
namespace {

using core::VTRefDataBaseExtension;
using ui::VTRefDataExtension;

// Frames the moved lines take to lay themselves out before the tables swap.
constexpr int kUnfoldFrames = 3;
constexpr int kFoldFrames = 1;

template <class V>
V Towards(const V& from, const V& to, float f) {
  return from + (to - from) * f;
}

}  // namespace

void MiniChatExtendView::_OnStart() {
  VTRefBehaviour::_OnStart();
  Ref<core::IVTRefData> table = RefData();
  auto events = app::GameEventManager::Instance();
  events->Register(NewChatViewer::kAllyChannelOpenedEvent,
                   Bind(this, &MiniChatExtendView::OnAllyChannelOpened));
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
        VTRefDataBaseExtension::SetVisiable(*table, id, false);
      }
    }
  }
  events->Register(ChatMgr::kLineChangedEvent, Bind(this, &MiniChatExtendView::OnLineChanged));
  if (table) {
    if (table->Exist(TextPanel)) p = table->GetEngineElement<ui::UIPanel>(TextPanel);
    if (table->Exist(BackgroundPanel)) p1 = table->GetEngineElement<ui::UIPanel>(BackgroundPanel);
    for (int id : {FoldedLines, UnfoldedLines}) {
      if (!table->Exist(id)) continue;
      if (Ref<ui::UITable> lines = table->GetEngineElement<ui::UITable>(id)) {
        if (id == FoldedLines) lines->keepWithinPanel = true;
        lines->onReposition = Bind(this, &MiniChatExtendView::Trim);
      }
    }
    if (table->Exist(FoldButton)) {
      const glm::dvec3 at = VTRefDataBaseExtension::GetPosition(*table, FoldButton, true);
      buttonInitPos = {at.x, at.y};
    }
    if (table->Exist(Background)) {
      bgWidth = VTRefDataExtension::GetWidth(*table, Background);
      bgSpriteSize = {bgWidth, VTRefDataExtension::GetHeight(*table, Background)};
      bgInitY = VTRefDataBaseExtension::GetPosition(*table, Background, true).y;
    }
  }
  if (p) showClipRegion = displayInitAre = p->baseClipRegion();
  if (p1) showClipRegion1 = bgDisplayInitAre = p1->baseClipRegion();
  adaptiveWidth = app::ConstDict::Instance()->GetI32(kAdaptiveWidth, 0);
  started_ = true;
  ChatMgr::Instance()->Regist(this, true);
  auto sdk = core::VTServices::Find<app::ISdkInfo>();
  if (sdk && sdk->IsVerifingSoftware()) Object().SetActive(false);
}

void MiniChatExtendView::_OnEable() {
  VTRefBehaviour::_OnEable();
  if (!started_) return;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (table->Exist(LineTable())) VTRefDataExtension::Reposition(*table, LineTable(), false, false);
  if (table->Exist(AllyButtons)) VTRefDataExtension::Reposition(*table, AllyButtons);
}

void MiniChatExtendView::_OnDestroy() {
  if (app::GameEventManager::HasInstance()) {
    auto events = app::GameEventManager::Instance();
    events->UnRegister(ChatMgr::kLineChangedEvent, Bind(this, &MiniChatExtendView::OnLineChanged));
    events->UnAllRegister(NewChatViewer::kAllyChannelOpenedEvent);
  }
  if (ChatMgr::HasInstance()) ChatMgr::Instance()->Unregist(this);
  VTRefBehaviour::_OnDestroy();
}

// The strip follows whichever channel spoke last, so it hears every channel.
int MiniChatExtendView::GetHashKey() {
  ChatMgr::Record last = ChatMgr::Instance()->GetLastChatData();
  return last ? last->Channel() : kDefaultChannel;
}

void MiniChatExtendView::UpdateChatList(const List<Ptr<messages::ChatResponse>>& lines) {
  const std::vector<ChatMgr::Record>& all = ChatMgr::Instance()->GetAllDataList();
  const std::size_t first = all.size() > 2 ? all.size() - 2 : 0;
  for (std::size_t i = first; i < all.size(); ++i) UpdateChat(all[i]->response);
  if (!lines || lines.Empty()) SetAlpha();
}

bool MiniChatExtendView::UpdateChat(const Ptr<messages::ChatResponse>& line) {
  if (!line || line->Msg_type() == kQuietLine) return true;
  const ChannelType* channel = NewChatViewer::ChannelTypeGet(line->ChatType());
  Ref<core::IVTRefData> table = RefData();
  if (!channel || !table || !table->Exist(LineTemplate) || !table->Exist(LineTable())) {
    SetAlpha();
    return true;
  }
  Ref<TalkItem> item =
      VTRefDataBaseExtension::Instantiate<TalkItem>(*table, LineTable(), LineTemplate);
  if (!item) return true;
  item->Init(line, channel);
  items.push_back(item);
  lastChanel = line->ChatType();
  VTRefDataExtension::Reposition(*table, LineTable(), false, true, true);
  ShowAllyButton(line);
  SetAlpha();
  return true;
}

// The line tables' layout handler: past the limit the oldest line goes, one a layout.
void MiniChatExtendView::Trim() {
  std::erase_if(items, [](const Ref<TalkItem>& item) { return !item; });
  if (static_cast<int>(items.size()) <= kMaxLines) return;
  Ref<TalkItem> oldest = items.front();
  items.erase(items.begin());
  Scene().DestroyImmediate(Ref<engine::SceneObject>(&oldest->Object()));
}

void MiniChatExtendView::ShowAllyButton(const Ptr<messages::ChatResponse>& line) {
  Ref<core::IVTRefData> table = RefData();
  const int id = AllyButtons + line->ChatType();
  if (!table || !table->Exist(id)) return;
  bool shown = true;
  auto screens = ui::Service<ui::IScreenManager>();
  Ref<ui::IVTSceneViewer> top = screens ? screens->TopScene() : nullptr;
  if (auto chat = RefCast<NewChatViewer>(top);
      chat && chat->GetCurrentChannel() == line->ChatType()) {
    shown = false;
  } else {
    ChatMgr::Record record = ChatMgr::Instance()->FindChatData(line);
    shown = !record || !record->read;
  }
  VTRefDataBaseExtension::SetVisiable(*table, id, shown);
  if (table->Exist(AllyButtons)) VTRefDataExtension::Reposition(*table, AllyButtons);
}

void MiniChatExtendView::SetAlpha() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  const float alpha = items.empty() ? 0.0f : 1.0f;
  for (int id : {FoldButton, Background}) {
    if (table->Exist(id)) VTRefDataExtension::SetAlpha(*table, id, alpha);
  }
}

Ptr<app::OutEventParam> MiniChatExtendView::OnAllyChannelOpened(
    const Ptr<app::InputEventParam>& param) {
  if (!param) return nullptr;
  const int8_t type = param->GetParam<int8_t>(0);
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(AllyButtons + type)) {
    VTRefDataBaseExtension::SetVisiable(*table, AllyButtons + type, false);
  }
  ChatMgr::Instance()->ViewChannelMessage(type);
  return nullptr;
}

Ptr<app::OutEventParam> MiniChatExtendView::OnLineChanged(const Ptr<app::InputEventParam>& param) {
  if (!param) return nullptr;
  const int64_t id = param->GetParam<int64_t>(0);
  for (const Ref<TalkItem>& item : items) {
    if (item && item->Response && item->Response->Id() == id) {
      item->Modification();
      break;
    }
  }
  return nullptr;
}

void MiniChatExtendView::OnFunction() {
  NewChatViewer::SelectChanel(lastChanel);
  if (auto screens = ui::Service<ui::IScreenManager>()) {
    screens->LoadAsync(NewChatViewer::kSceneId, nullptr);
  }
}

void MiniChatExtendView::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case OpenKey: return OnFunction();
    case FoldKey: return OnShowState();
    default: break;
  }
}

// Folding and unfolding: the lines move to the other state's table, which shows once they have
// been laid out; the panels, the background and the button glide to their new places.
void MiniChatExtendView::OnShowState() {
  if (isTrigger) return;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  isOpenExtend = !isOpenExtend;
  const int to = LineTable();
  engine::Transform* target = table->Exist(to) ? table->GetEngineElementTransform(to) : nullptr;
  if (target) {
    for (const Ref<TalkItem>& item : items) {
      if (item) item->GetTransform().SetParent(target, false);
    }
    VTRefDataExtension::Reposition(*table, to, false, true, true);
  }
  core::VTTickHelper::Waitfor(Bind(this, &MiniChatExtendView::SwapTables),
                              isOpenExtend ? kUnfoldFrames : kFoldFrames,
                              core::FrameCountType::EndOfFrame, this);
  isTrigger = true;
  animation_ = core::VTTickHelper::Update(Bind(this, &MiniChatExtendView::Animate), this);
}

void MiniChatExtendView::SwapTables() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  const int shown = LineTable();
  const int hidden = isOpenExtend ? FoldedLines : UnfoldedLines;
  if (table->Exist(hidden)) VTRefDataBaseExtension::SetVisiable(*table, hidden, false);
  if (table->Exist(shown)) {
    VTRefDataBaseExtension::SetVisiable(*table, shown, true);
    VTRefDataExtension::Reposition(*table, shown, false, true, true);
  }
}

void MiniChatExtendView::Animate(float deltaTime) {
  if (!isTrigger) return;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  const float f = std::min(1.0f, deltaTime * kSpeed);
  auto glide = [&](const Ref<ui::UIPanel>& panel, const glm::vec4& target) {
    if (!panel) return;
    glm::vec4 next = Towards(panel->baseClipRegion(), target, f);
    if (glm::length(next - target) < kSnap) next = target;
    panel->SetBaseClipRegion(next);
  };
  glide(p, isOpenExtend ? displayExtendAre : displayInitAre);
  glide(p1, isOpenExtend ? bgDisplayExtendAre : bgDisplayInitAre);
  const float targetHeight = isOpenExtend ? bgSpriteSize1.y : bgSpriteSize.y;
  if (table->Exist(Background)) {
    const float height = static_cast<float>(VTRefDataExtension::GetHeight(*table, Background));
    const float next = Towards(height, targetHeight, f);
    VTRefDataExtension::SetHeight(
        *table, Background, static_cast<int>(isOpenExtend ? std::ceil(next) : std::trunc(next)));
  }
  if (!table->Exist(FoldButton)) return StopAnimation();
  const glm::vec2 target = isOpenExtend ? buttonExtendPos : buttonInitPos;
  const glm::dvec3 at = VTRefDataBaseExtension::GetPosition(*table, FoldButton, true);
  glm::vec2 next = Towards(glm::vec2(at.x, at.y), target, f);
  const float depth = Towards(static_cast<float>(at.z), 0.0f, f);
  if (glm::length(next - target) >= kSnap) {
    VTRefDataBaseExtension::SetPosition(*table, FoldButton, {next.x, next.y, depth}, true);
    return;
  }
  VTRefDataBaseExtension::SetPosition(*table, FoldButton, {target.x, target.y, 0}, true);
  SetBackgroundHeight(static_cast<int>(targetHeight));
  if (table->Exist(FoldArrow)) {
    if (engine::Transform* arrow = table->GetEngineElementTransform(FoldArrow)) {
      arrow->SetLocalRotation(
          glm::quat(glm::radians(glm::vec3(0, 0, isOpenExtend ? 180.0f : 0.0f))));
    }
  }
  StopAnimation();
}

// The background grows and shrinks from its bottom edge, which stays with the folded strip.
void MiniChatExtendView::SetBackgroundHeight(int height) {
  Ref<core::IVTRefData> table = RefData();
  if (!table || !table->Exist(Background)) return;
  VTRefDataExtension::SetHeight(*table, Background, height);
  glm::dvec3 at = VTRefDataBaseExtension::GetPosition(*table, Background, true);
  at.y = bgInitY + (height - bgSpriteSize.y) / 2.0;
  VTRefDataBaseExtension::SetPosition(*table, Background, at, true);
}

void MiniChatExtendView::StopAnimation() {
  isTrigger = false;
  if (animation_) animation_->Dispose();
  animation_ = nullptr;
}

}  // namespace vt::chat
