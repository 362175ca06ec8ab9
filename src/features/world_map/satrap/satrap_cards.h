#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/callback.h"
#include "base/list.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "features/world_map/satrap/countdown_label.h"
#include "protocol/dungeon/dungeon_city.h"
#include "protocol/dungeon/world_map.h"
#include "state/general_mgr.h"
#include "ui/framework/screens/vt_ref_component_view.h"

namespace vt::engine {
class ComponentRegistry;
class Transform;
}  // namespace vt::engine

namespace vt::ui {
class ItemCellView;
class VTGeneralHalfImageItem;
}  // namespace vt::ui

namespace vt::world_map {

class SatrapNewView;
class WorldView;

// The list of the player's generals that slides in to appoint or change a satrap (component
// 6802704). Its host fills it; the list only hands on its cancel and confirm buttons.
class SatrapNewList : public ui::VTRefComponentView {
 public:
  static constexpr int kComponentId = 6802704;
  enum Element { CardGrid = 4, CardTemplate = 10 };
  enum Key { CancelKey = 105, ConfirmKey = 106 };

  Ref<SatrapNewView> satrapNewView;
  // The world view, when it hosts the list: its confirm and cancel go there.
  Ref<WorldView> worldViewParent;

  void _OnFunction(int keyEvent) override;
  static void Describe(engine::ComponentRegistry& registry);
};

// One general card of the satrap lists: the general's half-body card, whether he governs a city
// and which, and a report to the host when he governs the host's own city.
class SatrapGeneralItem : public core::VTRefBehaviour, public state::IGeneralUpdateListener {
 public:
  enum Element { GoverningMark = 8, GovernedCity = 9, CardMount = 100, CardButton = 1000 };
  enum Key { AppointKey = 1 };
  static constexpr int32_t kHalfCard = 100030000;
  static constexpr int32_t kGuideOffset = 500000;
  static constexpr float kCardScale = 0.8f;

  Callback<void(const std::string&)> OnShowDesc;
  Callback<void(Ptr<state::VTGeneralItem>, bool, engine::Transform*)> OnClickCard;

  // What a list's host hands each card it places: its two hooks and the city it shows.
  struct Host {
    Callback<void(const std::string&)> showDesc;
    Callback<void(Ptr<state::VTGeneralItem>, bool, engine::Transform*)> clickCard;
    Ptr<messages::WorldMapResponse> current;
  };
  // Takes the first of `pending` and shows him on a card made from `cardTemplate` under `grid`,
  // named by the count of generals still to place; null, with `pending` as it was, when the
  // template gives no card.
  static Ref<SatrapGeneralItem> PlaceFirst(core::IVTRefData& table, int grid, int cardTemplate,
                                           const Host& host,
                                           std::vector<Ptr<state::VTGeneralItem>>& pending);

  const Ptr<state::VTGeneralItem>& VTGeneralItem() const { return general; }
  void SetVTGeneralItem(Ptr<state::VTGeneralItem> value);
  const Ptr<messages::WorldMapResponse>& Current() const { return response; }
  void SetCurrent(Ptr<messages::WorldMapResponse> value) { response = std::move(value); }
  int32_t GeneralId() const;

  void UpdateData(int32_t pdi);
  void OnAppoint();
  void _OnFunction(int keyEvent) override;

  void UpdateGeneralAttribute(const std::any& val, const std::any& oldVal, int32_t key,
                              int32_t attributeType,
                              state::AttributeValueType attributeValueType) override;
  void UpdateItem(const Ptr<state::VTGeneralItem>&, int32_t, core::EUpdateType) override {}
  void UpdateItemList(const Map<int32_t, Ptr<state::VTGeneralItem>>&) override {}

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnDestroy() override;

 private:
  void OnHalfCardLoaded(Ref<ui::VTGeneralHalfImageItem> card);
  Ptr<messages::VTQ_GeneralResponse> Record() const;

  Ptr<state::VTGeneralItem> general;
  Ptr<messages::WorldMapResponse> response;
  Ref<ui::VTGeneralHalfImageItem> halfCard;
  bool loadingCard = false;
  bool registered = false;
};

// The panel of a city someone else holds: the player who occupies it (his power, slogan,
// generals, the goods he holds and the time left), or the robbers who hold it.
class SatrapAggressorItem : public core::VTRefBehaviour {
 public:
  enum Element {
    PowerLabel = 1,
    GeneralGrid = 3,
    SloganLabel = 4,
    LowPicture = 5,
    GoodsGrid = 7,
    CountDownLabel = 8,
    NameLabel = 9,
    GeneralTemplate = 10,
    CityPicture = 11,
    CityName = 13,
    CityLevel = 14,
    HighPicture = 15,
    GoodsTemplate = 20
  };
  static constexpr int32_t kPowerText = 3117;
  static constexpr int32_t kPictureSplit = 363;
  static constexpr int32_t kLevelText = 7017;

  void Init(const Ptr<messages::WorldMapResponse>& data, const std::string& slogan);
  void InitSecond(const Ptr<messages::WorldMapResponse>& data,
                  const Ptr<messages::VTQ_DungeonResponse>& dungeon);
  void SetCountDownTime(int32_t seconds);
  const List<Ptr<messages::VTQ_GeneralResponse>>& GeneralList() const { return generalList; }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;

 private:
  void ShowPower(const Ptr<messages::WorldMapResponse>& data);
  void ShowPicture(int32_t picture);
  void ShowCity(const Ptr<messages::WorldMapResponse>& data);

  std::vector<Ref<ui::ItemCellView>> itemData6s;
  std::vector<Ref<ui::VTGeneralHalfImageItem>> troopItems;
  std::vector<Ref<core::VTRefBehaviour>> robberPortraits;
  List<Ptr<messages::VTQ_GeneralResponse>> generalList;
  std::unique_ptr<CountdownLabel> countdown;
};

}  // namespace vt::world_map
