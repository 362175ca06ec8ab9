// Camera moves of the battle and the interface part of an action item.

namespace * com.vantory.data
namespace py vtq.config.battle_camera

/**
 * One move of the battle camera around a target point. Distances in thousandths of a unit,
 * angles in thousandths of a degree, durations in milliseconds, the zoom in thousandths of the
 * orthographic size.
 */
struct VTFCameraAnimation {
  /** Not read by the client. */
  1: required i8 targetType
  /** Orbit the camera to the position below. */
  2: optional bool enablePosition
  /** Not read by the client. */
  3: optional i32 positionIndex
  /** Orbit distance from the target. */
  4: optional i32 radius
  /** Orbit angle around the vertical axis. */
  5: optional i32 horizontalAngle
  /** Elevation angle of the orbit. */
  6: optional i32 verticalAngle
  /** Smoothing time of the orbit and follow moves. */
  7: optional i32 positionDuration
  /** Zoom to zoomValue. */
  8: optional bool enableZoom
  /** Target orthographic size. */
  9: optional i32 zoomValue
  /** Smoothing time of the zoom. */
  10: optional i32 zoomDuration
  /** Keep following the target after the orbit. */
  11: optional bool enableFollow
  /** Turn the camera towards the target. */
  12: optional bool enableLookAt
  /** Not read by the client. */
  13: optional i32 lookAtIndex
  /** Smoothing time of the turn. */
  14: optional i32 lookAtDuration
  /** Length of a camera shake. */
  15: optional i32 shakeDuration
}

/** The interface part of an action item; carried with its table, no client behaviour. */
struct VTFUIData {
  1: optional string skillPartName
  2: optional i8 skillPartType
  3: optional i8 guideOpType
}
