#ifndef KESTRANE_TOOLS_SAMPLEPACK_TOWNCITYBATCH_H
#define KESTRANE_TOOLS_SAMPLEPACK_TOWNCITYBATCH_H

#include <string>
#include <vector>

#include "TownCityScene.h"

//! The city scene compiled into its batch container.
struct SCityBatch
{
	//! The zip container: the game's batch mesh saved with endian 0, 48-byte records each followed
	//! by its segment's game record, and streaming offsets, and its "materials.bdae" member (one
	//! batch material on the atlas page).
	std::string Bytes;
	//! The name of the node each segment came from, by segment id.
	std::vector<std::string> SegmentNames;
};

//! Builds the scene's nodes on the null driver, compiles them with the scene manager's compile
//! (cell size (0, 0, 0): no draw is cut) into the game's batch mesh with the game's segment
//! callback, links the lamps to their lights and saves the batch mesh. False, with a line on stderr,
//! when a step fails.
//! endian is the container's byte order (1 big-endian); the pack's is 0.
bool compileCityBatch(const town_scene::SNode& scene, SCityBatch& out, int endian = 0);

#endif
