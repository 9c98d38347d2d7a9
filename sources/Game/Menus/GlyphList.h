#ifndef GAME_MENUS_GLYPHLIST_H
#define GAME_MENUS_GLYPHLIST_H

#include <cstddef>
#include <string>

//! A glyph list "./<group>.<language>.<style>.glyph": plain UTF-8 text holding every character one
//! font style shows in one language, set into a text field so that preloading renders them all.
//! The reading buffer holds kMaxBytes; a longer list is cut before the first character that does
//! not fit whole.
class GlyphList
{
public:
	static constexpr std::size_t kMaxBytes = 1024;
	//! The path buffer's size.
	static constexpr std::size_t kPathSize = 256;

	//! The list's path for group, language word and style into out (kPathSize bytes); false (one
	//! log line) when a part is missing or the path does not fit.
	static bool makePath(const char* group, const char* language, const char* style, char (&out)[kPathSize]);
	//! The list's text from its bytes: at most kMaxBytes, cut at a character boundary (one log line
	//! naming the file), ending at the first zero byte. name is only for the log line.
	static std::string fromBytes(const char* bytes, std::size_t size, const char* name);
	//! Reads the list from the game's data through the engine file system; false (one log line) when
	//! it does not open.
	static bool read(const char* path, std::string& text);
};

#endif
