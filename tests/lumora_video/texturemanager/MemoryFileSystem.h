/*
 * Lets tests load files from memory instead of the disk and count how often files are opened. Byte
 * strings are stored by name in a map, and opening a name wraps its bytes in a memory read file.
 * The device at the end installs such a file system as its own and keeps a typed pointer for tests
 * to fill it and read the counter. Archives, writing, XML and attributes are stubs.
 */
#ifndef KESTRANE_TESTS_LUMORA_VIDEO_MEMORYFILESYSTEM_H
#define KESTRANE_TESTS_LUMORA_VIDEO_MEMORYFILESYSTEM_H

#include <map>
#include <string>
#include <vector>

#include "fixtures/DefaultEffectsWriter.h"
#include "lumora/io/IFileSystem.h"
#include "lumora_video/driver/HeadlessDevice.h"

//! A file system of named byte strings that counts every open; names may be given an "opened"
//! name, as a real file system reports the path it found a file under.
class MemoryFileSystem : public lumora::io::IFileSystem
{
public:
	// With an opened name the bytes are stored under both names, and a file opened through either
	// reports the opened one. Adding a name again replaces its entry.
	void add(const std::string& name, const std::vector<std::uint8_t>& bytes, const std::string& openedAs = "")
	{
		Files[name] = SFile{bytes, openedAs.empty() ? name : openedAs};
		if (!openedAs.empty())
			Files[openedAs] = SFile{bytes, openedAs};
	}

	lumora::io::IReadFile* createAndOpenFile(const char* fileName) override
	{
		// Counted before the look-up, so failed opens count as well; existFile leaves the counter
		// alone.
		++Opens;
		// A null name is looked up as the empty string, because building a std::string from null
		// is undefined.
		auto it = Files.find(fileName != nullptr ? fileName : "");
		if (it == Files.end())
			return nullptr;
		// The final false leaves the bytes in the map's ownership instead of handing them to the
		// read file.
		return lumora::io::createMemoryReadFile(it->second.Bytes.data(), static_cast<int>(it->second.Bytes.size()),
												it->second.OpenedAs.c_str(), false);
	}
	lumora::io::IReadFile* createMemoryReadFile(void* memory, int size, const char* fileName, bool drop) override
	{
		// The namespace qualifier is essential: without it the call would find this member and
		// recurse.
		return lumora::io::createMemoryReadFile(memory, size, fileName, drop);
	}
	lumora::io::IWriteFile* createAndWriteFile(const char*, bool) override { return nullptr; }
	bool addZipFileArchive(const char*, bool, bool) override { return false; }
	// Reports success but adds nothing, so look-ups still see just the map.
	bool addFolderFileArchive(const char*, bool, bool) override { return true; }
	bool addPakFileArchive(const char*, bool, bool) override { return false; }
	bool addObfuscationFileMap(const char*, unsigned char, const char*) override { return false; }
	bool removeFileArchive(const char*) override { return false; }
	const char* getWorkingDirectory() override { return ""; }
	bool changeWorkingDirectoryTo(const char*) override { return false; }
	// The prefixed path is not itself a key of the map unless a test adds it.
	lumora::core::stringc getAbsolutePath(const lumora::core::stringc& name) const override { return "/abs/" + name; }
	lumora::core::stringc getFileDir(const lumora::core::stringc&) const override { return "."; }
	lumora::core::stringc getFileBasename(const lumora::core::stringc& name, bool) const override { return name; }
	lumora::io::IFileList* createFileList() const override { return nullptr; }
	// Names are compared exactly, without path clean-up, so "x" and "./x" are different files.
	bool existFile(const char* name) const override { return Files.count(name) != 0; }
	bool existFile(const lumora::core::stringc& name) const override { return existFile(name.c_str()); }
	lumora::io::IZidXMLReader<wchar_t, lumora::IReferenceCounted>* createXMLReader(const char*) override { return nullptr; }
	lumora::io::IZidXMLReader<wchar_t, lumora::IReferenceCounted>* createXMLReader(lumora::io::IReadFile*) override
	{
		return nullptr;
	}
	lumora::io::IZidXMLReader<char, lumora::IReferenceCounted>* createXMLReaderUTF8(const char*) override { return nullptr; }
	lumora::io::IZidXMLReader<char, lumora::IReferenceCounted>* createXMLReaderUTF8(lumora::io::IReadFile*) override
	{
		return nullptr;
	}
	lumora::io::IXMLWriter* createXMLWriter(const char*) override { return nullptr; }
	lumora::io::IXMLWriter* createXMLWriter(lumora::io::IWriteFile*) override { return nullptr; }
	lumora::io::IAttributes* createEmptyAttributes(lumora::video::IVideoDriver*) override { return nullptr; }
	// Does nothing, so added files survive a clear.
	void clear() override {}

	int Opens = 0;

private:
	struct SFile
	{
		std::vector<std::uint8_t> Bytes;
		// The name the read file reports, which may differ from the key it was found under.
		std::string OpenedAs;
	};
	std::map<std::string, SFile> Files;
};

//! Adds the built-in effects under the names the engine opens them by.
inline void addDefaultEffects(MemoryFileSystem& files)
{
	for (const auto& [name, bytes] : default_effects::files(default_effects::effects()))
	{
		const std::vector<std::uint8_t> data(bytes.begin(), bytes.end());
		// Stored under both spellings, since the map does not treat "./name" as "name".
		files.add(name, data);
		files.add("./" + name, data);
	}
}

//! A headless device whose file system is a MemoryFileSystem.
class MemoryFileDevice : public HeadlessDevice
{
public:
	MemoryFileDevice() : Files(new MemoryFileSystem())
	{
		// Assigning takes a second reference beside the one from new; the drop below gives up the
		// first, leaving the device as the owner.
		FileSystem = Files;
		Files->drop(); // the device's pointer holds it now
	}
	// Holds no reference of its own, so it is valid only while the device keeps this file system.
	MemoryFileSystem* Files;
};

#endif
