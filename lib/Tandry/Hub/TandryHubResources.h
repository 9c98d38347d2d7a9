#ifndef TANDRY_HUB_TANDRYHUBRESOURCES_H
#define TANDRY_HUB_TANDRYHUBRESOURCES_H

#include <cstdio>
#include <string>

#include "hostui/HostImage.h"

namespace tandry
{

//! Bytes of the buffer a resource's path is resolved into.
constexpr int kResourcePathSize = 256;
//! Seconds a picture download may take (it holds the main thread).
constexpr double kImageDownloadSeconds = 10.0;

//! Resolves name into out (kResourcePathSize bytes): with inDocuments, the documents folder joined
//! with the name; without, a relative name found among the application's resources, or an
//! absolute name as it is. When no path was found, or it does not fit, out keeps the name.
void getFileName(const char* name, bool inDocuments, char* out);

//! Opens the named file for binary reading: the application's copy first, then the documents
//! folder's; null when neither opens.
std::FILE* openFileLive(const char* name);

//! A picture of the application's resources (or of the documents folder) by file name; null when
//! the file cannot be opened or is no picture.
host::HostImageRef loadImageFromRes(const char* name);

//! A picture downloaded from the address (synchronously, within kImageDownloadSeconds); null when
//! the download fails or answers anything but 200.
host::HostImageRef loadImageFromURL(const std::string& address);

} // namespace tandry

#endif
