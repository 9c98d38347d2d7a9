#ifndef GAME_VEHICLES_EFFECTPAIR_H
#define GAME_VEHICLES_EFFECTPAIR_H

#include <cstdint>

namespace lumora
{
namespace scene
{
class ISceneNode;
}
} // namespace lumora

//! A pair of light effects (brake, head or reverse lights): one pooled model, two instances on
//! two attach nodes.
struct EffectPair
{
	std::int32_t model = -1;                                  //!< pooled model index, -1 until loaded
	lumora::scene::ISceneNode* instances[2] = {nullptr, nullptr};
	lumora::scene::ISceneNode* attachNodes[2] = {nullptr, nullptr};
	std::uint8_t blinking = 0;
	std::uint8_t lit = 1;
	std::int32_t countdown = 0;
	std::int32_t randomSide = -1;
	std::int32_t randomPeriod = 4;
};

#endif
