#ifndef VECTA_FONT_FILE_PATH_H
#define VECTA_FONT_FILE_PATH_H

//! The host's answer to "which file holds this font": a hook the game registers. Until it does,
//! no name has a file; the player never looks in the system's font folders.

#include "vecta/qs_string.h"

namespace vecta
{

//! Writes the path of the font's file (at most size bytes with the terminating zero) into
//! buffer; false when the name has no file.
typedef bool (*font_file_path_callback)(const char* name, bool bold, bool italic, char* buffer, int size);

//! Null restores the default, which answers false.
void register_font_file_path_callback(font_file_path_callback callback);

//! Asks the registered hook with a zeroed buffer; the answer is always zero-terminated.
bool getFontFilePath(const char* name, bool bold, bool italic, char* buffer, int size);

//! The file of the font through the host hook (256-byte path); false for a null name or when
//! the host names none.
bool get_fontfile(const char* name, qs_string& path, bool bold, bool italic);

//! The font's style key: the name, then "B" when bold, then "I" when italic.
qs_string make_style_key(const qs_string& name, bool bold, bool italic);

} // namespace vecta

#endif
