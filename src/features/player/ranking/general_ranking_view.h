#pragma once

#include <cstdint>
#include <vector>

#include "base/callback.h"
#include "core/components/vt_ref_behaviour.h"
#include "protocol/general/ranking_and_swap.h"
#include "ui/framework/components/ranking/ranking_item.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class ItemCellView;
}

namespace vt::player {

// One category button of the general ranking: its name and, while the category runs, the time
// left to its end, counted down each second.
class GeneralRankingTypeItem : public core::VTRefBehaviour {
 public:
  enum Element { NameLabel = 1, Button = 2, TimeLabel = 3 };
  static constexpr int kEndedText = 6102;
  static constexpr const char* kTickMethod = "TimeTick";

  Ptr<messages::GeneralRankingType> Response;
  Callback<void(Ref<GeneralRankingTypeItem>)> OnItemClick;
  int32_t _timeTick = 0;

  void Init(const Ptr<messages::GeneralRankingType>& type);
  // Presses the button from code, as a click does.
  void OnSelection();
  void OnFunction();
  void _OnFunction(int) override { OnFunction(); }
  // One second of the countdown: shows the time left, then counts it down; below 1 the end text
  // takes its place in the same run, so the last second is never shown.
  void TimeTick();

  static void Describe(engine::ComponentRegistry& registry);
};

// One ranked player of the general ranking: portrait, place, medal, the two parts of the
// description, the change since the last ranking and the category's reward cells.
class GeneralRankingItem : public core::VTRefBehaviour {
 public:
  enum Element {
    NameLabel = 1,
    MedalSprite = 2,
    RankLabel = 3,
    FirstPart = 4,
    Portrait = 5,
    Extra = 6,
    RewardGrid = 10,
    SecondPart = 11
  };
  static constexpr float kCellScale = 0.64f;

  Callback<void(Ref<GeneralRankingItem>)> OnItemClick;
  Ptr<messages::GeneralPlayerRanking> Response;
  ui::RankingRules::Colours colours;
  std::vector<Ref<ui::ItemCellView>> itemData6s;

  void Init(const Ptr<messages::GeneralPlayerRanking>& row);
  void OnFunction();
  void _OnFunction(int) override { OnFunction(); }
};

// The general ranking: the categories the server names, with their countdowns, and the chosen
// category's players in seven recycled rows. Every change of category asks the server again.
class GeneralRankingView : public ui::VTSceneViewer<messages::VTQ_GeneralRankingResponse> {
 public:
  static constexpr int kSceneId = 60206;
  enum Element {
    EmptyHint = 5,
    TypeTemplate = 9,
    TypeParent = 10,
    RowList = 20,
    FirstRow = 100,
    LastRow = 106,
    RowScroll = 200,
    CloseButton = 900
  };
  enum Key { CloseKey = 900 };
  enum Answer : int8_t { Categories = 0, OneCategory = 1 };
  enum Ask : int8_t { AskCategories = 0, AskCategory = 1 };
  static constexpr int kSortFrames = 5;

  std::vector<Ref<GeneralRankingTypeItem>> typeItems;
  Ref<GeneralRankingTypeItem> currentItem;

  void TypeButtonClick(Ref<GeneralRankingTypeItem> item);
  void InitList();
  void ReadyClear();
  void RankItemClick(Ref<GeneralRankingItem> row);
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnStart() override;
  void _OnInit() override;

 private:
  void FillRow(GeneralRankingItem& row, int index);
};

}  // namespace vt::player
