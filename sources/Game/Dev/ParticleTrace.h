#ifndef GAME_DEV_PARTICLETRACE_H
#define GAME_DEV_PARTICLETRACE_H

class WorldTrace;

namespace ParticleTrace
{
//! The trace source of the container particles: for every collada particle node under the scene,
//! subject "ps UID" with its live particle count ("count") and the world box of its particles
//! ("box": "x0 y0 z0 x1 y1 z1"). Nothing without a scene.
void traceParticles(WorldTrace& trace);
} // namespace ParticleTrace

#endif
