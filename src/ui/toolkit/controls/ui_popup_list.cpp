/*
 * Keeps one chosen string and, when asked, builds a temporary child object with a background, a
 * clickable row per item and the row labels. A click on the control toggles between Show and
 * Close; a click on a row goes through Choose, which closes the list before the text is stored,
 * shown and announced through `onChange`. `mChild` alone decides whether the list counts as open,
 * so code that builds or tears down the rows has to keep it in step with `mEntries`.
 */
#include "ui/toolkit/controls/ui_popup_list.h"

#include <algorithm>

#include "engine/scene/scene.h"
#include "ui/toolkit/core/pral_tools.h"
#include "ui/toolkit/core/ui_camera.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::ui {

// One entry of the open list: a click chooses its text.
class UIPopupList::Entry final : public engine::Component, public IUIEventReceiver {
 public:
  Ref<UIPopupList> list;
  std::string item;
  void OnClick() override {
    if (UIPopupList* l = list.Get()) l->Choose(item);
  }
};

Ref<UIPopupList> UIPopupList::current;

void UIPopupList::Start() {
  // The first item becomes the choice without a notification; a value set before the start wins.
  if (mSelectedItem.empty() && !items.empty()) Set(items.front(), false);
  if (UILabel* label = textLabel.Get()) label->SetText(mSelectedItem);
}

void UIPopupList::OnDisable() {
  Close();
}

void UIPopupList::Set(const std::string& v, bool notify) {
  // Choosing the text already held changes nothing and notifies nobody. With `keepValue` off, the
  // value is empty again after each notification, so the same entry can notify twice in a row.
  if (mSelectedItem == v) return;
  mSelectedItem = v;
  if (UILabel* label = textLabel.Get()) label->SetText(v);
  if (!v.empty() && notify) {
    // The earlier `current` is put back afterwards, so a handler that sets another list still
    // finds its own list here.
    Ref<UIPopupList> before = current;
    current = Ref<UIPopupList>(this);
    EventDelegate::Execute(onChange);
    current = before;
    // Cleared only after the handlers have read it; the label keeps showing the text.
    if (!keepValue) mSelectedItem.clear();
  }
}

void UIPopupList::OnClick() {
  if (isOpen()) {
    Close();
  } else {
    Show();
  }
}

void UIPopupList::Choose(const std::string& item) {
  Close();
  Set(item, true);
}

void UIPopupList::Show() {
  if (isOpen() || items.empty() || !IsActiveAndEnabled()) return;
  Ref<UIWidget> self = GetComponent<UIWidget>();
  int depth = PralTools::CalculateNextDepth(Object()) + kListDepthStep;
  float width = self ? static_cast<float>(self->width()) : 200.0f;
  float rowHeight = static_cast<float>(fontSize + kItemPadding * 2);
  // Corner 0 is the bottom left, so the list hangs from the control's lower edge.
  float top = self ? self->localCorners()[0].y : 0.0f;
  mChild = PralTools::AddChild(Object(), "Drop-down List");
  mChild->GetTransform().SetLocalPosition({0, top, 0});
  float height = rowHeight * static_cast<float>(items.size());
  if (atlas && !backgroundSprite.empty()) {
    Ref<engine::SceneObject> bgGo = PralTools::AddChild(*mChild, "Background");
    Ref<UISprite> bg = bgGo->AddComponent<UISprite>();
    bg->SetAtlas(atlas);
    bg->SetSpriteName(backgroundSprite);
    bg->SetType(UIBasicSprite::Type::Sliced);
    bg->SetPivot(Pivot::Top);
    bg->SetDimensions(static_cast<int>(width), static_cast<int>(height));
    bg->SetColor(backgroundColor);
    bg->SetDepth(depth);
  }
  mEntries.clear();
  for (std::size_t i = 0; i < items.size(); ++i) {
    Ref<engine::SceneObject> go = PralTools::AddChild(*mChild, items[i]);
    // A row is placed by its middle: with font size 22 and padding 8 it is 38 high, so the first
    // two rows sit at -19 and -57.
    go->GetTransform().SetLocalPosition({0, -rowHeight * (static_cast<float>(i) + 0.5f), 0});
    Ref<UIWidget> hit = go->AddComponent<UIWidget>();
    hit->SetDimensions(static_cast<int>(width), static_cast<int>(rowHeight));
    hit->SetDepth(depth + 1);
    PralTools::AddWidgetCollider(*go);
    if (trueTypeFont) {
      Ref<engine::SceneObject> labelGo = PralTools::AddChild(*go, "Label");
      Ref<UILabel> label = labelGo->AddComponent<UILabel>();
      label->SetTrueTypeFont(trueTypeFont);
      label->SetFontSize(fontSize);
      label->SetColor(textColor);
      label->SetText(items[i]);
      label->SetDepth(depth + 2);
    }
    Ref<Entry> entry = go->AddComponent<Entry>();
    entry->list = Ref<UIPopupList>(this);
    entry->item = items[i];
    mEntries.push_back(go);
  }
}

void UIPopupList::Close() {
  // Close also runs with no list open, as from OnDisable; then only the fields are reset.
  if (engine::SceneObject* child = mChild.Get()) {
    Scene().Destroy(Ref<engine::SceneObject>(child));
  }
  mChild = nullptr;
  mEntries.clear();
}

void UIPopupList::OnCloned(const engine::Component& source, const engine::CloneMap& map) {
  const auto& original = static_cast<const UIPopupList&>(source);
  EventDelegate::CopyNamed(original.onChange, onChange, map);
}

}  // namespace vt::ui
