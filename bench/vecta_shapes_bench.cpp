// Shape tessellation: mesh sets of rounded rectangles and glyph-like outlines against GLU's
// tessellator on the same flattened outlines, the mesh cache's hit rate under a scripted zoom,
// and a canvas redrawn segment by segment against tessellating the finished drawing once.
#include <chrono>
#include <cmath>
#include <vector>

#include <GL/glu.h>
#include <benchmark/benchmark.h>

#include "BenchRatio.h"
#include "vecta/canvas.h"
#include "vecta/cxform.h"
#include "vecta/matrix.h"
#include "vecta/mesh_set.h"
#include "vecta/shape_character_def.h"
#include "vecta/tesselate.h"

namespace
{
using vecta::edge;
using vecta::path;
using vecta::shape_character_def;

// A rounded rectangle (four straight sides, four quadratic corners) at an offset.
path roundedRectangle(float x, float y, float w, float h, float r, int fill)
{
	path p(x + r, y, 0, fill, 0);
	const auto line = [&](float ax, float ay) { p.m_edges.push_back(edge(ax, ay, ax, ay)); };
	const auto corner = [&](float cx, float cy, float ax, float ay) { p.m_edges.push_back(edge(cx, cy, ax, ay)); };
	line(x + w - r, y);
	corner(x + w, y, x + w, y + r);
	line(x + w, y + h - r);
	corner(x + w, y + h, x + w - r, y + h);
	line(x + r, y + h);
	corner(x, y + h, x, y + h - r);
	line(x, y + r);
	corner(x, y, x + r, y);
	return p;
}

// A glyph-like outline: an "o" of curves with a counter of curves inside.
void glyphO(shape_character_def& s, float x, float y, float size)
{
	const auto ring = [&](float r, bool reverse) {
		const float k = r;
		path p(x + k, y, 0, 1, 0);
		const float pts[8][4] = {{x + k, y + k, x, y + k}, {x - k, y + k, x - k, y}, {x - k, y - k, x, y - k},
			{x + k, y - k, x + k, y}};
		if (!reverse)
			for (int i = 0; i < 4; ++i)
				p.m_edges.push_back(edge(pts[i][0], pts[i][1], pts[i][2], pts[i][3]));
		else
		{
			const float back[4][4] = {{x + k, y - k, x, y - k}, {x - k, y - k, x - k, y}, {x - k, y + k, x, y + k},
				{x + k, y + k, x + k, y}};
			for (const auto& b : back)
				p.m_edges.push_back(edge(b[0], b[1], b[2], b[3]));
		}
		s.m_paths.push_back(p);
	};
	ring(size, false);
	ring(size * 0.6f, true);
}

shape_character_def* makeShapes()
{
	shape_character_def* s = new (swf::MEMHINT_NONE) shape_character_def(nullptr);
	s->add_ref();
	s->m_fill_styles.resize(1);
	for (int i = 0; i < 8; ++i)
		s->m_paths.push_back(roundedRectangle(i * 700.0f, 0, 600, 400, 80, 1));
	for (int i = 0; i < 8; ++i)
		glyphO(*s, 300 + i * 700.0f, 1200, 300);
	return s;
}

// The flattened contours of a shape, as the tessellator flattens them (through line strips).
struct FlatOutlines : vecta::tesselate::trapezoid_accepter
{
	std::vector<std::vector<GLdouble>> contours;
	void accept_trapezoid(int, const vecta::tesselate::trapezoid&) override {}
	void accept_line_strip(int, const vecta::point* points, int count) override
	{
		std::vector<GLdouble> c;
		for (int i = 0; i < count; ++i)
		{
			c.push_back(points[i].m_x);
			c.push_back(points[i].m_y);
			c.push_back(0.0);
		}
		contours.push_back(std::move(c));
	}
};

int s_gluVertices = 0;
void GLAPIENTRY onVertex(void*) { ++s_gluVertices; }
void GLAPIENTRY onBegin(GLenum) {}
void GLAPIENTRY onEnd() {}
void GLAPIENTRY onCombine(GLdouble coords[3], void*[4], GLfloat[4], void** out)
{
	static GLdouble pool[4096][3];
	static int next = 0;
	GLdouble* v = pool[next++ % 4096];
	v[0] = coords[0];
	v[1] = coords[1];
	v[2] = coords[2];
	*out = v;
}

void gluTessellate(GLUtesselator* tess, std::vector<std::vector<GLdouble>>& contours)
{
	gluTessBeginPolygon(tess, nullptr);
	for (std::vector<GLdouble>& c : contours)
	{
		gluTessBeginContour(tess);
		for (std::size_t i = 0; i + 2 < c.size(); i += 3)
			gluTessVertex(tess, &c[i], &c[i]);
		gluTessEndContour(tess);
	}
	gluTessEndPolygon(tess);
}
} // namespace

static void BM_ShapeTessellationAgainstGlu(benchmark::State& state)
{
	shape_character_def* shape = makeShapes();
	// The same outlines, stroked, give their flattened contours at the same tolerance.
	shape_character_def* stroked = makeShapes();
	stroked->m_line_styles.resize(1);
	for (int i = 0; i < stroked->m_paths.size(); ++i)
		stroked->m_paths[i].m_line = 1;
	FlatOutlines flat;
	stroked->tesselate(15.0f, &flat);
	GLUtesselator* tess = gluNewTess();
	gluTessProperty(tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_ODD);
	gluTessCallback(tess, GLU_TESS_BEGIN, reinterpret_cast<void(GLAPIENTRY*)()>(onBegin));
	gluTessCallback(tess, GLU_TESS_VERTEX, reinterpret_cast<void(GLAPIENTRY*)()>(onVertex));
	gluTessCallback(tess, GLU_TESS_END, reinterpret_cast<void(GLAPIENTRY*)()>(onEnd));
	gluTessCallback(tess, GLU_TESS_COMBINE, reinterpret_cast<void(GLAPIENTRY*)()>(onCombine));

	double engineNs = 0, plainNs = 0;
	for (auto _ : state)
	{
		auto t0 = std::chrono::steady_clock::now();
		vecta::mesh_set set(shape, 15.0f);
		benchmark::DoNotOptimize(set.get_layer_count());
		auto t1 = std::chrono::steady_clock::now();
		gluTessellate(tess, flat.contours);
		auto t2 = std::chrono::steady_clock::now();
		engineNs += elapsedNs(t0, t1);
		plainNs += elapsedNs(t1, t2);
	}
	benchmark::DoNotOptimize(s_gluVertices);
	reportRatio(state, engineNs, plainNs, 1.0, "shapes");

	// A scripted zoom from 1 to 8 and back over 240 frames: how often the cache serves a frame.
	shape->flush_cache();
	int frames = 0;
	for (int f = 0; f < 240; ++f)
	{
		const float scale = std::pow(8.0f, f < 120 ? f / 119.0f : (239 - f) / 119.0f);
		vecta::matrix m;
		m.m_[0][0] = m.m_[1][1] = scale;
		shape->display(m, vecta::cxform(), 1.0f, shape->m_fill_styles, shape->m_line_styles);
		++frames;
	}
	state.counters["cache_hit_rate"] = 1.0 - double(shape->get_cached_mesh_count()) / frames;
	gluDeleteTess(tess);
	shape->drop_ref();
	stroked->drop_ref();
}
BENCHMARK(BM_ShapeTessellationAgainstGlu)->Unit(benchmark::kMicrosecond);

static void BM_CanvasSegmentsPerFrame(benchmark::State& state)
{
	const auto draw = [](vecta::canvas& c, int segments) {
		c.begin_fill(vecta::rgba(0, 128, 255, 255));
		for (int i = 0; i < segments; ++i)
		{
			const float a = i * 6.2831853f / segments;
			const float r = (i % 2) ? 2000.0f : 1200.0f;
			c.line_to(2000 + r * std::cos(a), 2000 + r * std::sin(a));
		}
		c.end_fill();
	};
	double engineNs = 0, plainNs = 0;
	const vecta::matrix identity;
	for (auto _ : state)
	{
		// A frame of the script: a fresh drawing of 100 segments, then its display.
		auto t0 = std::chrono::steady_clock::now();
		vecta::canvas* c = new (swf::MEMHINT_NONE) vecta::canvas(nullptr);
		c->add_ref();
		draw(*c, 100);
		c->display(identity, vecta::cxform(), 1.0f, c->m_fill_styles, c->m_line_styles);
		auto t1 = std::chrono::steady_clock::now();
		// The finished shape tessellated once.
		vecta::mesh_set once(c, 15.0f);
		benchmark::DoNotOptimize(once.get_layer_count());
		auto t2 = std::chrono::steady_clock::now();
		c->drop_ref();
		engineNs += elapsedNs(t0, t1);
		plainNs += elapsedNs(t1, t2);
	}
	reportRatio(state, engineNs, plainNs, 1.0, "frames");
}
BENCHMARK(BM_CanvasSegmentsPerFrame)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
