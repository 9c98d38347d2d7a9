/*
 * Creates scene nodes with default settings from a type code or a name. Names are looked up in a
 * list filled by the constructor, then both addSceneNode overloads meet in makeNode, whose switch
 * builds the node; cameras go through makeCamera, which can add a controller animator and makes
 * the camera active. A node given a parent ends up owned by that parent, otherwise by the caller.
 * The same list answers the queries about creatable types.
 */
#include "lumora/scene/CDefaultSceneNodeFactory.h"

#include "lumora/scene/CAnimatedMeshSceneNode.h"
#include "lumora/scene/CBillboardSceneNode.h"
#include "lumora/scene/CCameraSceneNode.h"
#include "lumora/scene/CDefaultSceneNodeAnimatorFactory.h"
#include "lumora/scene/CDummyTransformationSceneNode.h"
#include "lumora/scene/CEmptySceneNode.h"
#include "lumora/scene/CLightSceneNode.h"
#include "lumora/scene/CMeshSceneNode.h"
#include "lumora/scene/CParticleSystemSceneNode.h"
#include "lumora/scene/CSceneCollisionManager.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora/scene/CSkyBoxSceneNode.h"
#include "lumora/scene/CTerrainSceneNode.h"
#include "lumora/scene/CTextSceneNode.h"
#include "lumora/scene/GeometryCreator.h"
#include "lumora/scene/IMesh.h"
#include "lumora/scene/ISceneNodeAnimator.h"
#include "lumora/video/EVertexAttribute.h"

namespace lumora
{
namespace scene
{
namespace
{
// Position, TexCoord0, Normal, Color0.
constexpr std::uint32_t kShapeAttributes = 0x60003;
// Position, TexCoord0, Normal: the least a lit, textured height-map terrain is built on.
constexpr std::uint32_t kTerrainAttributes = 0x20003;
// The terrain clamps the level count to what its patch size allows.
constexpr std::int32_t kTerrainMaxLOD = 17;

ISceneNode* makeAnimatedMeshNode() { return new CAnimatedMeshSceneNode(nullptr); }

// Shadow volumes need a mesh to cast from, so the factory never makes one.
ISceneNode* makeParticleSystemNode()
{
	return new CParticleSystemSceneNode(true, -1, core::vector3d<float>(0, 0, 0), core::vector3d<float>(0, 0, 0),
										core::vector3d<float>(1, 1, 1));
}
} // namespace

CDefaultSceneNodeFactory::CDefaultSceneNodeFactory(CSceneManager* manager, gui::ICursorControl* cursorControl,
												   const boost::intrusive_ptr<io::IFileSystem>& fileSystem)
	: Manager(manager), CursorControl(cursorControl), FileSystem(fileSystem)
{
	// The order here sets the indices callers use to enumerate types and has nothing to do with
	// the code values. Being listed does not promise a node: "shadowVolume" has no case in
	// makeNode and gives null.
	SupportedSceneNodeTypes = {{ESNT_CUBE, "cube"},
							   {ESNT_SPHERE, "sphere"},
							   {ESNT_TEXT, "text"},
							   {ESNT_TERRAIN, "terrain"},
							   {ESNT_SKY_BOX, "skyBox"},
							   {ESNT_SHADOW_VOLUME, "shadowVolume"},
							   {ESNT_MESH, "mesh"},
							   {ESNT_LIGHT, "light"},
							   {ESNT_EMPTY, "empty"},
							   {ESNT_DUMMY_TRANSFORMATION, "dummyTransformation"},
							   {ESNT_CAMERA, "camera"},
							   {ESNT_BILLBOARD, "billBoard"},
							   {ESNT_ANIMATED_MESH, "animatedMesh"},
							   {ESNT_PARTICLE_SYSTEM, "particleSystem"},
							   {ESNT_CAMERA_MAYA, "cameraMaya"},
							   {ESNT_CAMERA_FPS, "cameraFPS"}};
}

ISceneNode* CDefaultSceneNodeFactory::addSceneNode(E_SCENE_NODE_TYPE type, ISceneNode* parent)
{
	ISceneNode* node = makeNode(type);
	if (node != nullptr && parent != nullptr)
	{
		// The parent must take its reference before the creation reference is dropped, or the node
		// would be destroyed. The returned pointer is then borrowed from the parent; without a
		// parent the caller owns the node and must drop it.
		parent->addChild(node);
		node->drop();
	}
	return node;
}

ISceneNode* CDefaultSceneNodeFactory::addSceneNode(const char* typeName, ISceneNode* parent)
{
	E_SCENE_NODE_TYPE type = ESNT_UNKNOWN;
	// A null or unlisted name leaves the type at ESNT_UNKNOWN, which is passed on like any other
	// code.
	for (const SSceneNodeTypePair& pair : SupportedSceneNodeTypes)
		if (typeName != nullptr && pair.TypeName == typeName)
		{
			type = pair.Type;
			break;
		}
	return addSceneNode(type, parent);
}

ISceneNode* CDefaultSceneNodeFactory::makeNode(E_SCENE_NODE_TYPE type)
{
	// Without a manager the driver is null, and the cube, sphere, sky box and billboard are made
	// with that null.
	video::IVideoDriver* driver = Manager != nullptr ? Manager->getVideoDriver() : nullptr;
	// Switches on the plain integer because some codes, such as ESNT_CUBE, are constants of this
	// class and not enumerators.
	switch (static_cast<std::uint32_t>(type))
	{
	case ESNT_CUBE:
		return new CMeshSceneNode(createCubeMesh(kShapeAttributes, driver, 1.0f));
	case ESNT_SPHERE:
		return new CMeshSceneNode(createSphereMesh(kShapeAttributes, driver, 5.0f, 16, 16));
	case ESNT_MESH:
		// The node starts without a mesh; the caller has to supply one.
		return new CMeshSceneNode(nullptr);
	case ESNT_ANIMATED_MESH:
		return makeAnimatedMeshNode();
	case ESNT_TEXT:
		return new CTextSceneNode(-1, nullptr, Manager != nullptr ? Manager->getSceneCollisionManager() : nullptr,
								  core::vector3d<float>(0, 0, 0), L"example", video::SColor(0x64FFFFFFu));
	case ESNT_TERRAIN:
		return new CTerrainSceneNode(FileSystem, -1, kTerrainAttributes, kTerrainMaxLOD, ETPS_17);
	case ESNT_SKY_BOX:
		return new CSkyBoxSceneNode(driver, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, -1);
	case ESNT_LIGHT:
		return new CLightSceneNode(true);
	case ESNT_EMPTY:
		return new CEmptySceneNode(-1);
	case ESNT_DUMMY_TRANSFORMATION:
		return new CDummyTransformationSceneNode(-1);
	case ESNT_BILLBOARD:
		// The size 0 by 0 becomes 1 by 1 in the billboard, while its box is worked out from the
		// size given and so has no extent.
		return new CBillboardSceneNode(driver, -1, core::vector3d<float>(0, 0, 0), core::dimension2d<float>(0, 0));
	case ESNT_PARTICLE_SYSTEM:
		return makeParticleSystemNode();
	case ESNT_CAMERA:
		// The controller type is ignored when the first argument is false.
		return makeCamera(false, 0);
	case ESNT_CAMERA_MAYA:
		return makeCamera(true, ESNAT_CAMERA_MAYA);
	case ESNT_CAMERA_FPS:
		return makeCamera(true, ESNAT_CAMERA_FPS);
	default:
		return nullptr;
	}
}

ISceneNode* CDefaultSceneNodeFactory::makeCamera(bool withController, int controllerType)
{
	ISceneNodeAnimator* controller = nullptr;
	if (withController)
	{
		// Made before the camera, so a failure can return null with nothing to release and the
		// active camera unchanged. The target is null because the camera does not exist yet; it is
		// attached below.
		controller = CDefaultSceneNodeAnimatorFactory::makeClassicAnimator(
			static_cast<E_SCENE_NODE_ANIMATOR_TYPE>(controllerType), Manager, CursorControl, nullptr);
		if (controller == nullptr)
			return nullptr;
	}
	auto* camera = new CCameraSceneNode(-1, core::vector3d<float>(0, 0, 0), core::vector3d<float>(0, 0, 100), false);
	if (controller != nullptr)
	{
		camera->addAnimator(controller);
		// The camera holds its own reference after addAnimator, so the creation reference is given
		// up and the controller lives as long as the camera keeps it.
		controller->drop();
	}
	// This runs before addSceneNode attaches the camera to a parent, so even a camera created
	// without one replaces the active camera.
	if (Manager != nullptr)
		Manager->setActiveCamera(camera);
	return camera;
}

E_SCENE_NODE_TYPE CDefaultSceneNodeFactory::getCreateableSceneNodeType(std::uint32_t index) const
{
	return index < SupportedSceneNodeTypes.size() ? SupportedSceneNodeTypes[index].Type : ESNT_UNKNOWN;
}

const char* CDefaultSceneNodeFactory::getCreateableSceneNodeTypeName(std::uint32_t index) const
{
	// The pointer refers to the string inside the list. The list is filled only in the
	// constructor, so the pointer stays valid as long as the factory does.
	return index < SupportedSceneNodeTypes.size() ? SupportedSceneNodeTypes[index].TypeName.c_str() : nullptr;
}

const char* CDefaultSceneNodeFactory::getCreateableSceneNodeTypeName(E_SCENE_NODE_TYPE type) const
{
	// Codes are not indices, so the list is searched; a code that is not listed gives null.
	for (const SSceneNodeTypePair& pair : SupportedSceneNodeTypes)
		if (pair.Type == type)
			return pair.TypeName.c_str();
	return nullptr;
}

} // namespace scene
} // namespace lumora
