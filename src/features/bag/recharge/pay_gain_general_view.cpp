/*
 * Runs one screen in two modes, chosen by whether a record is bound: without one, cards to pick a
 * general from; with one, an offer with portraits, names and a countdown. _OnInit binds either
 * mode. Key events reach OnFunction, where a key other than confirm, recharge or close is taken as
 * a card's element id. A pick passes the cards through SelectGeneral, which restyles each, sets
 * its drawing order and starts loading its figure. Figures arrive later through callbacks, so the
 * maps keyed by general, place and card hold the state those callbacks check.
 */
#include "features/bag/recharge/pay_gain_general_view.h"

#include <algorithm>
#include <climits>
#include <string>

#include <glm/vec4.hpp>

#include "app/config/const_dict.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/loader/load_under.h"
#include "app/utils/utils.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/animation/skeleton_animation.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "net/request_factory.h"
#include "net/response_case_registry.h"
#include "protocol/general/general.h"
#include "protocol/message_ids.h"
#include "ui/framework/binding/vt_ref_data.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/core/ui_widget.h"
#include "ui/toolkit/tween/tween_kinds.h"

namespace vt::bag {
namespace {

using core::VTRefDataBaseExtension;
using messages::VTQ_RechargeGiveGeneralsResponse;
using ui::VTRefDataExtension;

constexpr glm::vec4 kChosenColour{1.f, 1.f, 1.f, 1.f};
constexpr glm::vec4 kIdleColour{0.5f, 0.5f, 0.5f, 1.f};

constexpr int kFigurePriority = 50;

// A part the template lacks is skipped, so callers need not test for it first.
void ShowPart(core::IVTRefData& table, int id, bool shown) {
  if (table.Exist(id)) VTRefDataBaseExtension::SetVisible(table, id, shown);
}

// A figure keeps its own pixels: it is shrunk to the place the portrait held.
void FitFigure(engine::SceneObject& figure, const ui::UIWidget* place) {
  Ref<ui::UIWidget> drawn = figure.GetComponentInChildren<ui::UIWidget>(true);
  // A missing place leaves nothing to fit to, and a drawn size of zero would divide by zero; in
  // both cases the figure keeps its scale.
  if (!place || !drawn || drawn->width() <= 0 || drawn->height() <= 0) return;
  // The smaller ratio wins so that both sides fit: a 400x400 figure in a 200x300 place gives 0.5
  // and 0.75, and is scaled by 0.5. A ratio of 1 or more changes nothing, so small figures are not
  // enlarged.
  const float scale = std::min(static_cast<float>(place->width()) / drawn->width(),
                               static_cast<float>(place->height()) / drawn->height());
  if (scale < 1.f) figure.GetTransform().SetLocalScale(glm::vec3(scale, scale, 1.f));
}

// The look of a card's figure: the picked general moves in full colour, the others stand still
// and dimmed.
void FigureLook(engine::SceneObject& figure, bool selected) {
  const glm::vec4 colour = selected ? kChosenColour : kIdleColour;
  for (const Ref<ui::UIWidget>& widget : figure.GetComponentsInChildren<ui::UIWidget>(true)) {
    widget->SetColor(colour);
  }
  for (const Ref<engine::SkeletonAnimation>& animation :
       figure.GetComponentsInChildren<engine::SkeletonAnimation>(true)) {
    // A time scale of 0 freezes the animation in its current pose, and 1 lets it run on from
    // there.
    animation->timeScale = selected ? 1.f : 0.f;
  }
}

}  // namespace

// Cards are recognised by type, not by a fixed id range: each table element that is itself a
// VTRefData counts as one. Without a table the list is empty.
std::vector<Ref<ui::VTRefData>> PayGainGeneralView::Cards() {
  std::vector<Ref<ui::VTRefData>> cards;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return cards;
  for (int id : table->Ids()) {
    if (Ref<ui::VTRefData> card = table->GetEngineElement<ui::VTRefData>(id)) {
      cards.push_back(card);
    }
  }
  return cards;
}

// Binds the screen again. The choose mode appears only while no record is bound, since _OnInit
// decides that by itself.
void PayGainGeneralView::SetNoRecord() {
  _OnInit();
}

// Opened without a record and without its opener asking for the choose mode, the screen still
// shows the generals to choose from rather than the template's stand-ins.
void PayGainGeneralView::_OnStart() {
  VTSceneViewer::_OnStart();
  if (!VTThriftData()) _OnInit();
}

// Can run more than once, as SetNoRecord and _OnStart call it too. Repeats are harmless to the
// figures, because _animations and _offerFigures remember those already asked for, and the old
// countdown is disposed before a new one starts.
void PayGainGeneralView::_OnInit() {
  VTSceneViewer::_OnInit();
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  const Ptr<VTQ_RechargeGiveGeneralsResponse>& record = VTThriftData();
  ShowPart(*table, ChooseGroup, !record);
  ShowPart(*table, ChooseGroupTwo, !record);
  ShowPart(*table, OfferGroup, bool(record));
  ShowPart(*table, OfferGroupTwo, bool(record));
  if (!record) {
    // Confirm stays visible but disabled until OnFunction handles a pick, because _selectGeneral
    // is still 0 before that.
    if (table->Exist(ConfirmButton)) {
      VTRefDataExtension::SetButtonState(*table, ConfirmButton,
                                         ui::VTUITriggerState::ShowButDisable);
    }
    for (const Ref<ui::VTRefData>& card : Cards()) {
      // The idle scale is set directly so that the cards open at _size instead of spending
      // kSelectSeconds shrinking to it.
      card->Object().GetTransform().SetLocalScale(_size);
      SelectGeneral(*card, false);
    }
    return;
  }
  if (table->Exist(TitleLabel))
    VTRefDataExtension::SetText(*table, TitleLabel, record->Title().Str());
  if (const auto& generals = record->GeneralList()) {
    // The index gives the element ids: the third general, i = 2, uses mount 252 and name 302. A
    // null entry leaves its place untouched without shifting the later ones. From i = 50 on, mount
    // ids would run into the name ids.
    for (int i = 0; i < generals.Count(); ++i) {
      if (!generals[i]) continue;
      // The general's own portrait stands in for his figure until it comes.
      if (table->Exist(GeneralMountBase + i)) {
        VTRefDataExtension::SetGeneralSpriteIcon(*table, GeneralMountBase + i, generals[i]->Icon());
        if (engine::Transform* mount = table->GetEngineElementTransform(GeneralMountBase + i)) {
          ShowOfferFigure(GeneralMountBase + i, generals[i]->General_id(), *mount);
        }
      }
      if (!table->Exist(GeneralNameBase + i)) continue;
      VTRefDataExtension::SetText(*table, GeneralNameBase + i, generals[i]->Name().Str());
    }
  }
  _time = record->Countdown();
  // A timer left from an earlier bind would also decrement _time, making the countdown run at
  // double speed.
  if (timer) timer->Dispose();
  timer = core::VTTickHelper::Repeat(Bind(this, &PayGainGeneralView::TickTime), 0.f, 1.f, this);
}

// Shows the time, then counts it down. With _time at 2, three ticks show 2, 1 and 0; the third
// disposes the timer and leaves _time at -1, which the clamp to 0 keeps off the label should it be
// called again.
void PayGainGeneralView::TickTime() {
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(CountdownLabel)) {
    VTRefDataExtension::SetText(*table, CountdownLabel,
                                app::Utils::GetTimeHHMMSS(std::max(0, _time), true));
  }
  if (_time < 1 && timer) {
    timer->Dispose();
    timer = nullptr;
  }
  --_time;
}

// Brings one card to its picked or idle look. The card's key value picks its row in the
// dictionaries for texts, general and sound. CardChosen is switched first because OnCardFigure
// later reads its visibility to learn whether the card is picked.
void PayGainGeneralView::SelectGeneral(ui::VTRefData& card, bool isSelect) {
  ShowPart(card, CardChosen, isSelect);
  ShowPart(card, CardIdle, !isSelect);
  const int32_t key = static_cast<core::IVTRefData&>(card).GetElement<int32_t>(CardKeyValue);
  auto dict = app::ConstDict::Instance();
  ui::TweenScale::Begin(card.Object(), kSelectSeconds, isSelect ? glm::vec3(1.f, 1.f, 1.f) : _size);
  if (card.Exist(CardSelectedText)) {
    VTRefDataExtension::SetText(card, CardSelectedText,
                                dict->GetStringDictValue(kSelectedTexts, key).Str());
  }
  if (card.Exist(CardText)) {
    VTRefDataExtension::SetText(card, CardText, dict->GetStringDictValue(kCardTexts, key).Str());
  }
  ShowPart(card, CardSelectedText, isSelect);
  OrderCard(card, isSelect);
  // 0 means the dictionary names no general for this key; the picture is then left as it is and no
  // figure is loaded.
  const int32_t general = dict->GetI32DictValue(kCardGenerals, key, 0);
  if (general != 0 && card.Exist(CardPicture)) {
    VTRefDataExtension::SetGeneralSpriteIcon(card, CardPicture, general);
  }
  // The general picked stands in full colour, the others dimmed beside him.
  if (card.Exist(CardPicture)) {
    VTRefDataExtension::SetColor(card, CardPicture, isSelect ? kChosenColour : kIdleColour);
    // An id already in the map is either loaded or still on its way, so only the first call for a
    // general starts a load.
    if (auto found = _animations.find(general); found != _animations.end()) {
      if (found->second) FigureLook(*found->second, isSelect);
    } else if (engine::Transform* mount = card.GetEngineElementTransform(CardPicture);
               mount && general != 0) {
      // The null entry marks the load as begun. Without it, each pick made before the figure
      // arrives would load another copy. It stays null if no figure comes, so the load is not
      // tried again.
      _animations[general] = nullptr;
      Ref<ui::VTRefData> keep(&card);
      LoadFigure(general, *mount, [this, keep, general](Ref<engine::SceneObject> figure) {
        OnCardFigure(keep, general, std::move(figure));
      });
    }
  }
  // Idle cards stop here, so the order in which OnFunction walks the cards cannot overwrite the
  // picked general.
  if (!isSelect) return;
  _selectGeneral = general;
  const int32_t sound = dict->GetI32DictValue(kCardSounds, key, 0);
  if (sound == 0) return;
  // Picking the card again while its voice still speaks does not start it over.
  if (auto audio = ui::Service<ui::IAudioCtrl>(); audio && !audio->IsPlaying(sound, kExtraSound)) {
    audio->Play(sound, kExtraSound, false, false);
  }
}

// The portrait is looked up before the load because the callback needs it twice: its size is the
// place to fit, and it is hidden once the figure is there. onLoaded also runs when nothing was
// found, with a null figure.
void PayGainGeneralView::LoadFigure(int32_t animationId, engine::Transform& mount,
                                    std::function<void(Ref<engine::SceneObject>)> onLoaded) {
  Ref<ui::UISprite> portrait = mount.Object().GetComponent<ui::UISprite>();
  app::LoadObjectUnder(animationId, app::VTLResType::Prefab2DBoneAnimation, mount, kFigurePriority,
                       Bind(this, [portrait, onLoaded](Ref<engine::SceneObject> figure) {
                         // Without a figure in the content the portrait stays.
                         if (figure) {
                           FitFigure(*figure, portrait.Get());
                           if (portrait) portrait->SetEnabled(false);
                         }
                         if (onLoaded) onLoaded(figure);
                       }));
}

// An offer bound again keeps the figures it shows; a place given another general drops the
// figure of the one before.
void PayGainGeneralView::ShowOfferFigure(int place, int32_t generalId, engine::Transform& mount) {
  OfferFigure& shown = _offerFigures[place];
  if (shown.generalId == generalId && generalId != 0) return;
  // The earlier figure's arrival disabled the portrait, so it is enabled again to stand in while
  // the next figure loads.
  if (shown.figure) {
    shown.figure->Scene().Destroy(shown.figure);
    if (Ref<ui::UISprite> portrait = mount.Object().GetComponent<ui::UISprite>()) {
      portrait->SetEnabled(true);
    }
  }
  // The new id is stored before the load starts, because the callback compares against it.
  shown = {generalId, nullptr};
  LoadFigure(generalId, mount, [this, place, generalId](Ref<engine::SceneObject> figure) {
    OfferFigure& now = _offerFigures[place];
    // The place may have been given another general while this figure loaded; a late figure is
    // then destroyed instead of covering the newer one.
    if (now.generalId == generalId) {
      now.figure = figure;
    } else if (figure) {
      figure->Scene().Destroy(figure);
    }
  });
}

void PayGainGeneralView::OnCardFigure(Ref<ui::VTRefData> card, int32_t animationId,
                                      Ref<engine::SceneObject> figure) {
  if (!figure) return;
  _animations[animationId] = figure;
  // A card picked while its figure was on the way shows it picked.
  const bool selected = card && card->Exist(CardChosen) &&
                        VTRefDataBaseExtension::GetVisible(*card, CardChosen, true);
  FigureLook(*figure, selected);
  if (card) OrderCard(*card, selected);
}

// Computes one lift for all widgets under the card's picture, which keeps their order among
// themselves. With own depths 3 and 5 and another card reaching 9, the lift is 9 + 1 - 3 = 7,
// giving 10 and 12.
void PayGainGeneralView::OrderCard(ui::VTRefData& card, bool isSelect) {
  engine::Transform* mount =
      card.Exist(CardPicture) ? card.GetEngineElementTransform(CardPicture) : nullptr;
  if (!mount) return;
  std::vector<CardWidget>& own = _cardDepths[card.Object().Id()];
  std::erase_if(own, [](const CardWidget& kept) { return !kept.widget; });
  // A figure that came since is taken in at the depth it came with.
  for (const Ref<ui::UIWidget>& widget :
       mount->Object().GetComponentsInChildren<ui::UIWidget>(true)) {
    if (std::ranges::none_of(own, [&](const CardWidget& kept) { return kept.widget == widget; })) {
      own.push_back({widget, widget->depth()});
    }
  }
  int lift = 0;
  if (isSelect && !own.empty()) {
    int highestOther = INT_MIN;
    for (const Ref<ui::VTRefData>& other : Cards()) {
      if (other.Get() == &card) continue;
      for (const Ref<ui::UIWidget>& widget :
           other->Object().GetComponentsInChildren<ui::UIWidget>(true)) {
        // The previously picked card may still be lifted at this point. Measuring its raised depth
        // would push the cards higher with every change of pick.
        highestOther = std::max(highestOther, UnliftedDepth(*widget));
      }
    }
    const int lowestOwn =
        std::ranges::min(own, {}, [](const CardWidget& kept) { return kept.depth; }).depth;
    // No lift is needed when there is no other card's widget to beat or the lowest own widget is
    // already above them all.
    if (highestOther != INT_MIN && lowestOwn <= highestOther) lift = highestOther + 1 - lowestOwn;
  }
  // Depths are set from the recorded value, not the current one, so repeated calls do not add up
  // and a lift of 0 restores an idle card.
  for (const CardWidget& kept : own) kept.widget->SetDepth(kept.depth + lift);
}

// Widgets recorded by OrderCard answer with their depth before any lift; the rest are never lifted
// here, so their current depth serves.
int PayGainGeneralView::UnliftedDepth(const ui::UIWidget& widget) const {
  for (const auto& [card, widgets] : _cardDepths) {
    for (const CardWidget& kept : widgets) {
      if (kept.widget.Get() == &widget) return kept.depth;
    }
  }
  return widget.depth();
}

Ref<engine::SceneObject> PayGainGeneralView::Figure(int32_t animationId) const {
  auto found = _animations.find(animationId);
  return found == _animations.end() ? nullptr : found->second;
}

// The fixed keys are handled first, so a card whose element id equals one of them could not be
// picked through here.
void PayGainGeneralView::OnFunction(int keyEvent) {
  switch (keyEvent) {
    case ConfirmKey:
      return net::RequestFactory::Send_VTQ_DungeonRequest(kBorrowGeneral, ExtraData, 0,
                                                          _selectGeneral, 0, 0, 0, 0, 0);
    case RechargeKey: {
      const Ptr<VTQ_RechargeGiveGeneralsResponse>& record = VTThriftData();
      if (!record || record->Cmd().Str().empty()) return;
      if (auto screens = ui::Service<ui::IScreenManager>())
        screens->Goto(record->Cmd().Str(), nullptr);
      return;
    }
    case CloseKey: return OnBack();
    default: break;
  }
  Ref<core::IVTRefData> table = RefData();
  Ref<ui::VTRefData> picked =
      table && table->Exist(keyEvent) ? table->GetEngineElement<ui::VTRefData>(keyEvent) : nullptr;
  if (!picked) return;
  VTRefDataExtension::SetButtonState(*table, ConfirmButton, ui::VTUITriggerState::Normal);
  // Every card is passed through, not just the new pick, so that the one picked before returns to
  // its idle look.
  for (const Ref<ui::VTRefData>& card : Cards()) SelectGeneral(*card, card == picked);
}

void PayGainGeneralView::_OnFunction(int keyEvent) {
  OnFunction(keyEvent);
}

// Only an offer in state kOfferShown reports its closing and triggers the hub animation; the
// choose mode has no record and sends nothing. The record is read before the base class tears
// down.
void PayGainGeneralView::_OnDestroy() {
  const Ptr<VTQ_RechargeGiveGeneralsResponse>& record = VTThriftData();
  if (record && record->State() == kOfferShown) {
    net::RequestFactory::SendOprationNotifyRequest(kNotifyClose, kCloseNotice, 0);
    app::GameEventManager::Instance()->Dispatch(app::GameEventConst::MAINUI_CUSTOM_ANIMATION,
                                                app::MakeInput(kHubOfferPart));
  }
  VTSceneViewer::_OnDestroy();
}

void PayGainGeneralView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<PayGainGeneralView>(ui::DescribeScreen<PayGainGeneralView>);
}

void InstallPayGainGeneralCase() {
  net::ResponseCaseRegistry::Instance()->Install(
      static_cast<int16_t>(messages::ResponseId::RechargeGiveGenerals),
      [](const net::ResponseWrapperPtr& rw) {
        auto offer = rw->As<VTQ_RechargeGiveGeneralsResponse>();
        auto screens = ui::Service<ui::IScreenManager>();
        if (!offer || !screens) return;
        screens->LoadAsync(
            PayGainGeneralView::kSceneId,
            Unbound<void(Ref<ui::IVTSceneViewer>)>([offer](Ref<ui::IVTSceneViewer> shown) {
              if (Ref<ui::VTSceneViewerCore> view = RefCast<ui::VTSceneViewerCore>(shown)) {
                view->OfferRecord(offer);
              }
            }));
      });
}

}  // namespace vt::bag
