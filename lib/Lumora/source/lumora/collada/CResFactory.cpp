/*
 * Makes the texture for an image record of a container. getTexture checks the file name the record
 * carries and picks the name to register under, then passes both to getTextureImpl, which tries
 * its sources in turn and stops at the first that gives a texture. getTextureImpl does not repeat
 * the name check, so whoever calls it directly must have checked the name already.
 */
#include "lumora/collada/CResFactory.h"

#include <cstring>

#include "lumora/collada/CResFile.h"
#include "lumora/collada/CResFileManager.h"
#include "lumora/collada/SColladaResources.h"
#include "lumora/io/IReadFile.h"
#include "lumora/os/Printer.h"
#include "lumora/video/CTextureManager.h"
#include "lumora/video/ITexture.h"
#include "resFile.h"

namespace lumora
{
namespace collada
{

bool isContainedFileName(const char* name)
{
	if (name == nullptr || name[0] == 0 || name[0] == '/' || name[0] == '\\')
		return false;
	if (std::strchr(name, ':') != nullptr)
		return false;
	// Cuts the name at either kind of slash. "a/../b" is refused at its second segment, while
	// "a..b" passes because that segment is four characters long.
	for (const char* segment = name; segment != nullptr;)
	{
		const char* end = std::strpbrk(segment, "/\\");
		const std::size_t length = end != nullptr ? static_cast<std::size_t>(end - segment) : std::strlen(segment);
		if (length == 2 && segment[0] == '.' && segment[1] == '.')
			return false;
		// After a trailing slash the next segment is empty; it passes, and the missing separator
		// then ends the loop.
		segment = end != nullptr ? end + 1 : nullptr;
	}
	return true;
}

boost::intrusive_ptr<video::ITexture> CResFactory::getTexture(CResFile* file, const core::stringc& directory,
															  io::IReadFile* readFile, video::CTextureManager* textures,
															  SImage* image)
{
	if (image == nullptr || textures == nullptr)
		return nullptr;
	const char* fileName = res::File::string(image->FileName);
	if (!isContainedFileName(fileName))
	{
		os::Printer::logf(ELL_ERROR, "Container \"%s\": image file name \"%s\" refused: it leaves the data folders",
						  file != nullptr ? file->getName().c_str() : "", fileName != nullptr ? fileName : "");
		return nullptr;
	}
	const bool byId = CResFileManager::Inst != nullptr && CResFileManager::Inst->getImageIdNaming();
	// Null here means no separate registration name is asked for.
	const char* registration = byId ? res::File::string(image->Id) : nullptr;
	return getTextureImpl(directory, readFile, textures, fileName, registration);
}

boost::intrusive_ptr<video::ITexture> CResFactory::getTextureImpl(const core::stringc& directory, io::IReadFile* readFile,
																  video::CTextureManager* textures, const char* fileName,
																  const char* registrationName)
{
	if (textures == nullptr || fileName == nullptr)
		return nullptr;
	const core::stringc besides = directory + "/" + fileName;
	if (boost::intrusive_ptr<video::ITexture> texture = textures->getTexture(besides.c_str(), registrationName))
		return texture;
	if (boost::intrusive_ptr<video::ITexture> texture = textures->getTexture(fileName, registrationName))
		return texture;
	int size = 0;
	const void* embedded = readFile != nullptr ? readFile->getEmbeddedFile(fileName, &size) : nullptr;
	if (embedded == nullptr || size <= 0)
		return nullptr;
	// The memory stays the container file's; the texture manager reads it at once.
	io::IReadFile* memory = io::createMemoryReadFile(const_cast<void*>(embedded), size, besides.c_str(), false);
	boost::intrusive_ptr<video::ITexture> texture = memory != nullptr ? textures->getTexture(memory, registrationName, false)
																	  : nullptr;
	// Gives back the reference from the creation call, whether or not a texture came of it.
	if (memory != nullptr)
		memory->drop();
	return texture;
}

} // namespace collada
} // namespace lumora
