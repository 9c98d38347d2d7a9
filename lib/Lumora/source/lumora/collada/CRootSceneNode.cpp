/*
 * Collects what a scene needs while its tree is built, and binds it once the tree is complete.
 * Lights, cameras, skins, morphing meshes, particle nodes and light URLs go into lists; onPostLoad
 * then attaches skins and particle nodes and binds camera targets, while resolveURLs is a separate
 * call that sets the light parameters. Materials are built on request and kept by name for later
 * lookups. Animation runs either in onAnimate or, deferred, in onRegisterSceneNode, which uses the
 * time the last onAnimate stored.
 */
#include "lumora/collada/CRootSceneNode.h"

#include <algorithm>
#include <cstring>
#include <strings.h>

#include "lumora/collada/CCameraSceneNode.h"
#include "lumora/collada/CLightSceneNode.h"
#include "lumora/collada/CMorphingMesh.h"
#include "lumora/collada/CParticleSystemSceneNode.h"
#include "lumora/collada/CSkinnedMesh.h"
#include "lumora/collada/CColladaDatabase.h"
#include "lumora/collada/CResFile.h"
#include "lumora/collada/SColladaResources.h"
#include "lumora/os/Printer.h"
#include "lumora/video/CLight.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora/scene/ECullingTypes.h"
#include "resFile.h"

namespace lumora
{
namespace collada
{
namespace
{
constexpr std::uint32_t kAnimateHere = 1;
constexpr std::uint32_t kAnimateAtRegistration = 0;
constexpr std::int32_t kBoxAndPlanes = 2;
} // namespace

CRootSceneNode::CRootSceneNode(const CColladaDatabase& database) : CSceneNode(database, nullptr)
{
	setAutomaticCulling(scene::EAC_OFF);
}

CRootSceneNode::~CRootSceneNode()
{
	// Morphing meshes that outlive the root must not reach back into it.
	for (CMorphingMesh* mesh : MorphingMeshes)
		mesh->forgetRoot();
	MorphingMeshes.clear();
	for (CParticleSystemSceneNode* node : ParticleSystems)
		node->forgetRoot();
	ParticleSystems.clear();
	// The children go last: the morphing meshes and particle nodes have been told to forget the
	// root by now, so one destroyed here does not call back into lists that are being torn down.
	removeAll();
}

const char* CRootSceneNode::getUID() const
{
	const CResFile* file = Database.getResFile();
	return file != nullptr ? file->getName().c_str() : nullptr;
}

boost::intrusive_ptr<video::CMaterial> CRootSceneNode::getMaterial(std::uint32_t index) const
{
	return index < Materials.size() ? Materials[index].Material : nullptr;
}

boost::intrusive_ptr<video::CMaterial> CRootSceneNode::hasMaterial(const char* name) const
{
	for (const SBuiltMaterial& built : Materials)
		if (name != nullptr && built.Name == name)
			return built.Material;
	return nullptr;
}

boost::intrusive_ptr<video::CMaterial> CRootSceneNode::addMaterial(SMaterial* record, video::IVideoDriver* driver)
{
	if (record == nullptr)
		return nullptr;
	CColladaDatabase database(Database);
	boost::intrusive_ptr<video::CMaterial> material = database.constructMaterial(driver, record, this);
	if (material)
	{
		// This always builds and appends; the check for a material already kept is made by the
		// getMaterial overloads. A record without an id is kept under the empty name.
		const char* name = res::File::string(record->Id);
		Materials.push_back(SBuiltMaterial{core::stringc(name != nullptr ? name : ""), material});
	}
	return material;
}

boost::intrusive_ptr<video::CMaterial> CRootSceneNode::getMaterial(SMaterial* record, video::IVideoDriver* driver)
{
	if (record == nullptr)
		return nullptr;
	if (boost::intrusive_ptr<video::CMaterial> kept = hasMaterial(res::File::string(record->Id)))
		return kept;
	return driver != nullptr ? addMaterial(record, driver) : nullptr;
}

boost::intrusive_ptr<video::CMaterial> CRootSceneNode::getMaterial(const char* name, video::IVideoDriver* driver)
{
	if (boost::intrusive_ptr<video::CMaterial> kept = hasMaterial(name))
		return kept;
	if (driver == nullptr || name == nullptr)
		return nullptr;
	// Limits the search to materials, which the cast of the untyped result relies on.
	unsigned int kinds = CColladaDatabase::EK_MATERIAL;
	auto* record = static_cast<SMaterial*>(Database.find(name, kinds));
	return record != nullptr ? addMaterial(record, driver) : nullptr;
}

CLightSceneNode* CRootSceneNode::getLight(const char* name) const
{
	for (CLightSceneNode* light : Lights)
		if (name != nullptr && std::strcmp(light->getUID(), name) == 0)
			return light;
	return nullptr;
}

void CRootSceneNode::attachSkin(CSkinnedMesh* skin)
{
	if (skin == nullptr)
		return;
	// Once onPostLoad has run, the pending list is not walked again unless it is called again, so
	// a late skin has to be attached here.
	if (PostLoaded)
		skin->attach(this);
	else
		PendingSkins.emplace_back(skin);
}

void CRootSceneNode::removeMorphingMesh(CMorphingMesh* mesh)
{
	for (auto it = MorphingMeshes.begin(); it != MorphingMeshes.end(); ++it)
		if (*it == mesh)
		{
			MorphingMeshes.erase(it);
			return;
		}
}

CMorphingMesh* CRootSceneNode::getMorphingMesh(const char* name) const
{
	for (CMorphingMesh* mesh : MorphingMeshes)
		if (name != nullptr && std::strcmp(mesh->getId(), name) == 0)
			return mesh;
	return nullptr;
}

void CRootSceneNode::removeParticleSystem(CParticleSystemSceneNode* node)
{
	ParticleSystems.erase(std::remove(ParticleSystems.begin(), ParticleSystems.end(), node), ParticleSystems.end());
}

CParticleSystemSceneNode* CRootSceneNode::getParticleSystem(const char* uid) const
{
	for (CParticleSystemSceneNode* node : ParticleSystems)
		if (uid != nullptr && strcasecmp(node->getUID(), uid) == 0)
			return node;
	return nullptr;
}

void CRootSceneNode::onPostLoad()
{
	for (const boost::intrusive_ptr<IMesh>& skin : PendingSkins)
		static_cast<CSkinnedMesh*>(skin.get())->attach(this);
	// Drops the references that kept the skins alive while they waited.
	PendingSkins.clear();
	for (CParticleSystemSceneNode* node : ParticleSystems)
		node->attach(this);
	bindCameraTargets();
	// The absolute positions must be current before the box is computed, because that merges the
	// children's transformed boxes.
	updateAbsolutePosition(true);
	computeBoundingBox(Box);
	// The root's own box has just been set, so a transformed box worked out earlier no longer
	// matches it. If nothing below had a box, the old one was left unchanged.
	Flags |= ESNF_TRANSFORMED_BOX_STALE;
	PostLoaded = true;
}

void CRootSceneNode::addURLToResolve(video::CMaterialRenderer* renderer, std::uint16_t id, std::uint32_t index,
									 const char* url)
{
	// The URL is stored as a bare pointer, unlike the owner, so the text must stay valid until
	// resolveURLs has run.
	URLsToResolve.push_back(SURLToResolve{nullptr, renderer, url, id, index});
}

void CRootSceneNode::addURLToResolve(video::CMaterial* material, std::uint16_t id, std::uint32_t index, const char* url)
{
	URLsToResolve.push_back(SURLToResolve{material, nullptr, url, id, index});
}

void CRootSceneNode::resolveURLs()
{
	for (const SURLToResolve& entry : URLsToResolve)
	{
		// "#sun" looks for a light with the id "sun" in this scene. When there is none, or the URL
		// does not begin with "#", the database is asked for an external light instead.
		scene::CLightSceneNode* node = entry.URL != nullptr && entry.URL[0] == '#' ? getLight(entry.URL + 1) : nullptr;
		if (node == nullptr)
			node = entry.Material ? Database.getExternalLightSceneNode(entry.Material.get(), entry.Id, entry.Index, entry.URL)
								  : Database.getExternalLightSceneNode(entry.Renderer.get(), entry.Id, entry.Index, entry.URL);
		// A node that carries no light counts as unresolved too. The parameter is then left as it
		// was and the remaining entries are still handled.
		if (node == nullptr || !node->getLight())
		{
			os::Printer::log("failed to resolve light parameter", entry.URL != nullptr ? entry.URL : "", ELL_ERROR);
			continue;
		}
		if (entry.Material)
			entry.Material->setParameter(entry.Id, entry.Index, node->getLight());
		else if (entry.Renderer)
			entry.Renderer->setParameter(entry.Id, entry.Index, node->getLight());
	}
	URLsToResolve.clear();
}

void CRootSceneNode::onAnimate(std::uint32_t timeMs)
{
	if (AnimationMode == kAnimateHere)
		CSceneNode::onAnimate(timeMs);
	else
		updateAbsolutePosition(false);
	// Stored in every mode, since the deferred animation at registration has no time of its own.
	LastAnimationTime = timeMs;
}

bool CRootSceneNode::onRegisterSceneNode()
{
	// Only mode 0 animates here. A mode such as 2 passes neither this test nor the one in
	// onAnimate, so it gets position updates alone.
	if (AnimationMode != kAnimateAtRegistration)
		return true;
	// The root tests its box itself only while its automatic culling is off, as the constructor
	// sets it. The box dates from before this animation step, and a culled scene skips the step
	// altogether.
	if (getAutomaticCulling() == scene::EAC_OFF && SceneManager != nullptr &&
		SceneManager->isCulled(getTransformedBoundingBox(), kBoxAndPlanes))
		return true;
	CSceneNode::onAnimate(LastAnimationTime);
	return true;
}

void CRootSceneNode::bindCameraTargets()
{
	for (CCameraSceneNode* camera : Cameras)
	{
		const SCamera* record = camera->getCameraRecord();
		const char* reference = record != nullptr ? res::File::string(record->Target) : nullptr;
		// A camera without a target reference keeps whatever target it has, whereas a bare "#"
		// sets it to null below.
		if (reference == nullptr || reference[0] == '\0')
			continue;
		// A bare "#" names no node (every node without an id would match it).
		const char* id = reference + 1;
		camera->setTargetNode(id[0] != '\0' ? getSceneNodeFromUID(id) : nullptr);
	}
}

} // namespace collada
} // namespace lumora
