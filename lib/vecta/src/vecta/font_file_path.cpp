/*
 * Keeps one process-wide hook and puts font-path questions to it. get_fontfile lends
 * getFontFilePath a stack buffer and copies the answer into the caller's string on success, so
 * path keeps its old value on failure.
 */
#include "vecta/font_file_path.h"

#include <cstring>

namespace vecta
{

namespace
{
font_file_path_callback s_font_file_path = nullptr;
} // namespace

void register_font_file_path_callback(font_file_path_callback callback)
{
	s_font_file_path = callback;
}

bool getFontFilePath(const char* name, bool bold, bool italic, char* buffer, int size)
{
	if (!buffer || size <= 0)
		return false;
	std::memset(buffer, 0, static_cast<std::size_t>(size));
	if (!s_font_file_path || !name)
		return false;
	const bool found = s_font_file_path(name, bold, italic, buffer, size);
	// The hook may have filled the buffer to its last byte, so the end is forced: of 256 bytes, at
	// most 255 are path.
	buffer[size - 1] = 0;
	return found;
}

bool get_fontfile(const char* name, qs_string& path, bool bold, bool italic)
{
	if (!name)
		return false;
	char buffer[256];
	// No built-in fallback for any name: fonts come only from the host's data.
	if (!getFontFilePath(name, bold, italic, buffer, static_cast<int>(sizeof(buffer))))
		return false;
	path = buffer;
	return true;
}

qs_string make_style_key(const qs_string& name, bool bold, bool italic)
{
	qs_string key = name;
	if (bold)
		key += "B";
	if (italic)
		key += "I";
	return key;
}

} // namespace vecta
