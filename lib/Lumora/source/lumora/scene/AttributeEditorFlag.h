#ifndef LUMORA_SCENE_ATTRIBUTEEDITORFLAG_H
#define LUMORA_SCENE_ATTRIBUTEEDITORFLAG_H

#include "lumora/io/SAttributeReadWriteOptions.h"

namespace lumora
{
namespace scene
{

//! Animator lists written for the editor carry one empty entry more; the editor asks for them
//! with the bit of value 2 in the options' flag word.
inline bool isEditorExchange(const io::SAttributeReadWriteOptions* options)
{
	return options != nullptr && (options->Flags & 2) != 0;
}

} // namespace scene
} // namespace lumora

#endif
