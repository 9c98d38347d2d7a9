#ifndef LUMORA_COLLADA_DEFAULTEFFECTSREADER_H
#define LUMORA_COLLADA_DEFAULTEFFECTSREADER_H

#include <cstddef>

#include <boost/smart_ptr/intrusive_ptr.hpp>

namespace lumora
{
namespace video
{
class IVideoDriver;
class CMaterialRenderer;
} // namespace video

namespace collada
{

//! The material renderer manager's effect-file reader: opens the file through the collada
//! database with the default factory and answers, for each name, the registered renderer of that
//! effect (built now, or the one already of that name). A missing file or effect answers null,
//! logged with its name (a file that is not there with the missing-data line).
void readEffectsOfFile(video::IVideoDriver* driver, const char* fileName, const char* const* effectNames,
					   std::size_t count, boost::intrusive_ptr<video::CMaterialRenderer>* renderers);

} // namespace collada
} // namespace lumora

#endif
