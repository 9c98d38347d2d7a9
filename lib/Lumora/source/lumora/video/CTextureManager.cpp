/*
 * Finds textures by name in a registry and creates the ones that are not there yet. A file request
 * looks up its key first; on a miss the file is opened, unwrapped if it is a zip, matched to a
 * loader, and either streamed into a driver texture or decoded to an image and converted, and it
 * is registered after loading has succeeded. Requests that add a texture settle the name before
 * creating it. Flags steers keys, usage, upload and client copies at the time of each call.
 * Placeholder slots and the texture list hold plain pointers, so the registry's references keep
 * those textures alive.
 */
#include "lumora/video/CTextureManager.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <new>

#include "lumora/IDevice.h"
#include "lumora/io/CZipReader.h"
#include "lumora/os/Printer.h"
#include "lumora/video/IVideoDriver.h"
#include "lumora/video/PixelConversion.h"

namespace lumora
{
namespace video
{
namespace
{
// Indexed by E_PLACE_HOLDER, as is the colour table below, so the order of both must follow the
// enum.
const char* const kPlaceHolderNames[] = {"lumora::texture-not-found", "lumora::texture-bind-failed", nullptr};
// Four bytes copied unchanged into an R8G8B8A8 pixel, hence in the order red, green, blue, alpha.
const std::uint8_t kPlaceHolderColours[2][4] = {{255, 0, 128, 255}, {55, 215, 55, 255}};
// Counts characters without the terminator; createUniqueName allocates one byte more.
constexpr std::uint32_t kMaxUniqueNameLength = 1015;

// Position of the highest set bit: 256 gives 8, 255 gives 7, 1 gives 0. Zero and negative values
// give -1, since the loop never runs.
int floorLog2(std::int32_t v)
{
	int bits = -1;
	for (std::uint32_t u = v > 0 ? static_cast<std::uint32_t>(v) : 0u; u != 0; u >>= 1)
		++bits;
	return bits;
}

// The driver side of a texture is protected; this reaches it for context loss only.
struct STextureUnbinder : ITexture
{
	// Naming the member through the derived struct satisfies the protected access check, yet the
	// resulting pointer belongs to ITexture. It can therefore be called on any texture without
	// casting the object to STextureUnbinder.
	static void unbind(ITexture* texture) { (texture->*(&STextureUnbinder::unbindImpl))(); }
};

// Halves per level but never falls below 1, as a non-square chain needs: at level 7 a 256 x 64
// texture is 2 x 1, although 64 >> 7 is 0.
std::uint32_t levelSide(std::uint32_t size, std::uint32_t level) { return std::max(size >> level, 1u); }
} // namespace

CTextureManager::CTextureManager(IVideoDriver* driver) : Driver(driver)
{
	// Without a driver or device FileSystem stays null; loading by file name then reports a
	// missing file, while open files can still be matched to a loader.
	if (driver != nullptr && driver->getDevice() != nullptr)
		FileSystem = driver->getDevice()->getFileSystem();
	// The order matters: getImageLoader returns the first loader that accepts a file.
	IImageLoader* (*const loaders[])() = {createImageLoaderBMP, createImageLoaderJPG, createImageLoaderTGA,
										  createImageLoaderPNG, createImageLoaderDDS, createImageLoaderPVR};
	for (auto create : loaders)
	{
		IImageLoader* loader = create();
		// The smart pointer takes its own reference, so the one from creation is dropped next and
		// the vector is left as the owner.
		Loaders.emplace_back(loader);
		loader->drop();
	}
	// Kept as plain pointers with their creation reference, which the destructor gives back by
	// hand.
	Writers = {createImageWriterJPG(), createImageWriterTGA(), createImageWriterPNG()};
}

CTextureManager::~CTextureManager()
{
	// Must come before the registry is emptied, because it reads the reference count through the
	// slot pointers.
	clearPlaceHolders();
	Textures.removeAll(false);
	for (IImageWriter* writer : Writers)
		writer->drop();
	Writers.clear();
	ListedTextures.clear();
	Loaders.clear();
	FileSystem.reset();
}

// The key decides whether two spellings of a path share one texture. The opened file's own name
// wins over the absolute path when both flags are set; if the file cannot be opened, or no flag or
// file system applies, the name is used as given. Changing the flags between loads can give the
// same file a second key.
core::stringc CTextureManager::getFileKey(const char* fileName) const
{
	if (fileName == nullptr)
		return core::stringc();
	if ((Flags & EF_KEY_OPENED_NAME) && FileSystem)
	{
		io::IReadFile* file = FileSystem->createAndOpenFile(fileName);
		if (file == nullptr)
			return core::stringc(fileName);
		core::stringc key(file->getFileName());
		file->drop();
		return key;
	}
	if ((Flags & EF_KEY_ABSOLUTE_PATH) && FileSystem)
		return FileSystem->getAbsolutePath(core::stringc(fileName));
	return core::stringc(fileName);
}

// EF_USAGE_3 wins when both usage bits are set; the fallback applies when neither is.
std::int32_t CTextureManager::usageFromFlags(std::int32_t fallback) const
{
	if (Flags & EF_USAGE_3)
		return 3;
	if (Flags & EF_USAGE_1)
		return 1;
	return fallback;
}

// Needs both the user's option and the driver's capability; the option alone does not make a
// texture be created with a mipmap chain.
bool CTextureManager::driverGeneratesMipmaps() const
{
	return Driver != nullptr && Driver->getOption(EVDO_CREATE_MIP_MAPS) &&
		   (Driver->getFeatureFlags() & EVDF_MIP_MAP_GENERATION);
}

boost::intrusive_ptr<ITexture> CTextureManager::getTexture(const char* fileName, const char* name)
{
	if (fileName == nullptr && name == nullptr)
		return nullptr;
	// An explicit name is the key as it stands, and the key flags do not touch it. With a null
	// file name this call is a pure lookup that logs an error on a miss.
	const core::stringc key = name != nullptr ? core::stringc(name) : getFileKey(fileName);
	const std::uint16_t id = Textures.getId(key.c_str());
	if (id != SRegistry::InvalidId)
		return Textures.getValue(id);
	io::IReadFile* file = (FileSystem && fileName != nullptr) ? FileSystem->createAndOpenFile(fileName) : nullptr;
	if (file == nullptr)
	{
		os::Printer::log("Could not find texture file", fileName != nullptr ? fileName : "", ELL_ERROR);
		return nullptr;
	}
	boost::intrusive_ptr<ITexture> texture = getTextureInternal(file, key, false);
	file->drop();
	return texture;
}

boost::intrusive_ptr<ITexture> CTextureManager::getTexture(io::IReadFile* file, const char* name, bool flag)
{
	if (file == nullptr)
		return nullptr;
	// A hit returns before anything is read, so the file's position is unchanged. The file stays
	// the caller's to drop in either case.
	const core::stringc key = name != nullptr ? core::stringc(name) : getFileKey(file->getFileName());
	const std::uint16_t id = Textures.getId(key.c_str());
	if (id != SRegistry::InvalidId)
		return Textures.getValue(id);
	return getTextureInternal(file, key, flag);
}

boost::intrusive_ptr<ITexture> CTextureManager::getTextureInternal(io::IReadFile* file, const core::stringc& key, bool flag)
{
	if (file == nullptr)
		return nullptr;
	const char* outerName = file->getFileName();
	io::IReadFile* member = nullptr;
	// Four bytes tell a zip by its local file header signature, "PK" followed by 3 and 4. A file
	// shorter than that counts as no zip. The rewind is needed because the zip reader or image
	// loader starts from the same file.
	std::uint8_t signature[4] = {};
	const int got = file->read(signature, 4);
	file->seek(0);
	if (got == 4 && signature[0] == 0x50 && signature[1] == 0x4B && signature[2] == 0x03 && signature[3] == 0x04)
	{
		io::CZipReader* zip = new io::CZipReader(file, true, true);
		member = zip->openFile(outerName);
		zip->drop();
		if (member == nullptr)
		{
			os::Printer::log("Could not load texture", outerName, ELL_ERROR);
			return nullptr;
		}
	}
	io::IReadFile* source = member != nullptr ? member : file;
	E_PIXEL_FORMAT sourceFormat = UNKNOWN;
	// The key becomes the texture's name, and registerTexture files it under that name, which is
	// how the next request with the same key finds it.
	boost::intrusive_ptr<ITexture> texture = loadTextureFromFile(source, key.c_str(), sourceFormat, flag);
	if (texture)
	{
		os::Printer::log("Loaded texture", outerName, ELL_INFORMATION);
		registerTexture(texture, sourceFormat);
		// Has to follow registerTexture, which gives the texture the id used here. For a zip the
		// stored path is the member's name, not that of the outer file.
		detail::texturemanager::STextureProperties* props = Textures.getProperties(texture->getId());
		if (props != nullptr && source->getFileName() != nullptr)
			props->Path = source->getFileName();
	}
	else
		os::Printer::log("Could not load texture", outerName, ELL_ERROR);
	if (member != nullptr)
		member->drop();
	return texture;
}

// Uses the name the texture itself reports, the same one removeTexture looks up later. The id is
// written back into the texture so that its properties can be reached from it.
void CTextureManager::registerTexture(const boost::intrusive_ptr<ITexture>& texture, E_PIXEL_FORMAT sourceFormat)
{
	const std::uint16_t id = Textures.insert(texture->getName().c_str(), texture, false);
	texture->setId(id);
	detail::texturemanager::STextureProperties* props = Textures.getProperties(id);
	if (props != nullptr)
		props->SourceFormat = sourceFormat;
}

// Plain registry access: unlike registerTexture it does not itself write the id into the texture
// or record a source format.
std::uint16_t CTextureManager::insert(const char* name, const boost::intrusive_ptr<ITexture>& texture, bool takeNameOwnership)
{
	return Textures.insert(name, texture, takeNameOwnership);
}

// Takes one of two routes. Loaders without texture support decode to a CImage that
// createTextureFromImage converts; the others read a header, let the driver create the texture
// from it, then fill that texture directly. A null result leaves nothing registered, and
// sourceFormat tells the format of the file, which may differ from the texture's.
boost::intrusive_ptr<ITexture> CTextureManager::loadTextureFromFile(io::IReadFile* file, const char* name,
																	 E_PIXEL_FORMAT& sourceFormat, bool)
{
	IImageLoader* loader = getImageLoader(file);
	if (loader == nullptr)
		return nullptr;
	if (!loader->supportsTextureLoading())
	{
		boost::intrusive_ptr<CImage> image = loader->loadImage(file);
		if (!image)
			return nullptr;
		sourceFormat = image->getFormat();
		return createTextureFromImage(name, image);
	}
	const char* fileName = file->getFileName();
	STextureDesc desc;
	if (!loader->loadTextureHeader(file, desc))
	{
		os::Printer::logf(ELL_ERROR, "loading %s: corrupt header", fileName);
		return nullptr;
	}
	sourceFormat = desc.Format;
	// The description serves two readers. The driver must reserve a chain if it will generate one,
	// but the loader must be told what the file really contains, so the flag is widened for
	// createTexture and restored before loadTextureData.
	const bool fileHasMipmaps = desc.HasMipmaps;
	desc.HasMipmaps = fileHasMipmaps || driverGeneratesMipmaps();
	desc.Usage = usageFromFlags(desc.Usage);
	boost::intrusive_ptr<ITexture> texture = Driver->createTexture(name, desc);
	desc.HasMipmaps = fileHasMipmaps;
	if (!texture)
		return nullptr;
	texture->setData(nullptr, true, !fileHasMipmaps);
	const bool keepClient = (Flags & EF_KEEP_CLIENT_DATA) != 0;
	// For drivers with this feature flag the bind comes before the loader writes its data. It is
	// skipped when client data is to be kept.
	if ((Driver->getFeatureFlags() & EVDF_NEEDS_FORCE_COMMIT) && (Flags & EF_UPLOAD_AT_ONCE) && !keepClient)
		texture->bind(false);
	if (!loader->loadTextureData(file, texture, desc))
	{
		os::Printer::logf(ELL_ERROR, "loading %s: failed to load data", fileName);
		return nullptr;
	}
	// A texture already in the driver is bound again only if client data is left over that should
	// not be kept. Otherwise the upload happens here, or is left for later when EF_UPLOAD_AT_ONCE
	// is off.
	if (texture->getStateFlags() & ITexture::ESF_IN_DRIVER)
	{
		if (texture->getData() != nullptr && !keepClient)
			texture->bind(true);
	}
	else if (Flags & EF_UPLOAD_AT_ONCE)
		texture->bind(!keepClient);
	return texture;
}

IImageLoader* CTextureManager::getImageLoader(io::IReadFile* file) const
{
	if (file == nullptr)
		return nullptr;
	// Each probe may move the read position, so it is restored before the next loader looks and
	// before the chosen one reads.
	const int position = file->getPos();
	for (const auto& loader : Loaders)
	{
		const bool takes = loader->isALoadableFileFormat(file);
		file->seek(position);
		if (takes)
			return loader.get();
	}
	// Reached when no loader recognised the content. Content therefore beats the name: a PNG file
	// called picture.jpg goes to the loader that accepts its bytes.
	for (const auto& loader : Loaders)
		if (loader->isALoadableFileExtension(file->getFileName()))
			return loader.get();
	return nullptr;
}

IImageWriter* CTextureManager::getImageWriter(const char* fileName) const
{
	for (IImageWriter* writer : Writers)
		if (writer->isAWriteableFileExtension(fileName))
			return writer;
	return nullptr;
}

// Either lends the image's pixels to the texture for an immediate upload or converts them level by
// level into a buffer the texture owns. Lending avoids a copy but demands an identical memory
// layout. The result is not registered, and any failure returns null, which releases the
// half-built texture.
boost::intrusive_ptr<ITexture> CTextureManager::createTextureFromImage(const char* name,
																		const boost::intrusive_ptr<CImage>& image)
{
	if (!image || image->getData() == nullptr || Driver == nullptr)
		return nullptr;
	STextureDesc desc;
	desc.Type = ETT_2D;
	desc.Format = image->getFormat();
	desc.Layout = ETL_LINEAR;
	desc.Usage = usageFromFlags(0);
	desc.Width = image->getWidth();
	desc.Height = image->getHeight();
	desc.Depth = 1;
	desc.HasMipmaps = driverGeneratesMipmaps();
	boost::intrusive_ptr<ITexture> texture = Driver->createTexture(name, desc);
	if (!texture)
		return nullptr;
	// Number of levels below level 0 in a complete chain: 256 x 64 gives 8, from 128 x 32 down to
	// 1 x 1. The image's level count leaves out level 0 while the texture's includes it, so they
	// differ by one for the same chain.
	const std::uint32_t chain =
		static_cast<std::uint32_t>(std::max(floorLog2(image->getWidth()), floorLog2(image->getHeight())));
	const bool fullChain = image->getLevelCount() == chain && chain > 0;
	const bool sameFormat = texture->getPixelFormat() == image->getFormat();
	const bool keepClient = (Flags & EF_KEEP_CLIENT_DATA) != 0;
	const std::uint32_t texturePitch = pixel_format::computePitch(texture->getPixelFormat(), texture->getWidth());
	// The offset of the level after the last is the size of the whole chain. Equal sizes are
	// required only when several levels would be lent; with one level the pitch test is enough.
	const bool sameChainSize = !(fullChain && texture->getLevelCount() > 1) ||
							   texture->getLevelOffset(texture->getLevelCount()) == image->getDataSize();
	// Upload at once is a condition because the pixels must be consumed while the image still
	// exists, and keeping client data is excluded because the texture would go on using the
	// image's memory.
	const bool borrow = sameFormat && !keepClient && (Flags & EF_UPLOAD_AT_ONCE) &&
						texturePitch == image->getPitch() && sameChainSize;
	std::uint8_t* buffer = nullptr;
	if (borrow)
		texture->setData(image->getData(), false, !fullChain);
	else
	{
		// Level offsets are running totals, so the offset of level 1 is the size of level 0 alone.
		const std::uint32_t size = fullChain ? texture->getLevelOffset(texture->getLevelCount()) : texture->getLevelOffset(1);
		buffer = new (std::nothrow) std::uint8_t[size];
		if (buffer == nullptr)
			return nullptr;
		// The true hands the buffer to the texture, so the error returns below do not delete it.
		// The last argument is true when just level 0 is supplied.
		texture->setData(buffer, true, !fullChain);
		if (!sameFormat)
			os::Printer::logf(ELL_WARNING, "adding texture %s: slow path pixel format conversion from %s to %s", name,
							  getPixelFormatName(image->getFormat()), getPixelFormatName(texture->getPixelFormat()));
		else if (!keepClient && (texturePitch != image->getPitch() || !sameChainSize))
			os::Printer::logf(ELL_WARNING, "adding texture %s: repacking", name);
		const std::uint32_t levels = fullChain ? texture->getLevelCount() : 1;
		// A uniform-pitch texture keeps the rows of every level as long as level 0's.
		const bool uniformPitch = texture->getLayout() == ETL_LINEAR_UNIFORM_PITCH;
		for (std::uint32_t l = 0; l < levels; ++l)
		{
			void* target = texture->map(EBMA_CPU_WRITE, ETCMF_POSITIVE_X, static_cast<std::uint8_t>(l));
			const void* source = l == 0 ? image->getData() : image->getLevelData(l);
			const std::uint32_t w = levelSide(texture->getWidth(), l), h = levelSide(texture->getHeight(), l);
			const std::uint32_t pitch =
				pixel_format::computePitch(texture->getPixelFormat(), uniformPitch ? texture->getWidth() : w);
			const bool ok = target != nullptr && source != nullptr &&
							pixel_format::convert(image->getFormat(), source, 0, texture->getPixelFormat(), target,
												  pitch, w, h, false);
			texture->unmap();
			if (!ok)
				return nullptr;
		}
	}
	// Without this flag the texture still has its pixels, since lending was ruled out and the
	// buffer is its own.
	if (Flags & EF_UPLOAD_AT_ONCE)
		texture->bind(!keepClient);
	// A texture must never keep pointing into the image: the image may go before the texture
	// (the upload did not release the borrowed pixels), so it takes its own copy then.
	if (borrow && texture->getData() == image->getData())
	{
		const std::uint32_t size = texture->getClientDataSize();
		std::uint8_t* copy = new (std::nothrow) std::uint8_t[size];
		if (copy == nullptr)
			return nullptr;
		std::memcpy(copy, image->getData(), std::min(size, image->getDataSize()));
		texture->setData(copy, true, !fullChain);
	}
	return texture;
}

// Tells the adding methods what to do through two results. A returned texture ends the request;
// null with a resolved name means create it under that name; null with a null name means there was
// nothing to resolve. If no unique name can be made, the existing texture is returned even though
// reuse was not asked for. The resolved name may point into scratch, so scratch must outlive its
// use.
boost::intrusive_ptr<ITexture> CTextureManager::getTexture(const char* name, bool reuseExisting, const char*& resolvedName,
														   std::vector<char>& scratch) const
{
	resolvedName = name;
	if (name == nullptr)
		return nullptr;
	const std::uint16_t id = Textures.getId(name);
	if (id == SRegistry::InvalidId)
		return nullptr;
	if (reuseExisting)
	{
		os::Printer::logf(ELL_INFORMATION, "adding texture %s: name exists already", name);
		return Textures.getValue(id);
	}
	if (!createUniqueName(name, kMaxUniqueNameLength, scratch))
	{
		os::Printer::logf(ELL_ERROR, "adding texture %s: Could not generate a unique name", name);
		return Textures.getValue(id);
	}
	resolvedName = scratch.data();
	return nullptr;
}

// Tries the plain name, then grows a suffix. With "tex" taken it tries texA to texZ, then texAA to
// texAZ, then texBAA, so the name gets one letter longer each time the last letter passes Z. That
// growth guarantees an end: either a free name turns up or maxLength is reached.
bool CTextureManager::createUniqueName(const char* name, std::uint32_t maxLength, std::vector<char>& out) const
{
	const std::size_t base = std::strlen(name);
	if (base > maxLength)
		return false;
	// Zero filling keeps the text terminated at each length, so letters can be appended without
	// writing a terminator.
	out.assign(maxLength + 1, '\0');
	std::memcpy(out.data(), name, base);
	auto taken = [&]() { return Textures.getId(out.data()) != SRegistry::InvalidId; };
	if (!taken())
		return true;
	std::size_t length = base;
	if (length >= maxLength)
		return false;
	out[length++] = 'A';
	while (taken())
	{
		char& last = out[length - 1];
		if (last != 'Z')
		{
			++last;
			continue;
		}
		if (length >= maxLength)
			return false;
		// One letter longer: the new letter starts at A and the carry runs through the suffix only.
		last = 'A';
		out[length++] = 'A';
		// Carries into the letters before the old last one and stops at the first that is not Z.
		// From texAZ the two steps above give texAAA, and the carry turns the first A into B:
		// texBAA. The bound at base keeps the original name untouched.
		for (std::size_t i = length - 2; i >= base + 1 && i < length; --i)
		{
			if (out[i - 1] == 'Z')
			{
				out[i - 1] = 'A';
				continue;
			}
			if (i - 1 >= base)
				++out[i - 1];
			break;
		}
	}
	return true;
}

boost::intrusive_ptr<ITexture> CTextureManager::addTexture(const char* name, const STextureDesc& desc, bool reuseExisting)
{
	std::vector<char> scratch;
	const char* resolved = nullptr;
	boost::intrusive_ptr<ITexture> existing = getTexture(name, reuseExisting, resolved, scratch);
	// Both early exits return existing: the texture found, or null for a null name.
	if (existing || resolved == nullptr)
		return existing;
	boost::intrusive_ptr<ITexture> texture = Driver->createTexture(resolved, desc);
	if (!texture)
		return nullptr;
	registerTexture(texture, desc.Format);
	// The list holds plain pointers and adds no reference; removeTexture takes the entry out
	// again.
	if (desc.KeepInList && std::find(ListedTextures.begin(), ListedTextures.end(), texture.get()) == ListedTextures.end())
		ListedTextures.push_back(texture.get());
	return texture;
}

boost::intrusive_ptr<ITexture> CTextureManager::addTexture(const core::dimension2d<int>& size, const char* name,
														   E_PIXEL_FORMAT format, bool reuseExisting)
{
	STextureDesc desc;
	desc.Type = ETT_2D;
	desc.Format = format;
	desc.Layout = ETL_LINEAR;
	desc.Usage = usageFromFlags(0);
	desc.Width = size.Width;
	desc.Height = size.Height;
	desc.Depth = 1;
	desc.HasMipmaps = driverGeneratesMipmaps();
	return addTexture(name, desc, reuseExisting);
}

boost::intrusive_ptr<ITexture> CTextureManager::addTexture(const char* name, const boost::intrusive_ptr<CImage>& image,
														   bool reuseExisting)
{
	if (!image)
		return nullptr;
	std::vector<char> scratch;
	const char* resolved = nullptr;
	boost::intrusive_ptr<ITexture> existing = getTexture(name, reuseExisting, resolved, scratch);
	if (existing || resolved == nullptr)
		return existing;
	// Creation uses the resolved name, which may carry a suffix, so the texture can end up under
	// another name than the caller passed.
	boost::intrusive_ptr<ITexture> texture = createTextureFromImage(resolved, image);
	if (texture)
		registerTexture(texture, image->getFormat());
	return texture;
}

boost::intrusive_ptr<CImage> CTextureManager::createImageFromFile(io::IReadFile* file)
{
	IImageLoader* loader = getImageLoader(file);
	return loader != nullptr ? loader->loadImage(file) : nullptr;
}

boost::intrusive_ptr<CImage> CTextureManager::createImageFromFile(const char* fileName)
{
	io::IReadFile* file = (FileSystem && fileName != nullptr) ? FileSystem->createAndOpenFile(fileName) : nullptr;
	if (file == nullptr)
	{
		os::Printer::log("Could not open file of image", fileName != nullptr ? fileName : "", ELL_WARNING);
		return nullptr;
	}
	boost::intrusive_ptr<CImage> image = createImageFromFile(file);
	file->drop();
	return image;
}

boost::intrusive_ptr<CImage> CTextureManager::createImage(E_PIXEL_FORMAT format, const core::dimension2d<int>& size)
{
	return new CImage(format, size);
}

boost::intrusive_ptr<CImage> CTextureManager::createImageFromData(E_PIXEL_FORMAT format, const core::dimension2d<int>& size,
																  void* data, bool useInPlace, bool ownsData)
{
	return new CImage(format, size, data, useInPlace, ownsData);
}

// Reads the key colour from one pixel of level 0, then hands over to the colour overload.
void CTextureManager::makeColorKeyTexture(const boost::intrusive_ptr<ITexture>& texture, core::position2d<int> position) const
{
	if (!texture)
		return;
	// The sign is tested first, because a negative coordinate cast to unsigned would become a huge
	// value.
	if (position.X < 0 || position.Y < 0 || static_cast<std::uint32_t>(position.X) >= texture->getWidth() ||
		static_cast<std::uint32_t>(position.Y) >= texture->getHeight())
	{
		os::Printer::log("Colour key position outside the texture", texture->getName().c_str(), ELL_ERROR);
		return;
	}
	const E_PIXEL_FORMAT format = texture->getPixelFormat();
	if (format != A1R5G5B5 && format != A8R8G8B8)
	{
		os::Printer::log("Error: Unsupported texture color format for making color key channel.", ELL_ERROR);
		return;
	}
	const std::uint8_t* data = static_cast<const std::uint8_t*>(texture->map(EBMA_CPU_WRITE, ETCMF_POSITIVE_X, 0));
	if (data == nullptr)
	{
		os::Printer::log("Could not lock texture for making color key channel.", ELL_ERROR);
		return;
	}
	const std::uint32_t pitch = pixel_format::computePitch(format, texture->getWidth());
	const std::uint32_t bytes = format == A1R5G5B5 ? 2 : 4;
	const std::uint8_t* at = data + std::size_t(position.Y) * pitch + std::size_t(position.X) * bytes;
	std::uint32_t key = 0;
	std::memcpy(&key, at, bytes);
	// Released before the colour overload is called, which maps the same level itself.
	texture->unmap();
	SColor color;
	// Five-bit channels are widened by three bits and the overload shifts them back, so the match
	// is exact: 31 becomes 248 and then 31 again.
	if (format == A1R5G5B5)
		color = SColor(((key >> 10) & 0x1F) << 3, ((key >> 5) & 0x1F) << 3, (key & 0x1F) << 3, 255);
	else
		color = SColor((key >> 16) & 0xFF, (key >> 8) & 0xFF, key & 0xFF, key >> 24);
	makeColorKeyTexture(texture, color);
}

void CTextureManager::makeColorKeyTexture(const boost::intrusive_ptr<ITexture>& texture, SColor color) const
{
	if (!texture)
		return;
	const E_PIXEL_FORMAT format = texture->getPixelFormat();
	if (format != A1R5G5B5 && format != A8R8G8B8)
	{
		os::Printer::log("Error: Unsupported texture color format for making color key channel.", ELL_ERROR);
		return;
	}
	std::uint8_t* data = static_cast<std::uint8_t*>(texture->map(EBMA_CPU_WRITE, ETCMF_POSITIVE_X, 0));
	if (data == nullptr)
	{
		os::Printer::log("Could not lock texture for making color key channel.", ELL_ERROR);
		return;
	}
	const std::uint32_t pitch = pixel_format::computePitch(format, texture->getWidth());
	if (format == A1R5G5B5)
	{
		// The alpha bit is forced on in the key and in each pixel compared, which is what makes
		// alpha irrelevant. Red 248 gives 0xFC00, matching pixels 0x7C00 and 0xFC00 alike. The low
		// three bits of each channel are lost, so red 255 gives the same key.
		const std::uint16_t key = static_cast<std::uint16_t>(0x8000 | (color.getRed() >> 3) << 10 |
															  (color.getGreen() >> 3) << 5 | color.getBlue() >> 3);
		for (std::uint32_t y = 0; y < texture->getHeight(); ++y)
		{
			std::uint16_t* row = reinterpret_cast<std::uint16_t*>(data + std::size_t(y) * pitch);
			for (std::uint32_t x = 0; x < texture->getWidth(); ++x)
				row[x] = (row[x] | 0x8000) == key ? 0 : static_cast<std::uint16_t>(row[x] | 0x8000);
		}
	}
	else
	{
		// Same scheme with eight-bit channels: red 255, green 0, blue 255 gives 0xFFFF00FF, and a
		// pixel 0x00FF00FF matches it too.
		const std::uint32_t key = 0xFF000000u | color.getRed() << 16 | color.getGreen() << 8 | color.getBlue();
		for (std::uint32_t y = 0; y < texture->getHeight(); ++y)
		{
			std::uint32_t* row = reinterpret_cast<std::uint32_t*>(data + std::size_t(y) * pitch);
			for (std::uint32_t x = 0; x < texture->getWidth(); ++x)
				row[x] = (row[x] | 0xFF000000u) == key ? 0 : (row[x] | 0xFF000000u);
		}
	}
	texture->unmap();
}

// Creates the texture on first use and caches a plain pointer, while the registry keeps the
// reference. A failed creation leaves the slot null, so the next request tries again.
ITexture* CTextureManager::getPlaceHolder(E_PLACE_HOLDER kind, E_TEXTURE_TYPE type)
{
	if (kind < 0 || kind >= EPH_COUNT || type < 0 || type >= ETT_COUNT)
		return nullptr;
	if (PlaceHolders[kind][type] != nullptr)
		return PlaceHolders[kind][type];
	// Logging is muted while the placeholder is made and restored below on the single way out; a
	// return added in between would leave it off.
	const ELOG_LEVEL level = os::Printer::getLogLevel();
	os::Printer::setLogLevel(ELL_NONE);
	STextureDesc desc;
	desc.Type = type;
	desc.Format = R8G8B8A8;
	desc.Layout = ETL_LINEAR;
	desc.Usage = 0;
	char name[64];
	std::snprintf(name, sizeof(name), "%s-%s", kPlaceHolderNames[kind], getTextureTypeName(type));
	for (std::size_t i = 0; i < 63 && name[i] != '\0'; ++i)
		name[i] = name[i] == ' ' ? '-' : static_cast<char>(std::tolower(static_cast<unsigned char>(name[i])));
	// With reuse on, addTexture may return a texture already registered under this name. A higher
	// count shows that a new one was made, and only that one is painted and given its filters.
	const std::uint16_t before = Textures.getCount();
	boost::intrusive_ptr<ITexture> texture = addTexture(name, desc, true);
	if (texture && Textures.getCount() > before)
	{
		for (std::uint32_t face = 0; face < texture->getFaceCount(); ++face)
		{
			void* pixel = texture->map(EBMA_CPU_WRITE, static_cast<E_TEXTURE_CUBE_MAP_FACE>(face), 0);
			if (pixel != nullptr)
				std::memcpy(pixel, kPlaceHolderColours[kind], 4);
			texture->unmap();
		}
		texture->setMinFilter(ETFT_NEAREST);
		texture->setMagFilter(ETFT_NEAREST);
	}
	os::Printer::setLogLevel(level);
	PlaceHolders[kind][type] = texture.get();
	return texture.get();
}

// Compares addresses without touching the texture.
void CTextureManager::clearPlaceHolder(E_TEXTURE_TYPE type, ITexture* texture)
{
	if (type < 0 || type >= ETT_COUNT)
		return;
	for (auto& slots : PlaceHolders)
		if (slots[type] == texture)
			slots[type] = nullptr;
}

// A count of 1 means the registry holds the sole reference. Slots whose texture is used elsewhere
// keep their pointer. Call it while the registry still holds the textures, as it reads through
// each slot.
void CTextureManager::clearPlaceHolders()
{
	for (auto& slots : PlaceHolders)
		for (ITexture*& slot : slots)
			if (slot != nullptr && slot->getReferenceCount() == 1)
				slot = nullptr;
}

void CTextureManager::clearDriverSpecificResources()
{
	for (auto it = Textures.begin(); it != Textures.end(); ++it)
	{
		// Textures that are not in the driver are skipped. The registry is not changed, so ids and
		// names stay valid.
		ITexture* texture = Textures.getValue(it->second.ID).get();
		if (texture != nullptr && (texture->getStateFlags() & ITexture::ESF_IN_DRIVER))
			STextureUnbinder::unbind(texture);
	}
}

// Returns true only if the registry gave the texture up. The texture leaves the list even when
// removal is then refused because something else still holds it.
bool CTextureManager::removeTexture(ITexture* texture)
{
	if (texture == nullptr)
		return false;
	ListedTextures.erase(std::remove(ListedTextures.begin(), ListedTextures.end(), texture), ListedTextures.end());
	const std::uint16_t id = Textures.getId(texture->getName().c_str());
	// The name may meanwhile belong to a different texture, so the entry must be this very object
	// before it is removed.
	if (id == SRegistry::InvalidId || Textures.getValue(id).get() != texture)
		return false;
	// The caller's pointer is no reference: the registry's one is the last when the count is 1.
	if (!Textures.remove(id, false))
		return false;
	// The texture is gone now; only its address is compared.
	for (auto& slots : PlaceHolders)
		for (ITexture*& slot : slots)
			if (slot == texture)
				slot = nullptr;
	return true;
}

} // namespace video
} // namespace lumora
