#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/ref.h"
#include "ui/framework/binding/vt_ref_data.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::resources {

// The assistant: help topics in two levels, categories and then topics, whose captions, texts
// and pictures all come from the constant dictionary. The first category and its first topic are
// chosen when it opens.
class AssistantView : public ui::VTSceneViewerNoneResponse {
 public:
  enum Element {
    CategoryList = 1,
    TopicList = 2,
    ContentList = 3,
    ContentScroll = 4,
    CategoryTemplate = 11,
    TopicTemplate = 12,
    ContentTemplate = 13,
    FirstContentItem = 100,
    LastContentItem = 104,
  };
  enum ItemElement { ItemImage = 1, ItemText = 2 };
  enum Key { CloseKey = 3 };
  static constexpr int kScene = 60230;
  static constexpr int32_t BTN_CONFIG_ID = 200000;
  static constexpr int32_t SUB_BTN_CONFIG_ID = 201000;
  static constexpr const char* CONTENT_SEQ = "=";
  static constexpr const char* CONTENT_SEQ1 = "|";

  // A category (its key in the category dictionary) and a topic (its dictionary and index).
  void OnClickBtn(int32_t category);
  void OnClickSubBtn(int32_t contentDict, int32_t index);

  // The parts of a topic text: (picture, text) per entry; a picture that is no number is 0.
  static std::vector<std::pair<int32_t, std::string>> ParseContent(const std::string& text);

  int32_t SelectedCategory() const { return selectedCategory; }
  void _OnFunction(int keyEvent) override {
    if (keyEvent == CloseKey) OnBack();
  }

 protected:
  void _OnStart() override;

 private:
  void ResetScroll(int elementId, int frames);
  void WireClick(ui::VTRefData& item, Callback<void()> onClick);
  // Shows `item` (a category's or topic's tab) as the chosen one of its list.
  static void ShowChosen(ui::VTRefData& item);

  std::vector<Ref<ui::VTRefData>> _btns;
  std::vector<Ref<ui::VTRefData>> _subBtns;
  std::vector<Ref<ui::VTRefData>> _contentDatas;
  int32_t selectedCategory = -1;
};

}  // namespace vt::resources
