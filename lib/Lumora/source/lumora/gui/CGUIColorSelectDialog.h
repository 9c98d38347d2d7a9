#ifndef LUMORA_GUI_CGUICOLORSELECTDIALOG_H
#define LUMORA_GUI_CGUICOLORSELECTDIALOG_H

#include <cstdint>
#include <vector>

#include <boost/intrusive_ptr.hpp>

#include "lumora/core/SAllocator.h"
#include "lumora/core/SColor.h"
#include "lumora/core/dimension2d.h"
#include "lumora/core/position2d.h"
#include "lumora/gui/IGUIColorSelectDialog.h"

namespace lumora
{
namespace video
{
class CImage;
class ITexture;
} // namespace video
namespace gui
{
class IGUIButton;
class IGUIEditBox;
class IGUIImage;
class IGUIScrollBar;

//! A movable 350 x 300 dialog centred in its parent: a title, a close button, "OK" and "Cancel",
//! the hue ring "#colorring" (built once per texture manager) and seven rows A, R, G, B, H, S, L,
//! each a label, a number box and a scroll bar. A scroll bar writes its value into its row's box;
//! the dialog holds no colour. OK tells the parent EGUI_EVENT_DIALOG_ACCEPTED, Cancel and close
//! EGUI_EVENT_DIALOG_CANCELLED, and the dialog then removes itself. Works without a skin (built-in
//! texts, the starting look's button width, no icons).
class CGUIColorSelectDialog : public IGUIColorSelectDialog
{
public:
	//! One row's number box and scroll bar, both held.
	struct SBatteryItem
	{
		IGUIEditBox* Edit;
		IGUIScrollBar* Scrollbar;
	};

	//! A null title is an empty caption; a null parent places the dialog at (0, 0).
	CGUIColorSelectDialog(const wchar_t* title, IGUIEnvironment* environment, IGUIElement* parent, std::int32_t id);
	//! Drops the buttons, the rows, the ring image and its texture.
	~CGUIColorSelectDialog() override;

	bool onEvent(const SEvent& event) override;
	//! The window background with its title bar and caption, then the children.
	void draw() override;

	//! Builds the ring at size x supersample (box-filtered down to size) and registers it as
	//! "#colorring" with mip-maps off; null without a driver. The colour is not used.
	boost::intrusive_ptr<video::ITexture> buildColorRing(const core::dimension2d<std::int32_t>& size,
														 std::int32_t supersample, video::SColor borderColor);
	//! The ring's pixels, A8R8G8B8: hues around a transparent middle, soft at both edges.
	static boost::intrusive_ptr<video::CImage> makeColorRingImage(const core::dimension2d<std::int32_t>& size,
																  std::int32_t supersample);
	//! Red, green and blue of (hue in radians, saturation, luminance 0..1); alpha 255.
	static video::SColor hslToRgb(double hue, double saturation, double luminance);

	IGUIButton* getOKButton() const { return OKButton; }
	IGUIButton* getCancelButton() const { return CancelButton; }
	IGUIButton* getCloseButton() const { return CloseButton; }
	IGUIImage* getColorRingControl() const { return ColorRingControl; }
	const boost::intrusive_ptr<video::ITexture>& getColorRingTexture() const { return ColorRingTexture; }
	const std::vector<SBatteryItem, core::SAllocator<SBatteryItem>>& getBattery() const { return Battery; }

private:
	core::position2d<std::int32_t> DragStart;
	bool Dragging = false;
	IGUIButton* CloseButton = nullptr;  // counted
	IGUIButton* OKButton = nullptr;     // counted
	IGUIButton* CancelButton = nullptr; // counted
	std::vector<SBatteryItem, core::SAllocator<SBatteryItem>> Battery;
	IGUIImage* ColorRingControl = nullptr; // counted
	boost::intrusive_ptr<video::ITexture> ColorRingTexture;
};

} // namespace gui
} // namespace lumora

#endif
