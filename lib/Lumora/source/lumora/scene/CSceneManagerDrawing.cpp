// The drawing half of the scene manager: registration into the pass lists, culling, the frame
// sequence and the list walks.
#include "lumora/scene/CSceneManager.h"

#include "lumora/core/heapsort.h"
#include "lumora/scene/CSceneManagerRootNode.h"
#include "lumora/scene/ICameraSceneNode.h"
#include "lumora/scene/IShadowReceiver.h"
#include "lumora/scene/RenderListOrder.h"
#include "lumora/scene/SFrustumBoxIntersector3.h"
#include "lumora/scene/ShadowZoneQuad.h"
#include "lumora/video/CGlobalMaterialParameterManager.h"
#include "lumora/video/IVideoDriver.h"
#include "lumora/video/InvalidId.h"

namespace lumora
{
namespace scene
{
namespace
{
// Driver option: transparent geometry writes depth.
constexpr unsigned int kDepthWriteOnTransparent = 0x80;

// Shared by every manager: the statistics count all registrations between two published frames.
std::uint32_t gRegistrationCalls = 0;
// Counts refused registrations: a bad pass, a null node or a repeated camera. Nodes the walk skips
// because they are out of view never reach registerNodeForRendering and are not counted.
std::uint32_t gRegistrationCulled = 0;

// True when the box can be skipped. The comparison with the frustum's bounding box comes first
// because it is cheap and settles many cases before the plane or intersector tests run.
bool isBoxCulled(const core::aabbox3d<float>& box, std::int32_t type, const SViewVolume& frustum)
{
	switch (type)
	{
	case EAC_BOX:
		return !box.intersectsWithBox(frustum.boundingBox);
	case EAC_FRUSTUM_BOX:
		if (!box.intersectsWithBox(frustum.boundingBox))
			return true;
		// One plane is enough: a box wholly in front of any of them is outside the frustum.
		for (const core::plane3d<float>& plane : frustum.planes)
		{
			if (isBoxInFrontOfPlane(box, plane))
				return true;
		}
		return false;
	case EAC_FRUSTUM_BOX_3:
		return !box.intersectsWithBox(frustum.boundingBox) || !SFrustumBoxIntersector3(frustum).intersects(box);
	// Any other culling type means the node is not culled.
	default:
		return false;
	}
}

// For entries without a layer; the extra value is 0. The two overloads below win over this
// template for solid and transparent entries and pass their layer on.
template <class TEntry>
SRenderedNode renderedNodeOf(const TEntry& entry)
{
	return SRenderedNode{entry.Node, entry.RenderData, 0};
}
SRenderedNode renderedNodeOf(const SSolidEntry& entry)
{
	return SRenderedNode{entry.Node, entry.RenderData, entry.Layer};
}
SRenderedNode renderedNodeOf(const STransparentEntry& entry)
{
	return SRenderedNode{entry.Node, entry.RenderData, entry.Layer};
}

double squaredDistance(const core::vector3d<float>& a, const core::vector3d<float>& b)
{
	// Widened to double before subtracting, so far-off positions lose no further precision in the
	// difference and its square.
	const double dx = static_cast<double>(a.X) - b.X;
	const double dy = static_cast<double>(a.Y) - b.Y;
	const double dz = static_cast<double>(a.Z) - b.Z;
	return dx * dx + dy * dy + dz * dz;
}

template <class TEntry>
bool containsNode(const std::vector<TEntry>& list, const ISceneNode* node)
{
	for (const TEntry& entry : list)
	{
		if (entry.Node == node)
			return true;
	}
	return false;
}
} // namespace

// --- registration --------------------------------------------------------------------------------

bool CSceneManager::registerNodeForRendering(ISceneNode* node, const boost::intrusive_ptr<video::CMaterial>& material,
											 void* renderData, E_SCENE_NODE_RENDER_PASS pass,
											 const core::vector3d<float>* position, std::int32_t layer)
{
	++gRegistrationCalls;
	if (node == nullptr || pass < ESNRP_CAMERA || pass > ESNRP_TRANSPARENT)
	{
		++gRegistrationCulled;
		return false;
	}
	// Resolved here, so the entry keeps the layer the node had when it was registered.
	const std::int32_t resolvedLayer = layer == ISceneNode::kOwnRenderingLayer ? node->getRenderingLayer() : layer;
	// With the automatic pass the material decides; without a material the node counts as solid.
	const bool transparent = pass == ESNRP_TRANSPARENT ||
							 (pass == ESNRP_AUTOMATIC && material && isTransparent(*material));
	switch (pass)
	{
	case ESNRP_CAMERA:
		// setupCamera registers the active camera ahead of the tree walk, which may then reach the
		// same camera again. The second entry is refused, so it is not rendered twice.
		if (containsNode(CameraList, node))
		{
			++gRegistrationCulled;
			return false;
		}
		CameraList.push_back(SNodeEntry{node, renderData});
		return true;
	case ESNRP_LIGHT:
	{
		// The key is the squared distance less half the squared length of the box's extent, so a
		// larger light sorts as if nearer. At distance 10, an extent of (2, 2, 2) gives 100 - 6 =
		// 94 and one of (4, 4, 4) gives 100 - 24 = 76.
		const double halfDiagonal = 0.5 * static_cast<double>(node->getBoundingBox().getExtent().getLengthSQ());
		LightList.push_back(SLightEntry{node, renderData, squaredDistance(node->getAbsolutePosition(), CameraPosition) - halfDiagonal});
		return true;
	}
	case ESNRP_SKY_BOX:
		SkyBoxList.push_back(SNodeEntry{node, renderData});
		return true;
	case ESNRP_SHADOW_VOLUME:
		ShadowVolumeList.push_back(SRenderDataSortNodeEntry{node, renderData});
		return true;
	case ESNRP_AFTER_SHADOWS:
		AfterShadowsList.push_back(SRenderDataSortNodeEntry{node, renderData});
		return true;
	case ESNRP_SHADOW_CASTER:
		ShadowCasterList.push_back(SNodeEntry{node, renderData});
		return true;
	default:
		break;
	}
	// While compiling, blended nodes join the solid list too, so the camera's distance does not
	// decide the order in which they are baked.
	if (!transparent || CompileMode)
	{
		SolidList.push_back(SSolidEntry{node, renderData, material, resolvedLayer});
		return true;
	}
	const core::vector3d<float> place = position != nullptr ? *position : node->getAbsolutePosition();
	// The node's camera offset is added to the squared distance, not to the distance: a node 5
	// units away with an offset of 10 gets 25 + 10 = 35.
	const float distance = (place - CameraPosition).getLengthSQ() + node->getCameraOffset();
	TransparentList.push_back(STransparentEntry{node, renderData, material, resolvedLayer, distance});
	return true;
}

void CSceneManager::walkRegistration(ISceneNode* start, bool cull)
{
	if (start == nullptr)
		start = Root;
	ISceneNode* node = start;
	while (node != nullptr)
	{
		// The order of the tests matters: onRegisterSceneNode runs only for a visible node that
		// passed culling. A culled parent hides its children even when their own boxes are in
		// view.
		const bool descend = node->isVisible() && !(cull && isCulled(node)) && node->onRegisterSceneNode();
		if (descend && !node->getChildren().empty())
		{
			node = node->getChildren().front();
			continue;
		}
		// Climb to the first ancestor (below the start) with a following sibling.
		while (node != start && node->getNextSibling() == nullptr)
			node = node->getParent();
		// Back at the start the walk ends, before its siblings are looked at. For a start S with
		// children A and B, where A has a child A1, the order is S, A, A1, B.
		if (node == start)
			return;
		node = node->getNextSibling();
	}
}

void CSceneManager::registerSceneNodes(ISceneNode* start)
{
	walkRegistration(start, true);
}

void CSceneManager::registerSceneNodes(const std::vector<ISceneNode*>& starts)
{
	// Each start is walked on its own: a node that lies under two of them is registered twice, and
	// a null entry walks the whole tree.
	for (ISceneNode* start : starts)
		registerSceneNodes(start);
}

void CSceneManager::registerSceneNodesCompile(ISceneNode* start)
{
	walkRegistration(start, false);
}

void CSceneManager::registerSceneNodesCompile(const std::vector<ISceneNode*>& starts)
{
	for (ISceneNode* start : starts)
		registerSceneNodesCompile(start);
}

// --- culling -----------------------------------------------------------------------------------

bool CSceneManager::isCulled(const ISceneNode* node) const
{
	if (!CullingEnabled || ActiveCamera == nullptr)
		return false;
	return isBoxCulled(node->getTransformedBoundingBox(), node->getAutomaticCulling(), ActiveCamera->getViewFrustum());
}

bool CSceneManager::isCulled(const core::aabbox3d<float>& box, std::int32_t type) const
{
	// Unlike the node test, this one does not look at CullingEnabled.
	if (ActiveCamera == nullptr)
		return false;
	return isBoxCulled(box, type, ActiveCamera->getViewFrustum());
}

// --- the frame ---------------------------------------------------------------------------------

template <class TRegister>
void CSceneManager::drawFrame(video::IVideoDriver* driver, TRegister registerRoots)
{
	// The order is fixed by what each step needs. drawInit sets the driver that
	// drawShadowReceivers uses, setupCamera sets the position from which light and transparent
	// keys are measured, and the lists must be filled before they are drawn.
	drawInit(driver);
	setupCamera();
	registerRoots();
	drawShadowReceivers();
	renderLists(driver);
	CurrentRenderPass = ESNRP_NONE;
	// Published once the frame is drawn, then reset. Registrations made by a compile since the
	// last frame are included, because compiling does not reset the counters.
	Parameters.setAttribute("calls", static_cast<std::int32_t>(gRegistrationCalls));
	Parameters.setAttribute("culled", static_cast<std::int32_t>(gRegistrationCulled));
	gRegistrationCalls = 0;
	gRegistrationCulled = 0;
}

void CSceneManager::drawAll(const std::vector<ISceneNode*>& roots)
{
	drawFrame(VideoDriver, [&] { registerSceneNodes(roots); });
}

void CSceneManager::drawAll(ISceneNode* root)
{
	drawFrame(DrawingDriver, [&] { registerSceneNodes(root); });
}

void CSceneManager::drawInit(video::IVideoDriver* driver)
{
	// The manager holds one reference on its video driver. Passing the current one changes no
	// counts, and a new one is grabbed before the old one is dropped.
	if (driver != VideoDriver)
	{
		if (driver != nullptr)
			driver->grab();
		if (VideoDriver != nullptr)
			VideoDriver->drop();
		VideoDriver = driver;
	}
	Parameters.setAttribute("drawn", 0);
	if (driver != nullptr)
		driver->setOption(kDepthWriteOnTransparent, Parameters.getBool("Allow_ZWrite_On_Transparent"));
}

void CSceneManager::setupCamera()
{
	// Without an active camera, distances are measured from the origin.
	CameraPosition = core::vector3d<float>(0, 0, 0);
	if (ActiveCamera == nullptr)
		return;
	ActiveCamera->onRegisterSceneNode();
	CameraPosition = ActiveCamera->getAbsolutePosition();
}

template <class TEntry>
void CSceneManager::renderNodeList(E_SCENE_NODE_RENDER_PASS pass, std::vector<TEntry>& list, bool clear, bool cull)
{
	CurrentRenderPass = pass;
	// The marker lets the loop read list[i + 1] for the last entry too. With entries A and B,
	// count is 2: B is next while A is drawn, and the empty marker is next while B is drawn.
	list.push_back(TEntry{}); // the end marker
	const std::size_t count = list.size() - 1;
	CurrentRenderedNode = NextRenderedNode;
	NextRenderedNode = renderedNodeOf(list[0]);
	for (std::size_t i = 0; i < count; ++i)
	{
		CurrentRenderedNode = NextRenderedNode;
		// Moved on before the culling test, so the next entry is simply the following one in the
		// list, even if it will be culled itself.
		NextRenderedNode = renderedNodeOf(list[i + 1]);
		if (cull && isCulled(CurrentRenderedNode.Node))
			continue;
		CurrentRenderedNode.Node->render(CurrentRenderedNode.RenderData);
	}
	CurrentRenderedNode = NextRenderedNode;
	NextRenderedNode = SRenderedNode();
	if (clear)
		list.clear();
	else
		list.pop_back();
}

ISceneNode* CSceneManager::getCurrentRenderedNode(void** renderData, std::int32_t* extra) const
{
	if (renderData != nullptr)
		*renderData = CurrentRenderedNode.RenderData;
	if (extra != nullptr)
		*extra = CurrentRenderedNode.Extra;
	return CurrentRenderedNode.Node;
}

ISceneNode* CSceneManager::getNextRenderedNode(void** renderData, std::int32_t* extra) const
{
	if (renderData != nullptr)
		*renderData = NextRenderedNode.RenderData;
	if (extra != nullptr)
		*extra = NextRenderedNode.Extra;
	return NextRenderedNode.Node;
}

// The template is defined in this source file, so these instantiations let other source files that
// see only the declaration link against it. A new entry type used elsewhere needs its own line.
template void CSceneManager::renderNodeList(E_SCENE_NODE_RENDER_PASS, std::vector<SNodeEntry>&, bool, bool);
template void CSceneManager::renderNodeList(E_SCENE_NODE_RENDER_PASS, std::vector<SLightEntry>&, bool, bool);
template void CSceneManager::renderNodeList(E_SCENE_NODE_RENDER_PASS, std::vector<SSolidEntry>&, bool, bool);
template void CSceneManager::renderNodeList(E_SCENE_NODE_RENDER_PASS, std::vector<SRenderDataSortNodeEntry>&, bool,
											 bool);
template void CSceneManager::renderNodeList(E_SCENE_NODE_RENDER_PASS, std::vector<STransparentEntry>&, bool, bool);

void CSceneManager::renderLists(video::IVideoDriver* driver)
{
	renderNodeList(ESNRP_CAMERA, CameraList, true, false);

	if (driver != nullptr)
	{
		driver->deleteAllDynamicLights();
		video::CGlobalMaterialParameterManager* globals = driver->getGlobalMaterialParameterManager();
		if (globals != nullptr && driver->getSceneAmbientLightId() != video::INVALID_ID)
			globals->setParameter(driver->getSceneAmbientLightId(), 0, AmbientLight);
	}
	// Sorting has to come before the cut below, which drops entries from the end: with 8 slots and
	// 11 lights, entries 8 to 10 go.
	core::heapsort(LightList.data(), LightList.size(), lightEntryLess);
	// The nearest and largest lights are kept; the rest would be ignored by the driver anyway.
	if (driver != nullptr && LightList.size() > driver->getDynamicLightSlots())
		LightList.erase(LightList.begin() + driver->getDynamicLightSlots(), LightList.end());
	renderNodeList(ESNRP_LIGHT, LightList, true, false);

	renderNodeList(ESNRP_SKY_BOX, SkyBoxList, true, false);

	core::heapsort(SolidList.data(), SolidList.size(), solidEntryLess);
	renderNodeList(ESNRP_SOLID, SolidList, true, false);

	core::heapsort(ShadowVolumeList.data(), ShadowVolumeList.size());
	// Read before the list is drawn, since renderNodeList empties it.
	const bool shadowVolumes = !ShadowVolumeList.empty();
	renderNodeList(ESNRP_SHADOW_VOLUME, ShadowVolumeList, true, false);
	if (shadowVolumes)
		drawShadowZone(driver, ShadowColors);

	core::heapsort(AfterShadowsList.data(), AfterShadowsList.size());
	renderNodeList(ESNRP_AFTER_SHADOWS, AfterShadowsList, true, false);

	core::heapsort(TransparentList.data(), TransparentList.size(), transparentEntryLess);
	renderNodeList(ESNRP_TRANSPARENT, TransparentList, true, false);

	// Comes last, so a node queued by a render call stays under its parent until every list has
	// been drawn.
	clearDeletionList();
}

void CSceneManager::drawShadowReceivers()
{
	if (ShadowReceivers.empty())
	{
		ShadowCasterList.clear();
		return;
	}
	// With receivers but no casters, the receivers are not touched at all: neither begin nor a
	// clear is run for them.
	if (ShadowCasterList.empty())
		return;

	// setActiveCamera releases the camera it replaces, so an extra reference keeps this one alive
	// until it is made active again below.
	ICameraSceneNode* previousCamera = ActiveCamera;
	if (previousCamera != nullptr)
		previousCamera->grab();
	video::IVideoDriver* driver = VideoDriver;
	const video::SColor previousClearColor = driver != nullptr ? driver->getClearColor() : video::SColor();

	for (std::size_t r = 0; r < ShadowReceivers.size(); ++r)
	{
		IShadowReceiver* receiver = ShadowReceivers[r];
		if (driver != nullptr)
			driver->setClearColor(receiver->ClearColor);
		// The receiver's camera becomes the active one, so the casters are culled against its
		// frustum and not the viewer's.
		setActiveCamera(receiver->Camera);
		receiver->begin(driver);
		const std::uint32_t views = receiver->getViewCount();
		for (std::uint32_t v = 0; v < views; ++v)
		{
			receiver->selectView(v);
			if (ICameraSceneNode* camera = receiver->Camera)
			{
				camera->updateAbsolutePosition(false);
				camera->recalculateMatrices();
				// The receiver sees the casters mirrored along x.
				core::CMatrix4<float> projection = camera->getProjectionMatrix();
				for (unsigned int i : {0u, 4u, 8u, 12u})
					projection[i] = -projection[i];
				camera->setProjectionMatrix(projection, camera->isOrthographic());
				camera->render(nullptr);
			}
			receiver->beginView(driver);
			if (driver != nullptr)
				driver->clearBuffers(video::ECB_COLOR | video::ECB_DEPTH);
			// The casters are needed again for each view, so only the last view of the last
			// receiver empties the list. With receivers of 2 and 1 views, that is the third
			// drawing.
			const bool last = r + 1 == ShadowReceivers.size() && v + 1 == views;
			renderNodeList(ESNRP_SHADOW_CASTER, ShadowCasterList, last, true);
			receiver->endView(driver);
		}
	}
	// Receivers without views leave the casters listed: they must not pile up into the next frame.
	ShadowCasterList.clear();

	if (driver != nullptr)
		driver->setClearColor(previousClearColor);
	setActiveCamera(previousCamera);
	if (previousCamera != nullptr)
		previousCamera->drop();
}

} // namespace scene
} // namespace lumora
