// The in-game state's debug-line queue and the shapes drawn into it.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Core/Application.h"
#include "Game/Player/Player.h"
#include "Game/States/GS3DStuff.h"
#include "Game/World/LevelObject.h"
#include "Game/World/PhysicsBodyData.h"
#include "lumora/core/SColor.h"
#include "lumora/os/Printer.h"
#include "lumora/video/CMaterialRendererManager.h"
#include "lumora/video/EMaterialType.h"
#include "lumora/video/IVideoDriver.h"
#include "physics/b2Body.h"
#include "physics/b2CircleShape.h"
#include "physics/b2PolygonShape.h"

namespace gs3dstuffdebuglines
{
using lumora::core::vector3df;

// One draw takes at most this many vertices: its indices are 16-bit.
constexpr std::uint32_t kBatchVertices = 65536;
// A frame that queues more than this (nobody draws, or a loop gone wrong) drops the rest.
constexpr std::uint32_t kMaxVertices = 16 * kBatchVertices;
// Multiplies physics coordinates into world units: the physics point (1.5, 2) is drawn at (150,
// 200). Heights are passed in world units and are not multiplied.
constexpr float kPhysicsScale = 100.0f;
constexpr float kAbovePlayer = 200.0f;

// The three arrays grow together, two entries per line, so position k, colour k and index k belong
// to the same vertex. DrawDebugLines relies on this when it offsets all three by the same amount.
struct SQueue
{
	std::vector<vector3df> positions;
	std::vector<lumora::video::SColor> colours;
	std::vector<std::uint16_t> indices;
	bool overflowLogged = false;
};

// Built at the first use and kept until the process ends, so lines queued before anything is drawn
// already have a place to go.
SQueue& queue()
{
	static SQueue lines;
	return lines;
}

// The vectors keep their capacity, so the next frame normally queues without allocating. Clearing
// overflowLogged lets a later frame that overflows log its own warning.
void clear()
{
	SQueue& q = queue();
	q.positions.clear();
	q.colours.clear();
	q.indices.clear();
	q.overflowLogged = false;
}

// Asks for room for a whole pair. With a limit of 1,048,576 vertices the queue takes 524,288
// lines, and the last pair still fits at a size of 1,048,574.
bool full()
{
	return queue().positions.size() + 2 > kMaxVertices;
}

// Every shape in this file ends up here, so the limit and the batch-relative indices are kept in
// one place. A dropped line leaves the arrays unchanged.
void add(const vector3df& from, const vector3df& to, std::uint32_t argb)
{
	SQueue& q = queue();
	if (full())
	{
		if (!q.overflowLogged)
			lumora::os::Printer::log("GS3DStuff debug lines",
									 ("more than " + std::to_string(kMaxVertices) + " vertices queued: the rest dropped").c_str(),
									 lumora::ELL_WARNING);
		q.overflowLogged = true;
		return;
	}
	const lumora::video::SColor colour = lumora::video::colorFromARGB(argb);
	// Indices count from the start of their batch; a batch never splits a line (its size is even).
	const auto index = static_cast<std::uint16_t>(q.positions.size() % kBatchVertices);
	// Line number 32,769 starts at vertex 65,536, so its indices are 0 and 1 again, counted from
	// the start of the second batch.
	q.positions.push_back(from);
	q.positions.push_back(to);
	q.colours.push_back(colour);
	q.colours.push_back(colour);
	q.indices.push_back(index);
	q.indices.push_back(static_cast<std::uint16_t>(index + 1));
}

// Corners 0 to 3 go round the z0 face and corners 4 to 7 go round the z1 face in the same order,
// so corner k lies opposite corner 4 + k. Swapped minimum and maximum values still give the same
// box.
void addBox(float x0, float y0, float z0, float x1, float y1, float z1, std::uint32_t argb)
{
	const vector3df c[8] = {{x0, y0, z0}, {x1, y0, z0}, {x1, y1, z0}, {x0, y1, z0},
							{x0, y0, z1}, {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}};
	// Each pass adds one edge of either face and the edge joining them: four passes make 12 lines,
	// or 24 vertices.
	for (int k = 0; k < 4; ++k)
	{
		add(c[k], c[(k + 1) % 4], argb);
		add(c[4 + k], c[4 + (k + 1) % 4], argb);
		add(c[k], c[4 + k], argb);
	}
}

//! The height 200 units above the player, or above the player's vehicle.
float heightAbovePlayer()
{
	// Without a player the result is the plain height 200. With one it follows the vehicle the
	// player sits in, else the controlled position.
	const Player* player = Player::currentPlayer;
	if (player == nullptr)
		return kAbovePlayer;
	if (player->currentVehicle != nullptr)
		return player->currentVehicle->getPosition().Z + kAbovePlayer;
	return player->getControlledPosition().Z + kAbovePlayer;
}

// Only x and y are scaled; z is taken as a world height, which is why callers can pass
// heightAbovePlayer() or a body's bottom straight in.
vector3df scaled(const physics::b2Vec2& p, float z)
{
	return vector3df(p.x * kPhysicsScale, p.y * kPhysicsScale, z);
}

// The columns of the rotation are unit vectors, so each axis is drawn 100 world units long, which
// is one physics unit. The body's x axis is blue and its y axis green.
void addAxes(const physics::b2XForm& xf, float z)
{
	const vector3df origin = scaled(xf.position, z);
	add(origin, origin + vector3df(xf.R.col1.x, xf.R.col1.y, 0) * kPhysicsScale, 0xFF0000FFu);
	add(origin, origin + vector3df(xf.R.col2.x, xf.R.col2.y, 0) * kPhysicsScale, 0xFF00FF00u);
}
} // namespace gs3dstuffdebuglines

void GS3DStuff::DebugDrawLine(const lumora::core::vector3df& from, const lumora::core::vector3df& to, std::uint32_t colour)
{
	gs3dstuffdebuglines::add(from, to, colour);
}

void GS3DStuff::DebugDrawBox(const lumora::core::aabbox3df& box, std::uint32_t colour)
{
	gs3dstuffdebuglines::addBox(box.MinEdge.X, box.MinEdge.Y, box.MinEdge.Z, box.MaxEdge.X, box.MaxEdge.Y,
								box.MaxEdge.Z, colour);
}

void GS3DStuff::DebugDrawBoxAt(const lumora::core::vector3df& point, float verticalOffset, float halfSize,
							   std::uint32_t colour)
{
	// For a point at Z 100, an offset of 50 and a half size of 10, the cube reaches from 140 to
	// 160.
	const float z = point.Z + verticalOffset;
	gs3dstuffdebuglines::addBox(point.X - halfSize, point.Y - halfSize, z - halfSize, point.X + halfSize,
								point.Y + halfSize, z + halfSize, colour);
}

void GS3DStuff::DebugDrawLineRaised(lumora::core::vector3df& from, lumora::core::vector3df& to, float height,
									std::uint32_t colour)
{
	// The raise stays in the caller's vectors, so a second call with the same pair draws it two
	// heights up.
	from.Z += height;
	to.Z += height;
	gs3dstuffdebuglines::add(from, to, colour);
}

void GS3DStuff::DebugDrawLine2D(float x1, float y1, float x2, float y2, float height, std::uint32_t colour)
{
	using gs3dstuffdebuglines::kPhysicsScale;
	gs3dstuffdebuglines::add({x1 * kPhysicsScale, y1 * kPhysicsScale, height},
							 {x2 * kPhysicsScale, y2 * kPhysicsScale, height}, colour);
}

void GS3DStuff::DebugDrawAABB(const physics::b2AABB& box, std::uint32_t colour)
{
	const float z = gs3dstuffdebuglines::heightAbovePlayer();
	const physics::b2Vec2& lo = box.lowerBound;
	const physics::b2Vec2& hi = box.upperBound;
	// Listed in order round the rectangle, so joining each corner to the next, and the last to the
	// first, gives the outline without a diagonal.
	const lumora::core::vector3df c[4] = {gs3dstuffdebuglines::scaled(lo, z),
										  gs3dstuffdebuglines::scaled(physics::b2Vec2(hi.x, lo.y), z),
										  gs3dstuffdebuglines::scaled(hi, z),
										  gs3dstuffdebuglines::scaled(physics::b2Vec2(lo.x, hi.y), z)};
	for (int k = 0; k < 4; ++k)
		gs3dstuffdebuglines::add(c[k], c[(k + 1) % 4], colour);
}

void GS3DStuff::DebugDrawCornerBox(const float* box, std::uint32_t colour)
{
	if (box != nullptr)
		gs3dstuffdebuglines::addBox(box[0], box[1], box[2], box[3], box[4], box[5], colour);
}

void GS3DStuff::DebugDrawCornerBox(const float* box)
{
	DebugDrawCornerBox(box, 0xFF000000u);
}

void GS3DStuff::DebugDrawCircle(const lumora::core::vector3df& centre, float radius, int steps, std::uint32_t colour)
{
	// Zero would divide by zero below, and a negative count would give a negative step with which
	// the angle never reaches the octant's end.
	if (steps < 1)
		return;
	constexpr double kOctant = 3.14159265358979323846 / 4.0;
	// With 36 steps this is 10 degrees. The loop then starts chords at 0, 10, 20, 30 and 40
	// degrees, and the eight mirrors turn these five chords into 40 lines.
	const double step = 2.0 * 3.14159265358979323846 / steps;
	// The octant's arc, mirrored through both axes and the diagonals.
	static const int kMirrors[8][4] = {{1, 0, 0, 1},  {0, 1, 1, 0},  {-1, 0, 0, 1},  {0, -1, 1, 0},
									   {1, 0, 0, -1}, {0, 1, -1, 0}, {-1, 0, 0, -1}, {0, -1, -1, 0}};
	// A huge step count stops once the queue is full.
	for (double a = 0.0; a < kOctant && !gs3dstuffdebuglines::full(); a += step)
	{
		// The last chord is cut at 45 degrees so that neighbouring octants meet. A step count of 1
		// therefore still gives one chord per octant, an octagon.
		const double b = std::min(a + step, kOctant);
		const float x0 = radius * static_cast<float>(std::cos(a)), y0 = radius * static_cast<float>(std::sin(a));
		const float x1 = radius * static_cast<float>(std::cos(b)), y1 = radius * static_cast<float>(std::sin(b));
		// Each row is a 2 x 2 matrix applied to both ends of the chord: {0, 1, 1, 0} swaps x and
		// y, {-1, 0, 0, 1} flips x.
		for (const auto& m : kMirrors)
			gs3dstuffdebuglines::add(centre + lumora::core::vector3df(m[0] * x0 + m[1] * y0, m[2] * x0 + m[3] * y0, 0),
									 centre + lumora::core::vector3df(m[0] * x1 + m[1] * y1, m[2] * x1 + m[3] * y1, 0),
									 colour);
	}
}

void GS3DStuff::DebugDrawShape(physics::b2Shape* shape, std::uint32_t colour)
{
	// The outline is placed by the body's transform, so a shape not attached to a body has nowhere
	// to be drawn.
	if (shape == nullptr || shape->GetBody() == nullptr)
		return;
	physics::b2Body* body = shape->GetBody();
	const physics::b2XForm xf = body->GetXForm();
	const float z = gs3dstuffdebuglines::heightAbovePlayer();
	if (shape->GetType() == physics::e_polygonShape)
	{
		// The vertices are in the body's own frame; b2Mul brings them to physics world coordinates
		// before they are scaled. The modulo closes the outline.
		const auto* polygon = static_cast<const physics::b2PolygonShape*>(shape);
		const int count = polygon->GetVertexCount();
		for (int k = 0; k < count; ++k)
			gs3dstuffdebuglines::add(gs3dstuffdebuglines::scaled(physics::b2Mul(xf, polygon->GetVertices()[k]), z),
									 gs3dstuffdebuglines::scaled(physics::b2Mul(xf, polygon->GetVertices()[(k + 1) % count]), z),
									 colour);
	}
	else if (shape->GetType() == physics::e_circleShape)
	{
		const auto* circle = static_cast<const physics::b2CircleShape*>(shape);
		DebugDrawCircle(gs3dstuffdebuglines::scaled(physics::b2Mul(xf, circle->GetLocalPosition()), z),
						circle->GetRadius() * gs3dstuffdebuglines::kPhysicsScale, 36, colour);
	}
	// A body without data, or whose data names an owner, gets its axes at the outline's height.
	// The rest have a recorded bottom and top and are drawn at those heights instead.
	const auto* data = static_cast<const PhysicsBodyData*>(body->GetUserData());
	if (data == nullptr || data->owner != nullptr)
	{
		gs3dstuffdebuglines::addAxes(xf, z);
		return;
	}
	// Such a shape keeps its outline but gets no axes and no height line. The test comes after the
	// owner test, so an owned body in this group still shows its axes.
	if (shape->GetFilterData().groupIndex == 999)
		return;
	// The axes lie at the body's bottom, and a red upright line from bottom to top shows how tall
	// it is.
	gs3dstuffdebuglines::addAxes(xf, data->bottom);
	gs3dstuffdebuglines::add(gs3dstuffdebuglines::scaled(xf.position, data->bottom),
							 gs3dstuffdebuglines::scaled(xf.position, data->top), 0xFFFF0000u);
}

std::uint32_t GS3DStuff::GetDebugLineVertexCount()
{
	return static_cast<std::uint32_t>(gs3dstuffdebuglines::queue().positions.size());
}

void GS3DStuff::DrawDebugLines()
{
	gs3dstuffdebuglines::SQueue& q = gs3dstuffdebuglines::queue();
	const std::size_t total = q.positions.size();
	const Application* app = Application::GetInstance();
	lumora::video::IVideoDriver* driver = app != nullptr ? app->GetVideoDriver() : nullptr;
	if (total != 0 && driver != nullptr && driver->getMaterialRendererManager() != nullptr)
	{
		lumora::video::CMaterialRendererManager& renderers = *driver->getMaterialRendererManager();
		const std::uint16_t id = renderers.createMaterialRenderer(lumora::video::EMT_UNLIT_NON_TEXTURED);
		const boost::intrusive_ptr<lumora::video::CMaterial> material = renderers.getMaterialInstance(id, false);
		if (material)
		{
			driver->setMaterial(material, 0, nullptr);
			// For 65,540 queued vertices the first draw takes 65,536 and the second takes 4, which
			// is two lines. Moving all three arrays on by first fits the indices, which restart at
			// 0 in every batch.
			for (std::size_t first = 0; first < total; first += gs3dstuffdebuglines::kBatchVertices)
			{
				const auto count = static_cast<unsigned int>(
					std::min<std::size_t>(gs3dstuffdebuglines::kBatchVertices, total - first));
				driver->draw3DLines(q.positions.data() + first, q.indices.data() + first, q.colours.data() + first,
									count, count / 2);
			}
		}
		else
			lumora::os::Printer::log("GS3DStuff::DrawDebugLines", "no line material: lines not drawn", lumora::ELL_WARNING);
	}
	// Reached whether or not anything was drawn, so lines queued while there is no driver or
	// material do not pile up from frame to frame.
	gs3dstuffdebuglines::clear();
}
