/*
 * Draws 2D rectangles and images by setting one of three materials and passing the area and corner
 * colours to the video driver. The materials are created once by init(), which the drawing paths
 * call themselves. Solid and graded fills go through fill(), images through drawImage(), which
 * puts the texture into a material shared by later images. The overload taking a source area and a
 * colour array sets no material and draws with the driver's current one. The static versions find
 * the 2D driver through the video driver's device.
 */
#include "lumora/video/C2DDriver.h"

#include <cstdlib>

#include "lumora/IDevice.h"
#include "lumora/video/CMaterial.h"
#include "lumora/video/CMaterialRendererManager.h"
#include "lumora/video/ITexture.h"
#include "lumora/video/IVideoDriver.h"

namespace lumora
{
namespace video
{
namespace
{
const SColor kWhite(0xFFFFFFFFu);

// Adds in 64 bits and clamps, so an edge beyond the range stops at the limit instead of wrapping:
// 2147483600 + 100 gives 2147483647.
std::int32_t clampedSum(std::int32_t a, std::int64_t b)
{
	const std::int64_t sum = static_cast<std::int64_t>(a) + b;
	return static_cast<std::int32_t>(sum > INT32_MAX ? INT32_MAX : (sum < INT32_MIN ? INT32_MIN : sum));
}
} // namespace

// The reference taken here is given back in the destructor. A null driver is allowed and makes the
// drawing calls do nothing.
C2DDriver::C2DDriver(IVideoDriver* driver) : Driver(driver)
{
	if (Driver != nullptr)
		Driver->grab();
}

C2DDriver::~C2DDriver()
{
	// Materials tell their driver when they go: before the driver's reference is given up.
	TextureMaterial.reset();
	AlphaTextureMaterial.reset();
	UntexturedMaterial.reset();
	if (Driver != nullptr)
		Driver->drop();
}

void C2DDriver::init()
{
	// Without a driver or a material manager nothing is marked as done, so a later call tries
	// again. Once Initialised is set, a material that came back null is not requested again.
	if (Initialised || Driver == nullptr || Driver->getMaterialRendererManager() == nullptr)
		return;
	CMaterialRendererManager& manager = *Driver->getMaterialRendererManager();
	UntexturedMaterial = manager.createMaterialInstance(EMT_UNLIT_NON_TEXTURED_BLEND_NO_DEPTH);
	AlphaTextureMaterial = manager.createMaterialInstance(EMT_UNLIT_TEXTURED_BLEND_TEXTURE_ALPHA_NO_CULLING_NO_DEPTH);
	TextureMaterial = manager.createMaterialInstance(EMT_UNLIT_TEXTURED_BLEND_NO_DEPTH);
	// The parameter ID is asked of each material's own renderer, so the two textured materials
	// keep separate IDs.
	if (AlphaTextureMaterial)
		AlphaTextureParameter = AlphaTextureMaterial->getMaterialRenderer()->getParameterID(ESPT_TEXTURE);
	if (TextureMaterial)
		TextureParameter = TextureMaterial->getMaterialRenderer()->getParameterID(ESPT_TEXTURE);
	Initialised = true;
}

void C2DDriver::freeTextures()
{
	if (Driver == nullptr)
		return;
	// Flushing comes first, so that drawing the driver may still hold goes out before the textures
	// are taken away.
	Driver->flush();
	const boost::intrusive_ptr<ITexture> none;
	if (AlphaTextureMaterial)
		AlphaTextureMaterial->setParameter(AlphaTextureParameter, 0, none);
	if (TextureMaterial)
		TextureMaterial->setParameter(TextureParameter, 0, none);
}

// Images with the same alpha choice share one material, and each call replaces its texture, so use
// the result before asking for the next. No texture selects the untextured material. The result is
// null when init() could not create the material.
boost::intrusive_ptr<CMaterial> C2DDriver::get2DMaterial(const boost::intrusive_ptr<ITexture>& texture,
														 bool useAlphaChannel)
{
	init();
	if (!texture)
		return UntexturedMaterial;
	const boost::intrusive_ptr<CMaterial>& material = useAlphaChannel ? AlphaTextureMaterial : TextureMaterial;
	if (material)
		material->setParameter(useAlphaChannel ? AlphaTextureParameter : TextureParameter, 0, texture);
	return material;
}

void C2DDriver::use(const boost::intrusive_ptr<CMaterial>& material)
{
	// Only a real material can be asked for its technique; with none, 0xFF is passed. Callers
	// check Driver beforehand.
	Driver->setMaterial(material, material ? material->getTechnique() : 0xFF, nullptr);
}

void C2DDriver::draw2DRectangle(const core::rect<std::int32_t>& dest, const core::rect<std::int32_t>& source,
								const SColor* colors, const core::rect<std::int32_t>* clip)
{
	if (Driver != nullptr)
		Driver->draw2DRectangle(dest, source, colors, clip);
}

// The last two colours trade places to follow the driver's path around the rim, so c0 and c1 run
// down the left edge, c2 and c3 down the right. The source area is empty because the untextured
// material samples nothing.
void C2DDriver::fill(const core::rect<std::int32_t>& dest, SColor c0, SColor c1, SColor c2, SColor c3,
					 const core::rect<std::int32_t>* clip)
{
	if (Driver == nullptr)
		return;
	init();
	use(UntexturedMaterial);
	// The driver's corners go top left, bottom left, bottom right, top right.
	const SColor corners[4] = {c0, c1, c3, c2};
	Driver->draw2DRectangle(dest, core::rect<std::int32_t>(0, 0, 0, 0), corners, clip);
}

void C2DDriver::drawImage(const boost::intrusive_ptr<ITexture>& texture, const core::rect<std::int32_t>& dest,
						  const core::rect<std::int32_t>& source, const core::rect<std::int32_t>* clip,
						  const SColor* colors, bool useAlphaChannel)
{
	if (Driver == nullptr)
		return;
	// The material must be set before the draw call, which takes no material of its own.
	use(get2DMaterial(texture, useAlphaChannel));
	const SColor white[4] = {kWhite, kWhite, kWhite, kWhite};
	// A caller's colours go on unchanged, so they must already be in the driver's corner order,
	// unlike the four that fill() takes.
	Driver->draw2DRectangle(dest, source, colors != nullptr ? colors : white, clip);
}

void C2DDriver::draw2DRectangle(const core::rect<std::int32_t>& dest, SColor c0, SColor c1, SColor c2, SColor c3,
								const core::rect<std::int32_t>* clip)
{
	fill(dest, c0, c1, c2, c3, clip);
}

void C2DDriver::draw2DRectangle(SColor color, const core::rect<std::int32_t>& dest, const core::rect<std::int32_t>* clip)
{
	fill(dest, color, color, color, color, clip);
}

void C2DDriver::draw2DImage(const boost::intrusive_ptr<ITexture>& texture, const core::rect<std::int32_t>& dest,
							const core::rect<std::int32_t>& source, const core::rect<std::int32_t>* clip,
							const SColor* colors, bool useAlphaChannel)
{
	drawImage(texture, dest, source, clip, colors, useAlphaChannel);
}

// The target takes its size from the source area, so the image is drawn unscaled, with one colour
// at all four corners.
void C2DDriver::draw2DImage(const boost::intrusive_ptr<ITexture>& texture, const core::position2d<std::int32_t>& position,
							const core::rect<std::int32_t>& source, const core::rect<std::int32_t>* clip, SColor color,
							bool useAlphaChannel)
{
	const SColor colors[4] = {color, color, color, color};
	drawImage(texture, imageArea(position, source), source, clip, colors, useAlphaChannel);
}

// Position (10, 20) with source corners (30, 40) and (5, 60) gives width 25 and height 20, hence
// the area (10, 20) to (35, 40). The differences are taken in 64 bits because corners far apart
// would overflow 32.
core::rect<std::int32_t> C2DDriver::imageArea(const core::position2d<std::int32_t>& position,
											  const core::rect<std::int32_t>& source)
{
	// A source whose corners are the wrong way round keeps its size.
	const std::int64_t width = std::llabs(static_cast<std::int64_t>(source.LowerRightCorner.X) - source.UpperLeftCorner.X);
	const std::int64_t height = std::llabs(static_cast<std::int64_t>(source.LowerRightCorner.Y) - source.UpperLeftCorner.Y);
	return core::rect<std::int32_t>(position.X, position.Y, clampedSum(position.X, width), clampedSum(position.Y, height));
}

// A null driver, a device that is missing or one without a 2D driver all give null, and the static
// calls then draw nothing.
C2DDriver* C2DDriver::of(IVideoDriver* driver)
{
	return driver != nullptr && driver->getDevice() != nullptr ? driver->getDevice()->get2DDriver() : nullptr;
}

void C2DDriver::draw2DRectangle(IVideoDriver* driver, const core::rect<std::int32_t>& dest, SColor c0, SColor c1,
								SColor c2, SColor c3, const core::rect<std::int32_t>* clip)
{
	if (C2DDriver* d = of(driver))
		d->draw2DRectangle(dest, c0, c1, c2, c3, clip);
}

void C2DDriver::draw2DRectangle(IVideoDriver* driver, SColor color, const core::rect<std::int32_t>& dest,
								const core::rect<std::int32_t>* clip)
{
	if (C2DDriver* d = of(driver))
		d->draw2DRectangle(color, dest, clip);
}

void C2DDriver::draw2DImage(IVideoDriver* driver, const boost::intrusive_ptr<ITexture>& texture,
							const core::rect<std::int32_t>& dest, const core::rect<std::int32_t>& source,
							const core::rect<std::int32_t>* clip, const SColor* colors, bool useAlphaChannel)
{
	if (C2DDriver* d = of(driver))
		d->draw2DImage(texture, dest, source, clip, colors, useAlphaChannel);
}

void C2DDriver::draw2DImage(IVideoDriver* driver, const boost::intrusive_ptr<ITexture>& texture,
							const core::position2d<std::int32_t>& position, const core::rect<std::int32_t>& source,
							const core::rect<std::int32_t>* clip, SColor color, bool useAlphaChannel)
{
	if (C2DDriver* d = of(driver))
		d->draw2DImage(texture, position, source, clip, color, useAlphaChannel);
}

// Draws the whole texture unscaled in white through the material without texture alpha: 64 by 32
// texels at (10, 20) cover (10, 20) to (74, 52). A null texture gives an area of zero size.
void C2DDriver::draw2DImage(IVideoDriver* driver, const boost::intrusive_ptr<ITexture>& texture,
							const core::position2d<std::int32_t>& position)
{
	const std::int32_t width = texture ? static_cast<std::int32_t>(texture->getWidth()) : 0;
	const std::int32_t height = texture ? static_cast<std::int32_t>(texture->getHeight()) : 0;
	if (C2DDriver* d = of(driver))
		d->draw2DImage(texture, position, core::rect<std::int32_t>(0, 0, width, height), nullptr, kWhite, false);
}

} // namespace video
} // namespace lumora
