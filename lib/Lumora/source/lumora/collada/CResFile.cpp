/*
 * Loads a container from bytes in memory or through a stream reader, and takes down the objects
 * hung on its records. The constructor reports no failure, so callers ask isLoaded() afterwards.
 * Teardown needs the records still readable, which is why the destructor body runs it before the
 * members go.
 */
#include "lumora/collada/CResFile.h"

#include "lumora/collada/CResFileManager.h"
#include "lumora/collada/CResFileReader.h"
#include "lumora/collada/ContainerReadFile.h"
#include "lumora/collada/SColladaScene.h"
#include "lumora/IDevice.h"
#include "lumora/video/CTextureManager.h"
#include "lumora/video/ITexture.h"
#include "lumora/video/IVideoDriver.h"

namespace lumora
{
namespace collada
{
namespace
{
// Null without a manager or a device, so callers test the result.
video::IVideoDriver* managerDriver()
{
	CResFileManager* manager = CResFileManager::Inst;
	return manager != nullptr && manager->getDevice() != nullptr ? manager->getDevice()->getVideoDriver() : nullptr;
}
} // namespace

CResFile::CResFile(const char* name, io::IReadFile* file, bool inPlace)
	: Name(name != nullptr ? name : ""), Data(name)
{
	if (file == nullptr)
		return;
	if (inPlace && file->isInMemory() && file->getAddress() != nullptr && file->getSize() > 0)
	{
		// A refused image ends the load here; there is no second try by streaming.
		if (Data.setImage(file->getAddress(), static_cast<std::uint32_t>(file->getSize())))
			Data.Init();
		return;
	}
	const boost::intrusive_ptr<io::IReadFile> source = getReadFile(file);
	if (!source)
		return;
	// The reader gets a bare pointer, so source is declared first and outlives it.
	CResFileReader reader(source.get());
	Data.Init(&reader);
}

CResFile::~CResFile() { releaseObjects(); }

SCollada* CResFile::getRoot() const { return Data.isLoaded() ? collada::getRoot(Data) : nullptr; }

boost::intrusive_ptr<io::IReadFile> CResFile::getReadFile(io::IReadFile* file)
{
	video::IVideoDriver* driver = managerDriver();
	return getContainerReadFile(file, driver != nullptr ? driver->getDriverType() : 0);
}

void CResFile::releaseTextures()
{
	SCollada* root = getRoot();
	SImage* images = root != nullptr ? res::File::table(root->Images) : nullptr;
	if (images == nullptr)
		return;
	video::IVideoDriver* driver = managerDriver();
	video::CTextureManager* textures = driver != nullptr ? driver->getTextureManager() : nullptr;
	const bool autoUnload = CResFileManager::Inst != nullptr && CResFileManager::Inst->getAutoUnload();
	res::CObjectTable& objects = Data.getObjects();
	for (std::int32_t i = 0; i < root->Images.Count; ++i)
	{
		// Takes a reference before the table's slot is cleared, so the texture is still there to
		// be counted. With one more holder the count is 3 and the texture stays registered.
		const boost::intrusive_ptr<video::ITexture> texture(objects.get(images[i].Texture));
		objects.set(images[i].Texture, static_cast<video::ITexture*>(nullptr));
		// Held here and by the texture manager only: nobody else wants it.
		if (texture && autoUnload && textures != nullptr && texture->getReferenceCount() == 2)
			textures->removeTexture(texture.get());
	}
}

void CResFile::releaseObjects()
{
	releaseTextures();
	// Maps, buffers, mesh buffers, the file path and the rest go with the table; buffers others
	// still hold are emptied there first.
	Data.getObjects().releaseAll();
	// The root is null for a file that did not load, which leaves no record to reset.
	if (SCollada* root = getRoot())
		root->MaterialsWithMaps.Value = 0;
}

void CResFile::releaseBuffer(res::Ref32<video::IBuffer>& field) { Data.getObjects().releaseBuffer(field); }

} // namespace collada
} // namespace lumora
