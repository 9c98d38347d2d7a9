#ifndef GAME_HUD_ELEMENTS_MAP_H
#define GAME_HUD_ELEMENTS_MAP_H

#include <cstdint>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/core/CMatrix4.h"
#include "lumora/core/rect.h"
#include "lumora/video/InvalidId.h"

namespace lumora
{
namespace video
{
class CMaterial;
class ITexture;
class IVideoDriver;
} // namespace video
} // namespace lumora

//! The process-wide map image with its world bounds: the minimap draws a window of it and the
//! full-screen map menu draws it too. Whoever draws sets the turn, zoom, followed point and the
//! source and destination rectangles first; the turn and zoom go through the texture matrix.
class Map
{
public:
	static constexpr int kCityMap = 0;
	static constexpr int kPrisonMap = 1;
	//! A missing image keeps the scale of a map this many pixels wide, so blips stay spread out.
	static constexpr int kFallbackImageSize = 1024;

	//! Made on first use.
	static Map* getInstance();
	//! The map when it has been made, else null.
	static Map* peekInstance() { return instance; }
	//! Frees the texture (through the texture manager while a driver is there) and the material.
	static void destroyInstance();

	//! Index 0 (city) or 1 (prison): the image and its bounds replace the current ones and the
	//! scale follows the image's width. Any other index keeps image and bounds (one log line).
	void setMapImage(int index);
	//! The index of the image and bounds held, -1 before the first.
	int getMapImage() const { return image; }
	//! The source rectangle of the texture into the destination, turned and zoomed by the texture
	//! matrix; nothing without a texture or driver.
	void draw();

	void setAngle(float radians) { angle = radians; }
	void setZoom(float value) { zoom = value; }
	void setFollowedPoint(float tu, float tv)
	{
		u = tu;
		v = tv;
	}
	void setDestination(std::int32_t dx, std::int32_t dy)
	{
		x = dx;
		y = dy;
	}
	void setSourceRect(std::int32_t l, std::int32_t t, std::int32_t r, std::int32_t b)
	{
		srcLeft = l;
		srcTop = t;
		srcRight = r;
		srcBottom = b;
	}

	float getAngle() const { return angle; }
	float getZoom() const { return zoom; }
	float getU() const { return u; }
	float getV() const { return v; }
	lumora::video::ITexture* getTexture() const { return texture.get(); }
	//! The texture's width and height, the fallback size without one.
	std::int32_t getImageWidth() const;
	std::int32_t getImageHeight() const;
	float getMinX() const { return minX; }
	float getMinY() const { return minY; }
	float getMaxX() const { return maxX; }
	float getMaxY() const { return maxY; }
	float getPixelsPerUnit() const { return pixelsPerUnit; }
	float getUnitsPerPixel() const { return unitsPerPixel; }
	//! The matrix of the last draw.
	const lumora::core::CMatrix4<float>& getTextureMatrix() const { return textureMatrix; }
	const boost::intrusive_ptr<lumora::video::CMaterial>& getMaterial() const { return material; }

	//! Where the source rectangle lands in render-target pixels at the given scale: the design
	//! destination with the source's size, scaled and truncated; at a design y of 0 its left edge
	//! stays at the unscaled x.
	lumora::core::rect<std::int32_t> destinationFor(float sx, float sy) const;
	//! The texture matrix that turns by the angle and scales by the zoom about (u, v).
	static lumora::core::CMatrix4<float> textureMatrixFor(float angle, float zoom, float u, float v);

private:
	Map();
	~Map();
	Map(const Map&) = delete;
	Map& operator=(const Map&) = delete;

	static lumora::video::IVideoDriver* driver();
	//! Makes the material on the first call that finds a driver.
	void makeMaterial();
	void dropTexture();

	static Map* instance;

	boost::intrusive_ptr<lumora::video::ITexture> texture;
	float angle = 0.0f;
	float zoom = 0.0f;
	float u = 0.0f;
	float v = 0.0f;
	std::int32_t x = 0;
	std::int32_t y = 0;
	std::int32_t srcLeft = 0;
	std::int32_t srcTop = 0;
	std::int32_t srcRight = 0;
	std::int32_t srcBottom = 0;
	float minX = 0.0f;
	float minY = 0.0f;
	float maxX = 0.0f;
	float maxY = 0.0f;
	float minXCopy = 0.0f;
	float minYCopy = 0.0f;
	float pixelsPerUnit = 0.0f;
	float unitsPerPixel = 0.0f;
	boost::intrusive_ptr<lumora::video::CMaterial> material;
	std::uint16_t textureMatrixParameter = lumora::video::INVALID_ID;
	std::uint16_t textureParameter = lumora::video::INVALID_ID;
	// Beside the recorded fields: which table entry is held and the matrix last set.
	int image = -1;
	lumora::core::CMatrix4<float> textureMatrix;
};

#endif
