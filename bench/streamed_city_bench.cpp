// The streamed city's hot paths, each beside plain code doing the same work in the same run:
// - the streamed mesh's loader along a scripted path over a writer-made container of about 30 MB
//   on disk (a window of segments moving along the city), inline (argument 0) and on its worker
//   (1), beside plain reads of the same byte ranges from the same file; with the longest wait of a
//   render thread for the render lock and the bytes garbageCollect moved, against the bytes a free
//   per release would have moved;
// - the grid node's registration over 20,000 segments with a tenth in view, beside the plain
//   batch node's over the same city.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

#include "fixtures/TempDir.h"
#include "lumora/io/CMemoryReadFile.h"
#include "lumora/io/CMemoryWriteFile.h"
#include "lumora/io/CZipReader.h"
#include "lumora/io/CZipWriter.h"
#include "lumora/io/IReadFile.h"
#include "lumora/os/Printer.h"
#include "lumora/os/Timer.h"
#include "lumora/scene/CBatchGridSceneNode.h"
#include "lumora/scene/CCameraSceneNode.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora/scene/CStreamedBatchMesh.h"
#include "lumora/video/CMaterialRendererManager.h"
#include "lumora/video/CNullDriver.h"
#include "lumora/video/CNullShader.h"

#include "BenchRatio.h"

namespace
{
using namespace lumora;
using Clock = std::chrono::steady_clock;

boost::intrusive_ptr<video::CMaterial> makeCityMaterial(video::IVideoDriver& driver)
{
	video::CMaterialRendererManager& manager = *driver.getMaterialRendererManager();
	boost::intrusive_ptr<const video::IShader> shader = new video::CNullShader(3, "city", &driver);
	manager.beginMaterialRenderer("city", true);
	manager.beginTechnique("t", true);
	manager.addRenderPass(shader, video::detail::renderpass::SRenderState());
	manager.endTechnique(true, 0);
	return video::CMaterial::allocate(manager.getMaterialRenderer(manager.endMaterialRenderer()));
}

boost::intrusive_ptr<video::CMaterial>* BenchMaterial = nullptr;
struct SBenchMaterials : scene::CBatchMesh::IMaterialSource
{
	boost::intrusive_ptr<video::CMaterial> constructMaterial(video::IVideoDriver*, std::uint32_t) override { return *BenchMaterial; }
};
scene::CBatchMesh::IMaterialSource* openBenchMaterials(io::IReadFile*, collada::CColladaFactory*, collada::CRootSceneNode*)
{
	return new SBenchMaterials;
}

//! A mesh of squares of 4 vertices (x, y, 0) scattered over 4000 x 4000, batch by batch.
boost::intrusive_ptr<scene::CBatchMesh> scatteredCity(video::IVideoDriver& driver, const boost::intrusive_ptr<video::CMaterial>& material,
													  int batches, int segmentsPerBatch, int verticesPerSegment)
{
	boost::intrusive_ptr<scene::CBatchMesh> mesh = new scene::CBatchMesh();
	std::mt19937 random(11);
	std::uniform_real_distribution<float> spread(0.0f, 4000.0f);
	for (int b = 0; b < batches; ++b)
	{
		mesh->addBatch();
		std::vector<float> xyz;
		std::vector<std::uint16_t> indices;
		for (int k = 0; k < segmentsPerBatch; ++k)
		{
			const std::uint32_t id = mesh->addSegment(static_cast<std::uint16_t>(verticesPerSegment), 6, 0);
			const float x = spread(random), y = spread(random);
			for (int v = 0; v < verticesPerSegment; ++v)
				xyz.insert(xyz.end(), {x + float(v % 2) * 8, y + float((v / 2) % 2) * 8, 0.0f});
			const std::uint16_t base = static_cast<std::uint16_t>(k * verticesPerSegment);
			for (std::uint16_t i : {0, 1, 2, 2, 1, 3})
				indices.push_back(static_cast<std::uint16_t>(base + i));
			scene::CBatchMesh::SSegment& s = *mesh->getSegmentAt(id);
			s.Box = scene::CBatchMesh::takeBox();
			s.OwnsBox = 1;
			*s.Box = core::aabbox3d<float>({x, y, 0}, {x + 8, y + 8, 4});
		}
		auto streams = video::CVertexStreams::allocate(1u << video::EVA_POSITION);
		video::SVertexStream& p = *streams->getStream(video::EVA_POSITION);
		auto* vertexData = new float[xyz.size()];
		std::memcpy(vertexData, xyz.data(), xyz.size() * 4);
		p.Buffer = driver.createBuffer(video::EBT_VERTEX, video::EBU_CLIENT, unsigned(xyz.size() * 4), vertexData, true);
		p.ValueType = video::EVAVT_FLOAT, p.ComponentCount = 3, p.Stride = 12;
		streams->setVertexCount(unsigned(xyz.size() / 3));
		auto* indexData = new std::uint16_t[indices.size()];
		std::memcpy(indexData, indices.data(), indices.size() * 2);
		video::CPrimitiveStream ps(driver.createBuffer(video::EBT_INDEX, video::EBU_CLIENT, unsigned(indices.size() * 2), indexData, true),
								   0, unsigned(indices.size()), 0, streams->getVertexCount(), video::EIT_16BIT, video::EPT_TRIANGLES);
		mesh->setBuffer(b, new scene::CMeshBuffer(streams, ps), material);
	}
	mesh->updateBoundingBox();
	mesh->setBoundingBox(core::aabbox3d<float>({0, 0, 0}, {4008, 4008, 4}));
	return mesh;
}

//! The mesh saved with streaming offsets and a materials member, as a file at path.
void writeStreamedCity(const std::string& path, video::IVideoDriver& driver, const boost::intrusive_ptr<scene::CBatchMesh>& mesh)
{
	io::CMemoryWriteFile saved(32u << 20);
	mesh->save(&saved, &driver, 0, true, true);
	io::CMemoryReadFile in(const_cast<void*>(static_cast<const void*>(saved.getBuffer())), int(saved.getBufferSize()), "saved", false);
	io::CZipReader zip(&in, false, false);
	io::CMemoryWriteFile out(32u << 20);
	{
		io::CZipWriter writer(&out);
		for (const char* name : {"header.bin", "segments_table.bin", "segment_streaming_info.bin", "batch_info.bin",
								 "segments_info.bin", "batch_data.bin"})
		{
			io::IReadFile* member = zip.openFile(name);
			std::vector<std::uint8_t> bytes(member != nullptr ? std::size_t(member->getSize()) : 0);
			if (member != nullptr)
			{
				if (!bytes.empty())
					member->read(bytes.data(), unsigned(bytes.size()));
				member->drop();
			}
			writer.addNewFile(name, bytes.data(), unsigned(bytes.size()));
		}
		const std::uint8_t materials[1] = {0};
		writer.addNewFile("materials.bdae", materials, 1);
		writer.close();
	}
	std::FILE* f = std::fopen(path.c_str(), "wb");
	if (f != nullptr)
	{
		std::fwrite(out.getBuffer(), 1, out.getBufferSize(), f);
		std::fclose(f);
	}
}

//! A scene manager that keeps no render lists: the registration alone is measured.
class CRegistrationOnlyManager : public scene::CSceneManager
{
public:
	using CSceneManager::CSceneManager;
	bool registerNodeForRendering(scene::ISceneNode*, const boost::intrusive_ptr<video::CMaterial>&, void*,
								  scene::E_SCENE_NODE_RENDER_PASS, const core::vector3d<float>*, std::int32_t) override
	{
		return true;
	}
};

//! Bytes a free per release would move: the same allocations, released one by one.
struct SFreeEachShadow
{
	core::CContiguousBlockAllocator Allocator{0, 0};
	std::vector<core::CContiguousBlockAllocator::CBlock> Blocks;
	std::vector<core::CContiguousBlockAllocator::CAlloc*> Allocs;
	~SFreeEachShadow()
	{
		for (auto& block : Blocks)
			while (block.First != nullptr)
				Allocator.free(block.First);
	}
};

void BM_StreamedLoaderPath(benchmark::State& state)
{
	os::Printer::setLogLevel(ELL_ERROR);
	const bool threaded = state.range(0) != 0; // on the worker, or inline on this thread
	video::CNullDriver driver(static_cast<IDevice*>(nullptr));
	boost::intrusive_ptr<video::CMaterial> material = makeCityMaterial(driver);
	BenchMaterial = &material;
	scene::CBatchMesh::setMaterialSourceOpener(openBenchMaterials);
	// 40 batches of 100 segments of 600 vertices: about 29 MB of vertices and 2 MB of the rest.
	constexpr int kBatches = 40, kPerBatch = 100, kVertices = 600;
	TempDir dir;
	const std::string path = dir.file("city.bdae");
	writeStreamedCity(path, driver, scatteredCity(driver, material, kBatches, kPerBatch, kVertices));
	const int fd = ::open(path.c_str(), O_RDONLY);
	double engineNs = 0, plainNs = 0, longestWaitNs = 0;
	std::uint64_t bytesLoaded = 0, collectMoved = 0, freeMoved = 0, cycles = 0;
	for (auto _ : state)
	{
		io::IReadFile* file = io::createReadFile(path.c_str());
		boost::intrusive_ptr<scene::CStreamedBatchMesh> mesh = new scene::CStreamedBatchMesh(44, 3145728, 4, 524288, 2);
		if (!mesh->load(file, &driver, nullptr, nullptr, nullptr))
		{
			state.SkipWithError("the container did not load");
			file->drop();
			break;
		}
		file->drop();
		const std::uint32_t segments = mesh->getSegmentCount();
		// The render thread: takes the render lock again and again and keeps its longest wait.
		std::atomic<bool> running{true};
		std::atomic<double> longest{0};
		std::thread render([&] {
			while (running.load())
			{
				const auto t0 = Clock::now();
				mesh->getRenderMutex().Lock();
				const double waited = elapsedNs(t0, Clock::now());
				mesh->getRenderMutex().Unlock();
				if (waited > longest.load())
					longest.store(waited);
				std::this_thread::yield();
			}
		});
		SFreeEachShadow shadow;
		shadow.Blocks.resize(2 * kBatches);
		shadow.Allocs.assign(2 * std::size_t(segments), nullptr);
		// The window: 300 segments of the path, moving by 60 a cycle.
		constexpr std::uint32_t kWindow = 300, kStep = 60;
		std::uint64_t movedBefore = mesh->getVertexAllocator().getMovedBytes() + mesh->getIndexAllocator().getMovedBytes();
		for (std::uint32_t start = 0; start + kWindow <= segments; start += kStep)
		{
			std::uint32_t c1 = 0, c2 = 0;
			std::vector<std::uint32_t> loads, releases;
			for (std::uint32_t s = start; s < start + kWindow; ++s)
				if (!mesh->isResident(s))
					loads.push_back(s);
			for (std::uint32_t s = start >= kStep ? start - kStep : 0; s < start; ++s)
				releases.push_back(s);
			// The same bytes read plainly, range by range; which of the two reads first alternates,
			// so neither always finds the other's bytes in the processor's cache.
			auto plainReads = [&] {
				std::vector<std::uint8_t> buffer;
				const auto t2 = Clock::now();
				for (std::uint32_t s : loads)
				{
					const auto& e = *mesh->getSegmentStream(s);
					buffer.resize(std::max(e.VertexBytes, e.IndexBytes));
					benchmark::DoNotOptimize(::pread(fd, buffer.data(), e.VertexBytes, e.VertexFileOffset));
					benchmark::DoNotOptimize(::pread(fd, buffer.data(), e.IndexBytes, e.IndexFileOffset));
				}
				plainNs += elapsedNs(t2, Clock::now());
			};
			if (cycles % 2 == 0)
				plainReads();
			const auto t0 = Clock::now();
			mesh->begin(c1, c2);
			for (std::uint32_t s : releases)
				mesh->release(reinterpret_cast<void*>(std::uintptr_t(s)));
			for (std::uint32_t s : loads)
				mesh->prefetch(reinterpret_cast<void*>(std::uintptr_t(s)));
			mesh->end(0, c1, c2, threaded, nullptr, nullptr, nullptr, nullptr);
			while (!mesh->tryLoaderIdle())
				std::this_thread::yield();
			engineNs += elapsedNs(t0, Clock::now());
			if (cycles % 2 != 0)
				plainReads();
			// The free-per-release figure on a shadow of the same allocations.
			for (std::uint32_t s : releases)
				for (int kind = 0; kind < 2; ++kind)
					if (auto*& a = shadow.Allocs[2 * s + kind]; a != nullptr)
						shadow.Allocator.free(a), a = nullptr;
			for (std::uint32_t s : loads)
			{
				const auto& e = *mesh->getSegmentStream(s);
				const std::uint32_t b = mesh->getSegmentTable()[s].BatchIndex;
				bytesLoaded += e.VertexBytes + e.IndexBytes;
				shadow.Allocs[2 * s] = shadow.Allocator.alloc(e.VertexBytes, shadow.Blocks[2 * b]);
				shadow.Allocs[2 * s + 1] = shadow.Allocator.alloc(e.IndexBytes, shadow.Blocks[2 * b + 1]);
			}
			++cycles;
		}
		collectMoved += mesh->getVertexAllocator().getMovedBytes() + mesh->getIndexAllocator().getMovedBytes() - movedBefore;
		freeMoved += shadow.Allocator.getMovedBytes();
		running = false;
		render.join();
		longestWaitNs = std::max(longestWaitNs, longest.load());
	}
	::close(fd);
	const double mb = double(bytesLoaded) / double(1 << 20);
	state.counters["loader_MB_per_s"] = engineNs > 0 ? mb / (engineNs / 1e9) : 0;
	state.counters["plain_MB_per_s"] = plainNs > 0 ? mb / (plainNs / 1e9) : 0;
	state.counters["speed_vs_plain"] = engineNs > 0 ? plainNs / engineNs : 0;
	state.counters["ratio"] = plainNs > 0 ? engineNs / plainNs : 0;
	state.counters["longest_render_wait_us"] = longestWaitNs / 1000;
	state.counters["collect_moved_MB"] = double(collectMoved) / double(1 << 20);
	state.counters["free_each_moved_MB"] = double(freeMoved) / double(1 << 20);
	state.counters["cycles"] = double(cycles);
	scene::CBatchMesh::setMaterialSourceOpener(nullptr);
	BenchMaterial = nullptr;
}
BENCHMARK(BM_StreamedLoaderPath)->Unit(benchmark::kMillisecond)->Iterations(3)->Arg(0)->Arg(1);

void BM_GridNodeRegistration(benchmark::State& state)
{
	video::CNullDriver driver(static_cast<IDevice*>(nullptr));
	boost::intrusive_ptr<video::CMaterial> material = makeCityMaterial(driver);
	scene::CSceneManager* manager = new CRegistrationOnlyManager(&driver, nullptr, nullptr, nullptr, nullptr);
	// 20,000 segments in 200 batches; a camera looking down at a tenth of the city.
	auto* grid = new scene::CBatchGridSceneNode<scene::CBatchSceneNode>(core::dimension2d<std::uint32_t>(48, 48), 2, -1,
																		  scatteredCity(driver, material, 200, 100, 4));
	auto* plain = new scene::CBatchSceneNode(-1, scatteredCity(driver, material, 200, 100, 4));
	for (scene::CBatchSceneNode* node : {static_cast<scene::CBatchSceneNode*>(grid), plain})
	{
		manager->getRootSceneNode()->addChild(node);
		node->drop();
		node->postCompile();
	}
	auto* camera = new scene::CCameraSceneNode(-1, {2000, 2000, 870}, {2000, 2001, 0});
	manager->getRootSceneNode()->addChild(camera);
	camera->drop();
	camera->setUpVector({0, 0, 1});
	camera->setFOV(0.4f * 3.14159f);
	camera->setAspectRatio(1.0f);
	camera->setFarValue(1000);
	manager->setActiveCamera(camera);
	camera->updateAbsolutePosition(false);
	camera->onRegisterSceneNode();
	double gridNs = 0, plainNs = 0;
	std::uint64_t gridVisible = 0, plainVisible = 0, frames = 0;
	for (auto _ : state)
	{
		++os::Timer::TickCount;
		const auto t0 = Clock::now();
		grid->onRegisterSceneNode();
		const auto t1 = Clock::now();
		plain->onRegisterSceneNode();
		const auto t2 = Clock::now();
		for (const auto& s : grid->getBatchStates())
			gridVisible += s.VisibleCount;
		for (const auto& s : plain->getBatchStates())
			plainVisible += s.VisibleCount;
		gridNs += elapsedNs(t0, t1);
		plainNs += elapsedNs(t1, t2);
		++frames;
	}
	reportRatio(state, gridNs, plainNs, 20000.0, "segments");
	state.counters["grid_visible_per_frame"] = frames != 0 ? double(gridVisible) / double(frames) : 0;
	state.counters["plain_visible_per_frame"] = frames != 0 ? double(plainVisible) / double(frames) : 0;
	manager->drop();
}
BENCHMARK(BM_GridNodeRegistration)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
