#ifndef PLATFORM_HOST_HOSTDOCUMENTS_H
#define PLATFORM_HOST_HOSTDOCUMENTS_H

#include <string>

#include "host/HostOptions.h"

namespace host
{

//! The folder of the player's own files (saves, preferences, the online profile and trophies),
//! which the phone kept in the application's Documents folder: --documents DIR when given, else
//! $XDG_DATA_HOME/kestrane/ when that names an absolute folder, else $HOME/.local/share/kestrane/.
//! Ends with '/'; empty when neither the option nor the environment names one.
std::string DocumentsFolder(const SHostOptions& options);

//! Makes folder and the folders above it that are missing; false, with a line on stderr, when it
//! cannot (a file in the way, no permission).
bool MakeFolders(const std::string& folder);

} // namespace host

#endif
