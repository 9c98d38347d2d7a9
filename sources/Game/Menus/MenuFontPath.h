#ifndef GAME_MENUS_MENUFONTPATH_H
#define GAME_MENUS_MENUFONTPATH_H

//! The Flash player's question "which file holds this font", registered at menu set-up. "fontall"
//! is "./fontall.ttf" of the data folder when it is there (false otherwise); every other name is
//! the current language's font file ("font_latin.ttf", "font_japanese.ttf" ...), a bare name the
//! engine file system finds in the data folder. Bold and italic change nothing. The path goes into
//! buffer (size bytes with the terminating zero) and never past it.
bool getFontFilePath(const char* name, bool bold, bool italic, char* buffer, int size);

#endif
