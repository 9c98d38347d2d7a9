#ifndef KESTRANE_TOOLS_SAMPLEPACK_TOWNCITYBATCH_H
#define KESTRANE_TOOLS_SAMPLEPACK_TOWNCITYBATCH_H

#include <string>
#include <vector>

#include "TownCityScene.h"

//! The city scene compiled into its batch container.
struct SCityBatch
{
	//! The zip container: the batch mesh saved with endian 0, 44-byte records and streaming
	//! offsets, and its "materials.bdae" member (one batch material on the atlas page).
	std::string Bytes;
	//! The name of the node each segment came from, by segment id.
	std::vector<std::string> SegmentNames;
};

//! Builds the scene's nodes on the null driver, compiles them with the scene manager's compile
//! (cell size (0, 0, 0): no draw is cut) and saves the batch mesh. False, with a line on stderr,
//! when a step fails.
bool compileCityBatch(const town_scene::SNode& scene, SCityBatch& out);

#endif
