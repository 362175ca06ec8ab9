#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

#include <glm/vec3.hpp>

#include "core/timing/vt_tick_helper.h"
#include "protocol/item/recharge_general.h"
#include "ui/framework/screens/feature_screens.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
class SceneObject;
class Transform;
}  // namespace vt::engine

namespace vt::ui {
class VTRefData;
}

namespace vt::bag {

// The generals a recharge can give (scene 69083). Without a record, after a lost dungeon fight,
// the player picks one of the template's cards to borrow for the dungeon; with the server's
// offer, it shows the offer's generals, a countdown and the way to the recharge.
class PayGainGeneralView : public ui::VTSceneViewer<messages::VTQ_RechargeGiveGeneralsResponse>,
                           public ui::IPayGainGeneralView {
 public:
  static constexpr int kSceneId = 69083;
  enum Element {
    ChooseGroup = 1,
    ChooseGroupTwo = 12,
    OfferGroup = 2,
    OfferGroupTwo = 11,
    ConfirmButton = 99,
    TitleLabel = 200,
    CountdownLabel = 201,
    GeneralMountBase = 250,
    GeneralNameBase = 300,
    CloseButton = 900
  };
  enum CardPart {
    CardPicture = 1,
    CardSelectedText = 2,
    CardText = 3,
    CardIdle = 4,
    CardChosen = 5,
    CardKeyValue = 50
  };
  enum Key { ConfirmKey = 1, RechargeKey = 2, CloseKey = 900 };
  static constexpr int8_t kBorrowGeneral = 18;
  static constexpr int8_t kNotifyClose = 1;
  static constexpr int8_t kOfferShown = 1;
  static constexpr int32_t kCloseNotice = 100307;
  // The hub plays the animation of its part 2002, the offer's entry.
  static constexpr int32_t kHubOfferPart = 2002;
  static constexpr int32_t kSelectedTexts = 10006;
  static constexpr int32_t kCardTexts = 10007;
  static constexpr int32_t kCardGenerals = 10008;
  // The voice of a card's general, played when the card is picked.
  static constexpr int32_t kCardSounds = 10023;
  static constexpr int kExtraSound = 3;
  static constexpr float kSelectSeconds = 0.15f;

  int32_t ExtraData = 0;
  glm::vec3 _size{0.8f, 0.8f, 0.8f};

  void SetExtraData(int32_t extraData) override { ExtraData = extraData; }
  void SetNoRecord() override;
  void SelectGeneral(ui::VTRefData& card, bool isSelect);
  void TickTime();
  void OnFunction(int keyEvent);
  void _OnFunction(int keyEvent) override;

  int32_t SelectedGeneral() const { return _selectGeneral; }
  std::vector<Ref<ui::VTRefData>> Cards();
  // The figure loaded for an animation id (a card's general); null until it has come.
  Ref<engine::SceneObject> Figure(int32_t animationId) const;

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;
  void _OnStart() override;
  void _OnDestroy() override;

 private:
  // Loads the figure of `animationId` under `mount`, over the portrait that stands in for it
  // until it comes (or for good, when the content has none); `onLoaded` gets it.
  void LoadFigure(int32_t animationId, engine::Transform& mount,
                  std::function<void(Ref<engine::SceneObject>)> onLoaded);
  void OnCardFigure(Ref<ui::VTRefData> card, int32_t animationId, Ref<engine::SceneObject> figure);
  void ShowOfferFigure(int place, int32_t generalId, engine::Transform& mount);
  // Draws a picked card's picture and figure (part 1) above every other card, an idle one at its
  // own depth again.
  void OrderCard(ui::VTRefData& card, bool isSelect);
  int UnliftedDepth(const ui::UIWidget& widget) const;

  int32_t _time = 0;
  int32_t _selectGeneral = 0;
  DisposablePtr timer;
  // The cards' figures by animation id; an id is in the map from its first load on.
  std::map<int32_t, Ref<engine::SceneObject>> _animations;
  // The figure each place of the offer shows, by the place's element.
  struct OfferFigure {
    int32_t generalId = 0;
    Ref<engine::SceneObject> figure;
  };
  std::map<int, OfferFigure> _offerFigures;
  // The widgets under each card's part 1 (by the card's object id) with their depths before a lift.
  struct CardWidget {
    Ref<ui::UIWidget> widget;
    int depth = 0;
  };
  std::map<int, std::vector<CardWidget>> _cardDepths;
};

// Opens the offer of the server's answer 377 on scene 69083 with the answer bound.
void InstallPayGainGeneralCase();

}  // namespace vt::bag
