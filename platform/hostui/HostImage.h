#ifndef PLATFORM_HOSTUI_HOSTIMAGE_H
#define PLATFORM_HOSTUI_HOSTIMAGE_H

#include <memory>
#include <string>
#include <vector>

namespace host
{

//! A picture as the view tree knows it: the name it was loaded by and its size in points. The
//! headless tree draws nothing, so the pixels are kept only where a picture is worked on (scaled,
//! encoded): RGBA rows, top row first, or empty.
struct SHostImage
{
	std::string name;
	double width = 0;
	double height = 0;
	std::vector<unsigned char> rgba;
};

typedef std::shared_ptr<const SHostImage> HostImageRef;

//! A picture of that name and size.
inline HostImageRef MakeHostImage(const std::string& name, double width = 0, double height = 0)
{
	return std::make_shared<const SHostImage>(SHostImage{name, width, height, {}});
}

} // namespace host

#endif
