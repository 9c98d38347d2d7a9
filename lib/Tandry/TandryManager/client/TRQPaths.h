#ifndef TANDRY_CLIENT_TRQPATHS_H
#define TANDRY_CLIENT_TRQPATHS_H

//! Size of the two folder texts, each ending in '/'.
constexpr int kTRQFolderSize = 512;
//! Size of a buffer that holds a folder and a file name of at most 1023 characters.
constexpr int kTRQPathSize = 1536;

//! The application bundle's resource folder followed by '/'; the configuration file lives here.
extern char g_trqResourcePath[kTRQFolderSize];
//! The user's documents folder followed by '/'; every file the client writes lives here. Empty
//! until the folders are set up.
extern char g_trqSavePath[kTRQFolderSize];

//! Sets both folders from the framework's folders (its bundle folder, which is the data folder
//! until a host sets one, for the bundle; the home folder for the documents folder). A folder the
//! framework does not know, or one too long for its text, stays empty (with a log line).
void InitMacPathForTRQ();

//! path (kTRQPathSize bytes) = the resource folder followed by name; empty (with a log line) when
//! they do not fit. The folders must have been set up before (the client state's constructor does it).
void TRQGetConfigFilePath(char* path, const char* name);

//! path (kTRQPathSize bytes) = the documents folder followed by name; empty (with a log line) when
//! they do not fit. Sets the folders up first when the documents folder is still empty.
void TRQGetSaveFilePath(char* path, const char* name);

//! The client's clock: (seconds of the system time since 1970, modulo 65536) x 1000 plus the
//! milliseconds, so it runs from 0 to 65535999 and starts again at 0 every 65536 seconds.
int TRQGetMSTime();

//! TRQGetMSTime().
int KY_API_GET_TIME();

//! Milliseconds from start (a clock value) to now, counted across the clock's wrap, so a
//! time-out that began before the wrap still runs out.
int KY_API_ELAPSED(int start);

#endif
