#ifndef PLATFORM_HOSTUI_HOSTLABEL_H
#define PLATFORM_HOSTUI_HOSTLABEL_H

#include <string>

#include "hostui/HostView.h"

namespace host
{

//! A view showing one line of text (the phone's label): black, left-aligned, system font 17 by
//! default, as the platform's label starts.
class HostLabel : public HostView
{
public:
	enum E_ALIGNMENT
	{
		EA_LEFT,
		EA_CENTER,
		EA_RIGHT
	};

	explicit HostLabel(const SHostRect& frame = SHostRect()) : HostView(frame) {}

	const char* kind() const override { return "Label"; }

	std::string text;
	SHostColor textColor{0, 0, 0, 1};
	double fontSize = 17;
	bool bold = false;
	//! The font shrinks when the text is wider than the label.
	bool adjustsFontSizeToFitWidth = false;
	E_ALIGNMENT textAlignment = EA_LEFT;

protected:
	void describe(std::string& line) const override;
};

} // namespace host

#endif
