#ifndef LUMORA_IO_IFILESYSTEM_H
#define LUMORA_IO_IFILESYSTEM_H

#include "lumora/core/IObject.h"
#include "lumora/core/lumoraString.h"
#include "lumora/io/IFileList.h"
#include "lumora/io/IReadFile.h"
#include "lumora/io/IWriteFile.h"

namespace lumora
{
namespace video
{
class IVideoDriver;
}

namespace io
{

template <class char_type, class super_class>
class IZidXMLReader;
class IXMLWriter;
class IAttributes;

//! The one door through which the engine and the game read assets and write engine files:
//! mounted zip archives, pak archives and folders (searched in that order, each in mount order),
//! then the disk. Used from the main thread.
class IFileSystem : public IObject
{
public:
	//! A read file for the name from the first archive that has it, else from disk; null when
	//! nothing has it. One reference for the caller.
	virtual IReadFile* createAndOpenFile(const char* fileName) = 0;

	//! A memory read file over the bytes (see io::createMemoryReadFile); null when memory is null.
	virtual IReadFile* createMemoryReadFile(void* memory, int size, const char* fileName, bool deleteMemoryWhenDropped = false) = 0;

	//! A disk write file (see io::createWriteFile), or null.
	virtual IWriteFile* createAndWriteFile(const char* fileName, bool append = false) = 0;

	//! Mounts a zip archive opened through createAndOpenFile; false when it cannot be opened.
	virtual bool addZipFileArchive(const char* fileName, bool ignoreCase = true, bool ignorePaths = true) = 0;
	//! Mounts a folder; always true.
	virtual bool addFolderFileArchive(const char* path, bool ignoreCase = true, bool ignorePaths = true) = 0;
	//! Mounts a pak archive opened through createAndOpenFile; false when it cannot be opened.
	virtual bool addPakFileArchive(const char* fileName, bool ignoreCase = true, bool ignorePaths = true) = 0;

	//! Loads the scrambled file-name map; from then on requested names are replaced by the
	//! stored names (with prefix before them). False, map unchanged, when the file cannot be
	//! opened or is not a valid map.
	virtual bool addObfuscationFileMap(const char* fileName, unsigned char key, const char* prefix) = 0;

	//! Removes the last mounted archive of that name (zip, then pak, then folder); false when none.
	virtual bool removeFileArchive(const char* fileName) = 0;

	//! The process-wide working directory (empty at start).
	virtual const char* getWorkingDirectory() = 0;
	//! Replaces the working directory with path as given; false when it does not fit.
	virtual bool changeWorkingDirectoryTo(const char* newDirectory) = 0;

	//! The path unchanged.
	virtual core::stringc getAbsolutePath(const core::stringc& filename) const = 0;
	//! The part before the last '/' or '\\'; "." when there is none.
	virtual core::stringc getFileDir(const core::stringc& filename) const = 0;
	//! The part after the last '/' or '\\', without its extension unless keepExtension.
	virtual core::stringc getFileBasename(const core::stringc& filename, bool keepExtension = true) const = 0;

	//! The entries of the working directory. One reference for the caller.
	virtual IFileList* createFileList() const = 0;

	//! Whether the name can be opened through the archives or from disk.
	virtual bool existFile(const char* fileName) const = 0;
	virtual bool existFile(const core::stringc& fileName) const = 0;

	//! XML readers over a file by name or open file (the reader reads it whole); null when absent.
	virtual IZidXMLReader<wchar_t, IReferenceCounted>* createXMLReader(const char* fileName) = 0;
	virtual IZidXMLReader<wchar_t, IReferenceCounted>* createXMLReader(IReadFile* file) = 0;
	virtual IZidXMLReader<char, IReferenceCounted>* createXMLReaderUTF8(const char* fileName) = 0;
	virtual IZidXMLReader<char, IReferenceCounted>* createXMLReaderUTF8(IReadFile* file) = 0;

	//! An XML writer over a new disk file or an open write file; null when there is no file.
	virtual IXMLWriter* createXMLWriter(const char* fileName) = 0;
	virtual IXMLWriter* createXMLWriter(IWriteFile* file) = 0;

	//! A new empty attribute bag bound to the driver. One reference for the caller.
	virtual IAttributes* createEmptyAttributes(video::IVideoDriver* driver = nullptr) = 0;

	//! Removes every mounted archive.
	virtual void clear() = 0;
};

} // namespace io
} // namespace lumora

#endif
