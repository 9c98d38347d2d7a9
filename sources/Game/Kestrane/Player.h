#ifndef GAME_KESTRANE_PLAYER_H
#define GAME_KESTRANE_PLAYER_H

#include <cstdint>

#include "Game/Kestrane/Character.h"
#include "lumora/core/vector3d.h"

class LevelObject;
class ServicePoint;

//! Stands in for the player until the player is built: a character of the player category with
//! nothing of its own yet, the pointers to the current and the main player, and the state the
//! world frame reads of it.
class Player : public Character
{
public:
	//! Character state flag: sits in a vehicle (with a current vehicle).
	static constexpr std::uint32_t kInVehicleFlag = 0x400;
	static constexpr int kVehicleReferences = 3;
	static constexpr int kBlockingBytes = 3;

	//! The player the controls follow; null while no level is loaded.
	static Player* currentPlayer;
	//! The player the story belongs to; the loader sets both.
	static Player* mainPlayer;

	Player();
	~Player() override = default;

	//! Where the object the player controls is: the vehicle while in one, else the character.
	lumora::core::vector3df getControlledPosition() const;

	//! The set-up after loading.
	virtual void setUp();
	//! The player's own update (the level object's update without a frame time stays callable).
	using Character::update;
	virtual void update(int dtMs);
	void debugDraw() override;

	//! The character object this player is; null for a player made by a test.
	LevelObject* getCharacter() const { return character; }
	void setCharacter(LevelObject* object) { character = object; }
	//! The player whose character that object is (the current or the main one), else null.
	static Player* ofCharacter(const LevelObject* object);

	//! Sits in a vehicle: state flag 0x400 together with a current vehicle.
	bool sitsInVehicle() const { return (flags & kInVehicleFlag) != 0 && currentVehicle != nullptr; }
	//! Whether the player may enter that vehicle now; the stand-in answers `mayEnter`.
	bool canEnter(const LevelObject* vehicleObject) const;

	//! The object the player aims at; none unless set.
	LevelObject* getTarget() const { return target; }
	void setTarget(LevelObject* object) { target = object; }
	//! Forgets the target (recorded).
	void clearTarget();
	//! The vehicle object the player drives or last drove (`currentVehicle`).
	LevelObject* getCurrentVehicle() const { return currentVehicle; }

	//! The service point whose service is offered now; none at first.
	ServicePoint* getNearbyServicePoint() const { return nearbyServicePoint; }
	//! Switches the offer to another point (recorded): the previous one is switched off, this one on.
	void setNearbyServicePoint(ServicePoint* point);
	//! Drops a point that goes away, switching nothing.
	void forgetNearbyServicePoint() { nearbyServicePoint = nullptr; }

	bool isMoneyUnlimited() const { return unlimitedMoney; }
	void spendMoney(int amount);
	int getMoney() const { return money; }

	// What pickups and paired triggers ask of the player (recorded); health and armour are the
	// character's own fields.
	static constexpr int kMaxArmour = 200;
	void addMoney(int amount);
	void addArmour(int amount);
	void addHealth(int amount);
	//! Stops walking and any running action.
	void stop();
	//! The object a story script moves the player to.
	void setTransferTarget(LevelObject* object);
	LevelObject* getTransferTarget() const { return transferTarget; }
	//! Takes the weapon of that inventory index into the hand.
	void switchToWeapon(int index);
	//! The HUD message countdown in ms; the player's update hides text slot 19 when it runs out.
	int messageCountdown = 0;

	//! The weapon inventory's infinite-ammunition flag.
	bool hasInfiniteAmmo() const { return infiniteAmmo; }
	void setInfiniteAmmo(bool value) { infiniteAmmo = value; }

	// What the player's code will set later; tests and the loader set them directly.
	LevelObject* currentVehicle = nullptr;
	//! The vehicles the player owns or last used; never despawned.
	LevelObject* vehicleReferences[kVehicleReferences] = {};
	LevelObject* vehicleToEnter = nullptr;
	int controlMode = 0;
	//! Bytes that block entering vehicles and the enter button.
	bool blocking[kBlockingBytes] = {};
	bool mayEnter = false;
	bool unlimitedMoney = false;
	int money = 0;
	//! Where the character faces and its side, unit vectors.
	lumora::core::vector3d<float> forward{0, 1, 0};
	lumora::core::vector3d<float> side{1, 0, 0};

private:
	LevelObject* character = nullptr;
	ServicePoint* nearbyServicePoint = nullptr;
	LevelObject* transferTarget = nullptr;
	bool infiniteAmmo = true;
};

#endif
