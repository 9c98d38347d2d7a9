#ifndef LUMORA_CORE_CMATRIX4_H
#define LUMORA_CORE_CMATRIX4_H

#include "lumora/core/aabbox3d.h"
#include "lumora/core/vector3d.h"

#include <cmath>

namespace lumora
{
namespace core
{

//! A 4×4 matrix: 16 elements in column-major order (element 4·column + row; the
//! translation in elements 12, 13, 14), then a one-byte identity flag and three bytes
//! kept zero, so a record of floats is 68 bytes that can be hashed and compared whole.
//!
//! The flag is set only when the matrix is known to be the identity; products take
//! shortcuts on it. Every write through a non-const accessor clears it, and so does
//! every operation that fills the elements, unless it says otherwise. Copies carry it.
//!
//! A point p transforms as x' = p.X·M[0] + p.Y·M[4] + p.Z·M[8] + M[12] (likewise y', z');
//! a direction leaves out M[12..14].
template <class T>
class CMatrix4
{
public:
	//! The identity, flag set.
	constexpr CMatrix4() : M{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}, IdentityFlag(true), Reserved{0, 0, 0} {}

	//! The 16 elements in storage order; flag as given.
	explicit CMatrix4(const T* elements, bool identityFlag = false) : IdentityFlag(identityFlag), Reserved{0, 0, 0}
	{
		for (int i = 0; i < 16; ++i)
			M[i] = elements[i];
	}

	//! Element i of the storage order; the write access clears the flag.
	T& operator[](unsigned int i)
	{
		IdentityFlag = false;
		return M[i];
	}
	const T& operator[](unsigned int i) const { return M[i]; }

	//! Element of a row and a column (storage index 4·col + row); the write access clears the flag.
	T& operator()(int row, int col)
	{
		IdentityFlag = false;
		return M[col * 4 + row];
	}
	const T& operator()(int row, int col) const { return M[col * 4 + row]; }

	//! The 16 elements; the write access clears the flag.
	T* pointer()
	{
		IdentityFlag = false;
		return M;
	}
	const T* pointer() const { return M; }

	//! True only when the matrix is known to be the identity.
	bool getIdentityFlag() const { return IdentityFlag; }
	//! For code that fills the elements itself and knows the result.
	void setIdentityFlag(bool flag) { IdentityFlag = flag; }

	//! Sets the identity and the flag.
	CMatrix4& makeIdentity()
	{
		*this = CMatrix4();
		return *this;
	}

	//! Flagged, or exactly the identity element by element (the flag is not changed).
	bool isIdentity() const
	{
		if (IdentityFlag)
			return true;
		for (int i = 0; i < 16; ++i)
		{
			if (M[i] != ((i % 5) == 0 ? T(1) : T(0)))
				return false;
		}
		return true;
	}

	//! Exact comparison of the 16 elements; the flags are not compared.
	bool operator==(const CMatrix4& o) const
	{
		for (int i = 0; i < 16; ++i)
		{
			if (M[i] != o.M[i])
				return false;
		}
		return true;
	}
	bool operator!=(const CMatrix4& o) const { return !(*this == o); }

	//! out = a × b, element [4c + r] = Σk a[4k + r]·b[4c + k], so b applies first to a
	//! point; the flag is cleared. When a is flagged identity out is a copy of b, else
	//! when b is flagged a copy of a. out may be a or b.
	static CMatrix4& setProduct(CMatrix4& out, const CMatrix4& a, const CMatrix4& b)
	{
		if (a.IdentityFlag)
			return out = b;
		if (b.IdentityFlag)
			return out = a;
		return out = fullProduct(a, b);
	}

	//! out = m1 × m2 for affine matrices (bottom rows taken as 0, 0, 0, 1 and not read):
	//! the 3×3 part and the translation, elements 3, 7, 11 set to 0 and 15 to 1, flag
	//! cleared. When m1 is flagged identity out is m2 (flag included), else when m2 is
	//! flagged out is m1. out may be m1 or m2.
	static CMatrix4& setAffineProduct(const CMatrix4& m1, const CMatrix4& m2, CMatrix4& out)
	{
		if (m1.IdentityFlag)
			return out = m2;
		if (m2.IdentityFlag)
			return out = m1;
		CMatrix4 r;
		for (int c = 0; c < 3; ++c)
		{
			for (int row = 0; row < 3; ++row)
			{
				r.M[4 * c + row] =
					m1.M[row] * m2.M[4 * c] + m1.M[4 + row] * m2.M[4 * c + 1] + m1.M[8 + row] * m2.M[4 * c + 2];
			}
		}
		for (int row = 0; row < 3; ++row)
		{
			r.M[12 + row] = m1.M[row] * m2.M[12] + m1.M[4 + row] * m2.M[13] + m1.M[8 + row] * m2.M[14] + m1.M[12 + row];
		}
		r.M[3] = r.M[7] = r.M[11] = 0;
		r.M[15] = 1;
		r.IdentityFlag = false;
		return out = r;
	}

	//! The full 4×4 product a × b, flag cleared, with no shortcut.
	static CMatrix4 fullProduct(const CMatrix4& a, const CMatrix4& b)
	{
		CMatrix4 r;
		for (int c = 0; c < 4; ++c)
		{
			for (int row = 0; row < 4; ++row)
			{
				r.M[4 * c + row] = a.M[row] * b.M[4 * c] + a.M[4 + row] * b.M[4 * c + 1] +
				                   a.M[8 + row] * b.M[4 * c + 2] + a.M[12 + row] * b.M[4 * c + 3];
			}
		}
		r.IdentityFlag = false;
		return r;
	}

	//! this = this × b (full product, flag cleared).
	CMatrix4& operator*=(const CMatrix4& b) { return *this = fullProduct(*this, b); }

	//! The inverse into out. A flagged matrix is copied (flag included). Otherwise the
	//! inverse by cofactors; when |determinant| ≤ 1e-6 the answer is false and out is
	//! left untouched, else out = adjugate / determinant with its flag cleared.
	//! out may be this matrix.
	bool getInverse(CMatrix4& out) const
	{
		if (IdentityFlag)
		{
			out = *this;
			return true;
		}
		// Read as row-major a[4i + j]; inverting the transpose gives the transposed
		// inverse, so the same index formula serves column-major storage.
		const T* a = M;
		const T s0 = a[0] * a[5] - a[4] * a[1];
		const T s1 = a[0] * a[6] - a[4] * a[2];
		const T s2 = a[0] * a[7] - a[4] * a[3];
		const T s3 = a[1] * a[6] - a[5] * a[2];
		const T s4 = a[1] * a[7] - a[5] * a[3];
		const T s5 = a[2] * a[7] - a[6] * a[3];
		const T c5 = a[10] * a[15] - a[14] * a[11];
		const T c4 = a[9] * a[15] - a[13] * a[11];
		const T c3 = a[9] * a[14] - a[13] * a[10];
		const T c2 = a[8] * a[15] - a[12] * a[11];
		const T c1 = a[8] * a[14] - a[12] * a[10];
		const T c0 = a[8] * a[13] - a[12] * a[9];

		const T det = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
		if (std::fabs(det) <= T(0.000001f))
			return false;
		const T inv = T(1) / det;

		CMatrix4 r;
		r.M[0] = (a[5] * c5 - a[6] * c4 + a[7] * c3) * inv;
		r.M[1] = (-a[1] * c5 + a[2] * c4 - a[3] * c3) * inv;
		r.M[2] = (a[13] * s5 - a[14] * s4 + a[15] * s3) * inv;
		r.M[3] = (-a[9] * s5 + a[10] * s4 - a[11] * s3) * inv;
		r.M[4] = (-a[4] * c5 + a[6] * c2 - a[7] * c1) * inv;
		r.M[5] = (a[0] * c5 - a[2] * c2 + a[3] * c1) * inv;
		r.M[6] = (-a[12] * s5 + a[14] * s2 - a[15] * s1) * inv;
		r.M[7] = (a[8] * s5 - a[10] * s2 + a[11] * s1) * inv;
		r.M[8] = (a[4] * c4 - a[5] * c2 + a[7] * c0) * inv;
		r.M[9] = (-a[0] * c4 + a[1] * c2 - a[3] * c0) * inv;
		r.M[10] = (a[12] * s4 - a[13] * s2 + a[15] * s0) * inv;
		r.M[11] = (-a[8] * s4 + a[9] * s2 - a[11] * s0) * inv;
		r.M[12] = (-a[4] * c3 + a[5] * c1 - a[6] * c0) * inv;
		r.M[13] = (a[0] * c3 - a[1] * c1 + a[2] * c0) * inv;
		r.M[14] = (-a[12] * s3 + a[13] * s1 - a[14] * s0) * inv;
		r.M[15] = (a[8] * s3 - a[9] * s1 + a[10] * s0) * inv;
		r.IdentityFlag = false;
		out = r;
		return true;
	}

	//! Inverts in place; false (matrix unchanged) when it cannot be inverted.
	bool makeInverse() { return getInverse(*this); }

	//! Elements 12, 13, 14; clears the flag.
	CMatrix4& setTranslation(const vector3d<T>& t)
	{
		M[12] = t.X;
		M[13] = t.Y;
		M[14] = t.Z;
		IdentityFlag = false;
		return *this;
	}
	vector3d<T> getTranslation() const { return vector3d<T>(M[12], M[13], M[14]); }

	//! The lengths of elements 0–2, 4–6 and 8–10.
	vector3d<T> getScale() const
	{
		return vector3d<T>(std::sqrt(M[0] * M[0] + M[1] * M[1] + M[2] * M[2]),
		                   std::sqrt(M[4] * M[4] + M[5] * M[5] + M[6] * M[6]),
		                   std::sqrt(M[8] * M[8] + M[9] * M[9] + M[10] * M[10]));
	}

	//! Transforms a point (translation included).
	void transformVect(vector3d<T>& out, const vector3d<T>& in) const
	{
		out.X = in.X * M[0] + in.Y * M[4] + in.Z * M[8] + M[12];
		out.Y = in.X * M[1] + in.Y * M[5] + in.Z * M[9] + M[13];
		out.Z = in.X * M[2] + in.Y * M[6] + in.Z * M[10] + M[14];
	}
	void transformVect(vector3d<T>& v) const
	{
		const vector3d<T> in = v;
		transformVect(v, in);
	}

	//! Transforms a point to homogeneous coordinates: out = x, y, z, w (w from row 3).
	void transformVect(T* out, const vector3d<T>& in) const
	{
		out[0] = in.X * M[0] + in.Y * M[4] + in.Z * M[8] + M[12];
		out[1] = in.X * M[1] + in.Y * M[5] + in.Z * M[9] + M[13];
		out[2] = in.X * M[2] + in.Y * M[6] + in.Z * M[10] + M[14];
		out[3] = in.X * M[3] + in.Y * M[7] + in.Z * M[11] + M[15];
	}

	//! Transforms a direction (no translation).
	void rotateVect(vector3d<T>& out, const vector3d<T>& in) const
	{
		out.X = in.X * M[0] + in.Y * M[4] + in.Z * M[8];
		out.Y = in.X * M[1] + in.Y * M[5] + in.Z * M[9];
		out.Z = in.X * M[2] + in.Y * M[6] + in.Z * M[10];
	}
	void rotateVect(vector3d<T>& v) const
	{
		const vector3d<T> in = v;
		rotateVect(v, in);
	}

	//! Replaces the box by the axis-aligned box around its eight transformed corners.
	void transformBox(aabbox3d<T>& box) const
	{
		if (IdentityFlag)
			return;
		vector3d<T> corners[8];
		box.getEdges(corners);
		vector3d<T> p;
		transformVect(p, corners[0]);
		box.reset(p);
		for (int i = 1; i < 8; ++i)
		{
			transformVect(p, corners[i]);
			box.addInternalPoint(p);
		}
	}

private:
	T M[16];
	bool IdentityFlag;
	unsigned char Reserved[3];
};

//! The full product a × b, flag cleared, with no identity shortcut.
template <class T>
CMatrix4<T> operator*(const CMatrix4<T>& a, const CMatrix4<T>& b)
{
	return CMatrix4<T>::fullProduct(a, b);
}

typedef CMatrix4<float> matrix4;

//! The shared identity matrix with its flag set; constant-initialised, so it is ready
//! before any start-up code runs.
extern const CMatrix4<float> IdentityMatrix;

} // namespace core
} // namespace lumora

#endif
