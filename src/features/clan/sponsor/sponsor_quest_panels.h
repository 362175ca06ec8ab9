#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/callback.h"
#include "base/list.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "core/components/vt_ref_thrift_behaviour.h"
#include "features/clan/sponsor/sponsor_panel.h"
#include "protocol/activity/quest.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class ItemCellView;
}

namespace vt::clan {

// A quest's progress from the server, "reached/target"; a part that is no number reads 0, and a
// progress without '/' has no target.
std::pair<int32_t, int32_t> QuestProgress(std::string_view progress);

using QuestList = List<Ptr<messages::ActivityQuestMsgResponse>>;

// Runs a quest's goal command from the server, keeping only its steps that open a scene and
// hand that scene its extra id: the rest (requests, scripts, taps) is not the server's to run.
void RunQuestGoal(const std::string& find);
// Copies into `kept` the fields of a quest update that are set in `update`.
void UpdateQuest(messages::ActivityQuestMsgResponse& kept,
                 const messages::ActivityQuestMsgResponse& update);

// A quest of a forces: its name, description and rewards; a click looks for where the first
// reward comes from.
class SponsorPlainQuestItem
    : public core::VTRefThriftBehaviour<messages::ActivityQuestMsgResponse> {
 public:
  enum Element {
    NameLabel = 1,
    DescLabel = 2,
    RewardGrid = 6,
    Picture = 10,
    PictureId = 11,
    RewardCell = 13
  };
  enum Key { FindKey = 1 };

  std::vector<Ref<ui::ItemCellView>> items;

  void _OnFunction(int keyEvent) override;
  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;
};

// A quest with progress: its bar and figures, icon, rewards, background and the button of its
// state (go, claim, claimed). Claiming waits for the server; going runs the quest's goal.
class SponsorProgressQuestItem
    : public core::VTRefThriftBehaviour<messages::ActivityQuestMsgResponse> {
 public:
  enum Element {
    NameLabel = 1,
    DescLabel = 2,
    ProgressSlider = 3,
    ProgressLabel = 4,
    IconSprite = 5,
    RewardGrid = 6,
    GoButton = 7,
    ClaimButton = 8,
    DoneButton = 9,
    Background = 10,
    PictureId = 11,
    BackSprite = 12,
    RewardCell = 13
  };
  enum Key { GoKey = 1, ClaimKey = 2 };
  enum State : int8_t { Claimable = 1, Running = 2, Claimed = 3 };
  static constexpr int kNotDoneText = 22774;
  static constexpr int kGoText = 6323;
  static constexpr int kClaimText = 6324;
  static constexpr int kDoneText = 6325;
  static constexpr int kGoSprite = 6326;
  static constexpr int kClaimSprite = 6327;

  Callback<void(Ref<SponsorProgressQuestItem>)> OnGetAward;
  int32_t _curMin = 0;
  int32_t _curMax = 0;
  std::vector<Ref<ui::ItemCellView>> items;

  void RefreshState();
  void PlayAnimation(Callback<void()> callback);
  void _OnFunction(int keyEvent) override;
  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;
};

// The quests of a forces (element 6812998 of the sponsorship): asked for when the tab is shown.
class SponsorPlainQuestPanel : public core::VTRefBehaviour, public IPanleInterface {
 public:
  static constexpr int32_t kElementId = 6812998;
  enum Element { RowGrid = 2, RowTemplate = 1 };
  // The panel's request type is a value of its template.
  enum Value { RequestType = 100 };

  Ptr<ShowEventData> _data;
  int32_t _requestNetId = 0;
  std::vector<Ref<SponsorPlainQuestItem>> plainQuestItems;
  QuestList _quests = QuestList::Make();

  void Init(const Ptr<ShowEventData>& data) override;
  void Refresh() override {}
  void OnIntTime(int32_t) override {}
  void AdditionalArg(const std::vector<int32_t>&) {}
  engine::SceneObject& GObject() override { return Object(); }
  void FillItemData(const QuestList& quests);
  void RequestInit(const QuestList& quests);

  static void Describe(engine::ComponentRegistry& registry);
};

// The quests with progress of a forces (element 6812999): asked for when the tab is shown; a
// claimed quest flies to the end of the list once the server confirms it.
class SponsorProgressQuestPanel : public core::VTRefBehaviour, public IPanleInterface {
 public:
  static constexpr int32_t kElementId = 6812999;
  enum Element { RowGrid = 2, RowTemplate = 1 };
  enum Value { RequestType = 100 };
  static constexpr int8_t kClaimReq = 11;
  static constexpr int kRebuildFrames = 5;

  Ptr<ShowEventData> _data;
  int32_t _requestNetId = 0;
  std::vector<Ref<SponsorProgressQuestItem>> progressQuestItems;
  Ref<SponsorProgressQuestItem> _currentGet;
  QuestList _quests = QuestList::Make();

  void Init(const Ptr<ShowEventData>& data) override;
  void Refresh() override {}
  void OnIntTime(int32_t) override {}
  void AdditionalArg(const std::vector<int32_t>&) {}
  engine::SceneObject& GObject() override { return Object(); }
  void FillItemData(const QuestList& quests);
  void RequestInit(const QuestList& quests);
  void UpdateData(const QuestList& updates);
  void AddQuest(QuestList& updates);

  static void Describe(engine::ComponentRegistry& registry);

 private:
  void OnClaim(Ref<SponsorProgressQuestItem> row);
  void OnClaimed(Ref<SponsorProgressQuestItem> row, QuestList rest);
  void Rebuild() { FillItemData(_quests); }
};

}  // namespace vt::clan
