#ifndef VECTA_BITMAP_CHARACTER_H
#define VECTA_BITMAP_CHARACTER_H

//! The definition of a bitmap shown as a rectangle: the renderer's bitmap and its bounds in
//! twips (by default the bitmap's size in pixels × 20, from the origin).

#include "vecta/bitmap_character_def.h"
#include "vecta/bitmap_info.h"
#include "vecta/rect.h"
#include "vecta/smart_ptr.h"

namespace vecta
{

class bitmap_character : public bitmap_character_def
{
public:
	//! Holds a reference to info; explicit bounds replace the default ones.
	bitmap_character(player* owner, bitmap_info* info, const rect* bounds = nullptr);

	//! Inside the bounds, edges included.
	bool point_test_local(float x, float y) override { return Bounds.point_test(x, y); }
	void get_bound(rect* bound) override { *bound = Bounds; }
	//! Opaque white through the instance's world colour transform, drawn over the bounds.
	void display(character* instance) override;
	bitmap_info* get_bitmap_info() const override { return Info.get_ptr(); }

private:
	smart_ptr<bitmap_info> Info;
	rect Bounds;
};

} // namespace vecta

#endif
