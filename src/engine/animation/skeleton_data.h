#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "base/ptr.h"
#include "engine/animation/animation_clip.h"
#include "engine/animation/curve.h"

namespace vt::engine {

// A bone of a 2D skeleton in its setup pose, relative to its parent. Angles are in degrees,
// counter-clockwise.
struct SkeletonBoneData {
  std::string name;
  int parent = -1;  // index of the parent bone; -1 for the root
  float x = 0;
  float y = 0;
  float rotation = 0;
  float scaleX = 1;
  float scaleY = 1;
};

enum class SkeletonBlend : std::uint8_t { Normal, Additive };

// Where on which texture an attachment's image lies, in texture coordinates (0..1).
struct TextureRegion {
  std::string texture;
  glm::vec2 uvMin{0, 0};
  glm::vec2 uvMax{1, 1};
};

// An image a slot can show: a quad placed in its bone's space, or a triangle mesh whose
// vertices are in its bone's space and whose coordinates are fractions of the region.
struct SkeletonAttachment {
  enum class Kind : std::uint8_t { Region, Mesh };
  std::string name;
  Kind kind = Kind::Region;
  TextureRegion region;
  glm::vec4 color{1, 1, 1, 1};
  // Region: centre, rotation (degrees), scale and size in the bone's space.
  float x = 0;
  float y = 0;
  float rotation = 0;
  float scaleX = 1;
  float scaleY = 1;
  float width = 0;
  float height = 0;
  // Mesh: positions, their coordinates within the region, and triangles as index triples.
  std::vector<glm::vec2> vertices;
  std::vector<glm::vec2> uvs;
  std::vector<std::uint16_t> triangles;
};

// A drawing place on a bone; slots draw in their order, the first at the back.
struct SkeletonSlotData {
  std::string name;
  int bone = 0;
  glm::vec4 color{1, 1, 1, 1};
  std::string attachment;  // shown in the setup pose; empty for none
  SkeletonBlend blend = SkeletonBlend::Normal;
};

// A named set of attachments, by slot and attachment name.
struct SkeletonSkin {
  struct Entry {
    int slot;
    SkeletonAttachment attachment;
  };
  std::string name;
  std::vector<Entry> entries;

  const SkeletonAttachment* Find(int slot, std::string_view name) const;
};

// Keys of one bone's rotation (x only), translation or scale, added to the setup pose
// (rotation, translation) or multiplying it (scale).
struct SkeletonBoneTimeline {
  enum class Kind : std::uint8_t { Rotate, Translate, Scale };
  int bone = 0;
  Kind kind = Kind::Rotate;
  Curve x;
  Curve y;
};

// Keys of one slot's colour, or the attachment it shows from each key's time on.
struct SkeletonSlotTimeline {
  enum class Kind : std::uint8_t { Color, Attachment };
  struct AttachmentKey {
    float time;
    std::string attachment;  // empty hides the slot
  };
  int slot = 0;
  Kind kind = Kind::Color;
  Curve r, g, b, a;
  std::vector<AttachmentKey> attachments;
};

// A named animation of a skeleton: timelines and events over a duration.
struct SkeletonAnimationData {
  std::string name;
  float duration = 0;
  std::vector<SkeletonBoneTimeline> bones;
  std::vector<SkeletonSlotTimeline> slots;
  std::vector<ClipEvent> events;  // in time order
  // Which pose channels the animation keys (see SkeletonData::ChannelOf...), for mixing.
  std::vector<bool> keyedChannels;
};

// The shared description of a 2D skeleton: bones, slots, skins and animations. Loaded once
// and shared by every skeleton drawn from it.
class SkeletonData {
 public:
  // Reads the skeleton file format (JSON); errors name `fileName` and throw ArgumentError:
  //   {"bones": [{"name": "root"}, {"name": "arm", "parent": "root", "x": 10, "rotation": 30}],
  //    "slots": [{"name": "hand", "bone": "arm", "attachment": "fist", "blend": "additive"}],
  //    "skins": [{"name": "default", "attachments": [
  //      {"slot": "hand", "name": "fist", "texture": "hero", "uv": [0, 0, 0.5, 0.5],
  //       "width": 4, "height": 4},
  //      {"slot": "hand", "name": "palm", "type": "mesh", "texture": "hero",
  //       "vertices": [0, 0, 4, 0, 0, 4], "uvs": [0, 0, 1, 0, 0, 1], "triangles": [0, 1, 2]}]}],
  //    "animations": [{"name": "go", "duration": 1,
  //      "bones": [{"bone": "arm", "kind": "rotate", "keys": [{"time": 0, "x": 0, "curve":
  //                 "cubic", "in": [0], "out": [0]}, {"time": 1, "x": 90}]}],
  //      "slots": [{"slot": "hand", "kind": "color", "keys": [{"time": 0, "color": [1, 1, 1, 1]}]},
  //                {"slot": "hand", "kind": "attachment", "keys": [{"time": 0.5, "name":
  //                "palm"}]}],
  //      "events": [{"time": 0.5, "name": "Hit", "int": 3}]}]}
  // Bones come after their parents; "translate" and "scale" keys have "x" and "y".
  static Ptr<SkeletonData> FromJson(std::string_view text, std::string_view fileName);

  std::vector<SkeletonBoneData> bones;
  std::vector<SkeletonSlotData> slots;
  std::vector<SkeletonSkin> skins;  // the first is the default skin
  std::vector<SkeletonAnimationData> animations;

  int FindBone(std::string_view name) const;
  int FindSlot(std::string_view name) const;
  const SkeletonSkin* FindSkin(std::string_view name) const;
  const SkeletonAnimationData* FindAnimation(std::string_view name) const;

  // Pose channels, for telling which an animation keys: per bone rotate, translate, scale; per
  // slot colour, attachment.
  int ChannelCount() const { return static_cast<int>(bones.size() * 3 + slots.size() * 2); }
  int ChannelOf(const SkeletonBoneTimeline& timeline) const;
  int ChannelOf(const SkeletonSlotTimeline& timeline) const;

  // Sorts events, computes durations where none was given and the keyed channels; call after
  // building data by hand.
  void Prepare();
};

using SkeletonDataPtr = Ptr<SkeletonData>;

}  // namespace vt::engine
