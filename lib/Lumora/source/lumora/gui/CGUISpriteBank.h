#ifndef LUMORA_GUI_CGUISPRITEBANK_H
#define LUMORA_GUI_CGUISPRITEBANK_H

#include "lumora/gui/IGUISpriteBank.h"

namespace lumora
{
namespace video
{
class IVideoDriver;
}

namespace gui
{
class IGUIEnvironment;

//! The toolkit's sprite bank; draws through its environment's video driver (one reference held).
class CGUISpriteBank : public IGUISpriteBank
{
public:
	//! Empty lists; without an environment there is no driver and nothing is drawn.
	explicit CGUISpriteBank(IGUIEnvironment* environment);
	~CGUISpriteBank() override;

	RectArray& getPositions() override { return Rectangles; }
	SpriteArray& getSprites() override { return Sprites; }
	std::uint32_t getTextureCount() const override;
	boost::intrusive_ptr<video::ITexture> getTexture(std::uint32_t index) const override;
	void addTexture(const boost::intrusive_ptr<video::ITexture>& texture) override;
	void setTexture(std::uint32_t index, const boost::intrusive_ptr<video::ITexture>& texture) override;
	void draw2DSprite(std::uint32_t index, const core::position2d<std::int32_t>& position,
					  const core::rect<std::int32_t>* clip, const video::SColor& color, std::uint32_t startTime,
					  std::uint32_t currentTime, bool loop, bool center) override;

	//! Which frame of a sprite the times select: 0 without a frame time, else the elapsed frames
	//! wrapped by the frame count (loop) or held at the last frame.
	static std::uint32_t selectFrame(const SGUISprite& sprite, std::uint32_t startTime, std::uint32_t currentTime,
									 bool loop);

private:
	using TextureArray =
		std::vector<boost::intrusive_ptr<video::ITexture>, core::SAllocator<boost::intrusive_ptr<video::ITexture>>>;

	SpriteArray Sprites;
	RectArray Rectangles;
	TextureArray Textures;
	[[maybe_unused]] IGUIEnvironment* Environment; // not counted
	video::IVideoDriver* Driver;  // one reference
};

} // namespace gui
} // namespace lumora

#endif
