/*
 * Checks the gift screen's four jobs: opening the publisher's card page, sending a typed code,
 * laying out the rewards and copying a text. Gift answers are pushed in, buttons are tapped by
 * number, and the results are read from the recorded pages, the sent requests, the hints or the
 * copied text. The page service, the clipboard function and the SDK entry are shared by the whole
 * process, so they are set for a test and cleared again afterwards.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/services/vt_services.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "features/welfare/gifts/lumora_gift_view.h"
#include "features/welfare/welfare_install.h"
#include "protocol/item/resource.h"
#include "protocol/message_ids.h"
#include "protocol/session/channel_privilege.h"
#include "protocol/session/sign_out.h"
#include "startup/sdk/vt_game_sdk_plugin.h"
#include "support/feature_test.h"
#include "support/packed_content.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/components/items/item_cell_view.h"
#include "ui/framework/screens/resources_services.h"
#include "ui/toolkit/text/ui_input.h"

namespace vt::welfare {
namespace {

using messages::ResponseId;
using messages::VTQ_PlayerTovikLumoraResponse;
using messages::VTQ_ResourceResponse;

// Takes the place of the platform's page service and keeps each address it is asked to open. The
// text is copied into a string because a string_view does not own what it points to.
class RecordingPages final : public ui::IPlatformPages {
 public:
  void OpenWeb(std::string_view url) override { opened.emplace_back(url); }
  void EnterUI(std::string_view) override {}
  std::vector<std::string> opened;
};

// Builds an answer with `rewards` rewards in amounts of 10, 20, 30 and so on, which tells them
// apart. With 0 the list is empty but still set, which suits an answer that only carries publisher
// values.
Ptr<VTQ_PlayerTovikLumoraResponse> Gift(int rewards) {
  auto gift = MakePtr<VTQ_PlayerTovikLumoraResponse>();
  auto list = List<Ptr<VTQ_ResourceResponse>>::Make();
  for (int i = 0; i < rewards; ++i) {
    auto reward = MakePtr<VTQ_ResourceResponse>();
    reward->SetResource("Jade");
    reward->SetIcon(2002);
    reward->SetNum(10 * (i + 1));
    list.Add(reward);
  }
  gift->SetItemResource(list);
  return gift;
}

class LumoraGiftViewTest : public vt::testing::FeatureTest {
 protected:
  LumoraGiftViewTest() {
    Install(Scene().Registry());
    SetRow(Row(LumoraGiftView::kSceneId, {ResponseId::PlayerTovikLumora}));
    vt::testing::PackedComponents::Install(components);
    // The service is registered before any test opens the screen, so a tap on the card button
    // reaches the recorder.
    core::VTServices::Instance()->Register<ui::IPlatformPages>(pages);
  }
  ~LumoraGiftViewTest() override {
    vt::testing::PackedComponents::Uninstall();
    core::VTServices::Instance()->Register<ui::IPlatformPages>(nullptr);
    // A test may have installed a lambda that refers to one of its local strings. Clearing it
    // keeps later code from calling into a string that is gone.
    ui::UIInput::setClipboard = nullptr;
  }
  Ref<LumoraGiftView> Open() {
    return RefCast<LumoraGiftView>(OpenTemplate(
        LumoraGiftView::kSceneId, vt::testing::PackedTemplate(LumoraGiftView::kSceneId)));
  }
  // Pushes a gift without rewards whose map holds exactly the given values, so leaving a key out
  // of `values` leaves it out of the answer.
  void PublisherData(const std::map<std::string, std::string>& values) {
    auto gift = Gift(0);
    auto map = Map<protocol::String, protocol::String>::Make();
    for (const auto& [key, value] : values) map.Set(protocol::String(key), protocol::String(value));
    gift->SetPhoneMap(map);
    Push(ResponseId::PlayerTovikLumora, gift);
  }
  // Holds the full set of values the card page needs. The sign contains `&`, `=`, `#` and a space,
  // which would change the meaning of a query if they went in unescaped.
  std::map<std::string, std::string> AllSix() {
    return {{"guid", "u-88"},  {"gameId", "q3k"},      {"serverIdx", "12"},
            {"cardType", "2"}, {"time", "1798531200"}, {"sign", "a&b=c#d e"}};
  }
  Ptr<vt::testing::PackedComponents> components = MakePtr<vt::testing::PackedComponents>(Scene());
  Ptr<RecordingPages> pages = MakePtr<RecordingPages>();
};

TEST_F(LumoraGiftViewTest, TheCardPageEncodesEveryServerValueAndKeepsItsHost) {
  Ref<LumoraGiftView> screen = Open();
  auto data = AllSix();
  // The game id goes into the path as well as the query, so this one carries characters that would
  // end or alter either.
  data["gameId"] = "q3k/../evil.example?x=1#";
  PublisherData(data);
  Tap(11);
  ASSERT_EQ(pages->opened.size(), 1u);
  // In both places `/` becomes %2F, `?` %3F, `=` %3D and `#` %23, so the id stays one path segment
  // and the host is unchanged. The space in the sign becomes %20, not a plus. The parameters keep
  // a fixed order, unlike the map, which sorts its keys.
  EXPECT_EQ(pages->opened[0],
            "https://cards.lumora.example/q3k%2F..%2Fevil.example%3Fx%3D1%23/bind"
            "?guid=u-88&gameId=q3k%2F..%2Fevil.example%3Fx%3D1%23&serverIdx=12&cardType=2"
            "&time=1798531200&sign=a%26b%3Dc%23d%20e");
}

TEST_F(LumoraGiftViewTest, TheCardPageNeedsEveryPartOfItsSignedAddress) {
  Ref<LumoraGiftView> screen = Open();
  // The first tap comes before any publisher values have arrived and must open nothing.
  Tap(11);
  auto data = AllSix();
  data.erase("time");
  PublisherData(data);
  Tap(11);
  // The set is rebuilt in full before the next key is removed, so each push lacks just one value.
  data = AllSix();
  data.erase("gameId");
  PublisherData(data);
  Tap(11);
  EXPECT_TRUE(pages->opened.empty());
}

TEST_F(LumoraGiftViewTest, TheCodeGoesAsTypedAndABlankOneNotAtAll) {
  Ref<LumoraGiftView> screen = Open();
  Ref<core::IVTRefData> table = screen->RefData();
  for (const char* blank : {"", "   "}) {
    ui::VTRefDataExtension::SetInputValue(*table, LumoraGiftView::CodeInput, blank);
    Tap(12);
  }
  // The trailing space is deliberate input: spaces alone count as blank, but a real code is sent
  // without being trimmed.
  ui::VTRefDataExtension::SetInputValue(*table, LumoraGiftView::CodeInput, "SPRING-27 ");
  Tap(12);
  auto sent = Requests<messages::ActivationCodesRequest>(messages::RequestId::ActivationCodes);
  // Three taps leave one request, so neither blank entry was sent.
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0]->ActivationCodes().Str(), "SPRING-27 ");
  EXPECT_EQ(sent[0]->ReqType(), 0);
}

TEST_F(LumoraGiftViewTest, OneRewardKeepsItsOneCellSeveralGoToTheGrid) {
  Ref<LumoraGiftView> screen = Open();
  Push(ResponseId::PlayerTovikLumora, Gift(1));
  auto second = Gift(1);
  // The amount is changed from 10 to 77 to show which of the two gifts the cell holds.
  second->ItemResource()[0]->SetNum(77);
  Push(ResponseId::PlayerTovikLumora, second);
  engine::Transform* mount =
      screen->RefData()->GetEngineElementTransform(LumoraGiftView::SingleCellMount);
  // The second gift reuses the mounted cell: there is still one child, and it now carries the 77.
  ASSERT_EQ(mount->ChildCount(), 1);
  Ref<ui::ItemCellView> cell = mount->GetChild(0).Object().GetComponent<ui::ItemCellView>();
  ASSERT_TRUE(cell);
  EXPECT_EQ(PtrCast<VTQ_ResourceResponse>(cell->Response())->Num(), 77);
  // More than one reward goes to the grid instead, with one cell for each.
  Push(ResponseId::PlayerTovikLumora, Gift(3));
  EXPECT_EQ(screen->RefData()->GetEngineElementTransform(LumoraGiftView::CellGrid)->ChildCount(),
            3);
}

TEST_F(LumoraGiftViewTest, ACopyTheDeviceCannotMakeSaysSo) {
  ui::UIInput::setClipboard = nullptr;
  Ref<LumoraGiftView> screen = Open();
  Tap(10);
  // With neither a clipboard function nor an SDK entry the copy can't be made, and the screen says
  // so with one hint.
  ASSERT_EQ(hints.size(), 1u);
  std::string copied;
  ui::UIInput::setClipboard =
      Unbound<void(const std::string&)>([&copied](const std::string& text) { copied = text; });
  Tap(10);
  EXPECT_EQ(copied, "VTQ-LUMORA-2027");
  // The count is still the one from the failed copy, so a successful copy adds no hint.
  EXPECT_EQ(hints.size(), 1u);
}

// The platform SDK's entry as a phone build has it: it records what it is asked to copy.
class CopyingEntry final : public startup::ISdkEntry {
 public:
  std::optional<std::string> Call(std::string_view method,
                                  std::optional<std::string_view> argument) override {
    // Other methods, and a copy call without an argument, leave `copied` untouched. No call
    // returns a result.
    if (method == "sdkCopyInfo" && argument) copied = std::string(*argument);
    return std::nullopt;
  }
  std::optional<std::vector<uint8_t>> GetAssetBytes(std::string_view) override {
    return std::nullopt;
  }
  void SetReceiver(Receiver) override {}
  std::string copied;
};

TEST_F(LumoraGiftViewTest, WithAPlatformSdkTheCopyGoesToIt) {
  auto entry = std::make_shared<CopyingEntry>();
  startup::VTGameSdkPlugin::SetEntry(entry);
  std::string clipboard;
  // The clipboard works here too, so the test shows which way is preferred: the SDK gets the text
  // and the clipboard stays empty.
  ui::UIInput::setClipboard = Unbound<void(const std::string&)>(
      [&clipboard](const std::string& text) { clipboard = text; });
  Open();
  Tap(10);
  // The entry is static, so it is removed before the checks and does not reach later tests. The
  // local shared pointer keeps the recorder alive for reading.
  startup::VTGameSdkPlugin::SetEntry(nullptr);
  EXPECT_EQ(entry->copied, "VTQ-LUMORA-2027");
  EXPECT_TRUE(clipboard.empty());
  EXPECT_TRUE(hints.empty());
}

}  // namespace
}  // namespace vt::welfare
