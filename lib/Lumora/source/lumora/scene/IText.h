#ifndef LUMORA_SCENE_ITEXT_H
#define LUMORA_SCENE_ITEXT_H

#include "lumora/core/SColor.h"

namespace lumora
{
namespace scene
{

//! Something that shows a text in a colour.
class IText
{
public:
	virtual ~IText() = default;
	//! Replaces the text with a copy (null: empty).
	virtual void setText(const wchar_t* text) = 0;
	virtual void setTextColor(video::SColor color) = 0;
};

} // namespace scene
} // namespace lumora

#endif
