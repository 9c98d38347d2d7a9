/*
 * Base versions for streams without positioning: seeking fails, peeking yields 0 bytes.
 */
#include "brix/IOStream.h"

namespace brix
{

bool IOStream::Seek(int, ios::seek)
{
	return false;
}

long IOStream::Peek(void*, unsigned long)
{
	return 0;
}

} // namespace brix
