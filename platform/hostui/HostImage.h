#ifndef PLATFORM_HOSTUI_HOSTIMAGE_H
#define PLATFORM_HOSTUI_HOSTIMAGE_H

#include <memory>
#include <string>

namespace host
{

//! A picture as the view tree knows it: the name it was loaded by and its size in points. The
//! headless tree draws nothing, so the pixels are not kept.
struct SHostImage
{
	std::string name;
	double width = 0;
	double height = 0;
};

typedef std::shared_ptr<const SHostImage> HostImageRef;

//! A picture of that name and size.
inline HostImageRef MakeHostImage(const std::string& name, double width = 0, double height = 0)
{
	return std::make_shared<const SHostImage>(SHostImage{name, width, height});
}

} // namespace host

#endif
