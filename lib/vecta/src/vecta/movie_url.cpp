/*
 * Works on movie URLs as plain text: picks a loader kind from the ending, joins relative URLs to a
 * work directory and spots ones that could leave their folder.
 */
#include "vecta/movie_url.h"

#include <cstring>

namespace vecta
{

int get_file_type(const char* url)
{
	if (!url)
		return FILE_OTHER;
	const std::size_t length = std::strlen(url);
	// A bare ".swf" has only four characters, so it counts as FILE_OTHER.
	if (length <= 4)
		return FILE_OTHER;
	const char* extension = url + length - 4;
	if (qs_string::stricmp(extension, ".swf") == 0)
		return FILE_SWF;
	if (qs_string::stricmp(extension, ".jpg") == 0)
		return FILE_JPG;
	if (qs_string::stricmp(extension, ".3ds") == 0)
		return FILE_3DS;
	return FILE_OTHER;
}

qs_string get_full_url(const qs_string& workdir, const char* url)
{
	if (!url)
		url = "";
	if (url[0] == '/' || (url[0] != 0 && url[1] == ':'))
		return qs_string(url);
	// No separator is added: "movies" and "a.swf" give "moviesa.swf", so workdir has to end in
	// one.
	qs_string full(workdir);
	full += url;
	return full;
}

bool is_confined_url(const char* url)
{
	if (!url)
		return true;
	if (url[0] == '/' || url[0] == '\\' || (url[0] != 0 && url[1] == ':'))
		return false;
	// A ".." component anywhere: at the start or after a separator, up to a separator or the end.
	for (const char* p = url; *p; ++p)
	{
		const bool componentStart = (p == url) || p[-1] == '/' || p[-1] == '\\';
		if (componentStart && p[0] == '.' && p[1] == '.' && (p[2] == 0 || p[2] == '/' || p[2] == '\\'))
			return false;
	}
	return true;
}

} // namespace vecta
