// The clan-fight map's notice screen, played from its shipped template: the notice and its age,
// the leaders' keys, a trimmed and changed text sent, an unsent edit kept but never sent, and a
// new notice from the map.
#include <gtest/gtest.h>

#include "app/events/event_param.h"
#include "app/events/game_event_const.h"
#include "app/events/game_event_manager.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "features/clan/clan_install.h"
#include "features/clan/country/country_ids.h"
#include "features/clan/country/country_notice.h"
#include "protocol/clan/clan.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"

namespace vt::clan {
namespace {

using messages::ClanRequest;
using messages::PlayerAttribute;
using messages::RequestId;
using ui::VTRefDataExtension;

// Each test gets a registry with the clan components and a lord of country 2, the Clan_id a sent
// notice must carry. The office is left to Open, because the two tests differ in it.
class CountryNoticeTest : public vt::testing::FeatureTest {
 protected:
  CountryNoticeTest() {
    Install(Scene().Registry());
    SetText(CountryNoticeComponent::kAgeText, "{0} ago");
    SetAttribute(PlayerAttribute::clan, 2);
  }
  // The cabinet place is set before the template opens, so the screen finds it from its first
  // frame. The tests pair 2 with a visible submit button and 9 with a hidden one.
  Ref<CountryNoticeComponent> Open(int32_t cabinet) {
    SetAttribute(PlayerAttribute::cabinet, cabinet);
    auto screen = RefCast<CountryNoticeComponent>(
        OpenTemplate(CountryNoticeComponent::kSceneId,
                     vt::testing::PackedTemplate(CountryNoticeComponent::kSceneId)));
    Step();
    return screen;
  }
  // Writes the input's bound value and then calls the change handler itself; SubmitContent is left
  // to the test, so an edit can also stay unsent.
  void Type(CountryNoticeComponent& screen, const std::string& text) {
    VTRefDataExtension::SetInputValue(*screen.RefData(), CountryNoticeComponent::NoticeInput, text);
    screen.OnNoticeTextChange();
  }
  std::vector<Ptr<ClanRequest>> Sent() { return Requests<ClanRequest>(RequestId::Clan); }
};

TEST_F(CountryNoticeTest, ALeaderSendsAChangedNoticeTrimmed) {
  Ref<CountryNoticeComponent> screen = Open(2);
  ASSERT_TRUE(screen);
  screen->Init("Hold Hanzhong", 7200000);
  EXPECT_TRUE(core::VTRefDataBaseExtension::GetVisible(*screen->RefData(),
                                                       CountryNoticeComponent::SubmitButton, true));
  EXPECT_EQ(TextOf(CountryNoticeComponent::AgeLabel).find("ago") != std::string::npos, true);
  // The same text with spaces round it is no change.
  Type(*screen, "  Hold Hanzhong ");
  // Trimmed, the typed text equals the one given to Init, so no request may go out.
  screen->SubmitContent();
  EXPECT_TRUE(Sent().empty());
  Type(*screen, "  Burn the bridges  ");
  screen->SubmitContent();
  // A count of one also shows that the unchanged submit added nothing later. Only the outer spaces
  // go; those between the words stay.
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Sent()[0]->ReqType(), PostNoticeReq);
  EXPECT_EQ(Sent()[0]->Clan_id(), 2);
  EXPECT_EQ(Sent()[0]->Notice(), "Burn the bridges");
  // The map's new notice replaces the text.
  app::GameEventManager::Instance()->Dispatch(
      app::GameEventConst::ClanFight_Update_Notice,
      app::MakeInput(std::string("Burn the bridges"), int32_t{1000}));
  EXPECT_EQ(screen->Notice(), "Burn the bridges");
}

TEST_F(CountryNoticeTest, AnEmptyNoticeSendsEvenAnEmptyTextAndAClosedEditIsNotSent) {
  Ref<CountryNoticeComponent> screen = Open(9);
  ASSERT_TRUE(screen);
  EXPECT_FALSE(core::VTRefDataBaseExtension::GetVisible(
      *screen->RefData(), CountryNoticeComponent::SubmitButton, true));
  screen->Init("", 0);
  // Nothing was typed and the text equals the notice, yet a request is expected: the rule that an
  // unchanged text is not sent does not hold for an empty notice.
  screen->SubmitContent();
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_EQ(Sent()[0]->Notice(), "");
  screen->Init("Old", 0);
  Type(*screen, "New words");
  screen->OnBack();
  Step();
  // The one request is still the empty notice from above; closing with "New words" typed adds
  // none.
  EXPECT_EQ(Sent().size(), 1u);
}

}  // namespace
}  // namespace vt::clan
