#ifndef KESTRANE_TESTS_GAME_SEGMENTS_SEGMENTSCENEFIXTURE_H
#define KESTRANE_TESTS_GAME_SEGMENTS_SEGMENTSCENEFIXTURE_H

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "Game/LumoraExtensions/CWorldBatchMesh.h"
#include "fixtures/TempDir.h"
#include "lumora_collada/ColladaTestDevice.h"
#include "samplepack/TownCityBatch.h"
#include "samplepack/TownCityScene.h"

struct BatchSegmentInfo;

namespace segment_scene
{
//! A flat quad of half-sizes hx, hy at height z; its triangles (0 1 2) (0 2 3) in ring order, or,
//! zigzag, corners 2 and 3 swapped with triangles (0 1 2) (2 1 3).
town_scene::SMeshData quad(float hx, float hy, float z = 0, bool zigzag = false);
//! A quad with the given four corners (x, y, z each) and triangles (0 1 2) (0 2 3).
town_scene::SMeshData quadOf(const std::vector<float>& corners);
//! A box standing on z 0.
town_scene::SMeshData box(float hx, float hy, float h);
//! The same triangles turned to face down.
town_scene::SMeshData flipped(town_scene::SMeshData mesh);

town_scene::SNode node(const std::string& name, town_scene::SMeshData mesh = {}, std::vector<town_scene::SNode> children = {},
					   float x = 0, float y = 0, float z = 0);

//! A compiled scene loaded back as the level loads a saved city: the world mesh over a device
//! with an empty data folder, its records re-linked. The level arena is emptied when it goes.
class CLoadedCity
{
public:
	CLoadedCity();
	~CLoadedCity();

	//! Compiles the scene through the game's batch mesh in that byte order and loads it.
	bool compileAndLoad(const town_scene::SNode& scene, int endian = 0);
	//! Loads container bytes (kept for the mesh's life) with the names of its segments.
	bool load(const std::string& bytes, const std::vector<std::string>& names);

	//! The segment id of the node of that name (a failure when there is none).
	std::uint32_t idOf(const std::string& name) const;
	BatchSegmentInfo* recordOf(const std::string& name);
	bool drawn(const std::string& name);

	CWorldBatchMesh& mesh() { return *Mesh; }
	const SCityBatch& compiled() const { return Compiled; }

private:
	TempDir Dir;
	ColladaDevice* Device;
	SCityBatch Compiled;
	std::string Bytes;
	boost::intrusive_ptr<CWorldBatchMesh> Mesh;
};
} // namespace segment_scene

#endif
