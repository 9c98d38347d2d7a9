#ifndef PHYSICS_NATIVE_VALUECHECK_H
#define PHYSICS_NATIVE_VALUECHECK_H

namespace physics
{

//! Answers valid; when false, logs that the named call is refused for a value out of range.
bool ValidOrRefused(bool valid, const char* call);

} // namespace physics

#endif
