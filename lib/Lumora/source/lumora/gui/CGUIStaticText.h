#ifndef LUMORA_GUI_CGUISTATICTEXT_H
#define LUMORA_GUI_CGUISTATICTEXT_H

#include <vector>

#include "lumora/core/SAllocator.h"
#include "lumora/core/lumoraString.h"
#include "lumora/gui/IGUIStaticText.h"

namespace lumora
{
namespace gui
{

//! The toolkit's label. With word wrap it breaks its text at spaces, hyphens and line breaks into
//! lines narrower than its width less 6 pixels; a word wider than that is never split. Breaking
//! drops the line feed of every carriage return and line feed pair from the text itself. Without a
//! skin nothing is drawn or broken; without a font only the background and border are drawn.
class CGUIStaticText : public IGUIStaticText
{
public:
	using LineArray = std::vector<core::stringw, core::SAllocator<core::stringw>>;

	//! A null text is empty. The text is not broken yet.
	CGUIStaticText(const wchar_t* text, bool border, IGUIEnvironment* environment, IGUIElement* parent,
				   std::int32_t id, const core::rect<std::int32_t>& rectangle, bool background = false);
	~CGUIStaticText() override;

	//! The base layout, then a new break.
	void updateAbsolutePosition() override;
	void draw() override;
	//! Stores the text, then breaks it.
	void setText(const wchar_t* text) override;

	void setOverrideFont(IGUIFont* font = nullptr) override;
	IGUIFont* getOverrideFont() const override { return OverrideFont; }
	void setOverrideColor(video::SColor color) override;
	const video::SColor& getOverrideColor() const override { return OverrideColor; }
	void enableOverrideColor(bool enable) override { OverrideColorEnabled = enable; }
	bool isOverrideColorEnabled() const override { return OverrideColorEnabled; }
	void setBackgroundColor(video::SColor color) override;
	void setDrawBackground(bool draw) override { Background = draw; }
	void setDrawBorder(bool draw) override { Border = draw; }
	void setTextAlignment(EGUI_ALIGNMENT horizontal, EGUI_ALIGNMENT vertical) override;
	void setWordWrap(bool enable) override;
	bool isWordWrapEnabled() const override { return WordWrap; }
	std::int32_t getTextHeight() const override;
	std::int32_t getTextWidth() const override;

	//! The common attributes, then "Border", "OverrideColorEnabled", "WordWrap", "Background",
	//! "OverrideColor", "HTextAlign" and "VTextAlign".
	void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
	void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

	//! Rebuilds the wrapped lines (word wrap on and a skin present).
	void breakText();
	//! The lines of the last break.
	const LineArray& getWrappedLines() const { return WrappedLines; }

private:
	//! The override font, else the skin's default font, else null.
	IGUIFont* getActiveFont() const;
	//! "A"'s height plus the kerning height.
	static std::int32_t lineHeight(IGUIFont* font);

	LineArray WrappedLines;
	bool Border;
	EGUI_ALIGNMENT HTextAlign = EGUIA_UPPERLEFT;
	EGUI_ALIGNMENT VTextAlign = EGUIA_UPPERLEFT;
	bool OverrideColorEnabled = false;
	bool WordWrap = false;
	bool Background;
	video::SColor OverrideColor;
	video::SColor BackgroundColor;
	IGUIFont* OverrideFont = nullptr;   // counted
	IGUIFont* BrokenWithFont = nullptr; // compared only
};

} // namespace gui
} // namespace lumora

#endif
