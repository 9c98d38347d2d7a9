#ifndef KESTRANE_TESTS_GAME_VEHICLES_VEHICLEUSEFIXTURE_H
#define KESTRANE_TESTS_GAME_VEHICLES_VEHICLEUSEFIXTURE_H

// Characters over the walking rig next to test vehicles that answer the car's get-in and get-out
// ids, with door nodes standing alone in the world.
#include <memory>
#include <vector>

#include <physics/Box2D.h>

#include "Game/Characters/FactionsManager.h"
#include "Game/Weapon/Lock.h"
#include "Game/Player/Player.h"
#include "game/characters/CharacterMovementRig.h"
#include "game/vehicles/VehicleDoorNodes.h"
#include "game/vehicles/VehicleDriveFixture.h"
#include "lumora/scene/CEmptySceneNode.h"

//! A car-like vehicle: get-in 149/150 and get-out 151/152, or none (the boat's -1).
class RideVehicle : public DriveTestVehicle
{
public:
	int getDriverEnterAnimation() override { return withClips ? 149 : -1; }
	int getPassengerEnterAnimation() override { return withClips ? 150 : -1; }
	int getDriverExitAnimation() override { return withClips ? 151 : -1; }
	int getPassengerExitAnimation() override { return withClips ? 152 : -1; }
	bool withClips = true;
	//! A second character a case of the tests hands to the vehicle.
	LevelObject* occupantForTest = nullptr;
};

class VehicleUseTest : public VehicleDriveTest
{
protected:
	static constexpr int kPoliceMetatype = 60;
	static constexpr int kAllyFaction = 1;
	static constexpr int kOtherFaction = 2;

	void SetUp() override
	{
		VehicleDriveTest::SetUp();
		movementrig::registerCategories();
		LevelObject::setCategoryOf(kPoliceMetatype, 8);
		figures = std::make_unique<movementrig::Rig>();
	}
	void TearDown() override
	{
		players.clear();
		rides.clear();
		figures.reset();
		FactionsManager::destroyInstance();
		// The players made the lock marker over this test's device.
		Lock::destroyInstance();
		VehicleDriveTest::TearDown();
	}
	//! An enabled ride at the point with its doors 100 to either side (driver at -x) and a seat node.
	RideVehicle& ride(const lumora::core::vector3df& at, bool withBody = true)
	{
		rides.push_back(std::make_unique<RideVehicle>());
		RideVehicle& v = *rides.back();
		movementrig::setKind(v, movementrig::kCarMetatype);
		v.setFlags(LevelObject::kFlagEnabled);
		v.LevelObject::setPosition(at);
		doors.place(v, at + lumora::core::vector3df(-100, 0, 0), at + lumora::core::vector3df(100, 0, 0));
		auto* seat = new lumora::scene::CEmptySceneNode();
		seat->setPosition(at);
		seat->updateAbsolutePosition(false);
		seats.push_back(seat);
		v.seatNode0 = seat;
		if (withBody)
		{
			physics::b2BodyDef def;
			def.position.Set(at.X / 100.0f, at.Y / 100.0f);
			v.body = PhysicAttributes::world()->CreateBody(&def);
			physics::b2PolygonDef box;
			box.SetAsBox(0.9f, 1.35f);
			box.density = 1.0f;
			v.body->CreateShape(&box);
			v.savedMass = {kMass, physics::b2Vec2(0.0f, 0.0f), kInertia};
			v.body->SetMass(&v.savedMass);
		}
		return v;
	}
	Character& person(const lumora::core::vector3df& at, int faction = kAllyFaction, int metatype = movementrig::kNpcMetatype)
	{
		Character& who = figures->add(at, metatype);
		who.faction = faction;
		return who;
	}
	Player& player(const lumora::core::vector3df& at)
	{
		players.push_back(std::make_unique<Player>());
		Player& p = *players.back();
		movementrig::setKind(p, movementrig::kPlayerMetatype);
		p.setPosition(at);
		return p;
	}
	static void relate(int a, int b, int value)
	{
		FactionsManager* factions = FactionsManager::getInstance();
		factions->setRelation(a, b, value);
		factions->setRelation(b, a, value);
	}
	//! The table entry of an id gets a real description (the rig's stop clip).
	static void giveClip(Character& who, int id) { who.animation.table.entries[id] = movementrig::ED_STOP; }

	std::unique_ptr<movementrig::Rig> figures;
	std::vector<std::unique_ptr<RideVehicle>> rides;
	std::vector<std::unique_ptr<Player>> players;
	VehicleDoorNodes doors;
	struct SSeats
	{
		std::vector<lumora::scene::ISceneNode*> nodes;
		void push_back(lumora::scene::ISceneNode* node) { nodes.push_back(node); }
		~SSeats()
		{
			for (lumora::scene::ISceneNode* node : nodes)
				node->drop();
		}
	} seats;
};

#endif
