#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "base/callback.h"
#include "core/components/vt_ref_behaviour.h"
#include "protocol/session/ranking.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class PlayerModellingItem;
class RankingItem;
}  // namespace vt::ui

namespace vt::player {

// One ranking type's button of a ranking screen.
class RankingTypeItem : public core::VTRefBehaviour {
 public:
  enum Element { NameLabel = 1, Button = 2 };

  Ptr<messages::TopTypeResponse> Response;
  Callback<void(Ref<RankingTypeItem>)> OnItemClick;

  void Init(const Ptr<messages::TopTypeResponse>& type);
  // Takes a newer record of the type and chooses it again.
  void UpdateData(const Ptr<messages::TopTypeResponse>& type);
  // Presses the button from code, as a click does.
  void OnSelection();
  void OnFunction();
  void _OnFunction(int) override { OnFunction(); }
};

// A leader the player may worship: the leader's model, name, fight power and worship count.
class WorshipItem : public core::VTRefBehaviour {
 public:
  enum Element {
    WorshipButton = 1,
    ModelMount = 2,
    NameLabel = 3,
    PowerLabel = 4,
    TitleLabel = 5,
    CountLabel = 6
  };
  enum Key { WorshipKey = 100, CardKey = 101 };
  static constexpr int8_t kWorship = 100;
  enum Attribute {
    TotalFighting = 105,
    PlayerImage = 106,
    MountImage = 107,
    Banner = 108,
    Buffs = 124
  };

  Ptr<messages::TopWorshipResponse> Response;

  WorshipItem();
  ~WorshipItem() override;
  void Init(const Ptr<messages::TopWorshipResponse>& entry);
  void UpdateData(const Ptr<messages::TopWorshipResponse>& entry);
  void LoadPlayerModel();
  void OnFunction(int code);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }
  // The leader's figure once it has come, else null.
  Ref<engine::SceneObject> Model() const;

 protected:
  void Update() override;

 private:
  std::unique_ptr<ui::PlayerModellingItem> host;
};

// The leaders to worship, over the ranking screen (scene 60204) or inside the second one.
class RankingWorshipView : public ui::VTSceneViewerNoneResponse {
 public:
  static constexpr int kSceneId = 60204;
  static constexpr int kItemComponent = 6020401;
  enum Element { CloseButton = 900 };
  enum Key { CloseKey = 900 };

  std::vector<Ref<WorshipItem>> wItems;

  // Slot k (element k from 1) takes entry k - 1 while the slot exists.
  void Init(const List<Ptr<messages::TopWorshipResponse>>& entries);
  void OnBack() override;
  void _OnFunction(int keyEvent) override;

 private:
  void ClearItems();
};

// The server's rankings: a button per ranking type and, for the chosen type, its players in a
// recycled list of seven rows; leaders not yet worshipped open the worship view by themselves.
class RankingView : public ui::VTSceneViewer<messages::TopResponse> {
 public:
  static constexpr int kSceneId = 60203;
  static constexpr int kTypeComponent = 6020301;
  enum Element {
    HeaderLabel = 3,
    EmptyHint = 5,
    TypeParent = 10,
    RowList = 20,
    FirstRow = 100,
    LastRow = 106,
    RowScroll = 200,
    CloseButton = 900
  };
  enum Key { CloseKey = 900 };
  enum Answer : int8_t { TypesAndWorship = 0, OneRanking = 1 };
  static constexpr int8_t kOpening = 0;

  std::vector<Ref<RankingTypeItem>> typeItems;
  Ref<RankingTypeItem> currentItem;

  void TypeButtonClick(Ref<RankingTypeItem> item);
  void InitList();
  void ReadyClear();
  void RankItemClick(Ref<ui::RankingItem> row);
  void OpenWorshipView();
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void _OnStart() override;
  void _OnInit() override;

 private:
  void ChooseType(Ref<RankingTypeItem> item, bool fromAnswer);
  void FillRow(ui::RankingItem& row, int index);
  bool choosingFromAnswer_ = false;
  // The worship view this screen opened, while it is open or on its way: a later answer that
  // still names a leader to worship leaves it as it is rather than opening it over itself.
  Ref<RankingWorshipView> worshipView_;
  bool worshipOpening_ = false;
};

}  // namespace vt::player
