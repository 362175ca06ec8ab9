/*
 * Builds a row of general cards asynchronously and refills it as the list scrolls. SetRefData
 * stores the label template and starts CardLoad; OnCardLoaded then places each card as it arrives
 * and reports the row ready after the last. Init should follow that report, because it fills only
 * the cards already placed. The static general type is shared by all rows: it picks the card to
 * load and, on a tap, the screen to open.
 */
#include "ui/framework/components/generals/loop_general_item.h"

#include <string>

#include "app/loader/load_under.h"
#include "app/screens/scene_ids.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/generals/vt_general_half_image_item.h"
#include "ui/framework/screens/feature_screens.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/framework/screens/vt_scene_viewer.h"
#include "ui/toolkit/core/ui_panel.h"

namespace vt::ui {
namespace {

using General = messages::VTQ_GeneralResponse;
using BaseExt = core::VTRefDataBaseExtension;

}  // namespace

void LoopGeneralItem::SetRefData(const Ref<engine::SceneObject>& powerLabel, Ready onReady,
                                 int rowIndex) {
  // The template has to be in the table before the loads start, since OnCardLoaded clones it for
  // each card.
  if (Ref<core::IVTRefData> table = RefData(); table && powerLabel) {
    table->SetElement(PowerLabelTemplate, engine::Value(powerLabel));
  }
  CardLoad(std::move(onReady), rowIndex);
}

// Meant to run once per row: `placed_` is not reset here, so cards of a second call would get
// slots past the third.
void LoopGeneralItem::CardLoad(Ready onReady, int rowIndex) {
  onReady_ = std::move(onReady);
  rowIndex_ = rowIndex;
  Ref<UIPanel> panel = Object().GetComponentInParent<UIPanel>();
  // A panel 900 wide puts the cards 300 apart, at x = 0, 300 and 600. Without a panel they all
  // stand at 0.
  spacing_ = panel ? panel->GetViewSize().x / kCardsPerRow : 0.0f;
  const int32_t card = s_generalType == GeneralType::Child ? kChildCard : kGeneralCard;
  for (int i = 0; i < kCardsPerRow; ++i) {
    app::LoadUnder<engine::SceneObject>(card, Object().GetTransform(),
                                        Bind(this, &LoopGeneralItem::OnCardLoaded));
  }
}

void LoopGeneralItem::OnCardLoaded(Ref<engine::SceneObject> object) {
  // A failed load never counts, so a row short of a card never reports itself ready.
  if (!object) return;
  Ref<core::IVTRefData> table = RefData();
  engine::Transform& transform = object->GetTransform();
  glm::dvec3 position = transform.LocalPosition();
  // Slots go by order of arrival, not of request: `placed_` gives both the position and the table
  // element, so the first card to arrive is leftmost and becomes FirstCard.
  transform.SetLocalPosition({spacing_ * static_cast<float>(placed_), position.y, 0});
  Ref<VTGeneralHalfImageItem> card = object->GetComponent<VTGeneralHalfImageItem>();
  if (card && table) {
    table->SetElement(FirstCard + placed_, Ref<engine::Component>(card.Get()));
    card->SetMode(VTGeneralAbstractItem::Mode::OtherPlayerGeneralList);
    Ref<core::IVTRefData> parts = card->RefData();
    Ref<engine::SceneObject> label = table->GetEngineElementSceneObject(PowerLabelTemplate);
    engine::Transform* parent = parts ? parts->GetEngineElementTransform(PowerParent) : nullptr;
    if (label && parent) {
      // Each card gets its own copy of the label, set at the card's PowerPlace and stored as its
      // PowerLabel element, where FillCardData finds it. `powers` keeps the copies for _OnDestroy.
      Ref<engine::SceneObject> power = object->Scene().Clone(*label, parent);
      power->SetActive(true);
      if (engine::Transform* place = parts->GetEngineElementTransform(PowerPlace)) {
        power->GetTransform().SetLocalPosition(place->LocalPosition());
      }
      parts->SetElement(PowerLabel, engine::Value(power));
      powers.push_back(power);
    }
    card->SetClickEvent(Bind(this, &LoopGeneralItem::OnCardClick));
  }
  // Cards stay hidden until FillCardData has a general for them.
  object->SetActive(false);
  // The count grows even for an object without a card component, so the row still becomes ready,
  // and FillCardData passes over that slot.
  if (++placed_ == kCardsPerRow && onReady_) {
    onReady_(Ref<LoopGeneralItem>(this), rowIndex_);
  }
}

void LoopGeneralItem::Init(const List<Ptr<General>>& generals) {
  _generals = generals;
  FillCardData();
}

void LoopGeneralItem::FillCardData() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  const int held = _generals ? _generals.Count() : 0;
  for (int element = FirstCard; element <= LastCard; ++element) {
    Ref<VTGeneralHalfImageItem> card = table->GetEngineElement<VTGeneralHalfImageItem>(element);
    if (!card) continue;
    // Elements count from 1, so the element number is also how many generals are needed to reach
    // it: with two held, elements 1 and 2 are filled and 3 is hidden. This also keeps the index
    // below within the list.
    if (held < element) {
      card->Object().SetActive(false);
      continue;
    }
    const Ptr<General>& general = _generals[element - FirstCard];
    card->SetGeneral(general, false);
    if (Ref<core::IVTRefData> parts = card->RefData()) {
      // PowerPlace only marks where the label copy goes, so it is hidden and the copy shows the
      // number.
      BaseExt::SetVisible(*parts, PowerPlace, false);
      if (Ref<core::IVTRefData> power = parts->GetEngineElement<core::IVTRefData>(PowerLabel)) {
        const int64_t fight = general ? general->General_fighting_capacity_long() : 0;
        VTRefDataExtension::SetText(*power, kPowerText, std::to_string(fight));
      }
    }
    // Shown last, so that a reused card does not appear with its previous general.
    card->Object().SetActive(true);
  }
}

void LoopGeneralItem::OnCardClick(Ref<VTGeneralAbstractItem> card) {
  if (!card) return;
  // Read from the card at the tap and captured by the callbacks below, so the screen gets this
  // general even if the row is refilled while the screen loads.
  Ptr<General> general = card->VTThriftData();
  if (!general) return;
  Ptr<IScreenManager> screens = Service<IScreenManager>();
  if (!screens) return;
  if (s_generalType == GeneralType::Child) {
    screens->LoadAsync(app::SceneIds::kChildDetailInfo,
                       Unbound<void(Ref<IVTSceneViewer>)>([general](Ref<IVTSceneViewer> opened) {
                         // The general is handed over only if the opened screen is of the expected
                         // type; otherwise the cast gives null and nothing is passed.
                         if (auto child = RefCast<IChildDetailInfoView>(opened)) {
                           child->Init(general);
                         }
                       }));
    return;
  }
  screens->LoadAsync(app::SceneIds::kGeneralNotOwned,
                     Unbound<void(Ref<IVTSceneViewer>)>([general](Ref<IVTSceneViewer> opened) {
                       if (auto view = RefCast<VTSceneViewerCore>(opened)) {
                         view->OfferRecord(general);
                       }
                     }));
}

void LoopGeneralItem::_OnDestroy() {
  // The type is static, so this also changes what rows that are still alive open on a tap and
  // which cards later rows load. Set it again before building new child rows.
  s_generalType = GeneralType::General;
  for (const Ref<engine::SceneObject>& power : powers) {
    if (power) power->Scene().DestroyImmediate(power);
  }
  powers.clear();
  core::VTRefBehaviour::_OnDestroy();
}

void LoopGeneralItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<LoopGeneralItem>();
}

}  // namespace vt::ui
