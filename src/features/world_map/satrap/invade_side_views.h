#pragma once

#include <cstdint>
#include <vector>

#include "base/disposable.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "protocol/dungeon/world_map.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}
namespace vt::ui {
class ItemCellView;
class VTRefData;
}  // namespace vt::ui

namespace vt::world_map {

// The wait between two invasion periods (scene 6802602): the time until the next period opens,
// counted down once a second. The invasion map opens it when a period ends or when the player
// asks for a target outside one.
class InvadeOverView final : public ui::VTSceneViewer<messages::VTQ_WorldMapResponse> {
 public:
  static constexpr int kSceneId = 6802602;
  enum Element { WaitLabel = 1 };
  enum Key { CloseKey = 900 };
  static constexpr int kWaitText = 22799;
  static constexpr int32_t kNoCount = -1;

  // Restarts the countdown from `seconds`; kNoCount only stops it.
  void SetCountDownTime(int32_t seconds);
  void Init(int32_t seconds) { SetCountDownTime(seconds); }
  int32_t Remaining() const { return countDownTime; }
  bool Counting() const { return static_cast<bool>(tick); }

  void _OnFunction(int keyEvent) override;
  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override {}

 private:
  void TickTime();

  int32_t countDownTime = 0;
  DisposablePtr tick;
};

// The player's invasion records (scene 6802601): the spoils of his invasions and a log of what
// happened, one line a row. Only the records reply is shown; the other world-map replies that
// reach it while it is open leave it as it is.
class InvadeRecordView final : public ui::VTSceneViewer<messages::VTQ_WorldMapResponse> {
 public:
  static constexpr int kSceneId = 6802601;
  static constexpr int8_t kRecordsReply = 16;
  enum Element {
    SpoilsGrid = 1,
    LogGrid = 3,
    LogScroll = 4,
    EmptyLog = 5,
    LogTemplate = 7,
    SpoilTemplate = 60
  };
  enum Key { CloseKey = 900 };
  enum RowElement { LogText = 1 };

  const Ptr<messages::VTQ_WorldMapResponse>& Shown() const { return shown; }
  const std::vector<Ref<ui::ItemCellView>>& SpoilCells() const { return spoils; }
  const std::vector<Ref<ui::VTRefData>>& LogRows() const { return rows; }

  void _OnFunction(int keyEvent) override;
  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;

 private:
  Ptr<messages::VTQ_WorldMapResponse> shown;
  std::vector<Ref<ui::ItemCellView>> spoils;
  std::vector<Ref<ui::VTRefData>> rows;
};

}  // namespace vt::world_map
