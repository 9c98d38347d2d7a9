#ifndef LUMORA_VIDEO_CFPSCOUNTER_H
#define LUMORA_VIDEO_CFPSCOUNTER_H

#include <cstdint>

namespace lumora
{
namespace video
{

//! Frame statistics: the last frame's counts, and frames and primitives per second measured
//! over intervals of at least 1500 ms. Reports 60 frames per second until the first interval ends.
class CFPSCounter
{
public:
	static constexpr std::uint32_t kIntervalMs = 1500;

	//! Counts one frame ending at now (milliseconds) with its primitives and calls.
	void registerFrame(std::uint32_t now, std::uint32_t primitives, std::uint32_t drawCalls,
					   std::uint32_t drawCalls2D, std::uint32_t textureBinds);

	std::int32_t getFPS() const { return static_cast<std::int32_t>(FPS); }
	std::uint32_t getPrimitive() const { return Primitive; }
	std::uint32_t getPrimitiveAverage() const { return PrimitivesPerSecond; }
	std::uint32_t getPrimitiveTotal() const { return PrimitiveTotal; }
	std::uint32_t getDrawCalls() const { return DrawCalls; }
	std::uint32_t getDrawCalls2D() const { return DrawCalls2D; }
	std::uint32_t getTextureBinds() const { return TextureBinds; }

private:
	std::uint32_t FPS = 60;
	std::uint32_t Primitive = 0;            // of the last frame
	std::uint32_t StartTime = 0;            // of the current interval
	std::uint32_t FramesCounted = 0;        // in the interval
	std::uint32_t PrimitivesCounted = 0;    // in the interval
	std::uint32_t PrimitivesPerSecond = 0;
	std::uint32_t PrimitiveTotal = 0;
	std::uint32_t DrawCalls = 0;
	std::uint32_t DrawCalls2D = 0;
	std::uint32_t TextureBinds = 0;
};

} // namespace video
} // namespace lumora

#endif
