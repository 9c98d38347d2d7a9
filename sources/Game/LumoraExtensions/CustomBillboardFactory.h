#ifndef GAME_LUMORAEXTENSIONS_CUSTOMBILLBOARDFACTORY_H
#define GAME_LUMORAEXTENSIONS_CUSTOMBILLBOARDFACTORY_H

#include "lumora/collada/CColladaFactory.h"

//! The collada factory of the glow effects: their scenes get a camera-facing root
//! (CustomBillboardSceneNode) in place of the plain one; everything else is built as by default.
class CustomBillboardFactory : public lumora::collada::CColladaFactory
{
public:
	//! A new, invisible CustomBillboardSceneNode over the database, standing for no node record.
	lumora::collada::CRootSceneNode* createScene(const lumora::collada::CColladaDatabase& database) override;

	//! The one instance, alive for the whole program.
	static CustomBillboardFactory instance;
};

#endif
