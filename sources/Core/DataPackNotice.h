#ifndef CORE_DATAPACKNOTICE_H
#define CORE_DATAPACKNOTICE_H

#include <string>

//! The one line a user sees first when the data folder holds no data pack, so the missing-file
//! warnings that follow have a reason and the way to point the game at its data is named.
class DataPackNotice
{
public:
	//! True when folder holds "_packMac/" or "_packMacScrambled/", or the scrambled name map the
	//! start-up looks for beside it ("../_packMacScrambled/file000000.dat").
	static bool HasDataPack(const std::string& folder);

	//! The notice for folder: names it and the --data DIR option; one line, no newline.
	static std::string Text(const std::string& folder);

	//! Logs the notice as a warning when the working directory, the data folder of the start-up,
	//! has no data pack; answers whether it did.
	static bool WarnIfMissing();
};

#endif
