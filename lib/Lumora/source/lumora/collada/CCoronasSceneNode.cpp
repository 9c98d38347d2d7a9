/*
 * Draws a light's glow as a camera-facing quad whose corners are worked out again each time render
 * has a camera and a driver. Registration hands the scene manager a non-null marker, and render
 * draws only when it is given a non-null pointer. The corners come from the view and projection
 * matrices the driver holds at that moment, so both must be set before render runs. Roll is fixed
 * at construction, while the size can change later through setSize or the attributes.
 */
#include "lumora/collada/CCoronasSceneNode.h"

#include <cmath>

#include "lumora/collada/SColladaGeometry.h"
#include "lumora/io/IAttributes.h"
#include "lumora/scene/CSceneManager.h"
#include "lumora/scene/ICameraSceneNode.h"
#include "lumora/video/IVideoDriver.h"
#include "resFile.h"

namespace lumora
{
namespace collada
{
namespace
{
using Vector = core::vector3d<float>;
using Matrix = core::CMatrix4<float>;

constexpr float kPi = 3.1415927f;
constexpr float kRollDistance = 50.0f;

Matrix inverseOrIdentity(const Matrix& m)
{
	// A matrix that cannot be inverted yields the identity, so the unprojection below goes on with
	// a defined matrix.
	Matrix inverse;
	return m.getInverse(inverse) ? inverse : Matrix();
}

//! The point through the matrix, translation included, no division.
Vector through(const Matrix& m, const Vector& v)
{
	Vector out;
	m.transformVect(out, v);
	return out;
}

//! v turned by angle about the unit axis, right-handed.
Vector turned(const Vector& v, const Vector& axis, float angle)
{
	// Rotates by the quaternion (q, w) without building a matrix: v + 2w(q x v) + 2q x (q x v).
	// The axis must have length 1, or the result is no longer a pure rotation.
	const Vector q = axis * std::sin(angle * 0.5f);
	const float w = std::cos(angle * 0.5f);
	const Vector qv = q.crossProduct(v);
	return v + qv * (2.0f * w) + q.crossProduct(qv) * 2.0f;
}
} // namespace

CCoronasSceneNode::CCoronasSceneNode(const CColladaDatabase&, video::IVideoDriver* driver, SCoronas* coronas,
									 CRootSceneNode* root)
	: ISceneNode(-1, Vector(0, 0, 0), core::quaternion(0, 0, 0, 1), Vector(1, 1, 1)),
	  RollFactor(coronas != nullptr ? coronas->RollFactor : 0.0f),
	  RollBase(coronas != nullptr ? coronas->RollBaseAngle : 0.0f),
	  RecordValues{coronas != nullptr ? coronas->Values[0] : 0u, coronas != nullptr ? coronas->Values[1] : 0u},
	  RecordFlag(coronas != nullptr && coronas->Flag != 0),
	  Size(coronas != nullptr ? coronas->Width : 1.0f, coronas != nullptr ? coronas->Height : 1.0f),
	  Box(-1, -1, -1, 1, 1, 1), Quad(driver), Root(root)
{
	if (coronas != nullptr)
		setName(res::File::string(coronas->Name));
}

void CCoronasSceneNode::setSize(const core::dimension2d<float>& size)
{
	Size = size;
	// Only an exact 0 is replaced; a negative size passes and mirrors the quad along that side.
	if (Size.Width == 0.0f)
		Size.Width = 1.0f;
	if (Size.Height == 0.0f)
		Size.Height = 1.0f;
}

bool CCoronasSceneNode::onRegisterSceneNode()
{
	static int registered = 1; // a non-null marker: the pass draws what it registered
	if (SceneManager == nullptr)
		return true;
	const scene::ICameraSceneNode* camera = SceneManager->getActiveCamera();
	if (Filter != nullptr && camera != nullptr)
	{
		const SFilterQuery query{getAbsolutePosition(), camera->getAbsolutePosition()};
		if (Filter(&query))
			return true;
	}
	SceneManager->registerNodeForRendering(this, Material, &registered, scene::ESNRP_AUTOMATIC, nullptr,
										   kOwnRenderingLayer);
	return true;
}

bool CCoronasSceneNode::rebuildQuad(const scene::ICameraSceneNode& camera, const video::IVideoDriver& driver)
{
	const Matrix& projection = driver.getTransform(video::ETS_PROJECTION);
	const Matrix& view = driver.getTransform(video::ETS_VIEW);
	const Matrix projectionInverse = inverseOrIdentity(projection);
	const Matrix viewInverse = inverseOrIdentity(view);
	// Undoes the projection first and the view second, the reverse of the order applied to the
	// node below.
	const auto unproject = [&](const Vector& v) { return through(viewInverse, through(projectionInverse, v)); };

	const Vector node = getAbsolutePosition();
	const Vector eye = camera.getAbsolutePosition();
	// Points from the target to the eye, so subtracting it moves a point away from the viewer.
	Vector back = eye - camera.getTarget();
	back.normalize();

	const Vector projected = through(projection, through(view, node));
	// No screen position to place the quad at; dividing would spread infinities into it.
	if (projected.Z == 0.0f || !std::isfinite(projected.Z))
		return false;
	const Vector origin = unproject(Vector(0, 0, 0));
	// Subtracting the unprojected origin cancels the translation and leaves just the world
	// direction of a screen axis.
	Vector screenRight = unproject(Vector(1, 0, 0)) - origin;
	Vector screenUp = unproject(Vector(0, 1, 0)) - origin;
	// These are half edges: a Width of 3 gives a vector of length 6, and corners at plus and minus
	// that vector make the quad 12 wide.
	const Vector x = screenRight.normalize() * (2.0f * Size.Width);
	const Vector y = screenUp.normalize() * (2.0f * Size.Height);
	// The division by depth happens here because through leaves it out. The point goes back to
	// world space and is then pushed one unit along the viewing direction.
	const Vector centre =
		unproject(Vector(2.0f * projected.X / projected.Z, 2.0f * projected.Y / projected.Z, 0.0f)) - back;

	// With base 0 and factor 1, a node 25 units away rolls by 25 / 50 * pi, a quarter turn; at 100
	// units the roll is a full turn and looks like none.
	const float angle = RollBase + (node - eye).getLength() / kRollDistance * kPi * RollFactor;
	Quad.setNormals(back);
	// The axis turns over for negative angles, so -a rolls as +a does.
	const Vector axis = angle < 0.0f ? -back : back;
	const Vector rolledX = turned(x, axis, angle);
	const Vector rolledY = turned(y, axis, angle);
	// The corners zigzag from one side to the other, so a strip of four gives two triangles that
	// share the edge between corners 1 and 2.
	Quad.setPosition(0, centre + rolledX - rolledY);
	Quad.setPosition(1, centre + rolledX + rolledY);
	Quad.setPosition(2, centre - rolledX - rolledY);
	Quad.setPosition(3, centre - rolledX + rolledY);
	return true;
}

void CCoronasSceneNode::render(void* renderData)
{
	const scene::ICameraSceneNode* camera = SceneManager != nullptr ? SceneManager->getActiveCamera() : nullptr;
	video::IVideoDriver* driver = SceneManager != nullptr ? SceneManager->getVideoDriver() : nullptr;
	if (camera == nullptr || driver == nullptr)
		return;
	// The rebuild stands first in the test, so the corners are brought up to date even when a null
	// renderData means that nothing is drawn.
	if (!rebuildQuad(*camera, *driver) || renderData == nullptr)
		return;
	const video::E_COMPARE_FUNC savedDepth = driver->getDepthFunc();
	Quad.setDrawState(*driver, Material);
	// Set after the draw state, so this is the last depth function chosen before the strip is
	// drawn.
	driver->setDepthFunc(video::ECF_ALWAYS);
	Quad.drawStrip(*driver);
	driver->setDepthFunc(savedDepth);
}

void CCoronasSceneNode::serializeAttributes(io::IAttributes* out, io::SAttributeReadWriteOptions*) const
{
	if (out == nullptr)
		return;
	out->addFloat("Width", Size.Width);
	out->addFloat("Height", Size.Height);
	out->addColor("VColor", Quad[0].Color);
}

void CCoronasSceneNode::deserializeAttributes(io::IAttributes* in, io::SAttributeReadWriteOptions*)
{
	if (in == nullptr)
		return;
	// Starting from the current size leaves a side unchanged when its attribute is missing or not
	// a float. Going through setSize turns a stored 0 into 1.
	core::dimension2d<float> size = Size;
	if (in->getAttributeType("Width") == io::EAT_FLOAT)
		size.Width = in->getFloat("Width");
	if (in->getAttributeType("Height") == io::EAT_FLOAT)
		size.Height = in->getFloat("Height");
	if (in->getAttributeType("VColor") == io::EAT_COLOR)
		Quad[0].Color = in->getColor("VColor");
	setSize(size);
}

} // namespace collada
} // namespace lumora
