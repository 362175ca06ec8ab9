#pragma once

#include <cstdint>
#include <vector>

#include "app/screens/scene_ids.h"
#include "core/components/vt_ref_behaviour.h"
#include "core/components/vt_ref_thrift_behaviour.h"
#include "protocol/clan/clan_fight_event.h"
#include "protocol/clan/clan_fight_forces.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::app {
class InputEventParam;
class OutEventParam;
}  // namespace vt::app

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::clan {

// The war's major events (scene 68128): the latest as the headline, the earlier ones listed
// below it, scrolled to the end so that the newest of them are in view.
class ClanMajorEventsView : public ui::VTSceneViewer<messages::VTQ_ClanFightNewResponse> {
 public:
  static constexpr int kSceneId = app::SceneIds::kClanMajorEvents;
  enum Element { ListParent = 1, Headline = 5, EntryTemplate = 6, CloseButton = 900 };
  enum EntryPart { TitleLabel = 1, TextLabel = 2 };
  enum Key { CloseKey = 900 };
  static constexpr int8_t kMajorEventsAnswer = 8;
  static constexpr float kSettleDelay = 0.1f;
  static constexpr int kSettleFrames = 3;

  std::vector<Ref<core::IVTRefData>> contents;

  // Writes a "title#text" entry into `entry`: the text alone when it has no "#".
  static void FillEntry(core::IVTRefData& entry, const std::string& content);
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;

 private:
  void ScrollToEnd();
};

class ClanFightEventListView;

// One timed event of the war: its name, text, point and countdown; a click goes to its point.
class ClanFightEventItemView : public core::VTRefThriftBehaviour<messages::ClanFightEventResponse> {
 public:
  enum Element {
    NameLabel = 1,
    CountdownLabel = 2,
    DescLabel = 3,
    PointIcon = 4,
    EndedMark = 5,
    PointName = 6,
    PointPlate = 7,
  };
  enum Key { GotoKey = 1 };
  static constexpr int kRelationColours = 70005;

  Ref<ClanFightEventListView> Parent;
  int32_t cdTime = 0;

  void Tick();
  void _OnFunction(int keyEvent) override;

 protected:
  void _OnStart() override;
  void _OnInit() override;
  void _OnDestroy() override;

 private:
  void Refresh();
};

// The war's timed events (scene 68127), soonest first, each counting down on its own.
class ClanFightEventListView : public ui::VTSceneViewerNoneResponse {
 public:
  static constexpr int kSceneId = app::SceneIds::kClanFightEventList;
  enum Element { ListParent = 1, EmptyNote = 2, CellTemplate = 100, CloseButton = 900 };
  enum Key { CloseKey = 900 };
  static constexpr int8_t kEventsReq = 9;

  std::vector<Ref<ClanFightEventItemView>> items;

  void _OnFunction(int keyEvent) override;
  // The events in the list's order: by time left, then by id.
  static std::vector<Ptr<messages::ClanFightEventResponse>> Sorted(
      const Map<int32_t, Ptr<messages::ClanFightEventResponse>>& events);

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnStart() override;
  void _OnDestroy() override;

 private:
  Ptr<app::OutEventParam> OnRebuild(const Ptr<app::InputEventParam>& param);
  Ptr<app::OutEventParam> OnEvent(const Ptr<app::InputEventParam>& param);
};

}  // namespace vt::clan
