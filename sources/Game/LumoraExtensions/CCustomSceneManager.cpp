#include "Game/LumoraExtensions/CCustomSceneManager.h"

#include <algorithm>

#include "Core/AppGlobals.h"
#include "Game/Camera/CameraManager.h"
#include "Game/Player/Player.h"
#include "Game/LumoraExtensions/CLowResSceneManager.h"
#include "Game/LumoraExtensions/CustomSkyBoxSceneNode.h"
#include "Game/LumoraExtensions/DepthSplit.h"
#include "Game/Performance/PerformanceProfiles.h"
#include "Game/States/GS3DStuff.h"
#include "Utils/Tweak/TweakGlobals.h"
#include "lumora/core/heapsort.h"
#include "lumora/os/Printer.h"
#include "lumora/scene/CBatchGridSceneNode.h"
#include "lumora/scene/CBatchMesh.h"
#include "lumora/scene/CLightSceneNode.h"
#include "lumora/scene/ICameraSceneNode.h"
#include "lumora/scene/RenderListOrder.h"
#include "lumora/video/CGlobalMaterialParameterManager.h"
#include "lumora/video/CMaterialRenderer.h"
#include "lumora/video/IVideoDriver.h"
#include "lumora/video/InvalidId.h"

using namespace lumora;
using namespace lumora::scene;

namespace
{
// The camera may move this far between frames and the lists are still reused.
constexpr float kRebuildDistance = 10.0f;
// The far layer's farthest distance and the heights over which it grows there.
constexpr float kFarthest = 60000.0f;
constexpr float kFarGrowthStart = 1000.0f;
constexpr float kFarGrowthHeight = 4000.0f;
// Driver option: transparent geometry writes depth.
constexpr unsigned int kDepthWriteOnTransparent = 0x80;
// The low-resolution ocean draws before the rest of its scene.
constexpr std::int32_t kOceanLayer = 140;
constexpr std::uint32_t kLowResGridSize = 48;

// The camera the game looks through; the active one while the camera manager has none.
ICameraSceneNode* sceneCamera(const CSceneManager& manager)
{
	ICameraSceneNode* camera = CameraManager::getInstance()->getCamera();
	return camera != nullptr ? camera : manager.getActiveCamera();
}

void setNearFar(ICameraSceneNode* camera, float nearValue, float farValue)
{
	// The camera refuses a near value at or past its far one: moving out, the far value goes first.
	if (nearValue >= camera->getFarValue())
	{
		camera->setFarValue(farValue);
		camera->setNearValue(nearValue);
		return;
	}
	camera->setNearValue(nearValue);
	camera->setFarValue(farValue);
}

// Sets up the camera's projection and view on the driver.
void applyCamera(ICameraSceneNode* camera)
{
	camera->onRegisterSceneNode();
	camera->render(nullptr);
}

// Two neighbouring entries may share a batch: both have materials, and those are one object or
// their current techniques hash alike.
template <class TEntry>
bool sameBatchMaterial(const TEntry& a, const TEntry& b)
{
	if (!a.Material || !b.Material)
		return false;
	return a.Material == b.Material || getCurrentHashCode(*a.Material) == getCurrentHashCode(*b.Material);
}

template <class TEntry>
SRenderedNode renderedNodeOf(const TEntry& entry)
{
	return SRenderedNode{entry.Node, entry.RenderData, entry.Layer};
}
} // namespace

float computeFarDistance()
{
	const float least = static_cast<float>(gPerformanceProfile.perfFarLowRes);
	if (least >= kFarthest)
		return least;
	float height = -kFarGrowthStart;
	if (const Player* player = Player::currentPlayer)
		height = player->getControlledPosition().Z - kFarGrowthStart;
	const float far = least + (kFarthest - least) * (height / kFarGrowthHeight);
	return std::clamp(far, least, kFarthest);
}

CCustomSceneManager::CCustomSceneManager(video::IVideoDriver* driver, const boost::intrusive_ptr<io::IFileSystem>& fileSystem,
										 gui::ICursorControl* cursorControl, IMeshCache* meshCache, gui::IGUIEnvironment* gui)
	: CSceneManager(driver, fileSystem, cursorControl, meshCache, gui)
{
}

CCustomSceneManager::~CCustomSceneManager()
{
	if (lowRes != nullptr)
		lowRes->drop();
}

void CCustomSceneManager::update(float deltaMs, bool timeOnly)
{
	CSceneManager::update(deltaMs, timeOnly);
}

void CCustomSceneManager::clearUndrawnLists()
{
	SkyBoxList.clear();
	ShadowVolumeList.clear();
	ShadowCasterList.clear();
}

void CCustomSceneManager::forgetLists()
{
	CameraList.clear();
	LightList.clear();
	AfterShadowsList.clear();
	SolidList.clear();
	TransparentList.clear();
	clearUndrawnLists();
	notifyVisibilityChanged();
}

void CCustomSceneManager::drawSolidList(bool clear)
{
	if (SolidList.size() >= 2)
		core::heapsort(SolidList.data(), SolidList.size(), solidEntryLess);
	renderBatchedList(ESNRP_SOLID, SolidList, clear);
}

void CCustomSceneManager::drawTransparentList(bool clear)
{
	if (TransparentList.size() >= 2)
		core::heapsort(TransparentList.data(), TransparentList.size(), transparentEntryLess);
	renderBatchedList(ESNRP_TRANSPARENT, TransparentList, clear);
}

template <class TEntry>
void CCustomSceneManager::renderBatchedList(E_SCENE_NODE_RENDER_PASS pass, std::vector<TEntry>& list, bool clear)
{
	if (list.empty())
		return;
	video::IVideoDriver* driver = VideoDriver;
	CurrentRenderPass = pass;
	list.push_back(TEntry{}); // the end marker
	const std::size_t count = list.size() - 1;
	CurrentRenderedNode = NextRenderedNode;
	NextRenderedNode = renderedNodeOf(list[0]);
	const bool batchingAtStart = driver != nullptr && driver->getOption(video::EVDO_BATCHING);
	bool runStart = true;
	for (std::size_t i = 0; i < count; ++i)
	{
		const TEntry& entry = list[i];
		const boost::intrusive_ptr<video::CMaterial> held = entry.Material;
		if (driver != nullptr)
		{
			const bool on = driver->getOption(video::EVDO_BATCHING);
			const std::int32_t most = driver->BatchIndexRangeLimit;
			const std::int32_t vertices = entry.Node->getRenderVertexCount(entry.RenderData);
			const TEntry& following = list[i + 1];
			if (vertices > most)
			{
				if (on)
					driver->setOption(video::EVDO_BATCHING, false);
				runStart = true;
			}
			else if (i + 1 == count || following.Node->getRenderVertexCount(following.RenderData) > most ||
					 !sameBatchMaterial(entry, following))
			{
				if (runStart && on)
					driver->setOption(video::EVDO_BATCHING, false);
				runStart = true;
			}
			else
			{
				if (!on)
					driver->setOption(video::EVDO_BATCHING, true);
				runStart = false;
			}
		}
		CurrentRenderedNode = renderedNodeOf(entry);
		NextRenderedNode = renderedNodeOf(list[i + 1]);
		entry.Node->render(entry.RenderData);
	}
	// A run that ends the list is flushed here rather than left pending into whatever draws next.
	if (driver != nullptr && !batchingAtStart && driver->getOption(video::EVDO_BATCHING))
		driver->setOption(video::EVDO_BATCHING, false);
	CurrentRenderedNode = NextRenderedNode;
	NextRenderedNode = SRenderedNode();
	if (clear)
		list.clear();
	else
		list.pop_back();
}

template void CCustomSceneManager::renderBatchedList(E_SCENE_NODE_RENDER_PASS, std::vector<SSolidEntry>&, bool);
template void CCustomSceneManager::renderBatchedList(E_SCENE_NODE_RENDER_PASS, std::vector<STransparentEntry>&, bool);

void CCustomSceneManager::drawAll(ISceneNode* root)
{
	video::IVideoDriver* driver = VideoDriver;
	if (driver == nullptr)
		return;
	ICameraSceneNode* active = ActiveCamera;
	ICameraSceneNode* camera = sceneCamera(*this);
	if (active == nullptr || camera == nullptr)
	{
		if (!reportedNoCamera)
			os::Printer::log("CCustomSceneManager::drawAll: no active camera; nothing drawn", ELL_ERROR);
		reportedNoCamera = true;
		return;
	}
	reportedNoCamera = false;
	if (root == nullptr)
		root = getRootSceneNode();

	// Rebuild test.
	const core::vector3d<float> position = active->getAbsolutePosition();
	const float moved = (position - lastCameraPosition).getLength();
	lastCameraPosition = position;
	listsRebuilt = false;
	bool rebuild = moved > kRebuildDistance;
	if (!rebuild)
	{
		const std::int32_t before = framesSinceRebuild++;
		rebuild = before >= gRegisterSceneNodeResetDelay || getVisibilityChanged();
	}
	if (rebuild)
	{
		framesSinceRebuild = 0;
		listsRebuilt = true;
		forgetLists();
		clearChangeFlags();
	}

	// Depth split between the near and the far layer.
	const float nearValue = camera->getNearValue();
	// Without a profile (a far value of 0) the camera keeps its own far value for the near layer.
	const float profileHigh = static_cast<float>(gPerformanceProfile.perfFarHighRes);
	const float high = profileHigh > nearValue ? profileHigh : camera->getFarValue();
	const float far = computeFarDistance();
	// A far layer that ends before the camera's near value would divide by zero or flip the ranges:
	// the near layer then takes the whole depth range.
	const float span = far - nearValue;
	const float split = span > 0.0f ? std::clamp((high - nearValue) / span, 0.0f, 1.0f) : 1.0f;
	depthSplit = split;
	camera->setFarValue(high);

	ISceneNode* ocean = GS3DStuff::GetOceanScene();
	if (lowRes != nullptr && ocean != nullptr)
		ocean->onAnimate(static_cast<std::uint32_t>(getSceneTime()));

	driver->setDepthRange(0.0f, 0.8f);
	Parameters.setAttribute("drawn", 0);
	driver->setOption(kDepthWriteOnTransparent, Parameters.getBool("Allow_ZWrite_On_Transparent"));

	CameraPosition = core::vector3d<float>(0, 0, 0);
	active->onRegisterSceneNode();
	CameraPosition = active->getAbsolutePosition();

	if (listsRebuilt)
		registerSceneNodes(root);
	renderNodeList(ESNRP_CAMERA, CameraList, false, false);

	driver->deleteAllDynamicLights();
	video::CGlobalMaterialParameterManager* globals = driver->getGlobalMaterialParameterManager();
	const bool ambientSettable = globals != nullptr && driver->getSceneAmbientLightId() != video::INVALID_ID;
	if (ambientSettable)
		globals->setParameter(driver->getSceneAmbientLightId(), 0, AmbientLight);
	LightList.clear();
	CLightSceneNode* worldLight = GS3DStuff::GetWorldLight();
	if (useLightings && worldLight != nullptr)
	{
		registerNodeForRendering(worldLight, nullptr, nullptr, ESNRP_LIGHT, nullptr, ISceneNode::kOwnRenderingLayer);
		if (LightList.size() >= 2)
			core::heapsort(LightList.data(), LightList.size(), lightEntryLess);
		if (LightList.size() > driver->getDynamicLightSlots())
			LightList.erase(LightList.begin() + driver->getDynamicLightSlots(), LightList.end());
		renderNodeList(ESNRP_LIGHT, LightList, false, false);
	}
	else if (ambientSettable)
	{
		globals->setParameter(driver->getSceneAmbientLightId(), 0, video::SColorf(1.0f, 1.0f, 1.0f, 1.0f));
	}

	// The sky box leaves the depth range at [0, split]; without one the near layer starts there.
	if (CustomSkyBoxSceneNode* skyBox = GS3DStuff::GetSkyBox())
		static_cast<ISceneNode*>(skyBox)->render(nullptr);
	else
		driver->setDepthRange(0.0f, split);

	if (listsRebuilt && SolidList.size() >= 2)
		core::heapsort(SolidList.data(), SolidList.size(), solidEntryLess);
	renderBatchedList(ESNRP_SOLID, SolidList, false);

	// A far layer that would end where it starts has nothing to draw and no projection.
	if (lowRes != nullptr && far > high)
		drawFarLayer(camera, nearValue, high, far, split);

	driver->setDepthRange(0.0f, split);
	renderNodeList(ESNRP_AFTER_SHADOWS, AfterShadowsList, false, false);

	if (lowRes != nullptr)
	{
		setNearFar(camera, nearValue, high);
		driver->setDepthRange(0.0f, split);
		applyCamera(camera);
		if (drawWaterNear)
			lowRes->drawWater(this);
	}

	if (listsRebuilt && TransparentList.size() >= 2)
		core::heapsort(TransparentList.data(), TransparentList.size(), transparentEntryLess);
	renderBatchedList(ESNRP_TRANSPARENT, TransparentList, false);

	setNearFar(camera, nearValue, high);
	driver->setDepthRange(0.0f, split);
	applyCamera(camera);

	clearDeletionList();
	CurrentRenderPass = ESNRP_NONE;
	driver->setDepthRange(0.0f, split);
}

void CCustomSceneManager::drawFarLayer(ICameraSceneNode* camera, float nearValue, float high, float far, float split)
{
	video::IVideoDriver* driver = VideoDriver;
	const bool changed = getVisibilityChanged();
	const bool hierarchyChanged = getHierarchyChanged();

	setNearFar(camera, high, far);
	driver->setDepthRange(split, 1.0f);
	applyCamera(camera);
	setActiveCamera(camera);
	if (drawWaterFar)
		lowRes->drawWater(this);

	setNearFar(camera, nearValue, high);
	applyCamera(camera);
	driver->setDepthRange(split, 1.0f);
	lowRes->drawLowRes(this);

	// The camera switches above are not changes of the scene.
	clearChangeFlags();
	if (hierarchyChanged)
		notifyHierarchyChanged();
	if (changed)
		notifyVisibilityChanged();
	if (ActiveCamera != nullptr)
		ActiveCamera->onRegisterSceneNode();
}

CLowResSceneManager* CCustomSceneManager::getLowResSceneManager()
{
	if (lowRes == nullptr)
		lowRes = new CLowResSceneManager(VideoDriver, FileSystem, CursorControl, MeshCache, GUIEnvironment);
	return lowRes;
}

void CCustomSceneManager::compileLowRes(ISceneNode* lodScene)
{
	if (lowRes != nullptr)
		return;
	CLowResSceneManager* low = getLowResSceneManager();
	if (lodScene == nullptr)
	{
		os::Printer::log("CCustomSceneManager::compileLowRes: no level-of-detail scene", ELL_WARNING);
		return;
	}
	ISceneNode* lowRoot = low->getRootSceneNode();
	if (!batchedCity)
	{
		// Taken over as in the compiled case, so the caller drops nothing either way.
		lowRoot->addChild(lodScene);
		lodScene->drop();
		return;
	}

	boost::intrusive_ptr<CBatchMesh> mesh(new CBatchMesh());
	auto* grid = new CBatchGridSceneNode<CBatchSceneNode>(core::dimension2d<std::uint32_t>(kLowResGridSize, kLowResGridSize),
														  2, -1, mesh);
	// Origin and extent stay 0: the compile's postCompile lays the grid over the compiled box.
	grid->setAutomaticCulling(EAC_FRUSTUM_BOX);
	lowRoot->addChild(grid);
	grid->drop();

	setCullingEnabled(false);
	lowRoot->addChild(lodScene);
	lodScene->drop(); // the caller's reference; the low-resolution root holds the scene now
	low->compile(lodScene, grid, false, nullptr, nullptr, core::vector3d<float>(0.0f, 0.0f, 0.0f));
	setCullingEnabled(true);
	lodScene->remove();
}

void CCustomSceneManager::addOceanToLowRes(ISceneNode* ocean)
{
	if (lowRes == nullptr || ocean == nullptr)
		return;
	lowRes->getRootSceneNode()->addChild(ocean);
	ISceneNode* mesh = lowRes->getSceneNodeFromUID("ocean_lo-mesh", ocean);
	if (mesh == nullptr)
		return;
	if (mesh->getMaterialCount() > 0)
	{
		const boost::intrusive_ptr<video::CMaterial>& material = mesh->getMaterial(0);
		if (material)
		{
			const video::CMaterialRenderer& renderer = *material->getMaterialRenderer();
			const std::uint8_t technique = material->getTechnique();
			if (technique < renderer.getTechniqueCount() && renderer.getTechnique(technique).passCount > 0)
			{
				video::SRenderPass& pass = renderer.getTechnique(technique).passes[0];
				if (pass.renderState.DepthMask != 0)
				{
					pass.renderState.DepthMask = 0;
					pass.renderStateChanged = 1;
				}
			}
		}
	}
	mesh->setRenderingLayer(kOceanLayer);
	drawWaterFar = false;
}
