// The save game's sample documents. The game never reads samples/; a tester copies one into the
// documents folder.
#include "CPackCollector.h"
#include "PackParts.h"
#include "SampleTown.h"
#include "fixtures/SaveFileWriter.h"

namespace
{
namespace st = sample_town;

constexpr const char* kSavesPartName = "save game";
//! Inside the third "STAT" field: its header is whole, its payload is not.
constexpr std::size_t kDamagedLength = 124;
constexpr int kStatCount = 54;
constexpr int kStatCompletion = 0;
constexpr int kStatMissionsDone = 45;
constexpr int kRaceWonVariable = 1;

//! The chapter's end: both missions done, their achievements unlocked, the race's variable set,
//! no script running, the player on the walkway beside the cab. Fields in the order the game
//! writes them.
SaveFileWriter chapterOneDone()
{
	SaveFileWriter save;
	save.version().intField("CASH", st::kChapterOneMoney).indexed("ARMR", 0, 0);
	save.vec3("PPOS", static_cast<float>(st::kBesideCab.X), static_cast<float>(st::kBesideCab.Y),
			  static_cast<float>(st::kBesideCab.Z));
	save.intField("TCON", 0).intField("TWAN", 0);
	for (int i = 0; i < kStatCount; ++i)
		save.indexed("STAT", i, i == kStatCompletion ? st::kChapterOneCompletion : i == kStatMissionsDone ? 2 : 0);
	for (const char* flag : {"CDIE", "CBUS", "CFAL"})
		save.intField(flag, 0);
	save.intField("PCON", 0).intField("WLIM", 0);
	for (const char* flag : {"TWEP", "TSAV", "TCAM", "TSNI", "TMOT", "THEL"})
		save.intField(flag, 0);
	save.indexed("MMSK", 0, st::kFirstMissionMaskBit | st::kSecondMissionMaskBit);
	save.indexed("MINT", kRaceWonVariable, 1);
	for (int type = 0; type < 11; ++type)
		save.ammo(type, 0);
	for (int slot = 1; slot < 16; ++slot)
		save.weapon(slot, 0, 0, 1);
	// "First Job" and "Chapter One".
	save.intField("ACHI", 0).intField("ACHI", 1);
	save.end();
	return save;
}
} // namespace

bool addSavesPart(SPackParts& parts)
{
	const SaveFileWriter save = SaveFileWriter::missionOneDone();
	bool ok = parts.Pack.addDataFile("samples/mission1-done/Kestrane2.sav", save.bytes(), kSavesPartName, false);
	ok = parts.Pack.addDataFile("samples/damaged/Kestrane2.sav", save.cut(kDamagedLength), kSavesPartName, false) && ok;
	ok = parts.Pack.addDataFile("samples/chapter1-done/Kestrane2.sav", chapterOneDone().bytes(), kSavesPartName, false) && ok;
	return ok;
}
