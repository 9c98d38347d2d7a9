// The touch zone's pick on a 480 x 320 GL target: characters are tried before everything else and
// the active list's order, not the distance, decides between hits; a tap on free screen locks the
// player onto what it picks.
#include <gtest/gtest.h>

#include <initializer_list>

#include "Game/Camera/CameraManager.h"
#include "Game/HUD/Elements/TouchZone.h"
#include "Game/Weapon/Lock.h"
#include "Game/Player/Player.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/LevelObject.h"
#include "fixtures/GLTestContext.h"
#include "fixtures/TempDir.h"
#include "game/hud/HudFixture.h"
#include "game/support/PixelsStage.h"
#include "lumora/scene/CCameraSceneNode.h"
#include "lumora/scene/CEmptySceneNode.h"
#include "lumora/scene/CSceneManager.h"

namespace touchzonepicktest
{
using lumora::core::vector3df;
constexpr int kWidth = 480;
constexpr int kHeight = 320;

//! An object standing where it is put, with a box of the half size round it.
class PickTarget : public LevelObject
{
public:
	PickTarget(int category, const vector3df& where, float half) : at(where)
	{
		setCategory(category);
		auto* node = new lumora::scene::CEmptySceneNode();
		node->setPosition(where);
		node->updateAbsolutePosition(false);
		setSceneNode(node);
		node->drop();
		box = lumora::core::aabbox3df(where - vector3df(half, half, half), where + vector3df(half, half, half));
		setFlags(kFlagEnabled | kFlagDamageable);
	}
	vector3df getPosition() const override { return at; }
	lumora::scene::ISceneNode* getBoundingNode() override { return getSceneNode(); }
	const lumora::core::aabbox3df* getBoundingBox() override { return &box; }
	bool isDead() override { return dead; }

	vector3df at;
	lumora::core::aabbox3df box;
	bool dead = false;
};

class TouchZonePick : public HudFixture
{
protected:
	~TouchZonePick() override
	{
		Lock::destroyInstance();
		GameObjectManager::destroyInstance();
		CameraManager::destroyInstance();
		delete app;
		Application::ForgetInstance();
	}
	//! The device with a camera 1000 units back along -y looking at the origin; false when GL is missing.
	bool openScene()
	{
		scenes = pixelsstage::open<lumora::scene::CSceneManager>(dir, kWidth, kHeight, app, driver);
		if (scenes == nullptr)
			return false;
		CameraManager::destroyInstance();
		auto* camera = new lumora::scene::CCameraSceneNode(-1, {0, -1000, 0}, {0, 0, 0});
		camera->setUpVector({0, 0, 1});
		camera->setAspectRatio(static_cast<float>(kWidth) / static_cast<float>(kHeight));
		camera->setFarValue(20000.0f);
		scenes->getRootSceneNode()->addChild(camera);
		scenes->setActiveCamera(camera);
		camera->drop();
		camera->updateAbsolutePosition(false);
		camera->recalculateProjectionMatrix();
		camera->recalculateMatrices();
		return true;
	}
	//! Empties the active list, then fills it with the targets in that order (the manager owns them).
	void list(std::initializer_list<PickTarget*> targets)
	{
		GameObjectManager* objects = GameObjectManager::getInstance();
		while (LevelObject* first = objects->getFirstObject(GameObjectManager::kActive))
			objects->destroyObject(first);
		for (PickTarget* t : targets)
			objects->addObject(t, GameObjectManager::kActive);
	}

	Application* app = nullptr;
	lumora::video::IVideoDriver* driver = nullptr;
	lumora::scene::CSceneManager* scenes = nullptr;
};

TEST_F(TouchZonePick, CharactersComeFirstAndTheListOrderDecides)
{
	GLTestContext context(kWidth, kHeight);
	ASSERT_TRUE(context.valid()) << "no EGL pbuffer context";
	TouchZone& zone = *hud.getTouchZone();
	EXPECT_EQ(zone.pick(240, 160), nullptr) << "no scene, nothing found";
	ASSERT_TRUE(openScene()) << "the GL device starts";
	EXPECT_EQ(zone.pick(240, 160), nullptr) << "no object manager";
	GameObjectManager::createInstance();

	enum E_WHO
	{
		EW_NONE,
		EW_NEAR,
		EW_FAR
	};
	struct SCase
	{
		const char* what;
		bool farFirst, farDead, farUnflagged, nearOnly;
		int x, y;
		E_WHO found;
	};
	const SCase cases[] = {
		{"the distant character first in the list", true, false, false, false, 240, 160, EW_FAR},
		{"the distant character after the nearer object", false, false, false, false, 240, 160, EW_FAR},
		{"only the nearer object", false, false, false, true, 240, 160, EW_NEAR},
		{"the character is dead", true, true, false, false, 240, 160, EW_NEAR},
		{"the character takes no aim (no flag 0x4)", true, false, true, false, 240, 160, EW_NEAR},
		{"a point beside both", true, false, false, false, 20, 20, EW_NONE},
	};
	for (const SCase& c : cases)
	{
		SCOPED_TRACE(c.what);
		// Both on the ray through the middle: a 100-unit object 1000 units away, a 100-unit
		// character 5000 away (its box grows by 625 units, the object's by 25).
		auto* nearObject = new PickTarget(1, {0, 0, 0}, 50.0f);
		auto* farCharacter = new PickTarget(8, {0, 4000, 0}, 50.0f);
		farCharacter->dead = c.farDead;
		if (c.farUnflagged)
			farCharacter->setFlags(LevelObject::kFlagEnabled);
		if (c.nearOnly)
		{
			list({nearObject});
			delete farCharacter;
			farCharacter = nullptr;
		}
		else if (c.farFirst)
			list({farCharacter, nearObject});
		else
			list({nearObject, farCharacter});
		const LevelObject* expected = c.found == EW_FAR ? farCharacter : c.found == EW_NEAR ? nearObject : nullptr;
		EXPECT_EQ(zone.pick(c.x, c.y), expected);
	}
}

TEST_F(TouchZonePick, ATapLocksThePlayerOntoWhatItPicksAndASecondTapLetsGo)
{
	GLTestContext context(kWidth, kHeight);
	ASSERT_TRUE(context.valid()) << "no EGL pbuffer context";
	ASSERT_TRUE(openScene());
	GameObjectManager::createInstance();
	static std::uint32_t clock = 1000;
	TouchZone& zone = *hud.getTouchZone();
	zone.setClock([] { return clock; });
	hud.enableTouchZone();
	Player player;
	auto* farCharacter = new PickTarget(8, {0, 4000, 0}, 50.0f);
	list({new PickTarget(1, {0, 0, 0}, 50.0f), farCharacter});
	const auto tap = [&](short x, short y) {
		clock += 2000;
		Began(0, x, y);
		Frame();
		clock += 10;
		Ended(0, x, y);
		Frame();
	};
	tap(240, 160);
	EXPECT_EQ(player.getTarget(), farCharacter);
	EXPECT_EQ(player.targetLocked, 1);
	tap(240, 160);
	EXPECT_EQ(player.getTarget(), nullptr) << "locked: the tap lets go";
	player.setLockedTarget(farCharacter);
	player.targetLocked = 0;
	tap(20, 20);
	EXPECT_EQ(player.getTarget(), nullptr) << "nothing under the tap drops the target";
}
} // namespace touchzonepicktest
