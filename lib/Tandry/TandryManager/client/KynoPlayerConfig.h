#ifndef TANDRY_CLIENT_KYNOPLAYERCONFIG_H
#define TANDRY_CLIENT_KYNOPLAYERCONFIG_H

#include <string>

namespace tandry
{

//! The client's configuration file "oconf.bar": "key:value" lines separated by '\n' (a '\r' at a
//! line's end removed), read up to the first empty line. When the very first line is empty, the
//! text up to the first '\r' is taken as the first line instead. The key is the text before the
//! first ':' (at most 31 characters), the value everything after it (at most 255); leading spaces
//! of both are removed, trailing ones stay. Keys match exactly; unknown ones are ignored; a later
//! line replaces an earlier value.
struct KynoPlayerConfig
{
	bool hasVRN = false;
	int vrn = 0;                 // "VRN", decimal
	bool hasURL = false;
	std::string url;             // "KynoplayerURL"
	std::string host;            // the URL's third '/'-separated field
	std::string path;            // the rest of the URL after the host, from its '/' (may be empty)
	bool hasPHPVersion = false;
	std::string phpVersion;      // "KYPHPVerNo"
	bool hasGameVersion = false;
	std::string gameVersion;     // "GameVer"

	static constexpr int kKeyLength = 31;
	static constexpr int kValueLength = 255;

	//! Reads the configuration from length bytes (which may hold zero bytes; the text ends at
	//! the first).
	static KynoPlayerConfig Parse(const char* bytes, int length);
};

} // namespace tandry

#endif
