/*
 * Builds the native side of the script matrix: each instance installs the functions in
 * kMatrixMethods on itself and keeps its state in m_matrix. The changing calls translate, rotate,
 * scale and concat build or fetch a second matrix and hand it to applyAfter, so each change acts
 * on top of the earlier ones. clone and transformPoint only read and answer with a new object. A
 * wrong this object or too few arguments leave everything as it was.
 */
#include "vecta/as_matrix.h"
#include "vecta/native_call_support.h"

#include "vecta/as_c_function.h"
#include "vecta/as_class_ids.h"
#include "vecta/as_color.h"
#include "vecta/as_environment.h"
#include "vecta/as_point.h"
#include "vecta/as_value.h"
#include "vecta/fn_call.h"

namespace vecta
{

namespace
{
as_matrix* matrixOf(as_object* object)
{
	return objectAs<as_matrix>(object, AS_MATRIX);
}

// this = left x this: this matrix's transform first, then left's.
void applyAfter(as_matrix* self, const matrix& left)
{
	// Multiplying into a copy of left keeps the operands apart, so concat also works when a matrix
	// is passed to itself. Order matters: translate(10, 0) then scale(2, 2) takes the point (1, 0)
	// to 11 and then to (22, 0).
	matrix product = left;
	product.concatenate(self->m_matrix);
	self->m_matrix = product;
}

const SNativeMethod kMatrixMethods[] = {
	{"translate", as_matrix_translate},
	{"rotate", as_matrix_rotate},
	{"scale", as_matrix_scale},
	{"concat", as_matrix_concat},
	{"clone", as_matrix_clone},
	{"invert", as_matrix_invert},
	{"transformPoint", as_matrix_transformPoint},
};
} // namespace

as_matrix::as_matrix(player* owner, const matrix& m) : as_object(owner), m_matrix(m)
{
	installNativeMethods(this, owner, kMatrixMethods);
}

bool as_matrix::is(int classId) const
{
	return classId == AS_MATRIX || as_object::is(classId);
}

void as_global_matrix_ctor(const fn_call& fn)
{
	as_matrix* m = new (swf::MEMHINT_NONE) as_matrix(playerOf(fn));
	// Argument order a, b, c, d, tx, ty.
	float* const fields[] = {&m->m_matrix.m_[0][0], &m->m_matrix.m_[0][1], &m->m_matrix.m_[1][0],
		&m->m_matrix.m_[1][1], &m->m_matrix.m_[0][2], &m->m_matrix.m_[1][2]};
	// Missing arguments keep the identity entries the constructor started from: with two arguments
	// only a and b change. Arguments past the sixth are ignored.
	for (int i = 0; i < fn.nargs && i < 6; ++i)
		*fields[i] = finite_float(fn.arg(i).to_number());
	if (fn.result)
		fn.result->set_as_object(m);
}

void as_matrix_translate(const fn_call& fn)
{
	as_matrix* self = matrixOf(fn.this_ptr);
	if (!self || fn.nargs < 2)
		return;
	matrix t;
	t.m_[0][2] = finite_float(fn.arg(0).to_number());
	t.m_[1][2] = finite_float(fn.arg(1).to_number());
	applyAfter(self, t);
}

void as_matrix_rotate(const fn_call& fn)
{
	as_matrix* self = matrixOf(fn.this_ptr);
	if (!self || fn.nargs < 1)
		return;
	matrix r;
	r.set_scale_rotation(1.0f, 1.0f, static_cast<float>(fn.arg(0).to_number()));
	applyAfter(self, r);
}

void as_matrix_scale(const fn_call& fn)
{
	as_matrix* self = matrixOf(fn.this_ptr);
	if (!self || fn.nargs < 2)
		return;
	matrix s;
	s.set_scale_rotation(static_cast<float>(fn.arg(0).to_number()), static_cast<float>(fn.arg(1).to_number()), 0.0f);
	applyAfter(self, s);
}

void as_matrix_concat(const fn_call& fn)
{
	as_matrix* self = matrixOf(fn.this_ptr);
	as_matrix* other = fn.nargs >= 1 ? matrixOf(fn.arg(0).to_object()) : nullptr;
	if (self && other)
		applyAfter(self, other->m_matrix);
}

void as_matrix_clone(const fn_call& fn)
{
	as_matrix* self = matrixOf(fn.this_ptr);
	if (self && fn.result)
		fn.result->set_as_object(new (swf::MEMHINT_NONE) as_matrix(playerOf(fn), self->m_matrix));
}

void as_matrix_invert(const fn_call& fn)
{
	as_matrix* self = matrixOf(fn.this_ptr);
	if (self)
		self->m_matrix.set_inverse(self->m_matrix);
}

void as_matrix_transformPoint(const fn_call& fn)
{
	as_matrix* self = matrixOf(fn.this_ptr);
	as_object* arg = fn.nargs >= 1 ? fn.arg(0).to_object() : nullptr;
	// The class check must come before the cast below. The method only reads the matrix, so
	// without a result slot there is nothing to do.
	if (!self || !arg || !arg->is(AS_POINT) || !fn.result)
		return;
	const as_point* p = static_cast<as_point*>(arg);
	point out;
	self->m_matrix.transform(&out, point(p->m_x, p->m_y));
	fn.result->set_as_object(new (swf::MEMHINT_NONE) as_point(playerOf(fn), out.m_x, out.m_y));
}

} // namespace vecta
