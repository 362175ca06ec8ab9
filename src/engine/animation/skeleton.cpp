/*
 * Poses a skeleton and turns it into triangles. The constructor sizes bones_ and slots_ to the
 * data, and the loops pair them with it by index, so neither may be resized. Local bone values are
 * set first, UpdateWorldTransform multiplies them down the hierarchy, and BuildMesh reads only the
 * world matrices, so a pose changed without that update is still drawn in its old place.
 * Attachments are pointers into the shared data, looked up by name through the current skin and
 * then the first one.
 */
#include "engine/animation/skeleton.h"

#include <cmath>
#include <limits>

namespace vt::engine {
namespace {

constexpr float kRadiansPerDegree = 3.14159265358979f / 180.0f;

// The 2D affine transform translate(x, y) * rotate(degrees) * scale(sx, sy).
glm::mat3 Affine(float x, float y, float degrees, float sx, float sy) {
  float c = std::cos(degrees * kRadiansPerDegree);
  float s = std::sin(degrees * kRadiansPerDegree);
  // glm takes the matrix by columns: x axis, y axis, translation. With 90 degrees and scale (2,
  // 1), the point (1, 0) lands at (0, 2) from the origin (x, y).
  return glm::mat3(c * sx, s * sx, 0, -s * sy, c * sy, 0, x, y, 1);
}

glm::vec2 Apply(const glm::mat3& m, glm::vec2 p) {
  glm::vec3 r = m * glm::vec3(p, 1);
  return {r.x, r.y};
}

}  // namespace

void SkeletonMesh::Clear() {
  vertices.clear();
  indices.clear();
  runs.clear();
}

Skeleton::Skeleton(SkeletonDataPtr data) : data_(std::move(data)) {
  if (!data_) ThrowNull("skeleton data");
  bones_.resize(data_->bones.size());
  slots_.resize(data_->slots.size());
  // The first skin serves as the default. It must be set before the setup pose, which looks
  // attachments up through skin_.
  skin_ = data_->skins.empty() ? nullptr : &data_->skins.front();
  SetToSetupPose();
  UpdateWorldTransform();
}

void Skeleton::SetToSetupPose() {
  SetBonesToSetupPose();
  SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
  for (std::size_t i = 0; i < bones_.size(); ++i) {
    const SkeletonBoneData& setup = data_->bones[i];
    Bone& bone = bones_[i];
    bone.x = setup.x;
    bone.y = setup.y;
    bone.rotation = setup.rotation;
    bone.scaleX = setup.scaleX;
    bone.scaleY = setup.scaleY;
  }
}

void Skeleton::SetSlotsToSetupPose() {
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    const SkeletonSlotData& setup = data_->slots[i];
    slots_[i].color = setup.color;
    // The lookup uses the current skin, so a reset after SetSkin shows that skin's attachments. A
    // name found in no searched skin leaves the slot empty.
    slots_[i].attachment =
        setup.attachment.empty() ? nullptr : FindAttachment(static_cast<int>(i), setup.attachment);
  }
}

// One pass is enough only if each parent comes before its children in the data, since a child
// reads its parent's finished world matrix. A negative parent marks a bone that hangs from the
// root, which is where the skeleton's scale enters and reaches the bones below.
void Skeleton::UpdateWorldTransform() {
  glm::mat3 root = Affine(0, 0, 0, scaleX_, scaleY_);
  for (std::size_t i = 0; i < bones_.size(); ++i) {
    Bone& bone = bones_[i];
    glm::mat3 local = Affine(bone.x, bone.y, bone.rotation, bone.scaleX, bone.scaleY);
    int parent = data_->bones[i].parent;
    bone.world = (parent < 0 ? root : bones_[static_cast<std::size_t>(parent)].world) * local;
  }
}

bool Skeleton::SetSkin(std::string_view name) {
  const SkeletonSkin* skin = data_->FindSkin(name);
  if (skin == nullptr) return false;
  skin_ = skin;
  // Slots keep showing the attachment of the same name from the new skin.
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    if (slots_[i].attachment != nullptr) {
      // Becomes null, hiding the slot, when neither the new skin nor the first one has that name.
      slots_[i].attachment = FindAttachment(static_cast<int>(i), slots_[i].attachment->name);
    }
  }
  return true;
}

const SkeletonAttachment* Skeleton::FindAttachment(int slot, std::string_view name) const {
  if (skin_ != nullptr) {
    if (const SkeletonAttachment* found = skin_->Find(slot, name)) return found;
  }
  // Skipped when the first skin is the current one, as it has just been searched.
  if (!data_->skins.empty() && skin_ != &data_->skins.front()) {
    return data_->skins.front().Find(slot, name);
  }
  return nullptr;
}

bool Skeleton::SetAttachment(std::string_view slot, std::string_view attachment) {
  int index = data_->FindSlot(slot);
  if (index < 0) return false;
  if (attachment.empty()) {
    slots_[static_cast<std::size_t>(index)].attachment = nullptr;
    return true;
  }
  const SkeletonAttachment* found = FindAttachment(index, attachment);
  // The slot keeps what it showed when the name is unknown.
  if (found == nullptr) return false;
  slots_[static_cast<std::size_t>(index)].attachment = found;
  return true;
}

glm::vec2 Skeleton::ToSkeletonSpace(int bone, glm::vec2 local) const {
  // A negative bone becomes a huge index in the cast, so `at` throws std::out_of_range for it as
  // it does for one past the end.
  return Apply(bones_.at(static_cast<std::size_t>(bone)).world, local);
}

void Skeleton::BuildMesh(SkeletonMesh& mesh) const {
  mesh.Clear();
  // Indices are 16 bits wide, so the whole mesh is held to 65535 vertices. The first attachment
  // that would pass this ends the build, keeping the slots already added.
  constexpr std::size_t kMaxVertices = std::numeric_limits<std::uint16_t>::max();
  for (std::size_t i = 0; i < slots_.size(); ++i) {
    const Slot& slot = slots_[i];
    const SkeletonAttachment* attachment = slot.attachment;
    if (attachment == nullptr) continue;
    const SkeletonSlotData& setup = data_->slots[i];
    const glm::mat3& world = bones_[static_cast<std::size_t>(setup.bone)].world;
    glm::vec4 color = slot.color * attachment->color;
    if (color.a <= 0) continue;
    const TextureRegion& region = attachment->region;
    std::size_t base = mesh.vertices.size();
    std::size_t firstIndex = mesh.indices.size();
    // Maps 0..1 across the region onto its part of the texture: with u from 0.25 to 0.75, a
    // fraction of 0.2 gives 0.35.
    auto uvAt = [&](glm::vec2 fraction) {
      return region.uvMin + (region.uvMax - region.uvMin) * fraction;
    };
    if (attachment->kind == SkeletonAttachment::Kind::Region) {
      if (base + 4 > kMaxVertices) break;
      // A region has a placement of its own within the bone, while the vertices of the other kind
      // are already in bone space and take the world matrix alone.
      glm::mat3 place = world * Affine(attachment->x, attachment->y, attachment->rotation,
                                       attachment->scaleX, attachment->scaleY);
      float w = attachment->width / 2;
      float h = attachment->height / 2;
      // Texture coordinates grow downwards: the quad's top edge takes the region's top.
      const glm::vec2 corners[4] = {{-w, -h}, {w, -h}, {w, h}, {-w, h}};
      const glm::vec2 fractions[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
      for (int c = 0; c < 4; ++c) {
        mesh.vertices.push_back({Apply(place, corners[c]), uvAt(fractions[c]), color});
      }
      for (std::uint16_t index : {0, 1, 2, 2, 3, 0}) {
        mesh.indices.push_back(static_cast<std::uint16_t>(base + index));
      }
    } else {
      if (base + attachment->vertices.size() > kMaxVertices) break;
      for (std::size_t v = 0; v < attachment->vertices.size(); ++v) {
        mesh.vertices.push_back(
            {Apply(world, attachment->vertices[v]), uvAt(attachment->uvs[v]), color});
      }
      for (std::uint16_t index : attachment->triangles) {
        // Triangles count from the attachment's own first vertex, so they are shifted by the
        // vertices before it: with base 4, 0 1 2 becomes 4 5 6.
        mesh.indices.push_back(static_cast<std::uint16_t>(base + index));
      }
    }
    int count = static_cast<int>(mesh.indices.size() - firstIndex);
    if (count == 0) continue;
    // Only the last run can grow, which keeps the drawing order. Textures are compared by text,
    // since attachments hold their own strings. Three quads with textures A, A, B and one blend
    // mode give two runs: indices 0 to 11, then 12 to 17.
    if (!mesh.runs.empty() && *mesh.runs.back().texture == region.texture &&
        mesh.runs.back().blend == setup.blend) {
      mesh.runs.back().indexCount += count;
    } else {
      mesh.runs.push_back({&region.texture, setup.blend, static_cast<int>(firstIndex), count});
    }
  }
}

}  // namespace vt::engine
