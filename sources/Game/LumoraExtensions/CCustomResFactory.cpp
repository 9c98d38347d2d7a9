/*
 * Chooses how an image of a resource file becomes a texture. The image's name is first swapped for
 * its resolution variant if that exists, and the chosen name then decides between a streamed page
 * and an ordinary texture. A streamed page is queued with the stream manager, and the caller
 * receives its placeholder.
 */
#include "Game/LumoraExtensions/CCustomResFactory.h"

#include <cstring>

#include "Game/LumoraExtensions/CCustomFileSystem.h"
#include "Game/LumoraExtensions/CStreamTexture.h"
#include "Game/LumoraExtensions/CStreamTextureManager.h"
#include "Game/Performance/PerformanceProfiles.h"
#include "Utils/Tweak/TweakGlobals.h"
#include "brix/Fs.h"
#include "lumora/collada/SColladaResources.h"
#include "lumora/os/Printer.h"
#include "lumora/video/CTextureManager.h"
#include "lumora/video/ITexture.h"
#include "resFile.h"

using namespace lumora;

boost::intrusive_ptr<video::ITexture> CCustomResFactory::getTexture(collada::CResFile* file, const core::stringc& directory,
																	io::IReadFile* readFile, video::CTextureManager* textures,
																	collada::SImage* image)
{
	const char* plain = image != nullptr ? res::File::string(image->FileName) : nullptr;
	// Images without a usable, contained file name go to the base unchanged, and so skip the bias
	// below.
	if (plain == nullptr || textures == nullptr || !collada::isContainedFileName(plain))
		return CResFactory::getTexture(file, directory, readFile, textures, image);

	char variant[CCustomFileSystem::kVariantNameSize];
	const bool hasVariant =
		CCustomFileSystem::makeVariantName(plain, variant, sizeof(variant)) && brix::fs::DoesFileExist(variant);
	const char* chosen = hasVariant ? variant : plain;

	// Both tests are case-sensitive and look at the whole chosen path, folders included.
	if (std::strstr(chosen, "atlas") != nullptr && std::strstr(chosen, "Bitmaptexture") == nullptr)
	{
		CStreamTexture* page = new CStreamTexture(directory.c_str(), textures, image, chosen);
		CStreamTextureManager::getInstance()->getTextures().push_back(page);
		return page->getPlaceholder();
	}

	// The variant is requested by name because the base call gets only the image, which still
	// carries the plain name.
	boost::intrusive_ptr<video::ITexture> texture =
		hasVariant ? textures->getTexture(variant) : CResFactory::getTexture(file, directory, readFile, textures, image);
	if (texture && texture->getLODBias() != texLODBias)
		texture->setLODBias(texLODBias);
	return texture;
}
