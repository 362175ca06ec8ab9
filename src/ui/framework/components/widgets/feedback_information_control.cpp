/*
 * Queues reward records and ready texts and turns them into bubbles, one per round. AddInfo fills
 * a queue and calls Start, which enters Round unless a round is already pending. Round takes one
 * text, hands it to Show and books the next round after the interval; when the newest bubble is
 * still in the way, Update polls and resumes instead. Show reuses a free bubble or loads one, and
 * a bubble's finish callback puts it back among the free ones.
 */
#include "ui/framework/components/widgets/feedback_information_control.h"

#include <algorithm>
#include <glm/glm.hpp>

#include "core/components/neighbour_services.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/extensions/scene_extensions.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "protocol/item/item_detail.h"
#include "protocol/item/resource.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/component_text.h"
#include "ui/toolkit/core/pral_math.h"
#include "ui/toolkit/text/ui_label.h"
#include "ui/toolkit/tween/n_tween_group.h"

namespace vt::ui {

namespace {

// Height of what is drawn under `root`, in its own space. A bubble with nothing drawn yet measures
// 0, so the label's font size stands in; without a label the answer is 0.
double BubbleHeight(engine::Transform& root) {
  const double drawn = PralMath::CalculateRelativeWidgetBounds(&root).size().y;
  if (drawn > 0) return drawn;
  Ref<UILabel> label = root.Object().GetComponentInChildren<UILabel>(true);
  return label ? label->fontSize() : 0;
}

}  // namespace

void FeedbackInformationControl::AddInfo(const Ptr<messages::VTQ_ResourceResponse>& tip,
                                         engine::Transform* point, const std::string& c) {
  // A null record is skipped, but the point and colour below still take effect. They are shared by
  // the whole queue, so the latest call also decides them for texts queued earlier and not yet
  // shown.
  if (tip) tips.push_back(tip);
  mountPoint = Ref<engine::Transform>(point);
  color = c;
  Start();
}

void FeedbackInformationControl::AddInfo(const List<Ptr<messages::VTQ_ResourceResponse>>& list,
                                         engine::Transform* point, const std::string& c) {
  if (list) {
    for (const auto& tip : list) {
      if (tip) tips.push_back(tip);
    }
  }
  mountPoint = Ref<engine::Transform>(point);
  color = c;
  Start();
}

void FeedbackInformationControl::AddInfo(const std::string& bubbleTip, engine::Transform* point,
                                         const std::string& c) {
  bubbleTips.push_back(bubbleTip);
  mountPoint = Ref<engine::Transform>(point);
  color = c;
  Start();
}

void FeedbackInformationControl::AddInfo(const std::vector<std::string>& list,
                                         engine::Transform* point, const std::string& c) {
  bubbleTips.insert(bubbleTips.end(), list.begin(), list.end());
  mountPoint = Ref<engine::Transform>(point);
  color = c;
  Start();
}

void FeedbackInformationControl::ReplaceInfo(const std::vector<std::string>& list,
                                             engine::Transform* point, const std::string& c) {
  // Clears the ready texts only: queued reward records stay and are shown first. A bubble already
  // rising is not touched, and a pending round simply picks up the new texts.
  bubbleTips.clear();
  AddInfo(list, point, c);
}

void FeedbackInformationControl::Start() {
  // One queue runner serves both kinds, so texts of one kind never wait for a later call.
  if (running) return;
  Round();
}

void FeedbackInformationControl::Update() {
  // Round checks the room again itself, so this test only saves calling it on frames where nothing
  // could start.
  if (waiting && HasRoom()) Round();
}

bool FeedbackInformationControl::HasRoom() const {
  // A bubble still loading has not started to rise: the next one would rise with it, over it.
  if (loading) return false;
  // A bubble back among the free ones has played out, whatever its tween still says.
  if (!newest || !newest->isPlaying() ||
      std::find(animations.begin(), animations.end(), newest) != animations.end()) {
    return true;
  }
  engine::Transform& root = newest->GetTransform();
  // A bubble under another mount point cannot be covered by the next one, so it holds nothing up.
  if (!mountPoint || root.Parent() != mountPoint.Get()) return true;
  // Bubbles start at local y 0, so with a height of 30 the next one waits until this one stands at
  // 30 or higher.
  return root.LocalPosition().y >= BubbleHeight(root);
}

void FeedbackInformationControl::Round() {
  // Both flags are cleared before the empty check: once the queues run dry the control is idle,
  // and the next AddInfo can start a round at once.
  running = false;
  waiting = false;
  if (tips.empty() && bubbleTips.empty()) return;
  if (!HasRoom()) {
    // Update starts the round once the bubble below has risen out of the way.
    running = true;
    waiting = true;
    return;
  }
  std::string line;
  // Reward records go before ready texts, whichever was queued first.
  if (!tips.empty()) {
    Ptr<messages::VTQ_ResourceResponse> tip = tips.front();
    tips.pop_front();
    // A record with item detail is named after its goods; one without is named by its type from
    // the currency dictionary.
    std::string name =
        tip->ItemDetail()
            ? tip->ItemDetail()->GoodsName().Str()
            : components::Consts().GetStringDictValue(kCurrencyNames, tip->Type()).Str();
    line = components::ConstFormat(kLineText, name, tip->Num());
  } else if (!bubbleTips.empty()) {
    line = bubbleTips.front();
    bubbleTips.pop_front();
  } else {
    return;
  }
  if (!color.empty()) line = color + line;
  Show(line);
  // The wait ends with the component; the next round starts when it is over.
  running = true;
  core::VTTickHelper::Waitfor(Bind(this, [this] { Round(); }), intervalTime, this);
}

void FeedbackInformationControl::Show(const std::string& line) {
  if (!animations.empty()) {
    Ref<nTweenGroup> group = animations.front();
    animations.erase(animations.begin());
    // Free bubbles may have played under an earlier mount point, so the bubble is placed under the
    // current one before it plays again.
    if (group && mountPoint) {
      core::TransformExtension::Default(group->GetTransform(), mountPoint.Get(), true);
      return Play(*group, line);
    }
  }
  auto loader = core::VTServices::Find<core::IResourceLoader>();
  if (!loader || !mountPoint) return;
  core::IResourceLoader::Request request;
  request.id = kBubblePrefab;
  request.resType = VTRefDataExtension::kUIComponentResType;
  request.parent = mountPoint;
  request.priority = 50;
  request.firstPool = true;
  // Set before the call, since a loader that answers at once clears it inside Load; set afterwards
  // it would stay on and HasRoom would refuse every later round.
  loading = true;
  loader->Load(
      request, Bind(this, [this, line](core::PoolUnitResult result) {
        // Cleared ahead of the early returns below, so a failed load loses its own text but does
        // not block the queue.
        loading = false;
        if (result.error || !result.object || !mountPoint) return;
        core::TransformExtension::Default(result.object->GetTransform(), mountPoint.Get(), true);
        Ref<nTweenGroup> group = result.object->GetComponent<nTweenGroup>();
        if (!group) return;
        // Timing and rise are fitted once, when the bubble is loaded. Bubbles taken from the free
        // list keep them, so a later change of `duration` or `rise` reaches newly loaded bubbles
        // only.
        SetDuration(*group);
        SetRise(*group);
        Ref<nTweenGroup> keep = group;
        // A bubble whose steps end together is told of its end once for each of them;
        // it is free once, or two texts would be given it at a time.
        group->SetFinish(Bind(this, [this, keep] {
          if (!keep || std::find(animations.begin(), animations.end(), keep) != animations.end())
            return;
          if (Ref<UILabel> label = keep->Object().GetComponentInChildren<UILabel>(true)) {
            if (engine::Transform* parent = label->GetTransform().Parent()) {
              parent->SetLocalPosition({0, 0, 0});
            }
          }
          animations.push_back(keep);
        }));
        Play(*group, line);
      }));
}

void FeedbackInformationControl::Play(nTweenGroup& group, const std::string& line) {
  if (Ref<UILabel> label = group.Object().GetComponentInChildren<UILabel>(true)) {
    // With a colour set, the line already begins with it, so the label's own colour is made white.
    if (!color.empty()) label->SetColor(components::kWhite);
    label->SetTextProperty(line);
  }
  // A reused bubble still stands at the end of its last run, so it goes back to the beginning
  // before it starts.
  group.ResetToBegin();
  group.OnStart(true, 1);
  // Set for loaded and reused bubbles alike, as this is the one HasRoom measures the next start
  // against.
  newest = Ref<nTweenGroup>(&group);
}

void FeedbackInformationControl::SetDuration(nTweenGroup& animation) {
  if (duration <= 0) return;
  float end = 0;
  for (const nTweener& step : animation.tweens)
    end = std::max(end, step.tweener.delay + step.tweener.duration);
  // Steps that all end at 0 give no proportion to stretch by, and dividing by `end` would fail.
  if (end <= 0) return;
  // Delays and durations scale by one factor, so the steps keep their order and overlap. With the
  // last step ending at 2 s and `duration` 1, the factor is 0.5: a delay of 1 s and a duration of
  // 1 s both become 0.5 s.
  const float stretch = duration / end;
  for (nTweener& step : animation.tweens) {
    step.tweener.delay *= stretch;
    step.tweener.duration *= stretch;
  }
}

void FeedbackInformationControl::SetRise(nTweenGroup& animation) const {
  if (rise <= 0) return;
  for (nTweener& step : animation.tweens) {
    if (step.nStyle != nTweenStyle::Position) continue;
    const glm::vec4 way = step.tweener.to - step.tweener.from;
    const float length = glm::length(glm::vec3(way));
    if (length <= 0) continue;
    // Keeps the start and the direction and changes only the distance: a step from y 0 to y 50
    // with `rise` 80 is scaled by 1.6 and ends at y 80. Steps that do not move were skipped above,
    // as they have no direction.
    step.tweener.to = step.tweener.from + way * (rise / length);
  }
}

void FeedbackInformationControl::Describe(engine::ComponentRegistry& registry) {
  registry.Register<FeedbackInformationControl>(
      [](engine::ComponentDescriber<FeedbackInformationControl>& d) {
        // `duration` is not described here; it stays 0, which keeps the bubble's own timing, until
        // code sets it.
        d.Field("intervalTime", &FeedbackInformationControl::intervalTime)
            .Field("color", &FeedbackInformationControl::color)
            .Field("rise", &FeedbackInformationControl::rise);
      });
}

}  // namespace vt::ui
