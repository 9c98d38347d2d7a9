/*
 * Loading only tries to open the file for reading and reports whether that worked; no preference
 * is read from it.
 */
#include "Game/Persistence/Preferences.h"

#include <brix/FileStream.h>

bool Preferences::load()
{
	brix::FileStream file(kFileName, brix::ios::in | brix::ios::rootHome);
	return file.IsOpened();
}
