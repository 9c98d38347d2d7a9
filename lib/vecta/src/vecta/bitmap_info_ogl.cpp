/*
 * Turns movie pixels or encoded image data into an engine texture, in two stages. The constructors
 * check the size and store a CPU image or a copy of the file bytes; layout later makes the texture
 * from whichever is waiting and gives up that source. Filters chosen before then are remembered
 * and applied once the texture exists. OwnsTexture decides whether release also takes the texture
 * out of the manager or merely drops the reference.
 */
#include "vecta/bitmap_info_ogl.h"

#include <cassert>
#include <cstdio>
#include <cstring>

#include "lumora/io/CMemoryReadFile.h"
#include "lumora/video/CImage.h"
#include "lumora/video/CTextureManager.h"
#include "lumora/video/IRenderTarget.h"
#include "lumora/video/ITexture.h"
#include "lumora/video/IVideoDriver.h"
#include "vecta/image.h"
#include "vecta/log.h"

namespace vecta
{

namespace
{
namespace lv = lumora::video;

bool usableSize(int width, int height)
{
	return width > 0 && height > 0 && width <= bitmap_info_ogl::kMaxSide && height <= bitmap_info_ogl::kMaxSide;
}

//! Switches the driver's mip-map option off while it lives; Flash bitmaps never get mip levels.
class no_mip_maps
{
public:
	explicit no_mip_maps(lv::IVideoDriver* driver)
		: Driver(driver), Was(driver->getOption(lv::EVDO_CREATE_MIP_MAPS))
	{
		Driver->setOption(lv::EVDO_CREATE_MIP_MAPS, false);
	}
	// Puts back the value found at the start instead of switching the option on, so a driver that
	// had it off keeps it off.
	~no_mip_maps() { Driver->setOption(lv::EVDO_CREATE_MIP_MAPS, Was); }
	no_mip_maps(const no_mip_maps&) = delete;
	no_mip_maps& operator=(const no_mip_maps&) = delete;

private:
	lv::IVideoDriver* Driver;
	bool Was;
};

//! Makes the texture manager keep the client copy of the textures it makes while it lives, when
//! asked: a glyph cache writes its texels on the CPU again and again, so the copy the first upload
//! would free is needed back at the first glyph.
class client_copy_kept
{
public:
	client_copy_kept(lv::CTextureManager* textures, bool keep) : Textures(textures), Was(textures->getFlags())
	{
		// The flag is added to those already set, and the destructor restores the whole earlier
		// set.
		if (keep)
			Textures->setFlags(Was | lv::CTextureManager::EF_KEEP_CLIENT_DATA);
	}
	~client_copy_kept() { Textures->setFlags(Was); }
	client_copy_kept(const client_copy_kept&) = delete;
	client_copy_kept& operator=(const client_copy_kept&) = delete;

private:
	lv::CTextureManager* Textures;
	std::uint32_t Was;
};
} // namespace

bitmap_info_ogl::bitmap_info_ogl(lv::IVideoDriver* driver) : Driver(driver) {}

bitmap_info_ogl::bitmap_info_ogl(lv::IVideoDriver* driver, int width, int height, const unsigned char* data)
	: Canvas(data == nullptr), Driver(driver)
{
	if (!makePendingImage(lv::A8, width, height))
		return;
	auto* pixels = static_cast<std::uint8_t*>(PendingImage->getData());
	const std::uint32_t pitch = PendingImage->getPitch();
	// Rows are copied one by one because the source is packed at width bytes per row while the
	// image may have a wider pitch.
	for (int y = 0; y < height; ++y)
	{
		if (data)
			std::memcpy(pixels + y * pitch, data + static_cast<std::size_t>(y) * width, width);
		else
			std::memset(pixels + y * pitch, 0, width);
	}
}

bitmap_info_ogl::bitmap_info_ogl(lv::IVideoDriver* driver, image_rgb* image) : Driver(driver)
{
	storeArgb(image, 3);
}

bitmap_info_ogl::bitmap_info_ogl(lv::IVideoDriver* driver, image_rgba* image) : Driver(driver)
{
	storeArgb(image, 4);
}

void bitmap_info_ogl::storeArgb(image_base* image, int bytesPerPixel)
{
	// makePendingImage must succeed before the loops run: it sets the Width and Height they use.
	if (!image || !image->m_data || !makePendingImage(lv::A8R8G8B8, image->m_width, image->m_height))
		return;
	auto* pixels = static_cast<std::uint8_t*>(PendingImage->getData());
	for (int y = 0; y < Height; ++y)
	{
		const std::uint8_t* in = scanline(image, y);
		std::uint8_t* out = pixels + y * PendingImage->getPitch();
		for (int x = 0; x < Width; ++x, in += bytesPerPixel, out += 4)
		{
			// R, G, B (and A) become A, R, G, B; RGB pixels are opaque.
			out[0] = bytesPerPixel == 4 ? in[3] : 255;
			out[1] = in[0];
			out[2] = in[1];
			out[3] = in[2];
		}
	}
}

bitmap_info_ogl::bitmap_info_ogl(lv::IVideoDriver* driver, lv::ITexture* texture) : Driver(driver)
{
	if (texture)
		set_texture(texture);
}

bitmap_info_ogl::bitmap_info_ogl(lv::IVideoDriver* driver, int width, int height, const membuf* data)
	: Driver(driver)
{
	if (!data || data->size() <= 0 || !usableSize(width, height))
	{
		log_error("error: native bitmap of %d x %d without usable data\n", width, height);
		return;
	}
	// The bytes are copied because layout reads them later, when the caller's buffer may be gone;
	// define_native_image_loader passes a local one.
	PendingFile = std::make_unique<membuf>();
	if (!PendingFile->append(data->data(), data->size()))
	{
		// Without the reset, layout would take the empty buffer for waiting data.
		PendingFile.reset();
		log_error("error: no memory for a native bitmap of %d bytes\n", data->size());
		return;
	}
	Width = width;
	Height = height;
}

bitmap_info_ogl* bitmap_info_ogl::create_target(lv::IVideoDriver* driver, int width, int height)
{
	// The bitmap is returned on failure too, with size 0 and no target, so callers test
	// get_render_target rather than the pointer.
	auto* bitmap = new (swf::MEMHINT_NONE) bitmap_info_ogl(driver);
	if (!usableSize(width, height))
	{
		log_error("error: render target bitmap of %d x %d\n", width, height);
		return bitmap;
	}
	bitmap->Texture = driver->getTextureManager()->addTexture(lumora::core::dimension2d<int>(width, height), "vecta_target",
															  lv::R8G8B8A8);
	if (!bitmap->Texture)
	{
		log_error("error: no texture for a render target of %d x %d\n", width, height);
		return bitmap;
	}
	// Ownership is taken only once the texture exists, so that release will remove it from the
	// manager.
	bitmap->OwnsTexture = true;
	bitmap->Width = width;
	bitmap->Height = height;
	bitmap->RenderTarget = driver->createRenderTarget(bitmap->Texture, 0);
	return bitmap;
}

bitmap_info_ogl::~bitmap_info_ogl()
{
	release();
	RenderTarget = nullptr;
}

bool bitmap_info_ogl::makePendingImage(std::uint32_t format, int width, int height)
{
	if (!usableSize(width, height))
	{
		log_error("error: bitmap of %d x %d is not drawn\n", width, height);
		return false;
	}
	PendingImage = Driver->getTextureManager()->createImage(static_cast<lv::E_PIXEL_FORMAT>(format),
															 lumora::core::dimension2d<int>(width, height));
	if (!PendingImage || !PendingImage->getData())
	{
		log_error("error: no memory for a bitmap of %d x %d\n", width, height);
		// An image without pixel memory is dropped, so has_pending_data stays false and the size
		// stays 0.
		PendingImage = nullptr;
		return false;
	}
	// The size is stored only on success; a refused bitmap thus reports 0 x 0 rather than the size
	// asked for.
	Width = width;
	Height = height;
	return true;
}

void bitmap_info_ogl::layout()
{
	// Repeated calls cost nothing once a texture is there, and a given texture is left as it is.
	if (Texture)
		return;
	if (!PendingImage && !PendingFile)
	{
		// An empty bitmap that never got a texture, or one whose data was refused.
		log_error("error: bitmap of %d x %d has nothing to lay out\n", Width, Height);
		return;
	}
	char name[48];
	// The object's address keeps names of living bitmaps apart, and release later finds the
	// texture in the manager by its name.
	std::snprintf(name, sizeof(name), "bitmap_info_ogl_0x%llx",
				  static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(this)));
	lv::CTextureManager* textures = Driver->getTextureManager();
	// The guard lives to the end of the function, so it covers both ways of making the texture.
	const no_mip_maps noMipMaps(Driver);
	if (PendingImage)
	{
		// Only a blank canvas asks for the client copy; bitmaps built from data do not need to be
		// written again.
		const client_copy_kept kept(textures, Canvas);
		Texture = textures->addTexture(name, PendingImage);
		PendingImage = nullptr;
	}
	else
	{
		// The file reads straight from PendingFile's memory, so it is dropped before that buffer
		// is freed.
		auto* file = new lumora::io::CMemoryReadFile(PendingFile->data(), PendingFile->size(), name, false);
		Texture = textures->getTexture(file, name, false);
		file->drop();
		PendingFile.reset();
		if (!Texture)
			log_error("error: native bitmap data of %d x %d is no image the engine reads\n", Width, Height);
	}
	// A failed load leaves nothing to own, so release will not search the manager for it.
	OwnsTexture = Texture != nullptr;
	applyFilters();
}

void bitmap_info_ogl::release()
{
	if (Texture && OwnsTexture)
	{
		lv::CTextureManager* textures = Driver->getTextureManager();
		// The raw pointer stays usable after Texture is cleared below, because the registry still
		// holds its own reference.
		lv::ITexture* texture = Texture.get();
		const std::uint16_t id = textures->getId(texture->getName().c_str());
		// Names need not be unique, as render targets share one, so the entry is removed only when
		// it is this very texture.
		if (id != 0xFFFF && textures->getTexture(id).get() == texture)
		{
			// The manager removes a texture only when its registry holds the last reference.
			Texture = nullptr;
			textures->removeTexture(texture);
		}
	}
	// Textures that belong to someone else, or were not found in the registry, lose just this
	// reference.
	Texture = nullptr;
	PendingImage = nullptr;
	PendingFile.reset();
}

std::uint8_t* bitmap_info_ogl::lock()
{
	return Texture ? static_cast<std::uint8_t*>(Texture->lock()) : nullptr;
}

void bitmap_info_ogl::unlock()
{
	if (Texture)
		Texture->unlock();
}

void bitmap_info_ogl::set_texture(lv::ITexture* texture)
{
	assert(texture != nullptr && "texture != NULL");
	if (!texture)
		return;
	boost::intrusive_ptr<lv::ITexture> keep(texture); // it may be the one released now
	// release clears Texture, so the new one is assigned after it, not before.
	release();
	Texture = keep;
	// The texture is the caller's: releasing this bitmap must leave it in the manager.
	OwnsTexture = false;
	Width = static_cast<int>(texture->getWidth());
	Height = static_cast<int>(texture->getHeight());
}

void bitmap_info_ogl::applyFilters()
{
	set_min_filter(MinFilter);
	set_mag_filter(MagFilter);
}

void bitmap_info_ogl::set_min_filter(filter_mode mode)
{
	if (mode < FILTER_NEAREST || mode > FILTER_LINEAR_MIPMAP_LINEAR)
		return;
	// The choice is stored even without a texture; layout applies it through applyFilters.
	MinFilter = mode;
	if (!Texture || Texture->getMinFilter() == static_cast<lv::E_TEXTURE_FILTER_TYPE>(mode))
		return;
	// Modes above FILTER_LINEAR read mip levels. With mode 5 and a texture of one level, MinFilter
	// becomes 5 but the texture keeps the filter it had.
	if (mode > FILTER_LINEAR && Texture->getLevelCount() < 2)
		return;
	Texture->setMinFilter(static_cast<lv::E_TEXTURE_FILTER_TYPE>(mode));
}

void bitmap_info_ogl::set_mag_filter(filter_mode mode)
{
	if (mode < FILTER_NEAREST || mode > FILTER_LINEAR_MIPMAP_LINEAR)
		return;
	MagFilter = mode;
	if (Texture)
		Texture->setMagFilter(static_cast<lv::E_TEXTURE_FILTER_TYPE>(mode));
}

int bitmap_info_ogl::get_internal_width() const
{
	// The texture's own size comes first because it is the storage really used; before layout the
	// pending image answers, and failing that the nominal width.
	if (Texture)
		return static_cast<int>(Texture->getWidth());
	return PendingImage ? PendingImage->getWidth() : Width;
}

int bitmap_info_ogl::get_internal_height() const
{
	if (Texture)
		return static_cast<int>(Texture->getHeight());
	return PendingImage ? PendingImage->getHeight() : Height;
}

} // namespace vecta
