#ifndef VECTA_BITMAP_INFO_H
#define VECTA_BITMAP_INFO_H

//! The renderer's handle of one bitmap or texture. The render handler returns subclasses that
//! replace these operations; the base does nothing and has no size, so a movie loaded without
//! a renderer can still store its bitmaps.

#include <cstdint>

#include "vecta/ref_counted.h"

namespace lumora
{
namespace video
{
class ITexture;
}
} // namespace lumora

namespace vecta
{

class bitmap_info : public ref_counted
{
public:
	enum filter_mode
	{
		FILTER_NEAREST = 0,
		FILTER_LINEAR = 1,
		FILTER_NEAREST_MIPMAP_NEAREST = 2,
		FILTER_LINEAR_MIPMAP_NEAREST = 3,
		FILTER_NEAREST_MIPMAP_LINEAR = 4,
		FILTER_LINEAR_MIPMAP_LINEAR = 5
	};

	virtual void layout() {}
	virtual void unlayout() {}
	virtual void activate() {}
	virtual void set_writable() {}
	//! The pixels for writing; null when they cannot be had.
	virtual std::uint8_t* lock() { return nullptr; }
	virtual void unlock() {}
	virtual void set_texture(lumora::video::ITexture* texture) { (void)texture; }
	//! Size in pixels.
	virtual int get_width() const { return 0; }
	virtual int get_height() const { return 0; }
	virtual void set_min_filter(filter_mode mode) { (void)mode; }
	virtual void set_mag_filter(filter_mode mode) { (void)mode; }
	virtual bool is_layout() const { return false; }
	//! The engine texture the bitmap draws with; null before layout or without a renderer.
	virtual lumora::video::ITexture* get_texture() const { return nullptr; }
	//! Size of the storage behind the bitmap (the visible size unless a subclass pads it).
	virtual int get_internal_width() const { return get_width(); }
	virtual int get_internal_height() const { return get_height(); }
};

} // namespace vecta

#endif
