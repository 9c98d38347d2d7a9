#ifndef VECTA_MATRIX_H
#define VECTA_MATRIX_H

//! A 2D affine transform: (x, y) maps to (m00 x + m01 y + m02, m10 x + m11 y + m12), with the
//! translation m02, m12 in twips. Every value the operations compute is stored as 0 when it is
//! not finite.

#include "vecta/point.h"

namespace vecta
{

class stream;
struct rect;

class matrix
{
public:
	float m_[2][3];

	static const matrix identity;

	constexpr matrix() : m_{{1.0f, 0.0f, 0.0f}, {0.0f, 1.0f, 0.0f}} {}

	void set_identity();
	//! The SWF MATRIX record: scale (m00, m11), then rotate and skew (m10, m01), then the
	//! translation; absent parts keep the identity's values.
	void read(stream* in);
	//! The inverse of m; a singular m gives the identity with the translation negated.
	void set_inverse(const matrix& m);
	//! a + (b - a) t per element.
	void set_lerp(const matrix& a, const matrix& b, float t);
	//! this = this × other (other applies first).
	void concatenate(const matrix& other);
	//! Appends a translation in this matrix's input space.
	void concatenate_translation(float tx, float ty);
	//! m00 = cos a sx, m01 = -sin a sy, m10 = sin a sx, m11 = cos a sy; the translation stays.
	void set_scale_rotation(float xScale, float yScale, float angle);

	//! The point through the transform.
	void transform(point* result, const point& p) const;
	//! Replaces the rectangle by the bounding box of its four transformed corners.
	void transform(rect* r) const;

	float get_determinant() const { return m_[0][0] * m_[1][1] - m_[0][1] * m_[1][0]; }
	//! Radians; a mirrored matrix has its m00 sign flipped first.
	float get_rotation() const;
	float get_x_scale() const;
	float get_y_scale() const;

	bool operator==(const matrix& other) const;
	bool operator!=(const matrix& other) const { return !(*this == other); }
};

} // namespace vecta

#endif
