#ifndef LUMORA_CORE_SALLOCATOR_H
#define LUMORA_CORE_SALLOCATOR_H

#include "memory/SMemAllocator.h"

namespace lumora
{
namespace core
{

//! Standard-container allocator of the engine: every engine container's storage goes through the
//! tracked allocator's engine entry points.
template <typename T>
using SAllocator = SMemAllocator<T, SMemLumoraEntry>;

} // namespace core
} // namespace lumora

#endif
