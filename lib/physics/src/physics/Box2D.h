#ifndef PHYSICS_BOX2D_H
#define PHYSICS_BOX2D_H

//! The whole physics layer.

#include "physics/BroadPhaseLimits.h"
#include "physics/b2Body.h"
#include "physics/b2CircleShape.h"
#include "physics/b2Collision.h"
#include "physics/b2Joint.h"
#include "physics/b2Math.h"
#include "physics/b2PolygonShape.h"
#include "physics/b2RevoluteJoint.h"
#include "physics/b2Shape.h"
#include "physics/b2ShapeDef.h"
#include "physics/b2World.h"
#include "physics/b2WorldCallbacks.h"

#endif
