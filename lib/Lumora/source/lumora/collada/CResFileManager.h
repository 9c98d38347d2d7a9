#ifndef LUMORA_COLLADA_CRESFILEMANAGER_H
#define LUMORA_COLLADA_CRESFILEMANAGER_H

#include <map>
#include <vector>

#include "lumora/collada/CResFactory.h"
#include "lumora/core/IObject.h"
#include "lumora/core/lumoraString.h"

namespace lumora
{
class IDevice;
namespace io
{
class IReadFile;
}

namespace collada
{
class CResFile;

//! Loads each binary collada container once, keeps it under its absolute path, hands the same
//! loaded container to every later request, fixes its records up after the first load, and
//! unloads it on request. The device makes the one manager (CResFileManager::Inst) and releases
//! it. It fills the container loader's external-file hook: a container's external file is got by
//! name, but a container naming itself or a cycle of containers is refused.
//!
//! A file that did not load is never registered, returned or post-processed. Main thread only.
class CResFileManager : public IReferenceCounted
{
public:
	//! Absolute path -> file; the registry holds one reference of each.
	using Registry = std::map<core::stringc, CResFile*>;
	//! Asked when an asynchronous load ends; no asynchronous path exists.
	using LoadCallback = void (*)(CResFile* file, void* user);

	//! Empty registry, the default texture hook, auto-unload on, image-id naming off; becomes Inst.
	explicit CResFileManager(IDevice* device);
	//! Drops the registry's reference of every file and clears Inst and the loader's hook.
	~CResFileManager() override;

	//! The registered file (which takes its external slot again), or when create the file loaded,
	//! registered and post-processed now. Null when not registered and not create (silently), when
	//! the file cannot be opened (three lines printed) or when it does not load (logged).
	CResFile* get(const char* name, bool create);
	//! The same for an open read file, keyed by its name; no message when absent.
	CResFile* get(io::IReadFile* file, bool create, bool inPlace);
	//! get(name, create) with the directory of from searched too.
	CResFile* get(CResFile* from, const char* name, bool create);
	//! Null when async (nothing loads); else get(name, true).
	CResFile* load(const char* name, bool async, LoadCallback callback = nullptr);
	CResFile* load(io::IReadFile* file, bool async, LoadCallback callback, bool inPlace);

	//! 3 no such entry; 2 held elsewhere and not forced (nothing changes); 1 held elsewhere and
	//! forced (unregistered, the holders keep it); 0 the registry's was the last reference.
	int unload(const char* name, bool force);
	int unload(Registry::iterator entry, bool force);

	//! The fix-ups after the first load (version check, file path, tracks, textures, effect,
	//! image, morph and emitter references); 0. Nothing for a file that did not load.
	int postLoadProcess(CResFile* file, io::IReadFile* readFile);
	//! Recreates the textures of every image (a null result clears the image's texture).
	void updateExternalResources(CResFile* file, io::IReadFile* readFile);

	//! The registry key of a name: the file system's absolute path, with "." segments, repeated
	//! separators and "dir/.." pairs folded so that spellings of one path give one key.
	core::stringc getKey(const char* name) const;
	const Registry& getRegistry() const { return Files; }

	IDevice* getDevice() const { return Device; }
	CResFactory* getResFactory() const { return Factory; }
	//! Null restores the default hook.
	void setResFactory(CResFactory* factory) { Factory = factory != nullptr ? factory : &DefaultResFactory; }
	bool getAutoUnload() const { return AutoUnload; }
	void setAutoUnload(bool autoUnload) { AutoUnload = autoUnload; }
	bool getImageIdNaming() const { return ImageIdNaming; }
	void setImageIdNaming(bool byId) { ImageIdNaming = byId; }

	static CResFileManager* Inst;
	static CResFactory DefaultResFactory;

private:
	//! The registered container of the key with its external slot taken again, or null.
	CResFile* findRegistered(const core::stringc& key);
	CResFile* loadAndRegister(const core::stringc& key, io::IReadFile* file, bool inPlace);
	//! The loader's external-file hook.
	static void loadExternal(const char* name, void* user);
	void makeTextures(CResFile* file, io::IReadFile* readFile, bool imageFilesOnly);

	Registry Files;
	IDevice* Device;
	CResFactory* Factory = &DefaultResFactory;
	bool AutoUnload = true;
	bool ImageIdNaming = false;
	std::vector<core::stringc> Loading; // keys being loaded, outermost first
};

} // namespace collada
} // namespace lumora

#endif
