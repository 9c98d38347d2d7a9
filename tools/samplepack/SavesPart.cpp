// The save game's sample documents. The game never reads samples/; a tester copies one into the
// documents folder.
#include "CPackCollector.h"
#include "PackParts.h"
#include "fixtures/SaveFileWriter.h"

namespace
{
constexpr const char* kSavesPartName = "save game";
//! Inside the third "STAT" field: its header is whole, its payload is not.
constexpr std::size_t kDamagedLength = 124;
} // namespace

bool addSavesPart(SPackParts& parts)
{
	const SaveFileWriter save = SaveFileWriter::missionOneDone();
	bool ok = parts.Pack.addDataFile("samples/mission1-done/Kestrane2.sav", save.bytes(), kSavesPartName, false);
	ok = parts.Pack.addDataFile("samples/damaged/Kestrane2.sav", save.cut(kDamagedLength), kSavesPartName, false) && ok;
	return ok;
}
