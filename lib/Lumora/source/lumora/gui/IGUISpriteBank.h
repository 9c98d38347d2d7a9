#ifndef LUMORA_GUI_IGUISPRITEBANK_H
#define LUMORA_GUI_IGUISPRITEBANK_H

#include <cstdint>
#include <vector>

#include <boost/smart_ptr/intrusive_ptr.hpp>

#include "lumora/core/IObject.h"
#include "lumora/core/SAllocator.h"
#include "lumora/core/SColor.h"
#include "lumora/core/position2d.h"
#include "lumora/core/rect.h"

namespace lumora
{
namespace video
{
class ITexture;
}

namespace gui
{

//! One frame of a sprite: a texture of the bank and a source rectangle of the bank.
struct SGUISpriteFrame
{
	std::uint32_t TextureIndex = 0;
	std::uint32_t RectIndex = 0;
};

//! A sequence of frames shown FrameTime milliseconds each (0: always the first frame).
struct SGUISprite
{
	std::vector<SGUISpriteFrame, core::SAllocator<SGUISpriteFrame>> Frames;
	std::uint32_t FrameTime = 0;
};

//! Small images for the GUI: textures, source rectangles in them, and sprites made of frames that
//! use both by index. Its owner fills the lists; the bank draws one sprite at a time.
class IGUISpriteBank : public IObject
{
public:
	using RectArray = std::vector<core::rect<std::int32_t>, core::SAllocator<core::rect<std::int32_t>>>;
	using SpriteArray = std::vector<SGUISprite, core::SAllocator<SGUISprite>>;

	//! The source rectangles, for filling by the owner.
	virtual RectArray& getPositions() = 0;
	//! The sprites, for filling by the owner.
	virtual SpriteArray& getSprites() = 0;
	virtual std::uint32_t getTextureCount() const = 0;
	//! The texture of an entry; null for an empty entry or past the count.
	virtual boost::intrusive_ptr<video::ITexture> getTexture(std::uint32_t index) const = 0;
	//! Appends a texture (null allowed).
	virtual void addTexture(const boost::intrusive_ptr<video::ITexture>& texture) = 0;
	//! Replaces an entry, first adding empty entries until it exists.
	virtual void setTexture(std::uint32_t index, const boost::intrusive_ptr<video::ITexture>& texture) = 0;
	//! Draws the frame of the sprite that the two times select (unsigned arithmetic), with its
	//! upper-left corner at the position or, with center, centred on it; nothing for a sprite,
	//! frame, texture or rectangle that does not exist.
	virtual void draw2DSprite(std::uint32_t index, const core::position2d<std::int32_t>& position,
							  const core::rect<std::int32_t>* clip, const video::SColor& color, std::uint32_t startTime,
							  std::uint32_t currentTime, bool loop, bool center) = 0;
};

} // namespace gui
} // namespace lumora

#endif
