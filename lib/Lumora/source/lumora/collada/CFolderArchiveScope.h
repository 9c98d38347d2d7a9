#ifndef LUMORA_COLLADA_CFOLDERARCHIVESCOPE_H
#define LUMORA_COLLADA_CFOLDERARCHIVESCOPE_H

#include "lumora/io/IFileSystem.h"

namespace lumora
{
namespace collada
{

//! For its life, the folder of a file name is one more folder archive of the file system (ignoring
//! case and paths), so that files beside a container are found by their bare names; removed again
//! only when this scope added it. A name without a folder adds nothing.
class CFolderArchiveScope
{
public:
	CFolderArchiveScope(io::IFileSystem* files, const char* fileName)
	{
		if (files == nullptr || fileName == nullptr)
			return;
		Directory = files->getFileDir(fileName);
		if (Directory.empty())
			return;
		if (Directory.back() != '/' && Directory.back() != '\\')
			Directory += "/";
		if (files->addFolderFileArchive(Directory.c_str(), true, true))
			Files = files;
	}
	~CFolderArchiveScope()
	{
		if (Files != nullptr)
			Files->removeFileArchive(Directory.c_str());
	}
	CFolderArchiveScope(const CFolderArchiveScope&) = delete;
	CFolderArchiveScope& operator=(const CFolderArchiveScope&) = delete;

private:
	io::IFileSystem* Files = nullptr;
	core::stringc Directory;
};

} // namespace collada
} // namespace lumora

#endif
