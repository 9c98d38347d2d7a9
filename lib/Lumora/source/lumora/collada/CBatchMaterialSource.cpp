/*
 * Builds a batch mesh's materials from a collada container held in memory. The opener copies the
 * member's bytes, loads them through a temporary memory file under a unique name and hands the
 * database to a new source, which then constructs materials by index. The resource-file manager
 * must exist for the load, and the name is unloaded from it again when the source ends or the load
 * fails.
 */
#include "lumora/collada/CBatchMaterialSource.h"

#include <vector>

#include "lumora/collada/CColladaDatabase.h"
#include "lumora/collada/CResFileManager.h"
#include "lumora/io/CMemoryReadFile.h"
#include "lumora/io/IReadFile.h"
#include "lumora/os/Printer.h"
#include "lumora/video/CMaterial.h"

namespace lumora
{
namespace collada
{
namespace
{
std::uint32_t gOpened = 0;
} // namespace

scene::CBatchMesh::IMaterialSource* CBatchMaterialSource::open(io::IReadFile* member, CColladaFactory* factory,
																CRootSceneNode* root)
{
	if (member == nullptr || member->getSize() <= 0 || CResFileManager::Inst == nullptr)
	{
		os::Printer::log("Batch materials not read", "no member or no resource-file manager", ELL_ERROR);
		return nullptr;
	}
	std::vector<std::uint8_t> bytes(static_cast<std::size_t>(member->getSize()));
	// The whole member is wanted, wherever its read position was left.
	member->seek(0);
	if (member->read(bytes.data(), static_cast<unsigned int>(bytes.size())) != static_cast<int>(bytes.size()))
	{
		os::Printer::log("Batch materials not read", "the member is short", ELL_ERROR);
		return nullptr;
	}
	// The registry keys containers by name: each member gets a name of its own.
	std::string name = "batch-materials-" + std::to_string(++gOpened) + ".bdae";
	io::CMemoryReadFile file(bytes.data(), static_cast<int>(bytes.size()), name.c_str(), false);
	auto database = std::make_unique<CColladaDatabase>(&file, factory != nullptr ? factory : &CColladaDatabase::DefaultFactory);
	if (database->getRoot() == nullptr)
	{
		os::Printer::log("Batch materials not read", "the member is not a collada container", ELL_ERROR);
		// The handle goes first, so its reference is gone when the registry is asked to unload the
		// name.
		database.reset();
		CResFileManager::Inst->unload(name.c_str(), false);
		return nullptr;
	}
	return new CBatchMaterialSource(std::move(database), root, std::move(name));
}

CBatchMaterialSource::CBatchMaterialSource(std::unique_ptr<CColladaDatabase> database, CRootSceneNode* root,
										   std::string name)
	: Database(std::move(database)), Root(root), Name(std::move(name))
{
}

CBatchMaterialSource::~CBatchMaterialSource()
{
	// Same order as on the failure path in open. The explicit unload is needed because a database
	// unloads its file by itself only while the auto-unload flag is set.
	Database.reset();
	if (CResFileManager::Inst != nullptr)
		CResFileManager::Inst->unload(Name.c_str(), false);
}

boost::intrusive_ptr<video::CMaterial> CBatchMaterialSource::constructMaterial(video::IVideoDriver* driver,
																			   std::uint32_t index)
{
	// A larger index would turn negative in the cast to int.
	if (index > 0x7FFFFFFFu)
		return nullptr;
	return Database->constructMaterial(driver, static_cast<int>(index), Root);
}

} // namespace collada
} // namespace lumora
