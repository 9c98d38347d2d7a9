#include "lumora/collada/CColladaFactory.h"

#include "lumora/collada/CLightSceneNode.h"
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

scene::ISceneNode* CColladaFactory::createNode(const CColladaDatabase& database, SNode* node)
{
	return new CSceneNode(database, node);
}

scene::ISceneNode* CColladaFactory::createBillboard(const CColladaDatabase&, SNode*) { return nullptr; }

CRootSceneNode* CColladaFactory::createScene(const CColladaDatabase& database) { return new CRootSceneNode(database); }

} // namespace collada
} // namespace lumora
