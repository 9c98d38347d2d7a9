/*
 * Turns a node towards the active camera whenever its absolute transformation is updated. The
 * record's two axes are first carried into world space by the parent's turn and scale; from them
 * and the camera comes one extra rotation, which is inserted between the parent's position and the
 * parent's turn. Children are updated last, because they build on the matrix written here.
 */
#include "lumora/collada/CBillboardSceneNode.h"

#include <algorithm>
#include <cmath>

#include "lumora/collada/SColladaScene.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora/scene/ICameraSceneNode.h"
#include "resFile.h"

namespace lumora
{
namespace collada
{
namespace
{
using Vector = core::vector3d<float>;
using Matrix = core::CMatrix4<float>;

Vector unit(Vector v)
{
	return v.normalize();
}

//! A matrix whose first three columns are a, b and c (no translation).
Matrix fromColumns(const Vector& a, const Vector& b, const Vector& c)
{
	const float m[16] = {a.X, a.Y, a.Z, 0, b.X, b.Y, b.Z, 0, c.X, c.Y, c.Z, 0, 0, 0, 0, 1};
	return Matrix(m);
}

//! The turn by angle about the unit axis, as a matrix.
Matrix turnAbout(const Vector& axis, float angle)
{
	// Laid out in columns as in fromColumns, a positive angle turns clockwise seen from the tip of
	// the axis: 90 degrees about Z gives the first column (0, -1, 0), so X goes to -Y. The caller
	// picks the sign of its angle to suit.
	const float s = std::sin(angle * 0.5f);
	const float x = axis.X * s, y = axis.Y * s, z = axis.Z * s, w = std::cos(angle * 0.5f);
	const float m[16] = {1 - 2 * (y * y + z * z), 2 * (x * y - z * w),     2 * (x * z + y * w),     0,
						 2 * (x * y + z * w),     1 - 2 * (x * x + z * z), 2 * (y * z - x * w),     0,
						 2 * (x * z - y * w),     2 * (y * z + x * w),     1 - 2 * (x * x + y * y), 0,
						 0,                       0,                       0,                       1};
	return Matrix(m);
}

Matrix product(const Matrix& a, const Matrix& b)
{
	Matrix out;
	return Matrix::setAffineProduct(a, b, out);
}
} // namespace

CBillboardSceneNode::CBillboardSceneNode(const CColladaDatabase& database, SNode* node) : CSceneNode(database, node) {}

void CBillboardSceneNode::updateAbsolutePosition(bool updateChildren)
{
	const SBillboard* record = Node != nullptr ? res::File::record(Node->Billboard) : nullptr;
	scene::ICameraSceneNode* camera = SceneManager != nullptr ? SceneManager->getActiveCamera() : nullptr;
	// The base call leaves the children out; the loop at the end updates them once for all cases.
	if (SceneManager != nullptr && (camera == nullptr || record == nullptr))
		CSceneNode::updateAbsolutePosition(false);
	else if (SceneManager != nullptr)
	{
		// The parent's turn and scale without its translation; the identity without a parent.
		Matrix parentTurn = Parent != nullptr ? Parent->getAbsoluteTransformation() : Matrix();
		const Vector parentPosition = parentTurn.getTranslation();
		// With the translation cleared, transformVect below only turns and scales the axes. The
		// position is put back by the placed matrix.
		parentTurn[12] = parentTurn[13] = parentTurn[14] = 0.0f;
		parentTurn.setIdentityFlag(false);

		const Vector cameraPosition = camera->getAbsolutePosition();
		const Matrix& view = camera->getViewMatrix();
		// The rows of the view matrix's upper 3x3 part are the view axes in world space.
		const Vector right(view[0], view[4], view[8]), up(view[1], view[5], view[9]), forward(view[2], view[6], view[10]);

		Vector a, b;
		parentTurn.transformVect(a, Vector(record->AxisA[0], record->AxisA[1], record->AxisA[2]));
		parentTurn.transformVect(b, Vector(record->AxisB[0], record->AxisB[1], record->AxisB[2]));
		a.normalize();
		b.normalize();
		// c and d complete a into a right-angled basis: a = Z and b = Y give c = X and d = Y.
		const Vector c = unit(b.crossProduct(a));
		const Vector d = unit(a.crossProduct(c));

		Matrix turn;
		if (record->Orientation == 2)
		{
			const Vector toward = record->Facing == 2 ? -forward : unit(cameraPosition - parentPosition);
			// f and g are the camera direction and axis a with their parts along b removed, so the
			// angle between them is a pure turn about b.
			const Vector f = unit(b.crossProduct(toward).crossProduct(b));
			const Vector g = unit(c.crossProduct(b));
			// Rounding can push the dot product just past 1, where acos gives NaN.
			float angle = std::acos(std::clamp(f.dotProduct(g), -1.0f, 1.0f));
			// With b = Y, g = Z and f = X the triple product is 1, the angle becomes -90 degrees,
			// and turnAbout then takes Z to X as wanted.
			if (b.dotProduct(g.crossProduct(f)) >= 0.0f)
				angle = -angle;
			turn = turnAbout(b, angle);
		}
		else
		{
			Vector toward = -forward, u = up, r = right;
			if (record->Facing != 2)
			{
				toward = unit(cameraPosition - parentPosition);
				r = unit(toward.crossProduct(up));
				u = unit(r.crossProduct(toward));
				// Flipped only after u is taken from it: toward = Z and up = Y give r = -X and u =
				// Y, and the flip makes r = X.
				r = -r;
			}
			Matrix ownInverse;
			// Target basis times inverse own basis takes c to r, d to u and a to the camera
			// direction.
			if (fromColumns(c, d, a).getInverse(ownInverse))
				Matrix::setAffineProduct(fromColumns(r, u, toward), ownInverse, turn);
			else
			{
				const float zero[16] = {};
				turn = Matrix(zero); // a degenerate own basis collapses the node onto its parent
			}
		}
		Matrix placed;
		placed.setTranslation(parentPosition);
		// Read from right to left: the node's own transformation, the parent's turn and scale, the
		// billboard turn, then the parent's position. The node's own offset is therefore turned
		// too, so it swings around the parent's position.
		AbsoluteTransformation = product(product(product(placed, turn), parentTurn), getRelativeTransformation());
		Flags |= ESNF_ABSOLUTE_CHANGED;
		noteAbsoluteWritten();
	}
	if (updateChildren)
		for (scene::ISceneNode* child : getChildren())
			child->updateAbsolutePosition(true);
}

} // namespace collada
} // namespace lumora
