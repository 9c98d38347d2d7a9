#ifndef VECTA_AS_MATRIX_H
#define VECTA_AS_MATRIX_H

//! flash.geom.Matrix: a 2D affine transform as a value. Its entries are not members: scripts
//! change it only through translate, rotate, scale, concat and invert, and read it through
//! transformPoint and clone.

#include "vecta/as_object.h"
#include "vecta/matrix.h"

namespace vecta
{

struct fn_call;

class as_matrix : public as_object
{
public:
	explicit as_matrix(player* owner, const matrix& m = matrix::identity);

	//! Class ids 26 and 0.
	bool is(int classId) const override;

	matrix m_matrix;
};

void as_global_matrix_ctor(const fn_call& fn);
void as_matrix_translate(const fn_call& fn);
void as_matrix_rotate(const fn_call& fn);
void as_matrix_scale(const fn_call& fn);
void as_matrix_concat(const fn_call& fn);
void as_matrix_clone(const fn_call& fn);
void as_matrix_invert(const fn_call& fn);
void as_matrix_transformPoint(const fn_call& fn);

} // namespace vecta

#endif
