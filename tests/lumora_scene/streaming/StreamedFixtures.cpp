/*
 * Writes a two-batch container in memory, loads it as a streamed mesh and sets up a scene whose
 * driver checks the indices it is given. The materials member that container appends is turned
 * back into materials by openStreamedPalette, which finds them through the file-wide pointer
 * StreamedPalette. The constructor sets that pointer and the destructor clears it, so one
 * StreamedScene can be in use at a time and meshes are loaded while it lives. After that cycle and
 * waitIdle drive the loader, frame draws, and vertexOf reads back what a cycle placed.
 */
#include "lumora_scene/streaming/StreamedFixtures.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include <gtest/gtest.h>

#include "brix/Thread.h"
#include "lumora/io/CMemoryReadFile.h"
#include "lumora/io/CMemoryWriteFile.h"
#include "lumora/io/CZipReader.h"
#include "lumora/io/CZipWriter.h"
#include "lumora/os/Timer.h"
#include "lumora_scene/batching/BatchFixtures.h"

namespace streamedtest
{
using namespace lumora;
using scene::CBatchMesh;
using scene::CStreamedBatchMesh;

namespace
{
//! The materials member names, one byte per batch, a material of the scene's palette.
std::vector<boost::intrusive_ptr<video::CMaterial>>* StreamedPalette = nullptr;
struct SStreamedPaletteSource : CBatchMesh::IMaterialSource
{
	Bytes Choice;
	boost::intrusive_ptr<video::CMaterial> constructMaterial(video::IVideoDriver*, std::uint32_t index) override
	{
		// A batch without a byte, or a byte past the palette, gives a null material. The member
		// {0, 0} gives both batches palette entry 0.
		return index < Choice.size() && Choice[index] < StreamedPalette->size() ? (*StreamedPalette)[Choice[index]] : nullptr;
	}
};
CBatchMesh::IMaterialSource* openStreamedPalette(io::IReadFile* member, collada::CColladaFactory*, collada::CRootSceneNode*)
{
	auto* source = new SStreamedPaletteSource;
	source->Choice.resize(std::size_t(member->getSize()));
	if (!source->Choice.empty())
		member->read(source->Choice.data(), unsigned(source->Choice.size()));
	return source;
}
} // namespace

bool IndexCheckingDriver::drawImpl(const boost::intrusive_ptr<const video::CVertexStreams>& streams,
								   const video::CPrimitiveStream& primitives, video::CDriverBinding** binding)
{
	// Zero-filled, so a draw without index data is checked as if its indices were all 0.
	std::vector<std::uint16_t> indices(primitives.IndexCount);
	if (primitives.IndexBuffer && primitives.IndexBuffer->getData() != nullptr && !indices.empty())
		std::memcpy(indices.data(), static_cast<const std::uint8_t*>(primitives.IndexBuffer->getData()) + primitives.IndexOffset,
					2 * indices.size());
	// Without streams the count is 0, and each index is then counted as outside.
	const std::uint32_t vertices = streams ? streams->getVertexCount() : 0;
	const video::SVertexStream* first = streams && streams->begin() != streams->end() ? streams->begin() : nullptr;
	const std::uint64_t bytes = first != nullptr && first->Buffer ? first->Buffer->getSize() : 0;
	// An index must be below the vertex count and its whole vertex must fit the first stream's
	// buffer: index 45 at stride 12 needs 46 * 12 = 552 bytes.
	for (std::uint16_t i : indices)
		if (i >= vertices || std::uint64_t(i + 1) * (first != nullptr ? first->Stride : 0) > bytes)
			++IndicesOutside;
	// The list is moved away here, so the check has to come first. Long runs turn KeepIndices off
	// to save the memory.
	if (KeepIndices)
		DrawnIndices.push_back(std::move(indices));
	return RecordingDriver::drawImpl(streams, primitives, binding);
}

StreamedScene::StreamedScene()
	: driver(new IndexCheckingDriver), manager(new scene::CSceneManager(driver, nullptr, nullptr, nullptr, nullptr)),
	  materials(driver)
{
	palette = {materials.make("stone", 4, false)};
	StreamedPalette = &palette;
	CBatchMesh::setMaterialSourceOpener(openStreamedPalette);
	manager->drawAll();
	auto* camera = new scene::CCameraSceneNode(-1, {0, 0, -50}, {0, 0, 0});
	manager->getRootSceneNode()->addChild(camera);
	camera->drop();
	manager->setActiveCamera(camera);
	camera->onRegisterSceneNode();
}

StreamedScene::~StreamedScene()
{
	// The opener goes first, so no later load can reach the palette, and the palette lets go of
	// its materials before the driver is dropped.
	CBatchMesh::setMaterialSourceOpener(nullptr);
	StreamedPalette = nullptr;
	palette.clear();
	manager->drop();
	driver->drop();
}

Bytes StreamedScene::container(int endian)
{
	boost::intrusive_ptr<CBatchMesh> mesh = new CBatchMesh();
	for (std::uint32_t b = 0; b < 2; ++b)
	{
		mesh->addBatch();
		std::vector<float> xyz;
		std::vector<std::uint16_t> indices;
		for (std::uint32_t k = 0; k < kSegmentsPerBatch; ++k)
		{
			// Numbers run on across batches, so batch 1 holds 20 to 39; the number also becomes
			// the x of the segment's vertices.
			const std::uint32_t id = mesh->addSegment(kVertices[b], kIndices, 0);
			// Indices count from the start of the batch: segment 3 of batch 0 starts at 30 and
			// draws 30 to 35.
			const std::uint16_t start = static_cast<std::uint16_t>(k * kVertices[b]);
			for (std::uint32_t v = 0; v < kVertices[b]; ++v)
				xyz.insert(xyz.end(), {float(id), float(v), 0.5f});
			for (std::uint16_t i : b == 0 ? std::vector<std::uint16_t>{0, 1, 2, 3, 4, 5} : std::vector<std::uint16_t>{0, 1, 2, 2, 1, 3})
				indices.push_back(static_cast<std::uint16_t>(start + i));
		}
		mesh->setBuffer(b, batchtest::positionsBuffer(*driver, xyz, indices), palette[0]);
	}
	io::CMemoryWriteFile file(256);
	EXPECT_TRUE(mesh->save(&file, driver, endian, true, true));
	// The saved archive is taken apart so that the materials member, one byte per batch, can be
	// added.
	Members members = containerMembers(Bytes(file.getBuffer(), file.getBuffer() + file.getBufferSize()));
	members.emplace_back("materials.bdae", Bytes{0, 0});
	return containerArchive(members);
}

boost::intrusive_ptr<CStreamedBatchMesh> StreamedScene::load(Bytes& archive, bool expectLoaded)
{
	boost::intrusive_ptr<CStreamedBatchMesh> mesh = new CStreamedBatchMesh(44, 3145728, 4, 524288, 2);
	io::CMemoryReadFile file(archive.data(), int(archive.size()), "city.bdae", false);
	EXPECT_EQ(mesh->load(&file, driver, nullptr, nullptr, nullptr), expectLoaded);
	// Returned after a failed load too, so tests can check that it stayed empty.
	return mesh;
}

scene::CStreamedBatchSceneNode* StreamedScene::node(const boost::intrusive_ptr<CStreamedBatchMesh>& mesh)
{
	auto* node = new scene::CStreamedBatchSceneNode(-1, mesh);
	manager->getRootSceneNode()->addChild(node);
	// Gives back the reference from new; the root node holds the child, and the returned pointer
	// is borrowed from it.
	node->drop();
	node->SegmentCulling = 0;
	node->postCompile();
	return node;
}

void StreamedScene::frame(scene::CStreamedBatchSceneNode& node)
{
	++os::Timer::TickCount;
	node.onRegisterSceneNode();
	node.render(nullptr);
}

bool StreamedScene::cycle(CStreamedBatchMesh& mesh, const std::vector<std::uint32_t>& prefetch,
						  const std::vector<std::uint32_t>& release, bool threaded)
{
	std::uint32_t c1 = 0, c2 = 0;
	mesh.begin(c1, c2);
	// Releases go first, so a segment in both lists ends up resident.
	for (std::uint32_t s : release)
		mesh.release(reinterpret_cast<void*>(std::uintptr_t(s)));
	for (std::uint32_t s : prefetch)
		mesh.prefetch(reinterpret_cast<void*>(std::uintptr_t(s)));
	return mesh.end(0, c1, c2, threaded, nullptr, nullptr, nullptr, nullptr);
}

bool StreamedScene::waitIdle(CStreamedBatchMesh& mesh)
{
	const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
	while (!mesh.tryLoaderIdle())
	{
		if (std::chrono::steady_clock::now() > until)
			return false;
		// Lets the worker run while this thread polls.
		brix::Thread::Yield();
	}
	return true;
}

std::pair<float, float> StreamedScene::vertexOf(CStreamedBatchMesh& mesh, std::uint32_t segment, std::uint32_t v)
{
	const auto* e = mesh.getSegmentStream(segment);
	// No segment has a negative x, so {-1, -1} cannot be taken for real data.
	if (e == nullptr || e->VertexAlloc == nullptr)
		return {-1, -1};
	const auto& block = mesh.getBatchStreams()[mesh.getSegmentTable()[segment].BatchIndex].VertexBlock;
	float xy[2];
	// A vertex is 12 bytes, of which x and y are the first 8. Vertex 9 of a segment placed at byte
	// 120 is read at 120 + 108 = 228.
	std::memcpy(xy, block.Data + e->VertexAlloc->Offset + 12 * v, 8);
	return {xy[0], xy[1]};
}

} // namespace streamedtest
