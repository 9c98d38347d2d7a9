#ifndef KESTRANE_APPS_SWFPLAY_LOCALMOVIEFILES_H
#define KESTRANE_APPS_SWFPLAY_LOCALMOVIEFILES_H

// The player's file opener over the local file system: each regular file is read whole into memory, kept
// for the run, and served as a memory file; a folder, a device, a pipe or a file that cannot be read
// answers null.

namespace vecta
{
class qs_file;
}

//! The opener to register with vecta::register_file_opener_callback.
vecta::qs_file* openLocalMovieFile(const char* path);

#endif
