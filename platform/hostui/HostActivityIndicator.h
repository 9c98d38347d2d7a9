#ifndef PLATFORM_HOSTUI_HOSTACTIVITYINDICATOR_H
#define PLATFORM_HOSTUI_HOSTACTIVITYINDICATOR_H

#include "hostui/HostView.h"

namespace host
{

//! A spinning activity indicator: starting it shows it; stopping it hides it (it hides when
//! stopped, as the platform's indicator does by default).
class HostActivityIndicator : public HostView
{
public:
	enum E_STYLE
	{
		ES_WHITE_LARGE,
		ES_WHITE,
		ES_GRAY
	};

	explicit HostActivityIndicator(E_STYLE style) : HostView(SHostRect{0, 0, style == ES_WHITE_LARGE ? 37.0 : 20.0, style == ES_WHITE_LARGE ? 37.0 : 20.0}), style(style)
	{
		hidden = true;
	}

	const char* kind() const override { return "Spinner"; }

	void startAnimating();
	void stopAnimating();
	bool isAnimating() const { return Animating; }

	const E_STYLE style;

protected:
	void describe(std::string& line) const override;

private:
	bool Animating = false;
};

} // namespace host

#endif
