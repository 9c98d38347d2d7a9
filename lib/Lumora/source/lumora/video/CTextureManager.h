#ifndef LUMORA_VIDEO_CTEXTUREMANAGER_H
#define LUMORA_VIDEO_CTEXTUREMANAGER_H

#include <cstdint>
#include <vector>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/core/SColor.h"
#include "lumora/core/dimension2d.h"
#include "lumora/core/lumoraString.h"
#include "lumora/core/position2d.h"
#include "lumora/io/IFileSystem.h"
#include "lumora/video/CImage.h"
#include "lumora/video/ITexture.h"
#include "lumora/video/SIDedCollection.h"
#include "lumora/video/image/IImageLoader.h"
#include "lumora/video/image/IImageWriter.h"

namespace lumora
{
namespace video
{
class IVideoDriver;

namespace detail
{
namespace texturemanager
{
//! What the registry keeps beside a texture: the file it came from and the source's format.
struct STextureProperties
{
	core::stringc Path;
	E_PIXEL_FORMAT SourceFormat = UNKNOWN;
};
} // namespace texturemanager
} // namespace detail

//! The one place through which the engine and the game obtain textures by file name. Keeps a
//! registry by name and 16-bit id (freed ids are reused lowest first), picks the image loader for
//! a file (content first, then extension), streams texture files straight into driver textures
//! or converts decoded images, supplies 1 x 1 placeholders, makes colour-keyed textures, owns the
//! loaders and writers, and drops the driver copies on context loss. Main thread only.
class CTextureManager
{
public:
	using SRegistry = core::detail::SIDedCollection<boost::intrusive_ptr<ITexture>, std::uint16_t, false,
													 detail::texturemanager::STextureProperties,
													 core::detail::sidedcollection::SValueTraits<boost::intrusive_ptr<ITexture>>>;

	enum E_PLACE_HOLDER
	{
		EPH_NOT_FOUND = 0,
		EPH_BIND_FAILED = 1,
		EPH_COUNT = 2
	};

	// Flags bits.
	static constexpr std::uint32_t EF_KEEP_CLIENT_DATA = 0x01;
	static constexpr std::uint32_t EF_UPLOAD_AT_ONCE = 0x02;
	static constexpr std::uint32_t EF_KEY_ABSOLUTE_PATH = 0x04;
	static constexpr std::uint32_t EF_KEY_OPENED_NAME = 0x08;
	static constexpr std::uint32_t EF_USAGE_1 = 0x10;
	static constexpr std::uint32_t EF_USAGE_3 = 0x20;

	//! Takes the file system of the driver's device; registers the loaders (BMP, JPG, TGA, PNG,
	//! DDS, PVR) and writers (JPG, TGA, PNG).
	explicit CTextureManager(IVideoDriver* driver);
	//! Drops the placeholders and the textures only the registry holds, then everything.
	~CTextureManager();

	//! The texture registered under name (or the file's key), else loaded from the file; null
	//! (with a log line) when the file is missing or cannot be loaded.
	boost::intrusive_ptr<ITexture> getTexture(const char* fileName, const char* name = nullptr);
	//! The same from an open file.
	boost::intrusive_ptr<ITexture> getTexture(io::IReadFile* file, const char* name, bool flag);
	//! Name resolution for adding: the registered texture (reuseExisting), or a free name (name
	//! itself or a unique variant kept in scratch).
	boost::intrusive_ptr<ITexture> getTexture(const char* name, bool reuseExisting, const char*& resolvedName,
											  std::vector<char>& scratch) const;
	//! Loads and registers under key; a zip-wrapped file is read through its member of the same name.
	boost::intrusive_ptr<ITexture> getTextureInternal(io::IReadFile* file, const core::stringc& key, bool flag);
	//! Loads without registering.
	boost::intrusive_ptr<ITexture> loadTextureFromFile(io::IReadFile* file, const char* name, E_PIXEL_FORMAT& sourceFormat,
													   bool flag);

	boost::intrusive_ptr<ITexture> addTexture(const char* name, const STextureDesc& desc, bool reuseExisting = false);
	boost::intrusive_ptr<ITexture> addTexture(const core::dimension2d<int>& size, const char* name, E_PIXEL_FORMAT format,
											  bool reuseExisting = false);
	boost::intrusive_ptr<ITexture> addTexture(const char* name, const boost::intrusive_ptr<CImage>& image,
											  bool reuseExisting = false);
	//! A driver texture with the image's pixels (level chain included when full); not registered.
	boost::intrusive_ptr<ITexture> createTextureFromImage(const char* name, const boost::intrusive_ptr<CImage>& image);

	//! The first loader that takes the content, else the first that takes the extension; null when none.
	IImageLoader* getImageLoader(io::IReadFile* file) const;
	boost::intrusive_ptr<CImage> createImageFromFile(io::IReadFile* file);
	//! Null (with a log line) when the file cannot be opened.
	boost::intrusive_ptr<CImage> createImageFromFile(const char* fileName);
	boost::intrusive_ptr<CImage> createImage(E_PIXEL_FORMAT format, const core::dimension2d<int>& size);
	boost::intrusive_ptr<CImage> createImageFromData(E_PIXEL_FORMAT format, const core::dimension2d<int>& size, void* data,
													 bool useInPlace, bool ownsData);
	//! The first writer that takes the file name, or null.
	IImageWriter* getImageWriter(const char* fileName) const;

	//! Makes pixels equal to the key colour (alpha ignored) transparent black, every other opaque;
	//! A1R5G5B5 and A8R8G8B8 only. The position must lie inside the texture.
	void makeColorKeyTexture(const boost::intrusive_ptr<ITexture>& texture, core::position2d<int> position) const;
	void makeColorKeyTexture(const boost::intrusive_ptr<ITexture>& texture, SColor color) const;

	//! The 1 x 1 placeholder of the kind and type, made on first request; null for other types.
	ITexture* getPlaceHolder(E_PLACE_HOLDER kind, E_TEXTURE_TYPE type);
	//! Forgets the placeholder slots of the type that hold the texture.
	void clearPlaceHolder(E_TEXTURE_TYPE type, ITexture* texture);
	//! Forgets the placeholders only the registry still holds.
	void clearPlaceHolders();

	//! Drops the driver copies of every texture (context loss); the client copies stay.
	void clearDriverSpecificResources();
	//! Unloads one texture: unlisted, unregistered when the registry holds the last reference.
	bool removeTexture(ITexture* texture);

	//! Registry operations.
	std::uint16_t getId(const char* name) const { return Textures.getId(name); }
	std::uint16_t insert(const char* name, const boost::intrusive_ptr<ITexture>& texture, bool takeNameOwnership);
	bool remove(std::uint16_t id, bool force) { return Textures.remove(id, force); }
	//! Removes the textures only the registry holds (all with force); answers how many.
	std::uint16_t removeAll(bool force) { return Textures.removeAll(force); }
	const boost::intrusive_ptr<ITexture>& getTexture(std::uint16_t id) const { return Textures.getValue(id); }
	detail::texturemanager::STextureProperties* getProperties(std::uint16_t id) { return Textures.getProperties(id); }
	std::uint16_t getTextureCount() const { return Textures.getCount(); }

	//! A free name made of name and a suffix of capital letters (A..Z, AA..AZ, BAA..); false when
	//! none fits maxLength.
	bool createUniqueName(const char* name, std::uint32_t maxLength, std::vector<char>& out) const;

	std::uint32_t getFlags() const { return Flags; }
	void setFlags(std::uint32_t flags) { Flags = flags; }
	IVideoDriver* getDriver() const { return Driver; }
	const std::vector<ITexture*>& getListedTextures() const { return ListedTextures; }

private:
	//! The registry key of a file name by the flags.
	core::stringc getFileKey(const char* fileName) const;
	std::int32_t usageFromFlags(std::int32_t fallback) const;
	bool driverGeneratesMipmaps() const;
	//! Registers a new texture under its own name.
	void registerTexture(const boost::intrusive_ptr<ITexture>& texture, E_PIXEL_FORMAT sourceFormat);

	SRegistry Textures;
	IVideoDriver* Driver;
	boost::intrusive_ptr<io::IFileSystem> FileSystem;
	std::vector<boost::intrusive_ptr<IImageLoader>> Loaders;
	std::vector<IImageWriter*> Writers;
	ITexture* PlaceHolders[EPH_COUNT][ETT_COUNT] = {};
	std::vector<ITexture*> ListedTextures;
	std::uint32_t Flags = EF_UPLOAD_AT_ONCE;
};

} // namespace video
} // namespace lumora

#endif
