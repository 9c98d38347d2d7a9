#include "lumora/video/CDriverBinding.h"

namespace lumora
{
namespace video
{

CDriverBinding::~CDriverBinding()
{
	// A persistent release without streams: the buffer keeps no data, and the reference goes.
	if (Buffer)
		Buffer->reset(0, nullptr, true);
	Buffer.reset();
}

} // namespace video
} // namespace lumora
