#ifndef GAME_PERSISTENCE_PERSISTENCE_H
#define GAME_PERSISTENCE_PERSISTENCE_H

#include <cstdint>
#include <vector>

#include "Game/Persistence/FieldSerializer.h"
#include "Game/Persistence/MissionCheckpoint.h"

class MissionManager;
class Script;

//! The save game ("Kestrane2.sav" in the documents folder) and the in-memory mission checkpoint.
//! Made on the stack around each call. A load reads the whole file into memory, then applies the
//! fields read whole up to the first fault; a file it answers false for is kept aside. A save asked
//! for while a load applies its fields is written once after the load. Main thread only.
class Persistence : public FieldSerializer
{
public:
	static constexpr std::int32_t kFormatVersion = 0x01010530;
	static constexpr int kVersionTag = -1;
	static constexpr int kMaskCount = 8;
	static constexpr int kAmmoTypes = 11;
	static constexpr int kWeaponSlots = 16;
	//! A restored-collectible list starts again once it holds this many entries.
	static constexpr int kCollectibleListMax = 10;
	static constexpr int kPositionLimit = 200000;

	//! The families whose taken items the save keeps (kinds 3 and 4 of the collectibles).
	static constexpr int kHiddenFamily = 0;
	static constexpr int kBadgeFamily = 1;
	static constexpr int kFamilyCount = 2;

	//! The one-time flags the save keeps, in file order.
	enum E_SAVE_FLAG
	{
		ESF_TCON,
		ESF_TWAN,
		ESF_CDIE,
		ESF_CBUS,
		ESF_CFAL,
		ESF_TWEP,
		ESF_TSAV,
		ESF_TCAM,
		ESF_TSNI,
		ESF_TMOT,
		ESF_THEL,
		ESF_COUNT
	};
	static const char* const E_SAVE_FLAGNames[ESF_COUNT];

	Persistence() = default;
	~Persistence() override = default;

	static const char* getSaveFileName() { return "Kestrane2.sav"; }
	//! Where a damaged save is kept before a new save replaces it.
	static const char* getDamagedFileName() { return "Kestrane2.sav.damaged"; }
	static bool saveFileExists();

	//! Writes every field; false (one log line) when the world is not loaded, the file cannot be
	//! opened or any write or the final replace failed: the previous save then stays the file.
	//! Asked for during a load's apply, it is deferred and written once when the load ends.
	bool save(const char* fileName);
	bool save() { return save(getSaveFileName()); }
	//! Reads and applies the file field by field. True when it ends at the end field or where no
	//! whole field header is left (between fields, or 1 to 7 bytes: then only the story reset
	//! applies). False for a missing or empty file (nothing applied) and at a field cut short or a
	//! tag it does not know: the fields before it stay applied, the short one is not, and the file
	//! is kept aside as getDamagedFileName() (one log line names the field and the byte).
	bool load(const char* fileName);
	//! The default save file, on a stack object.
	static bool load();

	//! The byte count of the last save written, -1 when it failed, 0 before any.
	static int getLastSaveBytes();
	//! 1 when the last load answered true, 0 when false, -1 before any.
	static int getLastLoadResult();
	//! How many saves were asked for since the start (written, deferred or refused).
	static int getSaveRequests();
	//! How many saves reached the file since the start.
	static int getSavesWritten();
	//! How many saves failed to be written since the start.
	static int getSavesFailed();
	//! How many loads ran since the start, whatever they answered.
	static int getLoadCount();
	//! True while a load applies its fields.
	static bool isApplying();

	// ---- one-time flags ----
	static bool getFlag(E_SAVE_FLAG flag);
	static void setFlag(E_SAVE_FLAG flag, bool value);
	//! The new-story reset clears every flag but TWEP, TSAV and THEL.
	static void clearStoryFlags();

	// ---- script variables recorded for the save (opcode 166 appends, a menu save empties) ----
	static std::vector<std::int32_t>& recordedVariableIndices();
	static std::vector<std::int32_t>& recordedVariableValues();
	static void recordVariable(std::int32_t index, std::int32_t value);
	static void clearRecordedVariables();

	// ---- collectibles of kinds 3 and 4 ----
	//! The bytes of a family's bit set as the save holds them (bit i of byte i / 8 is item i); empty
	//! for a family outside the table and until a save is read. Callers check indices against the size.
	static const std::vector<std::uint8_t>& getTakenBits(int family);
	//! What a save would have read; tests set it directly.
	static void setTakenBits(int family, const std::vector<std::uint8_t>& bits);

	// ---- mission checkpoint (memory only, never in the file) ----
	static void storeCheckpoint(Script* script, MissionManager* missions);
	static void clearCheckpoint();
	static bool hasCheckpoint();
	static const SMissionCheckpoint& getCheckpoint();
	static std::int32_t getCheckpointMissionId();
	//! Puts the player, the mission and the script back; false (nothing moved) without a checkpoint.
	static bool restoreCheckpoint();
	//! The restores that moved something since the program started (for the developer traces).
	static int getCheckpointRestores();
	//! A script or mission manager about to go away drops a checkpoint that points at it.
	static void forgetCheckpointOf(const void* object);

private:
	bool writeFile(const char* fileName);
};

#endif
