/*
 * Builds a figure of coloured blocks on a small node tree and gives it the motions, attach points
 * and role records that go with it. Build runs once, from waking or earlier through EnsureBuilt:
 * it makes the body, legs and arm nodes, hangs blocks on them, enters the attach points in the
 * object's binding table if it has one, and loads an animator with clips written as JSON. The
 * clips find their nodes by name, so node names and curve paths have to agree. AddBlock records
 * its blocks in parts_, and Paint goes through that list to recolour those marked as the side's.
 * Update watches the team of the role, or of a soldier's general, and repaints when it changes.
 */
#include "actors/vtf_figure.h"

#include <charconv>
#include <cmath>
#include <map>
#include <string_view>
#include <vector>

#include <fmt/format.h>

#include "actors/figure_blocks.h"
#include "actors/vt_ai_soldier.h"
#include "actors/vt_role_loader.h"
#include "actors/vtf_ai_role.h"
#include "core/components/i_vt_ref_data.h"
#include "engine/animation/animator.h"
#include "engine/animation/animator_controller.h"
#include "engine/animation/state_machine.h"
#include "engine/describe/component_registry.h"
#include "engine/render/mesh.h"
#include "engine/render/render_module.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace vt::actors {
namespace {

using Kind = VTFFigure::Kind;

// Element ids of a role model's parts.
constexpr int kModel = 20000;
// Set on all the kinds of figure, at a "centre" node below the body, so it moves with the body's
// clips.
constexpr int kDefaultPoint = 30001;
constexpr int kHudPoint = 30002;
// Set on generals and soldiers, at the weapon's tip; mounts and companions leave it unset.
constexpr int kWeaponPoint = 30003;
constexpr int kSaddle = 40002;
constexpr int kRiderPoint = 70000;

// How a fallen figure lies: turned onto its side, its body and legs raised onto the ground.
constexpr float kFallenTurn = 90;
// The torso is 0.5 wide, so on its side it reaches 0.25 below the line it turned about. A change
// to the torso's width in Build needs this changed too.
constexpr float kFallenBodyRise = 0.25f;  // half the torso's width
// The thighs stand at x = 0.1 either side and are 0.14 wide, so their outer faces are at 0.1 +
// 0.07 = 0.17.
constexpr float kFallenLegsRise = 0.17f;  // half the two legs' breadth side by side

// What a block is painted with.
enum class Colour { Team, Skin, Metal, Wood, Horse, Dark };

// The team matters to Colour::Team alone. Team 2 is blue and any other number is red, so a figure
// with no team yet (0) looks like one of team 1.
glm::vec4 ColourOf(Colour paint, int team) {
  switch (paint) {
    case Colour::Team:
      return team == 2 ? glm::vec4(0.18f, 0.36f, 0.72f, 1) : glm::vec4(0.72f, 0.2f, 0.16f, 1);
    case Colour::Skin: return {0.93f, 0.76f, 0.6f, 1};
    case Colour::Metal: return {0.78f, 0.8f, 0.84f, 1};
    case Colour::Wood: return {0.5f, 0.34f, 0.18f, 1};
    case Colour::Horse: return {0.45f, 0.3f, 0.2f, 1};
    case Colour::Dark: return {0.16f, 0.15f, 0.17f, 1};
  }
  // Reached just for a value outside the enum, since each named colour returns above.
  return {1, 1, 1, 1};
}

constexpr glm::vec4 kHair{0.12f, 0.1f, 0.09f, 1};
constexpr glm::vec4 kEye{0.08f, 0.07f, 0.08f, 1};
constexpr glm::vec4 kLips{0.62f, 0.28f, 0.26f, 1};
constexpr glm::vec4 kGold{0.86f, 0.68f, 0.22f, 1};
// The same shade as Colour::Dark, for the places that take a plain colour and not a Colour; change
// both together to keep them matched.
constexpr glm::vec4 kDark{0.16f, 0.15f, 0.17f, 1};
constexpr glm::vec4 kFeather{0.95f, 0.94f, 0.9f, 1};

// A colour written as six hexadecimal digits ("#" allowed before them), or `fallback` when the
// text is empty or not such a colour.
glm::vec4 HexOr(std::string_view text, glm::vec4 fallback) {
  // One "#" at most is dropped. A second one stays in the text and makes the parse below fail,
  // which gives the fallback.
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
  unsigned value = 0;
  // Checked before parsing, so that a short form such as "fff" gives the fallback and is not read
  // as the number 0x000fff, a blue.
  if (text.size() != 6) return fallback;
  // from_chars stops at the first character that is no hexadecimal digit without calling it an
  // error, so the end is compared as well: "12ab_z" parses 12ab and stops early, and is refused.
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  if (error != std::errc() || end != text.data() + text.size()) return fallback;
  // Red is the highest byte, blue the lowest. "B8332A" gives 184/255, 51/255 and 42/255, about
  // 0.72, 0.2 and 0.16; alpha is 1 whatever the text.
  return {static_cast<float>((value >> 16) & 0xFF) / 255.0f,
          static_cast<float>((value >> 8) & 0xFF) / 255.0f,
          static_cast<float>(value & 0xFF) / 255.0f, 1};
}

Ptr<engine::Mesh> Block(glm::vec3 size, glm::vec4 color) {
  return FigureBlocks::Block(size, color);
}

// The clips of a figure's motions over the nodes body, body/arm and legs below `prefix`.
std::string ControllerJson(const std::string& prefix) {
  // Writes one curve as JSON. In a key, x is the time in the clip and y the value at that time.
  // Doubled braces are fmt's way to write a single one, and the list opened here is closed by the
  // "]}" at the return.
  auto curve = [&](const char* node, const char* property, const std::vector<glm::vec2>& keys) {
    std::string out =
        fmt::format(R"({{"path": "{}{}", "property": "{}", "keys": [)", prefix, node, property);
    for (std::size_t i = 0; i < keys.size(); ++i) {
      out += fmt::format(R"({}{{"time": {}, "value": {}, "curve": "linear"}})", i ? ", " : "",
                         keys[i].x, keys[i].y);
    }
    return out + "]}";
  };
  // Wraps finished curves into a clip. Keys should stay within the length, as the last key of each
  // clip below falls on it.
  auto clip = [](const char* name, float length, bool loop,
                 const std::vector<std::string>& curves) {
    std::string out = fmt::format(R"({{"name": "{}", "length": {}, "loop": {}, "curves": [)", name,
                                  length, loop ? "true" : "false");
    for (std::size_t i = 0; i < curves.size(); ++i) out += (i ? ", " : "") + curves[i];
    return out + "]}";
  };
  // The looping clips, idle and run, end on the value they start with, so that the loop has no
  // jump. Position is keyed just on body and legs, which Build places at the origin, so 0 is their
  // standing place; the arm sits off its parent's origin and is only turned. Respawn starts from
  // the pose in which dead ends, through the same constants, so the two have to change together.
  std::vector<std::string> clips = {
      clip("idle", 1.2f, true, {curve("body", "position.y", {{0, 0}, {0.6f, 0.04f}, {1.2f, 0}})}),
      clip("run", 0.5f, true,
           {curve("body", "position.y", {{0, 0}, {0.25f, 0.08f}, {0.5f, 0}}),
            curve("legs", "rotation.x", {{0, 0}, {0.12f, 25}, {0.37f, -25}, {0.5f, 0}}),
            curve("body/arm", "rotation.x", {{0, 0}, {0.25f, -30}, {0.5f, 0}})}),
      clip("attack", 0.7f, false,
           {curve("body/arm", "rotation.x", {{0, 0}, {0.25f, -120}, {0.45f, 20}, {0.7f, 0}}),
            curve("body", "rotation.y", {{0, 0}, {0.25f, -20}, {0.45f, 10}, {0.7f, 0}})}),
      clip("hurt", 0.45f, false,
           {curve("body", "rotation.x", {{0, 0}, {0.15f, -18}, {0.45f, 0}}),
            curve("body", "position.z", {{0, 0}, {0.15f, -0.1f}, {0.45f, 0}})}),
      // The fallen lie on their side on the ground, the body in its side's colour and the legs
      // beside it: the body and legs turn about the feet, so each rises by half its depth
      // across (the torso's width, the two legs side by side) to lie on the ground, not in it.
      clip("dead", 0.8f, false,
           {curve("body", "rotation.z", {{0, 0}, {0.8f, kFallenTurn}}),
            curve("body", "position.y", {{0, 0}, {0.8f, kFallenBodyRise}}),
            curve("legs", "rotation.z", {{0, 0}, {0.8f, kFallenTurn}}),
            curve("legs", "position.y", {{0, 0}, {0.8f, kFallenLegsRise}})}),
      clip("respawn", 0.6f, false,
           {curve("body", "rotation.z", {{0, kFallenTurn}, {0.6f, 0}}),
            curve("body", "position.y", {{0, kFallenBodyRise}, {0.6f, 0}}),
            curve("legs", "rotation.z", {{0, kFallenTurn}, {0.6f, 0}}),
            curve("legs", "position.y", {{0, kFallenLegsRise}, {0.6f, 0}})}),
      clip("win", 1.0f, false,
           {curve("body/arm", "rotation.x", {{0, 0}, {0.3f, -170}, {1.0f, -170}}),
            curve("body", "position.y", {{0, 0}, {0.3f, 0.25f}, {0.6f, 0}, {1.0f, 0}})}),
  };
  // Ties a motion state to the clip that shows it; several states may share one clip at different
  // speeds.
  struct State {
    VTFMotionState state;
    const char* clip;
    float speed;
  };
  // Ten states draw on seven clips: Walk, Enter and RunFaster are the run clip at speeds 0.6, 1
  // and 1.5. The same ten states are listed in RoleRecord, so a state added to one list has to be
  // added to the other, or a record names a motion that the controller lacks.
  const State states[] = {
      {VTFMotionState::Idle, "idle", 1},       {VTFMotionState::Attack, "attack", 1},
      {VTFMotionState::Run, "run", 1},         {VTFMotionState::Walk, "run", 0.6f},
      {VTFMotionState::Hurt, "hurt", 1},       {VTFMotionState::Dead, "dead", 1},
      {VTFMotionState::Respawn, "respawn", 1}, {VTFMotionState::Win, "win", 1},
      {VTFMotionState::Enter, "run", 1},       {VTFMotionState::RunFaster, "run", 1.5f},
  };
  std::string json = R"({"clips": [)";
  for (std::size_t i = 0; i < clips.size(); ++i) json += (i ? ", " : "") + clips[i];
  json += R"(], "states": [)";
  bool first = true;
  for (const auto& s : states) {
    // The state's name is its motion id as text, which is how the soldiers' state machine asks for
    // it: a state whose value is 5 is named "501".
    json += fmt::format(R"({}{{"name": "{}", "clip": "{}", "speed": {}}})", first ? "" : ", ",
                        VTFFigure::MotionIdOf(s.state), s.clip, s.speed);
    first = false;
  }
  return json + "]}";
}

// Holds no records: each lookup makes a new one, so two lookups of one id give separate objects,
// and a change to one isn't seen in the other.
class FigureRoleTable : public IRoleTable {
 public:
  Ptr<VTFRole> GetItem(int id) override { return VTFFigure::RoleRecord(id); }
};

}  // namespace

// The ids to play are written out as text and have to match MotionIdOf, so renumbering
// VTFMotionState means changing them here as well. Hurt waits for its clip to end and then sends
// itself DONE to return to ready. Dead, escape and win have no transition of their own and are
// left only through an anyState event.
const char* VTFFigure::SoldierStateMachineJson() {
  return R"({
  "start": "ready",
  "states": [
    {"name": "ready", "actions": [{"play": "101"}]},
    {"name": "hurt", "actions": [{"play": "501", "waitForEnd": true}, {"send": "DONE"}],
     "on": {"DONE": "ready"}},
    {"name": "dead", "actions": [{"play": "601"}]},
    {"name": "escape", "actions": [{"play": "1001"}]},
    {"name": "win", "actions": [{"play": "801"}]}],
  "anyState": {"DIE": "dead", "HURT": "hurt", "UNDIZZY": "ready", "READY": "ready",
               "RESET": "ready", "ESCAPE": "escape", "WIN": "win"}})";
}

Ptr<VTFRole> VTFFigure::RoleRecord(int id) {
  // The ranges include both ends: 9001 to 9004, 9011 to 9018 and 9031 to 9034. An id in a gap,
  // such as 9005 or 9019, gets null. The first range relies on the general having the lowest id of
  // the four and the companion the highest.
  bool builtIn = id >= kGeneralModel && id <= kCompanionModel;
  bool playerBody = id >= kFirstPlayerBody && id <= kLastPlayerBody;
  bool playerMount = id >= kFirstPlayerMount && id <= kLastPlayerMount;
  if (!builtIn && !playerBody && !playerMount) return nullptr;
  auto record = MakePtr<VTFRole>();
  record->Id = id;
  record->ModelId = id;
  record->MotionList = List<Ptr<VTFRoleMotion>>::Make();
  for (VTFMotionState state :
       {VTFMotionState::Idle, VTFMotionState::Attack, VTFMotionState::Run, VTFMotionState::Walk,
        VTFMotionState::Hurt, VTFMotionState::Dead, VTFMotionState::Respawn, VTFMotionState::Win,
        VTFMotionState::Enter, VTFMotionState::RunFaster}) {
    record->MotionList.Add(MakePtr<VTFRoleMotion>(VTFRoleMotion{MotionIdOf(state), state}));
  }
  record->Attribute = MakePtr<VTFRoleAttribute>();
  // The condition groups as (mount or player's mount) ? 6000 : 4000, so 9003 and 9032 run at 6000
  // while 9002 and 9012 run at 4000.
  record->Attribute->RunSpeed = id == kMountModel || playerMount ? 6000 : 4000;
  record->Attribute->WalkSpeed = 2000;
  record->Attribute->AttackRange = 1500;
  return record;
}

Ptr<IRoleTable> VTFFigure::MakeRoleTable() {
  return MakePtr<FigureRoleTable>();
}

// Describes just the settings that choose the look. Build reads them once, so they have to be set
// before the figure is built; of a later change to them nothing shows.
void VTFFigure::Register(engine::ComponentRegistry& registry) {
  registry.Register<VTFFigure>([](engine::ComponentDescriber<VTFFigure>& d) {
    d.Field("kind", &VTFFigure::kind)
        .Field("headgear", &VTFFigure::headgear)
        .Field("beard", &VTFFigure::beard)
        .Field("weapon", &VTFFigure::weapon)
        .Field("robe", &VTFFigure::robe)
        .Field("trim", &VTFFigure::trim)
        .Field("skin", &VTFFigure::skin)
        .Field("hair", &VTFFigure::hair)
        .Field("coat", &VTFFigure::coat);
  });
}

// Does nothing if EnsureBuilt has already made the figure.
void VTFFigure::_OnAwake() {
  Build();
}

void VTFFigure::Update() {
  // Looked for again on each update until found, so a role added after the figure woke is still
  // picked up; after that the stored reference is used.
  if (!role_) role_ = GetComponent<VTFAIRole>();
  int team = role_ ? role_->TeamId() : 0;
  // A soldier of a battle stands on its general's side.
  if (team == 0) {
    // Runs while the figure's own team is 0, so a team on its own role comes before the general's.
    // With no soldier component or no general the team stays 0.
    if (Ref<VTAISoldier> soldier = GetComponent<VTAISoldier>(); soldier && soldier->general)
      team = soldier->general->TeamId();
  }
  // Painting makes new meshes, so it is done on a change of team and not on each update.
  if (team != paintedTeam_) Paint(team);
}

// Makes one block as an object of its own below `parent`, placed in the parent's space. `team`
// says whether Paint may recolour it later; blocks with a fixed colour pass false.
Ref<engine::SceneObject> VTFFigure::AddBlock(const char* name, engine::Transform& parent,
                                             glm::dvec3 at, glm::vec3 size, glm::vec4 colour,
                                             bool team) {
  Ref<engine::SceneObject> made = Scene().CreateObject(name, &parent);
  // The blocks take the figure's layer as it is at build time; a later change of the root's layer
  // isn't passed on here.
  made->SetLayer(Object().Layer());
  made->GetTransform().SetLocalPosition(at);
  Ref<engine::MeshFilter> filter = made->AddComponent<engine::MeshFilter>();
  filter->SetMesh(Block(size, colour));
  Ref<engine::MeshRenderer> renderer = made->AddComponent<engine::MeshRenderer>();
  // A scene may have no render module, and then the block is still made and recorded but gets no
  // material.
  if (engine::RenderModule* module = engine::RenderModule::For(Scene())) {
    renderer->SetSharedMaterial(module->DefaultMaterial());
  }
  // The size is kept because recolouring makes the mesh anew and needs it again.
  parts_.push_back({filter, size, team});
  return made;
}

// The head faces +z, where the figure looks and where a window's camera sees it from.
void VTFFigure::BuildHead(engine::Transform& body) {
  // An empty or malformed setting falls back to the usual shade, so a general with no look of its
  // own still gets a whole face.
  glm::vec4 skinColour = HexOr(skin, ColourOf(Colour::Skin, 0));
  glm::vec4 hairColour = HexOr(hair, kHair);
  glm::vec4 trimColour = HexOr(trim, kGold);
  glm::vec4 metal = ColourOf(Colour::Metal, 0);
  auto add = [&](const char* name, glm::dvec3 at, glm::vec3 size, glm::vec4 colour) {
    return AddBlock(name, body, at, size, colour, false);
  };
  // The head is 0.34 high, so it reaches from 1.25 to 1.59 above the feet.
  constexpr double kHeadY = 1.42;
  // The head's front is at z = 0.15. Features 0.03 deep centred at 0.16 reach from 0.145 to 0.175:
  // rooted in the face, yet standing out enough not to share its surface.
  constexpr double kFace = 0.16;
  add("head", {0, kHeadY, 0}, {0.34f, 0.34f, 0.3f}, skinColour);
  for (double x : {-0.08, 0.08}) {
    add("eye", {x, kHeadY + 0.03, kFace}, {0.07f, 0.06f, 0.03f}, kEye);
    add("brow", {x, kHeadY + 0.1, kFace}, {0.1f, 0.03f, 0.03f}, hairColour);
  }
  add("mouth", {0, kHeadY - 0.09, kFace}, {0.1f, 0.03f, 0.03f}, kLips);
  // There is no default case, so an unknown number gives a bare chin, as None does.
  switch (static_cast<Beard>(beard)) {
    case Beard::Short:
      add("beard", {0, kHeadY - 0.15, kFace - 0.02}, {0.26f, 0.08f, 0.06f}, hairColour);
      break;
    // Hangs from 1.33 down to 1.03, over the collar: its front is at z = 0.175 and the collar's at
    // 0.16, so the beard stays in front.
    case Beard::Long:
      add("beard", {0, kHeadY - 0.24, kFace - 0.01}, {0.18f, 0.3f, 0.05f}, hairColour);
      add("whiskers", {0, kHeadY - 0.06, kFace + 0.01}, {0.2f, 0.03f, 0.03f}, hairColour);
      break;
    case Beard::None: break;
  }
  // Comes to 1.63, which is 0.04 above the top of the head, so a layer of hair 0.08 high centred
  // on it rests on the head at 1.59.
  constexpr double kCrown = kHeadY + 0.21;
  switch (static_cast<Headgear>(headgear)) {
    case Headgear::Topknot:
      add("hair", {0, kCrown, -0.01}, {0.36f, 0.08f, 0.32f}, hairColour);
      add("knot", {0, kCrown + 0.1, -0.02}, {0.12f, 0.12f, 0.12f}, hairColour);
      add("pin", {0, kCrown + 0.1, -0.02}, {0.26f, 0.03f, 0.03f}, trimColour);
      break;
    case Headgear::ScholarCap:
      add("cap", {0, kCrown + 0.04, -0.02}, {0.3f, 0.16f, 0.3f}, kDark);
      add("wings", {0, kCrown + 0.02, -0.12}, {0.62f, 0.04f, 0.04f}, kDark);
      break;
    // The crown is gold whatever the trim; the trim colours just the jewel, which is gold too when
    // no trim is set.
    case Headgear::Crown:
      add("hair", {0, kCrown - 0.01, -0.01}, {0.36f, 0.06f, 0.32f}, hairColour);
      add("crown", {0, kCrown + 0.05, 0}, {0.36f, 0.08f, 0.32f}, kGold);
      for (double x : {-0.12, 0.0, 0.12}) {
        add("point", {x, kCrown + 0.13, 0.1}, {0.06f, 0.1f, 0.06f}, kGold);
      }
      add("jewel", {0, kCrown + 0.05, kFace + 0.01}, {0.06f, 0.05f, 0.02f}, trimColour);
      break;
    case Headgear::LongHair:
      add("hair", {0, kCrown, -0.01}, {0.38f, 0.1f, 0.34f}, hairColour);
      add("back", {0, kHeadY - 0.1, -0.16}, {0.38f, 0.5f, 0.06f}, hairColour);
      for (double x : {-0.19, 0.19}) {
        add("lock", {x, kHeadY - 0.06, 0.02}, {0.06f, 0.4f, 0.2f}, hairColour);
      }
      add("flower", {0.13, kCrown + 0.03, 0.12}, {0.1f, 0.1f, 0.06f}, trimColour);
      break;
    case Headgear::Plume:
      add("helmet", {0, kCrown + 0.01, 0}, {0.38f, 0.12f, 0.34f}, metal);
      add("plume", {0, kCrown + 0.15, -0.04}, {0.06f, 0.18f, 0.14f}, trimColour);
      break;
    case Headgear::Helmet:
    // An unknown headgear number gets the helmet, so the head isn't left bare.
    default:
      add("helmet", {0, kCrown + 0.01, 0}, {0.38f, 0.12f, 0.34f}, metal);
      add("crest", {0, kCrown + 0.11, 0}, {0.06f, 0.1f, 0.2f}, trimColour);
      break;
  }
}

// Places are relative to the arm node, so the weapon swings with the arm's curves. Each case has
// to set weaponTip_, because Build enters it as the weapon point straight after.
void VTFFigure::BuildWeapon(engine::Transform& arm) {
  glm::vec4 wood = ColourOf(Colour::Wood, 0);
  glm::vec4 metal = ColourOf(Colour::Metal, 0);
  glm::vec4 trimColour = HexOr(trim, kGold);
  auto add = [&](const char* name, glm::dvec3 at, glm::vec3 size, glm::vec4 colour) {
    return AddBlock(name, arm, at, size, colour, false);
  };
  // The hand closes at the sleeve's end; upright weapons rise from it on the outer side.
  constexpr double kHand = -0.35;
  // With z = 0.08 this brings the upright weapons just clear of the sleeve's front, which is at
  // 0.06.
  constexpr double kOut = 0.04;
  switch (static_cast<Weapon>(weapon)) {
    case Weapon::Pike:
      // The shaft's middle is at -0.35 + 0.3 = -0.05, so it runs from -0.65 to 0.55. The tip
      // starts at 0.54 and overlaps it slightly, leaving no gap.
      add("shaft", {kOut, kHand + 0.3, 0.08}, {0.05f, 1.2f, 0.05f}, wood);
      weaponTip_ = add("tip", {kOut, kHand + 0.98, 0.08}, {0.1f, 0.18f, 0.04f}, metal);
      add("tassel", {kOut, kHand + 0.84, 0.08}, {0.1f, 0.08f, 0.06f}, trimColour);
      break;
    case Weapon::Sword:
      add("guard", {kOut, kHand + 0.06, 0.08}, {0.16f, 0.04f, 0.06f}, trimColour);
      weaponTip_ = add("blade", {kOut, kHand + 0.42, 0.08}, {0.06f, 0.7f, 0.02f}, metal);
      break;
    case Weapon::Glaive:
      add("shaft", {kOut, kHand + 0.25, 0.08}, {0.05f, 1.2f, 0.05f}, wood);
      weaponTip_ = add("blade", {kOut + 0.06, kHand + 0.9, 0.08}, {0.16f, 0.36f, 0.03f}, metal);
      add("ring", {kOut, kHand + 0.72, 0.08}, {0.1f, 0.06f, 0.08f}, trimColour);
      break;
    case Weapon::Fan:
      add("handle", {kOut, kHand + 0.1, 0.08}, {0.04f, 0.2f, 0.04f}, wood);
      weaponTip_ = add("feathers", {kOut, kHand + 0.34, 0.08}, {0.3f, 0.32f, 0.02f}, kFeather);
      break;
    case Weapon::Bow:
      add("grip", {kOut, kHand, 0.08}, {0.05f, 0.12f, 0.05f}, trimColour);
      add("limb", {kOut + 0.06, kHand + 0.3, 0.08}, {0.04f, 0.5f, 0.04f}, wood);
      add("limb", {kOut + 0.06, kHand - 0.3, 0.08}, {0.04f, 0.5f, 0.04f}, wood);
      // A bow has no point, so its string serves as the weapon's tip.
      weaponTip_ = add("string", {kOut - 0.04, kHand, 0.08}, {0.01f, 1.0f, 0.01f}, kEye);
      break;
    case Weapon::Spear:
    // Also taken for an unknown weapon number. The spear lies along z, from -0.35 to 1.05 with the
    // tip reaching 1.2, and has the same measures as the soldier's in Build.
    default:
      add("spear", {0, -0.25, 0.35}, {0.05f, 0.05f, 1.4f}, wood);
      weaponTip_ = add("tip", {0, -0.25, 1.1}, {0.08f, 0.08f, 0.2f}, metal);
      break;
  }
}

void VTFFigure::Build() {
  if (built_) return;
  // Set before any part is made, so that a second call can't add the blocks twice.
  built_ = true;
  engine::SceneObject& root = Object();
  // May be absent; then `mark` does nothing and the figure is built without attach points.
  Ref<core::IVTRefData> table = GetComponent<core::IVTRefData>();
  // An empty node, for grouping or as an attach point. It has no mesh and isn't recorded in
  // parts_, so painting passes it by.
  auto node = [&](const char* name, engine::Transform& parent, glm::dvec3 at) {
    Ref<engine::SceneObject> made = Scene().CreateObject(name, &parent);
    made->SetLayer(root.Layer());
    made->GetTransform().SetLocalPosition(at);
    return made;
  };
  auto block = [&](const char* name, engine::Transform& parent, glm::dvec3 at, glm::vec3 size,
                   Colour paint) {
    // Team blocks start in team 1's colour, the same red that Paint(0) gives them at the end of
    // Build.
    return AddBlock(name, parent, at, size, ColourOf(paint, 1), paint == Colour::Team);
  };
  auto mark = [&](int id, const Ref<engine::SceneObject>& object) {
    if (table) table->SetElement(id, object);
  };
  auto figure = static_cast<Kind>(kind);
  bool soldier = figure == Kind::Soldier;
  // A soldier's reactions play on its own object's animator; the others animate a model part.
  Ref<engine::SceneObject> model =
      soldier ? Ref<engine::SceneObject>(&root) : node("model", root.GetTransform(), {0, 0, 0});
  engine::Transform& base = model->GetTransform();
  // Curve paths start at the object with the animator. A soldier's is on the root, one level above
  // its "model" node, so its arm is "model/body/arm"; for the other kinds the animator is on the
  // model node itself and the path is "body/arm".
  std::string prefix = soldier ? "model/" : "";
  engine::Transform& holder = soldier ? node("model", base, {0, 0, 0})->GetTransform() : base;
  // Scales the parts but not the root, so points hung on the root keep full measure. The fall's
  // rise shrinks along with the torso, and the lying soldier still meets the ground.
  if (soldier) holder.SetLocalScale(glm::vec3(0.7f));
  Ref<engine::SceneObject> body = node("body", holder, {0, 0, 0});
  Ref<engine::SceneObject> legs = node("legs", holder, {0, 0, 0});
  Ref<engine::SceneObject> arm;
  double top = 1.6;
  switch (figure) {
    case Kind::Mount: {
      glm::vec4 horse = HexOr(coat, ColourOf(Colour::Horse, 0));
      glm::vec4 mane = HexOr(hair, ColourOf(Colour::Dark, 0));
      auto coatBlock = [&](const char* name, engine::Transform& parent, glm::dvec3 at,
                           glm::vec3 size, glm::vec4 colour) {
        return AddBlock(name, parent, at, size, colour, false);
      };
      coatBlock("barrel", body->GetTransform(), {0, 0.9, 0}, {0.5f, 0.5f, 1.2f}, horse);
      coatBlock("tail", body->GetTransform(), {0, 0.85, -0.65}, {0.1f, 0.5f, 0.1f}, mane);
      // The horse's neck and head hang on the node named "arm", so the arm curves of run, attack
      // and win move them.
      arm = node("arm", body->GetTransform(), {0, 1.1, 0.55});
      coatBlock("neck", arm->GetTransform(), {0, 0.25, 0.1}, {0.28f, 0.6f, 0.3f}, horse);
      coatBlock("mane", arm->GetTransform(), {0, 0.3, -0.06}, {0.1f, 0.6f, 0.1f}, mane);
      // The head in the coat's colour with its ears up and a dark muzzle, and dark hooves under
      // the legs: seen side on, as a window shows a mount, the outline reads as a horse's.
      coatBlock("head", arm->GetTransform(), {0, 0.5, 0.3}, {0.24f, 0.24f, 0.45f}, horse);
      coatBlock("muzzle", arm->GetTransform(), {0, 0.46, 0.52}, {0.2f, 0.16f, 0.06f}, mane);
      for (double x : {-0.07, 0.07}) {
        coatBlock("ear", arm->GetTransform(), {x, 0.67, 0.14}, {0.06f, 0.12f, 0.06f}, horse);
      }
      coatBlock("forelock", arm->GetTransform(), {0, 0.63, 0.22}, {0.1f, 0.06f, 0.1f}, mane);
      for (double x : {-0.18, 0.18}) {
        for (double z : {-0.45, 0.45}) {
          coatBlock("leg", legs->GetTransform(), {x, 0.37, z}, {0.12f, 0.66f, 0.12f}, horse);
          coatBlock("hoof", legs->GetTransform(), {x, 0.02, z}, {0.14f, 0.06f, 0.14f}, mane);
        }
      }
      mark(kSaddle,
           block("saddle", body->GetTransform(), {0, 1.2, 0}, {0.56f, 0.1f, 0.5f}, Colour::Team));
      // The point is 0.8 up, below the saddle's top at 1.25. A general standing on it has the
      // underside of its torso at 0.8 + 0.6 = 1.4, just above the saddle.
      mark(kRiderPoint, node("rider", body->GetTransform(), {0, 0.8, 0}));
      // A rider sits on the default point too, when the template names no other: its legs in
      // the horse, its body above the saddle.
      mark(kDefaultPoint, node("centre", body->GetTransform(), {0, 0.8, 0}));
      // Leaves room for a rider: a general's head on the rider point ends at 0.8 + 1.59 = 2.39.
      top = 2.6;
      break;
    }
    case Kind::Companion: {
      block("robe", body->GetTransform(), {0, 0.45, 0}, {0.4f, 0.9f, 0.3f}, Colour::Dark);
      block("head", body->GetTransform(), {0, 1.05, 0}, {0.28f, 0.28f, 0.28f}, Colour::Skin);
      // Carries the banner here, so the clips that swing an arm wave the banner.
      arm = node("arm", body->GetTransform(), {0.25, 0.75, 0});
      block("pole", arm->GetTransform(), {0, 0.3, 0}, {0.05f, 1.4f, 0.05f}, Colour::Wood);
      block("banner", arm->GetTransform(), {0, 0.8, 0.2}, {0.04f, 0.4f, 0.4f}, Colour::Team);
      mark(kDefaultPoint, node("centre", body->GetTransform(), {0, 0.6, 0}));
      top = 1.8;
      break;
    }
    case Kind::General:
    case Kind::Soldier:
    // An unknown kind gets the soldier's body at full size, on a model node and without the state
    // machine, since `soldier` is true for Kind::Soldier alone.
    default: {
      block("thigh", legs->GetTransform(), {-0.1, 0.3, 0}, {0.14f, 0.6f, 0.18f}, Colour::Dark);
      block("thigh", legs->GetTransform(), {0.1, 0.3, 0}, {0.14f, 0.6f, 0.18f}, Colour::Dark);
      // A robe of its own keeps its colour on every side; without one the side's colour shows.
      bool ownRobe = figure == Kind::General && !robe.empty();
      // The choice is made on whether the robe text is empty, not on whether it is a colour: a
      // malformed one gives a dark robe that the side's colour doesn't replace.
      auto robed = [&](const char* name, engine::Transform& parent, glm::dvec3 at, glm::vec3 size) {
        return ownRobe ? AddBlock(name, parent, at, size, HexOr(robe, kDark), false)
                       : block(name, parent, at, size, Colour::Team);
      };
      robed("torso", body->GetTransform(), {0, 0.9, 0}, {0.5f, 0.6f, 0.3f});
      if (figure == Kind::General) {
        BuildHead(body->GetTransform());
        glm::vec4 trimColour = HexOr(trim, kGold);
        // A little larger than the torso, 0.52 against 0.5 across and moved 0.01 forward, so that
        // it shows at the sides and front and isn't buried.
        AddBlock("belt", body->GetTransform(), {0, 0.66, 0.01}, {0.52f, 0.07f, 0.31f}, trimColour,
                 false);
        AddBlock("collar", body->GetTransform(), {0, 1.17, 0.13}, {0.24f, 0.06f, 0.06f}, trimColour,
                 false);
        if (ownRobe) {
          robed("skirt", body->GetTransform(), {0, 0.45, 0.02}, {0.54f, 0.36f, 0.3f});
        }
      } else {
        block("head", body->GetTransform(), {0, 1.38, 0}, {0.28f, 0.3f, 0.28f}, Colour::Skin);
      }
      arm = node("arm", body->GetTransform(), {0.32, 1.1, 0});
      robed("sleeve", arm->GetTransform(), {0, -0.15, 0}, {0.12f, 0.4f, 0.12f});
      if (figure == Kind::General) {
        BuildWeapon(arm->GetTransform());
      } else {
        block("spear", arm->GetTransform(), {0, -0.25, 0.35}, {0.05f, 0.05f, 1.4f}, Colour::Wood);
        weaponTip_ =
            block("tip", arm->GetTransform(), {0, -0.25, 1.1}, {0.08f, 0.08f, 0.2f}, Colour::Metal);
      }
      // Has to come after the weapon is made, as weaponTip_ is empty until then.
      mark(kWeaponPoint, weaponTip_);
      mark(kDefaultPoint, node("centre", body->GetTransform(), {0, 0.95, 0}));
      top = soldier ? 1.4 : 2.0;
      break;
    }
  }
  // Hung on the root and not on the body, so it stays upright and at its height while the clips
  // bob, tilt or lay down the figure. For a soldier it is 1.4, above a head whose top is at 1.53 x
  // 0.7, about 1.07.
  mark(kHudPoint, node("hud", root.GetTransform(), {0, top, 0}));
  mark(kModel, model);
  // An animator already on the object is kept and given the new controller, so that there aren't
  // two of them driving the same nodes.
  Ref<engine::Animator> animator = model->GetComponent<engine::Animator>();
  if (!animator) animator = model->AddComponent<engine::Animator>();
  animator->SetController(engine::AnimatorController::FromJson(ControllerJson(prefix), "figure"));
  if (soldier) {
    Ref<engine::StateMachine> machine = root.GetComponent<engine::StateMachine>();
    if (!machine) machine = root.AddComponent<engine::StateMachine>();
    machine->SetDefinition(
        engine::StateMachineDefinition::FromJson(SoldierStateMachineJson(), "soldier"));
  }
  // Also moves paintedTeam_ from -1 to 0, so Update doesn't paint again until a real team is
  // known.
  Paint(0);
}

void VTFFigure::Paint(int team) {
  paintedTeam_ = team;
  for (const auto& part : parts_) {
    if (part.filter && part.team) {
      // The colour is part of the mesh, so a new one of the same size replaces the old; place,
      // material and node stay as they were.
      part.filter->SetMesh(Block(part.size, ColourOf(Colour::Team, team)));
    }
  }
}

}  // namespace vt::actors
