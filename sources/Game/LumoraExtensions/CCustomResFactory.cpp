#include "Game/LumoraExtensions/CCustomResFactory.h"

#include <cstring>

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

bool makeVariantName(const char* name, bool high, char (&out)[kVariantNameSize])
{
	if (name == nullptr)
		return false;
	const char* slash = std::strrchr(name, '/');
	const char* dot = std::strrchr(slash != nullptr ? slash : name, '.');
	if (dot == nullptr)
		return false;
	const std::size_t stem = static_cast<std::size_t>(dot - name);
	const std::size_t rest = std::strlen(dot);
	const char* suffix = high ? "_hi" : "_lo";
	if (stem + 3 + rest + 1 > kVariantNameSize)
	{
		os::Printer::log("Variant name too long, the plain name is used", name, ELL_WARNING);
		return false;
	}
	std::memcpy(out, name, stem);
	std::memcpy(out + stem, suffix, 3);
	std::memcpy(out + stem + 3, dot, rest + 1);
	return true;
}

bool useHighResolutionVariants() { return gPerformanceProfile.lowResolutionFiles; }

boost::intrusive_ptr<video::ITexture> CCustomResFactory::getTexture(collada::CResFile* file, const core::stringc& directory,
																	io::IReadFile* readFile, video::CTextureManager* textures,
																	collada::SImage* image)
{
	const char* plain = image != nullptr ? res::File::string(image->FileName) : nullptr;
	if (plain == nullptr || textures == nullptr || !collada::isContainedFileName(plain))
		return CResFactory::getTexture(file, directory, readFile, textures, image);

	char variant[kVariantNameSize];
	const bool hasVariant = makeVariantName(plain, useHighResolutionVariants(), variant) && brix::fs::DoesFileExist(variant);
	const char* chosen = hasVariant ? variant : plain;

	if (std::strstr(chosen, "atlas") != nullptr && std::strstr(chosen, "Bitmaptexture") == nullptr)
	{
		CStreamTexture* page = new CStreamTexture(directory.c_str(), textures, image, chosen);
		CStreamTextureManager::getInstance()->getTextures().push_back(page);
		return page->getPlaceholder();
	}

	boost::intrusive_ptr<video::ITexture> texture =
		hasVariant ? textures->getTexture(variant) : CResFactory::getTexture(file, directory, readFile, textures, image);
	if (texture && texture->getLODBias() != texLODBias)
		texture->setLODBias(texLODBias);
	return texture;
}
