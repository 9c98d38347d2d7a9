// Camera-facing quads per frame on the null driver beside a plain loop building the same
// camera-facing quads (four corners across the camera's right and up) into an array, in the
// same run: 1,000 billboards (rebuilt and drawn by drawAll), 1,000 coronas (two matrix inverses
// each) and 1,000 collada billboards of a writer-made container (their absolute transforms
// turned to the camera). Each prints "ratio", the engine's time over the plain loop's.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <string>
#include <vector>

#include "BenchRatio.h"
#include "fixtures/ContainerWriter.h"
#include "fixtures/StubDevice.h"
#include "lumora/collada/CColladaDatabase.h"
#include "lumora/collada/CCoronasSceneNode.h"
#include "lumora/collada/CResFileManager.h"
#include "lumora/collada/CRootSceneNode.h"
#include "lumora/collada/SColladaGeometry.h"
#include "lumora/io/IReadFile.h"
#include "lumora/scene/CBillboardSceneNode.h"
#include "lumora/scene/CCameraSceneNode.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora/video/CNullDriver.h"

namespace camerafacingbench
{
using Clock = std::chrono::steady_clock;
using Vec = lumora::core::vector3d<float>;
constexpr int kQuads = 1000;

class BenchDevice : public StubDevice
{
public:
	BenchDevice() { VideoDriver = new lumora::video::CNullDriver(this); }
};

//! Where quad i stands: a 10 x 10 x 10 lattice in front of the camera.
Vec place(int i)
{
	return Vec(static_cast<float>(i % 10) * 3 - 15, static_cast<float>(i / 10 % 10) * 3 - 15,
			   static_cast<float>(i / 100) * 3 + 20);
}

//! The reference: the corners of every quad across the camera's right and up, into an array.
void plainQuads(const Vec& eye, const Vec& target, const Vec& up, std::vector<Vec>& corners)
{
	Vec view = target - eye;
	view.normalize();
	Vec right = view.crossProduct(up);
	right.normalize();
	Vec above = view.crossProduct(right);
	above.normalize();
	for (int i = 0; i < kQuads; ++i)
	{
		const Vec p = place(i);
		corners[4 * i] = p + right + above;
		corners[4 * i + 1] = p + right - above;
		corners[4 * i + 2] = p - right + above;
		corners[4 * i + 3] = p - right - above;
	}
	benchmark::DoNotOptimize(corners.data());
}

//! A scene manager on a device's null driver with a camera looking into the lattice.
struct Scene
{
	Scene()
	{
		manager = new lumora::scene::CSceneManager(device->getVideoDriver(), device->getFileSystem(), nullptr, nullptr,
												   nullptr);
		device->setSceneManager(manager);
		camera = new lumora::scene::CCameraSceneNode(-1, Vec(0, 0, 0), Vec(0, 0, 100));
		manager->getRootSceneNode()->addChild(camera);
		manager->setActiveCamera(camera);
		camera->drop();
	}
	~Scene() { device->drop(); }
	void add(lumora::scene::ISceneNode* node, int i)
	{
		node->setPosition(place(i));
		manager->getRootSceneNode()->addChild(node);
		node->drop();
	}
	//! Times frames of the engine (a step plus the given work) and of the plain loop alternately.
	template <class TFrame>
	void run(benchmark::State& state, TFrame frame)
	{
		std::vector<Vec> corners(4 * kQuads);
		double engine = 0, plain = 0;
		float angle = 0;
		for (auto _ : state)
		{
			angle += 0.01f;
			camera->setPosition(Vec(std::sin(angle), 0, std::cos(angle)));
			Clock::time_point start = Clock::now();
			manager->update(16, false);
			frame();
			engine += elapsedNs(start, Clock::now());
			start = Clock::now();
			plainQuads(camera->getPosition(), camera->getTarget(), camera->getUpVector(), corners);
			plain += elapsedNs(start, Clock::now());
		}
		reportRatio(state, engine, plain, kQuads, "quads");
	}

	struct SDevice : BenchDevice
	{
		void setSceneManager(lumora::scene::ISceneManager* scene) { SceneManager = scene; }
	};
	SDevice* device = new SDevice();
	lumora::scene::CSceneManager* manager;
	lumora::scene::CCameraSceneNode* camera;
};

void BM_Billboards(benchmark::State& state)
{
	Scene scene;
	for (int i = 0; i < kQuads; ++i)
		scene.add(new lumora::scene::CBillboardSceneNode(scene.device->getVideoDriver(), -1, Vec(0, 0, 0),
														  lumora::core::dimension2d<float>(2, 2)),
				  i);
	scene.run(state, [&] { scene.manager->drawAll(); });
}
BENCHMARK(BM_Billboards)->Unit(benchmark::kMicrosecond);

void BM_Coronas(benchmark::State& state)
{
	Scene scene;
	lumora::collada::SCoronas record;
	std::memset(&record, 0, sizeof(record));
	record.Width = record.Height = 0.5f;
	record.RollFactor = 0.25f;
	const lumora::collada::CColladaDatabase none(static_cast<lumora::collada::CResFile*>(nullptr), nullptr);
	for (int i = 0; i < kQuads; ++i)
		scene.add(new lumora::collada::CCoronasSceneNode(none, scene.device->getVideoDriver(), &record, nullptr), i);
	scene.run(state, [&] { scene.manager->drawAll(); });
}
BENCHMARK(BM_Coronas)->Unit(benchmark::kMicrosecond);

void BM_ColladaBillboards(benchmark::State& state)
{
	Scene scene;
	ContainerWriter writer;
	ColladaWriter collada(writer);
	std::vector<ColladaWriter::SNode> nodes(kQuads);
	for (int i = 0; i < kQuads; ++i)
	{
		nodes[i].Uid = "sign" + std::to_string(i);
		const Vec p = place(i);
		nodes[i].Position[0] = p.X, nodes[i].Position[1] = p.Y, nodes[i].Position[2] = p.Z;
		collada.setBillboard(nodes[i].Uid, {i % 2 == 0 ? 2 : 0, i % 3 == 0 ? 2 : 0, {0, 0, 1}, {0, 1, 0}});
	}
	collada.addVisualScene("world", nodes);
	collada.addSceneInstance("#world");
	collada.finish();
	std::string bytes = writer.build();
	lumora::io::IReadFile* file =
		lumora::io::createMemoryReadFile(&bytes[0], static_cast<int>(bytes.size()), "signs.bdae", false);
	lumora::collada::CColladaDatabase database(scene.device->getResFileManager()->get(file, true, false),
											   &lumora::collada::CColladaDatabase::DefaultFactory);
	file->drop();
	lumora::collada::CRootSceneNode* root = database.constructScene(scene.device->getVideoDriver());
	if (root == nullptr)
	{
		state.SkipWithError("the container did not load");
		return;
	}
	scene.manager->getRootSceneNode()->addChild(root);
	root->drop();
	// The camera's view is refreshed each frame as the camera pass does it.
	scene.run(state, [&] { scene.camera->onRegisterSceneNode(); });
}
BENCHMARK(BM_ColladaBillboards)->Unit(benchmark::kMicrosecond);

} // namespace camerafacingbench

BENCHMARK_MAIN();
