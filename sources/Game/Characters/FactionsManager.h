#ifndef GAME_CHARACTERS_FACTIONSMANAGER_H
#define GAME_CHARACTERS_FACTIONSMANAGER_H

#include <cstdint>

//! The relations between the game's 11 factions, read from "./Factions.array": row = the asking
//! faction, column = the other. Values are kept as the file's value times 100, so one step of a
//! relation is 100; allies are above 0, enemies below. The table is process-wide; the manager
//! object only marks that the table was loaded. Main thread only.
class FactionsManager
{
public:
	static constexpr int kFactionCount = 11;
	static constexpr std::int32_t kStep = 100;
	static constexpr const char* kFileName = "./Factions.array";

	//! The manager; the first call loads the table from kFileName.
	static FactionsManager* getInstance();
	//! Forgets the manager (the table stays as it is), so the next getInstance loads again.
	static void destroyInstance();

	//! Reads the table from the file. Every pair gets the value the file holds below the diagonal
	//! (the later of its two cells); the diagonal is always 100. A missing or short file leaves the
	//! neutral table (100 on the diagonal, 0 elsewhere) and answers false with a log line.
	bool load(const char* fileName = kFileName);

	// Factions outside 0-10 answer false or 0, change nothing, and log a line.
	bool areAllies(int a, int b) const;
	bool areEnemies(int a, int b) const;
	//! The relation in file units (the stored value / 100, towards zero).
	int getRelation(int a, int b) const;
	//! Sets a's view of b only; b's view of a is kept.
	void setRelation(int a, int b, int value);
	//! One step worse, not below -100, for both directions; nothing for a faction with itself.
	void decreaseRelation(int a, int b);
	//! The stored value (file value times 100), 0 for factions outside the table.
	std::int32_t getStoredRelation(int a, int b) const;
	//! Set for every faction by a load; nothing else reads it yet.
	bool isFactionActive(int faction) const;
	// ---- world-object script commands (FactionsManagerEnabled.cpp) ----
	//! Switches a faction on or off until the next load; a faction outside 0-10 is logged and ignored.
	bool setFactionActive(int faction, bool active);
	// ---- end world-object script commands ----

private:
	FactionsManager() = default;

	static bool validPair(int a, int b, const char* operation);
	static void resetTable();

	static std::int32_t relations[kFactionCount][kFactionCount];
	static std::uint8_t factionActive[kFactionCount];
	static FactionsManager* instance;
};

#endif
