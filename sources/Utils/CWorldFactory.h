#ifndef UTILS_CWORLDFACTORY_H
#define UTILS_CWORLDFACTORY_H

#include "lumora/collada/CColladaFactory.h"

//! The collada factory of the level's world geometry (ocean, city, its level-of-detail container
//! and batch mesh) and of the sky box: textured effects become the one alpha-tested "AlphaTest"
//! effect, and materials are shared across the world through worldMaterialCache by texture name
//! and renderer.
class CWorldFactory : public lumora::collada::CColladaFactory
{
public:
	//! The level loader's shared instance, made on first use (the sky box keeps one of its own).
	static CWorldFactory* getInstance();

	boost::intrusive_ptr<lumora::video::CMaterialRenderer> createMaterialRenderer(
		const lumora::collada::CColladaDatabase& database, lumora::video::IVideoDriver* driver,
		const lumora::collada::SEffect* effect, const char* effectName, const char* fileName,
		lumora::collada::CRootSceneNode* root) override;
	boost::intrusive_ptr<lumora::video::CMaterial> createMaterial(const lumora::collada::CColladaDatabase& database,
																 lumora::video::IVideoDriver* driver,
																 const lumora::collada::SMaterial* material,
																 lumora::collada::CRootSceneNode* root) override;
};

#endif
