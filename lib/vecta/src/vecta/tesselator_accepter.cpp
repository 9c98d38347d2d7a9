/*
 * Wraps a GLU tessellator object: contours go in between begin_shape and end_shape, and GLU
 * reports primitives back through C callbacks that forward to the on_ methods. Each primitive is
 * gathered in PrimitivePoints from on_begin to on_end, then appended to the output as strip or
 * list. Failed, once set, lasts until the next begin_shape and empties the result. The record pool
 * is shared by all instances and reset by begin_shape, so only one polygon may be open at a time.
 */
#include "vecta/tesselator_accepter.h"

#include <cmath>

#include <GL/glu.h>

#include "vecta/log.h"

namespace vecta
{

namespace
{
struct vertex_record
{
	double xyz[3];
};

// A fixed array, so records never move: GLU holds pointers to them until gluTessEndPolygon
// returns. They are not freed singly; begin_shape resets the count.
vertex_record s_pool[tesselator_accepter::kPoolSize];
int s_pool_count = 0;
int s_pool_peak = 0;

double* takeRecord(double x, double y, double z)
{
	if (s_pool_count >= tesselator_accepter::kPoolSize)
		return nullptr;
	vertex_record& record = s_pool[s_pool_count++];
	if (s_pool_count > s_pool_peak)
		s_pool_peak = s_pool_count;
	record.xyz[0] = x;
	record.xyz[1] = y;
	record.xyz[2] = z;
	return record.xyz;
}

GLUtesselator* tess(void* handle)
{
	return static_cast<GLUtesselator*>(handle);
}

tesselator_accepter* self(void* data)
{
	return static_cast<tesselator_accepter*>(data);
}

void GLAPIENTRY beginCallback(GLenum type, void* data)
{
	self(data)->on_begin(static_cast<int>(type));
}

void GLAPIENTRY vertexCallback(void* vertex, void* data)
{
	self(data)->on_vertex(static_cast<const double*>(vertex));
}

// GLU calls this where edges cross or vertices merge. Neighbours and weights go unused because a
// vertex carries nothing but its position.
void GLAPIENTRY combineCallback(GLdouble coordinates[3], void* neighbours[4], GLfloat weights[4], void** out, void* data)
{
	(void)neighbours;
	(void)weights;
	*out = self(data)->on_combine(coordinates);
}

void GLAPIENTRY errorCallback(GLenum error, void* data)
{
	(void)error;
	self(data)->on_error();
}

void GLAPIENTRY endCallback(void* data)
{
	self(data)->on_end();
}

using callback = void(GLAPIENTRY*)();
} // namespace

tesselator_accepter::tesselator_accepter(bool stripMode, bool boundaryOnly, bool overlapOnly)
	: BoundaryOnly(boundaryOnly), StripMode(stripMode)
{
	GLUtesselator* t = gluNewTess();
	Tessellator = t;
	if (!t)
	{
		log_error("error: no polygon tessellator\n");
		return;
	}
	gluTessProperty(t, GLU_TESS_WINDING_RULE, overlapOnly ? GLU_TESS_WINDING_ABS_GEQ_TWO : GLU_TESS_WINDING_ODD);
	gluTessProperty(t, GLU_TESS_BOUNDARY_ONLY, boundaryOnly ? 1.0 : 0.0);
	// GLU takes untyped function pointers, so each callback's signature must match its _DATA kind
	// exactly. No edge-flag callback is set, which leaves GLU free to report fans and strips
	// besides separate triangles.
	gluTessCallback(t, GLU_TESS_BEGIN_DATA, reinterpret_cast<callback>(beginCallback));
	gluTessCallback(t, GLU_TESS_VERTEX_DATA, reinterpret_cast<callback>(vertexCallback));
	gluTessCallback(t, GLU_TESS_COMBINE_DATA, reinterpret_cast<callback>(combineCallback));
	gluTessCallback(t, GLU_TESS_ERROR_DATA, reinterpret_cast<callback>(errorCallback));
	gluTessCallback(t, GLU_TESS_END_DATA, reinterpret_cast<callback>(endCallback));
}

tesselator_accepter::~tesselator_accepter()
{
	if (Tessellator)
		gluDeleteTess(tess(Tessellator));
}

int tesselator_accepter::pool_used()
{
	return s_pool_count;
}

int tesselator_accepter::pool_peak()
{
	return s_pool_peak;
}

void tesselator_accepter::begin_shape()
{
	s_pool_count = 0;
	PrimitivePoints.clear();
	OutputPoints.clear();
	OutputIndices.clear();
	Failed = Tessellator == nullptr;
	if (Failed)
		return;
	// this comes back as the data argument of every callback.
	gluTessBeginPolygon(tess(Tessellator), this);
	InPolygon = true;
	if (BoundaryOnly)
	{
		PrimitiveType = GL_LINE_STRIP;
		PrimitivePoints.clear();
	}
}

bool tesselator_accepter::add_contour(const point* points, int count)
{
	if (!InPolygon || Failed)
		return false;
	// All points are checked before any reaches GLU, so a rejected contour is never left half
	// entered.
	for (int i = 0; i < count; ++i)
	{
		if (!std::isfinite(points[i].m_x) || !std::isfinite(points[i].m_y))
		{
			Failed = true;
			return false;
		}
	}
	if (BoundaryOnly)
	{
		for (int i = 0; i < count; ++i)
			PrimitivePoints.push_back(points[i]);
		return true;
	}
	// Room for the whole contour is checked first, so takeRecord cannot return null in the loop
	// below: with 8190 records used, a triangle would need 8193 and is refused.
	if (s_pool_count + count > kPoolSize)
	{
		Failed = true;
		return false;
	}
	gluTessBeginContour(tess(Tessellator));
	for (int i = 0; i < count; ++i)
	{
		double* record = takeRecord(points[i].m_x, points[i].m_y, 0.0);
		// The record serves both as the coordinates and as the vertex data that GLU hands to
		// vertexCallback.
		gluTessVertex(tess(Tessellator), record, record);
	}
	gluTessEndContour(tess(Tessellator));
	return true;
}

void tesselator_accepter::end_shape(array<point>& points, array<std::uint16_t>& indices)
{
	if (InPolygon)
	{
		// Called even after a failure, to pair with gluTessBeginPolygon. The output callbacks run
		// inside this call and may still set Failed, so the flag is tested only afterwards.
		gluTessEndPolygon(tess(Tessellator));
		InPolygon = false;
	}
	points.clear();
	indices.clear();
	if (!Failed)
	{
		points = OutputPoints;
		if (!StripMode)
			indices = OutputIndices;
	}
	OutputPoints.clear();
	OutputIndices.clear();
	PrimitivePoints.clear();
}

void tesselator_accepter::on_begin(int type)
{
	PrimitiveType = type;
	PrimitivePoints.clear();
}

void tesselator_accepter::on_vertex(const double* record)
{
	if (record)
		PrimitivePoints.push_back(point(static_cast<float>(record[0]), static_cast<float>(record[1])));
}

double* tesselator_accepter::on_combine(const double coordinates[3])
{
	double* record = takeRecord(coordinates[0], coordinates[1], coordinates[2]);
	if (!record)
	{
		// GLU needs a vertex back: hand it a scratch one and drop this polygon's output.
		static vertex_record scratch;
		Failed = true;
		scratch.xyz[0] = coordinates[0];
		scratch.xyz[1] = coordinates[1];
		scratch.xyz[2] = coordinates[2];
		return scratch.xyz;
	}
	return record;
}

void tesselator_accepter::on_end()
{
	if (Failed)
		return;
	if (StripMode)
		endStrip();
	else
		endList();
	PrimitivePoints.clear();
}

// Appends the primitive to the one output strip. Triangles A B C and D E F become A B C C D D E F,
// where the four triangles between ABC and DEF have a repeated corner and cover no area.
void tesselator_accepter::endStrip()
{
	const int n = PrimitivePoints.size();
	if (n == 0)
		return;
	const bool joined = OutputPoints.size() > 0;
	// The first point of this primitive after a copy of the last one joins the strips with
	// degenerate triangles.
	switch (PrimitiveType)
	{
	case GL_TRIANGLES:
		if (joined)
		{
			OutputPoints.push_back(OutputPoints[OutputPoints.size() - 1]);
			OutputPoints.push_back(PrimitivePoints[0]);
		}
		for (int k = 0; k + 2 < n; k += 3)
		{
			if (k > 0)
			{
				OutputPoints.push_back(OutputPoints[OutputPoints.size() - 1]);
				OutputPoints.push_back(PrimitivePoints[k]);
			}
			OutputPoints.push_back(PrimitivePoints[k]);
			OutputPoints.push_back(PrimitivePoints[k + 1]);
			OutputPoints.push_back(PrimitivePoints[k + 2]);
		}
		break;
	case GL_TRIANGLE_STRIP:
		if (joined)
		{
			OutputPoints.push_back(OutputPoints[OutputPoints.size() - 1]);
			OutputPoints.push_back(PrimitivePoints[0]);
		}
		for (int i = 0; i < n; ++i)
			OutputPoints.push_back(PrimitivePoints[i]);
		break;
	case GL_TRIANGLE_FAN:
		// Leaves before the joining points are added, as fewer than three points make no triangle.
		if (n < 3)
			break;
		if (joined)
		{
			OutputPoints.push_back(OutputPoints[OutputPoints.size() - 1]);
			// The fan's strip starts with p1, so the join must lead there and not to p0.
			OutputPoints.push_back(PrimitivePoints[1]);
		}
		// p1 p0 p2 p3, then p0 p(i): every fan triangle appears in the strip.
		OutputPoints.push_back(PrimitivePoints[1]);
		// Five points give p1 p0 p2 p3 p0 p4, whose triangles are 1 0 2, 0 2 3, 2 3 0 again, and 3
		// 0 4.
		OutputPoints.push_back(PrimitivePoints[0]);
		OutputPoints.push_back(PrimitivePoints[2]);
		if (n > 3)
			OutputPoints.push_back(PrimitivePoints[3]);
		for (int i = 4; i < n; ++i)
		{
			OutputPoints.push_back(PrimitivePoints[0]);
			OutputPoints.push_back(PrimitivePoints[i]);
		}
		break;
	default:
		break;
	}
}

void tesselator_accepter::endList()
{
	const int n = PrimitivePoints.size();
	const int base = OutputPoints.size();
	// Relies on the GL values from GL_LINE_LOOP to GL_TRIANGLE_FAN being consecutive.
	if (PrimitiveType < GL_LINE_LOOP || PrimitiveType > GL_TRIANGLE_FAN || n == 0)
		return;
	// The extra 1 leaves room for the point that closes a line loop. With 65000 points present,
	// 534 more still fit and 535 fail the polygon.
	if (base + n + 1 > 65535)
	{
		Failed = true; // 16-bit indices must not wrap
		return;
	}
	for (int i = 0; i < n; ++i)
		OutputPoints.push_back(PrimitivePoints[i]);
	const auto add = [this](int index) { OutputIndices.push_back(static_cast<std::uint16_t>(index)); };
	switch (PrimitiveType)
	{
	case GL_TRIANGLES:
		for (int i = 0; i < n; ++i)
			add(base + i);
		break;
	case GL_TRIANGLE_STRIP:
		for (int i = 0; i + 2 < n; ++i)
		{
			add(base + i);
			add(base + i + 1);
			add(base + i + 2);
		}
		break;
	case GL_TRIANGLE_FAN:
		// Each triangle shares the first point: five points give 0 1 2, 0 2 3 and 0 3 4, all
		// offset by base.
		for (int i = 2; i < n; ++i)
		{
			add(base);
			add(base + i - 1);
			add(base + i);
		}
		break;
	case GL_LINE_LOOP:
		// Repeating the first point closes the outline; loops add no indices.
		OutputPoints.push_back(PrimitivePoints[0]);
		break;
	default: // line strip: the points only
		break;
	}
}

} // namespace vecta
