#ifndef KESTRANE_TESTS_GAME_EFFECTS_EFFECTSWORLD_H
#define KESTRANE_TESTS_GAME_EFFECTS_EFFECTSWORLD_H

#include <cstdint>
#include <cstring>
#include <string>

#include "../extensions/SkyTestWorld.h"
#include "fixtures/ContainerWriterFlash.h"
#include "lumora/video/IBuffer.h"

// The recording device of the sky tests with the weapons' flash and the skid marks' texture in its
// data folder.
namespace effectstest
{
struct EffectsWorld : skytest::SkyWorld
{
	EffectsWorld()
	{
		flashWritten = dir.write(flash_effects::kMuzzleFlashFile, flash_effects::muzzleFlashContainer());
		textureWritten = dir.write(flash_effects::kTrailTexture, flash_effects::trailImage());
	}
	bool flashWritten = false;
	bool textureWritten = false;
};

//! A float of a buffer's CPU copy at a byte offset.
inline float floatAt(const lumora::video::IBuffer& buffer, std::uint32_t offset)
{
	float value = 0.0f;
	std::memcpy(&value, static_cast<const std::uint8_t*>(buffer.map(lumora::video::EBRMA_CPU)) + offset, sizeof(value));
	buffer.unmap();
	return value;
}

inline std::uint8_t byteAt(const lumora::video::IBuffer& buffer, std::uint32_t offset)
{
	const std::uint8_t value = static_cast<const std::uint8_t*>(buffer.map(lumora::video::EBRMA_CPU))[offset];
	buffer.unmap();
	return value;
}
} // namespace effectstest

#endif
