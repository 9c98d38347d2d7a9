/*
 * Turns a collada scene into a saved batch container in one pass. Run sets up the driver, builds
 * the scene, hides its lights, adds the sun and compiles everything under the scene root into a
 * mesh, which Save writes to a partial file and renames over the target. The order matters: the
 * driver options are set before any scene is built, and the scene's lights are hidden before the
 * sun's light is added. Steps that stop the bake report through Fail themselves and answer false
 * or null, so their callers just return.
 */
#include "Core/BatchBake.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <vector>

#include <brix/Console.h>

#include "Game/LumoraExtensions/CGameBatchMesh.h"
#include "Game/States/GS3DSegmentCompileCallback.h"
#include "Game/States/GS3DStuff.h"
#include "lumora/IDevice.h"
#include "lumora/collada/CColladaDatabase.h"
#include "lumora/collada/CResFileManager.h"
#include "lumora/collada/CRootSceneNode.h"
#include "lumora/core/EEndian.h"
#include "lumora/io/IFileSystem.h"
#include "lumora/io/IWriteFile.h"
#include "lumora/os/Printer.h"
#include "lumora/scene/CBatchMesh.h"
#include "lumora/scene/CBatchSceneNode.h"
#include "lumora/scene/CCheckedWriteFile.h"
#include "lumora/scene/CDummyTransformationSceneNode.h"
#include "lumora/scene/CLightSceneNode.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora/scene/ESceneNodeTypes.h"
#include "lumora/video/CTextureManager.h"
#include "lumora/video/IVideoDriver.h"

namespace
{
using lumora::collada::CColladaDatabase;
using lumora::collada::CColladaFactory;
using lumora::scene::ISceneNode;

constexpr const char* kSunScene = "sun.bdae";
constexpr const char* kSunAnchor = "sun_dummy-node";
constexpr const char* kPartialSuffix = ".part";

//! The factory the bake builds its scenes with.
CColladaFactory* sceneFactory()
{
	// The game's collada factory (CGameFactory) goes here once it exists.
	return &CColladaDatabase::DefaultFactory;
}

// Looks the node up by UID first and falls back to a search by name that begins at the start node.
// A null start gives null, so a caller can pass a scene that may be absent.
ISceneNode* findNode(lumora::scene::CSceneManager& manager, ISceneNode* start, const char* name)
{
	if (start == nullptr)
		return nullptr;
	if (ISceneNode* node = start->getSceneNodeFromUID(name))
		return node;
	return manager.getSceneNodeFromName(name, start);
}
} // namespace

// A null path counts as empty and gives the bare suffix. Save relies on this exact ending to work
// out the final name.
std::string BatchBake::PartialPath(const char* batchPath)
{
	return std::string(batchPath != nullptr ? batchPath : "") + kPartialSuffix;
}

void BatchBake::Fail(const char* format, ...)
{
	// A message longer than 1023 characters is cut to fit; vsnprintf still ends it with a null.
	char line[1024];
	va_list args;
	va_start(args, format);
	std::vsnprintf(line, sizeof(line), format, args);
	va_end(args);
	// A developer runs this from a shell: the line must reach it with or without a logger.
	if (lumora::os::Printer::Logger != nullptr)
		lumora::os::Printer::log(line, lumora::ELL_ERROR);
	else
		brix::Console::Println("%s", line);
}

void BatchBake::Prepare(lumora::IDevice& device)
{
	lumora::video::IVideoDriver* driver = device.getVideoDriver();
	driver->setOption(lumora::video::EVDO_BATCHING | lumora::video::EVDO_CREATE_MIP_MAPS, true);
	// Clears the one flag and keeps the texture manager's others as they were.
	if (lumora::video::CTextureManager* textures = driver->getTextureManager())
		textures->setFlags(textures->getFlags() & ~lumora::video::CTextureManager::EF_KEEP_CLIENT_DATA);
	// The game's resource factory (CCustomZidFactory) replaces the engine's here once it exists.
	if (lumora::collada::CResFileManager* resources = lumora::collada::CResFileManager::Inst)
		resources->setResFactory(nullptr);
}

void BatchBake::AddSun(lumora::IDevice& device, lumora::scene::CSceneManager& manager, ISceneNode* city)
{
	ISceneNode* root = manager.getRootSceneNode();
	ISceneNode* anchor = nullptr;
	if (lumora::collada::CRootSceneNode* sun =
			CColladaDatabase::constructScene(device.getVideoDriver(), kSunScene, sceneFactory()))
	{
		root->addChild(sun);
		// The root keeps the sun alive from here on, so the reference from constructScene is given
		// up. The light and the dummy node below are handed over the same way.
		sun->drop();
		auto* light = new lumora::scene::CLightSceneNode();
		root->addChild(light);
		light->drop();
		// The anchor is looked for in the sun scene alone once that has loaded; the city is
		// searched only in the other branch. When neither lookup finds it, no dummy node is added
		// and the bake goes on.
		anchor = findNode(manager, sun, kSunAnchor);
	}
	else
	{
		// Lit materials then bake without the sun; the city itself is still whole.
		lumora::os::Printer::logf(lumora::ELL_WARNING, "batch bake: no sun scene %s; baking without it", kSunScene);
		anchor = findNode(manager, city, kSunAnchor);
	}
	if (anchor != nullptr)
	{
		auto* dummy = new lumora::scene::CDummyTransformationSceneNode();
		anchor->addChild(dummy);
		dummy->drop();
	}
}

boost::intrusive_ptr<lumora::scene::CBatchMesh> BatchBake::Compile(lumora::IDevice& device,
																	lumora::scene::CSceneManager& manager,
																	ISceneNode* city, const char* scenePath)
{
	using namespace lumora::scene;
	// The game's batch mesh: each segment's game record, by its node's name, is saved after it.
	boost::intrusive_ptr<CGameBatchMesh> mesh = new CGameBatchMesh();
	// The false makes the pointer take over the reference that new created instead of adding a
	// second one, so the node is released when this method returns.
	boost::intrusive_ptr<CBatchSceneNode> node(new CBatchSceneNode(-1, mesh), false);
	GS3DSegmentCompileCallback segments;
	GS3DStuff::InitSegmentCompileCallback(segments, &manager);
	ISceneNode* root = manager.getRootSceneNode();
	const bool culling = manager.isCullingEnabled();
	// With culling on, parts outside the current view could be missing from the bake. The earlier
	// setting is put back after the compile.
	manager.setCullingEnabled(false);
	// The city hangs under the root just for the compile. Absolute positions are brought up to
	// date straight after, because the compile reads the nodes where they stand in the world.
	root->addChild(city);
	root->updateAbsolutePosition(true);
	// Uncut: every drawn mesh part becomes one segment. A draw the batch driver leaves out is
	// logged by it.
	manager.compile(root, node.get(), false, &segments, nullptr, lumora::core::vector3d<float>(0, 0, 0));
	GS3DStuff::LinkLampsToLights(mesh.get());
	manager.setCullingEnabled(culling);
	// Detached before the empty check, so both outcomes leave the root without the city. Run still
	// holds its own reference, so this does not delete it.
	root->removeChild(city);

	// Stopping here means an empty mesh never reaches Save and cannot replace a good container.
	if (mesh->getSegmentCount() == 0)
	{
		Fail("batch bake: the scene %s gave nothing to bake", scenePath);
		return nullptr;
	}
	mesh->quantizeComponents(false, false, device.getVideoDriver());
	return mesh;
}

bool BatchBake::Save(lumora::IDevice& device, const lumora::scene::CBatchMesh& mesh, const char* batchPath)
{
	const std::string partial = PartialPath(batchPath);
	lumora::io::IWriteFile* file = device.getFileSystem()->createAndWriteFile(partial.c_str());
	if (file == nullptr)
	{
		Fail("batch bake: cannot write %s; %s left as it was", partial.c_str(), batchPath);
		return false;
	}
	auto* checked = new lumora::scene::CCheckedWriteFile(file);
	// The checking wrapper holds the file from here, so the local reference can go.
	file->drop();
	const bool saved = mesh.save(checked, device.getVideoDriver(), lumora::os::EE_LITTLE_ENDIAN, false, true);
	const bool flushed = checked->flush();
	// All three must hold: the mesh reported success, the last buffered bytes went out, and no
	// write along the way fell short.
	const bool whole = saved && flushed && checked->allWritten();
	// Where the engine put it: the final file goes beside it under the name asked for.
	const std::string written = checked->getFullPath();
	// The path was copied above because the wrapper may be gone after this. Letting go of it here
	// also comes before the file is renamed or removed.
	checked->drop();
	if (!written.ends_with(kPartialSuffix))
	{
		// Not a file of ours to remove: the engine mapped the name to another.
		Fail("batch bake: the container went to %s, not beside %s; %s left as it was", written.c_str(), batchPath, batchPath);
		return false;
	}
	if (!whole)
	{
		std::remove(written.c_str());
		Fail("batch bake: the container could not be written whole to %s; %s left as it was", written.c_str(), batchPath);
		return false;
	}
	// Cuts the suffix off again: "city.bin.part" has 13 characters, less 5 leaves "city.bin".
	const std::string target = written.substr(0, written.size() - std::strlen(kPartialSuffix));
	if (std::rename(written.c_str(), target.c_str()) != 0)
	{
		// Saved at once, since the remove that follows may change errno before the message is
		// built.
		const int error = errno;
		std::remove(written.c_str());
		Fail("batch bake: cannot replace %s: %s; it is left as it was", target.c_str(), std::strerror(error));
		return false;
	}
	return true;
}

bool BatchBake::Run(lumora::IDevice* device, const char* scenePath, const char* batchPath)
{
	// A null device gives a null manager, so the test below stops before it uses the device.
	auto* manager = device != nullptr ? dynamic_cast<lumora::scene::CSceneManager*>(device->getSceneManager()) : nullptr;
	if (manager == nullptr || device->getVideoDriver() == nullptr || device->getFileSystem() == nullptr)
	{
		Fail("batch bake: no engine to bake %s into %s with", scenePath, batchPath);
		return false;
	}
	Prepare(*device);

	lumora::collada::CRootSceneNode* city =
		CColladaDatabase::constructScene(device->getVideoDriver(), scenePath, sceneFactory());
	if (city == nullptr)
	{
		Fail("batch bake: cannot read the scene %s; %s left as it was", scenePath, batchPath);
		return false;
	}
	// Its own lights stay out of the bake.
	std::vector<ISceneNode*> lights;
	// Searches below the city only and runs before AddSun, so the light added there stays visible.
	manager->getSceneNodesFromType(lumora::scene::ESNT_LIGHT, lights, city);
	for (ISceneNode* light : lights)
		light->setVisible(false);
	AddSun(*device, *manager, city);

	const boost::intrusive_ptr<lumora::scene::CBatchMesh> mesh = Compile(*device, *manager, city, scenePath);
	// The mesh no longer needs the scene, so it is released before the outcome is looked at, on
	// success and failure alike.
	city->drop();
	if (!mesh || !Save(*device, *mesh, batchPath))
		return false;
	brix::Console::Println("batch bake: %s baked into %s: %u batches, %u segments", scenePath, batchPath,
						   mesh->getMeshBufferCount(), mesh->getSegmentCount());
	return true;
}
