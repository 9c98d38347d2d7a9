#ifndef LUMORA_COLLADA_CRESFACTORY_H
#define LUMORA_COLLADA_CRESFACTORY_H

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/core/lumoraString.h"

namespace lumora
{
namespace io
{
class IReadFile;
}
namespace video
{
class CTextureManager;
class ITexture;
} // namespace video

namespace collada
{
class CResFile;
struct SImage;

//! The texture hook of the resource-file manager: makes the texture of a container's image. The
//! game derives its own; the default looks the image's file up beside the container, then by its
//! bare name through the file system's archives.
class CResFactory
{
public:
	virtual ~CResFactory() = default;

	//! The image's texture, or null. The default registers it under the image's id when the
	//! manager's image-id naming flag is set; a file name that leaves the data roots (".." or an
	//! absolute path) is refused with a log line.
	virtual boost::intrusive_ptr<video::ITexture> getTexture(CResFile* file, const core::stringc& directory,
															 io::IReadFile* readFile, video::CTextureManager* textures,
															 SImage* image);

	//! Tries directory + "/" + fileName, then fileName, through the texture manager, then a file of
	//! that name embedded in readFile (loaded from its memory under directory + "/" + fileName);
	//! null when none gives a texture.
	static boost::intrusive_ptr<video::ITexture> getTextureImpl(const core::stringc& directory, io::IReadFile* readFile,
																video::CTextureManager* textures, const char* fileName,
																const char* registrationName);
};

//! True for a file name taken from a container that stays inside the data roots: not empty, not
//! absolute ("/" or "\\" first, or a drive letter) and without a ".." path segment.
bool isContainedFileName(const char* name);

} // namespace collada
} // namespace lumora

#endif
