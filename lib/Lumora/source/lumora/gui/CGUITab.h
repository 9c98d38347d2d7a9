#ifndef LUMORA_GUI_CGUITAB_H
#define LUMORA_GUI_CGUITAB_H

#include "lumora/gui/IGUITab.h"

namespace lumora
{
namespace gui
{

//! The toolkit's tab page. Read from a GUI file under a tab control, it attaches itself to the
//! control at its "TabNumber" (and becomes active when visible).
class CGUITab : public IGUITab
{
public:
	CGUITab(std::int32_t number, IGUIEnvironment* environment, IGUIElement* parent,
			const core::rect<std::int32_t>& rectangle, std::int32_t id);

	//! The background when asked for, then the children.
	void draw() override;

	std::int32_t getNumber() const override { return Number; }
	void setDrawBackground(bool draw = true) override { DrawBackground = draw; }
	void setBackgroundColor(video::SColor color) override { BackColor = color; }
	bool isDrawingBackground() const override { return DrawBackground; }
	video::SColor getBackgroundColor() const override { return BackColor; }
	void setTextColor(video::SColor color) override { TextColor = color; }
	video::SColor getTextColor() const override { return TextColor; }
	void setNumber(std::int32_t number) override { Number = number; }

	//! The common attributes, then "TabNumber", "DrawBackground", "BackColor" and "TextColor".
	void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
	void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

private:
	std::int32_t Number;
	bool DrawBackground = false;
	video::SColor BackColor{0};
	video::SColor TextColor;
};

} // namespace gui
} // namespace lumora

#endif
