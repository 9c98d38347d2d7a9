#ifndef GAME_ACHIEVEMENTS_ACHIEVEMENTS_H
#define GAME_ACHIEVEMENTS_ACHIEVEMENTS_H

//! Stands in for the achievements until progress is built: none are read or counted.
class Achievements
{
public:
	//! Reads the achievement list ("./Achievements.gmap").
	static void load(const char* fileName);
	static void init();
	//! Whether the achievement was achieved: none are yet (recorded).
	static bool isUnlocked(int id);
	//! Marks rental point `index` as visited (recorded).
	static void markRentalPointUsed(int index);
	//! Marks the weapon shop `index` as visited (recorded).
	static void markRepairPointUsed(int index);
	//! The escaped wanted levels grow by the amount (recorded).
	static void addToStat21(int amount);
};

#endif
