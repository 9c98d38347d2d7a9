// The scene compile's cutting, each beside plain code doing comparable work in the same run:
// - compiling a 200,000-triangle scene uncut, by grid cells and by k-d clusters, with the peak of
//   heap bytes the compile holds, beside a plain copy of the same vertices and indices into one
//   buffer (aim: uncut at most 3x the copy);
// - k-d clustering of 100,000 triangles beside grid clustering of the same triangles into about as
//   many clusters (aim: at most 10x);
// - copyVertex of whole records and of packed streams beside memcpy of the same bytes (aim: whole
//   records within 1.5x).

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <random>
#include <vector>

#include "lumora/scene/CBatchSceneNode.h"
#include "lumora/scene/CMesh.h"
#include "lumora/scene/CMeshSceneNode.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora/video/CBatchDriver.h"
#include "lumora/video/CMaterialRendererManager.h"
#include "lumora/video/CNullDriver.h"
#include "lumora/video/CNullShader.h"
#include "lumora/video/DrawClustering.h"
#include "lumora/video/IBatchBaker.h"

#include "BenchRatio.h"

// Heap bytes in use and their peak: every block of the program passes through these.
extern "C" void* __libc_malloc(std::size_t size);
// These are glibc's own entry points. The replacements below must forward to them, because calling
// malloc from inside malloc would recurse without end.
extern "C" void* __libc_calloc(std::size_t count, std::size_t size);
extern "C" void* __libc_realloc(void* block, std::size_t size);
extern "C" void __libc_free(void* block);

namespace
{
// Both counters are atomic because any thread may allocate, and they are constant-initialized, so
// allocations made before main's static constructors run already find them valid.
std::atomic<std::int64_t> gHeapBytes{0};
// Only ever raised by noteHeapGrowth. BM_CompileScene sets it back to the current level before
// each compile.
std::atomic<std::int64_t> gHeapPeak{0};

// Counts the usable size of a block rather than the requested one, because free is given no size
// and must be able to subtract the same number later.
void noteHeapGrowth(void* block)
{
	if (block == nullptr)
		return;
	// fetch_add returns the level before the addition, so the size is added once more to get the
	// level after it.
	const std::int64_t now = gHeapBytes.fetch_add(static_cast<std::int64_t>(malloc_usable_size(block))) +
							 static_cast<std::int64_t>(malloc_usable_size(block));
	std::int64_t peak = gHeapPeak.load();
	// A failed exchange reloads peak with the value another thread stored. The loop ends when this
	// level is stored or a level at least as high is already there.
	while (now > peak && !gHeapPeak.compare_exchange_weak(peak, now))
	{
	}
}
// Must run while the block is still allocated, since its usable size cannot be read after it is
// freed.
void noteHeapRelease(void* block)
{
	if (block != nullptr)
		gHeapBytes.fetch_sub(static_cast<std::int64_t>(malloc_usable_size(block)));
}
} // namespace

// Defining malloc in the program replaces the C library's one, so blocks taken with operator new,
// which calls malloc, are counted too.
extern "C" void* malloc(std::size_t size)
{
	void* block = __libc_malloc(size);
	noteHeapGrowth(block);
	return block;
}
extern "C" void* calloc(std::size_t count, std::size_t size)
{
	void* block = __libc_calloc(count, size);
	noteHeapGrowth(block);
	return block;
}
extern "C" void* realloc(void* old, std::size_t size)
{
	// The old size has to be taken off before the call, which may move or free the block. A moved
	// block's old and new copies are therefore not counted together.
	noteHeapRelease(old);
	void* block = __libc_realloc(old, size);
	noteHeapGrowth(block);
	return block;
}
extern "C" void free(void* block)
{
	noteHeapRelease(block);
	__libc_free(block);
}

namespace
{
using namespace lumora;
using Clock = std::chrono::steady_clock;

//! A null shader that reads positions, so its batches have a layout.
class PositionsShader : public video::CNullShader
{
public:
	PositionsShader(video::IVideoDriver* driver, unsigned short id) : CNullShader(id, "positions", driver)
	{
		Attribute.Name = core::SSharedString("Position");
		Attribute.Type = video::EVA_POSITION;
		// The base is pointed at a member of this object instead of a heap array.
		VertexAttributes = &Attribute;
		VertexAttributeCount = 1;
	}
	// The base destructor runs after Attribute is gone, so the pointer to it is cleared first.
	~PositionsShader() override { VertexAttributes = nullptr; }

private:
	video::SShaderVertexAttributeDef Attribute;
};

//! 20 ground meshes of 100 x 50 quads with shared corners: 200,000 triangles, 103,020 vertices.
struct SCompileScene
{
	// Each mesh has 101 * 51 = 5151 corners and 100 * 50 * 2 = 10,000 triangles, so its corner
	// numbers fit 16-bit indices.
	static constexpr std::uint32_t kMeshes = 20;
	static constexpr std::uint32_t kCols = 100;
	static constexpr std::uint32_t kRows = 50;

	SCompileScene() : driver(static_cast<IDevice*>(nullptr))
	{
		manager = new scene::CSceneManager(&driver, nullptr, nullptr, nullptr, nullptr);
		video::CMaterialRendererManager& renderers = *driver.getMaterialRendererManager();
		renderers.beginMaterialRenderer("ground", true);
		renderers.beginTechnique("t", true);
		renderers.addRenderPass(new PositionsShader(&driver, 5), video::detail::renderpass::SRenderState());
		renderers.endTechnique(true, 0);
		material = video::CMaterial::allocate(renderers.getMaterialRenderer(renderers.endMaterialRenderer()), "ground");
		root = new scene::CMeshSceneNode(nullptr);
		manager->getRootSceneNode()->addChild(root);
		// Gives up the creating reference. The raw root pointer is used from here on and relies on
		// the scene graph to keep the node alive.
		root->drop();
		for (std::uint32_t m = 0; m < kMeshes; ++m)
		{
			std::vector<float> xyz;
			std::vector<std::uint16_t> indices;
			// Both loops include their upper bound, because a row of 100 quads has 101 corners.
			// The height runs unevenly from 0 to 4, so the ground is not flat.
			for (std::uint32_t j = 0; j <= kRows; ++j)
				for (std::uint32_t i = 0; i <= kCols; ++i)
					xyz.insert(xyz.end(), {float(i) * 10.0f, float(j) * 10.0f, float((i * 7 + j * 3) % 5)});
			for (std::uint32_t j = 0; j < kRows; ++j)
				for (std::uint32_t i = 0; i < kCols; ++i)
				{
					// a is a quad's first corner and c the one a row further. For j = 1, i = 2
					// they are 103 and 204, giving triangles 103, 104, 204 and 204, 104, 205. The
					// last quad ends at index 5150, the last of the 5151 corners.
					const auto a = static_cast<std::uint16_t>(j * (kCols + 1) + i);
					const auto c = static_cast<std::uint16_t>(a + kCols + 1);
					indices.insert(indices.end(), {a, static_cast<std::uint16_t>(a + 1), c, c,
												   static_cast<std::uint16_t>(a + 1), static_cast<std::uint16_t>(c + 1)});
				}
			// The totals size the buffer of plainCopy: 61,812 vertex bytes and 60,000 index bytes
			// per mesh, 2,436,240 bytes for all 20.
			vertexBytes += xyz.size() * 4;
			indexBytes += indices.size() * 2;
			// The vectors end with this turn of the loop, so the bytes move to arrays that outlive
			// it.
			auto* vertexData = new std::uint8_t[xyz.size() * 4];
			std::memcpy(vertexData, xyz.data(), xyz.size() * 4);
			auto* indexData = new std::uint8_t[indices.size() * 2];
			std::memcpy(indexData, indices.data(), indices.size() * 2);
			auto streams = video::CVertexStreams::allocate(1u << video::EVA_POSITION);
			video::SVertexStream& p = *streams->getStream(video::EVA_POSITION);
			p.Buffer = driver.createBuffer(video::EBT_VERTEX, video::EBU_CLIENT, unsigned(xyz.size() * 4), vertexData, true);
			// Three floats of 4 bytes, tightly packed, make the stride of 12.
			p.ValueType = video::EVAVT_FLOAT, p.ComponentCount = 3, p.Stride = 12;
			streams->setVertexCount(static_cast<std::uint32_t>(xyz.size() / 3));
			streams->updateStates(false);
			video::CPrimitiveStream primitives(
				driver.createBuffer(video::EBT_INDEX, video::EBU_CLIENT, unsigned(indices.size() * 2), indexData, true), 0,
				static_cast<std::uint32_t>(indices.size()), 0, streams->getVertexCount(), video::EIT_16BIT,
				video::EPT_TRIANGLES);
			// Keeps the very buffers the mesh uses, so plainCopy reads the same bytes as the
			// compile.
			sources.push_back({streams, primitives});
			boost::intrusive_ptr<scene::CMesh> mesh = new scene::CMesh();
			mesh->addMeshBuffer(new scene::CMeshBuffer(streams, primitives), material, nullptr);
			mesh->recalculateBoundingBox();
			// A mesh is 500 units deep, so steps of 600 leave a gap of 100 between neighbours. As
			// 600 is a multiple of the 100-unit cell, each mesh lies on the grid in the same way.
			auto* node = new scene::CMeshSceneNode(mesh, -1, {0, float(m) * 600.0f, 0});
			root->addChild(node);
			node->drop();
		}
	}
	// The body runs before any member is destroyed, so the manager and the bakers go while the
	// driver still exists.
	~SCompileScene()
	{
		manager->drop();
		video::releaseAllBatchBakers();
	}

	//! The plain reference: every vertex and index byte copied into one buffer.
	void plainCopy(std::vector<std::uint8_t>& into) const
	{
		// BM_CompileScene hands in an emptied vector each time, so the reference also pays for
		// taking and filling fresh memory, inside its timed part.
		into.resize(vertexBytes + indexBytes);
		std::uint8_t* at = into.data();
		for (const auto& [streams, primitives] : sources)
		{
			// Taking the first stream alone is enough, since each source holds only positions.
			const video::IBuffer& v = *streams->begin()->Buffer;
			std::memcpy(at, v.getData(), v.getSize());
			at += v.getSize();
			std::memcpy(at, primitives.IndexBuffer->getData(), primitives.IndexBuffer->getSize());
			at += primitives.IndexBuffer->getSize();
		}
	}

	// Declared first and so destroyed last, after the material and the source buffers made through
	// it.
	video::CNullDriver driver;
	scene::CSceneManager* manager = nullptr;
	scene::ISceneNode* root = nullptr;
	boost::intrusive_ptr<video::CMaterial> material;
	std::vector<std::pair<boost::intrusive_ptr<video::CVertexStreams>, video::CPrimitiveStream>> sources;
	std::size_t vertexBytes = 0;
	std::size_t indexBytes = 0;
};

// Arg 0 uncut, 1 grid cells of 100 (about 200 triangles a cell), 2 k-d clusters of 200 triangles.
void BM_CompileScene(benchmark::State& state)
{
	SCompileScene scene;
	std::vector<std::uint8_t> copy;
	double engineNs = 0, plainNs = 0;
	std::int64_t peak = 0;
	std::uint32_t segments = 0;
	for (auto _ : state)
	{
		// The peak is lowered to the current level, so that the later difference holds only what
		// the compile adds and not the scene itself.
		const std::int64_t before = gHeapBytes.load();
		gHeapPeak.store(before);
		const Clock::time_point t0 = Clock::now();
		scene::CBatchSceneNode* node = nullptr;
		// The type of the last argument picks the overload: an unsigned number for clusters, a
		// vector for cells. 200 triangles have 600 corners of 12 bytes each, which gives the 7200
		// passed here.
		if (state.range(0) == 2)
			node = scene.manager->compile(scene.root, nullptr, false, nullptr, nullptr, 600u * 12u);
		else
		{
			const float cell = state.range(0) == 1 ? 100.0f : 0.0f;
			node = scene.manager->compile(scene.root, nullptr, false, nullptr, nullptr,
										  core::vector3d<float>(cell, cell, cell));
		}
		const Clock::time_point t1 = Clock::now();
		// Read before the plain copy allocates, which could otherwise raise the peak. The highest
		// of all iterations is kept.
		peak = std::max(peak, gHeapPeak.load() - before);
		segments = node->getBatchMesh()->getSegmentCount();
		benchmark::DoNotOptimize(node);
		// Dropped between t1 and t2, so freeing the result is charged to neither side and its
		// memory is not in the next baseline.
		node->drop();
		const Clock::time_point t2 = Clock::now();
		scene.plainCopy(copy);
		benchmark::DoNotOptimize(copy.data());
		const Clock::time_point t3 = Clock::now();
		// Gives the memory back outside the timing, so the next copy starts from an empty vector
		// again.
		copy.clear();
		copy.shrink_to_fit();
		engineNs += elapsedNs(t0, t1);
		plainNs += elapsedNs(t2, t3);
	}
	reportRatio(state, engineNs, plainNs, 200000.0, "triangles");
	state.counters["peak_heap_mb"] = double(peak) / (1024.0 * 1024.0);
	state.counters["source_mb"] = double(scene.vertexBytes + scene.indexBytes) / (1024.0 * 1024.0);
	state.counters["segments"] = segments;
}
BENCHMARK(BM_CompileScene)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

//! 100,000 small random triangles over a 1000 x 1000 square.
std::vector<core::SKdElement> randomTriangles(core::aabbox3d<float>& bounds)
{
	// The fixed seed gives the same triangles on each run, so timings of different runs can be
	// compared.
	std::mt19937 random(11);
	std::uniform_real_distribution<float> spread(0.0f, 1000.0f);
	std::uniform_real_distribution<float> size(0.5f, 3.0f);
	std::vector<core::SKdElement> elements(100000);
	// Starting from a point at the origin does no harm to the bounds, because no coordinate drawn
	// below is negative.
	bounds = core::aabbox3d<float>(0, 0, 0, 0, 0, 0);
	for (std::uint32_t i = 0; i < elements.size(); ++i)
	{
		const float x = spread(random), y = spread(random), s = size(random);
		// The element carries its own index and a box with all three sides s, at most 3 units
		// high.
		elements[i] = core::SKdElement{i, core::aabbox3d<float>(x, y, 0, x + s, y + s, s)};
		bounds.addInternalBox(elements[i].Box);
	}
	return elements;
}

void BM_KdClusteringBesideGrid(benchmark::State& state)
{
	core::aabbox3d<float> bounds;
	const std::vector<core::SKdElement> elements = randomTriangles(bounds);
	double engineNs = 0, plainNs = 0;
	std::size_t kdClusters = 0, gridClusters = 0;
	for (auto _ : state)
	{
		// New cluster lists in each iteration, so neither method finds results of the last one.
		video::DrawClusters kd, grid;
		const Clock::time_point t0 = Clock::now();
		video::kdTreeClustering(kd, elements, 300, bounds); // 101 triangles a cluster
		const Clock::time_point t1 = Clock::now();
		// 31.6 units a side: about 1000 cells, as many clusters as the k-d method makes.
		video::spatialGridClustering(grid, elements, {31.6f, 31.6f, 1000.0f});
		const Clock::time_point t2 = Clock::now();
		// Both counts are reported to show that the methods made a similar number of clusters.
		// 1000 / 31.6 gives about 32 cells a side, and a cell height of 1000 leaves one layer.
		kdClusters = kd.size();
		gridClusters = grid.size();
		engineNs += elapsedNs(t0, t1);
		plainNs += elapsedNs(t1, t2);
	}
	reportRatio(state, engineNs, plainNs, double(elements.size()), "triangles");
	state.counters["kd_clusters"] = double(kdClusters);
	state.counters["grid_clusters"] = double(gridClusters);
}
BENCHMARK(BM_KdClusteringBesideGrid)->Unit(benchmark::kMillisecond);

//! 65,535 vertices of position, texture coordinate and normal: interleaved (stride 32) or in
//! three buffers.
struct SCopySource
{
	// The highest vertex number is 65,534, so the 16-bit entries of order can hold them all.
	static constexpr std::uint32_t kVertices = 65535;

	explicit SCopySource(bool interleaved) : driver(static_cast<IDevice*>(nullptr))
	{
		streams = video::CVertexStreams::allocate((1u << video::EVA_POSITION) | (1u << video::EVA_TEXCOORD0) |
												  (1u << video::EVA_NORMAL));
		// Bytes and float counts per attribute, matched to the streams by position: the loop below
		// relies on the streams coming as position, texture coordinate, normal.
		const std::uint16_t sizes[] = {12, 8, 12};
		const std::uint16_t components[] = {3, 2, 3};
		boost::intrusive_ptr<video::IBuffer> shared;
		if (interleaved)
			shared = buffer(32 * kVertices);
		// Grows to 0, 12 and 20 for the three attributes and ends at 32, the interleaved stride.
		// Separate buffers ignore it and start at 0.
		std::uint32_t offset = 0;
		int k = 0;
		for (video::SVertexStream& s : *streams)
		{
			s.Buffer = interleaved ? shared : buffer(sizes[k] * kVertices);
			s.Offset = interleaved ? offset : 0;
			s.Stride = interleaved ? 32 : sizes[k];
			s.ValueType = video::EVAVT_FLOAT;
			s.ComponentCount = components[k];
			offset += sizes[k];
			++k;
		}
		streams->setVertexCount(kVertices);
		streams->updateStates(false);
		order.resize(kVertices);
		for (std::uint32_t v = 0; v < kVertices; ++v)
			order[v] = static_cast<std::uint16_t>(v);
		// A shuffled order makes the reads jump about in memory, and the fixed seed keeps the
		// jumps the same for both modes.
		std::shuffle(order.begin(), order.end(), std::mt19937(3));
	}
	// Writing each byte also brings the memory in before the timing starts. The pattern itself is
	// not checked anywhere.
	boost::intrusive_ptr<video::IBuffer> buffer(std::uint32_t bytes)
	{
		auto* data = new std::uint8_t[bytes];
		for (std::uint32_t i = 0; i < bytes; ++i)
			data[i] = static_cast<std::uint8_t>(i * 31);
		return driver.createBuffer(video::EBT_VERTEX, video::EBU_CLIENT, bytes, data, true);
	}

	// Declared before the streams, so it is ready when buffer() uses it and is destroyed after
	// them.
	video::CNullDriver driver;
	boost::intrusive_ptr<video::CVertexStreams> streams;
	std::vector<std::uint16_t> order; // the vertices in the order a cluster meets them
};

// Arg 1 whole records from the interleaved buffer, 0 packed from three buffers; the reference
// copies the same 32 bytes a vertex in the same order with memcpy.
void BM_CopyVertex(benchmark::State& state)
{
	const bool whole = state.range(0) != 0;
	SCopySource source(whole);
	const boost::intrusive_ptr<const video::CVertexStreams> src = source.streams;
	const boost::intrusive_ptr<video::CVertexStreams> dst;
	std::vector<std::uint8_t> out(32u * SCopySource::kVertices);
	std::vector<std::uint8_t> plain(out.size());
	// The reference reads from a block of its own, filled with one value. Only the time is
	// compared, never the copied bytes.
	const std::vector<std::uint8_t> block(out.size(), 7);
	// Start of the first stream's buffer: the whole interleaved data for Arg 1, but only the
	// positions for Arg 0.
	const auto* record = static_cast<const unsigned char*>(source.streams->begin()->Buffer->getData());
	double engineNs = 0, plainNs = 0;
	for (auto _ : state)
	{
		const Clock::time_point t0 = Clock::now();
		// This loop never moves the pointer itself, unlike the one with memcpy below, so stepping
		// to the next record is left to copyVertex.
		unsigned char* at = out.data();
		for (std::uint16_t v : source.order)
			video::copyVertex(v, src, dst, record, at, whole);
		benchmark::DoNotOptimize(out.data());
		const Clock::time_point t1 = Clock::now();
		std::uint8_t* to = plain.data();
		for (std::uint16_t v : source.order)
		{
			// Vertex 3, for example, is read from byte 96. Source positions jump while the output
			// grows in order, as in the loop above.
			std::memcpy(to, block.data() + std::size_t(v) * 32, 32);
			to += 32;
		}
		benchmark::DoNotOptimize(plain.data());
		const Clock::time_point t2 = Clock::now();
		engineNs += elapsedNs(t0, t1);
		plainNs += elapsedNs(t1, t2);
	}
	reportRatio(state, engineNs, plainNs, double(SCopySource::kVertices), "vertices");
}
BENCHMARK(BM_CopyVertex)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
