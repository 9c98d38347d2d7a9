// The bullet traces and the skid marks per frame on Mesa's OpenGL ES 1.1 beside drawing the same
// vertices from prebuilt buffers, and adding a trail point beside a plain shift of the same records.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

#include "BenchRatio.h"
#include "Core/Application.h"
#include "Game/Weapon/BulletTraceManager.h"
#include "Game/Trail/Trail.h"
#include "Game/Trail/TrailManager.h"
#include "brix/Fs.h"
#include "fixtures/ContainerWriterFlash.h"
#include "fixtures/DefaultEffectsWriter.h"
#include "fixtures/GLTestContext.h"
#include "fixtures/StubDevice.h"
#include "fixtures/TempDir.h"
#include "lumora/io/CBrixFileSystem.h"
#include "lumora/scene/CCameraSceneNode.h"
#include "lumora/scene/CMeshBuffer.h"
#include "lumora/scene/CMeshSceneNode.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora/video/CFixedGLProcSet.h"
#include "lumora/video/COpenGLESDriver.h"
#include "lumora/video/CPrimitiveStream.h"
#include "lumora/video/CVertexStreams.h"
#include "lumora/video/EVertexAttribute.h"
#include "lumora/video/IBuffer.h"

namespace
{
using V = lumora::core::vector3d<float>;
constexpr int kSide = 256;

class BenchApplication : public Application
{
};

//! The fixed-function driver on a Mesa pbuffer with a scene manager, its file system over a data
//! folder holding the built-in effects, the flash and the mark's texture.
class EffectsDevice : public StubDevice
{
public:
	// The data folder is set before the file system is built over it. A failed driver start is
	// kept in Initialised instead of stopping the constructor, and EffectsWorld passes it on as
	// ready.
	EffectsDevice(const TempDir& dir, const lumora::SCreationParameters& parameters) : StubDevice(parameters)
	{
		Roots.SetDataDir(dir.path().c_str());
		FileSystem = new lumora::io::CBrixFileSystem(&Roots);
		auto* driver = new lumora::video::COpenGLESDriver(this, *lumora::video::CFixedGLProcSet::getSystem());
		Initialised = driver->initialise(lumora::core::dimension2d<int>(parameters.WindowWidth, parameters.WindowHeight), false);
		VideoDriver = driver;
		Scenes = new lumora::scene::CSceneManager(driver, nullptr, nullptr, nullptr, nullptr);
		SceneManager = Scenes;
	}
	// The file system is given the address of this object, so it has to be a member and not a
	// local of the constructor.
	brix::Fs Roots;
	bool Initialised = false;
	lumora::scene::CSceneManager* Scenes;
};

// Everything a drawing benchmark needs, built in one go. Callers must test ready first: after an
// early return app and device are still null.
struct EffectsWorld
{
	EffectsWorld()
	{
		// The effects, the flash and the texture are written before the device exists, so they are
		// in place when the engine first looks for them. The first failure ends the chain and
		// leaves ready false.
		if (!context.valid() || !default_effects::write(dir.path()) ||
			!dir.write(flash_effects::kMuzzleFlashFile, flash_effects::muzzleFlashContainer()) ||
			!dir.write(flash_effects::kTrailTexture, flash_effects::trailImage()))
			return;
		lumora::SCreationParameters parameters;
		parameters.DriverType = 2;
		parameters.WindowWidth = kSide;
		parameters.WindowHeight = kSide;
		// A world is built on each run of a benchmark function, and the library may run one
		// several times, so the application is forgotten both before a new one is made and after
		// the old one is deleted.
		Application::ForgetInstance();
		app = new BenchApplication();
		device = new EffectsDevice(dir, parameters);
		app->SetDevice(device);
		// The application now holds the device; the member pointer is only borrowed and is valid
		// until app is deleted.
		device->drop();
		auto* camera = new lumora::scene::CCameraSceneNode(-1, {0, 0, 400}, {0, 0, 0});
		// The camera looks straight along z, so the up vector must not be parallel to z; y gives a
		// well-defined view.
		camera->setUpVector({0, 1, 0});
		device->Scenes->getRootSceneNode()->addChild(camera);
		device->Scenes->setActiveCamera(camera);
		camera->drop();
		camera->updateAbsolutePosition(false);
		ready = device->Initialised;
	}
	~EffectsWorld()
	{
		// Deleting a null app is harmless, so this also serves a world that gave up early. The
		// context and the folder are members, so they outlive this body and the GL context is
		// still there while the application goes away.
		delete app;
		Application::ForgetInstance();
	}
	GLTestContext context{kSide, kSide};
	TempDir dir;
	BenchApplication* app = nullptr;
	EffectsDevice* device = nullptr;
	bool ready = false;
};

//! Streams of position and colour over a buffer laid out like the traces' (16 bytes a vertex).
boost::intrusive_ptr<lumora::video::CVertexStreams> traceStreams(const boost::intrusive_ptr<lumora::video::IBuffer>& buffer)
{
	// The mask names colour alone, yet the position stream is fetched from the same object just
	// below: position needs no bit of its own.
	boost::intrusive_ptr<lumora::video::CVertexStreams> streams = lumora::video::CVertexStreams::allocate(1u << lumora::video::EVA_COLOR0);
	lumora::video::SVertexStream* position = streams->getStream(lumora::video::EVA_POSITION);
	position->Buffer = buffer;
	position->ValueType = lumora::video::EVAVT_FLOAT;
	position->ComponentCount = 3;
	position->Stride = 16;
	lumora::video::SVertexStream* colour = streams->getStream(lumora::video::EVA_COLOR0);
	colour->Buffer = buffer;
	// Three floats fill bytes 0 to 11 of a vertex and the colour bytes 12 to 15, so the colour of
	// vertex 1 starts at 16 + 12 = 28.
	colour->Offset = 12;
	colour->ValueType = lumora::video::EVAVT_UBYTE;
	colour->ComponentCount = 4;
	colour->Stride = 16;
	streams->setVertexCount(24);
	// Comes last, once both streams have their type, offset and stride.
	streams->updateHomogeneityInternal(false);
	return streams;
}

//! What the marks' mesh nodes send in the transparent pass: each ribbon's material and buffer.
void drawTrails(lumora::video::IVideoDriver* driver, const TrailManager& trails, const lumora::core::CMatrix4<float>& identity)
{
	// Both timed halves of the frame call this, so the cost of drawing the ribbons is in both sums
	// and the difference comes from the building.
	for (int t = 0; t < trails.getTrailCount(); ++t)
	{
		const Trail& trail = *trails.getTrail(t);
		driver->setMaterial(trail.getMaterial(), trail.getMaterial()->getTechnique(), nullptr);
		driver->setTransform(lumora::video::ETS_WORLD, identity);
		driver->draw(trail.getMeshBuffer()->getVertexStreams(), trail.getMeshBuffer()->getPrimitiveStream(), nullptr,
					 trail.getMeshBuffer());
	}
}

// Building (the traces' vertices, the marks' fading) and drawing, beside drawing alone.
void BM_TracesAndTrailsPerFrame(benchmark::State& state)
{
	EffectsWorld world;
	if (!world.ready)
	{
		// Without a device there is no driver to fetch, so the function has to leave before the
		// next line.
		state.SkipWithError("no Mesa pbuffer or data folder");
		return;
	}
	lumora::video::IVideoDriver* driver = world.device->getVideoDriver();
	auto* traces = new BulletTraceManager();
	world.device->Scenes->getRootSceneNode()->addChild(traces);
	// Declared after world and so destroyed before it, while the driver and the GL context still
	// exist. The same holds for the prebuilt buffer and streams below.
	TrailManager trails(4);
	trails.init(60, 0, 600, 25.0f, 0.15f);
	for (int t = 0; t < trails.getTrailCount(); ++t)
		for (int p = 0; p < 60; ++p)
			trails.getTrail(t)->update(V(-150.0f + 5.0f * p, -60.0f + 40.0f * t, 0), V(0, 0, 1), true);
	// Eight parallel traces at y = -100, -75 and so on up to 75. With 24 vertices in all, each
	// takes three, one triangle.
	for (int i = 0; i < 8; ++i)
		traces->addTrace(V(-200, -100 + 25.0f * i, 0), V(5000, -100 + 25.0f * i, 0), false, V(0, 0, 0));

	// The reference: the same 24 trace vertices, written once, and the trails' own buffers.
	traces->render(nullptr);
	std::vector<std::uint8_t> copy(BulletTraceManager::kBufferBytes);
	// The render above has filled the buffer, so the mapped memory holds finished vertices. They
	// are copied out before unmap, after which the pointer must not be used.
	std::memcpy(copy.data(), traces->getVertexBuffer()->map(lumora::video::EBRMA_CPU), copy.size());
	traces->getVertexBuffer()->unmap();
	auto* bytes = new std::uint8_t[copy.size()];
	std::memcpy(bytes, copy.data(), copy.size());
	const boost::intrusive_ptr<lumora::video::IBuffer> prebuilt =
		driver->createBuffer(lumora::video::EBT_VERTEX, lumora::video::EBU_STATIC, BulletTraceManager::kBufferBytes, bytes, true);
	const boost::intrusive_ptr<lumora::video::CVertexStreams> prebuiltStreams = traceStreams(prebuilt);
	// No index buffer: vertices 0 to 23 are taken in order, as eight separate triangles.
	const lumora::video::CPrimitiveStream prebuiltTriangles(nullptr, 0, 24, 0, 24, lumora::video::EIT_NONE,
															lumora::video::EPT_TRIANGLES);
	const lumora::core::CMatrix4<float> identity;

	double engineNs = 0, plainNs = 0;
	for (auto _ : state)
	{
		// Beginning and ending the scene lie outside both timed spans, so neither sum carries
		// them.
		driver->beginScene();
		auto start = std::chrono::steady_clock::now();
		traces->render(nullptr);
		// Fading comes before drawing, so the ribbons sent in this frame already have this frame's
		// fade.
		trails.fadeAll();
		drawTrails(driver, trails, identity);
		auto end = std::chrono::steady_clock::now();
		engineNs += elapsedNs(start, end);

		// The plain half draws the same trails in the state the engine half left them, without
		// fading them again, so both halves send the same ribbons.
		start = std::chrono::steady_clock::now();
		driver->setMaterial(traces->getTraceMaterial(), traces->getTraceMaterial()->getTechnique(), nullptr);
		driver->setTransform(lumora::video::ETS_WORLD, identity);
		driver->draw(prebuiltStreams, prebuiltTriangles, nullptr, nullptr);
		drawTrails(driver, trails, identity);
		end = std::chrono::steady_clock::now();
		plainNs += elapsedNs(start, end);
		// The refill that follows is also past the last clock reading, so its cost shows in
		// neither sum.
		driver->endScene();
		// Keep every mark alive so each frame draws the whole ribbons.
		for (int t = 0; t < trails.getTrailCount(); ++t)
			if (trails.getTrail(t)->getVisibleCount() < 30)
				for (int p = 0; p < 60; ++p)
					trails.getTrail(t)->update(V(-150.0f + 5.0f * p, -60.0f + 40.0f * t, 0), V(0, 0, 1), true);
	}
	// Eight traces and four trails make twelve effects a frame.
	reportRatio(state, engineNs, plainNs, 8 + 4, "effects");
	// Takes the node out of the scene tree, then the drop gives up the reference from new; both
	// are needed for it to be freed.
	traces->remove();
	traces->drop();
}
BENCHMARK(BM_TracesAndTrailsPerFrame);

void BM_TrailAddPoint(benchmark::State& state)
{
	EffectsWorld world;
	if (!world.ready)
	{
		state.SkipWithError("no Mesa pbuffer or data folder");
		return;
	}
	Trail trail;
	trail.init(60, 0, 600, 25.0f, 0.15f);
	// The reference shifts the same records: 60 points and 120 vertices of 36 bytes.
	std::vector<Trail::SPoint> points(60);
	// Two vertices for each of the 60 points, one on either side of the ribbon.
	std::vector<std::uint8_t> vertices(120 * Trail::kVertexStride);
	double engineNs = 0, plainNs = 0;
	float x = 0.0f;
	for (auto _ : state)
	{
		// Each point lies 10 units beyond the last, so addPoint is never given the same place
		// twice in a row.
		x += 10.0f;
		auto start = std::chrono::steady_clock::now();
		trail.addPoint(V(x, 0, 3), V(0, 0, 1));
		auto end = std::chrono::steady_clock::now();
		engineNs += elapsedNs(start, end);

		start = std::chrono::steady_clock::now();
		// Source and target overlap, which memmove allows and memcpy does not. 59 of the 60
		// records move up one place, the oldest is overwritten, and slot 0 is free for the new
		// point.
		std::memmove(points.data() + 1, points.data(), sizeof(Trail::SPoint) * 59);
		points[0] = {V(x, 0, 3), V(0, 0, 1), 600};
		// The same shift for the vertices, by one pair: at 36 bytes each, 59 pairs or 4,248 bytes
		// move up by 72.
		std::memmove(vertices.data() + 2 * Trail::kVertexStride, vertices.data(), 2 * Trail::kVertexStride * 59);
		// Nothing reads the arrays afterwards; without these two calls the compiler could drop the
		// shifts being timed.
		benchmark::DoNotOptimize(points.data());
		benchmark::DoNotOptimize(vertices.data());
		end = std::chrono::steady_clock::now();
		plainNs += elapsedNs(start, end);
	}
	reportRatio(state, engineNs, plainNs, 1, "points");
}
BENCHMARK(BM_TrailAddPoint);
} // namespace

BENCHMARK_MAIN();
