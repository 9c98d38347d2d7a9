#ifndef PHYSICS_NATIVE_SPAIRRECORD_H
#define PHYSICS_NATIVE_SPAIRRECORD_H

#include "physics/b2WorldCallbacks.h"

namespace physics
{

//! A contact point reported to the listener, kept to match it in the next step.
struct STrackedPoint
{
	uint32 key = 0;          // the point's id, seen from shape 1
	b2ContactPoint point{};  // as last reported
};

//! One pair of overlapping shapes: it lives while their own boxes overlap, holds the filter's
//! answer, and the contact points the listener was told of.
struct SPairRecord
{
	struct SEdge
	{
		SPairRecord* prev = nullptr;
		SPairRecord* next = nullptr;
	};

	b2Shape* shape[2] = {nullptr, nullptr}; // shape 1 and shape 2, fixed for the pair's life
	SEdge edge[2];                          // links in shape[i]'s list of pairs
	SPairRecord* prev = nullptr;            // the world's list of pairs
	SPairRecord* next = nullptr;
	uint32 stamp = 0;                       // the step whose contact points were last reported
	int32 pointCount = 0;
	STrackedPoint points[2];
	bool collide = false;                   // the filter's answer
	bool sensor = false;                    // one of the shapes is a sensor

	//! The other shape of the pair, and the side a shape of the pair is on.
	b2Shape* other(const b2Shape* s) const { return shape[0] == s ? shape[1] : shape[0]; }
	int side(const b2Shape* s) const { return shape[0] == s ? 0 : 1; }
};

} // namespace physics

#endif
