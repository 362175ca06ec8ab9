/*
 * Tests how the language is chosen and how bound labels receive their text. A forced language
 * comes first, then the saved setting, the device language and the publisher's default. Each
 * binding registers with the localization manager when its object becomes active, and a language
 * change passes the new text through a replaceable setter. Manager and setter are static, so the
 * fixture resets them before and after each test.
 */
#include <gtest/gtest.h>

#include "app/localization/vt_bind_localization.h"
#include "app/localization/vt_localization_mgr.h"
#include "core/prefs/vt_setting_helper.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "support/app_test.h"
#include "ui/toolkit/text/ui_input.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::app {
namespace {

using Code = core::VTSettingHelper::Code;
using protocol::String;

// A label of the test: its text is what the binding last put in.
class FakeLabel : public engine::Component {
 public:
  // The starting text differs from anything in the table, so a label that was not written to can
  // be recognised.
  std::string text = "unchanged";
};

class LocalizationTest : public testing::AppTest {
 protected:
  LocalizationTest() {
    VTLocalizationMgr::ResetForTests();
    // Returns false for a component it cannot write to, which tells the binding that no text was
    // set.
    VTBindLocalization::SetTextSetter([](engine::Component& target, const std::string& text) {
      auto* label = dynamic_cast<FakeLabel*>(&target);
      if (label == nullptr) return false;
      label->text = text;
      return true;
    });
    // The first map goes from text id to language number to text, the second from language name to
    // number. 11460 exists only in language 1 and 11461 in 1 and 3, while Vietnam has a number but
    // no texts.
    data::LocalizationData table(
        Map<int32_t, Map<int32_t, String>>{{11460, Map<int32_t, String>{{1, "zh"}}},
                                           {11461, Map<int32_t, String>{{1, "zh"}, {3, "ko"}}}},
        Map<String, int32_t>{{"zh-CN", 1}, {"Korean", 3}, {"Vietnam", 4}});
    tables->Put("LocalizationData", table);
  }
  ~LocalizationTest() override {
    VTBindLocalization::SetTextSetter(nullptr);
    VTLocalizationMgr::ResetForTests();
  }

  Ref<FakeLabel> Bound(int32_t id) {
    engine::SceneObject& object = *Scene().CreateObject("label");
    Ref<FakeLabel> label = object.AddComponent<FakeLabel>();
    // The object is inactive while the binding is added, so its id and target are in place before
    // activation makes it register and fetch its text. On an active object it would start with
    // empty fields.
    object.SetActive(false);
    Ref<VTBindLocalization> binding = object.AddComponent<VTBindLocalization>();
    binding->id = id;
    binding->bindComp = Ref<engine::Component>(&*label);
    object.SetActive(true);
    return label;
  }
  // Copies the current parts and attaches them again, so only the language differs.
  void SetSystemLanguage(std::string language) {
    AppPlatformParts parts = AppPlatform::Parts();
    parts.systemLanguage = std::move(language);
    AppPlatform::Attach(parts);
  }
};

TEST_F(LocalizationTest, ForcedLanguageWinsAndIsNotSaved) {
  core::VTSettingHelper::SetString(Code::Localization, "Korean");
  auto info = MakePtr<data::VTPublisherInfo>();
  info->SetForceLang("zh-TW");
  VTGameInfo::SetPublisherExtraInfo(info);
  EXPECT_EQ(VTLocalizationMgr::Localization(), "zh-TW");
  // The forced value is used without touching the player's own setting, which applies again once
  // nothing is forced.
  EXPECT_EQ(core::VTSettingHelper::GetString(Code::Localization, ""), "Korean");
}

TEST_F(LocalizationTest, DeviceLanguageThenThePublishersDefault) {
  SetSystemLanguage("vi-VN");
  EXPECT_EQ(VTLocalizationMgr::Localization(), "Vietnam");
  // A language taken from the device is not stored, so a later change of the device language can
  // still take effect.
  EXPECT_EQ(core::VTSettingHelper::GetString(Code::Localization, ""), "");
  // The language is remembered after the first query. Without the reset the second device language
  // would not be looked at.
  VTLocalizationMgr::ResetForTests();
  SetSystemLanguage("fr-FR");
  // French is not among the supported languages, so the default applies.
  EXPECT_EQ(VTLocalizationMgr::Localization(), "zh-CN");
}

TEST_F(LocalizationTest, BoundLabelsFollowTheLanguageAndKeepTheirTextWhenNoneExists) {
  core::VTSettingHelper::SetString(Code::Localization, "zh-CN");
  Ref<FakeLabel> plain = Bound(11460);
  Ref<FakeLabel> both = Bound(11461);
  Ref<FakeLabel> none = Bound(0);
  EXPECT_EQ(plain->text, "zh");
  EXPECT_EQ(none->text, "unchanged");
  // The binding with id 0 does not register, which leaves the two real ones.
  EXPECT_EQ(VTLocalizationMgr::Instance()->RegisteredCount(), 2);

  // Saves the choice and refreshes the registered bindings right away, so no label has to be
  // activated again.
  VTLocalizationMgr::Instance()->SetLocalization("Korean");
  EXPECT_EQ(core::VTSettingHelper::GetString(Code::Localization, ""), "Korean");
  EXPECT_EQ(both->text, "ko");
  EXPECT_EQ(plain->text, "zh");  // no Korean text: left as it was

  std::string text;
  VTLocalizationMgr::Instance()->SetLocalization("Japanese");  // not in the table's languages
  // An unknown language finds no text even for an id that has some in other languages. It does not
  // fall back to Chinese.
  EXPECT_FALSE(VTLocalizationMgr::Instance()->TryGetText(11461, text));
}

TEST_F(LocalizationTest, TheKitsLabelsTakeTheTextAndItsInputFieldsTheValue) {
  // Replaces the setter of the fixture, so FakeLabel is now a type the setter does not know.
  VTBindLocalization::InstallKitTextSetter();
  core::VTSettingHelper::SetString(Code::Localization, "zh-CN");
  // Follows the same order as Bound, but takes any component as the target.
  auto bind = [](engine::SceneObject& object, const Ref<engine::Component>& target) {
    object.SetActive(false);
    Ref<VTBindLocalization> binding = object.AddComponent<VTBindLocalization>();
    binding->id = 11460;
    binding->bindComp = target;
    object.SetActive(true);
  };
  Ref<engine::SceneObject> title = Scene().CreateObject("title");
  Ref<ui::UILabel> label = title->AddComponent<ui::UILabel>();
  bind(*title, Ref<engine::Component>(label));
  EXPECT_EQ(label->text(), "zh");
  Ref<engine::SceneObject> field = Scene().CreateObject("field");
  Ref<ui::UIInput> input = field->AddComponent<ui::UIInput>();
  bind(*field, Ref<engine::Component>(input));
  // For an input field the text goes into its value, which is what the player would edit.
  EXPECT_EQ(input->value(), "zh");
  // Anything else is left alone.
  Ref<engine::SceneObject> other = Scene().CreateObject("other");
  Ref<FakeLabel> fake = other->AddComponent<FakeLabel>();
  bind(*other, Ref<engine::Component>(fake));
  EXPECT_EQ(fake->text, "unchanged");
}

}  // namespace
}  // namespace vt::app
