#ifndef LUMORA_PS_ICOLORTRACKEVALUATOR_H
#define LUMORA_PS_ICOLORTRACKEVALUATOR_H

#include <cstdint>

namespace lumora
{
namespace collada
{
struct SAnimation;
}

namespace ps
{

//! Evaluates a colour track for the colour model, so the particle library needs no animation
//! code: the collada layer answers over its animation accessor, tests with their own.
class IColorTrackEvaluator
{
public:
	virtual ~IColorTrackEvaluator() = default;

	//! The track's 32-bit colour at timeMs against the animation data ("AnimationDatabase"),
	//! starting the key search at the hint (a frame number); false leaves the colour as it was.
	virtual bool evaluate(const collada::SAnimation* track, const void* animationData, std::int32_t timeMs,
	                      std::int32_t keyHint, std::uint32_t& color) = 0;
};

} // namespace ps
} // namespace lumora

#endif
