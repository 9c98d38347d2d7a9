// Ear clipping of a ring with two holes, 100 to 5,000 vertices in all, beside the trapezoid
// sweep that draws shapes and beside GLU's tessellator (triangles only, odd winding), each on
// the same rings in the same run.
#include <GL/glu.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "BenchRatio.h"
#include "vecta/array.h"
#include "vecta/ear_clip_triangulate.h"
#include "vecta/tesselate.h"

namespace
{

using Clock = std::chrono::steady_clock;

//! A circle of n points around (cx, cy); counter-clockwise in y-up unless reversed (a hole).
vecta::array<float> circle(int n, float cx, float cy, float r, bool reversed)
{
	// The ring holds x, y pairs, 2n floats in all, and the first point is not repeated at the end,
	// so whoever reads it has to close it.
	vecta::array<float> ring;
	for (int i = 0; i < n; ++i)
	{
		// Counting down from n reverses the direction: for n = 4 the angles run 0, 90, 180, 270
		// degrees forwards and 360, 270, 180, 90 reversed.
		const double a = 2.0 * M_PI * (reversed ? n - i : i) / n;
		ring.push_back(cx + r * static_cast<float>(std::cos(a)));
		ring.push_back(cy + r * static_cast<float>(std::sin(a)));
	}
	return ring;
}

std::vector<vecta::array<float>> ringsOf(int vertices)
{
	// Each hole takes a tenth of the vertices, but at least the three that a polygon needs, and
	// the outer ring gets the rest: 100 gives 80 + 10 + 10. Below 9 vertices the outer ring would
	// be left with fewer than three.
	const int hole = vertices / 10 > 3 ? vertices / 10 : 3;
	std::vector<vecta::array<float>> rings;
	rings.push_back(circle(vertices - 2 * hole, 0, 0, 1000, false));
	// The holes span x from -600 to -200 and from 200 to 600, so they touch neither each other nor
	// the outer circle of radius 1000.
	rings.push_back(circle(hole, -400, 0, 200, true));
	rings.push_back(circle(hole, 400, 0, 200, true));
	return rings;
}

void GLAPIENTRY countVertex(void*, void* count)
{
	// The second argument is the polygon data, here the counter whose address gluTessBeginPolygon
	// was given.
	++*static_cast<long*>(count);
}
// Empty on purpose: with an edge flag callback registered, GLU emits separate triangles only, no
// fans or strips, and that is what makes vertices / 3 the triangle count.
void GLAPIENTRY onEdgeFlag(GLboolean) {}

long gluTriangulate(GLUtesselator* tess, const std::vector<vecta::array<float>>& rings,
					std::vector<GLdouble>& coords)
{
	long count = 0;
	coords.clear();
	// All coordinates are stored before the first gluTessVertex call, because GLU keeps the
	// pointers until gluTessEndPolygon and a growing vector would move them.
	for (const auto& r : rings)
		for (int k = 0; k + 1 < r.size(); k += 2)
			coords.insert(coords.end(), {r[k], r[k + 1], 0.0});
	gluTessBeginPolygon(tess, &count);
	std::size_t at = 0;
	for (const auto& r : rings)
	{
		gluTessBeginContour(tess);
		for (int k = 0; k + 1 < r.size(); k += 2, at += 3)
			gluTessVertex(tess, &coords[at], &coords[at]);
		gluTessEndContour(tess);
	}
	gluTessEndPolygon(tess);
	return count / 3;
}

void BM_EarClipBesideGlu(benchmark::State& state)
{
	const std::vector<vecta::array<float>> rings = ringsOf(static_cast<int>(state.range(0)));
	using callback = void(GLAPIENTRY*)();
	// No combine callback is set, so the rings must not cross: GLU needs one to make a vertex at
	// an intersection.
	GLUtesselator* tess = gluNewTess();
	gluTessProperty(tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_ODD);
	gluTessCallback(tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<callback>(countVertex));
	gluTessCallback(tess, GLU_TESS_EDGE_FLAG, reinterpret_cast<callback>(onEdgeFlag));
	// A given normal spares GLU from working one out from the vertices.
	gluTessNormal(tess, 0, 0, 1);
	std::vector<GLdouble> coords;
	double earNs = 0, gluNs = 0;
	long earTriangles = 0, gluTriangles = 0;
	for (auto _ : state)
	{
		// A fresh array each pass, so the ear clipper always starts from an empty result; it is
		// freed after t2, outside both timings.
		vecta::array<float> result;
		const auto t0 = Clock::now();
		vecta::ear_clip_triangulate::compute(&result, static_cast<int>(rings.size()), rings.data(), -1, nullptr);
		const auto t1 = Clock::now();
		// This timing includes copying the floats into GLU's doubles.
		gluTriangles = gluTriangulate(tess, rings, coords);
		const auto t2 = Clock::now();
		earNs += elapsedNs(t0, t1);
		gluNs += elapsedNs(t1, t2);
		// A triangle is three x, y pairs, six floats.
		earTriangles = result.size() / 6;
		benchmark::DoNotOptimize(result.data());
	}
	gluDeleteTess(tess);
	reportRatio(state, earNs, gluNs, static_cast<double>(state.range(0)), "vertices");
	state.counters["triangles"] = static_cast<double>(earTriangles);
	state.counters["glu_triangles"] = static_cast<double>(gluTriangles);
}
//! Counts the sweep's bands.
class TrapezoidCounter : public vecta::tesselate::trapezoid_accepter
{
public:
	void accept_trapezoid(int, const vecta::tesselate::trapezoid&) override { ++Count; }
	void accept_line_strip(int, const vecta::point*, int) override {}
	long Count = 0;
};

//! The rings as closed paths with fill 0 on their right (the holes' outside is the fill too).
long sweep(const std::vector<vecta::array<float>>& rings)
{
	TrapezoidCounter counter;
	vecta::tesselate::begin_shape(&counter, 1.0f);
	for (const auto& r : rings)
	{
		vecta::tesselate::begin_path(-1, 0, -1, r[0], r[1]);
		for (int k = 2; k + 1 < r.size(); k += 2)
			vecta::tesselate::add_line_segment(r[k], r[k + 1]);
		// The loop stops at the last point, so this segment closes the ring: 80 points give 79
		// segments there and the 80th here.
		vecta::tesselate::add_line_segment(r[0], r[1]);
		vecta::tesselate::end_path();
	}
	vecta::tesselate::end_shape();
	return counter.Count;
}

void BM_EarClipBesideTrapezoids(benchmark::State& state)
{
	const std::vector<vecta::array<float>> rings = ringsOf(static_cast<int>(state.range(0)));
	double earNs = 0, sweepNs = 0;
	long trapezoids = 0;
	for (auto _ : state)
	{
		vecta::array<float> result;
		const auto t0 = Clock::now();
		vecta::ear_clip_triangulate::compute(&result, static_cast<int>(rings.size()), rings.data(), -1, nullptr);
		const auto t1 = Clock::now();
		trapezoids = sweep(rings);
		const auto t2 = Clock::now();
		earNs += elapsedNs(t0, t1);
		sweepNs += elapsedNs(t1, t2);
		benchmark::DoNotOptimize(result.data());
	}
	reportRatio(state, earNs, sweepNs, static_cast<double>(state.range(0)), "vertices");
	state.counters["trapezoids"] = static_cast<double>(trapezoids);
}
BENCHMARK(BM_EarClipBesideTrapezoids)->Arg(100)->Arg(500)->Arg(1000)->Arg(2000)->Arg(5000)->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_EarClipBesideGlu)->Arg(100)->Arg(500)->Arg(1000)->Arg(2000)->Arg(5000)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
