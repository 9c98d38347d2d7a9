#ifndef GAME_VEHICLES_WHEELRECORD_H
#define GAME_VEHICLES_WHEELRECORD_H

#include <cstdint>

#include "lumora/core/vector3d.h"

namespace lumora
{
namespace scene
{
class ISceneNode;
}
} // namespace lumora
class Trail;

//! One wheel of a vehicle; the kind allocates the array and clears it.
struct WheelRecord
{
	lumora::scene::ISceneNode* node = nullptr;       //!< the wheel's model node (bound by the kind)
	lumora::scene::ISceneNode* effectNode = nullptr; //!< tyre-smoke instance
	std::uint8_t effectOn = 0;
	lumora::core::vector3df contactPoint;            //!< world position of the mount; z is the wheel's height
	lumora::core::vector3df attachPoint;             //!< chassis frame
	float groundHeight = 0.0f;
	float compression = 0.0f;
	float prevCompression = 0.0f;
	float verticalSpeed = 0.0f;                      //!< units per second; impacts kick it
	std::uint8_t grounded = 0;
	float load = 0.0f;                               //!< mass x 0.25 from body creation
	float springOffset = 0.0f;
	float springSpeed = 0.0f;
	Trail* skidTrail = nullptr;                  //!< none until a mark is laid
};

#endif
