/*
 * Checks which world objects GS3DStuff removes, which it keeps, and which vehicle it offers the
 * player. The base fixture fills a real game-object manager, publishes a player and puts both
 * spawn centres at the origin, so an object's x coordinate is also its distance from them. Tests
 * add objects, call one GS3DStuff function and then look at the manager's active list, the player
 * or the HUD buttons. The managers are shared singletons, so the fixtures set their state up and
 * reset it again for each test. Removed objects may already be destroyed, which is why the checks
 * on them compare addresses alone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Game/AI/WantedLevelManager.h"
#include "Game/HUD/CHudManager.h"
#include "Game/HUD/Elements/TouchButton.h"
#include "Game/Characters/Character.h"
#include "Game/Player/Player.h"
#include "Game/Vehicles/Car.h"
#include "Game/Spawning/SpawnManager.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/States/GS3DStuff.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/LevelObject.h"

namespace gs3dstuffservicesobjectstest
{
using lumora::core::vector3df;

// Metatypes of the fixture and the object types the manager's table gives them.
constexpr int kThing = 1, kProjectile = 2, kCar = 3, kPedestrian = 5, kLitter = 6;
// A police metatype: the police test reads the metatype.
constexpr int kPoliceman = 59;

//! A game-object manager with the fixture's type table, a player at the origin and both spawn
//! centres there.
struct GS3DStuffObjects : ::testing::Test
{
	GS3DStuffObjects()
	{
		manager = GameObjectManager::createInstance();
		// Maps metatypes to object types. Pedestrian and policeman both become type 8, so a test
		// that must tell them apart has to read the metatype.
		manager->setObjectType(kThing, 5);
		manager->setObjectType(kProjectile, 18);
		manager->setObjectType(kCar, 3);
		manager->setObjectType(kPedestrian, 8);
		manager->setObjectType(kPoliceman, 8);
		manager->setObjectType(kLitter, 11);
		// Members are constructed before this body runs, so the player's address is already valid
		// here.
		Player::currentPlayer = &player;
		SpawnManager::getInstance()->setSpawnCentre({0, 0, 0});
		SpawnManager::getInstance()->setVehicleSpawnCentre({0, 0, 0});
	}
	~GS3DStuffObjects() override
	{
		// The player member dies right after this body, so the shared pointer must be cleared
		// first. The wanted level sits in a singleton and would carry over into the next test.
		Player::currentPlayer = nullptr;
		WantedLevelManager::getInstance()->setLevel(0);
		GameObjectManager::destroyInstance();
	}
	//! A new active object; the manager owns it (and destroys it when it removes it).
	LevelObject& add(int metatype, std::uint16_t flags, const vector3df& at, const char* name = nullptr)
	{
		return file(*new LevelObject(), metatype, flags, at, name);
	}
	//! A character (pedestrians and policemen), as the despawn test asks characters.
	Character& addCharacter(int metatype, std::uint16_t flags, const vector3df& at, const char* name = nullptr)
	{
		auto& character = file(*new Character(), metatype, flags, at, name);
		character.setCategory(8);
		return character;
	}
	Car& addCar(std::uint16_t flags, const vector3df& at, const char* name = nullptr)
	{
		auto& car = file(*new Car(), kCar, flags, at, name);
		// The category is the object's own number, separate from the manager's type: a car has
		// category 2 but type 3.
		car.setCategory(2);
		return car;
	}
	// A template, so that callers get back the class they created and can go on with its own
	// members. Metatype, flags, position and name are set before the manager receives the object.
	template <class T>
	T& file(T& object, int metatype, std::uint16_t flags, const vector3df& at, const char* name)
	{
		object.setMetatype(metatype);
		object.setFlags(flags);
		object.setPosition(at);
		object.setName(name);
		manager->addObject(&object, GameObjectManager::kActive);
		return object;
	}
	//! Compares addresses only: a removed object may be gone.
	bool active(const LevelObject& object) const
	{
		// The list is linked through the objects' own next pointers, so the walk touches just
		// those still listed and reads nothing from the object asked about unless it is one of
		// them.
		for (const LevelObject* o = manager->getFirstObject(GameObjectManager::kActive); o != nullptr; o = o->next)
			if (o == &object)
				return true;
		return false;
	}
	void destroyObjects()
	{
		// Goes through each list and not just the active one, since a despawned object can be
		// moved to another list instead of being destroyed.
		for (int kind = 0; kind < GameObjectManager::kListCount; ++kind)
			manager->getList(kind).DestroyAll();
	}

	GameObjectManager* manager = nullptr;
	Player player;
};

TEST_F(GS3DStuffObjects, DespawnIfFarKeepsWhatThePlayerOrTheStoryNeedsAndRemovesTheRest)
{
	struct Case
	{
		const char* name;
		// Builds the row's scene and returns the object under test, which in each row is the last
		// one added.
		std::function<LevelObject&(GS3DStuffObjects&)> make;
		bool removed;
	};
	// For a plain object 2999 stays and 3000 goes; a vehicle's limit lies between 5600 and 5700.
	// Flags 0x0080 and 0x0800 each open an object to despawning, while 0x0001 alone keeps it even
	// at 1e6. The bit 0x1000 in 0x1080 asks for removal at any distance, here at 10.
	const Case cases[] = {
		{"no despawn flag, however far", [](GS3DStuffObjects& w) -> LevelObject& { return w.add(kThing, 0x0001, {1e6f, 0, 0}); }, false},
		{"a projectile however near", [](GS3DStuffObjects& w) -> LevelObject& { return w.add(kProjectile, 0x0080, {10, 0, 0}); }, true},
		{"an object near the centre", [](GS3DStuffObjects& w) -> LevelObject& { return w.add(kThing, 0x0080, {2999, 0, 0}); }, false},
		{"an object 3000 from the centre", [](GS3DStuffObjects& w) -> LevelObject& { return w.add(kThing, 0x0080, {3000, 0, 0}); }, true},
		{"a vehicle 5600 from its centre", [](GS3DStuffObjects& w) -> LevelObject& { return w.addCar(0x0800, {5600, 0, 0}); }, false},
		{"a vehicle 5700 from its centre", [](GS3DStuffObjects& w) -> LevelObject& { return w.addCar(0x0800, {5700, 0, 0}); }, true},
		{"a removal request near", [](GS3DStuffObjects& w) -> LevelObject& { return w.add(kThing, 0x1080, {10, 0, 0}); }, true},
		{"a seated character far",
		 [](GS3DStuffObjects& w) -> LevelObject& {
			 Car& car = w.addCar(0, {1e5f, 0, 0});
			 Character& c = w.addCharacter(kPedestrian, 0x0080, {1e5f, 0, 0});
			 // The seat protects only together with a vehicle: the next row sets a seat flag
			 // without one and expects removal.
			 c.flags = Character::kPassengerFlag;
			 c.setVehicle(&car);
			 return c;
		 },
		 false},
		{"a seat without a vehicle does not count",
		 [](GS3DStuffObjects& w) -> LevelObject& {
			 Character& c = w.addCharacter(kPedestrian, 0x0080, {1e5f, 0, 0});
			 c.flags = Character::kDriverFlag;
			 return c;
		 },
		 true},
		{"a dead seated character far",
		 [](GS3DStuffObjects& w) -> LevelObject& {
			 // A seated character is where its vehicle is.
			 Car& car = w.addCar(0, {1e5f, 0, 0});
			 Character& c = w.addCharacter(kPedestrian, 0x0080, {1e5f, 0, 0});
			 // Same seat as the kept passenger, but the collapsed flag cancels the protection.
			 c.flags = Character::kDriverFlag | Character::kFlagCollapsed;
			 c.setVehicle(&car);
			 return c;
		 },
		 true},
		{"a chasing policeman near the player while wanted",
		 [](GS3DStuffObjects& w) -> LevelObject& {
			 // Four things together keep this policeman: a wanted level, the police metatype,
			 // being provoked, and the player near. He is 64000 from the spawn centre but 14000
			 // from the player. The next three rows each take one of the first three away and
			 // expect removal.
			 WantedLevelManager::getInstance()->setLevel(1);
			 w.player.setPosition({50000, 0, 0});
			 Character& c = w.addCharacter(kPoliceman, 0x0080, {64000, 0, 0});
			 c.provoked = 1;
			 return c;
		 },
		 false},
		{"the same policeman while not wanted",
		 [](GS3DStuffObjects& w) -> LevelObject& {
			 // No level is set here, because the loop has already put it back to 0.
			 w.player.setPosition({50000, 0, 0});
			 Character& c = w.addCharacter(kPoliceman, 0x0080, {64000, 0, 0});
			 c.provoked = 1;
			 return c;
		 },
		 true},
		{"a policeman who chases nobody",
		 [](GS3DStuffObjects& w) -> LevelObject& {
			 WantedLevelManager::getInstance()->setLevel(1);
			 w.player.setPosition({50000, 0, 0});
			 return w.addCharacter(kPoliceman, 0x0080, {64000, 0, 0});
		 },
		 true},
		{"a pedestrian who chases, near the player while wanted",
		 [](GS3DStuffObjects& w) -> LevelObject& {
			 WantedLevelManager::getInstance()->setLevel(1);
			 w.player.setPosition({50000, 0, 0});
			 // Same type and category as the policeman, so the metatype alone makes the
			 // difference.
			 Character& c = w.addCharacter(kPedestrian, 0x0080, {64000, 0, 0});
			 c.provoked = 1;
			 return c;
		 },
		 true},
		{"a car driven by a named character",
		 [](GS3DStuffObjects& w) -> LevelObject& {
			 // The driver has a name and no despawn flag, and that keeps the car. The next row
			 // gives him 0x0800, after which the name no longer helps.
			 Character& driver = w.addCharacter(kPedestrian, 0, {0, 0, 0}, "Boss_01");
			 Car& car = w.addCar(0x0800, {1e5f, 0, 0});
			 car.setDriver(&driver);
			 return car;
		 },
		 false},
		{"a car whose named driver may be let go",
		 [](GS3DStuffObjects& w) -> LevelObject& {
			 Character& driver = w.addCharacter(kPedestrian, 0x0800, {0, 0, 0}, "Boss_01");
			 Car& car = w.addCar(0x0800, {1e5f, 0, 0});
			 car.setDriver(&driver);
			 return car;
		 },
		 true},
		{"a car whose driver a script bound and linked to it",
		 [](GS3DStuffObjects& w) -> LevelObject& {
			 Character& driver = w.addCharacter(kPedestrian, 0x0800, {0, 0, 0});
			 // Both flags are needed to hold the car of an unnamed driver; the next row leaves out
			 // the bound one and the car goes.
			 driver.flags = Character::kFlagBoundToControls | Character::kFlagLinkedToVehicle;
			 Car& car = w.addCar(0x0800, {1e5f, 0, 0});
			 car.setDriver(&driver);
			 return car;
		 },
		 false},
		{"a car whose driver is only linked to it",
		 [](GS3DStuffObjects& w) -> LevelObject& {
			 Character& driver = w.addCharacter(kPedestrian, 0x0800, {0, 0, 0});
			 driver.flags = Character::kFlagLinkedToVehicle;
			 Car& car = w.addCar(0x0800, {1e5f, 0, 0});
			 car.setDriver(&driver);
			 return car;
		 },
		 true},
		{"a wreck goes to the distance test whoever drives",
		 [](GS3DStuffObjects& w) -> LevelObject& {
			 Character& driver = w.addCharacter(kPedestrian, 0, {0, 0, 0}, "Boss_01");
			 Car& car = w.addCar(0x0800, {1e5f, 0, 0});
			 car.setDriver(&driver);
			 // The same named driver as in the kept row above, but a wreck gets no protection from
			 // him, and 1e5 is past the vehicle limit.
			 car.wrecked = 1;
			 return car;
		 },
		 true},
		{"the car the player rented, far from him",
		 [](GS3DStuffObjects& w) -> LevelObject& {
			 Car& car = w.addCar(0x0800, {1e5f, 0, 0});
			 // The player has three separate links to a vehicle: rented, linked and about to
			 // enter. This row and the next two show that each one is enough by itself.
			 w.player.setRentedVehicle(&car);
			 return car;
		 },
		 false},
		{"the car the player committed to enter",
		 [](GS3DStuffObjects& w) -> LevelObject& {
			 Car& car = w.addCar(0x0800, {1e5f, 0, 0});
			 w.player.setLinkedVehicle(&car);
			 return car;
		 },
		 false},
		{"the car the player heads for",
		 [](GS3DStuffObjects& w) -> LevelObject& {
			 Car& car = w.addCar(0x0800, {1e5f, 0, 0});
			 w.player.vehicleToEnter = &car;
			 return car;
		 },
		 false},
		{"a mission target car near the player",
		 [](GS3DStuffObjects& w) -> LevelObject& {
			 w.player.setPosition({50000, 0, 0});
			 // Measured from the player: 9000 away keeps the mission car, though it is 59000 from
			 // the spawn centre. The next row puts it at distance 0, which does not count as near.
			 Car& car = w.addCar(0x0080, {59000, 0, 0});
			 car.vehicleFlags |= Vehicle::kMissionMarker;
			 return car;
		 },
		 false},
		{"a mission target car right on the player",
		 [](GS3DStuffObjects& w) -> LevelObject& {
			 w.player.setPosition({50000, 0, 0});
			 Car& car = w.addCar(0x0080, {50000, 0, 0});
			 car.vehicleFlags |= Vehicle::kMissionMarker;
			 return car;
		 },
		 true},
		{"a companion near the enabled character it keeps near",
		 [](GS3DStuffObjects& w) -> LevelObject& {
			 // The anchor must carry 0x0001. With it the companion stays at 10000 from its anchor;
			 // the next row repeats the distances with flags 0 and the companion goes.
			 Character& friendly = w.addCharacter(kPedestrian, 0x0001, {80000, 0, 0});
			 Character& companion = w.addCharacter(kLitter, 0x0080, {90000, 0, 0});
			 companion.anchorObject = &friendly;
			 return companion;
		 },
		 false},
		{"a companion whose anchor is disabled",
		 [](GS3DStuffObjects& w) -> LevelObject& {
			 Character& friendly = w.addCharacter(kPedestrian, 0, {80000, 0, 0});
			 Character& companion = w.addCharacter(kLitter, 0x0080, {90000, 0, 0});
			 companion.anchorObject = &friendly;
			 return companion;
		 },
		 true},
		{"a claimed car goes by its distance however near its claimant",
		 [](GS3DStuffObjects& w) -> LevelObject& {
			 Character& claimant = w.addCharacter(kPedestrian, 0x0001, {90000, 0, 0});
			 Car& car = w.addCar(0x0080, {90000, 0, 0});
			 // A claim is no anchor: the claimant is enabled and on the same spot, yet the car is
			 // judged by its 90000 from the spawn centre.
			 car.setReservedBy(&claimant);
			 return car;
		 },
		 true},
	};
	for (const Case& c : cases)
	{
		// Each case starts from a player at the origin owning no vehicle.
		player.setPosition({0, 0, 0});
		// The previous row's cars were destroyed with the lists, so the player must let go of them
		// before the next scene is built.
		player.vehicleToEnter = nullptr;
		player.setRentedVehicle(nullptr);
		player.setLinkedVehicle(nullptr);
		WantedLevelManager::getInstance()->setLevel(0);
		LevelObject& object = c.make(*this);
		// Added straight after the object under test, so it is that object's successor in the
		// list. DespawnIfFar must answer this successor when it removes the object, and the object
		// itself when it keeps it, so that a caller walking the list can go on.
		LevelObject& next = add(kThing, 0, {0, 0, 0});
		LevelObject* answer = GS3DStuff::DespawnIfFar(&object);
		EXPECT_EQ(!active(object), c.removed) << c.name;
		EXPECT_EQ(answer, c.removed ? &next : &object) << c.name;
		destroyObjects();
	}
}

TEST_F(GS3DStuffObjects, ClearingATypeTakesOnlyTheObjectsTheLevelMayClear)
{
	LevelObject& namedKept = add(kLitter, 0x0801, {0, 0, 0}, "crate_01"); // enabled: despawned into list 2
	// For named objects the flag decides: 0x0800 lets crate_01 go, while 0x0080 leaves crate_02 in
	// place. The unnamed object below has the same 0x0080 and is cleared.
	LevelObject& namedStays = add(kLitter, 0x0080, {0, 0, 0}, "crate_02");
	LevelObject& respawned = add(kLitter, 0x0080, {0, 0, 0});
	LevelObject& lamp = add(kLitter, 0x0010, {0, 0, 0});
	LevelObject& plain = add(kLitter, 0x0001, {0, 0, 0});
	LevelObject& otherType = add(kThing, 0x0800, {0, 0, 0});
	// Would be cleared for its 0x0800, but the player's rental protects it here as it does in the
	// despawn test.
	LevelObject& owned = add(kLitter, 0x0800, {0, 0, 0});
	player.setRentedVehicle(&owned);
	// Takes the object type, not the metatype: 11 is what the fixture's table gives kLitter.
	GS3DStuff::RemoveObjectsOfGroup(11);
	EXPECT_FALSE(active(namedKept));
	EXPECT_TRUE(active(namedStays));
	EXPECT_FALSE(active(respawned));
	EXPECT_FALSE(active(lamp));
	EXPECT_TRUE(active(plain));
	EXPECT_TRUE(active(otherType));
	EXPECT_TRUE(active(owned));
	// The four left are crate_02, the plain object, the one of another type and the rented one.
	EXPECT_EQ(manager->countObjects(GameObjectManager::kActive), 4);
}

struct GS3DStuffVehicleChoice : GS3DStuffObjects
{
	// The base fixture is complete by now, so the player is already published when the HUD is
	// created.
	GS3DStuffVehicleChoice()
	{
		hud = CHudManager::create();
		hud->init();
		hud->refreshLayout();
	}
	bool shown(const TouchButton* button) const { return button->isVisible(); }
	// Runs before the base destructor, so the HUD goes while the player and the object manager
	// still exist. The cinematic flag is in a singleton and has to be put back.
	~GS3DStuffVehicleChoice() override
	{
		ScriptManager::getInstance()->inCinematic = false;
		CHudManager::destroy();
	}
	//! A car the player may enter unless it has a driver, at a speed in km/h.
	Car& vehicle(const vector3df& at, bool willing, float kmh)
	{
		Car& v = addCar(0, at);
		v.entryRange = 500;
		// An unwilling vehicle is simply one with somebody at the wheel, placed where the car is.
		if (!willing)
			v.setDriver(&addCharacter(kPedestrian, 0, at));
		// Speed is stored in metres per second: 10 km/h becomes about 2.78 and 30 km/h about 8.33.
		v.speed = kmh / 3.6f;
		// The list only borrows the cars; the manager owns them.
		list.push_back(&v);
		return v;
	}

	CHudManager* hud = nullptr;
	std::vector<LevelObject*> list;
};

TEST_F(GS3DStuffVehicleChoice, TheNearestSlowWillingVehicleInRangeIsOffered)
{
	player.mayEnter = true;
	vehicle({400, 0, 0}, true, 0);
	// Neither first nor last in the list, and not the closest of all, so taking the first match,
	// the last match or the bare minimum distance would fail.
	LevelObject& nearest = vehicle({200, 0, 0}, true, 10);
	vehicle({100, 0, 0}, true, 30); // too fast
	vehicle({50, 0, 0}, false, 0);  // someone drives it
	vehicle({0, 0, 500}, true, 0);  // out of range above
	EXPECT_EQ(GS3DStuff::ChooseVehicleToEnter(list), 1);
	EXPECT_EQ(player.vehicleToEnter, &nearest);
	EXPECT_TRUE(shown(hud->getEnterVehicleButton()));
	EXPECT_TRUE(shown(hud->getCoverButton()));

	// The list is unchanged, so the block alone causes the refusal. The earlier choice must be
	// cleared too, not just left standing.
	player.blocking[2] = true;
	EXPECT_EQ(GS3DStuff::ChooseVehicleToEnter(list), 0);
	EXPECT_EQ(player.vehicleToEnter, nullptr);
	EXPECT_FALSE(shown(hud->getEnterVehicleButton()));
	EXPECT_FALSE(shown(hud->getCoverButton()));

	player.blocking[2] = false;
	player.controlMode = 4;
	hud->getContextButton()->setPressed(true);
	// At 9000 it is far outside the entry range of 500, so a visible enter button can come only
	// from its being the current vehicle.
	LevelObject& current = vehicle({9000, 0, 0}, true, 0);
	player.currentVehicle = &current;
	EXPECT_EQ(GS3DStuff::ChooseVehicleToEnter(list), 0) << "the enter button is held";
	EXPECT_FALSE(shown(hud->getCoverButton()));
	EXPECT_TRUE(shown(hud->getEnterVehicleButton())) << "the current vehicle may still be entered";
	// All else stays as in the call before, so the cinematic alone hides the button.
	ScriptManager::getInstance()->inCinematic = true;
	GS3DStuff::ChooseVehicleToEnter(list);
	EXPECT_FALSE(shown(hud->getEnterVehicleButton())) << "not during a cinematic";
}
} // namespace gs3dstuffservicesobjectstest
