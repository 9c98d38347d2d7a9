#ifndef PLATFORM_HOSTUI_HOSTIMAGEVIEW_H
#define PLATFORM_HOSTUI_HOSTIMAGEVIEW_H

#include "hostui/HostImage.h"
#include "hostui/HostView.h"

namespace host
{

//! A view showing one picture (or none).
class HostImageView : public HostView
{
public:
	explicit HostImageView(const SHostRect& frame = SHostRect()) : HostView(frame) {}
	//! A view at the origin with the picture's size (zero without a picture).
	explicit HostImageView(const HostImageRef& image);

	const char* kind() const override { return "ImageView"; }
	HostImageRef image;

protected:
	void describe(std::string& line) const override;
};

} // namespace host

#endif
