/*
 * Keeps the registry of loaded containers, keyed by a normalised path so that different spellings
 * of one path share one entry. The get calls look the key up first and load on a miss; the
 * registry then owns the reference the file was created with, and unloading gives it back. During
 * a load the key stands in Loading, which the external-file hook checks before it loads further
 * containers through the same path.
 */
#include "lumora/collada/CResFileManager.h"

#include <algorithm>

#include "lumora/IDevice.h"
#include "lumora/collada/CAutoUnloadSuspension.h"
#include "lumora/collada/CResFile.h"
#include "lumora/io/IFileSystem.h"
#include "lumora/io/IReadFile.h"
#include "lumora/os/Printer.h"
#include "resFile.h"

namespace lumora
{
namespace collada
{

CResFileManager* CResFileManager::Inst = nullptr;
CResFactory CResFileManager::DefaultResFactory;

CResFileManager::CResFileManager(IDevice* device) : Device(device)
{
	// The newest manager takes over both the global pointer and the loader hook.
	Inst = this;
	res::File::setExternalFileLoader(&CResFileManager::loadExternal, this);
}

CResFileManager::~CResFileManager()
{
	// Files may look the manager up while they release their objects.
	for (auto& entry : Files)
		entry.second->drop();
	Files.clear();
	// When a later manager has taken over, its pointer and hook must stay as they are.
	if (Inst == this)
	{
		Inst = nullptr;
		res::File::setExternalFileLoader(nullptr, nullptr);
	}
}

// Reduces a path to its key by dropping empty and "." segments and resolving "..". For example
// "/data/a/../b//c" gives the segments data, b and c, and so the key "/data/b/c". A null name
// gives an empty key.
core::stringc CResFileManager::getKey(const char* name) const
{
	if (name == nullptr)
		return core::stringc();
	io::IFileSystem* files = Device != nullptr ? Device->getFileSystem() : nullptr;
	core::stringc path = files != nullptr ? files->getAbsolutePath(core::stringc(name)) : core::stringc(name);
	std::replace(path.begin(), path.end(), '\\', '/');
	const bool absolute = !path.empty() && path[0] == '/';
	std::vector<core::stringc> segments;
	std::size_t start = 0;
	while (start <= path.size())
	{
		std::size_t end = path.find('/', start);
		if (end == core::stringc::npos)
			end = path.size();
		const core::stringc segment = path.substr(start, end - start);
		if (segment == "..")
		{
			// A ".." takes back the segment before it. At the top of an absolute path it is
			// dropped, while a relative path keeps it, so "../../a" stays whole.
			if (!segments.empty() && segments.back() != "..")
				segments.pop_back();
			else if (!absolute)
				segments.push_back(segment);
		}
		else if (!segment.empty() && segment != ".")
			segments.push_back(segment);
		start = end + 1;
	}
	core::stringc key = absolute ? "/" : "";
	for (std::size_t i = 0; i < segments.size(); ++i)
		key += (i == 0 ? "" : "/") + segments[i];
	return key;
}

CResFile* CResFileManager::get(const char* name, bool create)
{
	// Lives until the return, so it also spans containers loaded from within this call.
	const CAutoUnloadSuspension suspension;
	if (name == nullptr)
		return nullptr;
	const core::stringc key = getKey(name);
	if (CResFile* registered = findRegistered(key))
		return registered;
	if (!create)
		return nullptr;
	io::IFileSystem* files = Device != nullptr ? Device->getFileSystem() : nullptr;
	io::IReadFile* opened = files != nullptr ? files->createAndOpenFile(name) : io::createReadFile(name);
	if (opened == nullptr)
	{
		os::Printer::print("- Error - File not found   -");
		os::Printer::print("%s", name);
		os::Printer::print("----------------------------");
		return nullptr;
	}
	CResFile* file = loadAndRegister(key, opened, false);
	// The file was opened here, so its reference is given back here; the overload taking a read
	// file leaves that to its caller.
	opened->drop();
	return file;
}

CResFile* CResFileManager::get(io::IReadFile* file, bool create, bool inPlace)
{
	const CAutoUnloadSuspension suspension;
	if (file == nullptr)
		return nullptr;
	const core::stringc key = getKey(file->getFileName());
	if (CResFile* registered = findRegistered(key))
		return registered;
	return create ? loadAndRegister(key, file, inPlace) : nullptr;
}

CResFile* CResFileManager::get(CResFile* from, const char* name, bool create)
{
	io::IFileSystem* files = Device != nullptr ? Device->getFileSystem() : nullptr;
	if (from == nullptr || files == nullptr)
		return get(name, create);
	core::stringc directory = files->getFileDir(from->getName());
	if (directory.empty())
		return get(name, create);
	if (directory.back() != '/' && directory.back() != '\\')
		directory += "/";
	// Mounts the folder of the referring container for the length of one lookup, so that a name
	// relative to it can be found. It is taken away again only when this call added it.
	const bool added = files->addFolderFileArchive(directory.c_str(), true, true);
	CResFile* file = get(name, create);
	if (added)
		files->removeFileArchive(directory.c_str());
	return file;
}

CResFile* CResFileManager::load(const char* name, bool async, LoadCallback)
{
	return async ? nullptr : get(name, true);
}

CResFile* CResFileManager::load(io::IReadFile* file, bool async, LoadCallback, bool inPlace)
{
	return async ? nullptr : get(file, true, inPlace);
}

CResFile* CResFileManager::findRegistered(const core::stringc& key)
{
	const auto found = Files.find(key);
	if (found == Files.end())
		return nullptr;
	found->second->getData().takeExternalSlot();
	return found->second;
}

CResFile* CResFileManager::loadAndRegister(const core::stringc& key, io::IReadFile* readFile, bool inPlace)
{
	// Files has no entry until the load succeeds, so a container under way is known only by this
	// list. If a names b and b names a, the list holds a and b when a is asked for again, and that
	// request is refused. Nested loads finish in reverse order, so pop_back removes the right key.
	Loading.push_back(key);
	CResFile* file = new CResFile(key.c_str(), readFile, inPlace);
	Loading.pop_back();
	if (!file->isLoaded())
	{
		os::Printer::logf(ELL_ERROR, "Container \"%s\" did not load", key.c_str());
		// Drops the creation reference; with no entry left behind, a later request tries the load
		// afresh.
		file->drop();
		return nullptr;
	}
	Files[key] = file;
	if (file->getData().getBase() == 0)
	{
		// The source the constructor resolved was local to it, so it is resolved again here.
		const boost::intrusive_ptr<io::IReadFile> source = CResFile::getReadFile(readFile);
		postLoadProcess(file, source.get());
	}
	return file;
}

void CResFileManager::loadExternal(const char* name, void* user)
{
	auto* manager = static_cast<CResFileManager*>(user);
	const core::stringc key = manager->getKey(name);
	if (std::find(manager->Loading.begin(), manager->Loading.end(), key) != manager->Loading.end())
	{
		os::Printer::logf(ELL_ERROR, "Container \"%s\" refused as an external file: it is being loaded already (%s)",
						  name, "a container naming itself, or a cycle of containers");
		return;
	}
	manager->get(name, true);
}

// Gives 0 when the registry held the last reference, 1 when the file was forced out while others
// still hold it, 2 when it was left in place for that reason, and 3 when nothing is registered
// under the name.
int CResFileManager::unload(const char* name, bool force)
{
	if (name == nullptr)
		return 3;
	const auto found = Files.find(getKey(name));
	return found != Files.end() ? unload(found, force) : 3;
}

int CResFileManager::unload(Registry::iterator entry, bool force)
{
	if (entry == Files.end())
		return 3;
	CResFile* file = entry->second;
	// One reference is the registry's own, so a higher count means another holder. It must be read
	// before the drop, which may destroy the file.
	const bool heldElsewhere = file->getReferenceCount() > 1;
	if (heldElsewhere && !force)
		return 2;
	// The entry goes first, so the registry never points at a file that is being destroyed.
	Files.erase(entry);
	file->drop();
	return heldElsewhere ? 1 : 0;
}

} // namespace collada
} // namespace lumora
