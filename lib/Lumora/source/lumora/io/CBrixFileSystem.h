#ifndef LUMORA_IO_CBRIXFILESYSTEM_H
#define LUMORA_IO_CBRIXFILESYSTEM_H

#include <cstddef>
#include <mutex>
#include <vector>

#include "brix/Ios.h"
#include "lumora/io/IFileSystem.h"

namespace brix
{
class FileStream;
class Fs;
}

namespace lumora
{
namespace io
{

class CZipReader;
class CPakReader;
class CUnZipReader;

//! The engine file system over the framework's streams: mounted zip archives, then pak archives,
//! then folders, each searched in mount order, then the disk. The working directory and the
//! scrambled file-name map are shared by every instance of the process.
class CBrixFileSystem : public IFileSystem
{
public:
	//! Count 0: the factory hands it out in an intrusive pointer. fs is kept for subclasses.
	explicit CBrixFileSystem(brix::Fs* fs);
	//! Releases every mounted archive.
	~CBrixFileSystem() override;

	//! The door of every engine file to the disk: replaces the name through the file-name map
	//! (after cutting a leading "./" and the working directory), then opens a framework stream.
	//! Null when it does not open; mapped (when given) tells whether the map replaced the name.
	static brix::FileStream* open(const char* fileName, brix::ios::openflag flags, bool* mapped);

	IReadFile* createAndOpenFile(const char* fileName) override;
	IReadFile* createMemoryReadFile(void* memory, int size, const char* fileName, bool deleteMemoryWhenDropped = false) override;
	IWriteFile* createAndWriteFile(const char* fileName, bool append = false) override;
	bool addZipFileArchive(const char* fileName, bool ignoreCase = true, bool ignorePaths = true) override;
	bool addFolderFileArchive(const char* path, bool ignoreCase = true, bool ignorePaths = true) override;
	bool addPakFileArchive(const char* fileName, bool ignoreCase = true, bool ignorePaths = true) override;
	//! Refuses (false, map unchanged) a map whose marker does not match or that sends a name to an
	//! absolute path or above the data folder.
	bool addObfuscationFileMap(const char* fileName, unsigned char key, const char* prefix) override;
	bool removeFileArchive(const char* fileName) override;
	const char* getWorkingDirectory() override;
	bool changeWorkingDirectoryTo(const char* newDirectory) override;
	core::stringc getAbsolutePath(const core::stringc& filename) const override;
	core::stringc getFileDir(const core::stringc& filename) const override;
	core::stringc getFileBasename(const core::stringc& filename, bool keepExtension = true) const override;
	IFileList* createFileList() const override;
	//! Asks the archives, then probes the disk the way createAndOpenFile opens (map included).
	bool existFile(const char* fileName) const override;
	bool existFile(const core::stringc& fileName) const override;
	IZidXMLReader<wchar_t, IReferenceCounted>* createXMLReader(const char* fileName) override;
	IZidXMLReader<wchar_t, IReferenceCounted>* createXMLReader(IReadFile* file) override;
	IZidXMLReader<char, IReferenceCounted>* createXMLReaderUTF8(const char* fileName) override;
	IZidXMLReader<char, IReferenceCounted>* createXMLReaderUTF8(IReadFile* file) override;
	IXMLWriter* createXMLWriter(const char* fileName) override;
	IXMLWriter* createXMLWriter(IWriteFile* file) override;
	IAttributes* createEmptyAttributes(video::IVideoDriver* driver = nullptr) override;
	void clear() override;

	//! Unscrambles a map file's bytes in place and adds its names to the process-wide map; false,
	//! map unchanged, when the marker does not match or a stored name is unsafe. fileName is
	//! only for the log line.
	static bool loadObfuscationFileMap(unsigned char* bytes, std::size_t size, unsigned char key, const char* prefix, const char* fileName);

	//! Number of names in the process-wide file-name map.
	static std::size_t getFileNameMapSize();
	//! Empties the process-wide map. The program never does (the map lives for the process);
	//! tests and tools that load several maps do.
	static void resetFileNameMap();

private:
	// The sound engine's thread opens files too: the archive lists are read and changed under
	// this lock, and an archive's own file is read by one opening at a time.
	mutable std::mutex ArchivesLock;
	std::vector<CZipReader*> ZipFileSystems;
	std::vector<CPakReader*> PakFileSystems;
	std::vector<CUnZipReader*> UnZipFileSystems;

protected:
	brix::Fs* FrameworkFs;
};

} // namespace io
} // namespace lumora

#endif
