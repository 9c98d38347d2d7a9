#ifndef VECTA_TESSELATOR_ACCEPTER_H
#define VECTA_TESSELATOR_ACCEPTER_H

//! Feeds contours to the GLU polygon tessellator and collects the primitives it reports into
//! one triangle strip (strip mode) or an indexed triangle list. Vertex records come from one
//! process-wide pool of kPoolSize records; a polygon that needs more, or that the tessellator
//! reports an error for, yields nothing rather than a half-built strip.

#include <cstdint>

#include "vecta/array.h"
#include "vecta/point.h"

namespace vecta
{

class tesselator_accepter
{
public:
	static constexpr int kPoolSize = 8192;

	//! overlapOnly: only areas covered at least twice (absolute winding ≥ 2), else odd winding.
	tesselator_accepter(bool stripMode, bool boundaryOnly, bool overlapOnly);
	~tesselator_accepter();
	tesselator_accepter(const tesselator_accepter&) = delete;
	tesselator_accepter& operator=(const tesselator_accepter&) = delete;

	//! Starts a polygon: the pool and every collected point are emptied.
	void begin_shape();
	//! One closed contour; false (and the polygon will yield nothing) when a point is not finite
	//! or the pool is used up.
	bool add_contour(const point* points, int count);
	//! Ends the polygon and hands over what was collected (indices only in list mode).
	void end_shape(array<point>& points, array<std::uint16_t>& indices);

	//! Records taken from the pool in the current polygon, and the most any polygon took.
	static int pool_used();
	static int pool_peak();

	// What the tessellator calls back (public for its C callbacks).
	void on_begin(int type);
	void on_vertex(const double* record);
	double* on_combine(const double coordinates[3]);
	void on_error() { Failed = true; }
	void on_end();

private:
	void endStrip();
	void endList();

	int PrimitiveType = 0;
	array<point> PrimitivePoints;
	array<point> OutputPoints;
	array<std::uint16_t> OutputIndices;
	bool BoundaryOnly;
	bool StripMode;
	bool Failed = false;
	bool InPolygon = false;
	void* Tessellator = nullptr;
};

} // namespace vecta

#endif
