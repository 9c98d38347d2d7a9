// The touch zone's boxes take an object when its projected 20-pixel square overlaps them, seen
// through the scene's active camera on a 480 x 320 GL target.
#include <gtest/gtest.h>

#include <cmath>

#include "Game/HUD/Elements/TouchZone.h"
#include "Game/World/LevelObject.h"
#include "fixtures/GLTestContext.h"
#include "fixtures/TempDir.h"
#include "game/hud/HudFixture.h"
#include "game/support/PixelsStage.h"
#include "lumora/scene/CCameraSceneNode.h"
#include "lumora/scene/CSceneManager.h"

namespace touchzoneboxestest
{
constexpr int kWidth = 480;
constexpr int kHeight = 320;

class TouchZoneProjection : public HudFixture
{
};

TEST_F(TouchZoneProjection, AnObjectCountsWhereItsProjectedSquareOverlapsABox)
{
	GLTestContext context(kWidth, kHeight);
	ASSERT_TRUE(context.valid()) << "no EGL pbuffer context";
	TempDir dir;
	Application* app = nullptr;
	lumora::video::IVideoDriver* driver = nullptr;
	auto* scenes = pixelsstage::open<lumora::scene::CSceneManager>(dir, kWidth, kHeight, app, driver);
	ASSERT_NE(scenes, nullptr) << "the GL device starts";
	TouchZone zone(hud);
	zone.computeBoxes(kWidth, kHeight);

	LevelObject object;
	EXPECT_FALSE(zone.isInOuterBox(&object)) << "no camera, nothing on screen";

	// Looking along +y from 1000 units back: x = d shows 240 + d * 240 / (1000 tan(fov/2) * 4/3).
	auto* camera = new lumora::scene::CCameraSceneNode(-1, {0, -1000, 0}, {0, 0, 0});
	camera->setUpVector({0, 0, 1});
	camera->setAspectRatio(static_cast<float>(kWidth) / static_cast<float>(kHeight));
	scenes->getRootSceneNode()->addChild(camera);
	scenes->setActiveCamera(camera);
	camera->drop();
	camera->updateAbsolutePosition(false);
	camera->recalculateProjectionMatrix();
	camera->recalculateMatrices();

	struct SCase
	{
		float x, z;
		bool inner, outer;
	};
	// The inner box spans x 180-300, the outer 120-360 (and y 80-240, 40-280).
	for (const SCase c : {SCase{0, 0, true, true}, SCase{-2000, 0, false, false}, SCase{0, 5000, false, false}})
	{
		object.setPosition({c.x, 0, c.z});
		EXPECT_EQ(zone.isInInnerBox(&object), c.inner) << c.x << " " << c.z;
		EXPECT_EQ(zone.isInOuterBox(&object), c.outer) << c.x << " " << c.z;
	}
	// Between the boxes: find a point projected into the outer box's band beyond the inner one.
	const float unitsPerPixel = 1.0f / (static_cast<float>(kWidth) / 2.0f) * 1000.0f *
								std::tan(camera->getFOV() / 2.0f) * camera->getAspectRatio();
	object.setPosition({(330.0f - 240.0f) * unitsPerPixel, 0, 0});
	EXPECT_FALSE(zone.isInInnerBox(&object));
	EXPECT_TRUE(zone.isInOuterBox(&object));
	object.setPosition({0, -2000, 0});
	EXPECT_FALSE(zone.isInOuterBox(&object)) << "behind the camera";

	delete app;
	Application::ForgetInstance();
}
} // namespace touchzoneboxestest
