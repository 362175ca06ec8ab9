#include "features/chat/redenvelope_panel.h"

#include <algorithm>

#include "app/config/const_dict.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/scene/scene_object.h"
#include "features/chat/emit_redenvelope_view.h"
#include "net/request_factory.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/screens/framework_services.h"

namespace vt::chat {
namespace {

using core::VTRefDataBaseExtension;
using messages::RedPacketsInfo;
using ui::VTRefDataExtension;

}  // namespace

void RedenvelopeItem::Init(const Ptr<RedPacketsInfo>& kind) {
  kind_ = kind;
  Ref<core::IVTRefData> table = RefData();
  if (!table || !kind) return;
  const EnvelopeStateLine line = EnvelopeStateLine::Parse(kind->BuyStr().Str());
  Number = line.number;
  VTRefDataExtension::SetSpriteName(*table, IconSprite, kind->Icon());
  VTRefDataExtension::SetText(*table, NameLabel, kind->Name().Str());
  VTRefDataExtension::SetText(*table, StateLabel, line.text);
  const int text = kind->State() == RedenvelopePanel::Sendable   ? kSendText
                   : kind->State() == RedenvelopePanel::Buyable  ? kBuyText
                   : kind->State() == RedenvelopePanel::Findable ? kFindText
                                                                 : 0;
  if (text != 0) {
    VTRefDataExtension::SetButtonText(*table, ActionButton, app::ConstDict::Instance()->Get(text));
  }
}

void RedenvelopePanel::Open() {
  IsShow = true;
  Object().SetActive(true);
  net::RequestFactory::SendVTQ_RedPacketsRequset(Load, 0, 0, protocol::String(), 0, 0);
}

void RedenvelopePanel::Close() {
  IsShow = false;
  Object().SetActive(false);
}

void RedenvelopePanel::SetExtraData(int8_t channel) {
  extraData = channel;
  _selectIdx = app::ConstDict::Instance()->GetI32DictValue(kTabOfChannel, channel, 0);
  if (!tabChannels_.empty() && _selectIdx < static_cast<int>(tabChannels_.size()))
    SelectTab(_selectIdx);
}

void RedenvelopePanel::OnResponse(const Ptr<messages::VTQ_RedPacketsResponse>& answer) {
  if (!answer) return;
  Ref<core::IVTRefData> table = RefData();
  switch (answer->RespType()) {
    case FullList: {
      if (answer->RedPacketsInfoList()) {
        allRedPachets.assign(answer->RedPacketsInfoList().Items().begin(),
                             answer->RedPacketsInfoList().Items().end());
      }
      if (!answer->GroupMap() || !table) return;
      tabChannels_.clear();
      for (const auto& [channel, name] : answer->GroupMap()) {
        const int index = static_cast<int>(tabChannels_.size());
        if (index >= kTabs) break;
        tabChannels_.push_back(channel);
        VTRefDataBaseExtension::SetVisiable(*table, FirstTab + index, true);
        VTRefDataExtension::SetButtonText(*table, FirstTab + index, name.Str());
      }
      for (int i = static_cast<int>(tabChannels_.size()); i < kTabs; ++i) {
        VTRefDataBaseExtension::SetVisiable(*table, FirstTab + i, false);
      }
      if (_selectIdx < static_cast<int>(tabChannels_.size())) SelectTab(_selectIdx);
      return;
    }
    case Changed: {
      if (!answer->RedPacketsInfoList()) return;
      for (const Ptr<RedPacketsInfo>& kind : answer->RedPacketsInfoList()) {
        if (!kind) continue;
        for (Ptr<RedPacketsInfo>& held : allRedPachets) {
          if (held && held->Id() == kind->Id()) held = kind;
        }
        for (Ptr<RedPacketsInfo>& row : shown_) {
          if (row && row->Id() == kind->Id()) row = kind;
        }
      }
      return ShowRows(shown_);
    }
    case FriendList:
      if (!answer->RedPacketsInfoList()) return;
      allRedPachets.assign(answer->RedPacketsInfoList().Items().begin(),
                           answer->RedPacketsInfoList().Items().end());
      return ShowRows(allRedPachets);
  }
}

void RedenvelopePanel::SelectTab(int index) {
  if (index < 0 || index >= static_cast<int>(tabChannels_.size())) return;
  const int32_t channel = tabChannels_[static_cast<std::size_t>(index)];
  std::vector<Ptr<RedPacketsInfo>> kinds;
  for (const Ptr<RedPacketsInfo>& kind : allRedPachets) {
    if (kind && kind->GroupList() && kind->GroupList().Contains(channel)) kinds.push_back(kind);
  }
  ShowRows(std::move(kinds));
}

// Rows with the larger number lead.
void RedenvelopePanel::ShowRows(std::vector<Ptr<RedPacketsInfo>> kinds) {
  std::sort(kinds.begin(), kinds.end(),
            [](const Ptr<RedPacketsInfo>& a, const Ptr<RedPacketsInfo>& b) {
              return EnvelopeStateLine::Parse(a->BuyStr().Str()).number >
                     EnvelopeStateLine::Parse(b->BuyStr().Str()).number;
            });
  shown_ = std::move(kinds);
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  for (int i = 0; i < kRows; ++i) {
    const bool visible = i < static_cast<int>(shown_.size());
    VTRefDataBaseExtension::SetVisiable(*table, FirstRow + i, visible);
    Ref<RedenvelopeItem> row = table->GetEngineElement<RedenvelopeItem>(FirstRow + i);
    if (!visible || !row) continue;
    row->OnAction = Bind(this, &RedenvelopePanel::OnClickItem);
    row->Init(shown_[static_cast<std::size_t>(i)]);
  }
}

void RedenvelopePanel::OnClickItem(const Ptr<RedPacketsInfo>& kind) {
  auto screens = ui::Service<ui::IScreenManager>();
  if (!kind || !screens) return;
  if (kind->State() == Buyable) return screens->LoadAsync(kBuyScene, nullptr);
  if (kind->State() != Sendable) return;
  Ref<core::IVTRefData> table = RefData();
  // A host may fix the channel and whether the number and words may be changed.
  int8_t channel = extraData;
  bool canEdit = false;
  if (table && table->Exist(SendChannelValue)) {
    table->VTRefSet<int64_t>(SendChannelValue,
                             [&](const int64_t& v) { channel = static_cast<int8_t>(v); });
  }
  if (table && table->Exist(CanEditValue)) {
    table->VTRefSet<bool>(CanEditValue, [&](const bool& v) { canEdit = v; });
  }
  const int32_t user = UserId;
  screens->LoadAsync(EmitRedenvelopeView::kSceneId,
                     Unbound<void(Ref<ui::IVTSceneViewer>)>([kind, channel, canEdit,
                                                             user](Ref<ui::IVTSceneViewer> opened) {
                       auto send = RefCast<EmitRedenvelopeView>(opened);
                       if (!send) return;
                       send->CanEditor = canEdit;
                       send->OnEmit = Unbound<void(int32_t, int32_t, const std::string&)>(
                           [channel, user](int32_t id, int32_t number, const std::string& message) {
                             net::RequestFactory::SendVTQ_RedPacketsRequset(
                                 Send, id, number, protocol::String(message), channel, user);
                           });
                       send->Init(kind);
                     }));
}

void RedenvelopePanel::_OnFunction(int keyEvent) {
  if (keyEvent >= FirstTab && keyEvent < FirstTab + kTabs) SelectTab(keyEvent - FirstTab);
}

}  // namespace vt::chat
