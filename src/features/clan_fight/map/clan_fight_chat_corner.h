#pragma once

#include "base/ref.h"
#include "core/components/i_vt_ref_data.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/scene/transform.h"
#include "features/chat/mini_chat_helper.h"

namespace vt::clan_fight {

// A clan fight screen that draws the mini chat in a corner of its own (element 678): the clan
// war's and the siege's maps and point battles. The screen holds the chat from the moment it
// takes it until it goes, however it goes (its close, a goto elsewhere, its destruction): the
// chat destroyed with the screen would be lost to every other screen.
template <class Screen>
class ClanFightChatCorner : public Screen {
 public:
  enum : int { MiniChatParent = 678 };

  void OnBack() override {
    PutMiniChatBack();
    Screen::OnBack();
  }
  void PrepareDestroy() override {
    PutMiniChatBack();
    Screen::PrepareDestroy();
  }

 protected:
  // Moves the chat into the corner, unless the screen holds it already or has no corner.
  void HoldMiniChat() {
    Ref<core::IVTRefData> table = this->RefData();
    if (!table || !table->Exist(MiniChatParent) || miniChatHeld_) return;
    chat::MiniChatHelper::PushParentNode(
        Ref<engine::Transform>(table->GetEngineElementTransform(MiniChatParent)));
    miniChatHeld_ = true;
  }
  void PutMiniChatBack() {
    if (!miniChatHeld_) return;
    miniChatHeld_ = false;
    chat::MiniChatHelper::PopParentNode();
  }
  bool MiniChatHeld() const { return miniChatHeld_; }

 private:
  bool miniChatHeld_ = false;
};

// A map's chat corner also steps aside while any screen stands over the map (a dialog, the
// store, a point's battle), where it would show through that screen's bottom-left corner, and
// takes the chat back when the map returns from the screen cache.
template <class Screen>
class ClanFightMapChatCorner : public ClanFightChatCorner<Screen> {
 public:
  using Corner = ClanFightChatCorner<Screen>;

  void _OnCachePop() override {
    Screen::_OnCachePop();
    this->HoldMiniChat();
  }
  void _OnForceground(bool topViewerIsfullScreen) override {
    Screen::_OnForceground(topViewerIsfullScreen);
    ShowMiniChat(true);
  }
  void _OnBackground(bool topViewerIsfullScreen, int topSceneId) override {
    Screen::_OnBackground(topViewerIsfullScreen, topSceneId);
    ShowMiniChat(false);
  }

 protected:
  void ShowMiniChat(bool shown) {
    Ref<core::IVTRefData> table = this->RefData();
    if (table && table->Exist(Corner::MiniChatParent)) {
      core::VTRefDataBaseExtension::SetVisible(*table, Corner::MiniChatParent, shown);
    }
  }
};

}  // namespace vt::clan_fight
