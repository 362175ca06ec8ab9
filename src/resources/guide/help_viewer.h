#pragma once

#include <string>
#include <string_view>

#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::resources {

// The help text screen (scene 60229): a scrolling text that explains the screen it was opened
// from, with an optional button to customer service.
class HelpViewer : public ui::VTSceneViewerNoneResponse {
 public:
  enum Element { TextLabel = 1, QuestionButton = 2 };
  enum Key { QuestionKey = 1, CloseKey = 3 };
  static constexpr int kScene = 60229;

  // Opens the help screen and fills it once it is loaded; the title is not shown.
  static void OpenView(std::string_view text, bool isShowButton, std::string_view title);
  void SetData(const std::string& text, const std::string& title, bool isShowButton);
  // The customer-service screen.
  void OnQuestion();
  void _OnFunction(int keyEvent) override;

 protected:
  void _OnEable() override;
};

}  // namespace vt::resources
