#pragma once

#include <cstdint>
#include <string>

#include "base/list.h"
#include "protocol/session/prestige.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::allies {

// The month review (scene 6807020): what the review says of the player, its achievement tags
// lit or dimmed and its award box; one key asks for the review's result, the other claims the
// award or shows what it holds.
class EvaluateView : public ui::VTSceneViewer<messages::VTQ_MonthReviewResponse> {
 public:
  static constexpr int kSceneId = 6807020;
  enum Element {
    SpeechLabel = 1,
    AwardBox = 2,
    ResultButton = 3,
    FirstTag = 10,
    LastTag = 17,
    SpeechAnimation = 100,
    ResultAnimation = 101
  };
  enum BoxElement { ClaimedMark = 2, WaitingAnimation = 3 };
  enum TagElement { TagName = 1, LitMark = 2, TagLook = 3 };
  enum Key { ResultKey = 100, AwardKey = 101, CloseKey = 900 };
  enum Operation : int8_t { AskResult = 1, ClaimAward = 2 };
  enum AwardState : int8_t { Claimable = 1, Claimed = 2 };
  static constexpr int kTagNames = 10000;
  static constexpr int32_t kResultPriority = 99;
  static constexpr float kDimmed = 0.45f;

  List<Ptr<messages::VTQ_ResourceResponse>> awards;

  void TalkContent(const std::string& text);
  void TalkContent(int8_t groupId);
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;

 private:
  void ShowReview(const messages::VTQ_MonthReviewResponse& reply);
  void ShowResult(const Ptr<messages::VTQ_MonthReviewResponse>& reply);
  void ShowAwardAndButton(const messages::VTQ_MonthReviewResponse& reply);
  void ShowClaimed(const messages::VTQ_MonthReviewResponse& reply);
  void ShowTag(int element, int8_t key, int8_t state);
  void PlayResult(std::string content);
  Ref<core::IVTRefData> Part(int id);
};

}  // namespace vt::allies
