#ifndef GAME_MENUS_MENUFONTPATH_H
#define GAME_MENUS_MENUFONTPATH_H

//! Stands in for the font hook of the language menus until they land: the Flash player's question
//! "which file holds this font" answered with the data folder's "font_latin.ttf" for every name.
//! The path goes into buffer (size bytes with the terminating zero); false when it does not fit.
bool getFontFilePath(const char* name, bool bold, bool italic, char* buffer, int size);

#endif
