#pragma once

namespace vt::world_map {

// Resource types of what the map loads.
inline constexpr int kUIComponent = 16;
// The map's particles are interface particles, packed and loaded as particles.
inline constexpr int kParticle = 11;
inline constexpr int kUIImage = 33;

}  // namespace vt::world_map
