#pragma once

#include <any>
#include <cstdint>
#include <string>
#include <vector>

#include "app/events/event_param.h"
#include "app/events/game_event_const.h"
#include "base/callback.h"
#include "base/list.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "core/components/vt_ref_thrift_behaviour.h"
#include "features/clan_fight/controller/clan_fight_events.h"
#include "protocol/cross_server/cross_clan_fight.h"
#include "state/player_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/screens/vt_scene_viewer.h"
#include "ui/toolkit/controls/ui_toggle.h"

namespace vt::ui {
class ResourcePrefabControl;
}

namespace vt::cross_server {

// One league of a ranking's level menu: its label; a tap chooses it.
class CrossClanFightRankMenuItem : public core::VTRefBehaviour {
 public:
  enum Element { TextLabel = 1 };
  int32_t Level = 0;
  Callback<void(int32_t)> OnSelect;
  void SetText(const std::string& text);
  void _OnFunction(int keyEvent) override;
};

class CrossClanFightSeasonRankMenuItem final : public CrossClanFightRankMenuItem {};
class CrossClanFightPersonalRankMenuItem final : public CrossClanFightRankMenuItem {};

// The parts of a ranking entry both rankings show: the rank and its badge, the score and the
// rewards of the rank, loaded once per entry.
template <class Record>
class CrossClanFightRankItem : public core::VTRefThriftBehaviour<Record> {
 public:
  enum Element {
    NameLabel = 1,
    ClanLabel = 2,
    ScoreLabel = 3,
    RewardMount = 4,
    RankLabel = 5,
    RankBadge = 6,
    Portrait = 7
  };
  Ref<ui::ResourcePrefabControl> control;
  bool _controlLoading = false;

 protected:
  void ShowRank(int32_t rank, int32_t score,
                const List<Ptr<messages::VTQ_ResourceResponse>>& awards);
};

// A clan of the season ranking; a tap opens its king's information.
class CrossClanFightSeasonRankItem final : public CrossClanFightRankItem<messages::SeasonRanking> {
 public:
  void _OnFunction(int keyEvent) override;

 protected:
  void _OnInit() override;
};

// A player of the personal ranking; a tap opens his information.
class CrossClanFightPersonalRankItem final : public CrossClanFightRankItem<messages::FightRanking> {
 public:
  void _OnFunction(int keyEvent) override;

 protected:
  void _OnInit() override;
};

// A list of the cross-server clan fight by level (the rankings, the fight log): the level menu the
// server sends and the list of the chosen level, asked for level 1 first. An answer for a level
// the player has left is dropped.
template <class Item, class MenuItem, class Entry>
class CrossClanFightLevelListView : public ui::VTSceneViewerNoneResponse {
 public:
  enum Element {
    ScrollPanel = 10,
    ListParent = 11,
    MenuParent = 12,
    ItemTemplate = 100,
    MenuTemplate = 200,
    CloseButton = 900
  };
  enum Key { CloseKey = 900 };
  struct MenuData {
    int32_t level = 0;
    std::string text;
  };

  std::vector<Ref<MenuItem>> menus;
  std::vector<Ref<Item>> items;
  const List<Ptr<Entry>> empty = List<Ptr<Entry>>::Make();
  int32_t selectionLevel = 1;

  // Hears the level menu on `menuEvent` and the chosen level's list on `listEvent`.
  CrossClanFightLevelListView(int menuEvent, int listEvent)
      : menuEvent_(menuEvent), listEvent_(listEvent) {}

  Ptr<app::OutEventParam> OnUpdateMenu(const Ptr<app::InputEventParam>& param);
  // The list of a level, dropped unless it is the level chosen.
  virtual Ptr<app::OutEventParam> OnUpdateList(const Ptr<app::InputEventParam>& param) = 0;
  void OnSelectLevel(int32_t level);
  void UpdateList(const List<Ptr<Entry>>& entries);
  void _OnFunction(int keyEvent) override;

 protected:
  // Starts hearing both events and asks for level 1.
  void _OnStart() override;
  void _OnDestroy() override;
  virtual void Ask(int32_t level) = 0;
  // Whether choosing the level already shown asks again.
  virtual bool AsksAgainForTheShownLevel() const = 0;

 private:
  void Listen(bool listen) {
    clan_fight::ListenToEvents<CrossClanFightLevelListView>(
        *this,
        {{menuEvent_, &CrossClanFightLevelListView::OnUpdateMenu},
         {listEvent_, &CrossClanFightLevelListView::OnUpdateList}},
        listen);
  }

  int menuEvent_;
  int listEvent_;
};

template <class Item, class MenuItem, class Entry>
inline void CrossClanFightLevelListView<Item, MenuItem, Entry>::_OnStart() {
  VTSceneViewerNoneResponse::_OnStart();
  Listen(true);
  selectionLevel = 1;
  Ask(selectionLevel);
}

template <class Item, class MenuItem, class Entry>
inline void CrossClanFightLevelListView<Item, MenuItem, Entry>::_OnDestroy() {
  Listen(false);
  VTSceneViewerNoneResponse::_OnDestroy();
}

template <class Item, class MenuItem, class Entry>
inline Ptr<app::OutEventParam> CrossClanFightLevelListView<Item, MenuItem, Entry>::OnUpdateMenu(
    const Ptr<app::InputEventParam>& param) {
  auto levels = param ? param->GetParam<Map<int32_t, protocol::String>>(0) : nullptr;
  List<MenuData> data = List<MenuData>::Make();
  if (levels) {
    for (const auto& [level, text] : levels) data.Add(MenuData{level, text.Str()});
  }
  ui::VTRefDataExtension::UpdateListRef<MenuItem, MenuData>(
      *this, MenuParent, MenuTemplate, menus, data, [this](MenuItem& item, const MenuData& entry) {
        item.Level = entry.level;
        item.SetText(entry.text);
        item.OnSelect = Bind(this, &CrossClanFightLevelListView::OnSelectLevel);
        // The level shown stands chosen among the level tabs; a tap then moves the choice.
        if (Ref<ui::UIToggle> tab = item.Object().template GetComponent<ui::UIToggle>())
          tab->Set(entry.level == selectionLevel, false);
      });
  if (Ref<core::IVTRefData> table = this->RefData()) {
    ui::VTRefDataExtension::Reposition(*table, MenuParent);
  }
  return nullptr;
}

template <class Item, class MenuItem, class Entry>
inline void CrossClanFightLevelListView<Item, MenuItem, Entry>::UpdateList(
    const List<Ptr<Entry>>& entries) {
  if (!entries) return;
  ui::VTRefDataExtension::UpdateListRef<Item, Ptr<Entry>>(
      *this, ListParent, ItemTemplate, items, entries,
      [](Item& item, const Ptr<Entry>& entry) { item.SetVTThriftData(entry); });
  Ref<core::IVTRefData> table = this->RefData();
  if (!table) return;
  ui::VTRefDataExtension::Reposition(*table, ListParent);
  if (table->Exist(ScrollPanel))
    ui::VTRefDataExtension::RepositionUIPanel(*table, ScrollPanel, false);
}

template <class Item, class MenuItem, class Entry>
inline void CrossClanFightLevelListView<Item, MenuItem, Entry>::OnSelectLevel(int32_t level) {
  if (level == selectionLevel && !AsksAgainForTheShownLevel()) return;
  selectionLevel = level;
  Ask(level);
  UpdateList(empty);
}

template <class Item, class MenuItem, class Entry>
inline void CrossClanFightLevelListView<Item, MenuItem, Entry>::_OnFunction(int keyEvent) {
  switch (keyEvent) {
    case CloseKey: return this->OnBack();
    default: break;
  }
}

// The season ranking of the clans by league (scene 68205).
class CrossClanFightSeasonRankView final
    : public CrossClanFightLevelListView<
          CrossClanFightSeasonRankItem, CrossClanFightSeasonRankMenuItem, messages::SeasonRanking> {
 public:
  static constexpr int kSceneId = 68205;
  CrossClanFightSeasonRankView()
      : CrossClanFightLevelListView(app::GameEventConst::CrossClanFight_League_MENU,
                                    app::GameEventConst::CrossClanFight_League_LIST) {}
  Ptr<app::OutEventParam> OnUpdateList(const Ptr<app::InputEventParam>& param) override;
  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void Ask(int32_t level) override;
  bool AsksAgainForTheShownLevel() const override { return false; }
};

// The personal ranking of the players by kind (scene 68206).
class CrossClanFightPersonalRankView final
    : public CrossClanFightLevelListView<CrossClanFightPersonalRankItem,
                                         CrossClanFightPersonalRankMenuItem,
                                         messages::FightRanking> {
 public:
  static constexpr int kSceneId = 68206;
  CrossClanFightPersonalRankView()
      : CrossClanFightLevelListView(app::GameEventConst::CrossClanFight_KillRank_MENU,
                                    app::GameEventConst::CrossClanFight_KillRank_LIST) {}
  Ptr<app::OutEventParam> OnUpdateList(const Ptr<app::InputEventParam>& param) override;
  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void Ask(int32_t level) override;
  bool AsksAgainForTheShownLevel() const override { return true; }
};

// The level menu entries of the two rankings.
using SeasonRankMenuData = CrossClanFightSeasonRankView::MenuData;
using PersonalRankMenuData = CrossClanFightPersonalRankView::MenuData;

// A label outside the fight that counts down, once a second, to the start of the cross-server
// clan fight that player attribute 188 announces.
class PlayerAttributeCrossClanCDTime : public core::VTRefBehaviour,
                                       public state::IPlayerUpdateListener {
 public:
  enum Element { TimeLabel = 1 };
  state::PlayerAttribute attribute = state::PlayerAttribute::crossClanFightBeginTime;
  bool enableFunc = false;
  int32_t seconds = 0;

  void UpdatePlayerAttribute(const std::any& value, state::PlayerAttribute attributeType,
                             state::AttributeValueType valueType) override;
  void OnUpdateCDTime();

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnStart() override;
  void _OnEable() override;
  void _OnDestroy() override;
};

}  // namespace vt::cross_server
