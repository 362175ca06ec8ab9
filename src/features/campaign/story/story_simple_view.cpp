/*
 * Shows one story row as a full screen or as a component, together with the choice rows a screen
 * may offer, and moves the story on when the row ends. Filling is driven by the layout: each
 * label, picture or card is set only where the layout has that element. A continue key, a timer, a
 * choice or a duel's outcome then follows a link to the next story or a command, closes the view
 * if the layout's flags ask for it, and reports the row through HandleStory. The choice made so
 * far and the mark that the row was reported are the state these paths share, and InitSimple
 * clears both before the choice rows are built.
 */
#include "features/campaign/story/story_simple_view.h"

#include "app/story/story_mgr.h"
#include "core/components/i_vt_ref_data.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "state/general_mgr.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/generals/vt_general_half_image_item.h"
#include "ui/framework/components/generals/vt_general_icon_item.h"
#include "ui/framework/screens/framework_services.h"
#include "ui/toolkit/tween/n_tween_group.h"

namespace vt::campaign {
namespace {

using ui::VTRefDataExtension;

// An id of 0 stands for a row without sound, and without an audio service the call does nothing.
void PlayStorySound(int32_t audioId) {
  if (audioId == 0) return;
  if (Ptr<ui::IAudioCtrl> audio = ui::Service<ui::IAudioCtrl>()) {
    audio->Play(audioId, ui::IAudioCtrl::kSound, false, false);
  }
}

using CardLoaded = Callback<void(Ref<ui::VTGeneralHalfImageItem>)>;

// Loads the half-body card `cardId` under element `parent` of `table` once, or hands back the card
// already there.
void LoadCard(core::IVTRefData& table, int parent, int32_t cardId,
              const Ref<ui::VTGeneralHalfImageItem>& loaded, CardLoaded onCard) {
  // A card already loaded reaches the callback at once, before this returns; a new one arrives
  // through the pool. The callbacks therefore store the card and set it up in full each time, so
  // that both ways end in the same look.
  if (loaded) return onCard(loaded);
  core::VTRefDataBaseExtension::InstantiatePoolUnit<ui::VTGeneralHalfImageItem>(
      table, parent, cardId, VTRefDataExtension::kUIComponentResType, std::move(onCard));
}

// The row's line (1), its caption (50) and its picture: a UI image (2), else a half-length image
// (3), else the half-body card `cardId` of the player's general `extraId` under element 4.
void FillLine(core::IVTRefData& table, const data::StoryItem& row, int32_t cardId,
              const Ref<ui::VTGeneralHalfImageItem>& loaded, CardLoaded onCard) {
  using Element = StorySimpleView::Element;
  if (table.Exist(Element::MessageLabel)) {
    VTRefDataExtension::SetText(table, Element::MessageLabel, row.Message().Str());
  }
  if (table.Exist(Element::ExtraMessageLabel)) {
    VTRefDataExtension::SetText(table, Element::ExtraMessageLabel, row.ExtraMessage().Str());
  }
  // The three pictures are a chain: the first element the layout has decides, even when the row
  // has no image. With element 2 present and an image id of 0, nothing is drawn and neither the
  // half-length image nor the card is tried.
  if (table.Exist(Element::PictureTexture)) {
    if (row.ResId() != 0) {
      VTRefDataExtension::SetTexture(table, Element::PictureTexture, row.ResId(),
                                     StorySimpleView::kUIImage);
    }
  } else if (table.Exist(Element::HalfImageTexture)) {
    if (row.ResId() != 0) {
      VTRefDataExtension::SetTexture(table, Element::HalfImageTexture, row.ResId(),
                                     StorySimpleView::kHalfImage);
    }
  } else if (table.Exist(Element::GeneralCardParent)) {
    LoadCard(table, Element::GeneralCardParent, cardId, loaded, std::move(onCard));
  }
}

// The card of element 4 in the general list's look, without a click, showing general `extraId`.
void ShowRowGeneral(const Ref<ui::VTGeneralHalfImageItem>& card, int32_t generalId) {
  if (!card) return;
  card->SetMode(ui::VTGeneralAbstractItem::Mode::GeneralList);
  card->SetClickEvent(nullptr);
  Ptr<messages::VTQ_GeneralResponse> general =
      state::GeneralMgr::Instance()->GetGeneralResponse(generalId);
  // Set both ways, because a reused card may have been hidden by an earlier row whose general the
  // player lacks.
  card->Object().SetActive(general != nullptr);
  if (general) card->SetGeneral(general, false);
}

}  // namespace

// The look for cards in choice rows. The card of the story row itself goes through ShowRowGeneral
// instead, which sets the mode but hides no parts.
void DressStoryCard(ui::VTGeneralHalfImageItem& card) {
  card.SetMode(ui::VTGeneralAbstractItem::Mode::GeneralList);
  card.IsBigCard = true;
  for (int part : kStoryCardHiddenParts) card.SetVisible(part, false, true);
  // The story card is only as tall as its face: the fight power under it would lie on the face.
  card.SetVisible(ui::VTGeneralAbstractItem::FightLabel, false, true);
}

// Reduces a row to the same pair an option gives, so that Follow need not know which of the two
// the story leaves by.
StoryLink StoryLink::Of(const data::StoryItem& row) {
  return {row.NextId(), row.GotoCmd().Str()};
}

StoryLink StoryLink::Of(const data::StoryOptionItem& option) {
  return {option.NextId(), option.GotoCmd().Str()};
}

// The choice row. ---------------------------------------------------------------------------

void StoryOptionItemView::_OnInit() {
  const Ptr<data::StoryOptionItem>& option = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!option || !table) return;
  if (table->Exist(MessageLabel)) {
    VTRefDataExtension::SetText(*table, MessageLabel, option->OptionMessage().Str());
  }
  // One image id feeds the texture, the sprite and the portrait. An id of 0 leaves the texture as
  // it is, while the sprite and the portrait are switched off.
  if (table->Exist(PictureTexture) && option->ResId() != 0) {
    VTRefDataExtension::SetTexture(*table, PictureTexture, option->ResId());
  }
  if (table->Exist(PictureSprite)) {
    if (auto sprite = table->GetEngineElementSceneObject(PictureSprite)) {
      sprite->SetActive(option->ResId() != 0);
    }
    if (option->ResId() != 0)
      VTRefDataExtension::SetSpriteName(*table, PictureSprite, option->ResId());
  }
  if (table->Exist(PortraitSprite)) {
    if (auto portrait = table->GetEngineElementSceneObject(PortraitSprite)) {
      portrait->SetActive(option->ResId() != 0);
    }
    if (option->ResId() != 0) {
      VTRefDataExtension::SetGeneralSpriteIcon(*table, PortraitSprite, option->ResId(), true,
                                               false);
    }
  }
  // Looked up once and captured by value, so the card and the icon show the same general even when
  // their callbacks run later.
  Ptr<messages::VTQ_GeneralResponse> general =
      state::GeneralMgr::Instance()->GetGeneralResponse(option->ExtraId());
  if (table->Exist(GeneralCardParent)) {
    LoadCard(*table, GeneralCardParent, kStoryHalfCard, generalCard,
             Bind(this, [this, general](Ref<ui::VTGeneralHalfImageItem> card) {
               if (!card) return;
               // Kept so that the next init of this row reuses the card instead of taking a second
               // one from the pool.
               generalCard = card;
               DressStoryCard(*card);
               card->SetClickEvent(Bind(this, &StoryOptionItemView::OnClickGeneralItem));
               card->Object().SetActive(general != nullptr);
               if (general) card->SetGeneral(general, false);
             }));
  }
  if (table->Exist(GeneralIconParent)) {
    // Shared by both ways an icon can come, the one kept from an earlier init and the one fresh
    // from the pool.
    auto showIcon = [this, general](Ref<ui::VTGeneralIconItem> icon) {
      if (!icon) return;
      generalIcon = icon;
      icon->SetMode(ui::VTGeneralAbstractItem::Mode::Embattle);
      icon->SetClickEvent(Bind(this, &StoryOptionItemView::OnClickGeneralItem));
      icon->Object().SetActive(general != nullptr);
      if (general) icon->SetGeneral(general, false);
    };
    if (generalIcon) {
      showIcon(generalIcon);
    } else {
      core::VTRefDataBaseExtension::InstantiatePoolUnit<ui::VTGeneralIconItem>(
          *table, GeneralIconParent, kStoryIconCell, VTRefDataExtension::kUIComponentResType,
          Bind(this, showIcon));
    }
  }
}

// A click on the general counts as choosing the row, whichever cell it came from.
void StoryOptionItemView::OnClickGeneralItem(Ref<ui::VTGeneralAbstractItem> cell) {
  (void)cell;
  OnSelectOption();
}

void StoryOptionItemView::_OnFunction(int keyEvent) {
  if (keyEvent == ChooseKey) OnSelectOption();
}

// The card or icon click, the choose key and the method registered by name all end here. The sound
// comes before the handler, since the handler may follow a link and close the screen.
void StoryOptionItemView::OnSelectOption() {
  const Ptr<data::StoryOptionItem>& option = VTThriftData();
  if (!option) return;
  PlayStorySound(option->AudioId());
  if (OnSelection) OnSelection(option);
}

void StoryOptionItemView::Describe(engine::ComponentRegistry& registry) {
  registry.Register<StoryOptionItemView>([](engine::ComponentDescriber<StoryOptionItemView>& d) {
    d.Method("OnSelectOption", &StoryOptionItemView::OnSelectOption);
  });
}

// The plain story screen. ---------------------------------------------------------------------

void StorySimpleView::_OnInit() {
  VTSceneViewer::_OnInit();
  // Must come before the list is built: it clears the old choice, which the new rows' handler then
  // sets.
  InitSimple();
  const Ptr<data::StoryItem>& row = Row();
  if (!row) return;
  Ref<core::IVTRefData> table = RefData();
  if (table && table->Exist(OptionList) && row->Options() && !row->Options().Empty()) {
    VTRefDataExtension::UpdateListRef<StoryOptionItemView, Ptr<data::StoryOptionItem>>(
        *this, OptionList, OptionTemplate, optionItems, row->Options(),
        [this](StoryOptionItemView& item, const Ptr<data::StoryOptionItem>& option) {
          // The handler goes in before the data, so a row that holds an option already has
          // somewhere to report it.
          item.OnSelection = Bind(this, &StorySimpleView::OnSelectOption);
          item.SetVTThriftData(option);
        },
        nullptr, nullptr, true);
  }
  // The delay is in milliseconds: 2500 waits 2.5 seconds and then acts like the continue key. 0
  // starts no timer.
  if (row->AutoCloseDelay() != 0) StartRoutine(AutoAdvance(row->AutoCloseDelay() / 1000.0));
}

void StorySimpleView::InitSimple() {
  const Ptr<data::StoryItem>& row = Row();
  Ref<core::IVTRefData> table = RefData();
  // Reset ahead of the check below, so a screen opened again without a row does not keep the last
  // one's state.
  reported_ = false;
  selectedOption = nullptr;
  if (!row || !table) return;
  PlayStorySound(row->AudioId());
  // Copied as a plain number, so the card's callback does not depend on the row reference, which
  // may be gone by the time the card has loaded.
  const int32_t generalId = row->ExtraId();
  FillLine(*table, *row, kStoryHalfCard, generalCard,
           Bind(this, [this, generalId](Ref<ui::VTGeneralHalfImageItem> card) {
             generalCard = card;
             ShowRowGeneral(card, generalId);
           }));
  if (!table->Exist(TypingGroup)) return;
  // The group types the line in: its label steps carry the text, and the label starts empty.
  if (table->Exist(MessageLabel)) VTRefDataExtension::SetText(*table, MessageLabel, "");
  if (Ref<ui::nTweenGroup> group = table->GetEngineElement<ui::nTweenGroup>(TypingGroup)) {
    for (ui::nTweener& step : group->tweens) {
      // Only label steps take the text; steps of other styles keep their own settings. The loop
      // goes by reference, so the text lands in the group itself, and it must be there before the
      // animation starts below.
      if (step.nStyle == ui::nTweenStyle::Label) step.tweener.text = row->Message().Str();
    }
    VTRefDataExtension::StartAnimation(*table, TypingGroup, false, true);
  }
}

void StorySimpleView::_OnFunction(int keyEvent) {
  VTSceneViewer::_OnFunction(keyEvent);
  if (keyEvent == NextKey) OnNext();
}

bool StorySimpleView::HasElement(int id) {
  Ref<core::IVTRefData> table = RefData();
  return table && table->Exist(id);
}

// Without a table a flag reads as false, so the behaviour it turns on stays off.
bool StorySimpleView::Flag(int id) {
  Ref<core::IVTRefData> table = RefData();
  return table && table->GetElement<bool>(id);
}

// Empty means the layout sets no delay, which is not the same as a delay of 0: callers replace the
// first with the default and take the second as no timed close.
std::optional<int32_t> StorySimpleView::DelayElement() {
  Ref<core::IVTRefData> table = RefData();
  if (!table) return std::nullopt;
  std::optional<int32_t> delay;
  table->VTRefSet<int32_t>(DelayValue, [&delay](const int32_t& value) { delay = value; });
  return delay;
}

void StorySimpleView::Goto(int32_t storyId) {
  app::StoryMgr::Instance()->ActiveStory(storyId, nullptr);
}

void StorySimpleView::Goto(const std::string& cmd) {
  if (Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>()) {
    screens->Goto(cmd, nullptr);
  }
}

void StorySimpleView::OnHandle() {
  // Timers, a continue button and a choice can each end the same row; it reports once.
  if (reported_ || !Row()) return;
  // Set before HandleStory runs, so a call that comes back here from inside it is ignored.
  reported_ = true;
  HandleStory();
}

// A story id outranks a command: with id 12 and a command both set, only story 12 is started. With
// id 0 and an empty command the story goes nowhere.
void StorySimpleView::Follow(const StoryLink& link) {
  if (link.nextId != 0) return Goto(link.nextId);
  if (!link.gotoCmd.empty()) Goto(link.gotoCmd);
}

void StorySimpleView::CloseNow() {
  OnBack();
}

void StorySimpleView::OnSelectOption(Ptr<data::StoryOptionItem> option) {
  // Without the choose-at-once flag this is all a choice does; OnNext picks it up later. A later
  // choice replaces the earlier one, and a null option clears it.
  selectedOption = option;
  if (!Flag(ChooseAtOnceFlag) || !option) return;
  Follow(StoryLink::Of(*option));
  // Closing later outranks closing at once. A delay of 1500 closes after 1.5 seconds, a delay of 0
  // or less starts no timer, and a missing one takes the default. The timers do not report,
  // because OnHandle below does so without waiting.
  if (!Flag(CloseLaterFlag)) {
    if (Flag(CloseAtOnceFlag)) CloseNow();
  } else if (std::optional<int32_t> delay = DelayElement()) {
    if (*delay > 0) StartRoutine(CloseAfter(*delay / 1000.0, false));
  } else {
    StartRoutine(CloseAfter(kDefaultDelayMs / 1000.0, false));
  }
  OnHandle();
}

void StorySimpleView::OnNext() {
  const Ptr<data::StoryItem>& row = Row();
  if (!row) return;
  // A stored choice decides where the story goes; the row's own link serves only when nothing was
  // chosen.
  Follow(selectedOption ? StoryLink::Of(*selectedOption) : StoryLink::Of(*row));
  if (Flag(CloseLaterFlag)) {
    const int32_t delay = DelayElement().value_or(kDefaultDelayMs);
    if (delay < 1) return;
    // Here the report waits for the timer as well, unlike after an immediate choice, so the
    // routine is told to make it.
    StartRoutine(CloseAfter(delay / 1000.0, true));
    return;
  }
  if (Flag(CloseAtOnceFlag)) CloseNow();
  OnHandle();
}

// The last option is the way on after a win, and FollowFailure takes the first. With two options a
// win follows index 1 and a loss index 0; with one option a win follows it; with none the row's
// own link is used.
void StorySimpleView::OnSuccess() {
  const Ptr<data::StoryItem>& row = Row();
  if (!row) return;
  const auto& options = row->Options();
  if (options && !options.Empty() && options[options.Count() - 1]) {
    Follow(StoryLink::Of(*options[options.Count() - 1]));
  } else {
    Follow(StoryLink::Of(*row));
  }
  if (Flag(CloseAtOnceFlag)) CloseNow();
  OnHandle();
}

bool StorySimpleView::FollowFailure() {
  const Ptr<data::StoryItem>& row = Row();
  // Two options are needed because a single one belongs to the win. False means that nothing was
  // followed, closed or reported, so the caller has to handle the loss itself.
  if (!row || !row->Options() || row->Options().Count() < 2 || !row->Options()[0]) return false;
  Follow(StoryLink::Of(*row->Options()[0]));
  if (Flag(CloseAtOnceFlag)) CloseNow();
  OnHandle();
  return true;
}

engine::Routine StorySimpleView::AutoAdvance(double seconds) {
  co_await engine::WaitSeconds(seconds);
  // The choice is read after the wait, so an option picked while the timer ran still decides the
  // link.
  OnNext();
}

engine::Routine StorySimpleView::CloseAfter(double seconds, bool report) {
  co_await engine::WaitSeconds(seconds);
  // Reports before closing, while the screen still has its row: OnHandle does nothing without one.
  if (report) OnHandle();
  CloseNow();
}

// The plain story component. -------------------------------------------------------------------

void StorySimpleComponent::_OnInit() {
  StoryBaseComponent::_OnInit();
  reported_ = false;
  const Ptr<data::StoryItem>& row = VTThriftData();
  Ref<core::IVTRefData> table = RefData();
  if (!row) return;
  // Played before the table is checked, so a component without a table is still heard; the screen
  // needs both its row and its table for the sound.
  PlayStorySound(row->AudioId());
  if (!table) return;
  const int32_t generalId = row->ExtraId();
  FillLine(*table, *row, kComponentHalfCard, generalCard,
           Bind(this, [this, generalId](Ref<ui::VTGeneralHalfImageItem> card) {
             generalCard = card;
             ShowRowGeneral(card, generalId);
           }));
}

void StorySimpleComponent::Goto(int32_t storyId) {
  app::StoryMgr::Instance()->ActiveStory(storyId, nullptr);
}

void StorySimpleComponent::Goto(const std::string& cmd) {
  if (Ptr<ui::IScreenManager> screens = ui::Service<ui::IScreenManager>()) {
    screens->Goto(cmd, nullptr);
  }
}

void StorySimpleComponent::OnHandle() {
  if (reported_ || !VTThriftData()) return;
  reported_ = true;
  HandleStory();
}

void StorySimpleComponent::OnNext() {
  const Ptr<data::StoryItem>& row = VTThriftData();
  if (!row) return;
  // A component has no choices, so the row's own link is the only way on. As in Follow, the story
  // id comes before the command.
  const StoryLink link = StoryLink::Of(*row);
  if (link.nextId != 0) {
    Goto(link.nextId);
  } else if (!link.gotoCmd.empty()) {
    Goto(link.gotoCmd);
  }
  Ref<core::IVTRefData> table = RefData();
  if (table && table->GetElement<bool>(StorySimpleView::CloseLaterFlag)) {
    std::optional<int32_t> delay;
    table->VTRefSet<int32_t>(StorySimpleView::DelayValue,
                             [&delay](const int32_t& value) { delay = value; });
    // A delay of 0 still removes the component, after a wait of 0 seconds, where the screen would
    // start no timer.
    StartRoutine(RemoveAfter(delay.value_or(StorySimpleView::kDefaultDelayMs) / 1000.0));
  } else if (table && table->GetElement<bool>(StorySimpleView::CloseAtOnceFlag)) {
    // Takes away this component's own scene object only; the screen's closing through OnBack is
    // not used here.
    Scene().Destroy(Ref<engine::SceneObject>(&Object()));
  }
  // Reported now, and not again when the delayed removal comes.
  OnHandle();
}

engine::Routine StorySimpleComponent::RemoveAfter(double seconds) {
  co_await engine::WaitSeconds(seconds);
  Scene().Destroy(Ref<engine::SceneObject>(&Object()));
}

void StorySimpleComponent::Describe(engine::ComponentRegistry& registry) {
  registry.Register<StorySimpleComponent>([](engine::ComponentDescriber<StorySimpleComponent>& d) {
    d.Method("OnNext", &StorySimpleComponent::OnNext);
  });
}

// Registers the choice row and the component as well, so one call covers all three classes of the
// story screen.
void StorySimpleView::Describe(engine::ComponentRegistry& registry) {
  StoryOptionItemView::Describe(registry);
  StorySimpleComponent::Describe(registry);
  registry.Register<StorySimpleView>([](engine::ComponentDescriber<StorySimpleView>& d) {
    ui::DescribeScreen(d);
    d.Method("OnNext", &StorySimpleView::OnNext);
  });
}

}  // namespace vt::campaign
