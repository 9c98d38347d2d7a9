// Traces and a skid mark on Mesa's OpenGL ES 1.1, seen from straight above a white ground.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <fstream>

#include "Core/Application.h"
#include "Game/Camera/CameraManager.h"
#include "Game/Weapon/BulletTraceManager.h"
#include "Game/Trail/Trail.h"
#include "fixtures/ContainerWriterFlash.h"
#include "fixtures/DefaultEffectsWriter.h"
#include "fixtures/GLTestContext.h"
#include "game/support/PixelsStage.h"
#include "fixtures/KeptPicture.h"
#include "fixtures/ImageFixtures.h"
#include "lumora/scene/CSceneCollisionManager.h"
#include "lumora_collada/gl/FixedGLColladaSupport.h"

namespace effectspixelstest
{
using pixelsstage::describe;
constexpr auto within = pixelsstage::near;
using lumora::core::vector3d;
using V = vector3d<float>;
constexpr int kWidth = 480, kHeight = 320;

void keepAsPng(const GLTestContext& context, const char* name)
{
	keepFrameAsPng(context.read(), kWidth, kHeight, KESTRANE_TEST_OUTPUT_DIR, name);
}

V vertexOf(const lumora::video::IBuffer& buffer, int v)
{
	float xyz[3];
	std::memcpy(xyz, static_cast<const std::uint8_t*>(buffer.map(lumora::video::EBRMA_CPU)) + v * 16, sizeof(xyz));
	buffer.unmap();
	return V(xyz[0], xyz[1], xyz[2]);
}

TEST(EffectsPixels, TracesReadYellowAlongTheirLinesAndWhiteBesideAndTheMarkFadesFromNewestToOldest)
{
	GLTestContext context(kWidth, kHeight);
	ASSERT_TRUE(context.valid()) << "no EGL pbuffer context";
	TempDir dir;
	ASSERT_TRUE(default_effects::write(dir.path()));
	ASSERT_TRUE(dir.write(flash_effects::kMuzzleFlashFile, flash_effects::muzzleFlashContainer()));
	ASSERT_TRUE(dir.write(flash_effects::kTrailTexture, flash_effects::trailImage()));

	Application* app = nullptr;
	lumora::video::IVideoDriver* driver = nullptr;
	auto* scenes = pixelsstage::open<lumora::scene::CSceneManager>(dir, kWidth, kHeight, app, driver);
	ASSERT_NE(scenes, nullptr) << "the GL device starts";

	// 60 units above the origin looking down, +Y up the picture.
	auto* camera = new lumora::scene::CCameraSceneNode(-1, {0, 0, 60}, {0, 0, 0});
	camera->setUpVector({0, 1, 0});
	camera->setNearValue(1.0f);
	scenes->getRootSceneNode()->addChild(camera);
	scenes->setActiveCamera(camera);
	camera->drop();
	camera->updateAbsolutePosition(false);

	auto* traces = new BulletTraceManager();
	scenes->getRootSceneNode()->addChild(traces);
	// 400 units long: each starts with its head 149.6 along, whatever the draw.
	traces->addTrace(V(-100, 0, 0), V(300, 0, 0), false, V(0, 0, 0));
	traces->addTrace(V(100, 12, 0), V(-300, 12, 0), false, V(0, 0, 0));
	traces->addTrace(V(-120, 28, 0), V(280, 28, 0), false, V(0, 0, 0));

	// A black mark along y -25, its points from x -40 (oldest) to 40 (newest), 100 fades apart.
	// Held so that it goes before the driver whose buffer it draws from.
	std::optional<Trail> trail(std::in_place);
	ASSERT_TRUE(trail->init(60, 0, 600, 25.0f, 0.15f));
	trail->setColour(lumora::video::SColor(0, 0, 0, 255));
	const float xs[5] = {-40, -20, 0, 20, 40};
	for (float x : xs)
	{
		for (int i = 0; i < 100; ++i)
			trail->fade();
		trail->update(V(x, -25, 0), V(0, 0, 1), false);
	}
	trail->fade();

	driver->beginScene();
	driver->setClearColor(lumora::video::SColor(255, 255, 255, 255));
	driver->clearBuffers(lumora::video::ECB_COLOR | lumora::video::ECB_DEPTH);
	scenes->drawAll();
	driver->endScene();
	keepAsPng(context, "effects-traces-trail.png");

	lumora::scene::CSceneCollisionManager* collisions = scenes->getSceneCollisionManager();
	ASSERT_NE(collisions, nullptr);
	const auto screen = [&](const V& p) { return collisions->getScreenCoordinatesFrom3DPosition(p, camera); };
	const lumora::video::IBuffer& buffer = *traces->getVertexBuffer();
	for (int t = 0; t < 3; ++t)
	{
		SCOPED_TRACE(t);
		const V head = vertexOf(buffer, 3 * t), sideCorner = vertexOf(buffer, 3 * t + 1), tail = vertexOf(buffer, 3 * t + 2);
		const V side = sideCorner - head;
		for (float f : {0.02f, 0.06f, 0.1f, 0.14f})
		{
			// Halfway across the sliver, which narrows from the head to the tail.
			const V centre = head + (tail - head) * f + side * ((1.0f - f) / 2.0f);
			const auto at = screen(centre);
			const auto along = context.pixel(at.X, at.Y);
			EXPECT_TRUE(within(along, 255, 255, 0, 8)) << f << ": " << describe(along) << " at " << at.X << " " << at.Y;
			const auto beyond = screen(centre + side);
			const float dx = float(beyond.X - at.X), dy = float(beyond.Y - at.Y);
			const float length = std::sqrt(dx * dx + dy * dy);
			ASSERT_GT(length, 0.0f);
			const int bx = at.X + int(std::lround(10.0f * dx / length)), by = at.Y + int(std::lround(10.0f * dy / length));
			const auto beside = context.pixel(bx, by);
			EXPECT_TRUE(within(beside, 255, 255, 255, 8)) << f << ": " << describe(beside) << " at " << bx << " " << by;
		}
	}

	// Down the middle of the mark the blend grows lighter from the newest point to the oldest
	// (sampled just behind each point, inside the ribbon).
	int previous = -1;
	for (int i = 4; i >= 0; --i)
	{
		const auto at = screen(V(i > 0 ? xs[i] - 1.0f : xs[i] + 1.0f, -25, 0));
		const auto p = context.pixel(at.X, at.Y);
		SCOPED_TRACE(describe(p));
		EXPECT_LT(p[0], 255);
		EXPECT_GT(int(p[0]), previous) << "point at x " << xs[i];
		previous = p[0];
	}
	const auto newestAt = screen(V(39, -25, 0));
	const auto newest = context.pixel(newestAt.X, newestAt.Y);
	// Close to alpha 192 of black over white (the colours between points are interpolated).
	EXPECT_NEAR(newest[0], 255 - 192, 12) << describe(newest);

	trail.reset();
	traces->remove();
	traces->drop();
	delete app;
	Application::ForgetInstance();
	CameraManager::getInstance()->camera = nullptr;
}
} // namespace effectspixelstest
