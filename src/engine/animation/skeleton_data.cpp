/*
 * Builds a skeleton description from JSON text and answers lookups by name. FromJson reads bones,
 * slots, skins and animations in that order, because the later parts turn names into indexes of
 * bones and slots already read. Input that breaks a rule ends in the reader's Fail, and the code
 * after such a call counts on it not returning. Prepare comes last and fills in what playback
 * needs: sorted events, durations and the keyed channels used for mixing. The lookups walk their
 * lists from the front, return the first match, and answer a miss with -1 or null.
 */
#include "engine/animation/skeleton_data.h"

#include <algorithm>

#include <fmt/format.h>

#include "base/error.h"
#include "engine/animation/animation_json_reader.h"

namespace vt::engine {
namespace {

// A stable sort by time; lists are short, and this keeps the order of keys at one time.
template <class T>
void SortByTime(std::vector<T>& items) {
  for (std::size_t i = 1; i < items.size(); ++i) {
    // Items before i are already in order, and an item moves left past strictly later times only.
    // Lists that arrive sorted cost a single pass.
    for (std::size_t j = i; j > 0 && items[j].time < items[j - 1].time; --j) {
      std::swap(items[j], items[j - 1]);
    }
  }
}

SkeletonAttachment ReadAttachment(const AnimationJsonReader& reader, const Json& json) {
  SkeletonAttachment attachment;
  attachment.name = reader.Text(json, "name", true);
  std::string type = reader.Text(json, "type");
  attachment.region.texture = reader.Text(json, "texture", true);
  auto uv = reader.Numbers(json, "uv", 4);
  // Without numbers the region keeps its default, the whole texture. Otherwise the first two are
  // the minimum corner and the last two the maximum.
  if (!uv.empty()) {
    attachment.region.uvMin = {uv[0], uv[1]};
    attachment.region.uvMax = {uv[2], uv[3]};
  }
  attachment.color = reader.Color(json, "color");
  // An entry with no type is a region; the fields from here on depend on the kind, those above are
  // shared by both.
  if (type.empty() || type == "region") {
    attachment.kind = SkeletonAttachment::Kind::Region;
    attachment.x = reader.Number(json, "x", 0);
    attachment.y = reader.Number(json, "y", 0);
    attachment.rotation = reader.Number(json, "rotation", 0);
    // Scales default to 1 rather than 0, so an entry that leaves them out keeps its size.
    attachment.scaleX = reader.Number(json, "scaleX", 1);
    attachment.scaleY = reader.Number(json, "scaleY", 1);
    attachment.width = reader.Number(json, "width", 0);
    attachment.height = reader.Number(json, "height", 0);
    return attachment;
  }
  if (type != "mesh") reader.Fail(fmt::format("unknown attachment type \"{}\"", type));
  attachment.kind = SkeletonAttachment::Kind::Mesh;
  auto vertices = reader.Numbers(json, "vertices", 0);
  auto uvs = reader.Numbers(json, "uvs", 0);
  // Both lists are flat pairs: a triangle has six numbers in each. An odd length would leave half
  // a point, and unequal lengths would make the loop below read past the shorter list.
  if (vertices.size() % 2 != 0 || uvs.size() != vertices.size()) {
    reader.Fail(fmt::format("mesh \"{}\" needs as many coordinates as positions", attachment.name));
  }
  std::size_t count = vertices.size() / 2;
  // Triangle indexes are stored in 16 bits; with 65535 vertices the highest index is 65534, which
  // still fits.
  if (count > 65535) reader.Fail(fmt::format("mesh \"{}\" has too many vertices", attachment.name));
  for (std::size_t i = 0; i < count; ++i) {
    attachment.vertices.push_back({vertices[2 * i], vertices[2 * i + 1]});
    attachment.uvs.push_back({uvs[2 * i], uvs[2 * i + 1]});
  }
  for (const Json& index : reader.List(json, "triangles")) {
    // The integer test comes first so a fraction is refused, not cut off. The range is checked in
    // 64 bits, before narrowing: 70000 would otherwise wrap to 4464 and might pass as a valid
    // index.
    if (!index.is_number_integer() || index.get<long long>() < 0 ||
        index.get<long long>() >= static_cast<long long>(count)) {
      reader.Fail(fmt::format("mesh \"{}\" has a triangle index out of range", attachment.name));
    }
    attachment.triangles.push_back(static_cast<std::uint16_t>(index.get<int>()));
  }
  if (attachment.triangles.size() % 3 != 0) {
    reader.Fail(fmt::format("mesh \"{}\" has an incomplete triangle", attachment.name));
  }
  return attachment;
}

// Needs the bones and slots of the data to be complete, since timelines store their indexes.
// Events are left in file order and a missing duration at 0; Prepare settles both.
SkeletonAnimationData ReadAnimation(const AnimationJsonReader& reader, const SkeletonData& data,
                                    const Json& json) {
  SkeletonAnimationData animation;
  animation.name = reader.Text(json, "name", true);
  animation.duration = reader.Number(json, "duration", 0);
  for (const Json& entry : reader.List(json, "bones")) {
    SkeletonBoneTimeline timeline;
    std::string bone = reader.Text(entry, "bone", true);
    timeline.bone = data.FindBone(bone);
    if (timeline.bone < 0) reader.Fail(fmt::format("animation keys unknown bone \"{}\"", bone));
    std::string kind = reader.Text(entry, "kind", true);
    if (kind == "rotate") {
      timeline.kind = SkeletonBoneTimeline::Kind::Rotate;
      // A rotation has one value per key, so y stays without keys.
      reader.AddKeys(reader.List(entry, "keys"), {&timeline.x}, nullptr);
    } else if (kind == "translate" || kind == "scale") {
      timeline.kind = kind == "translate" ? SkeletonBoneTimeline::Kind::Translate
                                          : SkeletonBoneTimeline::Kind::Scale;
      reader.AddKeys(reader.List(entry, "keys"), {&timeline.x, &timeline.y}, nullptr);
    } else {
      reader.Fail(fmt::format("unknown bone timeline \"{}\"", kind));
    }
    animation.bones.push_back(std::move(timeline));
  }
  for (const Json& entry : reader.List(json, "slots")) {
    SkeletonSlotTimeline timeline;
    std::string slot = reader.Text(entry, "slot", true);
    timeline.slot = data.FindSlot(slot);
    if (timeline.slot < 0) reader.Fail(fmt::format("animation keys unknown slot \"{}\"", slot));
    std::string kind = reader.Text(entry, "kind", true);
    if (kind == "color") {
      timeline.kind = SkeletonSlotTimeline::Kind::Color;
      reader.AddKeys(reader.List(entry, "keys"),
                     {&timeline.r, &timeline.g, &timeline.b, &timeline.a}, "color");
    } else if (kind == "attachment") {
      timeline.kind = SkeletonSlotTimeline::Kind::Attachment;
      for (const Json& key : reader.List(entry, "keys")) {
        timeline.attachments.push_back({reader.Number(key, "time", 0), reader.Text(key, "name")});
      }
      // Sorted here because Prepare does not sort these keys, yet it takes the last one as the
      // latest, and posing picks the last key at or before the current time.
      SortByTime(timeline.attachments);
    } else {
      reader.Fail(fmt::format("unknown slot timeline \"{}\"", kind));
    }
    animation.slots.push_back(std::move(timeline));
  }
  for (const Json& entry : reader.List(json, "events")) {
    animation.events.push_back(reader.Event(entry, "name"));
  }
  return animation;
}

}  // namespace

const SkeletonAttachment* SkeletonSkin::Find(int slot, std::string_view name) const {
  for (const Entry& entry : entries) {
    // The slot is part of the key, so two slots can use the same attachment name for different
    // images. The pointer leads into entries and holds until that list changes.
    if (entry.slot == slot && entry.attachment.name == name) return &entry.attachment;
  }
  return nullptr;
}

Ptr<SkeletonData> SkeletonData::FromJson(std::string_view text, std::string_view fileName) {
  AnimationJsonReader reader(fileName);
  // With exceptions turned off, bad text gives a discarded value instead of a throw, so it can be
  // reported through the reader like the other errors.
  Json json = Json::parse(text, nullptr, false);
  if (json.is_discarded()) reader.Fail("not valid JSON");
  if (!json.is_object()) reader.Fail("the skeleton is not a JSON object");
  auto data = MakePtr<SkeletonData>();
  try {
    for (const Json& entry : reader.List(json, "bones")) {
      SkeletonBoneData bone;
      bone.name = reader.Text(entry, "name", true);
      std::string parent = reader.Text(entry, "parent");
      if (!parent.empty()) {
        // Searches only the bones read so far. The bone itself is added at the end of the loop, so
        // one that names itself as parent is refused too, and a parent's index is lower than its
        // child's.
        bone.parent = data->FindBone(parent);
        // Parents come first, so world transforms are computed in one walk.
        if (bone.parent < 0) reader.Fail(fmt::format("bone \"{}\" before its parent", bone.name));
      }
      bone.x = reader.Number(entry, "x", 0);
      bone.y = reader.Number(entry, "y", 0);
      bone.rotation = reader.Number(entry, "rotation", 0);
      bone.scaleX = reader.Number(entry, "scaleX", 1);
      bone.scaleY = reader.Number(entry, "scaleY", 1);
      // A second bone of the same name could not be reached, because FindBone returns the first.
      if (data->FindBone(bone.name) >= 0) reader.Fail(fmt::format("bone \"{}\" twice", bone.name));
      data->bones.push_back(std::move(bone));
    }
    if (data->bones.empty()) reader.Fail("a skeleton needs a bone");
    for (const Json& entry : reader.List(json, "slots")) {
      SkeletonSlotData slot;
      slot.name = reader.Text(entry, "name", true);
      std::string bone = reader.Text(entry, "bone", true);
      slot.bone = data->FindBone(bone);
      if (slot.bone < 0) reader.Fail(fmt::format("slot \"{}\" on unknown bone", slot.name));
      slot.color = reader.Color(entry, "color");
      slot.attachment = reader.Text(entry, "attachment");
      std::string blend = reader.Text(entry, "blend");
      // An empty blend or "normal" leaves the slot's default, Normal; other words are refused so
      // that a misspelling does not pass unnoticed.
      if (blend == "additive") {
        slot.blend = SkeletonBlend::Additive;
      } else if (!blend.empty() && blend != "normal") {
        reader.Fail(fmt::format("unknown blend \"{}\"", blend));
      }
      data->slots.push_back(std::move(slot));
    }
    for (const Json& entry : reader.List(json, "skins")) {
      SkeletonSkin skin;
      skin.name = reader.Text(entry, "name", true);
      for (const Json& attachment : reader.List(entry, "attachments")) {
        std::string slot = reader.Text(attachment, "slot", true);
        int index = data->FindSlot(slot);
        if (index < 0) reader.Fail(fmt::format("attachment for unknown slot \"{}\"", slot));
        // Stored under the slot's index, which is what Find compares.
        skin.entries.push_back({index, ReadAttachment(reader, attachment)});
      }
      data->skins.push_back(std::move(skin));
    }
    for (const Json& entry : reader.List(json, "animations")) {
      data->animations.push_back(ReadAnimation(reader, *data, entry));
    }
  } catch (const Json::exception& error) {
    // Reached when the JSON library throws, for example on a value of the wrong type; it is passed
    // on as the same kind of error as the checks above.
    reader.Fail(error.what());
  }
  // Runs once all bones and slots are in, because their counts fix the channel numbers.
  data->Prepare();
  return data;
}

int SkeletonData::FindBone(std::string_view name) const {
  for (std::size_t i = 0; i < bones.size(); ++i) {
    if (bones[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

int SkeletonData::FindSlot(std::string_view name) const {
  for (std::size_t i = 0; i < slots.size(); ++i) {
    if (slots[i].name == name) return static_cast<int>(i);
  }
  return -1;
}

const SkeletonSkin* SkeletonData::FindSkin(std::string_view name) const {
  for (const SkeletonSkin& skin : skins) {
    if (skin.name == name) return &skin;
  }
  return nullptr;
}

const SkeletonAnimationData* SkeletonData::FindAnimation(std::string_view name) const {
  for (const SkeletonAnimationData& animation : animations) {
    // Track entries keep this pointer, so the list must not grow or shrink while an animation is
    // playing.
    if (animation.name == name) return &animation;
  }
  return nullptr;
}

int SkeletonData::ChannelOf(const SkeletonBoneTimeline& timeline) const {
  // Three channels per bone, in the order of the Kind values: scale (2) on bone 2 is channel 2 * 3
  // + 2 = 8. Reordering Kind or adding to it changes this numbering, which ChannelCount must
  // match.
  return timeline.bone * 3 + static_cast<int>(timeline.kind);
}

int SkeletonData::ChannelOf(const SkeletonSlotTimeline& timeline) const {
  // Slot channels follow all bone channels: with 4 bones, the attachment (1) of slot 1 is 12 + 2 +
  // 1 = 15.
  return static_cast<int>(bones.size()) * 3 + timeline.slot * 2 + static_cast<int>(timeline.kind);
}

void SkeletonData::Prepare() {
  for (SkeletonAnimationData& animation : animations) {
    SortByTime(animation.events);
    // Sized for all channels of the skeleton, not just those this animation keys, because mixing
    // looks up the channels of the other animation in it without a bounds check. Assigning also
    // drops marks from an earlier call.
    animation.keyedChannels.assign(static_cast<std::size_t>(ChannelCount()), false);
    float end = 0;
    for (const auto& timeline : animation.bones) {
      animation.keyedChannels[static_cast<std::size_t>(ChannelOf(timeline))] = true;
      end = std::max({end, timeline.x.EndTime(), timeline.y.EndTime()});
    }
    for (const auto& timeline : animation.slots) {
      animation.keyedChannels[static_cast<std::size_t>(ChannelOf(timeline))] = true;
      end = std::max({end, timeline.r.EndTime(), timeline.a.EndTime()});
      // The last key is the latest one only if the keys are in time order.
      if (!timeline.attachments.empty()) end = std::max(end, timeline.attachments.back().time);
    }
    for (const auto& event : animation.events) end = std::max(end, event.time);
    // A given duration stays even when keys lie beyond it. Otherwise the latest key or event
    // decides: keys up to 1.5 and an event at 2 give 2. A positive value worked out by an earlier
    // call counts as given, so set it back to 0 before calling again with longer keys.
    if (animation.duration <= 0) animation.duration = end;
  }
}

}  // namespace vt::engine
