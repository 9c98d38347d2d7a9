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

// Stands in for reading effects through the collada database until renderers are built from
// effects: it reads no file and knows the built-in effects by name.

//! The material renderer manager's effect-file reader: for each name the registered renderer of
//! that effect of the file (built now, or the one already of that name), or null (logged).
void readEffectsOfFile(video::IVideoDriver* driver, const char* fileName, const char* const* effectNames,
					   std::size_t count, boost::intrusive_ptr<video::CMaterialRenderer>* renderers);

//! Effects built by readEffectsOfFile so far (a renderer found already built does not count).
unsigned int getBuiltEffectCount();

} // namespace collada
} // namespace lumora

#endif
