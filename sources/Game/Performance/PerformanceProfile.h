#ifndef GAME_PERFORMANCE_PERFORMANCEPROFILE_H
#define GAME_PERFORMANCE_PERFORMANCEPROFILE_H

#include <cstdint>

class EndianStream;

//! One performance profile: far distances, spawn and physics limits and the switches other
//! subsystems read. In the file it is packed into 40 bytes (ten switch bytes, seven int32, two
//! switch bytes); in memory the fields keep that order.
struct PerformanceProfile
{
	static constexpr int kSwitchCount = 10;
	//! Bytes of one record in the profiles file.
	static constexpr int kPackedSize = 40;
	//! The switch that lets the HUD draw its screen tint (one the rest of the game leaves alone).
	static constexpr int kScreenTintSwitch = 6;

	bool switches[kSwitchCount] = {};     // 1 collada factory and scene manager, 2 ambient sound,
	                                      // 3 character sounds, 4 stream texture pages, 5 metro,
	                                      // 6 HUD screen tint, 7 HUD 3D model, 8 characters and vehicles,
	                                      // 9 collada factory
	std::int32_t perfFarHighRes = 0;      // far distance of the high-resolution city (world units)
	std::int32_t perfFarLowRes = 0;       // far distance of the low-resolution city
	std::int32_t unusedInteger = 0;       // not read by the game
	std::int32_t physicsCatchUpMs = 0;    // most frame time added to the physics accumulator per frame
	std::int32_t carSpawnLimit = 0;       // spawn points of object type 3
	std::int32_t characterSpawnLimit = 0; // spawn points of object type 8
	std::int32_t type17SpawnLimit = 0;    // spawn points of object type 17
	bool reducedModelVariants = false;    // characters map their model ids to reduced variants
	bool highResolutionFiles = false;     // switch 11: files and textures take their "_hi" variants
	                                      // when set, their "_lo" variants when clear

	//! Reads one record field by field; missing bytes read as 0.
	void read(EndianStream& stream);
};

#endif
