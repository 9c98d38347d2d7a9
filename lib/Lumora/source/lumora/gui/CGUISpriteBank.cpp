/*
 * Draws animated sprites by following indices: a sprite's frame, chosen from the times, names a
 * texture and a rectangle, and that part of the texture goes to the 2D driver. The three lists are
 * filled independently, so an index may point at nothing, and drawing checks each one before use.
 */
#include "lumora/gui/CGUISpriteBank.h"

#include "lumora/gui/GUIArithmetic.h"
#include "lumora/gui/IGUIEnvironment.h"
#include "lumora/video/C2DDriver.h"
#include "lumora/video/ITexture.h"
#include "lumora/video/IVideoDriver.h"

namespace lumora
{
namespace gui
{

CGUISpriteBank::CGUISpriteBank(IGUIEnvironment* environment)
	: Environment(environment), Driver(environment != nullptr ? environment->getVideoDriver() : nullptr)
{
	if (Driver != nullptr)
		Driver->grab();
}

CGUISpriteBank::~CGUISpriteBank()
{
	// The textures are released while the driver's reference is still held.
	for (boost::intrusive_ptr<video::ITexture>& texture : Textures)
		texture.reset();
	if (Driver != nullptr)
		Driver->drop();
}

std::uint32_t CGUISpriteBank::getTextureCount() const { return static_cast<std::uint32_t>(Textures.size()); }

boost::intrusive_ptr<video::ITexture> CGUISpriteBank::getTexture(std::uint32_t index) const
{
	return index < Textures.size() ? Textures[index] : nullptr;
}

void CGUISpriteBank::addTexture(const boost::intrusive_ptr<video::ITexture>& texture) { Textures.push_back(texture); }

void CGUISpriteBank::setTexture(std::uint32_t index, const boost::intrusive_ptr<video::ITexture>& texture)
{
	// Writing past the end fills the gap with null textures, which draw2DSprite() skips.
	if (index >= Textures.size())
		Textures.resize(std::size_t(index) + 1);
	Textures[index] = texture;
}

std::uint32_t CGUISpriteBank::selectFrame(const SGUISprite& sprite, std::uint32_t startTime, std::uint32_t currentTime,
										  bool loop)
{
	// Also keeps the divisions below from dividing by zero.
	if (sprite.FrameTime == 0 || sprite.Frames.empty())
		return 0;
	// With 4 frames of 100 each, start 1000 and now 1550, 5 frames have elapsed: looping gives
	// frame 1, holding gives frame 3. The unsigned difference stays right when the clock wraps
	// past zero.
	const std::uint32_t elapsed = (currentTime - startTime) / sprite.FrameTime;
	const std::uint32_t count = static_cast<std::uint32_t>(sprite.Frames.size());
	if (loop)
		return elapsed % count;
	return elapsed < count ? elapsed : count - 1;
}

void CGUISpriteBank::draw2DSprite(std::uint32_t index, const core::position2d<std::int32_t>& position,
								  const core::rect<std::int32_t>* clip, const video::SColor& color,
								  std::uint32_t startTime, std::uint32_t currentTime, bool loop, bool center)
{
	if (Driver == nullptr || index >= Sprites.size() || Sprites[index].Frames.empty())
		return;
	const SGUISprite& sprite = Sprites[index];
	const SGUISpriteFrame& frame = sprite.Frames[selectFrame(sprite, startTime, currentTime, loop)];
	if (frame.TextureIndex >= Textures.size() || !Textures[frame.TextureIndex] || frame.RectIndex >= Rectangles.size())
		return;
	const core::rect<std::int32_t>& source = Rectangles[frame.RectIndex];
	core::position2d<std::int32_t> at = position;
	if (center)
	{
		// A 32 by 20 source centred on (100, 50) is drawn from (84, 40).
		at.X = detail::addClamped(at.X, -(detail::width64(source) / 2));
		at.Y = detail::addClamped(at.Y, -(detail::height64(source) / 2));
	}
	video::C2DDriver::draw2DImage(Driver, Textures[frame.TextureIndex], at, source, clip, color, true);
}

} // namespace gui
} // namespace lumora
