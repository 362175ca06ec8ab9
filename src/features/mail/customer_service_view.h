#pragma once

#include <cstdint>
#include <string>

#include "app/screens/scene_ids.h"
#include "base/ref.h"
#include "protocol/session/mail.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::ui {
class UIInput;
class UILabel;
}  // namespace vt::ui

namespace vt::mail {

// The customer-service page (scene 60042): the player writes a question or a report in a
// category and reads the questions sent so far with the staff's replies. A player card opens it
// to report that player, the category chosen and a text prepared.
class CustomerServiceViewScript : public ui::VTSceneViewer<messages::ServiceProblemListResponse> {
 public:
  static constexpr int kSceneId = app::SceneIds::kCustomerService;
  // Category buttons are elements 1, 2, ... and hand their 1-based number.
  enum Key { FirstCategoryKey = 1, LastCategoryKey = 9, SubmitKey = 100, CloseKey = 900 };
  static constexpr int kNoReplyText = 6199;
  static constexpr int kReportText = 7084;
  static constexpr int kReportCategory = 2;
  static constexpr float kCategoryDelay = 0.2f;

  // Set in the template.
  Ref<ui::UIInput> inputInfo;
  Ref<ui::UILabel> labelInfo;

  void OnIndex(int number) { problemIndex = static_cast<int8_t>(number - 1); }
  void OnAccept();
  // The page as a player card opens it: the report category, and the text of constant 7084
  // about the player, ready to be sent.
  void PrepareReport(const std::string& playerName);
  void _OnFunction(int keyEvent) override;
  int8_t ProblemIndex() const { return problemIndex; }

  // One entry of the history: each placeholder of its pattern replaced once, so that what the
  // player or the staff wrote is never read as a placeholder, and their "[" never opens markup.
  static std::string Entry(const messages::ServiceProblemResponse& entry, const std::string& tips);

 protected:
  void _OnStart() override;
  void _OnInit() override;

 private:
  int8_t problemIndex = 0;
  std::string tips;
};

}  // namespace vt::mail
