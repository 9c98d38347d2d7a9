/*
 * Resolves engine file names to readable or writable objects and keeps the mounted archives that
 * can answer for them. A read asks the archives under the instance's lock and goes on to the disk
 * only when none has the file; the disk probe in existFile() passes through open(), where a name
 * may be swapped through the file-name map. That map and the working directory belong to the
 * process and have no lock, so they must be set before other threads open files. Archives are
 * reference counted: mounting keeps one reference, which removal or clear() gives up.
 */
#include "lumora/io/CBrixFileSystem.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "memory/TrackedAllocator.h"
#include "brix/DirHandle.h"
#include "brix/FileStream.h"
#include "brix/Fs.h"
#include "lumora/io/CAttributes.h"
#include "lumora/io/CBrixFileList.h"
#include "lumora/io/CBrixReadFile.h"
#include "lumora/io/CMemoryReadFile.h"
#include "lumora/io/CObfuscationRule.h"
#include "lumora/io/CPakReader.h"
#include "lumora/io/CUnZipReader.h"
#include "lumora/io/CXMLWriter.h"
#include "lumora/io/CZipReader.h"
#include "lumora/io/IZidXMLReader.h"
#include "lumora/os/Printer.h"

namespace lumora
{
namespace io
{

namespace
{
// Counts the closing zero, so the longest directory that fits has 1023 characters.
constexpr std::size_t kWorkingDirectorySize = 1024;

// Process-wide, shared by every file system: written during start-up only, read afterwards.
char gWorkingDirectory[kWorkingDirectorySize] = "";

using FileNameMap = std::map<core::stringc, core::stringc>;

FileNameMap& fileNameMap()
{
	// Built on the first call, so it is ready even for code that runs during static
	// initialisation.
	static FileNameMap map;
	return map;
}

bool isSeparator(char c) { return c == '/' || c == '\\'; }

//! Asks the archives in the order they are searched (zip, pak, folder) until one answers true.
template <class Ask, class... Lists>
bool askArchives(Ask ask, const Lists&... lists)
{
	// The fold over || stops at the first true answer, so later lists are not asked once an
	// earlier one has the file.
	return (... || std::any_of(lists.begin(), lists.end(), ask));
}

// The name as the map knows it: without "./" and without the working directory in front.
const char* mapKeyOf(const char* name)
{
	// Cuts one leading "./" only. Reading name[1] is fine for the name ".", where it is the
	// closing zero.
	if (name[0] == '.' && isSeparator(name[1]))
		name += 2;
	const std::size_t length = std::strlen(gWorkingDirectory);
	// The comparison is exact, in case and in kind of separator. With "data" as working directory,
	// "data/ui/a.png" becomes "ui/a.png", while "Data/ui/a.png" stays whole.
	if (length == 0 || std::strncmp(name, gWorkingDirectory, length) != 0)
		return name;
	// Only a whole folder name is cut: "data" leaves "database.png" alone.
	if (isSeparator(gWorkingDirectory[length - 1]))
		return name + length;
	// A name equal to the working directory has its closing zero here, so it falls through and is
	// returned uncut.
	if (isSeparator(name[length]))
		return name + length + 1;
	return name;
}

// Lines "stored:requested\n" up to the first line without ':'; false when a stored name would
// leave the data folder.
bool parseFileNameMap(const char* text, std::size_t size, const char* prefix, FileNameMap& out)
{
	std::size_t at = 0;
	while (at < size)
	{
		const char* line = text + at;
		const char* newline = static_cast<const char*>(std::memchr(line, '\n', size - at));
		// The last line may lack its newline; it then runs to the end of the text.
		const std::size_t length = newline ? std::size_t(newline - line) : size - at;
		// The search is bounded by this line's length, so a colon on a later line is not taken for
		// this one's. The first colon splits, and further ones belong to the requested name.
		const char* colon = static_cast<const char*>(std::memchr(line, ':', length));
		if (!colon)
			break;
		core::stringc stored(line, std::size_t(colon - line));
		// For "a1:ui/b.png" the length is 11 and the colon sits at 2, which leaves 11 - 2 - 1 = 8
		// characters, "ui/b.png".
		core::stringc requested(colon + 1, length - std::size_t(colon - line) - 1);
		if (stored.empty() || !brix::fs::IsContainedPath(stored.c_str()))
		{
			os::Printer::log("File-name map refused: a stored name leaves the data folder", stored.c_str(), ELL_ERROR);
			return false;
		}
		// Keyed by the requested name, since that is what open() looks up. When two lines request
		// the same name, the later one wins.
		out[requested] = core::stringc(prefix) + stored;
		// Steps over the newline as well. After a last line without one, this lands one past size,
		// which the loop condition also ends on.
		at += length + 1;
	}
	return true;
}

template <typename Reader>
void dropAll(std::vector<Reader*>& readers)
{
	for (Reader* reader : readers)
		reader->drop();
	readers.clear();
}
} // namespace

CBrixFileSystem::CBrixFileSystem(brix::Fs* fs) : FrameworkFs(fs) { ReferenceCounter = 0; }

CBrixFileSystem::~CBrixFileSystem() { clear(); }

brix::FileStream* CBrixFileSystem::open(const char* fileName, brix::ios::openflag flags, bool* mapped)
{
	if (mapped)
		*mapped = false;
	if (!fileName)
		return nullptr;
	const char* name = fileName;
	const FileNameMap& map = fileNameMap();
	if (!map.empty())
	{
		// Only the lookup uses the shortened key. A name that is not in the map is opened as the
		// caller gave it, with "./" and working directory still in front.
		const FileNameMap::const_iterator found = map.find(core::stringc(mapKeyOf(fileName)));
		if (found != map.end())
		{
			// Points into the map's own string, so the map must not be changed or emptied before
			// Open() has returned.
			name = found->second.c_str();
			if (mapped)
				*mapped = true;
		}
	}
	brix::FileStream* stream = new brix::FileStream();
	// The caller owns the returned stream and deletes it, as existFile() does.
	if (stream->Open(name, flags))
		return stream;
	delete stream;
	return nullptr;
}

IReadFile* CBrixFileSystem::createAndOpenFile(const char* fileName)
{
	if (!fileName)
		return nullptr;
	IReadFile* file = nullptr;
	{
		// The inner block ends the lock before the disk is tried, so a disk open does not hold up
		// other threads searching the archives.
		std::lock_guard<std::mutex> lock(ArchivesLock);
		// Asking and opening are one step: the lambda leaves the opened file in the outer
		// variable, and a non-null result ends the search.
		auto opens = [&](auto* reader) { return (file = reader->openFile(fileName)) != nullptr; };
		if (askArchives(opens, ZipFileSystems, PakFileSystems, UnZipFileSystems))
			return file;
	}
	return createReadFile(fileName);
}

IReadFile* CBrixFileSystem::createMemoryReadFile(void* memory, int size, const char* fileName, bool deleteMemoryWhenDropped)
{
	return io::createMemoryReadFile(memory, size, fileName, deleteMemoryWhenDropped);
}

IWriteFile* CBrixFileSystem::createAndWriteFile(const char* fileName, bool append)
{
	return createWriteFile(fileName, append);
}

bool CBrixFileSystem::addZipFileArchive(const char* fileName, bool ignoreCase, bool ignorePaths)
{
	// Goes through the normal search, so an archive may itself lie inside one that is already
	// mounted.
	IReadFile* file = createAndOpenFile(fileName);
	if (!file)
		return false;
	CZipReader* reader = new CZipReader(file, ignoreCase, ignorePaths);
	file->drop();
	// Taken only now because createAndOpenFile() above locks the same mutex, and a std::mutex must
	// not be locked twice by one thread.
	std::lock_guard<std::mutex> lock(ArchivesLock);
	ZipFileSystems.push_back(reader);
	return true;
}

bool CBrixFileSystem::addFolderFileArchive(const char* path, bool ignoreCase, bool ignorePaths)
{
	CUnZipReader* reader = new CUnZipReader(this, path, ignoreCase, ignorePaths);
	std::lock_guard<std::mutex> lock(ArchivesLock);
	UnZipFileSystems.push_back(reader);
	return true;
}

bool CBrixFileSystem::addPakFileArchive(const char* fileName, bool ignoreCase, bool ignorePaths)
{
	IReadFile* file = createAndOpenFile(fileName);
	if (!file)
		return false;
	CPakReader* reader = new CPakReader(file, ignoreCase, ignorePaths);
	file->drop();
	std::lock_guard<std::mutex> lock(ArchivesLock);
	PakFileSystems.push_back(reader);
	return true;
}

bool CBrixFileSystem::addObfuscationFileMap(const char* fileName, unsigned char key, const char* prefix)
{
	IReadFile* file = createAndOpenFile(fileName);
	if (!file)
		return false;
	const int size = file->getSize();
	// One byte more than the file, for the zero written after a complete read. A negative size
	// skips the allocation and ends in the failure branch below.
	unsigned char* buffer = size >= 0 ? static_cast<unsigned char*>(MemAlloc(std::uint32_t(size) + 1, "lumora/io/CBrixFileSystem", __LINE__, EMK_ARRAY)) : nullptr;
	// A short read counts as failure, since the end marker is looked for in the last bytes.
	const bool complete = buffer && file->read(buffer, unsigned(size)) == size;
	// Dropped before the result is judged, so both outcomes release the file.
	file->drop();
	if (!complete)
	{
		os::Printer::log("File-name map could not be read", fileName, ELL_ERROR);
		MemFree(buffer, EMK_ARRAY);
		return false;
	}
	buffer[size] = 0;
	const bool loaded = loadObfuscationFileMap(buffer, std::size_t(size), key, prefix, fileName);
	MemFree(buffer, EMK_ARRAY);
	return loaded;
}

bool CBrixFileSystem::loadObfuscationFileMap(unsigned char* bytes, std::size_t size, unsigned char key, const char* prefix, const char* fileName)
{
	if (!bytes)
		return false;
	// Works in the caller's buffer, so the bytes are changed even when the map is then refused;
	// another attempt needs a fresh copy.
	CObfuscationRule::unscrambleMap(bytes, size, key);
	const std::size_t markerSize = CObfuscationRule::EndMarkerSize;
	// The size test must come first: with fewer bytes than the marker has, the compare would start
	// before the buffer. The marker is compared in its unscrambled form, so a wrong key normally
	// shows up here.
	if (size < markerSize || std::memcmp(bytes + size - markerSize, CObfuscationRule::EndMarker, markerSize) != 0)
	{
		os::Printer::log("File-name map refused: its end marker does not match", fileName, ELL_ERROR);
		return false;
	}
	// Parsed into a map of its own, so a bad name on a late line does not leave the earlier lines
	// in the shared one.
	FileNameMap loaded;
	if (!parseFileNameMap(reinterpret_cast<const char*>(bytes), size - markerSize, prefix ? prefix : "", loaded))
		return false;
	// Adds to what earlier maps brought in; a name that is already known takes the new target.
	for (FileNameMap::value_type& entry : loaded)
		fileNameMap()[entry.first] = entry.second;
	return true;
}

bool CBrixFileSystem::removeFileArchive(const char* fileName)
{
	if (!fileName)
		return false;
	std::lock_guard<std::mutex> lock(ArchivesLock);
	// Runs from the last mounted to the first, so of two archives with the same name the newer
	// goes first, one per call. Testing before the decrement lets the unsigned index reach 0 and
	// skips an empty list.
	for (std::size_t i = ZipFileSystems.size(); i-- > 0;)
		if (std::strcmp(ZipFileSystems[i]->getArchiveFile()->getFileName(), fileName) == 0)
		{
			ZipFileSystems[i]->drop();
			ZipFileSystems.erase(ZipFileSystems.begin() + long(i));
			return true;
		}
	for (std::size_t i = PakFileSystems.size(); i-- > 0;)
		if (std::strcmp(PakFileSystems[i]->getArchiveFile()->getFileName(), fileName) == 0)
		{
			PakFileSystems[i]->drop();
			PakFileSystems.erase(PakFileSystems.begin() + long(i));
			return true;
		}
	// A folder is known by its path with the final separator; the name may be given without it.
	core::stringc withSeparator(fileName);
	// "data" becomes "data/", while a name that already ends in either separator is kept. The
	// empty test guards back(), which needs at least one character.
	if (withSeparator.empty() || !isSeparator(withSeparator.back()))
		withSeparator += "/";
	for (std::size_t i = UnZipFileSystems.size(); i-- > 0;)
	{
		const char* path = UnZipFileSystems[i]->getPath();
		if (std::strcmp(path, fileName) == 0 || withSeparator == path)
		{
			UnZipFileSystems[i]->drop();
			UnZipFileSystems.erase(UnZipFileSystems.begin() + long(i));
			return true;
		}
	}
	return false;
}

const char* CBrixFileSystem::getWorkingDirectory() { return gWorkingDirectory; }

bool CBrixFileSystem::changeWorkingDirectoryTo(const char* newDirectory)
{
	if (!newDirectory)
		return false;
	const std::size_t length = std::strlen(newDirectory);
	// Refused before anything is copied, so the previous directory stays in force.
	if (length >= kWorkingDirectorySize)
	{
		os::Printer::log("Working directory too long", newDirectory, ELL_ERROR);
		return false;
	}
	// The extra byte copies the closing zero.
	std::memcpy(gWorkingDirectory, newDirectory, length + 1);
	return true;
}

// Names are handed back unchanged; nothing is resolved against the working directory.
core::stringc CBrixFileSystem::getAbsolutePath(const core::stringc& filename) const { return filename; }

core::stringc CBrixFileSystem::getFileDir(const core::stringc& filename) const
{
	// "ui/a.png" gives "ui", "a.png" gives ".", and "/a.png" gives an empty string because the
	// separator is at 0.
	const std::size_t separator = filename.find_last_of("/\\");
	if (separator == core::stringc::npos)
		return core::stringc(".");
	return filename.substr(0, separator);
}

core::stringc CBrixFileSystem::getFileBasename(const core::stringc& filename, bool keepExtension) const
{
	const std::size_t separator = filename.find_last_of("/\\");
	core::stringc base = separator == core::stringc::npos ? filename : filename.substr(separator + 1);
	if (!keepExtension)
	{
		// Only a dot inside the base name starts an extension.
		const std::size_t dot = base.rfind('.');
		// Cuts at the last dot: "a.tar.gz" becomes "a.tar", and ".cfg" becomes empty.
		if (dot != core::stringc::npos)
			base.erase(dot);
	}
	return base;
}

IFileList* CBrixFileSystem::createFileList() const
{
	CBrixFileList* list = new CBrixFileList();
	brix::fs::DirHandle handle;
	const brix::ios::openflag flags = brix::ios::listDirs | brix::ios::listFiles | brix::ios::listHidden | brix::ios::rootData;
	// Lists the working directory on disk, not the contents of mounted archives. When nothing is
	// found the caller still gets a list, an empty one, rather than null.
	if (handle.FindFirst(gWorkingDirectory, flags))
	{
		do
			list->addEntry(handle.name, handle.fullPath, std::uint32_t(handle.size), handle.isDir);
		while (handle.FindNext());
	}
	list->sort();
	return list;
}

bool CBrixFileSystem::existFile(const char* fileName) const
{
	if (!fileName)
		return false;
	{
		std::lock_guard<std::mutex> lock(ArchivesLock);
		// Index 0 is a valid hit, hence >= 0; a negative result means the archive does not have
		// the file.
		auto holds = [&](const auto* reader) { return reader->findFile(fileName) >= 0; };
		if (askArchives(holds, ZipFileSystems, PakFileSystems, UnZipFileSystems))
			return true;
	}
	// Probed the way createAndOpenFile opens, so a mapped file exists when it can be read.
	brix::FileStream* stream = open(fileName, brix::ios::in | brix::ios::rootData, nullptr);
	if (!stream)
		return false;
	stream->Close();
	delete stream;
	return true;
}

bool CBrixFileSystem::existFile(const core::stringc& fileName) const { return existFile(fileName.c_str()); }

IZidXMLReader<wchar_t, IReferenceCounted>* CBrixFileSystem::createXMLReader(const char* fileName)
{
	IReadFile* file = createAndOpenFile(fileName);
	if (!file)
		return nullptr;
	IZidXMLReader<wchar_t, IReferenceCounted>* reader = createXMLReader(file);
	// Gives up this method's own reference; the overload that takes a file leaves the caller's
	// reference alone.
	file->drop();
	return reader;
}

IZidXMLReader<wchar_t, IReferenceCounted>* CBrixFileSystem::createXMLReader(IReadFile* file)
{
	return createIXMLReader(file);
}

IZidXMLReader<char, IReferenceCounted>* CBrixFileSystem::createXMLReaderUTF8(const char* fileName)
{
	IReadFile* file = createAndOpenFile(fileName);
	if (!file)
		return nullptr;
	IZidXMLReader<char, IReferenceCounted>* reader = createXMLReaderUTF8(file);
	file->drop();
	return reader;
}

IZidXMLReader<char, IReferenceCounted>* CBrixFileSystem::createXMLReaderUTF8(IReadFile* file)
{
	return createIXMLReaderUTF8(file);
}

IXMLWriter* CBrixFileSystem::createXMLWriter(const char* fileName)
{
	// Opened without append, and before the writer is made, so a file that cannot be opened yields
	// null and no writer.
	IWriteFile* file = createAndWriteFile(fileName, false);
	if (!file)
		return nullptr;
	IXMLWriter* writer = createXMLWriter(file);
	file->drop();
	return writer;
}

IXMLWriter* CBrixFileSystem::createXMLWriter(IWriteFile* file)
{
	if (!file)
		return nullptr;
	return new CXMLWriter(file);
}

IAttributes* CBrixFileSystem::createEmptyAttributes(video::IVideoDriver* driver)
{
	return new CAttributes(driver);
}

void CBrixFileSystem::clear()
{
	// Also reached from the destructor. The file-name map and working directory are left alone, as
	// other instances share them.
	std::lock_guard<std::mutex> lock(ArchivesLock);
	dropAll(ZipFileSystems);
	dropAll(PakFileSystems);
	dropAll(UnZipFileSystems);
}

std::size_t CBrixFileSystem::getFileNameMapSize() { return fileNameMap().size(); }

// Takes no lock, so no other thread may be inside open() at this time.
void CBrixFileSystem::resetFileNameMap() { fileNameMap().clear(); }

} // namespace io
} // namespace lumora
