#pragma once

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "net/request_factory.h"
#include "protocol/message_ids.h"
#include "protocol/session/push_and_cooldown.h"
#include "support/screen_test.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/screens/vt_scene_viewer_forms.h"
#include "ui/toolkit/controls/ui_toggle.h"

namespace vt::ui::testing {

// Element ids, keys and ids of the test screens.
enum Element { TimerName = 200, TimerLeft = 201, RefreshButton = 300, CloseButton = 900 };
enum Key { RefreshKey = 100, CloseKey = 900 };
constexpr int kTimerScene = 69001;
constexpr int16_t kCooldownResponse = static_cast<int16_t>(messages::ResponseId::CDTime);
constexpr int16_t kCooldownRequest = static_cast<int16_t>(messages::RequestId::CDTime);

// A small screen as a feature would write it: shows a cool-down timer, asks for a fresh one and
// closes by its keys.
class TimerView : public VTSceneViewer<messages::CDTimeResponse> {
 public:
  std::vector<int> keys;
  int inits = 0;
  int destroyed = 0;

  void _OnFunction(int keyEvent) override {
    keys.push_back(keyEvent);
    switch (keyEvent) {
      case RefreshKey: return net::RequestFactory::SendCDTimeRequest(1, 7);
      case CloseKey: return OnBack();
      default: return;
    }
  }

 protected:
  void _OnInit() override {
    ++inits;
    Ref<core::IVTRefData> table = RefData();
    if (!table || !VTThriftData()) return;
    VTRefDataExtension::SetText(*table, TimerName, VTThriftData()->Name().Str());
    VTRefDataExtension::SetTextFormat(*table, TimerLeft, "{0}s", VTThriftData()->CdTime());
  }
};

constexpr int kTabPrefab = 777;

// A loader of UI components that makes each by a recipe and answers when the test says, in the
// order it chooses; a resource without a recipe fails.
class FakeLoader final : public core::IResourceLoader {
 public:
  explicit FakeLoader(engine::Scene& scene) : scene_(scene) {}
  void Load(const Request& request, Callback<void(core::PoolUnitResult)> onLoaded) override {
    pending.push_back({request, std::move(onLoaded)});
  }
  // Answers the waiting requests, the last asked first when `reverse`.
  void Answer(bool reverse = false) {
    std::vector<Pending> now = std::move(pending);
    pending.clear();
    if (reverse) std::reverse(now.begin(), now.end());
    for (Pending& p : now) {
      core::PoolUnitResult result;
      if (p.request.id == kTabPrefab || made.contains(p.request.id)) {
        result.object = scene_.CreateObject("component " + std::to_string(p.request.id),
                                            p.request.parent.Get());
        if (p.request.id == kTabPrefab) {
          result.object->AddComponent<UIToggle>();
          result.object->AddComponent<VTUIEventTrigger>();
        }
      } else {
        result.error = true;
      }
      if (p.onLoaded) p.onLoaded(result);
    }
  }
  std::set<int> made;
  struct Pending {
    Request request;
    Callback<void(core::PoolUnitResult)> onLoaded;
  };
  std::vector<Pending> pending;

 private:
  engine::Scene& scene_;
};

inline void BuildTimerView(vt::testing::ScreenBuilder& b) {
  b.Label(TimerName, "", {0, 100});
  b.Label(TimerLeft, "", {0, 50});
  b.Button(RefreshButton, RefreshKey, {-200, -200});
  b.Button(CloseButton, CloseKey, {200, -200}, {60, 60});
}

inline Ptr<data::ScenePrefabItem> TimerRow() {
  auto row = MakePtr<data::ScenePrefabItem>();
  row->SetId(kTimerScene);
  List<int16_t> responses = List<int16_t>::Make();
  responses.Add(kCooldownResponse);
  row->SetResponseTypes(responses);
  return row;
}

inline Ptr<messages::CDTimeResponse> Cooldown(std::string name, int seconds) {
  auto message = MakePtr<messages::CDTimeResponse>();
  message->SetName(std::move(name));
  message->SetCdTime(seconds);
  return message;
}

}  // namespace vt::ui::testing
