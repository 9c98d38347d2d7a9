/*
 * Answers a request for a scene with a new billboard root over the database, giving it a null node
 * record.
 */
#include "Game/LumoraExtensions/CustomBillboardFactory.h"

#include "Game/LumoraExtensions/CustomBillboardSceneNode.h"

CustomBillboardFactory CustomBillboardFactory::instance;

lumora::collada::CRootSceneNode* CustomBillboardFactory::createScene(const lumora::collada::CColladaDatabase& database)
{
	return new CustomBillboardSceneNode(database, nullptr);
}
