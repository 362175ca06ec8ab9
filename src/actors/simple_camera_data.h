#pragma once

namespace vt::actors {

// One orbit of a camera about a target: distance, angles in degrees, and how long the
// position, the turn and the zoom take.
struct SimpleCameraData {
  float positionDuration = 0;
  float lookAtDuration = 0;
  float fovDuration = 0;
  float radius = 0;
  float verticalAngle = 0;
  float horizontalAngle = 0;
  float fov = 0;

  SimpleCameraData() = default;
  SimpleCameraData(float radius, float verticalAngle, float horizontalAngle, float positionDuration)
      : positionDuration(positionDuration),
        radius(radius),
        verticalAngle(verticalAngle),
        horizontalAngle(horizontalAngle) {}
  SimpleCameraData(float radius, float verticalAngle, float horizontalAngle, float positionDuration,
                   float lookAtDuration)
      : SimpleCameraData(radius, verticalAngle, horizontalAngle, positionDuration) {
    this->lookAtDuration = lookAtDuration;
  }
  SimpleCameraData(float radius, float verticalAngle, float horizontalAngle, float positionDuration,
                   float lookAtDuration, float fov, float fovDuration)
      : SimpleCameraData(radius, verticalAngle, horizontalAngle, positionDuration, lookAtDuration) {
    this->fov = fov;
    this->fovDuration = fovDuration;
  }
};

}  // namespace vt::actors
