#ifndef LUMORA_COLLADA_CRESFILEPATH_H
#define LUMORA_COLLADA_CRESFILEPATH_H

#include "lumora/core/IObject.h"
#include "lumora/core/lumoraString.h"

namespace lumora
{
namespace collada
{

//! The full path of a container with a trailer, held by its root record so that the animation
//! layer can read animation data from the file on demand; freed with the container.
class CResFilePath : public lumora::IObject
{
public:
	explicit CResFilePath(const char* path) : Path(path != nullptr ? path : "") {}
	const core::stringc& getPath() const { return Path; }

private:
	core::stringc Path;
};

} // namespace collada
} // namespace lumora

#endif
