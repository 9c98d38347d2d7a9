#ifndef LUMORA_GUI_CGUISKIN_H
#define LUMORA_GUI_CGUISKIN_H

#include "lumora/core/lumoraString.h"
#include "lumora/gui/IGUISkin.h"

namespace lumora
{
namespace video
{
class IVideoDriver;
}

namespace gui
{

//! The toolkit's skin in four looks: "windowsClassic" (flat faces), "windowsMetallic" (gradients),
//! "burning" (buttons as sunken panes lightened from "Window") and "unknown" (the burning colours
//! without gradients). Everything draws through the 2D driver, rectangles clipped to the clip
//! argument; without a video driver nothing is drawn. Values outside an enumeration read as 0 (or
//! as text 0 and font 0) and are ignored when set. Main thread only.
class CGUISkin : public IGUISkin
{
public:
	//! The look's colours, sizes, texts and icons; no fonts and no sprite bank. The driver is not
	//! counted: the environment that makes the skin outlives it.
	CGUISkin(EGUI_SKIN_TYPE type, video::IVideoDriver* driver);
	//! Drops the fonts and the sprite bank.
	~CGUISkin() override;

	video::SColor getColor(EGUI_DEFAULT_COLOR color) const override;
	void setColor(EGUI_DEFAULT_COLOR which, video::SColor newColor) override;
	std::int32_t getSize(EGUI_DEFAULT_SIZE size) const override;
	const wchar_t* getDefaultText(EGUI_DEFAULT_TEXT text) const override;
	void setDefaultText(EGUI_DEFAULT_TEXT which, const wchar_t* newText) override;
	void setSize(EGUI_DEFAULT_SIZE which, std::int32_t size) override;
	IGUIFont* getFont(EGUI_DEFAULT_FONT which = DefaultFont) const override;
	void setFont(IGUIFont* font, EGUI_DEFAULT_FONT which = DefaultFont) override;
	IGUISpriteBank* getSpriteBank() const override { return SpriteBank; }
	void setSpriteBank(IGUISpriteBank* bank) override;
	std::uint32_t getIcon(EGUI_DEFAULT_ICON icon) const override;
	void setIcon(EGUI_DEFAULT_ICON icon, std::uint32_t index) override;

	void draw3DButtonPaneStandard(IGUIElement* element, const core::rect<std::int32_t>& r,
								  const core::rect<std::int32_t>* clip = nullptr) override;
	void draw3DButtonPanePressed(IGUIElement* element, const core::rect<std::int32_t>& r,
								 const core::rect<std::int32_t>* clip = nullptr) override;
	void draw3DSunkenPane(IGUIElement* element, video::SColor background, bool flat, bool fillBackground,
						  const core::rect<std::int32_t>& r, const core::rect<std::int32_t>* clip = nullptr) override;
	core::rect<std::int32_t> draw3DWindowBackground(IGUIElement* element, bool drawTitleBar, video::SColor titleBarColor,
													const core::rect<std::int32_t>& r,
													const core::rect<std::int32_t>* clip = nullptr) override;
	void draw3DMenuPane(IGUIElement* element, const core::rect<std::int32_t>& r,
						const core::rect<std::int32_t>* clip = nullptr) override;
	void draw3DToolBar(IGUIElement* element, const core::rect<std::int32_t>& r,
					   const core::rect<std::int32_t>* clip = nullptr) override;
	void draw3DTabButton(IGUIElement* element, bool active, const core::rect<std::int32_t>& r,
						 const core::rect<std::int32_t>* clip = nullptr,
						 EGUI_ALIGNMENT alignment = EGUIA_UPPERLEFT) override;
	void draw3DTabBody(IGUIElement* element, bool border, bool background, const core::rect<std::int32_t>& r,
					   const core::rect<std::int32_t>* clip = nullptr, std::int32_t tabHeight = -1,
					   EGUI_ALIGNMENT alignment = EGUIA_UPPERLEFT) override;
	void drawIcon(IGUIElement* element, EGUI_DEFAULT_ICON icon, const core::position2d<std::int32_t> position,
				  std::uint32_t startTime = 0, std::uint32_t currentTime = 0, bool loop = false,
				  const core::rect<std::int32_t>* clip = nullptr) override;
	void draw2DRectangle(IGUIElement* element, const video::SColor& color, const core::rect<std::int32_t>& r,
						 const core::rect<std::int32_t>* clip = nullptr) override;
	EGUI_SKIN_TYPE getType() const override { return Type; }

	//! Writes the 21 colours, 10 sizes, 8 texts and 23 icons under their names (62 keys).
	void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
	//! Reads all 62 keys without testing that they exist (a missing colour reads as 0).
	void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

	//! The size a new skin of the look starts with; 0 for values outside the enumerations.
	static std::int32_t getLookSize(EGUI_SKIN_TYPE type, EGUI_DEFAULT_SIZE size);
	//! The text every new skin starts with ("OK", "Cancel", ... "Restore"); empty outside the enumeration.
	static const wchar_t* getStartingText(EGUI_DEFAULT_TEXT text);

	//! Mixes two colours channel by channel in single precision, clamped to 0..255 and truncated.
	static video::SColor blend(video::SColor from, video::SColor to, float t);

private:
	//! A button's face: the gradient towards the dark shadow, or the plain face colour.
	void drawButtonFace(const core::rect<std::int32_t>& face, const core::rect<std::int32_t>* clip);
	//! The raised frame of windows and menus.
	void drawWindowFrame(const core::rect<std::int32_t>& r, const core::rect<std::int32_t>* clip);
	//! The face colour, or a left-to-right gradient from it to the shadow.
	void drawFaceToShadow(const core::rect<std::int32_t>& r, const core::rect<std::int32_t>* clip);
	void fill(const core::rect<std::int32_t>& r, video::SColor color, const core::rect<std::int32_t>* clip);
	void gradient(const core::rect<std::int32_t>& r, video::SColor upperLeft, video::SColor lowerLeft,
				  video::SColor upperRight, video::SColor lowerRight, const core::rect<std::int32_t>* clip);

	video::SColor Colors[EGDC_COUNT];
	std::int32_t Sizes[EGDS_COUNT];
	std::uint32_t Icons[EGDI_COUNT];
	IGUIFont* Fonts[EGDF_COUNT] = {};    // counted
	IGUISpriteBank* SpriteBank = nullptr; // counted
	core::stringw Texts[EGDT_COUNT];
	video::IVideoDriver* Driver;          // not counted
	bool UseGradient;
	EGUI_SKIN_TYPE Type;
};

} // namespace gui
} // namespace lumora

#endif
