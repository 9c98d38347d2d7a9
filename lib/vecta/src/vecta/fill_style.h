#ifndef VECTA_FILL_STYLE_H
#define VECTA_FILL_STYLE_H

//! How a shape's area is painted: a solid colour, a linear or radial gradient (rendered into a
//! small bitmap) or a bitmap character. Read from the style arrays of DefineShape and
//! DefineMorphShape tags; apply sets the render handler's fill state for the next mesh.

#include <cstdint>

#include "vecta/array.h"
#include "vecta/bitmap_character_def.h"
#include "vecta/bitmap_info.h"
#include "vecta/matrix.h"
#include "vecta/rgba.h"
#include "vecta/smart_ptr.h"

namespace vecta
{

class movie_definition_sub;
class stream;

//! One stop of a gradient: its position (0 to 255) and colour.
struct gradient_record
{
	std::uint8_t m_ratio = 0;
	rgba m_color;

	//! Ratio, then the colour (RGB up to tag 22, RGBA above).
	void read(stream* in, int tagType);
};

class base_fill_style
{
public:
	virtual ~base_fill_style() = default;
	//! Sets the render handler's fill for side 0 or 1; the ratio is unused.
	virtual void apply(int fillSide, float ratio) const = 0;
};

class fill_style : public base_fill_style
{
public:
	enum
	{
		SOLID = 0x00,
		LINEAR_GRADIENT = 0x10,
		RADIAL_GRADIENT = 0x12,
		FOCAL_GRADIENT = 0x13,
		BITMAP_REPEAT_SMOOTH = 0x40,
		BITMAP_CLAMP_SMOOTH = 0x41,
		BITMAP_REPEAT = 0x42,
		BITMAP_CLAMP = 0x43
	};
	static constexpr int kLinearWidth = 256;
	static constexpr int kLinearHeight = 8;
	static constexpr int kRadialSize = 64;

	//! Solid opaque white.
	fill_style() = default;

	//! One FILLSTYLE record; an unknown type reads only its type byte.
	void read(stream* in, int tagType, movie_definition_sub* m);
	//! Solid: the colour; gradient: its bitmap, clamped (made now when missing); bitmap fill: the
	//! character's bitmap, repeated only for 0x42. Nothing without a render handler.
	void apply(int fillSide, float ratio) const override;
	//! The gradient rendered into a new bitmap: 256 × 8 for linear, 64 × 64 for radial; null for
	//! another type or a gradient without records.
	bitmap_info* create_gradient_bitmap() const;
	//! The fill at t between a and b (this fill's record count already sized by the caller).
	void set_lerp(const fill_style& a, const fill_style& b, float t);
	//! Shape twips to gradient texels: G × M⁻¹, G mapping the ±16384-twip gradient square onto
	//! the bitmap of the type (radial or linear); non-finite elements become 0.
	static matrix gradient_matrix(const matrix& recordMatrix, int type);
	//! The colour at ratio q (0 to 255) along the records.
	rgba sample_gradient(int ratio) const;

	int m_type = SOLID;
	rgba m_color;
	matrix m_gradient_matrix;
	array<gradient_record> m_gradients;
	mutable smart_ptr<bitmap_info> m_gradient_bitmap;
	smart_ptr<bitmap_character_def> m_bitmap_character;
	matrix m_bitmap_matrix;
};

} // namespace vecta

#endif
