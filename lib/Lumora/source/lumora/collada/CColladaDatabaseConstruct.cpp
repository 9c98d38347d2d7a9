// The scene construction of the collada database: every object through the factory.
#include <cstring>

#include "lumora/IDevice.h"
#include "lumora/collada/CAutoUnloadSuspension.h"
#include "lumora/collada/CColladaDatabase.h"
#include "lumora/collada/CParticleSystemSceneNode.h"
#include "lumora/collada/CFolderArchiveScope.h"
#include "lumora/collada/CCameraSceneNode.h"
#include "lumora/collada/CCoronasSceneNode.h"
#include "lumora/collada/CLightSceneNode.h"
#include "lumora/collada/CMorphingMesh.h"
#include "lumora/collada/CSkinnedMesh.h"
#include "lumora/collada/CResFactory.h"
#include "lumora/collada/IMesh.h"
#include "lumora/collada/CResFile.h"
#include "lumora/collada/CRootSceneNode.h"
#include "lumora/collada/RecordLookup.h"
#include "lumora/collada/SColladaResources.h"
#include "lumora/video/CMaterialVertexAttributeMap.h"
#include "lumora/os/Printer.h"
#include "lumora/scene/ECullingTypes.h"
#include "lumora/collada/SColladaGeometry.h"
#include "lumora/collada/CAnimationTrackEx.h"
#include "lumora/collada/CColladaSceneNodeAnimator.h"
#include "lumora/scene/ISceneNodeAnimator.h"
#include "resFile.h"

namespace lumora
{
namespace collada
{
namespace
{
// Deeper node trees are taken as damaged (a child table pointing back up).
constexpr int kMaxConstructDepth = 256;
// The image kind that makes constructAnimator build an animator even for a file without
// animations.
constexpr std::int32_t kAnimatedImage = 1;
constexpr std::int32_t kSkinController = 0;
constexpr std::int32_t kMorphControllerType = 1;
constexpr std::int32_t kGravityForce = 0;
constexpr std::int32_t kWindForce = 1;
constexpr std::int32_t kDeflectorForce = 2;
// The two mesh types for which constructInstance makes a skin node; a controller mesh of another
// type, such as a morph, gets a plain mesh node.
constexpr std::uint32_t kSkinnedMesh = 2;
constexpr std::uint32_t kModularSkinnedMesh = 3;

//! Runs build on a temporary handle of the file loaded by name (the default factory when none is
//! given), with auto-unload suspended so the container stays registered for what was built.
template <class TResult, class TBuild>
TResult withLoadedFile(const char* fileName, CColladaFactory* factory, TBuild build)
{
	// A missing file manager and a failed load both end in null, before build is run.
	CResFile* file = CResFileManager::Inst != nullptr ? CResFileManager::Inst->load(fileName, false) : nullptr;
	if (file == nullptr)
		return nullptr;
	// Declared before the database, so it is destroyed after it: the temporary handle goes away
	// while auto-unload is still suspended. Swapping the two lines would lose that.
	const CAutoUnloadSuspension suspension;
	CColladaDatabase database(file, factory != nullptr ? factory : &CColladaDatabase::DefaultFactory);
	return build(database);
}

//! The node of a controller or modular-skin instance, on the instance's layer and culled against
//! the frustum's box and planes.
scene::ISceneNode* placedDeforming(scene::ISceneNode* node, std::int32_t renderingLayer)
{
	// A null node passes straight through, so callers can hand over a factory result without
	// testing it.
	if (node != nullptr)
	{
		node->setRenderingLayer(renderingLayer);
		node->setAutomaticCulling(scene::EAC_FRUSTUM_BOX);
	}
	return node;
}

// Hands a newly made child to its parent. The reference the caller got on creation is dropped
// after addChild, which leaves the parent as the holder; dropping first could destroy the child
// before it is attached. A null child, the result of a failed construction, is ignored.
void addAndDrop(scene::ISceneNode& parent, scene::ISceneNode* child)
{
	if (child == nullptr)
		return;
	parent.addChild(child);
	child->drop();
}
} // namespace

// Builds the root, fills it from the visual scene instances of the file, and finishes it with
// onPostLoad and resolveURLs. The caller receives the root with its creation reference. An
// instance whose scene is not found is skipped, so the root may come back without children.
CRootSceneNode* CColladaDatabase::constructScene(video::IVideoDriver* driver)
{
	SCollada* root = getRoot();
	if (root == nullptr || Factory == nullptr)
		return nullptr;
	CRootSceneNode* scene = Factory->createScene(*this);
	if (scene == nullptr)
		return nullptr;
	SInstanceEntry* entries = res::File::table(root->SceneInstances);
	for (std::int32_t i = 0; entries != nullptr && i < root->SceneInstances.Count; ++i)
	{
		if (entries[i].Kind != EIK_VISUAL_SCENE)
			continue;
		// The entry holds an untyped reference, and Kind says which record it leads to; the kind
		// test above has to come before this cast.
		const SInstanceUrl* instance = res::File::record(res::Ptr32<const SInstanceUrl>{entries[i].Instance.Value});
		SVisualScene* visual = instance != nullptr ? getVisualScene(urlId(instance->Url)) : nullptr;
		// Several visual scenes are all built into the same root. Each call also renames it, so
		// the name of the last one stays.
		if (visual != nullptr)
			constructVisualScene(driver, visual, scene);
	}
	// Both calls wait until the whole tree is built, so that they see the nodes, cameras, lights
	// and skins registered on the way.
	scene->onPostLoad();
	scene->resolveURLs();
	return scene;
}

CRootSceneNode* CColladaDatabase::constructScene(video::IVideoDriver* driver, bool withAnimator)
{
	CRootSceneNode* scene = constructScene(driver);
	if (scene == nullptr || !withAnimator)
		return scene;
	// A file with nothing to animate gives no animator, and the scene is then returned without one
	// rather than treated as failed.
	if (scene::ISceneNodeAnimator* animator = constructAnimator())
	{
		scene->addAnimator(animator);
		animator->drop();
	}
	return scene;
}

// The short form asks for the animator too; use the overload with the flag to leave it out.
CRootSceneNode* CColladaDatabase::constructScene(video::IVideoDriver* driver, const char* fileName,
												 CColladaFactory* factory)
{
	return constructScene(driver, fileName, true, factory);
}

CRootSceneNode* CColladaDatabase::constructScene(video::IVideoDriver* driver, const char* fileName, bool withAnimator,
												 CColladaFactory* factory)
{
	// The scene is built by the temporary database, not by this object, so this object's File and
	// Factory play no part. A null factory means the default one.
	return withLoadedFile<CRootSceneNode*>(fileName, factory, [&](CColladaDatabase& database) {
		return database.constructScene(driver, withAnimator);
	});
}

CRootSceneNode* CColladaDatabase::constructVisualScene(video::IVideoDriver* driver, SVisualScene* scene,
													   CRootSceneNode* root)
{
	if (scene == nullptr || Factory == nullptr)
		return nullptr;
	// Without a root the method makes its own, which then belongs to the caller. In that case
	// neither onPostLoad nor resolveURLs is run here; constructScene runs them itself after its
	// last visual scene.
	if (root == nullptr)
		root = Factory->createScene(*this);
	if (root == nullptr)
		return nullptr;
	const char* name = res::File::string(scene->Name);
	root->setName(name != nullptr ? name : "");
	SNode* nodes = res::File::table(scene->Nodes);
	for (std::int32_t i = 0; nodes != nullptr && i < scene->Nodes.Count; ++i)
		addAndDrop(*root, constructNode(driver, &nodes[i], root, 0));
	return root;
}

scene::ISceneNode* CColladaDatabase::constructNode(video::IVideoDriver* driver, SNode* node, CRootSceneNode* root)
{
	return constructNode(driver, node, root, 0);
}

// Builds a node, its instances and then its child nodes by recursion. The root is passed down
// unchanged because cameras, lights, skins and morphs register with it from whatever depth they
// are found at. The returned node carries its creation reference, which addAndDrop releases once
// it has a parent.
scene::ISceneNode* CColladaDatabase::constructNode(video::IVideoDriver* driver, SNode* node, CRootSceneNode* root,
												   int depth)
{
	if (node == nullptr || Factory == nullptr)
		return nullptr;
	// The top node has depth 0, so depths 0 to 255 are built and a node at 256 is refused. Only
	// that branch ends: the null is ignored by addAndDrop, and siblings higher up are still built.
	if (depth >= kMaxConstructDepth)
	{
		os::Printer::log("Collada node tree too deep; the rest is not built", ELL_ERROR);
		return nullptr;
	}
	// The presence of a billboard record alone decides which factory call makes the node; name,
	// transform and children are handled alike afterwards.
	scene::ISceneNode* built = res::File::record(node->Billboard) != nullptr ? Factory->createBillboard(*this, node)
																			  : Factory->createNode(*this, node);
	if (built == nullptr)
		return nullptr;
	// Instances are attached before the child nodes, so they come first among the children of the
	// built node.
	constructInstances(driver, *node, *built, root);
	const char* name = res::File::string(node->Name);
	built->setName(name != nullptr ? name : "");
	built->setPosition(core::vector3d<float>(node->Position[0], node->Position[1], node->Position[2]));
	built->setRotation(core::quaternion(node->Rotation[0], node->Rotation[1], node->Rotation[2], node->Rotation[3]));
	built->setScale(core::vector3d<float>(node->Scale[0], node->Scale[1], node->Scale[2]));
	built->setVisible(node->Visible != 0);
	SNode* children = res::File::table(node->Children);
	for (std::int32_t i = 0; children != nullptr && i < node->Children.Count; ++i)
		addAndDrop(*built, constructNode(driver, &children[i], root, depth + 1));
	return built;
}

void CColladaDatabase::constructInstances(video::IVideoDriver* driver, SNode& node, scene::ISceneNode& target,
										  CRootSceneNode* root)
{
	SInstanceEntry* entries = res::File::table(node.Instances);
	// The root test here is what lets constructInstance use the file's tables without testing them
	// again. Instances that cannot be built give null and are skipped by addAndDrop.
	for (std::int32_t i = 0; getRoot() != nullptr && entries != nullptr && i < node.Instances.Count; ++i)
		addAndDrop(target, constructInstance(driver, entries[i], node, root));
}

// Turns one instance entry into a scene node, by Kind. It relies on its callers for a valid file
// root and Factory: constructInstances tests the first and constructNode the second. Null means
// nothing is attached for the entry, which is also the answer to an unknown kind.
scene::ISceneNode* CColladaDatabase::constructInstance(video::IVideoDriver* driver, const SInstanceEntry& entry,
													   SNode& node, CRootSceneNode* root)
{
	SCollada* file = getRoot();
	const void* user = res::File::record(node.UserProperty);
	switch (entry.Kind)
	{
	case EIK_CAMERA:
	case EIK_LIGHT:
	{
		// Camera and light instances share this record, which holds just the address of the
		// target, so one read serves both kinds.
		const SInstanceUrl* instance = res::File::record(res::Ptr32<const SInstanceUrl>{entry.Instance.Value});
		if (instance == nullptr)
			return nullptr;
		if (entry.Kind == EIK_CAMERA)
		{
			SCamera* camera = findRecordById(file->Cameras, urlId(instance->Url));
			scene::ISceneNode* made = camera != nullptr ? Factory->createCameraNode(*this, camera) : nullptr;
			// A game factory's camera of another class is not bound to a target.
			if (auto* collada = dynamic_cast<CCameraSceneNode*>(made); collada != nullptr && root != nullptr)
				root->addCamera(collada);
			return made;
		}
		// The light is looked up by id in this file and registered with the root, but it is still
		// returned as a node to be attached under its parent. Without a root it is just returned.
		SLight* light = findRecordById(file->Lights, urlId(instance->Url));
		CLightSceneNode* made = light != nullptr ? Factory->createLight(*this, light) : nullptr;
		if (made != nullptr && root != nullptr)
			root->addLight(made);
		return made;
	}
	case EIK_GEOMETRY:
	{
		auto* instance = res::File::record(res::Ptr32<SInstanceGeometry>{entry.Instance.Value});
		// A null instance gives a null mesh and so a null node, which is why the layer can be read
		// below after testing the node alone.
		const boost::intrusive_ptr<IMesh> mesh = instance != nullptr ? constructGeometry(driver, instance, root) : nullptr;
		scene::ISceneNode* made = mesh ? Factory->createMeshNode(*this, mesh, user) : nullptr;
		if (made != nullptr)
			made->setRenderingLayer(instance->RenderingLayer);
		return made;
	}
	case EIK_CONTROLLER:
	{
		auto* instance = res::File::record(res::Ptr32<SInstanceController>{entry.Instance.Value});
		// The last argument is handed on to the mesh's init. A null instance gives a null mesh, so
		// the return below also guards the later read of the rendering layer.
		const boost::intrusive_ptr<IMesh> mesh = instance != nullptr ? constructController(driver, instance, root, true) : nullptr;
		if (!mesh)
			return nullptr;
		const bool skinned = mesh->getType() == kSkinnedMesh || mesh->getType() == kModularSkinnedMesh;
		return placedDeforming(skinned ? Factory->createSkinNode(*this, mesh, user) : Factory->createMeshNode(*this, mesh, user),
							   instance->RenderingLayer);
	}
	case EIK_MODULAR_SKIN:
	{
		auto* instance = res::File::record(res::Ptr32<SInstanceModularSkin>{entry.Instance.Value});
		if (instance == nullptr)
			return nullptr;
		// A modular skin comes directly from the factory, without the material binding and init
		// that constructController does for other controllers.
		const boost::intrusive_ptr<IMesh> mesh = Factory->createModularSkin(*this, instance, root);
		return placedDeforming(mesh ? Factory->createModularSkinNode(*this, mesh, user) : nullptr, instance->RenderingLayer);
	}
	case EIK_EMITTER:
	{
		auto* instance = res::File::record(res::Ptr32<SInstanceEmitter>{entry.Instance.Value});
		scene::ISceneNode* made = instance != nullptr ? constructEmitter(instance, driver, root) : nullptr;
		// constructEmitter sets the layer itself for a particle system, ahead of its init. Setting
		// it here too covers an emitter node of another class, which constructEmitter returns
		// early.
		if (made != nullptr)
			made->setRenderingLayer(instance->RenderingLayer);
		return made;
	}
	case EIK_CORONAS:
	{
		auto* instance = res::File::record(res::Ptr32<SInstanceCoronas>{entry.Instance.Value});
		return instance != nullptr ? constructCoronas(instance, driver, root) : nullptr;
	}
	case EIK_FORCE:
	{
		const SInstanceUrl* instance = res::File::record(res::Ptr32<const SInstanceUrl>{entry.Instance.Value});
		return instance != nullptr ? constructForce(urlId(instance->Url), root) : nullptr;
	}
	default:
		return nullptr;
	}
}

boost::intrusive_ptr<IMesh> CColladaDatabase::constructController(video::IVideoDriver* driver, const char* id,
																  CRootSceneNode* root)
{
	SController* controller = getController(id);
	if (controller == nullptr)
		return nullptr;
	// The controller kind selects the builder, and a kind that is neither morph nor skin gives
	// null. The mesh returned has no materials bound by this overload; the one taking an instance
	// adds them.
	if (controller->Kind == kMorphControllerType)
		return constructMorph(driver, controller, root);
	return controller->Kind == kSkinController ? constructSkin(driver, controller, root) : nullptr;
}

boost::intrusive_ptr<IMesh> CColladaDatabase::constructController(video::IVideoDriver* driver,
																  SInstanceController* instance, CRootSceneNode* root,
																  bool flag)
{
	if (instance == nullptr || Factory == nullptr)
		return nullptr;
	boost::intrusive_ptr<IMesh> mesh = constructController(driver, urlId(instance->Url), root);
	if (!mesh)
		return nullptr;
	// The order is materials, init, maps. Maps are left out in this pass because init may change
	// which materials the mesh holds, and a map made earlier could describe a material that is
	// gone.
	bindMaterials(driver, instance->Materials, *mesh, root, false);
	mesh->init(driver, flag);
	// The maps follow the materials the mesh keeps after its init.
	SInstanceMaterial* table = res::File::table(instance->Materials);
	for (std::int32_t j = 0; table != nullptr && j < instance->Materials.Count; ++j)
	{
		const auto buffer = static_cast<std::uint32_t>(j);
		// The material is read back from the mesh instead of being built again, and is set once
		// more together with its map. A buffer left without a material gets a null map. The
		// position in the instance table serves as the buffer index.
		const boost::intrusive_ptr<video::CMaterial> material = mesh->getMaterial(buffer);
		mesh->setMaterial(buffer, material,
						  material ? Factory->createMaterialVertexAttributeMap(*this, &table[j], *mesh, material, buffer, false)
								   : nullptr);
	}
	return mesh;
}

boost::intrusive_ptr<IMesh> CColladaDatabase::constructSkin(video::IVideoDriver* driver, SController* controller,
															CRootSceneNode* root)
{
	boost::intrusive_ptr<IMesh> mesh =
		Factory != nullptr && controller != nullptr ? Factory->createSkin(*this, driver, controller, root) : nullptr;
	// The cast also accepts a null mesh and then yields null. A factory mesh of another class is
	// returned all the same, but is not attached to the root.
	if (auto* skin = dynamic_cast<CSkinnedMesh*>(mesh.get()); skin != nullptr && root != nullptr)
		root->attachSkin(skin);
	return mesh;
}

boost::intrusive_ptr<IMesh> CColladaDatabase::constructMorph(video::IVideoDriver* driver, SController* controller,
															 CRootSceneNode* root)
{
	boost::intrusive_ptr<IMesh> mesh =
		Factory != nullptr && controller != nullptr ? Factory->createMorph(*this, driver, controller, root) : nullptr;
	// As with skins, a mesh that is not a CMorphingMesh is returned without being registered.
	if (auto* morph = dynamic_cast<CMorphingMesh*>(mesh.get()); morph != nullptr && root != nullptr)
		root->addMorphingMesh(morph);
	return mesh;
}

scene::ISceneNode* CColladaDatabase::constructCoronas(SInstanceCoronas* instance, video::IVideoDriver* driver,
													  CRootSceneNode* root)
{
	SCollada* file = getRoot();
	SCoronas* coronas = file != nullptr && instance != nullptr ? findRecordById(file->Coronas, urlId(instance->Url)) : nullptr;
	scene::ISceneNode* made = coronas != nullptr ? Factory->createCoronas(*this, driver, coronas, root) : nullptr;
	// Materials are set just on a CCoronasSceneNode; another class made by the factory is returned
	// as it is. When the node is null the cast gives null, and the instance is not read again.
	auto* glow = dynamic_cast<CCoronasSceneNode*>(made);
	SInstanceMaterial* materials = glow != nullptr ? res::File::table(instance->Materials) : nullptr;
	// setMaterial is called for each table entry in order, with null where the material cannot be
	// built. The emitter loop below differs: it leaves such entries out.
	for (std::int32_t j = 0; materials != nullptr && j < instance->Materials.Count; ++j)
		glow->setMaterial(constructInstanceMaterial(driver, materials[j], root));
	return made;
}

scene::ISceneNode* CColladaDatabase::constructEmitter(SInstanceEmitter* instance, video::IVideoDriver* driver,
													  CRootSceneNode* root)
{
	SCollada* file = getRoot();
	SEmitter* emitter = file != nullptr && instance != nullptr ? findRecordById(file->Emitters, urlId(instance->Url)) : nullptr;
	scene::ISceneNode* made =
		emitter != nullptr ? Factory->createParticleSystem(*this, driver, emitter, &instance->BoundNames, root) : nullptr;
	// The type code is compared before the static cast, so the cast is made just for a node that
	// reports itself as a particle system.
	auto* particles = made != nullptr && made->getType() == CParticleSystemSceneNode::TypeCode
						  ? static_cast<CParticleSystemSceneNode*>(made)
						  : nullptr;
	if (particles == nullptr)
		return made;
	SInstanceMaterial* materials = res::File::table(instance->Materials);
	// Materials that cannot be built are skipped, so those after them move up: if the second of
	// three fails, the third is added second.
	for (std::int32_t j = 0; materials != nullptr && j < instance->Materials.Count; ++j)
		if (boost::intrusive_ptr<video::CMaterial> material = constructInstanceMaterial(driver, materials[j], root))
			particles->addMaterial(material);
	particles->setRenderingLayer(instance->RenderingLayer);
	// Comes last, after the materials and the layer are in place, so that init finds the particle
	// system complete.
	particles->init();
	return made;
}

scene::ISceneNode* CColladaDatabase::constructForce(const char* id, CRootSceneNode*)
{
	SCollada* file = getRoot();
	SForce* force = file != nullptr ? findRecordById(file->Forces, id) : nullptr;
	if (force == nullptr)
		return nullptr;
	// One factory call per force kind; an unknown kind gives null and the instance is left out.
	// The root is accepted for a uniform signature and not used.
	switch (force->Kind)
	{
	case kGravityForce:
		return Factory->createParticleSystemGravityForce(*this, force);
	case kWindForce:
		return Factory->createParticleSystemWindForce(*this, force);
	case kDeflectorForce:
		return Factory->createParticleSystemDeflectorForce(*this, force);
	default:
		return nullptr;
	}
}

// Wraps a single node and its subtree in a root of its own, which the caller receives. If the node
// cannot be built, the root is still returned, without a child. onPostLoad is run here, but
// resolveURLs is not.
CRootSceneNode* CColladaDatabase::constructNode(video::IVideoDriver* driver, SNode* node)
{
	if (node == nullptr || Factory == nullptr)
		return nullptr;
	CRootSceneNode* root = Factory->createScene(*this);
	if (root == nullptr)
		return nullptr;
	addAndDrop(*root, constructNode(driver, node, root, 0));
	root->onPostLoad();
	return root;
}

CRootSceneNode* CColladaDatabase::constructNode(video::IVideoDriver* driver, const char* fileName, const char* nodeId,
												CColladaFactory* factory)
{
	return withLoadedFile<CRootSceneNode*>(fileName, factory, [&](CColladaDatabase& database) {
		// The id is looked up in the loaded file, not in this database. An unknown id gives null
		// before a root is made.
		SNode* node = database.getNode(nodeId);
		return node != nullptr ? database.constructNode(driver, node) : nullptr;
	});
}

boost::intrusive_ptr<IMesh> CColladaDatabase::constructGeometry(video::IVideoDriver* driver, SGeometry* geometry)
{
	// Geometry of a kind other than 0 is refused here, so the overloads that look up an id or open
	// another file get the same test.
	if (geometry == nullptr || geometry->Kind != 0 || Factory == nullptr)
		return nullptr;
	return Factory->createGeometry(*this, driver, geometry);
}

boost::intrusive_ptr<IMesh> CColladaDatabase::constructGeometry(video::IVideoDriver* driver, const char* id)
{
	SGeometry* geometry = getGeometry(id);
	return geometry != nullptr ? constructGeometry(driver, geometry) : nullptr;
}

boost::intrusive_ptr<IMesh> CColladaDatabase::constructGeometry(video::IVideoDriver* driver, const char* fileName,
																const char* id)
{
	CResFileManager* manager = CResFileManager::Inst;
	// The name is resolved through the manager with this database's own file as the starting
	// point, unlike withLoadedFile, which loads by name alone.
	CResFile* other = manager != nullptr ? manager->get(File, fileName, true) : nullptr;
	if (other == nullptr)
	{
		os::Printer::log("File not found", fileName, ELL_ERROR);
		return nullptr;
	}
	const CAutoUnloadSuspension suspension;
	// The temporary database takes over this one's Factory, so geometry from another file is made
	// by the same factory as local geometry. The suspension above is declared first and therefore
	// outlasts it.
	CColladaDatabase database(other, Factory);
	boost::intrusive_ptr<IMesh> mesh = database.constructGeometry(driver, id);
	if (!mesh)
		os::Printer::logf(ELL_ERROR, "Geometry not found: %s %s", fileName != nullptr ? fileName : "", id != nullptr ? id : "");
	return mesh;
}

boost::intrusive_ptr<IMesh> CColladaDatabase::constructGeometry(video::IVideoDriver* driver, SInstanceGeometry* instance,
																CRootSceneNode* root)
{
	if (instance == nullptr)
		return nullptr;
	const char* fileName = res::File::string(instance->FileName);
	// The name comes from the data file, so it is tested before it is used to open anything. A
	// null name is not an error: it means that the geometry is in this container.
	if (fileName != nullptr && !isContainedFileName(fileName))
	{
		os::Printer::logf(ELL_ERROR, "Geometry file name \"%s\" refused: it leaves the data folders", fileName);
		return nullptr;
	}
	boost::intrusive_ptr<IMesh> mesh = fileName != nullptr ? constructGeometry(driver, fileName, urlId(instance->Url))
														   : constructGeometry(driver, urlId(instance->Url));
	// The maps can be made in the same pass, as no init follows here that could replace the
	// materials, in contrast to constructController.
	if (mesh)
		bindMaterials(driver, instance->Materials, *mesh, root, true);
	return mesh;
}

boost::intrusive_ptr<video::CMaterial> CColladaDatabase::constructInstanceMaterial(video::IVideoDriver* driver,
																				   const SInstanceMaterial& instance,
																				   CRootSceneNode* root)
{
	// With a root the request goes through the root's getMaterial; without one the owner builds
	// the material. The owner is a parameter because constructMaterial looks for textures beside
	// its own File, which for a foreign record has to be the other container.
	const auto build = [&](CColladaDatabase& owner, SMaterial* record) {
		return root != nullptr ? root->getMaterial(record, driver) : owner.constructMaterial(driver, record, nullptr);
	};
	const char* fileName = res::File::string(instance.FileName);
	if (fileName == nullptr)
	{
		SCollada* file = getRoot();
		// In this container the material is found by its index, in a named file by the id in Url.
		// An index for which recordAt finds no record ends in null.
		SMaterial* record = file != nullptr ? recordAt(file->Materials, instance.MaterialIndex) : nullptr;
		return record != nullptr ? build(*this, record) : nullptr;
	}
	if (!isContainedFileName(fileName))
	{
		os::Printer::logf(ELL_ERROR, "Material file name \"%s\" refused: it leaves the data folders", fileName);
		return nullptr;
	}
	CResFileManager* manager = CResFileManager::Inst;
	CResFile* other = manager != nullptr ? manager->get(File, fileName, true) : nullptr;
	if (other == nullptr)
		return nullptr;
	// The other container stays loaded while its record is read.
	const CAutoUnloadSuspension suspension;
	// This handle finds the record and, when there is no root, also builds the material, then with
	// the default factory and not with this database's own.
	CColladaDatabase database(other, &DefaultFactory);
	SMaterial* record = database.getMaterial(urlId(instance.Url));
	return record != nullptr ? build(database, record) : nullptr;
}

void CColladaDatabase::bindMaterials(video::IVideoDriver* driver, const res::vector<SInstanceMaterial>& instances,
									 IMesh& mesh, CRootSceneNode* root, bool withMaps)
{
	SInstanceMaterial* table = res::File::table(instances);
	for (std::int32_t j = 0; table != nullptr && j < instances.Count; ++j)
	{
		const boost::intrusive_ptr<video::CMaterial> material = constructInstanceMaterial(driver, table[j], root);
		const auto buffer = static_cast<std::uint32_t>(j);
		const boost::intrusive_ptr<video::CMaterialVertexAttributeMap> map =
			material && withMaps ? Factory->createMaterialVertexAttributeMap(*this, &table[j], mesh, material, buffer, false)
								 : nullptr;
		// Called even if the material is null, so the buffer index stays equal to the table
		// position and a failed entry does not shift the later ones. The map is null without a
		// material or when the caller makes the maps later.
		mesh.setMaterial(buffer, material, map);
	}
}

boost::intrusive_ptr<video::CMaterial> CColladaDatabase::constructMaterial(video::IVideoDriver* driver,
																		   SMaterial* material, CRootSceneNode* root)
{
	if (material == nullptr || Factory == nullptr || File == nullptr)
		return nullptr;
	// Without a manager or a device the scope below is given a null file system, and the material
	// is still built.
	CResFileManager* manager = CResFileManager::Inst;
	IDevice* device = manager != nullptr ? manager->getDevice() : nullptr;
	// Textures and programs the material names are found beside the container.
	const CFolderArchiveScope beside(device != nullptr ? device->getFileSystem() : nullptr, File->getName().c_str());
	// The folder scope has to be alive during this call, since the factory loads textures and
	// programs here; it ends on return.
	return Factory->createMaterial(*this, driver, material, root);
}

boost::intrusive_ptr<video::CMaterial> CColladaDatabase::constructMaterial(video::IVideoDriver* driver, int index,
																		   CRootSceneNode* root)
{
	SCollada* file = getRoot();
	// An index without a record is passed on as null, which the other overload answers with null.
	return file != nullptr ? constructMaterial(driver, recordAt(file->Materials, index), root) : nullptr;
}

boost::intrusive_ptr<video::CMaterialRenderer> CColladaDatabase::constructEffect(video::IVideoDriver* driver,
																				 const char* id, CRootSceneNode* root)
{
	if (Factory == nullptr || File == nullptr)
		return nullptr;
	// An effect that is not found does not stop the call: the factory receives a null effect with
	// an empty id, and decides what to return.
	const SEffect* effect = getEffect(id);
	const char* effectId = effect != nullptr ? res::File::string(effect->Id) : nullptr;
	return Factory->createMaterialRenderer(*this, driver, effect, effectId != nullptr ? effectId : "", File->getName().c_str(),
										   root);
}

scene::ISceneNodeAnimator* CColladaDatabase::constructAnimator()
{
	SCollada* root = getRoot();
	if (root == nullptr || Factory == nullptr)
		return nullptr;
	// An animator is worth making if the file has animations, at least one animated image or an
	// event track. With none of the three the result is null, which callers take as nothing to
	// animate.
	int animatedImages = 0;
	SImage* images = res::File::table(root->Images);
	for (std::int32_t i = 0; images != nullptr && i < root->Images.Count; ++i)
		animatedImages += images[i].Kind == kAnimatedImage ? 1 : 0;
	if (root->Animations.Count <= 0 && animatedImages == 0 && !root->EventTrack)
		return nullptr;
	scene::ISceneNodeAnimator* animator = Factory->createAnimator(*this, &root->Clips);
	// Tracks and events are added just to a CSceneNodeAnimator; an animator of another class is
	// returned as the factory made it. Animations without a track object are left out, so track
	// positions in the animator can differ from those in the file's table.
	if (auto* clip = dynamic_cast<CSceneNodeAnimator*>(animator))
	{
		SAnimation* animations = res::File::table(root->Animations);
		for (std::int32_t i = 0; animations != nullptr && i < root->Animations.Count; ++i)
			if (CAnimationTrackEx::of(&animations[i]) != nullptr)
				clip->addAnimationTrack(&animations[i]);
		clip->setEventsData(*this);
	}
	return animator;
}

scene::ISceneNodeAnimator* CColladaDatabase::constructAnimator(const char* fileName, CColladaFactory* factory)
{
	// The animator is built by the temporary database, and the suspended auto-unload matters here:
	// the tracks are given pointers to animation records inside that container.
	return withLoadedFile<scene::ISceneNodeAnimator*>(fileName, factory,
													   [](CColladaDatabase& database) { return database.constructAnimator(); });
}

} // namespace collada
} // namespace lumora
