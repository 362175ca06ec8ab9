#pragma once

#include <cstdint>
#include <vector>

#include "base/list.h"
#include "base/ptr.h"
#include "base/ref.h"
#include "core/components/vt_ref_behaviour.h"
#include "protocol/clan/clan_fight_forces.h"
#include "protocol/session/mail.h"
#include "ui/framework/screens/vt_scene_viewer.h"

namespace vt::engine {
class ComponentRegistry;
}

namespace vt::ui {
class EmptyItem;
}

namespace vt::clan {

using LetterList = List<Ptr<messages::ShortMsgResponse>>;

// The strip of a forces' latest letters on the sponsorship (its element 2): up to five, each
// opening the letter; a further button opens the mail screen for that forces' letters.
class SponsorMail : public core::VTRefBehaviour {
 public:
  enum Element { CellGrid = 1, CellTemplate = 2 };
  enum Key { AllMailKey = 7 };
  static constexpr int kLetterScene = 68133;
  static constexpr int kGuideBase = 681309901;
  static constexpr int kMailTitle = 22777;

  Ptr<messages::ClanFightForces> Response;
  int MaxShowCount = 5;
  LetterList shortMsgs;

  // Takes every list the server sends; true when the forces has at least as many letters as
  // before (or, the first time, any), which the screen marks with its animation.
  bool InitUIMail(const LetterList& letters);
  void FillUIMail();
  void OnClickMail(int64_t msgId);
  void Init(const Ptr<messages::ClanFightForces>& forces) { Response = forces; }
  void _OnFunction(int keyEvent) override;
  const std::vector<Ref<ui::EmptyItem>>& Cells() const { return _mails; }

  static void Describe(engine::ComponentRegistry& registry);

 private:
  std::vector<Ref<ui::EmptyItem>> _mails;
};

// One letter of a forces (scene 68133): its title, sender and text, its rewards, and for a
// question the two answers. Showing it marks it read; any button closes it.
class SponsorMiniMail : public ui::VTSceneViewer<messages::ShortMsgResponse> {
 public:
  static constexpr int kSceneId = SponsorMail::kLetterScene;
  enum Element {
    TitleLabel = 1,
    SenderLabel = 2,
    ContentLabel = 3,
    NoticeMark = 4,
    RefuseButton = 5,
    AcceptButton = 6,
    RewardMount = 7,
    NoRewardGroup = 10,
    RewardGroup = 11,
    Body = 12,
    NoRewardPlace = 15,
    RewardPlace = 16
  };
  enum Key { DeleteKey = 3, RefuseKey = 5, AcceptKey = 6 };
  enum Request : int8_t { DeleteReq = 3, ReadReq = 4, AnswerReq = 5 };
  enum Kind : int8_t { NoticeLetter = 3, QuestionLetter = 5 };

  void _OnFunction(int keyEvent) override;
  static void Describe(engine::ComponentRegistry& registry);

 protected:
  void _OnInit() override;

 private:
  bool loading = false;
};

}  // namespace vt::clan
