/*
 * Cuts a set of rings into triangles by removing one ear at a time. Vertices live in one array and
 * are linked into rings by index; init loads them, indexes the reflex ones, sorts them by x and
 * then y, and bridges the rings into one. run then calls findAndClipEar until no ear is left. The
 * sorted order is relied on throughout: it puts coinciding vertices side by side and lets the
 * bridging look to the left by counting indices down.
 */
#include "vecta/ear_clip_triangulate.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <numeric>
#include <vector>

#include "vecta/grid_index_box.h"
#include "vecta/grid_index_point.h"

namespace vecta
{
namespace ear_clip_wrapper
{

namespace
{
constexpr float kGridDensity = 0.707f;
constexpr float kMarkSize = 200.0f; // half-size of a debug mark, in twips
constexpr int kClipped = 2;

// next and prev are indices into m_verts, so whatever reorders the array must rewrite them. A
// clipped vertex links to itself.
struct poly_vert
{
	float x;
	float y;
	int next;
	int prev;
	int state; // 0 live, kClipped
};

// begin and end hold only until the first sort scatters the ring; leftmost is remapped by each
// sort and stays usable.
struct path_info
{
	int begin;
	int end; // exclusive
	int leftmost;
};

double cross(float px, float py, float qx, float qy, float rx, float ry)
{
	// Twice the signed area of p, q, r, positive for a left turn with y up: (0,0), (10,0), (0,10)
	// gives 100. The values are widened before subtracting to keep the sign dependable for large
	// coordinates.
	return (static_cast<double>(qx) - px) * (static_cast<double>(ry) - py) -
		   (static_cast<double>(qy) - py) * (static_cast<double>(rx) - px);
}

int sign(double v)
{
	return v > 0.0 ? 1 : (v < 0.0 ? -1 : 0);
}

void grow(grid_bounds& b, float x, float y, bool first)
{
	if (first)
	{
		b = grid_bounds{x, y, x, y};
		return;
	}
	b.m_min_x = std::min(b.m_min_x, x);
	b.m_min_y = std::min(b.m_min_y, y);
	b.m_max_x = std::max(b.m_max_x, x);
	b.m_max_y = std::max(b.m_max_y, y);
}

//! One run of the triangulator over a set of rings.
class tristate
{
public:
	tristate(array<float>* result, array<float>* debugEdges) : m_result(result), m_debug(debugEdges) {}

	void init(int pathCount, const array<float>* paths);
	void run(int debugHaltStep);

private:
	double crossOf(int p, int q, int r) const
	{
		return cross(m_verts[p].x, m_verts[p].y, m_verts[q].x, m_verts[q].y, m_verts[r].x, m_verts[r].y);
	}
	bool coincide(int a, int b) const { return m_verts[a].x == m_verts[b].x && m_verts[a].y == m_verts[b].y; }
	int vertexCount() const { return static_cast<int>(m_verts.size()); }
	//! Makes b follow a around their ring.
	void link(int a, int b)
	{
		m_verts[a].next = b;
		m_verts[b].prev = a;
	}

	void sortAndRemap();
	void joinPathsIntoOnePoly();
	bool anyEdgeIntersects(grid_index_box& edges, int a, int b);
	bool findAndClipEar();
	int findEarVertex(int p, int v);
	//! Does a lie in the cone at c spanned by b and d?
	bool vertexInCone(int a, int b, int c, int d) const;
	bool anyReflexVertInTriangle(int p, int v, int a) const;
	void mark(int p, int v, int a, char kind);
	void segment(float x0, float y0, float x1, float y1);
	void writeRemainingRing();

	array<float>* m_result;
	array<float>* m_debug;
	std::vector<poly_vert> m_verts;
	std::vector<path_info> m_paths;
	grid_bounds m_bounds;
	int m_next_to_try = 0;
	std::unique_ptr<grid_index_point> m_reflex;
};

void tristate::init(int pathCount, const array<float>* paths)
{
	int points = 0;
	for (int i = 0; i < pathCount; ++i)
		points += paths[i].size() / 2;
	// Each bridge between rings adds copies of two vertices, hence the two extra places for each
	// ring after the first.
	m_verts.reserve(static_cast<std::size_t>(points) + 2 * static_cast<std::size_t>(std::max(pathCount - 1, 0)));
	m_paths.reserve(static_cast<std::size_t>(std::max(pathCount, 0)));
	for (int i = 0; i < pathCount; ++i)
	{
		const array<float>& ring = paths[i];
		path_info info{vertexCount(), vertexCount(), -1};
		for (int k = 0; k + 1 < ring.size(); k += 2)
		{
			const float x = ring[k], y = ring[k + 1];
			if (!std::isfinite(x) || !std::isfinite(y))
				continue;
			const int index = vertexCount();
			// The neighbours are provisional; the ring's first and last vertices are linked to
			// each other once the ring is complete.
			m_verts.push_back(poly_vert{x, y, index + 1, index - 1, 0});
			grow(m_bounds, x, y, index == 0);
			if (info.leftmost < 0 || x < m_verts[info.leftmost].x ||
				(x == m_verts[info.leftmost].x && y < m_verts[info.leftmost].y))
				info.leftmost = index;
		}
		// A ring without a usable point gets no path_info, so the joining step can count on a
		// valid leftmost.
		if (vertexCount() == info.begin)
			continue;
		info.end = vertexCount();
		m_verts[info.end - 1].next = info.begin;
		m_verts[info.begin].prev = info.end - 1;
		m_paths.push_back(info);
	}

	// Filled before sorting, while begin and end still delimit each ring. The index stored with a
	// point goes stale in the sort, so queries may use only its coordinates.
	m_reflex = std::make_unique<grid_index_point>(m_bounds, vertexCount() / 2, kGridDensity);
	for (const path_info& info : m_paths)
	{
		if (info.end - info.begin <= 2)
			continue;
		// Straight corners count as reflex too. Entries stay in the index after their vertex is
		// clipped.
		for (int v = info.begin; v < info.end; ++v)
			if (crossOf(m_verts[v].prev, v, m_verts[v].next) <= 0.0)
				m_reflex->add(m_verts[v].x, m_verts[v].y, v);
	}

	sortAndRemap();
	if (m_paths.size() > 1)
	{
		// Joining compares leftmost indices as positions from left to right, so it needs the sort
		// before it. It appends the bridge copies at the end, so the order must be restored after
		// it.
		joinPathsIntoOnePoly();
		sortAndRemap();
	}
	// A ring of n vertices gives at most n - 2 triangles of six floats: 12 floats for a square.
	if (vertexCount() > 2)
		m_result->reserve(m_result->size() + 6 * (vertexCount() - 2));
}

void tristate::sortAndRemap()
{
	const int n = vertexCount();
	std::vector<int> order(static_cast<std::size_t>(n));
	std::iota(order.begin(), order.end(), 0);
	std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
		return m_verts[a].x < m_verts[b].x || (m_verts[a].x == m_verts[b].x && m_verts[a].y < m_verts[b].y);
	});
	std::vector<int> newIndex(static_cast<std::size_t>(n));
	// newIndex is the inverse of order. With x values 5, 1, 3, order is 1, 2, 0 and newIndex is 2,
	// 0, 1: vertex 0 moves to slot 2, and a link to vertex 1 becomes a link to slot 0.
	for (int i = 0; i < n; ++i)
		newIndex[order[i]] = i;
	std::vector<poly_vert> sorted(static_cast<std::size_t>(n));
	for (int i = 0; i < n; ++i)
	{
		poly_vert v = m_verts[order[i]];
		v.next = newIndex[v.next];
		v.prev = newIndex[v.prev];
		sorted[i] = v;
	}
	m_verts.swap(sorted);
	for (path_info& info : m_paths)
		if (info.leftmost >= 0)
			info.leftmost = newIndex[info.leftmost];
}

bool tristate::anyEdgeIntersects(grid_index_box& edges, int a, int b)
{
	const poly_vert& A = m_verts[a];
	const poly_vert& B = m_verts[b];
	grid_bounds box{std::min(A.x, B.x), std::min(A.y, B.y), std::max(A.x, B.x), std::max(A.y, B.y)};
	bool crossed = false;
	edges.query(box, [&](const grid_index_box::entry& e) {
		if (crossed)
			return;
		// The edge rebuilt from its box: along the falling or the rising diagonal.
		const float cx = e.m_box.m_min_x, dx = e.m_box.m_max_x;
		// m_value is set when x and y grow together. For a horizontal or vertical edge both
		// diagonals of the box are the same segment, so the flag does not matter.
		const float cy = e.m_value ? e.m_box.m_min_y : e.m_box.m_max_y;
		const float dy = e.m_value ? e.m_box.m_max_y : e.m_box.m_min_y;
		if (A.x == B.x && A.y == B.y && cx == dx && cy == dy && cx == A.x && cy == A.y)
			return;
		const int s1 = sign(cross(cx, cy, dx, dy, A.x, A.y)) * sign(cross(cx, cy, dx, dy, B.x, B.y));
		const int s2 = sign(cross(A.x, A.y, B.x, B.y, cx, cy)) * sign(cross(A.x, A.y, B.x, B.y, dx, dy));
		// a and b must lie strictly on opposite sides of the edge, so edges that share an end with
		// the bridge do not count. An edge that merely touches the bridge does: (5,0)-(5,5) blocks
		// (0,0)-(10,0).
		if (s1 < 0 && s2 <= 0)
			crossed = true;
	});
	return crossed;
}

void tristate::joinPathsIntoOnePoly()
{
	// From left to right, each vertex with an index below a ring's leftmost belongs to a ring that
	// is already joined. This is why the partner search may take any lower index.
	std::stable_sort(m_paths.begin(), m_paths.end(),
					 [](const path_info& a, const path_info& b) { return a.leftmost < b.leftmost; });
	grid_index_box edges(m_bounds, vertexCount(), kGridDensity);
	const auto addEdge = [&](int a, int b) {
		const poly_vert& A = m_verts[a];
		const poly_vert& B = m_verts[b];
		const double d = (static_cast<double>(B.x) - A.x) * (static_cast<double>(B.y) - A.y);
		edges.add(grid_bounds{std::min(A.x, B.x), std::min(A.y, B.y), std::max(A.x, B.x), std::max(A.y, B.y)}, d > 0.0);
	};
	// Edges of rings still waiting to be joined are included, so a bridge does not cut through
	// them either.
	for (int v = 0; v < vertexCount(); ++v)
		addEdge(v, m_verts[v].next);

	for (std::size_t k = 1; k < m_paths.size(); ++k)
	{
		const int c = m_paths[k].leftmost;
		if (c <= 0)
			continue;
		// The left neighbour is the fallback when each candidate's bridge is crossed.
		int partner = c - 1;
		for (int i = c - 1; i >= 0; --i)
			if (!anyEdgeIntersects(edges, c, i))
			{
				partner = i;
				break;
			}
		const int i = partner;
		const int cCopy = vertexCount();
		m_verts.push_back(m_verts[c]);
		const int iCopy = vertexCount();
		m_verts.push_back(m_verts[i]);
		// Both old neighbours are read before the links change. With i -> n in the joined ring and
		// p -> c in the hole, the result is i -> c, around the hole to p -> c' -> i' -> n, so the
		// bridge is walked once each way.
		const int oldPrevC = m_verts[c].prev;
		const int oldNextI = m_verts[i].next;
		link(i, c);
		link(cCopy, iCopy);
		link(oldPrevC, cCopy);
		link(iCopy, oldNextI);
		// Later bridges must not cross this one. One entry is enough, as both directions cover the
		// same segment.
		addEdge(c, i);
	}
}

bool tristate::vertexInCone(int a, int b, int c, int d) const
{
	const double o = crossOf(b, c, a);
	const double h = crossOf(c, d, a);
	// At a convex corner a must be left of both edges; at a reflex one it is outside only when
	// right of both. With b (0,0), c (10,0), d (10,10), the point (5,5) gives 50 and 50 and is
	// inside.
	if (crossOf(b, c, d) > 0.0)
		return o >= 0.0 && h >= 0.0;
	return !(o < 0.0 && h < 0.0);
}

bool tristate::anyReflexVertInTriangle(int p, int v, int a) const
{
	const poly_vert& P = m_verts[p];
	const poly_vert& V = m_verts[v];
	const poly_vert& A = m_verts[a];
	const grid_bounds box{std::min({P.x, V.x, A.x}), std::min({P.y, V.y, A.y}), std::max({P.x, V.x, A.x}),
						  std::max({P.y, V.y, A.y})};
	bool inside = false;
	m_reflex->query(box, [&](const grid_index_point::entry& e) {
		if (inside)
			return;
		// Corners are recognised by position, so bridge copies lying on a corner do not block the
		// ear.
		const auto same = [&](const poly_vert& q) { return q.x == e.m_x && q.y == e.m_y; };
		if (same(P) || same(V) || same(A))
			return;
		if (e.m_x < box.m_min_x || e.m_x > box.m_max_x || e.m_y < box.m_min_y || e.m_y > box.m_max_y)
			return;
		// Points on the triangle's border count as inside.
		if (cross(P.x, P.y, V.x, V.y, e.m_x, e.m_y) >= 0.0 && cross(V.x, V.y, A.x, A.y, e.m_x, e.m_y) >= 0.0 &&
			cross(A.x, A.y, P.x, P.y, e.m_x, e.m_y) >= 0.0)
			inside = true;
	});
	return inside;
}

int tristate::findEarVertex(int p, int v)
{
	// A zero-length edge is clipped without further tests; -1 comes back when only the two
	// vertices remain.
	if (coincide(v, p))
	{
		const int n = m_verts[v].next;
		return n == p ? -1 : n;
	}
	// The vertices at v's place are neighbours in sorted order.
	int first = v, last = v;
	while (first > 0 && coincide(first - 1, v))
		--first;
	while (last + 1 < vertexCount() && coincide(last + 1, v))
		++last;

	// Among the edges leaving v's place, picks the left turn that makes the narrowest cone with p.
	// A clipped r links to itself, so the state test on n skips it as well.
	int best = -1;
	for (int r = first; r <= last; ++r)
	{
		const int n = m_verts[r].next;
		if (m_verts[n].state == kClipped || crossOf(p, v, n) <= 0.0)
			continue;
		if (best < 0 || vertexInCone(n, p, v, best))
			best = n;
	}
	if (best < 0)
		return -1;

	// An edge arriving inside the chosen cone means that another stretch of outline runs through
	// the ear's tip.
	for (int r = first; r <= last; ++r)
	{
		const int q = m_verts[r].prev;
		if (m_verts[q].state == kClipped || coincide(q, p) || coincide(q, best))
			continue;
		if (crossOf(p, v, q) > 0.0 && vertexInCone(q, p, v, best))
		{
			mark(p, v, best, 's');
			return -1;
		}
	}

	// w balances edges arriving from p against those going back to p, and b does the same for
	// edges leaving towards best. A plain corner has 1 and 1; a side walked both ways, such as a
	// bridge, cancels to 0.
	int w = 0, b = 0;
	for (int r = first; r <= last; ++r)
	{
		const int q = m_verts[r].prev;
		if (m_verts[q].state == kClipped)
			continue;
		if (coincide(q, best))
			--b;
		else if (coincide(q, p))
			++w;
		const int n = m_verts[r].next;
		if (coincide(n, best))
			++b;
		else if (coincide(n, p))
			--w;
	}
	if (w <= 0 && b <= 0)
	{
		mark(p, v, best, 'x');
		return -1;
	}
	if (anyReflexVertInTriangle(p, v, best))
	{
		mark(p, v, best, '+');
		return -1;
	}
	return best;
}

bool tristate::findAndClipEar()
{
	// Indices below m_next_to_try have been tried without success since the last ear near them was
	// cut.
	while (m_next_to_try < vertexCount())
	{
		const int v = m_next_to_try++;
		if (m_verts[v].state == kClipped || m_verts[v].prev == v)
			continue;
		const int a = findEarVertex(m_verts[v].prev, v);
		if (a < 0)
			continue;
		if (a != m_verts[v].next)
		{
			// Exchange the outgoing edges of v and of the vertex at v's place that leads to a.
			const int oldNext = m_verts[v].next;
			const int beforeA = m_verts[a].prev;
			// With v -> x and r -> a at the same place, this gives v -> a and r -> x. The outline
			// covers the same edges, but one ring may become two.
			link(beforeA, oldNext);
			link(v, a);
		}
		const int p = m_verts[v].prev;
		m_verts[v].state = kClipped;
		m_verts[v].next = m_verts[v].prev = v;
		link(p, a);
		// Cutting the ear changes the corners at p and a, so the search steps back to the lowest
		// of them, and then to the first vertex at that place, because findEarVertex judges the
		// whole group together.
		m_next_to_try = std::min({m_next_to_try, p, v, a});
		while (m_next_to_try > 0 && coincide(m_next_to_try, m_next_to_try - 1))
			--m_next_to_try;
		if (p != v && v != a && a != p)
		{
			for (const int k : {p, v, a})
			{
				m_result->push_back(m_verts[k].x);
				m_result->push_back(m_verts[k].y);
			}
		}
		return true;
	}
	// No ear is left; whatever still hangs together yields no triangles.
	return false;
}

void tristate::segment(float x0, float y0, float x1, float y1)
{
	m_debug->push_back(x0);
	m_debug->push_back(y0);
	m_debug->push_back(x1);
	m_debug->push_back(y1);
}

void tristate::mark(int p, int v, int a, char kind)
{
	if (!m_debug)
		return;
	// The mark sits at the triangle's centre and its form tells why the ear was refused: a square
	// for an edge inside the cone, an x for cancelled sides, a plus for a reflex vertex inside.
	const float x = (m_verts[p].x + m_verts[v].x + m_verts[a].x) / 3.0f;
	const float y = (m_verts[p].y + m_verts[v].y + m_verts[a].y) / 3.0f;
	const float s = kMarkSize;
	if (kind == 's')
	{
		segment(x - s, y - s, x + s, y - s);
		segment(x + s, y - s, x + s, y + s);
		segment(x + s, y + s, x - s, y + s);
		segment(x - s, y + s, x - s, y - s);
	}
	else if (kind == 'x')
	{
		segment(x - s, y - s, x + s, y + s);
		segment(x - s, y + s, x + s, y - s);
	}
	else
	{
		segment(x, y - s, x, y + s);
		segment(x - s, y, x + s, y);
	}
}

void tristate::writeRemainingRing()
{
	if (!m_debug)
		return;
	for (int v = 0; v < vertexCount(); ++v)
	{
		if (m_verts[v].state == kClipped)
			continue;
		const poly_vert& V = m_verts[v];
		segment(V.x, V.y, m_verts[V.next].x, m_verts[V.next].y);
		segment(V.x, V.y, m_verts[V.prev].x, m_verts[V.prev].y);
	}
}

void tristate::run(int debugHaltStep)
{
	while (findAndClipEar())
	{
		// With a halt of 2, the second ear brings the count to 0, writes the ring and stops.
		// Without a halt the marks are dropped after each ear, so those that remain belong to the
		// final search that found nothing.
		if (debugHaltStep > 0)
		{
			if (--debugHaltStep == 0)
			{
				writeRemainingRing();
				return;
			}
		}
		else if (m_debug)
			m_debug->clear();
	}
}

} // namespace
} // namespace ear_clip_wrapper

void ear_clip_triangulate::compute(array<float>* result, int pathCount, const array<float>* paths, int debugHaltStep,
								   array<float>* debugEdges)
{
	if (!result || pathCount <= 0 || !paths)
		return;
	ear_clip_wrapper::tristate state(result, debugEdges);
	state.init(pathCount, paths);
	state.run(debugHaltStep);
}

} // namespace vecta
