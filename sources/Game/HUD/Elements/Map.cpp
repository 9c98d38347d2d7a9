/*
 * Holds one map image with its world bounds and draws a turned, zoomed window of it. setMapImage
 * loads the texture and derives the scale between world units and image pixels; draw then combines
 * the turn, zoom, followed point and rectangles that callers have set. The material is made
 * lazily, because the instance may exist before a driver does.
 */
#include "Game/HUD/Elements/Map.h"

#include <cmath>

#include "Data/ASprite/ASprite.h"
#include "lumora/IDevice.h"
#include "lumora/core/SColor.h"
#include "lumora/core/rect.h"
#include "lumora/os/Printer.h"
#include "lumora/video/CMaterial.h"
#include "lumora/video/CMaterialRenderer.h"
#include "lumora/video/CMaterialRendererManager.h"
#include "lumora/video/CTextureManager.h"
#include "lumora/video/EMaterialType.h"
#include "lumora/video/EShaderParameterType.h"
#include "lumora/video/ETextureTypes.h"
#include "lumora/video/ITexture.h"
#include "lumora/video/IVideoDriver.h"

namespace mapimage
{
struct SImage
{
	const char* File;
	float MinX, MaxX, MinY, MaxY;
};

//! Both areas are square; world +y is north and the image's rows grow southward.
constexpr SImage kImages[] = {
	{"./minimap_map.bmp", -104820.0f, 95180.0f, -112900.0f, 87100.0f},
	{"./prison_map.bmp", 184700.0f, 190700.0f, 6000.0f, 12000.0f},
};
// The scale is taken from the X span alone and serves both axes, so a new entry needs a square
// area too. The bounds are listed as both X limits, then both Y limits.
constexpr int kImageCount = static_cast<int>(sizeof(kImages) / sizeof(kImages[0]));
constexpr float kDesignWidth = 480.0f;
constexpr float kDesignHeight = 320.0f;
} // namespace mapimage

Map* Map::instance = nullptr;

Map* Map::getInstance()
{
	if (instance == nullptr)
		instance = new Map();
	return instance;
}

void Map::destroyInstance()
{
	// A later getInstance makes a fresh map with no image, so setMapImage has to be called again.
	delete instance;
	instance = nullptr;
}

Map::Map()
{
	makeMaterial();
}

Map::~Map()
{
	// Removal from the texture manager needs the driver, so the map should be destroyed while the
	// device still exists.
	dropTexture();
	material.reset();
}

lumora::video::IVideoDriver* Map::driver()
{
	lumora::IDevice* device = ASprite::device();
	return device != nullptr ? device->getVideoDriver() : nullptr;
}

void Map::makeMaterial()
{
	lumora::video::IVideoDriver* d = driver();
	// The constructor and each draw call this; once the material exists it returns at once, and
	// until then each draw tries again.
	if (material || d == nullptr || d->getMaterialRendererManager() == nullptr)
		return;
	material = d->getMaterialRendererManager()->createMaterialInstance(lumora::video::EMT_UNLIT_TEXTURED_BLEND_NO_DEPTH);
	if (!material)
		return;
	const boost::intrusive_ptr<lumora::video::CMaterialRenderer>& renderer = material->getMaterialRenderer();
	textureMatrixParameter = renderer->getParameterID(lumora::video::ESPT_TEXTURE_MATRIX);
	textureParameter = renderer->getParameterID(lumora::video::ESPT_TEXTURE);
}

void Map::dropTexture()
{
	if (!texture)
		return;
	// Taken out of the manager's collection so the image is freed, not kept for a later load.
	lumora::video::IVideoDriver* d = driver();
	if (d != nullptr && d->getTextureManager() != nullptr)
		d->getTextureManager()->removeTexture(texture.get());
	// Our own reference goes last, so the pointer passed to removeTexture is still alive during
	// that call.
	texture.reset();
}

void Map::setMapImage(int index)
{
	if (index < 0 || index >= mapimage::kImageCount)
	{
		lumora::os::Printer::logf(lumora::ELL_WARNING, "Map::setMapImage: no image %d; the current one stays", index);
	}
	else
	{
		const mapimage::SImage& entry = mapimage::kImages[index];
		dropTexture();
		lumora::video::IVideoDriver* d = driver();
		if (d != nullptr && d->getTextureManager() != nullptr)
			texture = d->getTextureManager()->getTexture(entry.File);
		else
			lumora::os::Printer::logf(lumora::ELL_WARNING, "Map::setMapImage: no driver to load %s", entry.File);
		// The bounds change even when the load gave no texture; the scale then uses the fallback
		// width, so world positions can still be converted.
		minX = entry.MinX;
		maxX = entry.MaxX;
		minY = entry.MinY;
		maxY = entry.MaxY;
		minXCopy = minX;
		minYCopy = minY;
		image = index;
		if (texture && index == kCityMap)
		{
			// Turning or zooming near the border can sample outside the image; clamping repeats
			// the edge pixels there instead of tiling the map.
			texture->setWrap(0, lumora::video::ETW_CLAMP_TO_EDGE);
			texture->setWrap(1, lumora::video::ETW_CLAMP_TO_EDGE);
		}
	}
	// The city spans 200000 units, so a 1024-pixel image gives 0.00512 pixels per unit and about
	// 195.3 units per pixel. Before the first image the span is 0, and both scales become 0 rather
	// than dividing by it.
	const float span = maxX - minX;
	pixelsPerUnit = span != 0.0f ? static_cast<float>(getImageWidth()) / span : 0.0f;
	unitsPerPixel = pixelsPerUnit != 0.0f ? 1.0f / pixelsPerUnit : 0.0f;
}

std::int32_t Map::getImageWidth() const
{
	return texture ? static_cast<std::int32_t>(texture->getWidth()) : kFallbackImageSize;
}

std::int32_t Map::getImageHeight() const
{
	return texture ? static_cast<std::int32_t>(texture->getHeight()) : kFallbackImageSize;
}

lumora::core::rect<std::int32_t> Map::destinationFor(float sx, float sy) const
{
	// The absolute values let a source rectangle with swapped edges keep a positive size. With sx
	// 2, x 10 and a width of 100, the destination runs from 20 to 220, or from 10 to 210 when y is
	// 0.
	const std::int32_t w = std::abs(srcRight - srcLeft), h = std::abs(srcBottom - srcTop);
	lumora::core::rect<std::int32_t> dest(static_cast<std::int32_t>(static_cast<float>(x) * sx),
										  static_cast<std::int32_t>(static_cast<float>(y) * sy),
										  static_cast<std::int32_t>(static_cast<float>(x + w) * sx),
										  static_cast<std::int32_t>(static_cast<float>(y + h) * sy));
	if (y == 0)
	{
		const std::int32_t width = dest.LowerRightCorner.X - dest.UpperLeftCorner.X;
		dest.UpperLeftCorner.X = x;
		dest.LowerRightCorner.X = x + width;
	}
	return dest;
}

lumora::core::CMatrix4<float> Map::textureMatrixFor(float angle, float zoom, float u, float v)
{
	const float c = std::cos(angle), s = std::sin(angle), z = zoom;
	lumora::core::CMatrix4<float> m;
	m[0] = z * c;
	m[1] = z * s;
	m[4] = -z * s;
	m[5] = z * c;
	// The translation makes (u, v) map to itself whatever the angle and zoom. At angle 0, zoom 0.5
	// and u 0.5 it is 0.25, so coordinates 0 to 1 sample 0.25 to 0.75: a smaller zoom magnifies.
	// The initial zoom of 0 samples the single point (u, v), so callers set it before drawing.
	m[12] = u * (1.0f - z) + z * (u - u * c + v * s);
	m[13] = v * (1.0f - z) + z * (v - u * s - v * c);
	return m;
}

void Map::draw()
{
	lumora::video::IVideoDriver* d = driver();
	makeMaterial();
	if (d == nullptr || !texture || !material)
		return;
	textureMatrix = textureMatrixFor(angle, zoom, u, v);
	material->setParameter(textureMatrixParameter, 0, textureMatrix);
	material->setParameter(textureParameter, 0, texture);
	d->setMaterial(material, material->getTechnique(), nullptr);

	const float sx = static_cast<float>(d->getCurrentRenderTargetSize().Width) / mapimage::kDesignWidth;
	const float sy = static_cast<float>(d->getCurrentRenderTargetSize().Height) / mapimage::kDesignHeight;
	const lumora::core::rect<std::int32_t> dest = destinationFor(sx, sy);
	const lumora::core::rect<std::int32_t> source(srcLeft, srcTop, srcRight, srcBottom);
	const lumora::video::SColor white[4] = {lumora::video::SColor(0xFFFFFFFFu), lumora::video::SColor(0xFFFFFFFFu),
											lumora::video::SColor(0xFFFFFFFFu), lumora::video::SColor(0xFFFFFFFFu)};
	// The rectangle is in pixels, while the world transform may hold the sprites' design-space
	// scale, which their batch still needs when it is drawn after this.
	const lumora::core::CMatrix4<float> world = d->getTransform(lumora::video::ETS_WORLD);
	d->setTransform(lumora::video::ETS_WORLD, lumora::core::CMatrix4<float>());
	d->draw2DRectangle(dest, source, white, nullptr);
	d->setTransform(lumora::video::ETS_WORLD, world);
}
