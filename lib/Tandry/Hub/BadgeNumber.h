#ifndef TANDRY_HUB_BADGENUMBER_H
#define TANDRY_HUB_BADGENUMBER_H

#include <memory>

#include "hostui/HostButton.h"
#include "hostui/HostView.h"

//! Stands in for the tab badge (count picture over a footer tab) until its drawing is built: it
//! keeps the count and its place, and draws nothing.
class BadgeNumber : public host::HostView
{
public:
	//! A badge with a clear background, count 0, blue.
	explicit BadgeNumber(const host::SHostRect& frame);

	const char* kind() const override { return "Badge"; }

	//! Stores the count and asks for a redraw.
	void drawWithCount(int number);

	int count = 0;
	int topRightX = 0;
	int topRightY = 0;
	std::shared_ptr<host::HostButton> onButton;
	char bRed = 0;

protected:
	void describe(std::string& line) const override;
};

#endif
