/*
 * Opens files by trying a resolution-specific name first and handing the request to the base file
 * system otherwise. The name is built in a caller's buffer from the current profile's suffix, so a
 * profile change affects later opens but not files already open. Building a name does not check
 * that such a file exists; the open does that itself.
 */
#include "Game/LumoraExtensions/CCustomFileSystem.h"

#include <cstring>

#include <brix/Fs.h>

#include "Game/Performance/PerformanceProfiles.h"
#include "lumora/io/CBrixReadFile.h"
#include "lumora/os/Printer.h"

CCustomFileSystem::CCustomFileSystem(brix::Fs* fs) : CBrixFileSystem(fs)
{
}

CCustomFileSystem::~CCustomFileSystem() = default;

const char* CCustomFileSystem::getVariantSuffix()
{
	return gPerformanceProfile.highResolutionFiles ? "_hi" : "_lo";
}

bool CCustomFileSystem::makeVariantName(const char* name, char* out, std::size_t size)
{
	// Emptied before the checks, so a failed call leaves no stale name behind.
	if (out != nullptr && size > 0)
		out[0] = 0;
	if (name == nullptr || out == nullptr)
		return false;
	// A dot in a folder name ("./tex/road") is no extension.
	const char* slash = std::strrchr(name, '/');
	const char* base = slash != nullptr ? slash + 1 : name;
	const char* dot = std::strrchr(base, '.');
	if (dot == nullptr)
		return false;
	const char* suffix = getVariantSuffix();
	const std::size_t stem = std::size_t(dot - name);
	const std::size_t suffixLength = std::strlen(suffix);
	const std::size_t rest = std::strlen(dot);
	// The >= keeps a byte for the terminating zero: "tex/road.png" has stem 8, suffix 3 and rest
	// 4, 15 in all, and needs a size of 16.
	if (stem + suffixLength + rest >= size)
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "file system: the variant of \"%s\" is too long; the name is used plain",
								  name);
		return false;
	}
	std::memcpy(out, name, stem);
	std::memcpy(out + stem, suffix, suffixLength);
	// The extra byte copies the terminating zero along with the extension.
	std::memcpy(out + stem + suffixLength, dot, rest + 1);
	return true;
}

lumora::io::IReadFile* CCustomFileSystem::createAndOpenFile(const char* fileName)
{
	if (fileName == nullptr)
		return nullptr;
	char variant[kVariantNameSize];
	if (makeVariantName(fileName, variant, sizeof(variant)) && brix::fs::DoesFileExist(variant))
	{
		lumora::io::CBrixReadFile* file = new lumora::io::CBrixReadFile(variant);
		if (file->isOpen())
			return file;
		// Gives up the reference held since new, as the caller gets null.
		file->drop();
		lumora::os::Printer::log("file system: the variant exists but does not open", variant, lumora::ELL_ERROR);
		return nullptr;
	}
	return CBrixFileSystem::createAndOpenFile(fileName);
}

lumora::core::stringc CCustomFileSystem::getAbsolutePath(const lumora::core::stringc& filename) const
{
	return filename;
}
