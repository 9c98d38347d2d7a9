#ifndef LUMORA_CORE_RANDOMSTRING_H
#define LUMORA_CORE_RANDOMSTRING_H

#include <cstddef>

#include "lumora/core/lumoraString.h"

namespace lumora
{
namespace core
{

//! A throw-away unique-enough name: length characters drawn from 0-9, A-Z, a-z by the C library's
//! process-wide generator. The scene compile and the batch set-up name things with it at a
//! level's load, after the application seeds the generator: their draws are part of the sequence play
//! goes on with, so a name taken from elsewhere there changes what play does.
stringc randomString(std::size_t length);

} // namespace core
} // namespace lumora

#endif
