#ifndef GAME_PERSISTENCE_PERSISTENCE_H
#define GAME_PERSISTENCE_PERSISTENCE_H

#include <cstdint>
#include <vector>

class MissionManager;
class Script;

//! Stands in for the save game until progress is built: nothing is read or written. Made on the
//! stack to save; it also answers the save's bit sets of taken hidden collectibles and badges.
class Persistence
{
public:
	//! The families whose taken items the save keeps as bit sets.
	static constexpr int kHiddenFamily = 0;
	static constexpr int kBadgeFamily = 1;
	static constexpr int kFamilyCount = 2;

	//! Reads the save file ("Kestrane2.sav").
	static void load();
	static bool saveFileExists();
	//! Writes the save file (recorded).
	void save();

	//! The bytes of a family's bit set as the save holds them (bit i of byte i / 8 is item i); empty
	//! for a family outside the table and until a save is read. Callers check indices against the size.
	static const std::vector<std::uint8_t>& getTakenBits(int family);
	//! What a save would have read; tests set it directly.
	static void setTakenBits(int family, const std::vector<std::uint8_t>& bits);

	// ---- mission checkpoint (recorded until the checkpoint lands) ----
	void storeCheckpoint(Script* script, MissionManager* missions);
	static void clearCheckpoint();
	//! No checkpoint is kept yet: false.
	bool hasCheckpoint();
	void restoreCheckpoint();
	//! How many times the save file was asked for since the start.
	static int getSaveRequests();
	// ---- end mission checkpoint ----
};

#endif
