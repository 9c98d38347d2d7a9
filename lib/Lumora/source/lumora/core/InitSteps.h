#ifndef LUMORA_CORE_INITSTEPS_H
#define LUMORA_CORE_INITSTEPS_H

#include <cstdint>

namespace lumora
{

//! A start-up (true) or shut-down (false) step of the engine.
using InitStep = void (*)(bool starting);

//! Appends a step; answers the new number of steps. The engine's own steps (shared strings, then
//! the process-buffer heap) are always first, whatever the order of static initialisers.
std::int32_t registerInitStep(InitStep step);

//! Counts one user of the engine; the first one runs every step, in registration order, with true.
//! True on the call that ran the steps.
bool init();

//! Gives back one use; the last one runs every step, last registered first, with false.
//! True when the count reached 0. An exit without a matching init is refused with a log line.
bool exit();

//! Number of current users (init calls not yet matched by exit).
std::int32_t getInitCount();

} // namespace lumora

#endif
