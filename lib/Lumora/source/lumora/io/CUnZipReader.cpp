#include "lumora/io/CUnZipReader.h"

#include "lumora/io/CUnzipReadFile.h"
#include "lumora/io/OpenedFile.h"

namespace lumora
{
namespace io
{

CUnZipReader::CUnZipReader(IFileSystem* parent, const char* basePath, bool ignoreCase, bool ignorePaths)
	: Parent(parent), IgnoreCase(ignoreCase), IgnorePaths(ignorePaths), Path(basePath ? basePath : "")
{
	if (Path.empty() || (Path.back() != '/' && Path.back() != '\\'))
		Path += "/";
}

int CUnZipReader::findFile(const char* fileName) const
{
	IReadFile* file = const_cast<CUnZipReader*>(this)->openFile(fileName);
	if (!file)
		return -1;
	file->drop();
	return 1;
}

IReadFile* CUnZipReader::openFile(const char* fileName)
{
	if (!fileName || !*fileName)
		return nullptr;
	core::stringc fullName = Path + fileName;
	return openedOrNull(new CUnzipReadFile(fullName.c_str(), fileName));
}

} // namespace io
} // namespace lumora
