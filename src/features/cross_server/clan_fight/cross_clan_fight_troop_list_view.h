#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "base/callback.h"
#include "base/list.h"
#include "base/map.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "protocol/cross_server/cross_clan_fight.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::cross_server {

class CrossClanFightTroopItem;

using CrossTroop = Ptr<messages::TroopsResponse>;

// What an opener of the troop selector hands it.
struct CrossClanFightTroopSelectorSettings {
  Callback<void(CrossTroop)> onToggle;
  Callback<void(List<CrossTroop>, int32_t)> onToggles;
  Callback<void()> onClose;
  Callback<bool(CrossTroop)> onFilter;
  // The map's scroll view, which drags on the selector's drag area move.
  Ref<engine::SceneObject> scrollView;
  bool isMulti = true;
  std::optional<int32_t> currentClickPointId;
};

// The troop selector of the cross-server clan fight (scene 68209): the player's own troops, of
// which the player picks one or several and confirms; the map sends the chosen ones to a point.
class CrossClanFightTroopListView : public ui::VTSceneViewerNoneResponse {
 public:
  static constexpr int kSceneId = 68209;
  enum Element { ConfirmButton = 1, ListParent = 11, DragArea = 20, ItemTemplate = 100 };
  enum Key { ConfirmKey = 1, CloseKey = 900 };
  static constexpr int kSingleChoiceGroup = 6820901;

  std::vector<Ref<CrossClanFightTroopItem>> troops;
  Callback<void(List<CrossTroop>, int32_t)> OnToggleList;
  Callback<void(CrossTroop)> OnToggle;
  Callback<bool(CrossTroop)> OnFilter;
  Callback<void()> OnCloseSelector;
  bool IsMultiSelect = true;
  std::optional<int32_t> CurrentSelectPointId;
  Map<int32_t, CrossTroop> selections = Map<int32_t, CrossTroop>::Make();

  void Apply(const CrossClanFightTroopSelectorSettings& settings);
  void SetScrollView(const Ref<engine::SceneObject>& scrollView);
  void OnInitTroopList(const List<CrossTroop>& list);
  void OnToggleTroop(CrossTroop troop);
  void OnToggleUnactiveTroop(CrossTroop troop);
  void _OnFunction(int keyEvent) override;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnStart() override;
  void _OnDestroy() override;

 private:
  void UpdateConfirmState();
  void Confirm();
};

}  // namespace vt::cross_server
