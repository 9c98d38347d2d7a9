// Any bytes as a binary collada container: streamed (as they stand, which unwraps a zip, and
// wrapped as a zip's member) and in place. Every container that loads is dumped, which reads its
// whole record tree, and every part of its meshes is built as a mesh buffer on the null driver;
// loading, relocation, the readers and the mesh buffers must stay inside the container's memory.
// The bytes are also loaded through the resource-file manager of a device over an empty data
// folder, post-processed, looked into and built as a scene through a database, and their event
// track run. Every controller is built on its own as a skinned or morphing mesh, and every mesh of
// the scene (skinned, morphing and modular skinned ones included) is animated, prepared, skinned
// and released as a frame would; its particle and force nodes run for a few frames and are drawn.
// The same container is then built through the game's and the world's collada factories: scenes,
// materials, geometries (car bodies) and damage morphs.
#include <cstdint>
#include <string>
#include <vector>

#include "Core/AppGlobals.h"
#include "Utils/CDamageMorphingMesh.h"
#include "Utils/CGameFactory.h"
#include "Utils/CWorldFactory.h"
#include "fixtures/ContainerWriterZip.h"
#include "FuzzDataFolder.h"
#include "fixtures/StubDevice.h"
#include "lumora/collada/CColladaDatabase.h"
#include "lumora/collada/CColladaFactory.h"
#include "lumora/collada/CEventsManager.h"
#include "lumora/collada/CForceSceneNode.h"
#include "lumora/collada/CMeshSceneNode.h"
#include "lumora/collada/CParticleSystemSceneNode.h"
#include "lumora/collada/ISkinnedMesh.h"
#include "lumora/collada/CResFile.h"
#include "lumora/collada/CResFileManager.h"
#include "lumora/collada/CRootSceneNode.h"
#include "lumora/io/CBrixFileSystem.h"
#include "lumora/collada/CResFileReader.h"
#include "lumora/collada/ContainerDump.h"
#include "lumora/collada/ContainerReadFile.h"
#include "lumora/collada/SBufferConfig.h"
#include "lumora/collada/SColladaResources.h"
#include "lumora/collada/SColladaScene.h"
#include "lumora/os/Printer.h"
#include "lumora/scene/CMeshBuffer.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora/video/CNullDriver.h"
#include "resFile.h"

using namespace lumora;

namespace
{
constexpr std::int32_t kMaxParts = 64;

video::IVideoDriver* driver()
{
	static video::CNullDriver* made = new video::CNullDriver(static_cast<IDevice*>(nullptr));
	return made;
}

void exercise(const res::File& file)
{
	collada::dumpContainer(file);
	collada::SCollada* root = collada::getRoot(file);
	if (root == nullptr)
		return;
	collada::SGeometry* geometries = res::File::table(root->Geometries);
	if (geometries == nullptr)
		return;
	const collada::SBufferConfig client;
	std::vector<boost::intrusive_ptr<scene::CMeshBuffer>> buffers;
	for (std::int32_t g = 0; g < root->Geometries.Count && g < kMaxParts; ++g)
	{
		collada::SMesh* mesh = res::File::record(geometries[g].Mesh);
		if (mesh == nullptr)
			continue;
		for (std::int32_t p = 0; p < mesh->Parts.Count && p < kMaxParts; ++p)
			buffers.push_back(scene::CMeshBuffer::create(driver(), *mesh, static_cast<unsigned>(p), client, client));
	}
}

class FuzzDevice : public StubDevice
{
public:
	FuzzDevice() : Folder("unused.bdae")
	{
		FileSystem = new io::CBrixFileSystem(&Folder.roots);
		VideoDriver = driver();
		VideoDriver->grab();
	}
	FuzzDataFolder Folder;
};

void silentEvent(const collada::STriggeredEvent&, void*) {}

//! One frame of a mesh: animation, both prepare steps of every buffer, the release, the box.
void frame(collada::IMesh& mesh)
{
	mesh.onAnimate(16);
	for (std::uint32_t i = 0; i < mesh.getMeshBufferCount() && i < kMaxParts; ++i)
	{
		mesh.onPrepareBufferForRendering(collada::EPBS_REGISTRATION, driver(), i);
		if (mesh.onPrepareBufferForRendering(collada::EPBS_DRAWING, driver(), i) & collada::EPBR_IN_PROCESS_BUFFER)
			mesh.releaseProcessBuffer(driver(), i);
		if (auto* skinned = dynamic_cast<collada::ISkinnedMesh*>(&mesh))
		{
			skinned->skin(i);
			skinned->setIsSkinningEnabled(false);
			skinned->setIsSkinningEnabled(true);
		}
	}
	mesh.getBoundingBox();
}

//! The deforming meshes of a built scene, each run for a frame.
void runMeshes(scene::ISceneNode& node, int& budget)
{
	if (--budget < 0)
		return;
	if (auto* meshNode = dynamic_cast<collada::CMeshSceneNode*>(&node))
		if (meshNode->getColladaMesh())
			frame(*meshNode->getColladaMesh());
	for (scene::ISceneNode* child : node.getChildren())
		runMeshes(*child, budget);
}

void collectEffects(scene::ISceneNode& node, std::vector<scene::ISceneNode*>& out, int& budget)
{
	if (--budget < 0)
		return;
	if (node.getType() == collada::CParticleSystemSceneNode::TypeCode || node.getType() == collada::particle_system::CForceSceneNode::TypeCode)
		out.push_back(&node);
	for (scene::ISceneNode* child : node.getChildren())
		collectEffects(*child, out, budget);
}

//! The particle and force nodes of a built scene over a few frames: animated (the time once going
//! back, once standing still), registered and drawn by a scene manager on the null driver.
void runParticles(collada::CRootSceneNode& scene)
{
	static scene::CSceneManager* manager = new scene::CSceneManager(driver(), nullptr, nullptr, nullptr, nullptr);
	std::vector<scene::ISceneNode*> nodes;
	int budget = 256;
	collectEffects(scene, nodes, budget);
	if (nodes.empty())
		return;
	manager->getRootSceneNode()->addChild(&scene);
	for (std::uint32_t now : {1000u, 1016u, 1100u, 1100u, 3000u, 2000u, 2033u})
	{
		for (scene::ISceneNode* node : nodes)
			node->onAnimate(now);
		manager->drawAll();
		for (scene::ISceneNode* node : nodes)
			node->getBoundingBox();
	}
	scene.remove();
}

//! The same container built through the game's and the world's factories, under switches taken from
//! the input: scenes, materials, geometries (the car-body stream) and damage morphs.
void buildForTheGame(collada::CResFile* loaded, std::size_t size)
{
	sceneLighting = (size & 1) != 0;
	cityBatchLoading = (size & 2) != 0;
	CGameFactory::getInstance()->mainModel = (size & 4) != 0;
	for (collada::CColladaFactory* factory :
		 {static_cast<collada::CColladaFactory*>(CGameFactory::getInstance()), static_cast<collada::CColladaFactory*>(CWorldFactory::getInstance())})
	{
		collada::CColladaDatabase database(loaded, factory);
		if (collada::CRootSceneNode* scene = database.constructScene(driver(), false))
		{
			int budget = 256;
			runMeshes(*scene, budget);
			runParticles(*scene);
			scene->drop();
		}
		const collada::SCollada* root = database.getRoot();
		const collada::SMaterial* materials = root != nullptr ? lumora::res::File::table(root->Materials) : nullptr;
		for (int i = 0; materials != nullptr && i < root->Materials.Count && i < kMaxParts; ++i)
			factory->createMaterial(database, driver(), &materials[i], nullptr);
		for (int i = 0; database.getGeometry(i) != nullptr && i < kMaxParts; ++i)
			if (const boost::intrusive_ptr<collada::IMesh> mesh = database.constructGeometry(driver(), database.getGeometry(i)))
				frame(*mesh);
		for (int i = 0; database.getController(i) != nullptr && i < kMaxParts; ++i)
		{
			const char* id = lumora::res::File::string(database.getController(i)->Id);
			const boost::intrusive_ptr<collada::IMesh> mesh = id != nullptr ? database.constructController(driver(), id, nullptr) : nullptr;
			if (auto* damage = dynamic_cast<CDamageMorphingMesh*>(mesh.get()))
			{
				damage->addDamageMorphWeight1(0.7f);
				damage->setDamageMorphWeight2(2.0f);
				mesh->init(driver(), false);
				frame(*mesh);
			}
		}
	}
	clearWorldMaterialCache();
	CGameFactory::getInstance()->mainModel = false;
}

void loadManaged(std::string bytes)
{
	static FuzzDevice* device = new FuzzDevice();
	collada::CResFileManager& manager = *device->getResFileManager();
	io::IReadFile* file = io::createMemoryReadFile(bytes.empty() ? nullptr : &bytes[0], static_cast<int>(bytes.size()),
												   "managed.bdae", false);
	if (file == nullptr)
		return;
	collada::CResFile* loaded = manager.get(file, true, false);
	file->drop();
	if (loaded == nullptr)
		return;
	{
		collada::CColladaDatabase database(loaded, &collada::CColladaDatabase::DefaultFactory);
		unsigned int kinds = collada::CColladaDatabase::EK_ALL;
		database.find("a", kinds);
		database.getNode("a");
		database.getAnimationSegment(100);
		if (collada::CRootSceneNode* scene = database.constructScene(driver(), false))
		{
			int budget = 256;
			runMeshes(*scene, budget);
			runParticles(*scene);
			scene->drop();
		}
		for (int i = 0; database.getController(i) != nullptr && i < kMaxParts; ++i)
		{
			const char* id = lumora::res::File::string(database.getController(i)->Id);
			const boost::intrusive_ptr<collada::IMesh> mesh = id != nullptr ? database.constructController(driver(), id, nullptr) : nullptr;
			if (!mesh)
				continue;
			mesh->init(driver(), (i & 1) != 0);
			frame(*mesh);
		}
		const collada::SCollada* root = database.getRoot();
		const collada::SMaterial* materials = root != nullptr ? lumora::res::File::table(root->Materials) : nullptr;
		for (int i = 0; materials != nullptr && i < root->Materials.Count && i < kMaxParts; ++i)
			collada::CColladaDatabase::DefaultFactory.createMaterial(database, driver(), &materials[i], nullptr);
		for (int i = 0; database.getAnimation(i) != nullptr && i < kMaxParts; ++i)
		{
			void* out = nullptr;
			database.getBlendableAnimation(lumora::res::File::record(database.getAnimation(i)->Channels));
			database.getDefaultValue(lumora::res::File::record(database.getAnimation(i)->Channels), &out);
		}
		const collada::SEventTrack* track =
			database.getRoot() != nullptr ? lumora::res::File::record(database.getRoot()->EventTrack) : nullptr;
		if (track != nullptr)
		{
			collada::CEventsManager* events = new collada::CEventsManager(track);
			events->setEventsCallback(&silentEvent, nullptr);
			events->onTimeChanged(0, 700, 0, 1000);
			events->onTimeChanged(900, 100, 0, 1000);
			events->getEventTime("a");
			events->drop();
		}
		// While this handle keeps the container loaded.
		buildForTheGame(loaded, bytes.size());
	}
	manager.unload("managed.bdae", true);
}

void loadStreamed(std::string bytes, std::int32_t driverType)
{
	io::IReadFile* file = io::createMemoryReadFile(bytes.empty() ? nullptr : &bytes[0], static_cast<int>(bytes.size()),
												   "fuzz.bdae", false);
	if (file == nullptr)
		return;
	boost::intrusive_ptr<io::IReadFile> member = collada::getContainerReadFile(file, driverType);
	file->drop();
	if (!member)
		return;
	collada::CResFileReader reader(member.get());
	res::File container("fuzz.bdae");
	if (container.Init(&reader) == 0)
		exercise(container);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
	if (size > (1u << 22))
		return 0;
	os::Printer::setLogLevel(ELL_NONE);
	const std::string bytes(reinterpret_cast<const char*>(data), size);
	loadStreamed(bytes, 2);
	loadManaged(bytes);
	loadStreamed(storedZip(collada::kNotQuantizedMemberName, bytes), 0);
	res::File inPlace("fuzz.bdae");
	if (inPlace.setImage(bytes.data(), static_cast<std::uint32_t>(bytes.size())) && inPlace.Init() == 0)
		exercise(inPlace);
	return 0;
}
