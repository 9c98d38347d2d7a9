#include "lumora/collada/CColladaFactory.h"

#include "lumora/collada/CLightSceneNode.h"
#include "lumora/collada/CMesh.h"
#include "lumora/collada/CMeshSceneNode.h"
#include "lumora/collada/CRootSceneNode.h"
#include "lumora/collada/CSceneNode.h"
#include "lumora/collada/MaterialFromRecord.h"
#include "lumora/collada/SColladaResources.h"
#include "lumora/os/Printer.h"
#include "lumora/video/CMaterialRendererManager.h"
#include "lumora/video/IVideoDriver.h"
#include "resFile.h"

namespace lumora
{
namespace collada
{

scene::ISceneNodeAnimator* CColladaFactory::createAnimator(const CColladaDatabase&, res::vector<SAnimationClip>*)
{
	return nullptr;
}

CLightSceneNode* CColladaFactory::createLight(const CColladaDatabase& database, SLight* light)
{
	return new CLightSceneNode(database, light);
}

core::stringc CColladaFactory::getEffectName(const CColladaDatabase&, const char* effectName, const char*)
{
	return core::stringc(effectName != nullptr ? effectName : "");
}

int CColladaFactory::unnamedOperation() { return 0; }

void CColladaFactory::getAdditionalEffects(const CColladaDatabase&, const SEffect*, SEffectList&) {}

boost::intrusive_ptr<video::CMaterialRenderer> CColladaFactory::createMaterialRenderer(
	const CColladaDatabase& database, video::IVideoDriver* driver, const SEffect* effect, const char* effectName,
	const char* fileName, CRootSceneNode* root)
{
	video::CMaterialRendererManager* manager = driver != nullptr ? driver->getMaterialRendererManager() : nullptr;
	if (manager == nullptr)
		return nullptr;
	if (effect == nullptr)
	{
		os::Printer::log("Effect could not be loaded, using pink wireframe.", ELL_ERROR);
		return manager->createPinkWireFrameMaterialRenderer("Material PinkWireFrame");
	}
	const core::stringc name = getEffectName(database, effectName, fileName);
	const std::uint16_t id = manager->getId(name.c_str());
	if (id != 0xFFFF)
		return manager->getMaterialRenderer(id);
	SEffectList list{effect};
	getAdditionalEffects(database, effect, list);
	return collada::createMaterialRenderer(driver, name.c_str(), list, root);
}

boost::intrusive_ptr<video::CMaterial> CColladaFactory::createMaterial(const CColladaDatabase& database,
																	   video::IVideoDriver* driver,
																	   const SMaterial* material, CRootSceneNode* root)
{
	if (material == nullptr)
		return nullptr;
	const auto* effect = reinterpret_cast<const SEffect*>(static_cast<std::uintptr_t>(material->Effect));
	if (effect != nullptr && res::File::record(res::Ptr32<const SEffect>{material->Effect}) == nullptr)
		effect = nullptr; // an index the fix-up could not resolve
	const char* url = res::File::string(material->EffectUrl);
	if (url != nullptr && url[0] == '#')
		++url;
	if (effect != nullptr && url == nullptr)
		url = res::File::string(effect->Id);
	const boost::intrusive_ptr<video::CMaterialRenderer> renderer =
		createMaterialRenderer(database, driver, effect, url, res::File::string(material->EffectFile), root);
	return collada::createMaterial(renderer, material, root);
}

SBufferConfig CColladaFactory::getVertexBufferConfig(const CColladaDatabase&, SGeometry*) { return SBufferConfig(); }

SBufferConfig CColladaFactory::getIndexBufferConfig(const CColladaDatabase&, SGeometry*) { return SBufferConfig(); }

bool CColladaFactory::isSharingMeshBuffers(const CColladaDatabase&, SGeometry*) { return true; }

boost::intrusive_ptr<IMesh> CColladaFactory::createGeometry(const CColladaDatabase& database, video::IVideoDriver* driver,
															SGeometry* geometry)
{
	const SBufferConfig vertices = getVertexBufferConfig(database, geometry);
	const SBufferConfig indices = getIndexBufferConfig(database, geometry);
	const bool share = isSharingMeshBuffers(database, geometry);
	return new CMesh(database, driver, geometry, vertices, indices, share);
}

scene::ISceneNode* CColladaFactory::createNode(const CColladaDatabase& database, SNode* node)
{
	return new CSceneNode(database, node);
}

scene::ISceneNode* CColladaFactory::createBillboard(const CColladaDatabase&, SNode*) { return nullptr; }

scene::ISceneNode* CColladaFactory::createMeshNode(const CColladaDatabase&, const boost::intrusive_ptr<IMesh>& mesh,
												  const void*)
{
	return new CMeshSceneNode(mesh, nullptr, -1, core::vector3d<float>(0, 0, 0), core::quaternion(0, 0, 0, 1),
							  core::vector3d<float>(1, 1, 1));
}

CRootSceneNode* CColladaFactory::createScene(const CColladaDatabase& database) { return new CRootSceneNode(database); }

} // namespace collada
} // namespace lumora
