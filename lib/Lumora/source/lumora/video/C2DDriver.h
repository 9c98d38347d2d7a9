#ifndef LUMORA_VIDEO_C2DDRIVER_H
#define LUMORA_VIDEO_C2DDRIVER_H

#include <cstdint>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/core/IObject.h"
#include "lumora/core/SColor.h"
#include "lumora/core/position2d.h"
#include "lumora/core/rect.h"
#include "lumora/video/InvalidId.h"

namespace lumora
{
namespace video
{
class CMaterial;
class ITexture;
class IVideoDriver;

//! The 2D drawing of the HUD, menus and GUI: rectangles and texture areas in screen pixels, each
//! in one of three built-in materials (untextured blended, textured blended, textured blended by
//! the texture's alpha), made on first use and set before the driver's rectangle is drawn. One per
//! device, made by the device; the static forms reach it through a driver's device. Holds one
//! reference to the driver, so that its materials go before the driver. One reference after
//! construction.
class C2DDriver : public IObject
{
public:
	explicit C2DDriver(IVideoDriver* driver);
	//! Releases the texture, alpha-texture and untextured materials in that order, then the driver.
	~C2DDriver() override;

	//! Makes the three materials (built-in types 4, 10 and 7) and finds their texture parameters;
	//! only the first call does anything.
	void init();
	//! Draws what is batched, then lets go of the textures the materials hold.
	void freeTextures();
	//! The untextured material for a null texture, else the texture material (or the alpha one when
	//! useAlphaChannel) holding the texture.
	boost::intrusive_ptr<CMaterial> get2DMaterial(const boost::intrusive_ptr<ITexture>& texture, bool useAlphaChannel);

	//! The driver's rectangle in the current material: no material is set.
	virtual void draw2DRectangle(const core::rect<std::int32_t>& dest, const core::rect<std::int32_t>& source,
								 const SColor* colors, const core::rect<std::int32_t>* clip);
	//! A rectangle with corner colours (c0 top left, c1 bottom left, c2 top right, c3 bottom right),
	//! untextured and blended.
	virtual void draw2DRectangle(const core::rect<std::int32_t>& dest, SColor c0, SColor c1, SColor c2, SColor c3,
								 const core::rect<std::int32_t>* clip);
	//! A rectangle in one colour, untextured and blended.
	virtual void draw2DRectangle(SColor color, const core::rect<std::int32_t>& dest,
								 const core::rect<std::int32_t>* clip = nullptr);
	//! The source area of the texture scaled into dest, tinted by four corner colours in the
	//! driver's order (top left, bottom left, bottom right, top right; white when null).
	virtual void draw2DImage(const boost::intrusive_ptr<ITexture>& texture, const core::rect<std::int32_t>& dest,
							 const core::rect<std::int32_t>& source, const core::rect<std::int32_t>* clip,
							 const SColor* colors, bool useAlphaChannel);
	//! The source area unscaled with its top left at the position (a reversed area keeps its size).
	virtual void draw2DImage(const boost::intrusive_ptr<ITexture>& texture, const core::position2d<std::int32_t>& position,
							 const core::rect<std::int32_t>& source, const core::rect<std::int32_t>* clip, SColor color,
							 bool useAlphaChannel);

	//! The same through the 2D driver of the driver's device; nothing without one.
	static void draw2DRectangle(IVideoDriver* driver, const core::rect<std::int32_t>& dest, SColor c0, SColor c1,
								SColor c2, SColor c3, const core::rect<std::int32_t>* clip);
	static void draw2DRectangle(IVideoDriver* driver, SColor color, const core::rect<std::int32_t>& dest,
								const core::rect<std::int32_t>* clip);
	static void draw2DImage(IVideoDriver* driver, const boost::intrusive_ptr<ITexture>& texture,
							const core::rect<std::int32_t>& dest, const core::rect<std::int32_t>& source,
							const core::rect<std::int32_t>* clip, const SColor* colors, bool useAlphaChannel);
	static void draw2DImage(IVideoDriver* driver, const boost::intrusive_ptr<ITexture>& texture,
							const core::position2d<std::int32_t>& position, const core::rect<std::int32_t>& source,
							const core::rect<std::int32_t>* clip, SColor color, bool useAlphaChannel);
	//! The whole texture at the position, white, unclipped, without its alpha.
	static void draw2DImage(IVideoDriver* driver, const boost::intrusive_ptr<ITexture>& texture,
							const core::position2d<std::int32_t>& position);
	//! The 2D driver of the driver's device, or null.
	static C2DDriver* of(IVideoDriver* driver);

	IVideoDriver* getVideoDriver() const { return Driver; }

	//! Where the unscaled form draws a source area at a position: the position and the area's size.
	static core::rect<std::int32_t> imageArea(const core::position2d<std::int32_t>& position,
											  const core::rect<std::int32_t>& source);

protected:
	//! Sets the material (or none) for the next rectangle.
	void use(const boost::intrusive_ptr<CMaterial>& material);
	//! The rectangle forms' work (the forms are overridable one by one, so they do not call each other).
	void fill(const core::rect<std::int32_t>& dest, SColor c0, SColor c1, SColor c2, SColor c3,
			  const core::rect<std::int32_t>* clip);
	//! The image forms' work, corners in the driver's order.
	void drawImage(const boost::intrusive_ptr<ITexture>& texture, const core::rect<std::int32_t>& dest,
				   const core::rect<std::int32_t>& source, const core::rect<std::int32_t>* clip, const SColor* colors,
				   bool useAlphaChannel);

	IVideoDriver* Driver;
	boost::intrusive_ptr<CMaterial> UntexturedMaterial;
	boost::intrusive_ptr<CMaterial> AlphaTextureMaterial;
	std::uint16_t AlphaTextureParameter = INVALID_ID;
	boost::intrusive_ptr<CMaterial> TextureMaterial;
	std::uint16_t TextureParameter = INVALID_ID;
	bool Initialised = false;
};

} // namespace video
} // namespace lumora

#endif
