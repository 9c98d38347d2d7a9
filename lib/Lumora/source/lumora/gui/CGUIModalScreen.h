#ifndef LUMORA_GUI_CGUIMODALSCREEN_H
#define LUMORA_GUI_CGUIMODALSCREEN_H

#include "lumora/gui/IGUIElement.h"

namespace lumora
{
namespace gui
{

//! An invisible element over its whole parent that makes its children modal: it swallows every
//! input that reaches it, vetoes focus leaving it, and makes its children blink (the skin's
//! "3DHighlight" around each, 300 ms in 70 ms steps) after a refused click or focus change. It has
//! no attributes, so GUI files hold its children at its level. Removing its last child removes it.
class CGUIModalScreen : public IGUIElement
{
public:
	//! Covers the parent and stretches with it; a tab group.
	CGUIModalScreen(IGUIEnvironment* environment, IGUIElement* parent, std::int32_t id);

	bool onEvent(const SEvent& event) override;
	//! Covers the parent again, then the base layout.
	void updateAbsolutePosition() override;
	//! The base behaviour, then gives the new child the focus.
	void addChild(IGUIElement* child) override;
	//! The base behaviour; the screen leaves its parent when no child is left.
	void removeChild(IGUIElement* child) override;
	//! Nothing without a skin.
	void draw() override;
	//! Nothing to write or read.
	void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override {}
	void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override {}

	//! The time of the last press or focus change the screen caught.
	std::uint32_t getMouseDownTime() const { return MouseDownTime; }

private:
	//! Whether the element is the screen or inside it.
	bool isScreenOrInside(IGUIElement* element) const;
	//! The parent's answer, or false without one.
	bool passToParent(const SEvent& event);

	std::uint32_t MouseDownTime = 0;
};

} // namespace gui
} // namespace lumora

#endif
