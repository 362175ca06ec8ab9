#pragma once

#include <cstdint>
#include <vector>

#include "base/callback.h"
#include "base/list.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "protocol/general/general.h"

namespace vt::engine {
class ComponentRegistry;
class SceneObject;
}  // namespace vt::engine

namespace vt::ui {

class VTGeneralAbstractItem;
class VTGeneralHalfImageItem;

// A row of three half-image general cards, each with its fighting power, in the scrolling
// general list of another player's information screen. A tap opens the general's view.
class LoopGeneralItem : public core::VTRefBehaviour {
 public:
  enum class GeneralType { General = 0, Child = 1 };
  enum Element { FirstCard = 1, LastCard = 3, PowerLabelTemplate = 767 };
  // On each card: the power label's parent and place, and the label as the card's element.
  enum CardPart { PowerParent = 20, PowerPlace = 50, PowerLabel = 9 };
  // On the power label's own table.
  static constexpr int kPowerText = 1;
  static constexpr int kCardsPerRow = 3;
  static constexpr int32_t kGeneralCard = 100030000;
  static constexpr int32_t kChildCard = 100030005;

  using Ready = Callback<void(Ref<LoopGeneralItem>, int)>;

  // Which generals every row shows; the information screen sets it before rows are built, and
  // any row's destruction sets it back to generals.
  static GeneralType GetGeneralType() { return s_generalType; }
  static void SetGeneralType(GeneralType type) { s_generalType = type; }

  // Keeps `powerLabel` as the template of the cards' power labels, then loads the cards.
  void SetRefData(const Ref<engine::SceneObject>& powerLabel, Ready onReady, int rowIndex);
  // Loads the three cards; `onReady` runs with this row and `rowIndex` once all three are placed.
  void CardLoad(Ready onReady, int rowIndex);
  // Shows up to three generals, hiding the cards beyond them.
  void Init(const List<Ptr<messages::VTQ_GeneralResponse>>& generals);

  int PlacedCards() const { return placed_; }
  const std::vector<Ref<engine::SceneObject>>& Powers() const { return powers; }

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnDestroy() override;

 private:
  void OnCardLoaded(Ref<engine::SceneObject> object);
  void FillCardData();
  void OnCardClick(Ref<VTGeneralAbstractItem> card);

  static inline GeneralType s_generalType = GeneralType::General;

  std::vector<Ref<engine::SceneObject>> powers;
  List<Ptr<messages::VTQ_GeneralResponse>> _generals;
  float spacing_ = 0;
  int placed_ = 0;
  Ready onReady_;
  int rowIndex_ = 0;
};

}  // namespace vt::ui
