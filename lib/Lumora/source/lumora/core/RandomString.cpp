/*
 * Builds a name with one std::rand draw per character, so each call advances the process-wide
 * sequence by length steps.
 */
#include "lumora/core/RandomString.h"

#include <cstdlib>

namespace lumora
{
namespace core
{

stringc randomString(std::size_t length)
{
	static const char alphanum[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
	stringc text;
	text.reserve(length);
	for (std::size_t i = 0; i < length; ++i)
		text.push_back(alphanum[std::rand() % 62]);
	return text;
}

} // namespace core
} // namespace lumora
