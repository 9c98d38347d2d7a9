#ifndef LUMORA_GUI_CGUIBUTTON_H
#define LUMORA_GUI_CGUIBUTTON_H

#include "lumora/gui/IGUIButton.h"

namespace lumora
{
namespace gui
{

//! The toolkit's button. A normal button is down while the left button or Return/Space is held on
//! it and clicks when released inside; a push button toggles on each click and on Return/Space.
//! Draws the skin's pane, the state's image (the pressed one a pixel right and down when it is the
//! same image), the state's sprite and the centred caption. Without a skin it draws only its images
//! and sprites.
class CGUIButton : public IGUIButton
{
public:
	//! A tab stop numbered after its tab group's last one.
	CGUIButton(IGUIEnvironment* environment, IGUIElement* parent, std::int32_t id,
			   const core::rect<std::int32_t>& rectangle, bool noClip = false);
	//! Drops the font, the sprite bank and both images.
	~CGUIButton() override;

	//! Disabled: everything to the parent. See the table in the .cpp for the rest.
	bool onEvent(const SEvent& event) override;
	void draw() override;

	void setOverrideFont(IGUIFont* font = nullptr) override;
	void setImage(const boost::intrusive_ptr<video::ITexture>& image) override;
	void setImage(const boost::intrusive_ptr<video::ITexture>& image, const core::rect<std::int32_t>& area) override;
	void setPressedImage(const boost::intrusive_ptr<video::ITexture>& image) override;
	void setPressedImage(const boost::intrusive_ptr<video::ITexture>& image,
						 const core::rect<std::int32_t>& area) override;
	void setSpriteBank(IGUISpriteBank* bank) override;
	void setSprite(EGUI_BUTTON_STATE state, std::int32_t index, video::SColor color = video::SColor(0xFFFFFFFFu),
				   bool loop = false) override;
	void setIsPushButton(bool isPushButton) override { IsPushButton = isPushButton; }
	void setPressed(bool pressed) override;
	bool isPressed() const override { return Pressed; }
	void setUseAlphaChannel(bool useAlphaChannel) override { UseAlphaChannel = useAlphaChannel; }
	bool isAlphaChannelUsed() const override { return UseAlphaChannel; }
	bool isPushButton() const override { return IsPushButton; }
	void setDrawBorder(bool border) override { DrawBorder = border; }
	bool isDrawingBorder() const override { return DrawBorder; }

	//! The common attributes, then "PushButton", "Pressed" (push buttons only), the two images with
	//! their areas, "Border" and "UseAlphaChannel".
	void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
	//! An image area with its corners the wrong way round means the whole texture.
	void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

	//! The time of the last change of the pressed state.
	std::uint32_t getClickTime() const { return ClickTime; }

private:
	struct SButtonSprite
	{
		std::int32_t Index = -1;
		video::SColor Color;
		bool Loop = false;
	};

	//! Tells the parent of a click.
	void sendClick();
	//! One state's look: image (offset by one pixel when pressed with the same image) and sprite.
	void drawState(bool pressed, const core::position2d<std::int32_t>& centre);

	bool Pressed = false;
	bool IsPushButton = false;
	bool UseAlphaChannel = false;
	bool DrawBorder = true;
	std::uint32_t ClickTime = 0;
	IGUISpriteBank* SpriteBank = nullptr; // counted
	IGUIFont* OverrideFont = nullptr;     // counted
	SButtonSprite ButtonSprites[EGBS_COUNT];
	boost::intrusive_ptr<video::ITexture> Image;
	core::rect<std::int32_t> ImageRect;
	boost::intrusive_ptr<video::ITexture> PressedImage;
	core::rect<std::int32_t> PressedImageRect;
};

} // namespace gui
} // namespace lumora

#endif
