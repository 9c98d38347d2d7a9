#ifndef TANDRY_HUB_BADGENUMBER_H
#define TANDRY_HUB_BADGENUMBER_H

#include <memory>

#include "hostui/HostButton.h"
#include "hostui/HostDrawingContext.h"
#include "hostui/HostView.h"

//! The count badge over a footer tab: a red or blue picture of three widths (one, two, three or
//! more digits) with the count in white over it, its right edge at topRightX. Nothing is drawn for
//! a count of 0. A touch on the badge presses the tab button it sits on. Main thread only.
class BadgeNumber : public host::HostView
{
public:
	//! A badge with a clear background, count 0, blue.
	explicit BadgeNumber(const host::SHostRect& frame);

	const char* kind() const override { return "Badge"; }

	//! Stores the count and asks for a redraw.
	void drawWithCount(int number);
	//! Draws the picture and the count (the pictures are loaded again at every drawing).
	void drawRect(host::HostDrawingContext& context) const;
	//! The picture for the count and colour: "badge1.png", "badge2_blue.png" ...; null for 0.
	const char* pictureName() const;

	//! A touch beginning on the badge sends the tab button's touch-up-inside actions.
	void touchesBegan();
	//! A touch ending on the badge: the press was sent when it began, so nothing is left to do.
	void touchesEnded() {}

	int count = 0;
	int topRightX = 0;
	int topRightY = 0;   // kept; the drawing does not use it
	std::shared_ptr<host::HostButton> onButton;
	char bRed = 0;

protected:
	void describe(std::string& line) const override;
};

#endif
