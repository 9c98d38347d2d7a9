#include "TandryManager/TandrySaveFile.h"

#include <climits>
#include <cstring>
#include <string>

#include "TandryManager/TandryFileBytes.h"
#include "TandryManager/client/KYDebugOut.h"
#include "TandryManager/client/TRQPaths.h"

namespace
{
//! The file's path under the documents folder, from its lower-cased name; false for a refused name.
bool saveFilePath(const char* name, char* path)
{
	if (!TandrySaveFile::IsValidName(name))
		return false;
	char lower[TandrySaveFile::kMaxNameLength + 1];
	TandrySaveFile::ToLower(name, lower);
	TRQGetSaveFilePath(path, lower);
	return true;
}
} // namespace

bool TandrySaveFile::IsValidName(const char* name)
{
	if (name == nullptr || name[0] == '\0' || std::strlen(name) > static_cast<std::size_t>(kMaxNameLength))
		return false;
	if (std::strchr(name, '/') != nullptr)
		return false;
	return std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0;
}

void TandrySaveFile::ToLower(const char* source, char* target)
{
	do
	{
		const char c = *source;
		*target++ = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
	} while (*source++ != '\0');
}

int TandrySaveFile::Save(const char* name, const char* data, int length)
{
	if (data == nullptr || length <= 0)
	{
		KY_DEBUG_OUT("[TandryState]SaveFile(), Error data!\n");
		return 0;
	}
	char path[kTRQPathSize];
	if (!saveFilePath(name, path) || !TandryFileBytes::Write(path, data, length))
	{
		KY_DEBUG_OUT("[TandryState]SaveFile(), Error creating file %s \n", name ? name : "");
		return 0;
	}
	return 1;
}

int TandrySaveFile::Load(const char* name, char*& data, int& length)
{
	data = nullptr;
	length = 0;
	char path[kTRQPathSize];
	std::string bytes;
	if (!saveFilePath(name, path) || !TandryFileBytes::Read(path, bytes, INT_MAX))
	{
		KY_DEBUG_OUT("LoadFile(), Error creating file %s \n", name ? name : "");
		return 0;
	}
	data = new char[bytes.size() + 1];
	std::memcpy(data, bytes.data(), bytes.size());
	length = static_cast<int>(bytes.size());
	return 1;
}
