#pragma once

#include <deque>
#include <string>
#include <vector>

#include "base/disposable.h"
#include "base/list.h"
#include "base/ptr.h"
#include "core/components/vt_base_mono.h"

namespace vt::engine {
class ComponentRegistry;
class Transform;
}  // namespace vt::engine

namespace vt::messages {
class VTQ_ResourceResponse;
}

namespace vt::ui {

class nTweenGroup;

// Short texts shown one after another as rising bubbles at a mount point: reward lines or
// ready texts. A new bubble starts every `intervalTime` seconds while texts are queued, and not
// before the one started last at the same mount point has risen clear of its own height, so that
// bubbles rising at one steady speed never cover one another; bubbles that have played are kept
// and reused.
class FeedbackInformationControl : public core::VTMono {
 public:
  static constexpr int kBubblePrefab = 88888;
  static constexpr int kLineText = 7048;
  static constexpr int kCurrencyNames = 100044;

  void AddInfo(const Ptr<messages::VTQ_ResourceResponse>& tip, engine::Transform* point,
               const std::string& color);
  void AddInfo(const List<Ptr<messages::VTQ_ResourceResponse>>& tips, engine::Transform* point,
               const std::string& color);
  void AddInfo(const std::string& bubbleTip, engine::Transform* point, const std::string& color);
  void AddInfo(const std::vector<std::string>& bubbleTips, engine::Transform* point,
               const std::string& color);
  void SetInterval(float interval) { intervalTime = interval; }
  float Duration() const { return duration; }
  void SetDuration(float value) { duration = value; }
  // Stretches the bubble's whole rise and fade to last `duration` seconds, in proportion.
  void SetDuration(nTweenGroup& animation);
  // How far, in pixels, a bubble rises; 0 keeps the bubble's own rise. A place with little room
  // over it (a window's top row) keeps its bubbles inside so.
  float Rise() const { return rise; }
  void SetRise(float value) { rise = value; }
  // Lets the texts still waiting go and queues these in their place: for figures that only
  // matter while they are fresh.
  void ReplaceInfo(const std::vector<std::string>& bubbleTips, engine::Transform* point,
                   const std::string& color);
  int Queued() const { return static_cast<int>(tips.size() + bubbleTips.size()); }
  int FreeBubbles() const { return static_cast<int>(animations.size()); }
  bool Running() const { return running; }

  static void Describe(engine::ComponentRegistry& registry);

 private:
  void Start() override;
  void Update() override;
  void Round();
  bool HasRoom() const;
  void Show(const std::string& line);
  void Play(nTweenGroup& group, const std::string& line);
  void SetRise(nTweenGroup& animation) const;

  std::deque<Ptr<messages::VTQ_ResourceResponse>> tips;
  std::deque<std::string> bubbleTips;
  std::vector<Ref<nTweenGroup>> animations;
  Ref<nTweenGroup> newest;  // the bubble started last
  bool running = false;     // a round is waiting out its interval
  bool waiting = false;     // a round waits for the newest bubble to rise clear
  bool loading = false;     // a new bubble is being loaded for the newest text
  Ref<engine::Transform> mountPoint;
  float intervalTime = 0.25f;
  std::string color;
  float duration = 0;
  float rise = 0;
};

}  // namespace vt::ui
