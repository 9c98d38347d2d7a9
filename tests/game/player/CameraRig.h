#ifndef KESTRANE_TESTS_GAME_PLAYER_CAMERARIG_H
#define KESTRANE_TESTS_GAME_PLAYER_CAMERARIG_H

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Core/TouchSlotTable.h"
#include "Game/Camera/AimCamera.h"
#include "Game/Camera/Camera.h"
#include "Game/Camera/CameraManager.h"
#include "Game/Characters/Character.h"
#include "Game/Vehicles/Car.h"
#include "Game/World/NavMesh.h"
#include "Game/Weapon/Explosion.h"
#include "Game/World/PhysicAttributes.h"
#include "game/world/NavMeshFixtures.h"
#include "lumora/scene/CCameraSceneNode.h"
#include "lumora/scene/CEmptySceneNode.h"

// Followed objects that stand where a test puts them, a scene camera without a device, and a
// touch table a test presses by hand.
namespace camerarig
{
using lumora::core::vector3df;

constexpr int kRenderWidth = 480;
constexpr int kRenderHeight = 320;

//! The horizontal right-hand side of a facing, as the level objects answer it.
inline vector3df sideOf(const vector3df& facing)
{
	return vector3df(facing.Y, -facing.X, 0.0f);
}

//! A character of the player category at a point, facing a direction; its turns are kept.
struct FakeCharacter : Character
{
	FakeCharacter()
	{
		setCategory(kPlayerCategory);
		setAimPoint(vector3df(0.0f, -1.0f, 0.0f));
	}
	vector3df getPosition() const override { return at; }
	vector3df getDirection() const override { return facing; }
	vector3df getSideVector() const override { return sideOf(facing); }
	lumora::core::quaternion getRotation() const override { return turn; }
	void setRotation(const lumora::core::quaternion& value) override { turn = value; }
	Weapon* getWeapon() override { return weapon != nullptr ? weapon : Character::getWeapon(); }
	void show(bool) override { ++shows; }
	void hide() override { ++hides; }
	//! Puts the tracker's body of this character on the mesh's first triangle of the group.
	void onMesh(int group)
	{
		auto* attributes = new PhysicAttributes;
		attributes->create(1, nullptr, false);
		setPhysicAttributes(attributes);
		const float point[3] = {at.X, at.Y, at.Z};
		attributes->setNavTriangle(static_cast<std::int16_t>(group), 0, point);
	}

	vector3df at;
	vector3df facing{0.0f, 1.0f, 0.0f};
	lumora::core::quaternion turn;
	Weapon* weapon = nullptr;
	int shows = 0;
	int hides = 0;
};

//! A vehicle with a node, at a point facing a direction, with camera parameters.
struct FakeVehicle : Car
{
	FakeVehicle()
	{
		setCategory(3);
		auto* node = new lumora::scene::CEmptySceneNode();
		setSceneNode(node);
		node->drop();
		setCameraParameters(300, 600, 200, 100, 400);
	}
	vector3df getPosition() const override { return at; }
	vector3df getDirection() const override { return facing; }
	vector3df getSideVector() const override { return sideOf(facing); }
	lumora::core::quaternion getRotation() const override { return turn; }

	vector3df at;
	vector3df facing{0.0f, 1.0f, 0.0f};
	lumora::core::quaternion turn;
};

//! A touch table pressed by hand.
struct FakeTouches : TouchSlotTable
{
	int HandlerQuery0() override { return 0; }
	int HandlerQuery1() override { return 0; }
	int HandlerQuery2() override { return 0; }
	int HandlerQuery3() override { return 0; }
	void down(int slot, int x, int y) { TouchBegan(TouchPoint(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)), slot); }
	void move(int slot, int x, int y) { TouchMoved(TouchPoint(static_cast<std::int16_t>(x), static_cast<std::int16_t>(y)), slot); }
	void up(int slot) { ReleaseTouch(TouchPoint(), slot); }
};

//! A physics world, a scene camera and a 480 x 320 render target for the manager.
class CameraFixture
{
public:
	CameraFixture()
	{
		PhysicAttributes::createWorld();
		// A shake another test left running would move every camera placed here.
		Explosion::setShakeAmount(0.0f);
		Camera::setRenderTargetSizeOverride(kRenderWidth, kRenderHeight);
		AimCamera::setTouchSourceOverride(&touches);
		CameraManager::destroyInstance();
		sceneCamera = new lumora::scene::CCameraSceneNode(-1, vector3df(), vector3df(0.0f, 1.0f, 0.0f));
		manager()->setSceneCamera(sceneCamera);
	}
	~CameraFixture()
	{
		CameraManager::destroyInstance();
		sceneCamera->drop();
		AimCamera::setTouchSourceOverride(nullptr);
		Camera::setRenderTargetSizeOverride(0, 0);
		Character::specialNavGroup = 6;
		PhysicAttributes::unloadNavMesh();
		PhysicAttributes::destroyWorld();
	}
	CameraFixture(const CameraFixture&) = delete;
	CameraFixture& operator=(const CameraFixture&) = delete;

	static CameraManager* manager() { return CameraManager::getInstance(); }

	//! A flat walkway square around the origin at the height, in the mesh's walkway group.
	static bool loadFlatGround(int z)
	{
		NavMeshWriter writer;
		nav_fixtures::setTownKinds(writer);
		const std::int32_t a[3] = {-4000, -4000, z}, b[3] = {4000, -4000, z}, c[3] = {4000, 4000, z},
						   d[3] = {-4000, 4000, z};
		writer.addQuad(nav_fixtures::kWalkway, a, b, c, d);
		const std::string bytes = nav_fixtures::bytesOf(writer);
		return PhysicAttributes::navMesh().loadFromMemory(bytes.data(), bytes.size(), "flat");
	}

	FakeCharacter& character(const vector3df& at = vector3df())
	{
		characters.push_back(std::make_unique<FakeCharacter>());
		characters.back()->at = at;
		return *characters.back();
	}
	FakeVehicle& vehicle(const vector3df& at = vector3df())
	{
		vehicles.push_back(std::make_unique<FakeVehicle>());
		vehicles.back()->at = at;
		return *vehicles.back();
	}

	lumora::scene::CCameraSceneNode* sceneCamera = nullptr;
	FakeTouches touches;
	std::vector<std::unique_ptr<FakeCharacter>> characters;
	std::vector<std::unique_ptr<FakeVehicle>> vehicles;
};

inline void expectNear(const vector3df& got, const vector3df& want, float tolerance = 0.01f)
{
	EXPECT_NEAR(got.X, want.X, tolerance);
	EXPECT_NEAR(got.Y, want.Y, tolerance);
	EXPECT_NEAR(got.Z, want.Z, tolerance);
}
} // namespace camerarig

#endif
