// Test label: threads
// The pack's streamed city batch loaded as the level loads it, under the game's world node, and
// drawn by the game's scene manager on Mesa's OpenGL ES 1.1 from the fountain's start view.
#include <chrono>
#include <thread>

#include <gtest/gtest.h>

#include "Game/Camera/CameraManager.h"
#include "Game/LumoraExtensions/CCustomBatchGridSceneNode.h"
#include "Game/LumoraExtensions/CCustomSceneManager.h"
#include "Game/LumoraExtensions/CWorldBatchMesh.h"
#include "Game/States/GS3DStuff.h"
#include "SamplePackRun.h"
#include "fixtures/GLTestContext.h"
#include "game/SamplePackFixture.h"
#include "lumora/collada/CColladaDatabase.h"
#include "lumora/io/IFileSystem.h"
#include "lumora/os/Timer.h"
#include "lumora/video/CMaterial.h"
#include "lumora/video/ITexture.h"
#include "lumora_collada/gl/FixedGLColladaSupport.h"
#include "samplepack/SampleTown.h"

namespace citybatchpixelstest
{
namespace st = sample_town;
using namespace lumora;

constexpr int kWidth = 480;
constexpr int kHeight = 320;

TEST(CityBatchPixels, TheStreamedTownShowsTramStreetAndTheShopsFromTheFountain)
{
	GLTestContext context(kWidth, kHeight);
	ASSERT_TRUE(context.valid()) << "no EGL pbuffer context";
	TempDir dir;
	const std::string pack = std::string(samplePackDataDir()) + "/" + st::kPackFolder + "/";
	for (const char* name : {st::kCityBatchFile, st::kAtlasPage, "DefaultEffects.bdae", "DefaultEffects.vsh", "DefaultEffects.fsh"})
		ASSERT_TRUE(dir.write(name, pack_test::readFileBytes(pack + name))) << name;
	SCreationParameters parameters;
	parameters.DriverType = 2;
	parameters.WindowWidth = kWidth;
	parameters.WindowHeight = kHeight;
	auto* device = new fixedglcollada::GLColladaDevice(dir, parameters);
	ASSERT_TRUE(device->Initialised);
	video::IVideoDriver* driver = device->getVideoDriver();
	auto* manager = new CCustomSceneManager(driver, nullptr, nullptr, nullptr, nullptr);

	// As the loader builds it: the 7500-far pool, the saved batch read with the plain factory.
	boost::intrusive_ptr<CWorldBatchMesh> mesh = new CWorldBatchMesh(48, 1782579, 4, 524288, 2);
	auto* grid = new CCustomBatchGridSceneNode(core::dimension2d<std::uint32_t>(48, 48), 2, -1,
											   boost::intrusive_ptr<scene::CStreamedBatchMesh>(mesh.get()));
	grid->setGameDataTable(&mesh->getGameData());
	manager->getRootSceneNode()->addChild(grid);
	io::IReadFile* file = device->getFileSystem()->createAndOpenFile(st::kCityBatchFile);
	ASSERT_NE(file, nullptr);
	ASSERT_TRUE(mesh->load(file, driver, device->getFileSystem(), nullptr, &collada::CColladaDatabase::DefaultFactory));
	file->drop();
	GS3DStuff::RelinkSegmentRecords(mesh.get());
	// The level streams the page in with one level at the start profile (far 7500); the plain
	// page's chain would blend the street with the page's far column at this grazing angle.
	{
		const boost::intrusive_ptr<video::CMaterial> material = mesh->getMaterial(0);
		ASSERT_TRUE(material && material->getMaterialRenderer());
		boost::intrusive_ptr<video::ITexture> page;
		ASSERT_TRUE(material->getParameter(material->getMaterialRenderer()->getParameterID(video::ESPT_TEXTURE, 0), 0, page));
		ASSERT_NE(page, nullptr) << "the batch material samples no atlas page";
		page->setMinFilter(video::ETFT_LINEAR);
	}
	grid->onBatchLoaded(1);
	grid->postCompile();

	const core::vector3d<float> eye(61000, 16500, 900), target(63400, 19300, 100);
	auto* camera = new scene::CCameraSceneNode(-1, eye, target);
	camera->setUpVector({0, 0, 1});
	camera->setFOV(50.0f * 3.1415927f / 180.0f);
	camera->setAspectRatio(float(kWidth) / kHeight);
	camera->setNearValue(50.0f);
	camera->setFarValue(7500.0f);
	manager->getRootSceneNode()->addChild(camera);
	camera->drop();
	camera->updateAbsolutePosition(false);
	camera->recalculateMatrices();
	manager->setActiveCamera(camera);
	CameraManager::getInstance()->camera = camera;
	// The window loads on the mesh's worker: a few frames' updates, each waited for.
	const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
	for (int frame = 0; frame < 4; ++frame)
	{
		grid->update(camera->getViewFrustum(), camera->getPosition(), 7500.0f, 3750.0f);
		while (!mesh->tryLoaderIdle() && std::chrono::steady_clock::now() < deadline)
			std::this_thread::sleep_for(std::chrono::milliseconds(1));
	}
	ASSERT_TRUE(mesh->tryLoaderIdle()) << "the loader did not finish";
	std::uint32_t resident = 0;
	for (std::uint32_t s = 0; s < mesh->getSegmentCount(); ++s)
		resident += mesh->isResident(s) ? 1 : 0;
	ASSERT_GT(resident, 0u) << "nothing streamed in around the fountain";

	++os::Timer::TickCount;
	driver->beginScene();
	driver->setClearColor(video::SColor(255, 0, 255, 255));
	driver->clearBuffers(video::ECB_COLOR | video::ECB_DEPTH);
	manager->drawAll();
	driver->endScene();
	// Both probes of the start view: Tram Street's carriageway at (62200, 21900, 0) and the south
	// face of the shops H12b at (64400, 22700, 450), unlit (the test sets no light).
	struct SProbe
	{
		const char* what;
		int x, y;
		st::E_ATLAS_REGION region;
	} probes[] = {{"Tram Street", 60, 149, st::EAR_ASPHALT}, {"H12b's south face", 167, 109, st::EAR_PLASTER}};
	for (const SProbe& probe : probes)
	{
		const auto got = context.pixel(probe.x, probe.y);
		const st::SAtlasColour want = st::kAtlasRegionColours[probe.region];
		EXPECT_TRUE(std::abs(got[0] - want.R) <= 12 && std::abs(got[1] - want.G) <= 12 && std::abs(got[2] - want.B) <= 12)
			<< probe.what << ": got (" << int(got[0]) << ", " << int(got[1]) << ", " << int(got[2]) << "), want ("
			<< int(want.R) << ", " << int(want.G) << ", " << int(want.B) << ")";
	}

	CameraManager::getInstance()->camera = nullptr;
	grid->remove();
	grid->drop();
	manager->drop();
	mesh = nullptr;
	GS3DStuff::ResetLevelArena();
	device->drop();
}

} // namespace citybatchpixelstest
