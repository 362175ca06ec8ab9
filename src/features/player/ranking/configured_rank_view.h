#pragma once

#include <cstdint>
#include <vector>

#include "base/callback.h"
#include "core/components/vt_ref_thrift_behaviour.h"
#include "features/player/player_services.h"
#include "protocol/session/ranking.h"
#include "ui/framework/components/ranking/ranking_item.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class ResourcePrefabControl;
}

namespace vt::player {

class RankingTypeItem;
class RankingWorshipView;

// One row of the configured ranking screen: the ranking row's name, medal, place, portrait,
// change and titles, the opener's extra columns and the row's reward cells.
class ConfiguredRankItem : public core::VTRefThriftBehaviour<messages::TopPlayerResponse> {
 public:
  enum Element {
    NameLabel = 1,
    MedalSprite = 2,
    RankLabel = 3,
    Portrait = 5,
    Extra = 6,
    RewardMount = 20
  };

  Callback<void(Ref<ConfiguredRankItem>)> OnItemClick;
  decltype(ConfiguredRankViewHooks::OnSetExtraValue) OnSetTopValue;
  ui::RankingRules::Colours colours;
  Ref<ui::ResourcePrefabControl> control;
  bool isLoad = false;

  void OnFunction();
  void _OnFunction(int) override { OnFunction(); }

 protected:
  void _OnInit() override;

 private:
  void OnRewardsLoaded(const Ref<ui::ResourcePrefabControl>& cells);
};

// The ranking screen other features configure (scene 68117): the types with their rows, or one
// ranking alone, the own row pinned outside the list, and what the opener's hooks ask for, title
// and show in a row's extra columns. The worship view sits inside it.
class ConfiguredRankView : public ui::VTSceneViewer<messages::TopResponse>,
                           public IConfiguredRankView {
 public:
  static constexpr int kSceneId = ConfiguredRankViewHooks::kSceneId;
  static constexpr int kTypeComponent = 6020301;
  static constexpr int kWorshipComponent = 60204;
  enum Element {
    FirstHeader = 1,
    TypeValueHeader = 3,
    LastHeader = 9,
    TypeParent = 10,
    RowList = 20,
    EmptyHint = 21,
    TitleLabel = 30,
    FirstRow = 100,
    LastRow = 106,
    RowScroll = 200,
    OwnRow = 300,
    WorshipMount = 999,
    CloseButton = 900
  };
  enum Key { CloseKey = 900 };
  enum Answer : int8_t { TypesAndWorship = 0, OneRanking = 1 };

  decltype(ConfiguredRankViewHooks::OnRequest) OnRequest;
  decltype(ConfiguredRankViewHooks::OnTitle) OnTitle;
  decltype(ConfiguredRankViewHooks::OnRankTitle) OnRankTitle;
  decltype(ConfiguredRankViewHooks::OnSetExtraValue) OnSetExtraValue;
  std::vector<Ref<RankingTypeItem>> typeItems;
  Ref<RankingWorshipView> worshipView;
  Ref<RankingTypeItem> currentItem;

  void SetHooks(ConfiguredRankViewHooks hooks) override;
  void TypeButtonClick(Ref<RankingTypeItem> item);
  void InitList();
  void InitSingleList(const Ptr<messages::TopTypeResponse>& type);
  void ReadyClear();
  void RankItemClick(Ref<ConfiguredRankItem> row);
  void OpenWorshipView();
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnStart() override;
  void _OnInit() override;

 private:
  void Fill(const Ptr<messages::TopTypeResponse>& type);
  void BindRow(ConfiguredRankItem& row, const Ptr<messages::TopPlayerResponse>& record);
  void OnWorshipLoaded(Ref<engine::SceneObject> part);
  bool choosingFromAnswer_ = false;
  bool worshipLoading_ = false;
  // The rows the list's fill callback reads: the chosen type's, or the single ranking's.
  Ptr<messages::TopTypeResponse> shown_;
};

}  // namespace vt::player
