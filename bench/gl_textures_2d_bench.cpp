// Textures and 2D on the OpenGL ES 1.1 driver, each against a plain reference in the same run.
//
// HUD quads: 5,000 rectangles per frame in runs of 25 over the 2D driver's three materials
// (untextured, textured, textured with the texture's alpha), drawn once with batching on and once
// with it off. Counters: GL draw calls per frame of each, ns per appended draw, flushes caused by
// an append buffer's capacity, and the CPU-time ratio of the batched frame to the unbatched one
// (each frame ends with glFinish; CPU time of the submitting thread).
//
// PNG upload: a 1024 x 1024 RGBA PNG loaded through the texture manager onto the driver (read,
// convert, upload under the manager's default flags) beside libpng's own read of the same bytes
// followed by one glTexImage2D. Counters: ms of each and their ratio.
//
// Process buffers: temporary process buffers for 500 meshes per frame (one get and release pair
// each, 100 to 1,090 vertices of position and normal) beside malloc and free of the same sizes.
// Counters: ns per pair of each, their ratio, and the general-heap allocations per frame of each.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include <GLES/gl.h>
#include <png.h>

#include "BenchRatio.h"
#include "GLBench.h"
#include "MallocCounter.h"
#include "fixtures/ImageFixtures.h"
#include "lumora/core/ProcessBuffer.h"
#include "lumora/scene/CAppendMeshBuffer.h"
#include "lumora/video/C2DDriver.h"
#include "lumora/video/COpenGLESDriver.h"
#include "lumora/video/CTextureManager.h"
#include "lumora/video/IBatchBaker.h"
#include "lumora_video/texturemanager/MemoryFileSystem.h"

using namespace lumora;
using namespace lumora::video;
using Rect = core::rect<std::int32_t>;

namespace
{
constexpr int kSize = 256;

//! The ES 1.1 driver that counts the flushes made while a draw is being appended: with every
//! draw batchable, those are the flushes a full append buffer causes.
class CCountingDriver : public COpenGLESDriver
{
public:
	using COpenGLESDriver::COpenGLESDriver;
	bool draw(const boost::intrusive_ptr<const CVertexStreams>& streams, const CPrimitiveStream& primitives,
			  CDriverBinding** binding, const boost::intrusive_ptr<const scene::CMeshBuffer>& meshBuffer) override
	{
		InDraw = true;
		const bool drawn = COpenGLESDriver::draw(streams, primitives, binding, meshBuffer);
		InDraw = false;
		return drawn;
	}
	void flush() override
	{
		if (InDraw && getCurrentAppendBuffer() != nullptr && getCurrentAppendBuffer()->VertexUsed != 0)
			++CapacityFlushes;
		COpenGLESDriver::flush();
	}
	std::uint64_t CapacityFlushes = 0;

private:
	bool InDraw = false;
};

//! A device of the bench's screen size over a file system of named byte strings.
class CBenchDevice : public HeadlessDevice
{
public:
	CBenchDevice() : HeadlessDevice(kSize, kSize, 2), Files(new MemoryFileSystem())
	{
		FileSystem = Files;
		Files->drop();
	}
	MemoryFileSystem* Files;
};

//! The counting driver over the recording table, on a Mesa pbuffer or over no GL at all.
class CBench
{
public:
	explicit CBench(bool realGL)
	{
		GLProcRecorder& gl = GLProcRecorder::get();
		Context = connectRecorder(realGL, kSize);
		Driver = new CCountingDriver(&Device, gl.table());
		Ready = (!realGL || gl.inner() != nullptr) && Driver->initialise(core::dimension2d<int>(kSize, kSize), false);
		Driver2D = new C2DDriver(Driver);
	}
	~CBench()
	{
		Driver2D->drop();
		Driver->drop();
		releaseAllBatchBakers();
		GLProcRecorder::get().reset();
		GLProcRecorder::get().setInner(nullptr);
	}
	CBench(const CBench&) = delete;
	CBench& operator=(const CBench&) = delete;

	//! True (the benchmark marked skipped) when the driver could not start.
	bool skipped(benchmark::State& state) const
	{
		if (!Ready)
			state.SkipWithError("no OpenGL ES 1.1 context");
		return !Ready;
	}

	std::unique_ptr<GLTestContext> Context;
	CBenchDevice Device;
	CCountingDriver* Driver = nullptr;
	C2DDriver* Driver2D = nullptr;
	bool Ready = false;
};

// --- HUD quads ---------------------------------------------------------------------------------

constexpr int kQuads = 5000;
constexpr int kRun = 25;

boost::intrusive_ptr<ITexture> hudTexture(IVideoDriver& driver, const char* name, std::uint8_t shade)
{
	STextureDesc desc;
	desc.Format = R8G8B8A8;
	desc.Width = 16;
	desc.Height = 16;
	boost::intrusive_ptr<ITexture> texture = driver.createTexture(name, desc);
	if (!texture)
		return texture;
	auto* texels = static_cast<std::uint8_t*>(texture->lock());
	for (int i = 0; i < 16 * 16; ++i)
	{
		texels[i * 4 + 0] = shade;
		texels[i * 4 + 1] = static_cast<std::uint8_t>(i);
		texels[i * 4 + 2] = 255 - shade;
		texels[i * 4 + 3] = static_cast<std::uint8_t>(128 + (i & 127));
	}
	texture->unlock();
	return texture;
}

//! One HUD frame: runs of 25 rectangles, each run of one of the three 2D materials in turn;
//! beginScene2D turns batching on, an unbatched frame turns it off again inside the 2D scene.
void hudFrame(CBench& bench, const boost::intrusive_ptr<ITexture>& icon, const boost::intrusive_ptr<ITexture>& glyphs,
			  bool batched)
{
	CCountingDriver& driver = *bench.Driver;
	driver.setClearColor(SColor(0, 0, 0, 255));
	driver.clearBuffers(ECB_COLOR);
	driver.beginScene2D();
	driver.setOption(EVDO_BATCHING, batched);
	for (int i = 0; i < kQuads; ++i)
	{
		const int x = (i * 7) % (kSize - 12), y = (i * 13) % (kSize - 12);
		const Rect dest(x, y, x + 12, y + 12);
		switch ((i / kRun) % 3)
		{
		case 0: bench.Driver2D->draw2DRectangle(SColor(40, 200, 90, 200), dest); break;
		case 1: bench.Driver2D->draw2DImage(icon, dest, Rect(0, 0, 16, 16), nullptr, nullptr, false); break;
		default: bench.Driver2D->draw2DImage(glyphs, dest, Rect(0, 0, 16, 16), nullptr, nullptr, true); break;
		}
	}
	driver.endScene2D();
	GLProcRecorder::get().table().glFinish();
}

void BM_HudQuadsBatchedAgainstUnbatched(benchmark::State& state)
{
	CBench bench(true);
	if (bench.skipped(state))
		return;
	GLProcRecorder& gl = GLProcRecorder::get();
	const auto icon = hudTexture(*bench.Driver, "icon", 60), glyphs = hudTexture(*bench.Driver, "glyphs", 200);
	if (!icon || !glyphs)
	{
		state.SkipWithError("no HUD textures");
		return;
	}
	auto drawCalls = [&] { return static_cast<double>(gl.count("glDrawElements") + gl.count("glDrawArrays")); };
	auto frame = [&](bool batched) { hudFrame(bench, icon, glyphs, batched); };
	// Warm frames, then one of each counted.
	frame(true);
	frame(false);
	gl.clearCounts();
	bench.Driver->CapacityFlushes = 0;
	frame(true);
	const double batchedCalls = drawCalls();
	const double capacityFlushes = static_cast<double>(bench.Driver->CapacityFlushes);
	gl.clearCounts();
	frame(false);
	const double unbatchedCalls = drawCalls();

	double batchedSeconds = 0, unbatchedSeconds = 0;
	for (auto _ : state)
	{
		const double start = threadSeconds();
		frame(true);
		const double middle = threadSeconds();
		frame(false);
		const double end = threadSeconds();
		batchedSeconds += middle - start;
		unbatchedSeconds += end - middle;
	}
	const double frames = static_cast<double>(state.iterations());
	state.counters["batched_draw_calls"] = batchedCalls;
	state.counters["unbatched_draw_calls"] = unbatchedCalls;
	state.counters["ns_per_appended_draw"] = batchedSeconds * 1e9 / (frames * kQuads);
	state.counters["capacity_flushes"] = capacityFlushes;
	state.counters["batched_cpu_ms"] = batchedSeconds * 1e3 / frames;
	state.counters["unbatched_cpu_ms"] = unbatchedSeconds * 1e3 / frames;
	state.counters["ratio"] = unbatchedSeconds > 0 ? batchedSeconds / unbatchedSeconds : 0;
}
BENCHMARK(BM_HudQuadsBatchedAgainstUnbatched)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// --- PNG upload --------------------------------------------------------------------------------

constexpr std::uint32_t kPngSide = 1024;

//! A 1024 x 1024 RGBA picture of gradients with some noise, as a real HUD atlas compresses.
image_fixtures::Bytes pngFile()
{
	std::vector<image_fixtures::Bytes> rows(kPngSide, image_fixtures::Bytes(kPngSide * 4));
	std::uint32_t noise = 12345;
	for (std::uint32_t y = 0; y < kPngSide; ++y)
		for (std::uint32_t x = 0; x < kPngSide; ++x)
		{
			noise = noise * 1103515245u + 12345u;
			std::uint8_t* p = rows[y].data() + x * 4;
			p[0] = static_cast<std::uint8_t>(x / 4);
			p[1] = static_cast<std::uint8_t>(y / 4);
			p[2] = static_cast<std::uint8_t>((x + y) / 8 + ((noise >> 16) & 7));
			p[3] = static_cast<std::uint8_t>(255 - ((noise >> 20) & 15));
		}
	return image_fixtures::png(kPngSide, kPngSide, 8, 6, rows);
}

//! libpng's own read of the file into RGBA, then one upload into a texture object of its own.
bool plainLoad(const image_fixtures::Bytes& file, const CFixedGLProcSet& gl, GLuint name, std::vector<std::uint8_t>& rgba)
{
	png_image image{};
	image.version = PNG_IMAGE_VERSION;
	if (!png_image_begin_read_from_memory(&image, file.data(), file.size()))
		return false;
	image.format = PNG_FORMAT_RGBA;
	rgba.resize(PNG_IMAGE_SIZE(image));
	if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr))
		return false;
	gl.glBindTexture(GL_TEXTURE_2D, name);
	gl.glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
	gl.glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, static_cast<GLsizei>(image.width), static_cast<GLsizei>(image.height), 0,
					GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
	return true;
}

void BM_PngThroughTheTextureManagerAgainstLibpngAndOneUpload(benchmark::State& state)
{
	CBench bench(true);
	if (bench.skipped(state))
		return;
	const image_fixtures::Bytes file = pngFile();
	bench.Device.Files->add("atlas.png", file);
	CTextureManager& textures = *bench.Driver->getTextureManager();
	const CFixedGLProcSet& gl = GLProcRecorder::get().table();
	GLuint plainName = 0;
	gl.glGenTextures(1, &plainName);
	std::vector<std::uint8_t> rgba;

	auto engineLoad = [&]() -> bool {
		boost::intrusive_ptr<ITexture> texture = textures.getTexture("atlas.png");
		if (!texture || !(texture->getStateFlags() & ITexture::ESF_IN_DRIVER))
			return false;
		gl.glFinish();
		// Off the registry again (its reference the last), so that the next round loads the file anew.
		ITexture* loaded = texture.get();
		texture.reset();
		return textures.removeTexture(loaded);
	};
	GLProcRecorder::get().clearCounts();
	const bool loaded = engineLoad() && engineLoad();
	if (!loaded || GLProcRecorder::get().count("glTexImage2D") != 2 || !plainLoad(file, gl, plainName, rgba))
	{
		state.SkipWithError("the PNG did not load and go up each time");
		return;
	}
	double engineNs = 0, plainNs = 0;
	for (auto _ : state)
	{
		const auto start = std::chrono::steady_clock::now();
		engineLoad();
		const auto middle = std::chrono::steady_clock::now();
		plainLoad(file, gl, plainName, rgba);
		gl.glFinish();
		const auto end = std::chrono::steady_clock::now();
		engineNs += elapsedNs(start, middle);
		plainNs += elapsedNs(middle, end);
	}
	gl.glDeleteTextures(1, &plainName);
	const double runs = static_cast<double>(state.iterations());
	state.counters["manager_ms"] = engineNs / runs / 1e6;
	state.counters["libpng_ms"] = plainNs / runs / 1e6;
	state.counters["ratio"] = plainNs > 0 ? engineNs / plainNs : 0;
}
BENCHMARK(BM_PngThroughTheTextureManagerAgainstLibpngAndOneUpload)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// --- process buffers ---------------------------------------------------------------------------

constexpr int kMeshes = 500;

void BM_TemporaryProcessBuffersAgainstMalloc(benchmark::State& state)
{
	CBench bench(false);
	if (bench.skipped(state))
		return;
	const std::uint32_t mask = 1u << EVA_POSITION | 1u << EVA_NORMAL;
	std::vector<boost::intrusive_ptr<CVertexStreams>> meshes;
	std::vector<std::uint32_t> counts;
	for (int i = 0; i < kMeshes; ++i)
	{
		const std::uint32_t n = 100 + static_cast<std::uint32_t>((i * 37) % 991);
		auto buffer = bench.Driver->createBuffer(EBT_VERTEX, EBU_CLIENT, n * 24, new std::uint8_t[n * 24](), true);
		auto set = CVertexStreams::allocate(mask);
		set->setupStreams(buffer, mask);
		set->setVertexCount(n);
		meshes.push_back(set);
		counts.push_back(n);
	}
	CCountingDriver& driver = *bench.Driver;
	auto processFrame = [&]() -> bool {
		for (int i = 0; i < kMeshes; ++i)
		{
			if (driver.getProcessBuffer(EPBT_TEMPORARY, 0, counts[i], mask, meshes[i], nullptr, true) != EPBS_READY)
				return false;
			benchmark::DoNotOptimize(meshes[i]->getStream(EVA_POSITION)->Buffer->getData());
			driver.releaseProcessBuffer(EPBT_TEMPORARY, meshes[i], 0, mask, nullptr);
		}
		return true;
	};
	auto mallocFrame = [&] {
		for (int i = 0; i < kMeshes; ++i)
		{
			void* block = std::malloc(counts[i] * 24);
			benchmark::DoNotOptimize(block);
			std::free(block);
		}
	};
	// A warm frame fills the pool; then one of each counted.
	if (!processFrame())
	{
		state.SkipWithError("no process buffer");
		return;
	}
	std::uint64_t before = bench::mallocCalls();
	processFrame();
	const double processAllocations = static_cast<double>(bench::mallocCalls() - before);
	before = bench::mallocCalls();
	mallocFrame();
	const double mallocAllocations = static_cast<double>(bench::mallocCalls() - before);

	double processNs = 0, plainNs = 0;
	for (auto _ : state)
	{
		const auto start = std::chrono::steady_clock::now();
		processFrame();
		const auto middle = std::chrono::steady_clock::now();
		mallocFrame();
		const auto end = std::chrono::steady_clock::now();
		processNs += elapsedNs(start, middle);
		plainNs += elapsedNs(middle, end);
	}
	const double pairs = static_cast<double>(state.iterations()) * kMeshes;
	state.counters["process_ns_per_pair"] = processNs / pairs;
	state.counters["malloc_ns_per_pair"] = plainNs / pairs;
	state.counters["ratio"] = plainNs > 0 ? processNs / plainNs : 0;
	state.counters["process_heap_allocations"] = processAllocations;
	state.counters["malloc_heap_allocations"] = mallocAllocations;
}
BENCHMARK(BM_TemporaryProcessBuffersAgainstMalloc)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

} // namespace

BENCHMARK_MAIN();
