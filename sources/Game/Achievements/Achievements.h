#ifndef GAME_ACHIEVEMENTS_ACHIEVEMENTS_H
#define GAME_ACHIEVEMENTS_ACHIEVEMENTS_H

class LevelObject;

//! Stands in for the achievements until progress is built: none are read or counted.
class Achievements
{
public:
	//! Reads the achievement list ("./Achievements.gmap").
	static void load(const char* fileName);
	static void init();
	//! A new story's mission progress starts again (story).
	static void resetMissionProgress();
	//! Whether the achievement was achieved: none are yet (recorded).
	static bool isUnlocked(int id);
	//! Marks rental point `index` as visited (recorded).
	static void markRentalPointUsed(int index);
	//! Marks the weapon shop `index` as visited (recorded).
	static void markRepairPointUsed(int index);
	//! The escaped wanted levels grow by the amount (recorded).
	static void addToStat21(int amount);
	// Pickups (recorded): money by amount, armour and health by count, the two hidden families by
	// the item's running number.
	static void onMoneyPickedUp(int amount);
	static void onArmourPickedUp();
	static void onHealthPickedUp();
	static void onHiddenCollectibleFound(int index);
	static void onBadgeFound(int index);

	// The player's statistics (recorded with their amounts).
	//! A new record of kind A and of kind B, kept when it beats the stored one.
	static void recordJumpDistance(int value);
	//! The player's vehicle's speed in km/h, kept when it beats the top speed (vehicles).
	static void recordTopSpeed(int kmh);
	static void recordDriftDistance(int value);
	//! The distance of the bike's wheelie and stoppie under way (motorbike).
	static void recordWheelie(int value);
	static void recordStoppie(int value);
	static void recordWantedLevel(int level);
	static void onMoneySpent(int amount);
	//! A minute spent in cover.
	static void onMinutePlayed();
	//! One unit of distance on foot, on the road, flying, by boat.
	static void onDistanceTravelled();
	static void onRoadDistance();
	static void onFlyingDistance();
	static void onBoatDistance();

	//! Sets (clear false) or clears the weapon type's bit of the owned-weapons mask (recorded).
	static void setStatBit(int bit, bool clear);

	// Combat statistics (recorded): a character hit by a vehicle, a burning character that died,
	// a character killed (the player's death or a kill) and the player's instant death.
	static void onCharacterHitByVehicle();
	static void onBlastKill();
	static void onCharacterKilled(const LevelObject* character);
	static void onInstantDeath();

	// vehicle damage (recorded): statistic 17, the hardest hit of a vehicle the player cares
	// about, kept when larger; statistic 12, a vehicle destroyed.
	static void onVehicleRecord(int damage);
	static void onVehicleDestroyed();

	//! A script's achievement event by number (recorded).
	static void onScriptEvent(int event);

	// ---- missions (recorded) ----
	//! A mission's cash reward was paid.
	static void onRewardMoney(int amount);
	//! A story mission was completed.
	static void onMissionCompleted();
	// ---- end missions ----
};

#endif
