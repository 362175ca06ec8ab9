#pragma once

#include <cstdint>
#include <string>

#include "protocol/session/mail.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::mail {

// The customer-service page (scene 60042): the player writes a question in a category and reads
// the questions sent so far with the staff's replies.
class CustomerServiceViewScript : public ui::VTSceneViewer<messages::ServiceProblemListResponse> {
 public:
  static constexpr int kSceneId = 60042;
  enum Element { QuestionInput = 40, HistoryLabel = 41 };
  // Category buttons hand their 1-based number; the submit button its key.
  enum Key { FirstCategoryKey = 1, LastCategoryKey = 9, SubmitKey = 100, CloseKey = 900 };
  static constexpr int kNoReplyText = 6199;

  void OnIndex(int number) { probleIndex = static_cast<int8_t>(number - 1); }
  void OnAccept();
  void _OnFunction(int keyEvent) override;
  int8_t ProblemIndex() const { return probleIndex; }

  // One entry of the history: the placeholders of `pattern` replaced once each, so that what the
  // player or the staff wrote is never read as a placeholder.
  static std::string Entry(const messages::ServiceProblemResponse& entry, const std::string& tips);

 protected:
  void _OnStart() override;
  void _OnInit() override;

 private:
  int8_t probleIndex = 0;
  std::string tips;
};

}  // namespace vt::mail
