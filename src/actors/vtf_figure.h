#pragma once

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "actors/role_records.h"
#include "base/ptr.h"
#include "core/components/vt_base_mono.h"

namespace vt::engine {
class ComponentRegistry;
class MeshFilter;
class SceneObject;
}  // namespace vt::engine

namespace vt::actors {

class IRoleTable;
class VTFAIRole;

// The built-in look of a role model that has no art of its own: a figure of coloured blocks on a
// node hierarchy, its attach points in the model's binding table, and the clips of its motions
// (idle, run, attack, hurt, dead, win...) for the model's animator. The figure takes its side's
// colour as soon as the role is given a team. A soldier also carries the state machine that
// plays its reactions. A general wears a face, and the look its template gives it (headgear,
// beard, weapon, robe, skin; a horse's coat) tells one player's figure from another's.
class VTFFigure : public core::VTBaseMono {
 public:
  enum class Kind { General = 1, Soldier = 2, Mount = 3, Companion = 4 };
  enum class Headgear {
    Helmet = 0,
    Topknot = 1,
    ScholarCap = 2,
    Crown = 3,
    LongHair = 4,
    Plume = 5
  };
  enum class Beard { None = 0, Short = 1, Long = 2 };
  // Spear is the general's lance held forward; the others stand upright in the hand, so that a
  // figure seen from the front shows what it carries.
  enum class Weapon { Spear = 0, Pike = 1, Sword = 2, Glaive = 3, Fan = 4, Bow = 5 };
  // The models, and role records of the same ids, that the client ships with.
  static constexpr int kGeneralModel = 9001;
  static constexpr int kSoldierModel = 9002;
  static constexpr int kMountModel = 9003;
  static constexpr int kCompanionModel = 9004;
  // The players' bodies and horses: generals and mounts of their own looks.
  static constexpr int kFirstPlayerBody = 9011;
  static constexpr int kLastPlayerBody = 9018;
  static constexpr int kFirstPlayerMount = 9031;
  static constexpr int kLastPlayerMount = 9034;

  int kind = static_cast<int>(Kind::General);
  int headgear = static_cast<int>(Headgear::Helmet);
  int beard = static_cast<int>(Beard::None);
  int weapon = static_cast<int>(Weapon::Spear);
  // Colours as six hexadecimal digits; an empty robe takes the side's colour, the others their
  // usual shade.
  std::string robe;
  std::string trim;
  std::string skin;
  std::string hair;
  std::string coat;

  // The role record of a built-in figure id, with a motion per state; null for other ids.
  static Ptr<VTFRole> RoleRecord(int id);
  // The figures' role records as a table; installed when no other role table is.
  static Ptr<IRoleTable> MakeRoleTable();
  // The motion id that a figure gives a motion state.
  static int MotionIdOf(VTFMotionState state) { return static_cast<int>(state) * 100 + 1; }
  // The soldiers' reactions to their named events.
  static const char* SoldierStateMachineJson();

  // Makes the figure's parts and attach points now, if its object has not woken yet: a part
  // hung on a figure still out of sight must find its point all the same.
  void EnsureBuilt() { Build(); }

  static void Register(engine::ComponentRegistry& registry);

 protected:
  void _OnAwake() override;
  void Update() override;

 private:
  void Build();
  void Paint(int team);

  void BuildHead(engine::Transform& body);
  void BuildWeapon(engine::Transform& arm);
  Ref<engine::SceneObject> AddBlock(const char* name, engine::Transform& parent, glm::dvec3 at,
                                    glm::vec3 size, glm::vec4 colour, bool team);

  // A block of the figure, kept so that the side's colour can be painted on it again.
  struct Part {
    Ref<engine::MeshFilter> filter;
    glm::vec3 size{0};
    bool team = false;
  };
  std::vector<Part> parts_;
  Ref<VTFAIRole> role_;
  Ref<engine::SceneObject> weaponTip_;
  bool built_ = false;
  int paintedTeam_ = -1;
};

}  // namespace vt::actors
