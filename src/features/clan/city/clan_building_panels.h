#pragma once

#include <cstdint>
#include <vector>

#include "base/callback.h"
#include "base/list.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "protocol/clan/clan_building.h"
#include "protocol/session/ranking.h"
#include "ui/framework/screens/vt_ref_component_view.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::clan {

class ClanBuildingItem;
class ClanCityConstructView;
class ClanTextLine;

// Plays the panel's timeline `id` and then `then`; a panel without that timeline goes on at once.
void PlayPanelAnimation(core::IVTRefData& table, int id, bool unscaled, Callback<void()> then);

// A building's detail (component 68136 under the city screen): its level, picture, build
// progress, deliveries, status and description, and the button that starts a troop transport.
class ClanBuildingDetailPanel : public ui::VTRefComponentView {
 public:
  enum Element {
    TitleLabel = 1,
    Picture = 2,
    ProgressSlider = 3,
    ProgressLabel = 4,
    DeliveriesLabel = 5,
    StatusLabel = 6,
    DescScroll = 10,
    DescGrid = 20,
    DescTemplate = 100,
    IconSprite = 200,
    ShownLines = 300,
    TransportButton = 50,
    OpenAnimation = 1000,
    CloseAnimation = 1001,
    HelpAnimation = 1002
  };
  enum Key { TransportKey = 1, HideKey = 2, HelpKey = 3 };
  static constexpr int kStatusTexts = 22836;
  static constexpr int8_t kTransportReq = 1;
  static constexpr float kScrollStrength = 6.0f;

  int32_t _point = 0;
  Ptr<messages::ClanBuilding> _clanBuilding;
  std::vector<Ref<ClanTextLine>> addDescs;
  Ref<ClanCityConstructView> parentView;

  void Init(Ref<ClanBuildingItem> item);
  void Hide();
  void Help();
  void Transport();
  void OnClickItem();
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnEable() override;

 private:
  void Close(bool clearCurrent);
};

// One row of the city's contribution ranking: name, contribution, medal, rank and reward mark.
class ClanBuildingRankItem : public core::VTRefBehaviour {
 public:
  enum Element { NameLabel = 1, ValueLabel = 2, Medal = 3, RankLabel = 4, RewardMark = 5 };
  enum Key { InfoKey = 0, RewardKey = 1 };
  static constexpr int kMedalDict = 100030;
  static constexpr int kMedalRanks = 3;

  const Ptr<messages::TopPlayerResponse>& TopPlayerResponse() const { return response; }
  void Init(const Ptr<messages::TopPlayerResponse>& record);
  void OnFunction(int keyCode);
  void _OnFunction(int keyEvent) override { OnFunction(keyEvent); }

  static void Describe(engine::ComponentRegistry& registry);

 private:
  Ptr<messages::TopPlayerResponse> response;
};

// The city's contribution ranking (component 68137): the first ten and the player's own row.
class ClanBuildingRankListPanel : public ui::VTRefComponentView {
 public:
  enum Element {
    RankList = 1,
    OwnRow = 2,
    RowTemplate = 10,
    OpenAnimation = 1000,
    CloseAnimation = 1001
  };
  enum Key { CloseKey = 900 };
  static constexpr int32_t kShownRanks = 10;

  std::vector<Ref<ClanBuildingRankItem>> clanBuildingRankItems;

  void Init(const List<Ptr<messages::TopPlayerResponse>>& tops);
  void OnClose();
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnEable() override;
};

}  // namespace vt::clan
