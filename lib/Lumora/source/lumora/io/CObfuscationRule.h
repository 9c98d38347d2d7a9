#ifndef LUMORA_IO_COBFUSCATIONRULE_H
#define LUMORA_IO_COBFUSCATIONRULE_H

#include <cstddef>
#include <utility>
#include <vector>

#include "lumora/core/lumoraString.h"

namespace lumora
{
namespace io
{

//! The scrambling of a data folder: the file-name map "file000000.dat" is scrambled with a
//! rolling key, and the first four bytes of every mapped file are shifted by fixed amounts.
//! The pack tool and the readers share this one rule. It hides names from a casual look only;
//! it protects nothing.
class CObfuscationRule
{
public:
	//! The key byte the application passes for its data folder.
	static constexpr unsigned char DefaultKey = 0xA7;
	//! The six characters that end every unscrambled map.
	static constexpr const char* EndMarker = "KSNMAP";
	static constexpr std::size_t EndMarkerSize = 6;
	//! Bytes at the start of a mapped file that are scrambled.
	static constexpr int HeadSize = 4;

	//! Unscrambles a map in place.
	static void unscrambleMap(unsigned char* bytes, std::size_t size, unsigned char key);
	//! Scrambles an unscrambled map in place (the tool's side).
	static void scrambleMap(unsigned char* bytes, std::size_t size, unsigned char key);

	//! The scrambled map file for these (stored name, requested name) pairs: the lines
	//! "stored:requested\n", the end marker, all scrambled with key.
	static core::stringc buildScrambledMap(const std::vector<std::pair<core::stringc, core::stringc>>& storedAndRequested, unsigned char key);

	//! Unscrambles count bytes that were read from file position position; only positions
	//! 0 to 3 change.
	static void unscrambleHead(unsigned char* bytes, long long count, long long position);
	//! Scrambles the same way (the tool's side).
	static void scrambleHead(unsigned char* bytes, long long count, long long position);

private:
	//! lastThree: the plain bytes at position, position - 1 and position - 2 (0 before the start).
	static unsigned char nextKey(unsigned char key, std::size_t position, const unsigned char* lastThree);
	static unsigned char headAmount(long long position);
};

} // namespace io
} // namespace lumora

#endif
