/*
 * Builds a colour dialog of three buttons, a colour ring picture and seven rows with a label, an
 * edit box and a scroll bar, and then passes scroll bar moves on to the edit boxes as text. The
 * ring is computed pixel by pixel from hue and stored with the texture manager under a fixed name,
 * so a later dialog can find it there. Rows and controls are matched by index alone. Controls the
 * dialog keeps pointers to are referenced on creation and dropped in the destructor. Button clicks
 * can close the dialog, and dragging the frame is tracked between mouse events.
 */
#include "lumora/gui/CGUIColorSelectDialog.h"

#include <cmath>
#include <cstdio>

#include "lumora/gui/GUIArithmetic.h"
#include "lumora/gui/GUIWidgetSupport.h"
#include "lumora/gui/IGUIButton.h"
#include "lumora/gui/IGUIEditBox.h"
#include "lumora/gui/IGUIImage.h"
#include "lumora/gui/IGUIScrollBar.h"
#include "lumora/gui/IGUIStaticText.h"
#include "lumora/video/CImage.h"
#include "lumora/video/CTextureManager.h"
#include "lumora/video/ITexture.h"
#include "lumora/video/IVideoDriver.h"

namespace lumora
{
namespace gui
{
namespace
{
constexpr std::int32_t kColorDialogWidth = 350;
constexpr std::int32_t kColorDialogHeight = 300;
constexpr const char* kRingName = "#colorring";
constexpr double kPi = 3.14159265358979323846;

// One row: label, starting text, an optional unit after the edit box (null for none), the top left
// corner inside the dialog, and the range of values.
struct SRowTemplate
{
	const wchar_t* Pre;
	const wchar_t* Init;
	const wchar_t* Post;
	std::int32_t X, Y;
	std::int32_t Low, High;
};

// The constructor adds one Battery item for each row in this order, and onEvent uses the same
// index for both, so reordering affects both together.
const SRowTemplate kRows[] = {
	{L"A:", L"0", nullptr, 20, 165, 0, 255},   {L"R:", L"0", nullptr, 20, 205, 0, 255},
	{L"G:", L"0", nullptr, 20, 230, 0, 255},   {L"B:", L"0", nullptr, 20, 255, 0, 255},
	{L"H:", L"0", L"\u00b0", 180, 205, 0, 360}, {L"S:", L"0", L"%", 180, 230, 0, 100},
	{L"L:", L"0", L"%", 180, 255, 0, 100},
};


// One channel of the HSL conversion; h in radians, brought into 0..2 pi.
double channel(double m1, double m2, double h)
{
	// Corrects by a single turn, so h must lie within one turn of the range. Ring hues run from
	// -pi/2 to 3 pi/2; shifted by a third of a turn they span -7 pi/6 to 13 pi/6, which this
	// covers.
	if (h < 0)
		h += 2 * kPi;
	else if (h > 2 * kPi)
		h -= 2 * kPi;
	// Rises from m1 to m2 over the first sixth of the circle, stays at m2 up to a half, falls back
	// to m1 by two thirds and stays there. With m1 = 0 and m2 = 1, h = pi/6 gives 0.5.
	if (h < kPi / 3)
		return m1 + (m2 - m1) * h / (kPi / 3);
	if (h < kPi)
		return m2;
	if (h < 4 * kPi / 3)
		return m1 + (m2 - m1) * (4 * kPi / 3 - h) / (kPi / 3);
	return m1;
}

// Clamped before the cast, since a negative double has no defined unsigned value. The fraction is
// cut off: 0.5 becomes 127.
std::uint32_t byteOf(double value) { return static_cast<std::uint32_t>(std::clamp(value * 255.0, 0.0, 255.0)); }

void makeSub(IGUIElement* element)
{
	if (element != nullptr)
		element->setSubElement(true);
}

// For controls whose pointers the dialog stores: the extra reference keeps them alive until the
// destructor drops it. Labels are not stored and go through makeSub instead. Null passes through
// unchanged.
template <class T>
T* held(T* element)
{
	if (element != nullptr)
	{
		element->grab();
		element->setSubElement(true);
	}
	return element;
}
} // namespace

// Hue is in radians, saturation and luminance are 0 to 1. m2 and m1 are the highest and lowest
// channel levels, and red, green and blue read the same curve a third of a turn apart. Hue 0,
// saturation 1, luminance 0.5 gives m2 = 1 and m1 = 0, hence (255, 0, 0).
video::SColor CGUIColorSelectDialog::hslToRgb(double hue, double saturation, double luminance)
{
	if (saturation == 0)
	{
		const std::uint32_t v = byteOf(luminance);
		return video::SColor(v, v, v, 255);
	}
	const double m2 = luminance <= 0.5 ? luminance * (1 + saturation) : luminance + saturation - luminance * saturation;
	const double m1 = 2 * luminance - m2;
	return video::SColor(byteOf(channel(m1, m2, hue + 2 * kPi / 3)), byteOf(channel(m1, m2, hue)),
						 byteOf(channel(m1, m2, hue - 2 * kPi / 3)), 255);
}

boost::intrusive_ptr<video::CImage> CGUIColorSelectDialog::makeColorRingImage(const core::dimension2d<std::int32_t>& size,
																			 std::int32_t supersample)
{
	// Anything below 1 counts as 1. A larger factor draws the ring that many times bigger and
	// averages it down at the end, which smooths its edges.
	const std::int32_t factor = std::max(1, supersample);
	const core::dimension2d<int> full(size.Width * factor, size.Height * factor);
	if (full.Width <= 0 || full.Height <= 0)
		return nullptr;
	boost::intrusive_ptr<video::CImage> image(new video::CImage(video::A8R8G8B8, full));
	// Fully transparent: pixels the loops skip, outside the ring and in its hole, keep this value.
	image->fill(video::SColor(128, 128, 128, 0));
	unsigned char* data = static_cast<unsigned char*>(image->getData());
	const std::uint32_t pitch = image->getPitch();
	// Taken from the width alone, with a margin of 4 pixels: a width of 128 gives a radius of 60
	// and columns 4 to 124.
	const std::int32_t r = full.Width / 2 - 4;
	for (std::int32_t y = -r; y <= r; ++y)
	{
		// The radius ignores the height, so an image lower than it is wide would otherwise be
		// written past its last row.
		if (y + r + 4 >= full.Height)
			break;
		for (std::int32_t x = -r; x <= r; ++x)
		{
			const std::int64_t d2 = std::int64_t(x) * x + std::int64_t(y) * y;
			// Also skips the only pixel left when r is 0, before the division by r below.
			if (d2 >= std::int64_t(r) * r)
				continue;
			const double length = std::sqrt(double(d2));
			const double dist = length / r;
			// The hole reaches to half the radius. Skipping it also keeps the centre, where length
			// is 0, away from the division that follows.
			if (dist < 0.5)
				continue;
			// Measures clockwise from the left: 0 at the left, pi/2 at the top, pi at the right.
			// acos covers only half a circle, so the lower half is mirrored to pi up to 2 pi.
			// Taking off pi/2 below puts hue 0, red, at the top.
			double angle = std::acos(-x / length);
			if (y > 0)
				angle = 2 * kPi - angle;
			video::SColor colour = hslToRgb(angle - kPi / 2, 1, 0.5);
			// Both rims fade over a twentieth of the radius, and 0.05 * 5100 = 255 spans the whole
			// alpha range. A distance of 0.525 gives alpha 127 on the inner rim, and 0.975 gives
			// 255 - 127 = 128 on the outer one.
			if (dist <= 0.55)
				colour.setAlpha(static_cast<std::uint32_t>((dist - 0.5) * 5100));
			if (dist >= 0.95)
				colour.setAlpha(255 - static_cast<std::uint32_t>((dist - 0.95) * 5100));
			// A8R8G8B8 pixels hold their bytes in that order.
			unsigned char* p = data + std::size_t(y + r + 4) * pitch + std::size_t(x + r + 4) * 4;
			p[0] = static_cast<unsigned char>(colour.getAlpha());
			p[1] = static_cast<unsigned char>(colour.getRed());
			p[2] = static_cast<unsigned char>(colour.getGreen());
			p[3] = static_cast<unsigned char>(colour.getBlue());
		}
	}
	if (factor == 1)
		return image;
	boost::intrusive_ptr<video::CImage> scaled(
		new video::CImage(video::A8R8G8B8, core::dimension2d<int>(size.Width, size.Height)));
	image->copyToScalingBoxFilter(scaled, 0);
	return scaled;
}

boost::intrusive_ptr<video::ITexture> CGUIColorSelectDialog::buildColorRing(const core::dimension2d<std::int32_t>& size,
																			std::int32_t supersample, video::SColor)
{
	video::IVideoDriver* driver = Environment != nullptr ? Environment->getVideoDriver() : nullptr;
	video::CTextureManager* textures = driver != nullptr ? driver->getTextureManager() : nullptr;
	boost::intrusive_ptr<video::CImage> image = makeColorRingImage(size, supersample);
	if (textures == nullptr || !image)
		return nullptr;
	// The option belongs to the driver and applies beyond this texture, so the old value is put
	// back after the ring has been added without mip maps.
	const bool mipMaps = driver->getOption(video::EVDO_CREATE_MIP_MAPS);
	driver->setOption(video::EVDO_CREATE_MIP_MAPS, false);
	ColorRingTexture = textures->addTexture(kRingName, image, true);
	driver->setOption(video::EVDO_CREATE_MIP_MAPS, mipMaps);
	return ColorRingTexture;
}

CGUIColorSelectDialog::CGUIColorSelectDialog(const wchar_t* title, IGUIEnvironment* environment, IGUIElement* parent,
											 std::int32_t id)
	: IGUIColorSelectDialog(environment, parent, id, detail::centredInParent(parent, kColorDialogWidth, kColorDialogHeight))
{
	IGUIElement::setText(title != nullptr ? title : L"");
	const std::int32_t bw = detail::skinSize(Environment, EGDS_WINDOW_BUTTON_WIDTH);
	// Buttons are placed from the right edge: with a width of 350, OK and Cancel reach from 270 to
	// 340.
	const std::int32_t w = detail::clampToInt32(detail::width64(RelativeRect));

	CloseButton = detail::dialogButton(Environment, this, core::rect<std::int32_t>(w - 4 - bw, 3, w - 4, 3 + bw), L"");
	CloseButton->setToolTipText(detail::skinText(Environment, EGDT_WINDOW_CLOSE));
	CloseButton->setTabStop(false);
	detail::setSkinIcon(CloseButton, Environment, EGDI_WINDOW_CLOSE);
	OKButton = detail::dialogButton(Environment, this, core::rect<std::int32_t>(w - 80, 30, w - 10, 50),
									detail::skinText(Environment, EGDT_MSG_BOX_OK));
	CancelButton = detail::dialogButton(Environment, this, core::rect<std::int32_t>(w - 80, 55, w - 10, 75),
										detail::skinText(Environment, EGDT_MSG_BOX_CANCEL));
	// Without an environment only the buttons exist. Battery stays empty, so onEvent finds no
	// scroll bar to match.
	if (Environment == nullptr)
		return;

	video::IVideoDriver* driver = Environment->getVideoDriver();
	video::CTextureManager* textures = driver != nullptr ? driver->getTextureManager() : nullptr;
	if (textures != nullptr)
	{
		const std::uint16_t ring = textures->getId(kRingName);
		// 0xFFFF is the answer for a name the texture manager does not know; only then is the ring
		// computed below.
		if (ring != 0xFFFF)
			ColorRingTexture = textures->getTexture(ring);
	}
	if (!ColorRingTexture)
	{
		IGUISkin* skin = detail::skinOf(Environment);
		buildColorRing(core::dimension2d<std::int32_t>(128, 128), 1,
					   skin != nullptr ? skin->getColor(EGDC_3D_SHADOW) : video::SColor(0));
	}
	ColorRingControl =
		held(Environment->addImage(ColorRingTexture, core::position2d<std::int32_t>(20, 20), true, this, -1, nullptr));

	for (const SRowTemplate& row : kRows)
	{
		// For x = 20 the label takes 20 to 35, the edit box 35 to 70, the unit 72 to 87 and the
		// scroll bar 90 to 150, which stays clear of the second column at 180.
		const std::int32_t x = row.X;
		const std::int32_t y = row.Y;
		makeSub(Environment->addStaticText(row.Pre, core::rect<std::int32_t>(x, y, x + 15, y + 20), false, false, this,
										   -1, false));
		if (row.Post != nullptr)
			makeSub(Environment->addStaticText(row.Post, core::rect<std::int32_t>(x + 52, y, x + 67, y + 20), false,
											   false, this, -1, false));
		SBatteryItem item;
		item.Edit = held(Environment->addEditBox(row.Init, core::rect<std::int32_t>(x + 15, y, x + 50, y + 20), true,
												 this, -1));
		item.Scrollbar =
			held(Environment->addScrollBar(true, core::rect<std::int32_t>(x + 70, y + 4, x + 130, y + 16), this, -1));
		if (item.Scrollbar != nullptr)
		{
			// The bar counts from 0, so its maximum is the size of the range; onEvent adds Low
			// back when it writes the text.
			item.Scrollbar->setMax(row.High - row.Low);
			item.Scrollbar->setSmallStep(1);
		}
		// Added even when a control could not be made, because a skipped item would shift all
		// later ones against kRows.
		Battery.push_back(item);
	}
	// Last in the list: drawn last and hit first.
	bringToFront(CancelButton);
	bringToFront(OKButton);
}

CGUIColorSelectDialog::~CGUIColorSelectDialog()
{
	dropAndClear(CloseButton);
	dropAndClear(OKButton);
	dropAndClear(CancelButton);
	for (SBatteryItem& item : Battery)
	{
		dropAndClear(item.Edit);
		dropAndClear(item.Scrollbar);
	}
	dropAndClear(ColorRingControl);
}

bool CGUIColorSelectDialog::onEvent(const SEvent& event)
{
	if (!isEnabled())
		return IGUIElement::onEvent(event);

	if (event.EventType == EET_GUI_EVENT)
	{
		const IGUIElement* caller = event.GUIEvent.Caller;
		switch (event.GUIEvent.GUIEventType)
		{
		case EGUI_EVENT_FOCUS_LOST:
			// A drag must not outlive the focus, or later mouse moves would still count as part of
			// it.
			Dragging = false;
			break;
		case EGUI_EVENT_BUTTON_CLICKED:
			// Once the helper reports the click as handled, nothing more is done with the dialog
			// here. Other clicks go on to the base class.
			if (detail::closeOnDialogButton(this, caller, CloseButton, CancelButton, OKButton, true))
				return true;
			break;
		case EGUI_EVENT_SCROLL_BAR_CHANGED:
			for (std::size_t i = 0; i < Battery.size(); ++i)
				if (caller == Battery[i].Scrollbar && Battery[i].Edit != nullptr)
				{
					// Sixteen characters hold any 32-bit number with its sign and terminator. A
					// hue bar at 120 writes "120".
					wchar_t text[16];
					std::swprintf(text, 16, L"%d", Battery[i].Scrollbar->getPos() + kRows[i].Low);
					Battery[i].Edit->setText(text);
				}
			// Taken whether or not a row matched, so scroll bar changes do not reach the parent.
			return true;
		default:
			break;
		}
		return IGUIElement::onEvent(event);
	}

	if (event.EventType == EET_MOUSE_INPUT_EVENT)
	{
		// The helper keeps its progress in Dragging and DragStart between events. The dialog takes
		// the focus when a drag begins and gives it up on the left button's release; events the
		// helper does not want go to the base class.
		switch (detail::frameDrag(this, event.MouseInput, Dragging, DragStart))
		{
		case detail::EFrameDrag::Pressed:
			if (Environment != nullptr)
				Environment->setFocus(this);
			return true;
		case detail::EFrameDrag::Taken:
			if (event.MouseInput.Event == EMIE_LMOUSE_LEFT_UP && Environment != nullptr)
				Environment->removeFocus(this);
			return true;
		case detail::EFrameDrag::Other:
			break;
		}
	}
	return IGUIElement::onEvent(event);
}

void CGUIColorSelectDialog::draw()
{
	if (!IsVisible)
		return;
	// The frame comes first, so that the controls drawn by the base class lie on top of it.
	detail::drawDialogFrame(this, AbsoluteRect, AbsoluteClippingRect, Text);
	IGUIElement::draw();
}

} // namespace gui
} // namespace lumora
