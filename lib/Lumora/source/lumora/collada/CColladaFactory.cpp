#include "lumora/collada/CColladaFactory.h"

#include "lumora/collada/CLightSceneNode.h"
#include "lumora/collada/CMesh.h"
#include "lumora/collada/CMeshSceneNode.h"
#include "lumora/collada/CRootSceneNode.h"
#include "lumora/collada/CSceneNode.h"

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
