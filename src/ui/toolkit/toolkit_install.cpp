/*
 * Describes the widget kit's components to the registry: for each class, the names a template may
 * set and the events and methods it may bind. InstallToolkitComponents is the entry; it registers
 * classes one by one, hands a group of them to DescribeMoreControls and ends with the tweens and
 * the emoji panel. The Describe functions receive a type's describer and no instance, so they pass
 * member pointers and small functions that are applied to a component later. Parts shared by
 * several classes are templates: DescribeWidget lies under DescribeBasicSprite and DescribeLabel,
 * and DescribeBar serves three kinds of bar.
 */
#include "ui/toolkit/toolkit_install.h"

#include "ui/toolkit/text/emoji_panel.h"

#include "engine/describe/component_registry.h"
#include "engine/scene/scene_object.h"
#include "ui/toolkit/controls/ui_button.h"
#include "ui/toolkit/controls/ui_center_on_child.h"
#include "ui/toolkit/controls/ui_close_button.h"
#include "ui/toolkit/controls/ui_drag_drop_item.h"
#include "ui/toolkit/controls/ui_drag_scroll_view.h"
#include "ui/toolkit/controls/ui_empty_state.h"
#include "ui/toolkit/controls/ui_event_trigger.h"
#include "ui/toolkit/controls/ui_flow_layout.h"
#include "ui/toolkit/controls/ui_grid.h"
#include "ui/toolkit/controls/ui_popup_list.h"
#include "ui/toolkit/controls/ui_progress_bar.h"
#include "ui/toolkit/controls/ui_scroll_bar.h"
#include "ui/toolkit/controls/ui_scroll_view.h"
#include "ui/toolkit/controls/ui_slider.h"
#include "ui/toolkit/controls/ui_table.h"
#include "ui/toolkit/controls/ui_toggle.h"
#include "ui/toolkit/controls/ui_wrap_content.h"
#include "ui/toolkit/core/ui_panel.h"
#include "ui/toolkit/core/ui_panel_container.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/core/ui_sprite_animation.h"
#include "ui/toolkit/core/ui_texture.h"
#include "ui/toolkit/render/render_queue_setting.h"
#include "ui/toolkit/text/ui_emoji_label.h"
#include "ui/toolkit/text/ui_input.h"
#include "ui/toolkit/text/ui_label.h"
#include "ui/toolkit/tween/tween_description.h"
#include "ui/toolkit/ui_asset_library.h"

namespace vt::ui {
namespace {

using engine::ComponentDescriber;

// A reference to a widget, authored as a reference to its node ("#fill"): the node's first
// widget is taken, whatever kind it is.
template <class T>
Ref<engine::SceneObject> NodeOf(const Ref<T>& component) {
  // Gives the node that carries the component, so a getter returns the same kind of value its
  // setter takes. A null component gives a null node.
  return component ? Ref<engine::SceneObject>(&component->Object()) : nullptr;
}
// The other half of NodeOf: turns an authored node into the component a member wants. T may be a
// base class, so FirstOn<UIWidget> accepts a node with a sprite or a label alike. A null node
// gives null, which clears the reference. Because only the node is read back, a node with two
// widgets round-trips unchanged, whichever of them was taken.
template <class T>
Ref<T> FirstOn(const Ref<engine::SceneObject>& node) {
  return node ? node->GetComponent<T>() : nullptr;
}

// An event list that templates bind named methods to (`on: {onChange: Screen.OnSound}`).
template <class C>
auto CallsOn(EventDelegateList C::* list) {
  // `list` is a pointer to a member, not to a list: the lambda holds it by value, since the
  // parameter is gone when CallsOn returns, and `owner.*list` picks the list of the component
  // being bound. CallsOn(&UIToggle::onChange) thus serves every toggle with one function. Each
  // binding makes a delegate of its own from the target and the method name.
  return [list](C& owner, const Ref<engine::Component>& target, const std::string& method) {
    EventDelegate::Add(owner.*list, MakePtr<EventDelegate>(target, method), false);
  };
}

// What every widget has: size, depth, colour, alpha and pivot, and collider fitting.
template <class W>
void DescribeWidget(ComponentDescriber<W>& d) {
  // The member pointers belong to UIWidget while the describer is for W, so W has to derive from
  // it. A Property goes through a getter and a setter, a Field names the data member itself; a
  // value whose setter does further work must stay a Property. The pivot is read through rawPivot,
  // not through the pivot() that UILabelTool uses, but written through SetPivot.
  d.Property("width", &UIWidget::width, &UIWidget::SetWidth)
      .Property("height", &UIWidget::height, &UIWidget::SetHeight)
      .Property("depth", &UIWidget::depth, &UIWidget::SetDepth)
      .Property("color", &UIWidget::color, &UIWidget::SetColor)
      .Property("alpha", &UIWidget::alpha, &UIWidget::SetAlpha)
      .Property("pivot", &UIWidget::rawPivot, &UIWidget::SetPivot)
      .Field("autoResizeBoxCollider", &UIWidget::autoResizeBoxCollider)
      .Field("hideIfOffScreen", &UIWidget::hideIfOffScreen);
}

// What sprites and textures share: kind, fill, flip and gradient.
template <class S>
void DescribeBasicSprite(ComponentDescriber<S>& d) {
  // The widget part comes in here, so a class described with DescribeBasicSprite must not call
  // DescribeWidget as well, or it would name width, depth and the others twice.
  DescribeWidget(d);
  d.Property("type", &UIBasicSprite::type, &UIBasicSprite::SetType)
      .Property("fillDirection", &UIBasicSprite::fillDirection, &UIBasicSprite::SetFillDirection)
      .Property("fillAmount", &UIBasicSprite::fillAmount, &UIBasicSprite::SetFillAmount)
      .Property("invert", &UIBasicSprite::invert, &UIBasicSprite::SetInvert)
      .Property("flip", &UIBasicSprite::flip, &UIBasicSprite::SetFlip)
      .Property("fillCenter", &UIBasicSprite::fillCenter, &UIBasicSprite::SetFillCenter)
      .Property("applyGradient", &UIBasicSprite::applyGradient, &UIBasicSprite::SetApplyGradient)
      .Property("gradientTop", &UIBasicSprite::gradientTop, &UIBasicSprite::SetGradientTop)
      .Property("gradientBottom", &UIBasicSprite::gradientBottom, &UIBasicSprite::SetGradientBottom)
      .Property("shinyOnStart", &UIBasicSprite::shinyOnStart, &UIBasicSprite::SetShinyOnStart);
}

// A panel has its own depth and alpha, taken from UIPanel and not from DescribeWidget. Templates
// set them under the same names as a widget's, but they land on a different class.
void DescribePanel(ComponentDescriber<UIPanel>& d) {
  d.Property("depth", &UIPanel::depth, &UIPanel::SetDepth)
      .Property("alpha", &UIPanel::alpha, &UIPanel::SetAlpha)
      .Property("clipping", &UIPanel::clipping, &UIPanel::SetClipping)
      .Property("baseClipRegion", &UIPanel::baseClipRegion, &UIPanel::SetBaseClipRegion)
      .Property("clipSoftness", &UIPanel::clipSoftness, &UIPanel::SetClipSoftness)
      .Property("clipOffset", &UIPanel::clipOffset, &UIPanel::SetClipOffset)
      .Property("sortingOrder", &UIPanel::sortingOrder, &UIPanel::SetSortingOrder)
      .Field("widgetsAreStatic", &UIPanel::widgetsAreStatic)
      .Field("cullWhileDragging", &UIPanel::cullWhileDragging);
}

void DescribeSprite(ComponentDescriber<UISprite>& d) {
  DescribeBasicSprite(d);
  // Templates hold the atlas by name. The setter looks it up in UIAssetLibrary and the getter asks
  // the library for the name of the atlas in use, so both directions deal in strings.
  d.Property(
       "atlas", [](const UISprite& s) { return UIAssetLibrary::NameOf(s.atlas()); },
       [](UISprite& s, const std::string& name) { s.SetAtlas(UIAssetLibrary::Atlas(name)); })
      .Property("spriteName", &UISprite::spriteName, &UISprite::SetSpriteName);
}

// L is UILabel or a class derived from it, such as UIEmojiLabel, which adds its own properties
// after this call. The gradient is described here as well as in DescribeBasicSprite because a
// label takes only the widget part, and its gradient accessors are UILabel's own.
template <class L>
void DescribeLabel(ComponentDescriber<L>& d) {
  DescribeWidget(d);
  d.Property("text", &UILabel::text, &UILabel::SetText)
      .Property(
          "font", [](const UILabel& l) { return UIAssetLibrary::NameOf(l.trueTypeFont().Get()); },
          [](UILabel& l, const std::string& family) {
            l.SetTrueTypeFont(UIAssetLibrary::Font(family));
          })
      .Property("fontSize", &UILabel::fontSize, &UILabel::SetFontSize)
      .Property("fontStyle", &UILabel::fontStyle, &UILabel::SetFontStyle)
      .Property("alignment", &UILabel::alignment, &UILabel::SetAlignment)
      .Property("effectStyle", &UILabel::effectStyle, &UILabel::SetEffectStyle)
      .Property("effectColor", &UILabel::effectColor, &UILabel::SetEffectColor)
      .Property("effectDistance", &UILabel::effectDistance, &UILabel::SetEffectDistance)
      .Property("overflowMethod", &UILabel::overflowMethod, &UILabel::SetOverflowMethod)
      .Property("overflowEllipsis", &UILabel::overflowEllipsis, &UILabel::SetOverflowEllipsis)
      .Property("maxLineCount", &UILabel::maxLineCount, &UILabel::SetMaxLineCount)
      .Property("shrinkFloor", &UILabel::shrinkFloor, &UILabel::SetShrinkFloor)
      .Property("markupOnInk", &UILabel::markupOnInk, &UILabel::SetMarkupOnInk)
      .Property("spacingX", &UILabel::spacingX, &UILabel::SetSpacingX)
      .Property("spacingY", &UILabel::spacingY, &UILabel::SetSpacingY)
      .Property("supportEncoding", &UILabel::supportEncoding, &UILabel::SetSupportEncoding)
      .Property("symbolStyle", &UILabel::symbolStyle, &UILabel::SetSymbolStyle)
      .Property("applyGradient", &UILabel::applyGradient, &UILabel::SetApplyGradient)
      .Property("gradientTop", &UILabel::gradientTop, &UILabel::SetGradientTop)
      .Property("gradientBottom", &UILabel::gradientBottom, &UILabel::SetGradientBottom);
}

// The sprites for the other states are plain fields, while the normal one needs its accessors.
// `hover`, `pressed`, `disabledColor`, `duration` and `tweenTarget` come from the UIButtonColor
// base, which DescribeMoreControls describes separately with the same five names: a field added to
// that base for templates has to be entered in both places.
void DescribeButton(ComponentDescriber<UIButton>& d) {
  // The normal sprite's getter completes the button's set-up first, hence not const.
  d.Property(
       "normalSprite", [](const UIButton& b) { return const_cast<UIButton&>(b).normalSprite(); },
       &UIButton::SetNormalSprite)
      .Field("hoverSprite", &UIButton::hoverSprite)
      .Field("pressedSprite", &UIButton::pressedSprite)
      .Field("disabledSprite", &UIButton::disabledSprite)
      .Field("dragHighlight", &UIButton::dragHighlight)
      .Field("hover", &UIButtonColor::hover)
      .Field("pressed", &UIButtonColor::pressed)
      .Field("disabledColor", &UIButtonColor::disabledColor)
      .Field("duration", &UIButtonColor::duration)
      .Field("tweenTarget", &UIButtonColor::tweenTarget)
      .Event("onClick", CallsOn(&UIButton::onClick));
}

void DescribeToggle(ComponentDescriber<UIToggle>& d) {
  d.Field("group", &UIToggle::group)
      .Property(
          "activeSprite", [](const UIToggle& t) { return NodeOf(t.activeSprite); },
          [](UIToggle& t, const Ref<engine::SceneObject>& node) {
            // Any widget on the node will do here, a label or a texture as well as a sprite,
            // whatever the property's name says.
            t.activeSprite = FirstOn<UIWidget>(node);
          })
      .Field("startsActive", &UIToggle::startsActive)
      .Field("invertSpriteState", &UIToggle::invertSpriteState)
      .Field("optionCanBeNone", &UIToggle::optionCanBeNone)
      .Field("instantTween", &UIToggle::instantTween)
      .Event("onChange", CallsOn(&UIToggle::onChange));
}

// B is UIProgressBar, UISlider or UIScrollBar. Some template names differ from their members:
// foregroundWidget stands for mFG, backgroundWidget for mBG and fillDirection for mFill. Renaming
// a member therefore leaves templates untouched, while renaming a string breaks those that use it.
template <class B>
void DescribeBar(ComponentDescriber<B>& d) {
  d.Property("value", &UIProgressBar::value, &UIProgressBar::SetValue)
      .Property(
          "foregroundWidget", [](const B& b) { return NodeOf(b.mFG); },
          [](B& b, const Ref<engine::SceneObject>& node) { b.mFG = FirstOn<UIWidget>(node); })
      .Property(
          "backgroundWidget", [](const B& b) { return NodeOf(b.mBG); },
          [](B& b, const Ref<engine::SceneObject>& node) { b.mBG = FirstOn<UIWidget>(node); })
      .Property(
          "thumb",
          [](const B& b) {
            return b.thumb ? Ref<engine::SceneObject>(&b.thumb->Object()) : nullptr;
          },
          [](B& b, const Ref<engine::SceneObject>& node) {
            // Any node can be the thumb, since its transform is taken and no widget is looked for.
            // GetTransform returns a reference, so only the node itself needs the null check.
            b.thumb = node ? Ref<engine::Transform>(&node->GetTransform()) : nullptr;
          })
      .Field("fillDirection", &UIProgressBar::mFill)
      .Field("numberOfSteps", &UIProgressBar::numberOfSteps)
      .Event("onChange", CallsOn(&UIProgressBar::onChange));
}

void DescribeScrollView(ComponentDescriber<UIScrollView>& d) {
  d.Field("movement", &UIScrollView::movement)
      .Field("dragEffect", &UIScrollView::dragEffect)
      .Field("restrictWithinPanel", &UIScrollView::restrictWithinPanel)
      .Field("disableDragIfFits", &UIScrollView::disableDragIfFits)
      .Field("smoothDragStart", &UIScrollView::smoothDragStart)
      .Field("scrollWheelFactor", &UIScrollView::scrollWheelFactor)
      .Field("momentumAmount", &UIScrollView::momentumAmount)
      .Field("springStrength", &UIScrollView::springStrength)
      .Field("dampenStrength", &UIScrollView::dampenStrength)
      .Field("showScrollBars", &UIScrollView::showScrollBars)
      .Field("contentPivot", &UIScrollView::contentPivot)
      .Property(
          "verticalScrollBar", [](const UIScrollView& v) { return NodeOf(v.verticalScrollBar); },
          [](UIScrollView& v, const Ref<engine::SceneObject>& node) {
            // UIProgressBar is the base of the bar classes, so the node may hold a scroll bar, a
            // slider or a plain progress bar.
            v.verticalScrollBar = FirstOn<UIProgressBar>(node);
          })
      .Property(
          "horizontalScrollBar",
          [](const UIScrollView& v) { return NodeOf(v.horizontalScrollBar); },
          [](UIScrollView& v, const Ref<engine::SceneObject>& node) {
            v.horizontalScrollBar = FirstOn<UIProgressBar>(node);
          });
}

void DescribeWrapContent(ComponentDescriber<UIWrapContent>& d) {
  d.Field("itemSize", &UIWrapContent::itemSize)
      .Field("cullContent", &UIWrapContent::cullContent)
      .Field("minIndex", &UIWrapContent::minIndex)
      .Field("maxIndex", &UIWrapContent::maxIndex)
      .Field("hideInactive", &UIWrapContent::hideInactive);
}

// `defaultText` and `text` both read UIInput::defaultText but differ in writing: the first fills
// the member alone, the second goes through SetDefaultText.
void DescribeInput(ComponentDescriber<UIInput>& d) {
  // The search is for a UILabel, the base of UIEmojiLabel, so either kind is accepted, and a
  // sprite on the same node is passed over.
  d.Property(
       "label", [](const UIInput& i) { return NodeOf(i.label); },
       [](UIInput& i, const Ref<engine::SceneObject>& node) { i.label = FirstOn<UILabel>(node); })
      .Field("inputType", &UIInput::inputType)
      .Field("validation", &UIInput::validation)
      .Field("characterLimit", &UIInput::characterLimit)
      .Field("multiline", &UIInput::multiline)
      .Field("defaultText", &UIInput::defaultText)
      // An input's text is its hint: what the field shows, in the hint colour, until something
      // is typed. What is typed is the value, which screens read and set.
      .Property(
          "text", [](const UIInput& i) { return i.defaultText; },
          [](UIInput& i, const std::string& text) { i.SetDefaultText(text); })
      .Field("hintColor", &UIInput::hintColor)
      .Field("activeTextColor", &UIInput::activeTextColor)
      .Field("caretColor", &UIInput::caretColor)
      .Field("selectionColor", &UIInput::selectionColor)
      .Event("onSubmit", CallsOn(&UIInput::onSubmit))
      .Event("onChange", CallsOn(&UIInput::onChange));
}

// `font` and `textLabel` convert between what a template can write, a family name or a node, and
// what the list holds, a font or a label. Unlike on UILabel, the font is assigned straight to a
// member, with no setter in between.
void DescribePopupList(ComponentDescriber<UIPopupList>& d) {
  d.Field("items", &UIPopupList::items)
      .Property("value", &UIPopupList::value, &UIPopupList::SetValue)
      .Field("keepValue", &UIPopupList::keepValue)
      .Field("isLocalized", &UIPopupList::isLocalized)
      .Field("backgroundSprite", &UIPopupList::backgroundSprite)
      .Field("highlightSprite", &UIPopupList::highlightSprite)
      .Property(
          "font", [](const UIPopupList& p) { return UIAssetLibrary::NameOf(p.trueTypeFont.Get()); },
          [](UIPopupList& p, const std::string& family) {
            p.trueTypeFont = UIAssetLibrary::Font(family);
          })
      .Field("fontSize", &UIPopupList::fontSize)
      .Field("textColor", &UIPopupList::textColor)
      .Field("backgroundColor", &UIPopupList::backgroundColor)
      .Property(
          "textLabel", [](const UIPopupList& p) { return NodeOf(p.textLabel); },
          [](UIPopupList& p, const Ref<engine::SceneObject>& node) {
            p.textLabel = FirstOn<UILabel>(node);
          })
      .Event("onChange", CallsOn(&UIPopupList::onChange));
}

void DescribeGrid(ComponentDescriber<UIGrid>& d) {
  d.Field("arrangement", &UIGrid::arrangement)
      .Field("sorting", &UIGrid::sorting)
      .Field("pivot", &UIGrid::pivot)
      .Field("maxPerLine", &UIGrid::maxPerLine)
      .Field("cellWidth", &UIGrid::cellWidth)
      .Field("cellHeight", &UIGrid::cellHeight)
      .Field("boxHeight", &UIGrid::boxHeight)
      .Field("hideInactive", &UIGrid::hideInactive)
      .Field("keepWithinPanel", &UIGrid::keepWithinPanel)
      .Field("animateSmoothly", &UIGrid::animateSmoothly);
}

// Reposition is described as a method besides the fields, so that an event elsewhere in a template
// can name it; the fields alone store values and lay nothing out.
void DescribeTable(ComponentDescriber<UITable>& d) {
  d.Field("columns", &UITable::columns)
      .Field("direction", &UITable::direction)
      .Field("sorting", &UITable::sorting)
      .Field("inverted", &UITable::inverted)
      .Field("pivot", &UITable::pivot)
      .Field("cellAlignment", &UITable::cellAlignment)
      .Field("hideInactive", &UITable::hideInactive)
      .Field("keepWithinPanel", &UITable::keepWithinPanel)
      .Field("padding", &UITable::padding)
      .Field("lockPosY", &UITable::lockPosY)
      .Method("Reposition", &UITable::Reposition);
}

void DescribeSpriteAnimation(ComponentDescriber<UISpriteAnimation>& d) {
  d.Property("framesPerSecond", &UISpriteAnimation::framesPerSecond,
             &UISpriteAnimation::SetFramesPerSecond)
      .Property("namePrefix", &UISpriteAnimation::namePrefix, &UISpriteAnimation::SetNamePrefix)
      .Property("loop", &UISpriteAnimation::loop, &UISpriteAnimation::SetLoop)
      .Property("snap", &UISpriteAnimation::snap, &UISpriteAnimation::SetSnap)
      .Property("randDelay", &UISpriteAnimation::randDelay, &UISpriteAnimation::SetRandDelay)
      .Field("immediately", &UISpriteAnimation::immediately)
      .Method("Play", &UISpriteAnimation::Play)
      .Method("Pause", &UISpriteAnimation::Pause)
      .Method("ResetToBeginning", &UISpriteAnimation::ResetToBeginning);
}

// The controls that lay out, scroll, drag and react, beyond buttons and bars.
void DescribeMoreControls(engine::ComponentRegistry& registry) {
  registry.Register<UIScrollBar>([](ComponentDescriber<UIScrollBar>& d) {
    DescribeBar(d);
    d.Property("barSize", &UIScrollBar::barSize, &UIScrollBar::SetBarSize);
  });
  registry.Register<UITable>(DescribeTable);
  // The cast states which Recenter is meant, the one with no arguments and no result; a bare
  // &UICenterOnChild::Recenter is ambiguous once the name has overloads.
  registry.Register<UICenterOnChild>([](ComponentDescriber<UICenterOnChild>& d) {
    d.Field("springStrength", &UICenterOnChild::springStrength)
        .Field("nextPageThreshold", &UICenterOnChild::nextPageThreshold)
        .Method("Recenter", static_cast<void (UICenterOnChild::*)()>(&UICenterOnChild::Recenter));
  });
  registry.Register<UIDragDropItem>([](ComponentDescriber<UIDragDropItem>& d) {
    d.Field("restriction", &UIDragDropItem::restriction)
        .Field("clickToDrag", &UIDragDropItem::clickToDrag)
        .Field("cloneOnDrag", &UIDragDropItem::cloneOnDrag)
        .Field("interactable", &UIDragDropItem::interactable)
        .Field("pressAndHoldDelay", &UIDragDropItem::pressAndHoldDelay);
  });
  registry.Register<UIDragDropContainer>([](ComponentDescriber<UIDragDropContainer>& d) {
    d.Field("reparentTarget", &UIDragDropContainer::reparentTarget);
  });
  // Registered without a description: the type is known to the registry, but no property, event or
  // method of it is described.
  registry.Register<UIDragDropRoot>();
  // Each event name maps to its own list, so a template may bind different methods to press,
  // release and click on one component.
  registry.Register<UIEventTrigger>([](ComponentDescriber<UIEventTrigger>& d) {
    d.Event("onHoverOver", CallsOn(&UIEventTrigger::onHoverOver))
        .Event("onHoverOut", CallsOn(&UIEventTrigger::onHoverOut))
        .Event("onPress", CallsOn(&UIEventTrigger::onPress))
        .Event("onRelease", CallsOn(&UIEventTrigger::onRelease))
        .Event("onClick", CallsOn(&UIEventTrigger::onClick));
  });
  // The base is registered in its own right, so a node can have the colour reaction without being
  // a UIButton.
  registry.Register<UIButtonColor>([](ComponentDescriber<UIButtonColor>& d) {
    d.Field("tweenTarget", &UIButtonColor::tweenTarget)
        .Field("hover", &UIButtonColor::hover)
        .Field("pressed", &UIButtonColor::pressed)
        .Field("disabledColor", &UIButtonColor::disabledColor)
        .Field("duration", &UIButtonColor::duration);
  });
  registry.Register<UISpriteAnimation>(DescribeSpriteAnimation);
  registry.Register<UIPanelContainer>([](ComponentDescriber<UIPanelContainer>& d) {
    d.Property("IsCache", &UIPanelContainer::IsCache, &UIPanelContainer::SetIsCache);
  });
  registry.Register<RenderQueueSetting>([](ComponentDescriber<RenderQueueSetting>& d) {
    d.Field("rendQ", &RenderQueueSetting::rendQ).Field("delay", &RenderQueueSetting::delay);
  });
}

}  // namespace

// Register<T> fixes the type, and the function passed with it receives that type's describer. A
// new control has to be entered here or in DescribeMoreControls, and its description must cover
// the base classes' members too if templates are to set them.
void InstallToolkitComponents(engine::ComponentRegistry& registry) {
  registry.Register<UIPanel>(DescribePanel);
  registry.Register<UISprite>(DescribeSprite);
  // The shared parts are function templates, so a lambda with a concrete parameter lets their type
  // be deduced. A texture adds nothing of its own to what it shares with sprites.
  registry.Register<UITexture>([](ComponentDescriber<UITexture>& d) { DescribeBasicSprite(d); });
  registry.Register<UILabel>([](ComponentDescriber<UILabel>& d) { DescribeLabel(d); });
  // Chat and other texts with "#name" emoji of the emoji atlas.
  registry.Register<UIEmojiLabel>([](ComponentDescriber<UIEmojiLabel>& d) {
    // The label part is repeated for this type, so an emoji label is set up like a plain one, with
    // the two emoji properties on top.
    DescribeLabel(d);
    d.Property("useEmoji", &UIEmojiLabel::UseEmoji, &UIEmojiLabel::SetUseEmoji)
        .Property("emojiAlignment", &UIEmojiLabel::emojiAlignment,
                  &UIEmojiLabel::SetEmojiAlignment);
  });
  registry.Register<UIButton>(DescribeButton);
  registry.Register<UIToggle>(DescribeToggle);
  registry.Register<UIProgressBar>([](ComponentDescriber<UIProgressBar>& d) { DescribeBar(d); });
  registry.Register<UISlider>([](ComponentDescriber<UISlider>& d) { DescribeBar(d); });
  registry.Register<UIScrollView>(DescribeScrollView);
  registry.Register<UIWrapContent>(DescribeWrapContent);
  registry.Register<UIDragScrollView>([](ComponentDescriber<UIDragScrollView>& d) {
    d.Property(
        "scrollView", [](const UIDragScrollView& v) { return NodeOf(v.scrollView); },
        [](UIDragScrollView& v, const Ref<engine::SceneObject>& node) {
          v.scrollView = FirstOn<UIScrollView>(node);
        });
  });
  registry.Register<UIInput>(DescribeInput);
  registry.Register<UIPopupList>(DescribePopupList);
  registry.Register<UIGrid>(DescribeGrid);
  registry.Register<UICloseButton>(
      [](ComponentDescriber<UICloseButton>& d) { d.Field("messages", &UICloseButton::messages); });
  registry.Register<UIEmptyState>([](ComponentDescriber<UIEmptyState>& d) {
    d.Field("rows", &UIEmptyState::rows).Field("label", &UIEmptyState::label);
  });
  registry.Register<UIFlowLayout>([](ComponentDescriber<UIFlowLayout>& d) {
    d.Field("vertical", &UIFlowLayout::vertical)
        .Field("spacing", &UIFlowLayout::spacing)
        .Field("justify", &UIFlowLayout::justify)
        .Field("size", &UIFlowLayout::size)
        .Field("padding", &UIFlowLayout::padding)
        .Field("extents", &UIFlowLayout::extents)
        .Field("fitFrame", &UIFlowLayout::fitFrame)
        .Field("minHeight", &UIFlowLayout::minHeight)
        .Method("Refresh", &UIFlowLayout::Refresh);
  });
  // The remaining registrations are made by functions that take the same registry: the other
  // controls above, then the tweens and the emoji panel.
  DescribeMoreControls(registry);
  DescribeTweens(registry);
  EmojiPanel::Describe(registry);
}

}  // namespace vt::ui
