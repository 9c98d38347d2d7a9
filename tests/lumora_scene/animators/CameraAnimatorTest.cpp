// First-person and orbit camera controllers driven by synthetic events, a settable cursor
// control and explicit animation times.
#include <gtest/gtest.h>

#include <cmath>

#include "fixtures/SettableCursorControl.h"
#include "lumora/SEvent.h"
#include "lumora/scene/CCameraSceneNode.h"
#include "lumora/scene/CSceneNodeAnimatorCameraFPS.h"
#include "lumora/scene/CSceneNodeAnimatorCameraMaya.h"
#include "lumora/scene/CSceneNodeAnimatorRotation.h"
#include "lumora_scene/SceneTestSupport.h"

namespace cameraanimatortest
{
using lumora::SEvent;
using lumora::SKeyMap;
using lumora::scene::CCameraSceneNode;
using lumora::scene::CSceneNodeAnimatorCameraFPS;
using lumora::scene::CSceneNodeAnimatorCameraMaya;
using vec3 = lumora::core::vector3d<float>;

constexpr float kPi = 3.14159265f;

SEvent mouse(std::int32_t kind, std::int32_t x = 0, std::int32_t y = 0)
{
	// Value initialisation zeroes the fields that are not set below, so no event carries stray
	// data.
	SEvent e{};
	e.EventType = lumora::EET_MOUSE_INPUT_EVENT;
	e.MouseInput.X = x;
	e.MouseInput.Y = y;
	e.MouseInput.Event = kind;
	return e;
}

SEvent key(std::int32_t code, bool down)
{
	SEvent e{};
	e.EventType = lumora::EET_KEY_INPUT_EVENT;
	e.KeyInput.Key = code;
	e.KeyInput.PressedDown = down;
	return e;
}

//! A camera at the origin looking along +z, not in any scene.
struct Camera
{
	// The look vector starts 100 units long, which is where the factor 100 in the expected values
	// comes from.
	Camera() : node(new CCameraSceneNode(-1, {0, 0, 0}, {0, 0, 100})) {}
	~Camera()
	{
		node->removeAnimators();
		node->drop();
	}
	//! The animator's step, with the absolute position caught up first as the animation pass does.
	void step(lumora::scene::ISceneNodeAnimator& animator, std::uint32_t timeMs)
	{
		// The node is in no scene, so nothing else refreshes its absolute position before the
		// animator runs.
		node->updateAbsolutePosition(false);
		animator.animateNode(node, timeMs);
	}
	vec3 look() const { return node->getTarget() - node->getPosition(); }
	CCameraSceneNode* node;
};

// One pointer move and the pitch it should leave. Angles run round the circle, so 272 is 88
// degrees above level and 300 is 60 above.
struct PitchCase
{
	float rotateSpeed;
	float pitchAfter; // degrees below level, as the camera keeps it
};

TEST(FirstPersonCamera, PitchIsClampedToWithin88DegreesOfLevel)
{
	// The pointer moves half the screen, so the raw turn is half the speed. 100 gives 50 and is
	// kept; 200 gives 100 and is cut to 88; 400 gives 200 and is pushed to 272; 600 gives 300,
	// which is already within the limit.
	const PitchCase cases[] = {{400, 272}, {200, 88}, {100, 50}, {170, 85}, {600, 300}, {-100, -50}};
	for (const PitchCase& c : cases)
	{
		Camera camera;
		SettableCursorControl cursor;
		CSceneNodeAnimatorCameraFPS fps(&cursor, c.rotateSpeed, 0, 0, nullptr, 0, false);
		// A step with the pointer still untouched comes first, so the pitch checked later results
		// from the move alone.
		camera.step(fps, 0);
		cursor.Position = {0.5f, 1.0f};
		// The event's own coordinates stay 0; the turn is taken from the cursor control, which
		// must therefore be set before the event is sent.
		EXPECT_TRUE(fps.onEvent(mouse(lumora::EMIE_MOUSE_MOVED)));
		camera.step(fps, 10);
		const vec3 look = camera.look();
		// Positive pitch looks down, hence the minus sign on Y.
		EXPECT_NEAR(-100.0f * std::sin(c.pitchAfter * kPi / 180), look.Y, 0.01f) << c.rotateSpeed;
		EXPECT_NEAR(100.0f * std::cos(c.pitchAfter * kPi / 180), look.Z, 0.01f) << c.rotateSpeed;
		// The pointer is put back in the middle.
		EXPECT_EQ(lumora::core::position2d<float>(0.5f, 0.5f), cursor.Position);
	}
}

TEST(FirstPersonCamera, TheKeyMapDropsUnknownActionsAndTheFirstMappingOfAKeyWins)
{
	// Action 5 is dropped, leaving three entries. W stands for both 0 and 1, and a press triggers
	// just the earlier entry, action 0.
	const SKeyMap map[] = {{0, 'W'}, {5, 'X'}, {1, 'W'}, {3, 'D'}};
	CSceneNodeAnimatorCameraFPS fps(nullptr, 100, 500, 0, map, 4, false);
	ASSERT_EQ(3u, fps.getKeyMap().size());
	EXPECT_FALSE(fps.onEvent(key('X', true)));
	EXPECT_TRUE(fps.onEvent(key('W', true)));
	EXPECT_TRUE(fps.isActionHeld(0));
	EXPECT_FALSE(fps.isActionHeld(1));
	EXPECT_TRUE(fps.onEvent(key('W', false)));
	EXPECT_FALSE(fps.isActionHeld(0));
	// Button presses are refused, which leaves them for another animator to handle.
	EXPECT_FALSE(fps.onEvent(mouse(lumora::EMIE_LMOUSE_PRESSED_DOWN)));

	// Without a map: the arrows and J.
	CSceneNodeAnimatorCameraFPS defaults(nullptr, 100, 500, 0, nullptr, 0, false);
	ASSERT_EQ(5u, defaults.getKeyMap().size());
	EXPECT_EQ(0x4A, defaults.getKeyMap()[4].KeyCode);
}

TEST(FirstPersonCamera, ACloneKeepsTheKeyMapAfterTheCallersArrayIsGone)
{
	auto* map = new SKeyMap[2]{{0, 'W'}, {1, 'S'}};
	CSceneNodeAnimatorCameraFPS fps(nullptr, 100, 500, 0, map, 2, false);
	// The array is freed before the clone is made, so both animators must rely on a copy of the
	// map taken by the constructor.
	delete[] map;
	lumora::scene::ISceneNodeAnimator* copy = fps.createClone();
	auto* clone = static_cast<CSceneNodeAnimatorCameraFPS*>(copy);
	ASSERT_EQ(2u, clone->getKeyMap().size());
	EXPECT_EQ('S', clone->getKeyMap()[1].KeyCode);
	// The constructor's 500 units per second are stored as 0.5 per millisecond, and the clone
	// receives that value unconverted.
	EXPECT_FLOAT_EQ(0.5f, clone->getMoveSpeed());
	copy->drop();
}

TEST(FirstPersonCamera, SetMoveSpeedIsPerMillisecondLikeAConstructorSpeedPerSecond)
{
	SettableCursorControl cursor;
	CSceneNodeAnimatorCameraFPS built(&cursor, 100, 500, 0, nullptr, 0, false);
	CSceneNodeAnimatorCameraFPS set(&cursor, 100, 1, 0, nullptr, 0, false);
	// The setter stores its argument without dividing by 1000, so it replaces the constructor's
	// speed with the same 0.5 that the other animator derives from 500.
	set.setMoveSpeed(0.5f);
	for (CSceneNodeAnimatorCameraFPS* fps : {&built, &set})
	{
		Camera camera;
		// This step fixes the starting time, so the next one sees 100 ms pass. With the key down
		// for that interval the camera moves 100 x 0.5 = 50 units.
		camera.step(*fps, 1000);
		fps->onEvent(key(0x26, true));
		camera.step(*fps, 1100);
		fps->onEvent(key(0x26, false));
		EXPECT_TRUE(camera.node->getPosition().equals({0, 0, 50}, 1e-3f));
	}
}

TEST(FirstPersonCamera, WithoutVerticalMovementForwardKeepsTheHeightWhenLookingDown)
{
	Camera camera;
	// The camera looks almost straight down, so moving along the view would mostly change the
	// height.
	camera.node->setTarget({0, -100, 1});
	SettableCursorControl cursor;
	CSceneNodeAnimatorCameraFPS fps(&cursor, 100, 1000, 0, nullptr, 0, true);
	camera.step(fps, 0);
	fps.onEvent(key(0x26, true));
	camera.step(fps, 10);
	EXPECT_NEAR(0.0f, camera.node->getPosition().Y, 1e-4f);
	// The speed is 1 unit per millisecond, and 10 ms give the full 10 units along z. The flattened
	// direction is brought back to unit length; otherwise the steep view would leave hardly any
	// forward movement.
	EXPECT_NEAR(10.0f, camera.node->getPosition().Z, 1e-3f);
}

TEST(FirstPersonCamera, WithoutACursorControlEachFrameTurnsByHalfTheRotateSpeed)
{
	Camera camera;
	CSceneNodeAnimatorCameraFPS fps(nullptr, 10, 0, 0, nullptr, 0, false);
	// Without a pointer the very first step already turns: half of 10 is 5 degrees on both axes.
	camera.step(fps, 0);
	// Yaw +5 and pitch -5 (that is, 5 degrees up) from the start.
	vec3 look = camera.look();
	EXPECT_NEAR(100 * std::cos(5 * kPi / 180) * std::sin(5 * kPi / 180), look.X, 1e-3f);
	EXPECT_NEAR(100 * std::sin(5 * kPi / 180), look.Y, 1e-3f);
	camera.step(fps, 16);
	look = camera.look();
	// The second step adds another 5 degrees, 10 in total. The turn depends on the number of
	// steps, not on the 16 ms between them.
	EXPECT_NEAR(100 * std::cos(10 * kPi / 180) * std::sin(10 * kPi / 180), look.X, 1e-3f);

	// A node that is no camera is left alone.
	scenetest::Journal journal;
	scenetest::TestNode other(&journal, "other");
	other.setPosition({1, 2, 3});
	fps.animateNode(&other, 50);
	EXPECT_EQ(vec3(1, 2, 3), other.getPosition());
}

TEST(OrbitCamera, AnIdleCameraSitsSeventyUnitsAlongXFromItsTarget)
{
	Camera camera;
	camera.node->setTarget({10, 20, 30});
	CSceneNodeAnimatorCameraMaya orbit(nullptr, -1500, 200, 1500);
	camera.step(orbit, 0);
	// The idle distance is 70, so the x coordinate is 10 + 70 = 80 while y and z match the target.
	EXPECT_TRUE(camera.node->getPosition().equals({80, 20, 30}, 1e-4f));
	EXPECT_EQ(vec3(10, 20, 30), camera.node->getTarget());
	EXPECT_TRUE(camera.node->getUpVector().equals({0, 1, 0}, 1e-6f));
}

TEST(OrbitCamera, EventKindsSevenAndEightAreNotConsumed)
{
	CSceneNodeAnimatorCameraMaya orbit(nullptr, -1500, 200, 1500);
	for (std::int32_t kind = 0; kind <= 9; ++kind)
		EXPECT_EQ(kind != 7 && kind != 8, orbit.onEvent(mouse(kind))) << kind;
	EXPECT_FALSE(orbit.onEvent(key('A', true)));
}

TEST(OrbitCamera, BothButtonsZoomWithoutTurningOrMovingAndABadReleaseKeepsTheZoom)
{
	Camera camera;
	SettableCursorControl cursor;
	CSceneNodeAnimatorCameraMaya orbit(&cursor, -1500, 100, 1500);
	orbit.onEvent(mouse(lumora::EMIE_LMOUSE_PRESSED_DOWN));
	orbit.onEvent(mouse(lumora::EMIE_RMOUSE_PRESSED_DOWN));
	// The step between press and move lets the animator note where the drag begins; the pointer's
	// change is measured from there.
	camera.step(orbit, 0);
	cursor.Position = {0.4f, 0.3f};
	orbit.onEvent(mouse(lumora::EMIE_MOUSE_MOVED));
	camera.step(orbit, 16);
	// Zoom follows x: (0.5 - 0.4) x 100 = 10 on top of 70 gives 80. The vertical part of the move
	// has no effect, and the target stays put.
	EXPECT_TRUE(camera.node->getPosition().equals({80, 0, 100}, 1e-3f));
	EXPECT_EQ(vec3(0, 0, 100), camera.node->getTarget());
	orbit.onEvent(mouse(lumora::EMIE_LMOUSE_LEFT_UP));
	orbit.onEvent(mouse(lumora::EMIE_RMOUSE_LEFT_UP));
	camera.step(orbit, 32);
	EXPECT_FLOAT_EQ(80.0f, orbit.getCurrentZoom());

	// A drag that would end below zero shows 0.1 meanwhile and keeps the zoom it had.
	orbit.onEvent(mouse(lumora::EMIE_MMOUSE_PRESSED_DOWN));
	camera.step(orbit, 48);
	// The pointer goes 1.0 to the right of 0.4, so the zoom would become 80 - 100 = -20. That is
	// shown as 0.1, and the release goes back to 80 because a negative result is not stored.
	cursor.Position = {1.4f, 0.3f};
	orbit.onEvent(mouse(lumora::EMIE_MOUSE_MOVED));
	camera.step(orbit, 64);
	EXPECT_TRUE(camera.node->getPosition().equals({0.1f, 0, 100}, 1e-4f));
	orbit.onEvent(mouse(lumora::EMIE_MMOUSE_LEFT_UP));
	camera.step(orbit, 80);
	EXPECT_FLOAT_EQ(80.0f, orbit.getCurrentZoom());
	EXPECT_TRUE(camera.node->getPosition().equals({80, 0, 100}, 1e-3f));
}

TEST(OrbitCamera, AFirstButtonDragTurnsRoundTheTargetAndIsKeptOnRelease)
{
	Camera camera;
	SettableCursorControl cursor;
	// A rotate speed of -100 makes a tenth of the screen worth 10 degrees.
	CSceneNodeAnimatorCameraMaya orbit(&cursor, -100, 100, 1);
	camera.step(orbit, 0);
	orbit.onEvent(mouse(lumora::EMIE_LMOUSE_PRESSED_DOWN));
	camera.step(orbit, 16);
	cursor.Position = {0.6f, 0.5f};
	orbit.onEvent(mouse(lumora::EMIE_MOUSE_MOVED));
	camera.step(orbit, 32);
	// (0.5 - 0.6) x -100 = 10 degrees round the vertical axis.
	const float c = std::cos(10 * kPi / 180), s = std::sin(10 * kPi / 180);
	// The camera stays 70 units from its target at z 100, on a circle in the horizontal plane:
	// about x 68.9 and z 112.2.
	EXPECT_TRUE(camera.node->getPosition().equals({70 * c, 0, 100 + 70 * s}, 1e-3f));
	orbit.onEvent(mouse(lumora::EMIE_LMOUSE_LEFT_UP));
	camera.step(orbit, 48);
	// With the button up, a further 0.3 of pointer travel must change nothing; during a drag it
	// would add 30 degrees.
	cursor.Position = {0.9f, 0.5f};
	orbit.onEvent(mouse(lumora::EMIE_MOUSE_MOVED));
	camera.step(orbit, 64);
	EXPECT_TRUE(camera.node->getPosition().equals({70 * c, 0, 100 + 70 * s}, 1e-3f));
	EXPECT_EQ(vec3(0, 0, 100), camera.node->getTarget());
}

TEST(CameraInput, EventsReachOnlyReceivingAnimatorsInOrderUntilOneConsumes)
{
	scenetest::SceneFixture scene;
	auto* camera = new CCameraSceneNode(-1, {0, 0, 0}, {0, 0, 100});
	scene.manager->getRootSceneNode()->addChild(camera);
	// Posted events go to the animators of the active camera, so this has to be set before any are
	// sent.
	scene.manager->setActiveCamera(camera);
	camera->drop();
	auto* rotation = new lumora::scene::CSceneNodeAnimatorRotation(0, {});
	auto* fps = new CSceneNodeAnimatorCameraFPS(nullptr, 100, 500, 0, nullptr, 0, false);
	auto* orbit = new CSceneNodeAnimatorCameraMaya(nullptr, -1500, 200, 1500);
	for (lumora::scene::ISceneNodeAnimator* animator : {static_cast<lumora::scene::ISceneNodeAnimator*>(rotation),
														static_cast<lumora::scene::ISceneNodeAnimator*>(fps),
														static_cast<lumora::scene::ISceneNodeAnimator*>(orbit)})
	{
		// The order of adding is the order of asking. The rotation animator comes first to show
		// that one which takes no events is passed over.
		camera->addAnimator(animator);
		// The camera now keeps the animator alive, so fps can still be read below through its
		// plain pointer.
		animator->drop();
	}
	EXPECT_TRUE(scene.manager->postEventFromUser(key(0x26, true)));
	EXPECT_TRUE(fps->isActionHeld(0));
	// The first-person animator refuses button presses, so this one travels on and is consumed by
	// the orbit animator.
	EXPECT_TRUE(scene.manager->postEventFromUser(mouse(lumora::EMIE_LMOUSE_PRESSED_DOWN)));
	// No animator takes the wheel, so the manager reports the event as unused.
	EXPECT_FALSE(scene.manager->postEventFromUser(mouse(lumora::EMIE_MOUSE_WHEEL)));
	// Pointer moves are the first-person animator's: the orbit behind it never sees them.
	EXPECT_TRUE(scene.manager->postEventFromUser(mouse(lumora::EMIE_MOUSE_MOVED, 320, 240)));

	camera->setInputReceiverEnabled(false);
	EXPECT_FALSE(scene.manager->postEventFromUser(key(0x26, false)));
	// The key release never arrived while input was off, so the action stays held until a release
	// gets through.
	EXPECT_TRUE(fps->isActionHeld(0));
}

} // namespace cameraanimatortest
