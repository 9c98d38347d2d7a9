#ifndef LUMORA_IO_CUNZIPREADER_H
#define LUMORA_IO_CUNZIPREADER_H

#include "lumora/core/lumoraString.h"
#include "lumora/io/IReadFile.h"

namespace lumora
{
namespace io
{

class IFileSystem;

//! A folder mounted as an archive: its files are opened from disk by the folder's path and the
//! name asked for.
class CUnZipReader : public IObject
{
public:
	//! The path gets a final "/" unless it ends in "/" or "\\".
	CUnZipReader(IFileSystem* parent, const char* basePath, bool ignoreCase, bool ignorePaths);

	//! 1 when the file opens, else -1.
	int findFile(const char* fileName) const;
	//! A disk file whose getFileName is the name as asked, or null.
	IReadFile* openFile(const char* fileName);

	//! The folder's path, ending in a separator.
	const char* getPath() const { return Path.c_str(); }

private:
	[[maybe_unused]] IFileSystem* Parent;
	[[maybe_unused]] bool IgnoreCase;
	[[maybe_unused]] bool IgnorePaths;
	core::stringc Path;
};

} // namespace io
} // namespace lumora

#endif
