/*
 * Fills the half-body general cards: setters write a general's values into the elements of the
 * card's table, often through dictionaries keyed by trait, clan or star tier. SetMode names the
 * parts a screen leaves out, and many setters ask IsVisible before touching a part. Attribute bars
 * are not filled here; they are handed the general's id and then follow the store themselves. The
 * outlined card has its own trait look and takes its greyed state from SetCardState, and the two
 * child cards share FillChildStar for their star row.
 */
#include "ui/framework/components/generals/vt_general_half_image_item.h"

#include "app/helpers/color_dict.h"
#include "core/components/vt_ref_data_base_extension.h"
#include "engine/describe/component_registry.h"
#include "ui/framework/binding/vt_ref_data_extension.h"
#include "ui/framework/buttons/vt_ui_event_trigger.h"
#include "ui/framework/components/component_text.h"
#include "ui/framework/components/generals/general_growth.h"
#include "ui/framework/components/generals/vt_general_attribute_item.h"
#include "ui/framework/components/generals/vt_general_points.h"
#include "ui/toolkit/core/ui_sprite.h"
#include "ui/toolkit/core/vt_bounds.h"
#include "ui/toolkit/text/ui_label.h"

namespace vt::ui {
namespace {

using Ext = VTRefDataExtension;
using BaseExt = core::VTRefDataBaseExtension;
using components::Consts;

constexpr int kPotentialText = 22001;
constexpr int kClanNames = 100055;
constexpr int kClanColours = 70007;
constexpr int kFrameSprites = 100040;
constexpr int kBigFrames = 100041;
constexpr int kBigBackdrops = 100038;
constexpr int kTraitSprites = 100039;
constexpr int kTraitColours = 100014;
constexpr int kOutlineColours = 101000;
constexpr int kOutlineSpriteColours = 101001;
constexpr int kGradientColours = 101002;
// Not a dictionary but a key: it takes the place of a trait when ApplyTraitColours looks up the
// colours of a defeated card.
constexpr int kDefeated = -1;
constexpr int kStarSprites = 100046;

}  // namespace

void FillChildStar(VTGeneralAbstractItem& card, core::IVTRefData& table, int starRow,
                   int32_t level) {
  (void)card;
  BaseExt::SetVisible(table, starRow, true);
  Ref<VTGeneralPoints> points = table.GetEngineElement<VTGeneralPoints>(starRow);
  if (!points) return;
  // The row is sized before Points() is read, so the loop below runs over the points for this
  // level.
  points->SetSize(level);
  const auto [tier, lit] = StarRowOf(level);
  int base = Consts().GetI32DictValue(kStarSprites, tier, 0);
  const auto& row = points->Points();
  for (size_t i = 0; i < row.size(); ++i) {
    if (!row[i]) continue;
    // Points are lit from the left: with lit at 2, points 0 and 1 get the tier's sprite and the
    // rest get "0". The level test keeps level 0 dark, because a remainder of 0 counts as 5 lit
    // stars.
    bool on = level > 0 && static_cast<int>(i) < lit;
    row[i]->SetSpriteName(on ? std::to_string(base + kLitStarSpriteOffset) : "0");
  }
}

void VTGeneralHalfImageItem::SetMode(Mode mode) {
  // The lists hold element ids of the card's table. Id 21 is Button, which BigCardNotOwn,
  // OtherPlayerGeneralList and EntertainGeneral leave out while GeneralList and BigCard do not. An
  // unlisted mode changes nothing.
  switch (mode) {
    case Mode::GeneralList: return SetInvisible({9, 12, 13, 17});
    case Mode::BigCard: return SetInvisible({40, 41, 42, 50});
    case Mode::BigCardNotOwn: return SetInvisible({9, 12, 17, 18, 21, 40, 41, 42, 50});
    case Mode::OtherPlayerGeneralList: return SetInvisible({12, 17, 18, 21, 40, 41, 42, 50});
    case Mode::EntertainGeneral: return SetInvisible({12, 17, 18, 21, 42, 50});
    default: return;
  }
}

void VTGeneralHalfImageItem::SetButtonGuide(int guid) {
  if (IsBigCard || !IsVisible(Button)) return;
  if (Ref<core::IVTRefData> table = Table()) {
    if (Ref<VTUIEventTrigger> button = table->GetEngineElement<VTUIEventTrigger>(Button)) {
      button->SetGuid(guid);
    }
  }
}

void VTGeneralHalfImageItem::_OnInit() {
  VTGeneralAbstractItem::_OnInit();
  // The button's guid is derived from the general, so cards of different generals differ: id 1234
  // gives 201234. Without a record the guid stays as it was.
  if (VTThriftData()) SetButtonGuide(VTThriftData()->General_id() + kGuideOffset);
}

void VTGeneralHalfImageItem::OnPoolPush() {
  VTGeneralAbstractItem::OnPoolPush();
  // A card waiting in the pool must not keep the guid of the general it last showed.
  SetButtonGuide(0);
}

void VTGeneralHalfImageItem::SetGeneralIdValue(int32_t id) {
  if (Ref<core::IVTRefData> table = Table()) {
    // Each bar reads its own attributes from the store for this id, so the card needs no values
    // for them. Null entries in the list are skipped.
    for (const auto& bar : table->GetElementList<VTGeneralAttributeItem>()) {
      if (bar) bar->SetGeneralId(id);
    }
  }
}

void VTGeneralHalfImageItem::SetIcon(int32_t icon) {
  if (Ref<core::IVTRefData> table = Table()) {
    Ext::SetTexture(*table, PortraitTexture, icon, kTextureRoleHalfImage);
  }
}

void VTGeneralHalfImageItem::SetPotential(int32_t potential) {
  if (Ref<core::IVTRefData> table = Table()) {
    Ext::SetText(*table, PotentialLabel, components::ConstFormat(kPotentialText, potential));
  }
}

void VTGeneralHalfImageItem::SetClan(int8_t clan) {
  Ref<core::IVTRefData> table = Table();
  if (!table || !IsVisible(ClanLabel)) return;
  Ext::SetText(*table, ClanLabel, Consts().GetStringDictValue(kClanNames, clan).Str());
  glm::vec4 colour = app::ColorDict::GetColor(kClanColours, clan, 1.0f);
  // Both ends of the gradient get the same colour, which makes the label one flat colour.
  Ext::SetGradientColor(*table, ClanLabel, colour, colour);
}

void VTGeneralHalfImageItem::SetTrait(int32_t trait) {
  VTGeneralAbstractItem::SetTrait(trait);
  Ref<core::IVTRefData> table = Table();
  if (!table) return;
  auto& consts = Consts();
  if (IsVisible(TraitFrame)) {
    // A big card carries its frame and backdrop as textures, a small one as a sprite name and a
    // plain colour. The element ids are the same, so IsBigCard has to match the template or the
    // wrong kind of value is written.
    if (IsBigCard) {
      Ext::SetTexture(*table, TraitFrame, consts.GetI32DictValue(kBigFrames, trait, 0),
                      kTextureUIImage);
    } else {
      Ext::SetSpriteName(*table, TraitFrame, consts.GetI32DictValue(kFrameSprites, trait, 0));
    }
  }
  if (IsVisible(TraitBackdrop)) {
    if (IsBigCard) {
      Ext::SetTexture(*table, TraitBackdrop, consts.GetI32DictValue(kBigBackdrops, trait, 0),
                      kTextureUIImage);
    } else {
      Ext::SetColor(*table, TraitBackdrop, app::ColorDict::GetColor(kTraitColours, trait, 1.0f));
    }
  }
  if (IsVisible(TraitSprite)) {
    Ext::SetSpriteName(*table, TraitSprite, consts.GetI32DictValue(kTraitSprites, trait, 0));
  }
}

void VTGeneralHalfImageItem::SetFightOp(int64_t fightOp) {
  VTGeneralAbstractItem::SetFightOp(fightOp);
  if (!IsVisible(FightLabel)) return;
  if (Ref<core::IVTRefData> table = Table()) {
    BaseExt::SetVisible(*table, FightLabel, true);
    Ext::SetText(*table, FightLabel, std::to_string(fightOp));
  }
}

void VTGeneralHalfImageItem::SetState(int32_t state) {
  VTGeneralAbstractItem::SetState(state);
  // The big card stops here, so its portrait, frame and name are not changed by ownership.
  if (IsBigCard) return;
  Ref<core::IVTRefData> table = Table();
  if (!table) return;
  bool notOwned = state != 0;
  Ext::SetTextureGray(*table, PortraitTexture, notOwned);
  Ext::SetSpriteGray(*table, TraitFrame, notOwned, true);
  // State 0 means owned, and the name is coloured by the _trait held at this moment, so the trait
  // has to be set before the state. Any other state passes no trait.
  ColourName(notOwned ? std::nullopt : std::optional<int32_t>(_trait));
}

void VTGeneralHalfImageItem::SetScale(float) {
  // The scale value itself is not used; the bounds are worked out afresh instead. The component is
  // looked up once and kept, and the lookup is repeated while none is found.
  if (!_bounds) _bounds = GetComponent<VTBounds>();
  if (_bounds) _bounds->Calculate();
}

void VTGeneralHalfImageItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<VTGeneralHalfImageItem>(
      [](engine::ComponentDescriber<VTGeneralHalfImageItem>& d) {
        d.Field("IsBigCard", &VTGeneralHalfImageItem::IsBigCard)
            .Field("LevelAsText", &VTGeneralHalfImageItem::LevelAsText)
            .Method("OnFunction", &VTGeneralHalfImageItem::OnFunction);
      });
}

// The outlined form. ------------------------------------------------------------------------

void VTGeneralNewHalfImageItem::ApplyTraitColours(int key) {
  // The key is a trait or kDefeated. It colours the name's outline, the sprite found beneath the
  // label and the lower end of the frame's gradient, each skipped on its own if missing.
  Ref<core::IVTRefData> table = Table();
  if (!table) return;
  if (IsVisible(NameLabel)) {
    if (Ref<UILabel> label = table->GetEngineElement<UILabel>(NameLabel)) {
      label->SetEffectColor(app::ColorDict::GetColor(kOutlineColours, key, 1.0f));
      if (Ref<UISprite> under = label->Object().GetComponentInChildren<UISprite>(true)) {
        under->SetColor(app::ColorDict::GetColor(kOutlineSpriteColours, key, 1.0f));
      }
    }
  }
  if (IsVisible(TraitFrame)) {
    if (Ref<UISprite> frame = table->GetEngineElement<UISprite>(TraitFrame)) {
      frame->SetGradientBottom(app::ColorDict::GetColor(kGradientColours, key, 1.0f));
    }
  }
}

void VTGeneralNewHalfImageItem::SetTrait(int32_t trait) {
  // The half-image SetTrait is not called, so the frame sprite, backdrop and trait sprite are not
  // chosen by trait on this card.
  ApplyTraitColours(trait);
  ApplyNameWithPlus(trait);
}

void VTGeneralNewHalfImageItem::SetCardState(int state) {
  Ref<core::IVTRefData> table = Table();
  if (!table) return;
  // SetState does nothing on this card, so greying goes through here. A nonzero state clears the
  // grey of the portrait but leaves the colours as ApplyTraitColours last set them; SetTrait is
  // what puts the trait's colours on.
  if (state != 0) {
    Ext::SetTextureGray(*table, PortraitTexture, false);
    return;
  }
  ApplyTraitColours(kDefeated);
  Ext::SetTextureGray(*table, PortraitTexture, true);
}

void VTGeneralNewHalfImageItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<VTGeneralNewHalfImageItem>(
      [](engine::ComponentDescriber<VTGeneralNewHalfImageItem>& d) {
        d.Field("IsBigCard", &VTGeneralNewHalfImageItem::IsBigCard)
            .Field("LevelAsText", &VTGeneralNewHalfImageItem::LevelAsText)
            .Method("OnFunction", &VTGeneralNewHalfImageItem::OnFunction);
      });
}

void VTGeneralChildImageItem::SetStarLevel(int32_t level) {
  if (!IsVisible(StarRow)) return;
  // The two child cards descend from different half-image classes, which is why the star filling
  // is a free function and not an inherited method.
  if (Ref<core::IVTRefData> table = Table()) FillChildStar(*this, *table, StarRow, level);
}

void VTGeneralChildImageItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<VTGeneralChildImageItem>();
}

void VTGeneralChildNewHalfImageItem::SetStarLevel(int32_t level) {
  if (!IsVisible(StarRow)) return;
  if (Ref<core::IVTRefData> table = Table()) FillChildStar(*this, *table, StarRow, level);
}

void VTGeneralChildNewHalfImageItem::Describe(engine::ComponentRegistry& registry) {
  registry.Register<VTGeneralChildNewHalfImageItem>();
}

}  // namespace vt::ui
