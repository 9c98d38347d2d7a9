#ifndef VECTA_MOVIE_URL_H
#define VECTA_MOVIE_URL_H

//! Path helpers of the movie loaders (loadMovie and friends).

#include "vecta/qs_string.h"

namespace vecta
{

enum movie_file_type
{
	FILE_OTHER = 0, //!< taken as an image
	FILE_SWF = 1,
	FILE_JPG = 2,
	FILE_3DS = 3
};

//! By the last four characters, ignoring case: ".swf" 1, ".jpg" 2, ".3ds" 3; 0 otherwise and
//! for URLs of four characters or fewer.
int get_file_type(const char* url);

//! The URL itself when its second character is ':' or its first is '/', else the work
//! directory followed directly by the URL.
qs_string get_full_url(const qs_string& workdir, const char* url);

//! Whether a URL chosen by a movie stays inside the movie's folder: relative, with no ".."
//! component. Loaders refuse any other, so movie data cannot open arbitrary files.
bool is_confined_url(const char* url);

} // namespace vecta

#endif
