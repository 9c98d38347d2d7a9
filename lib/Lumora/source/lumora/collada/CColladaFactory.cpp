/*
 * Turns the records of a container into live scene nodes, meshes, materials and renderers. Many
 * operations only construct one object, but materials go through a chain: createMaterial resolves
 * the record's effect and calls createMaterialRenderer, which takes its key from getEffectName and
 * its further effects from getAdditionalEffects. createMaterialVertexAttributeMap needs a material
 * with such a renderer, because the renderer's driver decides which bind list is read. The inner
 * steps are virtual, so overriding one changes the operations built on it. The factory has no
 * fields; shared results live in the renderer manager, the root and the container's object table.
 */
#include "lumora/collada/CColladaFactory.h"

#include <cstring>

#include "lumora/collada/CBillboardSceneNode.h"
#include "lumora/collada/CCameraSceneNode.h"
#include "lumora/collada/CCoronasSceneNode.h"
#include "lumora/collada/CDeflectorForceSceneNode.h"
#include "lumora/collada/CGravityForceSceneNode.h"
#include "lumora/collada/CLightSceneNode.h"
#include "lumora/collada/CMesh.h"
#include "lumora/collada/CMeshSceneNode.h"
#include "lumora/collada/CModularSkinnedMeshSceneNode.h"
#include "lumora/collada/CMorphingMesh.h"
#include "lumora/collada/CSkinnedMesh.h"
#include "lumora/collada/CSkinnedMeshSceneNode.h"
#include "lumora/collada/CWindForceSceneNode.h"
#include "lumora/collada/CRootSceneNode.h"
#include "lumora/collada/CSceneNode.h"
#include "lumora/collada/CResFile.h"
#include "lumora/collada/CVertexAttributeMapHolder.h"
#include "lumora/collada/RecordLookup.h"
#include "lumora/collada/SEffectList.h"
#include "lumora/collada/SColladaScene.h"
#include "lumora/collada/MaterialFromRecord.h"
#include "lumora/collada/SColladaResources.h"
#include "lumora/os/Printer.h"
#include "lumora/IDevice.h"
#include "lumora/collada/CResFileManager.h"
#include "lumora/collada/CColladaSceneNodeAnimator.h"
#include "lumora/scene/CMeshBuffer.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora/video/CMaterialRendererManager.h"
#include "lumora/video/CMaterialVertexAttributeMap.h"
#include "lumora/video/IVideoDriver.h"
#include "resFile.h"

namespace lumora
{
namespace collada
{

// A null or empty clip list is not tested here: it is passed on as it is, and an animator is
// constructed either way.
scene::ISceneNodeAnimator* CColladaFactory::createAnimator(const CColladaDatabase& database, res::vector<SAnimationClip>* clips)
{
	return new CSceneNodeAnimator(database, clips);
}

CLightSceneNode* CColladaFactory::createLight(const CColladaDatabase& database, SLight* light)
{
	return new CLightSceneNode(database, light);
}

// Only the effect name enters the key, so effects of the same name from different files meet in
// one renderer. An override that must keep them apart has to work fileName into the result. A null
// name becomes an empty string, so the key can always be built.
core::stringc CColladaFactory::getEffectName(const CColladaDatabase&, const char* effectName, const char*)
{
	return core::stringc(effectName != nullptr ? effectName : "");
}

int CColladaFactory::unnamedOperation() { return 0; }

// Leaves the list as createMaterialRenderer seeded it, with the main effect as its single entry.
void CColladaFactory::getAdditionalEffects(const CColladaDatabase&, const SEffect*, SEffectList&) {}

boost::intrusive_ptr<video::CMaterialRenderer> CColladaFactory::createMaterialRenderer(
	const CColladaDatabase& database, video::IVideoDriver* driver, const SEffect* effect, const char* effectName,
	const char* fileName, CRootSceneNode* root)
{
	// The manager is needed even for the pink wireframe, so without a driver or manager the result
	// is null whatever the effect is.
	video::CMaterialRendererManager* manager = driver != nullptr ? driver->getMaterialRendererManager() : nullptr;
	if (manager == nullptr)
		return nullptr;
	if (effect == nullptr)
	{
		os::Printer::log("Effect could not be loaded, using pink wireframe.", ELL_ERROR);
		return manager->createPinkWireFrameMaterialRenderer("Material PinkWireFrame");
	}
	// The lookup must use the same name the renderer is built under below; otherwise a later call
	// would miss it and build again.
	const core::stringc name = getEffectName(database, effectName, fileName);
	// The id 0xFFFF means that no renderer has this name. With any other id the registered
	// renderer is returned and the effect passed in is not read, so the first effect built under a
	// name decides for later ones.
	const std::uint16_t id = manager->getId(name.c_str());
	if (id != 0xFFFF)
		return manager->getMaterialRenderer(id);
	// The main effect goes in first, and an override of getAdditionalEffects appends behind it.
	// This point is reached only when a renderer is really built, so the additional effects are
	// not asked for on a hit.
	SEffectList list{SEffectListEntry{database, effect}};
	getAdditionalEffects(database, effect, list);
	return collada::createMaterialRenderer(driver, name.c_str(), list, root);
}

boost::intrusive_ptr<video::CMaterial> CColladaFactory::createMaterial(const CColladaDatabase& database,
																	   video::IVideoDriver* driver,
																	   const SMaterial* material, CRootSceneNode* root)
{
	if (material == nullptr)
		return nullptr;
	// A material the root already has under this Id is returned before the effect is looked at.
	// Without a root there is nothing to search, and the record is built anew.
	if (root != nullptr)
		if (boost::intrusive_ptr<video::CMaterial> kept = root->hasMaterial(res::File::string(material->Id)))
			return kept;
	const auto* effect = reinterpret_cast<const SEffect*>(static_cast<std::uintptr_t>(material->Effect));
	// This test has to come before effect->Id is read below. An effect dropped here is still
	// passed on as null, which createMaterialRenderer answers with its pink wireframe.
	if (effect != nullptr && res::File::record(res::Ptr32<const SEffect>{material->Effect}) == nullptr)
		effect = nullptr; // an index the fix-up could not resolve
	// The effect name comes from the record's URL without its leading mark, so "#metal" gives
	// "metal". Only a record without a URL falls back to the Id of the effect itself.
	const char* url = res::File::string(material->EffectUrl);
	if (url != nullptr && url[0] == '#')
		++url;
	if (effect != nullptr && url == nullptr)
		url = res::File::string(effect->Id);
	const boost::intrusive_ptr<video::CMaterialRenderer> renderer =
		createMaterialRenderer(database, driver, effect, url, res::File::string(material->EffectFile), root);
	return collada::createMaterial(renderer, material, root);
}

namespace
{
//! The instance material's bind list for the driver family, or null for a type of none.
const res::vector<const STechniqueBind>* bindListFor(const SInstanceMaterial& instance, std::uint32_t driverType)
{
	// The driver type is tested as a bit mask and the first matching group wins. A type of 0x10,
	// for example, misses 0x7 and matches 0x18, giving BindsProgrammable. Bit 7 (0x80) belongs to
	// no group, so that type alone ends in null.
	if (driverType & 0x7u)
		return &instance.BindsFixedFunction;
	if (driverType & 0x18u)
		return &instance.BindsProgrammable;
	if (driverType & 0x60u)
		return &instance.BindsDriverBits5To6;
	if (driverType & 0x300u)
		return &instance.BindsDriverBits8To9;
	return nullptr;
}

//! Fills the maps of the bind list's passes from their (shader input, attribute) pairs.
void applyBindList(const res::vector<const STechniqueBind>& binds, video::CMaterialRenderer& renderer,
				   const boost::intrusive_ptr<const video::CVertexStreams>& streams,
				   video::CMaterialVertexAttributeMap& map)
{
	// The table can be null, which the loop condition checks each time round; no pass is then set
	// here and the caller's fill-in covers them.
	const STechniqueBind* techniques = res::File::table(binds);
	for (std::int32_t t = 0; techniques != nullptr && t < binds.Count; ++t)
	{
		// Binds name their technique by string, and 0xFF is the answer for a name the renderer
		// does not have. Such an entry is skipped, since there is no slot to fill.
		const std::uint8_t technique = renderer.getTechniqueID(res::File::string(techniques[t].Technique));
		if (technique == 0xFF)
			continue;
		const SPassBind* passes = countedRecords(techniques[t].Passes, techniques[t].PassCount);
		// Passes are stored under an 8-bit index, so the loop stops after index 254. Without that
		// bound the cast below would wrap, and pass 256 would overwrite pass 0.
		for (std::int32_t p = 0; passes != nullptr && p < techniques[t].PassCount && p < 0xFF; ++p)
		{
			// Each pair takes two bytes, so 3 pairs need 6 bytes from the record. A count of zero,
			// a negative one or one from 0x10000 up reads nothing, and the pass gets a map with no
			// pairs.
			const std::int32_t pairCount = passes[p].PairCount;
			const std::uint8_t* pairs =
				pairCount > 0 && pairCount < 0x10000 ? countedRecords(passes[p].Pairs, 2 * pairCount) : nullptr;
			const auto count = pairs != nullptr ? static_cast<std::uint32_t>(pairCount) : 0u;
			map.set(technique, static_cast<std::uint8_t>(p),
					boost::intrusive_ptr<video::CVertexAttributeMap>(new video::CVertexAttributeMap(streams, count, pairs, false)));
		}
	}
}
} // namespace

// Works in three steps: answer from the cache, fill the passes named by the bind list, then give
// the remaining passes a common default. The order of the last two matters, because the default
// goes only to slots that are still empty.
boost::intrusive_ptr<video::CMaterialVertexAttributeMap> CColladaFactory::createMaterialVertexAttributeMap(
	const CColladaDatabase& database, SInstanceMaterial* instance, const IMesh& mesh,
	const boost::intrusive_ptr<video::CMaterial>& material, std::uint32_t buffer, bool force)
{
	CResFile* file = database.getResFile();
	const boost::intrusive_ptr<video::CMaterialRenderer> renderer = material ? material->getMaterialRenderer() : nullptr;
	if (instance == nullptr || file == nullptr || !renderer || renderer->getDriver() == nullptr)
		return nullptr;
	res::CObjectTable& objects = file->getData().getObjects();
	// The cache is the container's object table, indexed by the instance record's AttributeMap.
	// With force set, an existing entry is passed over but not replaced: the caller gets a fresh
	// map, and later unforced calls still get the cached one.
	const CVertexAttributeMapHolder* cached = objects.get(instance->AttributeMap);
	if (cached != nullptr && !force)
		return cached->getMap();
	// Checked before anything is allocated or cached, so an unsupported driver type leaves the
	// object table untouched.
	const res::vector<const STechniqueBind>* binds = bindListFor(*instance, renderer->getDriver()->getDriverType());
	if (binds == nullptr)
		return nullptr;
	boost::intrusive_ptr<video::CMaterialVertexAttributeMap> map = video::CMaterialVertexAttributeMap::allocate(renderer);
	if (!map)
		return nullptr;
	// The holder is stored while the map is still empty. This works because holder and caller
	// share one map object, filled below, and no return lies between here and the end.
	if (cached == nullptr)
	{
		auto* holder = new CVertexAttributeMapHolder(map);
		objects.set(instance->AttributeMap, holder);
		holder->drop(); // the table holds it now
		database.linkInstanceMaterial(instance);
	}
	const boost::intrusive_ptr<scene::CMeshBuffer> meshBuffer = mesh.getMeshBuffer(buffer);
	const boost::intrusive_ptr<const video::CVertexStreams> streams =
		meshBuffer ? boost::intrusive_ptr<const video::CVertexStreams>(meshBuffer->getVertexStreams()) : nullptr;
	applyBindList(*binds, *renderer, streams, *map);
	// The passes the list leaves out share one map that reads each stream as its own attribute.
	boost::intrusive_ptr<video::CVertexAttributeMap> plain;
	// With three passes and a bind list that names only pass 0, passes 1 and 2 are filled here
	// with the same map object.
	for (std::uint8_t t = 0; t < renderer->getTechniqueCount(); ++t)
		for (std::uint8_t p = 0; p < renderer->getTechnique(t).passCount; ++p)
		{
			if (map->get(t, p))
				continue;
			// Created on the first gap only, so a bind list that covers each pass costs no extra
			// map.
			if (!plain)
				plain = new video::CVertexAttributeMap(streams);
			map->set(t, p, plain);
		}
	return map;
}

SBufferConfig CColladaFactory::getVertexBufferConfig(const CColladaDatabase&, SGeometry*) { return SBufferConfig(); }

SBufferConfig CColladaFactory::getIndexBufferConfig(const CColladaDatabase&, SGeometry*) { return SBufferConfig(); }

bool CColladaFactory::isSharingMeshBuffers(const CColladaDatabase&, SGeometry*) { return true; }

boost::intrusive_ptr<IMesh> CColladaFactory::createGeometry(const CColladaDatabase& database, video::IVideoDriver* driver,
															SGeometry* geometry)
{
	// Buffer settings and sharing are asked through the virtual operations, so a derived factory
	// can change how a mesh is made without overriding createGeometry.
	const SBufferConfig vertices = getVertexBufferConfig(database, geometry);
	const SBufferConfig indices = getIndexBufferConfig(database, geometry);
	const bool share = isSharingMeshBuffers(database, geometry);
	return new CMesh(database, driver, geometry, vertices, indices, share);
}

scene::ISceneNode* CColladaFactory::createNode(const CColladaDatabase& database, SNode* node)
{
	return new CSceneNode(database, node);
}

scene::ISceneNode* CColladaFactory::createBillboard(const CColladaDatabase& database, SNode* node)
{
	return new CBillboardSceneNode(database, node);
}

boost::intrusive_ptr<IMesh> CColladaFactory::createMorph(const CColladaDatabase& database, video::IVideoDriver* driver,
														 SController* controller, CRootSceneNode* root)
{
	if (controller == nullptr)
		return nullptr;
	// The mesh must be constructed before its base can be tested. When it is rejected, the local
	// pointer releases it on return.
	boost::intrusive_ptr<CMorphingMesh> morph = new CMorphingMesh(database, driver, *controller, root);
	// Everything a morph does reaches its base: one without is not built.
	return morph->getBase() != nullptr ? morph : nullptr;
}

scene::ISceneNode* CColladaFactory::createCameraNode(const CColladaDatabase& database, SCamera* camera)
{
	return new CCameraSceneNode(database, camera);
}

scene::ISceneNode* CColladaFactory::createSkinNode(const CColladaDatabase&, const boost::intrusive_ptr<IMesh>& mesh,
												  const void*)
{
	// The cast serves only as a type test. It also yields null for a null mesh, so that case needs
	// no check of its own.
	if (dynamic_cast<ISkinnedMesh*>(mesh.get()) == nullptr)
		return nullptr;
	return new CSkinnedMeshSceneNode(mesh, nullptr, -1, core::vector3d<float>(0, 0, 0), core::quaternion(0, 0, 0, 1),
									 core::vector3d<float>(1, 1, 1));
}

scene::ISceneNode* CColladaFactory::createModularSkinNode(const CColladaDatabase&, const boost::intrusive_ptr<IMesh>& mesh,
														  const void*)
{
	if (dynamic_cast<CModularSkinnedMesh*>(mesh.get()) == nullptr)
		return nullptr;
	return new CModularSkinnedMeshSceneNode(mesh, nullptr, -1, core::vector3d<float>(0, 0, 0), core::quaternion(0, 0, 0, 1),
											core::vector3d<float>(1, 1, 1));
}

boost::intrusive_ptr<IMesh> CColladaFactory::createSkin(const CColladaDatabase& database, video::IVideoDriver* driver,
														SController* controller, CRootSceneNode* root)
{
	if (controller == nullptr)
		return nullptr;
	// Same pattern as createMorph: build first, then test, with the local pointer releasing a skin
	// that has no source mesh.
	boost::intrusive_ptr<CSkinnedMesh> skin = new CSkinnedMesh(database, driver, *controller, root);
	// A skin deforms its source: one without is not built.
	return skin->getSourceMesh() ? skin : nullptr;
}

boost::intrusive_ptr<IMesh> CColladaFactory::createModularSkin(const CColladaDatabase& database,
															   SInstanceModularSkin* instance, CRootSceneNode* root)
{
	// Only a null instance gives null here; unlike createSkin, the finished mesh is not tested
	// afterwards.
	return instance != nullptr ? new CModularSkinnedMesh(database, instance, root, -1, true, nullptr) : nullptr;
}

scene::ISceneNode* CColladaFactory::createCoronas(const CColladaDatabase& database, video::IVideoDriver* driver,
												  SCoronas* coronas, CRootSceneNode* root)
{
	return new CCoronasSceneNode(database, driver, coronas, root);
}

scene::ISceneNode* CColladaFactory::createParticleSystemGravityForce(const CColladaDatabase& database, SForce* force)
{
	return new particle_system::CGravityForceSceneNode(database, force);
}

scene::ISceneNode* CColladaFactory::createParticleSystemWindForce(const CColladaDatabase& database, SForce* force)
{
	return new particle_system::CWindForceSceneNode(database, force);
}

scene::ISceneNode* CColladaFactory::createParticleSystemDeflectorForce(const CColladaDatabase& database, SForce* force)
{
	return new particle_system::CDeflectorForceSceneNode(database, force);
}

scene::ISceneNode* CColladaFactory::createMeshNode(const CColladaDatabase&, const boost::intrusive_ptr<IMesh>& mesh,
												  const void*)
{
	// The mesh type is not checked, in contrast to the two skin node operations, so a skinned mesh
	// passed here gets a plain mesh node.
	return new CMeshSceneNode(mesh, nullptr, -1, core::vector3d<float>(0, 0, 0), core::quaternion(0, 0, 0, 1),
							  core::vector3d<float>(1, 1, 1));
}

CRootSceneNode* CColladaFactory::createScene(const CColladaDatabase& database) { return new CRootSceneNode(database); }

namespace
{
// Shared by both getExternalLightSceneNode overloads. Each link from resource manager to device to
// scene manager may be absent, and a missing one carries null through to the result.
scene::CLightSceneNode* findSceneLight(const char* url)
{
	if (url == nullptr)
		return nullptr;
	// The id starts after the first mark: "level.dae#lamp" gives "lamp", "lamp" stays as it is,
	// and "a#b#c" gives "b#c".
	const char* mark = std::strchr(url, '#');
	const char* id = mark != nullptr ? mark + 1 : url;
	CResFileManager* manager = CResFileManager::Inst;
	IDevice* device = manager != nullptr ? manager->getDevice() : nullptr;
	auto* scenes = device != nullptr ? dynamic_cast<scene::CSceneManager*>(device->getSceneManager()) : nullptr;
	scene::ISceneNode* node = scenes != nullptr ? scenes->getSceneNodeFromUID(id) : nullptr;
	// The type test must precede the static_cast, which checks nothing itself: a unique id may
	// equally belong to a node that is no light.
	return node != nullptr && node->getType() == scene::ESNT_LIGHT ? static_cast<scene::CLightSceneNode*>(node) : nullptr;
}
} // namespace

scene::CLightSceneNode* CColladaFactory::getExternalLightSceneNode(const CColladaDatabase&, const video::CMaterial*,
																   std::uint16_t, std::uint32_t, const char* url)
{
	return findSceneLight(url);
}

scene::CLightSceneNode* CColladaFactory::getExternalLightSceneNode(const CColladaDatabase&,
																   const video::CMaterialRenderer*, std::uint16_t,
																   std::uint32_t, const char* url)
{
	return findSceneLight(url);
}

} // namespace collada
} // namespace lumora
