#ifndef KESTRANE_GAME_LUMORAEXTENSIONS_CCUSTOMRESFACTORY_H
#define KESTRANE_GAME_LUMORAEXTENSIONS_CCUSTOMRESFACTORY_H

#include "lumora/collada/CResFactory.h"

//! The game's texture hook of the resource-file manager: images whose chosen file (the variant the
//! game's file system names, when it exists) names an atlas page become streamed pages, every
//! other texture gets the game's level-of-detail bias. Installed by the level loader and kept.
//! Main thread.
class CCustomResFactory : public lumora::collada::CResFactory
{
public:
	boost::intrusive_ptr<lumora::video::ITexture> getTexture(lumora::collada::CResFile* file,
															const lumora::core::stringc& directory,
															lumora::io::IReadFile* readFile,
															lumora::video::CTextureManager* textures,
															lumora::collada::SImage* image) override;
};

#endif
