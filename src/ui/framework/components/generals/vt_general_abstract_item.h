#pragma once

#include <any>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "base/callback.h"
#include "core/components/vt_ref_thrift_behaviour.h"
#include "protocol/general/general.h"
#include "protocol/general/general_attribute.h"
#include "state/attribute_value_type.h"
#include "state/general_mgr.h"
#include "ui/framework/components/widgets/level_plate.h"

namespace vt::ui {

class UILabel;
class UIWidget;

// One attribute change a frozen card keeps until it thaws.
struct VTGAttribute {
  std::any val;
  std::any oldVal;
  int32_t key = 0;
  messages::GeneralAttribute attributeType = messages::GeneralAttribute::unknow;
  state::AttributeValueType attributeValueType = state::AttributeValueType::None;
};

// The pooled card that shows one general: portrait, name coloured by trait, level, stars,
// category, medal, fight power, hit points, soul progress, weapon slots, cool-down and a tag. It
// fills its template by element id and follows the general store's attribute changes; concrete
// cards override the per-element setters and map each layout mode to the parts they hide.
class VTGeneralAbstractItem : public core::VTRefThriftPoolBehaviour<messages::VTQ_GeneralResponse>,
                              public state::IGeneralUpdateListener {
 public:
  enum class Mode : int32_t {
    Normal = 1,
    Embattle = 2,
    Simple = 3,
    SimpleWithName = 4,
    GeneralList = 10,
    BigCard = 20,
    BigCardNotOwn = 21,
    OtherPlayerGeneralList = 22,
    EntertainGeneral = 23
  };
  enum Element {
    Portrait = 1,
    NameLabel = 2,
    TraitFrame = 3,
    LevelLabel = 4,
    LevelPlate = 43,
    CategorySprite = 5,
    StarRow = 7,
    TraitPoints = 8,
    FightLabel = 9,
    HpLabel = 11,
    IntroLabel = 17,
    StateSprite = 18,
    ScaleRoot = 20,
    ClickArea = 21,
    DragScroll = 22,
    MedalSprite = 25,
    MedalLabel = 26,
    PowerLabel = 35,
    SkillLabel = 36,
    MagicLabel = 37,
    NotOwnedGroup = 40,
    SoulBar = 41,
    SoulFull = 42,
    WeaponGroup = 50,
    FirstWeaponSlot = 51,
    TagSprite = 80,
    CdLabel = 90,
    CdBar = 91,
    FirstAttributeBar = 110,
    LastAttributeBar = 118
  };
  enum Key { ClickKey = 1 };
  static constexpr int32_t kNotOwned = 255;
  static constexpr int kRejectedTag = 5080050;

  using Attribute = messages::GeneralAttribute;
  using ValueType = state::AttributeValueType;

  void SetGeneral(const Ptr<messages::VTQ_GeneralResponse>& record, bool listen);
  void SetGeneralId(int32_t generalId, bool listen);
  void RefreshAttribute();
  void UnRegister();
  void SetClickEvent(Callback<void(Ref<VTGeneralAbstractItem>)> action);
  void OnFunction();
  void _OnFunction(int keyEvent) override;
  bool IsVisible(int id) const;
  void SetVisible(int id, bool visible, bool force = false);
  // Sets how the name fits its strip for a card drawn at `scale`: a long name steps down in size
  // as far as reading size on screen (`kLeastNameSize` pixels at that scale, as large as the texts
  // beside it rather than the smallest print) and takes the lines
  // it needs there, up to the name's line count; what those cannot hold ends in an ellipsis.
  // Setting the name applies the card's own scale.
  void FitNameToScale(float scale);
  // Gives the name a box `width` wide, in the card's own pixels, holding up to `lines` lines: a
  // host that draws its cards in narrow columns lets a long name take a second line there.
  void SetNameBox(int width, int lines);
  // The least font size, in the card's own pixels, that reads as `kLeastNameSize` on a card drawn
  // at `scale`.
  static int ShrinkFloorAt(float scale);
  static constexpr int kLeastNameSize = 16;
  // Sizes the level for the card as drawn now (its own object's scale and its square's): never
  // under `kLeastLevelSize` pixels on screen, its box growing from its top left corner, so that
  // it keeps the place the template gives it inside the frame, clear of the corner stud. Setting
  // the level and the card's `Scale` apply it.
  void FitLevelToScale();
  float LevelScale(UILabel& label);
  static UIWidget* LevelFrame(core::IVTRefData& table);
  static constexpr int kLeastLevelSize = kLeastNameSize;
  // The level is written as the game writes a level ("Lv.20") rather than as the bare figure: a
  // card whose level stands alone on its frame, with no badge to say what the figure is.
  bool LevelAsText = false;
  bool GetVisible(int id);
  void SetInvisible(std::vector<int> ids) { invisibles = std::move(ids); }
  void AddInvisible(bool reset, const std::vector<int>& ids);
  void AddInvisible(const std::vector<int>& ids) { AddInvisible(true, ids); }
  void SetInvisibleConfig(int constId);
  const std::vector<int>& Invisibles() const { return invisibles; }
  void SetStateSprite(int spriteId);
  // Shows a level that the store does not hold yet (a level reached locally, before the server
  // confirms it); the next attribute change of the level draws over it.
  void ShowLevel(int32_t level) { SetLevel(level); }
  // Shows a star level other than the general's own (the star a star-up would bring).
  void ShowStarLevel(int32_t level) { SetStarLevel(level); }
  // The card lies on ink (a tooltip, a dark well) rather than parchment: its name takes the
  // traits' light colours, or a light ink for no trait. Until the card goes back to its pool.
  void SetOnInk(bool onInk);
  // A host that leaves room under its cards for a second line ("Sun Shangxiang+3" on a 124 px
  // plate) lets a name that would end cut on one line at reading size take it, the advance on a
  // line of its own where the name holds on the first; a name that fits keeps to one line. Until
  // the card goes back to its pool.
  void SetAdvanceOnOwnLine(bool ownLine);
  // The name as the card writes it: the advance after it, where the host allows on a line of its
  // own when the two do not fit on one.
  static std::string NameWithAdvance(const std::string& name, int32_t advance, bool ownLine);

  // The store's listener: changes of any general, applied or queued for this card's.
  void UpdateGeneralAttribute(const std::any& val, const std::any& oldVal, int32_t key,
                              int32_t attributeType, ValueType valueType) override;
  void UpdateItem(const Ptr<state::VTGeneralItem>&, int32_t, core::EUpdateType) override {}
  void UpdateItemList(const Map<int32_t, Ptr<state::VTGeneralItem>>&) override {}

  // Values and their setters.
  int32_t GeneralId() const { return _generalId; }
  void SetGeneralIdProperty(int32_t value);
  int32_t Icon() const { return _icon; }
  const std::string& Name() const { return _name; }
  int32_t Level() const { return _level; }
  int32_t Trait() const { return _trait; }
  int32_t Medal() const { return _medal; }
  int32_t StarLevel() const { return _starLevel; }
  int8_t SoldierType() const { return _soldierType; }
  int32_t Category() const { return _category; }
  int32_t Potential() const { return _potential; }
  int64_t FightOp() const { return _fightOp; }
  int64_t Hp() const { return _hp; }
  void SetHp(int64_t value) {
    _hp = value;
    UpdateHp();
  }
  int64_t MaxHp() const { return _maxHp; }
  void SetMaxHp(int64_t value) {
    _maxHp = value;
    UpdateHp();
  }
  int8_t Clan() const { return _clan; }
  int32_t TagSpriteId() const { return _tagSprite; }
  void SetTagSpriteProperty(int32_t value) {
    _tagSprite = value;
    SetTagSprite(value);
  }
  int32_t State() const { return _state; }
  void SetStateProperty(int32_t value);
  int32_t GeneralSoulProgress() const { return _generalSoulProgress; }
  float Scale() const { return _scale; }
  void SetScaleProperty(float value);
  int32_t CDTime() const { return _cdTime; }
  void SetCDTimeProperty(int32_t value) {
    _cdTime = value;
    SetCDTime(value, _cdMaxTime);
  }
  int32_t CDMaxTime() const { return _cdMaxTime; }
  void SetCDMaxTime(int32_t value) { _cdMaxTime = value; }
  bool Frozen() const { return _frozen; }
  void SetFrozen(bool value);
  bool Registered() const { return registered; }
  Callback<void(Attribute, ValueType, const std::any&)> OnAttributeChange;

  virtual void SetMode(Mode mode) { (void)mode; }
  void OnPoolPush() override;

 protected:
  void _OnInit() override;
  void _OnDestroy() override;

  virtual void SetGeneralIdValue(int32_t id) { (void)id; }
  virtual void SetIcon(int32_t icon) { (void)icon; }
  virtual void SetName(const std::string& name);
  virtual void SetLevel(int32_t level);
  virtual void SetTrait(int32_t trait);
  virtual void SetMedal(int32_t medal);
  virtual void SetStarLevel(int32_t level);
  virtual void SetSoldierType(int8_t type) { (void)type; }
  virtual void SetCategory(int32_t category);
  virtual void SetPotential(int32_t potential) { (void)potential; }
  virtual void SetFightOp(int64_t fightOp);
  virtual void UpdateHp();
  virtual void SetClan(int8_t clan) { (void)clan; }
  virtual void SetTagSprite(int32_t id);
  virtual void SetState(int32_t state);
  virtual void SetGeneralSoulProgress(int32_t progress);
  virtual void SetScale(float scale) { (void)scale; }
  virtual void SetCDTime(int32_t cd, int32_t max);

  // Helpers for the cards.
  Ref<core::IVTRefData> Table() { return RefData(); }
  void ApplyNameWithPlus(int32_t trait);
  // Lets the name hold `lines` lines, each under the one before, the box as tall as they need.
  void SetNameLines(int lines);
  // Whether the name as last laid out ends in an ellipsis.
  bool NameEndsCut();
  // The name box as the template has it, taken the first time a host changes it.
  glm::ivec2 KeepTemplateNameBox(UILabel& label);
  void RestoreTemplateNameBox();
  // Colours the name by `trait` from the trait colours of the constant dictionary. A trait the
  // dictionary has no colour for, or no trait (a general not owned), gives the colour the card's
  // template gives its name, which reads on the card's ground.
  void ColourName(std::optional<int32_t> trait);
  void DrawStarRow(int32_t level);

  std::vector<int> invisibles;
  int32_t _generalId = 0;
  int32_t _icon = 0;
  std::string _name;
  std::optional<glm::vec4> _templateNameColour;
  std::optional<int> _templateNameSize;
  // The name box's width and height in the template, which a host's box replaces until the card
  // goes back to its pool.
  std::optional<glm::ivec2> _templateNameBox;
  // The level's size and box in the template, which a card drawn small enlarges.
  std::optional<int> _templateLevelSize;
  std::optional<glm::ivec2> _templateLevelBox;
  // The plate a template may give the level, which then reads "Lv.20" at any scale.
  components::LevelPlate _levelPlate;
  bool _onInk = false;
  bool _advanceOnOwnLine = false;
  int32_t _level = 0;
  int32_t _trait = -1;
  int32_t _medal = -1;
  int32_t _starLevel = 0;
  int8_t _soldierType = -1;
  int32_t _category = -1;
  int32_t _potential = 0;
  int64_t _fightOp = -1;
  int64_t _hp = 0;
  int64_t _maxHp = 0;
  int8_t _clan = -1;
  int32_t _tagSprite = 0;
  int32_t _state = kNotOwned;
  int32_t _generalSoulProgress = -1;
  float _scale = 1;
  int32_t _cdTime = -1;
  int32_t _cdMaxTime = -1;

 private:
  void ApplyExtraValue(int id, Attribute attribute);
  void Register(bool listen);

  std::vector<VTGAttribute> cacheAttributes;
  bool _frozen = false;
  bool registered = false;
  Callback<void(Ref<VTGeneralAbstractItem>)> onClick;
};

}  // namespace vt::ui
