/*
 * Turns a label's text into glyph geometry, fitting the text to the box or the box to the text as
 * the overflow mode asks. Some setters just mark the label stale and others process at once.
 * ProcessText finds the size and line breaks and keeps them in mProcessedText and mCalculatedSize,
 * which OnFill draws from. The text engine's settings are shared, so they are filled by
 * UpdatePralText just before use and its fonts are cleared afterwards. Reading the processed text
 * or a size while stale runs the processing, which can change the label's own width and height.
 */
#include "ui/toolkit/text/ui_label.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <limits>

#include "base/format.h"
#include "base/utf16.h"
#include "engine/render/render_module.h"
#include "engine/scene/scene.h"
#include "engine/scene/transform.h"
#include "ui/toolkit/controls/ui_progress_bar.h"
#include "ui/toolkit/core/pral_math.h"
#include "ui/toolkit/core/pral_tools.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/core/ui_root.h"
#include "ui/toolkit/render/ui_shaders.h"
#include "ui/toolkit/text/pral_text.h"

namespace vt::ui {
namespace {

constexpr float kColorEpsilon = 1e-10f;

// Compares the squared distance, so colours closer than about 0.00001 count as equal. One step of
// an 8-bit channel, about 0.0039, is far above that.
bool Differ(const glm::vec4& a, const glm::vec4& b) {
  glm::vec4 d = a - b;
  return glm::dot(d, d) >= kColorEpsilon;
}

// The tolerance grows with the values: near 10 it is 0.00001, so 10 and 10.000005 are the same.
// The second term keeps it above zero when both values are zero, so equal zeros don't count as
// different.
bool FloatDiffers(float a, float b) {
  float scale = std::max(std::abs(a), std::abs(b));
  return std::abs(a - b) >= std::max(1e-6f * scale, std::numeric_limits<float>::min() * 8);
}

// Rounds odd sizes up, 151 to 152, so that half of a width or height is a whole number.
int MakeEven(int value) {
  return (value & 1) == 1 ? value + 1 : value;
}

// The font is held weakly so that this cache doesn't keep it alive; the material lives here until
// its font is gone.
struct FontMaterial {
  std::weak_ptr<engine::Font> font;
  Ptr<engine::Material> material;
};
std::vector<FontMaterial> sFontMaterials;

}  // namespace

UILabel::UILabel() = default;

UILabel::~UILabel() {
  // Empty references are swept out along with this label's own entry.
  std::erase_if(mList, [this](const Ref<UILabel>& l) { return !l || l.Get() == this; });
}

PralTextEngine& UILabel::TextEngine() const {
  return PralText::Engine();
}

// Labels with the same dynamic font get the same material object. Entries of dead fonts are
// removed first, so the search compares only live ones. Returns null without a font.
Ptr<engine::Material> UILabel::DynamicFontMaterial(const engine::Scene& scene,
                                                   const Ptr<engine::Font>& font) {
  if (!font) return nullptr;
  std::erase_if(sFontMaterials, [](const FontMaterial& m) { return m.font.expired(); });
  for (const FontMaterial& m : sFontMaterials) {
    if (m.font.lock() == font.Shared()) return m.material;
  }
  Ptr<engine::Shader> shader;
  if (const engine::RenderModule* module = engine::RenderModule::For(scene)) {
    shader = module->FindShader(ui_shader_names::kText);
  }
  auto material = MakePtr<engine::Material>(shader, "Font " + font->Name());
  material->SetMainTexture(font->AtlasTexture());
  sFontMaterials.push_back({font.Shared(), material});
  return material;
}

// ---- Text ----

void UILabel::SetTextProperty(const std::string& value) {
  if (value == mText) return;
  if (value.empty()) {
    mText.clear();
    Refresh();
    return;
  }
  if (changeListener != nullptr) {
    changeListener->OnChangeValue(mText, value);
    return;
  }
  mText = value;
  Refresh();
}

void UILabel::SetText(const std::string& value) {
  if (value == mText) return;
  mText = value;
  Refresh();
}

// The order matters: processing may resize the label, so the collider and the bounds callback come
// after it and see the new size.
void UILabel::Refresh() {
  MarkAsChanged();
  ProcessAndRequest();
  if (autoResizeBoxCollider) ResizeCollider();
  if (autoResizeBounds && onResizeBounds) onResizeBounds();
  OnSyncValue();
}

std::string UILabel::printedText() const {
  if (mText.empty()) return mText;
  switch (mModifier) {
    case Modifier::ToUppercase: {
      std::string out = mText;
      // toupper and tolower are undefined for negative values, which a plain char can hold for
      // bytes of UTF-8 text, hence the cast. The change is made byte by byte, not by whole
      // characters.
      for (char& c : out) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      return out;
    }
    case Modifier::ToLowercase: {
      std::string out = mText;
      for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      return out;
    }
    case Modifier::Custom: return customModifier ? customModifier(mText) : mText;
    case Modifier::None: break;
  }
  return mText;
}

const std::u16string& UILabel::processedText() {
  // Catches a width or height that was written without marking the label stale, since line breaks
  // depend on both.
  if (mLastWidth != mWidth || mLastHeight != mHeight) {
    mLastWidth = mWidth;
    mLastHeight = mHeight;
    mShouldBeProcessed = true;
  }
  if (mShouldBeProcessed) ProcessText();
  return mProcessedText;
}

glm::vec2 UILabel::printedSize() {
  if (mShouldBeProcessed) ProcessText();
  return mCalculatedSize;
}

glm::vec2 UILabel::localSize() const {
  // The size may depend on the text, so a const read still has to finish pending processing first.
  if (mShouldBeProcessed) const_cast<UILabel*>(this)->ProcessText();
  return UIWidget::localSize();
}

// ---- Fonts ----

void UILabel::SetBitmapFont(Ptr<IPralFont> font) {
  // A label holds one kind of font as its source, so setting a bitmap font drops the TrueType one,
  // and SetTrueTypeFont does the reverse. The label leaves its panel before the font, and with it
  // the material, changes.
  if (mFont == font) return;
  RemoveFromPanel();
  DeactivateFont();
  mFont = std::move(font);
  mTrueTypeFont.Reset();
  ActivateFont();
  SetStale();
  MarkAsChanged();
}

// A font set directly wins; otherwise a bitmap font object may itself wrap a dynamic font, and
// that one is used.
Ptr<engine::Font> UILabel::trueTypeFont() const {
  if (mTrueTypeFont) return mTrueTypeFont;
  return mFont ? mFont->dynamicFont() : nullptr;
}

void UILabel::SetTrueTypeFont(Ptr<engine::Font> font) {
  if (mTrueTypeFont == font) return;
  DeactivateFont();
  RemoveFromPanel();
  mTrueTypeFont = std::move(font);
  SetStale();
  mFont.Reset();
  ActivateFont();
  ProcessAndRequest();
  if (mActiveTTF) MarkAsChanged();
}

void UILabel::ActivateFont() {
  Ptr<engine::Font> font = trueTypeFont();
  if (mActiveTTF == font) return;
  mActiveTTF = font;
}

void UILabel::DeactivateFont() {
  mActiveTTF.Reset();
}

// The size that processing starts from. A dynamic font can be rendered at the label's own size,
// while a bitmap font starts at its built-in size and reaches the label's size through the
// engine's font scale.
int UILabel::defaultFontSize() const {
  if (trueTypeFont()) return mFontSize;
  if (mFont) return mFont->defaultSize();
  return 16;
}

int UILabel::finalFontSize() const {
  int base = trueTypeFont() ? mFinalFontSize : mFontSize;
  return PralMath::RoundToInt(base * mScale);
}

bool UILabel::keepCrisp() const {
  return trueTypeFont() && keepCrispWhenShrunk == Crispness::Always;
}

// An explicit material comes first, then the bitmap font's, then the shared one of the dynamic
// font. Null means that the label has nothing to draw with.
Ptr<engine::Material> UILabel::material() const {
  if (mMat) return mMat;
  if (mFont && mFont->material()) return mFont->material();
  if (Ptr<engine::Font> font = trueTypeFont()) {
    return DynamicFontMaterial(const_cast<UILabel*>(this)->Scene(), font);
  }
  return nullptr;
}

Ptr<engine::Texture> UILabel::mainTexture() const {
  if (mFont && mFont->material()) return mFont->material()->MainTexture();
  if (Ptr<engine::Font> font = trueTypeFont()) return font->AtlasTexture();
  return UIWidget::mainTexture();
}

// ---- Settings ----

void UILabel::SetStale() {
  mChanged = true;
  mShouldBeProcessed = true;
}

void UILabel::SetFontSize(int value) {
  value = std::clamp(value, 0, kMaxFontSize);
  if (mFontSize == value) return;
  mFontSize = value;
  SetStale();
  ProcessAndRequest();
}

void UILabel::SetFontStyle(engine::FontStyle value) {
  if (mFontStyle == value) return;
  mFontStyle = value;
  SetStale();
  ProcessAndRequest();
}

void UILabel::SetAlignment(Alignment value) {
  if (mAlignment == value) return;
  mAlignment = value;
  SetStale();
  ProcessAndRequest();
}

void UILabel::SetApplyGradient(bool value) {
  if (mApplyGradient == value) return;
  mApplyGradient = value;
  MarkAsChanged();
}

void UILabel::SetGradientTop(const glm::vec4& value) {
  if (!Differ(mGradientTop, value)) return;
  mGradientTop = value;
  // A gradient that is switched off isn't drawn, so its colours can change without a rebuild.
  if (mApplyGradient) MarkAsChanged();
}

void UILabel::SetGradientBottom(const glm::vec4& value) {
  if (!Differ(mGradientBottom, value)) return;
  mGradientBottom = value;
  if (mApplyGradient) MarkAsChanged();
}

void UILabel::SetSpacingX(int value) {
  if (mSpacingX == value) return;
  mSpacingX = value;
  MarkAsChanged();
}

void UILabel::SetSpacingY(int value) {
  if (mSpacingY == value) return;
  mSpacingY = value;
  MarkAsChanged();
}

void UILabel::SetUseFloatSpacing(bool value) {
  if (mUseFloatSpacing == value) return;
  mUseFloatSpacing = value;
  SetStale();
}

void UILabel::SetFloatSpacingX(float value) {
  if (!FloatDiffers(mFloatSpacingX, value)) return;
  mFloatSpacingX = value;
  MarkAsChanged();
}

void UILabel::SetFloatSpacingY(float value) {
  if (!FloatDiffers(mFloatSpacingY, value)) return;
  mFloatSpacingY = value;
  MarkAsChanged();
}

void UILabel::SetOverflowEllipsis(bool value) {
  if (mOverflowEllipsis == value) return;
  mOverflowEllipsis = value;
  MarkAsChanged();
}

void UILabel::SetMarkupOnInk(bool value) {
  if (mMarkupOnInk == value) return;
  mMarkupOnInk = value;
  MarkAsChanged();
}

void UILabel::SetShrinkFloor(int value) {
  value = std::max(0, value);
  if (mShrinkFloor == value) return;
  mShrinkFloor = value;
  MarkAsChanged();
}

void UILabel::SetOverflowNewEllipsis(bool value) {
  if (mOverflowNewEllipsis == value) return;
  mOverflowNewEllipsis = value;
  MarkAsChanged();
}

void UILabel::SetOverflowWidth(int value) {
  value = std::max(0, value);
  if (mOverflowWidth == value) return;
  mOverflowWidth = value;
  MarkAsChanged();
}

void UILabel::SetOverflowHeight(int value) {
  value = std::max(0, value);
  if (mOverflowHeight == value) return;
  mOverflowHeight = value;
  MarkAsChanged();
}

void UILabel::SetSupportEncoding(bool value) {
  if (mEncoding == value) return;
  mEncoding = value;
  SetStale();
}

void UILabel::SetSymbolStyle(SymbolStyle value) {
  if (mSymbols == value) return;
  mSymbols = value;
  SetStale();
}

void UILabel::SetOverflowMethod(Overflow value) {
  if (mOverflow == value) return;
  mOverflow = value;
  SetStale();
}

void UILabel::SetMaxLineCount(int value) {
  value = std::max(0, value);
  if (mMaxLineCount == value) return;
  mMaxLineCount = value;
  SetStale();
  // More or fewer lines allowed change the space the text needs, so a shrinking label measures
  // itself again.
  if (mOverflow == Overflow::ShrinkContent) MakePixelPerfect();
}

void UILabel::SetMultiLine(bool value) {
  if (multiLine() == value) return;
  // Zero means no limit on lines, so turning multi-line on discards an earlier limit.
  mMaxLineCount = value ? 0 : 1;
  SetStale();
}

void UILabel::SetEffectStyle(Effect value) {
  if (mEffectStyle == value) return;
  mEffectStyle = value;
  SetStale();
}

void UILabel::SetEffectColor(const glm::vec4& value) {
  if (!Differ(mEffectColor, value)) return;
  mEffectColor = value;
  if (mEffectStyle != Effect::None) SetStale();
}

void UILabel::SetEffectDistance(const glm::vec2& value) {
  glm::vec2 d = mEffectDistance - value;
  if (glm::dot(d, d) < kColorEpsilon) return;
  mEffectDistance = value;
  SetStale();
}

void UILabel::SetModifier(Modifier value) {
  if (mModifier == value) return;
  mModifier = value;
  MarkAsChanged();
  ProcessAndRequest();
}

void UILabel::SetShrinkToFit(bool value) {
  // Passing false does nothing: the overflow mode that was set before shrinking is not kept, so
  // there is none to go back to.
  if (!value || mOverflow == Overflow::ShrinkContent) return;
  mOverflow = Overflow::ShrinkContent;
  SetStale();
}

// Converts the old line-width, line-height and shrink fields into a size and an overflow mode. The
// legacy pass must come first, because it reads those fields and the transform's scale. They are
// zeroed at the end, so that later code finds nothing left to convert.
void UILabel::UpgradeFrom265() {
  ProcessText(true, true);
  if (mShrinkToFit) {
    mOverflow = Overflow::ShrinkContent;
    mMaxLineCount = 0;
  }
  if (mMaxLineWidth != 0) {
    SetWidth(mMaxLineWidth);
    mOverflow = mMaxLineCount > 0 ? Overflow::ResizeHeight : Overflow::ShrinkContent;
  } else {
    mOverflow = Overflow::ResizeFreely;
  }
  if (mMaxLineHeight != 0) SetHeight(mMaxLineHeight);
  if (mFont) {
    int size = mFont->defaultSize();
    if (mHeight < size) SetHeight(size);
    mFontSize = size;
  }
  mMaxLineWidth = 0;
  mMaxLineHeight = 0;
  mShrinkToFit = false;
  ResizeCollider();
}

// Must match the copies OnFill makes: the glyph itself plus one for a shadow, four for an outline
// and eight for the wider outline, giving 2, 5 and 9.
int UILabel::quadsPerCharacter() const {
  switch (mEffectStyle) {
    case Effect::Shadow: return 2;
    case Effect::Outline: return 5;
    case Effect::Outline8: return 9;
    case Effect::None: break;
  }
  return 1;
}

// A label that takes its width from its text counts as anchored, because its width is not free to
// be set from outside.
bool UILabel::isAnchoredHorizontally() const {
  return UIWidget::isAnchoredHorizontally() || mOverflow == Overflow::ResizeFreely;
}

bool UILabel::isAnchoredVertically() const {
  return UIWidget::isAnchoredVertically() || mOverflow == Overflow::ResizeFreely ||
         mOverflow == Overflow::ResizeHeight;
}

// ---- Processing ----

void UILabel::MarkAsChanged() {
  mShouldBeProcessed = true;
  UIWidget::MarkAsChanged();
}

// Copies this label's settings into the shared engine. It must run right before measuring or
// printing, since another label may have used the engine in between, and ClearFonts should follow
// when the work is done.
void UILabel::UpdatePralText() {
  PralTextEngine& engine = TextEngine();
  engine.fontSize = mFinalFontSize;
  engine.fontStyle = mFontStyle;
  engine.rectWidth = mWidth;
  engine.rectHeight = mHeight;
  // The draw region is a fraction of the box: a width of 200 with a region from 0.25 to 0.75
  // leaves 100 to lay text out in.
  engine.regionWidth = PralMath::RoundToInt(mWidth * (mDrawRegion.z - mDrawRegion.x));
  engine.regionHeight = PralMath::RoundToInt(mHeight * (mDrawRegion.w - mDrawRegion.y));
  engine.gradient = mApplyGradient && !packedFontShader();
  engine.gradientTop = mGradientTop;
  engine.gradientBottom = mGradientBottom;
  engine.encoding = mEncoding;
  engine.premultiply = mPremultiply;
  engine.symbolStyle = mSymbols;
  engine.maxLines = mMaxLineCount;
  engine.spacingX = effectiveSpacingX();
  engine.spacingY = effectiveSpacingY();
  if (Ptr<engine::Font> dynamic = trueTypeFont(); dynamic && !mFont) {
    engine.fontScale = mScale;
    engine.dynamicFont = dynamic;
    engine.bitmapFont = nullptr;
  } else if (mFont) {
    // Scales a bitmap font from its built-in size to the label's: size 30 with a font made at 20
    // gives 1.5, times any shrink in mScale. The max avoids dividing by zero.
    engine.fontScale = mScale * mFontSize / static_cast<float>(std::max(1, mFont->defaultSize()));
    engine.bitmapFont = mFont.Get();
    engine.dynamicFont.Reset();
  } else {
    engine.bitmapFont = nullptr;
    engine.dynamicFont.Reset();
  }
  float density = 1;
  if (keepCrisp()) {
    Ref<UIRoot> r = root();
    density = r ? r->pixelSizeAdjustment() : mDensity;
  }
  engine.pixelDensity = density;
  // Line breaks made for another density are stale. Passing false for `full` keeps ProcessText
  // from calling back into this method, and when ProcessText is itself the caller, its guard makes
  // this call return at once.
  if (mDensity != density) {
    mDensity = density;
    ProcessText(false, false);
  }
  switch (mAlignment) {
    // Text follows the side the pivot is on: a left pivot aligns left, a right one right, and the
    // middle column centres.
    case Alignment::Automatic: {
      Pivot p = pivot();
      if (p == Pivot::TopLeft || p == Pivot::Left || p == Pivot::BottomLeft) {
        engine.alignment = Alignment::Left;
      } else if (p == Pivot::TopRight || p == Pivot::Right || p == Pivot::BottomRight) {
        engine.alignment = Alignment::Right;
      } else {
        engine.alignment = Alignment::Center;
      }
      break;
    }
    default: engine.alignment = mAlignment;
  }
  // A derived label adds its settings here, before the engine is updated, so that the update works
  // with them in place.
  PushExtraSettings(engine);
  engine.Update(true);
}

std::u16string UILabel::WrapSource() const {
  std::u16string source = ToUtf16(printedText());
  // Texts from tables write line breaks as a backslash and an n.
  for (std::size_t at = source.find(u"\\n"); at != std::u16string::npos;
       at = source.find(u"\\n", at)) {
    source.replace(at, 2, u"\n");
    // Steps past the break just written, so the search goes on after it.
    ++at;
  }
  return source;
}

// Finds the size at which the text fits and stores the wrapped text and its measured size.
// `legacyMode` takes the font size from the transform's scale. `full` fills the engine's settings
// first and clears its fonts at the end; with false, the caller owns the settings block and goes
// on using it.
void UILabel::ProcessText(bool legacyMode, bool full) {
  if (!isValid() || mProcessing) return;
  // The engine's settings block is shared: a processing that something inside it asks for again
  // (a child widget made on the way) would clear the block under this one.
  struct Guard {
    bool& flag;
    explicit Guard(bool& f) : flag(f) { flag = true; }
    ~Guard() { flag = false; }
  } guard(mProcessing);
  PralTextEngine& engine = TextEngine();
  mChanged = true;
  // Cleared before the work starts, so that a size read on the way doesn't ask for processing
  // again.
  mShouldBeProcessed = false;
  mLastWidth = mWidth;
  mLastHeight = mHeight;
  float regionX = mDrawRegion.z - mDrawRegion.x;
  float regionY = mDrawRegion.w - mDrawRegion.y;
  mFinalFontSize = std::abs(defaultFontSize());
  if (legacyMode) {
    mFinalFontSize = std::abs(PralMath::RoundToInt(GetTransform().LocalScale().x));
  }
  mScale = 1;
  if (full) OnBeforeProcess(full);
  if (full) UpdatePralText();
  engine.rectWidth = mWidth;
  engine.rectHeight = mHeight;
  // In the old fields, zero means no limit on that side.
  if (legacyMode) {
    engine.rectWidth = mMaxLineWidth != 0 ? mMaxLineWidth : PralTextEngine::kUnlimited;
    engine.rectHeight = mMaxLineHeight != 0 ? mMaxLineHeight : PralTextEngine::kUnlimited;
  }
  engine.regionWidth =
      regionX != 1 ? PralMath::RoundToInt(engine.rectWidth * regionX) : engine.rectWidth;
  engine.regionHeight =
      regionY != 1 ? PralMath::RoundToInt(engine.rectHeight * regionY) : engine.rectHeight;
  // A label that sizes itself to its text has no box to be too small for: one packed with no text
  // starts with no width, and must still measure the first text it is given.
  const bool sizesItself = mOverflow == Overflow::ResizeFreely;
  // There is no room to lay text out in, so the result is empty and OnProcessed is skipped. A
  // height of zero is let through; only a negative one stops here.
  if (!sizesItself && (engine.regionWidth < 1 || engine.regionHeight < 0)) {
    mProcessedText.clear();
    mCalculatedSize = glm::vec2(0);
    if (full) engine.ClearFonts();
    return;
  }
  if (keepCrisp()) {
    if (Ref<UIRoot> r = root()) mDensity = r->pixelSizeAdjustment();
  } else {
    mDensity = 1;
  }
  // The side that will follow the text is made unlimited for wrapping, so the text decides it. A
  // self-sizing label can still have a width or height cap, where zero means none.
  if (mOverflow == Overflow::ResizeHeight) {
    engine.rectHeight = engine.regionHeight = PralTextEngine::kUnlimited;
  } else if (mOverflow == Overflow::ResizeFreely) {
    engine.rectWidth = engine.regionWidth =
        mOverflowWidth < 1 ? PralTextEngine::kUnlimited : mOverflowWidth;
    engine.rectHeight = engine.regionHeight =
        mOverflowHeight < 1 ? PralTextEngine::kUnlimited : mOverflowHeight;
  }

  if (mFinalFontSize < 1) {
    GetTransform().SetLocalScale(glm::vec3(1));
    mProcessedText.clear();
    mScale = 1;
  } else {
    std::u16string source = WrapSource();
    bool clamp = mOverflow == Overflow::ClampContent;
    // A single word (a figure such as "10000") has nowhere to break: taking lines at the floor
    // would split it into pieces that read as other words, so it shrinks on past the floor.
    const bool oneWord = std::none_of(source.begin(), source.end(), [](char16_t c) {
      return c == u' ' || c == u'\n' || c == u'\t' || c == u'\u3000';
    });
    int original = mFinalFontSize;
    // Tries sizes downwards in steps of two until the text fits: from 20 it goes 18, 16 and on to
    // 2 at the lowest. Modes that don't shrink leave on the first pass.
    for (int ps = original;; ps -= 2) {
      if (keepCrisp()) {
        mFinalFontSize = ps;
        engine.fontSize = ps;
      } else {
        // Without crisp rendering the glyphs keep their font size and only the scale drops: 16 out
        // of 20 gives 0.8.
        mScale = static_cast<float>(ps) / original;
        engine.fontScale =
            mFont ? mScale * mFontSize / static_cast<float>(std::max(1, mFont->defaultSize()))
                  : mScale;
      }
      engine.Update(false);
      bool fits = engine.WrapText(source, mProcessedText, false, false, clamp && mOverflowEllipsis,
                                  clamp && mOverflowNewEllipsis, &triggeredEllipsis);
      bool stepDown = false;
      if (mOverflow == Overflow::ShrinkContent && !fits) {
        stepDown = true;
      } else if (mOverflow == Overflow::ResizeFreely) {
        mCalculatedSize = engine.CalculatePrintedSize(mProcessedText);
        // With a width cap, text that doesn't fit gets smaller instead of widening the label
        // beyond the cap.
        if (!fits && mOverflowWidth > 0) {
          stepDown = true;
        } else {
          int w = PralMath::RoundToInt(mCalculatedSize.x);
          int h = PralMath::RoundToInt(mCalculatedSize.y);
          // The text fills only the draw region, so the box has to be larger: 100 units of text in
          // half the width need a box of 200.
          if (regionX != 1) w = PralMath::RoundToInt(w / regionX);
          if (regionY != 1) h = PralMath::RoundToInt(h / regionY);
          w = MakeEven(std::max(minWidth(), w));
          h = MakeEven(std::max(minHeight(), h));
          if (w != mWidth || h != mHeight) {
            mWidth = w;
            mHeight = h;
            // Records the size just chosen, so that processedText() doesn't take the label's own
            // resize for an outside change and process again.
            mLastWidth = w;
            mLastHeight = h;
            // The processing guard is still set here, so a listener that asks for processing gets
            // no second pass.
            if (onChange) onChange();
          }
          break;
        }
      } else if (mOverflow == Overflow::ResizeHeight) {
        mCalculatedSize = engine.CalculatePrintedSize(mProcessedText);
        int h = PralMath::RoundToInt(mCalculatedSize.y);
        if (regionY != 1) h = PralMath::RoundToInt(h / regionY);
        h = MakeEven(std::max(minHeight(), h));
        if (h != mHeight) {
          mHeight = h;
          mLastHeight = h;
          if (onChange) onChange();
        }
        break;
      }
      // The floor is in the label's own size, which a step of the font's size scales to.
      const float sizePerStep =
          keepCrisp() ? 1.0f : static_cast<float>(mFontSize) / static_cast<float>(original);
      // The next step is tested, not the current one. With a floor of 18, a label size of 24 and a
      // font made at 32, each step unit is worth 0.75: from 26 the next size is 24 × 0.75 = 18 and
      // is allowed, while from 24 it would be 16.5, so shrinking stops. The 0.01 absorbs rounding
      // errors.
      const bool aboveFloor = mShrinkFloor < 1 || oneWord ||
                              (ps - 2) * sizePerStep + 0.01f >= static_cast<float>(mShrinkFloor);
      // A size of 3 may still step to 1, but 2 is the last of the even sizes, so the size stays
      // positive.
      if (stepDown && ps - 1 >= 2 && aboveFloor) continue;
      if (stepDown && mShrinkFloor > 0) {
        // At the floor: the lines the width makes, past the box's height.
        engine.rectHeight = engine.regionHeight = PralTextEngine::kUnlimited;
        engine.WrapText(source, mProcessedText, false, false, mOverflowEllipsis,
                        mOverflowNewEllipsis, &triggeredEllipsis);
      }
      mCalculatedSize = engine.CalculatePrintedSize(mProcessedText);
      break;
    }
    if (keepCrisp()) mFinalFontSize = original;
  }
  // The old scale has been turned into a font size by now, so the transform goes back to 1;
  // otherwise the text would be enlarged twice.
  if (legacyMode) {
    mWidth = PralMath::RoundToInt(mCalculatedSize.x);
    mHeight = PralMath::RoundToInt(mCalculatedSize.y);
    GetTransform().SetLocalScale(glm::vec3(1));
  }
  OnProcessed(full);
  if (full) engine.ClearFonts();
}

void UILabel::ProcessAndRequest() {
  if (isValid()) ProcessText(false, true);
}

void UILabel::AssumeNaturalSize() {
  if (!isValid()) return;
  // A large box lets the text lay itself out freely; the label then takes the measured size,
  // rounded up to even.
  mWidth = kMeasureSize;
  mHeight = kMeasureSize;
  mLastWidth = mLastHeight = 0;
  ProcessText(false, true);
  mWidth = MakeEven(PralMath::RoundToInt(mCalculatedSize.x));
  mHeight = MakeEven(PralMath::RoundToInt(mCalculatedSize.y));
  MarkAsChanged();
}

// Snaps the position to whole units and grows the box to hold the text at full size. The box
// doesn't end up smaller than before: a 200 by 20 label whose text measures 151 by 30 becomes 200
// by 30. A label that sizes itself takes the text's size instead.
void UILabel::MakePixelPerfect() {
  if (!isValid()) {
    UIWidget::MakePixelPerfect();
    return;
  }
  engine::Transform& t = GetTransform();
  glm::dvec3 pos = t.LocalPosition();
  t.SetLocalPosition(glm::dvec3(std::nearbyint(pos.x), std::nearbyint(pos.y), pos.z));
  t.SetLocalScale(glm::vec3(1));
  if (mOverflow == Overflow::ResizeFreely) {
    AssumeNaturalSize();
    return;
  }
  int w = mWidth;
  int h = mHeight;
  Overflow over = mOverflow;
  // A label that grows in height keeps its width, because its lines must be measured wrapped at
  // that width.
  if (over != Overflow::ResizeHeight) mWidth = kMeasureSize;
  mHeight = kMeasureSize;
  mOverflow = Overflow::ShrinkContent;
  ProcessText(false, true);
  // The mode was changed only for measuring, and must be restored before the label is processed
  // again.
  mOverflow = over;
  int minX = MakeEven(std::max(minWidth(), PralMath::RoundToInt(mCalculatedSize.x)));
  int minY = MakeEven(std::max(minHeight(), PralMath::RoundToInt(mCalculatedSize.y)));
  mWidth = std::max(w, minX);
  mHeight = std::max(h, minY);
  MarkAsChanged();
}

void UILabel::OnInit() {
  UIWidget::OnInit();
  // The flag keeps a label that is initialised again without having been disabled from being
  // listed twice.
  if (!mListed) {
    mList.push_back(Ref<UILabel>(this));
    mListed = true;
  }
  ActivateFont();
}

void UILabel::OnDisableRect() {
  DeactivateFont();
  std::erase_if(mList, [this](const Ref<UILabel>& l) { return !l || l.Get() == this; });
  mListed = false;
  UIWidget::OnDisableRect();
}

void UILabel::OnStart() {
  UIWidget::OnStart();
  if (mLineWidth > 0) {
    mMaxLineWidth = PralMath::RoundToInt(mLineWidth);
    mLineWidth = 0;
  }
  // Moves the old single-line flag into the line count and resets it, so a later start doesn't
  // override a count set since.
  if (!mMultiline) {
    mMaxLineCount = 1;
    mMultiline = true;
  }
  Ptr<engine::Material> mat = material();
  mPremultiply = mat && mat->GetShader() &&
                 mat->GetShader()->Name().find("Premultiplied") != std::string::npos;
  if (Ptr<engine::Font> font = trueTypeFont(); font && !mRebuildListening) {
    // Listens once, even if the label starts again. The callback looks up the font when it runs,
    // so it passes on the font the label has then.
    mRebuildListening = true;
    font->AddRebuiltListener(Bind(this, [this] {
      if (Ptr<engine::Font> f = trueTypeFont()) OnFontChanged(*f);
    }));
  }
  ProcessAndRequest();
}

// Anchors on both edges fix the size, and so would a label that sizes itself to its text.
// Switching to shrinking before the base class applies the anchors leaves the size to them alone.
void UILabel::OnAnchor() {
  if (mOverflow == Overflow::ResizeHeight) {
    if (topAnchor.target && bottomAnchor.target) mOverflow = Overflow::ShrinkContent;
  } else if (mOverflow == Overflow::ResizeFreely && isFullyAnchored()) {
    mOverflow = Overflow::ShrinkContent;
  }
  UIWidget::OnAnchor();
}

void UILabel::OnApplicationPause(bool paused) {
  if (!paused && trueTypeFont()) Invalidate(false);
}

// Rebuilding a font's atlas can move its glyphs, so labels using that font need their characters
// requested and their texture coordinates filled again. Each affected panel is gathered once and
// rebuilt after the labels are marked.
void UILabel::OnFontChanged(const engine::Font& font) {
  // Works on a copy, so a label that joins or leaves the list on the way doesn't upset the loop.
  std::vector<Ref<UILabel>> labels = mList;
  std::vector<Ref<UIPanel>> panels;
  for (const Ref<UILabel>& label : labels) {
    if (!label) continue;
    Ptr<engine::Font> dynamic = label->trueTypeFont();
    if (dynamic.Get() != &font) continue;
    dynamic->RequestCharactersInTexture(label->mText, label->mFinalFontSize, label->mFontStyle);
    label->MarkAsChanged();
    if (!label->panel) label->CreatePanel();
    if (label->panel && std::find(panels.begin(), panels.end(), label->panel) == panels.end()) {
      panels.push_back(label->panel);
    }
  }
  for (const Ref<UIPanel>& p : panels) {
    if (p) p->RebuildAllDrawCalls();
  }
}

// ---- Drawing ----

void UILabel::OnFill(std::vector<glm::vec3>& verts, std::vector<glm::vec2>& uvs,
                     std::vector<glm::vec4>& cols) {
  if (!isValid()) return;
  int offset = static_cast<int>(verts.size());
  glm::vec4 col = mColor;
  col.a = finalAlpha;
  if (mFont && mFont->premultipliedAlphaShader()) col = PralTools::ApplyPMA(col);
  // Must come before UpdatePralText: pending processing overwrites the engine's settings and
  // clears its fonts, which printing needs.
  const std::u16string& text = processedText();
  int start = static_cast<int>(verts.size());
  UpdatePralText();
  PralTextEngine& engine = TextEngine();
  engine.tint = col;
  engine.Print(text, verts, uvs, cols);
  if (mMarkupOnInk) {
    // The glyphs' colours, the label's own times what the markup names, lightened as far as they
    // must be to stand out by 3:1, as large bold figures outlined in ink need, from the lightest
    // of the theme's inks, the item slot (#3c3229, luminance 0.034); the effects below keep
    // theirs. A short count's red then stays a full red, which alone tells that it is short.
    constexpr float kInkTextLuminance = 3.0f * (0.034f + 0.05f) - 0.05f;
    // The threshold works out to 3 × 0.084 − 0.05 = 0.202. Colours before `start` were in the
    // buffers already and are left alone. The index comes from the vertex count, so vertices and
    // colours must match in number on entry.
    for (std::size_t i = static_cast<std::size_t>(start); i < cols.size(); ++i) {
      cols[i] = PralTextEngine::LiftedTo(cols[i], kInkTextLuminance);
    }
  }
  engine.ClearFonts();
  // Moves the glyphs into place before the effects copy them, so that the copies start from the
  // final position.
  ApplyOffset(verts, start);
  if (mFont && mFont->packedFontShader()) return;

  // Each pass turns the newest glyphs into an effect and appends a clean copy after them, and the
  // next pass takes that copy. The real glyphs thus stay last and draw on top: four vertices with
  // a shadow become 0 to 3 for the shadow and 4 to 7 for the text.
  if (mEffectStyle != Effect::None) {
    int end = static_cast<int>(verts.size());
    float dx = mEffectDistance.x;
    float dy = mEffectDistance.y;
    ApplyShadow(verts, uvs, cols, offset, end, dx, -dy);
    if (mEffectStyle == Effect::Outline || mEffectStyle == Effect::Outline8) {
      offset = end;
      end = static_cast<int>(verts.size());
      ApplyShadow(verts, uvs, cols, offset, end, -dx, dy);
      offset = end;
      end = static_cast<int>(verts.size());
      ApplyShadow(verts, uvs, cols, offset, end, dx, dy);
      offset = end;
      end = static_cast<int>(verts.size());
      ApplyShadow(verts, uvs, cols, offset, end, -dx, -dy);
      if (mEffectStyle == Effect::Outline8) {
        const glm::vec2 more[] = {{-dx, 0}, {dx, 0}, {0, dy}, {0, -dy}};
        for (const glm::vec2& m : more) {
          offset = end;
          end = static_cast<int>(verts.size());
          ApplyShadow(verts, uvs, cols, offset, end, m.x, m.y);
        }
      }
    }
  }
  if (mSymbols == SymbolStyle::NoOutline) {
    for (glm::vec4& c : cols) {
      // A red of -1 can't be a visible colour, so it works as a mark; marked vertices become plain
      // white once the effects are done.
      if (c.r == -1) c = glm::vec4(1);
    }
  }
}

// Appends an untouched copy of the range from `start` to `end`, then shifts and recolours the
// originals where they stand. `end` must be the size before the call, or the loop would run into
// its own copies.
void UILabel::ApplyShadow(std::vector<glm::vec3>& verts, std::vector<glm::vec2>& uvs,
                          std::vector<glm::vec4>& cols, int start, int end, float x, float y) {
  glm::vec4 c = mEffectColor;
  c.a *= finalAlpha;
  if (mFont && mFont->premultipliedAlphaShader()) c = PralTools::ApplyPMA(c);
  for (int i = start; i < end; ++i) {
    verts.push_back(verts[i]);
    uvs.push_back(uvs[i]);
    cols.push_back(cols[i]);
    // Taken only after the push_back calls, since growing the vector may move its storage and
    // leave an earlier reference dangling.
    glm::vec3& v = verts[i];
    v.x += x;
    v.y += y;
    glm::vec4 uc = cols[i];
    // Opaque glyphs take the effect colour as it is; the others also lower its alpha, so a faded
    // glyph doesn't keep a strong shadow.
    if (uc.a == 1) {
      cols[i] = c;
    } else {
      glm::vec4 fc = c;
      fc.a *= uc.a;
      if (mFont && mFont->premultipliedAlphaShader()) fc = PralTools::ApplyPMA(fc);
      cols[i] = fc;
    }
  }
}

// Shifts the new vertices from the text's own origin to the label's pivot, in whole units to keep
// glyphs sharp. A width of 100 with a centred pivot and text 20 high moves by -50 and 10. The
// height is the text's, not the box's.
glm::vec2 UILabel::ApplyOffset(std::vector<glm::vec3>& verts, int start) {
  glm::vec2 po = glm::clamp(pivotOffset(), glm::vec2(0), glm::vec2(1));
  float fx = std::nearbyint(-mWidth * po.x);
  float fy = std::nearbyint((1 - po.y) * mCalculatedSize.y);
  for (std::size_t i = static_cast<std::size_t>(start); i < verts.size(); ++i) {
    verts[i].x += fx;
    verts[i].y += fy;
  }
  return glm::vec2(fx, fy);
}

int UILabel::CalculateOffsetToFit(const std::string& value) {
  UpdatePralText();
  PralTextEngine& engine = TextEngine();
  // Markup and symbols are switched off so that the characters are measured as they stand. This
  // has to follow UpdatePralText, which sets both from the label.
  engine.encoding = false;
  engine.symbolStyle = SymbolStyle::None;
  engine.Update(false);
  int offset = engine.CalculateOffsetToFit(ToUtf16(value));
  engine.ClearFonts();
  return offset;
}

// Wraps a text with this label's settings but the given height, leaving the label's own text
// alone. `final` is written even when the result is false, so callers must check the return value
// to know whether it all fitted.
bool UILabel::Wrap(const std::string& value, std::string& final, int height) {
  UpdatePralText();
  PralTextEngine& engine = TextEngine();
  engine.rectHeight = height;
  engine.regionHeight = height;
  std::u16string out;
  bool fits = engine.WrapText(ToUtf16(value), out, false);
  final = FromUtf16(out);
  engine.ClearFonts();
  return fits;
}

// ---- Hit tests ----

}  // namespace vt::ui
