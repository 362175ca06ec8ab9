#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_thrift_behaviour.h"
#include "engine/routines/routine.h"
#include "protocol/config/story.h"
#include "resources/story/story_host.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class VTGeneralAbstractItem;
class VTGeneralHalfImageItem;
class VTGeneralIconItem;
}  // namespace vt::ui

namespace vt::campaign {

// Where a story goes next: a row or a choice names the next story, or else a goto command.
struct StoryLink {
  int32_t nextId = 0;
  std::string gotoCmd;

  static StoryLink Of(const data::StoryItem& row);
  static StoryLink Of(const data::StoryOptionItem& option);
};

// The half-body card of a story's general: the general-list look without these parts.
inline constexpr int kStoryCardHiddenParts[] = {2, 4, 5, 7, 10, 15, 19, 23, 25, 27, 28, 29};
// The card a story screen and a choice show; a story on a function button shows the plain one.
inline constexpr int32_t kStoryHalfCard = 100030007;
inline constexpr int32_t kComponentHalfCard = 100030000;
inline constexpr int32_t kStoryIconCell = 100020000;

// Dresses a story's half-body card as a big card of the general list without its hidden parts.
void DressStoryCard(ui::VTGeneralHalfImageItem& card);

// One choice of a story: its text, its picture or general, and a tap that chooses it.
class StoryOptionItemView : public core::VTRefThriftBehaviour<data::StoryOptionItem> {
 public:
  enum Element {
    MessageLabel = 1,
    PictureTexture = 2,
    GeneralCardParent = 3,
    GeneralIconParent = 4,
    PictureSprite = 5,
    PortraitSprite = 6
  };
  enum Key { ChooseKey = 1 };

  Callback<void(Ptr<data::StoryOptionItem>)> OnSelection;
  Ref<ui::VTGeneralHalfImageItem> generalCard;
  Ref<ui::VTGeneralIconItem> generalIcon;

  void OnSelectOption();
  // A click on the choice's general card or icon chooses it.
  void OnClickGeneralItem(Ref<ui::VTGeneralAbstractItem> cell);

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;
  void _OnFunction(int keyEvent) override;
};

// The plain story screen: a line of dialogue with its picture and choices, and the rules by which
// every story screen goes on, closes and reports itself. The story's template says how it goes
// on: choosing at once (400), closing at once (500) or after a delay (600, 601 in milliseconds).
class StorySimpleView : public resources::StoryBaseView {
 public:
  enum Element {
    MessageLabel = 1,
    PictureTexture = 2,
    HalfImageTexture = 3,
    GeneralCardParent = 4,
    TypingGroup = 10,
    ExtraMessageLabel = 50,
    OptionList = 100,
    OptionTemplate = 200,
  };
  enum Flag {
    ChooseAtOnceFlag = 400,
    CloseAtOnceFlag = 500,
    CloseLaterFlag = 600,
    DelayValue = 601
  };
  enum Key { NextKey = 1000, CloseKey = 900 };
  static constexpr int32_t kDefaultDelayMs = 500;
  static constexpr int kUIImage = 33;
  static constexpr int kHalfImage = 31;

  Ptr<data::StoryOptionItem> selectedOption;
  std::vector<Ref<StoryOptionItemView>> optionItems;
  // The half-body card of element 4, once loaded.
  Ref<ui::VTGeneralHalfImageItem> generalCard;

  using resources::StoryBaseView::Goto;
  virtual void Goto(int32_t storyId);
  virtual void Goto(const std::string& cmd);
  // Reports the story to the story manager (a save point reaches the server), once per row.
  virtual void OnHandle();

  void OnSelectOption(Ptr<data::StoryOptionItem> option);
  void OnPrev() {}
  void OnNext();

  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;
  void _OnFunction(int keyEvent) override;

  // The plain screen's filling, for the game screens that keep the dialogue around their game.
  void InitSimple();
  const Ptr<data::StoryItem>& Row() const { return VTThriftData(); }
  bool Flag(int id);
  // The advance delay of flag 600; a game whose element 601 is a part of its own has none.
  virtual std::optional<int32_t> DelayElement();
  void Follow(const StoryLink& link);
  void CloseNow();
  // The success rule: the last choice's link, or the row's own; close by flag 500; report.
  void OnSuccess();
  // The failure of the games: the first choice's link when the row has two or more.
  bool FollowFailure();
  bool HasElement(int id);

 private:
  engine::Routine AutoAdvance(double seconds);
  engine::Routine CloseAfter(double seconds, bool report);
  bool reported_ = false;
};

// The plain story placed on the button of a game function: its line and picture, and a way on
// by the row's link that removes it from the button and reports it, once.
class StorySimpleComponent : public resources::StoryBaseComponent {
 public:
  void Goto(int32_t storyId);
  void Goto(const std::string& cmd);
  void OnHandle();
  void OnNext();

  static void Describe(engine::ComponentRegistry& registry);

  // The half-body card of element 4, once loaded.
  Ref<ui::VTGeneralHalfImageItem> generalCard;

 protected:
  void _OnInit() override;

 private:
  engine::Routine RemoveAfter(double seconds);
  bool reported_ = false;
};

}  // namespace vt::campaign
