// Godhead groups and the hexagram records of a general.

namespace * com.dromel.messages
namespace py vtq.general.artifact_and_hexagram

include "item/equipment.thrift"
include "item/resource.thrift"

/** One godhead group. */
struct GeneralArtifactGroup {
  /** Id of the group: the id of the general whose artifacts it holds. */
  1: optional i32 groupId
  /** Title of the group's menu entry. */
  2: optional string groupName
  /** By godhead part (1 right, 2 left), the name of the artifact worn there. */
  3: optional map<i8, string> artifactMap
  /** Soldier type of the group's general. */
  4: optional i32 soldiersId
}

/** The general of the selected godhead group and its equipped godheads. */
struct GeneralArtifactInfo {
  /** Name of the general; shown only when set. */
  1: optional string name
  /** General icon id; shown only when set. */
  2: optional i32 icon
  /** Fighting capacity; shown only when set, through Utils.GetValString with the threshold 99999. */
  3: optional i64 fighting
  /** The artifacts the general wears. */
  4: optional list<equipment.VTQ_WuQiBagResponse> artifactInfoList
  /** Role model id of the general. */
  5: optional i32 modelImage
  /** Buffer ids of the artifacts' effects, applied to the loaded model as normal buffers. */
  6: optional list<i32> effectList
}

/** One hexagram slot of a general. */
struct HexagramInfo {
  /** Slot number 0 to 7 of the general's eight hexagram slots. */
  1: optional i8 index
  /** The hexagram placed in the slot; absent means the slot is empty. */
  2: optional resource.VTQ_ResourceResponse hexagramResource
  /** The cost shown in the slot's detail panel. */
  3: optional list<resource.VTQ_ResourceResponse> consumeResource
  /** Instance id of the placed hexagram. */
  4: optional i32 instance_id
}

/** Total attributes of a general's hexagrams. */
struct HexagramAttributesAll {
  /** The attributes the general gains from all its hexagrams, by attribute id. */
  1: optional map<i8, i32> attributeMap1
  /** Description text shown under the attribute lines. */
  2: optional string desc
}
