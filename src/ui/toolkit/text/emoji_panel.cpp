/*
 * Fills the emoji picker from the provider's atlas and passes a tapped emoji's text on. Open shows
 * the panel, reuses or creates one cell per sprite name and binds each cell to AddEmoji; a tap
 * then runs from OnClickEmoji through AddEmoji to OnAddEmoji. Close plays the closing timeline or
 * hides the panel directly.
 */
#include "ui/toolkit/text/emoji_panel.h"

#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "ui/toolkit/controls/ui_grid.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/text/emoji_provider_impl.h"
#include "ui/toolkit/tween/n_tween_group.h"

namespace vt::ui {

void ChatEmojiItem::Init(const std::string& spriteName) {
  spriteName_ = spriteName;
  // The name is stored before this check, so a cell without a reference table still sends its text
  // when tapped.
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (Ref<UISprite> sprite = table->GetEngineElement<UISprite>(EmojiSprite)) {
    sprite->SetSpriteName(spriteName);
  }
}

void ChatEmojiItem::OnClickEmoji() {
  if (spriteName_.empty() || !OnGetEmojiName) return;
  OnGetEmojiName("#" + spriteName_);
}

bool EmojiPanel::PlayAnimation(int id) {
  Ref<core::IVTRefData> table = RefData();
  // A picker without its timelines opens and closes at once.
  if (!table || !table->Exist(id)) return false;
  Ref<nTweenGroup> timeline = table->GetEngineElement<nTweenGroup>(id);
  return timeline && nTweenGroup::StartAnimation(timeline, true, true, nullptr);
}

void EmojiPanel::Open() {
  IsShow = true;
  // The object is activated before its timeline is started.
  Object().SetActive(true);
  PlayAnimation(OpenAnimation);
  const Ptr<ISymbolAtlas>& atlas = EmojiProviderImpl::Instance().EmojiAtlas();
  Ref<core::IVTRefData> table = RefData();
  if (!atlas || !table) return;
  const std::vector<std::string> names = atlas->SpriteNames();
  // Drops cells whose objects are gone, since the loop below dereferences the entries it reuses.
  std::erase_if(items, [](const Ref<ChatEmojiItem>& item) { return !item; });
  for (std::size_t k = 0; k < names.size(); ++k) {
    // Cells are made only when the pool runs out: with 5 cells and 8 names, the first 5 are reused
    // and 3 are added.
    if (k == items.size()) {
      Ref<ChatEmojiItem> made =
          core::VTRefDataBaseExtension::Instantiate<ChatEmojiItem>(*table, CellGrid, CellTemplate);
      // A failed instantiation ends the filling; the cells made so far stay usable.
      if (!made) break;
      items.push_back(made);
    }
    ChatEmojiItem& item = *items[k];
    item.Object().SetActive(true);
    item.OnGetEmojiName = Bind(this, &EmojiPanel::AddEmoji);
    item.Init(names[k]);
  }
  // Surplus cells from a longer earlier list are hidden and kept for reuse.
  for (std::size_t k = names.size(); k < items.size(); ++k) items[k]->Object().SetActive(false);
  // The layout comes last, once it is settled which cells are active.
  if (Ref<UIGrid> grid = table->GetEngineElement<UIGrid>(CellGrid)) grid->Reposition();
}

void EmojiPanel::Close() {
  // Cleared before the timeline starts, so PopupShows is already false while the picker is still
  // closing.
  IsShow = false;
  // A close timeline hides the picker as it was authored to; hiding it here would cut it short.
  if (!PlayAnimation(CloseAnimation)) Object().SetActive(false);
}

void EmojiPanel::AddEmoji(const std::string& text) {
  if (OnAddEmoji) OnAddEmoji(text);
}

void EmojiPanel::Describe(engine::ComponentRegistry& registry) {
  registry.Register<EmojiPanel>([](engine::ComponentDescriber<EmojiPanel>& d) {
    d.Method("Open", &EmojiPanel::Open).Method("Close", &EmojiPanel::Close);
  });
  registry.Register<ChatEmojiItem>([](engine::ComponentDescriber<ChatEmojiItem>& d) {
    d.Method("OnClickEmoji", &ChatEmojiItem::OnClickEmoji);
  });
}

}  // namespace vt::ui
