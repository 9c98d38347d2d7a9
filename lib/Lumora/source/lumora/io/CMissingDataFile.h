#ifndef LUMORA_IO_CMISSINGDATAFILE_H
#define LUMORA_IO_CMISSINGDATAFILE_H

namespace lumora
{
namespace io
{

//! The one line every reader of the engine, the game and the host logs for a data file it needs
//! and cannot find: "missing data file: NAME (READER)", at warning level, once per name per run.
//! A reader calls it after its open failed; the line is logged only when the name opens in none of
//! the folders the file system tries (the alternate data folders, the data root, through the
//! file-name map), so a file that is there but damaged keeps its reader's own line. Probes whose
//! failure is normal (another extension, an optional variant) never call it. Thread-safe.
class CMissingDataFile
{
public:
	//! Logs the line for name, a leading "./" cut; next, when given, follows as "; NEXT" (what the
	//! reader does without the file). Answers true when the file is missing, whether this call or
	//! an earlier one of this run logged it; false, logging nothing, when the file is there.
	static bool report(const char* name, const char* reader, const char* next = nullptr);

	//! Whether name opens through the engine's door to the disk (what report asks).
	static bool isOnDisk(const char* name);

	//! Forgets the names reported, so the next report of each logs again (tests).
	static void reset();
};

} // namespace io
} // namespace lumora

#endif
