#pragma once

#include <string>
#include <vector>

#include "base/callback.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "ui/toolkit/controls/ui_popup.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {

// One cell of the emoji picker: shows one emoji of the atlas and, when tapped, hands its text
// ("#" and the sprite name) to the picker.
class ChatEmojiItem : public core::VTRefBehaviour {
 public:
  enum Element { EmojiSprite = 1 };

  Callback<void(const std::string&)> OnGetEmojiName;
  const std::string& SpriteData() const { return spriteName_; }

  void Init(const std::string& spriteName);
  void OnClickEmoji();
  void _OnFunction(int) override { OnClickEmoji(); }

 private:
  std::string spriteName_;
};

// The emoji picker: a grid with one cell per emoji of the emoji provider's atlas, opened and
// closed by its two timelines; a tapped cell's text goes to `OnAddEmoji`.
class EmojiPanel : public core::VTRefBehaviour, public IUIPopup {
 public:
  enum Element { CellGrid = 1, CellTemplate = 2, OpenAnimation = 1000, CloseAnimation = 1001 };

  bool IsShow = false;
  Callback<void(const std::string&)> OnAddEmoji;

  void Open();
  void Close();
  // The back key closes an open picker before its screen.
  bool PopupShows() const override { return IsShow && IsActiveAndEnabled(); }
  void ClosePopup() override { Close(); }
  const std::vector<Ref<ChatEmojiItem>>& Items() const { return items; }

  static void Describe(engine::ComponentRegistry& registry);

 private:
  void AddEmoji(const std::string& text);
  // False when the picker has no such timeline or it could not start.
  bool PlayAnimation(int id);

  std::vector<Ref<ChatEmojiItem>> items;
};

}  // namespace vt::ui
