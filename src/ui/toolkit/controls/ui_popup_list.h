#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "base/ptr.h"
#include "base/ref.h"
#include "engine/fonts/font.h"
#include "engine/scene/scene_object.h"
#include "ui/toolkit/controls/event_delegate.h"
#include "ui/toolkit/core/ui_atlas.h"
#include "ui/toolkit/core/ui_event_receiver.h"
#include "ui/toolkit/core/ui_widget_container.h"

namespace vt::ui {

class UILabel;
class UISprite;

// A choice of one text out of `items`: a click opens a list under the control, a click on an
// entry selects it and closes the list. Also used without the list, as a value with change
// notifications.
class UIPopupList : public UIWidgetContainer, public IUIEventReceiver {
 public:
  static constexpr int kDefaultFontSize = 22;
  static constexpr int kItemPadding = 8;
  // The list draws this far above the deepest widget of the control.
  static constexpr int kListDepthStep = 100;

  // The list whose change notifications are running.
  static Ref<UIPopupList> current;

  std::vector<std::string> items;
  EventDelegateList onChange = EventDelegateList::Make();
  // Keeps the selection; without it the value is cleared again right after notifying.
  bool keepValue = true;
  // The entries are localisation keys: labels that show the selection show its text.
  bool isLocalized = false;
  // What the open list draws with.
  Ref<UIAtlas> atlas;
  std::string backgroundSprite;
  std::string highlightSprite;
  Ptr<engine::Font> trueTypeFont;
  int fontSize = kDefaultFontSize;
  glm::vec4 textColor{1, 1, 1, 1};
  glm::vec4 backgroundColor{1, 1, 1, 1};
  // The label that shows the selection, when one is set.
  Ref<UILabel> textLabel;

  const std::string& value() const { return mSelectedItem; }
  void SetValue(const std::string& v) { Set(v, true); }
  void Set(const std::string& v, bool notify);
  bool isOpen() const { return static_cast<bool>(mChild); }
  void Show();
  void Close();
  // The open list's entries, for tests and screens that style them.
  const std::vector<Ref<engine::SceneObject>>& entries() const { return mEntries; }

  void OnClick() override;

 protected:
  void Start() override;
  void OnCloned(const engine::Component& source, const engine::CloneMap& map) override;
  void OnDisable() override;

 private:
  class Entry;
  void Choose(const std::string& item);

  std::string mSelectedItem;
  Ref<engine::SceneObject> mChild;
  std::vector<Ref<engine::SceneObject>> mEntries;
};

}  // namespace vt::ui
