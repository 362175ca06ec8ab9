/*
 * Checks sprites, textures, sprite animation, shared grey and shiny materials, and the lookup of
 * localized text. The sprite tests build small atlases in memory, set up widgets on them, and
 * after a Step read the vertices, texture coordinates and draw calls that result. The material
 * registry, the atlas link indices and the localization tables are static and outlive a single
 * test, so the fixture and the localization tests clear them around their work.
 */
#include <gtest/gtest.h>

#include "core/services/i_service.h"
#include "core/services/vt_services.h"
#include "ui/toolkit/core/localization.h"
#include "ui/toolkit/core/ui_atlas.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/core/ui_sprite_animation.h"
#include "ui/toolkit/core/ui_texture.h"
#include "ui/toolkit/core/vt_pral_utils.h"
#include "ui/toolkit/tween/n_tween_group.h"
#include "ui/toolkit/ui_test_fixture.h"

namespace vt::ui::testing {
namespace {

class SpriteTest : public UITest {
 protected:
  // A new fixture is made for each test, so each one starts with an empty material registry and
  // without link indices from the atlases of an earlier test.
  SpriteTest() {
    VTPralUtils::Reset();
    UIAtlas::ResetLinkIndices();
  }
  ~SpriteTest() override { UIAtlas::ResetLinkIndices(); }

  // An atlas of 64 x 64 pixels holding the named 16 x 16 images side by side.
  Ref<UIAtlas> MakeAtlas(const std::string& name, std::initializer_list<const char*> sprites) {
    // The images lie at x 0, 16, 32 and 48, so an atlas of 64 pixels has room for four names at
    // most.
    Ref<engine::SceneObject> go = AddObject(name);
    Ref<UIAtlas> atlas = go->AddComponent<UIAtlas>();
    auto material = MakeMaterial(name);
    material->SetMainTexture(MakePtr<engine::Texture>(name, 64, 64, engine::TextureFormat::Rgba8));
    atlas->material = material;
    int x = 0;
    for (const char* s : sprites) {
      UISpriteData data;
      data.name = s;
      data.SetRect(x, 0, 16, 16);
      atlas->mSprites.push_back(data);
      x += 16;
    }
    return atlas;
  }
  // The atlas is set before the name, so that the name is given to a sprite that already has an
  // atlas to find it in.
  Ref<UISprite> MakeSprite(const Ref<UIAtlas>& atlas, const std::string& name, int depth = 1) {
    Ref<UISprite> s = AddWidget<UISprite>("sprite", {0, 0}, {32, 32}, depth);
    s->SetAtlas(atlas);
    s->SetSpriteName(name);
    return s;
  }
};

TEST_F(SpriteTest, SimpleSpriteFillsOneQuadOfItsImage) {
  Ref<UIAtlas> atlas = MakeAtlas("icons", {"a", "b"});
  Ref<UISprite> s = MakeSprite(atlas, "b");
  Step();
  ASSERT_EQ(s->geometry.verts.size(), 4u);
  // The widget is 32 x 32 around its centre, so its corners lie at -16 and 16. Vertex 0 is the
  // lower left corner and vertex 2 the one opposite.
  EXPECT_EQ(s->geometry.verts[0], glm::vec3(-16, -16, 0));
  EXPECT_EQ(s->geometry.verts[2], glm::vec3(16, 16, 0));
  // "b" lies at x 16..32 of 64, in the top row (v from 0.75 to 1).
  EXPECT_FLOAT_EQ(s->geometry.uvs[0].x, 0.25f);
  // Image rectangles count y from the top while v counts from the bottom, so the top row of 16
  // pixels starts at 1 - 16 / 64 = 0.75.
  EXPECT_FLOAT_EQ(s->geometry.uvs[0].y, 0.75f);
  EXPECT_FLOAT_EQ(s->geometry.uvs[2].x, 0.5f);
  EXPECT_FLOAT_EQ(s->geometry.uvs[2].y, 1.0f);
  EXPECT_EQ(RootPanel().drawCalls.size(), 1u);
}

TEST_F(SpriteTest, ASpriteWithoutANameDrawsNothingUntilItIsGivenOne) {
  // An unfilled icon slot must stay empty, not show whichever picture the atlas holds first.
  Ref<UIAtlas> atlas = MakeAtlas("icons", {"badge", "b"});
  Ref<UISprite> s = MakeSprite(atlas, "");
  Step();
  EXPECT_EQ(s->spriteName(), "");
  EXPECT_TRUE(s->geometry.verts.empty());
  s->SetSpriteName("b");
  Step();
  EXPECT_EQ(s->geometry.verts.size(), 4u);
  // The image "b" starts at 16 / 64 = 0.25; a value of 0 would mean the first image of the atlas.
  EXPECT_FLOAT_EQ(s->geometry.uvs[0].x, 0.25f);
}

TEST_F(SpriteTest, KindsFillTheirQuads) {
  Ref<UIAtlas> atlas = MakeAtlas("frames", {"frame"});
  // A border of 4 on each side of the 16 x 16 image leaves a middle of 8 x 8, which the sliced and
  // tiled cases below build on.
  atlas->mSprites[0].SetBorder(4, 4, 4, 4);
  // Each case gives the settings of one sprite and the number of quads it should fill. Sliced
  // gives 3 x 3 = 9 quads, or 8 without the centre. A full circle works by quarters: 0.6 x 4 = 2.4
  // touches three of them, the last in part. An amount of zero fills nothing.
  struct Case {
    UIBasicSprite::Type type;
    UIBasicSprite::FillDirection fill;
    float amount;
    bool fillCenter;
    std::size_t quads;
  } cases[] = {
      {UIBasicSprite::Type::Simple, UIBasicSprite::FillDirection::Horizontal, 1, true, 1},
      {UIBasicSprite::Type::Sliced, UIBasicSprite::FillDirection::Horizontal, 1, true, 9},
      {UIBasicSprite::Type::Sliced, UIBasicSprite::FillDirection::Horizontal, 1, false, 8},
      // A 32-unit widget of 8-unit inner tiles: four by four.
      {UIBasicSprite::Type::Tiled, UIBasicSprite::FillDirection::Horizontal, 1, true, 16},
      {UIBasicSprite::Type::Filled, UIBasicSprite::FillDirection::Horizontal, 0.5f, true, 1},
      {UIBasicSprite::Type::Filled, UIBasicSprite::FillDirection::Horizontal, 0, true, 0},
      {UIBasicSprite::Type::Filled, UIBasicSprite::FillDirection::Radial90, 0.25f, true, 1},
      {UIBasicSprite::Type::Filled, UIBasicSprite::FillDirection::Radial360, 0.6f, true, 3},
  };
  for (const Case& c : cases) {
    Ref<UISprite> s = MakeSprite(atlas, "frame");
    // The settings are applied to all kinds alike, though a kind may take no notice of some, such
    // as the fill amount for a sliced sprite.
    s->SetType(c.type);
    s->SetFillDirection(c.fill);
    s->SetFillAmount(c.amount);
    s->SetFillCenter(c.fillCenter);
    Step();
    EXPECT_EQ(s->geometry.verts.size(), c.quads * 4)
        << static_cast<int>(c.type) << " " << static_cast<int>(c.fill) << " " << c.amount;
    // Switches the sprite off before the next case, so that one sprite at a time is active.
    s->Object().SetActive(false);
  }
}

TEST_F(SpriteTest, HalfHorizontalFillDrawsTheLeftHalf) {
  Ref<UISprite> s = MakeSprite(MakeAtlas("bars", {"bar"}), "bar");
  s->SetType(UIBasicSprite::Type::Filled);
  s->SetFillDirection(UIBasicSprite::FillDirection::Horizontal);
  // Amounts outside 0 to 1 are clamped when set, so reading them back gives the nearer bound.
  s->SetFillAmount(1.5f);
  EXPECT_EQ(s->fillAmount(), 1);
  s->SetFillAmount(-0.2f);
  EXPECT_EQ(s->fillAmount(), 0);
  s->SetFillAmount(0.5f);
  Step();
  ASSERT_EQ(s->geometry.verts.size(), 4u);
  // The full quad runs from -16 to 16, and half of it ends at 0. The image is cut rather than
  // squeezed: its u range of 0 to 0.25 ends at 0.125.
  EXPECT_FLOAT_EQ(s->geometry.verts[2].x, 0);
  EXPECT_FLOAT_EQ(s->geometry.uvs[2].x, 0.125f);
}

TEST_F(SpriteTest, LinkedAtlasesMoveTheSpriteToTheAtlasOfItsName) {
  Ref<UIAtlas> first = MakeAtlas("first", {"a"});
  Ref<UIAtlas> second = MakeAtlas("second", {"z"});
  // Both atlases carry the same group id and link to each other, so a sprite can move over and
  // come back by name alone.
  first->groupId = 7;
  first->links.push_back(second);
  second->groupId = 7;
  second->links.push_back(first);
  Ref<UISprite> s = MakeSprite(first, "a");
  // The sprite gets a material of its own first, to show that a move to another atlas replaces it
  // with that atlas's material.
  s->SetMaterial(MakeMaterial("own"));
  s->SetSpriteName("z");
  EXPECT_EQ(s->atlas(), second.Get());
  EXPECT_EQ(s->material(), second->material);
  s->SetSpriteName("a");
  EXPECT_EQ(s->atlas(), first.Get());
  // Without a group, links do nothing.
  Ref<UIAtlas> lone = MakeAtlas("lone", {"l"});
  lone->links.push_back(second);
  Ref<UISprite> other = MakeSprite(lone, "l");
  other->SetSpriteName("z");
  // The sprite stays with its atlas, which holds no image of that name, so the lookup gives null
  // and not a picture from the linked atlas.
  EXPECT_EQ(other->atlas(), lone.Get());
  EXPECT_EQ(other->GetAtlasSprite(), nullptr);
}

TEST_F(SpriteTest, ARepeatedSpriteNameKeepsTheFirstAndIsIndexedOnce) {
  Ref<UIAtlas> atlas = MakeAtlas("dup", {"a", "b", "a"});
  std::vector<std::string> warnings;
  // The sink holds a reference to the local vector. It is removed before the first ASSERT, since a
  // failing ASSERT leaves the test at once and would leave the sink pointing at a dead vector.
  int sink = AddLogSink([&warnings](LogLevel level, std::string_view message) {
    if (level == LogLevel::Warning) warnings.emplace_back(message);
  });
  const UISpriteData* first = atlas->GetSprite("a");
  // A second lookup, for another name, would repeat the warning if the index were built again.
  const UISpriteData* again = atlas->GetSprite("b");
  RemoveLogSink(sink);
  ASSERT_NE(first, nullptr);
  // The two images named "a" lie at x 0 and x 32, so x tells which of them was kept.
  EXPECT_EQ(first->x, 0) << "the first of the two";
  EXPECT_NE(again, nullptr);
  ASSERT_EQ(warnings.size(), 1u) << "the index is built once, not at every look-up";
  EXPECT_NE(warnings[0].find("'a'"), std::string::npos);
}

TEST_F(SpriteTest, SettingTheSameNameChangesNothing) {
  Ref<UISprite> s = MakeSprite(MakeAtlas("icons", {"a"}), "a");
  Step();
  // Creating the sprite has already filled it, so the count is taken here and must not grow when
  // the same name is set again.
  int fills = s->FillCount();
  s->SetSpriteName("a");
  Step();
  EXPECT_EQ(s->FillCount(), fills);
}

TEST_F(SpriteTest, GreySpritesOfOneAtlasShareOneCopyAndComeBack) {
  Ref<UIAtlas> atlas = MakeAtlas("icons", {"a", "b"});
  Ref<UISprite> a = MakeSprite(atlas, "a");
  Ref<UISprite> b = MakeSprite(atlas, "b");
  VTPralUtils::SetSpriteGray(a, true, false);
  VTPralUtils::SetSpriteGray(b, true, false);
  // Both sprites point to the very same grey material. Separate copies would look alike but would
  // split the batch.
  EXPECT_EQ(a->material(), b->material());
  EXPECT_NE(a->material(), atlas->material);
  EXPECT_EQ(a->material()->GetFloat("_Gray_Amount"), 1);
  // The size is compared before and after, so the test does not depend on how many entries the
  // first greying made.
  std::size_t entries = VTPralUtils::refMats().size();
  // Greying again makes nothing new.
  VTPralUtils::SetSpriteGray(a, true, false);
  EXPECT_EQ(VTPralUtils::refMats().size(), entries);
  VTPralUtils::SetSpriteGray(a, false, false);
  VTPralUtils::SetSpriteGray(b, false, false);
  // Going back restores the atlas's own material and not a copy of it, so the sprites can batch
  // with others of that atlas again.
  EXPECT_EQ(a->material(), atlas->material);
  EXPECT_EQ(b->material(), atlas->material);
  // Two sprites draw as one batch, grey or not.
  Step();
  EXPECT_EQ(RootPanel().drawCalls.size(), 1u);
}

TEST_F(SpriteTest, ShineOnAGreySpriteMakesAnUnregisteredCopy) {
  Ref<UIAtlas> atlas = MakeAtlas("icons", {"a"});
  Ref<UISprite> a = MakeSprite(atlas, "a");
  VTPralUtils::SetSpriteGray(a, true, false);
  // Holding the grey material keeps it alive, so the comparison below is made against an object
  // that still exists.
  Ptr<engine::Material> grey = a->material();
  std::size_t entries = VTPralUtils::refMats().size();
  VTPralUtils::SetSpriteShiny(a, true);
  // Shine goes onto a separate copy that keeps the grey setting. Writing it into the shared grey
  // material would make every other grey sprite of the atlas shine as well.
  EXPECT_NE(a->material(), grey);
  EXPECT_EQ(a->material()->GetFloat("_Gray_Amount"), 1);
  EXPECT_EQ(a->material()->GetFloat("_Enable_Shiny"), 1);
  // The copy belongs to this sprite alone and is not entered in the registry, where a later grey
  // sprite could pick it up.
  EXPECT_EQ(VTPralUtils::refMats().size(), entries);
}

TEST_F(SpriteTest, AShineStepShinesBothWaysAndItsStartStateIsDull) {
  Ref<UIAtlas> atlas = MakeAtlas("icons", {"a"});
  Ref<UISprite> a = MakeSprite(atlas, "a");
  Ref<nTweenGroup> group = AddObject("timeline")->AddComponent<nTweenGroup>();
  nTweener shine;
  shine.nStyle = nTweenStyle::Shiny;
  shine.target = Ref<engine::SceneObject>(&a->Object());
  // The first component of the target value switches the shine: 1 means on. The start state is
  // then the opposite, off.
  shine.tweener.to = glm::vec4(1, 0, 0, 0);
  group->tweens = {shine};
  // Reads the material afresh at each call, because switching the shine may give the sprite
  // another material.
  auto shining = [&] { return a->material() && a->material()->GetFloat("_Enable_Shiny") == 1; };
  group->OnStart(false, 1);
  EXPECT_TRUE(shining());
  group->ResetToBegin();
  EXPECT_FALSE(shining()) << "the start state is the opposite";
  // Running backward does not invert the switch: the step sets the same value as forward, and only
  // the reset to the start turns it off.
  group->OnRevert();
  EXPECT_TRUE(shining()) << "backward it shines as forward";
}

// The registry does not keep its materials alive. An entry whose material is gone is dropped
// during a lookup, one at a time.
TEST_F(SpriteTest, FindRefMatDropsOneDeadEntryNearestTheFront) {
  auto keep = MakeMaterial("keep");
  {
    auto gone1 = MakeMaterial("gone1");
    auto gone2 = MakeMaterial("gone2");
    // Both materials die at the end of this block, which leaves two dead entries under the same
    // key.
    VTPralUtils::AddRefMat(5, true, false, gone1);
    VTPralUtils::AddRefMat(5, true, false, gone2);
  }
  VTPralUtils::AddRefMat(6, true, false, keep);
  // The lookup meets a dead entry, removes it and gives null. Three entries become two, and the
  // second dead one for source 5 is still in front.
  EXPECT_EQ(VTPralUtils::FindRefMat(5, true, false), nullptr);
  ASSERT_EQ(VTPralUtils::refMats().size(), 2u);
  EXPECT_EQ(VTPralUtils::refMats()[0].sourceInstanceId, 5);
  EXPECT_EQ(VTPralUtils::FindRefMat(6, true, false), keep);
  // With equal bounds, or with the lower one above the upper, the first argument comes back.
  EXPECT_EQ(VTPralUtils::GetRand(3, 3), 3);
  EXPECT_EQ(VTPralUtils::GetRand(5, 2), 5);
}

TEST_F(SpriteTest, TextureSwapsJoinTheirOwnBatch) {
  Ref<UITexture> t = AddWidget<UITexture>("tex", {0, 0}, {64, 64}, 1);
  t->SetMainTexture(MakePtr<engine::Texture>("one", 8, 8, engine::TextureFormat::Rgba8));
  Step();
  ASSERT_EQ(RootPanel().drawCalls.size(), 1u);
  auto two = MakePtr<engine::Texture>("two", 8, 8, engine::TextureFormat::Rgba8);
  t->SetMainTexture(two);
  Step();
  ASSERT_EQ(RootPanel().drawCalls.size(), 1u);
  // The batch must take over the new texture in both places, the draw call's own record and the
  // material it draws with.
  EXPECT_EQ(RootPanel().drawCalls[0]->mainTexture(), two);
  EXPECT_EQ(RootPanel().drawCalls[0]->dynamicMaterial()->MainTexture(), two);
  t->SetUvRect({0.5f, 0, 0.5f, 1});
  Step();
  // The rectangle starts at u 0.5 and is 0.5 wide, so the left edge of the quad reads the middle
  // of the texture.
  EXPECT_FLOAT_EQ(t->geometry.uvs[0].x, 0.5f);
}

TEST_F(SpriteTest, FlipBookStepsByFrameRateAndStopsWithoutLoop) {
  Ref<UIAtlas> atlas = MakeAtlas("fx", {"run_3", "run_1", "run_2", "walk_1"});
  Ref<UISprite> s = MakeSprite(atlas, "run_1");
  Ref<UISpriteAnimation> anim = s->Object().AddComponent<UISpriteAnimation>();
  anim->SetFramesPerSecond(10);
  anim->SetSnap(false);
  // The prefix picks three of the four images and leaves out the walking one. The frames play in
  // order of name, not in the order the atlas holds them.
  anim->SetNamePrefix("run_");
  EXPECT_EQ(anim->frames(), 3);
  // At 10 frames a second a frame lasts 0.1 s, so 0.35 s is three frames with 0.05 s left over:
  // index 0, 1, 2 and back to 0.
  anim->Step(0.35f);
  // Three frames on, past the end: back to the first.
  EXPECT_EQ(anim->frameIndex, 0);
  EXPECT_EQ(s->spriteName(), "run_1");
  int finished = 0;
  EventDelegate::Add(anim->onFinished, Unbound<void()>([&] { ++finished; }));
  anim->SetLoop(false);
  // 0.05 s is left over from the last step: each 0.1 s more is one frame.
  anim->Step(0.1f);
  EXPECT_EQ(s->spriteName(), "run_2");
  anim->Step(0.1f);
  EXPECT_EQ(s->spriteName(), "run_3");
  // The last frame is showing and looping is off, so this step does not wrap. It reports the end
  // once, stops playing and leaves the last image in place.
  anim->Step(0.1f);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_EQ(s->spriteName(), "run_3");
}

// Preferences that name one language.
class LanguagePrefs final : public core::IPrefs {
 public:
  // The setters store nothing, so the preferred language stays the same whatever is written during
  // the test.
  void SetInt(std::string_view, int) override {}
  int GetInt(std::string_view, int d) override { return d; }
  void SetFloat(std::string_view, float) override {}
  float GetFloat(std::string_view, float d) override { return d; }
  void SetString(std::string_view, std::string_view) override {}
  // Answers one key with a fixed language and returns the caller's default for all others.
  std::string GetString(std::string_view key, std::string_view d) override {
    return key == Localization::kLanguagePref ? "Chinese" : std::string(d);
  }
  void Save() override {}
  void DeleteAll() override {}
  void DeleteKey(std::string_view) override {}
  bool HasKey(std::string_view key) override { return key == Localization::kLanguagePref; }
};

TEST(LocalizationTest, TheFirstLoadTakesThePreferredLanguage) {
  Localization::Clear();
  // The preferences must be registered before the first load, which is when the preferred language
  // is read.
  core::VTServices::Instance()->Register<core::IPrefs>(MakePtr<LanguagePrefs>());
  Localization::LoadCsv("KEY,English,Chinese\nok,OK,\"\xe5\xa5\xbd\"\n");
  EXPECT_EQ(Localization::language(), "Chinese");
  // The quotes around a field belong to the CSV format and are not part of the text that comes
  // back.
  EXPECT_EQ(Localization::Get("ok"), "\xe5\xa5\xbd");
  // A language chosen since stays through a reload.
  ASSERT_TRUE(Localization::SetLanguage("English"));
  // The preferences still name Chinese, so reading them again would give "x" here. The result "OK"
  // shows that the chosen language was kept.
  Localization::LoadCsv("KEY,English,Chinese\nok,OK,x\n");
  EXPECT_EQ(Localization::Get("ok"), "OK");
  // The service registry is a singleton, so the preferences are taken out again; the next test
  // expects English after its first load.
  core::VTServices::Instance()->Register<core::IPrefs>(nullptr);
  Localization::Clear();
}

TEST(LocalizationTest, LooksUpByLanguageAndSchemeAndFallsBackToTheKey) {
  Localization::Clear();
  // With no preferred language the first language column, English, is used.
  Localization::LoadCsv(
      "KEY,English,Chinese\nok,OK,\"\xe5\xa5\xbd\"\ntap,Click,x\ntap Mobile,Tap,y\n");
  EXPECT_EQ(Localization::Get("ok"), "OK");
  EXPECT_EQ(Localization::Get("missing"), "missing");
  EXPECT_EQ(Localization::Get(""), "");
  Localization::SetControlScheme(Localization::ControlScheme::Touch);
  // Under touch control the entry with " Mobile" after its key comes before the plain one, so
  // "Tap" is found instead of "Click".
  EXPECT_EQ(Localization::Get("tap"), "Tap");
  // The scheme is static state, so it is set back before the test goes on to the other language.
  Localization::SetControlScheme(Localization::ControlScheme::Mouse);
  ASSERT_TRUE(Localization::SetLanguage("Chinese"));
  EXPECT_EQ(Localization::Get("ok"), "\xe5\xa5\xbd");
  Localization::Clear();
}

}  // namespace
}  // namespace vt::ui::testing
