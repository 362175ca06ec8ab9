#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "base/callback.h"
#include "base/ptr.h"
#include "engine/fonts/font.h"
#include "engine/input/key_code.h"
#include "ui/toolkit/core/ui_widget.h"
#include "ui/toolkit/text/pral_font.h"
#include "ui/toolkit/text/pral_text_engine.h"

namespace vt::ui {

// Receives a label's text changes in place of the label, to animate from the old to the new text;
// it writes the text at last with `UILabel::SetText`, which bypasses it.
class ILabelListener {
 public:
  virtual ~ILabelListener() = default;
  virtual void OnChangeValue(const std::string& oldValue, const std::string& newValue) = 0;
};

// The widget that shows text: markup, a bitmap or dynamic font, effects, gradients, and the ways a
// text that is too long is handled (shrink, clamp with an ellipsis, resize). The text is wrapped
// lazily, when a size or the geometry is asked for, and printed by the kit's text engine.
class UILabel : public UIWidget {
 public:
  enum class Effect { None = 0, Shadow = 1, Outline = 2, Outline8 = 3 };
  enum class Overflow { ShrinkContent = 0, ClampContent = 1, ResizeFreely = 2, ResizeHeight = 3 };
  enum class Crispness { Never = 0, OnDesktop = 1, Always = 2 };
  enum class Modifier { None = 0, ToUppercase = 1, ToLowercase = 2, Custom = 255 };
  using Alignment = PralTextEngine::Alignment;
  using SymbolStyle = PralTextEngine::SymbolStyle;
  using ModifierFunc = Callback<std::string(const std::string&)>;

  static constexpr int kMaxFontSize = 256;
  static constexpr int kMeasureSize = 100000;

  UILabel();
  ~UILabel() override;

  Crispness keepCrispWhenShrunk = Crispness::OnDesktop;
  ILabelListener* changeListener = nullptr;
  ModifierFunc customModifier;
  bool triggeredEllipsis = false;

  // Text.
  const std::string& text() const { return mText; }
  void SetTextProperty(const std::string& value);  // the `text` setter: consults the listener
  void SetText(const std::string& value);
  std::string printedText() const;
  const std::u16string& processedText();
  glm::vec2 printedSize();
  glm::vec2 localSize() const override;

  // Fonts.
  const Ptr<IPralFont>& bitmapFont() const { return mFont; }
  void SetBitmapFont(Ptr<IPralFont> font);
  Ptr<engine::Font> trueTypeFont() const;
  void SetTrueTypeFont(Ptr<engine::Font> font);
  bool isValid() const { return mFont || mTrueTypeFont; }
  int defaultFontSize() const;
  int finalFontSize() const;
  bool keepCrisp() const;
  Ptr<engine::Material> material() const override;
  Ptr<engine::Texture> mainTexture() const override;
  bool premultipliedAlphaShader() const { return mFont && mFont->premultipliedAlphaShader(); }
  bool packedFontShader() const { return mFont && mFont->packedFontShader(); }

  // Settings.
  int fontSize() const { return mFontSize; }
  void SetFontSize(int value);
  engine::FontStyle fontStyle() const { return mFontStyle; }
  void SetFontStyle(engine::FontStyle value);
  Alignment alignment() const { return mAlignment; }
  void SetAlignment(Alignment value);
  bool applyGradient() const { return mApplyGradient; }
  void SetApplyGradient(bool value);
  const glm::vec4& gradientTop() const { return mGradientTop; }
  void SetGradientTop(const glm::vec4& value);
  const glm::vec4& gradientBottom() const { return mGradientBottom; }
  void SetGradientBottom(const glm::vec4& value);
  int spacingX() const { return mSpacingX; }
  void SetSpacingX(int value);
  int spacingY() const { return mSpacingY; }
  void SetSpacingY(int value);
  bool useFloatSpacing() const { return mUseFloatSpacing; }
  void SetUseFloatSpacing(bool value);
  float floatSpacingX() const { return mFloatSpacingX; }
  void SetFloatSpacingX(float value);
  float floatSpacingY() const { return mFloatSpacingY; }
  void SetFloatSpacingY(float value);
  float effectiveSpacingX() const { return mUseFloatSpacing ? mFloatSpacingX : mSpacingX; }
  float effectiveSpacingY() const { return mUseFloatSpacing ? mFloatSpacingY : mSpacingY; }
  bool overflowEllipsis() const { return mOverflowEllipsis; }
  void SetOverflowEllipsis(bool value);
  bool overflowNewEllipsis() const { return mOverflowNewEllipsis; }
  void SetOverflowNewEllipsis(bool value);
  int overflowWidth() const { return mOverflowWidth; }
  void SetOverflowWidth(int value);
  int overflowHeight() const { return mOverflowHeight; }
  void SetOverflowHeight(int value);
  // The least font size a shrinking label steps down to (0: no floor). A text that does not fit
  // its box at that size keeps it and takes the lines it needs past the box's height, up to the
  // label's line count, ending in an ellipsis where it sets one: it stays readable.
  int shrinkFloor() const { return mShrinkFloor; }
  void SetShrinkFloor(int value);
  // The label lies on ink (a dark slot): the colours its text's markup names are lightened as far
  // as they must be to stand out from the theme's inks by 4.5:1 ("[FF0000]" of a short count
  // reads light red).
  bool markupOnInk() const { return mMarkupOnInk; }
  void SetMarkupOnInk(bool value);
  bool supportEncoding() const { return mEncoding; }
  void SetSupportEncoding(bool value);
  SymbolStyle symbolStyle() const { return mSymbols; }
  void SetSymbolStyle(SymbolStyle value);
  Overflow overflowMethod() const { return mOverflow; }
  void SetOverflowMethod(Overflow value);
  int maxLineCount() const { return mMaxLineCount; }
  void SetMaxLineCount(int value);
  bool multiLine() const { return mMaxLineCount != 1; }
  void SetMultiLine(bool value);
  Effect effectStyle() const { return mEffectStyle; }
  void SetEffectStyle(Effect value);
  const glm::vec4& effectColor() const { return mEffectColor; }
  void SetEffectColor(const glm::vec4& value);
  const glm::vec2& effectDistance() const { return mEffectDistance; }
  void SetEffectDistance(const glm::vec2& value);
  Modifier modifier() const { return mModifier; }
  void SetModifier(Modifier value);
  bool shrinkToFit() const { return mOverflow == Overflow::ShrinkContent; }
  void SetShrinkToFit(bool value);
  int lineWidth() const { return mWidth; }
  void SetLineWidth(int value) { SetWidth(value); }
  int lineHeight() const { return mHeight; }
  void SetLineHeight(int value) { SetHeight(value); }
  // A bitmap font goes to `bitmapFont`, a dynamic one to `trueTypeFont`.
  void SetAmbiguousFont(Ptr<IPralFont> font) { SetBitmapFont(std::move(font)); }
  void SetAmbiguousFont(Ptr<engine::Font> font) { SetTrueTypeFont(std::move(font)); }
  // Converts the sizing fields of old templates once.
  void UpgradeFrom265();
  int quadsPerCharacter() const;
  bool isAnchoredHorizontally() const override;
  bool isAnchoredVertically() const override;

  // Graying turns the gradient off and remembers it, so that it comes back afterwards.
  bool mGrayGradient = false;

  // Processing and drawing.
  void ProcessText(bool legacyMode = false, bool full = true);
  void ProcessAndRequest();
  void MarkAsChanged() override;
  void MakePixelPerfect() override;
  void AssumeNaturalSize();
  void UpdatePralText();
  void OnFill(std::vector<glm::vec3>& verts, std::vector<glm::vec2>& uvs,
              std::vector<glm::vec4>& cols) override;
  void ApplyShadow(std::vector<glm::vec3>& verts, std::vector<glm::vec2>& uvs,
                   std::vector<glm::vec4>& cols, int start, int end, float x, float y);
  glm::vec2 ApplyOffset(std::vector<glm::vec3>& verts, int start);
  int CalculateOffsetToFit(const std::string& value);
  bool Wrap(const std::string& value, std::string& final, int height = PralTextEngine::kUnlimited);

  // Hit tests (local positions, y up from the pivot).
  int GetCharacterIndexAtPosition(const glm::vec2& localPos, bool precise);
  int GetCharacterIndexAtWorld(const glm::vec3& worldPos, bool precise);
  int GetCharacterIndex(int currentIndex, engine::KeyCode key);
  std::string GetWordAtCharacterIndex(int characterIndex);
  std::string GetWordAtPosition(const glm::vec2& localPos);
  std::string GetUrlAtCharacterIndex(int characterIndex);
  std::string GetUrlAtPosition(const glm::vec2& localPos);
  // Exact positions of `text` as this label would print it, before any pivot offset.
  void PrintExactPositions(std::u16string_view text, std::vector<glm::vec3>& verts,
                           std::vector<int>& indices);
  // Control targets of templates: the sending progress bar's value, as a number and a percentage;
  // the sending popup list's choice, as its text when the list's entries are localisation keys.
  void SetCurrentProgress();
  void SetCurrentPercent();
  void SetCurrentSelection();
  // Caret and selection quads of an input field, in the label's space.
  void PrintOverlay(int start, int end, UIGeometry* caret, UIGeometry* highlight,
                    const glm::vec4& caretColor, const glm::vec4& highlightColor);

  // Labels of a rebuilt dynamic font look their characters up again.
  static void OnFontChanged(const engine::Font& font);
  // The shared material of a dynamic font's atlas, so that labels of one font batch together.
  static Ptr<engine::Material> DynamicFontMaterial(const engine::Scene& scene,
                                                   const Ptr<engine::Font>& font);

 protected:
  void OnInit() override;
  void OnDisableRect() override;
  void OnStart() override;
  void OnAnchor() override;
  // A dynamic font's atlas may have been rebuilt while paused: the geometry is filled again.
  void OnApplicationPause(bool paused) override;

  // The engine this label drives; the emoji label drives the emoji engine.
  virtual PralTextEngine& TextEngine() const;
  virtual void OnProcessed(bool full) { (void)full; }
  // Before the settings are pushed for a processing (the emoji label finds its emoji here).
  virtual void OnBeforeProcess(bool full) { (void)full; }
  // The settings a derived label adds to the push, before the engine derives its values.
  virtual void PushExtraSettings(PralTextEngine& engine) { (void)engine; }
  void Refresh();
  void SetStale();
  void ActivateFont();
  void DeactivateFont();
  std::u16string WrapSource() const;

  Ptr<engine::Font> mTrueTypeFont;
  Ptr<IPralFont> mFont;
  std::string mText;
  int mFontSize = 16;
  engine::FontStyle mFontStyle = engine::FontStyle::Normal;
  Alignment mAlignment = Alignment::Automatic;
  bool mEncoding = true;
  int mMaxLineCount = 0;
  Effect mEffectStyle = Effect::None;
  glm::vec4 mEffectColor{0, 0, 0, 1};
  SymbolStyle mSymbols = SymbolStyle::Normal;
  glm::vec2 mEffectDistance{1, 1};
  Overflow mOverflow = Overflow::ShrinkContent;
  bool mApplyGradient = false;
  glm::vec4 mGradientTop{1, 1, 1, 1};
  glm::vec4 mGradientBottom{0.7f, 0.7f, 0.7f, 1};
  int mSpacingX = 0;
  int mSpacingY = 0;
  bool mUseFloatSpacing = false;
  float mFloatSpacingX = 0;
  float mFloatSpacingY = 0;
  bool mOverflowEllipsis = false;
  bool mOverflowNewEllipsis = false;
  int mOverflowWidth = 0;
  int mOverflowHeight = 0;
  int mShrinkFloor = 0;
  bool mMarkupOnInk = false;
  Modifier mModifier = Modifier::None;
  Ptr<engine::Font> mActiveTTF;
  float mDensity = 1;
  bool mShouldBeProcessed = true;
  std::u16string mProcessedText;
  bool mPremultiply = false;
  glm::vec2 mCalculatedSize{0};
  float mScale = 1;
  int mFinalFontSize = 0;
  int mLastWidth = 0;
  int mLastHeight = 0;
  // Sizing of old templates, read once by the upgrade.
  bool mShrinkToFit = false;
  int mMaxLineWidth = 0;
  int mMaxLineHeight = 0;
  float mLineWidth = 0;
  bool mMultiline = true;

  static inline std::vector<Ref<UILabel>> mList;  // labels that are initialised and enabled
  static inline std::vector<glm::vec3> mTempVerts;
  static inline std::vector<int> mTempIndices;
  bool mListed = false;
  bool mProcessing = false;
  bool mRebuildListening = false;
};

}  // namespace vt::ui
