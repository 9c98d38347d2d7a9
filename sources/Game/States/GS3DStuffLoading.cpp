// The level: the sixteen loading steps, the teardown and the level globals they fill.
#include "Game/States/GS3DStuff.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "Core/AppGlobals.h"
#include "Core/Application.h"
#include "Game/AI/BehaviorManager.h"
#include "Game/Player/PlayerVehicleSteps.h"
#include "Game/AI/WantedLevelManager.h"
#include "Game/Camera/CameraManager.h"
#include "Game/ControlHandlers/CControlManager.h"
#include "Game/HUD/CHudManager.h"
#include "Game/HUD/Elements/Map.h"
#include "Game/HUD/Elements/MiniMap.h"
#include "Game/Animation/AnimationManager.h"
#include "Game/Weapon/BulletTraceManager.h"
#include "Game/Characters/Character.h"
#include "Game/Dev/DevRun.h"
#include "Game/Zones/EnvZone.h"
#include "Game/Weapon/Lock.h"
#include "Game/World/Metro/MetroManager.h"
#include "Game/Player/Player.h"
#include "Game/Spawning/SpawnManager.h"
#include "Game/LumoraExtensions/CCustomBatchGridSceneNode.h"
#include "Game/LumoraExtensions/CCustomResFactory.h"
#include "Game/LumoraExtensions/CCustomSceneManager.h"
#include "Game/LumoraExtensions/CLowResSceneManager.h"
#include "Game/LumoraExtensions/CStreamTexture.h"
#include "Game/LumoraExtensions/CStreamTextureManager.h"
#include "Game/LumoraExtensions/CWorldBatchMesh.h"
#include "Game/LumoraExtensions/CustomSkyBoxSceneNode.h"
#include "Game/LumoraExtensions/SegmentGameData.h"
#include "Game/LumoraExtensions/DayNightCycle.h"
#include "Game/Menus/MenuManager.h"
#include "Game/Performance/PerformanceProfiles.h"
#include "Game/Scripts/MissionManager.h"
#include "Game/Scripts/ScriptManager.h"
#include "Game/SideMissions/SideMissionManager.h"
#include "Game/States/GS3DSegmentCompileCallback.h"
#include "Game/States/ILevelLoadObserver.h"
#include "Game/States/LevelLayerInfo.h"
#include "Game/Story/StoryManager.h"
#include "Game/States/LevelLoader.h"
#include "Game/Trail/TrailManager.h"
#include "Game/Weapon/Explosion.h"
#include "Game/Weapon/Weapon.h"
#include "Game/Weapon/WeaponManager.h"
#include "Game/World/GameObjectManager.h"
#include "Game/World/LevelObject.h"
#include "Game/World/PhysicAttributes.h"
#include "Game/World/SceneNodeManager.h"
#include "IO/Audio/CharacterSFXManager.h"
#include "IO/Audio/SoundManager.h"
#include "IO/DataStream/EndianStream.h"
#include "IO/DataStream/FileBufferStream.h"
#include "IO/DataStream/FileStream.h"
#include "Utils/CGameFactory.h"
#include "Utils/CWorldFactory.h"
#include "Utils/Tweak/TweakGlobals.h"
#include "lumora/IDevice.h"
#include "lumora/collada/CColladaDatabase.h"
#include "lumora/collada/CResFileManager.h"
#include "lumora/collada/CRootSceneNode.h"
#include "lumora/io/CMissingDataFile.h"
#include "lumora/io/IFileSystem.h"
#include "lumora/io/IReadFile.h"
#include "lumora/os/CTimer.h"
#include "lumora/os/Printer.h"
#include "lumora/scene/CBillboardSceneNode.h"
#include "lumora/scene/CDummyTransformationSceneNode.h"
#include "lumora/scene/CLightSceneNode.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora/scene/CStreamedBatchMesh.h"
#include "lumora/scene/ESceneNodeTypes.h"
#include "lumora/scene/ICameraSceneNode.h"
#include "lumora/video/CMaterial.h"
#include "lumora/video/CMaterialRenderer.h"
#include "lumora/video/CTextureManager.h"
#include "lumora/video/IVideoDriver.h"
#include "lumora/video/ITexture.h"
#include "memory/TrackedAllocator.h"

// The array has ELLS_COUNT places, so a value added to the enumeration without a string here
// leaves a null pointer at the end.
const char* const LevelLoadStepNames[ELLS_COUNT] = {"spawner initialised", "side missions created",
	"spawner prepared", "in game", "blood effects preloaded", "water effects preloaded", "touch zone",
	"widgets registered", "spawner reset", "wanted level destroyed", "camera destroyed", "lock destroyed",
	"side missions destroyed"};

// Named after the file: the game library is a unity build.
namespace gs3dstuffloading
{
using lumora::scene::ISceneNode;

// Hears the load's ordered steps; not owned.
ILevelLoadObserver* gLoadObserver = nullptr;

// The observer is called directly, before the loader goes on, so it sees the level exactly as that
// step left it.
void reportLoadStep(E_LEVEL_LOAD_STEP step)
{
	if (gLoadObserver != nullptr)
		gLoadObserver->stepRan(step);
}

// Steps 0 to 15 do work; 16 is only an answer, which tells the caller to stop.
constexpr int kLastStep = 15;
constexpr int kDone = 16;
// Once per process run each: a step called again, or a second load, adds nothing.
int gStepWeights[16] = {5, 5, 10, 10, 10, 10, 8, 7, 7, 7, 7, 7, 7, 7, 7, 7};

constexpr const char* kCityParts = "./cityparts.array";
constexpr const char* kCityScene = "./rezar.bdae";
constexpr const char* kWaterScene = "./rezar_water.bdae";
constexpr const char* kOceanScene = "./ocean.bdae";
constexpr const char* kOceanLowMesh = "ocean_lo-mesh";
constexpr const char* kLodScene = "./rezar_lod.bdae";
constexpr const char* kSunScene = "sun.bdae";
constexpr const char* kSunDummy = "sun_dummy-node";
constexpr const char* kMoonDummy = "moon_dummy-node";
constexpr const char* kSkyTexture = "./backgroundtex.tga";
constexpr const char* kSunGlowTexture = "./add-glow.tga";
constexpr const char* kMoonGlowTexture = "./add-glow-moon.tga";
constexpr const char* kNavMesh = "./nav_mesh_arrays.bin";
constexpr const char* kPlayerName = "Velko_00";
constexpr const char* kMissions = "./Missions.gmap";
constexpr const char* kHighlights = "./Highlights.array";
constexpr const char* kWaterEffect = "./p_water_00.bdae";
constexpr const char* kPivotMark = "_PIVOT";

constexpr std::int32_t kOceanLayer = 140;
constexpr std::int32_t kGlowLayer = -1;
constexpr float kGlowDistance = 1000.0f;
constexpr float kGlowSize = 2048.0f;
constexpr std::uint16_t kGlowRenderer = 8;
constexpr std::uint32_t kBatchRecordSize = 48;
// The comparison with perfFarHighRes includes the threshold: a far value of 7500 still takes the
// small vertex pool, and a larger one takes the large pool.
constexpr std::int32_t kPoolThreshold = 7500;
constexpr unsigned kSmallVertexPool = 1782579;
constexpr unsigned kLargeVertexPool = 3145728;
constexpr unsigned char kVertexPoolTag = 4;
constexpr unsigned kIndexPool = 524288;
constexpr unsigned char kIndexPoolTag = 2;
// Used for both sides of the grid, so the town is divided into 48 x 48 = 2304 cells.
constexpr std::uint32_t kGridCells = 48;
constexpr std::int32_t kGridUpAxis = 2;
constexpr std::uint32_t kScriptArenaBytes = 768000;
constexpr int kTrailCount = 4;

// The level's globals. Each node pointer holds the loader's own reference (the teardown releases
// it), except where a note says the scene holds the only one.
struct SLevel
{
	// Between step 4 and step 6 this is the full city, with a reference of the loader's own. Step
	// 6 replaces it with the low-detail town, which belongs to the low-resolution scene.
	// CitySceneOwned tells the two apart, and must be checked before a drop.
	ISceneNode* CityScene = nullptr;
	bool CitySceneOwned = false;    // the low-detail city belongs to the low-resolution scene
	ISceneNode* CityUnderRoot = nullptr; // a city drawn unbatched stays under the root until the teardown
	ISceneNode* WaterScene = nullptr;
	ISceneNode* FarOcean = nullptr;
	ISceneNode* NearOcean = nullptr;
	ISceneNode* SunAnchor = nullptr;
	ISceneNode* MoonAnchor = nullptr;
	ISceneNode* SunScene = nullptr;
	lumora::scene::CLightSceneNode* SunLight = nullptr;
	lumora::scene::CBatchMesh* BatchMesh = nullptr;
	CCustomBatchGridSceneNode* BatchGrid = nullptr;
	CustomSkyBoxSceneNode* SkyBox = nullptr;
	ISceneNode* SunGlow = nullptr;
	ISceneNode* MoonGlow = nullptr;
	BulletTraceManager* BulletTraces = nullptr; // the scene root holds the only reference
	TrailManager* Trail = nullptr;
	EnvZoneManager* EnvZones = nullptr;
	MetroManager* Metro = nullptr;
	SegmentGameDataTable* SegmentGameData = nullptr;
	// Remembers which player step 11 set up, so that the teardown deletes that one and leaves a
	// player set by someone else alone.
	Player* OwnPlayer = nullptr;
	std::uint32_t StartTime = 0;
	unsigned BatchVertexPool = 0;
	// The city parts between step 2 and step 7.
	char** PartNames = nullptr;
	int PartCount = 0;
	// The part the next call of step 3 loads; equal to PartCount once the first pass is through.
	int PartIndex = 0;
	int Pass = 0;
};

SLevel gLevel;
// Meshes start counted by their first pointer: the level's own reference on its batch mesh.
boost::intrusive_ptr<CWorldBatchMesh> gBatchMeshRef;
// Outlive the unload.
bool gScriptsLoaded = false;
// What the developer trace shows of loads and unloads in one run.
int gCompletedLoads = 0;
// Taken at the end of UnloadLevel. Compared with the count at the next load's start, or with
// earlier unloads, it shows whether levels leave blocks behind.
std::uint32_t gLiveBlocksAfterUnload = 0;
std::uint32_t gLiveBlocksAtLoadStart = 0;

std::uint32_t liveBlocks()
{
	SMemStats memory{};
	MemGetStats(&memory);
	return memory.liveBlocks;
}
CCustomResFactory* gResFactory = nullptr;
// What missing data was already said this run, so a second load does not say it again.
bool gToldNoPlayer = false;
bool gToldNoCity = false;
bool gToldNoOcean = false;
bool gToldNoOceanLow = false;
bool gToldNoParts = false;
bool gToldNoDevice = false;

// A static array, so what the scripts and missions placed in it stays valid after the arena is
// closed and across level unloads. The alignment lets a block of an ordinary type begin at its
// first byte.
alignas(std::max_align_t) unsigned char gScriptArena[kScriptArenaBytes];
// Set by the first fill of the script arena; the run state's reset leaves it, as the blocks stay.
bool gScriptArenaFilled = false;

// Each message needs a flag of its own; two messages sharing one would silence each other.
// ResetRunState clears the flags.
void sayOnce(bool& told, const char* line)
{
	if (told)
		return;
	told = true;
	lumora::os::Printer::log(line, lumora::ELL_WARNING);
}

//! A scene that did not build names its file once (a file that is there but damaged keeps the
//! collada loader's own lines).
ISceneNode* buildScene(lumora::video::IVideoDriver* driver, const char* file, lumora::collada::CColladaFactory* factory,
					   bool withAnimator = false)
{
	lumora::collada::CRootSceneNode* root =
		withAnimator ? lumora::collada::CColladaDatabase::constructScene(driver, file, true, factory)
					 : lumora::collada::CColladaDatabase::constructScene(driver, file, factory);
	// Null is a normal answer here: the callers go on without the scene, and findNode and
	// releaseNode accept the null pointer.
	if (root == nullptr)
		lumora::io::CMissingDataFile::report(file, "level scene", "the level goes on without it");
	return root;
}

// Builds the city, both oceans and the low-detail town; the water and the sun scene go through
// gameFactory() instead.
lumora::collada::CColladaFactory* worldFactory()
{
	return CWorldFactory::getInstance();
}

lumora::collada::CColladaFactory* gameFactory()
{
	return CGameFactory::getInstance();
}

//! Depth writing off in the first pass of the current technique of the node's material 0.
void noDepthWrite(ISceneNode* node)
{
	// Nodes without a material, a renderer or a first pass are left as they are, so callers can
	// pass whatever a search returned, null included.
	if (node == nullptr || node->getMaterialCount() == 0)
		return;
	const boost::intrusive_ptr<lumora::video::CMaterial> material = node->getMaterial(0);
	if (!material || material->getMaterialRenderer() == nullptr)
		return;
	const lumora::video::CMaterialRenderer& renderer = *material->getMaterialRenderer();
	const std::uint8_t technique = material->getTechnique();
	if (technique >= renderer.getTechniqueCount() || renderer.getTechnique(technique).passCount == 0)
		return;
	// The pass belongs to the renderer, not to this one material, so other materials sharing the
	// renderer stop writing depth as well.
	lumora::video::SRenderPass& pass = renderer.getTechnique(technique).passes[0];
	// The change mark is set only when the mask really changes, so a second call on the same pass
	// marks nothing.
	if (pass.renderState.DepthMask != 0)
	{
		pass.renderState.DepthMask = 0;
		pass.renderStateChanged = 1;
	}
}

// The unique id is tried first and the plain name only after it. A null start, such as a scene
// that did not build, gives null like a name that is not found.
ISceneNode* findNode(lumora::scene::CSceneManager* scenes, ISceneNode* start, const char* name)
{
	if (scenes == nullptr || start == nullptr)
		return nullptr;
	if (ISceneNode* node = start->getSceneNodeFromUID(name))
		return node;
	return scenes->getSceneNodeFromName(name, start);
}

//! The ocean's "ocean_lo-mesh" draws late without writing depth; said once when it is missing.
void prepareOceanLow(lumora::scene::CSceneManager* scenes, ISceneNode* ocean)
{
	// Runs for the far and the near ocean alike, since both are built from the same file. A null
	// ocean stays silent here, because buildOceans has its own message for that.
	ISceneNode* low = findNode(scenes, ocean, kOceanLowMesh);
	if (low == nullptr)
	{
		if (ocean != nullptr)
			sayOnce(gToldNoOceanLow, "level: the ocean has no \"ocean_lo-mesh\"; the far water is drawn as it is");
		return;
	}
	noDepthWrite(low);
	low->setRenderingLayer(kOceanLayer);
}

//! Removes the node from its parent and releases the loader's reference.
template <class T>
void releaseNode(T*& node)
{
	if (node == nullptr)
		return;
	// Taken as the base class so that one template serves every node type of the level; the type
	// must be complete where the template is used.
	ISceneNode* base = node;
	// The loader's reference keeps the node alive while the parent lets go of it, so remove() must
	// come before drop(). Clearing the pointer afterwards makes a second call harmless, which the
	// steps use when they release before building anew.
	base->remove();
	base->drop();
	node = nullptr;
}

// Array, count and index go together, so that no count is left describing a freed array. Step 2
// calls it for a list left by a load that stopped early, step 7 when the list is used up, and the
// teardown in case neither came.
void freeParts()
{
	LevelLoader::freeCityParts(gLevel.PartNames, gLevel.PartCount);
	gLevel.PartNames = nullptr;
	gLevel.PartCount = 0;
	gLevel.PartIndex = 0;
}

// A snapshot of the engine's parts for one loading step. It owns nothing, and each LoadStep call
// takes a new one.
struct SEngine
{
	lumora::IDevice* Device = nullptr;
	lumora::video::IVideoDriver* Driver = nullptr;
	lumora::scene::CSceneManager* Scenes = nullptr;
	lumora::io::IFileSystem* Files = nullptr;
	lumora::CTimer* Timer = nullptr;

	// Null without a scene manager; the steps that add nodes check Scenes first and then use the
	// root directly.
	ISceneNode* root() const { return Scenes != nullptr ? Scenes->getRootSceneNode() : nullptr; }
};

SEngine engine()
{
	SEngine out;
	const Application* application = Application::GetInstance();
	out.Device = application != nullptr ? application->GetDevice() : nullptr;
	// All members stay null in this case. The steps that build scenes return at their test of
	// Scenes, while the steps that do not need the engine still run.
	if (out.Device == nullptr)
	{
		sayOnce(gToldNoDevice, "level: no engine device; the loading steps build nothing");
		return out;
	}
	out.Driver = out.Device->getVideoDriver();
	// A scene manager of another class leaves this null, which the steps treat like having no
	// scene at all.
	out.Scenes = dynamic_cast<lumora::scene::CSceneManager*>(out.Device->getSceneManager());
	out.Files = out.Device->getFileSystem();
	out.Timer = out.Device->getTimer();
	return out;
}
} // namespace gs3dstuffloading

using namespace gs3dstuffloading;

// The level's globals: the setters hold no reference (tests set what they own), the teardown
// releases the loader's.
CustomSkyBoxSceneNode* GS3DStuff::GetSkyBox() { return gLevel.SkyBox; }
void GS3DStuff::SetSkyBox(CustomSkyBoxSceneNode* skyBox) { gLevel.SkyBox = skyBox; }
lumora::scene::CLightSceneNode* GS3DStuff::GetWorldLight() { return gLevel.SunLight; }
void GS3DStuff::SetWorldLight(lumora::scene::CLightSceneNode* light) { gLevel.SunLight = light; }
ISceneNode* GS3DStuff::GetOceanScene() { return gLevel.FarOcean; }
void GS3DStuff::SetOceanScene(ISceneNode* ocean) { gLevel.FarOcean = ocean; }
ISceneNode* GS3DStuff::GetSunScene() { return gLevel.SunScene; }
void GS3DStuff::SetSunScene(ISceneNode* sunScene) { gLevel.SunScene = sunScene; }
ISceneNode* GS3DStuff::GetSunAnchor() { return gLevel.SunAnchor; }
void GS3DStuff::SetSunAnchor(ISceneNode* anchor) { gLevel.SunAnchor = anchor; }
ISceneNode* GS3DStuff::GetMoonAnchor() { return gLevel.MoonAnchor; }
void GS3DStuff::SetMoonAnchor(ISceneNode* anchor) { gLevel.MoonAnchor = anchor; }
ISceneNode* GS3DStuff::GetSunGlow() { return gLevel.SunGlow; }
void GS3DStuff::SetSunGlow(ISceneNode* glow) { gLevel.SunGlow = glow; }
ISceneNode* GS3DStuff::GetMoonGlow() { return gLevel.MoonGlow; }
void GS3DStuff::SetMoonGlow(ISceneNode* glow) { gLevel.MoonGlow = glow; }
lumora::scene::CBatchMesh* GS3DStuff::GetLevelBatchMesh() { return gLevel.BatchMesh; }
// Changes the plain pointer only. The reference that keeps the loader's own mesh alive is
// gBatchMeshRef, which is not touched.
void GS3DStuff::SetLevelBatchMesh(lumora::scene::CBatchMesh* mesh) { gLevel.BatchMesh = mesh; }
SegmentGameDataTable* GS3DStuff::GetSegmentGameData() { return gLevel.SegmentGameData; }
void GS3DStuff::SetSegmentGameData(SegmentGameDataTable* table) { gLevel.SegmentGameData = table; }
BulletTraceManager* GS3DStuff::GetBulletTraceManager() { return gLevel.BulletTraces; }
TrailManager* GS3DStuff::GetTrail() { return gLevel.Trail; }
ISceneNode* GS3DStuff::GetCityScene() { return gLevel.CityScene; }
ISceneNode* GS3DStuff::GetWaterScene() { return gLevel.WaterScene; }
ISceneNode* GS3DStuff::GetNearOcean() { return gLevel.NearOcean; }
CCustomBatchGridSceneNode* GS3DStuff::GetBatchGrid() { return gLevel.BatchGrid; }
EnvZoneManager* GS3DStuff::GetEnvZoneManager() { return gLevel.EnvZones; }
MetroManager* GS3DStuff::GetMetroManager() { return gLevel.Metro; }
std::uint32_t GS3DStuff::GetLevelStartTime() { return gLevel.StartTime; }
unsigned GS3DStuff::GetLevelBatchVertexPool() { return gLevel.BatchVertexPool; }
int GS3DStuff::GetCompletedLoads() { return gCompletedLoads; }
std::uint32_t GS3DStuff::GetLiveBlocksAfterUnload() { return gLiveBlocksAfterUnload; }
std::uint32_t GS3DStuff::GetLiveBlocksAtLoadStart() { return gLiveBlocksAtLoadStart; }

void GS3DStuff::ClearLevelGlobals()
{
	// Assigning a fresh struct also covers fields added later. Since nothing is released, whoever
	// set the pointers must still free what they point to. gBatchMeshRef lies outside the struct
	// and keeps its mesh.
	gLevel = SLevel{};
}

void GS3DStuff::ResetRunState()
{
	// A second copy of the weights gStepWeights starts with, because the loading overwrites that
	// array with zeros. The two lists must be changed together.
	const int weights[16] = {5, 5, 10, 10, 10, 10, 8, 7, 7, 7, 7, 7, 7, 7, 7, 7};
	std::copy(std::begin(weights), std::end(weights), std::begin(gStepWeights));
	// Makes the next step 13 read the missions and scripts again. gScriptArenaFilled stays set,
	// and that is how the step knows to unload the former contents first.
	gScriptsLoaded = false;
	gCompletedLoads = 0;
	gLiveBlocksAfterUnload = 0;
	gLiveBlocksAtLoadStart = 0;
	gToldNoPlayer = gToldNoCity = gToldNoOcean = gToldNoOceanLow = gToldNoParts = gToldNoDevice = false;
}

bool GS3DStuff::AreLevelGlobalsEmpty()
{
	// The fields are listed by hand, so a pointer added to SLevel is covered only once it is added
	// here too.
	const SLevel& l = gLevel;
	return l.CityScene == nullptr && l.CityUnderRoot == nullptr && l.WaterScene == nullptr && l.FarOcean == nullptr &&
		   l.NearOcean == nullptr && l.SunAnchor == nullptr && l.MoonAnchor == nullptr && l.SunScene == nullptr &&
		   l.SunLight == nullptr && l.BatchMesh == nullptr && l.BatchGrid == nullptr && l.SkyBox == nullptr &&
		   l.SunGlow == nullptr && l.MoonGlow == nullptr && l.BulletTraces == nullptr && l.Trail == nullptr &&
		   l.EnvZones == nullptr && l.Metro == nullptr && l.PartNames == nullptr && l.OwnPlayer == nullptr &&
		   l.SegmentGameData == nullptr && l.StartTime == 0;
}

int GS3DStuff::ReadCityParts(char**& names)
{
	LevelLoader::getInstance();
	// Set before the first return, so the caller gets a null array together with a count of 0.
	names = nullptr;
	FileBufferStream file(kCityParts, FileStream::kModeRead);
	const int size = file.GetLength();
	if (size <= 0)
	{
		// The general report for absent files is tried first. Only when it answers false is the
		// line for an empty file logged, so that case is not silent either.
		if (!lumora::io::CMissingDataFile::report(kCityParts, "city parts", "no city parts"))
			lumora::os::Printer::logf(lumora::ELL_ERROR, "%s: empty; no city parts", kCityParts);
		return 0;
	}
	return LevelLoader::parseCityParts(file.GetBuffer(), size, kCityParts, names);
}

void GS3DStuff::RemoveEmptyPivots(ISceneNode* node)
{
	if (node == nullptr)
		return;
	// A copy: removing a child changes the list being walked.
	std::vector<ISceneNode*> children;
	for (ISceneNode* child : node->getChildren())
		children.push_back(child);
	for (ISceneNode* child : children)
	{
		// Going down first lets a chain of pivots disappear in one call: when A_PIVOT holds only
		// an empty B_PIVOT, B is removed first, which leaves A empty and removable in turn.
		RemoveEmptyPivots(child);
		const char* name = child->getName();
		if (name != nullptr && std::strstr(name, kPivotMark) != nullptr && child->getChildren().empty())
			node->removeChild(child);
	}
}

ISceneNode* GS3DStuff::CreateGlowBillboard(lumora::scene::ISceneManager* sceneManager, ISceneNode* anchor,
										   const char* textureFile)
{
	auto* scenes = dynamic_cast<lumora::scene::CSceneManager*>(sceneManager);
	lumora::video::IVideoDriver* driver = scenes != nullptr ? scenes->getVideoDriver() : nullptr;
	lumora::core::vector3d<float> at(0, 0, 0);
	if (anchor != nullptr)
	{
		// Only the direction of the anchor counts. An anchor at (0, 300, 400) is 500 away, so the
		// billboard goes to (0, 600, 800).
		at = anchor->getPosition();
		// A zero position stays at the origin.
		if (at.getLengthSQ() > 0.0f)
			at = at.normalize() * kGlowDistance;
	}
	// The new node starts with one reference, which passes to the caller. The camera takes its own
	// when the node is added, so the caller must still release the returned one.
	auto* glow = new lumora::scene::CBillboardSceneNode(driver, -1, at, lumora::core::dimension2d<float>(kGlowSize, kGlowSize));
	glow->setMaterial(CreateTexturedMaterial(textureFile, kGlowRenderer));
	glow->setRenderingLayer(kGlowLayer);
	glow->setVisible(true);
	// As the camera's child the glow moves along with it and keeps its distance, like something
	// infinitely far away. Without a camera it is still returned, but hangs under no parent.
	lumora::scene::ICameraSceneNode* camera = scenes != nullptr ? scenes->getActiveCamera() : nullptr;
	if (camera != nullptr)
		camera->addChild(glow);
	else
		lumora::os::Printer::logf(lumora::ELL_WARNING, "level: no active camera to carry the glow of %s", textureFile);
	return glow;
}

namespace gs3dstuffloading
{
void step0()
{
	SceneNodeManager::getInstance()->prepare();
}

void step1(const SEngine& e)
{
	if (e.Driver != nullptr)
	{
		e.Driver->setOption(lumora::video::EVDO_BATCHING, true);
		e.Driver->setOption(lumora::video::EVDO_CREATE_MIP_MAPS, true);
		// Only this one bit is cleared; the manager's other flags stay as they were.
		if (lumora::video::CTextureManager* textures = e.Driver->getTextureManager())
			textures->setFlags(textures->getFlags() & ~lumora::video::CTextureManager::EF_KEEP_CLIENT_DATA);
	}
	// Made once and kept for the process: textures loaded later still go through it.
	static CCustomResFactory resFactory;
	// The static object outlives the level, so the resource manager's pointer to it stays valid
	// after the teardown. Later loads set the same object again.
	gResFactory = &resFactory;
	if (lumora::collada::CResFileManager* resources = lumora::collada::CResFileManager::Inst)
		resources->setResFactory(gResFactory);
	gLevel.StartTime = e.Timer != nullptr ? e.Timer->getTime() : 0;
}

void step2()
{
	// Comes before step 3, whose layers hold the objects this manager keeps. UnloadLevel destroys
	// it first of all.
	GameObjectManager::createInstance();
	LevelObject::resetModelTables();
	freeParts();
	gLevel.PartCount = GS3DStuff::ReadCityParts(gLevel.PartNames);
	if (gLevel.PartCount == 0)
		sayOnce(gToldNoParts, "level: the city-parts list names no part; the level has no objects");
	gLevel.PartIndex = 0;
	gLevel.Pass = 0;
	// An owned city is still here only if an earlier load stopped between steps 4 and 6. The
	// low-detail town is not owned, so for it only the pointer is cleared.
	if (gLevel.CitySceneOwned && gLevel.CityScene != nullptr)
		gLevel.CityScene->drop();
	gLevel.CityScene = nullptr;
	gLevel.CitySceneOwned = false;
}

int step3()
{
	// One part per call lets the caller do other work between parts. With three parts the calls
	// answer 3, 3 and 4; with an empty list the first call answers 4.
	if (gLevel.PartIndex < gLevel.PartCount)
	{
		LevelLayerInfo layer;
		// The first of two passes over the parts, marked by true; step 7 runs the second with
		// false, so the names must last until then. A part that cannot be read is skipped, and the
		// index still moves on, so the step cannot get stuck.
		if (layer.read(gLevel.PartNames[gLevel.PartIndex]))
			LevelLoader::getInstance()->loadLayer(layer, true);
		layer.clear();
		++gLevel.PartIndex;
	}
	return gLevel.PartIndex < gLevel.PartCount ? 3 : 4;
}

void buildOceans(const SEngine& e)
{
	// Both copies go first, so building again neither leaks the old nodes nor leaves two near
	// oceans under the root.
	releaseNode(gLevel.FarOcean);
	releaseNode(gLevel.NearOcean);
	gLevel.FarOcean = buildScene(e.Driver, kOceanScene, worldFactory());
	// The near ocean comes from the same file, so it is not tried either and stays null.
	if (gLevel.FarOcean == nullptr)
	{
		sayOnce(gToldNoOcean, "level: no ocean; the level has no sea");
		return;
	}
	std::vector<ISceneNode*> meshes;
	// All meshes of the far ocean stop writing depth; in the near one this is done only for the
	// low mesh.
	e.Scenes->getSceneNodesFromType(lumora::scene::ESNT_COLLADA_MESH, meshes, gLevel.FarOcean);
	for (ISceneNode* mesh : meshes)
		noDepthWrite(mesh);
	prepareOceanLow(e.Scenes, gLevel.FarOcean);
	gLevel.NearOcean = buildScene(e.Driver, kOceanScene, worldFactory());
	if (gLevel.NearOcean != nullptr)
	{
		// Only the near copy hangs under the root. The far one stays without a parent until step 6
		// hands it to the low-resolution scene.
		e.root()->addChild(gLevel.NearOcean);
		drawWaterNear = false;
		prepareOceanLow(e.Scenes, gLevel.NearOcean);
	}
}

int step4(const SEngine& e)
{
	// Without a profile the far value is 0, which no projection takes: the camera keeps its own.
	lumora::scene::ICameraSceneNode* camera = CameraManager::getInstance()->getCamera();
	const float far = static_cast<float>(gPerformanceProfile.perfFarHighRes);
	// Testing against the near value also rejects 0, and keeps the camera from getting an empty or
	// reversed depth range.
	if (camera != nullptr && far > camera->getNearValue())
		camera->setFarValue(far);
	else if (camera != nullptr)
		lumora::os::Printer::logf(lumora::ELL_WARNING, "level: a far value of %g is not past the camera's near one; the camera keeps its own",
								  static_cast<double>(far));
	CStreamTextureManager::getInstance()->prepare();
	MemCheck();
	// The camera and the stream-texture manager are already set up at this point; all that follows
	// needs the scene manager and its root.
	if (e.Scenes == nullptr)
		return 5;

	releaseNode(gLevel.WaterScene);
	gLevel.WaterScene = buildScene(e.Driver, kWaterScene, gameFactory());
	if (gLevel.WaterScene != nullptr)
		e.root()->addChild(gLevel.WaterScene);

	buildOceans(e);

	// The full city scene is needed only when the town is compiled here or drawn unbatched. With a
	// saved batch, step 5 reads the finished town from a file.
	if (!gLoadBatch)
	{
		if (gLevel.CitySceneOwned && gLevel.CityScene != nullptr)
			gLevel.CityScene->drop();
		gLevel.CityScene = buildScene(e.Driver, kCityScene, worldFactory());
		gLevel.CitySceneOwned = gLevel.CityScene != nullptr;
		if (gLevel.CityScene == nullptr)
			sayOnce(gToldNoCity, "level: no city scene; the level has no streets");
		else
		{
			std::vector<ISceneNode*> lights;
			// The lights inside the city scene are hidden, not removed, so they are still found in
			// the scene when it is compiled.
			e.Scenes->getSceneNodesFromType(lumora::scene::ESNT_LIGHT, lights, gLevel.CityScene);
			for (ISceneNode* light : lights)
				light->setVisible(false);
		}
	}

	releaseNode(gLevel.SunAnchor);
	releaseNode(gLevel.MoonAnchor);
	// Both anchors are made even when there is no sun scene to hang them in. They then stay at the
	// origin, and CreateGlowBillboard accepts that position.
	gLevel.SunAnchor = new lumora::scene::CDummyTransformationSceneNode(0);
	gLevel.MoonAnchor = new lumora::scene::CDummyTransformationSceneNode(0);

	ISceneNode* sunDummy = nullptr;
	ISceneNode* moonDummy = nullptr;
	// With scene lighting the sun and moon dummies come from a separate scene built with an
	// animator. Without it they are looked up in the city scene, which exists only when no saved
	// batch is used.
	if (sceneLighting)
	{
		releaseNode(gLevel.SunScene);
		releaseNode(gLevel.SunLight);
		gLevel.SunScene = buildScene(e.Driver, kSunScene, gameFactory(), true);
		gLevel.SunLight = new lumora::scene::CLightSceneNode();
		if (gLevel.SunScene != nullptr)
			e.root()->addChild(gLevel.SunScene);
		e.root()->addChild(gLevel.SunLight);
		sunDummy = findNode(e.Scenes, gLevel.SunScene, kSunDummy);
		moonDummy = findNode(e.Scenes, gLevel.SunScene, kMoonDummy);
	}
	else if (!gLoadBatch)
	{
		sunDummy = findNode(e.Scenes, gLevel.CityScene, kSunDummy);
		moonDummy = findNode(e.Scenes, gLevel.CityScene, kMoonDummy);
	}
	// The anchor becomes a child of the dummy and so follows it when it moves. The loader keeps
	// its own reference, so the anchor outlives the dummy if the scene goes first.
	if (sunDummy != nullptr)
		sunDummy->addChild(gLevel.SunAnchor);
	if (moonDummy != nullptr)
		moonDummy->addChild(gLevel.MoonAnchor);
	gDayNightCycle.invalidateCityLights();
	return 5;
}
} // namespace gs3dstuffloading

namespace gs3dstuffloading
{
//! Binds each stream texture to the first batch whose material samples its current texture.
void bindStreamTextures(lumora::scene::CBatchMesh& mesh)
{
	// For each page the batches are searched in order, and the search stops at the first hit. Must
	// run after the batch was loaded or compiled, since the materials do not exist before that.
	for (CStreamTexture* page : CStreamTextureManager::getInstance()->getTextures())
	{
		if (page == nullptr || page->getTexture() == nullptr)
			continue;
		for (std::uint32_t batch = 0; batch < mesh.getMeshBufferCount(); ++batch)
		{
			const boost::intrusive_ptr<lumora::video::CMaterial> material = mesh.getMaterial(batch);
			if (!material || material->getMaterialRenderer() == nullptr)
				continue;
			const std::uint16_t id = material->getMaterialRenderer()->getParameterID(lumora::video::ESPT_TEXTURE, 0);
			boost::intrusive_ptr<lumora::video::ITexture> texture;
			// Textures are compared by pointer, not by name. A material without a texture
			// parameter or with another texture is passed over, and a page that matches no batch
			// stays unbound.
			if (id == lumora::video::INVALID_ID || !material->getParameter(id, 0, texture) || texture.get() != page->getTexture())
				continue;
			page->setMaterial(material);
			page->setBatchIndex(static_cast<std::int32_t>(batch));
			break;
		}
	}
}

void loadSavedBatch(const SEngine& e, CWorldBatchMesh& mesh)
{
	lumora::io::IReadFile* file = e.Files != nullptr ? e.Files->createAndOpenFile(gBatchPath) : nullptr;
	if (file == nullptr)
	{
		lumora::io::CMissingDataFile::report(gBatchPath, "city batch", "the level has no city");
		return;
	}
	// Raised only for the length of the load. It is lowered before the result is looked at, so a
	// failed load cannot leave it set.
	cityBatchLoading = true;
	// The plain factory: the bake stores the materials it compiled, and a factory that swaps them
	// would no longer match the stored passes.
	const bool loaded = mesh.load(file, e.Driver, e.Files, nullptr, &lumora::collada::CColladaDatabase::DefaultFactory);
	cityBatchLoading = false;
	if (!loaded)
		lumora::os::Printer::logf(lumora::ELL_ERROR, "level: the city batch %s did not load; the level has no city", gBatchPath);
	// Reached after a failed load too, so the file is closed either way. The mesh then stays in
	// use by step 5, just without a town in it.
	file->drop();
}

void compileCity(const SEngine& e, CWorldBatchMesh& mesh)
{
	if (gLevel.CityScene == nullptr)
		return;
	ISceneNode* root = e.root();
	// Culling would depend on where the camera happens to look; with it off, no part of the town
	// is left out for being out of view.
	e.Scenes->setCullingEnabled(false);
	root->addChild(gLevel.CityScene);
	// The city has only just been added, so its absolute positions are brought up to date before
	// the compile works with them.
	root->updateAbsolutePosition(true);
	GS3DSegmentCompileCallback segments;
	GS3DStuff::InitSegmentCompileCallback(segments, e.Scenes);
	e.Scenes->compile(root, gLevel.BatchGrid, false, &segments, nullptr, lumora::core::vector3d<float>(0, 0, 0));
	// Runs only after the whole compile, because a lamp post may have been compiled before the
	// light it belongs to.
	GS3DStuff::LinkLampsToLights(&mesh);
	mesh.quantizeComponents(false, false, e.Driver);
	e.Scenes->setCullingEnabled(true);
	// From here on the batch grid draws the town. The loader's own reference keeps the scene alive
	// until step 6 drops it.
	root->removeChild(gLevel.CityScene);
}

void step5(const SEngine& e)
{
	if (e.Scenes == nullptr)
		return;
	if (!batchedCity)
	{
		if (gLevel.CityScene != nullptr)
		{
			// The unbatched city is drawn as ordinary nodes. It gets a second pointer because step
			// 6 drops the loader's reference and reuses CityScene; after that the root alone keeps
			// the city alive, and the teardown needs CityUnderRoot to find it.
			e.root()->addChild(gLevel.CityScene);
			gLevel.CityUnderRoot = gLevel.CityScene;
		}
		return;
	}
	const unsigned vertexPool =
		gPerformanceProfile.perfFarHighRes <= kPoolThreshold ? kSmallVertexPool : kLargeVertexPool;
	gLevel.BatchVertexPool = vertexPool;
	// The old grid holds a reference to the old mesh, so it is released before the new mesh takes
	// its place.
	releaseNode(gLevel.BatchGrid);
	gBatchMeshRef = new CWorldBatchMesh(kBatchRecordSize, vertexPool, kVertexPoolTag, kIndexPool, kIndexPoolTag);
	CWorldBatchMesh* mesh = gBatchMeshRef.get();
	gLevel.BatchMesh = mesh;
	// Points into the mesh, not to a separate object, so it is valid only as long as the mesh is.
	// The teardown clears it right after letting the mesh go.
	gLevel.SegmentGameData = &mesh->getGameData();
	gLevel.BatchGrid = new CCustomBatchGridSceneNode(lumora::core::dimension2d<std::uint32_t>(kGridCells, kGridCells),
													 kGridUpAxis, -1, boost::intrusive_ptr<lumora::scene::CStreamedBatchMesh>(mesh));
	gLevel.BatchGrid->setGameDataTable(gLevel.SegmentGameData);
	gLevel.BatchGrid->setAtlasPages(CStreamTextureManager::getInstance());
	e.root()->addChild(gLevel.BatchGrid);
	if (gLoadBatch)
	{
		// The records carry segment ids from the file, which RelinkSegmentRecords turns into
		// pointers; it can do so only once all of them are loaded. The compile path links its
		// lamps by name instead.
		loadSavedBatch(e, *mesh);
		GS3DStuff::RelinkSegmentRecords(mesh);
		gLevel.BatchGrid->onBatchLoaded(1);
	}
	else
		compileCity(e, *mesh);
	// Needed by both paths, and placed before the stream textures are bound to the finished
	// batches.
	gLevel.BatchGrid->postCompile();
	bindStreamTextures(*mesh);
}

//! Gives the low-detail city to the low-resolution scene. The scene manager takes the reference
//! over only when it has no low-resolution scene yet; a later level's copy is released here.
void handLodCity(CCustomSceneManager& scenes, ISceneNode* lod)
{
	// The extra reference keeps the node valid after the call below, so its parent and count can
	// still be read whatever the scene manager did with it.
	lod->grab();
	scenes.compileLowRes(lod);
	// Taken: under the low-resolution root, or compiled into its batch and let go (only ours left).
	const bool taken = lod->getParent() != nullptr || lod->getReferenceCount() == 1;
	// Must be set before the drops, as they may free the node. If the town was compiled into the
	// low-resolution batch there is no node to remember.
	gLevel.CityScene = lod->getParent() != nullptr ? lod : nullptr;
	gLevel.CitySceneOwned = false;
	// Not taken means the count is still 2: the loader's reference goes here and the grabbed one
	// below, which frees the copy. When it was taken, only the grabbed one is left to give back.
	if (!taken)
		lod->drop();
	lod->drop();
}

void step6(const SEngine& e)
{
	if (e.Scenes == nullptr)
		return;
	// After a compile this frees the full city, whose content is now in the batch. An unbatched
	// city lives on, because the root still holds it.
	if (gLevel.CitySceneOwned && gLevel.CityScene != nullptr)
		gLevel.CityScene->drop();
	gLevel.CityScene = nullptr;
	gLevel.CitySceneOwned = false;
	ISceneNode* lod = buildScene(e.Driver, kLodScene, worldFactory());
	auto* custom = dynamic_cast<CCustomSceneManager*>(e.Scenes);
	if (custom == nullptr)
	{
		lumora::os::Printer::log("level: the scene manager draws no far layer; the low-detail town is left out", lumora::ELL_WARNING);
		if (lod != nullptr)
			lod->drop();
		return;
	}
	if (lod != nullptr)
		handLodCity(*custom, lod);
	// Runs even when the town did not build, since the low-resolution scene still draws the far
	// ocean.
	custom->getLowResSceneManager()->setFarValue(computeFarDistance());
	custom->addOceanToLowRes(gLevel.FarOcean);
	MemCheck();
}
} // namespace gs3dstuffloading

namespace gs3dstuffloading
{
void step7()
{
	// The navigation mesh, the physics world, the weapons, the behaviours and the shared
	// animations all come before the second pass over the parts, so the objects of that pass find
	// them ready.
	PhysicAttributes::loadNavMesh(kNavMesh);
	PhysicAttributes::createWorld();
	delete gLevel.EnvZones;
	gLevel.EnvZones = new EnvZoneManager();
	gLevel.EnvZones->restartAmbientSound();
	WeaponManager::prepare();
	BehaviorManager::load();
	Character::initSharedAnimations();
	// The second pass goes through all parts in a single call, unlike step 3. Each name is freed
	// once it is used and its place set to null, so freeParts() below does not free it again.
	for (int i = 0; i < gLevel.PartCount; ++i)
	{
		LevelLayerInfo layer;
		if (layer.read(gLevel.PartNames[i]))
			LevelLoader::getInstance()->loadLayer(layer, false);
		EndianStream::FreeString(gLevel.PartNames[i]);
		gLevel.PartNames[i] = nullptr;
		layer.clear();
	}
	freeParts();
	// The spawner starts only after both passes, when the level's objects exist. Step 8 prepares
	// it further, so the two steps cannot change places.
	SpawnManager::getInstance()->init();
	reportLoadStep(ELLS_SPAWNER_INITIALISED);
	SideMissionManager::createInstance();
	reportLoadStep(ELLS_SIDE_MISSIONS_CREATED);
}

void step9(const SEngine& e)
{
	if (e.Scenes == nullptr)
		return;
	// Mip maps are off only while the sky's texture is loaded, and on again right after, so that
	// textures loaded later get theirs.
	e.Driver->setOption(lumora::video::EVDO_CREATE_MIP_MAPS, false);
	releaseNode(gLevel.SkyBox);
	gLevel.SkyBox = new CustomSkyBoxSceneNode(kSkyTexture, 0);
	e.root()->addChild(gLevel.SkyBox);
	e.Driver->setOption(lumora::video::EVDO_CREATE_MIP_MAPS, true);
}

void step10(const SEngine& e)
{
	if (e.Scenes == nullptr)
		return;
	// Each glow takes its direction from its anchor's position at this moment, so step 4 must have
	// made the anchors.
	releaseNode(gLevel.SunGlow);
	releaseNode(gLevel.MoonGlow);
	gLevel.SunGlow = GS3DStuff::CreateGlowBillboard(e.Scenes, gLevel.SunAnchor, kSunGlowTexture);
	gLevel.MoonGlow = GS3DStuff::CreateGlowBillboard(e.Scenes, gLevel.MoonAnchor, kMoonGlowTexture);
}

void step14(const SEngine& e)
{
	if (e.Scenes != nullptr)
	{
		// Only removed, not dropped: the root holds the one reference, so taking the node out of
		// the scene is enough to free it.
		if (gLevel.BulletTraces != nullptr)
			gLevel.BulletTraces->remove();
		auto* traces = new BulletTraceManager();
		e.root()->addChild(traces);
		// Gives up the reference the node was made with, so that only the root's is left. The
		// pointer kept in gLevel is then valid only while the node is in the scene.
		traces->drop();
		gLevel.BulletTraces = traces;
	}
	delete gLevel.Trail;
	gLevel.Trail = new TrailManager(kTrailCount);
	gLevel.Trail->init(60, 0, 600, 25.0f, 0.15f);
}
} // namespace gs3dstuffloading


// What the level asks of play: the player, the objects, the scripts, the HUD and the controls.
namespace gs3dstuffloading::play
{
constexpr int kCollectibleType = 24;
constexpr int kCollectibleState = 5;
constexpr int kCharacterType = 8;
constexpr int kWeaponType = 7;

// LoadStep calls this before each step it runs, so the marker stays hidden even if something
// showed it between two steps.
void hideMarker()
{
	if (CHudManager* hud = CHudManager::getInstance())
		hud->setMarkerVisible(0);
}

void setUpPlayer()
{
	LevelObject* object = ScriptManager::getInstance()->findObjectByName(kPlayerName);
	// The category is checked before the cast below, because another kind of object could carry
	// the same name in the level's data.
	if (object == nullptr || object->getCategory() != Player::kObjectType)
	{
		sayOnce(gToldNoPlayer, "level: no player \"Velko_00\" in the town; the level goes on without one");
		return;
	}
	// The object the factory made: current and main from here, out of the object lists (the frame
	// and the traces read it beside them); the level deletes it at the end.
	auto* player = static_cast<Player*>(object);
	gLevel.OwnPlayer = player;
	player->setUp();
}

void postLoadObjects()
{
	GameObjectManager* objects = GameObjectManager::getInstance();
	if (objects == nullptr)
		return;
	// May be null, in which case collectibles get no blip and the rest of the work goes on.
	MiniMap* map = CHudManager::currentMiniMap();
	for (int list = 0; list < GameObjectManager::kListCount; ++list)
	{
		// A copy: post-load operations may move objects between the lists.
		std::vector<LevelObject*> walked;
		for (LevelObject* object = objects->getList(list).GetFirst(); object != nullptr; object = object->next)
			walked.push_back(object);
		for (LevelObject* object : walked)
		{
			const int type = objects->getObjectType(object->getMetatype());
			// Only collectibles in this one state are put on the map; the others fall through to
			// the pivot clean-up at the end of the loop.
			if (type == kCollectibleType && object->getState() == kCollectibleState)
			{
				if (map != nullptr)
					map->addBlip(object);
			}
			else if (type == kCharacterType)
			{
				if (auto* character = dynamic_cast<Character*>(object))
					character->postLoad();
			}
			else if (type == kWeaponType && Player::currentPlayer != nullptr)
			{
				if (auto* weapon = dynamic_cast<Weapon*>(object))
				{
					WeaponInventory* inventory = Player::currentPlayer->getInventory();
					// This needs the player from step 11. Without one, the branch is not taken and
					// the weapons stay in the object lists.
					WeaponManager::addWeapon(weapon, inventory);
					// Stored, it is the inventory's to delete; merged into a held one, the lists keep it.
					if (WeaponManager::getWeapon(weapon->getType(), inventory) == weapon)
						objects->takeOutOfLists(weapon);
				}
			}
			// Done for each walked object after its own post-load work. A null scene node is
			// accepted.
			GS3DStuff::RemoveEmptyPivots(object->getSceneNode());
		}
	}
}

void loadScriptsAndEffects()
{
	setInGame(true);
	reportLoadStep(ELLS_IN_GAME);
	ScriptManager* scripts = ScriptManager::getInstance();
	scripts->spawnObjectEnabled = false;
	// Missions, scripts, dialogue sounds and properties are read once per run; the teardown keeps
	// them, and a second level uses them again.
	if (!gScriptsLoaded)
	{
		// The story manager outlives the arena, so it is not made inside it; and what a former
		// fill left there goes first, while its blocks are still whole.
		MissionManager& missions = StoryManager::getInstance()->getMissionManager();
		if (gScriptArenaFilled)
		{
			// Comes up only after ResetRunState, when the scripts count as unloaded but their
			// blocks still lie in the arena. Both banks must let go of these before the arena is
			// opened again from its start.
			missions.load(nullptr);
			scripts->unloadScripts();
		}
		gScriptArenaFilled = true;
		// Allocations up to MemEndTempArena come from the static buffer. loadProps() runs after
		// the arena is closed, so its memory does not count against those 768,000 bytes.
		SMemTempArena* arena = MemBeginTempArena(kScriptArenaBytes, gScriptArena);
		missions.load(kMissions);
		scripts->loadScripts();
		scripts->loadDialogSounds();
		MemEndTempArena(arena);
		scripts->loadProps();
		gScriptsLoaded = true;
	}
	// Outside the once-per-run part, because UnloadLevel frees the highlights and each level has
	// to load them again.
	LevelObject::loadHighlights(kHighlights);
	Character::preloadBloodEffects();
	reportLoadStep(ELLS_BLOOD_EFFECTS_PRELOADED);
	Character::preloadWaterEffects(kWaterEffect, kWaterEffect);
	reportLoadStep(ELLS_WATER_EFFECTS_PRELOADED);
	CameraManager::getInstance();
	if (BehaviorManager* behaviors = BehaviorManager::getInstance())
		behaviors->resolveScripts();
}

void makeWantedLevel()
{
	WantedLevelManager::getInstance();
}

void touchZone()
{
	if (CHudManager* hud = CHudManager::getInstance())
	{
		// A cinematic may already be running when the load ends, and touch input must then stay
		// off. The step is reported only when there is a HUD.
		if (ScriptManager::getInstance()->isInCinematic())
			hud->disableTouchZone();
		else
			hud->enableTouchZone();
		reportLoadStep(ELLS_TOUCH_ZONE);
	}
}

void controls()
{
	const Application* application = Application::GetInstance();
	CControlManager* control = application != nullptr ? application->GetControlManager() : nullptr;
	if (control == nullptr)
		return;
	// The player may be null here, when the town had none.
	control->applyToHandlers(Player::currentPlayer);
	if (control->isReady())
		control->disable();
}

void music()
{
	const int playlist = MenuManager::getInstance().getSelectedPlaylist();
	// A selection of -2 or lower leaves the sound manager untouched; -1 and above are passed on to
	// it.
	if (playlist < -1)
		return;
	SoundManager* sounds = SoundManager::getInstance();
	sounds->enableUserMusicIfAvailable();
	sounds->setUserPlaylist(playlist);
}

void registerWidgets()
{
	if (CHudManager* hud = CHudManager::getInstance())
		hud->registerWidgets();
	reportLoadStep(ELLS_WIDGETS_REGISTERED);
}

//! Deletes the player the level made (a player set by anyone else is theirs) and clears both
//! player globals.
void deletePlayer()
{
	// The current player is out of the object lists: nobody else deletes it.
	Player* current = Player::currentPlayer;
	// All three tests matter: the player must be the one this level set up, and must not belong to
	// an object list, whose owner would delete it as well.
	if (current != nullptr && current == gLevel.OwnPlayer && current->ownerList == nullptr)
		Player::deleteCurrentPlayer();
	// The pointers are cleared even when the player was not deleted here, so nothing in the next
	// level can reach the old one through them.
	gLevel.OwnPlayer = nullptr;
	Player::currentPlayer = nullptr;
	Player::mainPlayer = nullptr;
	// The HUD outlives the level: its selector would draw the freed weapon under the next player.
	if (CHudManager* hud = CHudManager::getInstance())
		hud->setSelectedWeapon(nullptr);
}

void destroyWantedLevel()
{
	WantedLevelManager::destroyInstance();
	reportLoadStep(ELLS_WANTED_LEVEL_DESTROYED);
}

void destroyCamera()
{
	CameraManager::destroyInstance();
	reportLoadStep(ELLS_CAMERA_DESTROYED);
}

void destroyLock()
{
	Lock::destroyInstance();
	reportLoadStep(ELLS_LOCK_DESTROYED);
}

void cleanUpScripts()
{
	ScriptManager::getInstance()->cleanUp();
}

//! The scene manager keeps last frame's lists to draw them again: they name the level's nodes and
//! hold its materials, which would outlive the level until the next frame drawn.
void forgetSceneLists()
{
	const Application* application = Application::GetInstance();
	lumora::IDevice* device = application != nullptr ? application->GetDevice() : nullptr;
	// A scene manager of another class gives null from the cast, and there is then nothing to
	// forget.
	if (auto* scenes = device != nullptr ? dynamic_cast<CCustomSceneManager*>(device->getSceneManager()) : nullptr)
		scenes->forgetLists();
}
} // namespace gs3dstuffloading::play

// The caller feeds the answer back in as the next step until it gets 16. The order is fixed by
// what later steps use: objects before the player, the player before the weapons, anchors before
// glows.
int GS3DStuff::LoadStep(int step, int& progress)
{
	if (step > kLastStep || step < 0)
		return kDone;
	const SEngine e = engine();
	if (step == 0)
	{
		// The live blocks are counted before the first step allocates anything, so that the number
		// can be compared with the one from the last unload.
		MemCheck();
		gLiveBlocksAtLoadStart = liveBlocks();
	}
	else
	{
		// A step pays for the one before it: entering step 4 for the first time adds
		// gStepWeights[3], which is 10. Setting the entry to zero keeps the repeated calls of step
		// 3 from adding theirs again.
		progress += gStepWeights[step - 1];
		gStepWeights[step - 1] = 0;
	}
	play::hideMarker();
	switch (step)
	{
	case 0:
		step0();
		return 1;
	case 1:
		step1(e);
		return 2;
	case 2:
		step2();
		return 3;
	case 3:
		return step3();
	case 4:
		return step4(e);
	case 5:
		step5(e);
		return 6;
	case 6:
		step6(e);
		return 7;
	case 7:
		step7();
		return 8;
	case 8:
		SpawnManager::getInstance()->prepare();
		reportLoadStep(ELLS_SPAWNER_PREPARED);
		return 9;
	case 9:
		step9(e);
		return 10;
	case 10:
		step10(e);
		return 11;
	case 11:
		play::setUpPlayer();
		return 12;
	case 12:
		play::postLoadObjects();
		return 13;
	case 13:
		play::loadScriptsAndEffects();
		return 14;
	case 14:
		step14(e);
		play::makeWantedLevel();
		// The level's materials are all loaded: their batch renderers are made now rather than in
		// the first frame that draws each.
		if (e.Driver != nullptr)
			e.Driver->prepareBatchBakers();
		return 15;
	// Only step 15 gets here, as the range test at the top has turned away everything else.
	default:
		play::touchZone();
		if (Application* application = Application::GetInstance())
			application->SetDrawScene(true);
		play::controls();
		play::music();
		// Any former manager is deleted first, so a repeated step does not leak it. Without the
		// switch the pointer stays as it is, and the teardown accepts null.
		if (useMetro)
		{
			delete gLevel.Metro;
			gLevel.Metro = new MetroManager();
			gLevel.Metro->load();
		}
		play::registerWidgets();
		++gCompletedLoads;
		return kDone;
	}
}

void GS3DStuff::SetLevelLoadObserver(ILevelLoadObserver* observer)
{
	gs3dstuffloading::gLoadObserver = observer;
}

void GS3DStuff::UnloadLevel()
{
	// The objects go first, while the scene, the caches and the physics world they may use still
	// exist. The level's player is out of the object lists, so it survives this call and is
	// deleted separately below.
	GameObjectManager::destroyInstance();
	Explosion::clearPool();
	play::deletePlayer();
	SpawnManager::getInstance()->reset();
	reportLoadStep(ELLS_SPAWNER_RESET);
	SceneNodeManager::getInstance()->clear();
	Character::releaseModelCache();
	BehaviorManager::destroy();
	CharacterSFXManager::destroyInstance();
	CGameFactory::getInstance()->releaseCachedModels();
	play::destroyWantedLevel();

	// The clock keeps a pointer into the sun scene: it lets go before the scene does.
	gDayNightCycle.releaseLevelData();
	// The anchors hang inside the sun or city scene and the glows under the camera, so they are
	// released before those scenes here and before destroyCamera() further down.
	releaseNode(gLevel.SunAnchor);
	releaseNode(gLevel.MoonAnchor);
	releaseNode(gLevel.SunGlow);
	releaseNode(gLevel.MoonGlow);
	releaseNode(gLevel.SkyBox);
	releaseNode(gLevel.WaterScene);
	releaseNode(gLevel.SunLight);
	releaseNode(gLevel.SunScene);
	releaseNode(gLevel.NearOcean);
	releaseNode(gLevel.FarOcean);
	// Has to follow the releases above, for these lists could otherwise keep the materials of
	// nodes that are already gone.
	play::forgetSceneLists();
	// Not the loader's references: the scenes hold these; they only leave them.
	if (gLevel.BulletTraces != nullptr)
		gLevel.BulletTraces->remove();
	gLevel.BulletTraces = nullptr;
	// Takes away the root's reference only. If the level is unloaded right after step 5, the
	// loader still has its own, and the owned-city test below drops that one.
	if (gLevel.CityUnderRoot != nullptr)
		gLevel.CityUnderRoot->remove();
	gLevel.CityUnderRoot = nullptr;
	if (gLevel.CitySceneOwned && gLevel.CityScene != nullptr)
		gLevel.CityScene->drop();
	gLevel.CityScene = nullptr;
	gLevel.CitySceneOwned = false;
	// The segments' bodies go before the mesh that names their records; the pooled records with
	// the arena.
	if (gLevel.SegmentGameData != nullptr)
		for (std::uint32_t handle = 1; handle <= gLevel.SegmentGameData->size(); ++handle)
			if (BatchSegmentInfo* segment = gLevel.SegmentGameData->resolve(handle))
				GS3DStuff::ReleaseCollisionInfo(segment->collision);
	// The queues may still name segments waiting for a collision, so they are emptied before the
	// grid and its mesh go.
	CCustomBatchGridSceneNode::clearCollisionQueues();
	releaseNode(gLevel.BatchGrid);
	// The grid held the mesh too, so it is released first and this gives up the level's own
	// reference. The two plain pointers below would otherwise point into freed memory.
	gBatchMeshRef = nullptr;
	gLevel.BatchMesh = nullptr;
	gLevel.SegmentGameData = nullptr;
	GS3DStuff::ResetLevelArena();
	GS3DStuff::ClearLampMaps();
	// Follows the mesh's release, because step 5 bound these pages to materials of its batches.
	CStreamTextureManager::getInstance()->clearTextures();
	play::destroyCamera();
	PhysicAttributes::unloadNavMesh();
	play::destroyLock();
	SideMissionManager::destroyInstance();
	reportLoadStep(ELLS_SIDE_MISSIONS_DESTROYED);
	if (gLevel.Metro != nullptr)
	{
		gLevel.Metro->destroy();
		delete gLevel.Metro;
		gLevel.Metro = nullptr;
	}
	// The world goes after the segment collisions, the lock and the metro have been taken down, so
	// that none of them is left to let go of a body in a world that no longer exists.
	PhysicAttributes::destroyWorld();
	// The player's vehicle steps name objects of the level.
	PlayerVehicleSteps::reset();
	play::cleanUpScripts();
	// The scripts' lines in the shared menu movie go with them: a later level starts from empty fields.
	MenuManager::getInstance().clearLevelTexts();
	delete gLevel.Trail;
	gLevel.Trail = nullptr;
	// The counterpart of loadHighlights in step 13, which runs in each load.
	LevelObject::freeHighlights();
	Map::destroyInstance();
	delete gLevel.EnvZones;
	gLevel.EnvZones = nullptr;
	AnimationManager::destroy();
	CGameFactory::getInstance()->clearNameMap();
	// The next level shares no material with this one.
	clearWorldMaterialCache();
	// There are names left only when the load was broken off between steps 2 and 7; after a full
	// load this finds an empty list.
	freeParts();
	// A start time of 0 is part of what AreLevelGlobalsEmpty checks, so it has to be reset along
	// with the pointers.
	gLevel.StartTime = 0;
	gLevel.BatchVertexPool = 0;
	// A developer trace's rows of the level's objects go with them, so the count below is the game's.
	DevRun::getInstance().getTrace().forgetLevelObjects();
	// Counted last, so that nothing the teardown still had to free is included.
	gLiveBlocksAfterUnload = liveBlocks();
}
