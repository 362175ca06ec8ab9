/*
 * Runs the satrap screen of one city: its yields, its satrap or robbers, and the cards for
 * choosing a general. SetDungeonId requests the city, and InitView draws the received record and
 * hands the yields to BindOutputs, which lights them one after another through PlayAnimation. The
 * player's generals become cards over several frames, and the card keys work only once all are
 * placed. A tapped card is previewed by LocalChange, then confirmed with a request or cancelled
 * back to the earlier picture. Drive-out events are compared with the states kept in driveSuccess.
 */
#include "features/world_map/satrap/satrap_view.h"

#include <algorithm>
#include <utility>

#include "app/config/const_dict.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "app/loader/load_under.h"
#include "app/screens/scene_ids.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "core/timing/vt_tick_helper.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "features/army/formation/formation_editor_settings.h"
#include "features/world_map/satrap/satrap_cards.h"
#include "features/world_map/satrap/satrap_talk.h"
#include "features/world_map/vt_conquer_view.h"
#include "net/request_factory.h"
#include "protocol/dungeon/output_robber.h"
#include "protocol/item/award.h"
#include "resources/dialogs/dialog_mgr.h"
#include "state/general_mgr.h"
#include "state/vt_general_item.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/widgets/feedback_information_control.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/controls/ui_scroll_view.h"
#include "ui/toolkit/core/vt_pral_utils.h"
#include "ui/toolkit/text/ui_label.h"
#include "ui/toolkit/tween/n_tween_group.h"

namespace vt::world_map {
namespace {

using Ext = ui::VTRefDataExtension;
using BaseExt = core::VTRefDataBaseExtension;
using messages::OutputData;
using messages::VTQ_DungeonResponse;

constexpr int8_t kPveFight = 1;
constexpr int8_t kReturnBorrowed = 0;
constexpr int kCardsPerFrame = 8;
constexpr int kPortraitPriority = 50;
constexpr int kUiComponent = 16;
constexpr int32_t kConfirmSound = 68007;

std::string Text(int id) {
  return app::ConstDict::Instance()->Get(id);
}

void Hint(int textId) {
  resources::DialogMgr::Instance()->AddHint(Text(textId), 2, 0, true, 2, 0);
}

// The state alone does not suffice: a governed city whose general id is 0 has no satrap, and its
// yields stay dim.
bool Governed(const VTQ_DungeonResponse& city) {
  return city.State() == SatrapView::kGoverned && city.General_id() > 0;
}

// Plays animation `id` of `table` and runs `then` at its end; a template without the animation
// runs it at once.
void PlayThen(const Ref<core::IVTRefData>& table, int id, bool fromStart, Callback<void()> then) {
  // All three tests lead to the immediate call, so callers can put needed work such as hiding a
  // panel in `then` and rely on it without an animation.
  if (!table || !table->Exist(id) || !table->GetEngineElement<ui::nTweenGroup>(id)) {
    if (then) then();
    return;
  }
  Ext::StartAnimation(*table, id, false, fromStart, std::move(then));
}

}  // namespace

// One yield. ---------------------------------------------------------------------------------

void SatrapOutputItem::Init(const Ptr<OutputData>& record) {
  response = record;
  Ref<core::IVTRefData> table = RefData();
  if (!record || !table) return;
  Ext::SetText(*table, NameLabel, record->Name().Str());
  Ext::SetSpriteName(*table, IconSprite, record->Icon());
  Ext::SetText(*table, DescLabel, record->Output_desc().Str());
  const std::string extra = record->Str().Str();
  // Visibility is set both ways, because a reused card may have shown an extra text for its former
  // record.
  BaseExt::SetVisible(*table, ExtraLabel, !extra.empty());
  if (!extra.empty()) Ext::SetText(*table, ExtraLabel, extra);
}

// The flag is stored before the table is tested, so IsActive answers correctly even when there is
// nothing to draw on.
void SatrapOutputItem::SetActive(bool value) {
  active = value;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // Dimmed until the city is governed, the card's ground with its picture, so that a yield the
  // city does not give now reads as such; lit, each label takes its own colour again.
  ui::VTPralUtils::SetSpriteGray(&GetTransform(), !value, true);
  for (int id : {NameLabel, DescLabel, ExtraLabel}) {
    Ref<ui::UILabel> label = table->GetEngineElement<ui::UILabel>(id);
    if (!label) continue;
    // The colour is taken on the first call, before this method has greyed the label, and never
    // replaced. Reading it later could store the grey as the label's own colour.
    if (!labelColours.contains(id)) labelColours[id] = label->color();
    if (value) {
      label->SetColor(labelColours[id]);
    } else {
      Ext::SetLabelGray(*table, id, true);
    }
  }
  // Lighting also writes the name and description again from the record; without a record only the
  // colours change.
  if (value && response) {
    Ext::SetText(*table, NameLabel, response->Name().Str());
    Ext::SetText(*table, DescLabel, response->Output_desc().Str());
  }
}

void SatrapOutputItem::OnFunction() {
  if (OnClickItem) OnClickItem(Ref<SatrapOutputItem>(this));
}

void SatrapOutputItem::_OnFunction(int keyEvent) {
  if (keyEvent == OpenKey) OnFunction();
}

void SatrapOutputItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<SatrapOutputItem>();
}

void SatrapOutPutDetailPanel::Init(int32_t iconId, const std::string& title,
                                   const std::string& times, const std::string& detail) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  Ext::SetSpriteName(*table, IconSprite, iconId);
  Ext::SetText(*table, TitleLabel, title);
  Ext::SetText(*table, TimesLabel, times);
  Ext::SetText(*table, DetailLabel, detail);
  // The texts go in first and the object is switched on last, so the panel is already filled when
  // enabling it starts the opening animation.
  Object().SetActive(true);
}

void SatrapOutPutDetailPanel::_OnEable() {
  ui::VTRefComponentView::_OnEable();
  PlayThen(RefData(), OpeningAnimation, true, nullptr);
}

void SatrapOutPutDetailPanel::Hide() {
  // The texts are cleared and the object switched off only when the closing animation ends, so the
  // panel does not go blank while still in view. Being off is also what lets the next Init enable
  // it and play the opening again.
  PlayThen(RefData(), ClosingAnimation, true, Bind(this, [this] {
             if (Ref<core::IVTRefData> t = RefData()) {
               for (int id : {TitleLabel, TimesLabel, DetailLabel}) Ext::SetText(*t, id, "");
             }
             Object().SetActive(false);
           }));
}

void SatrapOutPutDetailPanel::_OnFunction(int keyEvent) {
  if (keyEvent == CloseKey) Hide();
}

void SatrapOutPutDetailPanel::Describe(engine::ComponentRegistry& registry) {
  registry.Register<SatrapOutPutDetailPanel>();
}

// The screen. --------------------------------------------------------------------------------

void SatrapView::_OnAwake() {
  VTSceneViewer::_OnAwake();
  Clear();
  if (Ref<core::IVTRefData> table = RefData(); table && table->Exist(TalkText)) {
    // The text's parent is hidden until the first talk, and SatrapTalk::Show switches it on again.
    if (engine::Transform* talk = table->GetEngineElementTransform(TalkText)) {
      if (talk->Parent()) talk->Parent()->Object().SetActive(false);
    }
  }
  app::GameEventManager::Instance()->Register(app::GameEventConst::SATRAP_DRIVEOUT,
                                              Bind(this, &SatrapView::OnDriveOut));
}

void SatrapView::_OnDestroy() {
  // Only this screen's own handler: the satrap city screen keeps its own.
  if (app::GameEventManager::HasInstance()) {
    app::GameEventManager::Instance()->UnRegister(app::GameEventConst::SATRAP_DRIVEOUT,
                                                  Bind(this, &SatrapView::OnDriveOut));
  }
  // Borrowed generals are given back only if a drive-out set the flag. The table maps the city's
  // id to the number sent, with 0 when the city has no entry.
  if (isBorrowGeneral && response) {
    if (Map<int32_t, int32_t> borrowed =
            app::ConstDict::Instance()->GetI32Dict(kBorrowedGenerals)) {
      net::RequestFactory::SendVTQ_RechargeGiveGeneralsRequest(
          kReturnBorrowed, borrowed.Get(response->Dungeon_id(), 0));
    }
  }
  VTSceneViewer::_OnDestroy();
}

// Hides the parts that depend on a response, so the screen does not open with the template's
// satrap, buttons or selection frame in view.
void SatrapView::Clear() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  for (int id : {CardPanel, EmptySatrap, SatrapPicture, SelectionFrame, RobberMark, ChangeButton,
                 AppointButton, ClosedMark, ConfirmButton, TalkBubble}) {
    BaseExt::SetVisible(*table, id, false);
  }
}

void SatrapView::SetDungeonId(int32_t value) {
  dungeonId = value;
  net::RequestFactory::Send_VTQ_DungeonRequest(kCityRequest, value, 0, 0, 0, 0, 0, 0, 0);
}

// An extra id of 0 or below names no city, so no request is sent for it.
void SatrapView::HandleGotoExtraEvent(int extraId) {
  VTSceneViewer::HandleGotoExtraEvent(extraId);
  if (extraId > 0) SetDungeonId(extraId);
}

void SatrapView::_OnInit() {
  VTSceneViewer::_OnInit();
  InitView();
}

// Can run again for every new response. The __isset tests matter for that: a field the record does
// not carry leaves the text drawn from an earlier one.
void SatrapView::InitView() {
  const Ptr<messages::VTQ_DungeonAllResponse>& record = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!record || !table || !record->__isset.dungeonResponse || !record->DungeonResponse()) return;
  // Taken before response is replaced, since a null response is the only sign of the first
  // drawing; BindOutputs uses it to light yields without their animation.
  const bool firstRendering = !response;
  response = record->DungeonResponse();
  // The count is below 0 until the generals have been read, so a player with no generals, whose
  // count becomes 0, does not start the reading again on each response.
  if (satrapGeneralItems.empty() && allGeneralCount < 0) InitSelfGeneral();
  // Later responses do not overwrite the noted state, which leaves the comparison to OnDriveOut.
  if (!driveSuccess.ContainsKey(response->Dungeon_id())) {
    driveSuccess.Set(response->Dungeon_id(), response->State());
  }
  if (response->__isset.awardResponse && response->AwardResponse() &&
      response->AwardResponse()->ListResponse()) {
    if (engine::Transform* mount = table->GetEngineElementTransform(BubbleMount)) {
      // The control is added and given its interval once; later awards are queued on the same one.
      if (!feedbackInformationControl) {
        feedbackInformationControl = Object().AddComponent<ui::FeedbackInformationControl>();
        feedbackInformationControl->SetInterval(kRewardInterval);
      }
      feedbackInformationControl->AddInfo(response->AwardResponse()->ListResponse(), mount, "");
    }
  }
  if (response->__isset.dungeon_name) {
    Ext::SetText(*table, CityName, response->Dungeon_name().Str());
    Ext::SetText(*table, CityTitle, response->Dungeon_name().Str());
  }
  if (response->__isset.user_name) {
    // The holder's name as he typed it.
    Ext::SetText(*table, OwnerLabel, Text(kOwnerText) + response->User_name().Str());
  }
  if (response->__isset.max_forces) {
    Ext::SetText(*table, ForcesLabel, Text(kForcesText) + std::to_string(response->Max_forces()));
  }
  // While the cards are out, a refresh must not bring the change or appoint button back beneath
  // them. CloseCards shows the right one afterwards, according to btnFlag.
  const bool cardsOut = BaseExt::GetVisible(*table, CardPanel, false);
  if (response->__isset.state) {
    BaseExt::SetVisible(*table, DriveOutButton, response->State() == kRobbers);
    if (response->State() == kGoverned) {
      BaseExt::SetVisible(*table, RobberMark, false);
      if (response->General_id() != 0) {
        btnFlag = ChangeMode;
        ShowSatrapPicture(response->General_icon());
        Ptr<messages::VTQ_GeneralResponse> satrap =
            state::GeneralMgr::Instance()->GetGeneralResponse(response->General_id());
        // The name comes from the player's own generals; when the satrap is not found there the
        // label is emptied, so no former name remains.
        Ext::SetText(*table, SatrapName, satrap ? satrap->Name().Str() : std::string());
        BaseExt::SetVisible(*table, SatrapNameArea, true);
        BaseExt::SetVisible(*table, ChangeButton, !cardsOut);
        BaseExt::SetVisible(*table, AppointButton, false);
      } else {
        btnFlag = AppointMode;
        BaseExt::SetVisible(*table, EmptySatrap, true);
        BaseExt::SetVisible(*table, SatrapPicture, false);
        BaseExt::SetVisible(*table, AppointButton, !cardsOut);
        for (int id : {ChangeButton, ConfirmButton, SatrapNameArea})
          BaseExt::SetVisible(*table, id, false);
        // Without a satrap there is nothing for a selection to return to, so the remembered
        // generals and the frame are reset too.
        ResetSelectState();
      }
    } else if (response->State() == kRobbers) {
      BaseExt::SetVisible(*table, RobberMark, true);
      for (int id : {ChangeButton, AppointButton, EmptySatrap})
        BaseExt::SetVisible(*table, id, false);
      ShowSatrapPicture(response->General_icon());
      // The robbers' leader names himself.
      Ext::SetText(*table, SatrapName, response->General_name().Str());
      BaseExt::SetVisible(*table, SatrapNameArea, true);
    }
  }
  BindOutputs(firstRendering);
}

void SatrapView::ShowSatrapPicture(int32_t icon) {
  Ref<core::IVTRefData> table = RefData();
  BaseExt::SetVisible(*table, EmptySatrap, false);
  // The satrap speaks once his picture shows.
  Ext::SetTexture(*table, SatrapPicture, icon,
                  static_cast<int>(app::VTLResType::TextureRoleHalfImage),
                  Bind(this, [this, icon] { GeneralTalk(kSatrapTalk, icon); }), kPortraitPriority);
  BaseExt::SetVisible(*table, SatrapPicture, true);
}

// Here `flagId` is the icon of the person on show, and it selects whose lines are used. A negative
// time means the event has no row, and then a bubble already in view keeps its timer.
void SatrapView::GeneralTalk(int16_t eventId, int32_t flagId) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  const float seconds = SatrapTalk::Say(*table, TalkText, eventId, flagId, talkRandom);
  if (seconds < 0) return;
  // The old timer is dropped before the new bubble shows; otherwise it would cut the new talk
  // short.
  if (talkHide) talkHide->Dispose();
  DelayTalk();
  talkHide = core::VTTickHelper::Waitfor(Bind(this, &SatrapView::TalkHidden), seconds, this);
}

void SatrapView::DelayTalk() {
  if (Ref<core::IVTRefData> table = RefData()) SatrapTalk::Show(*table, TalkText, TalkBubble);
}

void SatrapView::TalkHidden() {
  if (Ref<core::IVTRefData> table = RefData()) BaseExt::SetVisible(*table, TalkBubble, false);
}

void SatrapView::BindOutputs(bool firstRendering) {
  // No list in the response means no yields at present: the existing cards stay but are dimmed.
  if (!response->__isset.outputList || !response->OutputList()) {
    for (const Ref<SatrapOutputItem>& item : outputItems)
      if (item) item->SetActive(false);
    return;
  }
  const List<Ptr<OutputData>> list = response->OutputList();
  // A new list starts at its top, wherever the last one was scrolled to.
  if (Ref<core::IVTRefData> table = RefData(); table && table->Exist(OutputScroll)) {
    if (Ref<ui::UIScrollView> scroll = table->GetEngineElement<ui::UIScrollView>(OutputScroll))
      scroll->ResetPosition();
  }
  // The units arrive later than this call: each finds its record's place in the list.
  Ext::UpdateListPoolUnitRef<SatrapOutputItem, Ptr<OutputData>>(
      *this, OutputGrid, SatrapOutputItem::kComponentId, kUiComponent, outputItems, list,
      [this, list](SatrapOutputItem& item, const Ptr<OutputData>& record) {
        item.OnClickItem = Bind(this, &SatrapView::OutputItemClick);
        // The place is found by comparing the records' pointers and counts from 0. OutputItemClick
        // relies on it to pick a hint.
        for (int k = 0; k < list.Count(); ++k) {
          if (list[k] == record) item.Index = k;
        }
        item.Init(record);
      },
      [self = Ref<SatrapView>(this), firstRendering] {
        // This runs after the units have arrived, when the screen may have gone, and it judges by
        // the response held at that moment.
        if (!self || !self->response) return;
        const bool governed = Governed(*self->response);
        // On the first drawing the cards take their state directly. A yield lit here is already
        // active when PlayAnimation reaches it and is passed over, so only yields won while the
        // screen is open are animated.
        if (firstRendering) {
          for (const Ref<SatrapOutputItem>& item : self->outputItems) {
            if (!item) continue;
            item->SetActive(governed && item->Response() &&
                            item->Response()->State() == kGovernedOutput);
          }
        }
        if (governed) return self->PlayAnimation(true, 0);
        for (const Ref<SatrapOutputItem>& item : self->outputItems)
          if (item) item->SetActive(false);
      });
}

// Walks the cards from `from`, stops at the first one that has to change, and calls itself for the
// rest after kLightStep. With cards 0 and 2 due to light and card 1 lit already, card 0 lights
// now, then the next call skips 1 and lights 2.
void SatrapView::PlayAnimation(bool isActive, size_t from) {
  for (size_t k = from; k < outputItems.size(); ++k) {
    const Ref<SatrapOutputItem>& item = outputItems[k];
    if (!item || !item->Response()) continue;
    const int8_t state = item->Response()->State();
    if (state == kUngovernedOutput) {
      // These yields take the opposite state: with `isActive` true they go dim, and at once,
      // without using up a step of the delay.
      item->SetActive(!isActive);
      continue;
    }
    // The comparison with IsActive ends the chain: a card that already has the wanted state costs
    // no animation and no wait.
    if (state != kGovernedOutput || item->IsActive() == isActive) continue;
    if (Ref<core::IVTRefData> parts = item->RefData())
      Ext::StartAnimation(*parts, SatrapOutputItem::LitAnimation, false, true);
    item->SetActive(isActive);
    // One yield lights at a time, half a second apart.
    core::VTTickHelper::Waitfor(Bind(this, [this, isActive, k] { PlayAnimation(isActive, k + 1); }),
                                kLightStep, this);
    return;
  }
}

// A lit yield opens the detail panel, while a dim one gives a hint about what is lacking. The
// panel is loaded on the first such tap and reused after that.
void SatrapView::OutputItemClick(Ref<SatrapOutputItem> item) {
  if (!item || !item->Response()) return;
  if (item->IsActive()) {
    const Ptr<OutputData> record = item->Response();
    if (detailPanel) {
      return detailPanel->Init(record->Icon(), "", record->Title().Str(),
                               record->Special_output_desc().Str());
    }
    Ref<core::IVTRefData> table = RefData();
    engine::Transform* mount = table ? table->GetEngineElementTransform(DetailMount) : nullptr;
    // Taps made during the load are dropped, so that one panel is created; the panel then opens
    // with the record of the tap that started the load.
    if (!mount || loadingDetail) return;
    loadingDetail = true;
    app::LoadUnder<SatrapOutPutDetailPanel>(
        SatrapOutPutDetailPanel::kComponentId, *mount,
        Bind(this, [this, record](Ref<SatrapOutPutDetailPanel> panel) {
          // Reset even when the load brought no panel, which allows another tap to try again.
          loadingDetail = false;
          detailPanel = panel;
          if (panel)
            panel->Init(record->Icon(), "", record->Title().Str(),
                        record->Special_output_desc().Str());
        }));
    return;
  }
  // With no governed yield at all the general hint wins. Otherwise the place decides: Index 1 is
  // the second yield and Index 2 the third, while a dim first yield gives no hint.
  const bool anyGoverned = std::any_of(outputItems.begin(), outputItems.end(), [](const auto& i) {
    return i && i->Response() && i->Response()->State() == kGovernedOutput;
  });
  if (!anyGoverned) return Hint(kNoOutputHint);
  if (item->Index == 1) return Hint(kSecondOutputHint);
  if (item->Index == 2) return Hint(kThirdOutputHint);
}

// The satrap. --------------------------------------------------------------------------------

void SatrapView::InitSelfGeneral() {
  ownGenerals = state::GeneralMgr::Instance()->GetGeneralItems(state::GeneralType::General);
  // Entries without data must go before the sort, whose comparison reads Data() unchecked.
  std::erase_if(ownGenerals, [](const auto& g) { return !g || !g->Data(); });
  std::sort(ownGenerals.begin(), ownGenerals.end(), [](const auto& a, const auto& b) {
    return a->Data()->Potential() > b->Data()->Potential();
  });
  // The full count is set before the first card is placed. Until the cards reach it, _OnFunction
  // treats the set as incomplete and ignores the appoint and change keys.
  allGeneralCount = static_cast<int>(ownGenerals.size());
  PlaceNextCards();
}

// Places cards until the frame's share is used up, then resumes a frame later. With 20 generals it
// places 8, 8 and 4. The loop ends only because PlaceFirst shortens ownGenerals, or because it
// returns no card.
void SatrapView::PlaceNextCards() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  const SatrapGeneralItem::Host host{Bind(this, &SatrapView::ShowDesc),
                                     Bind(this, &SatrapView::OnClickCard), nullptr};
  int placed = 0;
  while (!ownGenerals.empty()) {
    Ref<SatrapGeneralItem> card =
        SatrapGeneralItem::PlaceFirst(*table, CardGrid, CardTemplate, host, ownGenerals);
    if (!card) break;
    satrapGeneralItems.push_back(card);
    if (++placed % kCardsPerFrame == 0 && !ownGenerals.empty()) {
      core::VTTickHelper::Waitfor(Bind(this, &SatrapView::PlaceNextCards), 1,
                                  core::FrameCountType::Update, this);
      return;
    }
  }
  // If placing stopped early, the count is lowered to the cards that exist; otherwise the two
  // would never match and the card keys would stay dead.
  if (static_cast<int>(satrapGeneralItems.size()) != allGeneralCount)
    allGeneralCount = static_cast<int>(satrapGeneralItems.size());
  Ext::Reposition(*table, CardGrid);
}

// `flag` is AppointMode or ChangeMode. It decides which button gives way to the cards and is kept
// in btnFlag so that CloseCards can bring the same one back.
void SatrapView::OpenCards(int flag) {
  Ref<core::IVTRefData> table = RefData();
  // Each card is handed the general it already holds, so it is bound again before the panel shows.
  for (const Ref<SatrapGeneralItem>& card : satrapGeneralItems)
    if (card) card->SetVTGeneralItem(card->VTGeneralItem());
  Ext::Reposition(*table, CardGrid);
  BaseExt::SetVisible(*table, CardPanel, true);
  BaseExt::SetVisible(*table, ClosedMark, true);
  BaseExt::SetVisible(*table, OpenedMark, false);
  BaseExt::SetVisible(*table, flag == AppointMode ? AppointButton : ChangeButton, false);
  btnFlag = flag;
  PlayThen(table, CardsOfferedAnimation, true, nullptr);
}

void SatrapView::CloseCards() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  BaseExt::SetVisible(*table, CardPanel, false);
  BaseExt::SetVisible(*table, OpenedMark, true);
  BaseExt::SetVisible(*table, ClosedMark, false);
  BaseExt::SetVisible(*table, ConfirmButton, false);
  BaseExt::SetVisible(*table, ChangeButton, btnFlag == ChangeMode);
  BaseExt::SetVisible(*table, AppointButton, btnFlag == AppointMode);
}

// Called by a card when it is selected or deselected. A deselected general is remembered in
// initGeneralItem as the one to return to, and selecting that same general later counts as
// choosing the current satrap.
void SatrapView::OnClickCard(Ptr<state::VTGeneralItem> general, bool isSelect,
                             engine::Transform* parent) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  if (!isSelect) initGeneralItem = general;
  BaseExt::SetVisible(*table, ConfirmButton, isSelect);
  BaseExt::SetVisible(*table, SelectionFrame, isSelect);
  // The single selection frame moves from card to card. Its local position is zeroed after the
  // change of parent so that it sits at the new card's origin.
  if (parent) {
    if (engine::Transform* frame = table->GetEngineElementTransform(SelectionFrame)) {
      frame->SetParent(parent, false);
      frame->SetLocalPosition({0, 0, 0});
    }
  }
  // If A was deselected and is selected again, this is true and ConfirmKey sends general 0. If B
  // is selected instead it is false, and B's id is sent.
  isCurrentSatrap = isSelect && general && general == initGeneralItem;
  Ext::SetText(*table, ConfirmLabel,
               Text(isCurrentSatrap ? kCurrentSatrapText : kOtherGeneralText));
  // The same general tapped again does not reload the picture.
  if (general != currentSelect) {
    currentSelect = general;
    LocalChange(general);
  }
}

// Previews a general without telling the server, and null brings up the empty place. The picture
// gets no callback here, so unlike in ShowSatrapPicture a preview does not start a talk.
void SatrapView::LocalChange(const Ptr<state::VTGeneralItem>& general) {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  const bool has = general && general->Data();
  if (has) {
    const Ptr<messages::VTQ_GeneralResponse>& record = general->Data();
    Ext::SetTexture(*table, SatrapPicture, record->General_id(),
                    static_cast<int>(app::VTLResType::TextureRoleHalfImage), nullptr,
                    kPortraitPriority);
    Ext::SetText(*table, SatrapName, record->Name().Str());
    ShowDesc(record->General_intro().Str());
  }
  BaseExt::SetVisible(*table, EmptySatrap, !has);
  BaseExt::SetVisible(*table, SatrapPicture, has);
}

void SatrapView::ShowDesc(const std::string& text) {
  if (Ref<core::IVTRefData> table = RefData()) Ext::SetText(*table, GeneralDesc, text);
}

void SatrapView::ResetSelectState() {
  initGeneralItem = nullptr;
  currentSelect = nullptr;
  Ref<core::IVTRefData> table = RefData();
  if (!table) return;
  // The frame returns to the screen itself, so it is no longer tied to a card that might be
  // removed.
  if (engine::Transform* frame = table->GetEngineElementTransform(SelectionFrame))
    frame->SetParent(&cachedTransform(), false);
  ShowDesc("");
  BaseExt::SetVisible(*table, SelectionFrame, false);
}

Ptr<app::OutEventParam> SatrapView::OnDriveOut(const Ptr<app::InputEventParam>& param) {
  auto d = param ? param->GetParam<Ptr<VTQ_DungeonResponse>>(0) : nullptr;
  if (!d) return nullptr;
  const int8_t* known = driveSuccess.Find(d->Dungeon_id());
  // Only a change of a noted city's state goes on. The new state is stored at the end, which makes
  // a second event with the same state stop here.
  if (!known || *known == d->State()) return nullptr;
  // Freed with the help of borrowed generals, which go back when the screen closes.
  isBorrowGeneral = d->Prosperity() > 0;
  Ref<core::IVTRefData> table = RefData();
  if (engine::Transform* mount = table ? table->GetEngineElementTransform(DetailMount) : nullptr) {
    driveAnimations.Play(*mount, response ? response->Dungeon_id() : d->Dungeon_id());
  }
  driveSuccess.Set(d->Dungeon_id(), d->State());
  return nullptr;
}

void SatrapView::_OnCachePop() {
  VTSceneViewer::_OnCachePop();
  // A screen left for the dungeon city comes back standing as it was before drawing back.
  if (Ref<core::IVTRefData> table = RefData(); table && table->Exist(ClosingAnimation))
    Ext::StopAnimation(*table, ClosingAnimation, true);
  driveAnimations.Restart();
}

void SatrapView::_OnDisable() {
  // The running effects are dropped before the base class disables the screen.
  driveAnimations.DropAll();
  VTSceneViewer::_OnDisable();
}

void SatrapView::_OnFunction(int keyEvent) {
  const bool allPlaced = static_cast<int>(satrapGeneralItems.size()) == allGeneralCount;
  switch (keyEvent) {
    case DriveOutKey: {
      if (!response) return;
      army::FormationEditorSettings settings;
      settings.embattleType = kPveFight;
      const int32_t city = response->Dungeon_id();
      // The callback keeps only the city's number and nothing of this screen, so the request can
      // still go out if the screen has closed by the time the formation is sent.
      settings.onSend = Unbound<void()>([city] {
        net::RequestFactory::Send_VTQ_DungeonRequest(kDriveOutRequest, city, 0, 0, 0, 0, 0, 0, 0);
      });
      return army::OpenFormationEditor(std::move(settings));
    }
    case AppointKey:
      // OpenCards binds and lays out the whole set, so the key is ignored while cards are still
      // being placed.
      if (allPlaced) OpenCards(AppointMode);
      return;
    case ChangeKey:
      if (allPlaced) OpenCards(ChangeMode);
      return;
    case DungeonKey: {
      if (!response) return;
      const int32_t city = response->Dungeon_id();
      // The city was copied above because the work runs at the animation's end, when response may
      // have changed. This screen steps back first, and only then is the dungeon city opened.
      return PlayThen(RefData(), ClosingAnimation, false, Bind(this, [this, city] {
                        OnBack();
                        VTConquerView::OpenDungeonCity(app::SceneIds::kDungeonCity, city);
                      }));
    }
    case CancelKey:
      PlayThen(RefData(), CardsWithdrawnAnimation, true, Bind(this, &SatrapView::CloseCards));
      // The earlier general must be drawn before ResetSelectState, which clears initGeneralItem;
      // in the other order the place would always appear empty.
      LocalChange(initGeneralItem);
      return ResetSelectState();
    case ConfirmKey: {
      if (!response) return;
      const bool otherGeneral = !isCurrentSatrap && currentSelect && currentSelect->Data();
      // The id is read here because ResetSelectState below drops currentSelect. Confirming the
      // current satrap, or nobody, sends 0.
      const int32_t general = otherGeneral ? currentSelect->Data()->General_id() : 0;
      if (!isCurrentSatrap) {
        if (auto sound = ui::Service<ui::IAudioCtrl>())
          sound->Play(kConfirmSound, ui::IAudioCtrl::kSound, false, false);
      }
      net::RequestFactory::Send_VTQ_DungeonRequest(kAppointRequest, response->Dungeon_id(), 0, 0, 0,
                                                   0, 0, 0, general);
      ResetSelectState();
      // The selection is cleared at once, while the panel closes only when the withdrawal has
      // played, or immediately if the template lacks that animation.
      return PlayThen(RefData(), CardsWithdrawnAnimation, false,
                      Bind(this, &SatrapView::CloseCards));
    }
    case CloseKey: return OnBack();
    default: return;
  }
}

void SatrapView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<SatrapView>(ui::DescribeScreen<SatrapView>);
  // The yield card and the detail panel are registered along with the screen, since both are
  // created by component id while it runs.
  SatrapOutputItem::Describe(registry);
  SatrapOutPutDetailPanel::Describe(registry);
}

}  // namespace vt::world_map
