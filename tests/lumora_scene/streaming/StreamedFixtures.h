#ifndef KESTRANE_TESTS_LUMORA_SCENE_STREAMING_STREAMEDFIXTURES_H
#define KESTRANE_TESTS_LUMORA_SCENE_STREAMING_STREAMEDFIXTURES_H

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "fixtures/RecordingDriver.h"
#include "lumora/scene/CCameraSceneNode.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora/scene/CStreamedBatchMesh.h"
#include "lumora/scene/CStreamedBatchSceneNode.h"
#include "lumora_scene/SceneTestSupport.h"
#include "fixtures/ContainerMembers.h"

// Writer-made streamed containers and a scene to draw them in.
namespace streamedtest
{
using batchtest::Bytes;
using batchtest::Members;

//! Segments per batch, and vertices and indices per segment of batches 0 and 1.
constexpr std::uint32_t kSegmentsPerBatch = 20;
constexpr std::uint16_t kVertices[2] = {10, 4};
constexpr std::uint32_t kIndices = 6;

using batchtest::containerArchive;
using batchtest::containerMembers;

//! A driver that keeps every drawn index list and checks each index against the vertex count
//! of the streams it is drawn with.
class IndexCheckingDriver : public RecordingDriver
{
public:
	IndexCheckingDriver() : RecordingDriver({480, 320}, lumora::video::EDT_NULL, 8) {}
	bool drawImpl(const boost::intrusive_ptr<const lumora::video::CVertexStreams>& streams,
				  const lumora::video::CPrimitiveStream& primitives, lumora::video::CDriverBinding** binding) override;
	std::vector<std::vector<std::uint16_t>> DrawnIndices;
	int IndicesOutside = 0;
	bool KeepIndices = true;
};

//! A scene (driver, manager, camera) and the container of 2 batches x 20 segments: vertex v of
//! segment s is at (s, v, 0.5); batch 0's segments have 10 vertices and draw indices 0..5 of
//! them, batch 1's have 4 and draw (0 1 2 2 1 3). Both batches are solid.
struct StreamedScene
{
	StreamedScene();
	~StreamedScene();

	//! The saved container (endian 1 big, otherwise little) with its materials member.
	Bytes container(int endian);
	//! A new streamed mesh of 44-byte records loaded from archive (kept alive by the caller).
	boost::intrusive_ptr<lumora::scene::CStreamedBatchMesh> load(Bytes& archive, bool expectLoaded = true);
	//! A node over the mesh in the scene, after postCompile, culling its segments with 0.
	lumora::scene::CStreamedBatchSceneNode* node(const boost::intrusive_ptr<lumora::scene::CStreamedBatchMesh>& mesh);
	//! One registration and render of the node.
	void frame(lumora::scene::CStreamedBatchSceneNode& node);

	//! One cycle: releases, then prefetches; false when end refused it.
	static bool cycle(lumora::scene::CStreamedBatchMesh& mesh, const std::vector<std::uint32_t>& prefetch,
					  const std::vector<std::uint32_t>& release, bool threaded);
	//! Waits (yielding) until the loader is idle; false after a few seconds.
	static bool waitIdle(lumora::scene::CStreamedBatchMesh& mesh);
	//! The x and y of vertex v of a resident segment, read from its batch's vertex block.
	static std::pair<float, float> vertexOf(lumora::scene::CStreamedBatchMesh& mesh, std::uint32_t segment, std::uint32_t v);

	IndexCheckingDriver* driver;
	lumora::scene::CSceneManager* manager;
	scenetest::MaterialMaker materials;
	std::vector<boost::intrusive_ptr<lumora::video::CMaterial>> palette;
};

} // namespace streamedtest

#endif
