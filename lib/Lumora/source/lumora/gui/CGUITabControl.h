#ifndef LUMORA_GUI_CGUITABCONTROL_H
#define LUMORA_GUI_CGUITABCONTROL_H

#include <vector>

#include "lumora/core/SAllocator.h"
#include "lumora/gui/IGUITabControl.h"

namespace lumora
{
namespace gui
{
class CGUITab;
class IGUIButton;
class IGUIFont;

//! The toolkit's tab control. Tabs are as wide as their text in the skin's default font plus the
//! extra width, laid out from the first visible tab two pixels from the left edge; when they do
//! not fit, two arrow buttons at the right end of the row scroll it. A page list may hold empty
//! places (a page placed at a high number); page numbers from outside are kept between -1 and
//! MaxTabNumber. Removing a page keeps the active page active (or, when it was the one removed,
//! the page now at its place) and the active index in range. Without a skin nothing is drawn,
//! clicks select nothing and addTab(caption, id) makes no page; the sizes are the starting look's.
class CGUITabControl : public IGUITabControl
{
public:
	using TabArray = std::vector<CGUITab*, core::SAllocator<CGUITab*>>;

	CGUITabControl(IGUIEnvironment* environment, IGUIElement* parent, const core::rect<std::int32_t>& rectangle,
				   bool fillBackground = true, bool border = true, std::int32_t id = -1);
	//! Drops the pages it holds and both arrow buttons.
	~CGUITabControl() override;

	bool onEvent(const SEvent& event) override;
	//! The base layout, then whether the arrows are needed.
	void updateAbsolutePosition() override;
	//! A page removed leaves the list, which closes up and renumbers its pages.
	void removeChild(IGUIElement* child) override;
	void draw() override;

	IGUITab* addTab(const wchar_t* caption, std::int32_t id = -1) override;
	std::int32_t getTabCount() const override { return static_cast<std::int32_t>(Tabs.size()); }
	IGUITab* getTab(std::int32_t index) const override;
	bool setActiveTab(std::int32_t index) override;
	bool setActiveTab(IGUIElement* tab) override;
	std::int32_t getActiveTab() const override { return ActiveTab; }
	void setTabHeight(std::int32_t height) override;
	std::int32_t getTabHeight() const override { return TabHeight; }
	void setTabVerticalAlignment(EGUI_ALIGNMENT alignment) override;
	EGUI_ALIGNMENT getTabVerticalAlignment() const override { return VerticalAlignment; }
	void setTabExtraWidth(std::int32_t extraWidth) override;
	std::int32_t getTabExtraWidth() const override { return TabExtraWidth; }
	//! A number below -1 is read as -1 and one above MaxTabNumber as MaxTabNumber, with a log line.
	void addTab(CGUITab* tab) override;

	//! The common attributes, then "ActiveTab", "Border", "FillBackground", "TabHeight" and
	//! "TabVerticalAlignment".
	void serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions* options = nullptr) const override;
	void deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions* options = nullptr) override;

	bool isScrollControlShown() const { return ScrollControl; }
	std::int32_t getScrollAreaWidth() const { return ScrollAreaWidth; }
	std::int32_t getFirstVisibleTab() const { return FirstVisibleTab; }
	IGUIButton* getScrollLeftButton() const { return ScrollLeftButton; }
	IGUIButton* getScrollRightButton() const { return ScrollRightButton; }

	//! The highest page number taken from outside; beyond it a file could make a list of any size.
	static constexpr std::int32_t MaxTabNumber = 1023;

private:
	//! Makes the tab under the absolute point active; false when there is none.
	bool selectTab(const core::position2d<std::int32_t>& p);
	//! Whether the tabs from start pass the right edge (less the arrows' room when withScrollControl).
	bool needScrollControl(std::int32_t start, bool withScrollControl) const;
	//! Shows the arrows exactly when the tabs do not fit or the row is scrolled.
	void recalculateScrollBar();
	//! The width of a tab: its text in the font plus the extra width.
	std::int64_t tabWidth(const CGUITab* tab, IGUIFont* font) const;
	//! Shows only the page at the active index.
	void showActivePage();

	TabArray Tabs; // counted, entries may be null
	std::int32_t ActiveTab = -1;
	bool Border;
	bool FillBackground;
	bool ScrollControl = false;
	std::int32_t TabHeight;
	EGUI_ALIGNMENT VerticalAlignment = EGUIA_UPPERLEFT;
	IGUIButton* ScrollLeftButton = nullptr;  // counted
	IGUIButton* ScrollRightButton = nullptr; // counted
	std::int32_t ScrollAreaWidth = 0;
	std::int32_t FirstVisibleTab = 0;
	std::int32_t TabExtraWidth = 20;
};

} // namespace gui
} // namespace lumora

#endif
