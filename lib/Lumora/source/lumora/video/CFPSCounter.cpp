/*
 * Adds each frame to running counts and, once 1500 ms or more have passed, turns them into
 * per-second rates and opens a new interval.
 */
#include "lumora/video/CFPSCounter.h"

#include <cmath>

namespace lumora
{
namespace video
{

void CFPSCounter::registerFrame(std::uint32_t now, std::uint32_t primitives, std::uint32_t drawCalls,
								std::uint32_t drawCalls2D, std::uint32_t textureBinds)
{
	++FramesCounted;
	PrimitiveTotal += primitives;
	PrimitivesCounted += primitives;
	Primitive = primitives;
	DrawCalls = drawCalls;
	DrawCalls2D = drawCalls2D;
	TextureBinds = textureBinds;

	// Unsigned subtraction keeps the difference right when the millisecond clock wraps past zero.
	const std::uint32_t elapsed = now - StartTime;
	if (elapsed < kIntervalMs)
		return;
	const float inverse = 1.0f / static_cast<float>(elapsed);
	// Rounds up: 91 frames in 1510 ms give 60.26, reported as 61.
	FPS = static_cast<std::uint32_t>(std::ceil(static_cast<float>(FramesCounted) * 1000.0f * inverse));
	PrimitivesPerSecond = static_cast<std::uint32_t>(std::ceil(static_cast<float>(PrimitivesCounted) * 1000.0f * inverse));
	FramesCounted = 0;
	PrimitivesCounted = 0;
	StartTime = now;
}

} // namespace video
} // namespace lumora
