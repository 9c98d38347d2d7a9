#ifndef KESTRANE_GAME_LUMORAEXTENSIONS_CCUSTOMRESFACTORY_H
#define KESTRANE_GAME_LUMORAEXTENSIONS_CCUSTOMRESFACTORY_H

#include <cstddef>

#include "lumora/collada/CResFactory.h"

//! Longest variant name, its terminator included.
constexpr std::size_t kVariantNameSize = 256;

//! The resolution variant of name: "_hi" (high) or "_lo" inserted before the last '.' that follows
//! the last '/'. False, with out untouched, when the name has no such '.' or the variant does not
//! fit kVariantNameSize bytes (logged); the caller then uses the name plain.
bool makeVariantName(const char* name, bool high, char (&out)[kVariantNameSize]);

//! Whether the performance profile asks for the high-resolution variants.
bool useHighResolutionVariants();

//! The game's texture hook of the resource-file manager: images whose chosen file (the variant
//! when it exists) names an atlas page become streamed pages, every other texture gets the
//! game's level-of-detail bias. Installed by the level loader and kept. Main thread.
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
